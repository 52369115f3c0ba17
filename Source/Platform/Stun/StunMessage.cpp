#include "Platform/Stun/StunMessage.h"

#include <cstring>

namespace Platform {

namespace {

enum : uint16_t {
    c_uMappedAddress = 0x0001,
    c_uChangeRequest = 0x0003,
    c_uSourceAddress = 0x0004,
    c_uChangedAddress = 0x0005,
};
constexpr uint8_t c_uFamilyIPv4 = 0x01;
constexpr uint16_t c_uAddressValueBytes = 8;

uint16_t Read16(const uint8_t* p) { return (uint16_t)(p[0] << 8 | p[1]); }
uint32_t Read32(const uint8_t* p) { return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]; }
void Write16(uint8_t* p, uint16_t v) {
    p[0] = (uint8_t)(v >> 8);
    p[1] = (uint8_t)v;
}
void Write32(uint8_t* p, uint32_t v) {
    Write16(p, (uint16_t)(v >> 16));
    Write16(p + 2, (uint16_t)v);
}

bool ReadAddress(const uint8_t* value, uint16_t length, StunAddress& out) {
    if (length != c_uAddressValueBytes || value[1] != c_uFamilyIPv4) return false;
    out.uPort = Read16(value + 2);
    out.uAddress = Read32(value + 4);
    return true;
}

} // namespace

bool ParseStunMessage(const uint8_t* data, size_t length, StunMessage& out) {
    if (!data || length < Stun_c_uHeaderBytes) return false;
    const size_t attributes = Read16(data + 2);
    if (Stun_c_uHeaderBytes + attributes != length) return false;
    StunMessage m;
    m.uType = Read16(data);
    std::memcpy(m.aTransaction, data + 4, sizeof m.aTransaction);
    size_t at = Stun_c_uHeaderBytes;
    while (at < length) {
        if (length - at < 4) return false;
        const uint16_t type = Read16(data + at);
        const uint16_t size = Read16(data + at + 2);
        at += 4;
        if (size > length - at) return false;
        const uint8_t* value = data + at;
        switch (type) {
        case c_uMappedAddress:
            if (!(m.bHasMapped = ReadAddress(value, size, m.mapped))) return false;
            break;
        case c_uSourceAddress:
            if (!(m.bHasSource = ReadAddress(value, size, m.source))) return false;
            break;
        case c_uChangedAddress:
            if (!(m.bHasChanged = ReadAddress(value, size, m.changed))) return false;
            break;
        case c_uChangeRequest:
            if (size != 4) return false;
            m.bHasChangeRequest = true;
            m.uChangeFlags = Read32(value);
            break;
        default:
            break; // attributes we do not need are skipped
        }
        at += size;
    }
    out = m;
    return true;
}

size_t WriteStunMessage(const StunMessage& message, uint8_t* out, size_t capacity) {
    uint8_t buffer[Stun_c_uMaxMessageBytes] = {};
    size_t at = Stun_c_uHeaderBytes;
    auto address = [&](uint16_t type, const StunAddress& a) {
        Write16(buffer + at, type);
        Write16(buffer + at + 2, c_uAddressValueBytes);
        buffer[at + 5] = c_uFamilyIPv4;
        Write16(buffer + at + 6, a.uPort);
        Write32(buffer + at + 8, a.uAddress);
        at += 4 + c_uAddressValueBytes;
    };
    if (message.bHasMapped) address(c_uMappedAddress, message.mapped);
    if (message.bHasSource) address(c_uSourceAddress, message.source);
    if (message.bHasChanged) address(c_uChangedAddress, message.changed);
    if (message.bHasChangeRequest) {
        Write16(buffer + at, c_uChangeRequest);
        Write16(buffer + at + 2, 4);
        Write32(buffer + at + 4, message.uChangeFlags);
        at += 8;
    }
    Write16(buffer, message.uType);
    Write16(buffer + 2, (uint16_t)(at - Stun_c_uHeaderBytes));
    std::memcpy(buffer + 4, message.aTransaction, sizeof message.aTransaction);
    if (!out || capacity < at) return 0;
    std::memcpy(out, buffer, at);
    return at;
}

} // namespace Platform
