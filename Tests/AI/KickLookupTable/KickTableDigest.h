#pragma once
// One CRC-32 over the four maps of a kick table in their order: each entry's
// key, magnitude, lift and frames as their bytes, and each map's size.
#include <cstdint>
#include <cstring>

#include "AI/KickLookupTable/KickLookupTable.h"
#include "Shared/Utilities/Crc32.h"

inline uint32_t KickTableDigest(const CKickLookupTable& table) {
    uint32_t crc = 0;
    for (const CKickLookupTable::KickMap* map : {&table.KickLookup(), &table.ChipKickLookup(), &table.DropKickLookup(),
                                                 &table.HighKickLookup()}) {
        const uint32_t size = (uint32_t)map->size();
        crc = CCrc32::Calculate(&size, 4, crc);
        for (const auto& [key, e] : *map) {
            uint8_t bytes[16];
            std::memcpy(bytes, &key, 4);
            std::memcpy(bytes + 4, &e.m_fMagnitude, 4);
            std::memcpy(bytes + 8, &e.m_fLift, 4);
            std::memcpy(bytes + 12, &e.m_iFrames, 4);
            crc = CCrc32::Calculate(bytes, 16, crc);
        }
    }
    return crc;
}

// The digest every build of the table gives, optimised or not, in a fresh
// process or after a match.
constexpr uint32_t c_uKickTableDigest = 0x67e6af34u;
