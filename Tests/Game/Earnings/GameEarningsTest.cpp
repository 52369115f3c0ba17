/*
 * Checks how the points for a finished game are worked out, listed row by row, and shown and
 * reported once the registration has been answered. Construct takes the raw figures and computes
 * the amount, which the rows and the text form then present. In the registration tests,
 * EarningsRegistration keeps what Register was given, and a new CGameEarnings builds its breakdown
 * from that when the answer comes in. Report, overlay and queue are callbacks that write into the
 * running fixture.
 */
#include "Game/Earnings/GameEarnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/MatchState/GameAssert.h"

namespace {

TEST(GameEarningsTest, TheBreakdownFollowsTheFormula) {
    struct SCase {
        const char* szName;
        int32_t iResult, iQualifying, iRank;
        uint8_t uTeam, uPremium, uTime, uDuration;
        int32_t iAmount;
    };
    // The amount is (duration + rank) x result x qualifying x team x premium x share of time, cut
    // to a whole number. First case: (10 + 3) x 5 for a win x 4 = 260. The team and premium case:
    // (5 + 1) x 5 x 2 x 2 x 2 = 240. A third of the time: 30 x 0.33 = 9.9, which gives 9.
    const SCase cases[] = {
        {"10-minute win, rank 3, 4 qualifying, full time", 1, 4, 3, 0, 0, 100, 10, 260},
        {"the same at half the time", 1, 4, 3, 0, 0, 50, 10, 130},
        {"a loss", 2, 4, 3, 0, 0, 100, 10, 52},
        {"a goalless draw earns once", 3, 4, 3, 0, 0, 100, 10, 52},
        {"a score draw three times that", 4, 4, 3, 0, 0, 100, 10, 156},
        {"no qualifying player still multiplies by 1", 1, 0, 3, 0, 0, 100, 10, 65},
        {"team game and premium double twice", 1, 2, 1, 1, 1, 100, 5, 240},
        {"an unknown result earns nothing", 7, 4, 3, 1, 1, 100, 10, 0},
        {"a third of the time truncates", 1, 1, 1, 0, 0, 33, 5, 9},
        {"no time at all", 1, 4, 3, 0, 0, 0, 10, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CGameEarnings e;
        e.Construct(c.iResult, c.iQualifying, c.iRank, 0, 17, c.uTeam, c.uPremium, c.uTime, c.uDuration);
        EXPECT_EQ(e.Amount(), c.iAmount);
        EXPECT_EQ(e.GetValue(CGameEarnings::eRow_GrandTotal), c.iAmount);
    }
}

TEST(GameEarningsTest, RowsCarryLabelsAndValuesInOrder) {
    CGameEarnings e;
    // Before Construct a row has an empty label rather than a null one, so callers can print it
    // without a check.
    EXPECT_STREQ(e.GetLabel(0), "");
    e.Construct(4, 3, 2, 0, 0, 1, 0, 80, 8);
    // One entry per eRow value, in that order. A row added to the enumeration needs an entry here,
    // or the loop below reads past the table. Each total follows from the rows above it: 8 + 2 =
    // 10, x 3 = 30, x 3 = 90, x 2 = 180.
    const struct {
        const char* szLabel;
        int32_t iValue;
    } rows[] = {
        {"Earnings for completing a game: ", 8}, {"Player Rank Earnings: ", 2}, {"Game Result Multiplier: ", 3},
        {"Bonus Total: ", 30},                  {"Qualifying Player Multiplier: ", 3}, {"SubTotal: ", 90},
        {"Team Game Multiplier: ", 2},          {"SubTotal: ", 180},             {"Premium Player Multiplier: ", 1},
        // 80 x 0.01 x 180 in single precision is 143.99999: truncated, 143.
        {"TOTAL: ", 180},                       {"%Time in game: ", 80},         {"GRAND TOTAL: ", 143},
    };
    for (int32_t i = 0; i < CGameEarnings::eRow_NumberOf; ++i) {
        EXPECT_STREQ(e.GetLabel(i), rows[i].szLabel) << i;
        EXPECT_EQ(e.GetValue(i), rows[i].iValue) << i;
    }
    std::vector<std::string> asserts;
    SetGameAssertSink([](const char* t, void* v) { static_cast<std::vector<std::string>*>(v)->push_back(t); },
                      &asserts);
    // 12 is the first index past the last row. A bad row gives 0 or an empty label, and only
    // GetValue reports it, so the three calls leave two asserts.
    EXPECT_EQ(e.GetValue(12), 0);
    EXPECT_EQ(e.GetValue(-1), 0);
    EXPECT_STREQ(e.GetLabel(12), "");
    // The sink writes into a local vector, so it is removed before that vector goes.
    SetGameAssertSink(nullptr, nullptr);
    EXPECT_EQ(asserts.size(), 2u);
    char text[CGameEarnings::c_iFormatSize];
    e.Format(text);
    EXPECT_STREQ(text, "amnt: 143, res: 4, qual: 3, rank: 2, team 1, prem 0, time 80, dur: 8");
}

class EarningsRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The service callbacks capture nothing and find the running fixture through this pointer.
        s_pSelf = this;
        EarningsServices.ReportEvent = [](const char* c, const char* t, int32_t v) {
            s_pSelf->reports.push_back(std::string(c) + "|" + t + "|" + std::to_string(v));
        };
        EarningsServices.ShowOverlay = [](const CGameEarnings& e) { s_pSelf->shown.push_back(e.Amount()); };
        EarningsServices.QueueRegistration = [](int32_t pct, int32_t result) {
            // Packs both arguments into one number to compare: 100 percent and a win, result 1,
            // give 100 x 10 + 1 = 1001.
            s_pSelf->queued.push_back(pct * 10 + result);
        };
        EarningsServices.LifetimeEarnings = [] { return 5000; };
        EarningsServices.LevelFromPoints = [](int32_t points) { return points / 2500; }; // level 2: rank 3
        GameRules = CGameRules();
        // The duration is cut to whole minutes: 10.5 appears as dur: 10 in the reports and counts
        // as 10 in the amount.
        GameRules.GDM = 10.5f;
    }
    // The callbacks lead to this fixture through s_pSelf, so the services are emptied before it is
    // destroyed. The stored registration is cleared so that the next test starts without one.
    void TearDown() override {
        EarningsServices = {};
        EarningsRegistration.Clear();
    }
    static EarningsRegistrationTest* s_pSelf;
    std::vector<std::string> reports;
    std::vector<int32_t> shown, queued;
};

