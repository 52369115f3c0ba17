/*
 * Runs the front end's chat screen as one tab over two sliding views: the list of chat rooms and
 * the room the user is in. ScreenManager.m_bInChatRoom decides which view is shown and takes
 * input, while the parent passes its per-frame calls on to both, as both can be partly on screen
 * during a change. Process turns keys, buttons and row clicks into requests, UpdateWidgets fits
 * scroll bars and selectors to the current counts, and Render draws from the result. Room data
 * comes from ChatRoom, participants and lines from ChatRoomView, and the selected room's index
 * lives in UserInterface. InstallChatScreens ties the three objects to the other modules.
 */
#include "FrontEnd/Screens/Chat/ChatScreen.h"

#include <algorithm>
#include <string>

#include "Application/Reporting/ErrorReporter.h"
#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/ChatRoomView/ChatRoomView.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
#include "FrontEnd/LogIn/LogInScreen.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Network/Chat/ChatRoom.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"

SChatScreenNeighbours ChatScreenNeighbours;
CChatScreen ChatScreen;
CChatScreen_ChatRoomList ChatScreen_ChatRoomList;
CChatScreen_ChatRoom ChatScreen_ChatRoom;

namespace {

namespace SC = ScreenContract;

// Compared with QvGUI.LastKey, which the room view sets to 0 once it has acted on the key.
constexpr uint32_t c_uKeyEnter = 13, c_uKeyEscape = 27;
constexpr int32_t c_iPrivateIcon = 6, c_iPublicIcon = 5;
constexpr float c_fTextSize = 14.0f;

// White with the alpha in the top byte. The clamp comes before the conversion, so a value outside
// 0 to 255 can't spill out of that byte: 128 gives 0x80FFFFFF and 300 gives 0xFFFFFFFF.
uint32_t AlphaColour(float alpha) { return (uint32_t(std::clamp(alpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu; }
// Replaces whatever alpha the colour carries: AtAlpha(0xFFFFFF, 128) gives 0x80FFFFFF. It lets row
// and text colours fade along with their panel.
uint32_t AtAlpha(uint32_t colour, int32_t alpha) {
    return (uint32_t(std::clamp(alpha, 0, 255)) << 24) | (colour & 0xFFFFFFu);
}
int32_t AlphaOf(const QvGUITransition& t) { return int32_t(std::clamp(t.m_fAlpha, 0.0f, 255.0f)); }

// Does nothing when the button or any link down to its text object is null, so callers can pass a
// widget that has not been created.
void SetLabel(QvTextButtonInst* b, const char16_t* text) {
    if (b && b->m_pLabel && b->m_pLabel->m_pText) b->m_pLabel->m_pText->SetText(text);
}

// A null, hidden or disabled button counts as not pressed, so Fires is not even asked for those.
bool Pressed(const QvTextButtonInst* b) { return b && b->IsVisible && b->IsEnabled && b->Fires(); }

// Decimal digits and the minus sign are plain ASCII, so widening each char to char16_t on its own
// is a complete conversion.
std::u16string Number(int64_t n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// The mode is the screen manager's flag, not a state of either view. It can change while a view is
// still sliding out, so the views test it themselves before acting on rows or writing the tab's
// label.
bool InRoom() { return ScreenManager.m_bInChatRoom; }

template <class T>
void Release(T*& p) {
    // Clearing the pointer makes a second Destroy harmless and lets the null tests elsewhere see
    // that the widget is gone.
    if (p) p->Release();
    p = nullptr;
}

// While this is true the room view stops refreshing its participants, so the list stays as it was
// under the open menu.
bool QuickMenuOpen() { return ChatScreenNeighbours.IsQuickMenuOpen(); }

// A room of the list: its index stays valid only while the list does.
bool ValidRoom(int32_t room) { return room >= 0 && room < ChatRoom.GetNumRooms(); }

void Report(const char* category, const char* text) { ErrorReporter.ReportEvent(category, text, 0); }

} // namespace

// ---------------------------------------------------------------- parent

bool CChatScreen::Create() {
    // The tab is made without a parent dialog, because it belongs to neither view. That is why
    // this class has to place, update and render it itself.
    return UIComponentFactory.CreateDarkGreenTabMenuButton(nullptr, c_fHiddenX + c_fTabX, c_fTabY, c_fTabW, m_pTab);
}

void CChatScreen::Destroy() { Release(m_pTab); }

// Sets both transitions to the hidden position at full alpha. Despite the name nothing comes into
// view here; that takes Show.
void CChatScreen::FadeIn() {
    ChatScreen_ChatRoomList.FadeIn();
    ChatScreen_ChatRoom.FadeIn();
}

void CChatScreen::Show() {
    if (InRoom())
        ChatScreen_ChatRoom.Show();
    else
        ChatScreen_ChatRoomList.Show();
}

void CChatScreen::Hide() {
    // Hides both views without looking at the mode, as the flag may have changed since Show picked
    // one of them.
    ChatScreen_ChatRoomList.Hide();
    ChatScreen_ChatRoom.Hide();
}

void CChatScreen::Deactivate() {
    ChatScreen_ChatRoomList.Deactivate();
    ChatScreen_ChatRoom.Deactivate();
}

void CChatScreen::Reactivate() {
    ChatScreen_ChatRoomList.Reactivate();
    ChatScreen_ChatRoom.Reactivate();
}

void CChatScreen::Localise() {
    // Index 0 is the tip for the room list and index 1 the one for the room, matching the InRoom()
    // test in UpdateToolTips.
    m_apszTips[0] = MainFastFindString(u"LSTTSCRL");
    m_apszTips[1] = MainFastFindString(u"LSTTCCR");
}

void CChatScreen::SetTabLabel(const char16_t* text) { SetLabel(m_pTab, text); }

void CChatScreen::Animate() {
    ChatScreen_ChatRoomList.Animate();
    ChatScreen_ChatRoom.Animate();
}

void CChatScreen::Process() {
    // Both views are processed whatever the mode; each returns early by itself while it is off
    // screen.
    if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_Chat) return;
    ChatScreen_ChatRoomList.Process();
    ChatScreen_ChatRoom.Process();
}

void CChatScreen::UpdateToolTips() {
    ChatScreen_ChatRoomList.UpdateToolTips();
    ChatScreen_ChatRoom.UpdateToolTips();
    const bool acting = ChatScreen_ChatRoomList.CanAct() || ChatScreen_ChatRoom.CanAct();
    if (acting && m_pTab && m_pTab->IsMouseOver) SC::SetToolTip(m_pTab, m_apszTips[InRoom() ? 1 : 0]);
}

void CChatScreen::UpdateWidgets() {
    ChatScreen_ChatRoomList.UpdateWidgets();
    ChatScreen_ChatRoom.UpdateWidgets();
    if (!m_pTab) return;
    // The tab follows whichever view is further in.
    const QvGUITransition& a = ChatScreen_ChatRoomList.m_Transition;
    const QvGUITransition& b = ChatScreen_ChatRoom.m_Transition;
    // A larger x is further in, as c_fHiddenX is the hidden end of the slide. On a tie the list's
    // transition is used. Taking position and alpha from the same transition keeps the tab
    // attached to one panel instead of mixing two.
    const QvGUITransition& t = a.m_fX >= b.m_fX ? a : b;
    m_pTab->m_Position = {t.m_fX + c_fTabX, c_fTabY};
    m_pTab->m_uColour = AlphaColour(t.m_fAlpha);
    // One unit past the hidden position is the same threshold by which both views decide whether
    // to process and render, so tab and panel appear and vanish together.
    m_pTab->IsVisible = t.m_fX > c_fHiddenX + 1.0f;
    m_pTab->IsActive = false;
    m_pTab->IsSelected = true; // drawn pressed
    m_pTab->Update();
}

void CChatScreen::Render() {
    ChatScreen_ChatRoomList.Render();
    ChatScreen_ChatRoom.Render();
    if (m_pTab && m_pTab->IsVisible) m_pTab->Render();
}

// ---------------------------------------------------------------- room list

bool CChatScreen_ChatRoomList::CanAct() const { return SC::CanAct(m_Transition, CChatScreen::c_fHiddenX + 1.0f); }

bool CChatScreen_ChatRoomList::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkGreenTransparentDialogBox(m_pPanel, CChatScreen::c_fHiddenX, SC::c_fScreenY, c_fWidth, c_fHeight,
                                               -1, nullptr))
        return false;
    QvDialogBoxInst* d = m_pPanel;
    // The users header is a box 80 wide that starts 40 left of c_fUsersX. Its middle is therefore
    // c_fUsersX, the point on which Render centres each room's user count.
    const float columns[4] = {c_fKindX, c_fNameX, c_fTopicX, c_fUsersX - 40.0f};
    const float widths[4] = {c_fNameX - c_fKindX, c_fTopicX - c_fNameX, c_fUsersX - 40.0f - c_fTopicX, 80.0f};
    // Each later step tests ok first, so creation stops at the first failure. Widgets made up to
    // then stay in their members, where Destroy can release them.
    bool ok = f.CreateFaintSelector(d, m_pHover) && f.CreateSelector(d, m_pSelection);
    for (int32_t i = 0; ok && i < 4; ++i)
        ok = f.CreateSmallWhiteStaticText(d, columns[i], c_fHeaderY, widths[i], m_apHeaders[i]);
    for (int32_t i = 0; ok && i < c_iButtons; ++i)
        ok = f.CreateGreenRoundedTextButton(d, c_fButtonX + c_fButtonStep * float(i), c_fButtonY, c_fButtonW, -1,
                                            m_apButtons[i]);
    // The bar's height is the row height times the default number of rows, so it runs alongside
    // exactly the rows of one page, 4 units to their right.
    ok = ok && f.CreateGreenVertScrollBar(d, c_fRowsX + c_fRowsW + 4.0f, c_fRowsY, 24.0f,
                                          c_fRowHeight * float(c_iDefaultVisibleRows), m_pScrollBar);
    if (!ok) return false;
    m_Transition.Set(CChatScreen::c_fHiddenX, SC::c_fScreenY, 255);
    return true;
}

void CChatScreen_ChatRoomList::Destroy() {
    // The child widgets are released before the panel they were created on.
    for (QvTextButtonInst*& b : m_apButtons) Release(b);
    for (QvStaticTextInst*& t : m_apHeaders) Release(t);
    Release(m_pHover);
    Release(m_pSelection);
    Release(m_pScrollBar);
    Release(m_pPanel);
}

void CChatScreen_ChatRoomList::FadeIn() { m_Transition.Set(CChatScreen::c_fHiddenX, SC::c_fScreenY, 255); }

void CChatScreen_ChatRoomList::Show() {
    m_iHoveredRow = -1;
    // The hovered row in UserInterface is shared, so a value left by another list would otherwise
    // be taken for a room.
    UserInterface.m_iHoveredRow = -1;
    // Zero is below the limit of 1 that Process tests, so a new room list is requested as soon as
    // the view can act.
    m_iRefreshCountdown = 0;
    SC::ShowScreen(m_Transition, SC::c_fScreenY);
}

void CChatScreen_ChatRoomList::Hide() { SC::HideScreen(m_Transition, CChatScreen::c_fHiddenX, SC::c_fScreenY); }
void CChatScreen_ChatRoomList::Deactivate() { SC::DeactivateScreen(m_Transition); }
void CChatScreen_ChatRoomList::Reactivate() { SC::ReactivateScreen(m_Transition); }

void CChatScreen_ChatRoomList::Localise() {
    // In column order, the same order in which Create placed the headers. The labels below
    // likewise follow the order of the eButton_ indices.
    const char16_t* headers[4] = {u"LSSTRT", u"LSSTRN", u"LSSTTO", u"LSSTME"};
    for (int32_t i = 0; i < 4; ++i)
        if (m_apHeaders[i]) m_apHeaders[i]->SetText(MainFastFindString(headers[i]));
    const char16_t* labels[c_iButtons] = {u"LSTBRF", u"LSTBFR", u"LSTBNR", u"LSTBJR"};
    for (int32_t i = 0; i < c_iButtons; ++i) SetLabel(m_apButtons[i], MainFastFindString(labels[i]));
    // The strings are stored by position and read back through the eText_ constants, so this order
    // must match that enumeration. A key added in the middle would shift every text after it.
    const char16_t* keys[c_iNumTexts] = {u"LSSTCR",  u"LSTPRV",  u"LSTPUB",  u"LSTNCRA", u"JCABJCR", u"JCABNRA",
                                         u"JCABSRJ", u"JCABRAF", u"LSTTRCR", u"LSTTHFR", u"LSTTCNR", u"LSTTJSR"};
    for (int32_t i = 0; i < c_iNumTexts; ++i) m_apszTexts[i] = MainFastFindString(keys[i]);
}

void CChatScreen_ChatRoomList::Animate() {
    m_Transition.Update();
    if (!m_pPanel) return;
    m_pPanel->m_Position = {m_Transition.m_fX, m_Transition.m_fY};
    m_pPanel->BaseCol = AlphaColour(m_Transition.m_fAlpha);
}

// Allows one more automatic join. It takes place after c_iAutoJoinFrames acting Process calls, or
// sooner if a room list arrives, since that sets the countdown to 0.
void CChatScreen_ChatRoomList::RearmAutoJoin() {
    m_bAutoJoinDone = false;
    m_iAutoJoinCountdown = c_iAutoJoinFrames;
}

void CChatScreen_ChatRoomList::ScrollToLastRoom() {
    // With 25 rooms and 20 visible rows the first row becomes 5, so room 24 is at the bottom. When
    // all rooms fit, the max keeps it at 0.
    if (m_pScrollBar) m_pScrollBar->m_iFirst = std::max(0, ChatRoom.GetNumRooms() - m_iVisibleRows);
}

// The tests run from general to specific and the first that fails decides the warning. An empty
// list is tested before the selection, as no index could be valid there, and a full room before a
// private one, so the user isn't asked for a password to a room that has no place left. A private
// room isn't joined here but handed to the password overlay.
CChatScreen_ChatRoomList::EJoin CChatScreen_ChatRoomList::JoinSelectedRoom() {
    const char16_t* title = m_apszTexts[eText_WarningTitle];
    // This is an index into the current list, not an identity. It may be -1 or past the end after
    // the list changed, which ValidRoom catches before any lookup.
    const int32_t room = UserInterface.m_iSelectedChatRoom;
    if (ChatRoom.GetNumRooms() == 0) {
        GeneralDialog.QueueWarning(title, m_apszTexts[eText_WarnNoRooms]);
        return eJoin_NoRooms;
    }
    if (!ValidRoom(room)) {
        GeneralDialog.QueueWarning(title, m_apszTexts[eText_WarnNoSelection]);
        return eJoin_NoSelection;
    }
    if (ChatRoom.GetNumUsersInRoom(room) >= ChatRoom.GetMaxUsersInRoom()) {
        GeneralDialog.QueueWarning(title, m_apszTexts[eText_WarnFull]);
        return eJoin_Full;
    }
    if (ChatRoom.IsRoomPrivate(room)) {
        ScreenManager.ShowJoinChatRoomPasswordOverlay();
        return eJoin_Private;
    }
    if (ChatRoom.IsSessionActive(ChatRoom_c_iLobbySession)) {
        Report("BuddyChat", "<CChatScreen_ChatRoomList::JoinSelectedRoom>: NormalChatRoomSessionIndex not active");
        return eJoin_SessionInUse;
    }
    ChatRoom.JoinRoom(ChatRoom_c_iLobbySession, room, u"");
    return eJoin_Join;
}

void CChatScreen_ChatRoomList::Process() {
    // Below the acting alpha nothing runs, the two countdowns included, so they count only frames
    // in which the user could have acted.
    if (!m_pPanel || !(m_Transition.m_fX > CChatScreen::c_fHiddenX + 1.0f) ||
        m_Transition.m_fAlpha < SC::c_fActingAlpha)
        return;
    // Periodic refreshing stands still while the user is in a room; the countdown goes on from the
    // same value afterwards unless Show has reset it.
    if (!InRoom()) --m_iRefreshCountdown;
    const bool refresh = Pressed(m_apButtons[eButton_Refresh]);
    if (refresh) SC::ReportButtonPress("ChatScreen_ChatRoomList", "Refresh");
    if (refresh || m_iRefreshCountdown < 1) {
        ChatRoom.RequestRoomList();
        // The reply may reorder or shorten the list, and an old index would then point to a
        // different room. Pressing Refresh therefore also means that a row has to be selected
        // again before joining.
        UserInterface.m_iSelectedChatRoom = -1;
        m_iRefreshCountdown = c_iRefreshFrames;
    }
    if (Pressed(m_apButtons[eButton_FindRoom])) {
        SC::ReportButtonPress("ChatScreen_ChatRoomList", "Find Room");
        ScreenManager.ShowFindChatRoomOverlay();
    }
    if (Pressed(m_apButtons[eButton_NewRoom])) {
        SC::ReportButtonPress("ChatScreen_ChatRoomList", "New Room");
        ScreenManager.ShowNewChatRoomOverlay();
    }
    if (Pressed(m_apButtons[eButton_JoinRoom])) {
        SC::ReportButtonPress("ChatScreen_ChatRoomList", "Join Room");
        JoinSelectedRoom();
    }
    // The first default room, once per log-in.
    if (!m_bAutoJoinDone && --m_iAutoJoinCountdown <= 0) {
        // Set before the search, so the attempt is used up even if there is no public room yet.
        // Lists that arrive later do not trigger another one until RearmAutoJoin clears the flag.
        m_bAutoJoinDone = true;
        int32_t first = -1;
        // The loop ends at the first room that isn't private, so no password is ever needed on
        // this path. If rooms 0 and 1 are private and 2 is public, first becomes 2.
        for (int32_t i = 0; i < ChatRoom.GetNumRooms() && first < 0; ++i)
            if (!ChatRoom.IsRoomPrivate(i)) first = i;
        if (first >= 0) {
            // The room is selected even when it is full and can't be joined, so the user sees
            // which one was meant.
            UserInterface.m_iSelectedChatRoom = first;
            if (ChatRoom.GetNumUsersInRoom(first) < ChatRoom.GetMaxUsersInRoom()) {
                if (ChatRoom.IsSessionActive(ChatRoom_c_iLobbySession))
                    Report("BuddyChat", "<CChatScreen_ChatRoomList::Process>: NormalChatRoomSessionIndex not active");
                else
                    ChatRoom.JoinRoom(ChatRoom_c_iLobbySession, first, u"");
            }
        }
    }
    const int32_t rooms = ChatRoom.GetNumRooms();
    // Rows react to the mouse only while this screen's panel is active and the user is not in a
    // room. The buttons above do not depend on this.
    const bool free = SC::IsScreenPanelActive(CScreenManager::eScreen_Chat) && !InRoom();
    // Three outcomes: UpdateListHover answers true and its row is taken over; it answers false but
    // the silent variant answers true, and the previous row is kept; or both fail, or the rows are
    // not free, and no row is hovered.
    if (free && UserInterface.UpdateListHover(m_pPanel, c_fRowsX, c_fRowsX + c_fRowsW, c_fRowsY, c_fRowHeight,
                                              m_pScrollBar, m_iVisibleRows, rooms))
        m_iHoveredRow = UserInterface.m_iHoveredRow;
    else if (!free || !UserInterface.UpdateListHoverSilent(m_pPanel, c_fRowsX, c_fRowsX + c_fRowsW, c_fRowsY,
                                                           c_fRowHeight, m_pScrollBar, m_iVisibleRows, rooms))
        m_iHoveredRow = -1;
    int32_t row = -1;
    if (free &&
        UserInterface.GetClickedListRow(row, m_pPanel, c_fRowsX, c_fRowsX + c_fRowsW, c_fRowsY, c_fRowHeight,
                                        m_pScrollBar, m_iVisibleRows, rooms) &&
        row >= 0 && row < rooms) {
        // The first click on a row selects it and a click on the selected row joins it. With room
        // 3 selected, clicking 5 selects 5, and clicking 5 again goes through JoinSelectedRoom
        // with all its checks.
        if (row != UserInterface.m_iSelectedChatRoom) {
            UserInterface.m_iSelectedChatRoom = row;
            UICommon.PlayPressButtonSound();
        } else {
            JoinSelectedRoom();
        }
    }
}

void CChatScreen_ChatRoomList::UpdateToolTips() {
    if (!m_pPanel || !CanAct() || InRoom()) return;
    // Same order as the buttons, because one index is used for both arrays.
    const EText tips[c_iButtons] = {eText_TipRefresh, eText_TipFind, eText_TipNew, eText_TipJoin};
    for (int32_t i = 0; i < c_iButtons; ++i)
        if (m_apButtons[i] && m_apButtons[i]->IsVisible && m_apButtons[i]->IsMouseOver)
            SC::SetToolTip(m_apButtons[i], m_apszTexts[tips[i]]);
}

void CChatScreen_ChatRoomList::UpdateWidgets() {
    if (!m_pPanel) return;
    const int32_t rooms = ChatRoom.GetNumRooms();
    if (!InRoom()) {
        // Twelve rooms give the title, three spaces and 12. The null test is needed because a
        // string can't be constructed from a null pointer. The label is set before the on-screen
        // test below, and each view writes it only in its own mode, so the two do not overwrite
        // each other.
        const std::u16string label =
            std::u16string(m_apszTexts[eText_Title] ? m_apszTexts[eText_Title] : u"") + u"   " + Number(rooms);
        ChatScreen.SetTabLabel(label.c_str());
    }
    if (!SC::IsOnScreen(m_Transition, CChatScreen::c_fHiddenX)) return;
    const bool active = ScreenManager.m_bNoModalDialog && ScreenManager.m_iMainScreen == CScreenManager::eScreen_Chat &&
                        !InRoom() && ScreenManager.m_iOverlay == CScreenManager::eOverlay_None &&
                        m_Transition.m_fAlpha >= SC::c_fActingAlpha;
    m_pPanel->IsActive = active;
    QvGUI.HandleScrollInput(m_pScrollBar, active, m_iVisibleRows, rooms);
    // The total is kept at one page or more, so a short list never gives the bar a page larger
    // than its total.
    m_pScrollBar->m_iTotal = std::max(rooms, m_iVisibleRows);
    m_pScrollBar->m_iPage = m_iVisibleRows;
    // Clamped after the scroll input and on each update, as a new list may be shorter than the old
    // one. With 30 rooms and 20 visible rows the range is 0 to 10; if the list drops to 5 rooms,
    // the first row goes back to 0.
    m_pScrollBar->m_iFirst = std::clamp(m_pScrollBar->m_iFirst, 0, std::max(0, rooms - m_iVisibleRows));
    const auto place = [&](QvStaticGraphInst* g, int32_t row) {
        // The row on the page: with the first row at 5, room 7 is at k = 2. Row -1, rows scrolled
        // out of the page and rows past the end of the list all hide the selector.
        const int32_t k = row - m_pScrollBar->m_iFirst;
        g->IsVisible = row >= 0 && row < rooms && k >= 0 && k < m_iVisibleRows;
        g->SetRect(c_fRowsX, c_fRowsY + c_fRowHeight * float(k), c_fRowsW, c_fRowHeight);
    };
    place(m_pHover, m_iHoveredRow);
    place(m_pSelection, UserInterface.m_iSelectedChatRoom);
    m_pPanel->Update();
}

void CChatScreen_ChatRoomList::Render() {
    if (!m_pPanel || m_Transition.m_fX <= CChatScreen::c_fHiddenX + 1.0f) return;
    m_pPanel->Render();
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font) return;
    const int32_t alpha = AlphaOf(m_Transition);
    const float x = m_pPanel->m_Position.x, y = m_pPanel->m_Position.y;
    const int32_t rooms = ChatRoom.GetNumRooms();
    if (rooms == 0 && m_apszTexts[eText_NoRooms]) {
        SetUIGlyphFontStyle(c_fTextSize, c_fTextSize, AtAlpha(0xFFFFFF, alpha));
        font->RenderTextFitted_LeftJustified_Shadowed(x + c_fKindX, y + c_fRowsY + 2, c_fRowsW - 8,
                                                      m_apszTexts[eText_NoRooms]);
    }
    const int32_t first = m_pScrollBar ? m_pScrollBar->m_iFirst : 0;
    // One buffer serves every text in the loop, so a result of copy holds only until the next call
    // and has to be drawn at once.
    char16_t field[128];
    // Server texts are drawn as text, each terminated within its field.
    const auto copy = [&](const char16_t* from, size_t size) {
        size_t i = 0;
        // Stops at the source's terminator, one short of the given field size, or one short of the
        // buffer. A 32-unit name without a terminator is cut to 31 characters, and a null source
        // gives an empty text.
        for (; from && i + 1 < size && i + 1 < std::size(field) && from[i]; ++i) field[i] = from[i];
        field[i] = 0;
        return field;
    };
    // Both limits are needed: with the first row at 10 and 15 rooms, five rows are drawn even if
    // 20 would fit.
    for (int32_t k = 0; k < m_iVisibleRows && first + k < rooms; ++k) {
        const int32_t i = first + k;
        const float top = y + c_fRowsY + c_fRowHeight * float(k);
        const uint32_t colour = AtAlpha(i == UserInterface.m_iSelectedChatRoom ? c_uSelectedColour : 0xFFFFFF, alpha);
        const bool priv = ChatRoom.IsRoomPrivate(i);
        if (UserInterfaceNeighbours.DrawMenuIcon.IsFilled())
            UserInterfaceNeighbours.DrawMenuIcon(priv ? c_iPrivateIcon : c_iPublicIcon, x + c_fKindX, top + 1, 18, 18,
                                                 alpha);
        SetUIGlyphFontStyle(c_fTextSize, c_fTextSize, colour);
        // The text starts 22 units in, past the icon's 18 and a gap of 4. Its width is 26 less
        // than the column, so it ends 4 units before the name.
        const char16_t* kind = m_apszTexts[priv ? eText_Private : eText_Public];
        if (kind)
            font->RenderTextFitted_LeftJustified_Shadowed(x + c_fKindX + 22, top + 2, c_fNameX - c_fKindX - 26, kind);
        font->RenderTextFitted_LeftJustified_Shadowed(x + c_fNameX, top + 2, c_fTopicX - c_fNameX - 4,
                                                      copy(ChatRoom.GetRoomName(i), 32));
        // The topic ends 4 units before the left edge of the users header, which lies 40 left of
        // c_fUsersX.
        font->RenderTextFitted_LeftJustified_Shadowed(x + c_fTopicX, top + 2, c_fUsersX - 40 - c_fTopicX - 4,
                                                      copy(ChatRoom.GetRoomTopic(i), 128));
        font->RenderText_PointCentred_Shadowed(x + c_fUsersX, top + 2, Number(ChatRoom.GetNumUsersInRoom(i)).c_str());
    }
    RenderUIFontText();
}

