/*
 * Shows four read-only dialogs with a single OK button: a player's details, a team's details, the
 * table of player levels and a country's place on a map. CInformationOverlay does the common work
 * from a layout: building the dialog, fading, closing and updating. The derived classes call its
 * Create first, because their parts need the dialog, and its Destroy last. Their Render methods
 * draw the dialog, then pictures and text on top by hand, all inside one overlay zoom. The two
 * details overlays fetch their record anew in each Render, while the map resolves its country once
 * in Show.
 */
#include "FrontEnd/Overlays/Information/InformationOverlays.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "Application/Countries/CountryTable.h"
#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UICommon/ListCells.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Network/Session/PlayerRecords.h"
#include "Network/Teams/TeamManager.h"
#include "Platform/Text/Utf.h"
#include "Player/PlayerLevel.h"
#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "Team/SponsoredTeam.h"

CPlayerDetailsOverlay PlayerDetailsOverlay;
CTeamDetailsOverlay TeamDetailsOverlay;
CPlayerLevelsOverlay PlayerLevelsOverlay;
CCountryLocationOverlay CountryLocationOverlay;

namespace {
namespace SC = ScreenContract;
using UIWidgets::Free;

constexpr int32_t c_iAcceptIcon = 58;
constexpr uint32_t c_uWhite = 0xFFFFFFFF, c_uHighlight = 0xFF003090;
constexpr float c_fRow = 25.0f;

// Sets size and colour on the shared GUI font and returns it, or null when there is none. Some
// callers ignore the result and want just the style for the drawing that follows.
QvGlyphFontInst* Font(float size, uint32_t colour) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (font) SetUIGlyphFontStyle(size, size, colour);
    return font;
}

// A picture of its own Type, drawn on the dialog by its owner.
bool Picture(QvStaticGraphType*& type, QvStaticGraphInst*& inst, const char* name, const char* texture, float x,
             float y, float w, float h) {
    if (!UIWidgets::CreatePicture(type, inst, name, texture)) return false;
    inst->SetRect(x, y, w, h);
    return true;
}

// Draws a picture that is not one of the dialog's components. DialogPos is set so that the
// picture's rectangle counts from the dialog's corner, and reset afterwards so later drawing is
// not shifted. The faded colour is written back into the picture, so callers put m_uColour back to
// white before each call.
void DrawOnDialog(QvDialogBoxInst* dialog, QvStaticGraphInst* g, int32_t alpha) {
    if (!dialog || !g || !g->IsVisible) return;
    QvGUI.DialogPos = dialog->m_Position;
    g->m_uColour = ColourAtAlpha(g->m_uColour, alpha);
    g->Update();
    g->Render();
    QvGUI.ResetDialogState();
}

// Right-justified labels end at 240 + 124 = 364, 10 units before the value column that Render
// starts at 374. The first failure ends the loop and leaves the remaining entries untouched.
bool Labels(QvDialogBoxInst* d, QvStaticTextInst** labels, const float* ys, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        if (!UIComponentFactory.CreateNormalGreenStaticText(d, 240, ys[i], 124, labels[i])) return false;
        labels[i]->m_iFormat = QvFontFormat_RightJustified;
    }
    return true;
}

// A null key stands for the shared text UITGPG, which comes from UICommon and not from the main
// table. Both key lists use it on the row that shows goals divided by games.
void SetLabels(QvStaticTextInst** labels, const char16_t* const* keys, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (labels[i])
            labels[i]->SetText(keys[i] ? MainFastFindString(keys[i]) : UICommon.GetText(CUICommon::UITGPG));
}

// A name field of a record read within its units, cut and terminated.
template <size_t N>
void Field(char16_t (&out)[N], const void* record, size_t offset, size_t units) {
    // The smaller of the two sizes is used, so neither the record's field nor the target is
    // overrun. The units given must be at least 1 for the terminator below.
    const size_t n = std::min(units, N);
    std::memcpy(out, static_cast<const uint8_t*>(record) + offset, n * sizeof(char16_t));
    // The last copied unit gives way to the terminator: a 16-unit field keeps at most 15
    // characters, even if the record fills all 16.
    out[n - 1] = 0;
}

