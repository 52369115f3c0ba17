// Quick games, the timed notifications and the held messages against the
// test services.
#include "Network/QuickGame/QuickGame.h"

#include "Application/System/FsSystem.h"
#include "Game/Game/Message/MessageServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Message/MessageTypes.h"
#include "Network/Connection/PeerConnector.h"
#include "Network/Message/MessageWindow.h"
#include "OnlineServicesFixture.h"
#include "Team/Team.h"

using namespace OnlineServicesTest;

namespace {

// What the hooks of QuickGameTest leave behind for a test to check: one string for each recorded
// call, in the order the calls came. bPreInitWorks goes the other way, as the answer the
// GamePeerPreInit hook gives back.
struct SSeen {
    std::vector<std::string> calls;
    bool bPreInitWorks = true;
};
// The hooks capture nothing, so they reach the running test's record through this pointer. They
// use it unchecked, which is why TearDown puts the recording hooks back before it sets this to
// null.
SSeen* g_pSeen = nullptr;

// The reply to 16 from byte 4 (after the command): bytes 4-22.
Bytes RandomMatch(int32_t gameId, uint8_t host, uint8_t seconds, uint32_t flags) {
    // The layout is game id, address, port low byte first (0x39, 0x30 reads as 0x3039), host,
    // seconds, three filler bytes and flags, 19 bytes in all. The filler is 0xEE so that a field
    // read from the wrong offset shows up.
    SWriter w;
    w.I32(gameId).I32(0x0100007F).U8(0x39).U8(0x30).U8(host).U8(seconds).Fill(3, 0xEE).I32(int32_t(flags));
    return w.b;
}

class QuickGameTest : public OnlineServicesFixture {
protected:
    // The quick game objects are globals that outlive a test, so they are put back to fresh ones
    // here. The base class goes first, and the hooks are set after InstallQuickGame so that the
    // ones given here are those that stand.
    void SetUp() override {
        OnlineServicesFixture::SetUp();
        g_pSeen = &m_Seen;
        NetworkGame.PreInit();
        NetworkGame.ClearGameList();
        QuickGameClient = CQuickGameClient();
        QuickGameQueue = CQuickGameQueue();
        NotificationListener = CNotificationListener();
        HeldMessages.Clear();
        InstallQuickGame(&m_Client);
        // Only whether a password came is kept: an empty one is recorded as [] and any other as
        // [pw].
        NetworkGameNeighbours.QueueJoiningGame = [](int32_t index, const char16_t* password) {
            g_pSeen->calls.push_back("QueueJoiningGame " + std::to_string(index) + " [" +
                                     std::string(password[0] ? "pw" : "") + "]");
        };
        // Recorded as the incoming number, then host and dedicated as one digit each: "PreInit 9
        // 10" is 9 incoming, a host, not dedicated.
        NetworkGameNeighbours.GamePeerPreInit = [](int32_t incoming, bool host, bool dedicated) {
            g_pSeen->calls.push_back("PreInit " + std::to_string(incoming) + " " + std::to_string(host) +
                                     std::to_string(dedicated));
            return g_pSeen->bPreInitWorks;
        };
        // This id comes back as iOwnerPlayerID when the reply makes the player the host.
        NetworkGameNeighbours.LocalPlayerID = [] { return uint32_t(501); };
        QuickGameNeighbours.TeamName = [](int32_t side) {
            // The name of side 0 is longer than a team name can be, so the test also sees it cut
            // to 23 characters.
            return side ? u"Away Side" : u"A home side far too long for it";
        };
        QuickGameNeighbours.ReportEvent = [](const char* category, const char* text, int32_t) {
            g_pSeen->calls.push_back(std::string(category) + ": " + text);
        };
        // Deadlines count from this frame at 50 frames a second: 12 seconds give 1000 + 600 =
        // 1600.
        FsSystem.m_iFrameCounter = 1000;
    }
    void TearDown() override {
        NetworkGame.ClearGameList();
        NetworkGameNeighbours = SNetworkGameNeighbours();
        QuickGameNeighbours = SQuickGameNeighbours();
        PeerConnectorNeighbours = SPeerConnectorNeighbours();
        MessageServices.ReleaseHeldMessages = nullptr;
        HeldMessages.Clear();
        FsSystem.m_iFrameCounter = 0;
        g_pSeen = nullptr;
        OnlineServicesFixture::TearDown();
    }
    SSeen m_Seen;
};

// Each request is its command byte followed by the session. The second byte of the message is
// taken from what arrived, so its value is left open, and the size check before it keeps that read
// in bounds.
TEST_F(QuickGameTest, EveryRequestByteForByte) {
    const int32_t s = m_iSession;
    const struct {
        const char* pszWhat;
        std::function<void()> send;
        uint8_t uCommand;
    } cases[] = {
        {"random match", [s] { QuickGameClient.AddPlayerToRandomMatch(s); }, 16},
        {"leave queue", [s] { QuickGameQueue.LeaveQueue(s); }, 1},
        {"exit game", [s] { QuickGameClient.RequestExitGame(s); }, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        c.send();
        const Bytes got = LastRequest(249, c.uCommand);
        ASSERT_GE(got.size(), 2u);
        EXPECT_EQ(got, Expect(249, got[1], SWriter().U8(c.uCommand).I32(s).b));
    }
    // Not on a dedicated server: nothing goes.
    EXPECT_FALSE(QuickGameClient.NotifyDSConnectionStatus(s, 5, 1));
    // A request that must not go gives nothing to wait for, so time is allowed for one to arrive
    // before counting.
    PumpAWhile();
    EXPECT_EQ(RequestCount(249, 3), 0u);
}

TEST_F(QuickGameTest, ARandomMatchSetsThePresetsAndHandsTheGameToTheList) {
    // Every value set here differs from the one expected later, so a preset that was not applied
    // cannot pass by chance.
    GameRules = CGameRules();
    GameRules.GDT = 3;
    GameRules.IB = 0;
    GameRules.KDT = 2;
    GameRules.MP = 4;
    GameRules.AKS = GameRules.APS = GameRules.IPU = 1;
    FrameNumber = 321;
    // The expected GDM comes from the rules' own type 1 rather than a number written here, so the
    // test follows a change of that duration.
    CGameRules typeOne;
    ASSERT_TRUE(typeOne.SetDurationFromType(1));

    // The reply is queued before the request that takes it. Host is 0, so no PreInit call is
    // expected and the game's owner stays -1.
    Reply(249, 16, 28, RandomMatch(4711, 0, 12, 0x10));
    QuickGameClient.AddPlayerToRandomMatch(m_iSession);
    ASSERT_TRUE(PumpUntil([] { return QuickGameClient.GetRandomMatchResult() == 28; }));

    const struct {
        const char* pszTag;
        double dGot, dWant;
    } presets[] = {
        {"GDT", double(GameRules.GDT), 1}, {"IB", double(GameRules.IB), 1},   {"GDM", GameRules.GDM, typeOne.GDM},
        {"KDT", double(GameRules.KDT), 1}, {"MP", double(GameRules.MP), 8},   {"AKS", double(GameRules.AKS), 0},
        {"APS", double(GameRules.APS), 0}, {"IPU", double(GameRules.IPU), 0}, {"frame", double(FrameNumber), 0}};
    for (const auto& p : presets) EXPECT_EQ(p.dGot, p.dWant) << p.pszTag;
    EXPECT_EQ(std::u16string(Team.Name(0)), u"A home side far too lon");
    EXPECT_EQ(std::u16string(Team.Name(1)), u"Away Side");
    EXPECT_EQ(QuickGameClient.CountdownDeadline(), 1000 + 12 * 50);

    ASSERT_EQ(NetworkGame.GetNumGames(), 1);
    const SNetworkGameRecord game = NetworkGame.GetGame(0);
    EXPECT_EQ(std::u16string(game.szGameName), u"RandomMatch");
    EXPECT_EQ(game.iGameID, 4711);
    EXPECT_EQ(game.uServerIP, 0x0100007Fu);
    EXPECT_EQ(game.uServerPort, 0x3039);
    EXPECT_EQ(game.uFlags, 0x10u);
    EXPECT_EQ(game.iOwnerPlayerID, -1);
    EXPECT_EQ(m_Seen.calls, std::vector<std::string>{"QueueJoiningGame 0 []"});
}

TEST_F(QuickGameTest, AHostThatCannotBePreparedAddsNoGame) {
    // When the preparation fails, the failure is reported and neither a game nor a join follows.
    // The owner in that row is not compared, as there is no game to read it from.
    const struct {
        bool bPreInit;
        std::vector<std::string> calls;
        int32_t iGames, iOwner;
    } cases[] = {
        {false, {"PreInit 9 10", "BeginOp: ReceiveQuickGameNotification failed to init"}, 0, 0},
        {true, {"PreInit 9 10", "QueueJoiningGame 0 []"}, 1, 501},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bPreInit);
        NetworkGame.ClearGameList();
        // This replaces the contents and not the object, so g_pSeen stays valid.
        m_Seen = SSeen{};
        m_Seen.bPreInitWorks = c.bPreInit;
        Reply(249, 16, 28, RandomMatch(77, 1, 3, 0));
        QuickGameClient.AddPlayerToRandomMatch(m_iSession);
        ASSERT_TRUE(PumpUntil([] { return QuickGameClient.GetRandomMatchResult() == 28; }));
        EXPECT_EQ(m_Seen.calls, c.calls);
        ASSERT_EQ(NetworkGame.GetNumGames(), c.iGames);
        if (c.iGames) {
            EXPECT_EQ(NetworkGame.GetGame(0).iOwnerPlayerID, c.iOwner);
        }
    }
}

// A failed or short reply changes nothing here.
TEST_F(QuickGameTest, AFailedOrShortRandomMatchReplyIsIgnored) {
    // The first row has a whole payload under a result other than 28, the second has result 28
    // with 18 of the 19 bytes.
    const struct {
        uint8_t uResult;
        size_t uDrop;
    } cases[] = {{30, 0}, {28, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uDrop);
        Bytes payload = RandomMatch(5, 0, 9, 0);
        payload.resize(payload.size() - c.uDrop);
        Reply(249, 16, c.uResult, payload);
        QuickGameClient.AddPlayerToRandomMatch(m_iSession);
        // The result is still stored when the payload is ignored, so it can serve as the sign that
        // the reply was handled.
        ASSERT_TRUE(PumpUntil([&] { return QuickGameClient.GetRandomMatchResult() == c.uResult; }));
        EXPECT_EQ(NetworkGame.GetNumGames(), 0);
        EXPECT_EQ(QuickGameClient.CountdownDeadline(), 0);
        EXPECT_TRUE(m_Seen.calls.empty());
    }
}

// Type 1 sets 15 seconds; type 2 the given seconds for the current game
// only (id 0 before any game); too short a payload, or another type, nothing.
TEST_F(QuickGameTest, NotificationsMoveTheCountdown) {
    const struct {
        const char* pszWhat;
        Bytes payload;
        // -1 means the deadline must stay as it was. For the huge counts, 2000 + seconds * 50 does
        // not fit 32 bits, and the deadline is expected to stop at the nearest end of the range.
        int32_t iDeadline;
    } cases[] = {
        {"type 1", SWriter().I32(1).I32(0).b, 2000 + 15 * 50},
        {"type 2 of this game", SWriter().I32(2).I32(0).I32(30).b, 2000 + 30 * 50},
        {"type 2 of another game", SWriter().I32(2).I32(8).I32(40).b, -1},
        {"type 2 without its seconds", SWriter().I32(2).I32(0).b, -1},
        {"type 1 without its value", SWriter().I32(1).b, -1},
        {"type 3", SWriter().I32(3).I32(0).I32(9).b, -1},
        {"type 2 of a huge count", SWriter().I32(2).I32(0).I32(0x7FFFFFFF).b, 0x7FFFFFFF},
        {"type 2 of a huge negative count", SWriter().I32(2).I32(0).I32(INT32_MIN).b, INT32_MIN},
    };
    int32_t deadline = QuickGameClient.CountdownDeadline();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Set again for each case, because the end of the loop moves the counter on.
        FsSystem.m_iFrameCounter = 2000;
        ASSERT_TRUE(Push(18, c.payload));
        if (c.iDeadline != -1) {
            ASSERT_TRUE(PumpUntil([&] { return QuickGameClient.CountdownDeadline() == c.iDeadline; }));
            deadline = c.iDeadline;
        } else {
            PumpAWhile();
            EXPECT_EQ(QuickGameClient.CountdownDeadline(), deadline);
        }
        // A type 1 at a frame of its own after each, so that the next case
        // starts from a value no earlier push gave.
        const int32_t frame = 3000 + int32_t(&c - cases);
        // The third case, for example, ends at frame 3002 with a deadline of 3002 + 15 * 50 =
        // 3752.
        FsSystem.m_iFrameCounter = frame;
        ASSERT_TRUE(Push(18, SWriter().I32(1).I32(0).b));
        ASSERT_TRUE(PumpUntil([&] { return QuickGameClient.CountdownDeadline() == frame + 750; }));
        deadline = frame + 750;
    }
}

