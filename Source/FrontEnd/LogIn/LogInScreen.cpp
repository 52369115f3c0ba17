/*
 * Runs the log-in screen from three transitions: one for the panel, one for the exit button and
 * one for the suggestion and bug-report pair. Show and Hide set the targets, Animate steps the
 * transitions and copies place and alpha to the widgets, and UpdateWidgets feeds them input.
 * Process then acts on the buttons that fired, storing name and password in LogIn before it queues
 * the log-in on ServerOperation. The reporter id gates the pair: while it is -1 the two buttons
 * stay hidden.
 */
#include "FrontEnd/LogIn/LogInScreen.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsEventReport.h"
#include "Application/System/FsSystem.h"
#include "FrontEnd/Bars/LanguageBar.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Network/LogIn/LogIn.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

CLogInScreen LogInScreen;
SLogInScreenNeighbours LogInScreenNeighbours;

namespace {

namespace SC = ScreenContract;
constexpr const char* c_szObject = "LogInScreen";
// The hidden exit button ends at -178 + 175 = -3, just left of the screen's edge. The pair has no
// hidden place, as it fades where it stands.
constexpr float c_fExitX = 22.0f, c_fExitHiddenX = -178.0f, c_fButtonsY = 688.0f, c_fPairX = 648.0f;
constexpr float c_fFreeW = 175.0f, c_fFreeH = 44.0f;

void Report(const char* category, const std::string& text) { FsReportEvent(category, text, 0); }

// Copies at most units - 1 characters and ends the text in every case; a null source gives an
// empty text. With 16 units a name of 20 characters is cut to 15. The terminator is written
// whatever the size, so units must be at least 1.
void CopyUnits(char16_t* to, int32_t units, const char16_t* from) {
    int32_t i = 0;
    for (; from && i < units - 1 && from[i]; ++i) to[i] = from[i];
    to[i] = 0;
}

// A missing box or a box without text counts as empty, so a log-in press then leads to a warning
// instead of a read through null.
bool IsEmpty(const QvEditBoxInst* box) { return !box || !box->m_pText || box->m_pText[0] == 0; }

// An entry that has not been filled in reads as not connected.
bool MasterConnected() {
    return UserInterfaceNeighbours.IsMasterConnected && UserInterfaceNeighbours.IsMasterConnected();
}

// Visibility is tested first, so a button that Animate has hidden is not asked whether it fired.
bool Fired(const QvTextButtonInst* b) { return b && b->IsVisible && b->Fires(); }

void SetLabel(QvTextButtonInst* b, const char16_t* key) {
    if (b && b->m_pLabel && b->m_pLabel->m_pText) b->m_pLabel->m_pText->SetText(MainFastFindString(key));
}

} // namespace

// Uses the same limit as Render, one unit past the hidden place, so the screen does not act where
// it is not drawn.
bool CLogInScreen::CanAct() const { return SC::CanAct(m_Panel, SC::c_fLogInHiddenX + 1.0f); }

// The panel is hidden only when both the distributor name and the platform key are present; either
// one alone leaves it shown.
bool CLogInScreen::IsPanelShown() const {
    return !(AdManagerSettings.m_szDistributorName[0] != 0 && LogIn.GetPlatformKey()[0] != 0);
}