// Makes a terminated string from a two-letter field that need not have a terminator. The second
// letter is dropped when the first is zero, so an empty field gives an empty string.
void Code(char (&out)[3], const char* field) {
    out[0] = field[0];
    out[1] = field[0] ? field[1] : char(0);
    out[2] = 0;
}

// Entry i here, key i below and the value drawn at c_afPlayerY[i] in Render form one row, so a new
// or moved row needs all three changed. Rows are 25 apart, with 37.5 between groups, as from 114
// to 151.5.
constexpr float c_afPlayerY[CPlayerDetailsOverlay::c_iLabels] = {64,  89,  114, 151.5f, 176.5f, 214,
                                                                   239, 264, 289, 314,    351.5f, 376.5f};
constexpr const char16_t* c_aszPlayerKeys[CPlayerDetailsOverlay::c_iLabels] = {
    u"PSSTUN", u"PSSTCO", u"PSSTLE", u"PSSTPR", u"PSSTPL", u"PSSTGP",
    u"PSSTGW", u"PSSTGO", u"PSSTOG", nullptr,   u"PDOSTTN", u"PDOSTMA"};
// Works like the player's table: position, key and drawn value share one index. The single wider
// gap, from 139 to 176.5, parts the team's identity from its results.
constexpr float c_afTeamY[CTeamDetailsOverlay::c_iLabels] = {64,     89,     114,    139,    176.5f, 201.5f,
                                                               226.5f, 251.5f, 276.5f, 301.5f, 326.5f, 351.5f};
constexpr const char16_t* c_aszTeamKeys[CTeamDetailsOverlay::c_iLabels] = {
    u"TDOSTTN", u"TDOSTMA", u"TDOSTCO", u"TDOSTDC", u"TDOSTTR", u"TDOSTGP",
    u"TDOSTGW", u"TDOSTGD", u"TDOSTGL", u"TDOSTGF", u"TDOSTGA", nullptr};
// From 98 on the lines are 90 apart, the height of one rank's block in Render: five rows of 16
// plus a gap of 10.
constexpr float c_afSeparatorY[CPlayerLevelsOverlay::c_iSeparators] = {74, 98, 188, 278, 368, 458, 548};
constexpr const char16_t* c_aszRankKeys[6] = {u"EPRTBEG", u"EPRTAMA", u"EPRTSPR", u"EPRTPRO", u"EPRTINT", u"EPRTFLG"};
// Levels run from 0 to 25, five to a rank; 25 / 5 gives rank 5, which has this one level.
constexpr int32_t c_iTopLevel = 25;

} // namespace

// ---------------------------------------------------------------- shared

bool CInformationOverlay::IsVisible() const { return m_pDialog && SC::IsOverlayVisible(m_Transition); }
// Kept within 0 to 255 because Animate shifts it into the top byte of a colour, where 256 would
// come out as 0.
int32_t CInformationOverlay::Alpha() const { return int32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)); }

// Has to succeed before a derived class adds its own parts, since they are created on m_pDialog.
// It leaves the transition at alpha 0, so the overlay starts hidden.
bool CInformationOverlay::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    const SLayout& l = m_Layout;
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDialog, l.fX, l.fY, l.fWidth, l.fHeight, l.iHeadingIcon, &m_pHeading) ||
        !f.CreateGreenRoundedTextButton(m_pDialog, l.fOkX, l.fOkY, 128, c_iAcceptIcon, m_pOk))
        return false;
    // Both hot keys go to OK, the only button, so either one closes the overlay.
    m_pOk->m_iHotKey1 = 13;
    m_pOk->m_iHotKey2 = 27;
    m_Transition.Set(l.fX, l.fY, 0);
    return true;
}

// Called last by the derived classes, after they have freed the parts that stand on the dialog.
void CInformationOverlay::Destroy() {
    Free(m_pOk);
    Free(m_pHeading);
    Free(m_pDialog);
}

