// The tournaments' requests and replies against the test services; the
// payouts and the earnings record.
#include "Network/Tournaments/Tournaments.h"

#include <cmath>

#include "Application/Logging/ProcessLog.h"
#include "Network/NetworkOperations/NetworkOperation.h"
#include "OnlineServicesFixture.h"
#include "Platform/Text/Utf.h"

using namespace OnlineServicesTest;

namespace {

// Builds one tournament entry as a reply carries it: id, 136 filler bytes, state, 96 more, 240
// bytes in all. The filler is nonzero and differs before and behind the state, so a state read at
// a wrong offset can't pass for one of the small values the tests use.
Bytes TournamentRecord(int32_t id, int32_t state) {
    SWriter w;
    w.I32(id).Fill(136, 0x11).I32(state).Fill(96, 0x22);
    return w.b;
}

// The team ids are the fifth and sixth numbers, and the winner is the second one behind the names.
// The numbers around them are 1 to 4 and 9, so a field read one place off shows up as a wrong
// value.
Bytes MatchRecord(int32_t a, const std::u16string& nameA, int32_t b, const std::u16string& nameB, int32_t winner) {
    SWriter w;
    w.I32(1).I32(2).I32(3).I32(4).I32(a).I32(b).Wide(nameA, 24).Wide(nameB, 24).I32(9).I32(winner).I32(0).I32(0);
    return w.b;
}

// Joins the parts with no count or separator between them, so the client has nothing but the
// reply's length to tell how many records came.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class TournamentClientTest : public OnlineServicesFixture {
protected:
    void SetUp() override {
        OnlineServicesFixture::SetUp();
        // The client is a global that outlives each test. Starting from a fresh one keeps an old
        // result code from ending a PumpUntil before the new reply has arrived.
        TournamentClient = CTournamentClient();
        TournamentClient.SetMasterClient(&m_Client);
    }
    void TearDown() override {
        // Replaced before the base fixture goes down, so the global no longer holds the pointer to
        // this fixture's m_Client.
        TournamentClient = CTournamentClient();
        OnlineServicesFixture::TearDown();
    }
};

TEST_F(TournamentClientTest, EveryRequestByteForByte) {
    // The expected rest starts with the command byte and goes on with the arguments in call order.
    // The last argument of ListCompleted is a single byte where the others take four, and -6 shows
    // that a negative number goes out unchanged.
    const struct {
        const char* pszWhat;
        std::function<void()> send;
        uint8_t uCommand;
        Bytes rest;
    } cases[] = {
        {"upcoming", [] { TournamentClient.ListUpcomingAndCurrent(5, -6); }, 9, SWriter().U8(9).I32(5).I32(-6).b},
        {"completed", [] { TournamentClient.ListCompleted(5, 6, 7); }, 11, SWriter().U8(11).I32(5).I32(6).U8(7).b},
        {"details", [] { TournamentClient.GetDetails(4242); }, 10, SWriter().U8(10).I32(4242).b},
        {"participants", [] { TournamentClient.GetParticipants(77); }, 12, SWriter().U8(12).I32(77).b},
        {"join", [] { TournamentClient.Join(1, 2); }, 7, SWriter().U8(7).I32(1).I32(2).b},
        {"leave", [] { TournamentClient.Leave(3, 4); }, 8, SWriter().U8(8).I32(3).I32(4).b},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        c.send();
        const Bytes got = LastRequest(249, c.uCommand);
        ASSERT_GE(got.size(), 2u);
        // Byte 1 is taken from the request itself and handed to Expect, so its value is not under
        // test here. The size check above keeps that index in range.
        EXPECT_EQ(got, Expect(249, got[1], c.rest));
    }
}

