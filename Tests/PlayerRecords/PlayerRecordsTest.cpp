/*
 * Tests the per-player ability values and match statistics, which meet in the stamina and
 * intercept limits that the statistics derive from the abilities. The fixture puts both global
 * objects back to their base state before each test and gathers the texts of reported asserts.
 * Tests write abilities, act on PlayerStats and read the results back. Valid calls have to stay
 * silent, while an index out of range has to be reported and to leave the real players' records
 * alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "MatchCore/MatchState/GameAssert.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "PlayerRecords/PlayerStats.h"

namespace {

class PlayerRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_pAsserts = &asserts;
        SetGameAssertSink([](const char* text, void*) { s_pAsserts->push_back(text); }, nullptr);
        // Abilities come before the statistics, because Reset(true) fills stamina up to a maximum
        // that depends on the Stamina Amount; a value left by an earlier test would give a wrong
        // start.
        PlayerAbilities.SetAllInGamePlayerValuesToBase();
        PlayerStats = CPlayerStats();
        PlayerStats.Reset(true);
    }
    void TearDown() override {
        SetGameAssertSink(nullptr, nullptr);
        // Removing the callback matters to later tests: the local user's values are expected to be
        // zero while none is set.
        PlayerAbilityServices = {};
        PlayerAbilities.SetAllInGamePlayerValuesToBase();
        PlayerStats = CPlayerStats();
    }

    // Changes one ability of a slot. Slots are written as a whole set, so the current values are
    // copied, one entry is replaced and all are written back. The ability must lie in 0 to
    // c_iNumAbilities - 1, as it indexes the local array directly.
    static void SetAbility(int32_t team, int32_t player, int32_t ability, float value) {
        CPlayerAbilities::Values values;
        std::memcpy(values, PlayerAbilities.InGamePlayerValues(team, player), sizeof values);
        values[ability] = value;
        PlayerAbilities.SetInGamePlayerValues(team, player, values);
    }

    // Points at the running fixture's list, which the sink uses instead of its context argument.
    // It is valid only while that fixture lives, so TearDown removes the sink.
    static std::vector<std::string>* s_pAsserts;
    std::vector<std::string> asserts;
};

std::vector<std::string>* PlayerRecordsTest::s_pAsserts = nullptr;

constexpr float c_fNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float c_fInf = std::numeric_limits<float>::infinity();

// Whatever a slot is given, it holds a value the kicks' redraw loops can
// finish with: within 0..1, not a number as 0.
TEST_F(PlayerRecordsTest, WrittenValuesAreHeldWithinZeroToOne) {
    struct SCase {
        float fWritten;
        float fHeld;
    };
    // 1.0000001f is the next float above 1, so even the smallest excess is cut. A NaN fails every
    // ordered comparison and could slip through a plain range check, so it needs its own answer,
    // 0, with either sign.
    const SCase cases[] = {
        {0.0f, 0.0f},  {0.37f, 0.37f}, {1.0f, 1.0f},  {2.5f, 1.0f},   {1.0000001f, 1.0f},
        {-0.25f, 0.0f}, {c_fNaN, 0.0f}, {-c_fNaN, 0.0f}, {c_fInf, 1.0f}, {-c_fInf, 0.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fWritten);
        for (int32_t ability = 0; ability < CPlayerAbilities::c_iNumAbilities; ++ability) {
            SetAbility(1, 4, ability, c.fWritten);
            EXPECT_EQ(PlayerAbilities.InGameValue(1, 4, ability), c.fHeld) << ability;
        }
    }
    // Minus zero is held as zero: every peer keeps the same bits.
    SetAbility(0, 1, CPlayerAbilities::eAbility_PassAccuracy, -0.0f);
    // 0.0 and -0.0 compare equal, so only the sign bit tells them apart.
    EXPECT_FALSE(std::signbit(PlayerAbilities.InGameValue(0, 1, CPlayerAbilities::eAbility_PassAccuracy)));
    EXPECT_TRUE(asserts.empty());
}

// The local user's own values arrive in hundredths; a Pass Accuracy of 250
// (or any value past 100) is held at 1 once it is a slot's.
TEST_F(PlayerRecordsTest, TheLocalUsersValuesAreHundredths) {
    CPlayerAbilities::Values values;
    GetLocalPlayerAbilityValues(values);
    for (float v : values) EXPECT_EQ(v, 0.0f); // nobody gives them yet

    // Index 11 gives 250 and the others five times their index: Speed, 1, becomes 0.05 and Kick
    // Power, 12, becomes 0.6. Reading only divides by 100, so 2.5 passes through; the limit of 1
    // is applied when the slot is written.
    PlayerAbilityServices.MyPlayerAbilityValue = [](int32_t index) { return index == 11 ? 250 : index * 5; };
    GetLocalPlayerAbilityValues(values);
    EXPECT_EQ(values[CPlayerAbilities::eAbility_Speed], 0.05f);
    EXPECT_EQ(values[CPlayerAbilities::eAbility_PassAccuracy], 2.5f);
    EXPECT_EQ(values[CPlayerAbilities::eAbility_KickPower], 0.6f);
    PlayerAbilities.SetInGamePlayerValues(0, 3, values);
    EXPECT_EQ(PlayerAbilities.InGameValue(0, 3, CPlayerAbilities::eAbility_PassAccuracy), 1.0f);
    EXPECT_EQ(PlayerAbilities.InGameValue(0, 3, CPlayerAbilities::eAbility_KickPower), 0.6f);
}

TEST_F(PlayerRecordsTest, BaseValuesAreZeroForOneSlotOrAll) {
    // One value per ability. Starting from ones shows that the zeros below come from the reset and
    // not from the fixture.
    const CPlayerAbilities::Values ones = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) PlayerAbilities.SetInGamePlayerValues(t, p, ones);
    PlayerAbilities.SetInGamePlayerValuesToBase(1, 2);
    for (int32_t a = 0; a < CPlayerAbilities::c_iNumAbilities; ++a) {
        EXPECT_EQ(PlayerAbilities.InGameValue(1, 2, a), 0.0f);
        EXPECT_EQ(PlayerAbilities.InGameValue(1, 1, a), 1.0f);
    }
    PlayerAbilities.SetAllInGamePlayerValuesToBase();
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p)
            for (int32_t a = 0; a < CPlayerAbilities::c_iNumAbilities; ++a)
                EXPECT_EQ(PlayerAbilities.InGameValue(t, p, a), 0.0f);
}

TEST_F(PlayerRecordsTest, AbilityNamesByIndex) {
    struct SCase {
        int32_t iIndex;
        const char* szName;
    };
    // The table goes one step past both ends of the values. Index 0 has a value slot but no name.
    const SCase cases[] = {
        {-1, "UNKNOWN!"},         {0, "UNKNOWN!"},          {1, "Speed"},          {2, "Sprint Speed"},
        {3, "Dribble Speed"},     {4, "Dribble Sprint Speed"}, {5, "Stamina Amount"}, {6, "Stamina Recovery"},
        {7, "CurveBall Skill"},   {8, "Header Skill"},      {9, "Tackle Skill"},   {10, "Shoot Accuracy"},
        {11, "Pass Accuracy"},    {12, "Kick Power"},       {13, "UNKNOWN!"},
    };
    for (const SCase& c : cases) EXPECT_STREQ(CPlayerAbilities::GetAbilityName(c.iIndex), c.szName) << c.iIndex;
}

// Stamina Amount sets both the full stamina and the intercept allowance.
TEST_F(PlayerRecordsTest, StaminaAmountGivesMaximumStaminaAndInterceptFrames) {
    struct SCase {
        float fAmount;
        float fMaxStamina;
        int32_t iInterceptFrames;
    };
    // Maximum stamina is 100 + 20 x amount. The allowance is 100 + 50 x amount, cut to a whole
    // number: 0.99 gives 149.5, hence 149, and 0.01 gives 100.5, hence 100.
    const SCase cases[] = {
        {0.0f, 100.0f, 100}, {0.5f, 110.0f, 125}, {1.0f, 120.0f, 150},
        {0.01f, 100.2f, 100}, {0.99f, 119.8f, 149}, {3.0f, 120.0f, 150}, // held at 1
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fAmount);
        SetAbility(0, 2, CPlayerAbilities::eAbility_StaminaAmount, c.fAmount);
        EXPECT_FLOAT_EQ(PlayerStats.MaxStaminaLevel(0, 2), c.fMaxStamina);
        EXPECT_EQ(PlayerStats.GetMaxInterceptFramesAllowedForPlayer(0, 2), c.iInterceptFrames);
        PlayerStats.Reset(false);
        EXPECT_EQ(PlayerStats.Player(0, 2).StaminaLevel, PlayerStats.MaxStaminaLevel(0, 2));
        PlayerStats.Player(0, 2).StaminaLevel = 3.0f;
        PlayerStats.ResetPlayerStaminaLevel(0, 2);
        EXPECT_EQ(PlayerStats.Player(0, 2).StaminaLevel, PlayerStats.MaxStaminaLevel(0, 2));
        // A bot next to him keeps the base values.
        EXPECT_EQ(PlayerStats.MaxStaminaLevel(0, 3), 100.0f);
        EXPECT_EQ(PlayerStats.GetMaxInterceptFramesAllowedForPlayer(0, 3), 100);
    }
    EXPECT_EQ(PlayerStats.GetNumInterceptFramesRemaining(0, 2), 100000);
}

TEST_F(PlayerRecordsTest, InterceptLevelStaysWithinZeroAndTheAllowance) {
    struct SCase {
        float fStart, fDelta, fEnd;
        bool bFull;
    };
    // The level runs from 0 to 1 and counts as full at 1: 0.3 - 2.0 stops at 0, and an infinite
    // gain ends at 1 instead of staying infinite.
    const SCase cases[] = {
        {1.0f, 0.5f, 1.0f, true}, {0.3f, -2.0f, 0.0f, false}, {0.3f, 0.25f, 0.55f, false},
        {0.75f, 0.25f, 1.0f, true}, {0.0f, -0.1f, 0.0f, false}, {0.5f, c_fInf, 1.0f, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fStart << " + " << c.fDelta);
        PlayerStats.Player(1, 1).InterceptLevel = c.fStart;
        PlayerStats.AdjustInterceptLevel(1, 1, c.fDelta);
        EXPECT_EQ(PlayerStats.Player(1, 1).InterceptLevel, c.fEnd);
        EXPECT_EQ(PlayerStats.IsInterceptLevelFull(1, 1), c.bFull);
    }
    EXPECT_EQ(PlayerStats.GetMaxAllowableInterceptLevel(1, 1), 1.0f);
}

// The half-time reset refills stamina and the intercept budget only; the
// full one also clears what lasts the match.
TEST_F(PlayerRecordsTest, ResetsRefillStaminaAndOnlyTheFullOneClearsTheCounts) {
    SetAbility(0, 4, CPlayerAbilities::eAbility_StaminaAmount, 0.5f);
    // Refers to the live record, so the checks after each Reset see what it left. The values set
    // here differ from what a full reset writes, which makes a cleared or refilled field show.
    SPlayerStats& s = PlayerStats.Player(0, 4);
    s.StaminaLevel = 12.0f;
    s.PowerLevel = 0.5f;
    s.InterceptLevel = 0.1f;
    s.GoalsScored = 2;
    s.FoulsCommitted = 1;
    s.YellowCardsShown = 1;
    s.IsSentOff = true;
    // Shots off target have no counting call here: 3 taken less 1 on target gives the 2 expected
    // below.
    PlayerStats.IncrementShotsTaken(0, 4);
    PlayerStats.IncrementShotsTaken(0, 4);
    PlayerStats.IncrementShotsTaken(0, 4);
    PlayerStats.IncrementShotsOnTarget(0, 4);
    PlayerStats.IncrementShotsSaved(0, 4);

    // Stamina returns to 110, not 100, because the ability of 0.5 survives the reset: 100 + 20 x
    // 0.5.
    PlayerStats.Reset(false);
    EXPECT_EQ(s.StaminaLevel, 110.0f);
    EXPECT_EQ(s.InterceptLevel, 1.0f);
    EXPECT_EQ(s.PowerLevel, 0.5f);
    EXPECT_EQ(s.GoalsScored, 2);
    EXPECT_EQ(s.YellowCardsShown, 1); // a first-half card still counts
    EXPECT_TRUE(s.IsSentOff);
    EXPECT_EQ(PlayerStats.GetShotsTaken(0, 4), 3);
    EXPECT_EQ(PlayerStats.GetShotsOnTarget(0, 4), 1);
    EXPECT_EQ(PlayerStats.GetShotsOffTarget(0, 4), 2);
    EXPECT_EQ(PlayerStats.GetShotsSaved(0, 4), 1);

    PlayerStats.Reset(true);
    EXPECT_EQ(s.StaminaLevel, 110.0f);
    EXPECT_EQ(s.InterceptLevel, 1.0f);
    EXPECT_EQ(s.PowerLevel, 0.0f);
    EXPECT_EQ(s.GoalsScored, 0);
    EXPECT_EQ(s.FoulsCommitted, 0);
    EXPECT_EQ(s.YellowCardsShown, 0);
    EXPECT_FALSE(s.IsSentOff);
    EXPECT_EQ(PlayerStats.GetShotsTaken(0, 4), 0);
    EXPECT_EQ(PlayerStats.GetShotsOffTarget(0, 4), 0);
    EXPECT_EQ(PlayerStats.GetShotsSaved(0, 4), 0);
    // Every other player too, a bot at 100.
    EXPECT_EQ(PlayerStats.Player(1, 0).StaminaLevel, 100.0f);
    EXPECT_TRUE(asserts.empty());
}

// A team or player out of range is reported naming the operation and
// changes no player's record.
TEST_F(PlayerRecordsTest, AnIndexOutOfRangeIsReportedAndChangesNothing) {
    struct SCase {
        int32_t iTeam, iPlayer;
        const char* szWhich;
    };
    // Each row has one bad index, on either side of its range; szWhich is the text the report has
    // to contain.
    const SCase cases[] = {{2, 0, "iTeam = 2"}, {-1, 3, "iTeam = -1"}, {0, 5, "iPlayer = 5"}, {1, -1, "iPlayer = -1"}};
    const CPlayerAbilities::Values ones = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhich);
        asserts.clear();
        PlayerAbilities.SetInGamePlayerValues(c.iTeam, c.iPlayer, ones);
        EXPECT_EQ(PlayerAbilities.InGameValue(c.iTeam, c.iPlayer, 5), 0.0f);
        PlayerStats.IncrementShotsTaken(c.iTeam, c.iPlayer);
        PlayerStats.AdjustInterceptLevel(c.iTeam, c.iPlayer, -1.0f);
        // Player() must return a writable record even for a bad index, and a later call must give
        // a clean one: the goal added here is gone when it is read again.
        ++PlayerStats.Player(c.iTeam, c.iPlayer).GoalsScored;
        EXPECT_EQ(PlayerStats.GetShotsTaken(c.iTeam, c.iPlayer), 0);
        EXPECT_EQ(PlayerStats.Player(c.iTeam, c.iPlayer).GoalsScored, 0);
        EXPECT_EQ(PlayerStats.MaxStaminaLevel(c.iTeam, c.iPlayer), 100.0f);
        ASSERT_FALSE(asserts.empty());
        EXPECT_NE(asserts[0].find("[CPlayerAbilities::SetInGamePlayerValues] " + std::string(c.szWhich) +
                                  " out of range!"),
                  std::string::npos)
            << asserts[0];
        bool named = false;
        for (const std::string& a : asserts) named = named || a.find("[CPlayerStats::IncrementShotsTaken]") != std::string::npos;
        EXPECT_TRUE(named);
    }
    // Looks at every real slot: a bad index that ran on into a neighbour, such as player 5 of team
    // 0 taken as player 0 of team 1, would show here.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            EXPECT_EQ(PlayerAbilities.InGameValue(t, p, 5), 0.0f);
            EXPECT_EQ(PlayerStats.GetShotsTaken(t, p), 0);
            EXPECT_EQ(PlayerStats.Player(t, p).GoalsScored, 0);
            EXPECT_EQ(PlayerStats.Player(t, p).InterceptLevel, 1.0f);
        }
}

} // namespace
