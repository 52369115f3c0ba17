/*
 * Runs two comment forms with one class, each object taking its texts, picture and overlay id from
 * a constant look. Show fills in the reporter's name and empties the comment; UpdateWidgets then
 * keeps Send's state and the characters-left counter in step with what is typed. On Send, Process
 * copies the comment into a job for the thread pool, closes the overlay and queues a thank-you.
 * m_Transition carries position and alpha from Show and Hide through Animate to the dialog, and
 * its visibility gates updating, input, tips and drawing. InstallFeedbackOverlays binds both
 * objects to their front-end records.
 */
#include "FrontEnd/Overlays/Feedback/FeedbackOverlay.h"

#include <algorithm>
#include <memory>
#include <string>

#include "Application/Strings/MainStringTable.h"
#include "Application/ThreadPool/ThreadPool.h"
#include "Application/WebServices/WebClient.h"
#include "FrontEnd/Bars/LanguageBar.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/LogIn/LogInScreen.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvRichEditBox.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextBox.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"

namespace {
namespace SC = ScreenContract;
constexpr uint32_t c_uWhite = 0xFFFFFFFF, c_uGrey = 0xFFC0C0C0, c_uBlack = 0xFF000000, c_uLabel = 0xFF40FFFF;
constexpr int32_t c_iCancelIcon = 59, c_iSendIcon = 63;

// clang-format off
// Overlay, object, heading icon, picture and its width; the heading, Cancel,
// Send, explanation, name and comments keys; the thank-you's title and text;
// the three tips; the heading sent.
const SFeedbackOverlayLook c_ReportBugLook = {
    CScreenManager::eOverlay_ReportBug, "ReportBugOverlay", 3, 3, 207,
    u"RBOSTRB", u"RBOTBCA", u"RBOTBSE", u"RBOTEXP", u"RBOSTUN", u"RBOSTBD",
    u"RBOHRB", u"RBOMTFI",
    u"RBOTTCA", u"RBOTTSE", u"RBOTTBD",
    u"Report Bug"};
const SFeedbackOverlayLook c_UserFeedbackLook = {
    CScreenManager::eOverlay_UserFeedback, "UserFeedbackOverlay", 2, 2, 213,
    u"SUOSTSU", u"SUOTBCA", u"SUOTBSE", u"SUOTIDE", u"SUOSTUN", u"SUOSTYI",
    u"SUOHSU", u"SUOMTFI",
    u"SUOTTCA", u"SUOTTSE", u"SUOTTYI",
    u"Suggestions"};
// clang-format on

using UIWidgets::SetButtonLabel;

// Takes the pointer by reference and nulls the caller's own member, so a second Destroy does
// nothing and the null tests in the other methods stay true.
template <class T>
void ReleaseInst(T*& p) {
    if (p) p->Release();
    p = nullptr;
}
} // namespace

// The object keeps a reference to its look and no copy, so the look has to live as long as the
// object. Both looks are constants defined above in this file, which also puts them first in
// initialisation order.
CFeedbackOverlay ReportBugOverlay(c_ReportBugLook);
CFeedbackOverlay UserFeedbackOverlay(c_UserFeedbackLook);

// Builds the type from which Create makes the comment box: textures and sounds first, then frames,
// margins and fonts. A failed load returns false and leaves m_pCommentsType set, for Destroy to
// release.
bool CFeedbackOverlay::CreateCommentsType() {
    if (!QvRichEditBox.CreateType(m_pCommentsType, "Comments", 64)) return false;
    QvRichEditBoxType* t = m_pCommentsType;
    if (!t->LoadTextureTypes("UI/Component/EditBox_Normal", "UI/Component/EditBox_Hovered",
                             "UI/Component/EditBox_Selected", "UI/Component/EditBox_Disabled") ||
        !t->LoadSoundTypes("UI/HoverOverButton", "UI/PressButton", "UI/TypedChar", "UI/MovedCursor", "UI/AtLimit"))
        return false;
    t->SetHorizFrameValues(0, 12, 12, 0);
    t->SetVertFrameValues(0, 12, 12, 0);
    t->SetTextMargins(7, 7, 6, 6);
    t->SetFont(20, 20, 20, c_uWhite, c_uWhite, c_uWhite, c_uGrey);
    t->SetFontShadow(1, 1, c_uBlack, c_uBlack, c_uBlack, c_uBlack);
    // The label's type, like the scroll bar's below, is fetched from the edit box type and
    // adjusted in place. Destroy therefore releases just the edit box type.
    QvStaticTextType* label = t->m_pLabelType;
    label->SetFont(20, 20, label->m_Settings.m_fLineSpacing, c_uLabel, c_uLabel, c_uLabel, c_uGrey);
    label->SetShadow(1, 1, c_uBlack, c_uBlack, c_uBlack, c_uBlack);
    QvVertScrollBarType* bar = t->m_pScrollBarType;
    // The first two texture names are null; the four given are the states of the sliding control.
    if (!bar->LoadTextureTypes(nullptr, nullptr, "UI/Component/GreenRoundedVertScrollBarControl_Normal",
                               "UI/Component/GreenRoundedVertScrollBarControl_Hovered",
                               "UI/Component/GreenRoundedVertScrollBarControl_Pressed",
                               "UI/Component/GreyRoundedVertScrollBarControl_Disabled") ||
        !bar->LoadSoundTypes("UI/HoverOverButton", "UI/PressButton", "UI/UnpressButton", "UI/MoveSlider"))
        return false;
    bar->SetControlHorizFrameValues(0, 10, 10, 0);
    bar->SetControlVertFrameValues(0, 10, 10, 0);
    bar->SetInsets(5, 5, 0, 0);
    return true;
}

