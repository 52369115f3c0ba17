#pragma once
// The anim-data checksum: a 32-bit weighted sum over the 142 player clips in
// table order, of each clip's frame count and every 32-bit word of every key
// (position x y z, rotation x y z w) of every bone, each clip with its own
// weight. The match start compares it with the value the asset generator
// computed for the clips it wrote, to detect altered animation files.
#include <cstddef>
#include <cstdint>

class CAnimDataChecksum {
public:
    static constexpr int32_t c_iWordsPerKey = 7;

    // Odd, so that a change of any one word always changes the sum (an odd
    // weight has an inverse modulo 2^32), and distinct per clip.
    static uint32_t Weight(int32_t anim) { return 2u * static_cast<uint32_t>(anim) + 1u; }

    static constexpr size_t c_uKeyBytes = c_iWordsPerKey * 4;

    // keys: numKeys records of c_iWordsPerKey floats each, without padding, as
    // the clip holds them after loading (root keys raised).
    void AddAnim(int32_t anim, int32_t frameCount, const void* keys, size_t numKeys);
    uint32_t Value() const { return m_uSum; }

private:
    uint32_t m_uSum = 0;
};
