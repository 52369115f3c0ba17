#pragma once
// What the zones ask of modules that come later: the debug drawing and its
// "DisplayTestbedDebugLines" switch, the pitch overlay, the kick-ball module,
// the boot camp, the game controller's previous positions and human-in-control
// flags, and the goal shields.
//
// Until those modules exist the answers come from the plain fields of
// ZoneSeam (tests set them) and every drawing call is counted there. The
// previous positions stand in for the game controller's and are kept here.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

namespace ZoneNeighbours {

// CDebugDraw while "DisplayTestbedDebugLines" is set.
bool AreTestbedDebugLinesShown();
void AddDebugRect(const QvVec3& cornerA, const QvVec3& cornerB, uint32_t colour);
void AddDebugCircle(const QvVec3& centre, float radius, uint32_t colour);
void AddDebugPlayerText(int32_t team, int32_t player, uint32_t colour, const char* text);

// The pitch overlay and its shown-this-frame flag.
void SetPitchOverlayShown(bool shown);
void DrawPitchOverlayRect(const QvVec2& min, const QvVec2& max);
void DrawPitchOverlayCircle(const QvVec3& centre, float radius);

// CKickBall::WasKickedByWithin: that player kicked the ball within the frames.
bool WasKickedByWithin(int32_t team, int32_t player, int32_t frames);
// CBootCamp: a lesson is running.
bool IsBootCampLessonRunning();

// CGameController.
QvVec3 GetPrevPos(int32_t team, int32_t player);
void SetPrevPos(int32_t team, int32_t player, const QvVec3& pos);
void ClearHumanInControl(int32_t team, int32_t player);
bool IsHumanInControl(int32_t team, int32_t player);
// Previous positions (0, 0, 0) and every human in control, as the
// controller's reset leaves them.
void ResetGameController();

// CGoalShield: shield 0 stands at team 0's goal line, shield 1 at team 1's.
bool IsGoalShieldDown(int32_t shield);

} // namespace ZoneNeighbours

struct SZoneSeam {
    // Answers.
    bool m_bTestbedDebugLinesShown = false;
    bool m_bBootCampLessonRunning = false;
    bool m_abGoalShieldUp[2] = {false, false};
    bool m_abKickedRecently[2][5] = {}; // kicked the ball within the frames asked about
    // The game controller's records.
    QvVec3 m_avPrevPos[2][5] = {};
    bool m_abHumanInControl[2][5] = {{true, true, true, true, true}, {true, true, true, true, true}};
    // What the zones drew.
    bool m_bPitchOverlayShown = false;
    int32_t m_iNumOverlayRects = 0;
    int32_t m_iNumOverlayCircles = 0;
    int32_t m_iNumDebugRects = 0;
    int32_t m_iNumDebugCircles = 0;
    int32_t m_iNumPlayerTexts = 0;
    int32_t m_iLastTextTeam = -1, m_iLastTextPlayer = -1;
    char m_szLastPlayerText[64] = {};

    void Reset() { *this = SZoneSeam(); }
};

extern SZoneSeam ZoneSeam;
