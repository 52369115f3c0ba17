#pragma once
// The binding messages of the classic STUN protocol (RFC 3489): a 20-byte
// header (type, attribute length, 16-byte transaction id, all in network
// order) followed by type-length-value attributes. Only what a NAT
// classification needs is read and written: the address attributes and the
// change request. Both ends of our exchange (the client and the test server)
// use this one codec.
#include <cstddef>
#include <cstdint>

namespace Platform {

// IPv4 address and UDP port, both in host order.
struct StunAddress {
    uint32_t uAddress = 0;
    uint16_t uPort = 0;
    bool operator==(const StunAddress&) const = default;
};

enum : uint16_t {
    Stun_c_uBindingRequest = 0x0001,
    Stun_c_uBindingResponse = 0x0101,
    Stun_c_uBindingErrorResponse = 0x0111,
};

enum : uint32_t {
    Stun_c_uChangePort = 0x02,
    Stun_c_uChangeIP = 0x04,
};

inline constexpr size_t Stun_c_uHeaderBytes = 20;
// Large enough for every message this codec writes.
inline constexpr size_t Stun_c_uMaxMessageBytes = 128;

struct StunMessage {
    uint16_t uType = Stun_c_uBindingRequest;
    uint8_t aTransaction[16] = {};
    bool bHasMapped = false;
    StunAddress mapped;
    bool bHasSource = false;
    StunAddress source;
    bool bHasChanged = false;
    StunAddress changed;
    bool bHasChangeRequest = false;
    uint32_t uChangeFlags = 0;
};

// False for anything that is not a whole, well-formed message: a short
// header, a length that does not match the datagram, an attribute running
// past the end, an address attribute that is not IPv4 of 8 bytes.
bool ParseStunMessage(const uint8_t* data, size_t length, StunMessage& out);
// Writes the header and every attribute marked present; answers the size
// (at most Stun_c_uMaxMessageBytes), 0 when the buffer is too small.
size_t WriteStunMessage(const StunMessage& message, uint8_t* out, size_t capacity);

} // namespace Platform
