/*
 * Shows how a tournament's entry fees split into administration and prize fund, beside a table of
 * payout percentages by finishing position and team-count tier. The functions in TournamentPayouts
 * do the sums without touching widgets. SetFigures and SetTournament only feed in state, and
 * Render works out the amounts afresh on each call, so new figures need no further update. The
 * tier that matches the team count has its column blink and is the one that shows money amounts.
 */
#include "FrontEnd/Overlays/TournamentPayouts/TournamentPayoutsOverlay.h"

#include <algorithm>
#include <string>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Bars/MenuBar.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UICommon/ListCells.h"
#include "FrontEnd/UICommon/TournamentTexts.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Network/Tournaments/Tournaments.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvSprite/QvSprite.h"

CTournamentPayoutsOverlay TournamentPayoutsOverlay;

namespace TournamentPayouts {

// The product is taken in 64 bits because the percentage step can pass 32 bits: 64 teams at
// 1,000,000 make a pot of 64,000,000, and times 80 that is 5,120,000,000. The shares come out as
// 12,800,000 and 51,200,000. Each share is rounded down on its own.
SFigures Figures(uint32_t teams, uint32_t fee) {
    SFigures f;
    f.uTeams = teams;
    f.uFee = fee;
    const uint64_t pot = uint64_t(teams) * fee;
    f.uPot = uint32_t(pot);
    f.uAdministration = uint32_t(pot * 20 / 100);
    f.uPrizeFund = uint32_t(pot * 80 / 100);
    return f;
}

// Both ends of a tier's range are inclusive. A count outside every range gives -1, which the
// callers below rely on.
int32_t TierOfTeams(int32_t teams) {
    for (int32_t t = 0; t < c_iTiers; ++t)
        if (teams >= c_aiTierFrom[t] && teams <= c_aiTierTo[t]) return t;
    return -1;
}

// Asks for the percentage at the tier's smallest team count, so the table can be filled whatever
// number has entered. An unknown tier gives 0, which Render leaves blank.
float Percent(int32_t position, int32_t tier) {
    if (tier < 0 || tier >= c_iTiers) return 0.0f;
    return PayoutPercent(position, c_aiTierFrom[tier]);
}

int64_t Amount(int32_t position, int32_t tier, int32_t teams, uint32_t fee) {
    // Here -1 means that there is no amount to show, as distinct from an amount of 0. The test for
    // a negative tier is needed because TierOfTeams also returns -1, and the two would otherwise
    // match.
    if (tier < 0 || tier != TierOfTeams(teams)) return -1;
    return int64_t(CalculatePayout(position, teams, float(fee)));
}

// The matching tier changes to c_uBlinkAlpha while the blink counter is 15 or more. With a team
// count in no tier, no column blinks.
uint32_t ColumnAlpha(int32_t tier, int32_t teams, int32_t blink) {
    return tier == TierOfTeams(teams) && blink >= 15 ? c_uBlinkAlpha : c_uColumnAlpha;
}

} // namespace TournamentPayouts

namespace {
namespace SC = ScreenContract;
namespace TP = TournamentPayouts;
using UIWidgets::Free;

// The order is fixed in two ways: it indexes c_aszKeys, and Render reaches the five figure labels
// as eText_Teams + 0 to 4, so Teams to PrizeFund must stay consecutive.
enum EText {
    eText_Title,
    eText_Teams,
    eText_Fee,
    eText_Pot,
    eText_Administration,
    eText_PrizeFund,
    eText_TeamsEntered,
    eText_Position,
    eText_Winner,
    eText_RunnerUp,
    eText_Semi,
    eText_Times2,
    eText_Quarter,
    eText_Times4,
    eText_Provisional,
    eText_Final
};
constexpr const char16_t* c_aszKeys[CTournamentPayoutsOverlay::c_iNumTexts] = {
    u"TPOSTTPH", u"TPOTTEH", u"TPOTEFH",  u"TPOTTFH", u"TPOTACH",  u"TPOTPFH",  u"TPOTNTEH", u"TPOTFPH",
    u"TPOTWINH", u"TPOTRUPH", u"TPOTSFIH", u"TPOTX2H", u"TPOTQFIH", u"TPOTX4H", u"TPOTTSAE", u"TPOTPVAF"};
// Left edges of the tier columns, 100 apart to match the width of 100 that Render gives each
// column.
constexpr float c_afColumnX[TP::c_iTiers] = {600, 700, 800};
constexpr float c_fTableY = 130, c_fTableBottom = 420, c_fRowY = 190, c_fRowPitch = 50;

std::u16string Number(int64_t n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// Rounds to one decimal, so 12.5 becomes "12.5%". The text is plain ASCII, so widening it unit by
// unit is enough.
std::u16string Percentage(float p) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", double(p));
    return std::u16string(text, text + std::char_traits<char>::length(text));
}
} // namespace

