#pragma once
// Gauges beside the local user's player, sized as things at his depth: his
// stamina on the left and, when asked for this frame, the shown kick level on
// the right. The atlas has four rows along v (stamina background and fill,
// kick background and fill) and runs along the gauge in u.
#include <cstdint>

struct QvSpriteType;

class CStatsBar {
public:
    static constexpr int32_t c_iMaxQuads = 6;
    static constexpr float c_fStaminaOffset = 74.0f, c_fKickOffset = 50.0f; // left of / right of the player
    static constexpr float c_fWidth = 14.0f, c_fHalfHeight = 64.0f;
    static constexpr float c_fFullStamina = 120.0f;

    bool Init();
    void Release();
    // Nothing without a local player: the last frame's quads stay.
    void Update();
    // Outside PreGame and PostGame, with a local player.
    void Render();

    // Nothing in the game sets it yet; cleared by each update.
    void SetShowKickPower(bool show) { m_bShowKickPower = show; }
    const QvSpriteType* Sprite() const { return m_pSprite; }

private:
    QvSpriteType* m_pSprite = nullptr;
    bool m_bShowKickPower = false;
};

extern CStatsBar StatsBar;
