/*
 * Runs the sliding buddy list, whose height on screen decides what it does: hidden, closed with
 * only its lower edge in use, or open with live rows. Animate moves it, UpdateWidgets counts the
 * groups, handles scrolling and calls LayoutRows, and Process tests clicks against the row
 * positions LayoutRows stored. Selection and chat target live in UserInterface as player ids with
 * matching row numbers; the ids are authoritative, and ReselectFromIds rebuilds the rows from
 * them. Render lays the rows out again before drawing text over the dialog.
 */
#include "FrontEnd/Buddies/BuddyListWindow.h"

#include <algorithm>
#include <string>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Buddies/BuddyQuickMenu.h"
#include "FrontEnd/ChatRoomView/ChatRoomView.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/ListCells.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvGUI/QvMouse.h"

CBuddyListWindow BuddyListWindow;

namespace {
namespace SC = ScreenContract;
using SM = CScreenManager;

constexpr float c_fHeadingSize = 24, c_fRowFont = 20;
// These thresholds fit the resting heights. Closed, at -297, is just below the acting limit of
// -296, so rows, scroll bar and Find Buddy are off while the heading still shows. Hidden, at -375,
// is under the drawing limit of -364, so nothing is drawn. Changing a resting height means
// checking all three.
constexpr float c_fActsAboveY = -296, c_fHeadingAboveY = -324, c_fDrawnAboveY = -364;
constexpr uint32_t c_uNoneColour = 0xFFC8C8C8, c_uHoverColour = 0x60FFFFFF;
constexpr int16_t c_iBuddyIcon = 20, c_iLocateBuddyIcon = 25;

using UIWidgets::Free;

int32_t AlphaOf(const QvGUITransition& t) { return int32_t(std::clamp(t.m_fAlpha, 0.0f, 255.0f)); }

// Creates the type into the caller's pointer and derives the texture names from one stem, as in
// stem plus "_Normal". The disabled texture fills the last two slots. On failure the pointer may
// already be set, and Destroy frees it.
bool LoadArrow(QvGraphButtonType*& type, const char* name, const char* stem) {
    const std::string s = stem;
    return QvGraphButton.CreateType(type, name) &&
           type->LoadTextureTypes((s + "_Normal").c_str(), (s + "_Hovered").c_str(), (s + "_Pressed").c_str(),
                                  (s + "_Disabled").c_str(), (s + "_Disabled").c_str()) &&
           type->LoadSoundTypes("UI/HoverOverButton", "UI/PressButton", "UI/UnpressButton");
}

// Visibility and enabling are tested before Fires, so a hidden or disabled arrow is not polled,
// hot key included.
bool Clicked(QvGraphButtonInst* b) { return b && b->IsVisible && b->IsEnabled && b->Fires(); }

} // namespace

CBuddyListWindow::EGroup CBuddyListWindow::GroupOf(const SBuddy& b) {
    // Unread outranks status, so an offline buddy with a message is listed under messages. Each
    // buddy falls in exactly one group, which LayoutRows relies on to place each row once.
    if (b.bUnread) return eGroup_Messages;
    return b.iStatus != 0 ? eGroup_Online : eGroup_Offline;
}

uint32_t CBuddyListWindow::MessageRowColour(bool online, int32_t blink) {
    // Counts 15 to 29 give the flash colour whatever the status; counts 0 to 14 show whether the
    // buddy is online.
    if (blink >= c_iBlinkHalf) return 0xFFFF9030;
    return online ? 0xFF10FF10 : 0xFF10FFFF;
}

