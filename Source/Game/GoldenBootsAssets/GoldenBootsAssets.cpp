// The boots' textures and effects are the front end's: kept apart so that a
// match program that never loads them does not link the graphics kinds.
#include "Game/Game/MatchParticles/GoldenBoots.h"

#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvTexture/QvTexture.h"

bool CGoldenBoots::Init() {
    Release();
    for (int32_t i = 0; i < 2; ++i)
        if (!QvTexture.LoadType(m_apTextures[i], c_aszTextureNames[i], true)) return false;
    for (int32_t i = 0; i < 2; ++i)
        if (!QvEffect.LoadType(m_apEffects[i], c_aszEffectNames[i])) return false;
    return true;
}

void CGoldenBoots::Release() {
    for (QvTextureType*& t : m_apTextures) {
        if (t) t->Release();
        t = nullptr;
    }
    for (QvEffectType*& e : m_apEffects) {
        if (e) e->Release();
        e = nullptr;
    }
}
