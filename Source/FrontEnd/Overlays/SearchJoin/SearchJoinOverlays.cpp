/*
 * Runs the overlays that search for buddies and chat rooms, ask for a room's or game's password,
 * and create a chat room. In each, Process acts on button presses, UpdateWidgets settles what is
 * enabled and where list highlights sit before the dialog updates, and Render draws on top of the
 * dialog. Both list overlays keep their hovered and selected rows in UserInterface, so each Show
 * resets them. A private room picked in the room search travels to the password overlay through
 * UserInterface's selected chat room. Create has to succeed before the frame methods use the
 * widgets, which many of them do without a null check.
 */
#include "FrontEnd/Overlays/SearchJoin/SearchJoinOverlays.h"

#include <algorithm>
#include <cstring>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Bars/ChatRoomTopicTexts.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/Lobby/GameOverlayParts.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/ListCells.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Network/Buddies/BuddyList.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/LogIn/LogIn.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"

SFindBuddyOverlayNeighbours FindBuddyOverlayNeighbours;
CFindBuddyOverlay FindBuddyOverlay;
CFindChatRoomOverlay FindChatRoomOverlay;
CJoinChatRoomPasswordOverlay JoinChatRoomPasswordOverlay;
CJoinGamePasswordOverlay JoinGamePasswordOverlay;
CNewChatRoomOverlay NewChatRoomOverlay;

namespace {

namespace SC = ScreenContract;
using namespace ModalOverlayParts;
using UIWidgets::Free;
using UIWidgets::SetButtonLabel;
using SM = CScreenManager;

// Alpha is the top byte; the own name is grey because it cannot be selected.
constexpr uint32_t c_uWhite = 0xFFFFFFFF, c_uSelected = 0xFF008000, c_uOwnName = 0xFFA0A0A0;
constexpr int32_t c_iNameUnits = 17; // 16 and the terminator
// Also the size of the local password buffers, so CopyText keeps at most 15 characters and the
// terminator.
constexpr int32_t c_iPasswordUnits = 16;

// The list's scroll bar, hover and selection highlights for the frame.
void PlaceList(QvVertScrollBarInst* bar, QvStaticGraphInst* hover, QvStaticGraphInst* selection, bool active,
               int32_t rows, int32_t count, float x, float top, float rowHeight, float width) {
    // Scroll input may move the first row, so it is handled before the clamp below.
    QvGUI.HandleScrollInput(bar, active, rows, count);
    bar->m_iTotal = std::max(count, rows);
    bar->m_iPage = rows;
    // The last page stays full: with 20 results and 9 rows the first row stops at 11, and with 3
    // results the inner max holds it at 0.
    bar->m_iFirst = std::clamp(bar->m_iFirst, 0, std::max(0, count - rows));
    const auto place = [&](QvStaticGraphInst* g, int32_t row) {
        // The row's place on the visible page: with the first row at 4, row 6 gives k = 2 and sits
        // two row heights below the top. A row of -1, past the count or scrolled off the page
        // hides its highlight.
        const int32_t k = row - bar->m_iFirst;
        g->IsVisible = row >= 0 && row < count && k >= 0 && k < rows;
        g->SetRect(x, top + rowHeight * float(k) - 2, width, 23);
    };
    place(hover, UserInterface.m_iHoveredRow);
    place(selection, UserInterface.m_iSelectedRow);
}

// Hovered and clicked rows; the clicked one when a fresh click fell on a row.
bool ClickedRow(const QvDialogBoxInst* d, QvVertScrollBarInst* bar, float x, float w, float top, float rowHeight,
                int32_t rows, int32_t count, int32_t& row) {
    // The hover is refreshed on each call, click or not. The list functions take a right edge, so
    // the width is added to x; both calls must get the same bounds for hover and click to agree on
    // a row.
    UserInterface.UpdateListHover(d, x, x + w, top, rowHeight, bar, rows, count);
    return UserInterface.GetClickedListRow(row, d, x, x + w, top, rowHeight, bar, rows, count);
}

// Focuses or unfocuses this box alone; a caller that wants it to be the sole focused box clears
// the others first.
void ClearTyped(QvEditBoxInst* box, bool focus) {
    if (!box) return;
    box->SetText(u"");
    box->HasFocus = focus;
}

} // namespace

// ---------------------------------------------------------------- room search

char16_t RoomSearch::Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

// True when the text occurs anywhere in the name, ignoring the case of A to Z only: "chat" finds
// "MyChatRoom". Both are cut to c_iUnits units first. An empty text is found in every name, so
// searching with nothing typed lists all rooms that pass the topic filter. A null name counts as
// empty.
bool RoomSearch::NameMatches(const char16_t* name, const char16_t* text) {
    char16_t n[c_iUnits + 1], t[c_iUnits + 1];
    CopyText(n, name);
    CopyText(t, text);
    for (char16_t& c : n) c = Lower(c);
    for (char16_t& c : t) c = Lower(c);
    return std::u16string_view(n).find(std::u16string_view(t)) != std::u16string_view::npos;
}

