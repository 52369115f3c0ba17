#include "Shared/Utilities/Crc32.h"

#include <cstring>
#include <emmintrin.h>
#include <wmmintrin.h>

constinit const CCrc32 g_Crc32;

namespace {

// Slicing by 16: table k gives the CRC of a byte followed by k zero bytes, so
// sixteen bytes are folded in at once with one look-up each.
struct SSlices {
    uint32_t m_aauTable[16][256];
    constexpr SSlices() : m_aauTable() {
        // A table of its own: a constinit global is no constant to read here.
        const CCrc32 base;
        for (int i = 0; i < 256; ++i) m_aauTable[0][i] = base.GetEntry(i);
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

// The register run over bytes by the tables, without the inversions.
uint32_t RunTables(const unsigned char* p, int32_t length, uint32_t reg) {
    const auto& t = s_Slices.m_aauTable;
    for (; length >= 16; length -= 16, p += 16) {
        const uint32_t a = Word(p) ^ reg, b = Word(p + 4), c = Word(p + 8), d = Word(p + 12);
        reg = t[15][a & 0xFF] ^ t[14][(a >> 8) & 0xFF] ^ t[13][(a >> 16) & 0xFF] ^ t[12][a >> 24] ^
              t[11][b & 0xFF] ^ t[10][(b >> 8) & 0xFF] ^ t[9][(b >> 16) & 0xFF] ^ t[8][b >> 24] ^
              t[7][c & 0xFF] ^ t[6][(c >> 8) & 0xFF] ^ t[5][(c >> 16) & 0xFF] ^ t[4][c >> 24] ^
              t[3][d & 0xFF] ^ t[2][(d >> 8) & 0xFF] ^ t[1][(d >> 16) & 0xFF] ^ t[0][d >> 24];
    }
    for (; length > 0; --length, ++p) reg = (reg >> 8) ^ t[0][(reg ^ *p) & 0xFF];
    return reg;
}

// Folding by carry-less products (at least 64 bytes): four 16-byte lanes are
// each multiplied forward by x^512 (64 bytes on) and added to the next
// bytes, then joined by x^128 steps. Each step keeps the message's remainder
// modulo the polynomial, so the 16 bytes left run through the tables give the
// register the whole stretch would; the register itself goes into the first
// four bytes. The constants are the powers of x modulo the polynomial,
// bit-reflected, that carry a lane 64 and 16 bytes on.
inline __m128i Load(const unsigned char* q) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)); }

__attribute__((target("pclmul"))) inline __m128i Fold(__m128i x, __m128i k, __m128i next) {
    const __m128i lo = _mm_clmulepi64_si128(x, k, 0x00), hi = _mm_clmulepi64_si128(x, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(hi, lo), next);
}

__attribute__((target("pclmul"))) uint32_t RunFolded(const unsigned char* p, int32_t length, uint32_t reg) {
    const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    __m128i x1 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128((int)reg));
    __m128i x2 = Load(p + 16), x3 = Load(p + 32), x4 = Load(p + 48);
    p += 64;
    length -= 64;
    for (; length >= 64; length -= 64, p += 64) {
        x1 = Fold(x1, k1k2, Load(p));
        x2 = Fold(x2, k1k2, Load(p + 16));
        x3 = Fold(x3, k1k2, Load(p + 32));
        x4 = Fold(x4, k1k2, Load(p + 48));
    }
    x1 = Fold(x1, k3k4, x2);
    x1 = Fold(x1, k3k4, x3);
    x1 = Fold(x1, k3k4, x4);
    for (; length >= 16; length -= 16, p += 16) x1 = Fold(x1, k3k4, Load(p));
    unsigned char rest[16];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rest), x1);
    return RunTables(p, length, RunTables(rest, 16, 0));
}

const bool s_bHasCarryLessMultiply = __builtin_cpu_supports("pclmul");

} // namespace

uint32_t CCrc32::Calculate(const void* bytes, int32_t length, uint32_t previous) {
    if (length < 64 || !s_bHasCarryLessMultiply) return CalculateByTables(bytes, length, previous);
    return ~RunFolded((const unsigned char*)bytes, length, ~previous);
}

uint32_t CCrc32::CalculateByTables(const void* bytes, int32_t length, uint32_t previous) {
    if (length <= 0 || !bytes) return previous;
    return ~RunTables((const unsigned char*)bytes, length, ~previous);
}
