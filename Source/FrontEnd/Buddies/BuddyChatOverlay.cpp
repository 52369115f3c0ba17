/*
 * Runs the private chat with one buddy in a dialog that fades without moving. The buddy is not
 * stored here: each step looks up UserInterface.m_iChatBuddyRow in BuddyList, takes the session
 * index from that record, and passes it to ChatRoomView to submit text or draw lines. Animate
 * advances m_Transition, and Process, UpdateToolTips, UpdateWidgets and Render return at once
 * unless that transition counts as visible. Create builds the widgets these steps work on, and
 * Localise fills in the strings they show.
 */
#include "FrontEnd/Buddies/BuddyChatOverlay.h"

#include <algorithm>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Buddies/BuddyListWindow.h"
#include "FrontEnd/ChatRoomView/ChatRoomView.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UICommon/ListCells.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Network/Buddies/BuddyList.h"
#include "Network/Chat/ChatRoom.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"
#include "QvSystem/QvSound/QvSound.h"

CBuddyChatOverlay BuddyChatOverlay;

namespace {
namespace SC = ScreenContract;
using SM = CScreenManager;

constexpr int32_t c_iChatRoomIcon = 5, c_iNextIcon = 63, c_iLogOutIcon = 8;
constexpr float c_fLinesX = 24, c_fLinesY = 96, c_fLineHeight = 20;

using UIWidgets::Free;

// The result is shifted into the top byte of a colour, so it must fit in 8 bits: 256 would wrap to
// alpha 0. The fraction is dropped, so 127.5 gives 127.
int32_t AlphaOf(const QvGUITransition& t) { return int32_t(std::clamp(t.m_fAlpha, 0.0f, 255.0f)); }

} // namespace

bool CBuddyChatOverlay::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkGreenOpaqueDialogBox(m_pDialog, c_fX, c_fY, c_fWidth, c_fHeight, c_iChatRoomIcon, &m_pHeading))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    // The chain stops at the first failure, leaving later members null and earlier ones allocated
    // for Destroy to release. The pictorial has the same rectangle as the second panel, so the two
    // must be moved together.
    const bool ok = f.CreateGreenPanel(d, 14, 53, 572, 31, m_apPanels[0]) &&
                    f.CreateGreenPanel(d, 14, 90, 540, 191, m_apPanels[1]) &&
                    f.CreateGreenPanel(d, 14, 287, 572, 39, m_apPanels[2]) &&
                    f.CreateScenePictorial(d, 14, 90, 540, 191, m_pPictorial) &&
                    f.CreateDarkBlueRoundedTextButton(d, 353, 332, 116, c_iNextIcon, m_pSend) &&
                    f.CreateDarkBlueRoundedTextButton(d, 471, 332, 116, c_iLogOutIcon, m_pClose) &&
                    f.CreateGreenVertScrollBar(d, 554, 90, 32, 193, m_pScrollBar) &&
                    f.CreateLabelledEditBox(d, 19, 292, 562, 0, m_pInput, c_iInputUnits) &&
                    QvSound.LoadType(m_pSound, "UI/NewBuddyChatText");
    if (!ok) return false;
    m_pSend->m_iHotKey1 = 13;
    m_pClose->m_iHotKey1 = 27;
    FadeIn();
    return true;
}

void CBuddyChatOverlay::Destroy() {
    // Widgets go before the dialog that holds them, in roughly the reverse of the order Create
    // made them.
    Free(m_pSound);
    Free(m_pInput);
    Free(m_pScrollBar);
    Free(m_pClose);
    Free(m_pSend);
    Free(m_pPictorial);
    for (QvStaticGraphInst*& p : m_apPanels) Free(p);
    Free(m_pHeading);
    Free(m_pDialog);
}

// Set places the window at its resting position with alpha 0 at once, so a later Show has only the
// alpha to animate.
void CBuddyChatOverlay::FadeIn() { m_Transition.Set(c_fX, c_fY, 0); }