// Walks the rooms in list order and writes the indices of the matching ones; entries of out past
// count are left as they were. The indices refer to the room list as it stands now, so they go
// stale when that list changes.
RoomSearch::EOutcome RoomSearch::Find(const char16_t* text, int32_t topic, int32_t (&out)[c_iMaxMatches],
                                      int32_t& count) {
    count = 0;
    const char16_t* topicText = ChatRoomTopicTexts.Text(topic);
    for (int32_t i = 0; i < ChatRoom.GetNumRooms(); ++i) {
        if (!NameMatches(ChatRoom.GetRoomName(i), text)) continue;
        // Topic 0 lets every topic through. Otherwise the room's topic must equal the topic's text
        // exactly, case included, and a missing text compares as an empty one.
        if (topic != 0) {
            char16_t roomTopic[128];
            CopyText(roomTopic, ChatRoom.GetRoomTopic(i));
            if (std::u16string_view(roomTopic) != std::u16string_view(topicText ? topicText : u"")) continue;
        }
        // Checked before the write, so out cannot overrun. Exactly c_iMaxMatches matches still
        // count as Found; one more gives TooMany, with the first c_iMaxMatches kept in out.
        if (count == c_iMaxMatches) return EOutcome::TooMany;
        out[count++] = i;
    }
    return count == 0 ? EOutcome::NoneFound : EOutcome::Found;
}

// ---------------------------------------------------------------- find buddy

CFindBuddyOverlay::CFindBuddyOverlay()
    : CModalOverlay({SM::eOverlay_FindBuddy, eDialog_DarkGreenOpaque, 341, 199, 342, 370, eIcon_LocateBuddy,
                     u"FBOSTFB", false}) {}

// The chain stops at the first widget that fails. Those already made stay in their members, where
// Destroy can free them.
bool CFindBuddyOverlay::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!CreateDialog()) return false;
    QvDialogBoxInst* d = m_pDialog;
    const bool ok = f.CreateGreenPanel(d, 32, 112, 250, 198, m_pPanel) && f.CreateFaintSelector(d, m_pHover) &&
                    f.CreateSelector(d, m_pSelection) &&
                    f.CreateTopLabelledEditBox(d, 32, 72, 172, m_pName, c_iNameUnits) &&
                    f.CreateDarkBlueRoundedTextButton(d, 212, 66, 102, eIcon_LocateBuddy, m_pSearch) &&
                    f.CreateDarkBlueVertScrollBar(d, 282, 112, 32, 199, m_pScrollBar) &&
                    f.CreateDarkBlueRoundedTextButton(d, 32, 320, 136, eIcon_Cancel, m_pCancel) &&
                    f.CreateDarkBluePointedRightTextButton(d, 174, 320, 140, eIcon_AddBuddy, m_pAddBuddy);
    if (!ok) return false;
    // Key codes: 13 is Enter, 27 is Escape.
    m_pSearch->m_iHotKey1 = 13;
    m_pCancel->m_iHotKey1 = 27;
    return true;
}

// Frees in the reverse of the order of creation, so the dialog goes after the widgets that were
// made on it.
void CFindBuddyOverlay::Destroy() {
    Free(m_pAddBuddy);
    Free(m_pCancel);
    Free(m_pScrollBar);
    Free(m_pSearch);
    Free(m_pName);
    Free(m_pSelection);
    Free(m_pHover);
    Free(m_pPanel);
    DestroyDialog();
}

// Opens with an empty result list but leaves the typed name in the box.
void CFindBuddyOverlay::Show() {
    FadeShow();
    // Focus is a flag on each box, so the others are cleared before this one is set; otherwise two
    // boxes could hold it.
    QvEditBox.ClearFocus();
    if (m_pName) m_pName->HasFocus = true;
    BuddyList.ClearMatches();
    // These rows are shared with the room search and could still hold its last values.
    UserInterface.m_iHoveredRow = -1;
    UserInterface.m_iSelectedRow = -1;
}

void CFindBuddyOverlay::Hide() {
    FadeHide();
    // A closed overlay must not keep the typing focus.
    if (m_pName) m_pName->HasFocus = false;
}

// Keeps pointers to the found texts rather than looking them up each frame, so it has to run again
// when the language changes.
void CFindBuddyOverlay::Localise() {
    LocaliseHeading();
    SetBoxLabel(m_pName, u"FBOSTBN");
    SetButtonLabel(m_pSearch, u"FBOTBSE");
    SetButtonLabel(m_pCancel, u"FBOTBCA");
    SetButtonLabel(m_pAddBuddy, u"FBOTBAB");
    m_pszNone = MainFastFindString(u"FBOTNON");
    // The order is the one UpdateToolTips indexes: name, search, cancel, add buddy.
    const char16_t* keys[4] = {u"FBOTTBN", u"FBOTTSE", u"FBOTTCA", u"FBOTTAB"};
    for (int32_t i = 0; i < 4; ++i) m_apszTips[i] = MainFastFindString(keys[i]);
}

// Clamped so that no row below this count can index past the list's maximum, whatever number the
// list reports.
int32_t CFindBuddyOverlay::ResultCount() { return std::clamp(BuddyList.GetMatchCount(), 0, BuddyList_c_iMaxMatches); }

