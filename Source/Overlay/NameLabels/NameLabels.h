#pragma once
// Texts written over players in the 3D view, sized as things at their depth
// and centred on their point: every player's name (the user's option; the
// aim widget's choice bright and unscaled), and the ball-hog rule's countdown
// for the local holder and mark over the players it has flagged.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CPlayerNameLabels {
public:
    static constexpr float c_fLift = 170.0f, c_fSize = 32.0f;
    static constexpr uint32_t c_uHumanColour = 0xFFFFFFu, c_uBotColour = 0x00FFFFu; // RGB

    // The user's setting PlayerNamesIsEnabled.
    bool IsEnabled() const;
    void SetEnabled(bool enabled);
    // The host's rules switch the names on.
    void Enable() { SetEnabled(true); }
    void SetHighlight(int32_t team, int32_t player) {
        m_iHighlightTeam = team;
        m_iHighlightPlayer = player;
    }
    void Reset() { SetHighlight(0, -1); }
    void Render();

    // Names near the camera fade: transparent to 320 units, opaque from 830.
    static uint32_t AlphaAt(float distance);

    int32_t HighlightTeam() const { return m_iHighlightTeam; }
    int32_t HighlightPlayer() const { return m_iHighlightPlayer; }

private:
    int32_t m_iHighlightTeam = 0;
    int32_t m_iHighlightPlayer = -1;
};

class CBallHogOverlay {
public:
    static constexpr float c_fSize = 150.0f, c_fCountdownHeight = 400.0f, c_fWarningHeight = 550.0f;
    static constexpr uint32_t c_uWarningColour = 0xFFFF0000u, c_uCountdownColour = 0xFFFFFFFFu;
    static constexpr uint32_t c_uHogColour = 0xFFFFFF00u;

    void Localise();
    // The warning to pass the ball and the mark of a ball hog.
    void SetTexts(const char16_t* passTheBall, const char16_t* ballHog) {
        m_pszPassTheBall = passTheBall;
        m_pszBallHog = ballHog;
    }
    void Render();

private:
    const char16_t* m_pszPassTheBall = nullptr;
    const char16_t* m_pszBallHog = nullptr;
};

// The text centred on the projected point raised by the height, at a
// character size shown at its depth, bordered. Nothing behind the camera.
void DrawWorldText(const char16_t* text, const QvVec3& point, float height, float size, uint32_t colour);

extern CPlayerNameLabels PlayerNameLabels;
extern CBallHogOverlay BallHogOverlay;
