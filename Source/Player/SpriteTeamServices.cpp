// The team records' texture and sprite entries on the engine's kinds.
#include "Player/PlayerKit.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "Team/TeamServices.h"

namespace {

// No check is made: the handle must be a live one from CreateSprite.
QvSpriteType* Sprite(void* sprite) { return static_cast<QvSpriteType*>(sprite); }

void* LoadTexture(const char* name, bool mipMap) {
    QvTextureType* texture = nullptr;
    if (QvTexture.LoadType(texture, name, mipMap)) return texture;
    // A failed load may still have filled the pointer; that record is released here because the
    // caller only gets null.
    if (texture) texture->Release();
    return nullptr;
}

void ReleaseTexture(void* texture) { static_cast<QvTextureType*>(texture)->Release(); }

// One quad with white corners. Positions and the quad count are left to SetSpriteCorners, so call
// that before the first render.
void* CreateSprite(const char* name) {
    QvSpriteType* sprite = nullptr;
    if (!QvSprite.CreateType(sprite, name, 1)) return nullptr;
    for (QvSpriteCorner& c : sprite->m_pQuads[0].m_aCorners) c.colour = 0xFFFFFFFFu;
    return sprite;
}

bool LoadSpriteEffect(void* sprite, const char* effect) { return Sprite(sprite)->LoadEffectType(effect); }

void SetSpriteTexCoords(void* sprite, const float (&uv)[4][2]) {
    // Pair k belongs to the same corner as pair k in SetSpriteCorners, so both arrays must use one
    // corner order.
    QvSpriteCorner* c = Sprite(sprite)->m_pQuads[0].m_aCorners;
    for (int k = 0; k < 4; ++k) c[k].u = uv[k][0], c[k].v = uv[k][1];
}

void SetSpriteTexture(void* sprite, void* texture) {
    Sprite(sprite)->SetTextureType(static_cast<QvTextureType*>(texture));
}

void SetSpriteCorners(void* sprite, const float (&xy)[4][2], uint32_t colour) {
    QvSpriteType* s = Sprite(sprite);
    QvSpriteCorner* c = s->m_pQuads[0].m_aCorners;
    // Leaves the texture coordinates alone, so a sprite can be moved or recoloured without setting
    // them again.
    for (int k = 0; k < 4; ++k) c[k].x = xy[k][0], c[k].y = xy[k][1], c[k].colour = colour;
    s->m_iCount = 1;
}

void RenderSprite(void* sprite) {
    // The corners are uploaded on each draw, so edits since the last one take effect.
    Sprite(sprite)->UpdateVertBuf();
    Sprite(sprite)->Render(c_QvBatch2DIdentity);
}

void ReleaseSprite(void* sprite) { Sprite(sprite)->Release(); }

} // namespace

// Fills the table with this file's functions; it must run before the team records use these
// entries.
void InstallSpriteTeamServices() {
    TeamServices.LoadTexture = LoadTexture;
    TeamServices.ReleaseTexture = ReleaseTexture;
    TeamServices.CreateSprite = CreateSprite;
    TeamServices.LoadSpriteEffect = LoadSpriteEffect;
    TeamServices.SetSpriteTexCoords = SetSpriteTexCoords;
    TeamServices.SetSpriteTexture = SetSpriteTexture;
    TeamServices.SetSpriteCorners = SetSpriteCorners;
    TeamServices.RenderSprite = RenderSprite;
    TeamServices.ReleaseSprite = ReleaseSprite;
}