// ---------------------------------------------------------------- the room

bool CChatScreen_ChatRoom::CanAct() const { return SC::CanAct(m_Transition, CChatScreen::c_fHiddenX + 1.0f); }

bool CChatScreen_ChatRoom::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateChatRoomTransparentDialogBox(m_pPanel, CChatScreen::c_fHiddenX, SC::c_fScreenY, c_fWidth, c_fHeight,
                                              -1, nullptr))
        return false;
    QvDialogBoxInst* d = m_pPanel;
    // The height of one page of chat lines. Both panels, both scroll bars and the widgets below
    // them are placed from it, so a different row count or line height moves them together.
    const float rowsH = c_fLineHeight * float(c_iDefaultVisibleRows);
    // The chain stops at the first failure. The left panel ends 32 units before c_fScrollSplitX
    // and the lines' bar starts 30 before it, so they don't overlap. The input is as wide as
    // c_iWrapWidth, the width at which lines are also submitted and drawn.
    const bool ok = f.CreateGreyTranslucentPanel(d, c_fLinesX - 8, c_fLinesY - 4, c_fScrollSplitX - c_fLinesX - 24,
                                                 rowsH + 8, m_apPanels[0]) &&
                    f.CreateGreyTranslucentPanel(d, c_fParticipantsX - 8, c_fLinesY - 4, c_fParticipantsW + 8,
                                                 rowsH + 8, m_apPanels[1]) &&
                    f.CreatePlayer02Pictorial(d, c_fScrollSplitX - 8, c_fLinesY + rowsH - 100, 32, 100, m_pPictorial) &&
                    f.CreateSmallWhiteStaticText(d, c_fParticipantsX, 20, 120, m_pMembersLabel) &&
                    f.CreateFaintSelector(d, m_pHover) && f.CreateSelector(d, m_pSelection) &&
                    f.CreateGreenVertScrollBar(d, c_fScrollSplitX - 30, c_fLinesY, 24, rowsH, m_pLinesBar) &&
                    f.CreateGreenVertScrollBar(d, c_fParticipantsX + c_fParticipantsW + 4, c_fLinesY, 24, rowsH,
                                               m_pParticipantsBar) &&
                    f.CreateLabelledEditBox(d, c_fLinesX, c_fLinesY + rowsH + 16, float(c_iWrapWidth), 0, m_pInput,
                                            c_iInputUnits) &&
                    f.CreateGreenRoundedTextButton(d, c_fParticipantsX, c_fLinesY + rowsH + 60, 160, -1, m_pClose);
    if (!ok) return false;
    m_Transition.Set(CChatScreen::c_fHiddenX, SC::c_fScreenY, 255);
    return true;
}

