#include "Network/Message/Packager.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A 32-bit field lands at every offset of two words, with fields of other
// widths around it: the ones that end exactly on a word boundary, start on
// one or straddle one are all among them.
TEST(PackagerTest, FieldsRoundTripAtEveryBitOffset) {
    for (int32_t offset = 0; offset < 64; ++offset) {
        SCOPED_TRACE(offset);
        uint32_t words[8] = {};
        CPackager p;
        p.OpenForWrite(words, sizeof(words));
        for (int32_t left = offset; left > 0; left -= 32) p.WriteBits(0xFFFFFFFFu, left > 32 ? 32 : left);
        p.WriteBits(0xDEADBEEFu, 32);
        p.WriteBits(0x5A, 7); // only the low 7 bits travel
        p.WriteBits(1, 1);
        p.WriteBits(0x12345678u, 32);
        EXPECT_FALSE(p.HasOverrun());
        EXPECT_EQ(p.Close(), (offset + 72 + 7) / 8);

        p.OpenForRead(words, sizeof(words));
        for (int32_t left = offset; left > 0; left -= 32) {
            const int32_t n = left > 32 ? 32 : left;
            EXPECT_EQ(p.ReadBits(n), n == 32 ? 0xFFFFFFFFu : (1u << n) - 1);
        }
        EXPECT_EQ(p.ReadBits(32), 0xDEADBEEFu);
        EXPECT_EQ(p.ReadBits(7), 0x5Au);
        EXPECT_EQ(p.ReadBits(1), 1u);
        EXPECT_EQ(p.ReadBits(32), 0x12345678u);
        EXPECT_FALSE(p.HasOverrun());
        p.Close();
    }
}

TEST(PackagerTest, TheStreamIsLeastSignificantBitFirstInLittleEndianWords) {
    uint32_t words[2] = {};
    CPackager p;
    p.OpenForWrite(words, sizeof(words));
    p.WriteBits(0x3, 2);
    p.WriteBits(0x1FF, 9);
    p.WriteBits(0xABCD, 16);
    p.WriteBits(0x7, 3);
    p.WriteBits(0x1, 6); // crosses into the second word
    EXPECT_EQ(p.Close(), 5);
    const uint8_t expected[8] = {0xFF, 0x6F, 0x5E, 0x7D, 0x00, 0, 0, 0};
    EXPECT_EQ(std::memcmp(words, expected, 8), 0);
}

TEST(PackagerTest, NothingIsReadOrWrittenPastTheBound) {
    // Reading: 9 bits of a one-byte stream are refused and answer 0.
    uint32_t in[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    std::memset(in, 0, 4);
    reinterpret_cast<uint8_t*>(in)[0] = 0xA5;
    CPackager p;
    p.OpenForRead(in, 1);
    EXPECT_EQ(p.ReadBits(4), 0x5u);
    EXPECT_EQ(p.ReadBits(4), 0xAu);
    EXPECT_FALSE(p.HasOverrun());
    EXPECT_EQ(p.ReadBits(1), 0u);
    EXPECT_TRUE(p.HasOverrun());
    p.Close();

    // Writing: the word after the room stays as it was.
    uint32_t out[2] = {0, 0x11111111u};
    p.OpenForWrite(out, 4);
    p.WriteBits(0xFFFFFFFFu, 30);
    p.WriteBits(0xFFFFFFFFu, 3);
    EXPECT_TRUE(p.HasOverrun());
    EXPECT_EQ(p.Close(), 4);
    EXPECT_EQ(out[0], 0x3FFFFFFFu);
    EXPECT_EQ(out[1], 0x11111111u);
}

} // namespace
