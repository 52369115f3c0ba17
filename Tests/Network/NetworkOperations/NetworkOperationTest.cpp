// The network operations: every request byte for byte, and the table that
// matches replies and pushes to them, times them out and forgets the ones
// never answered.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Network/NetworkOperations/NetOps.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Stands in for the link to the master server: it keeps a copy of the bytes handed to it, and
// linkUp chooses whether the send is reported as accepted or refused.
class CRecordingClient final : public IMasterClient {
public:
    bool SendPacket(const void* data, uint32_t length) override {
        const auto* p = static_cast<const uint8_t*>(data);
        // The packet is copied before linkUp is consulted, so a refused send is recorded in sent
        // as well.
        sent.emplace_back(p, p + length);
        return linkUp;
    }
    std::vector<Bytes> sent;
    bool linkUp = true;
};

// An expected request: `length` zero bytes with fields placed at offsets.
class CExpect {
public:
    // The two header bytes are written unchecked, so length must be at least 2. The setters below
    // go through at(), which throws on an offset past the end instead of growing the packet.
    CExpect(uint32_t length, uint8_t id, uint8_t instance) : m_Bytes(length, 0) {
        m_Bytes[0] = id;
        m_Bytes[1] = instance;
    }
    CExpect& U8(size_t at, uint8_t v) {
        m_Bytes.at(at) = v;
        return *this;
    }
    // Writes the value low byte first, whatever the host's byte order. Going through uint32_t
    // keeps the shift well defined for negatives: -7 becomes F9 FF FF FF.
    CExpect& I32(size_t at, int32_t v) {
        for (int i = 0; i < 4; ++i) m_Bytes.at(at + size_t(i)) = uint8_t(uint32_t(v) >> (8 * i));
        return *this;
    }
    CExpect& U16(size_t at, uint16_t v) { return U8(at, uint8_t(v)).U8(at + 1, uint8_t(v >> 8)); }
    // Writes two bytes per UTF-16 unit and no terminator; the zeroed packet supplies the
    // terminator and the padding. u"Lions" at 6 fills bytes 6 to 15 and leaves the rest of the
    // name field zero.
    CExpect& Wide(size_t at, const std::u16string& s) {
        for (size_t i = 0; i < s.size(); ++i) U16(at + 2 * i, s[i]);
        return *this;
    }
    // Writes a rising run that wraps at 256, so misplaced or truncated blocks show up as a shifted
    // sequence.
    CExpect& Fill(size_t at, size_t n, uint8_t first) {
        for (size_t i = 0; i < n; ++i) m_Bytes.at(at + i) = uint8_t(first + i);
        return *this;
    }
    // The conversion is implicit so that a chain of setters can stand directly as the expected
    // member of an SGolden row.
    operator Bytes() const { return m_Bytes; }

private:
    Bytes m_Bytes;
};

// The instance byte expected at offset 1 of each golden request; the test seeds the counter with
// it before making the operation.
constexpr uint8_t c_uInst = 0x42;
const NetOpCallBack c_NoCallBack;

// One request and its expected bytes. The operation is held as a factory, not an object, because
// it takes its instance number when constructed, and that must happen after the counter has been
// seeded.
struct SGolden {
    const char* name;
    std::function<std::shared_ptr<CNetworkOperation>()> make;
    Bytes expected;
};

