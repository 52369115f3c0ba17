#pragma once
// The runner as one node of a networked match: "--host PORT" or "--join
// A.B.C.D:PORT" makes zentro-match play an online match (game mode online)
// through the client's session code: the network start-up's part that links
// to no server (Network::InitializeGamePeer) and the online frame loop's
// message window and network step (Network::Update), the join through the
// connector with a game record of the host's address, the shirt asked for
// as the pre-game's shirt button asks, the first half started as the
// pre-game's Start Game button starts it (once every node is synchronised
// and in its shirt), the host statuses and the second half of the match
// driver's frame loop and its late join. Here: the options and the lines.
// Node k's person plays outfield player 4 - k / 2 of team k % 2
// (MatchNodeSlots.h); his input comes from "--input" files through the
// local control, so it leaves as messages.
//
// Output, besides the runner's: "node host listening on 127.0.0.1:P" once
// the host has started; every N frames (--report-every) "compare frame F:
// digest D, checksum C" for the state record of frame F, printed a while
// after F so that late messages have been taken in; at the end "node end:"
// with the final digest and checksum, late messages, rewinds and the
// disconnect reason, and one "node peer" line per remote peer with its bytes
// per second both ways; on a client "node end state is the host's" (or
// "differs from the host's", or "unconfirmed" when the host's never came).
#include <cstdint>
#include <cstdio>
#include <string>

#include "MatchNodeSlots.h"
#include "MatchNodeDedicated.h"

namespace MatchNode {

constexpr int32_t MatchNode_c_iMaxNodes = 8;

struct SOptions {
    enum ERole : int32_t { eRole_None, eRole_Host, eRole_Client };
    ERole eRole = eRole_None;
    uint16_t uPort = 0;            // --host: the port (0: any free one); --join: the host's
    uint32_t uHostAddress = 0;     // --join: IPv4, host byte order
    int32_t iNode = 0;             // --node K: 0 the host, 1 .. nodes - 1 the clients
    int32_t iNodes = 1;            // --nodes N: the host and its clients together
    int32_t iReportEvery = 0;      // --report-every N frames (a multiple of 5), 0: none
    MatchNodeSlots::SOptions Slots;
    MatchNodeDedicated::SOptions Dedicated; // --dedicated, --game-id: node 0 hosts, the others join
};

// Takes the node's options out of the command line (argv is compacted, argc
// lowered). False with a message for a bad or inconsistent one.
bool TakeOptions(int& argc, char** argv, SOptions& options, std::string& error);
const char* Usage();

bool IsActive(const SOptions& options);

// The slot node k's person asks for.
void SlotOfNode(int32_t node, int32_t& team, int32_t& player);
// The node playing the slot, -1 for a bot's or a keeper's slot.
int32_t NodeOfSlot(const SOptions& options, int32_t team, int32_t player);
// The player id and name of node k's person.
int32_t PlayerIdOfNode(int32_t node);
std::u16string NameOfNode(int32_t node);

// Starts the game peer (host: listening, the port printed to out; client:
// connecting) and its person's shirt request. False with a message in error
// when the peer cannot start. Uninstall leaves the session and undoes it.
bool Install(const SOptions& options, std::FILE* out, std::string& error);
void Uninstall();
// Whether the slot is one of the nodes' people.
bool IsNodeSlot(int32_t team, int32_t player);

// Before each frame (the runner's input pump): the game peer's frame work,
// the period changes of the host, the client's frame sync, the comparison
// lines, and the end of the node's match.
void BeforeFrame();

// After the match: the end lines (before the session is left). The host
// tells its clients its end state; a client waits for it and says whether
// its own is the host's.
void PrintEnd(uint32_t digest, uint32_t checksum);
// The match driver's half-time break ends (a node has no screen for it):
// the host starts the second half as the front end's break does.
void LeaveHalfTime();

// Why the node's match failed (the connection, a disconnection, an end
// state not the host's or not known), empty when it did not.
const std::string& Failure();

} // namespace MatchNode