// Gives an empty name for a row outside the results, so callers may pass -1 for no selection.
void CFindBuddyOverlay::ResultName(int32_t row, char16_t (&out)[17]) {
    out[0] = 0;
    if (row < 0 || row >= ResultCount()) return;
    char16_t field[16];
    // The name may fill all 16 units with no terminator, so it is copied as raw units and read
    // with a bound. A full name puts the zero at out[16], which is why out has 17.
    std::memcpy(field, BuddyList.GetMatchDetail(row).szName, sizeof field);
    int32_t n = 0;
    for (; n < 16 && field[n]; ++n) out[n] = field[n];
    out[n] = 0;
}

// Exact comparison, case included, after cutting the own name to 16 units.
bool CFindBuddyOverlay::IsOwnName(const char16_t* name) {
    char16_t own[17];
    CopyText(own, LogIn.GetUserName());
    return std::u16string_view(own) == std::u16string_view(name);
}

// True only when the selection really changes, which is what Process uses to decide on the click
// sound. The player's own name is refused, so it can never reach Add Buddy.
bool CFindBuddyOverlay::SelectRow(int32_t row) {
    char16_t name[17];
    ResultName(row, name);
    if (row < 0 || row >= ResultCount() || IsOwnName(name) || row == UserInterface.m_iSelectedRow) return false;
    UserInterface.m_iSelectedRow = row;
    return true;
}

void CFindBuddyOverlay::Process() {
    if (!IsVisible()) return;
    if (Pressed(m_pSearch, "FindBuddyOverlay", "Search")) {
        ServerOperation.QueueFindingBuddy(m_pName->m_pText);
        // Row numbers mean nothing once new results arrive, so the selection and the scroll
        // position start over.
        UserInterface.m_iSelectedRow = -1;
        m_pScrollBar->m_iFirst = 0;
    }
    if (Pressed(m_pCancel, "FindBuddyOverlay", "Cancel")) ScreenManager.CloseFindBuddyOverlay();
    if (Pressed(m_pAddBuddy, "FindBuddyOverlay", "Add Buddy")) {
        char16_t name[17];
        // A selection that no longer fits the results gives an empty name here, not an out of
        // range read.
        ResultName(UserInterface.m_iSelectedRow, name);
        FindBuddyOverlayNeighbours.RequestAddBuddy(name);
    }
    // List clicks count only while this is the open overlay with no modal dialog above it;
    // otherwise a click meant for that dialog could select a row beneath.
    if (!IsActive()) return;
    int32_t row = -1;
    if (ClickedRow(m_pDialog, m_pScrollBar, c_fListX, c_fListW, c_fListTop, c_fRowHeight, c_iRows, ResultCount(), row) &&
        SelectRow(row))
        UICommon.PlayPressButtonSound();
}

void CFindBuddyOverlay::UpdateToolTips() {
    if (!IsVisible()) return;
    Tip(m_pName, m_apszTips[0]);
    Tip(m_pSearch, m_apszTips[1]);
    Tip(m_pCancel, m_apszTips[2]);
    Tip(m_pAddBuddy, m_apszTips[3]);
}

void CFindBuddyOverlay::UpdateWidgets() {
    if (!IsVisible()) return;
    const int32_t count = ResultCount();
    // Results can shrink under a selection: row 5 with 3 results left becomes -1. This comes
    // before the button's state, which depends on it.
    if (UserInterface.m_iSelectedRow >= count) UserInterface.m_iSelectedRow = -1;
    m_pAddBuddy->IsEnabled = UserInterface.m_iSelectedRow >= 0;
    // The highlights and the scroll range are set before UpdateDialog, so the widgets update with
    // this frame's values.
    PlaceList(m_pScrollBar, m_pHover, m_pSelection, IsActive(), c_iRows, count, c_fListX, c_fListTop, c_fRowHeight,
              244);
    UpdateDialog();
}

void CFindBuddyOverlay::Render() {
    if (!IsVisible()) return;
    BeginRender();
    const int32_t count = ResultCount();
    // Also the state right after Show, before anything has been searched for.
    if (count == 0) {
        if (QvGlyphFontInst* font = Font(16, c_uWhite); font && m_pszNone)
            font->RenderText_LeftJustified_Shadowed(X() + 50, Y() + c_fListTop, m_pszNone);
    }
    for (int32_t k = 0; k < c_iRows; ++k) {
        const int32_t row = m_pScrollBar->m_iFirst + k;
        if (row >= count) break;
        char16_t name[17];
        ResultName(row, name);
        const char* code = BuddyList.GetMatchDetail(row).szCountryCode;
        // Builds a terminated two-letter code from the result's first two characters. When the
        // first is zero the second is not read, and the code is empty.
        const char country[3] = {code[0], code[0] ? code[1] : char(0), 0};
        const float y = Y() + c_fListTop + c_fRowHeight * float(k);
        const bool selected = row == UserInterface.m_iSelectedRow;
        DrawCountryListCell(X() + 50, y, 24, Alpha(), country, u"", false);
        // The font is asked for again on each row because the colour differs from row to row. The
        // own name's grey wins over the selection colour.
        QvGlyphFontInst* font = Font(16, IsOwnName(name) ? c_uOwnName : selected ? c_uSelected : c_uWhite);
        if (!font) continue;
        // The selected row sits on the highlight and is drawn without a shadow.
        if (selected)
            font->RenderTextFitted_LeftJustified_Plain(X() + 78, y, 186, name);
        else
            font->RenderTextFitted_LeftJustified_Shadowed(X() + 78, y, 186, name);
    }
    EndRender();
}