void CBuddyChatOverlay::Show() {
    m_Transition.Start(SC::c_iDelay, SC::c_iSteps, c_fX, c_fY, 255);
    // The message count may have grown since the chat was last up, so the scroll position is
    // worked out afresh on each Show.
    ScrollToNewestLines();
    if (m_pInput) m_pInput->HasFocus = true;
}

void CBuddyChatOverlay::Hide() {
    m_Transition.Start(SC::c_iDelay, SC::c_iSteps, c_fX, c_fY, 0);
    if (m_pInput) m_pInput->HasFocus = false;
}

void CBuddyChatOverlay::Localise() {
    if (m_pHeading && m_pHeading->m_pText) m_pHeading->m_pText->SetText(MainFastFindString(u"BCOSTBC"));
    UIWidgets::SetButtonLabel(m_pSend, u"BCOTBSE");
    UIWidgets::SetButtonLabel(m_pClose, u"BCOTBCL");
    m_pszOffline = MainFastFindString(u"BCOSBO");
    m_pszNotSeen = MainFastFindString(u"BCOSMNS");
    m_apszTips[0] = MainFastFindString(u"BCOTTTM");
    m_apszTips[1] = MainFastFindString(u"BCOTTSM");
    m_apszTips[2] = MainFastFindString(u"BCOTTCW");
}

void CBuddyChatOverlay::Animate() {
    m_Transition.Update();
    if (!m_pDialog) return;
    m_pDialog->SetRect(m_Transition.m_fX, m_Transition.m_fY, c_fWidth, c_fHeight);
    // Only the top byte varies; the colour stays white. Alpha 127 gives 0x7FFFFFFF.
    m_pDialog->BaseCol = (uint32_t(AlphaOf(m_Transition)) << 24) | 0xFFFFFFu;
}

bool CBuddyChatOverlay::IsShown() const { return m_pDialog && SC::IsOverlayVisible(m_Transition); }

int32_t CBuddyChatOverlay::ChatBuddySession() {
    // The record is fetched anew on each call because rows shift as the list changes. A row
    // without a record gives -1, which callers treat as no session.
    const SBuddy* b = BuddyList.GetBuddyRecord(UserInterface.m_iChatBuddyRow);
    return b ? b->iSessionIndex : -1;
}

int32_t CBuddyChatOverlay::ShownSession() const {
    // This goes by the screen manager's overlay id, not by the fade, so its answer can differ from
    // IsShown while the alpha is still changing.
    return ScreenManager.m_iOverlay == SM::eOverlay_BuddyChatRoom ? ChatBuddySession() : -1;
}

int32_t CBuddyChatOverlay::FirstLine() const { return m_pScrollBar ? m_pScrollBar->m_iFirst : 0; }

void CBuddyChatOverlay::ScrollToNewestLines() {
    const int32_t session = ChatBuddySession();
    if (session < 0 || !m_pScrollBar) return;
    m_pScrollBar->m_iFirst = std::max(0, ChatRoom.GetNumMessagesInSession(session) - c_iVisibleLines);
}

void CBuddyChatOverlay::Process() {
    if (!IsShown()) return;
    // Fires comes last, so the button and its hot key are polled only while the edit box has
    // focus.
    if (m_pInput && m_pInput->HasFocus && m_pSend && m_pSend->Fires()) {
        const int32_t session = ChatBuddySession();
        const SBuddy* b = BuddyList.GetBuddyRecord(UserInterface.m_iChatBuddyRow);
        if (m_pInput->m_pText && m_pInput->m_pText[0] && b && session >= 0) {
            ChatRoomView.SubmitText(session, m_pInput->m_pText, c_iWrapWidth);
            // A buddy with status 0 still gets the text submitted; the offline notice is then
            // added to the same session, below it.
            if (b->iStatus == 0) ChatRoomView.AddWrappedText(session, m_pszOffline, c_iWrapWidth, -2, true);
        }
        // The box is emptied on every Send, even when it was blank or no session was found and
        // nothing was submitted.
        m_pInput->SetText(u"");
        ScrollToNewestLines();
    }
    if (m_pClose && m_pClose->Fires()) ScreenManager.CloseBuddyChatOverlay();
}

