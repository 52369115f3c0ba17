// The buddy list and the ignore list against the test services.
#include "Network/Buddies/BuddyList.h"

#include "../OnlineServices/OnlineServicesFixture.h"
#include "BuddyTestSupport.h"
#include "Network/InstantMessages/IMInstall.h"
#include "Shared/Utilities/Crc32.h"

using namespace OnlineServicesTest;
using BuddyTest::SBytes;
using BuddyTest::SetBuddies;

namespace {

// The hooks installed in SetUp write here. They are lambdas without captures, so what they record
// has to live at namespace scope, and SetUp empties it before each test.
std::vector<std::string> g_Reports;
struct SAlert {
    int32_t kind;
    std::u16string name;
    int32_t id;
    bool operator==(const SAlert&) const = default;
};
std::vector<SAlert> g_Alerts;

// Checksums the UTF-16 units as raw bytes, terminators included, so the caller passes the names
// already packed. For "ann\0Ann\0Bob\0" that is 12 units and 24 bytes.
uint32_t NamesCrc(const std::u16string& packed) {
    return CCrc32::Calculate(packed.data(), int32_t(packed.size() * sizeof(char16_t)));
}

class BuddyListTest : public OnlineServicesFixture {
protected:
    // The base fixture is set up before its client is handed to the install call. Both lists are
    // global objects that outlive a test, so they are emptied here as well as in TearDown.
    void SetUp() override {
        OnlineServicesFixture::SetUp();
        InstallBuddiesAndMessages(&m_Client);
        BuddyList.Clear();
        // The invalid-index report is given for the first bad call only. Without this reset, a bad
        // call in an earlier test could leave the report list empty in a later one.
        BuddyList.ForgetFirstCallReports();
        IgnoreList.Clear();
        g_Reports.clear();
        g_Alerts.clear();
        BuddyListNeighbours.ReportEvent = [](const char*, const char* text, int32_t) { g_Reports.push_back(text); };
        BuddyListNeighbours.QueueBuddyAlert = [](int32_t kind, const char16_t* name, int32_t id) {
            g_Alerts.push_back({kind, name, id});
        };
    }
    void TearDown() override {
        // A fresh table takes the recording hooks out before the lists are cleared and the
        // services go down.
        BuddyListNeighbours = SBuddyListNeighbours();
        BuddyList.Clear();
        IgnoreList.Clear();
        OnlineServicesFixture::TearDown();
    }
    // The request past its id and sequence.
    Bytes Body(uint8_t id) {
        Bytes r = LastRequest(id);
        // A request of two bytes or fewer gives an empty body, so begin() + 2 never passes the end
        // and the test fails on the comparison instead.
        return r.size() > 2 ? Bytes(r.begin() + 2, r.end()) : Bytes();
    }
    // Inside the fixture this name hides the global Session, which is why the test that ends the
    // session has to write ::Session.
    Bytes Session() const { return SBytes().I32(m_iSession).b; }
};

TEST_F(BuddyListTest, ListRequestsCarryTheIdsInAscendingOrderAndTheCrcOfTheNamesInThatOrder) {
    SetBuddies({{u"Bob", 30}, {u"ann", 10}, {u"Ann", 20}});
    ASSERT_TRUE(BuddyList.RefreshBuddyList());
    // The explicit length keeps the embedded zeros; built from the literal alone, the string would
    // stop after the first "ann". The order is that of ids 10, 20, 30, not the order in which the
    // buddies were given.
    const uint32_t crc = NamesCrc(std::u16string(u"ann\0Ann\0Bob\0", 12));
    EXPECT_EQ(Body(149), SBytes().Append(Session()).U16(3).I32(int32_t(crc)).I32(10).I32(20).I32(30).b);

    const Bytes verify = SBytes()
                             .U8(155)
                             .U8(0)
                             .U8(2)
                             .U8(2)
                             .Append(BuddyTest::Record({u"Cy", 40}))
                             .Append(BuddyTest::Record({u"Di", 35}))
                             .b;
    // Handing the reply straight to the handler fills the list without a server round trip. Cy
    // (40) comes before Di (35) here, so the request below shows that the ids are sorted.
    IgnoreList.OnVerifyReply(verify.data(), uint32_t(verify.size()));
    ASSERT_EQ(IgnoreList.GetCount(), 2);
    ASSERT_TRUE(IgnoreList.VerifyIgnoreList());
    const uint32_t ignoredCrc = NamesCrc(std::u16string(u"Di\0Cy\0", 6));
    // The ignore list sends its count as one byte, where the buddy list sends two.
    EXPECT_EQ(Body(155), SBytes().Append(Session()).U8(2).I32(int32_t(ignoredCrc)).I32(35).I32(40).b);
}

TEST_F(BuddyListTest, ResultOneSetsStatusesInIdOrderLeavesNamesAndTakesNoMoreEntriesThanBuddies) {
    // Shown by name (Al, Bea, Cid) while the ids run the other way round.
    SetBuddies({{u"Cid", 10}, {u"Bea", 20}, {u"Al", 30}});
    ASSERT_EQ(BuddyTest::Names(), (std::vector<std::u16string>{u"Al", u"Bea", u"Cid"}));
    // Index 0 is Al in shown order. The room is set so that the last expectation can see the reply
    // take it back to -1.
    BuddyList.SetBuddyChatRoomID(0, 12);
    // The server counts five entries over three buddies.
    SBytes reply;
    reply.U8(149).U8(0).U8(1).U16(5);
    // Entries hold a status and a location but no id, so position alone ties them to buddies: the
    // first goes to id 10 (Cid), the second to 20 (Bea), the third to 30 (Al). X and Y find no
    // buddy left.
    reply.U8(2).Wide(u"Room A").U8(0).Wide(u"").U8(4).Wide(u"Lobby 1").U8(4).Wide(u"X").U8(4).Wide(u"Y");
    m_pServer->QueueAnswer(149, reply.b);
    ASSERT_TRUE(BuddyList.RefreshBuddyList());
    // 6 is the result while the answer is still outstanding, so the wait ends on any other value,
    // failures included.
    ASSERT_TRUE(PumpUntil([] { return BuddyList.GetRefreshResult() != 6; }));
    EXPECT_EQ(BuddyList.GetRefreshResult(), 1);
    EXPECT_EQ(BuddyTest::Names(), (std::vector<std::u16string>{u"Al", u"Bea", u"Cid"}));
    const int32_t cid = BuddyList.FindBuddyByPlayerID(10), bea = BuddyList.FindBuddyByPlayerID(20),
                  al = BuddyList.FindBuddyByPlayerID(30);
    EXPECT_EQ(BuddyList.GetBuddyStatus(cid), 2);
    EXPECT_EQ(std::u16string(BuddyList.GetBuddyLocation(cid)), u"Room A");
    EXPECT_EQ(BuddyList.GetBuddyStatus(bea), 0);
    EXPECT_EQ(BuddyList.GetBuddyStatus(al), 4);
    EXPECT_EQ(std::u16string(BuddyList.GetBuddyLocation(al)), u"Lobby 1");
    EXPECT_EQ(BuddyList.GetBuddyChatRoomID(al), -1);
}

TEST_F(BuddyListTest, ResultTwoReplacesTheListAndEqualKeysKeepTheirOrder) {
    SetBuddies({{u"Old", 5}});
    // Ann and ann compare equal when case is ignored, so only their arrival order decides which is
    // shown first. Zoe's status of 2 makes her count as online below.
    m_pServer->QueueAnswer(149, BuddyTest::FullList({{u"Zoe", 3, 2}, {u"Ann", 9}, {u"ann", 4}}));
    ASSERT_TRUE(BuddyList.RefreshBuddyList());
    ASSERT_TRUE(PumpUntil([] { return BuddyList.GetRefreshResult() != 6; }));
    EXPECT_EQ(BuddyList.GetRefreshResult(), 2);
    EXPECT_EQ(BuddyTest::Names(), (std::vector<std::u16string>{u"Ann", u"ann", u"Zoe"}));
    EXPECT_FALSE(BuddyList.IsBuddy(5));
    EXPECT_TRUE(BuddyList.IsBuddyOnline(BuddyList.FindBuddyByPlayerID(3)));
    // The other arrival order stays too.
    SetBuddies({{u"ann", 4}, {u"Ann", 9}});
    EXPECT_EQ(BuddyTest::Names(), (std::vector<std::u16string>{u"ann", u"Ann"}));
}

TEST_F(BuddyListTest, AFindOfTwentyFiveKeepsTwentyAndReportsTheFirstBadIndexOnce) {
    SBytes reply;
    // The last U16 holds the place of the entries' length, which is known only once the names of
    // differing size are written.
    reply.U8(170).U8(0).U8(1).U16(25).U16(0);
    for (int i = 0; i < 25; ++i) {
        std::u16string name = u"M";
        for (char c : std::to_string(i)) name.push_back(char16_t(c));
        reply.Wide(name).Narrow("DE");
    }
    // Bytes 5 and 6 give the entries' length in bytes.
    const size_t entries = reply.b.size() - 7;
    reply.b[5] = uint8_t(entries);
    reply.b[6] = uint8_t(entries >> 8);
    m_pServer->QueueAnswer(170, reply.b);
    ASSERT_TRUE(BuddyList.FindBuddy(u"M"));
    ASSERT_TRUE(PumpUntil([] { return BuddyList.GetFindResult() != 8; }));
    EXPECT_EQ(BuddyList.GetFindResult(), 1);
    EXPECT_EQ(std::u16string(BuddyList.GetMatchName(19)), u"M19");
    EXPECT_STREQ(BuddyList.GetMatchDetail(19).szCountryCode, "DE");
    EXPECT_EQ(std::u16string(BuddyList.GetMatchName(20)), u"InvalidMatchIndex");
    EXPECT_EQ(std::u16string(BuddyList.GetMatchName(21)), u"InvalidMatchIndex");
    // Index 21 was bad too, yet only the call with 20 left a report.
    EXPECT_EQ(g_Reports, (std::vector<std::string>{"GetMatchName invalid index 20"}));

    // A name that is not valid text ends the reading as a malformed reply.
    SBytes bad;
    // The second name is the single unit 7, a control character. The first entry is well formed
    // and stays readable although the result becomes 7.
    bad.U8(170).U8(0).U8(1).U16(2).U16(0).Wide(u"Ok").Narrow("GB").U16(7).U16(0).Narrow("GB");
    BuddyList.OnFindReply(bad.b.data(), uint32_t(bad.b.size()));
    EXPECT_EQ(BuddyList.GetFindResult(), 7);
    EXPECT_EQ(std::u16string(BuddyList.GetMatchName(0)), u"Ok");
}

TEST_F(BuddyListTest, AnIgnoredNameStaysSingleAndAnUnknownNameIsNotRemoved) {
    const Bytes verify = SBytes().U8(155).U8(0).U8(2).U8(1).Append(BuddyTest::Record({u"Cy", 40})).b;
    IgnoreList.OnVerifyReply(verify.data(), uint32_t(verify.size()));
    m_pServer->QueueAnswer(156, SBytes().U8(156).U8(0).U8(1).I32(40).b);
    // The name differs from the stored Cy only in case and the answer carries the same id 40, so
    // the count has to stay at 1.
    ASSERT_TRUE(IgnoreList.AddIgnore(u"cY"));
    ASSERT_TRUE(PumpUntil([] { return IgnoreList.GetAddResult() != 7; }));
    EXPECT_EQ(IgnoreList.GetAddResult(), 1);
    EXPECT_EQ(IgnoreList.GetCount(), 1);

    SetBuddies({{u"Bob", 30}});
    EXPECT_FALSE(BuddyList.RemoveBuddy(u"Zed"));
    EXPECT_FALSE(IgnoreList.RemoveIgnore(u"Zed"));
    // Pumping gives a wrongly sent request time to reach the server; checked at once, the empty
    // request logs would prove little.
    PumpAWhile();
    EXPECT_TRUE(m_pServer->Requests(154).empty());
    EXPECT_TRUE(m_pServer->Requests(157).empty());

    // A known buddy goes once the result is read as 1.
    m_pServer->QueueAnswer(154, SBytes().U8(154).U8(0).U8(1).b);
    ASSERT_TRUE(BuddyList.RemoveBuddy(u"BOB"));
    ASSERT_TRUE(PumpUntil([] { return BuddyList.GetRemoveResult() != 5; }));
    EXPECT_EQ(BuddyList.GetBuddyCount(), 0);
}

TEST_F(BuddyListTest, WithoutASessionNothingIsSent) {
    ::Session.End(false);
    EXPECT_FALSE(BuddyList.RefreshBuddyList());
    EXPECT_FALSE(IgnoreList.VerifyIgnoreList());
    EXPECT_FALSE(BuddyList.FindBuddy(u"a"));
}

TEST_F(BuddyListTest, BuddyEventsGiveTheirAlertKindsAndABadNameEndsTheList) {
    SBytes events;
    events.U8(158).U8(6);
    events.U8(0).I32(71).Wide(u"Eve");
    // Kind 3 raises no alert, but its id and name must still be read, or Gus after it would be
    // read from the wrong place.
    events.U8(3).I32(72).Wide(u"Fay");
    events.U8(1).I32(73).Wide(u"Gus");
    events.U8(2).I32(74).Wide(u"Hal");
    events.U8(0).I32(75).Wide(u"ABCDEFGHIJKLMNOPQ"); // 17 units: too long
    events.U8(0).I32(76).Wide(u"Ida");
    BuddyList.ProcessBuddyEvents(events.b.data(), uint32_t(events.b.size()));
    // Kinds 0, 1 and 2 become alerts 5, 6 and 7. Ida is missing because the overlong name before
    // her ends the reading.
    EXPECT_EQ(g_Alerts, (std::vector<SAlert>{{5, u"Eve", 71}, {6, u"Gus", 73}, {7, u"Hal", 74}}));

    // A count beyond the bytes stops at their end.
    g_Alerts.clear();
    SBytes cut;
    // The count claims 200 events, but the bytes hold one whole event and a second that breaks off
    // after its id. Only the whole one gives an alert.
    cut.U8(158).U8(200).U8(0).I32(80).Wide(u"Jo").U8(0).I32(81);
    BuddyList.ProcessBuddyEvents(cut.b.data(), uint32_t(cut.b.size()));
    EXPECT_EQ(g_Alerts, (std::vector<SAlert>{{5, u"Jo", 80}}));
    EXPECT_FALSE(BuddyList.HandleBuddyEvent(4, 1, u"X"));
}

} // namespace
