// The game peer's packets as they arrive through a recording transport: the
// size and sender rules of every id, the peer list both ways, host
// assignment, kicks, frame-sync packets and the joiner's snapshot.
#include <gtest/gtest.h>

#include <lzo/lzo1x.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Game/MatchTestSupport/MatchFixture.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "Game/Game/Message/Message.h"
#include "Network/BlockTransfer/BlockTransfer.h"
#include "Network/FrameSync/FrameSync.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/GamePeerServices/GamePeerServices.h"
#include "Network/Message/MessageWindow.h"
#include "Network/MessageReceiveBuffer/MessageReceiveBuffer.h"
#include "Shared/Utilities/Crc32.h"
#include "Shared/Utilities/LittleEndian.h"
#include "TestSupport/CaptureLog.h"
#include "TestSupport/RecordingTransportPeer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The senders share one loopback IP, so the port alone tells them apart. The three role setups
// below put c_Authority, c_Other and c_Victim into slots 0, 1 and 2 in that order; c_Stranger is
// in none of them, which makes it the unknown sender unless a case adds it itself.
constexpr Platform::SystemAddress c_Authority{0x7F000001u, 5000}; // the host, or the dedicated server
constexpr Platform::SystemAddress c_Other{0x7F000001u, 5001};
constexpr Platform::SystemAddress c_Victim{0x7F000001u, 5002};
constexpr Platform::SystemAddress c_Stranger{0x7F000001u, 5009};
// The local id has to stay clear of the peers' 100 to 102 and below 256, because the snapshot
// request case writes it as a single byte followed by three zeros.
constexpr int32_t c_iLocalId = 55;
constexpr int32_t c_iGameId = 77;

SGamePeerAddress GP(Platform::SystemAddress a) { return {a.uAddress, a.uPort}; }

// Reads a name field of at most 16 units, stopping at the first zero unit, so a field filled to
// the end without a terminator is not overrun. A null pointer gives an empty string.
template <class Unit>
std::u16string Text(const Unit* name) {
    std::u16string s;
    for (int i = 0; name && i < 16 && name[i]; ++i) s += char16_t(name[i]);
    return s;
}

// Fills the whole 32-byte field: units past the end of a shorter name become zero, and units from
// the seventeenth on are dropped. A name of exactly 16 units therefore leaves no terminator, which
// the bad-name case relies on.
void PutName(uint8_t* at, const std::u16string& name) {
    for (size_t i = 0; i < 16; ++i) PutLe16(at + 2 * i, i < name.size() ? name[i] : 0);
}

// One player as both list packets carry him. An objectId of -1 stands for none; otherwise the high
// nibble is the team and the low nibble the player, so 0x14 is team 1, player 4.
struct SEntry {
    std::u16string name;
    int32_t sessionId, playerId, loginValue, objectId;
    uint8_t spectator;
};

// Builds the 54-byte request: id at 0, player id at 1, the 32-byte name at 5, then session id,
// login value, object id and game id at 37, 41, 45 and 49, and the spectator byte at 53. The
// integers are little-endian and unaligned.
Bytes PeerListREQ(const SEntry& e, int32_t gameId = c_iGameId) {
    Bytes p(54, 0);
    p[0] = GAMEPEER_PACKETID_PEERLISTREQ;
    PutLe32(&p[1], uint32_t(e.playerId));
    PutName(&p[5], e.name);
    PutLe32(&p[37], uint32_t(e.sessionId));
    PutLe32(&p[41], uint32_t(e.loginValue));
    PutLe32(&p[45], uint32_t(e.objectId));
    PutLe32(&p[49], uint32_t(gameId));
    p[53] = e.spectator;
    return p;
}

// nField < 0: the true count.
Bytes PeerListACK(const std::vector<SEntry>& entries, int32_t nField = -1, int32_t prevDue = -1,
                  int32_t prevType = -1, int32_t prevObject = -1) {
    // The header takes 55 bytes (23 of fields and a 32-byte name) and an entry 49 (a 32-byte name,
    // four 32-bit values and the spectator byte). Two entries make 55 + 98 = 153 bytes.
    Bytes p(55 + 49 * entries.size(), 0);
    p[0] = GAMEPEER_PACKETID_PEERLISTACK;
    PutLe32(&p[1], uint32_t(c_iLocalId));
    // The three prev values are the state the sender's message compressor was in; -1 in all three
    // is its state after a reset. The joiner's decoder is seeded from them.
    PutLe32(&p[5], uint32_t(prevDue));
    PutLe32(&p[9], uint32_t(prevType));
    PutLe32(&p[13], uint32_t(prevObject));
    // The count is written apart from the real number of entries, so a case can make the header
    // contradict the packet's size: three entries with nField 2 give 202 bytes that claim to hold
    // 153.
    PutLe16(&p[17], uint32_t(nField < 0 ? int32_t(entries.size()) : nField));
    PutLe32(&p[19], uint32_t(c_iGameId));
    PutName(&p[23], u"hoster");
    for (size_t i = 0; i < entries.size(); ++i) {
        uint8_t* e = &p[55 + 49 * i];
        PutName(e, entries[i].name);
        PutLe32(e + 32, uint32_t(entries[i].sessionId));
        PutLe32(e + 36, uint32_t(entries[i].playerId));
        PutLe32(e + 40, uint32_t(entries[i].loginValue));
        PutLe32(e + 44, uint32_t(entries[i].objectId));
        e[48] = entries[i].spectator;
    }
    return p;
}

// Each id follows from the index i: session 300 + i, player 200 + i, login 400 + i. Keep the bases
// apart, so that a field read from the wrong offset shows up as a wrong number. Names run from
// "pa" on and hold letters only, so no entry is skipped for its name.
std::vector<SEntry> NumberedEntries(int n) {
    std::vector<SEntry> out;
    for (int i = 0; i < n; ++i) {
        std::u16string name = u"p";
        name += char16_t(u'a' + i);
        out.push_back({name, 300 + i, 200 + i, 400 + i, -1, 0});
    }
    return out;
}

// Notices carry their value at offset 4, with bytes 1 to 3 left zero. Below 8 bytes there is no
// room for the value and it is left out, which is how the one-byte termination notice is made; 9
// gives a notice one byte too long.
Bytes Notice(uint8_t id, uint32_t value, uint32_t size = 8) {
    Bytes p(size, 0);
    p[0] = id;
    if (size >= 8) PutLe32(&p[4], value);
    return p;
}

// Works on its own copy and drops the last byte. The packet must not be empty, since pop_back on
// an empty vector is undefined.
Bytes Shortened(Bytes p) {
    p.pop_back();
    return p;
}

Bytes Kick(uint32_t playerId, int32_t reason) {
    Bytes p(9, 0);
    p[0] = GAMEPEER_PACKETID_KICK;
    PutLe32(&p[1], playerId);
    PutLe32(&p[5], uint32_t(reason));
    return p;
}

// Size is the real packet length and length the number of data bytes the header claims to follow
// its 9 bytes. With size 100, a length of 91 ends exactly at the packet's end and 92 runs one byte
// over. Size must be at least 9, because the CRC is written at bytes 5 to 8.
Bytes SnapShotPacket(uint32_t size, uint32_t length, uint32_t crc = 0) {
    Bytes p(size, 0x55);
    p[0] = GAMEPEER_PACKETID_SNAPSHOT;
    PutLe32(&p[1], length);
    PutLe32(&p[5], crc);
    return p;
}

struct SReport {
    std::string category, text;
    int32_t value;
};

// The seams the packet half and the stream below it reach, answered by
// statics the cases set; one harness for both fixtures.
struct SHarness {
    // The lambdas Install hooks in capture nothing, so whatever they read or record has to be
    // static. It therefore outlives a case, and a loop over several cases has to clear the parts
    // it checks.
    static inline std::vector<SReport> reports;
    static inline uint32_t logFlags = 0;
    static inline bool ds = false, spectator = false, joining = false, entered = false;
    static inline std::vector<int32_t> hostStatus;
    static inline std::vector<SGamePeerAddress> joinHosts;
    static inline int32_t snapShotFrame = -1;
    static inline int joinApplied = 0, connectedToSession = 0;
    static inline uint32_t now = 50000, accurateFrame = 777;
    static inline std::vector<Bytes> batches;
    static inline std::vector<CMessage::SInst> delivered;
    // A view without ownership: GamePeer.m_pPeer owns the object. ResetSession replaces both, so
    // packets have to be copied out of the recording before the next reset if they are needed
    // after it.
    static inline CRecordingTransportPeer* transport = nullptr;