bool CBuddyListWindow::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    // Any failure returns at once and leaves what was already created in the members, for Destroy
    // to free.
    if (!QvDialogBox.CreateType(m_pDialogType, "Buddy List") || !m_pDialogType->CreateInst(m_pDialog, "Buddy List"))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    d->SetRect(c_fX, c_fHiddenY, c_fWidth, c_fHeight);
    constexpr const char* c_szNormal = "UI/BuddyList/WindowNormal";
    constexpr const char* c_szFlashed = "UI/BuddyList/WindowFlashed";
    if (!QvStaticGraph.CreateType(m_apWindowTypes[0], "Buddy List Window Normal") ||
        !m_apWindowTypes[0]->LoadTextureTypes(c_szNormal, c_szNormal) ||
        !QvStaticGraph.CreateType(m_apWindowTypes[1], "Buddy List Window Flashed") ||
        !m_apWindowTypes[1]->LoadTextureTypes(c_szFlashed, c_szFlashed) ||
        !m_apWindowTypes[0]->CreateInst(m_pWindowNormal, "Buddy List Window Normal") ||
        !m_apWindowTypes[1]->CreateInst(m_pWindowFlashed, "Buddy List Window Flashed"))
        return false;
    // Both backgrounds cover the whole window, and UpdateWidgets makes exactly one of them
    // visible. They are added first, ahead of the other components.
    for (QvStaticGraphInst* g : {m_pWindowNormal, m_pWindowFlashed}) {
        g->SetRect(0, 0, c_fWidth, c_fHeight);
        if (!d->AddComponentInst(QvComponentKind_StaticGraph, g)) return false;
    }
    if (!f.CreateHeadingIconText(d, 32, 10, 194, c_iBuddyIcon, m_pHeading)) return false;
    for (QvStaticGraphInst*& s : m_apSeparators)
        if (!f.CreateSeparator(d, c_fRowX, 0, 171, 1, s)) return false;
    if (!f.CreateFaintSelector(d, m_pHover) || !f.CreateSelector(d, m_pSelector)) return false;
    m_pHover->m_uColour = c_uHoverColour;
    if (!LoadArrow(m_apArrowTypes[0], "Buddy List Dock", "UI/Component/BuddyListUpButton") ||
        !LoadArrow(m_apArrowTypes[1], "Buddy List Activate", "UI/Component/BuddyListDownButton") ||
        !m_apArrowTypes[0]->CreateInst(m_pDock, "Dock") || !m_apArrowTypes[1]->CreateInst(m_pActivate, "Activate"))
        return false;
    for (QvGraphButtonInst* b : {m_pDock, m_pActivate}) {
        // The two arrows occupy the same spot. UpdateWidgets shows Dock only when open and
        // Activate only when not, so they never compete for a click.
        b->SetRect(110, 458, 32, 22);
        // Without a mode a click never selects a button: only Dock's key would act.
        b->m_iMode = QvButtonMode_Transient;
        if (!d->AddComponentInst(QvComponentKind_GraphButton, b)) return false;
    }
    m_pDock->m_iHotKey1 = 27;
    if (!f.CreateLightOrangeRoundedTextButton(d, 52, 420, 150, c_iLocateBuddyIcon, m_pFindBuddy) ||
        !f.CreateLightOrangeVertScrollBar(d, 218, 43, 32, 380, m_pScrollBar) ||
        !QvSound.LoadType(m_pStartChatSound, "UI/StartBuddyChat") || !QvSound.LoadType(m_pMessageSound, "UI/BuddyMessage"))
        return false;
    // Without this the arrays would hold 0, which counts as a real position, and Process could hit
    // rows before the first layout.
    for (float& y : m_afBuddyY) y = c_fNoRow;
    for (float& y : m_afIgnoreY) y = c_fNoRow;
    FadeIn();
    return true;
}

void CBuddyListWindow::Destroy() {
    // Instances are freed before the types they were created from, and the dialog after the
    // components added to it.
    Free(m_pMessageSound);
    Free(m_pStartChatSound);
    Free(m_pScrollBar);
    Free(m_pFindBuddy);
    Free(m_pActivate);
    Free(m_pDock);
    for (QvGraphButtonType*& t : m_apArrowTypes) Free(t);
    Free(m_pSelector);
    Free(m_pHover);
    for (QvStaticGraphInst*& s : m_apSeparators) Free(s);
    Free(m_pHeading);
    Free(m_pWindowFlashed);
    Free(m_pWindowNormal);
    for (QvStaticGraphType*& t : m_apWindowTypes) Free(t);
    Free(m_pDialog);
    Free(m_pDialogType);
}

void CBuddyListWindow::FadeIn() {
    // Jumps to the hidden height without sliding. Alpha stays 255 in every state, since this
    // window is shown and hidden by position alone.
    m_bOpen = false;
    m_Transition.Set(c_fX, c_fHiddenY, 255);
}

