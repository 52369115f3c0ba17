// The slots' attributes and kinds: the default record, the names' 16 units,
// the power-up flags, the avatar ids with their checksum and the rebuilds
// they cause, and the range checks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "MatchCore/MatchState/GameAssert.h"
#include "Player/PlayerAttribs.h"
#include "Player/PlayerIncarnation.h"

namespace {

// Written out by hand rather than read from CPlayerAttribs::DefaultRecord(), so a change to the
// defaults there fails these tests until this table follows. The position is the avatar slot: slot
// 4 holds 1020, slot 30 holds 1019.
constexpr uint16_t c_auDefaultIds[31] = {1000, 1003, 1008, 1011, 1020, 1025, 1032, 1077, 1037, 1041, 1043,
                                         1045, 1046, 1048, 1050, 1053, 1058, 1066, 1071, 1500, 1501, 1502,
                                         1503, 1504, 1505, 1506, 1507, 1508, 1509, 1510, 1019};

// Each pair is (team, player) in the order the hooks were called, so a test can check which slot
// was hit and how often.
struct SCalls {
    std::vector<std::pair<int32_t, int32_t>> rebuilds, rescales, indexQueries;
};
// The hooks below are lambdas without captures and reach the running test only through this
// pointer. It is valid from SetUp to TearDown; a hook called outside that span would dereference
// null.
SCalls* g_pCalls = nullptr;

class PlayerAttribsTest : public ::testing::Test {
protected:
    // Every test starts from the default records because PlayerAttribs and PlayerIncarnation are
    // globals that keep their contents from one test to the next.
    void SetUp() override {
        g_pCalls = &calls;
        PlayerAttribsNeighbours.ConstructAvatar = [](int32_t t, int32_t p) { g_pCalls->rebuilds.push_back({t, p}); };
        PlayerAttribsNeighbours.SetPlayerBuildFromPlayerAvatarItems = [](int32_t t, int32_t p) {
            g_pCalls->rescales.push_back({t, p});
        };
        // The sink gets the fixture back as its untyped second argument, so the cast must name the
        // same class as the pointer passed here.
        SetGameAssertSink([](const char* text, void* self) { static_cast<PlayerAttribsTest*>(self)->asserts.push_back(text); },
                          this);
        PlayerAttribs.Reset();
        PlayerIncarnation.Reset();
    }
    // The sink and the hooks go before g_pCalls is cleared, since both lead into this fixture,
    // which is destroyed after the test. The Reset between them therefore runs with no hook
    // installed.
    void TearDown() override {
        SetGameAssertSink(nullptr, nullptr);
        PlayerAttribsNeighbours = {};
        PlayerAttribs.Reset();
        g_pCalls = nullptr;
    }
    // Copies the 31 ids into a vector so that gtest compares and prints them as a whole. It also
    // serves slots out of range, where the getter is expected to hand out the default ids.
    static std::vector<uint16_t> Ids(int32_t team, int32_t player) {
        const auto& ids = PlayerAttribs.PlayerAvatarUniqueItemIDData(team, player);
        return std::vector<uint16_t>(ids, ids + 31);
    }

    SCalls calls;
    std::vector<std::string> asserts;
};

TEST_F(PlayerAttribsTest, EveryRecordStartsAsTheDefaultWithItsPaddingZero) {
    const std::vector<uint16_t> expected(c_auDefaultIds, c_auDefaultIds + 31);
    // Dirties the last slot in every kind of field, so the checks below fail if Reset skips it or
    // leaves one field behind.
    PlayerAttribs.SetPlayerId(1, 4, 99);
    PlayerAttribs.SetPlayerName(1, 4, u"Somebody");
    PlayerAttribs.SetPowerUpsUnlocked(1, 4, true, true, true, true, true);
    PlayerAttribs.SetPlayerAvatarUniqueItemID(1, 4, 7, 2000);
    PlayerAttribs.Reset();
    SPlayerAttribsRecord zero;
    // memset also clears any bytes the compiler leaves between fields, which value initialisation
    // need not do.
    std::memset(&zero, 0, sizeof zero);
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            // The number identifies the slot in a failure: 8 is team 1, player 3.
            SCOPED_TRACE(t * 5 + p);
            const SPlayerAttribsRecord& r = *PlayerAttribs.Record(t, p);
            EXPECT_EQ(r.PlayerID, -1);
            EXPECT_EQ(PlayerAttribs.PlayerName(t, p), u"");
            for (int32_t k = 0; k < CPlayerAttribs::c_iNumPowerUps; ++k) EXPECT_FALSE(PlayerAttribs.IsPowerUpUnlocked(t, p, k));
            EXPECT_EQ(Ids(t, p), expected);
            // The state record copies and checksums the bytes whole.
            EXPECT_EQ(std::memcmp(r.m_aPad, zero.m_aPad, sizeof r.m_aPad), 0);
            EXPECT_EQ(std::memcmp(r.m_aPad2, zero.m_aPad2, sizeof r.m_aPad2), 0);
            // Comparing whole records also covers fields not checked above. It holds only while
            // the padding is deterministic, hence the two padding checks before it.
            EXPECT_EQ(std::memcmp(&r, &CPlayerAttribs::DefaultRecord(), sizeof r), 0);
        }
}