EarningsRegistrationTest* EarningsRegistrationTest::s_pSelf = nullptr;

TEST_F(EarningsRegistrationTest, OnlyADoneAnswerShowsAndReportsTheBreakdown) {
    STrackingRecord record(1, 2, 3);
    record.m_uNumQualifyingPlayers = 4;
    // Registering stores the game's figures and queues the request. Nothing is shown or reported
    // until an answer arrives.
    EarningsRegistration.Register(record, 100, CMatchScore::eResult_Win);
    EXPECT_EQ(queued, std::vector<int32_t>{1001});
    struct SCase {
        uint8_t uStatus;
        int32_t iValue;
        const char* szReport; // null: nothing shown or reported
    };
    // Only 28 and 37 lead to a report, with different wording; 27 and 29 make sure that the
    // neighbours of 28 do not. The amount is (10 + 3) x 5 x 4 = 260, whatever value the answer
    // carries, and that value is repeated at the end of the report.
    const SCase cases[] = {
        {28, 5, "Earnings|response = 5 [ amnt: 260, res: 1, qual: 4, rank: 3, team 0, prem 0, time 100, dur: 10 ]|5"},
        {37, 0, "Earnings|not yet validated 0 [ amnt: 260, res: 1, qual: 4, rank: 3, team 0, prem 0, time 100, dur: 10 ]|0"},
        {0, 5, nullptr},
        {27, 5, nullptr},
        {29, 5, nullptr},
        {255, 5, nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE((int)c.uStatus);
        reports.clear();
        shown.clear();
        SEarningsAnswer answer;
        answer.uStatus = c.uStatus;
        answer.iValue = c.iValue;
        // A fresh object for each case, so its figures can come only from the stored registration
        // and the services.
        CGameEarnings earnings;
        earnings.OnRegistered(answer);
        if (!c.szReport) {
            EXPECT_TRUE(reports.empty());
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], c.szReport);
        EXPECT_EQ(shown, std::vector<int32_t>{260});
    }
}

// The percentage is stored in a byte: it is kept to 0..100.
TEST_F(EarningsRegistrationTest, TheRegisteredPercentageIsAPercentage) {
    // Without the limits a byte would turn 300 into 300 - 256 = 44 and -20 into 236, both of which
    // could pass for real values.
    const int32_t cases[][2] = {{-20, 0}, {0, 0}, {55, 55}, {100, 100}, {300, 100}};
    for (const auto& c : cases) {
        EarningsRegistration.Register(STrackingRecord(), c[0], CMatchScore::eResult_Loss);
        EXPECT_EQ(EarningsRegistration.Percentage(), c[1]) << c[0];
    }
}

} // namespace