// Drops to alpha 0 in one go, whereas Show and Hide reach their alpha in steps.
void CInformationOverlay::FadeIn() { m_Transition.Set(m_Layout.fX, m_Layout.fY, 0); }
void CInformationOverlay::Show() { m_Transition.Start(SC::c_iDelay, SC::c_iSteps, m_Layout.fX, m_Layout.fY, 255); }
void CInformationOverlay::Hide() { m_Transition.Start(SC::c_iDelay, SC::c_iSteps, m_Layout.fX, m_Layout.fY, 0); }

void CInformationOverlay::Localise() {
    if (m_pHeading && m_pHeading->m_pText) m_pHeading->m_pText->SetText(MainFastFindString(m_Layout.pszHeading));
    UIWidgets::SetButtonLabel(m_pOk, m_Layout.pszOk);
}

// The transition is stepped even without a dialog; otherwise its position and alpha are copied to
// the dialog, which Render then uses as the origin for its text.
void CInformationOverlay::Animate() {
    m_Transition.Update();
    if (!m_pDialog) return;
    m_pDialog->SetRect(m_Transition.m_fX, m_Transition.m_fY, m_Layout.fWidth, m_Layout.fHeight);
    m_pDialog->BaseCol = (uint32_t(Alpha()) << 24) | 0xFFFFFFu;
}

void CInformationOverlay::Process() {
    if (!IsVisible()) return;
    // The id in the layout picks the overlay to close, so the derived classes need no Process of
    // their own.
    if (m_pOk->Fires()) ScreenManager.CloseOverlay(m_Layout.iOverlay);
}

// Derived versions set their own widgets first and call this last, so the dialog's Update already
// works with the new state.
void CInformationOverlay::UpdateWidgets() {
    if (!IsVisible()) return;
    m_pDialog->IsActive = SC::IsOverlayPanelActive(m_Layout.iOverlay);
    m_pDialog->Update();
}

// Draws the bare dialog. The four overlays below replace it without calling it, because the dialog
// and their added text have to share one zoom.
void CInformationOverlay::Render() {
    if (!IsVisible()) return;
    m_pDialog->Render();
}

// ---------------------------------------------------------------- player details

CPlayerDetailsOverlay::CPlayerDetailsOverlay()
    : CInformationOverlay({CScreenManager::eOverlay_PlayerDetails, 192, 151.5f, 640, 465, 26, u"PDOSTPD", 256, 417,
                           u"PDOTBOK2"}) {}

// The chain stops at the first failure, and the base comes first because the separator and labels
// need its dialog. The portrait is kept apart from the dialog and drawn by Render.
bool CPlayerDetailsOverlay::Create() {
    return CInformationOverlay::Create() &&
           Picture(m_pPortraitType, m_pPortrait, "Portrait", "UI/DefaultPortrait", 24, 120, 192, 192) &&
           UIComponentFactory.CreateSeparator(m_pDialog, 232, 58, 1, 353, m_pSeparator) &&
           Labels(m_pDialog, m_apLabels, c_afPlayerY, c_iLabels);
}

// The portrait goes before the type it was made from, and the base frees the dialog after
// everything else.
void CPlayerDetailsOverlay::Destroy() {
    for (QvStaticTextInst*& t : m_apLabels) Free(t);
    Free(m_pSeparator);
    Free(m_pPortrait);
    Free(m_pPortraitType);
    CInformationOverlay::Destroy();
}

void CPlayerDetailsOverlay::Localise() {
    CInformationOverlay::Localise();
    SetLabels(m_apLabels, c_aszPlayerKeys, c_iLabels);
    m_pszNone = MainFastFindString(u"PDOTNON");
}

