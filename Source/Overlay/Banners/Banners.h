#pragma once
// The drawing of the three match banners whose states the simulation step
// keeps (Game/Game/Banners): the game state banner's phase picture, the game
// play state banner's restart or event picture, and the statistics banner's
// panel sliding in from the bottom with the teams' counts.
#include <cstdint>

struct QvSpriteType;
struct QvStaticGraphInst;
struct QvTextureType;

// A banner picture's quad and its four corners' colour.
struct SBannerQuad {
    float x0, y0, x1, y1;
    uint32_t uColour;
};
// Opaque down to 63 frames left, then fading out.
uint32_t BannerFadeColour(int32_t framesLeft);
// Grows from nothing to twice the picture's size over its 100 frames.
SBannerQuad GamePlayStateBannerQuad(int32_t framesLeft, float width, float height);
// At most 512 across either side of the centre, the picture's aspect kept.
SBannerQuad GameStateBannerQuad(int32_t framesLeft, float width, float height);
// The statistics panel's top: rising in over its first 100 frames, sinking
// out over its last 100.
float StatsBannerY(int32_t framesLeft);

// The picture of a game play state (-1 for none); the boot camp's is Goal.
int32_t GamePlayStatePicture(int32_t gamePlayState, bool ownGoal, bool bootCamp);
// The picture of a game state (-1 for none).
int32_t GameStatePicture(int32_t gameState);

class CGameStateOverlay {
public:
    static constexpr int32_t c_iNumTextures = 4;
    bool Init();
    void Release();
    void Render();

private:
    QvTextureType* m_apTextures[c_iNumTextures] = {};
    QvSpriteType* m_pSprite = nullptr;
};

class CGamePlayStateOverlay {
public:
    static constexpr int32_t c_iNumTextures = 13;
    bool Init();
    void Release();
    void Render();

private:
    QvTextureType* m_apTextures[c_iNumTextures] = {};
    QvSpriteType* m_pSprite = nullptr;
};

class CMatchStatsOverlay {
public:
    bool Init();
    void Release();
    void Localise();
    void Render();

private:
    QvStaticGraphInst* m_pPanel = nullptr;
    const char16_t* m_pGoalsText = nullptr; // "STATGS"
    const char16_t* m_pCornersText = nullptr; // "STATCA"
    const char16_t* m_pThrowInsText = nullptr; // "STATTA"
};

extern CGameStateOverlay GameStateOverlay;
extern CGamePlayStateOverlay GamePlayStateOverlay;
extern CMatchStatsOverlay MatchStatsOverlay;

// Fills the three banners' rows of the heads-up display.
void InstallBanners();