void CBuddyListWindow::Localise() {
    if (m_pHeading && m_pHeading->m_pText) m_pHeading->m_pText->SetText(MainFastFindString(u"BLWSTBL"));
    UIWidgets::SetButtonLabel(m_pFindBuddy, u"BLWSTFB");
    static constexpr const char16_t* c_aszHeadings[eGroup_Count] = {u"BLWHMSG", u"BLWHON", u"BLWHOFF", u"BLWHIG"};
    // Headings are stored in EGroup order, so the key table above must follow the enum.
    for (int32_t g = 0; g < eGroup_Count; ++g) m_apszHeadings[g] = MainFastFindString(c_aszHeadings[g]);
    m_pszNone = MainFastFindString(u"BLWTNON");
    m_pszFindTip = MainFastFindString(u"BLWTTFB");
    m_pszOpenTip = MainFastFindString(u"BLWTTOP");
    m_pszCloseTip = MainFastFindString(u"BLWTTCL");
}

void CBuddyListWindow::Open() {
    m_bOpen = true;
    m_Transition.Start(SC::c_iDelay, SC::c_iSteps, c_fX, c_fOpenY, 255);
    // Opening takes input from the main screen; Close gives it back through Reactivate. Hide does
    // neither, so it leaves the screen's activation as it was.
    ScreenManager.DeactivateCurrentScreen(false);
}

void CBuddyListWindow::Close() {
    m_bOpen = false;
    m_Transition.Start(SC::c_iDelay, SC::c_iSteps, c_fX, c_fClosedY, 255);
    ScreenManager.Reactivate();
}

void CBuddyListWindow::Hide() {
    m_bOpen = false;
    m_Transition.Start(SC::c_iDelay, SC::c_iSteps, c_fX, c_fHiddenY, 255);
}

void CBuddyListWindow::Animate() {
    m_Transition.Update();
    if (!m_pDialog) return;
    m_pDialog->SetRect(m_Transition.m_fX, m_Transition.m_fY, c_fWidth, c_fHeight);
    m_pDialog->BaseCol = (uint32_t(AlphaOf(m_Transition)) << 24) | 0xFFFFFFu;
}

bool CBuddyListWindow::IsAnyOverlayOpen() const { return ScreenManager.m_iOverlay != SM::eOverlay_None; }

bool CBuddyListWindow::IsOtherOverlayOpen() const {
    // The buddy chat is exempt, so another buddy can be picked from the list while a chat is up.
    return IsAnyOverlayOpen() && ScreenManager.m_iOverlay != SM::eOverlay_BuddyChatRoom;
}

void CBuddyListWindow::ReselectFromIds() {
    CUserInterface& ui = UserInterface;
    // Rows shift when buddies are added or removed, while ids stay put. If the selected buddy
    // moves from row 4 to row 3, the id finds him again. An id of -1 means nothing is selected.
    ui.m_iSelectedBuddyRow = ui.m_iSelectedPlayerID == -1 ? -1 : BuddyList.FindBuddyByPlayerID(ui.m_iSelectedPlayerID);
    // The ignore list is searched only when no buddy matches, which covers a player who has moved
    // from one list to the other. An id found in neither leaves both rows at -1.
    if (ui.m_iSelectedBuddyRow == -1) {
        ui.m_iSelectedIgnoreRow = -1;
        for (int32_t i = 0; ui.m_iSelectedPlayerID != -1 && i < IgnoreList.GetCount(); ++i)
            if (IgnoreList.GetPlayerID(i) == ui.m_iSelectedPlayerID) ui.m_iSelectedIgnoreRow = i;
    }
    ui.m_iChatBuddyRow = ui.m_iChatBuddyID == -1 ? -1 : BuddyList.FindBuddyByPlayerID(ui.m_iChatBuddyID);
}