    // Brings the process-wide state to a known start: first the recorded statics, then the hooks,
    // then the session, and last the message and sync globals. Those globals are not part of
    // ResetSession, so a case that decodes a second stream after a session reset has to clear the
    // ones concerned itself.
    static void Install() {
        reports.clear();
        logFlags = 0;
        ds = spectator = joining = entered = false;
        hostStatus.clear();
        joinHosts.clear();
        snapShotFrame = -1;
        joinApplied = connectedToSession = 0;
        now = 50000;
        accurateFrame = 777;
        batches.clear();
        delivered.clear();

        SGamePeerNeighbours& n = GamePeerNeighbours;
        n.ReportEvent = [](const char* c, const char* t, int32_t v) { reports.push_back({c, t, v}); };
        n.LocalPlayerID = [] { return uint32_t(c_iLocalId); };
        n.CurrentGameID = [] { return uint32_t(c_iGameId); };
        // The flag is read when the hook is called, so setting SHarness::ds changes the kind of
        // game for the running session without installing the hooks again.
        n.IsCurrentGameOnDedicatedServer = [] { return ds; };
        n.IsSpectating = [] { return spectator; };
        // Flags are or-ed together, so comparing logFlags with an exact value also proves that no
        // other flag was raised since the last clearing.
        n.SetConnectionLogFlag = [](uint32_t f) { logFlags |= f; };
        n.SetJoinHostAddress = [](SGamePeerAddress a) { joinHosts.push_back(a); };
        n.SetConnectedToSession = [] { ++connectedToSession; };
        n.IsLocalClientJoining = [] { return joining; };
        n.SendHostStatus = [](uint8_t s) { hostStatus.push_back(s); };
        n.SetSnapShotFrame = [](int32_t f) { snapShotFrame = f; };
        n.OnJoinStateRecordApplied = [] { ++joinApplied; };

        SGamePeerServices& s = GamePeerServices;
        s.Now = [] { return now; };
        // Host status is taken from the game peer itself, so the window and the services follow at
        // once when a case sets m_bIsHost or a packet changes it.
        s.IsHost = [] { return GamePeer.IsHost() != 0; };
        s.IsHostOfPlayerHostedGame = [] { return GamePeer.IsHost() && !ds; };
        s.IsCurrentGameOnDedicatedServer = [] { return ds; };
        s.SendSyncACK = [](SGamePeerAddress to, uint32_t t, double d, uint32_t f) { GamePeer.SendSyncACK(to, t, d, f); };
        s.GetCurrentFrame = [] { return FrameNumber; };
        s.IsGameEntered = [] { return entered; };
        s.GetAccurateFrameNumber = [] { return accurateFrame; };
        s.KickPeer = [](CRemotePeer& peer, int32_t r) { GamePeer.KickPeer(&peer, r); };
        s.Disconnect = [](int32_t r) { GamePeer.Disconnect(r); };
        s.OnPeerMessage = [](CRemotePeer&, int32_t, const CMessage::SInst& i) { delivered.push_back(i); };

        MessageWindowServices.AcceptsMessages = [] { return true; };
        MessageWindowServices.IsHost = [] { return GamePeer.IsHost() != 0; };
        MessageWindowServices.IsConnected = [] { return true; };
        // Copies the bytes, since the pointer belongs to the caller, and reports success. What a
        // window sends on Close thus ends up in batches and not on the recording transport.
        MessageWindowServices.SendReliable = [](const uint8_t* d, int32_t len, SGamePeerAddress) {
            batches.emplace_back(d, d + len);
            return true;
        };

        ResetSession();
        g_FrameSync.Reset();
        g_MessageReceiveFilter.ResetAll();
        g_HostDueFrameBuffer.ResetAll();
        MessageCompressor.Reset();
    }

    // A fresh game peer: 20 free slots, no role, a new recording transport.
    static void ResetSession() {
        // SHarness::ds, reports, logFlags and the other recorded statics are left alone here. A
        // loop that mixes kinds of game has to set ds itself after the reset, or the previous
        // case's dedicated-server setting carries over.
        CGamePeer& gp = GamePeer;
        // Slots are allocated on first use and kept for later cases; Release then empties them.
        // The role setups need empty slots, because the order of their AddPeer calls is what puts
        // the authority into slot 0.
        for (auto& peer : gp.m_pRemotePeers) {
            if (!peer) peer = std::make_unique<CRemotePeer>();
            peer->Release();
        }
        for (auto& transfer : gp.m_pBlockTransfers) {
            if (!transfer) transfer = std::make_unique<CBlockTransfer>();
            transfer->Reset();
        }
        gp.m_TransferScheduler.Clear();
        transport = new CRecordingTransportPeer;
        // Taking ownership of the new transport destroys the previous one, and the packets it
        // recorded go with it, so SentCount starts from 0 in each session.
        gp.m_pPeer.reset(transport);
        gp.m_iPeersInUse = 0;
        gp.m_HostAddress = GamePeer_c_UnassignedAddress;
        gp.m_bIsHost = gp.m_bAcceptingMessages = gp.m_bConnected = gp.m_bConnectionFailed = gp.m_bConnecting = 0;
        gp.m_bSpectating = 0;
        gp.m_eDisconnectReason = eDisconnectReason_None;
        gp.m_iLatency = 0;
        // The name is cleared first because the copy below takes six units without a terminator.
        // "myself" and the values 31 and 41 set here come back in the expected peer-list packets,
        // so they have to change together with those checks.
        std::memset(gp.m_szLocalName, 0, sizeof gp.m_szLocalName);
        std::memcpy(gp.m_szLocalName, u"myself", 6 * sizeof(char16_t));
        gp.m_iLocalObjectID = -1;
        gp.m_iLocalSessionID = 31;
        gp.m_uiLocalLoginValue = 41;
        // This flag is a global outside the game peer, so the reset of the members does not reach
        // it.
        g_bWasHost = 0;
    }

    // Puts empty hook tables back, so that no lambda of this harness is called by a later fixture,
    // then empties the slots and destroys the transport. The raw pointer is cleared because its
    // object is gone; the slots themselves stay allocated.
    static void Uninstall() {
        GamePeerNeighbours = SGamePeerNeighbours{};
        GamePeerServices = SGamePeerServices{};
        MessageWindowServices = SMessageWindowServices{};
        for (auto& peer : GamePeer.m_pRemotePeers)
            if (peer) peer->Release();
        GamePeer.m_pPeer.reset();
        transport = nullptr;
    }

    // Finds the text anywhere in a recorded report, whatever its category. Matches from earlier
    // steps count too, so a case that expects an absence must clear reports first.
    static bool Reported(const std::string& text) {
        for (const SReport& r : reports)
            if (r.text.find(text) != std::string::npos) return true;
        return false;
    }

    // The bytes are taken by value, which gives the packet a writable buffer of its own that lives
    // until HandlePacket returns. The case's original stays as it was and can be delivered again.
    static void Deliver(Platform::SystemAddress from, Bytes bytes) {
        Platform::Packet packet;
        packet.systemAddress = from;
        packet.length = uint32_t(bytes.size());
        packet.data = bytes.data();
        GamePeer.HandlePacket(packet);
    }

    // Roles. Slot 0 is the authority (the host, or the dedicated server),
    // slot 1 another participant with a connection of its own (so that it
    // can try to forge), slot 2 a participant who may leave.
    static void ClientOfPlayerHostedGame() {
        // Needs a fresh session, since AddPeer takes the free slots in order. Accepting messages
        // means the peer list has already come; a case about awaiting it uses AwaitPeerList
        // instead.
        GamePeer.m_bConnected = 1;
        GamePeer.m_bAcceptingMessages = 1;
        GamePeer.m_HostAddress = GP(c_Authority);
        GamePeer.AddPeer(u"hoster", 10, 100, 0, 0x00, GP(c_Authority), false);
        GamePeer.AddPeer(u"other", 11, 101, 0, 0x01, GP(c_Other), false);
        GamePeer.AddPeer(u"victim", 12, 102, 0, 0x02, GP(c_Victim), false);
    }
    static void HostOfPlayerHostedGame() {
        GamePeer.m_bIsHost = 1;
        GamePeer.m_bConnected = 1;
        GamePeer.m_bAcceptingMessages = 1;
        // Slot 0 of a host is just the first client. Its object id 0x10 differs from the hoster's
        // 0x00 in the client role, and the peer-list case looks for that value in the answer.
        GamePeer.AddPeer(u"first", 10, 100, 0, 0x10, GP(c_Authority), false);
        GamePeer.AddPeer(u"other", 11, 101, 0, 0x01, GP(c_Other), false);
        GamePeer.AddPeer(u"victim", 12, 102, 0, 0x02, GP(c_Victim), false);
    }
    // A fresh session in one of the two roles, no report yet.
    static void PlayerHostedSession(bool host) {
        // Does not touch ds, so the caller must not have left it set from a dedicated-server case.
        ResetSession();
        reports.clear();
        if (host)
            HostOfPlayerHostedGame();
        else
            ClientOfPlayerHostedGame();
    }
    // The server takes slot 0 with -1 for its ids, for the host as well as for the clients. Here
    // being host and being the authority in slot 0 are therefore different things: the host still
    // takes kicks and notices from the server.
    static void InDedicatedServerGame(bool host) {
        ds = true;
        GamePeer.m_bIsHost = host;
        GamePeer.m_bConnected = 1;
        GamePeer.m_bAcceptingMessages = 1;
        GamePeer.m_HostAddress = GP(c_Authority);
        GamePeer.AddPeer(u"DS", -1, -1, -1, -1, GP(c_Authority), false);
        GamePeer.AddPeer(u"other", 11, 101, 0, 0x01, GP(c_Other), false);
        GamePeer.AddPeer(u"victim", 12, 102, 0, 0x02, GP(c_Victim), false);
    }
};

class GamePeerPacketsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // LZO must be initialised before the first compression or decompression, and Message
        // before anything is decoded. ASSERT ends the setup at the first failure, so no test runs
        // on a half-built state.
        ASSERT_EQ(lzo_init(), LZO_E_OK);
        ASSERT_TRUE(Message.Init());
        Message.Reset();
        SHarness::Install();
    }
    void TearDown() override {
        SHarness::Uninstall();
        Message.Reset();
    }
    CGamePeer& gp = GamePeer;
    // Looks the pointer up on each call because ResetSession swaps the transport; a reference kept
    // across a reset would dangle.
    static CRecordingTransportPeer& Transport() { return *SHarness::transport; }
};

// --- the peer list

// A client waiting for its list: connected to the host, slot 0 still empty.
void AwaitPeerList() {
    // m_bAcceptingMessages stays at the 0 that ResetSession gave it. Together with the connection
    // to the host address, that is what makes a list awaited; once the flag is 1 a further list is
    // refused.
    GamePeer.m_bConnected = 1;
    GamePeer.m_HostAddress = GP(c_Authority);
}

