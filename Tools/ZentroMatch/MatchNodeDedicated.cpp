/*
 * Lets a node play its match on a dedicated server: the server's address and the game id come off
 * the command line, the session client and game peer are started with them, and the steps of the
 * join are printed as they happen. StartPeer fills one shared state and hooks the game peer's
 * report event; BeforeFrame then polls the session and the clocks, printing each step once. Stop
 * puts the earlier report hook back, and StartPeer runs it first so that a start can be repeated.
 */
#include "MatchNodeDedicated.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchRunner.h"
#include "Network/FrameSync/FrameSync.h"
#include "Network/GSClient/GSClient.h"
#include "Network/GSClient/GSClientInstall.h"
#include "Network/GamePeer/GamePeer.h"
#include "Platform/Transport/Transport.h"

namespace MatchNodeDedicated {

namespace {

// The Seen flags latch once their line is printed, so a condition that stays true over many frames
// gives a single line.
struct SState {
    SOptions Options;
    std::FILE* pOut = nullptr;
    bool bHost = false;
    bool bSessionSeen = false, bInSessionSeen = false, bHostNamedSeen = false, bSyncedSeen = false;
    // Kept apart from the saved pointer, which may be null when no hook was set before; a null one
    // still has to be put back.
    bool bReportWatched = false;
    void (*pfnPreviousReport)(const char*, const char*, int32_t) = nullptr;
};

SState s;

// The game peer's reports, watched for the server naming this node host.
void WatchReport(const char* category, const char* text, int32_t value) {
    if (!s.bHostNamedSeen && text && std::strstr(text, "GSSERVER_PACKETID_ASSIGNHOST")) {
        s.bHostNamedSeen = true;
        std::fprintf(s.pOut, "node named host by the server\n");
    }
    // Passed on whether it matched or not, so the hook that was there before still gets every
    // report.
    if (s.pfnPreviousReport) s.pfnPreviousReport(category, text, value);
}

} // namespace

bool TakeOptions(int& argc, char** argv, SOptions& options, std::string& error) {
    // Arguments not taken slide down to index kept, which never passes i, so no unread argument is
    // overwritten.
    int kept = 1;
    bool gameIdGiven = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (std::strcmp(arg, "--dedicated") == 0) {
            const char* colon = value ? std::strrchr(value, ':') : nullptr;
            in_addr parsed{};
            int64_t port = 0;
            // The colon is tested first because the address is cut out as the text before it.
            // "A.B.C.D:7000" splits into the address and port 7000; port 0 is refused.
            if (!colon || inet_pton(AF_INET, std::string(value, colon).c_str(), &parsed) != 1 ||
                !ParseOptionInt(colon + 1, 1, 65535, port)) {
                error = "--dedicated needs A.B.C.D:PORT (an IPv4 address, a port from 1 to 65535)";
                return false;
            }
            options.bActive = true;
            // inet_pton writes network byte order, while the options hold the address in host
            // order.
            options.uServerAddress = ntohl(parsed.s_addr);
            options.uServerPort = uint16_t(port);
            ++i;
        } else if (std::strcmp(arg, "--game-id") == 0) {
            int64_t id = 0;
            if (!ParseOptionInt(value, 1, 0x7FFFFFFF, id)) {
                error = "--game-id needs a number from 1 to 2147483647";
                return false;
            }
            options.iGameID = int32_t(id);
            gameIdGiven = true;
            ++i;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    // Either option without the other is an error; with neither, both flags are false and the node
    // is simply not a dedicated one.
    if (options.bActive != gameIdGiven) {
        error = "--dedicated and --game-id go together";
        return false;
    }
    return true;
}

const char* Usage() {
    return "  --dedicated A.B.C.D:PORT  play an online match on the dedicated server whose session\n"
           "                       service is there, with --node K (node 0 creates the session and\n"
           "                       hosts the game, the others join it) and --nodes N\n"
           "  --game-id N          the game whose session is asked for (with --dedicated)\n";
}

bool StartPeer(const SOptions& options, bool host, int32_t nodes, std::FILE* out, std::string& error) {
    // A hook left from an earlier start must go before the state is cleared; otherwise WatchReport
    // would be saved as its own predecessor and call itself without end.
    Stop();
    s = SState();
    s.Options = options;
    s.pOut = out;
    s.bHost = host;
    // Static, so that the lambda below needs no capture and the id outlives this call.
    static int32_t s_iGameID;
    s_iGameID = options.iGameID;
    GamePeerNeighbours.IsCurrentGameOnDedicatedServer = [] { return true; };
    GamePeerNeighbours.CurrentGameID = [] { return uint32_t(s_iGameID); };
    s.pfnPreviousReport = GamePeerNeighbours.ReportEvent.Get();
    s.bReportWatched = true;
    GamePeerNeighbours.ReportEvent = WatchReport;
    // The session client is installed before it is handed its transport, and both come before the
    // game peer starts.
    InstallGSClient();
    // As the network start-up gives the session client its transport.
    GSClient.SetPeer(Platform::CreateTransportPeer().release());
    GamePeer.PreInit(uint16_t(nodes), host, true);
    // The outcome is read from the peer's flag. A failed start leaves the report hook in place
    // until Stop.
    if (!GamePeer.m_bInitialized) {
        error = "the game peer could not start";
        return false;
    }
    return true;
}

void BeforeFrame(uint32_t sessionAddress, uint16_t sessionPort) {
    // The join's session details have come once the game's address is the
    // session's, no longer the service's.
    if (!s.bSessionSeen && (sessionAddress != s.Options.uServerAddress || sessionPort != s.Options.uServerPort)) {
        s.bSessionSeen = true;
        std::fprintf(s.pOut, "node dedicated session %s for game %d\n",
                     Platform::SystemAddress{sessionAddress, sessionPort}.ToString().c_str(), s.Options.iGameID);
    }
    if (!s.bInSessionSeen && GSClient.IsConnectedToSession()) {
        s.bInSessionSeen = true;
        std::fprintf(s.pOut, "node in the session\n");
    }
    if (!s.bHost) return;
    // Both the frame sync and the game's clock must agree before the host counts as synchronised.
    if (!s.bSyncedSeen && g_FrameSync.IsSynced() && Game.IsClockSynced()) {
        s.bSyncedSeen = true;
        std::fprintf(s.pOut, "node synced with the server at frame %d\n", FrameNumber);
    }
}

int32_t CountSyncedClients() {
    // The server tells the host in slot 0's flag once all its clients are.
    const CRemotePeer* server = GamePeer.GetRemotePeer(0);
    // Until slot 0 is in use and synchronised the count is 0, however many clients are connected.
    if (!server || !server->IsInUse() || !server->IsSynced()) return 0;
    int32_t n = 0;
    // Slot 0 is the server, so counting starts at 1, and spectators are left out. With the server
    // synchronised, two players and one spectator give 2.
    for (int32_t i = 1; i < GamePeer_c_iMaxRemotePeers; ++i) {
        const CRemotePeer* peer = GamePeer.GetRemotePeer(i);
        if (peer && peer->IsInUse() && !peer->IsSpectator()) ++n;
    }
    return n;
}

void Stop() {
    // Restored before the state is cleared, since the saved pointer lives in it.
    if (s.bReportWatched) GamePeerNeighbours.ReportEvent = s.pfnPreviousReport;
    GSClient.Shutdown();
    s = SState();
}

} // namespace MatchNodeDedicated