// Reads the query's records again on each call, so details that arrive while the overlay is open
// appear without reopening it. Dialog, portrait and text follow in that order, so the later ones
// lie on top.
void CPlayerDetailsOverlay::Render() {
    if (!IsVisible()) return;
    ScreenManager.BeginOverlayZoom(m_Transition.m_fAlpha);
    m_pDialog->Render();
    const int32_t alpha = Alpha();
    // DrawOnDialog stores the faded colour in the picture; starting from white keeps one frame's
    // fade out of the next.
    m_pPortrait->m_uColour = c_uWhite;
    DrawOnDialog(m_pDialog, m_pPortrait, alpha);
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y, vx = x + 374;
    const SPlayerInfo& p = PlayerDetailsQuery.GetPlayerInfo();
    const SPlayerTeamInfo& t = PlayerDetailsQuery.GetTeamInfo();
    char16_t name[16], team[24], manager[16];
    Field(name, &p, offsetof(SPlayerInfo, szName), 16);
    Field(team, &t, offsetof(SPlayerTeamInfo, szTeamName), 24);
    Field(manager, &t, offsetof(SPlayerTeamInfo, szOwnerName), 16);
    char country[3];
    Code(country, p.acCountryCode);
    int32_t s[7];
    // Copies seven 32-bit words. As used below, 0 holds the rank, 1 goals, 2 own goals, 3 games
    // played, 4 games won and 5 the earnings.
    std::memcpy(s, reinterpret_cast<const uint8_t*>(&p) + offsetof(SPlayerInfo, aiStatistics), sizeof s);
    // Negative counts become 0, since -1 as unsigned would read as 4294967295. Earnings are not
    // clamped but taken as unsigned, so amounts above 2147483647 still show correctly.
    const uint32_t earnings = uint32_t(s[5]), played = uint32_t(std::max(s[3], 0));
    const uint32_t goals = uint32_t(std::max(s[1], 0));
    const uint32_t colour = ColourAtAlpha(c_uWhite, alpha);
    if (QvGlyphFontInst* font = Font(20, colour)) font->RenderTextFitted_Centred_Shadowed(x + 24, y + 320, 192, name);
    Font(20, colour);
    DrawTeamPlayerListCell(vx, y + c_afPlayerY[0], 240, alpha, name, false, true);
    DrawCountryListCell(vx, y + c_afPlayerY[1], 240, alpha, country, CountryTable.GetCountryName(country), false);
    DrawDollarsListCell(vx, y + c_afPlayerY[2], 240, alpha, earnings, eDollarsPlacement_Left, c_iDollarsStyleShadowed,
                        30, 20);
    // The rank is the low 16 bits of its word: 0x00010005 is shown as 5.
    DrawRankListCell(vx, y + c_afPlayerY[3], 160, alpha, int32_t(uint16_t(uint32_t(s[0]))), false);
    // PlayerLevel is a shared object, so it is set from this player's earnings before RankType is
    // read from it.
    PlayerLevel.SetFromPoints(earnings);
    const char16_t* level = PlayerLevel.FormatLevelTextForPoints(earnings);
    DrawPlayerLevelListCell(vx, y + c_afPlayerY[4], 240, alpha, PlayerLevel.RankType(), level, false);
    DrawGamesPlayedListCell(vx, y + c_afPlayerY[5], 160, alpha, played, false);
    DrawGamesWonListCell(vx, y + c_afPlayerY[6], 160, alpha, uint32_t(std::max(s[4], 0)), played, false);
    DrawGoalsScoredListCell(vx, y + c_afPlayerY[7], 160, alpha, goals, false);
    DrawOwnGoalsListCell(vx, y + c_afPlayerY[8], 160, alpha, uint32_t(std::max(s[2], 0)), false);
    // Goals per game, with the divisor kept at 1 or more: 9 goals in 4 games give 2.25, and a
    // player with no games cannot cause a division by zero.
    DrawStatisticsListCell(vx, y + c_afPlayerY[9], 160, alpha, double(goals) / double(std::max(played, 1u)), false);
    // An empty name means no team. The row then shows the m_pszNone text, with the last argument
    // false instead of true.
    if (team[0])
        DrawTeamListCell(vx, y + c_afPlayerY[10], 240, alpha, team, false, true);
    else
        DrawTeamListCell(vx, y + c_afPlayerY[10], 240, alpha, m_pszNone, false, false);
    // Without a manager the same text is drawn directly with the font and not through the manager
    // cell.
    if (manager[0]) {
        DrawTeamManagerListCell(vx, y + c_afPlayerY[11], 240, alpha, manager, false, true);
    } else if (QvGlyphFontInst* font = Font(20, colour)) {
        font->RenderTextFitted_LeftJustified_Shadowed(vx, y + c_afPlayerY[11], 240, m_pszNone);
    }
    // Called before the zoom ends, so the text is drawn under the same zoom as the dialog.
    RenderUIFontText();
    ScreenManager.EndOverlayZoom();
}

