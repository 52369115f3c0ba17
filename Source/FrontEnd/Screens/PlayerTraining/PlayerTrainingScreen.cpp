/*
 * Fades a page of course text in and out in place and starts the training match from its Continue
 * button. Localise fills two alternative sets of lines, and UpdateWidgets decides on each frame
 * which is visible, from the finished flag and the log-in's certificate. Process turns a press of
 * Continue into the match, setting the match globals before it enters the game. The course reports
 * back through the entry filled at the bottom, and the flag it sets holds until the next Show.
 */
#include "FrontEnd/Screens/PlayerTraining/PlayerTrainingScreen.h"

#include <algorithm>

#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsSystem.h"
#include "Control/BootCamp/BootCamp.h"
#include "FrontEnd/Bars/LanguageBar.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/Options/OptionsScreen.h"
#include "FrontEnd/Options/OptionsTab.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Game/Game/MatchPresentationServices.h"
#include "Game/Game/Stadium/Environment.h"
#include "Game/Game/Weather/Weather.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Network/LogIn/LogIn.h"
#include "Network/Message/MessageWindow.h"
#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextBox.h"
#include "QvSystem/QvGUI/QvTextButton.h"

CPlayerTrainingScreen PlayerTrainingScreen;

namespace {

namespace SC = ScreenContract;
using OptionsTab::Free;

constexpr int32_t c_iScreenId = CScreenManager::eScreen_PlayerTraining;
constexpr int32_t c_iTitleIcon = 10, c_iContinueIcon = 7;
constexpr int32_t c_iParagraphCapacity = 256;
constexpr uint32_t c_uEnterKey = 13;
// The options screen's panel, where this screen fades in place.
constexpr float c_fWidth = COptionsScreen::c_fWidth, c_fHeight = COptionsScreen::c_fHeight;
// The tenth line starts at 220 + 9 x 16 = 364, so the block ends at 380, above the second
// paragraph at 390. The right edge, 480 + 500 = 980, is also that of the paragraphs and of
// Continue.
constexpr float c_fLinesX = 480.0f, c_fLinesY = 220.0f, c_fLineStep = 16.0f, c_fLineWidth = 500.0f;
constexpr int32_t c_iFadeSteps = SC::c_iSteps;
// Of the ten lines, the ones in red.
constexpr bool c_abRedLongLine[CPlayerTrainingScreen::c_iLongLines] = {false, true,  false, false, true,
                                                                       false, false, true,  false, true};

void SetLineColour(QvStaticTextInst* line, uint32_t colour) {
    if (!line) return;
    // Each entry of the colour array gets the same value, so the line keeps its colour whichever
    // entry it is drawn with.
    for (uint32_t& c : line->m_Settings.m_auTextCol) c = colour;
}

void SetLineFormat(QvStaticTextInst* line, int32_t format) {
    if (line) line->m_iFormat = format;
}

// Segment i of a text split at the GUI's line separator.
void SetSegment(QvStaticTextInst* line, const char16_t* text, int32_t i) {
    if (!line) return;
    // The buffer starts as zeros, so a text with fewer segments gives an empty line if nothing is
    // copied. One unit beyond the default length is kept for the terminator.
    char16_t segment[QvStaticTextType::c_iDefaultLength + 1] = {};
    QvGUI.CopyLine(segment, QvStaticTextType::c_iDefaultLength + 1, text, i);
    line->SetText(segment);
}

} // namespace

// Being visible is not enough: while the page is still faint, at the start of a fade in or the end
// of a fade out, presses and tool tips are ignored.
bool CPlayerTrainingScreen::CanAct() const { return IsOnScreen() && m_Transition.m_fAlpha >= SC::c_fActingAlpha; }
bool CPlayerTrainingScreen::IsOnScreen() const { return SC::IsOverlayVisible(m_Transition); }