// Builds the dialog first, since the other widgets are placed on it with coordinates relative to
// it. On failure it returns false and leaves what exists in the members for Destroy.
bool CFeedbackOverlay::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDialog, c_fX, c_fY, c_fWidth, c_fHeight, m_Look.iHeadingIcon,
                                              &m_pHeading))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    // Picture 3 selects one pictorial; any other value falls to the second branch.
    const bool picture = m_Look.iPicture == 3 ? f.CreatePlayer03Pictorial(d, 10, 10, m_Look.fPictureW, 460, m_pPicture)
                                              : f.CreatePlayer02Pictorial(d, 10, 10, m_Look.fPictureW, 460, m_pPicture);
    // The order at the end of the chain matters: CreateCommentsType has to succeed before
    // CreateInst is called on the type it makes. The box gets 1001 units, one more than the
    // longest comment sent.
    const bool ok = picture && f.CreateGreenRoundedTextButton(d, 138, 428, 110, c_iCancelIcon, m_pCancel) &&
                    f.CreateGreenRoundedTextButton(d, 249, 428, 130, c_iSendIcon, m_pSend) &&
                    f.CreateGreenTextBox(d, 20, 48, c_fWidth - 40, 80, m_pExplanation, 256) &&
                    f.CreateLabelledNameEditBox(d, 140, 98, 200, 120, m_pUserName, CLogInScreen::c_iNameUnits) &&
                    CreateCommentsType() && m_pCommentsType->CreateInst(m_pComments, "Comments", c_iMaxComment + 1);
    if (!ok) return false;
    // This box comes straight from its type and not from the component factory, so its place,
    // style, label and scroll bar are all set by hand.
    m_pComments->SetRect(20, 168, 448, 250);
    m_pComments->m_iStyle = QvFontStyle_Shadowed;
    m_pComments->m_pLabel->SetRect(20, 144, 158, 20);
    m_pComments->m_pLabel->m_iStyle = QvFontStyle_Shadowed;
    QvVertScrollBarInst* bar = m_pComments->m_pScrollBar;
    // The bar starts at x 468, exactly where the box ends (20 + 448), and reaches 2 units past it
    // above and below: 166 to 420 against 168 to 418.
    bar->SetRect(468, 166, 32, 254);
    bar->m_pFirstArrow->IsEnabled = false;
    bar->m_pSecondArrow->IsEnabled = false;
    bar->m_iFirst = 0;
    // The factory calls were given the dialog; this instance was not, so it has to be added for
    // the dialog to handle it with the rest.
    if (!d->AddComponentInst(QvComponentKind_RichEditBox, m_pComments)) return false;
    m_pCancel->m_iHotKey1 = 27;
    // The name is the reporter record's: shown, never typed in.
    m_pUserName->IsEnabled = false;
    m_Transition.Set(c_fX, c_fY, 0);
    return true;
}

// Widgets go before the dialog that holds them, and the comment box before the type it was made
// from, which is why the type is released last.
void CFeedbackOverlay::Destroy() {
    ReleaseInst(m_pCancel);
    ReleaseInst(m_pSend);
    ReleaseInst(m_pExplanation);
    ReleaseInst(m_pUserName);
    ReleaseInst(m_pComments);
    ReleaseInst(m_pPicture);
    ReleaseInst(m_pHeading);
    ReleaseInst(m_pDialog);
    if (m_pCommentsType) m_pCommentsType->Release();
    m_pCommentsType = nullptr;
}

