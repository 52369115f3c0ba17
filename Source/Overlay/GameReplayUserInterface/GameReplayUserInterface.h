#pragma once
// The replay panel across the lower screen: seven buttons with hot keys, the
// timeline with its phase strip and goal lines, the seekable range and the
// times. It drives the replay only through its control state; Tab hides and
// shows it.
#include <cstdint>

#include "Shared/Seams/Seam.h"

struct QvGraphButtonType;
struct QvGraphButtonInst;
struct QvHorizSliderInst;
struct QvSpriteType;
struct QvDynMesh2DType;
struct QvLine2DType;

// What the panel asks of the match when it restarts a replay.
struct SReplayPanelNeighbours {
    ZENTRO_SEAM_TABLE(ReplayPanelNeighbours);
    // Back to the start frame, playing, with the chat, the local slot and the
    // state history reset.
    ZENTRO_SEAM(void(), RestartPlayback);
    // A drag of the slider ended off the current frame: the seek's clearing
    // of what the state record does not carry.
    ZENTRO_SEAM(void(), PrepareSeek);
    // The replay-integrity compare of two files: its mode, and its moves.
    ZENTRO_SEAM(bool(), IsCompareMode);
    ZENTRO_SEAM(void(), AlignCompareFiles);
    ZENTRO_SEAM(void(int32_t delta), StepComparePositions);
    // A game-play state is active and the replay's check of this frame fails.
    ZENTRO_SEAM(bool(), IsOutOfStep);
    // The DirectInput keys I and D both held: the ids are shown.
    ZENTRO_SEAM(bool(), AreIdKeysHeld);
    ZENTRO_SEAM(const char16_t*(const char16_t* key), FindText);
    // The key label of a DirectInput scan code.
    ZENTRO_SEAM(const char16_t*(int32_t scanCode), KeyName);
};
extern SReplayPanelNeighbours ReplayPanelNeighbours;

class CGameReplayUserInterface {
public:
    enum EButton : int32_t {
        eButton_Restart,
        eButton_FastReverse,
        eButton_FrameReverse,
        eButton_Play,
        eButton_Pause,
        eButton_FrameAdvance,
        eButton_FastForward,
        eButton_NumberOf
    };
    static constexpr uint32_t c_uKeyTab = 9;
    static constexpr float c_fSliderX = 320.0f, c_fSliderY = 724.0f, c_fGrooveWidth = 384.0f;
    static constexpr uint32_t c_uRed = 0x40FF0000u, c_uGreen = 0x4000FF00u;
    static constexpr int32_t c_iMaxStripQuads = 7, c_iMaxGoalLines = 128, c_iBlinkPeriod = 30;
    static constexpr uint32_t c_auTeamColours[2] = {0xFFFF0000u, 0xFF0000FFu};

    struct SRect {
        float fX, fY, fWidth, fHeight;
    };
    struct SButtonDef {
        const char* szName;
        const char* szStem;
        const char* szPressSound;
        SRect Rect;
        uint32_t uHotKey;
    };
    static const SButtonDef c_aButtons[eButton_NumberOf];

    struct SVertex {
        float fX, fY;
        uint32_t uColour;
    };
    struct SLine {
        SVertex A, B;
    };
    struct SButtonState {
        bool bActive = true, bVisible = true, bEnabled = true, bHovered = false;
    };

    static constexpr uint32_t c_uTextColour = 0xFF40FFFF, c_uWarningColour = 0xFFFF4040;
    static constexpr int32_t c_iCheckRange = 0x18000;

    // The widgets, the strips' batches and the goal lines; true at once,
    // making nothing, with the user interface off. What a failure leaves is
    // for Release.
    bool Init();
    void Release();
    void LookUpTexts();
    // Shown only: the strips, the buttons, the slider and the texts.
    void Render(int32_t frameCounter);
    bool HasWidgets() const { return m_apButtons[0] != nullptr; }
    QvGraphButtonInst* ButtonWidget(int32_t button) const { return m_apButtons[button]; }
    QvHorizSliderInst* Slider() const { return m_pSlider; }

    void Reset();
    // The slider's end margins, from its widget.
    void SetEndMargins(float left, float right) { m_fLeftMargin = left, m_fRightMargin = right; }
    float FrameToTimelineX(int32_t frame) const;
    void BuildTimeline();
    void RenderSeekableRange();
    // A press of a button this frame (its widget or its hot key).
    void Press(int32_t button) { m_abPressed[button] = true; }
    void UpdateInput(uint32_t lastKey);
    void Update(int32_t frameCounter, bool paused, bool rightButtonHeld);

    bool IsShown() const { return m_bShown; }
    void SetShown(bool shown) { m_bShown = shown; }
    int32_t NumStripVertices() const { return m_iNumVertices; }
    const SVertex& StripVertex(int32_t i) const { return m_aVertices[i]; }
    int32_t NumGoalLines() const { return m_iNumGoalLines; }
    const SLine& GoalLine(int32_t i) const { return m_aGoalLines[i]; }
    const SVertex* SeekableRange() const { return m_aRange; }
    const SButtonState& Button(int32_t button) const { return m_aButtons[button]; }
    int32_t BlinkCounter() const { return m_iBlink; }
    // The Play button shows its mouse-over look in the second half of a blink.
    bool IsPlayBlinkLit() const { return m_iBlink >= c_iBlinkPeriod / 2; }
    // The button a key of this frame presses, or -1: the hot key of a shown,
    // enabled button (Play and Pause share theirs).
    int32_t HotKeyButton(uint32_t key) const;

private:
    void UpdateWidgets(int32_t frameCounter);
    void AddPhaseSegment(int32_t frame, uint32_t colour);

    SVertex m_aVertices[c_iMaxStripQuads * 4] = {};
    SLine m_aGoalLines[c_iMaxGoalLines] = {};
    SVertex m_aRange[4] = {};
    SButtonState m_aButtons[eButton_NumberOf];
    bool m_abPressed[eButton_NumberOf] = {};
    float m_fLeftMargin = 0.0f, m_fRightMargin = 0.0f;
    int32_t m_iTimelineCursor = 0;
    int32_t m_iNumVertices = 0;
    int32_t m_iNumGoalLines = 0;
    uint32_t m_uNextColour = c_uRed;
    int32_t m_iBlink = 0;
    bool m_bShown = true;

    QvGraphButtonType* m_apTypes[eButton_NumberOf] = {};
    QvGraphButtonInst* m_apButtons[eButton_NumberOf] = {};
    QvHorizSliderInst* m_pSlider = nullptr;
    QvSpriteType* m_pRangeSprite = nullptr;
    QvDynMesh2DType* m_pStripMesh = nullptr;
    QvLine2DType* m_pGoalLines = nullptr;
    const char16_t* m_aszTexts[4] = {u"", u"", u"", u""};
};

extern CGameReplayUserInterface GameReplayUserInterface;

// "m:ss" of a frame at the engine's frame rate, in one shared buffer the
// next call overwrites.
const char16_t* FormatReplayTime(int32_t frame);

// Fills the replay's seams (the seekable range, the panel's shown flag).
void InstallGameReplayUserInterface();