TEST_F(TournamentClientTest, AListIsReadInWholeRecordsAndOnlyOnSuccess) {
    // Two records and a partial third: the two stay.
    Reply(249, 9, 28, Concat({TournamentRecord(11, 1), TournamentRecord(12, 5), Bytes(100, 7)}));
    TournamentClient.ListUpcomingAndCurrent(0, 10);
    ASSERT_TRUE(PumpUntil([] { return TournamentClient.GetListResult() == 28; }));
    // The body is 2 * 240 + 100 = 580 bytes: two whole records, and a rest too short for a third.
    ASSERT_EQ(TournamentClient.NumTournaments(), 2);
    // Reading 5 from index 1 shows that the second record starts right behind the first.
    EXPECT_EQ(TournamentClient.Tournament(1).State(), 5);

    // This reply holds a whole record but carries 30 instead of 28. The record must not be taken,
    // and the two from the list before must be gone as well, hence the count of 0.
    Reply(249, 11, 30, Concat({TournamentRecord(13, 5)}));
    TournamentClient.ListCompleted(0, 10, 1);
    ASSERT_TRUE(PumpUntil([] { return TournamentClient.GetListResult() == 30; }));
    EXPECT_EQ(TournamentClient.NumTournaments(), 0);
}

// The winner of a finished tournament is taken from the last match.
TEST_F(TournamentClientTest, DetailsNameTheWinnerOfAFinishedTournament) {
    // The last match is Reds (10) against Blues (20). State 5 is the finished one: with state 4
    // the same match gives no winner, -1 and an empty name. In the last row the match has no
    // winner of its own (-1), and the second team, 20, is expected.
    const struct {
        int32_t iState;
        int32_t iLastWinner;
        int32_t iWinner;
        std::u16string name;
    } cases[] = {{5, 20, 20, u"Blues"}, {5, 10, 10, u"Reds"}, {4, 20, -1, u""}, {5, -1, 20, u"Blues"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iState << " " << c.iLastWinner);
        // An earlier match won by team 1 comes first, so taking the winner from the wrong match
        // would show. The matches follow the tournament record directly.
        Reply(249, 10, 28,
              Concat({TournamentRecord(99, c.iState), MatchRecord(1, u"Ones", 2, u"Twos", 1),
                      MatchRecord(10, u"Reds", 20, u"Blues", c.iLastWinner)}));
        TournamentClient.GetDetails(99);
        // From the second row on, the wait means something only because GetDetails drops the 28
        // left by the row before.
        ASSERT_TRUE(PumpUntil([] { return TournamentClient.GetDetailsResult() == 28; }));
        ASSERT_EQ(TournamentClient.NumMatches(), 2);
        EXPECT_EQ(TournamentClient.Match(1).iTeamB, 20);
        EXPECT_EQ(TournamentClient.WinnerID(), c.iWinner);
        EXPECT_EQ(std::u16string(TournamentClient.WinnerName()), c.name);
    }
    // A failed reply leaves a fresh record.
    Reply(249, 10, 27, {});
    TournamentClient.GetDetails(99);
    ASSERT_TRUE(PumpUntil([] { return TournamentClient.GetDetailsResult() == 27; }));
    EXPECT_EQ(TournamentClient.NumMatches(), 0);
    EXPECT_EQ(TournamentClient.Current().State(), 0);
    // Current() exposes its record as raw bytes, so the number is copied out, which needs no
    // alignment. A fresh record is not all zeros: the state is 0, but the number at offset 184 is
    // -1.
    int32_t at184;
    std::memcpy(&at184, TournamentClient.Current().ab + 184, 4);
    EXPECT_EQ(at184, -1);
}

TEST_F(TournamentClientTest, Participants) {
    SWriter w;
    // A participant takes 52 bytes: 4 for the id and 24 two-byte units for the name. The 51 bytes
    // at the end are one short of a third, so the count stays at 2.
    w.I32(7).Wide(u"Owls", 24).I32(8).Wide(u"Larks", 24).Fill(51);
    Reply(249, 12, 28, w.b);
    TournamentClient.GetParticipants(3);
    ASSERT_TRUE(PumpUntil([] { return TournamentClient.GetParticipantsResult() == 28; }));
    ASSERT_EQ(TournamentClient.NumParticipants(), 2);
    EXPECT_EQ(TournamentClient.Participant(1).iTeamID, 8);
    EXPECT_EQ(std::u16string(TournamentClient.Participant(1).szName), u"Larks");
}