// Builds the rows. Some expectations differ from plain argument order: the nine-argument challenge
// status sends its second and third arguments swapped (1, 2, 3 goes out as 1, 3, 2), and the
// five-argument form puts -1 in the four slots it has no argument for.
std::vector<SGolden> GoldenTable() {
    // Static because the factories use these arrays without capturing them and run after this
    // function has returned.
    static uint8_t perms[44], earnings[81], kit[24], post[513];
    for (size_t i = 0; i < 44; ++i) perms[i] = uint8_t(0x80 + i);
    // This buffer spans the whole 81-byte request, header included. Its first two bytes, 0x10 and
    // 0x11, give way to the id and instance, which is why the expected run starts at offset 2 with
    // 0x12.
    for (size_t i = 0; i < 81; ++i) earnings[i] = uint8_t(0x10 + i);
    for (size_t i = 0; i < 24; ++i) kit[i] = uint8_t(0x60 + i);
    // The cast wraps the index, so bytes 256 and 512 are 0 again, just as Fill(6, 513, 0) produces
    // them.
    for (size_t i = 0; i < 513; ++i) post[i] = uint8_t(i);
    static const int32_t abilities[5] = {11, 12, 13, 14, 15};
    // Requests multiplexed under id 249 carry a command in byte 2, so their fields start at offset
    // 3.
    const auto ex = [](uint32_t length, uint8_t command) { return CExpect(length, 249, c_uInst).U8(2, command); };
    // Requests with an id of their own have no command byte, so their fields start at offset 2.
    const auto plain = [](uint32_t length, uint8_t id) { return CExpect(length, id, c_uInst); };
    using std::make_shared;
    return {
        {"AddToQuickGameQueue", [] { return make_shared<NetOp_AddPlayerToQuickGameQueue>(-7); }, ex(7, 0).I32(3, -7)},
        {"RemoveFromQuickGameQueue", [] { return make_shared<NetOp_RemovePlayerFromQuickGameQueue>(0x01020304); },
         ex(7, 1).I32(3, 0x01020304)},
        {"DSConnectionStatus", [] { return make_shared<NetOp_NotifyMasterServerOfDSConnectionStatus>(5, -6, 0xEE); },
         ex(12, 3).I32(3, 5).I32(7, -6).U8(11, 0xEE)},
        {"JoinTournament", [] { return make_shared<NetOp_JoinTournament>(1, 2); }, ex(11, 7).I32(3, 1).I32(7, 2)},
        {"LeaveTournament", [] { return make_shared<NetOp_LeaveTournament>(3, 4); }, ex(11, 8).I32(3, 3).I32(7, 4)},
        {"ListTournaments",
         [] { return make_shared<NetOp_ListUpcomingAndCurrentTournamentsWithCallBack>(9, 10, c_NoCallBack); },
         ex(11, 9).I32(3, 9).I32(7, 10)},
        {"TournamentDetails", [] { return make_shared<NetOp_GetTournamentDetailsWithCallBack>(77, c_NoCallBack); },
         ex(7, 10).I32(3, 77)},
        {"CompletedTournaments",
         [] { return make_shared<NetOp_ListCompletedTournamentsWithCallBack>(1, 2, 3, c_NoCallBack); },
         ex(12, 11).I32(3, 1).I32(7, 2).U8(11, 3)},
        {"TournamentParticipants",
         [] { return make_shared<NetOp_GetTournamentParticipantsWithCallBack>(8, c_NoCallBack); }, ex(7, 12).I32(3, 8)},
        {"GetPermissions", [] { return make_shared<NetOp_GetPermissionsForPlayersTeam>(6, c_NoCallBack); },
         ex(7, 13).I32(3, 6)},
        {"SetPermissions", [] { return make_shared<NetOp_SetPermissionsForPlayer>(99, perms); },
         ex(51, 14).I32(3, 99).Fill(7, 44, 0x80)},
        {"DonateToTeam", [] { return make_shared<NetOp_DonateToTeam>(4, 500, c_NoCallBack); },
         ex(11, 15).I32(3, 4).I32(7, 500)},
        {"RandomMatch", [] { return make_shared<NetOp_AddPlayerToRandomMatch>(31, c_NoCallBack); },
         ex(7, 16).I32(3, 31)},
        {"RequestExitGame", [] { return make_shared<NetOp_RequestExitGame>(32); }, ex(7, 19).I32(3, 32)},
        {"SetAbilities", [] { return make_shared<NetOp_SetPlayerAbilities>(1, abilities); },
         ex(27, 20).I32(3, 1).I32(7, 11).I32(11, 12).I32(15, 13).I32(19, 14).I32(23, 15)},
        {"GetAbilities", [] { return make_shared<NetOp_GetPlayerAbilitiesWithCallback>(2, c_NoCallBack); },
         ex(7, 21).I32(3, 2)},
        {"SubscriptionCheck",
         [] { return make_shared<NetOp_ValidateIsSubscribingPlayerWithCallBack>(1000, 1, -2, c_NoCallBack); },
         plain(11, 139).I32(2, 1000).U8(6, 1).I32(7, -2)},
        {"PremiumAdjustment", [] { return make_shared<NetOp_AdjustPremiumPlayerConstraint>(1001, 2, 3); },
         plain(11, 140).I32(2, 1001).U8(6, 2).I32(7, 3)},
        {"RegisterEarnings", [] { return make_shared<NetOp_RegisterEarningsCallBack>(earnings, c_NoCallBack); },
         plain(81, 187).Fill(2, 79, 0x12)},
        {"CreateTeam", [] { return make_shared<NetOp_CreateTeamWithCallBack>(5, u"Lions", c_NoCallBack); },
         plain(54, 192).I32(2, 5).Wide(6, u"Lions")},
        {"CloseTeam", [] { return make_shared<NetOp_CloseTeamWithCallBack>(6, c_NoCallBack); },
         plain(6, 193).I32(2, 6)},
        {"LeaveTeam", [] { return make_shared<NetOp_LeaveTeamWithCallBack>(7, c_NoCallBack); },
         plain(6, 194).I32(2, 7)},
        {"InvitePlayer", [] { return make_shared<NetOp_InvitePlayer>(1, 2, u"join us"); },
         plain(522, 196).I32(2, 1).I32(6, 2).Wide(10, u"join us")},
        {"RespondToInvite", [] { return make_shared<NetOp_RespondToTeamInvite>(1, 2, 3, u"ok", 1, c_NoCallBack); },
         plain(527, 198).I32(2, 1).I32(6, 2).I32(10, 3).Wide(14, u"ok").U8(526, 1)},
        {"TeamMembers", [] { return make_shared<NetOp_GetTeamMemberListWithCallBack>(9, c_NoCallBack); },
         plain(6, 200).I32(2, 9)},
        {"EvictPlayer", [] { return make_shared<NetOp_EvictPlayer>(1, 2, u"Bob", u"bye"); },
         plain(554, 201).I32(2, 1).I32(6, 2).Wide(10, u"Bob").Wide(42, u"bye")},
        {"TeamDetails", [] { return make_shared<NetOp_GetTeamDetailsWithCallBack>(10, c_NoCallBack); },
         plain(6, 203).I32(2, 10)},
        {"GetTeamKit", [] { return make_shared<NetOp_GetTeamKitWithCallBack>(11, c_NoCallBack); },
         plain(6, 204).I32(2, 11)},
        {"SetTeamKit", [] { return make_shared<NetOp_SetTeamKitWithCallBack>(12, kit, c_NoCallBack); },
         plain(30, 205).I32(2, 12).Fill(6, 24, 0x60)},
        {"PlayerBoardSize",
         [] {
             // The leaderboard requests take their parameters through public fields set after
             // construction. The expected bytes contain those values, so the fields must be filled
             // in before the operation is added to the table, which sends it.
             auto op = make_shared<NetOp_GetNumLeaderboardElementsWithCallBack>(c_NoCallBack);
             op->m_uBoard = 4;
             op->m_iRegion = 7;
             return op;
         },
         plain(7, 226).U8(2, 4).I32(3, 7)},
        {"PlayerBoardRange",
         [] {
             auto op = make_shared<NetOp_GetLeaderBoardRangeWithCallBack>(c_NoCallBack);
             op->m_iFirst = 100;
             op->m_iNumber = 20;
             op->m_uBoard = 2;
             op->m_iRegion = -1;
             return op;
         },
         plain(15, 228).I32(2, 100).I32(6, 20).U8(10, 2).I32(11, -1)},
        {"PlayerBoardNearName",
         [] {
             auto op = make_shared<NetOp_GetLeaderBoardRangeNearPlayerNameWithCallBack>(c_NoCallBack);
             // Eight bytes are the three UTF-16 letters plus the terminator. The name field runs
             // from offset 2 to 33, and its remaining bytes are expected to be zero without being
             // set here.
             std::memcpy(op->m_szName, u"Ann", 8);
             op->m_uBoard = 1;
             op->m_iRegion = 3;
             return op;
         },
         plain(39, 229).Wide(2, u"Ann").U8(34, 1).I32(35, 3)},
        {"PlayerBoardNearId",
         [] {
             auto op = make_shared<NetOp_GetLeaderBoardRangeNearPlayerIDWithCallBack>(c_NoCallBack);
             op->m_iPlayerID = 555;
             op->m_iNumber = 10;
             op->m_uBoard = 3;
             op->m_iRegion = 2;
             return op;
         },
         plain(15, 230).I32(2, 555).I32(6, 10).U8(10, 3).I32(11, 2)},
        {"AddBoardPost", [] { return make_shared<NetOp_AddPlayerBoardPost>(8, post); },
         plain(519, 231).I32(2, 8).Fill(6, 513, 0)},
        {"RemoveBoardPost", [] { return make_shared<NetOp_RemovePlayerBoardPost>(9); }, plain(6, 232).I32(2, 9)},
        {"BoardRange", [] { return make_shared<NetOp_GetPlayerBoardRange>(1, 2, 3); },
         plain(19, 233).I32(2, 1).I32(6, 2).I32(10, 3).U8(14, 3).I32(15, -1)},
        {"TeamBoardSize",
         [] {
             // m_iRegion is left alone here, and the expected -1 at offset 4 pins its default. The
             // 3 at offset 3 is likewise not set by this row.
             auto op = make_shared<NetOp_GetNumTeamLeaderboardElementsWithCallBack>(c_NoCallBack);
             op->m_uBoard = 5;
             return op;
         },
         plain(8, 236).U8(2, 5).U8(3, 3).I32(4, -1)},
        {"TeamBoardRange",
         [] {
             auto op = make_shared<NetOp_GetTeamLeaderBoardRangeWithCallBack>(c_NoCallBack);
             op->m_iFirst = 1;
             op->m_iNumber = 2;
             op->m_uBoard = 6;
             // Replaces the default of -1, so this row shows that a chosen region reaches offset
             // 12.
             op->m_iRegion = 4;
             return op;
         },
         plain(16, 238).I32(2, 1).I32(6, 2).U8(10, 6).U8(11, 3).I32(12, 4)},
        {"TeamBoardNearTeam",
         [] {
             auto op = make_shared<NetOp_GetLeaderBoardRangeNearTeamIDWithCallBack>(c_NoCallBack);
             // In this request m_iFirst goes out at offset 2, the place m_iPlayerID takes in the
             // request near a player ID. The region is again left at -1.
             op->m_iFirst = 77;
             op->m_iNumber = 9;
             op->m_uBoard = 1;
             return op;
         },
         plain(16, 239).I32(2, 77).I32(6, 9).U8(10, 1).U8(11, 3).I32(12, -1)},
        {"TeamChallenges", [] { return make_shared<NetOp_GetChallengesForTeamWithCallBack>(13, c_NoCallBack); },
         plain(6, 240).I32(2, 13)},
        {"ChallengeStatusLong",
         [] { return make_shared<NetOp_UpdateChallengeStatusWithCallBack>(1, 2, 3, 4, 5, 6, 7, 8, 9, c_NoCallBack); },
         plain(38, 241).I32(2, 1).I32(6, 3).I32(10, 2).I32(14, 4).I32(18, 5).I32(22, 6).I32(26, 7).I32(30, 8).I32(34,
                                                                                                                  9)},
        {"ChallengeStatusShort",
         [] { return make_shared<NetOp_UpdateChallengeStatusWithCallBack>(1, 2, 3, 4, 5, c_NoCallBack); },
         plain(38, 241).I32(2, 1).I32(6, 2).I32(10, -1).I32(14, 3).I32(18, -1).I32(22, -1).I32(26, -1).I32(30, 4).I32(
             34, 5)},
        {"StoreReplay", [] { return make_shared<NetOp_RequestStoreReplayFileOnServer>(0x11223344, 0xABCD, 7, 5); },
         plain(17, 243).I32(2, 0).I32(6, 0x11223344).U16(10, 0xABCD).U8(12, 7).I32(13, 5)},
    };
}

