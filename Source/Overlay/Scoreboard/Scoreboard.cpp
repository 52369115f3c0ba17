/*
 * Draws the match scoreboard from one pure function, Layout, which turns the game state and the
 * screen's x offset into the position of each element. Render asks for a fresh layout each time
 * and places the panel, clock, badges, names and goals from it, while the advert quad takes its
 * place only in Reset. Init must come before Reset, and Localise supplies the four half texts that
 * Render reads. InstallScoreboard connects the global object to its row of the heads-up display.
 */
#include "Overlay/Scoreboard/Scoreboard.h"

#include <cmath>
#include <cstdio>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Game/Game/AdvertisingServices.h"
#include "MatchCore/MatchState/GameState.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "Player/PlayerShirtIcon.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "Team/SponsoredTeam.h"
#include "Team/Team.h"

CGamePlayOverlay GamePlayOverlay;

namespace {

constexpr const char* c_szAdSlot = "ScoreBoard";
constexpr uint32_t c_uWhite = 0xFFFFFFFFu;
constexpr float c_fPanelX = 144.0f, c_fPanelY = 16.0f, c_fPanelW = 320.0f, c_fPanelH = 64.0f;

// An ASCII text after an optional wide prefix, for the glyph font.
void Widen(char16_t (&out)[64], const char16_t* prefix, const char* ascii) {
    // The prefix stops at 40 characters and the whole text at 63, so the terminator always fits in
    // out. A null prefix is simply skipped.
    int32_t n = 0;
    for (; prefix && prefix[n] && n < 40; ++n) out[n] = prefix[n];
    // Going through unsigned char keeps a byte above 127 from being sign-extended into a wrong
    // 16-bit character.
    for (int32_t i = 0; ascii[i] && n < 63; ++i) out[n++] = (char16_t)(unsigned char)ascii[i];
    out[n] = 0;
}

// Emblems and shirts have their own layout points because they are drawn at different sizes, 20 by
// 20 against 24 by 20.
void RenderBadge(int32_t team, const CGamePlayOverlay::SLayout& l) {
    if (SponsoredTeam.IsInUse()) {
        const int32_t index = CSponsoredTeam::GetTeamIndexFromCode(Team.SponsoredTeamCode(team));
        SponsoredTeam.RenderEmblem(l.emblems[team].x, l.emblems[team].y, 20.0f, 20.0f, c_uWhite, index);
    } else {
        PlayerShirtIcon.RenderShirtIcon(l.shirts[team].x, l.shirts[team].y, 24.0f, 20.0f, c_uWhite, team);
    }
}

} // namespace

CGamePlayOverlay::SLayout CGamePlayOverlay::Layout(int32_t gameState, float xOffset) {
    SLayout l{};
    l.bShown = gameState != eGameState_BootCamp && gameState != eGameState_PreGame;
    l.bHalfLines = gameState == eGameState_FirstHalf || gameState == eGameState_SecondHalf;
    // With an offset of 0 the panel runs from x 144 to 464 and y 16 to 80, so its left edge meets
    // the advert's right edge. Both subtract the same offset and stay joined.
    const float x0 = c_fPanelX - xOffset, y0 = c_fPanelY;
    l.advert = {16.0f - xOffset, 16.0f, 144.0f - xOffset, 80.0f};
    l.panel = {x0, y0, x0 + c_fPanelW, y0 + c_fPanelH};
    l.clock = {x0 + 16.0f, y0 + 14.0f};
    l.halfLabel = {x0 + 56.0f, y0 + 3.0f};
    l.halfEnd = {x0 + 56.0f, y0 + 46.0f};
    for (int32_t t = 0; t < 2; ++t) {
        // The second team's row lies 28 units below the first: the names start at y 22 and 50.
        const float row = t == 0 ? 0.0f : 28.0f;
        l.emblems[t] = {x0 + 112.0f, y0 + 8.0f + row};
        l.shirts[t] = {x0 + 108.0f, y0 + 8.0f + row};
        l.names[t] = {x0 + 136.0f, y0 + 6.0f + row};
        l.goals[t] = {x0 + 292.0f, y0 + 6.0f + row};
    }
    return l;
}

void CGamePlayOverlay::FormatClock(float seconds, char (&out)[16]) {
    // Each part is floored before printing because the format itself would round. 125.7 seconds
    // gives 2 and 5, printed as 02:05.
    std::snprintf(out, sizeof out, "%02.f:%02.f", std::floor(seconds / 60.0f), std::floor(std::fmod(seconds, 60.0f)));
}

bool CGamePlayOverlay::Init() {
    if (!QvSprite.CreateType(m_pAdvertSprite, "GamePlayOverlay Advert", 1)) return false;
    if (!m_pAdvertSprite->LoadEffectType("SM2_2D_VertCol_BaseTex")) return false;
    // The quad is first set for an x offset of 0; Reset replaces it with the real offset.
    QvGUISetQuad(m_pAdvertSprite->m_pQuads[0], 16.0f, 16.0f, 144.0f, 80.0f, 0.0f, 0.0f, 1.0f, 1.0f, c_uWhite);
    m_pAdvertSprite->m_iCount = 1;
    if (!UIComponentFactory.CreateGreyTranslucentPanel(nullptr, c_fPanelX, c_fPanelY, c_fPanelW, c_fPanelH, m_pPanel))
        return false;
    AdvertisingServices.LoadAdContent(c_szAdSlot);
    AdvertisingServices.GetActiveAdIDForSlot(c_szAdSlot);
    m_pAdvertSprite->SetTextureType(AdvertisingServices.SurfaceTexture(c_szAdSlot));
    return true;
}