void CBuddyListWindow::Process() {
    CUserInterface& ui = UserInterface;
    // The arrows are handled before the height test below, because Activate has to work while the
    // window is closed and its rows are not live.
    if (Clicked(m_pDock)) Close();
    else if (Clicked(m_pActivate) && ScreenManager.m_iMainScreen != SM::eScreen_HalfTime &&
             ScreenManager.m_iMainScreen != SM::eScreen_FullTime)
        Open();
    if (!m_pDialog || IsOtherOverlayOpen() || Y() <= c_fActsAboveY) {
        // The rows are refreshed on this path too, since the lists can change while the window is
        // closed or covered.
        ReselectFromIds();
        return;
    }
    const int32_t previousHover = ui.m_iHoveredRow;
    ui.m_iHoveredRow = -1;
    QvMouseType* mouse = QvGUI.m_pMouse;
    const float dialogY = m_pDialog->m_Position.y;
    // Tests one row as a list of its own. The stored y is a screen position, so the dialog's y is
    // taken off: with the window at 125, a row at 203 is tested at 78. It returns true only on a
    // click, but sets the hovered row even without one.
    const auto hit = [&](float rowY, int32_t hoverIndex, int32_t& clicked) {
        clicked = -1;
        if (rowY == c_fNoRow) return false;
        const float top = rowY - dialogY;
        if (ui.UpdateListHoverSilent(m_pDialog, 23, 23 + 202, top, c_fRowHeight, nullptr, 1, 1))
            ui.m_iHoveredRow = hoverIndex;
        int32_t row = -1;
        if (!ui.GetClickedListRow(row, m_pDialog, 23, 23 + 202, top, c_fRowHeight, nullptr, 1, 1)) return false;
        // Gives 1 only if button 1 is held without button 0. Both together, or no mouse object,
        // count as an ordinary click.
        clicked = mouse && mouse->m_abHeld[1] && !mouse->m_abHeld[0] ? 1 : 0;
        return true;
    };
    const int32_t buddies = BuddyList.GetBuddyCount();
    for (int32_t i = 0; i < buddies; ++i) {
        int32_t button = -1;
        if (!hit(m_afBuddyY[i], i, button)) continue;
        const SBuddy* b = BuddyList.GetBuddyRecord(i);
        if (!b) continue;
        // The selection and its sound change only for a new row, but the click still goes on to
        // open the chat or the menu.
        if (i != ui.m_iSelectedBuddyRow) {
            ui.m_iSelectedBuddyRow = i;
            ui.m_iSelectedPlayerID = b->iPlayerID;
            ui.m_iSelectedIgnoreRow = -1;
            UICommon.PlayPressButtonSound();
        }
        if (button == 0) {
            // The id is stored with the row so that ReselectFromIds can follow this buddy when the
            // list changes.
            ui.m_iChatBuddyID = b->iPlayerID;
            ui.m_iChatBuddyRow = i;
            // With a chat room the overlay opens now; without one, a notification is queued for
            // that player and no overlay opens here.
            if (b->iChatRoomID != -1) {
                SChatParticipantView& view = ChatRoomView.m_aViews[0];
                SChatParticipant& p = view.aEntries[0];
                std::copy(b->szName, b->szName + 16, p.szName);
                // The field's last character is overwritten with the terminator, so a 16-character
                // name is cut to 15.
                p.szName[15] = 0;
                p.uPlayerID = uint32_t(b->iPlayerID);
                std::copy(b->szCountryCode, b->szCountryCode + 3, p.szCountryCode);
                std::copy(b->szSponsoredTeamCode, b->szSponsoredTeamCode + 3, p.szSponsoredTeamCode);
                p.iTeamID = b->team.iTeamID;
                // Entry 0 has just been filled with this buddy, so the count must be at least 1
                // before that entry is selected. A larger count is kept.
                view.iCount = std::max(view.iCount, 1);
                ChatRoomView.SelectParticipant(0, 0);
                ScreenManager.ShowBuddyChatOverlay();
            } else {
                ServerOperation.QueueSendingChatNotification(b->iPlayerID);
            }
        } else {
            BuddyQuickMenu.OpenForBuddy(m_pDialog->m_Position.x + 28, m_afBuddyY[i] + 20);
        }
    }
    const int32_t ignores = IgnoreList.GetCount();
    for (int32_t i = 0; i < ignores; ++i) {
        int32_t button = -1;
        // Buddies and ignored players share one hover index, with ignored rows after the buddies:
        // with 5 buddies, ignored row 2 is 7. UpdateWidgets undoes this by subtracting the buddy
        // count.
        if (!hit(m_afIgnoreY[i], buddies + i, button)) continue;
        ui.m_iSelectedPlayerID = IgnoreList.GetPlayerID(i);
        ui.m_iSelectedIgnoreRow = i;
        // Only one of the two selected rows may be set, because the selector prefers the buddy row
        // whenever it is not -1.
        ui.m_iSelectedBuddyRow = -1;
        UICommon.PlayPressButtonSound();
        if (button == 1) BuddyQuickMenu.OpenForIgnored(m_pDialog->m_Position.x + 28, m_afIgnoreY[i] + 20);
    }
    // The sound plays on reaching a different row, not while resting on one or on leaving the
    // list.
    if (ui.m_iHoveredRow != previousHover && ui.m_iHoveredRow >= 0)
        UICommon.PlayUISound(CUICommon::eSound_MovedCursor);
    if (m_pFindBuddy && m_pFindBuddy->IsVisible && m_pFindBuddy->IsEnabled && m_pFindBuddy->Fires()) {
        SC::ReportButtonPress("BuddyListWindow", "Find Buddy");
        ScreenManager.ShowFindBuddyOverlay();
    }
    // Clicks above may have changed the ids, so the rows are brought back into line with them
    // before anything else reads them.
    ReselectFromIds();
}