// Runs each row against a fresh client and table, so exactly one packet is expected and nothing
// carries over between rows except the shared instance counter, which is seeded anew.
TEST(NetworkOperationTest, EveryRequestGoesOutByteForByte) {
    for (const SGolden& g : GoldenTable()) {
        SCOPED_TRACE(g.name);
        CRecordingClient client;
        COperationTable table;
        // Must come before make(): the constructor consumes the number.
        CNetworkOperation::SetNextInstanceID(c_uInst);
        const std::shared_ptr<CNetworkOperation> op = g.make();
        table.Add(op, client, 0);
        // Stops the test before sent[0] could be read from an empty vector.
        ASSERT_EQ(client.sent.size(), 1u);
        // Vector equality compares the lengths too, so a missing or extra trailing byte fails as
        // well.
        EXPECT_EQ(client.sent[0], g.expected);
        // Sending alone leaves the result at waiting, even for operations that take no callback.
        EXPECT_EQ(op->GetResult(), RESULT_WAITING_FOR_RESPONSE_FROM_MASTER_SERVER);
    }
}

// Listeners wait for pushes and have no request of their own, so adding them must produce no
// traffic, and the time-out must not apply to them.
TEST(NetworkOperationTest, ListenersSendNothingAndStay) {
    CRecordingClient client;
    COperationTable table;
    table.Add(std::make_shared<NetOp_ListenForNotifications>(c_NoCallBack), client, 0);
    table.Add(std::make_shared<NetOp_ListenForTeamInvites>(c_NoCallBack), client, 0);
    table.Add(std::make_shared<NetOp_ListenForSetTeamKitNotification>(), client, 0);
    EXPECT_TRUE(client.sent.empty());
    // Ten time-outs after they were added at time 0, an ordinary operation would be long gone.
    table.Update(COperationTable::c_uTimeoutMs * 10);
    EXPECT_EQ(table.Count(false), 3u);
    // Count(true) leaves the listeners out, while Count(false) includes them.
    EXPECT_EQ(table.Count(true), 0u);
    EXPECT_FALSE(table.HasNonPersistent());
}