void CChatScreen_ChatRoom::Destroy() {
    Release(m_pClose);
    Release(m_pInput);
    Release(m_pLinesBar);
    Release(m_pParticipantsBar);
    Release(m_pHover);
    Release(m_pSelection);
    Release(m_pMembersLabel);
    Release(m_pPictorial);
    for (QvStaticGraphInst*& p : m_apPanels) Release(p);
    Release(m_pPanel);
}

void CChatScreen_ChatRoom::FadeIn() { m_Transition.Set(CChatScreen::c_fHiddenX, SC::c_fScreenY, 255); }

void CChatScreen_ChatRoom::Show() {
    // View 0 of ChatRoomView is the one this screen uses throughout. Process refreshes it from the
    // lobby session once the view has begun to slide in.
    ChatRoomView.ClearParticipants(0);
    ScrollLinesToEnd(ChatRoom.GetNumMessagesInSession(ChatRoom_c_iLobbySession));
    if (m_pParticipantsBar)
        m_pParticipantsBar->m_iFirst =
            std::max(0, ChatRoom.GetNumUsersInSession(ChatRoom_c_iLobbySession) - m_iVisibleRows);
    // Focus is cleared before it is given to this input; in the other order the clear could take
    // it away again.
    QvEditBox.ClearFocus();
    if (m_pInput) m_pInput->HasFocus = true;
    // A cooldown left from an earlier visit must not hold back the first line typed in this one.
    m_iCooldown = 0;
    SC::ShowScreen(m_Transition, SC::c_fScreenY);
}

