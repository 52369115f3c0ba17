#pragma once
// The power-ups the local user's player holds, bottom left: one icon per
// kind in kind order and beside each a bar of the frames it has left (the
// speed boots' burst while he sprints). Only while power-ups are on.
#include <cstdint>

#include "Game/Game/PowerUps/PowerUps.h"

struct QvSpriteType;

class CPowerUpOverlay {
public:
    static constexpr float c_fLeft = 32.0f, c_fStep = 80.0f, c_fIconSize = 64.0f;
    static constexpr float c_fTop = 672.0f, c_fBottom = 736.0f, c_fBarWidth = 8.0f;
    static constexpr uint32_t c_uIconColour = 0xFFFFFFFFu;
    static constexpr uint32_t c_uTimeColour = 0xA0FFFF00u, c_uBurstColour = 0xA0FF0000u;

    // False at the first sprite, effect or texture that cannot be made.
    bool Init();
    void Release();
    // Nothing without a local player: the last frame's quads stay.
    void Update();
    void Render();

    const QvSpriteType* Icon(int32_t kind) const { return m_apIcons[kind]; }
    const QvSpriteType* TimeBars() const { return m_pTimeBars; }

private:
    QvSpriteType* m_apIcons[ePowerUpKind_NumberOf] = {};
    QvSpriteType* m_pTimeBars = nullptr;
};

extern CPowerUpOverlay PowerUpOverlay;