// Builds an incoming packet: id, instance, result, then zeros. length must be at least 3. For id
// 249 the command sits in byte 3 here, one further on than in requests, because the result takes
// byte 2.
Bytes Reply(uint8_t id, uint8_t instance, uint8_t result, size_t length = 8) {
    Bytes r(length, 0);
    r[0] = id;
    r[1] = instance;
    r[2] = result;
    return r;
}

// Both operations share id 203, so the instance byte is all that tells their replies apart.
// Answering the second one first shows that matching does not depend on the order of adding.
TEST(NetworkOperationTest, TwoOutstandingOperationsOfOneKindCompleteWithTheirOwnReplies) {
    CRecordingClient client;
    COperationTable table;
    std::vector<std::string> seen;
    // Byte 3 of the reply serves as a marker, so seen records both which callback ran and which
    // packet it was given.
    auto first = std::make_shared<NetOp_GetTeamDetailsWithCallBack>(
        1, [&](const uint8_t* d, uint32_t) { seen.push_back("first:" + std::to_string(d[3])); });
    auto second = std::make_shared<NetOp_GetTeamDetailsWithCallBack>(
        2, [&](const uint8_t* d, uint32_t) { seen.push_back("second:" + std::to_string(d[3])); });
    table.Add(first, client, 0);
    table.Add(second, client, 0);
    // The rest of the test means nothing if the two numbers coincide.
    ASSERT_NE(first->GetInstanceID(), second->GetInstanceID());

    Bytes toSecond = Reply(203, second->GetInstanceID(), RESULT_SUCCESS);
    toSecond[3] = 2;
    EXPECT_TRUE(table.Dispatch(toSecond.data(), uint32_t(toSecond.size())));
    EXPECT_EQ(second->GetResult(), RESULT_SUCCESS);
    EXPECT_EQ(first->GetResult(), RESULT_WAITING_FOR_RESPONSE_FROM_MASTER_SERVER);
    EXPECT_EQ(table.Count(false), 1u);

    // The same reply again finds no taker: its operation has gone.
    EXPECT_FALSE(table.Dispatch(toSecond.data(), uint32_t(toSecond.size())));
    // A result other than RESULT_SUCCESS still completes the operation: the code is stored as
    // received and the callback runs.
    Bytes toFirst = Reply(203, first->GetInstanceID(), 29);
    toFirst[3] = 1;
    EXPECT_TRUE(table.Dispatch(toFirst.data(), uint32_t(toFirst.size())));
    EXPECT_EQ(first->GetResult(), 29);
    // The order is that of the replies, not that of the requests.
    EXPECT_EQ(seen, (std::vector<std::string>{"second:2", "first:1"}));
    EXPECT_EQ(table.Count(false), 0u);
}

