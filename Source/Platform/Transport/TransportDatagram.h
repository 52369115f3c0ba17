#pragma once
// The look the transport takes at every datagram before ENet handles it:
// which peer it comes from and whether it carries a packet over the size
// limit (ENet drops those without telling). Reads nothing past the datagram.
#include <cstddef>
#include <cstdint>

namespace Platform {

struct DatagramSummary {
    bool bHasHeader = false;
    // ENet's index of the sending peer; 0xFFF for a connection request.
    uint16_t uPeerId = 0;
    bool bCompressed = false; // its commands were not looked at
    // The first packet over the limit: its whole length (0: none), whether
    // it is reliable and whether this datagram holds its start (a cut
    // packet is counted once).
    size_t uOversizedLength = 0;
    bool bOversizedReliable = false;
    bool bOversizedStart = false;
};

DatagramSummary SummariseDatagram(const uint8_t* data, size_t length, size_t maxPacketBytes);

} // namespace Platform