// ---------------------------------------------------------------- find chat room

CFindChatRoomOverlay::CFindChatRoomOverlay()
    : CModalOverlay({SM::eOverlay_FindChatRoom, eDialog_DarkGreenOpaque, 261, 204, 501, 360, eIcon_LocateBuddy,
                     u"FCOSTFC", false}) {}

bool CFindChatRoomOverlay::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!CreateDialog()) return false;
    QvDialogBoxInst* d = m_pDialog;
    // The name box takes c_iUnits characters and a terminator, the same length that NameMatches
    // compares, so nothing typed is cut off in the search.
    const bool ok = f.CreateGreenPanel(d, 18, 54, m_Look.fWidth - 36, 94, m_apPanels[0]) &&
                    f.CreateGreenPanel(d, 22, 155, 428, 149, m_apPanels[1]) && f.CreateFaintSelector(d, m_pHover) &&
                    f.CreateSelector(d, m_pSelection) &&
                    f.CreateLabelledEditBox(d, 163, 64, 310, 140, m_pName, RoomSearch::c_iUnits + 1) &&
                    f.CreateDarkBlueHorizSpinner(d, 163, 108, 144, 140, m_pTopic) &&
                    f.CreateDarkBlueRoundedTextButton(d, 330, 102, 140, eIcon_LocateBuddy, m_pSearch) &&
                    f.CreateDarkBlueVertScrollBar(d, 450, 155, 32, 150, m_pScrollBar) &&
                    f.CreateDarkBlueRoundedTextButton(d, 100, 312, 146, eIcon_Cancel, m_pCancel) &&
                    f.CreateDarkBluePointedRightTextButton(d, 254, 312, 146, eIcon_LogIn, m_pJoin);
    if (!ok) return false;
    m_pSearch->m_iHotKey1 = 13;
    m_pCancel->m_iHotKey1 = 27;
    return true;
}

void CFindChatRoomOverlay::Destroy() {
    Free(m_pJoin);
    Free(m_pCancel);
    Free(m_pScrollBar);
    Free(m_pSearch);
    Free(m_pTopic);
    Free(m_pName);
    Free(m_pSelection);
    Free(m_pHover);
    for (QvStaticGraphInst*& p : m_apPanels) Free(p);
    DestroyDialog();
}

// Opens with no matches, while the typed name and the topic filter keep their last values.
void CFindChatRoomOverlay::Show() {
    FadeShow();
    QvEditBox.ClearFocus();
    if (m_pName) m_pName->HasFocus = true;
    SyncSpinner(m_pTopic, m_iTopicFilter, 0, 2, 0, 2);
    // Search only reads the room list already held, so a fresh one is asked for as the overlay
    // opens.
    ChatRoom.RequestRoomList();
    UserInterface.m_iSelectedChatRoom = -1;
    m_iMatches = 0;
    UserInterface.m_iHoveredRow = -1;
    UserInterface.m_iSelectedRow = -1;
}

void CFindChatRoomOverlay::Hide() {
    FadeHide();
    if (m_pName) m_pName->HasFocus = false;
}

void CFindChatRoomOverlay::Localise() {
    LocaliseHeading();
    SetBoxLabel(m_pName, u"FCOSTRN");
    if (m_pTopic) SetBoxLabel(m_pTopic->m_pEditBox, u"FCOSTTO");
    SetButtonLabel(m_pSearch, u"FCOTBSE");
    SetButtonLabel(m_pCancel, u"FCOTBCA");
    SetButtonLabel(m_pJoin, u"FCOTBJR");
    // Join uses 0 as its title and 1 to 3 for a full room, no selection and no matches. Search
    // uses 4 as its title and 5 and 6 for too many and none found; Render shows 7 in an empty
    // list. Keep this order when adding texts.
    const char16_t* texts[8] = {u"JCABJCR", u"JCABRAF", u"JCABSRJ", u"JCABNRA",
                                u"FCABFCR", u"FCABTMM", u"FCABNMF", u"FCOTNON"};
    for (int32_t i = 0; i < 8; ++i) m_apszTexts[i] = MainFastFindString(texts[i]);
    const char16_t* tips[5] = {u"FCOTTCF", u"FCOTTSC", u"FCOTTCT", u"FCOTTCD", u"FCOTTJC"};
    for (int32_t i = 0; i < 5; ++i) m_apszTips[i] = MainFastFindString(tips[i]);
}

// Replaces the previous matches. With too many, the warning is shown and the first c_iMaxMatches
// still fill the list.
void CFindChatRoomOverlay::Search() {
    const RoomSearch::EOutcome outcome = RoomSearch::Find(m_pName->m_pText, m_iTopicFilter, m_aiMatches, m_iMatches);
    // The names as they were found: the list may change under the matches.
    for (int32_t i = 0; i < m_iMatches; ++i) CopyText(m_aszMatchNames[i], ChatRoom.GetRoomName(m_aiMatches[i]));
    if (outcome == RoomSearch::EOutcome::TooMany) GeneralDialog.QueueWarning(m_apszTexts[4], m_apszTexts[5]);
    if (outcome == RoomSearch::EOutcome::NoneFound) GeneralDialog.QueueWarning(m_apszTexts[4], m_apszTexts[6]);
    // The old row would point at a different room among the new matches.
    UserInterface.m_iSelectedRow = -1;
    m_pScrollBar->m_iFirst = 0;
}

