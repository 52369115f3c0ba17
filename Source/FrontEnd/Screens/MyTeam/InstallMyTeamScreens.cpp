/*
 * Connects the my team screen and its tabs to the services that need them, by filling the screen's
 * record and several tables of callbacks. The callbacks capture nothing and read the global screen
 * objects when they are called, so they see the state of that moment and not of the installation.
 * Calls run both ways: server answers and notifications reach the tabs, while answers to dialog
 * questions and kit purchases lead to new operations.
 */
#include "FrontEnd/Screens/MyTeam/InstallMyTeamScreens.h"

#include <string>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/Screens/MyPlayer/InstallMyPlayerScreens.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_Challenges.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_General.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_Kit.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_Permissions.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_Players.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "Network/InstantMessages/InstantMessages.h"
#include "Network/Teams/TeamManager.h"
#include "Player/PlayerItemServices.h"
#include "Player/PlayerKit.h"

void InstallMyTeamScreens() {
    FillScreenRecord(FrontEnd_MyTeamScreen, MyTeamScreen);
    SFrontEndRecord& r = FrontEndObjects[FrontEnd_MyTeamScreen];
    // Assigned after FillScreenRecord, so that these three entries are the ones that stand.
    r.Roles[FrontEndRole_Relayout] = [] { MyTeamScreen.Relayout(); };
    r.Roles[FrontEndRole_Deactivate] = [] { MyTeamScreen.Deactivate(); };
    r.Roles[FrontEndRole_Reactivate] = [] { MyTeamScreen.Reactivate(); };

    ScreenManagerNeighbours.MyTeamScreenTab = [] { return MyTeamScreen.m_iTab; };
    SServerOperationScreens& s = ServerOperationScreens;
    s.MyTeamTab = [] { return MyTeamScreen.m_iTab; };
    // Only the index changes. The requests that CMyTeamScreen::Process queues when a tab button is
    // pressed are not made here.
    s.SetMyTeamTab = [](int32_t tab) { MyTeamScreen.m_iTab = tab; };
    // A log-in opens both screens on General and stamps the premium badge again.
    s.ResetRememberedTabs = [](int32_t badgeFrames) {
        ResetMyPlayerScreenAfterLogIn(badgeFrames);
        MyTeamScreen.m_iTab = CMyTeamScreen::eTab_General;
    };
    // Of the available items this screen takes up just the price of creating a team, shown on the
    // General tab.
    s.RebuildAvailableItems = [] { MyTeamScreen_General.UpdateCreateTeamPrice(); };
    // The tabs' answers and the team notifications.
    s.RebuildTeamPermissions = [] {
        MyTeamScreen_Permissions.ApplyPermissions();
        MyTeamScreen_Permissions.SelectLocalMember();
    };
    s.RebuildTeamMembers = [] { MyTeamScreen_Players.SelectLocalMember(); };
    // Instant messages and the team manager can each report a change to the members, and both lead
    // to the same refresh of the players tab.
    IMNeighbours.RefreshTeamScreen = [] { MyTeamScreen_Players.RefreshIfShown(); };
    TeamManagerNeighbours.RefreshTeamScreen = [] { MyTeamScreen_Players.RefreshIfShown(); };
    IMNeighbours.RefreshTeamPermissions = [] { MyTeamScreen_Permissions.RefreshIfShown(); };
    IMNeighbours.RefreshTeamInventory = [] { MyTeamScreen_Kit.RefreshTeamInventoryIfShown(); };
    IMNeighbours.RefreshChallengePage = [] { MyTeamScreen_Challenges.RefreshIfShown(); };
    // CMyTeamScreen::Process sets this countdown when a team's challenges are requested, and goes
    // through the table instead of writing to the tab.
    MyScreensNeighbours.SetChallengesRefreshCountdown = [](int32_t frames) {
        MyTeamScreen_Challenges.m_iRefreshCountdown = frames;
    };
    s.IsChallengesTabShown = [] {
        // Both tests are needed: m_iTab keeps its value while another main screen is up, so the
        // tab alone would still answer true there.
        return ScreenManager.m_iMainScreen == CScreenManager::eScreen_MyTeam &&
               MyTeamScreen.m_iTab == CMyTeamScreen::eTab_Challenges;
    };
    s.JoinCreatedChallengeGame = [] { MyTeamScreen_Challenges.JoinCreatedChallengeGame(); };
    MyScreensNeighbours.ApplyTeamKitItemsFromInventory = [] { PlayerKit.ApplyTeamKitItemsFromInventory(); };
    // The kit rules ask the kit tab; their warning's title and text are keys.
    SPlayerItemServices& items = PlayerItemServices;
    // Read at each call, so the kit rules follow the kit tab as the user moves between kits.
    items.KitBeingEdited = [] { return MyTeamScreen_Kit.m_iKit; };
    items.KitClashWarningTitle = [] { return "MTSKSTKH"; };
    items.KitClashWarningText = [] { return "MTSKSTKM"; };
    items.PurchaseKitItem = [](int32_t itemId, int32_t price) { MyTeamScreen_Kit.PurchaseKitItem(itemId, price); };
    items.QueueWarning = [](const char* title, const char* text) {
        // Widens a key char by char into UTF-16, which is right for plain ASCII keys such as
        // "MTSKSTKH" (8 chars, 8 units).
        const auto key = [](const char* k) { return std::u16string(k, k + std::char_traits<char>::length(k)); };
        // The temporary strings live until the end of the whole statement, so both c_str()
        // pointers stay valid during the lookups and the call.
        GeneralDialog.QueueWarning(MainFastFindString(key(title).c_str()), MainFastFindString(key(text).c_str()));
    };
    // The team questions' Yes and the incoming message's close (type 37).
    SGeneralDialogNeighbours& d = GeneralDialogNeighbours;
    d.QueueLeavingTeam = [] { ServerOperation.QueueLeavingTeam(); };
    d.QueueClosingTeam = [] { ServerOperation.QueueClosingTeam(); };
    // Queues nothing unless the play screen is the main screen.
    d.QueueRefreshingCurrentGameList = [] { RefreshCurrentGameListIfLobbyShown(); };
    d.QueueEvictingPlayerFromTeam = [](uint32_t id, const char16_t* name) {
        // The id arrives unsigned and the operation is given it signed; an id such as 7 is
        // unchanged by the cast.
        ServerOperation.QueueEvictingPlayerFromTeam(int32_t(id), name);
    };
    // The challenge questions' Yes brings the pending challenges.
    d.IsShowingCurrentChallenges = [] { return MyTeamScreen_Challenges.IsShowingPending(); };
    d.ShowCurrentChallenges = [] { MyTeamScreen_Challenges.ShowPending(); };
    // The id is compared with the current game's challenge first, so a message about some other
    // challenge leaves the user's game alone.
    IMNeighbours.ExitPreGameIfChallengeGame = [](int32_t id) { ExitPreGameIfChallengeGame(id); };
}
