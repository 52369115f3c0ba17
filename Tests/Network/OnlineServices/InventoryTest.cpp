// The inventories, the items for sale and the cache files against the test services.
#include "Network/Inventory/Inventory.h"

#include <fstream>

#include "Game/Earnings/GameEarnings.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Network/Teams/TeamManager.h"
#include "Network/Teams/TeamsInstall.h"
#include "OnlineServicesFixture.h"
#include "Player/PlayerItemServices.h"
#include "Team/TeamServices.h"

using namespace OnlineServicesTest;

namespace {

// Adds a team, items and prices to the logged-in account. The inventories and sale lists are
// global objects, so they are emptied before each test and would otherwise carry items from one
// test into the next.
class InventoryTest : public OnlineServicesFixture {
protected:
    void SetUp() override {
        // The base comes first: it starts the server and logs m_Client in before the inventories
        // are given that client.
        OnlineServicesFixture::SetUp();
        for (CPlayerInventory* i : {&PlayerInventory, &TeamInventory}) i->Clear();
        AvailableItems.Clear();
        AvailableTeamItems.Clear();
        InstallTeamsAndInventory(&m_Client);
    }
    void TearDown() override {
        for (CPlayerInventory* i : {&PlayerInventory, &TeamInventory}) i->Clear();
        // The globals must let go of m_Client before the base shuts it down and the fixture is
        // destroyed.
        InstallTeamsAndInventory(nullptr);
        OnlineServicesFixture::TearDown();
    }
    // Runs inside the base's SetUp, after Ann's account is stored and before the server is built,
    // so accounts[0] is Ann.
    void AddToFixture(TestServices::SFixture& f) override {
        TestServices::SAccount& ann = f.accounts[0];
        ann.iBalance = 500;
        ann.iLifetime = 9000;
        ann.iTeamID = 40;
        // Pairs of id and type, with the ids deliberately out of order so that the sort has work
        // to do.
        ann.items = {{30, 3}, {10, 1}, {20, 31}};
        TestServices::STeam owls;
        owls.iID = 40;
        // 501 is Ann's player ID, and team 40 is the one her account names.
        owls.iOwnerID = 501;
        owls.name = u"Owls";
        // The tests read this value back as the team's balance, and the next one as its lifetime
        // earnings.
        owls.iValue103 = 300;
        owls.iValue99 = 77;
        owls.items = {{1950, 1}};
        owls.members = {501};
        f.teams.push_back(owls);
        // Each entry is id, type and price. The player purchases below cost 100 each, the team
        // item 120.
        f.playerForSale = {{10, 1, 100}, {11, 2, 50}};
        f.teamForSale = {{1960, 2, 120}};
    }
    // True means the request went out and was answered, whatever the result code; callers check
    // GetResult themselves.
    bool Inventory(CPlayerInventory& inventory) {
        return inventory.GetInventory() && PumpUntil([&] { return inventory.IsFinished(); });
    }
};

TEST_F(InventoryTest, InventoriesAreReadSortedAndKeptMasked) {
    ASSERT_TRUE(Inventory(PlayerInventory));
    // 2 comes with a list that differs from the ids the client sent; here it sent none and
    // received three.
    EXPECT_EQ(PlayerInventory.GetResult(), 2);
    EXPECT_EQ(PlayerInventory.GetBalance(), 500);
    EXPECT_EQ(PlayerInventory.GetLifetimeEarnings(), 9000);
    ASSERT_EQ(PlayerInventory.GetItemCount(), 3);
    EXPECT_EQ(PlayerInventory.GetItemID(0), 10);
    EXPECT_EQ(PlayerInventory.GetItemID(2), 30);
    // HasItem looks for a type and HasItemID for an id: 31 is the type of item 20, and 2 is not
    // among the types held (1, 3 and 31).
    EXPECT_TRUE(PlayerInventory.HasItem(31));
    EXPECT_FALSE(PlayerInventory.HasItem(2));
    EXPECT_TRUE(PlayerInventory.HasItemID(20));
    int32_t id = 0, type = 0;
    // Index 1 is counted in the sorted list 10, 20, 30, hence item 20 with type 31.
    ASSERT_TRUE(PlayerItemServices.InventoryEntry(1, id, type));
    EXPECT_EQ(id, 20);
    EXPECT_EQ(type, 31);
    // The player, earnings and network game modules each reach the same total through their own
    // service tables, which shows that the installation connected all three.
    EXPECT_EQ(PlayerItemServices.GetLifetimeEarnings(), 9000);
    EXPECT_EQ(EarningsServices.LifetimeEarnings(), 9000);
    EXPECT_EQ(NetworkGameNeighbours.LocalLifetimeEarnings(), 9000);

    // Asked again with the same ids: the services answer 1 and the list stays.
    ASSERT_TRUE(Inventory(PlayerInventory));
    EXPECT_EQ(PlayerInventory.GetResult(), 1);
    EXPECT_EQ(PlayerInventory.GetItemCount(), 3);
    const Bytes sent = LastRequest(172);
    // A head of 8 bytes and three ids of 4 bytes each make 20.
    ASSERT_EQ(sent.size(), 8u + 12u);
    EXPECT_EQ(sent[6], 3) << "the request counts the ids it carries";

    ASSERT_TRUE(Inventory(TeamInventory));
    EXPECT_EQ(TeamInventory.GetBalance(), 300);
    EXPECT_EQ(TeamInventory.GetLifetimeEarnings(), 77);
    ASSERT_EQ(TeamInventory.GetItemCount(), 1);
    EXPECT_TRUE(TeamServices.TeamInventoryHasItem(1950));
}

TEST_F(InventoryTest, PurchasesAndTheTeamItemPush) {
    ASSERT_TRUE(AvailableItems.GetAvailableItems(1, 2));
    ASSERT_TRUE(PumpUntil([] { return AvailableItems.IsListFinished(); }));
    ASSERT_EQ(AvailableItems.GetNumItems(), 2);
    EXPECT_EQ(AvailableItems.GetItemPrice(1), 50);

    // Two purchases of one id give two entries.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(AvailableItems.PurchaseItem(10));
        ASSERT_TRUE(PumpUntil([] { return AvailableItems.IsPurchaseFinished(); }));
        EXPECT_EQ(AvailableItems.GetPurchaseResult(), 3);
    }
    // The inventory was never fetched in this test, so it holds just the two bought entries and
    // not the three items of the account. The balance comes from the server: 500 less twice 100 is
    // 300.
    EXPECT_EQ(PlayerInventory.GetItemCount(), 2);
    EXPECT_EQ(PlayerInventory.GetItemID(1), 10);
    EXPECT_EQ(PlayerInventory.GetBalance(), 300);

