/*
 * Connects the buddy dialog, list window, quick menus and chat overlay to the rest of the front
 * end by storing functions in shared tables. The front end object records get the functions for
 * creating, updating and drawing, and the Neighbours tables let screens, services and server
 * operations reach the windows without including their headers. Nothing is created or opened here;
 * the stored functions act on the global objects when they are called, and read the selection at
 * that moment.
 */
#include "FrontEnd/Buddies/InstallBuddyWindows.h"

#include "FrontEnd/Bars/MenuBar.h"
#include "FrontEnd/Buddies/BuddyChatOverlay.h"
#include "FrontEnd/Buddies/BuddyListWindow.h"
#include "FrontEnd/Buddies/BuddyQuickMenu.h"
#include "FrontEnd/Buddies/BuddySystemDialog.h"
#include "FrontEnd/ChatRoomView/ChatRoomView.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
#include "FrontEnd/Overlays/SearchJoin/SearchJoinOverlays.h"
#include "FrontEnd/Screens/Chat/ChatScreen.h"
#include "FrontEnd/Screens/MyPlayer/MyScreensCommon.h"
#include "FrontEnd/Screens/Rankings/RankingsScreen.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Network/Buddies/BuddyList.h"
#include "Network/Chat/ChatRoom.h"
#include "QvSystem/QvGUI/QvQuickMenu.h"