void CBuddyListWindow::UpdateToolTips() {
    if (m_pFindBuddy && m_pFindBuddy->IsMouseOver && !IsOtherOverlayOpen() && Y() > c_fActsAboveY)
        SC::SetToolTip(m_pFindBuddy, m_pszFindTip);
    if (m_pActivate && m_pActivate->IsMouseOver) SC::SetToolTip(m_pActivate, m_pszOpenTip);
    if (m_pDock && m_pDock->IsMouseOver) SC::SetToolTip(m_pDock, m_pszCloseTip);
}

int32_t CBuddyListWindow::SelectedGroup() const {
    if (const SBuddy* b = BuddyList.GetBuddyRecord(UserInterface.m_iSelectedBuddyRow)) return GroupOf(*b);
    // With no buddy selected this still returns a valid group, so the result can index the
    // selector colours directly.
    return eGroup_Ignored;
}

void CBuddyListWindow::LayoutRows() {
    const int32_t first = m_pScrollBar ? m_pScrollBar->m_iFirst : 0;
    const float top = Y() + c_fBandTop, bottom = Y() + c_fBandBottom;
    // A row must fit in the band whole or it is dropped. With the window open at 125 the band runs
    // from 177 to 525, so the lowest y a 19-high row can have is 506.
    const auto inBand = [&](float y) { return y >= top && y + c_fRowHeight <= bottom ? y : c_fNoRow; };
    float at = top - float(first) * c_fRowHeight;
    const int32_t buddies = BuddyList.GetBuddyCount();
    for (int32_t g = 0; g < eGroup_Count; ++g) {
        m_afHeadingY[g] = inBand(at);
        float row = at + 26;
        int32_t members = 0;
        if (g == eGroup_Ignored) {
            for (int32_t i = 0; i < IgnoreList.GetCount(); ++i, ++members, row += c_fRowHeight)
                m_afIgnoreY[i] = inBand(row);
        } else {
            for (int32_t i = 0; i < buddies; ++i) {
                const SBuddy* b = BuddyList.GetBuddyRecord(i);
                // The list is scanned once per group, so rows keep BuddyList order within a group
                // while their y is stored under the buddy's own index.
                if (!b || GroupOf(*b) != g) continue;
                m_afBuddyY[i] = inBand(row);
                row += c_fRowHeight;
                ++members;
            }
        }
        m_afEmptyY[g] = members == 0 ? inBand(row) : c_fNoRow;
        // An empty group still takes one row for its placeholder text, which is why UpdateWidgets
        // adds the empty groups to the line count.
        if (members == 0) row += c_fRowHeight;
        if (g < 3) m_afSeparatorY[g] = inBand(row + 3);
        // From a heading at 177, three rows start at 203, 222 and 241, the separator is at 263 and
        // the next heading at 270.
        at = row + 3 + 7;
    }
}