// ---------------------------------------------------------------- team details

CTeamDetailsOverlay::CTeamDetailsOverlay()
    : CInformationOverlay({CScreenManager::eOverlay_TeamDetails, 192, 163.5f, 640, 441, 27, u"TDOSTTD", 256, 393,
                           u"TDOTBOK"}) {}

bool CTeamDetailsOverlay::Create() {
    return CInformationOverlay::Create() &&
           Picture(m_pEmblemType, m_pEmblem, "TeamEmblem", "UI/DefaultTeamEmblem", 24, 100, 192, 192) &&
           UIComponentFactory.CreateSeparator(m_pDialog, 232, 58, 1, 329, m_pSeparator) &&
           Labels(m_pDialog, m_apLabels, c_afTeamY, c_iLabels);
}

void CTeamDetailsOverlay::Destroy() {
    for (QvStaticTextInst*& t : m_apLabels) Free(t);
    Free(m_pSeparator);
    Free(m_pEmblem);
    Free(m_pEmblemType);
    CInformationOverlay::Destroy();
}

void CTeamDetailsOverlay::Localise() {
    CInformationOverlay::Localise();
    SetLabels(m_apLabels, c_aszTeamKeys, c_iLabels);
}

// Names, country and date start at 374, while the numeric rows start 60 further right at 434. The
// team's data is read again on each call, so a late answer shows up by itself.
void CTeamDetailsOverlay::Render() {
    if (!IsVisible()) return;
    ScreenManager.BeginOverlayZoom(m_Transition.m_fAlpha);
    m_pDialog->Render();
    const int32_t alpha = Alpha();
    m_pEmblem->m_uColour = c_uWhite;
    DrawOnDialog(m_pDialog, m_pEmblem, alpha);
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y, vx = x + 374, fx = x + 434;
    const STeamDetails& d = TeamInfo.Details();
    // The sponsored emblem is drawn after the ordinary one and covers it: 200 units square from
    // (20, 96), against 192 from (24, 100), so it reaches 4 units further on all sides.
    if (SponsoredTeam.IsInUse()) {
        char sponsored[3];
        Code(sponsored, d.acSponsoredCode);
        SponsoredTeam.RenderEmblem(x + 20, y + 96, 200, 200, ColourAtAlpha(0xFFFFFFu, alpha),
                                   CSponsoredTeam::GetTeamIndexFromCode(sponsored));
    }
    char16_t name[24], manager[16];
    Field(name, &d, offsetof(STeamDetails, szTeamName), 24);
    Field(manager, &d, offsetof(STeamDetails, szOwnerName), 16);
    char country[3];
    Code(country, d.acCountryCode);
    // Goals for, goals against, won, lost, played and rank, 16 bits each.
    uint16_t v[6] = {};
    // Copies the first 12 bytes of the block, so the indices used below depend on the order given
    // above.
    std::memcpy(v, TeamInfo.DetailsBlock(), sizeof v);
    const uint32_t played = v[4], won = v[2], lost = v[3];
    // Draws are not in the record and are worked out: 10 played, 5 won and 3 lost leave 2. If wins
    // and losses exceed the games played, the unsigned subtraction would wrap to a huge number, so
    // 0 is used.
    const uint32_t drawn = played >= won + lost ? played - won - lost : 0;
    const uint32_t colour = ColourAtAlpha(c_uWhite, alpha);
    if (QvGlyphFontInst* font = Font(20, colour)) font->RenderTextFitted_Centred_Shadowed(x + 24, y + 300, 192, name);
    Font(20, colour);
    DrawTeamListCell(vx, y + c_afTeamY[0], 240, alpha, name, false, true);
    DrawTeamManagerListCell(vx, y + c_afTeamY[1], 240, alpha, manager, false, true);
    DrawCountryListCell(vx, y + c_afTeamY[2], 240, alpha, country, CountryTable.GetCountryName(country), false);
    DrawDateListCell(vx, y + c_afTeamY[3], 240, alpha, d.uByte94, d.uByte95, d.uValue96, false);
    DrawRankListCell(fx, y + c_afTeamY[4], 160, alpha, v[5], false);
    DrawGamesPlayedListCell(fx, y + c_afTeamY[5], 160, alpha, played, false);
    DrawGamesWonListCell(fx, y + c_afTeamY[6], 160, alpha, won, played, false);
    DrawGamesDrawnListCell(fx, y + c_afTeamY[7], 160, alpha, drawn, played, false);
    DrawGamesLostListCell(fx, y + c_afTeamY[8], 160, alpha, lost, played, false);
    DrawGoalsForListCell(fx, y + c_afTeamY[9], 160, alpha, v[0], false);
    DrawGoalsAgainstListCell(fx, y + c_afTeamY[10], 160, alpha, v[1], false);
    // Goals for per game; a team with no games divides by 1.
    DrawStatisticsListCell(fx, y + c_afTeamY[11], 160, alpha, double(v[0]) / double(std::max(played, 1u)), false);
    RenderUIFontText();
    ScreenManager.EndOverlayZoom();
}

