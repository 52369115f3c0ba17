#pragma once
// A classic STUN client (RFC 3489): from one UDP socket it sends binding
// requests to a STUN server, with and without the change-IP and change-port
// flags, and classifies the NAT in front of this machine from which answers
// arrive and what mapped address they carry. It also says whether the
// mapping kept the local port and whether a datagram sent to our own mapped
// address comes back to us (hairpin). Blocking; run it on a thread of its own.
#include <cstdint>

#include "Platform/Stun/StunMessage.h"

namespace Platform {

enum class StunNatType : uint8_t {
    Failure,            // no socket, or the server's answers were unusable
    Open,               // no NAT, nothing filtered
    Blocked,            // no answer at all
    FullCone,           // NAT, answers from anywhere pass
    RestrictedCone,     // NAT, answers pass from addresses we sent to
    PortRestrictedCone, // NAT, answers pass from address and port we sent to
    Symmetric,          // NAT, a new mapping for each destination
    Firewall,           // no NAT, but answers from elsewhere are filtered
    Unknown,            // the answers fit no kind
};

struct StunOptions {
    // Each request is sent up to this many times, waiting this long for its
    // answer after each send.
    uint32_t uAttempts = 4;
    uint32_t uWaitMs = 500;
};

struct StunResult {
    StunNatType eType = StunNatType::Failure;
    bool bPortPreserved = false;
    bool bHairpin = false;
};

// serverAddress in host order; localPort 0 lets the system choose.
StunResult DetectNatType(uint32_t serverAddress, uint16_t serverPort, uint16_t localPort,
                         const StunOptions& options = {});

} // namespace Platform
