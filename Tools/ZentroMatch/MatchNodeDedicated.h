#pragma once
// A node of a match on a dedicated server: "--dedicated A.B.C.D:PORT
// --game-id N" makes the node's join (the connector's dedicated-server
// protocols) ask the server's session service for the game's session
// (node 0 creates it and hosts the game, the others join it) and connect
// the game peer to it; the server names the host, relays every packet
// between the nodes and is the clock each node, the host too, keeps.
//
// Output: "node dedicated session A.B.C.D:P for game N" once the session's
// address came, "node in the session", "node named host by the server" and,
// on the host, "node synced with the server at frame F".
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

// Fills the game peer's dedicated-server answers, gives the session client
// its transport and starts the game peer on any port. False with a message
// in error when it cannot start.
bool StartPeer(const SOptions& options, bool host, int32_t nodes, std::FILE* out, std::string& error);
// Before each frame, given the joined game's address (the service's until
// the session's came): the session's steps as they come.
void BeforeFrame(uint32_t sessionAddress, uint16_t sessionPort);
// The host's view: the clients the server reports synchronised.
int32_t CountSyncedClients();
// The session client's instance goes.
void Stop();

} // namespace MatchNodeDedicated
