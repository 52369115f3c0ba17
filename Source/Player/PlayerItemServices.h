#pragma once
// What the footballers' records, avatars, kits and the user's own player ask
// of the online services client (log-in, inventory, item lists, teams, server
// operations) and of the front end's general dialog. Those subsystems fill
// the entries; until then a call answers as "nothing there": no user, no
// items, no teams, nothing queued.
#include "Shared/Seams/Seam.h"
#include <cstdint>

struct SPlayerItemServices {
    ZENTRO_SEAM_TABLE(PlayerItemServices);

    // The log-in name of the current user (null or empty when nobody is in).
    ZENTRO_SEAM(const char16_t*(), LogInName);

    // CPlayerInventory::HasItem.
    ZENTRO_SEAM(bool(int32_t itemId), HasItem);
    // The inventory's entries (item id, value) in order.
    ZENTRO_SEAM(int32_t(), NumInventoryEntries);
    ZENTRO_SEAM(bool(int32_t index, int32_t& itemId, int32_t& value), InventoryEntry);
    // CPlayerInventory::GetLifetimeEarnings.
    ZENTRO_SEAM(int64_t(), GetLifetimeEarnings);

    // CAvailableItems: (unique item id, item type, price) records.
    ZENTRO_SEAM(int32_t(), GetNumAvailableItems);
    ZENTRO_SEAM(bool(int32_t index, int32_t& itemId, int32_t& itemType, int32_t& price), GetAvailableItem);

    // CTeamManager::GetTeamID: the first (user's) or second (opponent's)
    // team-details record; negative when there is none.
    ZENTRO_SEAM(int32_t(bool second), GetTeamID);
    // The record's ten kit item ids: home main, second, shirt, shorts, socks,
    // then the same five for away. False when there is no such record.
    ZENTRO_SEAM(bool(bool second, int32_t (&kitIds)[10]), GetTeamKitItemIds);
    // CServerOperation::QueueSettingTeamKit.
    ZENTRO_SEAM(void(int32_t teamId, const int32_t (&kitIds)[10]), QueueSettingTeamKit);

    // GeneralDialog: title and text are text keys.
    ZENTRO_SEAM(void(const char* title, const char* text), QueueError);
    ZENTRO_SEAM(void(const char* title, const char* text), QueueWarning);
    ZENTRO_SEAM(void(int32_t type, const char* title, const char* text, int32_t id), QueueIncomingMessage);

    // The list of available team items (kit prices), records as above.
    ZENTRO_SEAM(int32_t(), GetNumAvailableTeamItems);
    ZENTRO_SEAM(bool(int32_t index, int32_t& itemId, int32_t& itemType, int32_t& price), GetAvailableTeamItem);
    // The kit screen: the kit being edited (0 home, 1 away), its clash
    // warning's title and text keys, and its purchase step.
    ZENTRO_SEAM(int32_t(), KitBeingEdited);
    ZENTRO_SEAM(const char*(), KitClashWarningTitle);
    ZENTRO_SEAM(const char*(), KitClashWarningText);
    ZENTRO_SEAM(void(int32_t itemId, int32_t price), PurchaseKitItem);
    // GeneralDialog: a message whose title and text are composed texts, not
    // keys.
    ZENTRO_SEAM(void(const char16_t* title, const char16_t* text), QueueMessageText);
};

extern SPlayerItemServices PlayerItemServices;
