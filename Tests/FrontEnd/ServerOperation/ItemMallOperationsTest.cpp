// The item mall's rows: the lists for sale and the purchases, answered by
// the test services.
#include "OperationsFixture.h"
#include "Player/PlayerItemServices.h"
#include "Player/PlayerKit.h"
#include "QvSystem/QvTexture/QvTexture.h"

using namespace OperationsTest;

namespace {

// Each test gives the services their answer first, then queues the operation, runs the queue and
// checks the dialogs, reports or screen calls that were recorded. The item catalogue is loaded
// anew for each test and released before the base fixture is torn down.
class ItemMallOperationsTest : public OperationsFixture {
protected:
    void SetUp() override {
        OperationsFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before going on.
        if (HasFatalFailure()) return;
        // The catalogue without its masks.
        QvTexture.m_bLoadEnable = false;
        // The result is kept and asserted later, because a failing ASSERT_TRUE returns from SetUp
        // and would leave texture loading switched off.
        const bool loaded = PlayerKit.LoadAllItems();
        QvTexture.m_bLoadEnable = true;
        ASSERT_TRUE(loaded);
    }
    void TearDown() override {
        PlayerKit.ReleaseAll();
        OperationsFixture::TearDown();
    }
    // A purchase answer: result, item id, type, balance (12 bytes in all).
    void AnswerPurchase(uint8_t id, uint8_t result, int32_t item) {
        // The result goes to Answer by itself; the body built here is 4 + 1 + 4 = 9 bytes, with
        // the type fixed at 1 and the balance at 900.
        Answer(id, result, SWriter().I32(item).U8(1).I32(900).b);
    }
};

TEST_F(ItemMallOperationsTest, ResultTables) {
    const struct {
        const char* pszWhat;
        int32_t iType;
        // uRequest is the id the answer is filed under and must belong to the operation in iType:
        // 45 goes with 173, 46 with 246, 47 with 174 and 48 with 247.
        uint8_t uRequest, uResult;
        int32_t iDialog;
        const char* pszKey; // null: unhandled
        const char* pszReport;
    } cases[] = {
        {"items of a bad type", 45, 173, 1, 3, "SOABIIT", "ItemMall: GetAvailableItems: INVALID TYPE"},
        {"team items timed out", 46, 246, 4, 3, "SOABTO", "ItemMall: GetAvailableTeamItems: TIMEOUT"},
        {"an invalid item", 47, 174, 1, 3, "SOABII", "ItemMall: PurchaseItem: INVALID ITEM"},
        {"a personal purchase answered 6", 47, 174, 6, 3, nullptr, "ItemMall: PurchaseItem: UNHANDLED RESULT"},
        {"a team purchase by a member", 48, 247, 6, 3, "SOABPNMAT", "ItemMall: PurchaseTeamItem: NOT TEAM MANAGER"},
        {"a team purchase failed", 48, 247, 2, 3, "SOABTF", "ItemMall: PurchaseTeamItem: TRANSACTION FAILED"},
        {"a team purchase without permission", 48, 247, 42, 2, "SOABDNPMK",
         "GameOp: PurchaseTeamItem: DO NOT HAVE PERMISSION"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // The dialogs and reports below are compared as whole lists, so what the previous case
        // left behind would fail this one.
        ResetRecords();
        Answer(c.uRequest, c.uResult);
        // There is no default: a case with a new type needs its own line here, or nothing is
        // queued for it.
        switch (c.iType) {
        case 45: ServerOperation.QueueGettingAvailableItems(2, 0); break;
        case 46: ServerOperation.QueueGettingAvailableTeamItems(1, 0); break;
        case 47: ServerOperation.QueuePurchasingItem(2805); break;
        case 48: ServerOperation.QueuePurchasingTeamItem(8102); break;
        }
        ASSERT_TRUE(RunQueue());
        EXPECT_EQ(Dialogs(),
                  (std::vector<SDialog>{{c.iDialog, Title(c.iType), c.pszKey ? Key(c.pszKey) : "Unhandled result!"}}));
        EXPECT_EQ(m_Reports, std::vector<std::string>{c.pszReport});
    }
}

// The player sees the notice first; the kit system puts the item (its low
// 16 bits) into the kit and queues the kit change.
TEST_F(ItemMallOperationsTest, ATeamItemBoughtShowsItsNoticeThenQueuesTheKitChange) {
    // Held before the queue runs, so that the kit change is still waiting when it is checked
    // below.
    HoldRow(CSO::eType_SettingTeamKit);
    // 8102 is 0x1FA6, so the id sent is 0x71FA6; its low 16 bits give 8102 again, the value
    // expected in the kit.
    AnswerPurchase(247, 3, 0x70000 | 8102);
    ServerOperation.QueuePurchasingTeamItem(0x70000 | 8102);
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(Dialogs(), (std::vector<SDialog>{{1, Title(48), Key("SOABTS")}}));
    EXPECT_EQ(Reports("ItemMall: "), std::vector<std::string>{"ItemMall: PurchaseTeamItem: SUCCESS"});
    ASSERT_EQ(Waiting(), std::vector<int32_t>{CSO::eType_SettingTeamKit});
    // The second colour of the home kit.
    ServerOperation.Dequeue();
    EXPECT_EQ(ServerOperation.CurrentParams().TeamKit.auItems[1], 8102);
}

TEST_F(ItemMallOperationsTest, PremiumOnlyAndPersonalSuccess) {
    const struct {
        const char* pszWhat;
        int32_t iType;
        uint8_t uRequest, uResult;
        std::vector<int32_t> dialogs;
        const char* pszReport;
    } cases[] = {
        {"a premium item", 47, 174, 4, {21}, "ItemMall: PurchaseItem: SUBSCRIPTION USER ONLY"},
        {"a premium team item", 48, 247, 4, {21}, "ItemMall: PurchaseTeamItem: SUBSCRIPTION USER ONLY"},
        {"an item bought", 47, 174, 3, {1}, "ItemMall: PurchaseItem: SUCCESS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        ResetRecords();
        AnswerPurchase(c.uRequest, c.uResult, 2805);
        if (c.iType == 47)
            ServerOperation.QueuePurchasingItem(2805);
        else
            ServerOperation.QueuePurchasingTeamItem(2805);
        ASSERT_TRUE(RunQueue());
        std::vector<int32_t> types;
        // Only the dialog types are compared here, not their titles or texts.
        for (const SDialog& d : Dialogs()) types.push_back(d.iType);
        EXPECT_EQ(types, c.dialogs);
        EXPECT_EQ(m_Reports, std::vector<std::string>{c.pszReport});
        // A personal purchase that succeeds leaves no follow-up operation behind, unlike the team
        // item above, which queues a kit change.
        EXPECT_EQ(ServerOperation.QueuedCount(), 0);
    }
}

TEST_F(ItemMallOperationsTest, ListsRebuildTheirScreens) {
    // The two lists have different request ids, so both answers can be set up before a single run
    // of the queue.
    Answer(173, 2, SWriter().U8(0).U8(0).b);
    ServerOperation.QueueGettingAvailableItems(2, 0);
    Answer(246, 2, SWriter().U8(0).U8(0).b);
    ServerOperation.QueueGettingAvailableTeamItems(1, 0);
    ASSERT_TRUE(RunQueue());
    // The rebuilds are expected in the order in which the operations were queued.
    EXPECT_EQ(m_Screens.calls, (std::vector<std::string>{"RebuildAvailableItems", "RebuildTeamKitItems"}));
    EXPECT_TRUE(Dialogs().empty());
    // A kit change the kit system asks for goes into the queue as its record.
    HoldRow(CSO::eType_SettingTeamKit);
    // The first and last ids stand apart from the rest, so a shifted or shortened copy shows at
    // slot 9, where 1905 must arrive.
    const int32_t ids[10] = {1900, 8102, 3, 4, 5, 6, 7, 8, 9, 1905};
    PlayerItemServices.QueueSettingTeamKit(66, ids);
    ServerOperation.Dequeue();
    EXPECT_EQ(ServerOperation.CurrentParams().TeamKit.iTeamID, 66);
    EXPECT_EQ(ServerOperation.CurrentParams().TeamKit.auItems[9], 1905);
}

} // namespace
