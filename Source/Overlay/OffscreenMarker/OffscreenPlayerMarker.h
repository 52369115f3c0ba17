#pragma once
// A blinking marker kept 56 units inside the screen's edge, turned towards
// the ball when the ball is out of the picture or far from the camera. Never
// with the overhead camera, and only in boot camp and the halves.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

struct QvSpriteType;

class COffscreenPlayerMarker {
public:
    static constexpr float c_fMargin = 56.0f, c_fRadius = 36.0f;
    static constexpr float c_fFarDepth = 3000.0f, c_fFarLift = 90.0f;
    static constexpr uint32_t c_uDark = 0xC0202020u, c_uLight = 0xC0FFFFFFu;
    static constexpr int32_t c_iBlinkPeriod = 30, c_iDarkFrames = 15;

    bool Init();
    void Release();
    void Update();
    void Render();

    // The marker for a world point, or none when the point lies behind the
    // camera or in plain sight.
    void Place(const QvVec3& world, uint32_t colour);

    // The ball's model shown (unfilled: shown).
    bool (*IsBallShown)() = nullptr;
    // The match's blink phase, 0 to 29 (unfilled: the marker's own frame count).
    int32_t (*BlinkCounter)() = nullptr;

    const QvSpriteType* Sprite() const { return m_pSprite; }

private:
    QvSpriteType* m_pSprite = nullptr;
    int32_t m_iOwnBlink = 0;
};

extern COffscreenPlayerMarker OffscreenPlayerMarker;