// Each case starts from an awaiting client and breaks at most one condition: size, count, sender
// or timing. A refused list must leave no trace, so the peers, the accepting flag and the log
// flags are all checked.
TEST_F(GamePeerPacketsTest, APeerListIsTakenWhenItsSizeIsExactForOneToTwentyEntriesFromTheAwaitedHost) {
    struct SCase {
        const char* what;
        int entries;
        int sizeDelta;
        int nField;
        Platform::SystemAddress from;
        bool alreadyAccepting;
        bool taken;
    };
    const SCase cases[] = {
        {"one entry", 1, 0, -1, c_Authority, false, true},
        {"twenty entries", 20, 0, -1, c_Authority, false, true},
        {"twenty-one entries", 21, 0, -1, c_Authority, false, false},
        {"one byte too many", 2, 1, -1, c_Authority, false, false},
        {"one byte short", 2, -1, -1, c_Authority, false, false},
        {"count says fewer than sent", 3, 0, 2, c_Authority, false, false},
        {"count says more than sent", 2, 0, 3, c_Authority, false, false},
        {"no entry at all", 0, 0, -1, c_Authority, false, false},
        {"from somebody else", 1, 0, -1, c_Stranger, false, false},
        {"when no list is awaited", 1, 0, -1, c_Authority, true, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SHarness::ResetSession();
        SHarness::logFlags = 0;
        AwaitPeerList();
        gp.m_bAcceptingMessages = c.alreadyAccepting;
        Bytes p = PeerListACK(NumberedEntries(c.entries), c.nField);
        // Changes the length after the count was written. Two entries are 153 bytes, so the deltas
        // give 154 and 152 while the header still says 2, and both have to be refused.
        p.resize(size_t(int(p.size()) + c.sizeDelta), 0);
        SHarness::Deliver(c.from, p);
        if (c.taken) {
            EXPECT_EQ(gp.m_iPeersInUse, c.entries);
            EXPECT_EQ(gp.m_bAcceptingMessages, 1);
            EXPECT_EQ(SHarness::logFlags, 0x4u);
            // Only the host's own entry has a connection.
            EXPECT_EQ(gp.GetRemotePeer(0)->Address(), GP(c_Authority));
            if (c.entries > 1) {
                EXPECT_EQ(gp.GetRemotePeer(1)->Address(), GamePeer_c_UnassignedAddress);
            }
            // Checks the last entry, which a wrong stride would miss first: with twenty entries
            // this is player 219 with session 319.
            EXPECT_EQ(gp.FindPeer(200 + c.entries - 1)->SessionID(), 300 + c.entries - 1);
        } else {
            EXPECT_EQ(gp.m_iPeersInUse, 0);
            EXPECT_EQ(gp.m_bAcceptingMessages, c.alreadyAccepting);
            EXPECT_EQ(SHarness::logFlags, 0u);
        }
    }
}

// A bad entry costs only itself, while a bad header or size costs the whole list. Of these eleven
// entries four are added, and the client still starts to accept messages.
TEST_F(GamePeerPacketsTest, PeerListEntriesWithBadNamesOrObjectIdsAreSkipped) {
    struct SCase {
        std::u16string name;
        int32_t objectId;
        bool added;
    };
    const SCase cases[] = {
        {u"hoster", -1, true},
        {u"A.b-c_9", 0x14, true}, // team 1, player 4
        {u"x", 0x00, true},
        {u"fifteenunitsabc", -1, true},
        {u"sixteenunitsabcd", -1, false}, // fills the field: no terminator
        {u"two words", -1, false},
        {u"semi;colon", -1, false},
        {u"ok", 0x15, false}, // player 5
        {u"ok2", 0x24, false}, // team 2
        {u"ok3", -2, false},
        {u"ok4", 0x7FFFFFFF, false},
    };
    std::vector<SEntry> entries;
    for (size_t i = 0; i < std::size(cases); ++i)
        entries.push_back({cases[i].name, int32_t(i), 500 + int32_t(i), 0, cases[i].objectId, 0});
    AwaitPeerList();
    SHarness::Deliver(c_Authority, PeerListACK(entries));
    int added = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const CRemotePeer* peer = gp.FindPeer(500 + uint32_t(i));
        EXPECT_EQ(peer != nullptr, cases[i].added);
        if (peer) {
            EXPECT_EQ(Text(peer->Name()), cases[i].name);
            EXPECT_EQ(peer->ObjectID(), cases[i].objectId);
            ++added;
        }
    }
    EXPECT_EQ(gp.m_iPeersInUse, added);
    EXPECT_EQ(gp.m_bAcceptingMessages, 1);

    // The same checks guard a request.
    SHarness::ResetSession();
    // As host, a request with a bad name or object id gets neither a slot nor an answer. 0x25 is
    // out of range in both nibbles: team 2 and player 5.
    gp.m_bIsHost = gp.m_bConnected = gp.m_bAcceptingMessages = 1;
    SHarness::Deliver(c_Stranger, PeerListREQ({u"two words", 1, 600, 0, -1, 0}));
    SHarness::Deliver(c_Stranger, PeerListREQ({u"fine", 1, 601, 0, 0x25, 0}));
    EXPECT_EQ(gp.m_iPeersInUse, 0);
    EXPECT_EQ(Transport().SentCount(), 0u);
}

// The header seeds the joiner's decoder of its host's stream: a value no
// compressor holds refuses the whole list.
TEST_F(GamePeerPacketsTest, APeerListWhoseStreamStateNoCompressorHoldsIsRefusedWhole) {
    // The block transfer is the highest message type the list accepts, so this constant marks the
    // upper edge: the type itself is taken and the next one refused.
    constexpr int32_t c_iLastType = CMessage::eType_BlockTransfer;
    struct SCase {
        const char* what;
        int32_t prevDue, prevType, prevObject;
        bool taken;
    };
    const SCase cases[] = {
        {"as after a reset", -1, -1, -1, true},
        {"mid-match", 1051, CMessage::eType_SprintPressed, 0x13, true},
        {"the highest of each", Message_c_iMaxDueFrame - 1, c_iLastType, 0x14, true},
        {"the lowest of each", 0, 1, 0x00, true},
        {"due frame past the decoder's", Message_c_iMaxDueFrame, 1, 0x00, false},
        {"due frame at the top of the range", 0x7FFFFFFF, 1, 0x00, false},
        {"due frame below none", -2, 1, 0x00, false},
        {"type 0", 100, 0, 0x00, false},
        {"type past the catalogue", 100, c_iLastType + 1, 0x00, false},
        {"type below none", 100, -2, 0x00, false},
        {"object of player 5", 100, 1, 0x05, false},
        {"object of team 2", 100, 1, 0x20, false},
        {"object below none", 100, 1, -2, false},
    };
    // Accepted cases sit on the edges of each field and refused ones just beyond, with one field
    // wrong at a time. A highest due frame of Message_c_iMaxDueFrame - 1 passes,
    // Message_c_iMaxDueFrame does not.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SHarness::ResetSession();
        SHarness::reports.clear();
        SHarness::logFlags = 0;
        AwaitPeerList();
        SHarness::Deliver(c_Authority, PeerListACK(NumberedEntries(3), -1, c.prevDue, c.prevType, c.prevObject));
        EXPECT_EQ(gp.m_iPeersInUse, c.taken ? 3 : 0);
        EXPECT_EQ(gp.m_bAcceptingMessages, c.taken ? 1 : 0);
        EXPECT_EQ(SHarness::logFlags, c.taken ? 0x4u : 0u);
        int refusals = 0;
        // rfind with position 0 matches at the start of the text only, so this counts reports that
        // begin with the refusal. A refused list must be reported exactly once, an accepted one
        // not at all.
        for (const SReport& r : SHarness::reports) refusals += r.text.rfind("<CGamePeer::ReceivePeerList> refused", 0) == 0;
        EXPECT_EQ(refusals, c.taken ? 0 : 1);
    }
}

TEST_F(GamePeerPacketsTest, APeerListRequestFromAStrangerIsAnsweredAndAddedOnlyByTheHost) {
    struct SCase {
        const char* what;
        bool host;
        Platform::SystemAddress from;
        int32_t requesterId;
        bool heard;
        bool added;
        bool answered;
    };
    const SCase cases[] = {
        {"host, stranger", true, c_Stranger, 700, true, true, true},
        {"host, requester already known", true, c_Stranger, 101, true, false, true},
        {"client, stranger", false, c_Stranger, 700, false, false, false},
        {"client, relayed by its host", false, c_Authority, 700, true, true, false},
        {"client, its own request relayed back", false, c_Authority, c_iLocalId, true, false, false},
        {"client, from a participant not its host", false, c_Other, 700, false, false, false},
    };
    // The host answers even a requester it already knows, without giving him a second slot: id 101
    // is in slot 1 from the setup. A client adds the newcomer only from its host's relay, never
    // answers, and skips its own request when that comes back.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SHarness::PlayerHostedSession(c.host);
        const int before = gp.m_iPeersInUse;
        // Game id 88 differs on purpose from the local game's 77: the answer has to repeat the id
        // from the request, and equal values could not show that.
        SHarness::Deliver(c.from, PeerListREQ({u"joiner", 42, c.requesterId, 43, -1, 1}, 88));
        CRemotePeer* peer = gp.FindPeer(uint32_t(c.requesterId));
        EXPECT_EQ(gp.m_iPeersInUse, before + (c.added ? 1 : 0));
        if (c.added) {
            ASSERT_NE(peer, nullptr);
            EXPECT_EQ(Text(peer->Name()), u"joiner");
            EXPECT_EQ(peer->SessionID(), 42);
            EXPECT_EQ(peer->LoginValue(), 43);
            // The new peer's address is the sender's. For a relayed request this is the host's
            // address, not one of the joiner's own.
            EXPECT_EQ(peer->Address(), GP(c.from));
            EXPECT_TRUE(peer->IsSpectator());
        }
        const auto acks = Transport().SentWithId(GAMEPEER_PACKETID_PEERLISTACK);
        ASSERT_EQ(acks.size(), c.answered ? 1u : 0u);
        EXPECT_EQ(SHarness::Reported("GAMEPEER_PACKETID_PEERLISTREQ"), c.heard);
        if (!c.answered) continue;
        const Bytes& a = acks[0].data;
        EXPECT_EQ(acks[0].target, c.from);
        EXPECT_EQ(acks[0].reliability, Platform::RELIABLE_ORDERED);
        // The host's entry and the three it held before the request.
        ASSERT_EQ(a.size(), 55u + 49u * 4u);
        EXPECT_EQ(GetLe32(&a[1]), uint32_t(c.requesterId));
        EXPECT_EQ(GetLe16(&a[17]), 4u);
        EXPECT_EQ(GetLe32(&a[19]), 88u);
        EXPECT_EQ(GetLe16(&a[23]), u'm'); // "myself"
        EXPECT_EQ(GetLe16(&a[55]), u'm');
        EXPECT_EQ(GetLe32(&a[55 + 32]), 31u);
        EXPECT_EQ(GetLe32(&a[55 + 36]), uint32_t(c_iLocalId));
        EXPECT_EQ(GetLe32(&a[55 + 40]), 41u);
        EXPECT_EQ(GetLe32(&a[55 + 44]), 0xFFFFFFFFu);
        EXPECT_EQ(GetLe16(&a[104]), u'f'); // "first", slot 0
        EXPECT_EQ(GetLe32(&a[104 + 36]), 100u);
        EXPECT_EQ(GetLe32(&a[104 + 44]), 0x10u);
        EXPECT_EQ(GetLe32(&a[55 + 49 * 3 + 36]), 102u);
    }
}

