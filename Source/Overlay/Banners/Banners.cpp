/*
 * Draws the three match banners from the frame countdowns and kinds held in BannerStates, which
 * this code reads but does not change. In each frame a Render method leaves early if its countdown
 * has run out; otherwise the picture banners choose a picture by state and work out its quad from
 * the frames left, and the statistics banner places its panel and text the same way. The geometry,
 * fade and picture choice are plain functions without state of their own. InstallBanners connects
 * the global overlays to the heads-up display's rows, and Init has to succeed before a picture can
 * appear.
 */
#include "Overlay/Banners/Banners.h"

#include <algorithm>
#include <cstdio>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Game/Game/Banners/BannerStates.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "Player/PlayerShirtIcon.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "Team/SponsoredTeam.h"
#include "Team/Team.h"

CGameStateOverlay GameStateOverlay;
CGamePlayStateOverlay GamePlayStateOverlay;
CMatchStatsOverlay MatchStatsOverlay;

namespace {

constexpr uint32_t c_uWhite = 0xFFFFFFFFu;
constexpr const char* c_szEffect = "SM2_2D_VertCol_BaseTex";
constexpr float c_fCentreX = 512.0f, c_fCentreY = 320.0f;
constexpr float c_fStatsX = 128.0f, c_fStatsY = 560.0f, c_fStatsW = 768.0f, c_fStatsH = 160.0f;

// The order must match the enum below, because its values index the textures loaded from these
// names.
constexpr const char* c_aszGameStateNames[CGameStateOverlay::c_iNumTextures] = {"HalfTime", "FullTime", "ExtraTime",
                                                                                "Penalties"};
enum { ePicture_HalfTime, ePicture_FullTime, ePicture_ExtraTime, ePicture_Penalties };

// GamePlayStatePicture returns positions in this list as bare numbers, so a name that is moved or
// inserted here needs the same change there.
constexpr const char* c_aszGamePlayStateNames[CGamePlayStateOverlay::c_iNumTextures] = {
    "KickOff", "ThrowIn",    "Corner",  "GoalKick",     "Offside", "Foul", "FreeKick",
    "Penalty", "YellowCard", "RedCard", "Substitution", "OwnGoal", "Goal"};
enum { ePicture_OwnGoal = 11, ePicture_Goal = 12 };

bool LoadPictures(QvTextureType** textures, const char* const* names, int32_t count, const char* folder) {
    for (int32_t i = 0; i < count; ++i) {
        char name[128];
        std::snprintf(name, sizeof name, "Localised/%s/%s/%s", QvConfig.LocalLanguage, folder, names[i]);
        // Stops at the first picture that fails. Those already loaded stay in the array, where
        // ReleasePictures finds them.
        if (!QvTexture.LoadType(textures[i], name, true)) return false;
    }
    return true;
}

void ReleasePictures(QvTextureType** textures, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        // Null entries are skipped and released ones are nulled, so this also works after a
        // partial load or when called twice.
        if (textures[i]) textures[i]->Release();
        textures[i] = nullptr;
    }
}

bool CreateBannerSprite(QvSpriteType*& sprite, const char* name) {
    if (!QvSprite.CreateType(sprite, name, 1)) return false;
    // The quad starts with no area; DrawPicture gives it its real corners before each draw.
    QvGUISetQuad(sprite->m_pQuads[0], 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, c_uWhite);
    return sprite->LoadEffectType(c_szEffect);
}

void ReleaseBannerSprite(QvSpriteType*& sprite) {
    // The sprite first: it holds a reference on the picture it drew last.
    if (sprite) {
        sprite->SetTextureType(nullptr);
        sprite->Release();
    }
    sprite = nullptr;
}