// ---------------------------------------------------------------- player levels

CPlayerLevelsOverlay::CPlayerLevelsOverlay()
    : CInformationOverlay({CScreenManager::eOverlay_PlayerLevels, 312, 84, 400, 600, 35, u"PLOSTPL", 136, 552,
                           u"PLOTBOK"}) {}

// Gives the selector's top edge, counted upwards from the lowest level: (0, 0) gives 526, (1, 2)
// gives 526 - 90 - 32 = 404. Rank 5 has one row, so its step is ignored. The numbers must follow
// the rows in Render, where the row of (4, 4) lies at 103 and this gives 102.
float CPlayerLevelsOverlay::RowY(int32_t rankType, int32_t step) {
    return rankType >= 5 ? 77.0f : 526.0f - 90.0f * float(rankType) - 16.0f * float(step);
}

// Values out of range are pulled to the nearest row, so (7, 9) becomes (5, 4). RowY and the
// highlight in Render can thus count on a row that exists.
void CPlayerLevelsOverlay::SetLevel(int32_t rankType, int32_t step) {
    m_iRankType = std::clamp(rankType, 0, 5);
    m_iStep = std::clamp(step, 0, 4);
}

bool CPlayerLevelsOverlay::Create() {
    if (!CInformationOverlay::Create()) return false;
    for (int32_t i = 0; i < c_iSeparators; ++i)
        if (!UIComponentFactory.CreateSeparator(m_pDialog, 16, c_afSeparatorY[i], 368, 2, m_apSeparators[i]))
            return false;
    if (!UIComponentFactory.CreateSelector(m_pDialog, m_pSelector)) return false;
    // Stays hidden until UpdateWidgets reaches the lit part of the blink.
    m_pSelector->IsVisible = false;
    return true;
}

void CPlayerLevelsOverlay::Destroy() {
    Free(m_pSelector);
    for (QvStaticGraphInst*& g : m_apSeparators) Free(g);
    CInformationOverlay::Destroy();
}

void CPlayerLevelsOverlay::Localise() {
    CInformationOverlay::Localise();
    for (int32_t i = 0; i < 6; ++i) m_apszRankNames[i] = MainFastFindString(c_aszRankKeys[i]);
    m_pszLevelHeading = MainFastFindString(u"PLOHLEV");
    m_pszPointsHeading = MainFastFindString(u"PLOHWIN");
}

void CPlayerLevelsOverlay::Show() {
    CInformationOverlay::Show();
    // Each opening starts the blink from the same point.
    m_iBlink = 0;
}