bool CLogInScreen::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkBlueTransparentDialogBox(m_pPanel, SC::c_fLogInHiddenX, SC::c_fLogInY, c_fPanelWidth,
                                              c_fPanelHeight, 7, &m_pHeading))
        return false;
    QvDialogBoxInst* p = m_pPanel;
    // The chain stops at the first widget that cannot be made. Destroy tests each pointer, so it
    // can also clear a partly built screen. The last three buttons get no parent, which is why
    // this class positions, updates and draws them apart from the panel.
    bool ok = f.CreateNormalWhiteStaticText(p, 24, 56, 380, m_pNewUserText) &&
              f.CreateLabelledNameEditBox(p, 190, 96, 200, 150, m_pUserName, c_iNameUnits) &&
              f.CreateLabelledPasswordEditBox(p, 190, 136, 200, 150, m_pPassword, c_iNameUnits) &&
              f.CreateDarkBlueCheckBox(p, 390, 180, 350, m_pRemember) &&
              f.CreatePlayer01Pictorial(p, c_fPictureX, c_fPictureY, c_fPictureW, c_fPictureH, m_pPictorial) &&
              f.CreateGreenRoundedTextButton(p, 24, 240, 160, 4, m_pRegisterNow) &&
              f.CreateGreenRoundedTextButton(p, 190, 240, 170, 61, m_pForgottenPassword) &&
              f.CreateGreenPointedRightTextButton(p, 390, 240, 150, 7, m_pLogIn) &&
              f.CreateGreenRoundedTextButton(nullptr, c_fExitHiddenX, c_fButtonsY, c_fFreeW, 1, m_pExit) &&
              f.CreateGreenRoundedTextButton(nullptr, c_fPairX, c_fButtonsY, c_fFreeW, 2, m_pSuggestions) &&
              f.CreateGreenRoundedTextButton(nullptr, c_fPairX + 175, c_fButtonsY, c_fFreeW, 3, m_pReportBug);
    if (!ok) return false;
    // Key 13 is Enter and key 27 is Escape.
    m_pLogIn->m_iHotKey1 = 13;
    m_pExit->m_iHotKey1 = 27;
    for (QvTextButtonInst* b : {m_pExit, m_pSuggestions, m_pReportBug}) b->m_Size = {c_fFreeW, c_fFreeH};
    return true;
}

void CLogInScreen::Destroy() {
    // The loop walks the addresses of the members, not copies of the pointers, so each member can
    // be set to null and a second Destroy releases nothing twice.
    for (QvTextButtonInst** b :
         {&m_pExit, &m_pSuggestions, &m_pReportBug, &m_pRegisterNow, &m_pForgottenPassword, &m_pLogIn}) {
        if (*b) (*b)->Release();
        *b = nullptr;
    }
    for (QvEditBoxInst** e : {&m_pUserName, &m_pPassword}) {
        if (*e) (*e)->Release();
        *e = nullptr;
    }
    if (m_pRemember) m_pRemember->Release();
    m_pRemember = nullptr;
    if (m_pNewUserText) m_pNewUserText->Release();
    m_pNewUserText = nullptr;
    if (m_pPictorial) m_pPictorial->Release();
    m_pPictorial = nullptr;
    if (m_pHeading) m_pHeading->Release();
    m_pHeading = nullptr;
    // The panel goes last, after the widgets that were created on it.
    if (m_pPanel) m_pPanel->Release();
    m_pPanel = nullptr;
}

// Puts everything at its hidden place at once, so that the next Show has somewhere to start from.
// The pair is already at its final place and differs only in its alpha of 0.
void CLogInScreen::FadeIn() {
    m_Panel.Set(SC::c_fLogInHiddenX, SC::c_fLogInY, 255);
    m_Exit.Set(c_fExitHiddenX, c_fButtonsY, 255);
    m_Pair.Set(c_fPairX, c_fButtonsY, 0);
}

void CLogInScreen::Show() {
    // The boxes are refilled from LogIn at each Show, so text typed but never submitted is
    // replaced.
    if (m_pUserName) m_pUserName->SetText(LogIn.GetUserName());
    if (m_pPassword) m_pPassword->SetText(LogIn.GetPassword());
    if (m_pRemember) m_pRemember->IsChecked = UserInterfaceSettings.m_bRememberPassword;
    QvEditBox.ClearFocus();
    // Focus is cleared first and then given to the name box only if it came up empty; with a
    // remembered name no box is focused here.
    if (m_pUserName && IsEmpty(m_pUserName)) m_pUserName->HasFocus = true;
    UserInterface.m_bLoggingOut = false;
    LogInScreenNeighbours.RearmChatAutoJoin();
    m_Panel.Start(0, SC::c_iSteps, SC::c_fShownX, SC::c_fLogInY, 255);
    m_Exit.Start(0, SC::c_iSteps, c_fExitX, c_fButtonsY, 255);
    // The target alpha is chosen here alone. A reporter id that arrives while the screen is
    // already up therefore brings the pair into view at the next Show, not at once.
    m_Pair.Start(0, SC::c_iSteps, c_fPairX, c_fButtonsY, m_iReporterId != -1 ? 255.0f : 0.0f);
}