// The host takes one of the 20 entries: with every slot in use the list
// leaves the last slot out, so that it stays one a joiner takes.
TEST_F(GamePeerPacketsTest, AFullHostSendsAListOfTwentyEntries) {
    gp.m_bIsHost = 1;
    gp.m_bConnected = gp.m_bAcceptingMessages = 1;
    // Fills all the slots with player ids 800 to 819, each on its own port, so that the next
    // AddPeer has to return null.
    for (int i = 0; i < GamePeer_c_iMaxRemotePeers; ++i) {
        std::u16string name = u"peer";
        name += char16_t(u'a' + i);
        ASSERT_NE(gp.AddPeer(name.c_str(), i, 800 + i, 0, -1, {0x0A000001u, uint16_t(6000 + i)}, false), nullptr);
    }
    EXPECT_EQ(gp.AddPeer(u"late", 99, 899, 0, -1, GP(c_Stranger), false), nullptr);
    gp.SendPeerListACK(GP(c_Stranger), c_iGameId, 899);
    const auto acks = Transport().SentWithId(GAMEPEER_PACKETID_PEERLISTACK);
    ASSERT_EQ(acks.size(), 1u);
    ASSERT_EQ(acks[0].data.size(), 55u + 49u * 20u);
    EXPECT_EQ(GetLe16(&acks[0].data[17]), 20u);
    // Entry 0 is the host, so entry 19 is slot 18 with player id 818; slot 19 with 819 is the one
    // left out.
    EXPECT_EQ(GetLe32(&acks[0].data[55 + 49 * 19 + 36]), 818u);

    SHarness::ResetSession();
    AwaitPeerList();
    // Feeds the host's own bytes to a fresh joiner, which ties the sending limit to the receiving
    // one: a list of 21 would be refused whole, as the size cases show.
    SHarness::Deliver(c_Authority, acks[0].data);
    EXPECT_EQ(gp.m_bAcceptingMessages, 1);
    EXPECT_EQ(gp.m_iPeersInUse, 20);
}

// The host's compressor state travels in the list's header, so the first
// delta-coded batch the joiner gets decodes to what the host sent.
TEST_F(GamePeerPacketsTest, TheJoinerDecodesTheHostsNextBatchAfterThePeerList) {
    constexpr int32_t c_iSprint = CMessage::eType_SprintPressed;
    FrameNumber = 1000;
    SHarness::HostOfPlayerHostedGame();
    MessageWindow.Open();
    ASSERT_TRUE(MessageWindow.Insert(0x13, 1050, c_iSprint, 0, nullptr, 9));
    MessageWindow.Close(GamePeer_c_UnassignedAddress, nullptr, 0);
    // The request has to come between the two batches. The list then carries the compressor state
    // left by the message due at frame 1050, and the batch for 1051 is coded against exactly that
    // state.
    SHarness::Deliver(c_Stranger, PeerListREQ({u"joiner", 42, 700, 43, -1, 0}));
    MessageWindow.Open();
    ASSERT_TRUE(MessageWindow.Insert(0x13, 1051, c_iSprint, 0, nullptr, 10));
    MessageWindow.Close(GamePeer_c_UnassignedAddress, nullptr, 0);
    const auto acks = Transport().SentWithId(GAMEPEER_PACKETID_PEERLISTACK);
    ASSERT_EQ(acks.size(), 1u);
    ASSERT_EQ(SHarness::batches.size(), 2u);
    // Only the second batch is used. The joiner never sees the first, so a correct due frame of
    // 1051 can come only from the state in the list's header.
    const Bytes ack = acks[0].data, batch = SHarness::batches[1];

    SHarness::ResetSession();
    // Host and joiner share one process, so the codec and the receive filter are cleared here.
    // Otherwise state left over from the host's half could make the decode succeed without the
    // header.
    Message.Reset();
    g_MessageReceiveFilter.ResetAll();
    AwaitPeerList();
    SHarness::Deliver(c_Authority, ack);
    ASSERT_EQ(gp.m_bAcceptingMessages, 1);
    // The host and the three peers it held before the request; the joiner himself is not counted.
    ASSERT_EQ(gp.m_iPeersInUse, 4);
    SHarness::Deliver(c_Authority, batch);
    ASSERT_EQ(SHarness::delivered.size(), 1u);
    EXPECT_EQ(SHarness::delivered[0].m_iObjectID, 0x13);
    EXPECT_EQ(SHarness::delivered[0].m_iDueFrameNumber, 1051);
    EXPECT_EQ(SHarness::delivered[0].m_eType, c_iSprint);
}

