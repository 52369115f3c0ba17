#include "MatchNode.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <set>

#include "AI/TeamAI/ZentroAI.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Game.h"
#include "Game/Game/Message/GameRulesMessage/GameRulesMessage.h"
#include "Game/Game/Message/Message.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/Participants/GamePlayer.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "HeadlessInput.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchNodeLateJoin.h"
#include "MatchRunner.h"
#include "Network/Connection/PeerConnector.h"
#include "Network/Connection/PeerConnectorInstall.h"
#include "Network/FrameSync/FrameSync.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/GamePeer/GamePeerInstall.h"
#include "Network/GamePeerServices/GamePeerServices.h"
#include "Network/Message/MessageWindow.h"
#include "Network/Network/Network.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Network/Session/Session.h"
#include "Platform/Clock/Clock.h"
#include "Player/Player.h"
#include "Player/PlayerAttribs.h"
#include "Player/PlayerIncarnation.h"
#include "Shared/Utilities/LittleEndian.h"

namespace MatchNode {

namespace {

constexpr int32_t c_iFirstPlayerId = 2000;
constexpr int32_t c_iFirstSessionId = 3000;
// The game a player-hosted node match is, as the lobby would list it.
constexpr int32_t c_iNodeGameId = 1;
// A host told to take any port asks the system for a free one this often.
constexpr int32_t c_iPortAttempts = 10;
// The host starts the first half this long after every client is synced.
constexpr int32_t c_iStartAfterSyncFrames = 50;
// A node leaves this many frames after full time, when every late message
// has long come.
constexpr int32_t c_iSettleFrames = 250;
// A comparison frame is printed this long after it, when no message can
// change it any more: a client leaves on a message this late (too late),
// and on one whose frame no state record reaches (out of sync). Within the
// history's reach (50 records, 5 frames apart).
constexpr int32_t c_iReportDelayFrames = CRemotePeer::c_iTooLateFrames;
// At its end a client waits this long for the host's end state: what the
// host sent before it would come later still, too late for any peer.
constexpr uint32_t c_uEndWaitMs = CRemotePeer::c_iTooLateFrames * 20;
// The host waits this long for its clients to leave before it shuts down.
constexpr uint32_t c_uLeaveWaitMs = c_uEndWaitMs + 2000;
constexpr uint32_t c_uLeavePollMs = 20;
// A match whose first half has not begun this long after the node started
// (a host without its clients, a client without its host) is given up.
constexpr double c_dStartTimeoutSeconds = 60.0;
// The replay file mode that saves nothing at the end of an online match.
constexpr int32_t c_iNoReplayFile = 2;

struct SState {
    SOptions Options;
    std::FILE* pOut = nullptr;
    bool bInstalled = false;
    int32_t (*pfnPreviousSaveMode)() = nullptr;
    int32_t iAllSyncedFrame = -1;
    bool bFirstHalfSent = false;
    int32_t iFullTimeFrame = -1;
    uint64_t uStartMicroseconds = 0;
    uint16_t uGamePort = 0;
    bool bFirstHalfSeen = false, bGaveUp = false;
    char16_t szName[CRemotePeer::c_iNameLength + 1] = {};
    // The session's steps as they were first seen, each printed once.
    bool bConnectedSeen = false, bPeerListSeen = false, bSyncedSeen = false;
    bool abClientSyncedSeen[GamePeer_c_iMaxRemotePeers] = {};
    // Messages the remote peers delivered for each node's person.
    std::map<int32_t, int32_t> MessagesByNode;
    // The comparison frames not printed yet, and the newest record taken of
    // each (a frame's record can leave the history within a step of
    // catching up, before the step's end could read it).
    struct SFrameRecord {
        uint32_t uDigest = 0, uCheckSum = 0;
    };
    std::set<int32_t> Unprinted;
    std::map<int32_t, SFrameRecord> Taken;
    int32_t iNewestFollowed = -1;
    int32_t iLastPrinted = -1;
    // The host: the clients it has seen, and those of them gone again.
    std::set<int32_t> ClientsSeen;
    int32_t iClientsGone = 0;
    // A client: the host's digest of the state it ended in, once come.
    bool bHostEndCame = false;
    uint32_t uHostEndDigest = 0;
    bool bConnectFailed = false;
    // The join through the connector is under way; it ended in a failure.
    bool bJoining = false, bJoinFailed = false;
    bool bSessionStarted = false;
    // Why the node's match failed, empty when it did not.
    std::string strFailure;
    void (*pfnPreviousOnPeerMessage)(CRemotePeer&, int32_t, const CMessage::SInst&) = nullptr;
};

SState s;

// "A.B.C.D:PORT" with a port above 0.
bool ParseHostAndPort(const char* text, uint32_t& address, uint16_t& port) {
    if (!text) return false;
    const char* colon = std::strrchr(text, ':');
    if (!colon) return false;
    const std::string host(text, colon);
    in_addr parsed{};
    if (inet_pton(AF_INET, host.c_str(), &parsed) != 1) return false;
    int64_t p = 0;
    if (!ParseOptionInt(colon + 1, 1, 65535, p)) return false;
    address = ntohl(parsed.s_addr);
    port = (uint16_t)p;
    return true;
}

int32_t CountSyncedClients() {
    if (s.Options.Dedicated.bActive) return MatchNodeDedicated::CountSyncedClients();
    int32_t n = 0;
    for (int32_t i = 0; i < GamePeer_c_iMaxRemotePeers; ++i) {
        const CRemotePeer* peer = GamePeer.GetRemotePeer(i);
        if (peer && peer->IsInUse() && !peer->IsSpectator() && peer->IsSynced()) ++n;
    }
    return n;
}

int32_t CountConnectedPeers() {
    int32_t n = 0;
    for (int32_t i = 0; i < GamePeer_c_iMaxRemotePeers; ++i) {
        const CRemotePeer* peer = GamePeer.GetRemotePeer(i);
        if (peer && peer->IsInUse()) ++n;
    }
    return n;
}

void ReportSyncedClients();
void TrackClients();

// The host (the match driver keeps its clock) starts the first half once
// every client reports synced, and the second half after a while of half
// time.
void HostFrame() {
    if (!Game.IsClockSynced()) return;
    ReportSyncedClients();
    TrackClients();
    switch (GameState.State) {
    case eGameState_PreGame: {
        if (s.bFirstHalfSent) break;
        // Late joiners come once the match is in play; those gone are not
        // waited for.
        const int32_t present = s.Options.iNodes - MatchNodeLateJoin::LateJoiners() - s.iClientsGone;
        if (CountSyncedClients() < present - 1 || MatchNodeSlots::ShirtsChosen() < present) {
            s.iAllSyncedFrame = -1;
            break;
        }
        if (s.iAllSyncedFrame < 0) s.iAllSyncedFrame = FrameNumber;
        if (FrameNumber - s.iAllSyncedFrame < c_iStartAfterSyncFrames) break;
        s.bFirstHalfSent = true;
        std::fprintf(s.pOut, "node first half sent at frame %d\n", FrameNumber);
        // As the pre-game's Start Game button starts it.
        CGameRulesMessage::HostEntersFirstHalf();
        break;
    }
    default: break;
    }
}

// A client's steps into the session (the match driver starts its frame
// sync once the peer list has come).
void ClientFrame() {
    if (!s.bConnectedSeen && GamePeer.IsConnected()) {
        s.bConnectedSeen = true;
        std::fprintf(s.pOut, "node connected to the host\n");
    }
    if (!s.bPeerListSeen && GamePeer.m_bAcceptingMessages) {
        s.bPeerListSeen = true;
        std::fprintf(s.pOut, "node got the peer list: %d peers, accepting messages\n", CountConnectedPeers());
    }
    if (!s.bSyncedSeen && g_FrameSync.IsSynced() && Game.IsClockSynced()) {
        s.bSyncedSeen = true;
        std::fprintf(s.pOut, "node synced at frame %d\n", FrameNumber);
    }
}

// The join's step of the frame, as the lobby polls it: success once the
// peer list came (at once for the host of its own game), else a failure.
void Join() {
    if (!s.bJoining) return;
    const int32_t result = PeerConnector.Process();
    if (result == JOINGAME_RESULT_IN_PROGRESS) return;
    s.bJoining = false;
    s.bJoinFailed = result != JOINGAME_RESULT_SUCCESS;
}

// The game joined, as the lobby's list holds it: the host's address (the
// node's own game port for the host), or the dedicated server's session
// service; owned by node 0's person; no master server checks the join.
SNetworkGameRecord GameRecord() {
    SNetworkGameRecord game;
    const bool dedicated = s.Options.Dedicated.bActive;
    game.iGameID = dedicated ? s.Options.Dedicated.iGameID : c_iNodeGameId;
    game.iOwnerPlayerID = PlayerIdOfNode(0);
    game.iMaxPlayers = s.Options.iNodes;
    game.uFlags = NetworkGame_c_uNoJoinCheckFlag | (dedicated ? NetworkGame_c_uDedicatedServerFlag : 0u);
    game.bReadyOnDedicatedServer = dedicated ? 1 : 0;
    if (dedicated) {
        game.uServerIP = s.Options.Dedicated.uServerAddress;
        game.uServerPort = s.Options.Dedicated.uServerPort;
    } else if (s.Options.eRole == SOptions::eRole_Host) {
        game.uServerIP = 0xFFFFFFFFu;
        game.uServerPort = s.uGamePort;
    } else {
        game.uServerIP = s.Options.uHostAddress;
        game.uServerPort = s.Options.uPort;
    }
    return game;
}

// The host sees each client report synced.
void ReportSyncedClients() {
    for (int32_t i = 0; i < GamePeer_c_iMaxRemotePeers; ++i) {
        const CRemotePeer* peer = GamePeer.GetRemotePeer(i);
        if (!peer || !peer->IsInUse() || !peer->IsSynced() || s.abClientSyncedSeen[i]) continue;
        s.abClientSyncedSeen[i] = true;
        std::fprintf(s.pOut, "node client synced: player id %d\n", peer->PlayerID());
    }
}

// The host sees a client go: every person it has seen in a slot of its own
// that no slot holds any more. On a dedicated server slot 0 is the server.
void TrackClients() {
    std::set<int32_t> present;
    for (int32_t i = s.Options.Dedicated.bActive ? 1 : 0; i < GamePeer_c_iMaxRemotePeers; ++i) {
        const CRemotePeer* peer = GamePeer.GetRemotePeer(i);
        if (peer && peer->IsInUse() && !peer->IsSpectator()) present.insert(peer->PlayerID());
    }
    for (const int32_t id : present) s.ClientsSeen.insert(id);
    int32_t gone = 0;
    for (const int32_t id : s.ClientsSeen) gone += present.count(id) ? 0 : 1;
    for (; s.iClientsGone < gone; ++s.iClientsGone) std::fprintf(s.pOut, "node client gone at frame %d\n", FrameNumber);
}

// The end: the host's digest of its last state, in a message due after the
// last frame any peer simulates. Everything the host sent comes before it.
bool IsHostEndState(const CMessage::SInst& inst) {
    return inst.m_eType == CMessage::eType_NetworkIntegrityData && inst.m_iDataSize == 4 && s.iFullTimeFrame >= 0 &&
           inst.m_iDueFrameNumber > s.iFullTimeFrame + c_iSettleFrames;
}

// Every message a remote peer delivers for a node's person is counted on
// its way to the game peer (on a client, all come from the host).
void CountPeerMessage(CRemotePeer& peer, int32_t controller, const CMessage::SInst& inst) {
    const int32_t node = NodeOfSlot(s.Options, inst.m_iObjectID >> 4, inst.m_iObjectID & 15);
    if (node >= 0) ++s.MessagesByNode[node];
    if (s.Options.eRole == SOptions::eRole_Client && IsHostEndState(inst)) {
        s.bHostEndCame = true;
        s.uHostEndDigest = GetLe32(inst.m_aData);
    }
    if (s.pfnPreviousOnPeerMessage) s.pfnPreviousOnPeerMessage(peer, controller, inst);
}

// The comparison frames: each frame's record is followed until no message
// can change it any more, then printed. A half's start clears the history,
// so what a frame's record was is kept as it is taken.
void NoteRecordTaken(const SSnapShot& record) {
    const int32_t every = s.Options.iReportEvery;
    const int32_t frame = record.m_iFrameNumber;
    if (every <= 0 || frame % every != 0 || frame <= s.iLastPrinted) return;
    s.Taken[frame] = {GetSnapShotDigest(record), GetSnapShotCheckSum(record)};
}

void ReportFrames() {
    const int32_t every = s.Options.iReportEvery;
    if (every <= 0) return;
    // A late joiner has records from its entry on.
    const int32_t first = MatchNodeLateJoin::FirstComparableFrame();
    const int32_t after = first > 0 ? first - 1 : Replay.EnterFirstHalfFrameNumber;
    if (first < 0 || after <= 0) return;
    const int32_t newest = (FrameNumber - 1) / every * every;
    if (newest > after && newest > s.iNewestFollowed &&
        (s.iFullTimeFrame < 0 || newest <= s.iFullTimeFrame + c_iSettleFrames)) {
        s.Unprinted.insert(newest);
        s.iNewestFollowed = newest;
    }
    while (!s.Unprinted.empty() && FrameNumber - *s.Unprinted.begin() >= c_iReportDelayFrames) {
        const int32_t frame = *s.Unprinted.begin();
        s.Unprinted.erase(s.Unprinted.begin());
        const auto kept = s.Taken.find(frame);
        if (kept != s.Taken.end())
            std::fprintf(s.pOut, "compare frame %d: digest %08x, checksum %08x\n", frame, kept->second.uDigest,
                         kept->second.uCheckSum);
        else
            std::fprintf(s.pOut, "compare frame %d: no record\n", frame);
        s.iLastPrinted = frame;
        s.Taken.erase(s.Taken.begin(), s.Taken.upper_bound(frame));
    }
}

double SecondsSince(uint64_t startMicroseconds) {
    const uint64_t now = Platform::Clock().NowMicroseconds();
    const double seconds = (double)(now - startMicroseconds) / 1e6;
    return seconds > 0.0 ? seconds : 1.0;
}

// The node's match ends at full time: the shoot-out a drawn match between
// people would go on to is not played (its kickers need the match
// presentation's driver).
bool IsFullTime() { return GameState.State == eGameState_FullTime || GameState.State == eGameState_PostGame; }

// The host tells its clients the digest of the state it ended in; the
// window goes at once, as the last the host sends.
void SendEndState(uint32_t digest) {
    uint8_t data[4];
    PutLe32(data, digest);
    GamePeer.SendMessage(0, FrameNumber + Message.MessageDelay(), CMessage::eType_NetworkIntegrityData, sizeof data,
                         data, nullptr);
    MessageWindow.Close(GamePeer_c_UnassignedAddress, nullptr, 0xFFFFFFFFu);
}

// A client's end: it waits for the host's end state, taking in what still
// comes on the way.
void WaitForHostEndState() {
    if (s.bHostEndCame) return;
    const uint64_t start = Platform::Clock().NowMicroseconds();
    while (!s.bHostEndCame && GamePeer.m_eDisconnectReason == eDisconnectReason_None && GamePeer.IsConnected() &&
           Platform::Clock().NowMicroseconds() - start < (uint64_t)c_uEndWaitMs * 1000) {
        GamePeer.Update();
        if (!s.bHostEndCame) Platform::SleepMilliseconds(c_uLeavePollMs);
    }
}

// Every node sees full time at the same frame and leaves the same number of
// frames later; the online loop plays no further match. A client's last
// step waits for the host's end state: what the host sent before it is in
// by then, and the step's late pass takes in what came late.
void CheckEnd() {
    if (s.iFullTimeFrame < 0 && IsFullTime()) s.iFullTimeFrame = FrameNumber;
    if (s.iFullTimeFrame >= 0 && FrameNumber >= s.iFullTimeFrame + c_iSettleFrames) {
        if (s.Options.eRole == SOptions::eRole_Client) WaitForHostEndState();
        Game.SetExitRequested();
        Game.LeaveRunLoop();
    }
    // A session that ended, or never began, ends the match too.
    const bool notStarted = GameState.State == eGameState_PreGame && !s.bFirstHalfSeen &&
                            SecondsSince(s.uStartMicroseconds) > c_dStartTimeoutSeconds;
    if (notStarted && !s.bGaveUp) {
        s.bGaveUp = true;
        std::fprintf(stderr, "zentro-match: the match did not start within %.0f s\n", c_dStartTimeoutSeconds);
    }
    if ((GamePeer.m_bConnectionFailed || s.bJoinFailed) && !s.bConnectFailed) {
        s.bConnectFailed = true;
        std::fprintf(s.pOut, "node could not connect to the host\n");
    }
    if (GamePeer.m_eDisconnectReason != eDisconnectReason_None || s.bConnectFailed || notStarted) {
        Game.SetExitRequested();
        Game.LeaveRunLoop();
    }
    if (GameState.State != eGameState_PreGame) s.bFirstHalfSeen = true;
}

// The host waits for its clients to leave first (their last frames still
// need it); a client leaves at once.
void LeaveSession() {
    if (s.Options.eRole == SOptions::eRole_Host) {
        // On a dedicated server slot 0 is the server itself.
        const int32_t stays = s.Options.Dedicated.bActive ? 1 : 0;
        for (uint32_t waited = 0; waited < c_uLeaveWaitMs && CountConnectedPeers() > stays; waited += c_uLeavePollMs) {
            GamePeer.Update();
            Platform::SleepMilliseconds(c_uLeavePollMs);
        }
    }
    if (GamePeer.m_eDisconnectReason == eDisconnectReason_None) GamePeer.Disconnect(eDisconnectReason_Disconnected);
}

// Why the node's match failed, empty when it did not; a client that played
// to the end says whether it ended in the host's state.
std::string EndFailure(bool host, bool atEnd, int32_t reason, uint32_t digest) {
    if (s.bConnectFailed) {
        if (s.Options.Dedicated.bActive) return "the connection to the dedicated server failed";
        const uint32_t a = s.Options.uHostAddress;
        char text[64];
        std::snprintf(text, sizeof text, "the connection to the host at %u.%u.%u.%u:%u failed", a >> 24, a >> 16 & 255,
                      a >> 8 & 255, a & 255, (unsigned)s.Options.uPort);
        return text;
    }
    if (reason != eDisconnectReason_None)
        return std::string("the node left the session: ") + GetDisconnectReasonName(reason);
    if (host || !atEnd) return {};
    if (!s.bHostEndCame) {
        std::fprintf(s.pOut, "node end state unconfirmed: the host's did not come within %u ms\n", c_uEndWaitMs);
        return "the host's end state did not come";
    }
    if (s.uHostEndDigest != digest) {
        std::fprintf(s.pOut, "node end state differs from the host's: digest %08x, the host's %08x\n", digest,
                     s.uHostEndDigest);
        return "the state at the end is not the host's";
    }
    std::fprintf(s.pOut, "node end state is the host's\n");
    return {};
}

// A UDP port of 127.0.0.1 nobody holds just now, 0 when none could be had.
uint16_t FreeUdpPort() {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof sin;
    uint16_t port = 0;
    if (bind(fd, (sockaddr*)&sin, sizeof sin) == 0 && getsockname(fd, (sockaddr*)&sin, &size) == 0)
        port = ntohs(sin.sin_port);
    close(fd);
    return port;
}

// What the game peer asks of the log-in record, the session and the
// settings: this node's person's.
void FillGamePeerNeighbours() {
    const std::u16string name = NameOfNode(s.Options.iNode);
    for (size_t i = 0; i < name.size() && i < CRemotePeer::c_iNameLength; ++i) s.szName[i] = name[i];
    // No master session here: the game peer observes none.
    GamePeerNeighbours.AddSessionObserver = [](CGamePeer*) { return true; };
    GamePeerNeighbours.NetworkGamePort = [] { return s.uGamePort; };
    GamePeerNeighbours.LocalPlayerID = [] { return (uint32_t)PlayerIdOfNode(s.Options.iNode); };
    GamePeerNeighbours.LocalPlayerName = []() -> const char16_t* { return s.szName; };
    GamePeerNeighbours.LocalSessionID = [] { return c_iFirstSessionId + s.Options.iNode; };
    NetworkGameNeighbours.LocalPlayerID = [] { return (uint32_t)PlayerIdOfNode(s.Options.iNode); };
    NetworkGameNeighbours.ReportEvent = [](const char* category, const char* text, int32_t) {
        std::fprintf(s.pOut, "report %s: %s\n", category ? category : "", text ? text : "");
    };
    // No chat server here: the join does not miss it.
    PeerConnectorNeighbours.IsChatClientConnected = [] { return true; };
}

// The host listens on its port (any free one for 0); a client binds any.
bool StartPeer(bool host) {
    for (int32_t attempt = 0; attempt < (host && s.Options.uPort == 0 ? c_iPortAttempts : 1); ++attempt) {
        s.uGamePort = host ? (s.Options.uPort != 0 ? s.Options.uPort : FreeUdpPort()) : 0;
        if (host && s.uGamePort == 0) continue;
        GamePeer.PreInit((uint16_t)(host ? s.Options.iNodes : 2), host, !host);
        if (GamePeer.m_bInitialized) return true;
    }
    return false;
}

} // namespace

bool TakeOptions(int& argc, char** argv, SOptions& options, std::string& error) {
    if (!MatchNodeSlots::TakeOptions(argc, argv, options.Slots, error)) return false;
    if (!MatchNodeDedicated::TakeOptions(argc, argv, options.Dedicated, error)) return false;
    int kept = 1;
    bool nodeGiven = false, nodesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        int64_t n = 0;
        if (std::strcmp(arg, "--host") == 0) {
            if (options.eRole != SOptions::eRole_None || !ParseOptionInt(value, 0, 65535, n)) {
                error = options.eRole != SOptions::eRole_None ? "--host and --join do not go together"
                                                              : "--host needs a port from 0 to 65535";
                return false;
            }
            options.eRole = SOptions::eRole_Host;
            options.uPort = (uint16_t)n;
            ++i;
        } else if (std::strcmp(arg, "--join") == 0) {
            if (options.eRole != SOptions::eRole_None) {
                error = "--host and --join do not go together";
                return false;
            }
            if (!ParseHostAndPort(value, options.uHostAddress, options.uPort)) {
                error = "--join needs A.B.C.D:PORT (an IPv4 address, a port from 1 to 65535)";
                return false;
            }
            options.eRole = SOptions::eRole_Client;
            ++i;
        } else if (std::strcmp(arg, "--node") == 0) {
            if (!ParseOptionInt(value, 0, MatchNode_c_iMaxNodes - 1, n)) {
                error = "--node needs a number from 0 to 7";
                return false;
            }
            options.iNode = (int32_t)n;
            nodeGiven = true;
            ++i;
        } else if (std::strcmp(arg, "--nodes") == 0) {
            if (!ParseOptionInt(value, 1, MatchNode_c_iMaxNodes, n)) {
                error = "--nodes needs a number from 1 to 8";
                return false;
            }
            options.iNodes = (int32_t)n;
            nodesGiven = true;
            ++i;
        } else if (std::strcmp(arg, "--report-every") == 0) {
            if (!ParseOptionInt(value, 5, 1000000, n) || n % 5 != 0) {
                error = "--report-every needs a multiple of 5 frames";
                return false;
            }
            options.iReportEvery = (int32_t)n;
            ++i;
        } else if (const int32_t late = MatchNodeLateJoin::TakeOption(argc, argv, i, error); late != 0) {
            if (late < 0) return false;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    if (options.Dedicated.bActive) {
        if (options.eRole != SOptions::eRole_None) {
            error = "--dedicated does not go with --host or --join";
            return false;
        }
        options.eRole = nodeGiven && options.iNode != 0 ? SOptions::eRole_Client : SOptions::eRole_Host;
    }
    if (!MatchNodeLateJoin::CheckOptions(options.eRole == SOptions::eRole_Host, options.iNodes, error)) return false;
    if (options.eRole == SOptions::eRole_None) {
        if (nodeGiven || nodesGiven || options.iReportEvery > 0 || MatchNodeSlots::AnyGiven(options.Slots)) {
            error = "--node, --nodes, --report-every, --no-bots and --leave-at-frame need --host or --join";
            return false;
        }
        return true;
    }
    if (options.eRole == SOptions::eRole_Host && nodeGiven && options.iNode != 0) {
        error = "the host is node 0";
        return false;
    }
    if (options.eRole == SOptions::eRole_Client && (!nodeGiven || options.iNode == 0)) {
        error = "a client needs --node from 1 to 7";
        return false;
    }
    if (options.iNode >= options.iNodes) {
        error = "--node must be below --nodes";
        return false;
    }
    return MatchNodeSlots::CheckOptions(options, error);
}

const char* Usage() {
    static const std::string usage =
        std::string("  --host PORT          play an online match as its host, listening on PORT (0: any free\n"
                    "                       port; the port is printed: 'node host listening on 127.0.0.1:P')\n"
                    "  --join A.B.C.D:PORT  play an online match as a client of the host there\n"
                    "  --node K             this node's number (host 0, clients 1 to 7): node K's person asks for\n"
                    "                       outfield player 4 - K / 2 of team K % 2 and plays him from its\n"
                    "                       --input file if given\n"
                    "  --nodes N            the host and its clients together (1 to 8; default 1): the host\n"
                    "                       starts the first half once N - 1 clients are synchronised\n"
                    "  --report-every N     print 'compare frame F: digest D, checksum C' for every N-th frame\n"
                    "                       (a multiple of 5) of the match, a few seconds after it; at the end\n"
                    "                       'node end:' (digest, checksum, late messages, rewinds, disconnect\n"
                    "                       reason) and one 'node peer' line per remote peer (bytes per second)\n") +
        MatchNodeSlots::Usage() + MatchNodeLateJoin::Usage() + MatchNodeDedicated::Usage();
    return usage.c_str();
}

bool IsActive(const SOptions& options) { return options.eRole != SOptions::eRole_None; }

void SlotOfNode(int32_t node, int32_t& team, int32_t& player) {
    team = node % 2;
    player = 4 - node / 2;
}

int32_t NodeOfSlot(const SOptions& options, int32_t team, int32_t player) {
    if (team < 0 || team > 1 || player < 1 || player > 4) return -1;
    const int32_t node = (4 - player) * 2 + team;
    return node < options.iNodes ? node : -1;
}

int32_t PlayerIdOfNode(int32_t node) { return c_iFirstPlayerId + node; }

std::u16string NameOfNode(int32_t node) { return u"Node" + std::u16string(1, (char16_t)(u'0' + node)); }

bool IsNodeSlot(int32_t team, int32_t player) { return s.bInstalled && NodeOfSlot(s.Options, team, player) >= 0; }

bool Install(const SOptions& options, std::FILE* out, std::string& error) {
    Uninstall();
    s = SState();
    s.Options = options;
    s.pOut = out;
    if (!IsActive(options)) return true;
    const bool host = options.eRole == SOptions::eRole_Host;
    InstallGamePeer();
    // The online loop's message window and network step; with no master or
    // chat server linked the step is the game peer's.
    InstallMatchLoopNetwork();
    InstallPeerConnector();
    FillGamePeerNeighbours();
    MatchNodeLateJoin::Install(host, options.iNode, out);
    if (!Network::InitializeGamePeer()) {
        error = "the game peer could not be made";
        return false;
    }
    if (options.Dedicated.bActive &&
        !MatchNodeDedicated::StartPeer(options.Dedicated, host, options.iNodes, out, error))
        return false;
    if (!options.Dedicated.bActive && !StartPeer(host)) {
        error = "the game peer could not start on its port";
        return false;
    }
    // The log-in's session, which a join needs.
    s.bSessionStarted = Session.Start(c_iFirstSessionId + options.iNode, s.szName, nullptr);
    PeerConnector.BeginJoin(GameRecord(), u"", false);
    if (!PeerConnector.State()) {
        error = "the game peer did not start";
        return false;
    }
    s.bJoining = true;
    if (host && !options.Dedicated.bActive) {
        const Platform::SystemAddress local =
            GamePeer.m_pPeer ? GamePeer.m_pPeer->GetLocalAddress() : Platform::UNASSIGNED_SYSTEM_ADDRESS;
        std::fprintf(out, "node host listening on 127.0.0.1:%u\n", (unsigned)local.uPort);
        std::fflush(out);
    }
    s.bInstalled = true;
    MatchNodeSlots::Install(options, out);
    HeadlessInput::SetOtherUsersPlayed(false);
    // The runner keeps no replay of an online match (it saves one on request).
    s.pfnPreviousSaveMode = ReplayServices.FileSaveMode.Get();
    ReplayServices.FileSaveMode = [] { return c_iNoReplayFile; };
    s.pfnPreviousOnPeerMessage = GamePeerServices.OnPeerMessage.Get();
    GamePeerServices.OnPeerMessage = CountPeerMessage;
    SnapShotHistoryServices.SnapShotTaken = NoteRecordTaken;
    s.uStartMicroseconds = Platform::Clock().NowMicroseconds();
    return true;
}

void Uninstall() {
    if (!s.bInstalled) return;
    // What the match's end sent leaves before the session is left.
    if (MessageWindow.IsOpen()) MessageWindow.Close(GamePeer_c_UnassignedAddress, nullptr, 0xFFFFFFFFu);
    LeaveSession();
    MatchNodeSlots::Uninstall();
    HeadlessInput::SetOtherUsersPlayed(true);
    MatchNodeLateJoin::Uninstall();
    ReplayServices.FileSaveMode = s.pfnPreviousSaveMode;
    GamePeerServices.OnPeerMessage = s.pfnPreviousOnPeerMessage;
    SnapShotHistoryServices.SnapShotTaken = nullptr;
    if (s.Options.Dedicated.bActive) MatchNodeDedicated::Stop();
    MessageServices.OpenMessageWindow = nullptr;
    MessageServices.CloseMessageWindow = nullptr;
    MessageServices.UpdateNetwork = nullptr;
    PeerConnector.Reset();
    if (s.bSessionStarted) Session.End(false);
    s = SState();
}

void BeforeFrame() {
    if (!s.bInstalled) return;
    Join();
    if (s.Options.Dedicated.bActive)
        MatchNodeDedicated::BeforeFrame(PeerConnector.Game().uServerIP, PeerConnector.Game().uServerPort);
    if (s.Options.eRole == SOptions::eRole_Host)
        HostFrame();
    else
        ClientFrame();
    MatchNodeSlots::BeforeFrame();
    ReportFrames();
    CheckEnd();
    std::fflush(s.pOut);
}

void PrintEnd(uint32_t digest, uint32_t checksum) {
    if (!s.bInstalled) return;
    const bool host = s.Options.eRole == SOptions::eRole_Host;
    // Only a match played to its end has an end state to compare.
    const bool atEnd =
        s.iFullTimeFrame >= 0 && GamePeer.m_eDisconnectReason == eDisconnectReason_None && GamePeer.IsConnected();
    if (atEnd && host) SendEndState(digest);
    const int32_t reason = GamePeer.m_eDisconnectReason;
    std::fprintf(s.pOut,
                 "node end: frame %d, digest %08x, checksum %08x, late messages %d, rewinds %d, disconnect reason %d "
                 "(%s)\n",
                 FrameNumber, digest, checksum, Message.MessagesLate(), Game.NumRollbacks(), reason,
                 GetDisconnectReasonName(reason));
    for (const auto& [node, count] : s.MessagesByNode)
        std::fprintf(s.pOut, "node messages for node %d: %d\n", node, count);
    const double seconds = SecondsSince(s.uStartMicroseconds);
    for (int32_t i = 0; i < GamePeer_c_iMaxRemotePeers; ++i) {
        const CRemotePeer* peer = GamePeer.GetRemotePeer(i);
        if (!peer || !peer->IsInUse()) continue;
        const SGamePeerAddress address = peer->Address();
        if (address == GamePeer_c_UnassignedAddress) {
            std::fprintf(s.pOut, "node peer %d: player id %d, relayed by the host\n", i, peer->PlayerID());
            continue;
        }
        const Platform::TransportStatistics stats = GamePeer.m_pPeer
                                                        ? GamePeer.m_pPeer->GetStatistics(ToSystemAddress(address))
                                                        : Platform::TransportStatistics{};
        std::fprintf(s.pOut, "node peer %d: player id %d, %s, sent %.0f bytes/s, received %.0f bytes/s\n", i,
                     peer->PlayerID(), ToSystemAddress(address).ToString().c_str(), (double)stats.uBytesSent / seconds,
                     (double)stats.uBytesReceived / seconds);
    }
    s.strFailure = EndFailure(host, atEnd, reason, digest);
    std::fflush(s.pOut);
}

const std::string& Failure() { return s.strFailure; }

void LeaveHalfTime() {
    if (!s.bInstalled || s.Options.eRole != SOptions::eRole_Host) return;
    // After the frame's batch: the entry leaves in one of its own.
    MessageServices.OpenMessageWindow();
    CGameRulesMessage::HostEntersSecondHalf();
    MessageServices.CloseMessageWindow();
}

} // namespace MatchNode
