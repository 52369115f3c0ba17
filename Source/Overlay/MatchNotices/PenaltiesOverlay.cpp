/*
 * Draws the shoot-out tally in layers: panel, three sprite batches, team badges, then names. Init
 * creates the panel and sprites, and on each drawn frame BuildQuads turns the slot states of
 * PenaltiesOverlayState into quads, which Render uploads and draws. The overlay itself keeps only
 * its graphics, the quad counts and the blink counter. The install function also supplies the
 * shoot-out's text entry, which works apart from Render.
 */
#include "Overlay/MatchNotices/PenaltiesOverlay.h"

#include "Application/Settings/Owners/SettingsOwners.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Game/Game/PenaltyShootout/PenaltiesOverlayState.h"
#include "Game/Game/PenaltyShootout/PenaltyShootout.h"
#include "MatchCore/MatchState/GameState.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "Overlay/MatchNotices/OverlayLines.h"
#include "Player/PlayerShirtIcon.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "Team/SponsoredTeam.h"
#include "Team/Team.h"

CPenaltiesOverlay PenaltiesOverlay;

namespace {

constexpr uint32_t c_uWhite = 0xFFFFFFFF, c_uRed = 0xFFFF0000;
// Both name lists are indexed by ESprite and must follow its order.
constexpr const char* c_apszSprites[CPenaltiesOverlay::eSprite_NumberOf] = {
    "Penalties Football", "Penalties Green Tick", "Penalties Red Cross"};
constexpr const char* c_apszTextures[CPenaltiesOverlay::eSprite_NumberOf] = {
    "Game/Overlay/Penalties/Football", "Game/Overlay/Penalties/GreenTick", "Game/Overlay/Penalties/RedCross"};

bool IsShownState() { return GameState.State == eGameState_Penalties || GameState.State == eGameState_PostGame; }

} // namespace

// Each cell is 40 units square on a 64 unit grid. Team 1, slot 2 gives x 476 + 128 = 604 and y 620
// + 64 = 684, so the cell runs to 644, 724, inside the panel.
CPenaltiesOverlay::SCell CPenaltiesOverlay::Cell(int32_t team, int32_t slot) {
    const float x = 476.0f + 64.0f * float(slot), y = 620.0f + 64.0f * float(team);
    return {x, y, x + 40.0f, y + 40.0f};
}

// Releasing first lets it run again without leaking the earlier graphics. A failure returns at
// once and leaves what was already created to the next Release, which accepts a partly filled set.
bool CPenaltiesOverlay::Init() {
    Release();
    if (!UIComponentFactory.CreateGreyTranslucentPanel(nullptr, c_fX, c_fY, c_fWidth, c_fHeight, m_pPanel))
        return false;
    m_pPanel->Update();
    for (int32_t i = 0; i < eSprite_NumberOf; ++i) {
        QvSpriteType*& s = m_apSprites[i];
        if (!QvSprite.CreateType(s, c_apszSprites[i], c_iMaxQuads) || !s->LoadEffectType("SM2_2D_VertCol_BaseTex") ||
            !s->LoadTextureType(c_apszTextures[i]))
            return false;
        // Nothing is drawn from the sprite until Render sets the count from BuildQuads.
        s->m_iCount = 0;
    }
    return true;
}

void CPenaltiesOverlay::Release() {
    for (QvSpriteType*& s : m_apSprites) {
        if (s) s->Release();
        s = nullptr;
    }
    if (m_pPanel) m_pPanel->Release();
    m_pPanel = nullptr;
}

void CPenaltiesOverlay::Reset() {
    PenaltiesOverlayState.Reset(false);
    m_iBlinkCounter = 0;
}

