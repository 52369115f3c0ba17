#pragma once
// STAND-IN: a node of a match on a dedicated server, in place of the joining
// code's dedicated-server protocols (until the join state machine drives a
// match). "--dedicated A.B.C.D:PORT --game-id N" makes the node ask the
// server's session service for the game's session through the session
// client (node 0 creates it and hosts the game, the others join it), print
// "node dedicated session A.B.C.D:P for game N", and connect its game peer
// to that session; the server names the host, relays every packet between
// the nodes and is the clock each node, the host too, synchronises with.
#include <cstdint>
#include <cstdio>
#include <string>

namespace MatchNodeDedicated {

struct SOptions {
    bool bActive = false;
    uint32_t uServerAddress = 0; // the session service, IPv4 in host byte order
    uint16_t uServerPort = 0;
    int32_t iGameID = 0;
};

// Takes --dedicated and --game-id out of the command line (argv compacted,
// argc lowered). False with a message for a bad or incomplete pair.
bool TakeOptions(int& argc, char** argv, SOptions& options, std::string& error);
const char* Usage();

// Fills the game peer's dedicated-server answers, asks for the session
// (waiting for the server's answer) and starts the game peer on any port.
// False with a message in error when there is no session.
bool StartPeer(const SOptions& options, bool host, int32_t nodes, std::FILE* out, std::string& error);
// Connects the game peer to the session the server gave.
bool ConnectToSession(std::string& error);
// Before each frame: the session's steps; the host's clock, synchronised
// with the server's once connected to it.
void BeforeFrame();
// The host's view: the clients the server reports synchronised.
int32_t CountSyncedClients();
// The session client's instance goes.
void Stop();

} // namespace MatchNodeDedicated