TEST_F(GamePeerPacketsTest, MessageBatchesAreTakenOnlyFromKnownSendersWhileMessagesAreAccepted) {
    constexpr int32_t c_iSprint = CMessage::eType_SprintPressed;
    FrameNumber = 1000;
    // The batch is made with a window and a compressor of its own, as if on another machine, so
    // the global ones that the receiving host uses stay untouched.
    CMessageWindow window;
    CMessageCompressor compressor;
    window.Open();
    ASSERT_TRUE(window.Insert(0x01, 1010, c_iSprint, 0, nullptr, 3));
    window.Close(GamePeer_c_UnassignedAddress, &compressor, 0);
    ASSERT_EQ(SHarness::batches.size(), 1u);
    const Bytes batch = SHarness::batches[0];
    struct SCase {
        const char* what;
        Platform::SystemAddress from;
        bool accepting;
        size_t padTo;
        bool taken;
    };
    const SCase cases[] = {
        {"known, accepting", c_Other, true, 0, true},
        {"stranger", c_Stranger, true, 0, false},
        {"not accepting yet", c_Other, false, 0, false},
        {"longer than 5020 bytes", c_Other, true, 5021, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SHarness::ResetSession();
        SHarness::delivered.clear();
        // The same bytes are delivered in every case, so what the receive side remembers of the
        // previous delivery is cleared first; a batch must be refused for the reason under test
        // and not as one already seen.
        g_MessageReceiveFilter.ResetAll();
        g_HostDueFrameBuffer.ResetAll();
        SHarness::HostOfPlayerHostedGame();
        gp.m_bAcceptingMessages = c.accepting;
        Bytes p = batch;
        // Zero bytes are appended to a batch that is otherwise valid, so at 5021 bytes the length
        // is the only ground for refusing it.
        if (c.padTo) p.resize(c.padTo, 0);
        // The host relays what it takes into the open global window.
        MessageWindow.Open();
        SHarness::Deliver(c.from, p);
        // Delivery and relay are checked together: a batch that is taken is handed on once and put
        // into the window once. A refused one does neither, and does not end the session either.
        EXPECT_EQ(SHarness::delivered.size(), c.taken ? 1u : 0u);
        EXPECT_EQ(MessageWindow.Count(), c.taken ? 1 : 0);
        EXPECT_EQ(gp.m_eDisconnectReason, eDisconnectReason_None);
        MessageWindow.Close(GamePeer_c_UnassignedAddress, nullptr, 0);
    }
}

// --- session notices and kicks

// A client's batch to everybody: a sprint, then a snapshot block.
Bytes SprintAndBlockBatch() {
    CMessageWindow window;
    CMessageCompressor compressor;
    // The first two bytes are 0x8001 in little-endian order: the top bit marks block 0 and the low
    // 15 bits give the count of 1.
    uint8_t block[CBlockTransfer::c_iBlockSize] = {0x01, 0x80}; // block 0 of 1
    window.Open();
    EXPECT_TRUE(window.Insert(0x01, 1010, CMessage::eType_SprintPressed, 0, nullptr, 3));
    EXPECT_TRUE(window.Insert(0, 0, CMessage::eType_BlockTransfer, sizeof block, block, 4));
    window.Close(GamePeer_c_UnassignedAddress, &compressor, 0);
    // With nothing sent, the returned packet still begins with the message id, so the case below
    // reaches its own branch and fails there instead of crashing on an empty vector.
    if (SHarness::batches.empty()) return {GAMEPEER_PACKETID_MESSAGE};
    Bytes batch = SHarness::batches.back();
    // Takes its batch off the harness's list again, so the helper leaves no entry that a later
    // check could count.
    SHarness::batches.pop_back();
    return batch;
}

TEST_F(GamePeerPacketsTest, SessionNoticesAndKicksAreObeyedOnlyFromSlot0OfTheirKindOfGame) {
    enum ERole { eClient, eHost, eDSClient, eDSHost };
    struct SCase {
        const char* what;
        ERole role;
        Bytes packet;
        Platform::SystemAddress from;
        bool obeyed;
        // True for the cases that don't say otherwise, so that a refused record is refused for its
        // sender or for the local role, not because no transfer was waiting.
        bool snapShotAsked = true; // every transfer receiving
    };
    const SCase cases[] = {
        {"kick, client from its host", eClient, Kick(999, eDisconnectReason_Kicked), c_Authority, true},
        {"kick, client from another", eClient, Kick(999, eDisconnectReason_Kicked), c_Other, false},
        {"kick, host from its slot 0", eHost, Kick(999, eDisconnectReason_Kicked), c_Authority, false},
        {"kick, DS client from the server", eDSClient, Kick(999, eDisconnectReason_Kicked), c_Authority, true},
        {"kick, DS host from the server", eDSHost, Kick(999, eDisconnectReason_Kicked), c_Authority, true},
        {"kick, DS host from another", eDSHost, Kick(999, eDisconnectReason_Kicked), c_Other, false},
        {"kick, from a stranger", eClient, Kick(999, eDisconnectReason_Kicked), c_Stranger, false},
        {"kick, one byte short", eClient, Shortened(Kick(999, eDisconnectReason_Kicked)), c_Authority, false},
        {"peer left, from the server", eDSClient, Notice(GSSERVER_PACKETID_PEERDISCONNECTED, 102), c_Authority, true},
        {"peer left, DS host from the server", eDSHost, Notice(GSSERVER_PACKETID_PEERDISCONNECTED, 102), c_Authority, true},
        {"peer left, from another", eDSClient, Notice(GSSERVER_PACKETID_PEERDISCONNECTED, 102), c_Other, false},
        {"peer left, player-hosted", eHost, Notice(GSSERVER_PACKETID_PEERDISCONNECTED, 102), c_Authority, false},
        {"peer left, 9 bytes", eDSClient, Notice(GSSERVER_PACKETID_PEERDISCONNECTED, 102, 9), c_Authority, false},
        {"assign host, from the server", eDSClient, Notice(GSSERVER_PACKETID_ASSIGNHOST, c_iLocalId), c_Authority, true},
        {"assign host, from another", eDSClient, Notice(GSSERVER_PACKETID_ASSIGNHOST, c_iLocalId), c_Other, false},
        {"assign host, player-hosted", eClient, Notice(GSSERVER_PACKETID_ASSIGNHOST, c_iLocalId), c_Authority, false},
        {"terminated, from the server", eDSClient, Notice(GSSERVER_PACKETID_SESSION_TERMINATED_BY_SERVER, 0, 1), c_Authority, true},
        {"terminated, from another", eDSClient, Notice(GSSERVER_PACKETID_SESSION_TERMINATED_BY_SERVER, 0, 1), c_Other, false},
        {"terminated, player-hosted", eClient, Notice(GSSERVER_PACKETID_SESSION_TERMINATED_BY_SERVER, 0, 1), c_Authority, false},
        {"terminated, 2 bytes", eDSClient, Notice(GSSERVER_PACKETID_SESSION_TERMINATED_BY_SERVER, 0, 2), c_Authority, false},
        // A whole record rewinds the match: only for a joiner that asked.
        {"record, joiner from its host", eClient, SnapShotPacket(100, 91), c_Authority, true},
        {"record, client that asked for none", eClient, SnapShotPacket(100, 91), c_Authority, false, false},
        {"record, client from another", eClient, SnapShotPacket(100, 91), c_Other, false},
        {"record, host from its slot 0", eHost, SnapShotPacket(100, 91), c_Authority, false},
        {"record, host from another", eHost, SnapShotPacket(100, 91), c_Other, false},
        {"record, DS client from the server", eDSClient, SnapShotPacket(100, 91), c_Authority, true},
        {"record, DS host from the server", eDSHost, SnapShotPacket(100, 91), c_Authority, false},
        // Blocks are the host's to one joiner; a client's goes to nobody.
        {"block, host relaying a client", eHost, SprintAndBlockBatch(), c_Other, false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SHarness::ResetSession();
        // InDedicatedServerGame sets this and ResetSession does not clear it, so without this line
        // the player-hosted cases after a server case would run under the wrong rules.
        SHarness::ds = false;
        switch (c.role) {
        case eClient: SHarness::ClientOfPlayerHostedGame(); break;
        case eHost: SHarness::HostOfPlayerHostedGame(); break;
        case eDSClient: SHarness::InDedicatedServerGame(false); break;
        case eDSHost: SHarness::InDedicatedServerGame(true); break;
        }
        SHarness::reports.clear();
        for (auto& transfer : gp.m_pBlockTransfers) transfer->SetReceiving(c.snapShotAsked);
        // Taken after the role setup and before delivery: a host assignment that is not obeyed
        // must leave the role as it was, whichever it was.
        const uint8_t hostBefore = gp.m_bIsHost;
        // What a host relays goes into this window, so it has to be open before the packet
        // arrives.
        MessageWindow.Open();
        SHarness::Deliver(c.from, c.packet);
        switch (c.packet[0]) {
        case GAMEPEER_PACKETID_KICK:
            // Whatever player it names, the kick is this peer's.
            EXPECT_EQ(gp.m_eDisconnectReason, c.obeyed ? eDisconnectReason_Kicked : eDisconnectReason_None);
            break;
        case GSSERVER_PACKETID_SESSION_TERMINATED_BY_SERVER:
            EXPECT_EQ(gp.m_eDisconnectReason, c.obeyed ? eDisconnectReason_Disconnected : eDisconnectReason_None);
            break;
        case GSSERVER_PACKETID_PEERDISCONNECTED:
            EXPECT_EQ(gp.FindPeer(102) == nullptr, c.obeyed);
            EXPECT_EQ(gp.m_eDisconnectReason, eDisconnectReason_None);
            // The clients drop the peer too, but the report is made by the dedicated-server host
            // alone.
            EXPECT_EQ(SHarness::Reported("Player 102 has disconnected"), c.obeyed && c.role == eDSHost);
            break;
        case GSSERVER_PACKETID_ASSIGNHOST:
            EXPECT_EQ(gp.IsHost(), c.obeyed ? 1 : hostBefore);
            break;
        case GAMEPEER_PACKETID_SNAPSHOT:
            // Junk data: a record taken is refused by its check and asked
            // for again; one not taken leaves the transfer as it was.
            EXPECT_EQ(SHarness::Reported("<CGamePeer::ReceiveSnapShot> CRCs DO NOT MATCH!"), c.obeyed);
            EXPECT_EQ(gp.m_pBlockTransfers[0]->IsReceiving(), c.snapShotAsked);
            EXPECT_EQ(SHarness::joinApplied, 0);
            EXPECT_EQ(gp.m_eDisconnectReason, eDisconnectReason_None);
            break;
        case GAMEPEER_PACKETID_MESSAGE:
            // The sprint goes on to everybody; the block is only delivered.
            ASSERT_EQ(MessageWindow.Count(), c.obeyed ? 2 : 1);
            EXPECT_EQ(MessageWindow.Entry(0).m_Inst.m_eType, CMessage::eType_SprintPressed);
            EXPECT_EQ(gp.m_eDisconnectReason, eDisconnectReason_None);
            break;
        }
        MessageWindow.Close(GamePeer_c_UnassignedAddress, nullptr, 0);
    }
}

// When the server names another player, a current host gives up the role and g_bWasHost records
// it, while it goes on accepting messages. When it names this player, he has to be connected or
// connecting; otherwise the notice is reported and ignored.
TEST_F(GamePeerPacketsTest, AssignHostFollowsTheLocalPlayersConnectionAndRole) {
    struct SCase {
        const char* what;
        uint32_t named;
        bool connected, connecting, host, joining, entered;
        uint8_t hostAfter, wasHost, acceptingAfter;
        const char* report; // null: none
        bool preGameStatus;
    };
    const SCase cases[] = {
        {"another player, on the current host", 101, true, false, true, false, false, 0, 1, 1, nullptr, false},
        {"another player, on a client", 101, true, false, false, false, false, 0, 0, 0, nullptr, false},
        {"not connected", c_iLocalId, false, false, false, false, false, 0, 0, 0,
         "**ASSIGNHOST Rcvd but not connected, ignoring **", false},
        {"connecting", c_iLocalId, false, true, false, false, false, 1, 0, 1, "** GSSERVER_PACKETID_ASSIGNHOST **", true},
        {"already host", c_iLocalId, true, false, true, false, false, 1, 0, 1,
         "** GSSERVER_PACKETID_ASSIGNHOST rcvd but already HOST! **", false},
        {"late joiner, before the match", c_iLocalId, true, false, false, true, false, 1, 0, 1,
         "** LATE JOINER GSSERVER_PACKETID_ASSIGNHOST **", true},
        {"during the match", c_iLocalId, true, false, false, false, true, 1, 0, 1, "** GSSERVER_PACKETID_ASSIGNHOST **",
         false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SHarness::ResetSession();
        SHarness::reports.clear();
        SHarness::hostStatus.clear();
        SHarness::InDedicatedServerGame(c.host);
        // These have to follow the role setup, which sets connected and accepting to 1 for every
        // role. Accepting starts equal to host, so the cases that take the role also show that the
        // notice turns accepting on.
        gp.m_bConnected = c.connected;
        gp.m_bConnecting = c.connecting;
        gp.m_bAcceptingMessages = c.host;
        SHarness::joining = c.joining;
        SHarness::entered = c.entered;
        g_bWasHost = 0;
        SHarness::Deliver(c_Authority, Notice(GSSERVER_PACKETID_ASSIGNHOST, c.named));
        EXPECT_EQ(gp.IsHost(), c.hostAfter);
        EXPECT_EQ(gp.m_bAcceptingMessages, c.acceptingAfter);
        EXPECT_EQ(g_bWasHost, c.wasHost != 0);
        if (c.report) {
            ASSERT_EQ(SHarness::reports.size(), 1u);
            EXPECT_EQ(SHarness::reports[0].text, c.report);
            EXPECT_EQ(SHarness::reports[0].category, "DedicatedServer");
        } else {
            EXPECT_TRUE(SHarness::reports.empty());
        }
        // Status 2 goes out once when the role is taken before the match has been entered. It is
        // not sent during the match, nor by a peer that was host already.
        EXPECT_EQ(SHarness::hostStatus, c.preGameStatus ? std::vector<int32_t>{2} : std::vector<int32_t>{});
    }
}

TEST_F(GamePeerPacketsTest, KicksGoToTheKickedPeerOrThroughTheServerAndAClientLeavesItself) {
    // Host: to the peer's own address, with its player id and the reason.
    SHarness::HostOfPlayerHostedGame();
    // The same call does three different things by role: a player-hosted host sends the kick to
    // the peer itself, a client in a dedicated-server game sends it to the server, and a client of
    // a player-hosted game ends its own session with the given reason.
    gp.KickPeer(gp.FindPeer(102), eDisconnectReason_BadData);
    auto kicks = Transport().SentWithId(GAMEPEER_PACKETID_KICK);
    ASSERT_EQ(kicks.size(), 1u);
    EXPECT_EQ(kicks[0].data, Kick(102, eDisconnectReason_BadData));
    EXPECT_EQ(kicks[0].target, c_Victim);
    EXPECT_EQ(kicks[0].reliability, Platform::RELIABLE_ORDERED);
    EXPECT_TRUE(SHarness::Reported("Kicking remote peer [102 : victim] "));

    // A client of a dedicated-server game: through the server.
    SHarness::ResetSession();
    SHarness::InDedicatedServerGame(false);
    gp.KickPeer(gp.FindPeer(101), eDisconnectReason_Kicked);
    kicks = Transport().SentWithId(GAMEPEER_PACKETID_KICK);
    ASSERT_EQ(kicks.size(), 1u);
    EXPECT_EQ(kicks[0].data, Kick(101, eDisconnectReason_Kicked));
    EXPECT_EQ(kicks[0].target, c_Authority);

    // A client of a player-hosted game leaves.
    SHarness::ResetSession();
    SHarness::ds = false;
    SHarness::ClientOfPlayerHostedGame();
    // The peer passed in is the host, yet nothing is sent: the reason lands in this client's own
    // m_eDisconnectReason.
    gp.KickPeer(gp.FindPeer(100), eDisconnectReason_BadData);
    EXPECT_EQ(Transport().SentCount(), 0u);
    EXPECT_EQ(gp.m_eDisconnectReason, eDisconnectReason_BadData);
    EXPECT_TRUE(SHarness::Reported("Got Kicked"));

    // By name: exact matches only, every one of them.
    SHarness::ResetSession();
    SHarness::HostOfPlayerHostedGame();
    // Two peers now share one name and a third has it as a prefix. Both 102 and 103 must get a
    // kick, in slot order, and 104 none.
    gp.AddPeer(u"victim", 13, 103, 0, 0x03, GP(c_Stranger), false);
    gp.AddPeer(u"victims", 14, 104, 0, 0x04, GP(c_Stranger), false);
    gp.KickPlayerByName(u"victim");
    kicks = Transport().SentWithId(GAMEPEER_PACKETID_KICK);
    ASSERT_EQ(kicks.size(), 2u);
    EXPECT_EQ(kicks[0].data, Kick(102, eDisconnectReason_Kicked));
    EXPECT_EQ(kicks[1].data, Kick(103, eDisconnectReason_Kicked));
    EXPECT_TRUE(SHarness::Reported("Kicking victim"));
}

TEST_F(GamePeerPacketsTest, ARenameFindsTheConnectedPeerWithoutRegardToCase) {
    SHarness::HostOfPlayerHostedGame();
    // "Rovers" takes the earlier slot on purpose: a search that compared only the first five
    // letters would rename it instead of "Rover".
    gp.AddPeer(u"Rovers", 13, 103, 0, 0x03, GP(c_Stranger), false);
    gp.AddPeer(u"Rover", 14, 104, 0, 0x04, GP(c_Stranger), false);
    gp.RenamePeer(u"rOVER", u"Winner");
    EXPECT_EQ(std::u16string(gp.FindPeer(104)->Name()), u"Winner");
    EXPECT_EQ(std::u16string(gp.FindPeer(103)->Name()), u"Rovers");
    // A name nobody has and a null name both have to leave the peers as they are.
    gp.RenamePeer(u"nobody", u"Other");
    gp.RenamePeer(nullptr, u"Other");
    EXPECT_EQ(std::u16string(gp.FindPeer(103)->Name()), u"Rovers");
}

// --- connections

TEST_F(GamePeerPacketsTest, AnAcceptedConnectionAsksTheHostForThePeerList) {
    // Only a peer that is connecting reacts to the acceptance; the last part of this case repeats
    // the packet without the flag and nothing follows.
    gp.m_bConnecting = 1;
    SHarness::spectator = true;
    SHarness::Deliver(c_Authority, {Platform::ID_CONNECTION_REQUEST_ACCEPTED});
    EXPECT_EQ(gp.m_bConnected, 1);
    EXPECT_EQ(gp.m_bSpectating, 1);
    EXPECT_EQ(SHarness::logFlags, 0x2u | 0x100u);
    ASSERT_EQ(SHarness::joinHosts.size(), 1u);
    EXPECT_EQ(SHarness::joinHosts[0], GP(c_Authority));
    const auto reqs = Transport().SentWithId(GAMEPEER_PACKETID_PEERLISTREQ);
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].target, c_Authority);
    EXPECT_EQ(reqs[0].reliability, Platform::RELIABLE_ORDERED);
    // Compares the whole packet, so a change of layout or of the local defaults from ResetSession
    // (31, 41, no object) shows up here.
    EXPECT_EQ(reqs[0].data, PeerListREQ({u"myself", 31, c_iLocalId, 41, -1, 1}, c_iGameId));
    // In a player-hosted game the host gets no slot on connecting. His slot comes from the peer
    // list, whereas a dedicated server is entered at once.
    EXPECT_EQ(gp.m_iPeersInUse, 0);

    // In a dedicated-server game the server takes slot 0.
    SHarness::ResetSession();
    SHarness::ds = true;
    gp.m_bConnecting = 1;
    SHarness::Deliver(c_Authority, {Platform::ID_CONNECTION_REQUEST_ACCEPTED});
    ASSERT_TRUE(gp.GetRemotePeer(0)->IsInUse());
    EXPECT_EQ(Text(gp.GetRemotePeer(0)->Name()), u"DS");
    EXPECT_EQ(gp.GetRemotePeer(0)->PlayerID(), -1);
    EXPECT_EQ(gp.GetRemotePeer(0)->Address(), GP(c_Authority));

    // The server's word that its session is joined reaches the session client.
    SHarness::Deliver(c_Authority, {GSSERVER_PACKETID_CONNECTEDTOSESSION});
    EXPECT_EQ(SHarness::connectedToSession, 1);

    // Not connecting: nothing.
    SHarness::ResetSession();
    SHarness::ds = false;
    SHarness::Deliver(c_Authority, {Platform::ID_CONNECTION_REQUEST_ACCEPTED});
    EXPECT_EQ(gp.m_bConnected, 0);
    EXPECT_EQ(Transport().SentCount(), 0u);
}

TEST_F(GamePeerPacketsTest, ClosedAndLostConnectionsRemoveThePeerOrEndTheSession) {
    struct SCase {
        const char* what;
        bool host, ds, connected;
        uint8_t id;
        Platform::SystemAddress from;
        int32_t reasonAfter;
        bool victimGone;
        const char* report;
    };
    const SCase cases[] = {
        {"closed, not connected", false, false, false, Platform::ID_DISCONNECTION_NOTIFICATION, c_Authority,
         eDisconnectReason_None, false, nullptr},
        {"lost, not connected, still looked up", false, false, false, Platform::ID_CONNECTION_LOST, c_Stranger,
         eDisconnectReason_None, false, "ID_CONNECTION_LOST: FAILED to find 127.0.0.1:5009"},
        {"closed by the host", false, false, true, Platform::ID_DISCONNECTION_NOTIFICATION, c_Authority,
         eDisconnectReason_HostDisconnected, true, nullptr},
        {"host, a client closed", true, false, true, Platform::ID_DISCONNECTION_NOTIFICATION, c_Victim,
         eDisconnectReason_None, true, nullptr},
        {"host, a client lost", true, false, true, Platform::ID_CONNECTION_LOST, c_Victim, eDisconnectReason_None, true,
         nullptr},
        {"host, an unknown address closed", true, false, true, Platform::ID_DISCONNECTION_NOTIFICATION, c_Stranger,
         eDisconnectReason_None, false, "ID_DISCONNECTION_NOTIFICATION: FAILED to find disconnected peer"},
        {"server closed", false, true, true, Platform::ID_DISCONNECTION_NOTIFICATION, c_Authority,
         eDisconnectReason_HostDisconnected, true, "eDisconnectReason_HostDisconnected"},
        {"server lost", false, true, true, Platform::ID_CONNECTION_LOST, c_Authority, eDisconnectReason_LostConnection,
         true, "eDisconnectReason_LostConnection"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SHarness::ResetSession();
        SHarness::reports.clear();
        SHarness::logFlags = 0;
        if (c.ds)
            SHarness::InDedicatedServerGame(false);
        else if (c.host)
            SHarness::HostOfPlayerHostedGame();
        else
            SHarness::ClientOfPlayerHostedGame();
        SHarness::ds = c.ds;
        // The role setups mark the session as connected, so the case's own value has to be written
        // after them.
        gp.m_bConnected = c.connected;
        SHarness::Deliver(c.from, {c.id});
        EXPECT_EQ(gp.m_eDisconnectReason, c.reasonAfter);
        // The victim is gone in two ways: his own connection ended on the host, or the whole
        // session ended and took all the peers with it.
        EXPECT_EQ(gp.FindPeer(102) == nullptr, c.victimGone);
        if (c.report) {
            EXPECT_TRUE(SHarness::Reported(c.report));
        } else {
            EXPECT_FALSE(SHarness::Reported("FAILED"));
        }
        // The flag belongs to an orderly close during a connected session. A lost connection does
        // not raise it, and neither does a close that comes while not connected.
        EXPECT_EQ(SHarness::logFlags,
                  c.id == Platform::ID_DISCONNECTION_NOTIFICATION && c.connected ? 0x2000u : 0u);
    }
}

// --- frame sync

TEST_F(GamePeerPacketsTest, ASyncAnswerIsTakenFromSlot0OnlyWhileNoSnapShotIsComing) {
    // The host answers a request from a participant it knows.
    SHarness::HostOfPlayerHostedGame();
    Bytes req(8, 0);
    req[0] = GAMEPEER_PACKETID_SYNCREQ;
    // The request carries the client's clock, 49900, at offset 4. The host's clock stands at
    // 50000, so its answer holds a difference of 100 ms, with its own time at 16 and its frame,
    // 777, at 20.
    PutLe32(&req[4], 49900);
    SHarness::Deliver(c_Stranger, req);
    EXPECT_EQ(Transport().SentCount(), 0u);
    SHarness::Deliver(c_Other, req);
    const auto acks = Transport().SentWithId(GAMEPEER_PACKETID_SYNCACK);
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(acks[0].target, c_Other);
    EXPECT_EQ(acks[0].reliability, Platform::UNRELIABLE);
    // The host's real answer is kept and fed to the client cases below, so both halves are tested
    // on the same bytes.
    const Bytes ack = acks[0].data;
    ASSERT_EQ(ack.size(), 24u);
    EXPECT_EQ(GetLe32(&ack[16]), 50000u);
    EXPECT_EQ(GetLe32(&ack[20]), 777u);

    struct SCase {
        const char* what;
        Platform::SystemAddress from;
        bool receiving;
        size_t size;
        bool taken;
    };
    const SCase cases[] = {
        {"from the host", c_Authority, false, 24, true},
        {"while the snapshot comes", c_Authority, true, 24, false},
        {"from another participant", c_Other, false, 24, false},
        {"23 bytes", c_Authority, false, 23, false},
        {"25 bytes", c_Authority, false, 25, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SHarness::ResetSession();
        g_FrameSync.Reset();
        g_FrameSync.Start(false);
        SHarness::ClientOfPlayerHostedGame();
        gp.m_pBlockTransfers[0]->SetReceiving(c.receiving);
        SHarness::now = 50060;
        Bytes p = ack;
        // Cuts or pads the real answer, so that at 23 and 25 bytes the size is all that is wrong
        // with it.
        p.resize(c.size, 0);
        SHarness::Deliver(c.from, p);
        EXPECT_EQ(g_FrameSync.SamplesTaken(), c.taken ? 1 : 0);
        // Half of the 160 ms round trip: 100 ms of time difference, 60 ms
        // between the host's stamp and now.
        EXPECT_EQ(gp.m_iLatency, c.taken ? 80 : 0);
    }
}

// The host sends its time difference as a whole number of ms of 32 bits.
TEST_F(GamePeerPacketsTest, ASyncAnswerWhoseTimeDifferenceNoHostSendsIsRefused) {
    struct SCase {
        const char* what;
        double difference;
        bool taken;
    };
    // The answer carries the difference as a double, so it can hold values that no 32-bit
    // millisecond clock produces. The two limits tested are the first whole numbers outside the
    // signed 32-bit range: 2147483647 is its highest value and -2147483648 its lowest.
    const SCase cases[] = {
        {"100 ms", 100.0, true},
        {"-100 ms", -100.0, true},
        {"a NaN", std::nan(""), false},
        {"an infinity", HUGE_VAL, false},
        {"a huge negative value", -1.29e119, false},
        {"a fraction", 100.5, false},
        {"one past 32 bits", 2147483648.0, false},
        {"one below 32 bits", -2147483649.0, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SHarness::ResetSession();
        SHarness::reports.clear();
        g_FrameSync.Reset();
        g_FrameSync.Start(false);
        SHarness::ClientOfPlayerHostedGame();
        Bytes ack(24, 0);
        ack[0] = GAMEPEER_PACKETID_SYNCACK;
        uint64_t bits;
        // The bit pattern is copied through an integer, which keeps a NaN unchanged, and then
        // written as two 32-bit words, low word first.
        std::memcpy(&bits, &c.difference, sizeof bits);
        PutLe32(&ack[8], uint32_t(bits));
        PutLe32(&ack[12], uint32_t(bits >> 32));
        // With the host's stamp equal to the local time, the way back counts as 0 ms. The latency
        // then rests on the difference alone, so any taken sample here leaves it nonzero.
        PutLe32(&ack[16], SHarness::now);
        PutLe32(&ack[20], SHarness::accurateFrame);
        SHarness::Deliver(c_Authority, ack);
        EXPECT_EQ(g_FrameSync.SamplesTaken(), c.taken ? 1 : 0);
        EXPECT_EQ(gp.m_iLatency != 0, c.taken);
        EXPECT_EQ(SHarness::Reported("sync answer refused"), !c.taken);
    }
}

TEST_F(GamePeerPacketsTest, SetSyncedMarksTheKnownSender) {
    SHarness::HostOfPlayerHostedGame();
    SHarness::Deliver(c_Other, {GAMEPEER_PACKETID_SETSYNCED, 1});
    EXPECT_TRUE(gp.FindPeer(101)->IsSynced());
    SHarness::Deliver(c_Other, {GAMEPEER_PACKETID_SETSYNCED, 0});
    EXPECT_FALSE(gp.FindPeer(101)->IsSynced());
    // This three-byte packet asks for synced just after it was cleared. If the size were not
    // checked, the flag would be set again.
    SHarness::Deliver(c_Other, {GAMEPEER_PACKETID_SETSYNCED, 1, 0});
    EXPECT_FALSE(gp.FindPeer(101)->IsSynced());

    // The client's side: reliable, to slot 0.
    SHarness::ResetSession();
    SHarness::ClientOfPlayerHostedGame();
    gp.SendSetSynced(1);
    gp.SendSyncREQ(1234);
    const auto sent = Transport().Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].data, (Bytes{GAMEPEER_PACKETID_SETSYNCED, 1}));
    EXPECT_EQ(sent[0].reliability, Platform::RELIABLE_ORDERED);
    EXPECT_EQ(sent[0].target, c_Authority);
    // 1234 is 0x04D2, so its bytes are D2 04 00 00 from offset 4, after three zero bytes. Sync
    // requests go unreliably, while the synced flag must arrive and goes reliably.
    EXPECT_EQ(sent[1].data, (Bytes{GAMEPEER_PACKETID_SYNCREQ, 0, 0, 0, 0xD2, 0x04, 0, 0}));
    EXPECT_EQ(sent[1].reliability, Platform::UNRELIABLE);
}

// --- the joiner's snapshot

TEST_F(GamePeerPacketsTest, SnapShotPacketsAreTakenUpTo17492BytesWithTheirDataInside) {
    // Dropped means neither report appears. Damaged means the length was in order and the junk
    // then failed the CRC. Overrun means the length check stopped it before that.
    enum EOutcome { eDropped, eDamaged, eOverrun };
    struct SCase {
        const char* what;
        Platform::SystemAddress from;
        uint32_t size, length;
        EOutcome outcome;
    };
    const SCase cases[] = {
        {"largest", c_Authority, 17492, 17483, eDamaged},
        {"one byte too long", c_Authority, 17493, 17484, eDropped},
        {"smallest", c_Authority, 10, 1, eDamaged},
        {"no data", c_Authority, 9, 0, eDropped},
        {"length reaching past the end", c_Authority, 100, 92, eOverrun},
        {"length to the end", c_Authority, 100, 91, eDamaged},
        {"length far past the end", c_Authority, 100, 0xFFFFFFF0u, eOverrun},
        {"from a stranger", c_Stranger, 100, 91, eDropped},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SHarness::ResetSession();
        SHarness::reports.clear();
        SHarness::ClientOfPlayerHostedGame();
        gp.m_pBlockTransfers[0]->SetReceiving(true);
        // The largest packet is 9 + 17483 = 17492 bytes and the smallest 9 + 1 = 10; one byte
        // either way drops it without a report.
        SHarness::Deliver(c.from, SnapShotPacket(c.size, c.length));
        // Junk data: when the packet is taken, it is refused by the check.
        EXPECT_EQ(SHarness::Reported("<CGamePeer::ReceiveSnapShot> CRCs DO NOT MATCH!"), c.outcome == eDamaged);
        EXPECT_EQ(SHarness::Reported("<CGamePeer::ReceiveSnapShot> length runs past the packet"),
                  c.outcome == eOverrun);
        // Whatever became of it, slot 0's transfer still waits for a record.
        EXPECT_TRUE(gp.m_pBlockTransfers[0]->IsReceiving());
        EXPECT_EQ(SHarness::joinApplied, 0);
    }
}

TEST_F(GamePeerPacketsTest, ASnapShotRequestIsSentToSlot0AndGetsTheTransferReady) {
    SHarness::ClientOfPlayerHostedGame();
    gp.SendSnapShotRequest();
    auto sent = Transport().SentWithId(GAMEPEER_PACKETID_SNAPSHOTREQ);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].data, (Bytes{GAMEPEER_PACKETID_SNAPSHOTREQ, c_iLocalId, 0, 0, 0}));
    EXPECT_EQ(sent[0].target, c_Authority);
    EXPECT_TRUE(gp.m_pBlockTransfers[0]->IsReceiving());
    EXPECT_TRUE(SHarness::Reported("<CGamePeer::SendSnapShotRequest>"));

    // A failed send is reported with the role and the transfer still waits.
    Transport().SetSendResult(false);
    // The first request left the transfer receiving. It is switched off here so that the check
    // below proves the failed second request switched it on.
    gp.m_pBlockTransfers[0]->SetReceiving(false);
    gp.SendSnapShotRequest();
    EXPECT_TRUE(SHarness::Reported("[Client]<CGamePeer::SendSnapShotRequest> send FAILED!"));
    EXPECT_TRUE(gp.m_pBlockTransfers[0]->IsReceiving());
}