// One sprite serves all of a banner's pictures, so texture and quad are set anew for each draw.
// The vertex buffer is updated after the quad changes and before Render, or the former corners
// would be drawn. Neither pointer is tested here; the callers do that.
void DrawPicture(QvSpriteType* sprite, QvTextureType* texture, const SBannerQuad& q) {
    sprite->SetTextureType(texture);
    QvGUISetQuad(sprite->m_pQuads[0], q.x0, q.y0, q.x1, q.y1, 0.0f, 0.0f, 1.0f, 1.0f, q.uColour);
    sprite->m_iCount = 1;
    sprite->UpdateVertBuf();
    sprite->Render(c_QvBatch2DIdentity);
}

void Widen(char16_t (&out)[16], int32_t value) {
    char ascii[16];
    // The longest value, -2147483648, takes 11 characters and a terminator, so it fits both
    // 16-unit buffers. The characters are ASCII, which makes widening them one by one correct.
    std::snprintf(ascii, sizeof ascii, "%d", value);
    int32_t n = 0;
    for (; ascii[n]; ++n) out[n] = (char16_t)ascii[n];
    out[n] = 0;
}

} // namespace

uint32_t BannerFadeColour(int32_t f) {
    // Only the alpha changes, the colour stays white. 62 frames left give an alpha of 248, 10 give
    // 40, and a negative count is held at 0 so that it cannot wrap into a high alpha.
    if (f >= 63) return c_uWhite;
    return ((uint32_t)(std::max(f, 0) * 4) << 24) | 0xFFFFFFu;
}

SBannerQuad GamePlayStateBannerQuad(int32_t f, float w, float h) {
    // The factor scales the distance from the centre to each edge: 100 frames left give 0, 50 give
    // 1, so the quad reaches one full picture width to either side, and 1 gives 1.98.
    const float s = (float)(100 - f) * 0.02f;
    return {c_fCentreX - w * s, c_fCentreY - h * s, c_fCentreX + w * s, c_fCentreY + h * s, BannerFadeColour(f)};
}

SBannerQuad GameStateBannerQuad(int32_t f, float w, float h) {
    // Here a and b are distances from the centre, not full sizes. A 1024 by 256 picture is capped
    // to a = 512, and its 4:1 aspect makes b = 128. A height of zero gives b = 0 instead of a
    // division by zero.
    const float a = std::min(w, 512.0f);
    const float b = h > 0.0f ? a / (w / h) : 0.0f;
    return {c_fCentreX - a, c_fCentreY - b, c_fCentreX + a, c_fCentreY + b, BannerFadeColour(f)};
}

float StatsBannerY(int32_t f) {
    // The panel moves 10 units a frame and rests at 560 between 300 and 100 frames left. At 350
    // frames its top is at 1060 on the way in, and at 50 it is at 1060 again on the way out.
    if (f > 300) return c_fStatsY + (float)(f - 300) * 10.0f;
    if (f < 100) return c_fStatsY + (float)(100 - f) * 10.0f;
    return c_fStatsY;
}

int32_t GamePlayStatePicture(int32_t state, bool ownGoal, bool bootCamp) {
    // Tested before the state, so the boot camp gets the Goal picture even for a state that
    // otherwise has none.
    if (bootCamp) return ePicture_Goal;
    switch (state) {
    case eGamePlay_TakingKickOff: return 0;
    case eGamePlay_ThrowIn: return 1;
    case eGamePlay_Corner: return 2;
    case eGamePlay_GoalKick: return 3;
    case eGamePlay_Offside: return 4;
    case eGamePlay_Foul: return 5;
    case eGamePlay_FreeKick: return 6;
    case eGamePlay_Penalty: return 7;
    case eGamePlay_YellowCard: return 8;
    case eGamePlay_RedCard: return 9;
    case eGamePlay_SubstitutePlayerOff: return 10;
    // The own goal flag matters only in this state; elsewhere it is ignored.
    case eGamePlay_Goal: return ownGoal ? ePicture_OwnGoal : ePicture_Goal;
    default: return -1;
    }
}