void CGamePlayOverlay::Release() {
    AdvertisingServices.ReleaseAdContent(c_szAdSlot);
    // Both pointers are tested and then cleared, so this also works after an Init that stopped
    // half way, and a second call does not release them again.
    if (m_pPanel) m_pPanel->Release();
    m_pPanel = nullptr;
    if (m_pAdvertSprite) {
        m_pAdvertSprite->SetTextureType(nullptr);
        m_pAdvertSprite->Release();
    }
    m_pAdvertSprite = nullptr;
}

void CGamePlayOverlay::Reset() {
    if (!m_pAdvertSprite) return;
    // The state passed here does not matter, since the advert's rectangle depends only on the
    // offset.
    const SRect a = Layout(eGameState_FirstHalf, QvConfig.VirtualScreenOffsetX).advert;
    QvGUISetQuad(m_pAdvertSprite->m_pQuads[0], a.x0, a.y0, a.x1, a.y1, 0.0f, 0.0f, 1.0f, 1.0f, c_uWhite);
    m_pAdvertSprite->UpdateVertBuf();
}

void CGamePlayOverlay::Localise() {
    m_pFirstHalfText = MainFastFindString(u"GPOTFH");
    m_pSecondHalfText = MainFastFindString(u"GPOTSH");
    m_pHalfTimeText = MainFastFindString(u"GPOAHT");
    m_pFullTimeText = MainFastFindString(u"GPOAFT");
}

void CGamePlayOverlay::Render() {
    // The layout is worked out on each call, so the panel and texts follow a changed offset at
    // once, but the advert moves only at the next Reset.
    const SLayout l = Layout(GameState.State, QvConfig.VirtualScreenOffsetX);
    if (!l.bShown) return;
    // Without an advert the surface has no texture and its quad stays undrawn.
    if (m_pAdvertSprite && m_pAdvertSprite->m_pTexture) m_pAdvertSprite->Render(c_QvBatch2DIdentity);
    if (m_pPanel) {
        m_pPanel->m_Position = {l.panel.x0, l.panel.y0};
        m_pPanel->Update();
        m_pPanel->Render();
    }
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    // Without a font the advert and panel are already drawn, and the badges are left out together
    // with the texts.
    if (!font) return;
    char ascii[16];
    char16_t text[64];
    FormatClock(GameState.Seconds, ascii);
    Widen(text, nullptr, ascii);
    SetUIGlyphFontStyle(36.0f, 36.0f, c_uWhite);
    font->RenderText_LeftJustified_Bordered(l.clock.x, l.clock.y, text);

    if (l.bHalfLines) {
        const bool first = GameState.State == eGameState_FirstHalf;
        SetUIGlyphFontStyle(16.0f, 16.0f, c_uWhite);
        if (const char16_t* label = first ? m_pFirstHalfText : m_pSecondHalfText)
            font->RenderTextFitted_PointCentred_Bordered(l.halfLabel.x, l.halfLabel.y, 96.0f, label);
        FormatClock(GameState.EndSeconds, ascii);
        // The line is built in two passes: the label with a colon and space, then that text as the
        // prefix of the time, as in "HT: 45:00". The second pass keeps only 40 characters of
        // prefix, so a label above 38 loses part of the separator. A null label leaves ": 45:00".
        char16_t prefix[64];
        Widen(prefix, first ? m_pHalfTimeText : m_pFullTimeText, ": ");
        Widen(text, prefix, ascii);
        font->RenderText_PointCentred_Bordered(l.halfEnd.x, l.halfEnd.y, text);
    }

    // This setting hides only the badges; the names and goals below are drawn either way.
    if (UserInterfaceSettings.m_bUserInterfaceIsEnabled)
        for (int32_t t = 0; t < 2; ++t) RenderBadge(t, l);

    SetUIGlyphFontStyle(24.0f, 24.0f, c_uWhite);
    for (int32_t t = 0; t < 2; ++t) {
        // A team without a name still gets its goals drawn.
        if (const char16_t* name = Team.Name(t))
            font->RenderTextFitted_LeftJustified_Bordered(l.names[t].x, l.names[t].y, 132.0f, name);
        std::snprintf(ascii, sizeof ascii, "%d", MatchScore.m_Teams[t].m_iGoals);
        Widen(text, nullptr, ascii);
        font->RenderText_PointCentred_Bordered(l.goals[t].x, l.goals[t].y, text);
    }
    RenderUIFontText();
}

void InstallScoreboard() {
    // The lambdas capture nothing and reach the global object when called. The row has to be
    // filled before the display uses it.
    SHudOverlayRow& row = HudOverlayRow(eHud_Scoreboard);
    row.Init = [] { return GamePlayOverlay.Init(); };
    row.Release = [] { GamePlayOverlay.Release(); };
    row.Reset = [] { GamePlayOverlay.Reset(); };
    row.Localise = [] { GamePlayOverlay.Localise(); };
    row.Render = [] { GamePlayOverlay.Render(); };
}