bool CPlayerTrainingScreen::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    // The dialog is created at its shown place because no transition here moves it; only the alpha
    // changes.
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDialog, SC::c_fShownX, SC::c_fScreenY, c_fWidth, c_fHeight,
                                              c_iTitleIcon, &m_pTitle))
        return false;
    // The chain stops at the first part that fails, and the parts already made stay in their
    // members for Destroy.
    if (!f.CreatePlayerControlsPictorial(m_pDialog, 200.0f, 100.0f, 256.0f, 154.0f, m_pControlsPictorial) ||
        !f.CreatePlayer02Pictorial(m_pDialog, 40.0f, 90.0f, 150.0f, 300.0f, m_pPlayerPictorial) ||
        !f.CreateWhiteTextBox(m_pDialog, 40.0f, 50.0f, 940.0f, 44.0f, m_apParagraphs[0], c_iParagraphCapacity) ||
        !f.CreateWhiteTextBox(m_pDialog, 200.0f, 390.0f, 780.0f, 44.0f, m_apParagraphs[1], c_iParagraphCapacity))
        return false;
    for (int32_t i = 0; i < c_iLongLines; ++i) {
        const float y = c_fLinesY + c_fLineStep * float(i);
        // The first eight long lines lie exactly over the short ones. This works only because
        // UpdateWidgets never makes both sets visible together.
        if (i < c_iShortLines &&
            !f.CreateSmallWhiteStaticText(m_pDialog, c_fLinesX, y, c_fLineWidth, m_apShortLines[i]))
            return false;
        if (!f.CreateSmallWhiteStaticText(m_pDialog, c_fLinesX, y, c_fLineWidth, m_apLongLines[i])) return false;
    }
    if (!f.CreateGreenPointedRightTextButton(m_pDialog, 780.0f, 446.0f, 200.0f, c_iContinueIcon, m_pContinue))
        return false;
    // Gives Continue the Enter key as well as the mouse.
    m_pContinue->m_iHotKey1 = c_uEnterKey;
    return true;
}

void CPlayerTrainingScreen::Destroy() {
    // The dialog is freed last, since all the other parts were created on it.
    Free(m_pContinue);
    for (QvStaticTextInst*& t : m_apLongLines) Free(t);
    for (QvStaticTextInst*& t : m_apShortLines) Free(t);
    for (QvTextBoxInst*& t : m_apParagraphs) Free(t);
    Free(m_pPlayerPictorial);
    Free(m_pControlsPictorial);
    Free(m_pTitle);
    Free(m_pDialog);
}

void CPlayerTrainingScreen::FadeIn() { m_Transition.Set(SC::c_fShownX, SC::c_fScreenY, 0.0f); }

void CPlayerTrainingScreen::Show() {
    m_Transition.Start(SC::c_iDelay, c_iFadeSteps, SC::c_fShownX, SC::c_fScreenY, SC::c_fFullAlpha);
    // Only Show clears the flag. A screen that is dimmed by Deactivate and brought back by
    // Reactivate keeps its finished state.
    m_bCourseFinished = false;
}

void CPlayerTrainingScreen::Hide() {
    m_Transition.Start(SC::c_iDelay, c_iFadeSteps, SC::c_fShownX, SC::c_fScreenY, 0.0f);
}

void CPlayerTrainingScreen::Deactivate() {
    // The place is the same as in Show and only the alpha target differs, so the page dims where
    // it stands.
    m_Transition.Start(SC::c_iDelay, c_iFadeSteps, SC::c_fShownX, SC::c_fScreenY, SC::c_fDimmedAlpha);
}

void CPlayerTrainingScreen::Reactivate() {
    m_Transition.Start(SC::c_iDelay, c_iFadeSteps, SC::c_fShownX, SC::c_fScreenY, SC::c_fFullAlpha);
}

void CPlayerTrainingScreen::Localise() {
    OptionsTab::SetHeading(m_pTitle, u"BCSSTBC");
    OptionsTab::SetButtonLabel(m_pContinue, MainFastFindString(u"BCSTBCO"));
    if (m_apParagraphs[0]) m_apParagraphs[0]->SetText(MainFastFindString(u"BCSTP1"));
    if (m_apParagraphs[1]) m_apParagraphs[1]->SetText(MainFastFindString(u"BCSTP2"));
    // One table text holds all eight lines, and segment i goes to line i.
    const char16_t* shortText = MainFastFindString(u"BCSTSLB");
    for (int32_t i = 0; i < c_iShortLines; ++i) {
        SetSegment(m_apShortLines[i], shortText, i);
        SetLineColour(m_apShortLines[i], c_uYellow);
    }
    const char16_t* longText = MainFastFindString(u"BCSTSLA");
    for (int32_t i = 0; i < c_iLongLines; ++i) {
        SetSegment(m_apLongLines[i], longText, i);
        // The colour goes by position, not by content: segments 1, 4, 7 and 9, counted from 0, are
        // red. A translation has to keep its segments in the same order or the wrong lines turn
        // red.
        SetLineColour(m_apLongLines[i], c_abRedLongLine[i] ? c_uRed : c_uYellow);
    }
    // Only the pointer is kept, not a copy, so the tip is good for as long as the table's text is.
    // Localise fetches it anew.
    m_pszContinueTip = MainFastFindString(u"BCTTSPT");
}