// Checks run from the cheapest reason to refuse to the actual join, and the first that applies
// decides the result. The first three refusals queue a warning.
CFindChatRoomOverlay::EJoin CFindChatRoomOverlay::Join() {
    const char16_t* title = m_apszTexts[0];
    const int32_t row = UserInterface.m_iSelectedRow;
    if (m_iMatches == 0) {
        GeneralDialog.QueueWarning(title, m_apszTexts[3]);
        return EJoin::NoMatches;
    }
    const int32_t room = row >= 0 && row < m_iMatches ? m_aiMatches[row] : -1;
    // The stored index came from an earlier search, and the room list may have become shorter
    // since, so it is checked against the current count. No selected row gives -1 and ends here
    // too.
    if (room < 0 || room >= ChatRoom.GetNumRooms()) {
        GeneralDialog.QueueWarning(title, m_apszTexts[2]);
        return EJoin::NoSelection;
    }
    // Set before the private check, because the password overlay reads its room from here.
    UserInterface.m_iSelectedChatRoom = room;
    if (ChatRoom.GetNumUsersInRoom(room) >= ChatRoom.GetMaxUsersInRoom()) {
        GeneralDialog.QueueWarning(title, m_apszTexts[1]);
        return EJoin::Full;
    }
    // The join is not made here: the password overlay makes it once a password has been entered.
    if (ChatRoom.IsRoomPrivate(room)) {
        ScreenManager.ShowJoinChatRoomPasswordOverlay();
        return EJoin::Private;
    }
    // Refused without a warning; the lobby session has to be free before another room is joined.
    if (ChatRoom.IsSessionActive(ChatRoom_c_iLobbySession)) return EJoin::SessionInUse;
    ChatRoom.JoinRoom(ChatRoom_c_iLobbySession, room, u"");
    return EJoin::Join;
}

void CFindChatRoomOverlay::Process() {
    if (!IsVisible()) return;
    if (Pressed(m_pSearch, "FindChatRoomOverlay", "Search")) Search();
    if (Pressed(m_pCancel, "FindChatRoomOverlay", "Cancel")) ScreenManager.CloseFindChatRoomOverlay();
    // The outcome is not needed here, since Join queues its own warnings.
    if (Pressed(m_pJoin, "FindChatRoomOverlay", "Join")) Join();
    if (!IsActive()) return;
    int32_t row = -1;
    if (ClickedRow(m_pDialog, m_pScrollBar, c_fListX, c_fListW, c_fListTop, c_fRowHeight, c_iRows, m_iMatches, row) &&
        row >= 0 && row < m_iMatches && row != UserInterface.m_iSelectedRow) {
        UserInterface.m_iSelectedRow = row;
        UICommon.PlayPressButtonSound();
    }
}

void CFindChatRoomOverlay::UpdateToolTips() {
    if (!IsVisible()) return;
    Tip(m_pName, m_apszTips[0]);
    Tip(m_pSearch, m_apszTips[1]);
    if (m_pTopic) Tip(m_pTopic->m_pFirstArrow, m_apszTips[2]);
    if (m_pTopic) Tip(m_pTopic->m_pSecondArrow, m_apszTips[2]);
    Tip(m_pCancel, m_apszTips[3]);
    Tip(m_pJoin, m_apszTips[4]);
}

void CFindChatRoomOverlay::UpdateWidgets() {
    if (!IsVisible()) return;
    // A new search may leave fewer matches than the selected row, so this is settled before the
    // join button and the highlights use it.
    if (UserInterface.m_iSelectedRow >= m_iMatches) UserInterface.m_iSelectedRow = -1;
    m_pJoin->IsEnabled = UserInterface.m_iSelectedRow >= 0;
    PlaceList(m_pScrollBar, m_pHover, m_pSelection, IsActive(), c_iRows, m_iMatches, c_fListX, c_fListTop,
              c_fRowHeight, 422);
    // The filter goes into the spinner, the dialog's update lets the arrows change it, and the new
    // value is read back afterwards, held to 0..2. Reading it before the update would miss this
    // frame's change.
    SyncSpinner(m_pTopic, m_iTopicFilter, 0, 2, 0, 2);
    UpdateDialog();
    m_iTopicFilter = std::clamp(m_pTopic->m_iValue, 0, 2);
    // The spinner's own text is blanked because Render draws the topic's name in its place.
    if (m_pTopic->m_pEditBox) m_pTopic->m_pEditBox->SetText(u"");
}