void CBuddyListWindow::UpdateWidgets() {
    if (!m_pDialog) return;
    CUserInterface& ui = UserInterface;
    for (int32_t& c : m_aiCounts) c = 0;
    bool unread = false;
    for (int32_t i = 0; i < BuddyList.GetBuddyCount(); ++i)
        if (const SBuddy* b = BuddyList.GetBuddyRecord(i)) {
            ++m_aiCounts[GroupOf(*b)];
            unread = unread || b->bUnread;
        }
    m_aiCounts[eGroup_Ignored] = IgnoreList.GetCount();
    const bool acting = Y() > c_fActsAboveY;
    const bool overlay = IsAnyOverlayOpen();
    m_pFindBuddy->IsVisible = m_pScrollBar->IsVisible = acting;
    // Any overlay disables these, the buddy chat included. Dock shares hot key 27 with the chat's
    // Close button, and being disabled keeps it from answering while the chat is up.
    m_pFindBuddy->IsEnabled = m_pDock->IsEnabled = m_pActivate->IsEnabled = !overlay;
    m_pDock->IsVisible = m_bOpen;
    m_pActivate->IsVisible = !m_bOpen && ScreenManager.m_iMainScreen != SM::eScreen_LogIn;
    // The chat overlay keeps the list active, matching Process, which goes on handling rows
    // beneath it.
    const bool active = (ScreenManager.m_bNoModalDialog && !overlay) ||
                        ScreenManager.m_iOverlay == SM::eOverlay_BuddyChatRoom;
    m_pDialog->IsActive = active;
    const int32_t empties = int32_t(m_aiCounts[0] == 0) + int32_t(m_aiCounts[1] == 0) + int32_t(m_aiCounts[2] == 0) +
                            int32_t(m_aiCounts[3] == 0);
    // With 15 buddies, 4 ignored players and one empty group this gives 4 + 15 + 7 + 1 = 27 lines,
    // of which 19 fit on a page.
    const int32_t lines = m_aiCounts[3] + BuddyList.GetBuddyCount() + 7 + empties;
    QvGUI.HandleScrollInput(m_pScrollBar, active && m_pDialog->IsMouseOver, c_iVisibleLines, lines);
    m_pScrollBar->m_iTotal = std::max(lines, c_iVisibleLines);
    m_pScrollBar->m_iPage = c_iVisibleLines;
    // Comes after the scroll input, so the rows use the new first line, and before the markers
    // below, which read the stored positions.
    LayoutRows();
    const float dialogY = m_pDialog->m_Position.y;
    // Turns a stored screen y into one relative to the dialog, starting one unit above the row. A
    // row outside the band hides the marker.
    const auto place = [&](QvStaticGraphInst* g, float rowY) {
        g->IsVisible = rowY != c_fNoRow;
        g->SetRect(23, rowY - 1 - dialogY, 180, 23);
    };
    const int32_t hovered = ui.m_iHoveredRow, buddies = BuddyList.GetBuddyCount();
    place(m_pHover, hovered < 0 ? c_fNoRow : hovered < buddies ? RowY(hovered) : IgnoreRowY(hovered - buddies));
    // Process can return early and leave an old hovered row in place, so the mouse must also be
    // over the dialog.
    m_pHover->IsVisible = m_pHover->IsVisible && m_pDialog->IsMouseOver;
    place(m_pSelector, ui.m_iSelectedBuddyRow >= 0 ? RowY(ui.m_iSelectedBuddyRow) : IgnoreRowY(ui.m_iSelectedIgnoreRow));
    m_pSelector->m_uColour = c_auSelectorColours[SelectedGroup()];
    for (int32_t s = 0; s < 3; ++s) {
        m_apSeparators[s]->IsVisible = m_afSeparatorY[s] != c_fNoRow && acting;
        m_apSeparators[s]->SetRect(c_fRowX, m_afSeparatorY[s] - dialogY, 171, 1);
    }
    const bool heading = Y() > c_fHeadingAboveY;
    m_pHeading->m_pIcon->IsVisible = m_pHeading->m_pText->IsVisible = heading;
    // Only a window that is not open flashes, because an open one shows the unread rows
    // themselves.
    m_bFlashed = !m_bOpen && unread && m_iBlink >= c_iBlinkHalf;
    m_pWindowNormal->IsVisible = !m_bFlashed;
    m_pWindowFlashed->IsVisible = m_bFlashed;
    // Runs 0 to 29 and wraps, one step per call whether the window is open or not. The chat
    // overlay's notice reads the same counter.
    if (++m_iBlink >= c_iBlinkFrames) m_iBlink = 0;
    m_pDialog->Update();
}

