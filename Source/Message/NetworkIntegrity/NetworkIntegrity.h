#pragma once
// The integrity exchange's message: the host sends the checksum of its state
// record of the current frame, which every peer compares with its own.
#include <cstdint>

class CNetworkIntegrity {
public:
    // Timed; sent by the host only.
    static void SendNetworkIntegrityData(uint32_t checksum);
};