// Sets alpha 0 at once with no steps; Show starts the visible fade.
void CFeedbackOverlay::FadeIn() { m_Transition.Set(c_fX, c_fY, 0); }

// Prepares a blank form at each opening. The name is read again here, so a reporter record changed
// since the last opening is shown.
void CFeedbackOverlay::Show() {
    m_Transition.Start(SC::c_iDelay, SC::c_iSteps, c_fX, c_fY, 255);
    if (m_pUserName) m_pUserName->SetText(LogInScreen.m_szReporterName);
    if (m_pComments) {
        // Focus is cleared in both kinds of edit box before the comment box takes it, so that no
        // earlier box keeps it as well.
        QvEditBox.ClearFocus();
        QvRichEditBox.ClearFocus();
        m_pComments->SetText(u"");
        // Text line and scroll bar go back to the top together; a position left from a long
        // comment would not fit the empty text.
        m_pComments->m_iFirstLine = 0;
        m_pComments->m_pScrollBar->m_iFirst = 0;
        m_pComments->HasFocus = true;
    }
    // Runs after the text is cleared, so the counter opens at 1000 and not at the previous
    // comment's remainder.
    UpdateCounter();
}

void CFeedbackOverlay::Hide() {
    m_Transition.Start(SC::c_iDelay, SC::c_iSteps, c_fX, c_fY, 0);
    if (m_pComments) m_pComments->HasFocus = false;
}

// All keys come from m_Look, so one method serves both overlays. The thank-you's texts are not
// fetched here: Process looks them up at the moment of sending.
void CFeedbackOverlay::Localise() {
    if (m_pHeading && m_pHeading->m_pText) m_pHeading->m_pText->SetText(MainFastFindString(m_Look.pszHeading));
    SetButtonLabel(m_pCancel, m_Look.pszCancel);
    SetButtonLabel(m_pSend, m_Look.pszSend);
    if (m_pExplanation) m_pExplanation->SetText(MainFastFindString(m_Look.pszExplanation));
    if (m_pUserName && m_pUserName->m_pLabel) m_pUserName->m_pLabel->SetText(MainFastFindString(m_Look.pszUserName));
    if (m_pComments && m_pComments->m_pLabel) m_pComments->m_pLabel->SetText(MainFastFindString(m_Look.pszComments));
    m_pszCancelTip = MainFastFindString(m_Look.pszCancelTip);
    m_pszSendTip = MainFastFindString(m_Look.pszSendTip);
    m_pszCommentsTip = MainFastFindString(m_Look.pszCommentsTip);
}

void CFeedbackOverlay::Relayout() {
    // The explanation's alignment depends on the language: format 2 for the right-to-left
    // language, 1 for the others. It has to run again after the language changes.
    if (m_pExplanation)
        m_pExplanation->m_iFormat = LanguageBar.CurrentLanguageIndex() == CLanguageBar::c_iRightToLeft ? 2 : 1;
}

void CFeedbackOverlay::Animate() {
    m_Transition.Update();
    if (!m_pDialog) return;
    // Moves the dialog without touching its size, which stays as Create set it.
    m_pDialog->m_Position = {m_Transition.m_fX, m_Transition.m_fY};
    m_pDialog->BaseCol = (uint32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu;
}

int32_t CFeedbackOverlay::CommentLength() const { return m_pComments ? m_pComments->m_iLength : 0; }

void CFeedbackOverlay::UpdateCounter() {
    // Shows what is left and not what is typed: 250 characters give 750, and no box at all gives
    // 1000.
    const std::u16string text = FormatLocalisedText(u"UITCR", UICommon.GetText(CUICommon::UITCR), "d",
                                                    {int32_t(c_iMaxComment - CommentLength())});
    // A long translation is cut to 63 units, which leaves the last of the 64 for the terminator.
    const size_t n = std::min(text.size(), std::size(m_szCounter) - 1);
    std::copy(text.begin(), text.begin() + n, m_szCounter);
    m_szCounter[n] = 0;
}

// Send's state is set twice on purpose. The first gives the button the right state during Update;
// Update can change the text, so the second makes the state match the new length before Process
// reads it.
void CFeedbackOverlay::UpdateWidgets() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    m_pDialog->IsActive = SC::IsOverlayPanelActive(m_Look.iOverlay);
    m_pSend->IsEnabled = CommentLength() > 0;
    m_pDialog->Update();
    m_pSend->IsEnabled = CommentLength() > 0;
    UpdateCounter();
}