void CChatScreen_ChatRoom::Hide() {
    // Process keeps running while the view slides out and submits on Enter as long as the input
    // has the focus, so the focus has to go first.
    if (m_pInput) m_pInput->HasFocus = false;
    SC::HideScreen(m_Transition, CChatScreen::c_fHiddenX, SC::c_fScreenY);
}

void CChatScreen_ChatRoom::Deactivate() { SC::DeactivateScreen(m_Transition); }
void CChatScreen_ChatRoom::Reactivate() { SC::ReactivateScreen(m_Transition); }

void CChatScreen_ChatRoom::Localise() {
    if (m_pMembersLabel) m_pMembersLabel->SetText(MainFastFindString(u"CROSTME"));
    SetLabel(m_pClose, MainFastFindString(u"CROTBCL"));
    const char16_t* keys[c_iNumTexts] = {u"CROSTCR", u"CROSTRN", u"CROSTTO", u"CROTTTM", u"CROTTCC"};
    for (int32_t i = 0; i < c_iNumTexts; ++i) m_apszTexts[i] = MainFastFindString(keys[i]);
}

void CChatScreen_ChatRoom::Animate() {
    m_Transition.Update();
    if (!m_pPanel) return;
    m_pPanel->m_Position = {m_Transition.m_fX, m_Transition.m_fY};
    m_pPanel->BaseCol = AlphaColour(m_Transition.m_fAlpha);
}

