#pragma once
// The six player-level pictures. Main thread only.
#include <cstdint>

struct QvTextureType;
struct QvSpriteType;

class CPlayerLevelBadge {
public:
    static constexpr int32_t c_iNumLevels = 6;
    static const char* const c_aszLevelNames[c_iNumLevels];

    bool Create();
    void Destroy();
    // A level of 6 or more keeps the texture drawn last; a negative one draws nothing.
    void Draw(float x, float y, int32_t alpha, int32_t level);

    QvTextureType* m_apLevels[c_iNumLevels] = {};
    QvSpriteType* m_pSprite = nullptr;
};

extern CPlayerLevelBadge PlayerLevelBadge;