// Pushes are not answers to a request, so their instance byte must be ignored, and listeners
// sharing id 249 are told apart by the command byte.
TEST(NetworkOperationTest, ANotificationPushReachesTheListenerWhateverItsInstanceByte) {
    CRecordingClient client;
    COperationTable table;
    int pushes = 0;
    auto quick = std::make_shared<NetOp_ListenForQuickGameGameCreatedNotification>(
        [&](const uint8_t*, uint32_t) { ADD_FAILURE() << "the quick-game listener took a notification"; });
    auto listener = std::make_shared<NetOp_ListenForNotifications>([&](const uint8_t*, uint32_t) { ++pushes; });
    // Added first, so a table that matched on the id alone would offer the push to the wrong
    // listener.
    table.Add(quick, client, 0);
    table.Add(listener, client, 0);
    // The values include the listener's own number as well as ones that do not belong to it; the
    // outcome must be the same for all four.
    for (uint8_t instance : {uint8_t(0), uint8_t(0x99), listener->GetInstanceID(), uint8_t(255)}) {
        Bytes push = Reply(249, instance, 0);
        // Byte 3 holds the command that selects the notification listener.
        push[3] = 18;
        EXPECT_TRUE(table.Dispatch(push.data(), uint32_t(push.size())));
    }
    EXPECT_EQ(pushes, 4);
    // Taking a push does not remove a listener, unlike an ordinary operation and its reply.
    EXPECT_EQ(table.Count(false), 2u);

    // A multiplexed packet too short to carry its command is nobody's.
    Bytes tooShort = {249, 0, 0};
    // With three bytes the last index is 2, so the command at byte 3 is absent and no listener can
    // be chosen.
    EXPECT_FALSE(table.Dispatch(tooShort.data(), 3));
    EXPECT_EQ(pushes, 4);
}