void CChatScreen_ChatRoom::ScrollLinesToEnd(int32_t lines) {
    // With 50 lines and 20 visible rows the first line becomes 30. ChatRoomView also gets here
    // through the entry set in InstallChatScreens.
    if (m_pLinesBar) m_pLinesBar->m_iFirst = std::max(0, lines - m_iVisibleRows);
}

void CChatScreen_ChatRoom::Process() {
    // Unlike in the room list, alpha isn't tested here: participants, cooldown and input go on
    // during a fade, and only closing waits for the acting alpha.
    if (!m_pPanel || !(m_Transition.m_fX > CChatScreen::c_fHiddenX + 1.0f)) return;
    if (!QuickMenuOpen()) ChatRoomView.RefreshParticipants(0, ChatRoom_c_iLobbySession);
    if (m_Transition.m_fAlpha >= SC::c_fActingAlpha) {
        const bool escape = QvGUI.LastKey == c_uKeyEscape && SC::IsScreenPanelActive(CScreenManager::eScreen_Chat);
        if (Pressed(m_pClose) || escape) {
            // The key is taken so that nothing later in the frame acts on the same Escape.
            if (escape) QvGUI.LastKey = 0;
            SC::ReportButtonPress("ChatScreen_ChatRoom", "Close");
            // The view may still be sliding out after the room was closed; the test keeps a second
            // press from leaving it twice.
            if (InRoom()) {
                ChatRoom.PartRoom(ChatRoom_c_iLobbySession);
                ScreenManager.CloseChatRoom();
                UserInterface.m_iSelectedChatRoom = -1;
            }
        }
    }
    if (m_iCooldown > 0) --m_iCooldown;
    // Enter on an empty input is not taken, so the key stays in LastKey for others.
    if (m_pInput && m_pInput->HasFocus && QvGUI.LastKey == c_uKeyEnter && m_pInput->m_pText &&
        m_pInput->m_pText[0] != 0) {
        QvGUI.LastKey = 0;
        // The cooldown counts down before this test, so after a line is sent, Enter works again on
        // the c_iCooldownFrames-th call. An Enter that comes earlier is used up with the fail
        // sound, but the text stays in the input and can be sent again.
        if (m_iCooldown < 1) {
            ChatRoomView.SubmitText(ChatRoom_c_iLobbySession, m_pInput->m_pText, c_iWrapWidth);
            m_pInput->SetText(u"");
            m_iCooldown = c_iCooldownFrames;
        } else {
            UICommon.PlayFailSound();
        }
    }
    // Read after the refresh above, so the hover and click tests use this frame's number of
    // participants.
    const int32_t count = ChatRoomView.m_aViews[0].iCount;
    const bool free = SC::IsScreenPanelActive(CScreenManager::eScreen_Chat) && InRoom();
    const float left = c_fParticipantsX, right = c_fParticipantsX + c_fParticipantsW;
    // Works by the same three outcomes as the room list: take the new row, keep the previous one,
    // or clear it.
    if (free && UserInterface.UpdateListHover(m_pPanel, left, right, c_fLinesY, c_fParticipantRowHeight,
                                              m_pParticipantsBar, m_iVisibleRows, count))
        m_iHoveredRow = UserInterface.m_iHoveredRow;
    else if (!free || !UserInterface.UpdateListHoverSilent(m_pPanel, left, right, c_fLinesY, c_fParticipantRowHeight,
                                                           m_pParticipantsBar, m_iVisibleRows, count))
        m_iHoveredRow = -1;
    // Read before the row's click takes both buttons' presses.
    const bool rightClick = QvGUI.m_pMouse && QvGUI.m_pMouse->IsClicked(1);
    int32_t row = -1;
    if (free &&
        UserInterface.GetClickedListRow(row, m_pPanel, left, right, c_fLinesY, c_fParticipantRowHeight,
                                        m_pParticipantsBar, m_iVisibleRows, count) &&
        row >= 0 && row < count) {
        ChatRoomView.SelectParticipant(0, row);
        UICommon.PlayPressButtonSound();
    }
    // The hovered participant is selected before the menu opens, so the menu finds the right one
    // selected. The mouse can be used without a null test, as rightClick is true only when it
    // exists.
    if (free && m_iHoveredRow >= 0 && rightClick) {
        ChatRoomView.SelectParticipant(0, m_iHoveredRow);
        ChatScreenNeighbours.OpenBuddyQuickMenu(m_pPanel->m_Position.x + right, QvGUI.m_pMouse->m_Position.y);
    }
    ChatRoomView.ReselectParticipant(0);
}

