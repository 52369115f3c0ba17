#include "Shared/Utilities/Crc32.h"

#include <cstring>

constinit const CCrc32 g_Crc32;

namespace {

// Slicing by 16: table k gives the CRC of a byte followed by k zero bytes, so
// sixteen bytes are folded in at once with one look-up each.
struct SSlices {
    uint32_t m_aauTable[16][256];
    constexpr SSlices() : m_aauTable() {
        for (int i = 0; i < 256; ++i) m_aauTable[0][i] = g_Crc32.GetEntry(i);
        for (int k = 1; k < 16; ++k)
            for (int i = 0; i < 256; ++i) {
                const uint32_t prev = m_aauTable[k - 1][i];
                m_aauTable[k][i] = (prev >> 8) ^ m_aauTable[0][prev & 0xFF];
            }
    }
};

constinit const SSlices s_Slices;

inline uint32_t Word(const unsigned char* p) {
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w; // the bytes in little-endian order
}

} // namespace

uint32_t CCrc32::Calculate(const void* bytes, int32_t length, uint32_t previous) {
    if (length <= 0 || !bytes) return previous;
    const unsigned char* p = (const unsigned char*)bytes;
    const auto& t = s_Slices.m_aauTable;
    uint32_t reg = ~previous; // 0xFFFFFFFF for a first piece
    for (; length >= 16; length -= 16, p += 16) {
        const uint32_t a = Word(p) ^ reg, b = Word(p + 4), c = Word(p + 8), d = Word(p + 12);
        reg = t[15][a & 0xFF] ^ t[14][(a >> 8) & 0xFF] ^ t[13][(a >> 16) & 0xFF] ^ t[12][a >> 24] ^
              t[11][b & 0xFF] ^ t[10][(b >> 8) & 0xFF] ^ t[9][(b >> 16) & 0xFF] ^ t[8][b >> 24] ^
              t[7][c & 0xFF] ^ t[6][(c >> 8) & 0xFF] ^ t[5][(c >> 16) & 0xFF] ^ t[4][c >> 24] ^
              t[3][d & 0xFF] ^ t[2][(d >> 8) & 0xFF] ^ t[1][(d >> 16) & 0xFF] ^ t[0][d >> 24];
    }
    for (; length > 0; --length, ++p) reg = (reg >> 8) ^ t[0][(reg ^ *p) & 0xFF];
    return ~reg;
}