bool CTournamentPayoutsOverlay::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkGreenOpaqueDialogBox(m_pDialog, c_fX, c_fY, c_fWidth, c_fHeight, 68, &m_pTitle)) return false;
    // The chain stops at the first failure, so the effect is loaded only through a sprite that was
    // created.
    const bool ok = f.CreateGreenPanel(m_pDialog, 17, 60, 916, 380, m_pPanel) &&
                    f.CreateScenePictorial(m_pDialog, 30, 330, 160, 80, m_pPictorial) &&
                    f.CreateGreenRoundedTextButton(m_pDialog, 834, 448, 100, -1, m_pOK) &&
                    QvSprite.CreateType(m_pCells, "TournamentPayouts", 25) && m_pCells->LoadEffectType("SM2_2D_VertCol");
    if (!ok) return false;
    m_pOK->m_iHotKey1 = 13;
    m_pOK->m_iHotKey2 = 27;
    m_Transition.Set(c_fX, c_fY, 0);
    return true;
}

// The dialog goes last, after the widgets created in it.
void CTournamentPayoutsOverlay::Destroy() {
    Free(m_pCells);
    Free(m_pOK);
    Free(m_pPictorial);
    Free(m_pPanel);
    Free(m_pTitle);
    Free(m_pDialog);
}

void CTournamentPayoutsOverlay::FadeIn() { SC::PlaceOverlayHidden(m_Transition); }
void CTournamentPayoutsOverlay::Show() { SC::ShowOverlay(m_Transition); }
void CTournamentPayoutsOverlay::Hide() { SC::HideOverlay(m_Transition); }

void CTournamentPayoutsOverlay::Localise() {
    for (int32_t i = 0; i < c_iNumTexts; ++i) m_apszTexts[i] = MainFastFindString(c_aszKeys[i]);
    UIWidgets::SetButtonLabel(m_pOK, u"UITOK");
    // Composes the title again in the new language from the stored values.
    SetTournament(m_uID, m_uPeriod, m_uStartTime);
}

void CTournamentPayoutsOverlay::SetTournament(uint32_t id, uint32_t period, uint32_t startTime) {
    m_uID = id, m_uPeriod = period, m_uStartTime = startTime;
    if (m_pTitle && m_pTitle->m_pText)
        m_pTitle->m_pText->SetText(TournamentTitle(u"TPOSTTPH", id, period, startTime).c_str());
}

// Only stores the values; the next Render derives the pot, shares and amounts from them.
void CTournamentPayoutsOverlay::SetFigures(bool provisional, int32_t teams, uint32_t fee) {
    m_bProvisional = provisional;
    m_iTeams = teams;
    m_uFee = fee;
}

void CTournamentPayoutsOverlay::Animate() {
    // The transition moves on even when there is no dialog to place.
    m_Transition.Update();
    if (!m_pDialog) return;
    m_pDialog->SetRect(m_Transition.m_fX, m_Transition.m_fY, c_fWidth, c_fHeight);
    m_pDialog->BaseCol = (uint32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu;
}

void CTournamentPayoutsOverlay::UpdateWidgets() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    // Set before Update, so that the dialog's widgets are updated with the current active state.
    m_pDialog->IsActive = SC::IsOverlayPanelActive(CScreenManager::eOverlay_TournamentPayouts);
    m_pDialog->Update();
}

// OK only closes: the display options are applied by the options screen alone.
void CTournamentPayoutsOverlay::Process() {
    // A hidden overlay returns here, before its OK button is read.
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    if (m_pOK->Fires()) ScreenManager.CloseTournamentPayoutsOverlay();
}