// The host and the joiner in one process: the host's history record of the
// asked frame goes out compressed with its CRC, the live match moves on, and
// the joiner's restore brings the record's state back.
class GamePeerSnapShotTest : public MatchFixture {
protected:
    void SetUp() override {
        // The match comes first, then the harness over it. Entered is set last because Install
        // clears it.
        MatchFixture::SetUp();
        ASSERT_EQ(lzo_init(), LZO_E_OK);
        SHarness::Install();
        SHarness::entered = true;
        CBlockTransfer::SetLog(&log);
    }
    void TearDown() override {
        // The transfers hold a pointer to this fixture's log, so it has to be taken back before
        // the member is destroyed.
        CBlockTransfer::SetLog(nullptr);
        SHarness::Uninstall();
        MatchFixture::TearDown();
    }
    CCaptureLog log;

    // As host: the 211 answering a request from slot 1 at the current frame,
    // read back from the blocks it was scheduled in (the requester's own
    // transfer, or the server's scheduler in a dedicated-server game).
    Bytes RequestSnapShot(bool ds) {
        SHarness::ResetSession();
        SHarness::ds = ds;
        SHarness::HostOfPlayerHostedGame();
        // The five bytes are the packet id and player id 101 in little-endian order, which is the
        // peer in slot 1.
        SHarness::Deliver(c_Other, {GAMEPEER_PACKETID_SNAPSHOTREQ, 101, 0, 0, 0});
        EXPECT_TRUE(SHarness::transport->SentWithId(GAMEPEER_PACKETID_SNAPSHOT).empty());
        const CBlockTransfer* own = GamePeer.m_pBlockTransfers[1].get();
        const CBlockTransfer* viaServer = GamePeer.m_TransferScheduler.Find(101);
        // The scheduler has a transfer for this player only in a dedicated-server game. In a
        // player-hosted one the blocks sit in the requester's own slot.
        EXPECT_EQ(viaServer != nullptr, ds);
        return ScheduledPacket(ds ? viaServer : own);
    }
    static Bytes ScheduledPacket(const CBlockTransfer* transfer) {
        if (!transfer || transfer->BlocksToSend() == 0) return {};
        // Block 0 starts with the marked count and two more bytes, so its data begins at 4; later
        // blocks have a two-byte header. They carry 60 and 62 bytes, so a packet of 200 bytes
        // takes 4 blocks: 60 + 3 * 62 = 246, trimmed to 200 at the end.
        const int32_t count = GetLe16(transfer->Block(0)) & 0x7FFF;
        Bytes p(transfer->Block(0) + 4, transfer->Block(0) + 4 + CBlockTransfer::c_iFirstPayload);
        for (int32_t k = 1; k < count; ++k)
            p.insert(p.end(), transfer->Block(k) + 2, transfer->Block(k) + 2 + CBlockTransfer::c_iPayload);
        // The size test has to come first, since the subtraction would wrap for fewer than 9
        // bytes. The length test keeps resize from padding a short packet with zeros that were
        // never scheduled.
        if (p.size() < 9 || GetLe32(&p[1]) > p.size() - 9) return {};
        p.resize(9 + GetLe32(&p[1]));
        return p;
    }
    // As the joiner that asked: the 211 from the host.
    void Receive(const Bytes& packet) {
        SHarness::ResetSession();
        SHarness::ds = false;
        SHarness::ClientOfPlayerHostedGame();
        // The reset above leaves the transfer not receiving. It is marked here without sending a
        // request, because a record nobody waits for is dropped.
        GamePeer.m_pBlockTransfers[0]->SetReceiving(true);
        SHarness::Deliver(c_Authority, packet);
    }
};