// The first four arguments have no effect on the result: flags 0 to 3 come out set even when false
// is passed. Only the fifth argument decides its flag.
TEST_F(PlayerAttribsTest, TheFourCollectiblePowerUpsAreAlwaysUnlockedAndOnlyTheGoldenBootsFollowTheCaller) {
    struct SCase {
        const char* szName;
        bool abArgs[5];
        bool bGoldenBoots;
    };
    const SCase cases[] = {
        {"a bot: nothing asked", {false, false, false, false, false}, false},
        {"everything asked", {true, true, true, true, true}, true},
        {"the four asked, no boots", {true, true, true, true, false}, false},
        {"only the boots", {false, false, false, false, true}, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // A record from elsewhere with every flag down first.
        for (int32_t k = 0; k < CPlayerAttribs::c_iNumPowerUps; ++k) *PlayerAttribs.Record(0, 2)->PowerUpFlag(k) = 0;
        const auto& a = c.abArgs;
        PlayerAttribs.SetPowerUpsUnlocked(0, 2, a[0], a[1], a[2], a[3], a[4]);
        for (int32_t k = 0; k < 4; ++k) EXPECT_TRUE(PlayerAttribs.IsPowerUpUnlocked(0, 2, k)) << k;
        EXPECT_EQ(PlayerAttribs.IsPowerUpUnlocked(0, 2, CPlayerAttribs::c_iGoldenBoots), c.bGoldenBoots);
        // Index 5 is one past the last flag. An index out of range reads as locked instead of
        // reaching a neighbouring byte.
        EXPECT_FALSE(PlayerAttribs.IsPowerUpUnlocked(0, 2, 5));
        EXPECT_FALSE(PlayerAttribs.IsPowerUpUnlocked(0, 2, -1));
        // Flags are bytes 0 or 1 in the record.
        EXPECT_EQ(PlayerAttribs.Record(0, 2)->IsGoldenBootsUnlocked, c.bGoldenBoots ? 1 : 0);
    }
    // Only that slot.
    EXPECT_FALSE(PlayerAttribs.IsPowerUpUnlocked(0, 3, 0));
    // The queries for power-ups 5 and -1 were answered without a report, unlike a team or player
    // out of range.
    EXPECT_TRUE(asserts.empty());
}

TEST_F(PlayerAttribsTest, ANameIsReadAsAtMostSixteenUnits) {
    struct SCase {
        const char16_t* szName;
        std::u16string sExpected;
    };
    const SCase cases[] = {
        {u"Ann", u"Ann"},
        {u"Sixteen letters!", u"Sixteen letters!"},
        {u"Seventeen letters", u"Seventeen letter"},
        {u"", u""},
        {nullptr, u""},
    };
    for (const SCase& c : cases) {
        // A longer name first: nothing of it may show behind a shorter one.
        PlayerAttribs.SetPlayerName(1, 0, u"ZZZZZZZZZZZZZZZZZZZZ");
        // The twenty Zs before this were cut to sixteen and filled the field. "Ann" must therefore
        // clear the other thirteen units, and a null pointer must act like an empty name.
        PlayerAttribs.SetPlayerName(1, 0, c.szName);
        EXPECT_EQ(PlayerAttribs.PlayerName(1, 0), c.sExpected);
    }
    // A full field has no terminator; the byte after it (a set flag) is not
    // part of the name.
    PlayerAttribs.SetPlayerName(1, 0, u"Sixteen letters!");
    // Passing false five times still raises the four collectible flags, which is what puts a
    // nonzero byte behind the name.
    PlayerAttribs.SetPowerUpsUnlocked(1, 0, false, false, false, false, false);
    const SPlayerAttribsRecord& r = *PlayerAttribs.Record(1, 0);
    EXPECT_EQ(r.Name[15], u'!');
    EXPECT_EQ(PlayerAttribs.PlayerName(1, 0), u"Sixteen letters!");
    // The same from a peer's record that fills every unit.
    SPlayerAttribsRecord& raw = *PlayerAttribs.Record(1, 1);
    // Written straight into the record, past the setter, so the getter alone has to stop at
    // sixteen units.
    for (char16_t& c : raw.Name) c = u'W';
    raw.IsCannonBallUnlocked = raw.IsGoalShieldUnlocked = 0x41;
    EXPECT_EQ(PlayerAttribs.PlayerName(1, 1), std::u16string(16, u'W'));
}

TEST_F(PlayerAttribsTest, TheChecksumWeighsEachSlotByItsPosition) {
    uint16_t ids[31] = {};
    EXPECT_EQ(CPlayerAttribs::AvatarIdCheckSum(ids), 0u);
    ids[0] = 1;
    EXPECT_EQ(CPlayerAttribs::AvatarIdCheckSum(ids), 37u);
    ids[30] = 2;
    // Slot 0 weighs 37 and slot 30 weighs 67, which fits 37 plus the slot: 37 * 1 + 67 * 2 = 171.
    EXPECT_EQ(CPlayerAttribs::AvatarIdCheckSum(ids), 37u + 67u * 2u);
    // Two ids swapped are a change.
    uint16_t swapped[31];
    std::memcpy(swapped, c_auDefaultIds, sizeof swapped);
    // Slots 4 and 5 trade 1020 and 1025. A plain sum would not notice; with weights 41 and 42 the
    // pair gives 84865 instead of 84870.
    std::swap(swapped[4], swapped[5]);
    EXPECT_NE(CPlayerAttribs::AvatarIdCheckSum(swapped), CPlayerAttribs::AvatarIdCheckSum(c_auDefaultIds));
    PlayerAttribs.SetPlayerAvatarUniqueItemIDData(1, 3, swapped);
    // The slot's checksum is taken from the ids it stores now, so player 3 follows the swap while
    // player 2 keeps the default value.
    EXPECT_EQ(PlayerAttribs.GenerateCheckSumForPlayerAvatarUniqueIDData(1, 3), CPlayerAttribs::AvatarIdCheckSum(swapped));
    EXPECT_EQ(PlayerAttribs.GenerateCheckSumForPlayerAvatarUniqueIDData(1, 2),
              CPlayerAttribs::AvatarIdCheckSum(c_auDefaultIds));
}

TEST_F(PlayerAttribsTest, OnlyChangedIdsRebuildTheLookWhileTheBodyScaleIsAlwaysRefreshed) {
    uint16_t hat[31];
    std::memcpy(hat, c_auDefaultIds, sizeof hat);
    // Slot 20 holds 1501 by default, so this array differs from the defaults in exactly one id.
    hat[20] = 2044;
    struct SCase {
        const char* szName;
        const uint16_t (*pIds)[31];
        size_t uRebuilds;
    };
    // The order matters: all cases write to the same slot, and each is compared with the ids the
    // previous one left. Moving a case changes its expected rebuild count.
    const SCase cases[] = {
        {"the default ids again", &c_auDefaultIds, 0},
        {"a hat", &hat, 1},
        {"the same hat again", &hat, 0},
        {"back to the default", &c_auDefaultIds, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Empties the lists in place; the object keeps its address, so g_pCalls stays valid.
        calls = {};
        PlayerAttribs.SetPlayerAvatarUniqueItemIDData(1, 2, *c.pIds);
        EXPECT_EQ(Ids(1, 2), std::vector<uint16_t>(*c.pIds, *c.pIds + 31));
        // The count and value constructor gives an empty list for 0 and the single pair (1, 2) for
        // 1.
        EXPECT_EQ(calls.rebuilds, (std::vector<std::pair<int32_t, int32_t>>(c.uRebuilds, {1, 2})));
        EXPECT_EQ(calls.rescales, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
    }
    // One id alone changes nothing else.
    calls = {};
    // Replaces 1019 in the last slot. The single setter only stores the id, even a changed one;
    // rebuild and rescale come with the whole array.
    PlayerAttribs.SetPlayerAvatarUniqueItemID(1, 2, 30, 1020);
    EXPECT_EQ(PlayerAttribs.PlayerAvatarUniqueItemID(1, 2, 30), 1020);
    EXPECT_TRUE(calls.rebuilds.empty());
    EXPECT_TRUE(calls.rescales.empty());
}

TEST_F(PlayerAttribsTest, TheItemIndexIsTheCataloguesForThatSlotAndId) {
    PlayerAttribsNeighbours.AvatarItemIndex = [](int32_t slot, uint16_t id) { return slot * 10000 + id; };
    PlayerAttribs.SetPlayerAvatarUniqueItemID(0, 1, 6, 1033);
    EXPECT_EQ(PlayerAttribs.PlayerAvatarItemIndex(0, 1, 6), 61033);
    // Slot 31 never reaches the catalogue, which would have answered at least 310000. A missing
    // catalogue also yields 0.
    EXPECT_EQ(PlayerAttribs.PlayerAvatarItemIndex(0, 1, 31), 0);
    PlayerAttribsNeighbours.AvatarItemIndex = nullptr;
    EXPECT_EQ(PlayerAttribs.PlayerAvatarItemIndex(0, 1, 6), 0);
}

TEST_F(PlayerAttribsTest, ASlotOutOfRangeIsReportedByNameAndChangesNothing) {
    struct SCase {
        int32_t iTeam, iPlayer;
        const char* szMessage;
    };
    const SCase cases[] = {
        {2, 0, "[CPlayerAttribs::SetPowerUpsUnlocked] iTeam = 2 out of range!"},
        {-1, 3, "[CPlayerAttribs::SetPowerUpsUnlocked] iTeam = -1 out of range!"},
        {0, 5, "[CPlayerAttribs::SetPowerUpsUnlocked] iPlayer = 5 out of range!"},
        {1, -1, "[CPlayerAttribs::SetPowerUpsUnlocked] iPlayer = -1 out of range!"},
    };
    // Zeros differ from every default id, so a write that slipped through would be visible.
    uint16_t ids[31] = {};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szMessage);
        asserts.clear();
        PlayerAttribs.SetPowerUpsUnlocked(c.iTeam, c.iPlayer, true, true, true, true, true);
        ASSERT_EQ(asserts.size(), 1u);
        // Searched for rather than compared, as the report may carry more text around the message.
        EXPECT_NE(asserts[0].find(c.szMessage), std::string::npos) << asserts[0];
        PlayerAttribs.SetPlayerName(c.iTeam, c.iPlayer, u"x");
        PlayerAttribs.SetPlayerId(c.iTeam, c.iPlayer, 5);
        PlayerAttribs.SetPlayerAvatarUniqueItemIDData(c.iTeam, c.iPlayer, ids);
        PlayerAttribs.SetPlayerAvatarUniqueItemID(c.iTeam, c.iPlayer, 0, 1);
        EXPECT_EQ(PlayerAttribs.Record(c.iTeam, c.iPlayer), nullptr);
        EXPECT_EQ(PlayerAttribs.PlayerId(c.iTeam, c.iPlayer), -1);
        EXPECT_EQ(PlayerAttribs.PlayerName(c.iTeam, c.iPlayer), u"");
        EXPECT_EQ(Ids(c.iTeam, c.iPlayer), std::vector<uint16_t>(c_auDefaultIds, c_auDefaultIds + 31));
        // One report from SetPowerUpsUnlocked, four from the other setters and four from the
        // reads, the one inside Ids included. A call added to this loop changes the count.
        EXPECT_EQ(asserts.size(), 9u);
    }
    EXPECT_TRUE(calls.rebuilds.empty());
    EXPECT_TRUE(calls.rescales.empty());
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p)
            EXPECT_EQ(std::memcmp(PlayerAttribs.Record(t, p), &CPlayerAttribs::DefaultRecord(), sizeof(SPlayerAttribsRecord)), 0);
    // An avatar slot out of range too.
    PlayerAttribs.SetPlayerAvatarUniqueItemID(0, 0, 31, 7);
    // The slots run from 0 to 30, so 31 and -1 lie just outside at both ends. Reading such a slot
    // gives 0.
    PlayerAttribs.SetPlayerAvatarUniqueItemID(0, 0, -1, 7);
    EXPECT_EQ(PlayerAttribs.PlayerAvatarUniqueItemID(0, 0, 31), 0);
    EXPECT_EQ(Ids(0, 0), std::vector<uint16_t>(c_auDefaultIds, c_auDefaultIds + 31));
}

TEST(PlayerIncarnationTest, EachKindHasItsNameAndResetEmptiesEverySlot) {
    const std::pair<int32_t, const char*> cases[] = {
        {ePlayerIncarnation_None, "None"},   {ePlayerIncarnation_Keeper, "Keeper"}, {ePlayerIncarnation_Human, "Human"},
        {ePlayerIncarnation_Bot, "Bot"},     {ePlayerIncarnation_Dummy, "Dummy"},   {5, "Unknown"},
        {-1, "Unknown"},
    };
    for (const auto& [type, name] : cases) {
        PlayerIncarnation.Set(1, 4, type);
        // Values outside the named kinds yield "Unknown" instead of indexing past the names.
        EXPECT_STREQ(PlayerIncarnation.TypeName(1, 4), name) << type;
    }
    // Fills all ten slots with something other than None, so that Reset has to change each one.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) PlayerIncarnation.Set(t, p, ePlayerIncarnation_Bot);
    PlayerIncarnation.Reset();
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) EXPECT_EQ(PlayerIncarnation.Get(t, p), ePlayerIncarnation_None);
}

} // namespace
