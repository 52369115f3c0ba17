/*
 * Walks ENet's wire format by hand: the two-byte header, then command after command until one is
 * over the limit or does not fit. It keeps no state, and a malformed datagram yields whatever was
 * found before the break. The transport's intercept hook uses the peer id to pick a slot and the
 * oversized fields to decide whether the connection ends.
 */
#include "Platform/Transport/TransportDatagram.h"

#include <arpa/inet.h>
#include <cstring>
#include <enet/enet.h>
#include <enet/protocol.h>

namespace Platform {

DatagramSummary SummariseDatagram(const uint8_t* data, size_t length, size_t maxPacketBytes) {
    DatagramSummary summary;
    if (length < 2) return summary;
    uint16_t word;
    std::memcpy(&word, data, 2);
    word = ntohs(word);
    const uint16_t flags = word & ENET_PROTOCOL_HEADER_FLAG_MASK;
    summary.bHasHeader = true;
    // The session bits lie between flags and index, so 0x9005 gives peer 5.
    summary.uPeerId = word & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    summary.bCompressed = (flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0;
    if (summary.bCompressed) return summary;
    for (size_t offset = (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? 4 : 2;
         offset + sizeof(ENetProtocolCommandHeader) <= length;) {
        const uint8_t command = data[offset] & ENET_PROTOCOL_COMMAND_MASK;
        const size_t size = enet_protocol_command_size(command);
        // Size 0 means an unknown command; the loop condition keeps the subtraction from wrapping.
        if (size == 0 || size > length - offset) break;
        ENetProtocol p;
        std::memcpy(&p, data + offset, size);
        size_t carried = 0, whole = 0;
        bool reliable = false, start = true;
        switch (command) {
        case ENET_PROTOCOL_COMMAND_SEND_RELIABLE:
            carried = whole = ntohs(p.sendReliable.dataLength);
            reliable = true;
            break;
        case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE: carried = whole = ntohs(p.sendUnreliable.dataLength); break;
        case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED: carried = whole = ntohs(p.sendUnsequenced.dataLength); break;
        case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
        case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT:
            carried = ntohs(p.sendFragment.dataLength);
            // The limit applies to the whole packet, the step to this piece: 1000 bytes of a
            // 40000-byte packet advance the walk by 1000 plus the command.
            whole = ntohl(p.sendFragment.totalLength);
            reliable = command == ENET_PROTOCOL_COMMAND_SEND_FRAGMENT;
            start = ntohl(p.sendFragment.fragmentNumber) == 0;
            break;
        default: break;
        }
        // ENet stops at such a command, so nothing after it counts.
        if (whole > maxPacketBytes) {
            summary.uOversizedLength = whole;
            summary.bOversizedReliable = reliable;
            summary.bOversizedStart = start;
            break;
        }
        // Checked after the limit, so an oversized claim is reported even when its payload is cut
        // short.
        if (carried > length - offset - size) break;
        offset += size + carried;
    }
    return summary;
}

} // namespace Platform