// The services' own answers from their tournaments, teams and matches.
class TournamentServicesTest : public TournamentClientTest {
protected:
    // Adds to what the test services are started with. The teams are appended to the fixture's
    // own, while the tournaments are assigned, so the cup and the league are the whole list and
    // the counts below can be exact.
    void AddToFixture(TestServices::SFixture& f) override {
        for (auto [id, name] : {std::pair{10, u"Reds"}, std::pair{20, u"Blues"}}) {
            TestServices::STeam t;
            t.iID = id;
            t.iOwnerID = 501 + id;
            t.name = name;
            f.teams.push_back(t);
        }
        TestServices::STournament cup;
        cup.iID = 1, cup.iState = 5, cup.name = u"Cup", cup.teams = {10, 20};
        // The two teams, then the winner: the Blues (20) win the cup's one match, and so the cup.
        cup.matches = {{10, 20, 20}};
        TestServices::STournament league;
        // Just the Reds are entered, which leaves the Blues free to join during the test.
        league.iID = 2, league.iState = 1, league.name = u"League", league.teams = {10};
        f.tournaments = {cup, league};
        // Ann manages the Blues: a join enters the asker's team.
        f.accounts.front().iTeamID = 20;
    }
};

TEST_F(TournamentServicesTest, ListsDetailsParticipantsAndAJoin) {
    TournamentClient.ListUpcomingAndCurrent(0, 10);
    ASSERT_TRUE(PumpUntil([] { return TournamentClient.GetListResult() == 28; }));
    ASSERT_EQ(TournamentClient.NumTournaments(), 1);
    EXPECT_EQ(TournamentClient.Tournament(0).State(), 1);
    TournamentClient.ListCompleted(0, 10, 0);
    ASSERT_TRUE(PumpUntil([] { return TournamentClient.GetListResult() == 28; }));
    // The two lists split the fixture by state: the league (1) came with the first request, the
    // cup (5) comes with this one.
    ASSERT_EQ(TournamentClient.NumTournaments(), 1);
    EXPECT_EQ(TournamentClient.Tournament(0).State(), 5);

    TournamentClient.GetDetails(1);
    ASSERT_TRUE(PumpUntil([] { return TournamentClient.GetDetailsResult() == 28; }));
    ASSERT_EQ(TournamentClient.NumMatches(), 1);
    EXPECT_EQ(TournamentClient.WinnerID(), 20);
    EXPECT_EQ(std::u16string(TournamentClient.WinnerName()), u"Blues");

    // As the client sends it: the session, then the tournament.
    TournamentClient.Join(m_iSession, 2);
    // The join has to be answered before the participants are asked for, since their list is
    // expected to contain the new team.
    ASSERT_TRUE(PumpUntil([] { return TournamentClient.GetJoinResult() == 28; }));
    TournamentClient.GetParticipants(2);
    ASSERT_TRUE(PumpUntil([] { return TournamentClient.GetParticipantsResult() == 28; }));
    // The Reds were there from the start and the Blues are added behind them, at index 1.
    ASSERT_EQ(TournamentClient.NumParticipants(), 2);
    EXPECT_EQ(std::u16string(TournamentClient.Participant(1).szName), u"Blues");
    TournamentClient.GetDetails(99);
    // No tournament has the id 99. The answer is 24, and the match kept from the cup's details is
    // dropped.
    ASSERT_TRUE(PumpUntil([] { return TournamentClient.GetDetailsResult() == 24; }));
    EXPECT_EQ(TournamentClient.NumMatches(), 0);
}

TEST(TournamentPayoutTest, PercentAndPayout) {
    // The rows sit on both sides of 8 and 32 teams, where the split changes. First place gets 70,
    // 60, then 50 percent, and the last paid position, counted from 0, moves from 1 to 2 to 3. A
    // negative position or no teams pays nothing.
    const struct {
        int32_t iPosition, iTeams;
        float fPercent;
    } percents[] = {{0, 8, 70},  {1, 8, 30},    {2, 8, 0},  {0, 9, 60},  {2, 9, 7.5f}, {3, 32, 0}, {0, 33, 50},
                    {2, 33, 10}, {3, 33, 2.5f}, {4, 33, 0}, {-1, 33, 0}, {0, 0, 0},    {0, 1, 70}};
    for (const auto& c : percents)
        EXPECT_FLOAT_EQ(PayoutPercent(c.iPosition, c.iTeams), c.fPercent) << c.iPosition << " of " << c.iTeams;
    ProcessLogResetForTest();
    // 16 teams * 100 = 1600; 60 percent of that is 960, and 80 percent of 960 is paid out: 768.
    EXPECT_FLOAT_EQ(CalculatePayout(0, 16, 100.0f), 768.0f);
    EXPECT_NE(ProcessLogGetText().find(
                  " <CalculatePayout>: entryFee: 100, numTeams: 16, position: 0, %ForPos: 60, Payout: 768"),
              std::string::npos);
    EXPECT_FLOAT_EQ(CalculatePayout(5, 16, 100.0f), 0.0f);
    EXPECT_FLOAT_EQ(CalculatePayout(0, 0, 100.0f), 0.0f);
    EXPECT_EQ(PositionFromRound(4, 3), 2);
    // The last round, 4 of 4, stands for position 1, and the round before it for position 2, as
    // the line above shows.
    EXPECT_FLOAT_EQ(CalculatePayoutForRound(4, 4, 40, 10.0f), CalculatePayout(1, 40, 10.0f));
    // 40 teams are past the limit of 32, so the winner's share is 50 percent: 400 * 0.5 * 0.8 =
    // 160.
    EXPECT_FLOAT_EQ(CalculateWinnerPayout(40, 10.0f), 40 * 10.0f * 50 * 0.01f * 80 * 0.01f);
}

