// The user's own ability values: masked, moved on every write, and rebuilt
// from the inventory.
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "Player/MyPlayerAbilities.h"
#include "Player/PlayerItemServices.h"

namespace {

// An entry with bReadable false is counted by the inventory but refused when it is read.
struct SEntry {
    int32_t iItemId, iValue;
    bool bReadable = true;
};
struct SWorld {
    std::vector<SEntry> inventory;
    bool bRunning = false, bInShirt = false;
    int32_t iSends = 0;
};
// The hooks are lambdas without captures, so they reach the current case's world through this
// pointer. It is set only between SetUp and TearDown.
SWorld* g_pWorld = nullptr;

class MyPlayerAbilitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_pWorld = &world;
        PlayerItemServices.NumInventoryEntries = [] { return (int32_t)g_pWorld->inventory.size(); };
        PlayerItemServices.InventoryEntry = [](int32_t i, int32_t& itemId, int32_t& value) {
            if (i < 0 || i >= (int32_t)g_pWorld->inventory.size() || !g_pWorld->inventory[i].bReadable) return false;
            itemId = g_pWorld->inventory[i].iItemId;
            value = g_pWorld->inventory[i].iValue;
            return true;
        };
        MyPlayerAbilitiesNeighbours.IsGameRunning = [] { return g_pWorld->bRunning; };
        MyPlayerAbilitiesNeighbours.IsLocalUserInSelectedShirt = [] { return g_pWorld->bInShirt; };
        MyPlayerAbilitiesNeighbours.SendLocalPlayerAbilities = [] { ++g_pWorld->iSends; };
    }
    void TearDown() override {
        // Clears the hooks before the pointer they follow becomes null.
        PlayerItemServices = {};
        MyPlayerAbilitiesNeighbours = {};
        g_pWorld = nullptr;
    }

    SWorld world;
    CMyPlayerAbilities abilities;
};

// The writes build on each other, so their order matters: 0 is set to 250, raised to 251, lowered
// to 250, set to 250 again and reset to 0.
TEST_F(MyPlayerAbilitiesTest, EveryWriteMovesTheValueToAFreshMaskedCell) {
    using Write = void (*)(CMyPlayerAbilities&);
    const std::pair<const char*, Write> writes[] = {
        {"set", [](CMyPlayerAbilities& a) { a.SetValue(7, 250); }},
        {"increment", [](CMyPlayerAbilities& a) { a.IncrementValue(7); }},
        {"decrement", [](CMyPlayerAbilities& a) { a.DecrementValue(7); }},
        {"set the same value", [](CMyPlayerAbilities& a) { a.SetValue(7, 250); }},
        {"reset", [](CMyPlayerAbilities& a) { a.ResetAll(); }},
    };
    const int32_t expected[] = {250, 251, 250, 250, 0};
    for (size_t i = 0; i < std::size(writes); ++i) {
        SCOPED_TRACE(writes[i].first);
        const void* before = abilities.CellAddress(7);
        const void* other = abilities.CellAddress(8);
        writes[i].second(abilities);
        // Holds for writing the same value as well, so an unchanged value still changes its
        // address.
        EXPECT_NE(abilities.CellAddress(7), before);
        EXPECT_NE(abilities.CellAddress(7), nullptr);
        EXPECT_EQ(abilities.GetValue(7), expected[i]);
        // Never in the clear.
        EXPECT_NE(abilities.CellContents(7), (uint32_t)expected[i]);
        // Every write but the last concerns ability 7 alone and must leave the cell of 8 where it
        // is. The final reset is left out because it touches all of them.
        if (i + 1 < std::size(writes)) {
            EXPECT_EQ(abilities.CellAddress(8), other);
        }
    }
}

TEST_F(MyPlayerAbilitiesTest, ValuesReadBackWholeAndAnIndexOutOfRangeIsNoAbility) {
    // Includes both ends of the index range, 0 and 12, and both ends of int32_t, so masking may
    // not lose a bit or the sign.
    const std::pair<int32_t, int32_t> values[] = {{0, 1}, {1, -40}, {5, 300}, {11, INT_MAX}, {12, INT_MIN}};
    for (const auto& [index, value] : values) abilities.SetValue(index, value);
    for (const auto& [index, value] : values) EXPECT_EQ(abilities.GetValue(index), value) << index;
    EXPECT_EQ(abilities.GetValue(3), 0);
    // Writes outside the range are ignored and reads give 0. The loop after this one checks that
    // no neighbouring ability was changed by them.
    for (int32_t index : {-1, 13, 1000}) {
        abilities.SetValue(index, 9);
        abilities.IncrementValue(index);
        EXPECT_EQ(abilities.GetValue(index), 0) << index;
        EXPECT_EQ(abilities.CellAddress(index), nullptr);
    }
    for (const auto& [index, value] : values) EXPECT_EQ(abilities.GetValue(index), value) << index;
    abilities.ResetAll();
    for (int32_t i = 0; i < CMyPlayerAbilities::c_iNumAbilities; ++i) EXPECT_EQ(abilities.GetValue(i), 0) << i;
}

TEST_F(MyPlayerAbilitiesTest, TheInventoryGivesOnePerEntryOfEachAbilityIndex) {
    abilities.SetValue(3, 999); // from an earlier inventory
    // The value of an entry is the index of an ability, and each entry adds one to it. Index 5
    // occurs three times and gives 3; 13, -1 and 2000 are out of range and 9 is unreadable, so
    // they add nothing. The 999 set before must be gone, as the values are rebuilt and not added
    // to.
    world.inventory = {{501, 5}, {502, 5}, {503, 12}, {504, 5}, {505, 13}, {506, -1},
                       {507, 0}, {508, 9, false}, {509, 2000}, {510, 1}};
    abilities.RecomputeFromInventory();
    int32_t expected[CMyPlayerAbilities::c_iNumAbilities] = {};
    expected[5] = 3; // 0.03 in the match
    expected[12] = 1;
    expected[0] = 1;
    expected[1] = 1;
    for (int32_t i = 0; i < CMyPlayerAbilities::c_iNumAbilities; ++i) EXPECT_EQ(abilities.GetValue(i), expected[i]) << i;
    // An empty inventory leaves nothing.
    world.inventory.clear();
    abilities.RecomputeFromInventory();
    for (int32_t i = 0; i < CMyPlayerAbilities::c_iNumAbilities; ++i) EXPECT_EQ(abilities.GetValue(i), 0) << i;
}

TEST_F(MyPlayerAbilitiesTest, ThePeersAreSentTheValuesOnlyWhileAMatchRunsWithTheUserInHisSlot) {
    struct SCase {
        bool bRunning, bInShirt;
        int32_t iSends;
    };
    // Both conditions are needed: only the last row sends, and it sends once for the whole
    // rebuild, even with the inventory empty.
    const SCase cases[] = {{false, false, 0}, {true, false, 0}, {false, true, 0}, {true, true, 1}};
    for (const SCase& c : cases) {
        world.bRunning = c.bRunning;
        world.bInShirt = c.bInShirt;
        // The count is reset for each row, so the expected number is that of a single rebuild.
        world.iSends = 0;
        abilities.RecomputeFromInventory();
        EXPECT_EQ(world.iSends, c.iSends) << c.bRunning << c.bInShirt;
    }
}

} // namespace