// m_iBlink counts up and wraps at c_iBlinkPeriod; the selector shows from c_iBlinkLit onwards.
// Render reads the selector's IsVisible to choose the row's colour, so bar and text change
// together. The base comes last, so its Update sees the new place and visibility.
void CPlayerLevelsOverlay::UpdateWidgets() {
    if (!IsVisible()) return;
    m_pSelector->IsVisible = m_iBlink >= c_iBlinkLit;
    m_pSelector->SetRect(200, RowY(m_iRankType, m_iStep), 185, 19);
    m_pSelector->m_uColour = ColourAtAlpha(m_pSelector->m_uColour, Alpha());
    if (++m_iBlink >= c_iBlinkPeriod) m_iBlink = 0;
    CInformationOverlay::UpdateWidgets();
}

void CPlayerLevelsOverlay::Render() {
    if (!IsVisible()) return;
    ScreenManager.BeginOverlayZoom(m_Transition.m_fAlpha);
    m_pDialog->Render();
    const int32_t alpha = Alpha();
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y;
    const uint32_t white = ColourAtAlpha(c_uWhite, alpha);
    if (QvGlyphFontInst* font = Font(16, white)) {
        // Subtracting half the width of 80 centres the heading on 224, close to the level numbers
        // that start at 222.
        font->RenderTextFitted_Centred_Shadowed(x + 224 - 40, y + 52, 80, m_pszLevelHeading);
        font->RenderTextFitted_Centred_Shadowed(x + 280, y + 52, 104, m_pszPointsHeading);
    }
    // Indexed by rank, lowest first: the badges climb 90 units a rank up to rank 4, and the top
    // rank sits just 30 above that because its block has a single row.
    constexpr float c_afBadgeY[6] = {466, 376, 286, 196, 106, 76};
    for (int32_t rank = 5; rank >= 0; --rank) {
        Font(16, white);
        DrawPlayerLevelListCell(x + 20, y + c_afBadgeY[rank], 184, alpha, rank, m_apszRankNames[rank], false);
    }
    float rowY = 77;
    // Runs from the top level down as rowY grows. Level 25 is rank 5 step 0, level 24 is rank 4
    // step 4, and level 7 is rank 1 step 2, labelled "3" because labels count from 1.
    for (int32_t level = c_iTopLevel; level >= 0; --level) {
        const int32_t rank = level / 5, step = level % 5;
        // The top rank matches on rank alone, so a step other than 0 from SetLevel still lights
        // its one row.
        const bool lit = m_pSelector->IsVisible && rank == m_iRankType && (rank == 5 || step == m_iStep);
        const uint32_t colour = ColourAtAlpha(lit ? c_uHighlight : c_uWhite, alpha);
        char label[8];
        std::snprintf(label, sizeof label, "%d", step + 1);
        // The top level has no steps to number, so it shows a dash.
        const std::u16string text = level == c_iTopLevel ? std::u16string(u"-") : Platform::Utf8ToUtf16(label);
        if (QvGlyphFontInst* font = Font(14, colour)) {
            if (lit)
                font->RenderText_LeftJustified_Plain(x + 222, y + rowY, text.c_str());
            else
                font->RenderText_LeftJustified_Shadowed(x + 222, y + rowY, text.c_str());
        }
        Font(14, colour);
        DrawDollarsListCell(x + 280, y + rowY, 200, alpha, CPlayerLevel::PointsForLevel(level), eDollarsPlacement_Left,
                            c_iDollarsStyleShadowed, 24, 16);
        // Step 0 is the lowest row of its rank, so the extra 10 falls between ranks. Changing
        // these numbers also means changing RowY, the separators and the badge positions.
        rowY += 16 + (step == 0 ? 10 : 0);
    }
    RenderUIFontText();
    ScreenManager.EndOverlayZoom();
}

// ---------------------------------------------------------------- country location

CCountryLocationOverlay::CCountryLocationOverlay()
    : CInformationOverlay({CScreenManager::eOverlay_CountryLocation, 202, 140, 620, 488, 36, u"CLOSTCL", 246, 440,
                           u"CLOTBOK"}) {}

// Call it before Show, which looks up the name and place for this code. A null or empty code is
// stored as an empty string, and code[1] is read only when the first letter is there.
void CCountryLocationOverlay::SetCountryCode(const char* code) {
    m_szCode[0] = code ? code[0] : char(0);
    m_szCode[1] = m_szCode[0] ? code[1] : char(0);
    m_szCode[2] = 0;
}

