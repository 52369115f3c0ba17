/*
 * Connects the team and inventory objects to the rest of the game. It hands them the master
 * client, then fills the hook tables through which log-in, network operations, game log, earnings
 * and player items reach them. The hooks capture nothing and look up the global objects when
 * called, so they return current data, not a snapshot from install time.
 */
#include "Network/Teams/TeamsInstall.h"

#include "Game/Earnings/GameEarnings.h"
#include "Network/GamePlayLog/GamePlayLog.h"
#include "Network/Inventory/Inventory.h"
#include "Network/LogIn/LogIn.h"
#include "Network/MasterClient/MasterClient.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Network/NetworkOperations/NetworkOperation.h"
#include "Network/Teams/TeamManager.h"
#include "Player/PlayerItemServices.h"
#include "Team/TeamServices.h"

namespace {

// Shared by the player and team item lists. An index outside the list returns false and leaves the
// three outputs unwritten.
bool AvailableEntry(const CAvailableItems& items, int32_t i, int32_t& id, int32_t& type, int32_t& price) {
    if (i < 0 || i >= items.GetNumItems()) return false;
    id = items.GetItemID(i);
    type = items.GetItemType(i);
    price = items.GetItemPrice(i);
    return true;
}

} // namespace

// The pointer is only passed on, so the client must outlive its use by these objects. The
// persistent listeners are not started here; that is StartListeners' job.
void InstallTeamsAndInventory(CMasterClient* client) {
    TeamManager.SetMasterClient(client);
    FindTeam.SetMasterClient(client);
    TeamInfo.SetMasterClient(client);
    ReplayStore.SetMasterClient(client);
    PlayerInventory.SetMasterClient(client);
    TeamInventory.SetMasterClient(client);
    AvailableItems.SetMasterClient(client);
    AvailableTeamItems.SetMasterClient(client);

    TeamManagerNeighbours.ReportEvent = [](const char* category, const char* text, int32_t value) {
        // Forwards through the master client's table at call time, so a reporter put there later
        // is used too.
        MasterClientNeighbours.ReportEvent(category, text, value);
    };
    NetworkOperationNeighbours.SetTeamKit = [](const uint8_t* kit) { TeamManager.TakePushedKit(kit); };
    NetworkOperationNeighbours.TeamItemPurchased = [](int32_t value, int32_t item, uint8_t type) {
        TeamInventory.TakePurchase(value, item, type);
    };
    LogInNeighbours.TakeLogInTeams = [](const uint8_t* reply, uint32_t length, int32_t playerId) {
        TeamManager.TakeLogInTeams(reply, length, playerId);
    };
    // Clears the local record only; unlike a successful leave or close, it sends no team change to
    // chat.
    LogInNeighbours.ResetCurrentTeam = [] { TeamManager.ClearTeam(); };

    NetworkGameNeighbours.TeamID = [](bool viewed) { return TeamManager.GetTeamID(viewed); };
    NetworkGameNeighbours.LocalLifetimeEarnings = [] { return PlayerInventory.GetLifetimeEarnings(); };
    // For the game log, `away` selects the viewed team and false the player's own.
    GamePlayLogNeighbours.TeamId = [](bool away) { return TeamManager.GetTeamID(away); };
    EarningsServices.LifetimeEarnings = [] { return PlayerInventory.GetLifetimeEarnings(); };
    TeamServices.TeamInventoryHasItem = [](uint16_t id) { return TeamInventory.HasItemID(id); };

    PlayerItemServices.HasItem = [](int32_t itemId) { return PlayerInventory.HasItemID(itemId); };
    PlayerItemServices.NumInventoryEntries = [] { return PlayerInventory.GetItemCount(); };
    PlayerItemServices.InventoryEntry = [](int32_t i, int32_t& itemId, int32_t& value) {
        if (i < 0 || i >= PlayerInventory.GetItemCount()) return false;
        itemId = PlayerInventory.GetItemID(i);
        // The hook's `value` is the item's type. The index is checked first, as in AvailableEntry.
        value = PlayerInventory.GetItemType(i);
        return true;
    };
    PlayerItemServices.GetLifetimeEarnings = [] { return int64_t(PlayerInventory.GetLifetimeEarnings()); };
    PlayerItemServices.GetNumAvailableItems = [] { return AvailableItems.GetNumItems(); };
    PlayerItemServices.GetAvailableItem = [](int32_t i, int32_t& id, int32_t& type, int32_t& price) {
        return AvailableEntry(AvailableItems, i, id, type, price);
    };
    PlayerItemServices.GetNumAvailableTeamItems = [] { return AvailableTeamItems.GetNumItems(); };
    PlayerItemServices.GetAvailableTeamItem = [](int32_t i, int32_t& id, int32_t& type, int32_t& price) {
        return AvailableEntry(AvailableTeamItems, i, id, type, price);
    };
    PlayerItemServices.GetTeamID = [](bool second) { return TeamManager.GetTeamID(second); };
    PlayerItemServices.GetTeamKitItemIds = [](bool second, int32_t(&kitIds)[10]) {
        // A negative id means no team, and then kitIds is left unwritten.
        if (TeamManager.GetTeamID(second) < 0) return false;
        const STeamKit& kit = second ? TeamManager.ViewedKit() : TeamManager.OwnKit();
        // Copied one by one because the ids widen from 16 to 32 bits. Between a GetTeamKit call
        // and its reply, the viewed kit yields the defaults, so kitIds[0] is 1900.
        for (int i = 0; i < 10; ++i) kitIds[i] = kit.auValues[i];
        return true;
    };
}
