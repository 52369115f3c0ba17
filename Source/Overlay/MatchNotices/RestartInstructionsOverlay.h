#pragma once
// What is happening at a restart: who takes it, which keys to press and the
// seconds left, "go" once play is back, and the scorer after a goal.
#include <cstdint>
#include <iterator>
#include <string>

#include "Overlay/MatchNotices/OverlayLines.h"

struct QvStaticGraphInst;

class CRestartInstructionsOverlay {
public:
    static constexpr float c_fX = 320.0f, c_fY = 100.0f, c_fWidth = 384.0f, c_fHeight = 98.0f;
    static constexpr float c_fTextWidth = c_fWidth - 32.0f, c_fCentreX = 512.0f, c_fTextSize = 30.0f;
    static constexpr uint32_t c_uColour = 0xFF00FFFF, c_uWhite = 0xFFFFFFFF;
    static constexpr int32_t c_iGoFrames = 100, c_iNumKeys = 5;

    // What a frame's instructions depend on.
    struct SInputs {
        int32_t iGamePlayState = 0;
        bool bLocalTakes = false; // this machine's user controls the taker
        bool bTakerTeamHasSelected = false; // the player switch holds a player of the taker's team
        int32_t iSeconds = 0;
        int32_t iFrame = 0;
        std::u16string asKeys[c_iNumKeys]; // up, down, left, right, Action1
        std::u16string sScorer;
    };
    struct SFrame {
        bool bPanel = false;
        COverlayLines lines;
    };

    bool Init();
    void Release();
    void Localise();
    void Render();

    static SInputs Gather();
    // The instructions of a frame; moves the go frames as the frame does.
    SFrame Compose(const SInputs& in);
    // The name of the input bound to a control (a bound mouse button wins).
    static std::u16string BoundInputName(int32_t control);
    // The scorer of a training goal, shown when the rules have none.
    static void SetTrainingScorer(int32_t team, int32_t player) {
        s_iTrainingScorerTeam = team;
        s_iTrainingScorerPlayer = player;
    }
    int32_t GoFrames() const { return m_iGoFrames; }
    void SetGoFrames(int32_t frames) { m_iGoFrames = frames; }

private:
    static inline int32_t s_iTrainingScorerTeam = -1, s_iTrainingScorerPlayer = -1;
    enum EText : int32_t {
        eText_Go,
        eText_MoveKickOff,
        eText_KickOff,
        eText_Seconds,
        eText_WaitKickOff,
        eText_MoveThrowIn,
        eText_WaitThrowIn,
        eText_MoveCorner,
        eText_WaitCorner,
        eText_MoveGoalKick,
        eText_WaitGoalKick,
        eText_MoveFreeKick,
        eText_Strength,
        eText_Curl,
        eText_WaitFreeKick,
        eText_MovePenalty,
        eText_Shoot,
        eText_WaitPenalty,
        eText_GoalScoredBy,
        eText_NumberOf
    };
    QvStaticGraphInst* m_pPanel = nullptr;
    const char16_t* m_apszTexts[eText_NumberOf] = {};
    int32_t m_iGoFrames = 0;
};

extern CRestartInstructionsOverlay RestartInstructionsOverlay;

void InstallRestartInstructionsOverlay();
