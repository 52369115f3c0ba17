// The item mall's operations: the items and team items for sale, and
// buying them.
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/ServerOperation/OperationRows.h"
#include "Network/Inventory/Inventory.h"
#include "Player/MyPlayerAbilities.h"
#include "Player/PlayerAvatar.h"
#include "Player/PlayerKit.h"

using CSO = CServerOperation;
using EEnd = CSO::EEnd;

namespace OperationRows {
namespace {

// The integers stored when the running operation was queued. TwoValues fills slots 0 and 1, and
// the start handlers below read them back in that order.
const auto& Ints(const CSO& q) { return q.CurrentParams().Integers.aiValues; }

// Both values are narrowed to one byte for the request, so only the low eight bits count: a
// category of 257 would ask for category 1. A request that cannot begin is ended here through
// FailBeginKey.
void StartGettingAvailableItems(CSO& q) {
    if (!AvailableItems.GetAvailableItems(uint8_t(Ints(q)[0]), uint8_t(Ints(q)[1])))
        FailBeginKey(q, "failed begin get available items", "SOABBAI");
}
void StartGettingAvailableTeamItems(CSO& q) {
    if (!AvailableTeamItems.GetAvailableItems(uint8_t(Ints(q)[0]), uint8_t(Ints(q)[1])))
        FailBeginKey(q, "failed begin get available team items", "SOABBATI");
}
// Slot 0 holds the item id at its full width, unlike the list requests. Slot 1 is queued as 0 and
// not read.
void StartPurchasingItem(CSO& q) {
    if (!AvailableItems.PurchaseItem(Ints(q)[0])) FailBeginKey(q, "failed begin purchasing item", "SOABBPI");
}
void StartPurchasingTeamItem(CSO& q) {
    if (!AvailableTeamItems.PurchaseItem(Ints(q)[0])) FailBeginKey(q, "failed begin purchasing team item", "SOABBPTI");
}

// Shared by the personal and the team list. Codes 0, 2 and 5 have no row because both callers hand
// them to Apply as separate arguments.
constexpr CSO::SFailure c_aList[] = {{1, "INVALID TYPE", "SOABIIT", EEnd::Error},
                                     {3, "UNKNOWN", "SOABUNE", EEnd::Error},
                                     {4, "TIMEOUT", "SOABTO", EEnd::Error}};
// Every outcome but Success leaves here, so the screens keep their old list while the answer is
// outstanding or after a failure. On success the ability items are set and the prices applied
// before the visible list is rebuilt.
void ProcessGettingAvailableItems(CSO& q) {
    if (Apply(q, AvailableItems.GetListResult(), 5, 2, 0, c_aList) != CSO::EOutcome::Success) return;
    ServerOperationScreens.SetAbilityItems();
    PlayerAvatar.ApplyItemMallPrices();
    ServerOperationScreens.RebuildAvailableItems();
}
void ProcessGettingAvailableTeamItems(CSO& q) {
    if (Apply(q, AvailableTeamItems.GetListResult(), 5, 2, 0, c_aList) == CSO::EOutcome::Success)
        ServerOperationScreens.RebuildTeamKitItems();
}

// Has no row in either purchase table: this refusal opens its own notice, so EndIfSubscriptionOnly
// must see the result before Apply does.
constexpr int32_t c_iSubscriptionOnly = 4;
constexpr CSO::SFailure c_aPurchase[] = {{1, "INVALID ITEM", "SOABII", EEnd::Error},
                                         {2, "TRANSACTION FAILED", "SOABTF", EEnd::Error},
                                         {5, "UNKNOWN", "SOABUNE", EEnd::Error},
                                         {7, "TIMEOUT", "SOABTO", EEnd::Error}};
// The premium-only refusal: the general dialog offers the subscription.
bool EndIfSubscriptionOnly(CSO& q, int32_t result) {
    // True means the operation has already been ended here, and the caller must return without
    // passing the result on to Apply.
    if (result != c_iSubscriptionOnly) return false;
    q.ReportCurrent(": SUBSCRIPTION USER ONLY");
    q.ClearCurrentOperation();
    GeneralDialog.QueuePremiumItemNotice();
    return true;
}
void ProcessPurchasingItem(CSO& q) {
    // Read before Apply, because the title of the closing dialog is looked up after Apply has
    // dealt with the operation.
    const int32_t type = q.CurrentType();
    const int32_t result = AvailableItems.GetPurchaseResult();
    if (EndIfSubscriptionOnly(q, result)) return;
    if (Apply(q, result, 8, 3, 0, c_aPurchase) != CSO::EOutcome::Success) return;
    ServerOperationNeighbours.ReportEvent("ItemMall", "PurchaseItem: SUCCESS", 0);
    // Abilities are recomputed from the inventory before the success dialog is queued.
    MyPlayerAbilities.RecomputeFromInventory();
    q.EndWithInformation(q.TitleText(type), q.DialogText("SOABTS"));
}

// The personal purchase codes plus 6, the refusal of a player who does not manage the team.
constexpr CSO::SFailure c_aTeamPurchase[] = {{1, "INVALID ITEM", "SOABII", EEnd::Error},
                                             {2, "TRANSACTION FAILED", "SOABTF", EEnd::Error},
                                             {5, "UNKNOWN", "SOABUNE", EEnd::Error},
                                             {6, "NOT TEAM MANAGER", "SOABPNMAT", EEnd::Error},
                                             {7, "TIMEOUT", "SOABTO", EEnd::Error}};
// Tested by hand ahead of Apply: it ends in a warning and is reported under "GameOp", whereas a
// successful purchase is reported under "ItemMall".
constexpr int32_t c_iNoPermission = 42;
void ProcessPurchasingTeamItem(CSO& q) {
    const int32_t type = q.CurrentType();
    const int32_t result = AvailableTeamItems.GetPurchaseResult();
    if (EndIfSubscriptionOnly(q, result)) return;
    if (result == c_iNoPermission) {
        ServerOperationNeighbours.ReportEvent("GameOp", "PurchaseTeamItem: DO NOT HAVE PERMISSION", 0);
        q.EndWithWarning(q.TitleText(type), q.DialogText("SOABDNPMK"));
        return;
    }
    if (Apply(q, result, 8, 3, 0, c_aTeamPurchase) != CSO::EOutcome::Success) return;
    ServerOperationNeighbours.ReportEvent("ItemMall", "PurchaseTeamItem: SUCCESS", 0);
    q.EndWithInformation(q.TitleText(type), q.DialogText("SOABTS"));
    // The kit system puts the item into the edited kit and queues the kit change.
    PlayerKit.QueueSetTeamKitWithItem(Ints(q)[0] & 0xFFFF);
}

// Parameters for all four types of this file. The list requests use both slots, the purchases only
// the first.
SServerOperationParams TwoValues(int32_t a, int32_t b) {
    SServerOperationParams p;
    p.Integers.aiValues[0] = a;
    p.Integers.aiValues[1] = b;
    return p;
}

} // namespace

// Each row pairs the handler that sends the request with the one that reads its result, followed
// by the log name and the report category. A type queued below relies on its row being filled
// here.
void InstallItemMallOperations() {
    constexpr const char* c = "ItemMall";
    CSO::Rows[CSO::eType_GettingAvailableItems] = {&StartGettingAvailableItems, &ProcessGettingAvailableItems,
                                                   "GetAvailableItems", c};
    CSO::Rows[CSO::eType_GettingAvailableTeamItems] = {&StartGettingAvailableTeamItems,
                                                       &ProcessGettingAvailableTeamItems, "GetAvailableTeamItems", c};
    CSO::Rows[CSO::eType_PurchasingItem] = {&StartPurchasingItem, &ProcessPurchasingItem, "PurchaseItem", c};
    CSO::Rows[CSO::eType_PurchasingTeamItem] = {&StartPurchasingTeamItem, &ProcessPurchasingTeamItem,
                                                "PurchaseTeamItem", c};
}

} // namespace OperationRows

using namespace OperationRows;

// The order matters: category goes to slot 0 and selector to slot 1, where
// StartGettingAvailableItems expects them.
void CServerOperation::QueueGettingAvailableItems(int32_t category, int32_t selector) {
    SServerOperationParams p = TwoValues(category, selector);
    QueueIfConnected(eType_GettingAvailableItems, p);
}
void CServerOperation::QueueGettingAvailableTeamItems(int32_t category, int32_t selector) {
    SServerOperationParams p = TwoValues(category, selector);
    QueueIfConnected(eType_GettingAvailableTeamItems, p);
}
void CServerOperation::QueuePurchasingItem(int32_t itemId) {
    SServerOperationParams p = TwoValues(itemId, 0);
    QueueIfConnected(eType_PurchasingItem, p);
}
// The id travels in slot 0 and is used twice, by the purchase request and, after success, for the
// team kit change, which takes its low 16 bits.
void CServerOperation::QueuePurchasingTeamItem(int32_t itemId) {
    SServerOperationParams p = TwoValues(itemId, 0);
    QueueIfConnected(eType_PurchasingTeamItem, p);
}
