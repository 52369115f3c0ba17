#pragma once
// The scoreboard in the top-left corner of the match: an advert picture, a
// translucent panel with the match clock, the half being played with the
// time it ends at, and each team's badge, name and goals. Hidden in the boot
// camp and before the kick-off. Its x values move left by the virtual
// screen's x offset, so it keeps to the left edge of wide screens.
#include <cstdint>

struct QvSpriteType;
struct QvStaticGraphInst;

class CGamePlayOverlay {
public:
    // Where everything of the board goes for a game state and x offset.
    struct SRect {
        float x0, y0, x1, y1;
    };
    struct SPoint {
        float x, y;
    };
    struct SLayout {
        bool bShown; // not in BootCamp or PreGame
        bool bHalfLines; // the half's label and its end, in the two halves only
        SRect advert, panel;
        SPoint clock, halfLabel, halfEnd;
        SPoint emblems[2], shirts[2], names[2], goals[2];
    };
    static SLayout Layout(int32_t gameState, float xOffset);
    // "%02.f:%02.f" of the whole minutes and whole seconds: floored, not
    // rounded, so 59.9 reads 00:59.
    static void FormatClock(float seconds, char (&out)[16]);

    // False when the sprite or the panel cannot be made.
    bool Init();
    void Release();
    void Reset();
    void Localise();
    void Render();

private:
    QvSpriteType* m_pAdvertSprite = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    const char16_t* m_pFirstHalfText = nullptr; // "GPOTFH"
    const char16_t* m_pSecondHalfText = nullptr; // "GPOTSH"
    const char16_t* m_pHalfTimeText = nullptr; // "GPOAHT"
    const char16_t* m_pFullTimeText = nullptr; // "GPOAFT"
};

extern CGamePlayOverlay GamePlayOverlay;

// Fills the scoreboard's row of the heads-up display.
void InstallScoreboard();
