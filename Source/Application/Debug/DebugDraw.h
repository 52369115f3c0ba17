#pragma once
// The process-wide collector of debug geometry and text that match modules
// feed during a frame: world lines, circles and rectangles, screen lines, two
// columns of screen text and short texts above each player and the ball. The
// match loop empties it at the start of each frame update (BeginFrame),
// draws the texts and hands the lines over later in the update (Update) and
// draws the lines in its render pass (Render).
//
// Everything is gated by one switch ("DebugIsEnabled" of "Game.set", which
// start-up clears again): while it is off every call returns at once. A full
// list ignores further entries. Main thread only.
#include "Application/Debug/DebugDrawBackend.h"
#include "QvSystem/QvMaths/QvMaths.h"

#include <cstdarg>
#include <cstdint>

struct SMatchDebugSettings;

struct SDebugTextLine {
    char m_szText[128];
    uint32_t m_uColour;
};

// Lines above one anchor (a player, the ball, a model).
struct SDebugTextBlock {
    static constexpr int32_t c_iMaxLines = 32;
    char m_aszLines[c_iMaxLines][128];
    uint32_t m_auColours[c_iMaxLines];
    int32_t m_iCount;
};

class CDebugDraw {
public:
    static constexpr int32_t DebugDraw_c_iMax2DLines = 1024;
    static constexpr int32_t DebugDraw_c_iMax3DLines = 16384;
    static constexpr int32_t DebugDraw_c_iMaxTextLines = 64;
    static constexpr int32_t DebugDraw_c_iTextSize = 128;
    static constexpr int32_t DebugDraw_c_iNumPlayers = 10; // team * 5 + player
    static constexpr float DebugDraw_c_fScreenTextSize = 16.0f;

    CDebugDraw();

    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    bool IsEnabled() const { return m_bEnabled; }
    // Takes the switch from "Game.set".
    void ApplySettings(const SMatchDebugSettings& settings);

    // Where drawing goes; nullptr draws nothing. Not owned.
    void SetBackend(IDebugDrawBackend* backend) { m_pBackend = backend; }
    IDebugDrawBackend* GetBackend() const { return m_pBackend; }

    // The font always, the line lists only while enabled; false when one
    // cannot be made.
    bool InitAssets();
    void ReleaseAssets();

    void AddLine(const QvVec3& from, const QvVec3& to, uint32_t colour);
    // The horizontal, pitch-aligned rectangle at the first corner's height.
    void AddRect(const QvVec3& cornerA, const QvVec3& cornerB, uint32_t colour);
    // The rectangle in the vertical plane at the first corner's x.
    void AddVerticalRect(const QvVec3& cornerA, const QvVec3& cornerB, uint32_t colour);
    // 2 pi r / 20 segments (at least 6), from centre + (r, 0, 0).
    void AddCircle(const QvVec3& centre, float radius, uint32_t colour);
    // The same with y and z varying, from centre + (0, r, 0).
    void AddVerticalCircle(const QvVec3& centre, float radius, uint32_t colour);
    void AddLine2D(const QvVec2& a, const QvVec2& b, uint32_t colour);
    void AddRect2D(const QvVec2& a, const QvVec2& b, uint32_t colour);

    // Formatted lines, at most 127 characters kept.
    void AddScreenText(uint32_t colour, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void AddHelpText(uint32_t colour, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // Only while that model is shown.
    void AddPlayerText(int32_t team, int32_t player, uint32_t colour, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    void AddBallText(uint32_t colour, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void AddBallAnimText(uint32_t colour, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void AddObjectText(int32_t index, uint32_t colour, const char* format, ...) __attribute__((format(printf, 4, 5)));
    // Draws at once, centred on the projection of position raised by height.
    void DrawTextAt(const QvVec3& position, float height, uint32_t colour, const char* format, ...)
        __attribute__((format(printf, 5, 6)));

    // Frame steps of the match loop.
    void BeginFrame();
    void Update();
    void Render();
    // The match frame's two steps: the world lines, then the screen lines.
    void RenderWorldLines();
    void RenderScreenLines();

    // What is queued (tests and tools).
    int32_t Get2DLineCount() const { return m_iLines2DCount; }
    int32_t Get3DLineCount() const { return m_iLines3DCount; }
    const SDebugLine2D& Get2DLine(int32_t i) const { return m_aLines2D[i]; }
    const SDebugLine3D& Get3DLine(int32_t i) const { return m_aLines3D[i]; }
    int32_t GetInfoTextCount() const { return m_iInfoTextCount; }
    int32_t GetHelpTextCount() const { return m_iHelpTextCount; }
    const SDebugTextLine& GetInfoText(int32_t i) const { return m_aInfoText[i]; }
    const SDebugTextLine& GetHelpText(int32_t i) const { return m_aHelpText[i]; }
    const SDebugTextBlock& GetPlayerText(int32_t team, int32_t player) const { return m_aPlayerText[team * 5 + player]; }
    const SDebugTextBlock& GetBallText() const { return m_BallText; }
    const SDebugTextBlock& GetBallAnimText() const { return m_BallAnimText; }
    const SDebugTextBlock& GetObjectText(int32_t index) const { return m_aObjectText[index]; }

private:
    // Newest nearest the anchor, going towards -y (upwards on other
    // cameras); the ball's block the other way round.
    enum EAnchor { Anchor_Player, Anchor_Model, Anchor_Ball };
    void DrawAnchoredText(const SDebugTextBlock& block, const QvVec3& anchor, EAnchor kind);
    void AddText(SDebugTextLine* lines, int32_t& count, uint32_t colour, const char* format, va_list args);
    void AddBlockText(SDebugTextBlock& block, uint32_t colour, const char* format, va_list args);

    bool m_bEnabled;
    bool m_bHasFont = false;
    bool m_bHasLineTypes = false;
    IDebugDrawBackend* m_pBackend = nullptr;
    SDebugLine2D m_aLines2D[DebugDraw_c_iMax2DLines];
    int32_t m_iLines2DCount = 0;
    SDebugLine3D m_aLines3D[DebugDraw_c_iMax3DLines];
    int32_t m_iLines3DCount = 0;
    SDebugTextLine m_aInfoText[DebugDraw_c_iMaxTextLines];
    int32_t m_iInfoTextCount = 0;
    SDebugTextLine m_aHelpText[DebugDraw_c_iMaxTextLines];
    int32_t m_iHelpTextCount = 0;
    SDebugTextBlock m_BallAnimText;
    SDebugTextBlock m_aObjectText[2];
    SDebugTextBlock m_aPlayerText[DebugDraw_c_iNumPlayers];
    SDebugTextBlock m_BallText;
};

extern CDebugDraw DebugDraw;