int32_t GameStatePicture(int32_t state) {
    // Two states may share a picture: the second half of extra time shows HalfTime and the end of
    // extra time FullTime.
    switch (state) {
    case eGameState_HalfTime:
    case eGameState_ExtraTimeSecondHalf: return ePicture_HalfTime;
    case eGameState_FullTime:
    case eGameState_ExtraTimeFullTime: return ePicture_FullTime;
    case eGameState_Penalties: return ePicture_Penalties;
    default: return -1;
    }
}

bool CGameStateOverlay::Init() {
    // The sprite is created only once all pictures are loaded. After a failure, whatever was made
    // stays in the members until Release.
    return LoadPictures(m_apTextures, c_aszGameStateNames, c_iNumTextures, "GameState") &&
           CreateBannerSprite(m_pSprite, "GameStateOverlay GameState");
}

void CGameStateOverlay::Release() {
    // The sprite goes before the pictures, as it lets go of its texture while that texture is
    // still held by the array.
    ReleaseBannerSprite(m_pSprite);
    ReleasePictures(m_apTextures, c_iNumTextures);
}

void CGameStateOverlay::Render() {
    const int32_t f = BannerStates.m_iGameStateFramesLeft;
    const int32_t picture = GameStatePicture(BannerStates.m_iLastGameState);
    // The picture index is tested before it is used, since -1 would read in front of the array.
    if (f <= 0 || picture < 0 || !m_pSprite || !m_apTextures[picture]) return;
    QvTextureType* t = m_apTextures[picture];
    DrawPicture(m_pSprite, t, GameStateBannerQuad(f, (float)t->m_uWidth, (float)t->m_uHeight));
}

bool CGamePlayStateOverlay::Init() {
    return LoadPictures(m_apTextures, c_aszGamePlayStateNames, c_iNumTextures, "GamePlayState") &&
           CreateBannerSprite(m_pSprite, "GamePlayStateOverlay GamePlayState");
}

void CGamePlayStateOverlay::Release() {
    ReleaseBannerSprite(m_pSprite);
    ReleasePictures(m_apTextures, c_iNumTextures);
}

void CGamePlayStateOverlay::Render() {
    const int32_t f = BannerStates.m_iGamePlayStateFramesLeft;
    // The own goal flag and the game mode are read at the time of drawing and are not kept with
    // the banner's state, so the picture follows them while the banner is up.
    const int32_t picture = GamePlayStatePicture(BannerStates.m_iLastGamePlayState, GamePlayState.IsOwnGoal(),
                                                 GameMode == eGameMode_BootCamp);
    if (f <= 0 || picture < 0 || !m_pSprite || !m_apTextures[picture]) return;
    QvTextureType* t = m_apTextures[picture];
    DrawPicture(m_pSprite, t, GamePlayStateBannerQuad(f, (float)t->m_uWidth, (float)t->m_uHeight));
}

bool CMatchStatsOverlay::Init() {
    return UIComponentFactory.CreateGreyTranslucentPanel(nullptr, c_fStatsX, c_fStatsY, c_fStatsW, c_fStatsH, m_pPanel);
}

void CMatchStatsOverlay::Release() {
    if (m_pPanel) m_pPanel->Release();
    m_pPanel = nullptr;
}

void CMatchStatsOverlay::Localise() {
    // Render compares nothing here but the pointers: until this has run they are null, and the
    // statistics banner shows its panel and emblems without any text.
    m_pGoalsText = MainFastFindString(u"STATGS");
    m_pCornersText = MainFastFindString(u"STATCA");
    m_pThrowInsText = MainFastFindString(u"STATTA");
}

