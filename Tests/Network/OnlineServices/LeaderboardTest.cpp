// The leaderboards and challenges against the test services.
#include "Network/Leaderboards/Leaderboards.h"

#include "OnlineServicesFixture.h"

using namespace OnlineServicesTest;

namespace {

// An entry of the given size: rank at 0, the ID at 8, a team name at 48.
Bytes Entry(size_t size, int32_t rank, int32_t id, const std::u16string& name = u"") {
    // Writes rank, a zero, the ID and 36 filler bytes, which ends at offset 48. A team entry then
    // takes 24 name units, up to offset 96. The size must be at least that much, or the unsigned
    // subtraction in the last Fill wraps round.
    SWriter w;
    w.I32(rank).I32(0).I32(id).Fill(36, 0x33);
    if (size == STeamLeaderboardEntry::c_uBytes) w.Wide(name, 24);
    w.Fill(size - w.b.size(), 0x44);
    return w.b;
}

// A reply's bytes after the result: byte 3, then the entries.
Bytes Entries(size_t size, int32_t count, int32_t firstRank, int32_t firstId, size_t extra = 0) {
    // Ranks and IDs count up together, so a test can tell which entry it got from either one. The
    // extra bytes stand for an incomplete entry at the end.
    Bytes out = {0};
    for (int32_t i = 0; i < count; ++i) {
        const Bytes e = Entry(size, firstRank + i, firstId + i);
        out.insert(out.end(), e.begin(), e.end());
    }
    out.insert(out.end(), extra, 0x55);
    return out;
}

// A text field of a packed record, copied out by its bytes: the record's
// fields need not be aligned, so no reference may bind to them.
std::u16string PackedText(const void* field, size_t units) {
    std::u16string text(units, u'\0');
    std::memcpy(text.data(), field, units * sizeof(char16_t));
    // The length runs to the first zero. A field filled to its last unit is still bounded, by the
    // string's own terminator.
    text.resize(std::char_traits<char16_t>::length(text.c_str()));
    return text;
}
// A macro because sizeof must see the array itself; inside a function the field would already be a
// pointer.
#define ZT_PACKED_TEXT(field) PackedText(field, sizeof(field) / sizeof(char16_t))

// Points the global leaderboard and challenge clients at the logged-in client and empties them
// around each test, so a count or target index seen in a test was set by that test. Replies are
// scripted by the tests themselves.
class LeaderboardTest : public OnlineServicesFixture {
protected:
    void SetUp() override {
        OnlineServicesFixture::SetUp();
        LeaderboardClient.Clear();
        TeamLeaderboardClient.Clear();
        LeaderboardClient.SetMasterClient(&m_Client);
        TeamLeaderboardClient.SetMasterClient(&m_Client);
        Challenges.ClearChallenges();
        Challenges.SetMasterClient(&m_Client);
    }
    void TearDown() override {
        LeaderboardClient.Clear();
        TeamLeaderboardClient.Clear();
        Challenges.ClearChallenges();
        OnlineServicesFixture::TearDown();
    }
};

// The services' own answers from their board entries and challenges.
class LeaderboardServicesTest : public LeaderboardTest {
protected:
    void AddToFixture(TestServices::SFixture& f) override {
        // Ranks go in from 12 down to 1, so an ordered answer cannot come from insertion order.
        // The ID is 100 plus the rank.
        for (int32_t rank = 12; rank >= 1; --rank) f.board.push_back({false, 1, 100 + rank, rank, u""});
        f.board.push_back({true, 1, 66, 1, u"Harriers"});
        f.challenges.push_back({1, 66, 77, 2, u"Foxes"});
        f.challenges.push_back({2, 66, 78, 3, u"Owls"});
        // Team 66 stands in the other position here, and this challenge is not among the two the
        // test expects for it.
        f.challenges.push_back({3, 67, 66, 3, u"Harriers"});
    }
};

TEST_F(LeaderboardServicesTest, CountsRangesNearAndChallenges) {
    LeaderboardClient.GetNumElements(1);
    ASSERT_TRUE(PumpUntil([] { return LeaderboardClient.IsCountDone(); }));
    EXPECT_EQ(LeaderboardClient.ElementCount(), 12);
    // Five entries from rank 3 are ranks 3 to 7, so the last has ID 107.
    LeaderboardClient.GetRange(3, 5, 1);
    ASSERT_TRUE(PumpUntil([] { return LeaderboardClient.IsRangeDone(); }));
    ASSERT_EQ(LeaderboardClient.NumEntries(), 5);
    EXPECT_EQ(LeaderboardClient.GetEntry(0).Rank(), 3);
    EXPECT_EQ(LeaderboardClient.GetEntry(4).ID(), 107);
    LeaderboardClient.GetRangeNear(110, 4, 1);
    ASSERT_TRUE(PumpUntil([] { return LeaderboardClient.IsNearDone(); }));
    // The place of the target in the window is left to the services; only the entry at that index
    // has to be 110.
    ASSERT_GE(LeaderboardClient.TargetIndex(), 0);
    EXPECT_EQ(LeaderboardClient.GetEntry(LeaderboardClient.TargetIndex()).ID(), 110);

    TeamLeaderboardClient.GetRange(1, 10, 1);
    ASSERT_TRUE(PumpUntil([] { return TeamLeaderboardClient.IsRangeDone(); }));
    ASSERT_EQ(TeamLeaderboardClient.NumEntries(), 1);
    // 24 units of name and a terminator.
    char16_t name[25];
    TeamLeaderboardClient.GetEntry(0).TeamName(name);
    EXPECT_EQ(std::u16string(name), u"Harriers");

    Challenges.GetChallengesForTeam(66);
    // 28 is the success code. Waiting for it, and not just for an answer, makes a refused request
    // fail here.
    ASSERT_TRUE(PumpUntil([] { return Challenges.ListResult() == 28; }));
    ASSERT_EQ(Challenges.Count(), 2);
    EXPECT_EQ(ZT_PACKED_TEXT(Challenges.Record(1).szTeamName), u"Owls");
}

// The region is the log-in's (3); the team requests carry the byte 3 after the board.
TEST_F(LeaderboardTest, EveryRequestByteForByte) {
    // The status request does not follow its argument order: 1 to 8 go out as 1, 3, 2, 7, 4, 5, 6,
    // 7, 8, with the second and third swapped and the seventh sent twice. Distinct values make
    // such a change visible.
    const struct {
        const char* pszWhat;
        std::function<void()> send;
        uint8_t uId;
        Bytes rest;
    } cases[] = {
        {"player count", [] { LeaderboardClient.GetNumElements(2); }, 226, SWriter().U8(2).I32(3).b},
        {"player range", [] { LeaderboardClient.GetRange(11, 10, 2); }, 228, SWriter().I32(11).I32(10).U8(2).I32(3).b},
        {"player near", [] { LeaderboardClient.GetRangeNear(501, 7, 1); }, 230,
         SWriter().I32(501).I32(7).U8(1).I32(3).b},
        {"team count", [] { TeamLeaderboardClient.GetNumElements(4); }, 236, SWriter().U8(4).U8(3).I32(3).b},
        {"team range", [] { TeamLeaderboardClient.GetRange(21, 5, 4); }, 238,
         SWriter().I32(21).I32(5).U8(4).U8(3).I32(3).b},
        {"team near", [] { TeamLeaderboardClient.GetRangeNear(66, 5, 0); }, 239,
         SWriter().I32(66).I32(5).U8(0).U8(3).I32(3).b},
        {"challenges", [] { Challenges.GetChallengesForTeam(66); }, 240, SWriter().I32(66).b},
        {"challenge status at the end", [] { Challenges.UpdateChallengeStatus(1, 2, 3, 4, 5, 6, 7, 8); }, 241,
         SWriter().I32(1).I32(3).I32(2).I32(7).I32(4).I32(5).I32(6).I32(7).I32(8).b},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        c.send();
        // Each case has its own id, so no earlier case's request can be picked up here.
        const Bytes got = LastRequest(c.uId);
        ASSERT_GE(got.size(), 2u);
        // The instance byte is taken from the request itself, so it is the one byte that is not
        // checked.
        EXPECT_EQ(got, Expect(c.uId, got[1], c.rest));
    }
}

// 1244 bytes are a head and ten player entries; one byte more reads no eleventh.
TEST_F(LeaderboardTest, RangesAreReadInWholeEntries) {
    const struct {
        size_t uExtra;
        uint8_t uResult;
        // 1244 bytes less a head of 4 leave 1240, or 124 for each of ten entries. An extra 123 is
        // one byte short of an eleventh. Result 30 still has its entries read.
        int32_t iEntries;
    } cases[] = {{0, 28, 10}, {1, 28, 10}, {123, 28, 10}, {0, 30, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uExtra);
        Reply(228, 0, c.uResult, Entries(SPlayerLeaderboardEntry::c_uBytes, 10, 101, 9000, c.uExtra));
        LeaderboardClient.GetRange(101, 10, 0);
        ASSERT_TRUE(PumpUntil([] { return LeaderboardClient.IsRangeDone(); }));
        ASSERT_EQ(LeaderboardClient.NumEntries(), c.iEntries);
        EXPECT_EQ(LeaderboardClient.GetEntry(0).Rank(), 101);
        EXPECT_EQ(LeaderboardClient.GetEntry(9).ID(), 9009);
    }
    // A failed reply without records empties the entries.
    Reply(228, 0, 27, {0});
    LeaderboardClient.GetRange(1, 10, 0);
    ASSERT_TRUE(PumpUntil([] { return LeaderboardClient.IsRangeDone(); }));
    // The ten entries of the last case must be gone.
    EXPECT_EQ(LeaderboardClient.NumEntries(), 0);
}

TEST_F(LeaderboardTest, TheTargetIndexIsKeptWhenTheTargetIsAbsent) {
    EXPECT_EQ(TeamLeaderboardClient.TargetIndex(), -1);
    Reply(239, 0, 28, Entries(STeamLeaderboardEntry::c_uBytes, 5, 40, 700));
    // The reply holds IDs 700 to 704 with ranks 40 to 44, so 703 is at index 3 with rank 43.
    TeamLeaderboardClient.GetRangeNear(703, 5, 0);
    ASSERT_TRUE(PumpUntil([] { return TeamLeaderboardClient.IsNearDone(); }));
    EXPECT_EQ(TeamLeaderboardClient.Target(), 703);
    EXPECT_EQ(TeamLeaderboardClient.TargetIndex(), 3);
    EXPECT_EQ(TeamLeaderboardClient.GetEntry(3).Rank(), 43);

    // The same scripted reply answers again and holds no 999. The index keeps its old value, so it
    // does not show by itself that the target was found; the entry's ID has to be compared.
    TeamLeaderboardClient.GetRangeNear(999, 5, 0);
    ASSERT_TRUE(PumpUntil([] { return TeamLeaderboardClient.IsNearDone(); }));
    EXPECT_EQ(TeamLeaderboardClient.Target(), 999);
    EXPECT_EQ(TeamLeaderboardClient.TargetIndex(), 3) << "unchanged";

    // The team name sits at offset 48.
    SWriter w;
    w.U8(0);
    const Bytes named = Entry(STeamLeaderboardEntry::c_uBytes, 1, 999, u"Harriers");
    w.b.insert(w.b.end(), named.begin(), named.end());
    Reply(239, 0, 28, w.b);
    TeamLeaderboardClient.GetRangeNear(999, 5, 0);
    // The index goes from 3 to 0 only once the new reply is read, which makes it a sure sign to
    // wait for.
    ASSERT_TRUE(PumpUntil([] { return TeamLeaderboardClient.TargetIndex() == 0; }));
    char16_t name[25];
    TeamLeaderboardClient.GetEntry(0).TeamName(name);
    EXPECT_EQ(std::u16string(name), u"Harriers");
}

TEST_F(LeaderboardTest, TheCountIsMinusOneUntilAReplyCarriesIt) {
    EXPECT_EQ(LeaderboardClient.ElementCount(), -1);
    // The count needs byte 3 and four more bytes. Two of the four, or none, give -1 even straight
    // after a case that set 1234 or 55, so an old count does not survive a new request. Result 30
    // delivers its count like 28.
    const struct {
        Bytes after;
        uint8_t uResult;
        int32_t iCount;
    } cases[] = {{SWriter().U8(0).I32(1234).b, 28, 1234},
                 {{0}, 28, -1},
                 {SWriter().U8(0).I32(55).b, 30, 55},
                 {{0, 1, 2}, 28, -1},
                 {{}, 28, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after.size());
        Reply(226, 0, c.uResult, c.after);
        LeaderboardClient.GetNumElements(1);
        ASSERT_TRUE(PumpUntil([] { return LeaderboardClient.IsCountDone(); }));
        EXPECT_EQ(LeaderboardClient.ElementCount(), c.iCount);
    }
}

TEST_F(LeaderboardTest, ChallengesAreReadOnSuccessOnly) {
    SWriter w;
    w.U8(0);
    // One record is 87 bytes: four numbers (16), 24 name units (48), three code bytes and 20 more.
    for (int i = 0; i < 2; ++i) w.I32(i).I32(1).I32(2).I32(3).Wide(u"Foxes", 24).U8('A').U8('B').U8(0).Fill(20, 1);
    // Forty bytes are less than one record and must not become a third.
    w.Fill(40);
    Reply(240, 0, 28, w.b);
    Challenges.GetChallengesForTeam(66);
    ASSERT_TRUE(PumpUntil([] { return Challenges.ListResult() == 28; }));
    ASSERT_EQ(Challenges.Count(), 2);
    // The conversion makes a copy, since the check would otherwise bind a reference to a packed
    // field.
    EXPECT_EQ(int32_t(Challenges.Record(1).aiValues[0]), 1);
    EXPECT_EQ(ZT_PACKED_TEXT(Challenges.Record(1).szTeamName), u"Foxes");
    EXPECT_EQ(Challenges.Record(1).acTeamCode[1], 'B');

    // The same bytes with result 30 give no challenges, unlike the ranges and counts, which are
    // read under that code. The two records from before are dropped as well.
    Reply(240, 0, 30, w.b);
    Challenges.GetChallengesForTeam(66);
    ASSERT_TRUE(PumpUntil([] { return Challenges.ListResult() == 30; }));
    EXPECT_EQ(Challenges.Count(), 0);
    // A record not yet filled is recognisable by -1 values and the code xx.
    const SChallengeRecord fresh;
    EXPECT_EQ(fresh.aiValues[3], -1);
    EXPECT_EQ(std::string(fresh.acTeamCode, 2), "xx");
}

} // namespace