void CChatScreen_ChatRoom::UpdateToolTips() {
    if (!m_pPanel || !CanAct() || !InRoom()) return;
    if (m_pInput && m_pInput->IsMouseOver) SC::SetToolTip(m_pInput, m_apszTexts[eText_TipInput]);
    if (m_pClose && m_pClose->IsMouseOver) SC::SetToolTip(m_pClose, m_apszTexts[eText_TipClose]);
}

void CChatScreen_ChatRoom::UpdateWidgets() {
    if (!m_pPanel) return;
    if (InRoom()) ChatScreen.SetTabLabel(m_apszTexts[eText_Title]);
    if (!SC::IsOnScreen(m_Transition, CChatScreen::c_fHiddenX)) return;
    const bool active = ScreenManager.m_bNoModalDialog && ScreenManager.m_iMainScreen == CScreenManager::eScreen_Chat &&
                        InRoom() && ScreenManager.m_iOverlay == CScreenManager::eOverlay_None &&
                        m_Transition.m_fAlpha >= SC::c_fActingAlpha;
    m_pPanel->IsActive = active;
    const int32_t lines = ChatRoom.GetNumMessagesInSession(ChatRoom_c_iLobbySession);
    const int32_t count = ChatRoomView.m_aViews[0].iCount;
    // The pointer's side of c_fScrollSplitX, measured from the panel's left edge, decides which
    // bar gets the scroll input, so the two lists don't scroll together. Without a mouse it goes
    // to the chat lines.
    const bool left = !QvGUI.m_pMouse || QvGUI.m_pMouse->m_Position.x - m_pPanel->m_Position.x < c_fScrollSplitX;
    QvGUI.HandleScrollInput(m_pLinesBar, active && left, m_iVisibleRows, lines);
    QvGUI.HandleScrollInput(m_pParticipantsBar, active && !left, m_iVisibleRows, count);
    // The pairs are copies, but they hold pointers, so the writes reach the real bars. Both get
    // the same limits as the room list: a total of at least one page and a first row that stays in
    // range when people leave.
    for (auto [bar, total] : {std::pair{m_pLinesBar, lines}, std::pair{m_pParticipantsBar, count}}) {
        bar->m_iTotal = std::max(total, m_iVisibleRows);
        bar->m_iPage = m_iVisibleRows;
        bar->m_iFirst = std::clamp(bar->m_iFirst, 0, std::max(0, total - m_iVisibleRows));
    }
    const auto place = [&](QvStaticGraphInst* g, int32_t row) {
        // Counted from the participants' bar, not the lines' bar, since both selectors belong to
        // the participant list.
        const int32_t k = row - m_pParticipantsBar->m_iFirst;
        g->IsVisible = row >= 0 && row < count && k >= 0 && k < m_iVisibleRows;
        g->SetRect(c_fParticipantsX, c_fLinesY + c_fParticipantRowHeight * float(k), c_fParticipantsW,
                   c_fParticipantRowHeight);
    };
    place(m_pHover, m_iHoveredRow);
    place(m_pSelection, ChatRoomView.m_aViews[0].iSelected);
    m_pPanel->Update();
}