// Works without graphics: the counts are kept even when a sprite is null, so QuadCount still
// reports what would be drawn.
void CPenaltiesOverlay::BuildQuads() {
    for (int32_t& n : m_aiQuadCounts) n = 0;
    auto add = [this](ESprite sprite, const SCell& c) {
        QvSpriteType* s = m_apSprites[sprite];
        int32_t& n = m_aiQuadCounts[sprite];
        // Two teams with five slots need at most 10 quads per sprite, which is c_iMaxQuads; more
        // slots would need a larger limit.
        if (s && n < c_iMaxQuads) QvGUISetQuad(s->m_pQuads[n], c.fX0, c.fY0, c.fX1, c.fY1, 0, 0, 1, 1, c_uWhite);
        ++n;
    };
    for (int32_t team = 0; team < 2; ++team)
        for (int32_t slot = 0; slot < CPenaltiesOverlayState::c_iNumSlots; ++slot) {
            const SCell c = Cell(team, slot);
            switch (PenaltiesOverlayState.Slot(team, slot)) {
            case ePenaltySlot_ToTake: add(eSprite_Football, c); break;
            case ePenaltySlot_Taking:
                // The counter runs from 0 to 30, so the football is hidden for 10 drawn frames and
                // shown for 21.
                if (m_iBlinkCounter >= c_iBlinkShownFrom) add(eSprite_Football, c);
                break;
            case ePenaltySlot_Scored:
                // The tick or cross covers the football because Render draws the sprites in
                // ESprite order, football first.
                add(eSprite_Football, c);
                add(eSprite_Tick, c);
                break;
            case ePenaltySlot_Missed:
                add(eSprite_Football, c);
                add(eSprite_Cross, c);
                break;
            default: break;
            }
        }
}

void CPenaltiesOverlay::Render() {
    // Returning here also holds the blink counter, which advances only at the end of a drawn
    // frame.
    if (!IsShownState()) return;
    BuildQuads();
    if (m_pPanel) m_pPanel->Render();
    for (int32_t i = 0; i < eSprite_NumberOf; ++i) {
        QvSpriteType* s = m_apSprites[i];
        if (!s) continue;
        s->m_iCount = m_aiQuadCounts[i];
        s->UpdateVertBuf();
        s->Render(c_QvBatch2DIdentity);
    }
    // Only the badges depend on this setting; the panel, the kicks and the names are drawn either
    // way.
    if (UserInterfaceSettings.m_bUserInterfaceIsEnabled)
        for (int32_t t = 0; t < 2; ++t) {
            const float y = 616.0f + 64.0f * float(t);
            if (SponsoredTeam.IsInUse()) {
                const int32_t index = CSponsoredTeam::GetTeamIndexFromCode(Team.SponsoredTeamCode(t));
                SponsoredTeam.RenderEmblem(240.0f, y, 48.0f, 48.0f, c_uWhite, index);
            } else {
                PlayerShirtIcon.RenderShirtIcon(232.0f, y, 58.0f, 48.0f, c_uWhite, t);
            }
        }
    COverlayLines names;
    for (int32_t t = 0; t < 2; ++t) {
        SOverlayLine l;
        // A team name from the servers: drawn as text, never as a format.
        l.sText = OverlayText(Team.Name(t));
        l.fX = 296.0f;
        l.fY = 624.0f + 64.0f * float(t);
        l.fSize = 32.0f;
        // Starting at 296 and fitted to 160, a long name ends by 456, before the first kick cell
        // at 476.
        l.fFitWidth = 160.0f;
        l.eFormat = QvFontFormat_LeftJustified;
        names.push_back(l);
    }
    DrawOverlayLines(names);
    if (++m_iBlinkCounter >= c_iBlinkCycle) m_iBlinkCounter = 0;
}

void InstallPenaltiesOverlay() {
    SHudOverlayRow& row = HudOverlayRow(eHud_Penalties);
    row.Init = [] { return PenaltiesOverlay.Init(); };
    row.Release = [] { PenaltiesOverlay.Release(); };
    row.Reset = [] { PenaltiesOverlay.Reset(); };
    row.Render = [] { PenaltiesOverlay.Render(); };
    // Queued on the UI font; the frame's flush draws it.
    PenaltyShootoutServices.DrawText = [](const char16_t* text, int32_t seconds) {
        QvGlyphFontInst* font = QvGUI.m_pFontInst;
        if (!font) return;
        const std::u16string line = FormatLocalisedText(text, text, "d", {seconds});
        SetUIGlyphFontStyle(28.0f, 28.0f, c_uRed);
        // Centred over 1024 units from x 0, above the panel, whose top is at 608.
        font->RenderText(0.0f, 550.0f, 1024.0f, line.c_str(), QvFontFormat_Centred, QvFontStyle_Bordered, false);
    };
}