// The push replaces the whole record, header included; a short one is dropped.
TEST_F(QuickGameTest, TheReadyToJoinPush) {
    // The pointer is taken once and read again after the push, so the record has to be overwritten
    // in place. The game id is at bytes 8 to 11; it starts as 0, yet game 0 does not count as
    // ready.
    const uint8_t* ready = QuickGameClient.GetReadyToJoin();
    EXPECT_EQ(Bytes(ready, ready + 13), (Bytes{249, 0, 24, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(QuickGameClient.IsReadyToJoin(0));
    ASSERT_TRUE(Push(4, SWriter().I32(6).I32(321).U8(1).b, 26));
    ASSERT_TRUE(PumpUntil([] { return QuickGameClient.IsReadyToJoin(321); }));
    EXPECT_EQ(ready[1], 0);
    EXPECT_EQ(ready[2], 26);
    EXPECT_EQ(ready[4], 6);
    EXPECT_TRUE(PeerConnectorNeighbours.IsGameReadyOnDS(321));

    // The last byte is left out, giving 4 header bytes and 8 of payload.
    ASSERT_TRUE(Push(4, SWriter().I32(6).I32(555).b));
    PumpAWhile();
    EXPECT_TRUE(QuickGameClient.IsReadyToJoin(321)) << "a 12-byte push is dropped";
    // The notice is cleared through the connector's hook but checked on the client, which shows
    // that both work on the same record.
    PeerConnectorNeighbours.ClearDSReadyNotice();
    EXPECT_FALSE(QuickGameClient.IsReadyToJoin(321));
}

TEST(HeldMessagesTest, BoundsAndRelease) {
    HeldMessages.Clear();
    MessageWindow = CMessageWindow(); // a run before may have left it open
    const uint8_t data[81] = {9, 8, 7};
    // Types 36 and 51 are held while 35 and 52 are not, a zero in either of the first two numbers
    // is refused, and sizes run from 0 to 80. The last row is valid by itself but comes when five
    // messages are already held.
    const struct {
        int32_t a, b, iType, iSize;
        bool bHeld;
    } cases[] = {
        {1, 1, 35, 4, false},  {1, 1, 52, 4, false},  {0, 1, 40, 4, false}, {1, 0, 40, 4, false},
        {1, 1, 40, 81, false}, {1, 1, 40, -1, false}, {1, 2, 36, 4, true},  {3, 4, 51, 80, true},
        {5, 6, 40, 0, true},   {7, 8, 41, 3, true},   {9, 9, 42, 3, true},  {1, 1, 43, 3, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeldMessages.Hold(c.a, c.b, c.iType, c.iSize, data, 17), c.bHeld)
            << c.a << " " << c.b << " " << c.iType << " " << c.iSize;
    ASSERT_EQ(HeldMessages.Count(), 5);
    EXPECT_EQ(HeldMessages.Entry(1).iSize, 80);
    EXPECT_EQ(HeldMessages.Entry(0).abData[2], 7);
    EXPECT_EQ(HeldMessages.Entry(0).abData[3], 0);

    HeldMessages.Clear();
    EXPECT_EQ(HeldMessages.Count(), 0);
    EXPECT_EQ(HeldMessages.Entry(0).b, -1);
    EXPECT_EQ(HeldMessages.Entry(0).iExtra, -1);

    // Released in order into the message window, with the sizes its types take.
    std::vector<int32_t> types;
    // Takes the first three types whose size fits in 80 bytes, with 4 bytes for a type of variable
    // size. The second number goes 2, 3, 4, so the order of release can be told afterwards.
    for (int32_t t = 36; t < 52 && types.size() < 3; ++t) {
        const SMessageTypeInfo& info = c_aMessageTypeInfo[t];
        const int32_t size = info.m_iSize == MessageType_c_iVariableSize ? 4 : info.m_iSize;
        if (size > 80) continue;
        ASSERT_TRUE(HeldMessages.Hold(1, 2 + int32_t(types.size()), t, size, data, 17));
        types.push_back(t);
    }
    ASSERT_EQ(types.size(), 3u);
    ASSERT_FALSE(MessageWindow.IsOpen());
    HeldMessages.Release();
    EXPECT_EQ(HeldMessages.Count(), 0);
    ASSERT_EQ(MessageWindow.Count(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(MessageWindow.Entry(i).m_Inst.m_eType, types[size_t(i)]);
        // The second number given to Hold comes out as the due frame, and the last one, 17, as the
        // sequence.
        EXPECT_EQ(MessageWindow.Entry(i).m_Inst.m_iDueFrameNumber, 2 + i);
        EXPECT_EQ(MessageWindow.Entry(i).m_uiSequence, 17u);
    }
}

} // namespace
