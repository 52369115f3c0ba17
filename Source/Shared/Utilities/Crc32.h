#pragma once
// The standard reflected CRC-32 (ISO-HDLC: Ethernet, zlib, PNG) for file and
// message checks.
#include <cstdint>

class CCrc32 {
public:
    // The table of the polynomial 0x04C11DB7 taken bit-reversed.
    constexpr CCrc32() : m_auiTable() {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t reg = Reflect(i, 8) << 24;
            for (int bit = 0; bit < 8; ++bit) reg = (reg & 0x80000000u) ? (reg << 1) ^ 0x04C11DB7u : (reg << 1);
            m_auiTable[i] = Reflect(reg, 32);
        }
    }

    // The CRC of `length` bytes continuing from `previous` (0 to start); a
    // length of 0 or less returns `previous`.
    // Long pieces go by the processor's carry-less multiply where it has one.
    static uint32_t Calculate(const void* bytes, int32_t length, uint32_t previous = 0);
    // The same values by tables alone, on any processor.
    static uint32_t CalculateByTables(const void* bytes, int32_t length, uint32_t previous = 0);

    constexpr uint32_t GetEntry(int index) const { return m_auiTable[index & 0xFF]; }

private:
    static constexpr uint32_t Reflect(uint32_t value, int bits) {
        uint32_t out = 0;
        for (int i = 0; i < bits; ++i)
            if (value & (1u << i)) out |= 1u << (bits - 1 - i);
        return out;
    }

    uint32_t m_auiTable[256];
};

// Built at compile time, so usable from any static initialiser.
extern const CCrc32 g_Crc32;
