/*
 * Adds one clip at a time to a running checksum, in unsigned arithmetic that wraps modulo 2^32.
 */
#include "Player/AnimDataChecksum.h"

#include <cstring>

void CAnimDataChecksum::AddAnim(int32_t anim, int32_t frameCount, const void* keys, size_t numKeys) {
    const unsigned char* bytes = static_cast<const unsigned char*>(keys);
    uint32_t sum = static_cast<uint32_t>(frameCount);
    for (size_t i = 0; i < numKeys * c_iWordsPerKey; ++i) {
        uint32_t word;
        // Copied bytewise, so keys needs no particular alignment.
        std::memcpy(&word, bytes + i * sizeof word, sizeof word);
        sum += word;
    }
    m_uSum += Weight(anim) * sum;
}
