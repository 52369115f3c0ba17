#pragma once
// Little-endian fields of the byte layouts the match writes and reads (the
// replay file, the team record, the play log's body), whatever the host order.
#include <cstdint>

inline void PutLe16(uint8_t* at, uint32_t v) {
    at[0] = (uint8_t)v;
    at[1] = (uint8_t)(v >> 8);
}

inline void PutLe32(uint8_t* at, uint32_t v) {
    PutLe16(at, v);
    PutLe16(at + 2, v >> 16);
}

inline uint16_t GetLe16(const uint8_t* at) { return (uint16_t)(at[0] | at[1] << 8); }

inline uint32_t GetLe32(const uint8_t* at) { return (uint32_t)GetLe16(at) | (uint32_t)GetLe16(at + 2) << 16; }