    ASSERT_TRUE(AvailableTeamItems.PurchaseItem(1960));
    ASSERT_TRUE(PumpUntil([] { return AvailableTeamItems.IsPurchaseFinished(); }));
    EXPECT_TRUE(TeamInventory.HasItemID(1960));
    // 300 less the price of 120. The player's list must stay at two entries, since each sale list
    // feeds the inventory it belongs to.
    EXPECT_EQ(TeamInventory.GetBalance(), 180);
    EXPECT_EQ(PlayerInventory.GetItemCount(), 2);

    // A 248 push adds the team item and sets the balance; a short one is dropped.
    TeamManager.StartListeners(&m_Client);
    ASSERT_TRUE(m_pServer->Services().PushTeamItem("Ann", 1970, 3, 55));
    ASSERT_TRUE(PumpUntil([] { return TeamInventory.HasItemID(1970); }));
    EXPECT_EQ(TeamInventory.GetBalance(), 55);
    // Index 1 is the pushed item, because 1970 sorts after 1960.
    EXPECT_EQ(TeamInventory.GetItemType(1), 3);
    ASSERT_TRUE(
        m_pServer->Services().SendRaw(TestServices::EServer::Master, "Ann", {248, 0, 28, 1, 0, 0, 0, 1, 9, 9, 9}));
    // A dropped push gives no sign to wait for, so the test pumps for a fixed time and then checks
    // that the count is still 2.
    PumpAWhile();
    EXPECT_EQ(TeamInventory.GetItemCount(), 2);
}