// Exactly four of the five keys make a valid record.
TEST(EarningsRecordTest, FromJsonKeyTable) {
    // A key counts when its value can be read into its field. The null nextTime does not count,
    // which leaves four of five and a valid record; a text or a negative number for the unsigned
    // time leaves three. An invalid record still holds the fields that were read, as the row with
    // all five keys shows.
    const struct {
        const char16_t* pszText;
        bool bValid;
        uint32_t uID, uTime;
        int32_t iPeriod, iEarnings, iNextTime;
    } cases[] = {
        {u"{\"time\":5,\"period\":-2,\"earnings\":300,\"nextTime\":9}", true, 0, 5, -2, 300, 9},
        {u"{\"id\":1,\"time\":5,\"period\":-2,\"earnings\":300,\"nextTime\":9}", false, 1, 5, -2, 300, 9},
        {u"{\"id\":4,\"time\":5,\"earnings\":300,\"nextTime\":9}", true, 4, 5, 0, 300, 9},
        {u"{\"id\":4,\"time\":5,\"earnings\":300,\"nextTime\":null,\"period\":1}", true, 4, 5, 1, 300, 0},
        {u"{\"time\":5,\"period\":2,\"earnings\":3}", false, 0, 5, 2, 3, 0},
        {u"{\"time\":\"x\",\"period\":2,\"earnings\":3,\"nextTime\":4}", false, 0, 0, 2, 3, 4},
        {u"{\"time\":-1,\"period\":2,\"earnings\":3,\"nextTime\":4}", false, 0, 0, 2, 3, 4},
        {u"{not json", false, 0, 0, 0, 0, 0},
        {u"[1,2,3,4]", false, 0, 0, 0, 0, 0},
        {u"", false, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Platform::Utf16ToUtf8(c.pszText)));
        const CEarningsRecord r = CEarningsRecord::FromJson(c.pszText);
        EXPECT_EQ(r.bValid, c.bValid);
        EXPECT_EQ(r.uID, c.uID);
        EXPECT_EQ(r.uTime, c.uTime);
        EXPECT_EQ(r.iPeriod, c.iPeriod);
        EXPECT_EQ(r.iEarnings, c.iEarnings);
        EXPECT_EQ(r.iNextTime, c.iNextTime);
        // The source text is kept as UTF-8 whether or not it parsed.
        EXPECT_EQ(r.strText, Platform::Utf16ToUtf8(c.pszText));
    }
}

// Only the notification's 256 units are parsed: a text running on without
// its terminator is cut there.
TEST(EarningsRecordTest, AtMost256UnitsAreRead) {
    std::u16string text = u"{\"time\":5,\"period\":2,\"earnings\":3,\"nextTime\":4}";
    // The padding is blanks, which JSON allows behind the closing brace, so the garbage starts
    // exactly at unit 256 and parsing succeeds only if it is left out.
    text.resize(256, u' ');
    text += u"garbage that would not parse";
    const CEarningsRecord r = CEarningsRecord::FromJson(text.c_str());
    EXPECT_TRUE(r.bValid);
    // All 256 units are ASCII, one byte each in UTF-8, so the byte count equals the unit count.
    EXPECT_EQ(r.strText.size(), 256u);
}

} // namespace