void CFindChatRoomOverlay::Render() {
    if (!IsVisible()) return;
    BeginRender();
    if (QvGlyphFontInst* font = Font(16, c_uWhite)) {
        font->RenderTextFitted_PointCentred_Shadowed(X() + 255, Y() + 111, 128, ChatRoomTopicTexts.Text(m_iTopicFilter));
        if (m_iMatches == 0 && m_apszTexts[7])
            font->RenderText_LeftJustified_Shadowed(X() + 40, Y() + c_fListTop, m_apszTexts[7]);
    }
    for (int32_t k = 0; k < c_iRows; ++k) {
        const int32_t row = m_pScrollBar->m_iFirst + k;
        if (row >= m_iMatches) break;
        const bool selected = row == UserInterface.m_iSelectedRow;
        QvGlyphFontInst* font = Font(16, selected ? c_uSelected : c_uWhite);
        if (!font) break;
        const float y = Y() + c_fListTop + c_fRowHeight * float(k);
        // Drawn from the names copied at search time, so the list stays readable even if the rooms
        // change meanwhile.
        if (selected)
            font->RenderText_LeftJustified_Plain(X() + 40, y, m_aszMatchNames[row]);
        else
            font->RenderText_LeftJustified_Shadowed(X() + 40, y, m_aszMatchNames[row]);
    }
    EndRender();
}

// ---------------------------------------------------------------- the password overlays

CPasswordOverlay::CPasswordOverlay(const SLook& look, const SKeys& keys, bool green, const char* name)
    : CModalOverlay(look), m_Keys(keys), m_bGreenButtons(green), m_szName(name) {}

bool CPasswordOverlay::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!CreateDialog()) return false;
    QvDialogBoxInst* d = m_pDialog;
    // The two overlays differ only in button colour; position, size, icons and hot keys are the
    // same for both.
    const bool ok =
        f.CreateLabelledPasswordEditBox(d, 160, 64, 224, 140, m_pPassword, c_iPasswordUnits) &&
        (m_bGreenButtons ? f.CreateGreenRoundedTextButton(d, 64, 108, 140, eIcon_Cancel, m_pCancel) &&
                               f.CreateGreenPointedRightTextButton(d, 216, 108, 140, eIcon_LogIn, m_pJoin)
                         : f.CreateDarkBlueRoundedTextButton(d, 64, 108, 140, eIcon_Cancel, m_pCancel) &&
                               f.CreateDarkBluePointedRightTextButton(d, 216, 108, 140, eIcon_LogIn, m_pJoin));
    if (!ok) return false;
    m_pCancel->m_iHotKey1 = 27;
    m_pJoin->m_iHotKey1 = 13;
    // Run once here so that the new box does not have to wait for the relayout role to be called.
    Relayout();
    return true;
}

void CPasswordOverlay::Destroy() {
    Free(m_pJoin);
    Free(m_pCancel);
    Free(m_pPassword);
    DestroyDialog();
}

// The previous password is wiped on each opening, so it does not carry over to another room or
// game.
void CPasswordOverlay::Show() {
    FadeShow();
    QvEditBox.ClearFocus();
    ClearTyped(m_pPassword, true);
}

void CPasswordOverlay::Hide() {
    FadeHide();
    if (m_pPassword) m_pPassword->HasFocus = false;
}

void CPasswordOverlay::Localise() {
    LocaliseHeading();
    SetButtonLabel(m_pCancel, m_Keys.pszCancel);
    SetButtonLabel(m_pJoin, m_Keys.pszJoin);
    SetBoxLabel(m_pPassword, m_Keys.pszPassword);
    // Process reads 0 and 1 as the warning's title and text; UpdateToolTips reads 2 to 4 for the
    // password box, join and cancel.
    const char16_t* keys[5] = {m_Keys.pszWarningTitle, m_Keys.pszWarningText, m_Keys.pszPasswordTip, m_Keys.pszJoinTip,
                               m_Keys.pszCancelTip};
    for (int32_t i = 0; i < 5; ++i) m_apszTexts[i] = MainFastFindString(keys[i]);
}

// Shared by both password overlays; the Join called here is the one that each of them defines.
// Neither branch closes the overlay.
void CPasswordOverlay::Process() {
    if (!IsVisible()) return;
    if (Pressed(m_pJoin, m_szName, "Join")) {
        char16_t password[c_iPasswordUnits];
        CopyText(password, m_pPassword->m_pText);
        // An empty password is stopped with a warning, so Join gets at least one character.
        if (password[0] == 0)
            GeneralDialog.QueueWarning(m_apszTexts[0], m_apszTexts[1]);
        else
            Join(password);
    }
    // Closes by the look's own id, which lets one method serve both overlays.
    if (Pressed(m_pCancel, m_szName, "Cancel")) ScreenManager.CloseOverlay(m_Look.iOverlay);
}

void CPasswordOverlay::UpdateToolTips() {
    if (!IsVisible()) return;
    Tip(m_pPassword, m_apszTexts[2]);
    Tip(m_pJoin, m_apszTexts[3]);
    Tip(m_pCancel, m_apszTexts[4]);
}

void CPasswordOverlay::Render() {
    if (!IsVisible()) return;
    BeginRender();
    EndRender();
}