TEST_F(GamePeerSnapShotTest, ARequestedRecordComesBackWholeAndIsRestored) {
    StartInFirstHalf(5);
    StepFrames(35);
    while (FrameNumber % 5 != 2) Step();
    // The nearest record at or before the frame, a few frames old.
    static SSnapShot expected;
    ASSERT_NE(SnapShotHistory.FindRecordNearFrame(FrameNumber), nullptr);
    // Copied out because the history goes on taking records during the steps below, while the
    // checks at the end need this one unchanged.
    expected = *SnapShotHistory.FindRecordNearFrame(FrameNumber);
    ASSERT_LE(expected.m_iFrameNumber, FrameNumber);
    ASSERT_GT(expected.m_iFrameNumber, FrameNumber - 5);
    // Together with the line above this pins the record to one to four frames back, so the request
    // is shown to be answered with a past state and not with the live one.
    ASSERT_LT(expected.m_iFrameNumber, FrameNumber);
    const Bytes packet = RequestSnapShot(false);
    ASSERT_FALSE(packet.empty());
    EXPECT_EQ(GetLe32(&packet[1]), packet.size() - 9);
    EXPECT_EQ(GetLe32(&packet[5]), CCrc32::Calculate(expected.Bytes(), int32_t(sizeof expected)));
    StepFrames(60);
    const int32_t arrival = FrameNumber;
    static SSnapShot now;
    TakeSnapShot(now);
    // Proves that the match really moved on, without which a restore that did nothing would pass.
    ASSERT_NE(GetSnapShotDigest(now), GetSnapShotDigest(expected));

    Receive(packet);
    char line[128];
    const uint32_t crc = GetLe32(&packet[5]);
    std::snprintf(line, sizeof line, "Decompressed snapshot from %d to 17484 bytes (CRC> %x == %x)",
                  int(packet.size() - 9), crc, crc);
    EXPECT_TRUE(log.Has(line)) << line;
    EXPECT_TRUE(SHarness::Reported("<CGamePeer::ReceiveSnapShot> OK"));
    EXPECT_EQ(SHarness::joinApplied, 1);
    // The driver is told the frame at which the record arrived, not the record's own; the check
    // after it shows that FrameNumber itself has gone back to the record's.
    EXPECT_EQ(SHarness::snapShotFrame, arrival);
    EXPECT_EQ(FrameNumber, expected.m_iFrameNumber);
    TakeSnapShot(now);
    EXPECT_EQ(GetSnapShotDigest(now), GetSnapShotDigest(expected));
}

