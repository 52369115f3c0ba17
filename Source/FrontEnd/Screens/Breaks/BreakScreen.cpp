/*
 * Builds, runs and draws the half-time and full-time breaks as two objects of one class, told
 * apart by a constant table. Creation makes a dialog panel with its labels, scroll bars and chat
 * input, and Show places it and sets the countdown. The transition's alpha then decides whether
 * the screen counts as visible, and most of the frame work tests that first. Chat lines and
 * participants are not held here but reached through the neighbour entries, while statistics are
 * read from the live match score. The install function at the end puts both objects into the front
 * end's record table and publishes their countdowns.
 */
#include "FrontEnd/Screens/Breaks/BreakScreen.h"

#include <algorithm>
#include <cstdio>

#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsEventReport.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/Options/OptionsTab.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/Screens/Breaks/BreakScreenNeighbours.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/FrameTimer.h"
#include "Game/Game/Message/Message.h"
#include "MatchCore/MatchState/GameState.h"
#include "Platform/Text/Utf.h"
#include "Player/PlayerShirtIcon.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"
#include "Team/Team.h"

SBreakScreenNeighbours BreakScreenNeighbours;

namespace {

namespace SC = ScreenContract;
namespace BS = BreakScreens;
using OptionsTab::Free;

// Values follow the field order of SBreakScreenTable. The screen object keeps a reference to its
// table, so a table has to live as long as the program; being constexpr, it is also ready before
// the screen objects are constructed.
constexpr SBreakScreenTable c_HalfTime = {CScreenManager::eScreen_HalfTime,
                                          "HalfTimeScreen",
                                          "Half Time",
                                          u"HTSSTHT",
                                          u"HTSSTCR",
                                          "Entering Half Time",
                                          "Exiting Half Time",
                                          false};
// The closing true turns on the shoot-out test in Show and the full-time footers; the remaining
// fields only change names, texts and the screen id.
constexpr SBreakScreenTable c_FullTime = {CScreenManager::eScreen_FullTime,
                                          "FullTimeScreen",
                                          "Full Time",
                                          u"FTSSTFT",
                                          u"FTSSTCR",
                                          "Entering Full Time",
                                          "Exiting Full Time",
                                          true};

// The panel's place and size, and its pieces inside it.
constexpr float c_fPanelX = 0.0f, c_fPanelY = 128.0f, c_fPanelW = 1024.0f, c_fPanelH = 512.0f;
// Measured from the panel's left edge. It splits the panel for scrolling: with the panel at x 0, a
// mouse at x 700 scrolls the participants and one at x 600 the chat.
constexpr float c_fParticipantsX = 696.0f;
constexpr uint32_t c_uEscapeKey = 27;
constexpr int32_t c_iTitleIcon = 85, c_iChatIcon = 38, c_iMessageIcon = 39, c_iCloseIcon = 8;
// The order has to match the rows of FormatStatistics, because Render pairs label and row by
// index.
constexpr const char16_t* c_aszStatKeys[4] = {u"STATGS", u"STATCA", u"STATTA", u"STATBP"};

// The format must take exactly one int. The longest result, "-2147483648%", needs 13 bytes with
// its terminator and so fits the buffer.
std::u16string Number(const char* format, int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return Platform::Utf8ToUtf16(text);
}

// Alpha goes into the top byte above full white, so 127.5 gives 0x7FFFFFFF. The clamp comes before
// the cast because converting a negative or too large float to an unsigned integer is undefined.
uint32_t WhiteAt(float alpha) { return (uint32_t(std::clamp(alpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu; }

} // namespace

CBreakScreen HalfTimeScreen(c_HalfTime);
CBreakScreen FullTimeScreen(c_FullTime);

// The first index is the row and the second the team, 0 for home and 1 for away.
BS::SRows BS::FormatStatistics(const CMatchScore& score) {
    SRows rows;
    for (int32_t t = 0; t < 2; ++t) {
        const CMatchScore::STeamScore& s = score.m_Teams[t];
        rows[0][t] = Number("%d", s.m_iGoals);
        rows[1][t] = Number("%d", s.m_iCorners);
        rows[2][t] = Number("%d", s.m_iThrowIns);
    }
    // In 64 bits: a long match's possession frames times 100 outgrow 32.
    const int64_t home = score.m_Teams[0].m_iPossessionFrames, away = score.m_Teams[1].m_iPossessionFrames;
    const int64_t sum = home + away;
    // With 1000 home and 500 away frames this is 100000 / 1500 = 66, and the away share becomes
    // 34. The test on the sum also prevents a division by zero before anyone has had the ball.
    const int32_t homeShare = sum > 0 ? int32_t(home * 100 / sum) : 0;
    // Taken as the remainder rather than divided out, since rounding both shares down would give
    // 66 and 33, which do not add up to 100.
    const int32_t awayShare = sum > 0 ? 100 - homeShare : 0;
    rows[3][0] = Number("%d%%", homeShare);
    rows[3][1] = Number("%d%%", awayShare);
    return rows;
}

bool CBreakScreen::IsVisible() const { return SC::IsOverlayVisible(m_Transition); }

// Stops at the first step that fails and returns false. Pieces made up to then stay in their
// members and are not undone here.
bool CBreakScreen::Create() {
    char placeholder[128];
    std::snprintf(placeholder, sizeof placeholder, "Localised/%s/MoviePlaceholder", QvConfig.LocalLanguage);
    if (!QvStaticGraph.CreateType(m_pMovieType, "Movie Window") ||
        !m_pMovieType->LoadTextureTypes(placeholder, placeholder) ||
        !m_pMovieType->CreateInst(m_pMovie, "Movie Window"))
        return false;
    constexpr const char* c_szWindow = "UI/HalfTimeOverlay/Window";
    if (!QvDialogBox.CreateType(m_pDialogType, m_Table.szDialogName) ||
        !m_pDialogType->LoadTextureTypes(c_szWindow, c_szWindow, c_szWindow, c_szWindow) ||
        !m_pDialogType->CreateInst(m_pDialog, m_Table.szDialogName))
        return false;
    m_pDialog->SetRect(c_fPanelX, c_fPanelY, c_fPanelW, c_fPanelH);
    m_pMovie->SetRect(288.0f, 70.0f, 300.0f, 225.0f);
    if (!m_pDialog->AddComponentInst(QvComponentKind_StaticGraph, m_pMovie)) return false;
    CUIComponentFactory& f = UIComponentFactory;
    // The chain stops at the first failure, which leaves the later pointers null.
    if (!f.CreateHeadingIconText(m_pDialog, 16.0f, 15.0f, c_fPanelW - 32.0f, c_iTitleIcon, m_pTitle) ||
        !f.CreateNormalWhiteIconText(m_pDialog, 18.0f, 336.0f, 300.0f, c_iChatIcon, m_pChatLabel) ||
        !f.CreateNormalWhiteIconText(m_pDialog, 18.0f, 456.0f, 300.0f, c_iMessageIcon, m_pMessageLabel) ||
        !f.CreateGreenRoundedTextButton(m_pDialog, 860.0f, 456.0f, 140.0f, c_iCloseIcon, m_pClose) ||
        !f.CreateGreenVertScrollBar(m_pDialog, 580.0f, 366.0f, 20.0f, 80.0f, m_pChatScroll) ||
        !f.CreateGreenVertScrollBar(m_pDialog, 990.0f, 366.0f, 20.0f, 80.0f, m_pParticipantScroll))
        return false;
    // The Close button keeps Escape from the match's menu and acts on nothing.
    m_pClose->m_iHotKey1 = c_uEscapeKey;
    m_pClose->IsActive = false;
    // The chat input is optional: with no entry filled in, creation still succeeds.
    return BreakScreenNeighbours.AddChatInputTo.IsFilled() ? BreakScreenNeighbours.AddChatInputTo(m_pDialog) : true;
}

// Frees in the exact reverse of creation, so components go before the dialog that holds them and
// instances before their types. Keep a new widget's place in both orders.
void CBreakScreen::Destroy() {
    Free(m_pParticipantScroll);
    Free(m_pChatScroll);
    Free(m_pClose);
    Free(m_pMessageLabel);
    Free(m_pChatLabel);
    Free(m_pTitle);
    Free(m_pDialog);
    Free(m_pDialogType);
    Free(m_pMovie);
    Free(m_pMovieType);
}

// Despite the name this sets alpha to 0 and starts no transition: the panel is put in its place
// unseen, and Show brings it up.
void CBreakScreen::FadeIn() { m_Transition.Set(c_fPanelX, c_fPanelY, 0.0f); }

void CBreakScreen::Show() {
    FsReportEvent("Play", m_Table.szShowReport, 0);
    m_Transition.Set(c_fPanelX, c_fPanelY, SC::c_fFullAlpha);
    // The target equals the values just set, so the panel appears in place instead of sliding.
    m_Transition.Start(0, 1, c_fPanelX, c_fPanelY, SC::c_fFullAlpha);
    BreakScreenNeighbours.ClearParticipantSelection(BS::c_iGameChatView);
    // Scrolls to the newest lines: 10 lines give a first line of 6, while 3 lines give 0 because
    // the difference would be negative.
    if (m_pChatScroll)
        m_pChatScroll->m_iFirst =
            std::max(0, BreakScreenNeighbours.LineCount(BS::c_iGameChatSession) - BS::c_iVisibleRows);
    if (m_pParticipantScroll)
        m_pParticipantScroll->m_iFirst =
            std::max(0, BreakScreenNeighbours.ParticipantCount(BS::c_iGameChatView) - BS::c_iVisibleRows);
    BreakScreenNeighbours.FocusChatInput(true);
    // Decided once, so that the countdown and the footer agree for the whole break even if the
    // score object changes meanwhile. The countdown starts at 750 for half time, 250 before a
    // shoot-out and 0 otherwise.
    m_bShootout = m_Table.bFullTime && MatchScore.IsPenaltyShootoutNeeded();
    // Without a shoot-out the game ends after the loop's one pass.
    m_iCountdown = !m_Table.bFullTime ? BS::c_iHalfTimeFrames : m_bShootout ? BS::c_iShootoutFrames : 0;
}

// Leaves the countdown alone; UpdateWidgets goes on lowering it.
void CBreakScreen::Hide() {
    FsReportEvent("Play", m_Table.szHideReport, 0);
    m_Transition.Set(c_fPanelX, c_fPanelY, 0.0f);
    m_Transition.Start(0, 1, c_fPanelX, c_fPanelY, 0.0f);
    BreakScreenNeighbours.FocusChatInput(false);
}

// The statistics labels and the chat tip are kept as pointers and used by later frames, so a
// change of language needs another call. The footer is looked up afresh for each drawing instead.
void CBreakScreen::Localise() {
    OptionsTab::SetHeading(m_pTitle, m_Table.szTitleKey);
    OptionsTab::SetHeading(m_pChatLabel, m_Table.szChatLabelKey);
    OptionsTab::SetHeading(m_pMessageLabel, u"PGSSTME");
    OptionsTab::SetButtonLabel(m_pClose, MainFastFindString(u"PGSTBCL"));
    for (int32_t i = 0; i < 4; ++i) m_apszStatLabels[i] = MainFastFindString(c_aszStatKeys[i]);
    m_pszChatTip = MainFastFindString(u"PGSTTNT");
}

// The transition advances even without a dialog, since visibility depends on it. Render takes its
// text positions and alpha from the same transition, which keeps text and panel together.
void CBreakScreen::Animate() {
    m_Transition.Update();
    if (!m_pDialog) return;
    m_pDialog->m_Position = {m_Transition.m_fX, m_Transition.m_fY};
    m_pDialog->BaseCol = WhiteAt(m_Transition.m_fAlpha);
}

void CBreakScreen::UpdateWidgets() {
    if (m_pDialog && IsVisible()) {
        if (m_pMovie) m_pMovie->IsVisible = true;
        const QvMouseType* mouse = QvGUI.m_pMouse;
        // Without a mouse this is false, so scroll input goes to the chat. The two calls below use
        // opposite conditions, so at most one list scrolls at a time.
        const bool overParticipants = mouse && mouse->m_Position.x - m_Transition.m_fX >= c_fParticipantsX;
        const bool active = SC::IsScreenPanelActive(m_Table.iScreenId);
        QvGUI.HandleScrollInput(m_pChatScroll, active && !overParticipants, BS::c_iVisibleRows,
                                BreakScreenNeighbours.LineCount(BS::c_iGameChatSession));
        QvGUI.HandleScrollInput(m_pParticipantScroll, active && overParticipants, BS::c_iVisibleRows,
                                BreakScreenNeighbours.ParticipantCount(BS::c_iGameChatView));
        m_pDialog->IsActive = active;
        m_pDialog->Update();
        Message.ProcessBetweenPeriods();
    }
    // Stands outside the visibility test so that a hidden or missing panel cannot hold the
    // countdown up. Zero and negative values are normal here.
    --m_iCountdown;
}

void CBreakScreen::Process() {
    if (!IsVisible()) return;
    BreakScreenNeighbours.RefreshParticipants(BS::c_iGameChatView, BS::c_iGameChatSession);
    // An empty string means that nothing was entered since the last call.
    const std::u16string line = BreakScreenNeighbours.TakeEnteredChatLine();
    if (!line.empty()) {
        BreakScreenNeighbours.SubmitText(BS::c_iGameChatSession, line.c_str(), BS::c_fChatWrapWidth);
        // Only a line entered by this player jumps the view to the end here; otherwise Process
        // leaves the scroll position as it is.
        if (m_pChatScroll)
            m_pChatScroll->m_iFirst =
                std::max(0, BreakScreenNeighbours.LineCount(BS::c_iGameChatSession) - BS::c_iVisibleRows);
    }
    // Comes after the refresh above, so the selection is applied to the current list.
    BreakScreenNeighbours.ReselectParticipant(BS::c_iGameChatView);
}

void CBreakScreen::UpdateToolTips() {
    if (IsVisible() && BreakScreenNeighbours.IsMouseOverChatInput()) SC::SetToolTip(this, m_pszChatTip);
}

const char16_t* CBreakScreen::FooterKey() const {
    if (!m_Table.bFullTime) return u"HTSSUSH";
    return m_bShootout ? u"FTSSUPS" : u"FTSSUGE";
}

// At 50 frames per second, 750 frames give 16, 749 give 15, and 49 down to 0 give 1, so the footer
// does not reach zero while the loop runs. The lower bound of 1 guards the division against a
// frame rate of 0.
int32_t CBreakScreen::SecondsLeft() const { return m_iCountdown / std::max(1, CFrameTimer::FramesPerSecond()) + 1; }

// The localised text serves as the format and takes one integer, so every translation of the three
// footers has to fit that.
std::u16string CBreakScreen::FooterLine() const {
    return FormatLocalisedText(FooterKey(), MainFastFindString(FooterKey()), "d", {SecondsLeft()});
}

// The panel is drawn first so that the texts lie on top. Without a font the names, statistics and
// footer are left out, but the chat and participants are still requested.
void CBreakScreen::Render() {
    if (!m_pDialog || !IsVisible()) return;
    m_pDialog->Render();
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    const float x = m_Transition.m_fX, y = m_Transition.m_fY;
    const uint32_t white = WhiteAt(m_Transition.m_fAlpha);
    if (font) {
        SetUIGlyphFontStyle(24.0f, 24.0f, white);
        for (int32_t team = 0; team < 2; ++team) {
            // A team name from the servers: drawn as text, never as a format.
            const char16_t* name = Team.Name(team);
            if (!name) name = u"";
            // Capped at the width the name is fitted into, so the icon follows the text as drawn.
            // A name 100 wide puts the home icon at 120 - 50 - 24 = 46, which is 52 left of the
            // text's edge at 98; the away side keeps the same distance.
            const float nameWidth = std::min(192.0f, font->GetTextWidth(name));
            const float nameX = team ? 752.0f : 148.0f, iconX = team ? 724.0f : 120.0f;
            font->RenderTextFitted_PointCentred_Bordered(x + nameX, y + 95.0f, 192.0f, name);
            PlayerShirtIcon.RenderShirtIcon(x + iconX - nameWidth * 0.5f - 24.0f, y + 85.0f, 24.0f, 20.0f, white, team);
        }
        const BS::SRows rows = BS::FormatStatistics(MatchScore);
        // Rows lie 40 apart, at 143, 183, 223 and 263 below the panel's top. The away columns
        // repeat the home ones 608 further right. A label not yet localised is drawn as empty
        // text.
        for (int32_t r = 0; r < 4; ++r) {
            const float rowY = y + 143.0f + 40.0f * float(r);
            const char16_t* label = m_apszStatLabels[r] ? m_apszStatLabels[r] : u"";
            font->RenderTextFitted_LeftJustified_Bordered(x + 30.0f, rowY, 172.0f, label);
            font->RenderText_LeftJustified_Bordered(x + 230.0f, rowY, rows[r][0].c_str());
            font->RenderTextFitted_LeftJustified_Bordered(x + 638.0f, rowY, 172.0f, label);
            font->RenderText_LeftJustified_Bordered(x + 838.0f, rowY, rows[r][1].c_str());
        }
        const std::u16string footer = FooterLine();
        font->RenderText_PointCentred_Bordered(x + 512.0f, y + 316.0f, footer.c_str());
        RenderUIFontText();
    }
    const int32_t chatFirst = m_pChatScroll ? m_pChatScroll->m_iFirst : 0;
    const int32_t participantFirst = m_pParticipantScroll ? m_pParticipantScroll->m_iFirst : 0;
    BreakScreenNeighbours.RenderLines(m_pDialog, BS::c_iGameChatSession, chatFirst, BS::c_iVisibleRows);
    BreakScreenNeighbours.RenderParticipantCount(m_pDialog, BS::c_iGameChatView);
    BreakScreenNeighbours.RenderParticipants(m_pDialog, BS::c_iGameChatView, participantFirst, BS::c_iVisibleRows);
    RenderUIFontText();
}

namespace {

// The screen is a template argument and not a captured variable, so the lambdas capture nothing
// and each screen gets its own set.
template <CBreakScreen& S>
void FillBreakRecord(EFrontEndObject object) {
    SFrontEndRecord& r = FrontEndObjects[object];
    r.Create = [] { return S.Create(); };
    r.Roles[FrontEndRole_Destroy] = [] { S.Destroy(); };
    r.Roles[FrontEndRole_Localise] = [] { S.Localise(); };
    r.Roles[FrontEndRole_FadeIn] = [] { S.FadeIn(); };
    r.Roles[FrontEndRole_Show] = [] { S.Show(); };
    r.Roles[FrontEndRole_Hide] = [] { S.Hide(); };
    r.Roles[FrontEndRole_Animate] = [] { S.Animate(); };
    r.Roles[FrontEndRole_Process] = [] { S.Process(); };
    r.Roles[FrontEndRole_UpdateToolTips] = [] { S.UpdateToolTips(); };
    r.Roles[FrontEndRole_UpdateWidgets] = [] { S.UpdateWidgets(); };
    r.Roles[FrontEndRole_Render] = [] { S.Render(); };
}

} // namespace

void InstallBreakScreens() {
    FillBreakRecord<HalfTimeScreen>(FrontEnd_HalfTimeScreen);
    FillBreakRecord<FullTimeScreen>(FrontEnd_FullTimeScreen);
    // The lambda reads the member at each call, so the caller sees the current countdown and not
    // its value at installation.
    UserInterfaceNeighbours.HalfTimeCountdown = [] { return HalfTimeScreen.m_iCountdown; };
    UserInterfaceNeighbours.FullTimeCountdown = [] { return FullTimeScreen.m_iCountdown; };
}