void CLogInScreen::Hide() {
    m_Panel.Start(0, SC::c_iSteps, SC::c_fLogInHiddenX, m_Panel.m_fTargetY, 255);
    m_Exit.Start(0, SC::c_iSteps, c_fExitHiddenX, c_fButtonsY, 255);
    m_Pair.Start(0, SC::c_iSteps, c_fPairX, c_fButtonsY, 0);
    // Without this a box would keep the keyboard focus while the screen is away.
    if (m_pUserName) m_pUserName->HasFocus = false;
    if (m_pPassword) m_pPassword->HasFocus = false;
    // The only way the box reaches "Login.set".
    if (m_pRemember) UserInterfaceSettings.m_bRememberPassword = m_pRemember->IsChecked;
}

// Only the panel's transition is touched. The exit button and the pair stay where they are and are
// held back by the overlay and dialog test in UpdateWidgets.
void CLogInScreen::Deactivate() { SC::DeactivateScreen(m_Panel); }
void CLogInScreen::Reactivate() { SC::ReactivateScreen(m_Panel); }

// Must run again after a change of language, since the labels and tips are looked up here and
// nowhere else in this class. Until the first call the tip pointers are null.
void CLogInScreen::Localise() {
    if (m_pHeading && m_pHeading->m_pText) m_pHeading->m_pText->SetText(MainFastFindString(u"LSSTLD"));
    if (m_pNewUserText) m_pNewUserText->SetText(MainFastFindString(u"LSSTNU"));
    if (m_pUserName && m_pUserName->m_pLabel) m_pUserName->m_pLabel->SetText(MainFastFindString(u"LSSTUN"));
    if (m_pPassword && m_pPassword->m_pLabel) m_pPassword->m_pLabel->SetText(MainFastFindString(u"LSSTPW"));
    if (m_pRemember && m_pRemember->m_pLabel) m_pRemember->m_pLabel->SetText(MainFastFindString(u"LSSTRPW"));
    SetLabel(m_pRegisterNow, u"LSTBRN");
    SetLabel(m_pForgottenPassword, u"LSTBFP");
    SetLabel(m_pLogIn, u"LSTBLI");
    SetLabel(m_pExit, u"LSTBEX");
    SetLabel(m_pSuggestions, u"LSTBSUG");
    SetLabel(m_pReportBug, u"LSTBRBG");
    // The keys stand in the order of ETip, because the loop index is the tip's value: eTipPassword
    // is 2 and so gets LSTTPW.
    static const char16_t* const c_aszTipKeys[c_iNumTips] = {u"LSTTRN", u"LSTTUN", u"LSTTPW",  u"LSTTRPW", u"LSTTFPW",
                                                             u"LSTTLO", u"LSTTEX", u"LSTTSUG", u"LSTTRBG"};
    for (int32_t i = 0; i < c_iNumTips; ++i) m_apszTips[i] = MainFastFindString(c_aszTipKeys[i]);
}

void CLogInScreen::Relayout() {
    // Mask and margin are changed together, as the margin has to suit the width of the mask glyph.
    // The right-to-left language gets U+066D with a margin of 32, the others an asterisk with 36.
    if (!m_pPassword) return;
    const bool rightToLeft = LanguageBar.CurrentLanguageIndex() == CLanguageBar::c_iRightToLeft;
    m_pPassword->m_cMask = rightToLeft ? u'\u066D' : u'*';
    m_pPassword->m_fTextMargin = rightToLeft ? c_fRightToLeftPasswordMargin : c_fPasswordMargin;
}