// Each lambda captures nothing and names a global object, so no state is tied to this call, and
// calling it again would store the same functions.
void InstallBuddyWindows() {
    SFrontEndRecord& dialog = FrontEndObjects[FrontEnd_BuddySystemDialog];
    dialog.Create = [] { return BuddySystemDialog.Create(); };
    dialog.Roles[FrontEndRole_Destroy] = [] { BuddySystemDialog.Destroy(); };
    dialog.Roles[FrontEndRole_Localise] = [] { BuddySystemDialog.Localise(); };
    dialog.Roles[FrontEndRole_Relayout] = [] { BuddySystemDialog.Relayout(); };
    // Process is what moves the dialog's queue on and reads the answers. Without this role,
    // requests would pile up until the queue was full.
    dialog.Roles[FrontEndRole_Process] = [] { BuddySystemDialog.Process(); };
    dialog.Roles[FrontEndRole_UpdateWidgets] = [] { BuddySystemDialog.UpdateWidgets(); };
    dialog.Roles[FrontEndRole_Render] = [] { BuddySystemDialog.Render(); };

    SFrontEndRecord& window = FrontEndObjects[FrontEnd_BuddyListWindow];
    window.Create = [] { return BuddyListWindow.Create(); };
    window.Roles[FrontEndRole_Destroy] = [] { BuddyListWindow.Destroy(); };
    window.Roles[FrontEndRole_Localise] = [] { BuddyListWindow.Localise(); };
    window.Roles[FrontEndRole_FadeIn] = [] { BuddyListWindow.FadeIn(); };
    window.Roles[FrontEndRole_Hide] = [] { BuddyListWindow.Hide(); };
    window.Roles[FrontEndRole_Animate] = [] { BuddyListWindow.Animate(); };
    window.Roles[FrontEndRole_Process] = [] { BuddyListWindow.Process(); };
    window.Roles[FrontEndRole_UpdateToolTips] = [] { BuddyListWindow.UpdateToolTips(); };
    window.Roles[FrontEndRole_UpdateWidgets] = [] { BuddyListWindow.UpdateWidgets(); };
    window.Roles[FrontEndRole_Render] = [] { BuddyListWindow.Render(); };

    SFrontEndRecord& menu = FrontEndObjects[FrontEnd_BuddyQuickMenu];
    menu.Create = [] { return BuddyQuickMenu.Create(); };
    menu.Roles[FrontEndRole_Destroy] = [] { BuddyQuickMenu.Destroy(); };
    menu.Roles[FrontEndRole_Localise] = [] { BuddyQuickMenu.Localise(); };
    menu.Roles[FrontEndRole_UpdateWidgets] = [] { BuddyQuickMenu.UpdateWidgets(); };
    menu.Roles[FrontEndRole_Render] = [] { BuddyQuickMenu.Render(); };

    FillScreenRecord(FrontEnd_BuddyChatOverlay, BuddyChatOverlay);

    // The online services' alerts and the operations' screens.
    BuddyListNeighbours.QueueBuddyAlert = [](int32_t kind, const char16_t* name, int32_t playerId) {
        // The kind is used as the dialog's type unchanged, so the senders' numbers must match
        // types 1 to 13; another value is dropped when its turn comes.
        BuddySystemDialog.Queue(kind, name, playerId);
    };
    ServerOperationScreens.QueueBuddyRequestSentNotice = [](const char16_t* name) {
        BuddySystemDialog.QueueRequestSentNotice(name);
    };
    // Gives -1 once a dialog answer has cleared the buddy selection, so users of this must allow
    // for having no row.
    ServerOperationScreens.SelectedBuddy = [] { return UserInterface.m_iSelectedBuddyRow; };
    UserInterfaceNeighbours.IsBuddySystemDialogOpen = [] { return BuddySystemDialog.IsOpen(); };

    ScreenManagerNeighbours.OpenBuddyListWindow = [] { BuddyListWindow.Open(); };
    ScreenManagerNeighbours.CloseBuddyListWindow = [] { BuddyListWindow.Close(); };
    ScreenManagerNeighbours.IsBuddyListWindowOpen = [] { return BuddyListWindow.IsOpen(); };

    // Text typed to an offline buddy goes as an instant message.
    ChatRoomNeighbours.BuddyChatWindowBuddy = [](int32_t* buddy) {
        const int32_t row = UserInterface.m_iChatBuddyRow;
        // A negative session means that the overlay shows no chat. The function then returns false
        // and leaves *buddy as it was, so the caller may use the value only after true.
        if (!buddy || BuddyChatOverlay.ShownSession() < 0) return false;
        *buddy = row;
        return true;
    };
    ChatRoomViewNeighbours.BuddyChatOverlaySession = [] { return BuddyChatOverlay.ShownSession(); };
    ChatRoomViewNeighbours.BuddyChatOverlaySound = [] { return BuddyChatOverlay.Sound(); };
    ChatRoomViewNeighbours.BuddyListMessageSound = [] { return BuddyListWindow.MessageSound(); };
    ChatRoomViewNeighbours.BuddyListFirstMessageSound = [] { return BuddyListWindow.FirstMessageSound(); };
    // The argument is ignored: whatever count is passed, the overlay goes to its newest lines.
    ChatRoomViewNeighbours.ScrollBuddyChatLines = [](int32_t) { BuddyChatOverlay.ScrollToNewestLines(); };

    // Asks the GUI system about all quick menus, not just the seven buddy menus that
    // BuddyQuickMenu.IsAnyOpen covers.
    MenuBarNeighbours.IsQuickMenuOpen = [] { return QvQuickMenu.IsAnyInstOpen(); };
    FindBuddyOverlayNeighbours.RequestAddBuddy = [](const char16_t* name) { BuddySystemDialog.RequestAddBuddy(name); };
    ChatScreenNeighbours.IsQuickMenuOpen = [] { return QvQuickMenu.IsAnyInstOpen(); };
    ChatScreenNeighbours.OpenBuddyQuickMenu = [](float x, float y) {
        const SChatParticipant* p = ChatRoomView.GetSelectedParticipant(0);
        // With no participant selected both flags are false, so the menu still opens but with
        // adding and ignoring disabled. For a selected buddy who is not ignored the flags are
        // false and true, and ignoring leads to the question about ignoring a buddy.
        BuddyQuickMenu.OpenForChatRoomUser(x, y, p && CanAddAsBuddy(p->szName), p && CanIgnore(p->szName));
    };
    RankingsScreenNeighbours.OpenRankingsPlayerMenu = [](float x, float y, bool allTime) {
        const SChatParticipant* p = ChatRoomView.GetSelectedParticipant(0);
        // The allTime flag becomes playerLevels, so the player levels item is enabled only when
        // the caller passes true for it.
        BuddyQuickMenu.OpenForRankedPlayer(x, y, p && CanAddAsBuddy(p->szName), p && CanIgnore(p->szName), allTime);
    };
    RankingsScreenNeighbours.OpenRankingsTeamMenu = [](float x, float y) { BuddyQuickMenu.OpenForRankedTeam(x, y); };
    MyScreensNeighbours.OpenTeamMemberMenu = [](float x, float y) {
        // Team members are read from participant list 0, the same list Subject uses for this menu.
        // The two must agree, or the flags would describe one player and the action would hit
        // another.
        const SChatParticipant* p = ChatRoomView.GetSelectedParticipant(0);
        BuddyQuickMenu.OpenForTeamMember(x, y, p && CanAddAsBuddy(p->szName), p && CanIgnore(p->szName));
    };
}