void CChatScreen_ChatRoom::Render() {
    // The InRoom test makes the room disappear at once when it is left, even though its transition
    // is still sliding out.
    if (!m_pPanel || m_Transition.m_fX <= CChatScreen::c_fHiddenX + 1.0f || !InRoom()) return;
    m_pPanel->Render();
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font) return;
    const int32_t alpha = AlphaOf(m_Transition);
    const float x = m_pPanel->m_Position.x, y = m_pPanel->m_Position.y;
    // The room's name and topic after their labels, drawn as text.
    SetUIGlyphFontStyle(c_fTextSize, c_fTextSize, AtAlpha(0xFFFFFF, alpha));
    // The value is read up to its terminator or size - 1 units, whichever comes first, and a null
    // label or value adds nothing. Each text is fitted into 340 units; the two start 360 apart,
    // which leaves a gap of 20.
    const auto labelled = [&](float at, const char16_t* label, const char16_t* value, size_t size) {
        std::u16string s = label ? label : u"";
        s += u" ";
        for (size_t i = 0; value && i + 1 < size && value[i]; ++i) s += value[i];
        font->RenderTextFitted_LeftJustified_Shadowed(x + at, y + 20, 340, s.c_str());
    };
    labelled(c_fLinesX, m_apszTexts[eText_RoomName], ChatRoom.GetSessionRoomName(ChatRoom_c_iLobbySession), 32);
    labelled(c_fLinesX + 360, m_apszTexts[eText_Topic], ChatRoom.GetSessionRoomTopic(ChatRoom_c_iLobbySession), 128);
    ChatRoomView.RenderLines(m_pPanel, &m_Transition, ChatRoom_c_iLobbySession, m_pLinesBar ? m_pLinesBar->m_iFirst : 0,
                             m_iVisibleRows, c_fLinesX, c_fLinesY, 20.0f, c_fLineHeight, float(c_iWrapWidth));
    ChatRoomView.RenderParticipantCount(0, m_pPanel, &m_Transition, c_fParticipantsX, 20.0f, c_fTextSize,
                                        AtAlpha(c_uParticipantColour, alpha));
    ChatRoomView.RenderParticipants(0, m_pPanel, &m_Transition, m_pParticipantsBar ? m_pParticipantsBar->m_iFirst : 0,
                                    m_iVisibleRows, c_fParticipantsX, c_fLinesY, c_fParticipantsW, c_fTextSize,
                                    c_fParticipantRowHeight, AtAlpha(c_uParticipantColour, alpha),
                                    AtAlpha(c_uSelectedColour, alpha));
    RenderUIFontText();
}