// The false picks the dark blue buttons; the name at the end is the one button presses are
// reported under.
CJoinChatRoomPasswordOverlay::CJoinChatRoomPasswordOverlay()
    : CPasswordOverlay({SM::eOverlay_JoinChatRoomPassword, eDialog_DarkGreenTransparent, 302, 302, 420, 164,
                        eIcon_PrivateChatRoom, u"JROSTJC", false},
                       {u"JROTBCA", u"JROTBJR", u"JROSTPW", u"JCABJCR", u"JCABEPW", u"JCTTPW", u"JCTTJR", u"JCTTCA"},
                       false, "JoinChatRoomPasswordOverlay") {}

// The room was chosen before this overlay opened and the list may have changed while the password
// was typed, so the index is checked again. A bad index or a lobby session in use returns without
// a message.
void CJoinChatRoomPasswordOverlay::Join(const char16_t* password) {
    const int32_t room = UserInterface.m_iSelectedChatRoom;
    if (room < 0 || room >= ChatRoom.GetNumRooms() || ChatRoom.IsSessionActive(ChatRoom_c_iLobbySession)) return;
    ChatRoom.JoinRoom(ChatRoom_c_iLobbySession, room, password);
}

// The true picks the green buttons.
CJoinGamePasswordOverlay::CJoinGamePasswordOverlay()
    : CPasswordOverlay({SM::eOverlay_JoinGamePassword, eDialog_DarkBlueTransparent, 302, 302, 420, 164,
                        eIcon_PrivateGame, u"JGOSTJG", false},
                       {u"JGOTBCA", u"JGOTBJG", u"JGOSTPW", u"JGABJGA", u"JGABEPW", u"JGTTPW", u"JGTTJG", u"JGTTCA"},
                       true, "JoinGamePasswordOverlay") {}

// A spectator's join waits for a subscription check, while a player's is queued at once for the
// selected game.
void CJoinGamePasswordOverlay::Join(const char16_t* password) {
    if (UserInterface.m_bJoinAsSpectator) {
        // The pending action and the password are stored before the check is queued, so both are
        // in place when it completes. The local password buffer in Process is gone by then, hence
        // the copy.
        ServerOperationScreens.SetPendingAction(CUserInterface::c_iPendingJoinGame);
        CopyText(UserInterface.m_szJoinPassword, password);
        ServerOperation.QueueValidatingIsSubscribingPlayer(1);
    } else {
        ServerOperation.QueueJoiningGame(UserInterface.m_iSelectedGame, password, false);
    }
}

// ---------------------------------------------------------------- new chat room

CNewChatRoomOverlay::CNewChatRoomOverlay()
    : CModalOverlay({SM::eOverlay_NewChatRoom, eDialog_DarkGreenOpaque, 270, 210, 482, 347, eIcon_ChatRoom,
                     u"NCOSTNC", false}) {}

bool CNewChatRoomOverlay::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!CreateDialog()) return false;
    QvDialogBoxInst* d = m_pDialog;
    // The name box takes 16 characters and the password box 15, matching the buffers that Process
    // copies into.
    const bool ok = f.CreateGreenPanel(d, 18, 54, m_Look.fWidth - 36, 227, m_pPanel) &&
                    f.CreateLabelledEditBox(d, 200, 76, 254, 160, m_pName, c_iNameUnits) &&
                    f.CreateDarkBlueHorizSpinner(d, 200, 126, 144, 160, m_pTopic) &&
                    f.CreateDarkBlueCheckBox(d, 200, 174, 160, m_pPrivate) &&
                    f.CreateLabelledPasswordEditBox(d, 200, 226, 254, 160, m_pPassword, c_iPasswordUnits) &&
                    f.CreateDarkBlueRoundedTextButton(d, 90, 292, 146, eIcon_Cancel, m_pCancel) &&
                    f.CreateDarkBlueRoundedTextButton(d, 246, 292, 146, eIcon_Accept, m_pCreate);
    if (!ok) return false;
    m_pCancel->m_iHotKey1 = 27;
    m_pCreate->m_iHotKey1 = 13;
    Relayout();
    return true;
}

void CNewChatRoomOverlay::Destroy() {
    Free(m_pCreate);
    Free(m_pCancel);
    Free(m_pPassword);
    Free(m_pPrivate);
    Free(m_pTopic);
    Free(m_pName);
    Free(m_pPanel);
    DestroyDialog();
}

// The last typed name and topic stay. Unticking the private box makes the next UpdateWidgets empty
// and disable the password.
void CNewChatRoomOverlay::Show() {
    FadeShow();
    QvEditBox.ClearFocus();
    if (m_pPrivate) m_pPrivate->IsChecked = false;
    if (m_pName) m_pName->HasFocus = true;
    // Topics run from 1 here: 0 means any topic in the search and cannot be given to a new room.
    SyncSpinner(m_pTopic, m_iTopic, 1, 2, 1, 2);
    if (m_pPassword) m_pPassword->HasFocus = false;
}

// The spinner holds an edit box of its own, so three boxes have to give up the focus.
void CNewChatRoomOverlay::Hide() {
    FadeHide();
    for (QvEditBoxInst* b : {m_pName, m_pPassword})
        if (b) b->HasFocus = false;
    if (m_pTopic && m_pTopic->m_pEditBox) m_pTopic->m_pEditBox->HasFocus = false;
}

