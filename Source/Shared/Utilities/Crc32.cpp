#include "Shared/Utilities/Crc32.h"

constinit const CCrc32 g_Crc32;

uint32_t CCrc32::Calculate(const void* bytes, int32_t length, uint32_t previous) {
    if (length <= 0 || !bytes) return previous;
    const unsigned char* p = (const unsigned char*)bytes;
    uint32_t reg = ~previous; // 0xFFFFFFFF for a first piece
    for (int32_t i = 0; i < length; ++i) reg = (reg >> 8) ^ g_Crc32.m_auiTable[(reg ^ p[i]) & 0xFF];
    return ~reg;
}