void CPlayerTrainingScreen::Relayout() {
    const bool rightToLeft = LanguageBar.CurrentLanguageIndex() == CLanguageBar::c_iRightToLeft;
    // Both directions are written out, so a change back from the right-to-left language restores
    // the left alignment. Only the paragraphs and lines are aligned here, not the title or the
    // button.
    const int32_t format = rightToLeft ? QvFontFormat_RightJustified : QvFontFormat_LeftJustified;
    for (QvTextBoxInst* t : m_apParagraphs)
        if (t) t->m_iFormat = format;
    for (QvStaticTextInst* t : m_apShortLines) SetLineFormat(t, format);
    for (QvStaticTextInst* t : m_apLongLines) SetLineFormat(t, format);
}

void CPlayerTrainingScreen::Animate() {
    m_Transition.Update();
    if (!m_pDialog) return;
    m_pDialog->m_Position = {m_Transition.m_fX, m_Transition.m_fY};
    // The fade reaches the dialog through the top byte of its base colour: an alpha of 127.5 is
    // cut to 127 and gives 0x7FFFFFFF.
    m_pDialog->BaseCol = (uint32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu;
}

void CPlayerTrainingScreen::PrepareCourse() {
    // These are globals shared with other matches, so each is set outright and nothing chosen for
    // an earlier match carries over into the course. No member is touched.
    GameMode = eGameMode_BootCamp;
    GameRules.IPU = 0;
    MatchPresentationServices.ResetAllOverlays();
    Environment.m_iStadiumIndex = 0;
    Weather.m_iWeather = 0;
    TimeOfDay.m_iTimeOfDay = 1;
}

void CPlayerTrainingScreen::Process() {
    // UpdateWidgets disables the button once the course is finished, and the last test makes a
    // press, Enter included, count for nothing then.
    if (!CanAct() || !OptionsTab::Fired(m_pContinue) || !m_pContinue->IsEnabled) return;
    SC::ReportButtonPress("PlayerTrainingScreen", "Continue");
    // The mode, stadium and weather have to be in place before EnterGame. The message window is
    // closed before that call and opened again once it has returned.
    PrepareCourse();
    MessageWindow.Close(GamePeer_c_UnassignedAddress, nullptr, 0xFFFFFFFFu);
    AcquireMouseExclusively();
    UserInterface.EnterGame();
    FsSystem.ApplyMouseExclusivity();
    MessageWindow.Open();
}

void CPlayerTrainingScreen::UpdateToolTips() {
    if (CanAct() && OptionsTab::IsOver(m_pContinue)) SC::SetToolTip(m_pContinue, m_pszContinueTip);
}

void CPlayerTrainingScreen::UpdateWidgets() {
    if (!m_pDialog || !IsOnScreen()) return;
    // Asked on each frame, so a certificate gained while the page is open changes the lines
    // without another Show. Unfinished without one shows the short lines, unfinished with one the
    // long lines, and finished shows neither.
    const bool certificate = LogIn.HasTrainingCertificate();
    if (m_apParagraphs[1]) m_apParagraphs[1]->IsVisible = !m_bCourseFinished;
    for (QvStaticTextInst* t : m_apShortLines)
        if (t) t->IsVisible = !m_bCourseFinished && !certificate;
    for (QvStaticTextInst* t : m_apLongLines)
        if (t) t->IsVisible = !m_bCourseFinished && certificate;
    if (m_pContinue) m_pContinue->IsEnabled = !m_bCourseFinished;
    // The alpha test matches the one in CanAct, so the dialog takes no input while Process would
    // ignore it. The flags are all set before Update, which then works with this frame's values.
    m_pDialog->IsActive = SC::IsScreenPanelActive(c_iScreenId) && m_Transition.m_fAlpha >= SC::c_fActingAlpha;
    m_pDialog->Update();
}

void CPlayerTrainingScreen::Render() {
    if (m_pDialog && IsOnScreen()) m_pDialog->Render();
}

void InstallPlayerTrainingScreen() {
    FillScreenRecord(FrontEnd_PlayerTrainingScreen, PlayerTrainingScreen);
    SFrontEndRecord& r = FrontEndObjects[FrontEnd_PlayerTrainingScreen];
    r.Roles[FrontEndRole_Relayout] = [] { PlayerTrainingScreen.Relayout(); };
    r.Roles[FrontEndRole_Deactivate] = [] { PlayerTrainingScreen.Deactivate(); };
    r.Roles[FrontEndRole_Reactivate] = [] { PlayerTrainingScreen.Reactivate(); };
    // Lets the course set the flag through a table entry, without knowing this class.
    BootCampNeighbours.SetTrainingCourseFinished = [] { PlayerTrainingScreen.SetCourseFinished(); };
}