TEST_F(GamePeerSnapShotTest, ADamagedRecordIsRefusedAndNothingIsRestored) {
    StartInFirstHalf(5);
    StepFrames(37);
    const Bytes packet = RequestSnapShot(false);
    ASSERT_GT(packet.size(), 20u);
    StepFrames(20);
    static SSnapShot before, after;
    TakeSnapShot(before);

    struct SCase {
        const char* what;
        size_t at;
        uint8_t flip;
    };
    // Byte 6 lies inside the CRC at 5 to 8. With more than 20 bytes in the packet its middle is at
    // 10 or later, past the 9-byte header, so the length field stays intact and the CRC check has
    // to catch each of these.
    const SCase cases[] = {
        {"the CRC", 6, 0x01},
        {"the compressed data", packet.size() / 2, 0x10},
        {"the last byte", packet.size() - 1, 0xFF},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Receive resets the session but not the reports, so without this the previous case's CRC
        // report would satisfy the check.
        SHarness::reports.clear();
        Bytes damaged = packet;
        damaged[c.at] ^= c.flip;
        Receive(damaged);
        EXPECT_TRUE(SHarness::Reported("<CGamePeer::ReceiveSnapShot> CRCs DO NOT MATCH!"));
        EXPECT_FALSE(SHarness::Reported("<CGamePeer::ReceiveSnapShot> OK"));
        EXPECT_TRUE(GamePeer.m_pBlockTransfers[0]->IsReceiving());
        EXPECT_EQ(SHarness::joinApplied, 0);
        TakeSnapShot(after);
        // Byte equality of the two records shows that a refused packet changed nothing in the
        // match, even though the compressed data had been handled up to the check.
        EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    }
}

// A sound record rewinds whoever takes it: nobody but a joiner takes one,
// and only from the host it asked.
TEST_F(GamePeerSnapShotTest, ASoundRecordNobodyAskedForRestoresNothing) {
    StartInFirstHalf(5);
    StepFrames(37);
    const Bytes packet = RequestSnapShot(false);
    ASSERT_FALSE(packet.empty());
    StepFrames(20);
    static SSnapShot before, after;
    TakeSnapShot(before);

    struct SCase {
        const char* what;
        bool host, asked;
        Platform::SystemAddress from;
    };
    const SCase cases[] = {
        {"the host, from a client", true, false, c_Other},
        {"the host, from its slot 0 with a transfer receiving", true, true, c_Authority},
        {"a client that asked for none", false, false, c_Authority},
        {"a joiner, from another participant", false, true, c_Other},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SHarness::PlayerHostedSession(c.host);
        for (auto& transfer : GamePeer.m_pBlockTransfers) transfer->SetReceiving(c.asked);
        SHarness::Deliver(c.from, packet);
        // The log is not cleared between cases, so a single decompression makes the later cases
        // fail as well; the first failing case is the one to look at.
        EXPECT_FALSE(log.Has("Decompressed snapshot"));
        EXPECT_EQ(SHarness::joinApplied, 0);
        // The refused packet must not end the wait either: a joiner still expects the record from
        // his host.
        EXPECT_EQ(GamePeer.m_pBlockTransfers[0]->IsReceiving(), c.asked);
        TakeSnapShot(after);
        EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    }
}

TEST_F(GamePeerSnapShotTest, TheHostOfADedicatedServerGameSendsTheRecordOf100FramesBefore) {
    StartInFirstHalf(5);
    // Far enough for a record 100 frames back to exist in the history.
    StepFrames(150);
    const Bytes packet = RequestSnapShot(true);
    ASSERT_FALSE(packet.empty());
    // The match is not stepped between the request and this search, so FrameNumber - 100 is the
    // frame the host itself looked for.
    const SSnapShot* record = SnapShotHistory.FindRecordNearFrame(FrameNumber - 100);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(GetLe32(&packet[5]), CCrc32::Calculate(record->Bytes(), int32_t(sizeof *record)));

    // No record that near: reported, nothing sent.
    SHarness::reports.clear();
    SnapShotHistory.Reset();
    // The history is empty now. The request made as a player-hosted host schedules no block, so
    // the helper returns an empty packet.
    EXPECT_TRUE(RequestSnapShot(false).empty());
    EXPECT_TRUE(SHarness::Reported("<CGamePeer::ReceiveSnapShotREQ> failed to find snapshot"));
}

} // namespace