// Counts larger than the bytes that follow are cut to the whole entries there.
TEST_F(InventoryTest, RepliesReadOnlyTheEntriesTheyHold) {
    SWriter inv;
    // The reply claims a million entries.
    inv.U8(172).U8(0).U8(2).I32(1).I32(2).I32(1000000);
    // An entry is 8 bytes, an id and a type. Two entries and 7 stray bytes make 23, and 23 / 8
    // leaves 2 whole ones.
    inv.I32(5).I32(1).I32(6).I32(2).Fill(7, 0);
    m_pServer->Services().QueueReply(TestServices::EServer::Master, 172, inv.b);
    ASSERT_TRUE(Inventory(PlayerInventory));
    EXPECT_EQ(PlayerInventory.GetItemCount(), 2);

    SWriter sale;
    // The count claims 65535, but 17 bytes follow. A sale entry takes 9 (id 4, type 1, price 9),
    // so one is whole and the other 8 bytes are ignored.
    sale.U8(173).U8(0).U8(2).U8(0xFF).U8(0xFF).I32(4).U8(1).I32(9).Fill(8, 0);
    m_pServer->Services().QueueReply(TestServices::EServer::Master, 173, sale.b);
    ASSERT_TRUE(AvailableItems.GetAvailableItems(0, 0));
    ASSERT_TRUE(PumpUntil([] { return AvailableItems.IsListFinished(); }));
    ASSERT_EQ(AvailableItems.GetNumItems(), 1);
    EXPECT_EQ(AvailableItems.GetItemID(0), 4);

    // A purchase answer without the balance adds nothing.
    const uint8_t shortPurchase[] = {174, 0, 3, 10, 0, 0, 0, 1, 0};
    // Handed in directly, without the server. Its result is 3, the code of a successful purchase,
    // so the missing bytes are the only reason to refuse it.
    AvailableItems.OnPurchaseReply(shortPurchase, sizeof shortPurchase);
    EXPECT_EQ(PlayerInventory.GetItemCount(), 2);
}

TEST(InventoryNoSession, RequestsNeedASession) {
    // Drops a session that an earlier test may have left. Both objects do get a client, so the
    // refusals come from the missing session.
    Session.Reset();
    CMasterClient client;
    CPlayerInventory inventory(false);
    CAvailableItems items(false, inventory);
    inventory.SetMasterClient(&client);
    items.SetMasterClient(&client);
    EXPECT_FALSE(inventory.GetInventory());
    EXPECT_FALSE(items.GetAvailableItems(0, 0));
    EXPECT_FALSE(items.PurchaseItem(1));
}

TEST(InventoryItems, SortAddAndTheFullInventory) {
    CPlayerInventory inventory(false);
    // Equal ids are kept as separate entries. Only id 3 gets type 7, which the HasItem check below
    // relies on.
    for (int32_t id : {5, 3, 5, 1}) EXPECT_TRUE(inventory.AddItem(id, id == 3 ? 7 : 2));
    ASSERT_EQ(inventory.GetItemCount(), 4);
    const int32_t expected[] = {1, 3, 5, 5};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(inventory.GetItemID(i), expected[i]);
    EXPECT_TRUE(inventory.HasItem(7)); // an ability type held under any id
    // An index one past the end gives the empty type.
    EXPECT_EQ(inventory.GetItemType(4), eItemType_Empty);
    while (inventory.GetItemCount() < CPlayerInventory::c_iMaxItems) inventory.AddItem(9, 1);
    EXPECT_FALSE(inventory.AddItem(10, 1));
    EXPECT_EQ(inventory.GetItemCount(), CPlayerInventory::c_iMaxItems);
}

