// The session's status tables (host status, client states, pings), the
// integrity exchange and its watch, and the handlers of the session and
// set-up messages: what each writes, what each sends, and who answers.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "AI/Difficulty/GoalkeeperLevels.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Message/ClientStatus/ClientStatus.h"
#include "Game/Game/Message/GameMessage/GameMessage.h"
#include "Game/Game/Message/MessagePayload.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/NetworkIntegrity/CentralMessageWatch.h"
#include "Game/Game/Message/NetworkIntegrity/NetworkIntegrity.h"
#include "Game/Game/Message/Ping/Ping.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/MatchState/MatchSettings.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "Team/FormationTypes.h"
#include "TestSupport/GamePeerCapture.h"

namespace {

// Shared record of one test: the vectors and counters hold what the service hooks were called
// with, the flags and the user are what those hooks answer. The defaults describe a connected
// client that holds the selected shirt and is neither host nor spectator, so a test only sets what
// differs.
struct SCapture {
    std::vector<CMessage::SInst> sent;
    std::vector<std::string> reports; // "category:text:value"
    std::vector<int32_t> disconnects;
    int views = 0, entered = 0, playerNames = 0, frameSyncResets = 0;
    bool host = false, dedicated = false, spectating = false, inShirt = true, connected = true;
    int32_t pingToHost = 0;
    SLocalUser user;
};
// The hooks installed in SetUp capture nothing, so they reach the running test's record through
// this pointer. It is valid from SetUp until TearDown.
SCapture* g_pCapture = nullptr;

// Stands in for the text look-up with four keys. The comparison goes by content, since t[0] is a
// string object; the table is static so the returned pointers stay valid after the call. An
// unknown key gives null.
const char16_t* TestText(const char16_t* key) {
    static const std::u16string texts[][2] = {
        {u"CSTNPR", u"away"}, {u"CSTPLY", u"on the pitch"}, {u"PMTHST", u"HOST"}, {u"PMTPNG", u"<%d>"}};
    for (const auto& t : texts)
        if (t[0] == key) return t[1].c_str();
    return nullptr;
}

class SessionStatusTest : public MatchFixture {
protected:
    // The match is started before the capture and the hooks are installed, so nothing the start
    // itself sends or calls ends up in the test's record.
    void SetUp() override {
        MatchFixture::SetUp();
        StartMatch();
        g_pCapture = &capture;
        capture.user.iUserId = 4321;
        TestSupport::CaptureSentToGamePeer(capture.sent);
        MessageServices.FindText = TestText;
        MessageServices.IsLocalUserInSelectedShirt = [] { return g_pCapture->inShirt; };
        MessageServices.PingToHost = [] { return g_pCapture->pingToHost; };
        MessageServices.IsGamePeerConnected = [] { return g_pCapture->connected; };
        MessageServices.DisconnectGame = [](int32_t reason) { g_pCapture->disconnects.push_back(reason); };
        MessageServices.ResetFrameSyncFlags = [] { ++g_pCapture->frameSyncResets; };
        MessageServices.EnterMatchView = [] { ++g_pCapture->views; };
        MessageServices.SetLocalUserEnteredMatch = [] { ++g_pCapture->entered; };
        MessageServices.EnablePlayerNames = [] { ++g_pCapture->playerNames; };
        MessageServices.Stadium = [] { return 2; };
        MessageServices.Weather = [] { return 4; };
        MessageServices.TimeOfDay = [] { return 1; };
        MessageServices.BuildDate = [] { return "2026-12-28"; };
        ParticipantServices.IsHost = [] { return g_pCapture->host; };
        ParticipantServices.IsDedicatedServerGame = [] { return g_pCapture->dedicated; };
        ParticipantServices.IsSpectating = [] { return g_pCapture->spectating; };
        ParticipantServices.LocalUser = []() -> const SLocalUser* { return &g_pCapture->user; };
        ParticipantServices.GameId = [] { return 77u; };
        ParticipantServices.ReportEvent = [](const char* category, const char* text, int32_t value) {
            g_pCapture->reports.push_back(std::string(category) + ":" + text + ":" + std::to_string(value));
        };
        // Both look-ups come after FindText is set, because the texts the tests expect ("away",
        // "HOST", "<%d>") come from TestText.
        ClientStatus.LoadTextIDs();
        Ping.LoadTextIDs();
    }
    // The service tables, the watch and the game mode are globals that outlive the test, so each
    // is put back. The tables are replaced before g_pCapture becomes null; the other way round a
    // hook could still be called and would dereference null.
    void TearDown() override {
        MessageServices = SMessageServices();
        ParticipantServices = SParticipantServices();
        CentralMessageWatch.Reset();
        g_pCapture = nullptr;
        TestSupport::g_pSentToGamePeer = nullptr;
        GameMode = eGameMode_LocalMatch;
        MatchFixture::TearDown();
    }