bool CCountryLocationOverlay::Create() {
    if (!CInformationOverlay::Create() ||
        !Picture(m_pMapType, m_pMap, "StaticGraph", "UI/WorldMap", c_fMapX, c_fMapY, c_fMapW, c_fMapH) ||
        !Picture(m_pDotType, m_pDot, "CountryLocation Dot", "UI/WhiteDot", 0, 0, 8, 8))
        return false;
    m_pDot->IsVisible = false;
    return true;
}

void CCountryLocationOverlay::Destroy() {
    Free(m_pDot);
    Free(m_pDotType);
    Free(m_pMap);
    Free(m_pMapType);
    CInformationOverlay::Destroy();
}

// Looks the country up once per opening, so a code set while the overlay is open changes neither
// name nor position until the next Show.
void CCountryLocationOverlay::Show() {
    CInformationOverlay::Show();
    const char16_t* name = CountryTable.GetCountryName(m_szCode);
    int32_t n = 0;
    // A missing name gives an empty string, and a long one is cut to leave room for the
    // terminator.
    for (; name && name[n] && n < c_iNameUnits - 1; ++n) m_szName[n] = name[n];
    m_szName[n] = 0;
    const SCountryMapPosition at = CountryTable.GetMapPosition(m_szCode);
    // The table's places are on the map texture; the picture is drawn smaller.
    const QvTextureType* texture = m_pMapType ? m_pMapType->m_ActiveTexture.m_pType : nullptr;
    // Without a texture, or with a size of 0, 1024 by 512 is assumed, which also keeps the
    // divisions below from dividing by zero.
    const float tw = texture && texture->m_uWidth ? float(texture->m_uWidth) : 1024.0f;
    const float th = texture && texture->m_uHeight ? float(texture->m_uHeight) : 512.0f;
    // Scales from texture to picture: x 256 on a texture 1024 wide lands at a quarter of c_fMapW.
    m_fX = at.x * c_fMapW / tw;
    m_fY = at.y * c_fMapH / th;
}

void CCountryLocationOverlay::UpdateWidgets() {
    if (!IsVisible()) return;
    // Counts down from 30 to 0, a cycle of 31 updates; the dot is lit from 30 to 15, which is 16
    // of them.
    if (--m_iBlink < 0) m_iBlink = 30;
    // Subtracting 4, half the dot's size, puts its centre on the place.
    m_pDot->SetRect(c_fMapX + m_fX - 4, c_fMapY + m_fY - 4, 8, 8);
    // A coordinate of 0 or less on either axis counts as no known place: the dot stays hidden, and
    // Render leaves out the name by the same test.
    m_pDot->IsVisible = m_iBlink >= 15 && m_fX > 0 && m_fY > 0;
    CInformationOverlay::UpdateWidgets();
}

void CCountryLocationOverlay::Render() {
    if (!IsVisible()) return;
    ScreenManager.BeginOverlayZoom(m_Transition.m_fAlpha);
    m_pDialog->Render();
    const int32_t alpha = Alpha();
    m_pMap->m_uColour = c_uWhite;
    DrawOnDialog(m_pDialog, m_pMap, alpha);
    m_pDot->m_uColour = c_uWhite;
    // Drawn after the map so that it lies on top; DrawOnDialog skips it during the dark half of
    // the blink.
    DrawOnDialog(m_pDialog, m_pDot, alpha);
    // The name depends on the place and not on the dot's visibility, so it stays steady while the
    // dot blinks. It starts 6 units right of and 4 below the dot's centre.
    if (m_fX > 0 && m_fY > 0) {
        const float x = m_pDialog->m_Position.x + c_fMapX + m_fX + 6, y = m_pDialog->m_Position.y + c_fMapY + m_fY + 4;
        Font(16, ColourAtAlpha(c_uWhite, alpha));
        DrawCountryListCell(x, y, 256, alpha, m_szCode, m_szName, false);
    }
    RenderUIFontText();
    ScreenManager.EndOverlayZoom();
}
