#pragma once
// The numbered data packets the transport tests send.
#include "Platform/Transport/Transport.h"

#include <cstdint>
#include <cstring>
#include <vector>

inline constexpr uint8_t TransportTest_c_uDataId = 200;

// Led by the data id, then the number (little-endian), then zeros up to size
// (at least 5 bytes).
inline std::vector<uint8_t> MakeTestPacket(uint32_t number, uint32_t size) {
    std::vector<uint8_t> data(size < 5 ? 5 : size, 0);
    data[0] = TransportTest_c_uDataId;
    for (int i = 0; i < 4; ++i) data[1 + i] = (uint8_t)(number >> (8 * i));
    return data;
}

// The number of a test packet; 0xFFFFFFFF for anything else.
inline uint32_t TestPacketNumber(const Platform::Packet& packet) {
    if (packet.length < 5 || packet.data[0] != TransportTest_c_uDataId) return 0xFFFFFFFFu;
    uint32_t number = 0;
    for (int i = 0; i < 4; ++i) number |= (uint32_t)packet.data[1 + i] << (8 * i);
    return number;
}