    // An ASSERT inside a helper leaves only the helper: a failure here is recorded, but the
    // calling test runs on.
    void GoOnline() { ASSERT_TRUE(TestSupport::GoOnlineInSync()); }

    // Stores an immediate instance as the wire would and applies it.
    void Apply(int32_t obj, int32_t type, const std::vector<uint8_t>& data = {}) {
        // Two steps: Receive stores the instance, ProcessImmediateMessages runs its handler. With
        // no data the size is 0 and the pointer may be null.
        ASSERT_TRUE(Message.Receive(obj, 0, type, (int32_t)data.size(), data.data()));
        Message.ProcessImmediateMessages();
    }

    // Types in the order of sending, so comparing the whole vector checks both which messages went
    // out and their sequence.
    std::vector<int32_t> SentTypes() const {
        std::vector<int32_t> types;
        for (const CMessage::SInst& i : capture.sent) types.push_back(i.m_eType);
        return types;
    }

    SCapture capture;
};

// ---- Host status and client states.

TEST_F(SessionStatusTest, HostStatusNamesAndValuesOutsideTheTable) {
    // 8 is the last named status and 9 the first past it; -1 tests the lower bound and 255 is the
    // largest value a status byte can carry.
    const struct {
        int32_t status;
        const char* name;
    } cases[] = {{0, "NotPresent/Aborted"}, {3, "IsInFirstHalf"}, {8, "IsPostGame"}, {9, "UNKNOWN"},
                 {-1, "UNKNOWN"},           {255, "UNKNOWN"}};
    for (const auto& c : cases) EXPECT_STREQ(GetHostStatusName(c.status), c.name) << c.status;
    // A match in preparation is syncing.
    EXPECT_EQ(g_iHostStatus, eHostStatus_IsSyncing);
    // A status byte off the wire is stored as it came and named as unknown.
    GoOnline();
    Apply(0, CMessage::eType_SetHostStatus, {200});
    EXPECT_EQ(g_iHostStatus, 200);
    EXPECT_STREQ(ParticipantServices.HostStatusName(), "UNKNOWN");
}

TEST_F(SessionStatusTest, SetStateByPlayerIDFreesTakesAndRefuses) {
    // A table of its own, so entries in the global ClientStatus cannot disturb the counts.
    CClientStatus table;
    table.SetStateByPlayerID(7, 0); // unknown id, state 0: nothing
    EXPECT_EQ(table.GetNumPresentClients(), 0);
    table.SetStateByPlayerID(7, CClientStatus::eState_IsSyncing);
    EXPECT_EQ(table.GetStateForPlayer(7), CClientStatus::eState_IsSyncing);
    EXPECT_TRUE(table.IsAnyClientLoading());
    table.SetStateByPlayerID(7, CClientStatus::eState_IsPlaying);
    EXPECT_FALSE(table.IsAnyClientLoading());
    EXPECT_EQ(table.GetNumPresentClients(), 1);
    table.SetStateByPlayerID(7, 0); // known id: the entry is freed
    EXPECT_EQ(table.GetNumPresentClients(), 0);
    EXPECT_EQ(table.GetStateForPlayer(7), 0);

    const int before = iAsserts;
    table.SetStateByPlayerID(-3, CClientStatus::eState_IsPlaying);
    // The count is compared before the look-up of -3 below, because looking up a negative id may
    // be reported too.
    EXPECT_EQ(iAsserts, before + 1);
    EXPECT_EQ(table.GetStateForPlayer(-3), 0);

    // Sixteen entries; a seventeenth id is not stored, and freeing one makes room.
    for (int32_t id = 1; id <= CClientStatus::c_iMaxEntries + 1; ++id) table.SetStateByPlayerID(id, 4);
    // Ids 1 to 17 were offered in state 4: 1 to 16 fill the table, 17 finds no free entry and
    // reads back as state 0.
    EXPECT_EQ(table.GetNumPresentClients(), CClientStatus::c_iMaxEntries);
    EXPECT_EQ(table.GetStateForPlayer(17), 0);
    // State 0 frees the entry of id 3, so 15 remain in use and id 17 now gets a place. It reads 5,
    // the state of this second attempt, not the 4 that was dropped.
    table.SetStateByPlayerID(3, 0);
    table.SetStateByPlayerID(17, 5);
    EXPECT_EQ(table.GetStateForPlayer(17), 5);
}

TEST_F(SessionStatusTest, StateTextsAndColoursForThePlayerList) {
    ClientStatus.SetStateByPlayerID(10, CClientStatus::eState_IsPlaying);
    // The table stores a state beyond its names as it is given, so the text look-up has to cope
    // with it. The message handler is stricter and refuses such a state before it gets here.
    ClientStatus.SetStateByPlayerID(11, 9); // no such state
    const struct {
        int32_t id;
        std::u16string text;
        uint32_t colour;
    } cases[] = {
        {10, u"on the pitch", 0xFF60FF60u},
        {12, u"away", 0xFF6060FFu}, // unknown id: state 0
        {11, u"UNKNOWN state", 0xFF6060FFu}, // outside the table: state 0's colour
        {-1, u"away", 0xFF6060FFu}, // reported, then as an unknown id
    };
    for (const auto& c : cases) {
        std::u16string text;
        uint32_t colour = 0;
        ClientStatus.GetStateNameAndColForPlayer(text, colour, c.id);
        EXPECT_EQ(text, c.text) << c.id;
        EXPECT_EQ(colour, c.colour) << c.id;
    }
    // These names are the identifiers of the states, not the translated texts above. State 6 is
    // the last one known, so 7 is the first to come out as unknown.
    EXPECT_STREQ(CClientStatus::GetStateName(3), "eState_IsRequestingOrReceivingSnapshot");
    EXPECT_STREQ(CClientStatus::GetStateName(7), "UNKNOWN state");
}

TEST_F(SessionStatusTest, ClientStatusMessagesTakeOnlyTableStatesAndAnswerForTheLocalUser) {
    GoOnline();
    // The id fills bytes 0 to 3, lowest first: 0x39 + 0x05 * 256 = 57 + 1280 = 1337. The state is
    // in byte 4.
    Apply(0, CMessage::eType_SetClientStatus, {0x39, 0x05, 0, 0, 6, 0, 0, 0}); // id 1337, playing
    EXPECT_EQ(ClientStatus.GetStateForPlayer(1337), 6);
    Apply(0, CMessage::eType_SetClientStatus, {0x39, 0x05, 0, 0, 7, 0, 0, 0}); // no state 7: refused
    EXPECT_EQ(ClientStatus.GetStateForPlayer(1337), 6);

    // Every non-spectator answers with its own entry.
    ClientStatus.SetStateByPlayerID(4321, CClientStatus::eState_HasSelectedShirt);
    Apply(0, CMessage::eType_RequestClientStatus);
    // The answer has the layout used above: the local user's id from byte 0, his state in byte 4.
    // 4321 is the id SetUp gives the local user, so the entry has to be stored under that id.
    ASSERT_EQ(capture.sent.size(), 1u);
    EXPECT_EQ(capture.sent[0].m_eType, CMessage::eType_SetClientStatus);
    EXPECT_EQ(ReadMessageI32(capture.sent[0], 0), 4321);
    EXPECT_EQ(capture.sent[0].m_aData[4], CClientStatus::eState_HasSelectedShirt);
    // A spectator stays silent although his entry is still in the table.
    capture.spectating = true;
    capture.sent.clear();
    Apply(0, CMessage::eType_RequestClientStatus);
    EXPECT_TRUE(capture.sent.empty());

    // Only the host answers for the host status.
    g_iHostStatus = eHostStatus_IsInSecondHalf;
    Apply(0, CMessage::eType_RequestHostStatus);
    EXPECT_TRUE(capture.sent.empty());
    // The spectating flag is still set from the step above, so this also shows that only the host
    // role decides who answers for the host status.
    capture.host = true;
    Apply(0, CMessage::eType_RequestHostStatus);
    ASSERT_EQ(capture.sent.size(), 1u);
    EXPECT_EQ(capture.sent[0].m_eType, CMessage::eType_SetHostStatus);
    EXPECT_EQ(capture.sent[0].m_aData[0], eHostStatus_IsInSecondHalf);
}

// ---- Pings.

TEST_F(SessionStatusTest, PingTextAndColourByValue) {
    // The colour changes at 75: 74 still has the lowest band's colour, 75 and 100 share the next,
    // and 125 is in the highest. A negative ping has a colour of its own. 32767 marks the host,
    // shown as a word in the lowest band's colour unless the game runs on a dedicated server.
    const struct {
        int16_t ping;
        bool dedicated;
        // With the format the number goes through the looked-up text "<%d>", so 100 becomes
        // "<100>"; without it only the digits are written, so 75 stays "75".
        bool withFormat;
        std::u16string text;
        uint32_t colour;
    } cases[] = {
        {100, false, true, u"<100>", 0xFFFFE060u},
        {125, false, true, u"<125>", 0xFFFF6060u},
        {74, false, true, u"<74>", 0xFF60FF60u},
        {75, false, false, u"75", 0xFFFFE060u},
        {0, false, true, u"<0>", 0xFF60FF60u},
        {-1, false, true, u"<-1>", 0xFFB0B0B0u},
        {32767, false, true, u"HOST", 0xFF60FF60u},
        // On a dedicated server nobody plays as the host: a number like any other.
        {32767, true, true, u"<32767>", 0xFFFF6060u},
    };
    for (const auto& c : cases) {
        capture.dedicated = c.dedicated;
        Ping.SetPing(1, 3, c.ping);
        std::u16string text;
        uint32_t colour = 0;
        Ping.GetInfoStringAndColForPlayer(text, colour, 1, 3, c.withFormat);
        EXPECT_EQ(text, c.text) << c.ping;
        EXPECT_EQ(colour, c.colour) << c.ping;
    }
    // A slot outside the table is reported and answers nothing.
    const int before = iAsserts;
    // Starts non-empty, so that the empty text at the end proves the call cleared it.
    std::u16string text = u"x";
    uint32_t colour = 0;
    Ping.GetInfoStringAndColForPlayer(text, colour, 2, 5, true);
    // Team 2 and player 5 are both past their ranges, and two reports come of the one call.
    EXPECT_EQ(iAsserts, before + 2);
    EXPECT_TRUE(text.empty());
}

TEST_F(SessionStatusTest, PingIsSentEveryHundredCallsOnceInTheShirt) {
    GoOnline();
    LocalHumanControl.SetLocalPlayer(0, 2);
    // 70088 does not fit in 16 bits; what is left is 70088 - 65536 = 4552.
    capture.pingToHost = 70000 + 88; // cut to 16 bits
    capture.inShirt = false;
    // Three hundred calls would be enough for three pings, so the empty list shows that the shirt
    // holds them back.
    for (int i = 0; i < 300; ++i) Ping.Update();
    EXPECT_TRUE(capture.sent.empty());
    capture.inShirt = true;
    // A client sends the measured value. A host who plays sends 32767, the mark that the ping text
    // turns into "HOST". The host of a dedicated-server game sends a measured value like a client.
    const struct {
        bool host, dedicated;
        uint16_t sent;
    } cases[] = {{false, false, (uint16_t)(70000 + 88)}, {true, false, 32767}, {true, true, (uint16_t)(70000 + 88)}};
    for (const auto& c : cases) {
        capture.host = c.host;
        capture.dedicated = c.dedicated;
        capture.sent.clear();
        // Any 200 calls in a row hold exactly two sends, wherever the counter stood after the
        // calls before, so the cases do not depend on each other.
        for (int i = 0; i < 200; ++i) Ping.Update();
        ASSERT_EQ(capture.sent.size(), 2u) << c.host << c.dedicated;
        EXPECT_EQ(capture.sent[0].m_eType, CMessage::eType_SetPing);
        // The slot travels in the object id, here the local slot of team 0, player 2; the two data
        // bytes carry only the ping.
        EXPECT_EQ(capture.sent[0].m_iObjectID, MakeObjectID(0, 2));
        EXPECT_EQ(ReadMessageU16(capture.sent[0], 0), c.sent);
    }
    // And the receivers keep it per slot.
    Apply(MakeObjectID(1, 4), CMessage::eType_SetPing, {0xFF, 0x7F});
    // The bytes 0xFF, 0x7F are 0x7FFF = 32767, lowest first. The value lands in the slot named by
    // the object id, not in the local one.
    EXPECT_EQ(Ping.GetPing(1, 4), 32767);
}

// ---- Integrity exchange.

TEST_F(SessionStatusTest, IntegrityRunsEveryTwoHundredFramesOfPlayOnly) {
    // Play and the online state come first, since the test varies the frame and the game state one
    // at a time from there.
    StartInFirstHalf();
    GoOnline();
    capture.host = true;
    FrameNumber = 200;
    SnapShotHistory.TakeNow();
    FrameNumber = 400;
    SnapShotHistory.TakeNow();
    // At frame 400 two checksums matter. The one for frame 400 goes out to the clients; the one
    // for frame 200, a period earlier, becomes our own value, to be held against the host's
    // checksum that arrived during that period.
    const uint32_t at200 = GetSnapShotCheckSum(*SnapShotHistory.FindRecordForFrame(200));
    const uint32_t at400 = GetSnapShotCheckSum(*SnapShotHistory.FindRecordForFrame(400));

    // The host's last checksum is kept as this period starts.
    Apply(0, CMessage::eType_NetworkIntegrityData, {0x78, 0x56, 0x34, 0x12});
    // The four bytes are read lowest first. At this point the checksum is only received; it
    // becomes the kept one when Update next runs a period.
    EXPECT_EQ(NetworkIntegrity.ReceivedHostCheckSum(), 0x12345678u);
    capture.sent.clear();

    // Each of the first three cases breaks one condition: 401 is no multiple of 200, and the other
    // two states are not play. The case that runs has to be last, as nothing in the loop clears
    // the kept checksum and the earlier cases expect it to be 0.
    const struct {
        int32_t frame;
        int32_t state;
        bool runs;
    } cases[] = {{401, eGameState_FirstHalf, false},
                 {400, eGameState_HalfTime, false},
                 {400, eGameState_PreGame, false},
                 {400, eGameState_FirstHalf, true}};
    for (const auto& c : cases) {
        FrameNumber = c.frame;
        GameState.State = c.state;
        capture.sent.clear();
        NetworkIntegrity.Update();
        EXPECT_EQ(capture.sent.size(), c.runs ? 1u : 0u) << c.frame << " " << c.state;
        EXPECT_EQ(NetworkIntegrity.KeptHostCheckSum(), c.runs ? 0x12345678u : 0u) << c.frame;
    }
    EXPECT_EQ(NetworkIntegrity.OwnCheckSum(), at200);
    // The list was cleared at the start of each case, so this is the message of the last case
    // alone.
    ASSERT_EQ(capture.sent.size(), 1u);
    EXPECT_EQ(capture.sent[0].m_eType, CMessage::eType_NetworkIntegrityData);
    // The message is not due in the frame that sends it but a message delay later.
    EXPECT_EQ(capture.sent[0].m_iDueFrameNumber, 400 + Message.MessageDelay());
    EXPECT_EQ(ReadMessageU32(capture.sent[0], 0), at400);

    // A client sends nothing; a reset forgets every checksum.
    capture.host = false;
    capture.sent.clear();
    // Frame 400 and the first half still stand, so only the missing host role keeps this call from
    // sending.
    NetworkIntegrity.Update();
    EXPECT_TRUE(capture.sent.empty());
    Game.Reset(false);
    EXPECT_EQ(NetworkIntegrity.KeptHostCheckSum(), 0u);
    EXPECT_EQ(NetworkIntegrity.ReceivedHostCheckSum(), 0u);
}

// The path tested here: a received checksum is taken over by NetworkIntegrity.Update, each
// Game.Render lets the watch compare it with our own and count a differing frame, and once the
// count passes the limit the game is disconnected with a reason chosen by GameRules.IB.
TEST_F(SessionStatusTest, ADifferenceHeldPastTheLimitDisconnectsOnceByTheBotsRule) {
    StartInFirstHalf();
    GoOnline();
    CentralMessageWatch.SetOutOfSyncFrameLimit(3);
    const struct {
        uint8_t bots;
        int32_t reason;
    } cases[] = {{1, CNetworkIntegrity::c_iDisconnectOutOfSyncBots},
                 {0, CNetworkIntegrity::c_iDisconnectOutOfSyncNoBots}};
    for (const auto& c : cases) {
        GameRules.IB = c.bots;
        capture.disconnects.clear();
        NetworkIntegrity.Reset();
        // The host's checksum differs from ours (no record 200 frames back: 0).
        Apply(0, CMessage::eType_NetworkIntegrityData, {1, 0, 0, 0});
        // A multiple of 200, so Update runs a period. Our own value is looked up for frame 200,
        // where no record exists, and comes out as 0 against the host's 1.
        FrameNumber = 400;
        NetworkIntegrity.Update();
        ASSERT_NE(NetworkIntegrity.OwnCheckSum(), NetworkIntegrity.KeptHostCheckSum());
        // The count reaches 3, which equals the limit but does not pass it. The fourth frame
        // disconnects; the fifth is counted but does not disconnect again.
        for (int i = 0; i < 3; ++i) Game.Render();
        EXPECT_TRUE(capture.disconnects.empty());
        Game.Render();
        Game.Render();
        EXPECT_EQ(capture.disconnects, std::vector<int32_t>{c.reason});
        EXPECT_EQ(CentralMessageWatch.OutOfSyncFrames(), 5);
        EXPECT_EQ(ReplayServices.IntegrityMismatchFrames(), 5);
        // The count goes on from 5 to 8 while the number of disconnects stays at one.
        CentralMessageWatch.Update();
        CentralMessageWatch.Update();
        CentralMessageWatch.Update();
        EXPECT_EQ(capture.disconnects.size(), 1u) << "once";
        // After the reset both checksums are 0 and so agree; the next frame sets the count back to
        // 0. That also readies the watch for the second case, which expects a disconnect of its
        // own.
        NetworkIntegrity.Reset();
        Game.Render();
        EXPECT_EQ(CentralMessageWatch.OutOfSyncFrames(), 0);
    }
    // Between periods, before the peer is connected and on the host nothing
    // is counted, and the count starts again.
    Apply(0, CMessage::eType_NetworkIntegrityData, {1, 0, 0, 0});
    // The frame is still 400, so the difference is set up again after the reset that ended the
    // loop.
    NetworkIntegrity.Update();
    const struct {
        int32_t state;
        bool connected, host;
    } quiet[] = {
        {eGameState_HalfTime, true, false}, {eGameState_FirstHalf, false, false}, {eGameState_FirstHalf, true, true}};
    // Each round first counts a frame under normal play, so the 0 at its end can only come from
    // the one condition changed in between. The count never gets past 1 here, well under the limit
    // of 3.
    for (const auto& q : quiet) {
        GameState.State = eGameState_FirstHalf;
        capture.connected = true;
        capture.host = false;
        CentralMessageWatch.Update();
        ASSERT_GT(CentralMessageWatch.OutOfSyncFrames(), 0);
        GameState.State = q.state;
        capture.connected = q.connected;
        capture.host = q.host;
        CentralMessageWatch.Update();
        EXPECT_EQ(CentralMessageWatch.OutOfSyncFrames(), 0) << q.state << q.connected << q.host;
    }
    capture.host = false;
    GameState.State = eGameState_FirstHalf;
    capture.connected = true;
}

// ---- Set-up messages.

TEST_F(SessionStatusTest, RequestGameRulesIsAnsweredByTheHostAlone) {
    GoOnline();
    // A recognisable value, looked for again in the third message of the answer.
    Game.SetMatchID(0x2468);
    g_iHostStatus = eHostStatus_IsInPreGameScreen;
    Apply(0, CMessage::eType_RequestGameRules);
    EXPECT_TRUE(capture.sent.empty());
    capture.host = true;
    Apply(0, CMessage::eType_RequestGameRules);
    EXPECT_EQ(SentTypes(), (std::vector<int32_t>{CMessage::eType_BuildDate, CMessage::eType_SetHostStatus,
                                                 CMessage::eType_SetMatchID, CMessage::eType_SetGameRules}));
    // The EXPECT on the types lets the test run on after a failure, so the size is asserted before
    // the messages are indexed.
    ASSERT_EQ(capture.sent.size(), 4u);
    EXPECT_EQ(capture.sent[1].m_aData[0], eHostStatus_IsInPreGameScreen);
    EXPECT_EQ(ReadMessageU16(capture.sent[2], 0), 0x2468u);
    EXPECT_EQ(capture.sent[3].m_iDataSize, CGameRules::c_iRecordSize);
}

TEST_F(SessionStatusTest, SetGameRulesForcesTheOnlineRulesAndSettings) {
    // The values sent are chosen to differ from the forced ones: RST 0 becomes 1, GS 1.3 becomes
    // 0.9, AET and OSRE go from 1 to 0. GDM and IB come through as sent, and KDT 2 turns up as the
    // goalkeeper level.
    CGameRules sent;
    sent.RST = 0;
    sent.GS = 1.3f;
    sent.AET = 1;
    sent.OSRE = 1;
    sent.KDT = 2;
    sent.GDM = 12.0f;
    sent.IB = 0;
    uint8_t record[CGameRules::c_iRecordSize];
    sent.WriteRecord(record);
    // Non-zero formations and disabled collisions, so that the handler's putting them back can be
    // seen.
    FormationTypes.SetHomeTeamFormationType(3);
    FormationTypes.SetAwayTeamFormationType(2);
    MatchSettings.m_bBallPlayerCollisionsAreEnabled = false;
    Apply(0, CMessage::eType_SetGameRules, std::vector<uint8_t>(record, record + sizeof(record)));
    EXPECT_EQ(GameRules.RST, 1);
    EXPECT_EQ(GameRules.GS, 0.9f);
    EXPECT_EQ(GameRules.AET, 0);
    EXPECT_EQ(GameRules.OSRE, 0);
    EXPECT_EQ(GameRules.GDM, 12.0f);
    EXPECT_EQ(GameRules.IB, 0);
    EXPECT_EQ(GoalkeeperLevels.GetLevel(), 2);
    EXPECT_EQ(FormationTypes.HomeTeamFormationType(), 0);
    EXPECT_EQ(FormationTypes.AwayTeamFormationType(), 0);
    EXPECT_TRUE(MatchSettings.m_bBallPlayerCollisionsAreEnabled);
    EXPECT_EQ(capture.playerNames, 1);
}

// A record whose match length or game speed is no finite number within its
// range is refused whole: the rules, the keeper level and the settings stay.
TEST_F(SessionStatusTest, SetGameRulesOutOfRangeChangesNothing) {
    // A NaN compares false with every number, so a check that only asks whether a value is below
    // the minimum or above the maximum would let it through. Both fields are therefore tried with
    // it.
    constexpr float c_fNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float c_fInf = std::numeric_limits<float>::infinity();
    // The limits as tested: the length lies above 0 and goes up to and including 255, so 255.5 is
    // refused; the speed runs from 0.5 to 2.0 with both ends included, so 0.49 and 2.01 are
    // refused.
    const struct {
        const char* szName;
        float fMinutes, fSpeed;
        bool bTaken;
    } cases[] = {
        {"length NaN", c_fNaN, 1.0f, false},
        {"length infinite", c_fInf, 1.0f, false},
        {"length 1e30", 1e30f, 1.0f, false},
        {"length just past 255", 255.5f, 1.0f, false},
        {"length 0", 0.0f, 1.0f, false},
        {"length negative", -5.0f, 1.0f, false},
        {"speed NaN", 12.0f, c_fNaN, false},
        {"speed infinite", 12.0f, c_fInf, false},
        {"speed 0", 12.0f, 0.0f, false},
        {"speed below half", 12.0f, 0.49f, false},
        {"speed past double", 12.0f, 2.01f, false},
        {"the longest length and slowest speed", 255.0f, 0.5f, true},
        {"the fastest speed", 12.0f, 2.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szName);
        // Every case starts from the same state, with keeper level 0 and formation 3. A record
        // that is taken would change both, to 2 and 0.
        GameRules = CGameRules();
        GoalkeeperLevels.SetLevel(0);
        capture.playerNames = 0;
        FormationTypes.SetHomeTeamFormationType(3);
        CGameRules sent;
        sent.KDT = 2;
        sent.IB = 0;
        sent.GDM = c.fMinutes;
        sent.GS = c.fSpeed;
        // The rules are compared through their written records, byte for byte, which covers each
        // field WriteRecord writes without naming it.
        uint8_t record[CGameRules::c_iRecordSize], before[CGameRules::c_iRecordSize], after[CGameRules::c_iRecordSize];
        sent.WriteRecord(record);
        GameRules.WriteRecord(before);
        Apply(0, CMessage::eType_SetGameRules, std::vector<uint8_t>(record, record + sizeof(record)));
        GameRules.WriteRecord(after);
        if (c.bTaken) {
            // Only the length is compared with what was sent: the speed of an accepted record is
            // replaced by the online value, as the test before shows.
            EXPECT_EQ(GameRules.GDM, c.fMinutes);
            EXPECT_EQ(GameRules.IB, 0);
            EXPECT_EQ(capture.playerNames, 1);
            continue;
        }
        EXPECT_EQ(std::memcmp(before, after, sizeof(before)), 0);
        EXPECT_EQ(GoalkeeperLevels.GetLevel(), 0);
        EXPECT_EQ(FormationTypes.HomeTeamFormationType(), 3);
        EXPECT_EQ(capture.playerNames, 0);
    }
}

TEST_F(SessionStatusTest, RequestTeamDetailsIsAnsweredByTheHostInOrder) {
    GoOnline();
    Apply(0, CMessage::eType_RequestTeamDetails);
    EXPECT_TRUE(capture.sent.empty());
    capture.host = true;
    Apply(0, CMessage::eType_RequestTeamDetails);
    EXPECT_EQ(SentTypes(),
              (std::vector<int32_t>{CMessage::eType_SetEnvironment, CMessage::eType_SetHomeTeamName,
                                    CMessage::eType_SetAwayTeamName, CMessage::eType_SetHomeSponsoredTeamCode,
                                    CMessage::eType_SetAwaySponsoredTeamCode, CMessage::eType_SetPlayerKitData,
                                    CMessage::eType_SetPlayerKitData, CMessage::eType_SetPlayerKitData,
                                    CMessage::eType_SetPlayerKitData}));
    ASSERT_EQ(capture.sent.size(), 9u);
    // The three bytes are stadium, weather and time of day, as the hooks in SetUp answer them: 2,
    // 4, 1.
    EXPECT_EQ(std::vector<uint8_t>(capture.sent[0].m_aData, capture.sent[0].m_aData + 3),
              (std::vector<uint8_t>{2, 4, 1}));
    // The four kit messages have the same type and differ in their object ids: both kits of team
    // 0, then both of team 1. They follow the five other messages, hence the index 5 + i below.
    const int32_t kits[] = {MakeObjectID(0, 0), MakeObjectID(0, 1), MakeObjectID(1, 0), MakeObjectID(1, 1)};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(capture.sent[5 + i].m_iObjectID, kits[i]);
}

TEST_F(SessionStatusTest, EnterFirstHalfIsReportedOutsidePreGameAndAppliedAlways) {
    // In pre-game the message is applied without a report. In a running half it is reported once
    // and still applied. In replay playback there is no report and no change of view, yet the
    // state and the entered mark are set all the same.
    const struct {
        bool startInFirstHalf;
        bool playback;
        size_t reports;
        int views;
    } cases[] = {{false, false, 0, 1}, {true, false, 1, 1}, {true, true, 0, 0}};
    for (const auto& c : cases) {
        if (c.startInFirstHalf)
            StartInFirstHalf();
        else
            StartMatch();
        // Comes after the start of the match, so that nothing counted there remains. It assigns to
        // the same object, so g_pCapture and the send capture still point to it, but the user id
        // is lost and has to be set again.
        capture = SCapture{};
        capture.user.iUserId = 4321;
        // Apply is not used because the mode has to change between storing the message and
        // processing it. The size 4 leaves out the literal's closing zero.
        ASSERT_TRUE(Message.Receive(0, 0, CMessage::eType_EnterFirstHalf, 4, "\x44\x33\x22\x11"));
        if (c.playback) GameMode = eGameMode_ReplayPlayback;
        Message.ProcessImmediateMessages();
        GameMode = eGameMode_LocalMatch;
        EXPECT_EQ(capture.reports.size(), c.reports);
        if (c.reports) {
            // The 77 at the end is the game id from the hook in SetUp, passed as the value of the
            // report.
            EXPECT_EQ(capture.reports[0],
                      "Play:RandomRestartIssue - processing EnterFirstHalf message when not in pregame!:77");
        }
        EXPECT_EQ(GameState.State, eGameState_FirstHalf);
        EXPECT_EQ(capture.views, c.views);
        EXPECT_EQ(capture.entered, 1);
    }
}

TEST_F(SessionStatusTest, ResetFrameSyncRestartsOnlyAPeerNotYetInStep) {
    Apply(0, CMessage::eType_ResetFrameSync);
    EXPECT_EQ(capture.frameSyncResets, 1);
    // A pending frame 40 ahead of the current one, taken up by AdjustClock, is what makes the
    // clock count as synced. From then on the message no longer resets anything: the counter stays
    // at 1.
    Game.SetPendingSyncFrame(FrameNumber + 40);
    Game.AdjustClock();
    ASSERT_TRUE(Game.IsClockSynced());
    Apply(0, CMessage::eType_ResetFrameSync);
    EXPECT_EQ(capture.frameSyncResets, 1);
    EXPECT_TRUE(Game.IsClockSynced());
}

} // namespace
