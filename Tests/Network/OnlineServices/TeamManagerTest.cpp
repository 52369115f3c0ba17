// The team records, the team search and the replay store against the test services.
#include "Network/Teams/TeamManager.h"

#include <atomic>

#include "Application/ReplayUpload/StoreReplayOnServer.h"
#include "Network/GamePlayLog/GamePlayLog.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Network/NetworkOperations/NetOps.h"
#include "Network/Teams/TeamsInstall.h"
#include "OnlineServicesFixture.h"
#include "Player/PlayerItemServices.h"

using namespace OnlineServicesTest;

namespace {

struct SChatCall {
    int32_t iTeam;
    std::u16string name;
};
std::vector<SChatCall> g_ChatCalls;
std::vector<std::string> g_Reports;
int g_iRefreshes = 0;
int g_iInvites = 0;

// Fields of packed records are compared by value (+x): the macros bind references.
// A packed record's text, copied out by its bytes.
std::u16string Text(const void* field, size_t units) {
    std::u16string s(units, u'\0');
    std::memcpy(s.data(), field, units * sizeof(char16_t));
    s.resize(std::char_traits<char16_t>::length(s.c_str()));
    return s;
}

// A 107-byte record as the wire has it.
Bytes Record(int32_t id, int32_t owner, const std::u16string& owner16, const std::u16string& name, uint8_t byte98 = 0,
             int32_t value103 = 0) {
    SWriter w;
    w.I32(id).I32(owner).Wide(owner16, 16).U8('G').U8('B').U8(0).Wide(name, 24).U8('x').U8('x').U8(0);
    w.U8(0).U8(0).U8(0).U8(0).U8(byte98).I32(0).I32(value103);
    return w.b;
}

class TeamManagerTest : public OnlineServicesFixture {
protected:
    void SetUp() override {
        OnlineServicesFixture::SetUp();
        TeamManager.Reset();
        FindTeam.Clear();
        InstallTeamsAndInventory(&m_Client);
        g_ChatCalls.clear();
        g_Reports.clear();
        g_iRefreshes = g_iInvites = 0;
        TeamManagerNeighbours.SendTeamChange = [](int32_t id, const char16_t* name) {
            g_ChatCalls.push_back({id, name});
        };
        TeamManagerNeighbours.RefreshTeamScreen = [] { ++g_iRefreshes; };
        TeamManagerNeighbours.OnTeamInvite = [](const uint8_t*, uint32_t) { ++g_iInvites; };
        TeamManagerNeighbours.ReportEvent = [](const char*, const char* text, int32_t) { g_Reports.push_back(text); };
    }
    void TearDown() override {
        TeamManagerNeighbours = STeamManagerNeighbours();
        TeamManager.Reset();
        InstallTeamsAndInventory(nullptr);
        OnlineServicesFixture::TearDown();
    }
    void AddToFixture(TestServices::SFixture& f) override {
        TestServices::SAccount bob;
        bob.name = u"Bob";
        bob.passwordDigest = TestServices::PasswordDigest("x");
        bob.iPlayerID = 502;
        bob.iTeamID = 40;
        f.accounts.push_back(bob);
        TestServices::STeam owls;
        owls.iID = 40;
        owls.iOwnerID = 502;
        owls.name = u"Owls";
        owls.country = "FR";
        owls.kit[0] = 1950;
        owls.members = {502};
        f.teams.push_back(owls);
    }
    bool Finished(CTeamManager::EOperation op) {
        return PumpUntil([op] { return TeamManager.IsOperationFinished(op); });
    }
};

// Create tells the chat server the new team at once; close and leave tell it
// the player has none (-1 and an empty name).
TEST_F(TeamManagerTest, CreateCloseAndLeaveTellTheChatServer) {
    EXPECT_FALSE(TeamManager.IsViewingOwnTeam()); // both records empty

    TeamManager.CreateTeam(m_iSession, u"Harriers");
    ASSERT_TRUE(Finished(CTeamManager::eOp_Create));
    ASSERT_EQ(g_ChatCalls.size(), 1u);
    const int32_t id = TeamManager.GetTeamID(false);
    EXPECT_GE(id, 41);
    EXPECT_EQ(g_ChatCalls[0].iTeam, id);
    EXPECT_EQ(g_ChatCalls[0].name, u"Harriers");
    EXPECT_TRUE(TeamManager.IsOwner());
    EXPECT_EQ(+TeamManager.OwnTeam().iOwnerID, 501);

    TeamManager.GetTeamMemberList(id);
    ASSERT_TRUE(Finished(CTeamManager::eOp_Members));
    ASSERT_EQ(TeamManager.Members().size(), 1u);
    EXPECT_TRUE(TeamManager.IsMember(501));
    EXPECT_TRUE(TeamManager.IsMemberName(u"Ann"));
    EXPECT_FALSE(TeamManager.IsMemberName(u"ann")); // case counts

    TeamManager.CloseTeam(m_iSession);
    ASSERT_TRUE(Finished(CTeamManager::eOp_Close));
    ASSERT_EQ(g_ChatCalls.size(), 2u);
    EXPECT_EQ(g_ChatCalls[1].iTeam, -1);
    EXPECT_EQ(g_ChatCalls[1].name, u"");
    EXPECT_EQ(TeamManager.GetTeamID(false), -1);
    EXPECT_FALSE(TeamManager.IsOwner());
    EXPECT_TRUE(TeamManager.Members().empty());

    // Joining Owls by answering its invitation, then leaving it.
    TeamManager.RespondToTeamInvite(40, 0, 0, u"", 1);
    ASSERT_TRUE(Finished(CTeamManager::eOp_Respond));
    EXPECT_EQ(TeamManager.GetTeamID(false), 40);
    EXPECT_EQ(g_iRefreshes, 1);
    ASSERT_EQ(g_ChatCalls.size(), 3u);
    EXPECT_EQ(g_ChatCalls[2].name, u"Owls");
    TeamManager.LeaveTeam(m_iSession);
    ASSERT_TRUE(Finished(CTeamManager::eOp_Leave));
    ASSERT_EQ(g_ChatCalls.size(), 4u);
    EXPECT_EQ(g_ChatCalls[3].iTeam, -1);
    EXPECT_EQ(g_ChatCalls[3].name, u"");
}

// A refused operation changes nothing and tells nobody.
TEST_F(TeamManagerTest, FailedRepliesChangeNothing) {
    TeamManager.CloseTeam(m_iSession); // not in a team: refused by the services
    ASSERT_TRUE(Finished(CTeamManager::eOp_Close));
    EXPECT_NE(TeamManager.Operation(CTeamManager::eOp_Close)->GetResult(), RESULT_SUCCESS);
    EXPECT_TRUE(g_ChatCalls.empty());

    // A create reply without the record's bytes, a success with an invalid name.
    Reply(192, 0, RESULT_SUCCESS, Bytes(50, 0));
    TeamManager.CreateTeam(m_iSession, u"Short");
    ASSERT_TRUE(Finished(CTeamManager::eOp_Create));
    Bytes bad = Record(77, 501, u"Ann", u"Bad");
    bad[43] = 0x07; // a control character in the name
    Reply(192, 0, RESULT_SUCCESS, bad);
    TeamManager.CreateTeam(m_iSession, u"Bad");
    ASSERT_TRUE(Finished(CTeamManager::eOp_Create));
    EXPECT_EQ(TeamManager.GetTeamID(false), -1);
    EXPECT_FALSE(TeamManager.IsOwner());
    EXPECT_TRUE(g_ChatCalls.empty());
    EXPECT_EQ(g_Reports.size(), 1u);
}

// An invitation answer with the viewed-team mark keeps the record as the viewed
// team and marks the manager busy; without the answer flag nothing happens.
TEST_F(TeamManagerTest, InvitationAnswerOfTheViewedTeam) {
    Bytes payload = Record(40, 502, u"Bob", u"Owls", 1);
    payload.push_back(0);
    Reply(198, 0, RESULT_SUCCESS, payload);
    TeamManager.RespondToTeamInvite(40, 0, 0, u"", 1);
    ASSERT_TRUE(Finished(CTeamManager::eOp_Respond));
    EXPECT_EQ(TeamManager.GetTeamID(true), -1);
    EXPECT_FALSE(TeamManager.IsBusy());

    payload.back() = 1;
    Reply(198, 0, RESULT_SUCCESS, payload);
    TeamManager.RespondToTeamInvite(40, 0, 0, u"", 1);
    ASSERT_TRUE(Finished(CTeamManager::eOp_Respond));
    EXPECT_EQ(TeamManager.GetTeamID(true), 40);
    EXPECT_EQ(TeamManager.GetTeamID(false), -1);
    EXPECT_TRUE(TeamManager.IsBusy());
    EXPECT_EQ(g_iRefreshes, 0);
    EXPECT_TRUE(g_ChatCalls.empty());
    EXPECT_FALSE(TeamManager.IsViewingOwnTeam());
}

// Kits: the viewed kit starts from the default and takes the reply; a set kit
// carries the session and the own team's id and becomes the own kit; the 206
// push replaces it.
TEST_F(TeamManagerTest, KitsDonationsAndPermissions) {
    TeamManager.StartListeners(&m_Client);
    TeamManager.RespondToTeamInvite(40, 0, 0, u"", 1);
    ASSERT_TRUE(Finished(CTeamManager::eOp_Respond));
    ASSERT_EQ(TeamManager.GetTeamID(false), 40);

    TeamManager.GetTeamKit(40);
    EXPECT_EQ(+TeamManager.ViewedKit().auValues[0], 1900);
    ASSERT_TRUE(Finished(CTeamManager::eOp_GetKit));
    EXPECT_EQ(+TeamManager.ViewedKit().iTeamID, 40);
    EXPECT_EQ(+TeamManager.ViewedKit().auValues[0], 1950);

    STeamKit kit;
    kit.iTeamID = 999;
    kit.auValues[3] = 1977;
    Reply(205, 0, RESULT_SUCCESS, {});
    TeamManager.SetTeamKit(kit);
    ASSERT_TRUE(Finished(CTeamManager::eOp_SetKit));
    const Bytes sent = LastRequest(205);
    ASSERT_EQ(sent.size(), 30u);
    int32_t session, team;
    std::memcpy(&session, sent.data() + 2, 4);
    std::memcpy(&team, sent.data() + 6, 4);
    EXPECT_EQ(session, m_iSession);
    EXPECT_EQ(team, 40);
    EXPECT_EQ(+TeamManager.OwnKit().iTeamID, 40);
    EXPECT_EQ(+TeamManager.OwnKit().auValues[3], 1977);

    ASSERT_TRUE(m_pServer->Services().PushTeamKit("Ann"));
    ASSERT_TRUE(PumpUntil([] { return TeamManager.OwnKit().auValues[0] == 1950; }));
    // A kit push too short for its record is dropped.
    ASSERT_TRUE(m_pServer->Services().SendRaw(TestServices::EServer::Master, "Ann", Bytes(29, 206)));
    PumpAWhile();
    EXPECT_EQ(+TeamManager.OwnKit().auValues[0], 1950);

    TeamManager.DonateToTeam(40, 0);
    ASSERT_TRUE(Finished(CTeamManager::eOp_Donate));
    Reply(249, 15, RESULT_SUCCESS, SWriter().I32(0).I32(1234).b);
    TeamManager.DonateToTeam(40, 0);
    ASSERT_TRUE(Finished(CTeamManager::eOp_Donate));
    EXPECT_EQ(+TeamManager.OwnTeam().iValue103, 1234);

    TeamManager.GetTeamPermissions(40);
    ASSERT_TRUE(Finished(CTeamManager::eOp_Permissions));
    ASSERT_EQ(TeamManager.Permissions().size(), 2u);
    EXPECT_EQ(Text(TeamManager.Permissions()[0].szName, 16), u"Bob");
}

// Lists keep the whole records within the reply, in order; a failed list is empty.
TEST_F(TeamManagerTest, ListsReadWholeRecordsOnly) {
    SWriter two;
    two.U8(0);
    for (int32_t id : {7, 8}) two.I32(id).Fill(STeamMember::c_uBytes - 4, 0);
    Bytes payload = two.b;
    payload.insert(payload.end(), 67, 0x11); // a record one byte short
    Reply(200, 0, RESULT_SUCCESS, payload);
    TeamManager.GetTeamMemberList(40);
    ASSERT_TRUE(Finished(CTeamManager::eOp_Members));
    ASSERT_EQ(TeamManager.Members().size(), 2u);
    EXPECT_EQ(+TeamManager.Members()[1].iPlayerID, 8);

    Reply(200, 0, 24, payload);
    TeamManager.GetTeamMemberList(40);
    ASSERT_TRUE(Finished(CTeamManager::eOp_Members));
    EXPECT_TRUE(TeamManager.Members().empty());
}

// The search keeps 20 of 25 results; an invalid name gives 7 and keeps what was read.
TEST_F(TeamManagerTest, SearchKeepsTwentyAndStopsAtInvalidText) {
    auto answer = [](int entries, int badAt) {
        SWriter w;
        w.U8(189).U8(0).U8(3).U8(uint8_t(entries)).U8(0).U8(0).U8(0);
        for (int i = 0; i < entries; ++i) {
            const std::u16string name =
                i == badAt ? std::u16string(1, char16_t(7)) : u"Team" + std::u16string(1, u'A' + i);
            for (char16_t c : name) w.U8(uint8_t(c)).U8(uint8_t(c >> 8));
            w.U8(0).U8(0).I32(100 + i).U8('d').U8('e').U8(0);
        }
        const size_t bytes = w.b.size() - 7;
        w.b[5] = uint8_t(bytes);
        w.b[6] = uint8_t(bytes >> 8);
        return w.b;
    };
    const struct {
        const char* what;
        int entries, badAt;
        int32_t result, count;
    } cases[] = {
        {"25 results", 25, -1, 3, 20},
        {"an invalid fourth name", 6, 3, 7, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_pServer->Services().QueueReply(TestServices::EServer::Master, 189, answer(c.entries, c.badAt));
        ASSERT_TRUE(FindTeam.FindTeam(u"Team", 0));
        EXPECT_EQ(FindTeam.GetResult(), CFindTeam::c_iWaiting);
        ASSERT_TRUE(PumpUntil([] { return FindTeam.IsFinished(); }));
        EXPECT_EQ(FindTeam.GetResult(), c.result);
        ASSERT_EQ(FindTeam.GetCount(), c.count);
        EXPECT_EQ(std::u16string(FindTeam.GetName(2)), u"TeamC");
        EXPECT_EQ(FindTeam.GetTeamID(2), 102);
        EXPECT_STREQ(FindTeam.GetCode(2), "de");
    }
    // The services' own search and the name by id.
    ASSERT_TRUE(FindTeam.FindTeam(u"Ow", 0));
    ASSERT_TRUE(PumpUntil([] { return FindTeam.IsFinished(); }));
    ASSERT_EQ(FindTeam.GetCount(), 1);
    EXPECT_EQ(FindTeam.GetTeamID(0), 40);
    ASSERT_TRUE(TeamInfo.GetTeamInfo(40));
    ASSERT_TRUE(PumpUntil([] { return TeamInfo.IsInfoFinished(); }));
    EXPECT_EQ(TeamInfo.GetInfoResult(), 1);
    EXPECT_EQ(std::u16string(TeamInfo.GetTeamName()), u"Owls");
    TeamInfo.GetTeamDetails(40);
    ASSERT_TRUE(PumpUntil([] { return TeamInfo.IsDetailsFinished(); }));
    EXPECT_EQ(+TeamInfo.Details().iOwnerID, 502);
    EXPECT_EQ(Text(TeamInfo.Details().szOwnerName, 16), u"Bob");
}

// The invitation listener hands the push to the overlays; the log-in reply's
// team record sets the own team and who owns it.
TEST_F(TeamManagerTest, ListenersAndTheLogInRecord) {
    TeamManager.StartListeners(&m_Client);
    ASSERT_TRUE(m_pServer->Services().PushTeamInvite("Ann", 40, 502));
    ASSERT_TRUE(PumpUntil([] { return g_iInvites == 1; }));

    Bytes reply(756, 0);
    const Bytes record = Record(40, 501, u"Ann", u"Owls");
    std::copy(record.begin(), record.end(), reply.begin() + 633);
    reply[740] = 0x2A;
    TeamManager.TakeLogInTeams(reply.data(), uint32_t(reply.size()), 501);
    EXPECT_EQ(TeamManager.GetTeamID(false), 40);
    EXPECT_TRUE(TeamManager.IsOwner());
    EXPECT_EQ(TeamManager.OwnTeamBlock()[0], 0x2A);
    // The match and the footballers' kits read the own team through their seams.
    EXPECT_EQ(NetworkGameNeighbours.TeamID(false), 40);
    EXPECT_EQ(GamePlayLogNeighbours.TeamId(false), 40);
    EXPECT_EQ(PlayerItemServices.GetTeamID(false), 40);
    int32_t kit[10] = {};
    ASSERT_TRUE(PlayerItemServices.GetTeamKitItemIds(false, kit));
    EXPECT_EQ(kit[0], 1900);
    EXPECT_EQ(kit[5], 1901);
    EXPECT_FALSE(PlayerItemServices.GetTeamKitItemIds(true, kit)) << "no team is viewed";
    TeamManager.TakeLogInTeams(reply.data(), uint32_t(reply.size()), 502);
    EXPECT_FALSE(TeamManager.IsOwner());
    // Units after a name's terminator are not kept.
    reply[633 + 43 + 2 * 5] = 0x01;
    TeamManager.TakeLogInTeams(reply.data(), uint32_t(reply.size()), 501);
    char16_t name[24];
    std::memcpy(name, TeamManager.OwnTeam().szTeamName, sizeof name);
    EXPECT_EQ(name[5], 0);
    EXPECT_EQ(std::u16string(name), u"Owls");
    TeamManager.TakeLogInTeams(reply.data(), 700, 501); // too short: no team
    EXPECT_EQ(TeamManager.GetTeamID(false), -1);
}

// 512000 bytes go to the upload; one more is refused and reported.
TEST(ReplayStoreTest, RefusesDataAboveTheBuffer) {
    std::vector<std::string> reports;
    static std::vector<std::string>* s_pReports = &reports;
    const SReplayUploadReporter reporter = {
        [](const std::string& c, const std::string& t, int32_t) { s_pReports->push_back(c + ": " + t); },
        [](const std::string& c, const std::string& t, int32_t) { s_pReports->push_back(c + ": " + t); }};
    SetReplayUploadReporter(&reporter);
    std::vector<uint8_t> data(StoreReplayOnServer_c_uiBufferSize + 1, 0x5A);
    SReplayUploadRequest request;
    request.pData = data.data();
    request.uiDataSize = uint32_t(data.size());
    EXPECT_FALSE(ReplayStore.Upload(request));
    EXPECT_TRUE(ReplayStore.IsRefused());
    EXPECT_TRUE(ReplayStore.IsFinished());
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0], "Play: Replay Data Too Big!");

    request.uiDataSize = StoreReplayOnServer_c_uiBufferSize;
    reports.clear();
    ReplayStore.Upload(request);
    EXPECT_FALSE(ReplayStore.IsRefused());
    for (int i = 0; i < 20000 && !ReplayStore.IsFinished(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(ReplayStore.IsFinished());
    for (const std::string& r : reports) EXPECT_EQ(r.find("bigger than buffer"), std::string::npos) << r;
    SetReplayUploadReporter(nullptr);
}

} // namespace