// Cancel is tested first and returns, so one call cannot both cancel and send.
void CFeedbackOverlay::Process() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    if (m_pCancel->Fires()) {
        SC::ReportButtonPress(m_Look.szObject, "Cancel");
        ScreenManager.CloseOverlay(m_Look.iOverlay);
        return;
    }
    // The length is tested again next to the press, so an empty comment is not sent whatever state
    // the button was left in.
    if (m_pSend->IsEnabled && m_pSend->Fires() && CommentLength() > 0) {
        SC::ReportButtonPress(m_Look.szObject, "Send");
        // Copied out of the box before the overlay closes, with an explicit length of at most 1000
        // units.
        const std::u16string body(m_pComments->m_pText, size_t(std::min(CommentLength(), c_iMaxComment)));
        // Held by a shared_ptr, so the job can go on living after this method returns.
        auto job = std::make_shared<SendFeedbackHandler>(LogInScreen.m_szReporterName, LogInScreen.m_iReporterId,
                                                         LogInScreen.m_szReporterCountry, m_Look.pszEmailHeading, body);
        if (!CFsThreadPool::Instance().DispatchThread(job))
            QvDebug.Message("[%s] (Process) The feedback could not be handed to a worker!", m_Look.szObject);
        // Closing comes before the queued message, and neither waits for the job's outcome.
        ScreenManager.CloseOverlay(m_Look.iOverlay);
        GeneralDialog.QueueInformation(MainFastFindString(m_Look.pszDoneTitle), MainFastFindString(m_Look.pszDoneText));
    }
}

void CFeedbackOverlay::UpdateToolTips() {
    if (!SC::IsOverlayVisible(m_Transition)) return;
    if (m_pCancel && m_pCancel->IsMouseOver) SC::SetToolTip(m_pCancel, m_pszCancelTip);
    if (m_pSend && m_pSend->IsMouseOver) SC::SetToolTip(m_pSend, m_pszSendTip);
    if (m_pComments && m_pComments->IsMouseOver) SC::SetToolTip(m_pComments, m_pszCommentsTip);
}

// The dialog draws its own widgets; the counter is plain text drawn over it afterwards, at the
// same alpha, so it fades along with the dialog.
void CFeedbackOverlay::Render() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    m_pDialog->Render();
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font) return;
    const int32_t alpha = int32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f));
    SetUIGlyphFontStyle(c_fCounterSize, c_fCounterSize, ColourAtAlpha(c_uCounterColour, alpha));
    // The counter shares the height of the comment label. Its right edge is at 66 + 400 = 466,
    // just inside the comment box's edge at 468, and right justification keeps it there as the
    // number gets shorter.
    font->RenderText(m_pDialog->m_Position.x + c_fCounterX, m_pDialog->m_Position.y + c_fCounterY, c_fCounterW,
                     m_szCounter, QvFontFormat_RightJustified, QvFontStyle_Plain, false);
    RenderUIFontText();
}

void InstallFeedbackOverlays() {
    // Two objects of one kind: each record calls its own.
    SFrontEndRecord& bug = FrontEndObjects[FrontEnd_ReportBugOverlay];
    SFrontEndRecord& tip = FrontEndObjects[FrontEnd_UserFeedbackOverlay];
// The lambdas capture nothing and take no argument that tells the overlays apart, so each has to
// name its global object. The macro writes the full set once per object and keeps both records
// alike.
#define FEEDBACK_ROLES(record, object)                                                                                 \
    record.Create = [] { return object.Create(); };                                                                    \
    record.Roles[FrontEndRole_Destroy] = [] { object.Destroy(); };                                                     \
    record.Roles[FrontEndRole_Localise] = [] { object.Localise(); };                                                   \
    record.Roles[FrontEndRole_Relayout] = [] { object.Relayout(); };                                                   \
    record.Roles[FrontEndRole_FadeIn] = [] { object.FadeIn(); };                                                       \
    record.Roles[FrontEndRole_Show] = [] { object.Show(); };                                                           \
    record.Roles[FrontEndRole_Hide] = [] { object.Hide(); };                                                           \
    record.Roles[FrontEndRole_Animate] = [] { object.Animate(); };                                                     \
    record.Roles[FrontEndRole_Process] = [] { object.Process(); };                                                     \
    record.Roles[FrontEndRole_UpdateToolTips] = [] { object.UpdateToolTips(); };                                       \
    record.Roles[FrontEndRole_UpdateWidgets] = [] { object.UpdateWidgets(); };                                         \
    record.Roles[FrontEndRole_Render] = [] { object.Render(); };
    FEEDBACK_ROLES(bug, ReportBugOverlay)
    FEEDBACK_ROLES(tip, UserFeedbackOverlay)
#undef FEEDBACK_ROLES
}