void CBuddyChatOverlay::UpdateToolTips() {
    if (!IsShown()) return;
    if (m_pInput && m_pInput->IsMouseOver) SC::SetToolTip(m_pInput, m_apszTips[0]);
    if (m_pSend && m_pSend->IsMouseOver) SC::SetToolTip(m_pSend, m_apszTips[1]);
    if (m_pClose && m_pClose->IsMouseOver) SC::SetToolTip(m_pClose, m_apszTips[2]);
}

void CBuddyChatOverlay::UpdateWidgets() {
    if (!IsShown()) return;
    const bool active = SC::IsOverlayPanelActive(SM::eOverlay_BuddyChatRoom);
    m_pDialog->IsActive = active;
    const int32_t session = ChatBuddySession();
    const int32_t lines = session >= 0 ? ChatRoom.GetNumMessagesInSession(session) : 0;
    QvGUI.HandleScrollInput(m_pScrollBar, active, c_iVisibleLines, lines);
    // The total never falls below one page: 4 lines still give 9, and 12 lines give 12.
    m_pScrollBar->m_iTotal = std::max(lines, c_iVisibleLines);
    m_pScrollBar->m_iPage = c_iVisibleLines;
    m_pDialog->Update();
    // Only a valid chat buddy's flag is cleared.
    if (UserInterface.m_iChatBuddyRow >= 0 && UserInterface.m_iChatBuddyRow < BuddyList.GetBuddyCount())
        BuddyList.SetBuddyUnread(UserInterface.m_iChatBuddyRow, false);
}

void CBuddyChatOverlay::Render() {
    if (!IsShown()) return;
    // Every path from here must reach EndOverlayZoom; the only early return comes before this
    // call.
    ScreenManager.BeginOverlayZoom(m_Transition.m_fAlpha);
    m_pDialog->Render();
    const int32_t alpha = AlphaOf(m_Transition);
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y;
    if (const SBuddy* b = BuddyList.GetBuddyRecord(UserInterface.m_iChatBuddyRow)) {
        char16_t name[17] = {};
        // The buffer is one longer than the 16 characters copied and starts zeroed, so the name is
        // terminated even if it fills the field.
        std::copy(b->szName, b->szName + 16, name);
        SetUIGlyphFontStyle(20, 20, ColourAtAlpha(0xFF40FF40, alpha));
        DrawSponsoredTeamListCell(x + 24, y + 57, 280, alpha, "xx", name, false, true);
        // The notice shares the list window's blink counter, showing for counts 15 to 29 of each
        // 30. It therefore blinks only while CBuddyListWindow::UpdateWidgets keeps running.
        if (b->iStatus == 0 && BuddyListWindow.Blink() >= CBuddyListWindow::c_iBlinkHalf && QvGUI.m_pFontInst) {
            SetUIGlyphFontStyle(20, 20, ColourAtAlpha(0xFFFFFFFF, alpha));
            QvGUI.m_pFontInst->RenderText_RightJustified_Shadowed(x + 575, y + 58, m_pszNotSeen);
        }
        RenderUIFontText();
        // The wrap width given here is the one Process used to split the text, so changing it in
        // one place only would make lines misfit.
        if (b->iSessionIndex >= 0)
            ChatRoomView.RenderLines(m_pDialog, &m_Transition, b->iSessionIndex, FirstLine(), c_iVisibleLines,
                                     c_fLinesX, c_fLinesY, 20, c_fLineHeight, float(c_iWrapWidth));
    }
    ScreenManager.EndOverlayZoom();
}