void CLogInScreen::Animate() {
    m_Panel.Update();
    m_Exit.Update();
    m_Pair.Update();
    // Builds white with the alpha in the top byte: 255 gives 0xFFFFFFFF and 0 gives 0x00FFFFFF.
    // The clamp comes before the cast because a negative float has no defined unsigned value and
    // one above 255 would not fit in the byte.
    const auto colour = [](float alpha) { return (uint32_t(std::clamp(alpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu; };
    if (m_pPanel) {
        m_pPanel->m_Position = {m_Panel.m_fX, m_Panel.m_fY};
        m_pPanel->BaseCol = colour(m_Panel.m_fAlpha);
        m_pPanel->IsVisible = IsPanelShown();
    }
    if (m_pExit) {
        m_pExit->m_Position = {m_Exit.m_fX, m_Exit.m_fY};
        m_pExit->m_uColour = colour(m_Exit.m_fAlpha);
    }
    if (m_pSuggestions && m_pReportBug) {
        m_pSuggestions->m_Position = {m_Pair.m_fX, m_Pair.m_fY};
        m_pReportBug->m_Position = {m_Pair.m_fX + 175.0f, m_Pair.m_fY};
        for (QvTextButtonInst* b : {m_pSuggestions, m_pReportBug}) {
            b->m_uColour = colour(m_Pair.m_fAlpha);
            b->m_Size = {c_fFreeW, c_fFreeH};
            // Visibility also decides whether the buttons can be pressed, through Fired. At an
            // alpha of 4 or less, out of 255, they drop out before the fade has quite ended.
            b->IsVisible = m_iReporterId != -1 && m_Pair.m_fAlpha > 4.0f;
        }
    }
}

void CLogInScreen::UpdateWidgets() {
    // Off screen no widget is updated, so none takes input. Past this line the widgets are used
    // without a null test, which requires a Create that returned true.
    if (!m_pPanel || !SC::IsOnScreen(m_Panel, SC::c_fLogInHiddenX)) return;
    const bool active = SC::IsScreenPanelActive(CScreenManager::eScreen_LogIn);
    m_pPanel->IsActive = active;
    // Tab moves the focus between the two boxes in either direction. This happens before the
    // panel's update, and LastKey is cleared so that the widgets do not see the same Tab again.
    if (active && QvGUI.LastKey == 9 && (m_pUserName->HasFocus || m_pPassword->HasFocus)) {
        // Read before the focus flags change, since the next line overwrites the value it depends
        // on.
        const bool toPassword = m_pUserName->HasFocus;
        m_pUserName->HasFocus = !toPassword;
        m_pPassword->HasFocus = toPassword;
        QvGUI.LastKey = 0;
    }
    m_pPanel->Update();
    // The parentless buttons do not follow the panel's active flag, so they need their own test:
    // no overlay open and no modal dialog up.
    const bool free = ScreenManager.m_iOverlay == CScreenManager::eOverlay_None && ScreenManager.m_bNoModalDialog;
    for (QvTextButtonInst* b : {m_pExit, m_pSuggestions, m_pReportBug}) {
        b->IsActive = free;
        b->Update();
    }
}

void CLogInScreen::Process() {
    // The counter runs whatever the screen's state.
    ++m_iRegisterCounter;
    if (!CanAct()) return;
    CServerOperation& q = ServerOperation;
    // Tried again on each call until the master is connected, then once only, because the flag is
    // set in the same block. Wrapping the name in a string makes the comparison go by characters
    // and not by address.
    if (!UserInterface.m_bAutoLogInAttempted && std::u16string(AdManagerSettings.m_szDistributorName) == u"Gravix" &&
        MasterConnected()) {
        LogIn.SetUserName(u"");
        LogIn.SetPassword(u"");
        q.QueueLoggingIn();
        UserInterface.m_bAutoLogInAttempted = true;
    }
    if (Fired(m_pRegisterNow)) {
        SC::ReportButtonPress(c_szObject, "Register Now");
        const char16_t* url = ApplicationSettings.m_aszWebAddresses[SApplicationSettings::eWebAddress_Registration];
        // With no address configured, the press leads to an error dialog if the master is
        // connected and otherwise has no further effect.
        if (!url[0]) {
            // Kept as the installation has always shown it.
            if (MasterConnected())
                GeneralDialog.QueueError(u"Erro de Configuração",
                                         u"Seus arquivos de instalação foram corrompidos!|Por favor, desinstale o "
                                         u"Brenvik e instale-o|novamente.");
        } else if (m_iRegisterCounter > c_iRegisterFrames) {
            // Reached only when the counter exceeds 200. It starts at 300, so the first press
            // works at once; after the reset to 0 a press 50 calls later is ignored, and the 201st
            // call is the first that can open the page again.
            GotoURL(url);
            Report("UI", "Login->Registration");
            m_iRegisterCounter = 0;
        }
    }
    if (Fired(m_pForgottenPassword)) {
        SC::ReportButtonPress(c_szObject, "Forgotten Password");
        const char16_t* url = ApplicationSettings.m_aszWebAddresses[SApplicationSettings::eWebAddress_PasswordReset];
        if (url[0]) {
            GotoURL(url);
            Report("UI", "Open password reset URL");
        } else if (!m_bPasswordResetReported) {
            // Set on the first press and not cleared by this class, so repeated presses leave a
            // single settings report.
            m_bPasswordResetReported = true;
            Report("Settings", std::string("PasswordResetURL is missing from ") + QvConfig.LocalLanguage + ".set!");
        }
    }
    if (Fired(m_pLogIn)) {
        SC::ReportButtonPress(c_szObject, "Login");
        // The name is checked before the password, so with both boxes empty only the name warning
        // appears. Nothing is queued in either case.
        if (IsEmpty(m_pUserName)) {
            GeneralDialog.QueueWarning(MainFastFindString(u"LSABLO"), MainFastFindString(u"LSABEUN"));
        } else if (IsEmpty(m_pPassword)) {
            GeneralDialog.QueueWarning(MainFastFindString(u"LSABLO"), MainFastFindString(u"LSABEPW"));
        } else {
            LogIn.SetUserName(m_pUserName->m_pText);
            // The password is cut to 15 characters plus terminator, the limit its box was created
            // with. Both values must be in LogIn before the operation is queued.
            char16_t password[c_iNameUnits];
            CopyUnits(password, c_iNameUnits, m_pPassword->m_pText);
            LogIn.SetPassword(password);
            q.QueueLoggingIn();
        }
    }
    if (Fired(m_pExit)) {
        SC::ReportButtonPress(c_szObject, "Exit");
        UserInterface.BeginQuit();
    }
    // The id is tested as well because IsVisible is only as recent as the last Animate.
    if (m_iReporterId != -1 && Fired(m_pSuggestions)) {
        SC::ReportButtonPress(c_szObject, "Suggestions");
        ScreenManager.ShowOverlay(CScreenManager::eOverlay_UserFeedback);
    }
    if (m_iReporterId != -1 && Fired(m_pReportBug)) {
        SC::ReportButtonPress(c_szObject, "Report Bug");
        ScreenManager.ShowOverlay(CScreenManager::eOverlay_ReportBug);
    }
}

void CLogInScreen::UpdateToolTips() {
    if (!CanAct()) return;
    // A null widget gives false, so the table below can be built without testing the pointers. The
    // parameter is generic because the rows mix buttons, edit boxes and a check box.
    const auto over = [](const auto* w) { return w && w->IsVisible && w->IsMouseOver; };
    struct {
        const void* owner;
        bool over;
        ETip tip;
    } const rows[] = {
        {m_pRegisterNow, over(m_pRegisterNow), eTipRegister},
        {m_pUserName, over(m_pUserName), eTipUserName},
        {m_pPassword, over(m_pPassword), eTipPassword},
        {m_pRemember, over(m_pRemember), eTipRemember},
        {m_pForgottenPassword, over(m_pForgottenPassword), eTipForgotten},
        {m_pLogIn, over(m_pLogIn), eTipLogIn},
        {m_pExit, over(m_pExit), eTipExit},
        {m_pSuggestions, over(m_pSuggestions), eTipSuggestions},
        {m_pReportBug, over(m_pReportBug), eTipReportBug},
    };
    // If more than one row were under the mouse, the later one in the table would make the last
    // call.
    for (const auto& r : rows)
        if (r.over) SC::SetToolTip(r.owner, m_apszTips[r.tip]);
}

void CLogInScreen::Render() {
    if (!m_pPanel || m_Panel.m_fX <= SC::c_fLogInHiddenX + 1.0f) return;
    m_pPanel->Render();
    // The three buttons are not children of the panel, so they are drawn separately, after it.
    for (QvTextButtonInst* b : {m_pExit, m_pSuggestions, m_pReportBug})
        if (b->IsVisible) b->Render();
}

void CLogInScreen::SetPasswordBox(const char16_t* password) {
    // Only the masked box holds it: never logged nor drawn in the clear.
    if (m_pPassword) m_pPassword->SetText(password ? password : u"");
}

void CLogInScreen::SetReporterRecord(const char16_t* name, int32_t playerId, const char* countryCode) {
    // Name, id and country are replaced together; an id of -1 takes the pair out of use again.
    CopyUnits(m_szReporterName, c_iNameUnits, name);
    m_iReporterId = playerId;
    m_szReporterCountry[0] = countryCode && countryCode[0] ? countryCode[0] : 0;
    // The first test also covers a null code, since the first letter is then 0 and countryCode is
    // not read. "BRA" is kept as "BR", "B" as "B", and null as an empty text.
    m_szReporterCountry[1] = m_szReporterCountry[0] && countryCode[1] ? countryCode[1] : 0;
    m_szReporterCountry[2] = 0;
}
