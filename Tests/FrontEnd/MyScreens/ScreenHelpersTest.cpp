// The purchase helpers the tabs and the team screen buy with, on the
// client's online modules logged in as Ann against the test services: the
// balance decides only whether the purchase is sent; and the challenge exit.
#include "../ServerOperation/OperationsFixture.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen.h"
#include "Network/Inventory/Inventory.h"

using namespace OperationsTest;

namespace {

class ScreenHelpersTest : public OperationsFixture {
protected:
    void SetUp() override {
        OperationsFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the rest would run on a half-built fixture.
        if (HasFatalFailure()) return;
        MyPlayerScreen.m_pszNoMoneyTitle = u"Purchase item";
        MyPlayerScreen.m_pszNoMoneyText = u"Not enough";
        MyTeamScreen.m_pszNoMoneyTitle = u"Purchase item";
        MyTeamScreen.m_pszNoMoneyText = u"Not enough";
    }
    // The inventories outlive the test object, so a balance left in them would carry over into the
    // next test of the same process.
    void TearDown() override {
        PlayerInventory.Clear();
        TeamInventory.Clear();
        OperationsFixture::TearDown();
    }
};

TEST_F(ScreenHelpersTest, BuyingSendsThePurchaseOnlyWhenTheBalanceCoversThePrice) {
    struct SCase {
        const char* pszWhat;
        bool bTeam;
        int32_t iBalance, iPrice;
        bool bRefetch;
        std::vector<int32_t> waiting;
        // The helper can write to the item it is given. A sent purchase with the refetch asked for
        // leaves -1 for the player and 0xFFFF for the team; in the other rows 2805 stays. The
        // short rows ask for the refetch too, and still nothing is queued.
        int32_t iItemAfter;
    };
    const SCase cases[] = {
        {"exactly the balance", false, 500, 500, false, {CSO::eType_PurchasingItem}, 2805},
        {"refetched", false, 500, 400, true, {CSO::eType_PurchasingItem, CSO::eType_GettingAvailableItems}, -1},
        {"one unit short", false, 500, 501, true, {}, 2805},
        {"team: exactly", true, 300, 300, false, {CSO::eType_PurchasingTeamItem}, 2805},
        {"team: reset",
         true,
         300,
         10,
         true,
         {CSO::eType_PurchasingTeamItem, CSO::eType_GettingAvailableTeamItems},
         0xFFFF},
        {"team: short", true, 300, 301, true, {}, 2805},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        ResetRecords();
        // The cases never run the queue, so a fresh one drops what the previous case left waiting.
        ServerOperation = CServerOperation();
        // The other balance would give the opposite answer: in "team: short" the player holds
        // 1000000 against a price of 301, so checking the wrong inventory would send the purchase.
        PlayerInventory.SetBalance(c.bTeam ? 1000000 : c.iBalance);
        TeamInventory.SetBalance(c.bTeam ? c.iBalance : 0);
        int32_t item = 2805;
        if (c.bTeam)
            MyTeamScreen.PurchaseTeamItem(3, item, c.iPrice, c.bRefetch);
        else
            MyPlayerScreen.BuyItem(31, item, c.iPrice, c.bRefetch);
        EXPECT_EQ(Waiting(), c.waiting);
        EXPECT_EQ(item, c.iItemAfter);
        const std::vector<SDialog> dialogs = Dialogs();
        if (c.waiting.empty()) {
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_EQ(dialogs[0].title, "Purchase item");
            EXPECT_EQ(dialogs[0].text, "Not enough");
        } else {
            EXPECT_TRUE(dialogs.empty());
        }
    }
}

// Price and balance are both 500, so the purchase is sent and the item is already -1 before the
// queue runs. Running it must leave nothing waiting.
TEST_F(ScreenHelpersTest, TheRefetchedPurchaseIsAnsweredByTheServices) {
    PlayerInventory.SetBalance(500);
    int32_t item = 2805;
    MyPlayerScreen.BuyItem(31, item, 500, true);
    EXPECT_EQ(item, -1);
    ASSERT_TRUE(RunQueue());
    EXPECT_TRUE(Waiting().empty());
}

TEST(ExitPreGameIfChallengeGameTest, LeavesOnlyTheCurrentChallengeInASession) {
    // Static, so that the captureless lambdas below can use them; each case sets all three again.
    static int exits = 0;
    static int32_t current = 0;
    static bool inSession = false;
    SMyScreensNeighbours& n = MyScreensNeighbours;
    n.ExitPreGame = [] { ++exits; };
    n.CurrentChallengeID = [] { return current; };
    n.IsInGameSession = [] { return inSession; };
    const struct {
        const char* what;
        int32_t current, given;
        bool session;
        int exits;
    } cases[] = {
        {"another challenge", 7, 8, true, 0},
        {"no challenge game", 0, 0, true, 0},
        {"outside a session", 7, 7, false, 0},
        {"the current challenge", 7, 7, true, 1},
    };
    // In the second row the given ID equals the current one inside a session, yet no exit is
    // expected: 0 must not count as a match.
    for (const auto& c : cases) {
        exits = 0;
        current = c.current;
        inSession = c.session;
        ExitPreGameIfChallengeGame(c.given);
        EXPECT_EQ(exits, c.exits) << c.what;
    }
}

} // namespace
