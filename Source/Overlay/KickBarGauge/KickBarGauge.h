#pragma once
// The kick bar as the local user sees it: a vertical gauge beside his player
// on screen in the texture of the bar's mode, a pointer at the fraction the
// bar publishes and, after his kick, an icon of its kind at the gauge's third
// the kind belongs to. Every size is a world size shown at the player's
// depth. The bar's state is the match's (CKickBar); this draws it only.
#include <cstdint>

struct QvSpriteType;
struct QvTextureType;

class CKickBarGauge {
public:
    static constexpr int32_t c_iNumBarTextures = 3; // kick, shoot, fluff
    static constexpr int32_t c_iNumIconTextures = 6; // the kinds of CKickBar's icon, in its order
    static constexpr uint32_t c_uColour = 0x9FFFFFFFu;

    // False at the first sprite, effect or texture that cannot be made; what
    // was made stays for Release.
    bool Init();
    void Release();
    // Nothing unless the actions-with-ball feature is on (the lessons switch
    // it), a local player exists, the bar is shown and the player lies in
    // front of the camera. Ends the frame's shown mark in any case.
    void Render();

    const QvSpriteType* BarSprite() const { return m_pBar; }
    const QvSpriteType* PointerSprite() const { return m_pPointer; }
    const QvSpriteType* IconSprite() const { return m_pIcon; }
    const QvTextureType* BarTexture(int32_t mode) const { return m_apBarTextures[mode]; }
    const QvTextureType* IconTexture(int32_t icon) const { return m_apIconTextures[icon]; }

private:
    QvSpriteType* m_pBar = nullptr;
    QvSpriteType* m_pPointer = nullptr;
    QvSpriteType* m_pIcon = nullptr;
    QvTextureType* m_apBarTextures[c_iNumBarTextures] = {};
    QvTextureType* m_apIconTextures[c_iNumIconTextures] = {};
};

extern CKickBarGauge KickBarGauge;