// ---------------------------------------------------------------- install

void InstallChatScreens() {
    FillScreenRecord(FrontEnd_ChatScreen, ChatScreen);
    SFrontEndRecord& screen = FrontEndObjects[FrontEnd_ChatScreen];
    // Assigned after the fill, so these two entries hold whatever the fill put there.
    screen.Roles[FrontEndRole_Deactivate] = [] { ChatScreen.Deactivate(); };
    screen.Roles[FrontEndRole_Reactivate] = [] { ChatScreen.Reactivate(); };
    // The screen manager shows and hides the two views itself; their other
    // roles run through the parent.
    FillCreatedRecord(FrontEnd_ChatScreen_ChatRoomList, ChatScreen_ChatRoomList);
    SFrontEndRecord& list = FrontEndObjects[FrontEnd_ChatScreen_ChatRoomList];
    list.Roles[FrontEndRole_Show] = [] { ChatScreen_ChatRoomList.Show(); };
    list.Roles[FrontEndRole_Hide] = [] { ChatScreen_ChatRoomList.Hide(); };
    FillCreatedRecord(FrontEnd_ChatScreen_ChatRoom, ChatScreen_ChatRoom);
    SFrontEndRecord& room = FrontEndObjects[FrontEnd_ChatScreen_ChatRoom];
    room.Roles[FrontEndRole_Show] = [] { ChatScreen_ChatRoom.Show(); };
    room.Roles[FrontEndRole_Hide] = [] { ChatScreen_ChatRoom.Hide(); };

    // The lambdas capture nothing and work on the global objects, so they can be kept in these
    // tables for as long as the program runs.
    ScreenManagerNeighbours.ScrollChatRoomListToLastRoom = [] { ChatScreen_ChatRoomList.ScrollToLastRoom(); };
    UserInterfaceNeighbours.NumberOfChatRooms = [] { return ChatRoom.GetNumRooms(); };
    LogInScreenNeighbours.RearmChatAutoJoin = [] { ChatScreen_ChatRoomList.RearmAutoJoin(); };
    // Brings the automatic join forward: the next acting Process takes the countdown from 0 to -1
    // and tries. Once the join has been done, this has no effect.
    ChatRoomNeighbours.OnRoomListArrived = [] { ChatScreen_ChatRoomList.m_iAutoJoinCountdown = 0; };
    ChatRoomViewNeighbours.ScrollChatRoomLines = [](int32_t lines) { ChatScreen_ChatRoom.ScrollLinesToEnd(lines); };
}