void CMatchStatsOverlay::Render() {
    const int32_t f = BannerStates.m_iStatsFramesLeft;
    if (f <= 0) return;
    const float y = StatsBannerY(f);
    if (m_pPanel) {
        // Only the height changes from frame to frame. The position is set before Update so that
        // the panel is drawn where the text below expects it.
        m_pPanel->m_Position = {c_fStatsX, y};
        m_pPanel->Update();
        m_pPanel->Render();
    }
    // This setting hides only the emblems or shirts; the panel and the text are drawn without
    // regard to it.
    if (UserInterfaceSettings.m_bUserInterfaceIsEnabled)
        for (int32_t t = 0; t < 2; ++t) {
            // Both values are 24 less than the centre of the same team's name and count below,
            // which is half of the emblem's width of 48.
            const float x = t == 0 ? 276.0f : 700.0f;
            if (SponsoredTeam.IsInUse())
                SponsoredTeam.RenderEmblem(x, y + 20.0f, 48.0f, 48.0f, c_uWhite,
                                           CSponsoredTeam::GetTeamIndexFromCode(Team.SponsoredTeamCode(t)));
            else
                PlayerShirtIcon.RenderShirtIcon(x, y + 20.0f, 58.0f, 48.0f, c_uWhite, t);
        }
    // Doubles as the sign that the kind is known. For a kind outside the three cases it stays
    // null, and the method returns before drawing text.
    const char16_t* heading = nullptr;
    int32_t counts[2] = {};
    for (int32_t t = 0; t < 2; ++t) {
        const CMatchScore::STeamScore& s = MatchScore.m_Teams[t];
        switch (BannerStates.m_iStatsKind) {
        case eGamePlay_ThrowIn: heading = m_pThrowInsText, counts[t] = s.m_iThrowIns; break;
        case eGamePlay_Corner: heading = m_pCornersText, counts[t] = s.m_iCorners; break;
        case eGamePlay_Goal: heading = m_pGoalsText, counts[t] = s.m_iGoals; break;
        default: break;
        }
    }
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!heading || !font) return;
    SetUIGlyphFontStyle(40.0f, 40.0f, c_uWhite);
    // This and all further text is placed relative to y, so it slides together with the panel.
    font->RenderTextFitted_PointCentred_Bordered(512.0f, y + 20.0f, 320.0f, heading);
    for (int32_t t = 0; t < 2; ++t) {
        const float x = t == 0 ? 300.0f : 724.0f;
        // Replaces the heading's larger style before the names and counts are drawn.
        SetUIGlyphFontStyle(32.0f, 32.0f, c_uWhite);
        // A team without a name still gets its count.
        if (const char16_t* name = Team.Name(t))
            font->RenderTextFitted_PointCentred_Bordered(x, y + 70.0f, 256.0f, name);
        char16_t count[16];
        Widen(count, counts[t]);
        font->RenderText_PointCentred_Bordered(x, y + 110.0f, count);
    }
    // Called once, after the heading and both teams' text have been given to the font.
    RenderUIFontText();
}

void InstallBanners() {
    // The rows are references, so the assignments fill the display's own table. The lambdas
    // capture nothing and forward to the global overlays. Only the statistics row sets Localise,
    // because the other two banners carry their words in localised pictures.
    SHudOverlayRow& state = HudOverlayRow(eHud_GameStateBanner);
    state.Init = [] { return GameStateOverlay.Init(); };
    state.Release = [] { GameStateOverlay.Release(); };
    state.Render = [] { GameStateOverlay.Render(); };
    SHudOverlayRow& play = HudOverlayRow(eHud_GamePlayStateBanner);
    play.Init = [] { return GamePlayStateOverlay.Init(); };
    play.Release = [] { GamePlayStateOverlay.Release(); };
    play.Render = [] { GamePlayStateOverlay.Render(); };
    SHudOverlayRow& stats = HudOverlayRow(eHud_StatsBanner);
    stats.Init = [] { return MatchStatsOverlay.Init(); };
    stats.Release = [] { MatchStatsOverlay.Release(); };
    stats.Localise = [] { MatchStatsOverlay.Localise(); };
    stats.Render = [] { MatchStatsOverlay.Render(); };
}