// The number is a single byte handed out at construction, with no need to add the operation to a
// table. Starting at 1, ops[i] gets (1 + i) modulo 256: index 254 gets 255 and index 255 gets 0.
TEST(NetworkOperationTest, TheInstanceCounterWrapsToZeroOnTheTwoHundredAndFiftySixthOperation) {
    CNetworkOperation::SetNextInstanceID(1);
    std::vector<std::shared_ptr<CNetworkOperation>> ops;
    for (int i = 0; i < 256; ++i) ops.push_back(std::make_shared<NetOp_RemovePlayerBoardPost>(i));
    EXPECT_EQ(ops[0]->GetInstanceID(), 1);
    EXPECT_EQ(ops[254]->GetInstanceID(), 255);
    EXPECT_EQ(ops[255]->GetInstanceID(), 0);
}

// An operation stays in the table only if its send succeeded and it has a reply to wait for; this
// covers a case of each kind that is not kept.
TEST(NetworkOperationTest, SendingDecidesWhatTheTableKeeps) {
    CRecordingClient client;
    COperationTable table;
    auto ds = std::make_shared<NetOp_NotifyMasterServerOfDSConnectionStatus>(1, 2, 3);
    table.Add(ds, client, 0);
    EXPECT_EQ(client.sent.size(), 1u);
    // The status notice is sent but not kept, since nothing is awaited in return.
    EXPECT_EQ(table.Count(false), 0u);

    // A send the link refuses leaves the operation out, waiting for its reply.
    client.linkUp = false;
    auto refused = std::make_shared<NetOp_CloseTeamWithCallBack>(1, c_NoCallBack);
    table.Add(refused, client, 0);
    EXPECT_EQ(table.Count(false), 0u);
    // The result is not turned into an error. As the table no longer holds the operation, neither
    // a reply nor a time-out there will change it, so the result does not reveal the refusal.
    EXPECT_EQ(refused->GetResult(), RESULT_WAITING_FOR_RESPONSE_FROM_MASTER_SERVER);
}