void CBuddyListWindow::Render() {
    if (!m_pDialog || Y() <= c_fDrawnAboveY) return;
    m_pDialog->Render();
    // A closed window stops here: its frame, heading and arrow are drawn with the dialog, but no
    // rows.
    if (Y() <= c_fActsAboveY) return;
    // Laid out again so the text follows the window's current y and list contents, not those of
    // the last UpdateWidgets.
    LayoutRows();
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font) return;
    const int32_t alpha = AlphaOf(m_Transition);
    const float x = m_pDialog->m_Position.x;
    const CUserInterface& ui = UserInterface;
    for (int32_t g = 0; g < eGroup_Count; ++g) {
        if (m_afHeadingY[g] != c_fNoRow) {
            SetUIGlyphFontStyle(c_fHeadingSize, c_fHeadingSize, ColourAtAlpha(0xFFFFFFFF, alpha));
            // The headings are null until Localise has run, so an empty string stands in.
            font->RenderTextFitted_LeftJustified_Shadowed(x + c_fRowX, m_afHeadingY[g], 136,
                                                          m_apszHeadings[g] ? m_apszHeadings[g] : u"");
            if (m_aiCounts[g] > 0) {
                SetUIGlyphFontStyle(c_fHeadingSize, c_fHeadingSize,
                                    ColourAtAlpha(c_auHeadingCountColours[g], alpha));
                // Kept in a local so that the characters stay alive until the text call returns.
                const std::u16string count = UICommon.FormatGroupedNumber(m_aiCounts[g]);
                font->RenderText_RightJustified_Shadowed(x + 200, m_afHeadingY[g], count.c_str());
            }
        }
        if (m_afEmptyY[g] != c_fNoRow) {
            SetUIGlyphFontStyle(c_fRowFont, c_fRowFont, ColourAtAlpha(c_uNoneColour, alpha));
            font->RenderTextFitted_LeftJustified_Shadowed(x + c_fRowX, m_afEmptyY[g], c_fRowWidth, m_pszNone);
        }
    }
    RenderUIFontText();
    for (int32_t i = 0; i < BuddyList.GetBuddyCount(); ++i) {
        const SBuddy* b = BuddyList.GetBuddyRecord(i);
        // Skips rows scrolled out of the band, as well as indices without a record, whose stored
        // position LayoutRows does not refresh.
        if (!b || m_afBuddyY[i] == c_fNoRow) continue;
        const EGroup g = GroupOf(*b);
        const uint32_t colour = g == eGroup_Messages ? MessageRowColour(b->iStatus != 0, m_iBlink)
                                : g == eGroup_Online ? 0xFF10FF10
                                                     : 0xFFFF3030;
        DrawParticipantListRow(x + c_fRowX, m_afBuddyY[i], c_fRowWidth, alpha, b->szName, b->szCountryCode,
                               b->szSponsoredTeamCode, b->team.iTeamID >= 0, i == ui.m_iSelectedBuddyRow,
                               0xFFFFFFFF, colour);
    }
    for (int32_t i = 0; i < IgnoreList.GetCount(); ++i) {
        if (m_afIgnoreY[i] == c_fNoRow) continue;
        const SIgnoredPlayer* p = IgnoreList.GetRecord(i);
        if (!p) continue;
        // Ignored players have a single fixed colour, and their index is compared with the ignore
        // row, not with the combined hover index.
        DrawParticipantListRow(x + c_fRowX, m_afIgnoreY[i], c_fRowWidth, alpha, p->szName, p->szCountryCode,
                               p->szSponsoredTeamCode, p->team.iTeamID >= 0, i == ui.m_iSelectedIgnoreRow,
                               0xFFFFFFFF, 0xFFFFFF10);
    }
    RenderUIFontText();
}