void CNewChatRoomOverlay::Localise() {
    LocaliseHeading();
    SetBoxLabel(m_pName, u"NCOSTRN");
    if (m_pTopic) SetBoxLabel(m_pTopic->m_pEditBox, u"NCOSTTO");
    if (m_pPrivate && m_pPrivate->m_pLabel) m_pPrivate->m_pLabel->SetText(MainFastFindString(u"NCOSTPR"));
    SetBoxLabel(m_pPassword, u"NCOSTPW");
    SetButtonLabel(m_pCancel, u"NCOTBCA");
    SetButtonLabel(m_pCreate, u"NCOTBCR");
    // The same order as in UpdateToolTips; the spinner's two arrows have separate tips, at 1 and
    // 2.
    const char16_t* tips[7] = {u"NCOTTRN", u"NCOTTPT", u"NCOTTNT", u"NCOTTPR", u"NCOTTPW", u"NCOTTCA", u"NCOTTCR"};
    for (int32_t i = 0; i < 7; ++i) m_apszTips[i] = MainFastFindString(tips[i]);
}

void CNewChatRoomOverlay::Process() {
    if (!IsVisible()) return;
    if (Pressed(m_pCreate, "NewChatRoomOverlay", "Create")) {
        char16_t name[c_iNameUnits], password[c_iPasswordUnits];
        CopyText(name, m_pName->m_pText);
        // A public room is created with an empty password whatever the box still holds.
        CopyText(password, m_pPrivate->IsChecked ? m_pPassword->m_pText : u"");
        m_iTopic = std::clamp(m_iTopic, 1, 2);
        // The same rule that enables the button in UpdateWidgets, applied to the copied texts: a
        // name is required, and a password too when the room is private. Otherwise the press does
        // nothing.
        if (name[0] && (!m_pPrivate->IsChecked || password[0]))
            ChatRoom.CreateRoom(ChatRoom_c_iLobbySession, name, ChatRoomTopicTexts.Text(m_iTopic), password);
    }
    if (Pressed(m_pCancel, "NewChatRoomOverlay", "Cancel")) ScreenManager.CloseNewChatRoomOverlay();
}

void CNewChatRoomOverlay::UpdateToolTips() {
    if (!IsVisible()) return;
    Tip(m_pName, m_apszTips[0]);
    if (m_pTopic) Tip(m_pTopic->m_pFirstArrow, m_apszTips[1]);
    if (m_pTopic) Tip(m_pTopic->m_pSecondArrow, m_apszTips[2]);
    Tip(m_pPrivate, m_apszTips[3]);
    Tip(m_pPassword, m_apszTips[4]);
    Tip(m_pCancel, m_apszTips[5]);
    Tip(m_pCreate, m_apszTips[6]);
}

void CNewChatRoomOverlay::UpdateWidgets() {
    if (!IsVisible()) return;
    const bool isPrivate = m_pPrivate->IsChecked;
    m_pPassword->IsEnabled = isPrivate;
    // Unticking private hands the focus from the password box to the name box, so typing continues
    // somewhere useful. The focus is tested before it is cleared, or the hand-over would never
    // happen.
    if (!isPrivate) {
        if (m_pPassword->HasFocus) m_pName->HasFocus = true;
        m_pPassword->HasFocus = false;
        // The text is reset only when there is something to remove, not on each frame of a public
        // room.
        if (m_pPassword->m_iLength > 0 || (m_pPassword->m_pText && m_pPassword->m_pText[0])) m_pPassword->SetText(u"");
    }
    const bool named = m_pName->m_pText && m_pName->m_pText[0];
    const bool passworded = m_pPassword->m_pText && m_pPassword->m_pText[0];
    // Comes after the clearing above, so a password just removed no longer counts.
    m_pCreate->IsEnabled = named && (!isPrivate || passworded);
    // Key 9 is Tab. It swaps between the two boxes only while the room is private, since the
    // password box is disabled otherwise.
    if (IsActive() && isPrivate && QvGUI.LastKey == 9 && (m_pName->HasFocus || m_pPassword->HasFocus)) {
        // Read once before either flag is written; testing the name box again after the first
        // assignment would give the opposite answer.
        const bool toPassword = m_pName->HasFocus;
        m_pName->HasFocus = !toPassword;
        m_pPassword->HasFocus = toPassword;
        // The key is used up before UpdateDialog, so the widgets do not see the same Tab and act
        // on it again.
        QvGUI.LastKey = 0;
    }
    // The same round trip as in the room search: topic into the spinner, update, value read back,
    // here held to 1..2.
    SyncSpinner(m_pTopic, m_iTopic, 1, 2, 1, 2);
    UpdateDialog();
    m_iTopic = std::clamp(m_pTopic->m_iValue, 1, 2);
    if (m_pTopic->m_pEditBox) m_pTopic->m_pEditBox->SetText(u"");
}

void CNewChatRoomOverlay::Render() {
    if (!IsVisible()) return;
    BeginRender();
    // Draws the topic's name over the spinner, whose own text UpdateWidgets keeps blank.
    if (QvGlyphFontInst* font = Font(16, c_uWhite))
        font->RenderTextFitted_PointCentred_Shadowed(X() + 292, Y() + 129, 128, ChatRoomTopicTexts.Text(m_iTopic));
    EndRender();
}
