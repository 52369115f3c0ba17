#pragma once
// A UDP relay between clients and one host. Each client that sends to the
// relay's port gets an upstream socket of its own towards the host, so the
// host sees every client as its own address; what the host sends to that
// socket goes back to the client. Every datagram may be lost, duplicated and
// delayed; the fate of the n-th datagram of a client in one direction
// depends only on the seed, the client's number (in order of first arrival,
// from 0), the direction and n, so a run with the same seed and the same
// traffic impairs the same datagrams.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace UdpRelay {

struct SOptions {
    uint16_t uListenPort = 0; // on 127.0.0.1; 0: any free port
    uint32_t uHostAddress = 0; // IPv4, host byte order
    uint16_t uHostPort = 0;
    uint32_t uDelayMs = 0;
    uint32_t uJitterMs = 0; // each copy is delayed delay ± jitter, uniformly
    double fLossPercent = 0;
    double fDuplicatePercent = 0;
    uint64_t uSeed = 1;
    // A drop window: every datagram of this client (both ways) that reaches
    // the relay within DropForMs after RequestDrop (SIGUSR1 in the program)
    // is lost. -1: none.
    int32_t iDropClient = -1;
    uint32_t uDropForMs = 0;
};

// False with the reason in error when the arguments (without the program
// name) are not a valid command line.
bool ParseOptions(const std::vector<std::string>& args, SOptions& options, std::string& error);
const char* Usage();

enum class EDirection : uint8_t { ToHost = 0, ToClient = 1 };

// What becomes of one datagram: 0 copies when lost, 2 when duplicated.
struct SFate {
    uint32_t uCopies = 1;
    uint32_t aDelayMs[2] = {};
};

SFate DecideFate(const SOptions& options, uint32_t client, EDirection direction, uint64_t index);

// Relays until RequestStop (or SIGINT/SIGTERM in the program). The first line
// on out names the listening port; at the end one line per client gives its
// counts. Answers the exit status (0, or 1 when a socket could not be made).
int Run(const SOptions& options, FILE* out);
void RequestStop();
// Opens the drop window (safe in a signal handler); the relay then prints
// "dropping client N for D ms".
void RequestDrop();

} // namespace UdpRelay