// Expiry is measured from the time passed to Add and is strict: added at 1000, the operation
// survives an elapsed time equal to c_uTimeoutMs and goes one millisecond later. The outcome is
// visible through GetResult, not through the callback.
TEST(NetworkOperationTest, ATimeOutRemovesTheOperationWithoutItsCallBack) {
    CRecordingClient client;
    COperationTable table;
    int calls = 0;
    auto op = std::make_shared<NetOp_GetTeamKitWithCallBack>(4, [&](const uint8_t*, uint32_t) { ++calls; });
    table.Add(op, client, 1000);
    table.Update(1000 + COperationTable::c_uTimeoutMs);
    EXPECT_EQ(table.Count(false), 1u) << "exactly the time-out is not past it";
    table.Update(1001 + COperationTable::c_uTimeoutMs);
    EXPECT_EQ(table.Count(false), 0u);
    EXPECT_EQ(op->GetResult(), RESULT_TIMED_OUT_WAITING_FOR_RESPONSE);
    // Its late reply finds no taker.
    const Bytes late = Reply(204, op->GetInstanceID(), RESULT_SUCCESS);
    // The id and instance are both right; the packet is refused because the operation has left the
    // table.
    EXPECT_FALSE(table.Dispatch(late.data(), uint32_t(late.size())));
    EXPECT_EQ(calls, 0);
}

// Checks the shortest length each completion accepts, one byte below it and exactly at it. A short
// push is still claimed, so Dispatch returns true, but its handler is not called.
TEST(NetworkOperationTest, PushesShorterThanWhatTheirCompletionReadsAreDropped) {
    CRecordingClient client;
    COperationTable table;
    // Static so that the handlers below can reach them without a capture; cleared first because
    // their contents outlive a single run of the test.
    static std::vector<Bytes> kits;
    static std::vector<std::array<int32_t, 3>> items;
    kits.clear();
    items.clear();
    NetworkOperationNeighbours.SetTeamKit = [](const uint8_t* kit) { kits.emplace_back(kit, kit + 24); };
    // The handler receives value, item, flag, while the packet carries item, flag, value.
    NetworkOperationNeighbours.TeamItemPurchased = [](int32_t value, int32_t item, uint8_t flag) {
        items.push_back({value, item, flag});
    };
    table.Add(std::make_shared<NetOp_ListenForSetTeamKitNotification>(), client, 0);
    table.Add(std::make_shared<NetOp_ListenForTeamItemPurchaseNotification>(), client, 0);

    // The kit is 24 bytes from offset 6, so 30 is the smallest complete packet.
    Bytes kit = Reply(206, 0, 0, 30);
    // Each kit byte equals its offset, so a correct copy begins with 6 and ends with 29.
    for (size_t i = 6; i < 30; ++i) kit[i] = uint8_t(i);
    EXPECT_TRUE(table.Dispatch(kit.data(), 29));
    EXPECT_TRUE(kits.empty());
    EXPECT_TRUE(table.Dispatch(kit.data(), 30));
    ASSERT_EQ(kits.size(), 1u);
    EXPECT_EQ(kits[0].front(), 6);
    EXPECT_EQ(kits[0].back(), 29);

    // The last field ends at byte 11, so 12 bytes are needed. The numbers are low byte first, and
    // setting one byte of each is enough: 50 00 00 00 reads as 0x50.
    Bytes item = Reply(248, 0, 0, 12);
    item[3] = 0x21; // item id at 3-6
    item[7] = 1; // the byte at 7
    item[8] = 0x50; // value at 8-11
    EXPECT_TRUE(table.Dispatch(item.data(), 11));
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(table.Dispatch(item.data(), 12));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0], (std::array<int32_t, 3>{0x50, 0x21, 1}));

    // Two bytes carry no result: no plain operation takes them.
    auto op = std::make_shared<NetOp_GetTeamKitWithCallBack>(4, c_NoCallBack);
    table.Add(op, client, 0);
    // Id and instance both match the waiting operation, so the missing result byte is the sole
    // reason for the refusal.
    const uint8_t two[2] = {204, op->GetInstanceID()};
    EXPECT_FALSE(table.Dispatch(two, 2));
    // The handlers are global, so the defaults are put back to keep later tests from calling these
    // lambdas.
    NetworkOperationNeighbours = SNetworkOperationNeighbours();
}

} // namespace