// The cache file: balance, total, count, then 5-byte items.
TEST(InventoryCacheFile, ReadsWhatIsThereAndWritesPlainValues) {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/inventorycache.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::u16string folder(pattern, pattern + std::strlen(pattern));
    auto le = [](std::string& s, int32_t v) {
        // Shifting the unsigned value keeps the byte order low to high for negative numbers too.
        for (int i = 0; i < 4; ++i) s.push_back(char(uint32_t(v) >> (8 * i)));
    };
    auto item = [&](std::string& s, int32_t id, uint8_t type) {
        le(s, id);
        s.push_back(char(type));
    };
    // With a count of 0 the last index is -1, so those cases also check that the getters answer -1
    // and the empty type for it.
    const struct {
        const char* what;
        std::string bytes;
        int32_t balance, total, count, lastId, lastType;
    } cases[] = {
        {"12 bytes with count 0",
         [&] {
             std::string s;
             le(s, 40);
             le(s, 50);
             le(s, 0);
             return s;
         }(),
         40, 50, 0, -1, eItemType_Empty},
        {"count 5 with 3 items",
         [&] {
             std::string s;
             le(s, 1);
             le(s, 2);
             le(s, 5);
             item(s, 7, 1);
             item(s, 8, 2);
             item(s, 9, 3);
             return s;
         }(),
         1, 2, 3, 9, 3},
        {"a half item",
         [&] {
             // The count says 2, but 7 bytes follow: one 5-byte item and two bytes of another.
             std::string s;
             le(s, 1);
             le(s, 2);
             le(s, 2);
             item(s, 7, 1);
             s += "ab";
             return s;
         }(),
         1, 2, 1, 7, 1},
        {"only the balance",
         [&] {
             // The two letters are half of the total's four bytes, so the total stays 0 while the
             // balance is kept.
             std::string s;
             le(s, 6);
             s += "xy";
             return s;
         }(),
         6, 0, 0, -1, eItemType_Empty},
    };
    CPlayerInventory inventory(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before they are read. Each case overwrites the same file.
        std::ofstream(inventory.CacheFileName(folder.c_str(), u"Ann"), std::ios::binary) << c.bytes;
        // A leftover item, to show that reading replaces the list and does not add to it.
        inventory.AddItem(99, 1);
        inventory.ReadCacheFile(folder.c_str(), u"Ann");
        EXPECT_EQ(inventory.GetBalance(), c.balance);
        EXPECT_EQ(inventory.GetLifetimeEarnings(), c.total);
        EXPECT_EQ(inventory.GetItemCount(), c.count);
        EXPECT_FALSE(inventory.HasItemID(99));
        EXPECT_EQ(inventory.GetItemID(c.count - 1), c.lastId);
        EXPECT_EQ(inventory.GetItemType(c.count - 1), c.lastType);
    }

    // No file: empty. A type above 255 is cached as its low byte; the team has its own file.
    inventory.ReadCacheFile(folder.c_str(), u"Nobody");
    EXPECT_EQ(inventory.GetItemCount(), 0);
    CPlayerInventory team(true);
    team.SetBalance(-3);
    team.SetLifetimeEarnings(12);
    // A cached item has one byte for its type, so 0x1FF comes back as 0xFF.
    team.AddItem(1950, 0x1FF);
    ASSERT_TRUE(team.WriteCacheFile(folder.c_str(), u"Ann"));
    EXPECT_NE(team.CacheFileName(folder.c_str(), u"Ann"), inventory.CacheFileName(folder.c_str(), u"Ann"));
    CPlayerInventory back(true);
    back.ReadCacheFile(folder.c_str(), u"Ann");
    EXPECT_EQ(back.GetBalance(), -3);
    EXPECT_EQ(back.GetLifetimeEarnings(), 12);
    ASSERT_EQ(back.GetItemCount(), 1);
    EXPECT_EQ(back.GetItemType(0), 0xFF);

    // A name from outside cannot leave the folder.
    const std::string name = team.CacheFileName(folder.c_str(), u"../x/y");
    EXPECT_EQ(name.find("/../"), std::string::npos);
    // The last slash must be the one straight after the folder, so the name part contains none.
    EXPECT_EQ(name.rfind('/'), std::strlen(pattern));
    std::filesystem::remove_all(pattern);
}

} // namespace
