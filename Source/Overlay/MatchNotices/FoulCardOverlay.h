#pragma once
// A small card beside every penalised player in the 3D view and, while the
// local user's own player is penalised, a large card in the top-right corner
// with the seconds left. The foul rules publish each player's frames left and
// card colour (CFoul); this only draws them.
#include <cstdint>

#include "Overlay/MatchNotices/OverlayLines.h"

struct QvSpriteType;

class CFoulCardOverlay {
public:
    static constexpr int32_t c_iMultiQuads = 10;
    static constexpr uint32_t c_uInitialColour = 0xC0FFFF00;
    static constexpr float c_fLocalX0 = 928.0f, c_fLocalY0 = 160.0f, c_fLocalX1 = 992.0f, c_fLocalY1 = 256.0f;
    static constexpr float c_fSecondsX = 960.0f, c_fSecondsY = 180.0f, c_fSecondsSize = 56.0f;

    struct SCard {
        int32_t iTeam, iPlayer;
        float fX0, fY0, fX1, fY1;
        uint32_t uColour;
    };

    bool Init();
    void Release();
    // Every player's frames 0 and card yellow.
    void Reset();
    void Render();

    // The cards beside the penalised players in front of the camera.
    static std::vector<SCard> PlayerCards();
    // The local user's card and its seconds; false when he has none.
    static bool LocalCard(SCard& card, SOverlayLine& seconds);
    // Whole seconds plus one.
    static int32_t SecondsLeft(int32_t frames);

private:
    QvSpriteType* m_pMulti = nullptr;
    QvSpriteType* m_pLocal = nullptr;
};

extern CFoulCardOverlay FoulCardOverlay;

// Fills the overlay's HUD row and the replay's and lessons' reset entries.
void InstallFoulCardOverlay();