void CTournamentPayoutsOverlay::Render() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    ScreenManager.BeginOverlayZoom(m_Transition.m_fAlpha);
    m_pDialog->Render();
    const int32_t alpha = int32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f));
    const float x = m_Transition.m_fX, y = m_Transition.m_fY;
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    // Takes positions relative to the dialog and fades the colour with it. Without a font it draws
    // nothing, while the dollar cells and columns are still drawn.
    const auto text = [&](float tx, float ty, float w, const std::u16string& s, uint32_t colour, bool centred) {
        if (!font) return;
        SetUIGlyphFontStyle(14, 14, ColourAtAlpha(colour, alpha));
        if (centred)
            font->RenderTextFitted_Centred_Shadowed(x + tx, y + ty, w, s.c_str());
        else
            font->RenderTextFitted_LeftJustified_Shadowed(x + tx, y + ty, w, s.c_str());
    };
    // Replaces a null text with an empty one, since a string must not be built from a null
    // pointer.
    const auto key = [&](int32_t t) { return std::u16string(m_apszTexts[t] ? m_apszTexts[t] : u""); };
    // The figures' block.
    const TP::SFigures fig = TP::Figures(uint32_t(std::max(m_iTeams, 0)), m_uFee);
    if (m_bProvisional) {
        text(40, 70, 500, key(eText_Provisional), 0xFF80FFFF, false);
        // Looked up on each draw, as this text has no entry in EText.
        text(40, 90, 500, MainFastFindString(u"TPOTPVCC"), 0xFFFFFFFF, false);
    } else {
        text(40, 70, 500, key(eText_Final), 0xFFFFFFFF, false);
    }
    // Labels and values share a pitch of 36: teams at 130, fee 166, pot 202, administration 238,
    // prize fund 274. The offsets 36 to 144 below must follow any change to it.
    const float labelsY = 130;
    for (int32_t i = 0; i < 5; ++i) text(40, labelsY + 36 * float(i), 220, key(eText_Teams + i), 0xFFFFFFFF, false);
    text(280, labelsY, 200, Number(fig.uTeams), 0xFFFFFFFF, true);
    DrawDollarsListCell(x + 380, y + labelsY + 36, 0, alpha, fig.uFee, eDollarsPlacement_Centred, 0);
    DrawDollarsListCell(x + 380, y + labelsY + 72, 0, alpha, fig.uPot, eDollarsPlacement_Centred, 0);
    // The "20%" and "80%" here are fixed texts and must be kept in step with the shares in
    // Figures.
    text(230, labelsY + 108, 60, u"20%", 0xFFFFFFFF, true);
    DrawDollarsListCell(x + 380, y + labelsY + 108, 0, alpha, fig.uAdministration, eDollarsPlacement_Centred, 0);
    text(230, labelsY + 144, 60, u"80%", 0xFFFFFFFF, true);
    DrawDollarsListCell(x + 380, y + labelsY + 144, 0, alpha, fig.uPrizeFund, eDollarsPlacement_Centred, 0);
    // The table: the tiers' columns, the one of the team count blinking with the menu bar.
    for (int32_t t = 0; t < TP::c_iTiers; ++t) {
        // Scales the column's alpha by the dialog's so that both fade together: 100 at a dialog
        // alpha of 51 gives 20.
        const uint32_t a = TP::ColumnAlpha(t, m_iTeams, MenuBar.m_iBlink) * uint32_t(alpha) / 255;
        QvGUISetQuad(m_pCells->m_pQuads[t], x + c_afColumnX[t], y + c_fTableY, x + c_afColumnX[t] + 100,
                     y + c_fTableBottom, 0, 0, 1, 1, a << 24 | 0xFFFFFFu);
    }
    // Draws the quads set just above, one per tier, before the table's texts are issued.
    QvGUIDrawSprite(m_pCells, TP::c_iTiers);
    text(600, c_fTableY - 40, 300, key(eText_TeamsEntered), 0xFFFFFFFF, true);
    text(480, c_fTableY + 8, 120, key(eText_Position), 0xFFFFFFFF, false);
    for (int32_t t = 0; t < TP::c_iTiers; ++t)
        text(c_afColumnX[t], c_fTableY + 8, 100,
             Number(TP::c_aiTierFrom[t]) + u"-" + Number(TP::c_aiTierTo[t]), 0xFFFFFFFF, true);
    // The index is also the position passed to Percent and Amount, so the order must stay winner,
    // runner-up, semi-final, quarter-final.
    const int32_t rowKeys[TP::c_iPositions] = {eText_Winner, eText_RunnerUp, eText_Semi, eText_Quarter};
    for (int32_t p = 0; p < TP::c_iPositions; ++p) {
        const float ry = c_fRowY + c_fRowPitch * float(p);
        text(480, ry, 120, key(rowKeys[p]), 0xFFFFFFFF, false);
        // Rows 2 and 3 carry a second, greyer label 18 lower, level with the money amounts.
        if (p >= 2) text(480, ry + 18, 120, key(p == 2 ? eText_Times2 : eText_Times4), 0xFFC0C0C0, false);
        for (int32_t t = 0; t < TP::c_iTiers; ++t) {
            const float percent = TP::Percent(p, t);
            if (percent > 0.0f) text(c_afColumnX[t], ry, 100, Percentage(percent), 0xFFFFFFFF, true);
            // A blank percentage skips the amount too. Amount returns -1 for tiers other than the
            // one matching m_iTeams, so money appears in one column at most, and an amount of 0 is
            // still drawn.
            const int64_t amount = percent > 0.0f ? TP::Amount(p, t, m_iTeams, m_uFee) : -1;
            if (amount >= 0)
                DrawDollarsListCell(x + c_afColumnX[t] + 50, y + ry + 18, 0, alpha, amount, eDollarsPlacement_Centred,
                                    0);
        }
    }
    // Called before EndOverlayZoom so that the text pass falls within the overlay's zoom.
    RenderUIFontText();
    ScreenManager.EndOverlayZoom();
}

void InstallTournamentPayoutsOverlay() {
    FillScreenRecord(FrontEnd_TournamentPayoutsOverlay, TournamentPayoutsOverlay);
    // Set after FillScreenRecord so that this entry stands; the lambda needs no capture because
    // the overlay is global.
    FrontEndObjects[FrontEnd_TournamentPayoutsOverlay].Roles[FrontEndRole_Relayout] = [] {
        TournamentPayoutsOverlay.Relayout();
    };
}
