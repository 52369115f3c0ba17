/*
 * Holds MD5HexDigest and CCrc32 to fixed known values, and CRC-32 also to zlib. The MD5 cases go
 * through a small helper that turns the raw output buffer into a string and watches the byte
 * behind it. The CRC cases begin with single numbers, then run both CCrc32 functions over seeded
 * random data, whole and in two pieces. A CRC result is also the third argument for the next
 * piece, and 0 starts a new one.
 */
#include "Shared/Utilities/Crc32.h"
#include "Application/Utilities/Md5.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace {

// MD5HexDigest writes 32 characters and no terminator, so the string is built with an explicit
// length. The 33rd byte is a marker that shows a stray terminator.
std::string Md5(const std::string& bytes) {
    char out[33];
    out[32] = '#'; // must stay untouched
    MD5HexDigest(bytes.data(), (uint32_t)bytes.size(), out);
    EXPECT_EQ(out[32], '#');
    return std::string(out, 32);
}

TEST(MD5HexDigest, MatchesTheRfc1321TestSuite) {
    const struct {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(Md5(c.text), c.digest) << c.text;
}

// MD5 padding adds one 0x80 byte and an eight-byte length within 64-byte blocks. 55 + 1 + 8 is
// exactly 64, so 55 bytes fit one block while 56 need a second; 119 and 120 are the same edge one
// block later.
TEST(MD5HexDigest, PaddingAtTheBlockBoundaries) {
    // Bytes (i * 7 + 3) mod 256; digests from an independent implementation.
    const struct {
        size_t length;
        const char* digest;
    } cases[] = {
        {55, "52c0e574e1198de5fe3f8f11440dcb1b"},  {56, "46c9907fc908ee68b1e7b8e71286a518"},
        {57, "1c805dd236c35cab25fcb1bc73802c51"},  {63, "a62f6d59e837867693f042f5b8f5a236"},
        {64, "7160b8fb5e9e4023d549c3971fbaeead"},  {65, "70bd662e7aefbda85a0f7244167b7897"},
        {119, "e84905d4214f4d1ca56c2cdcc152b143"}, {120, "e3eb5a6c8669ea01a8c185b8abc8a5dc"},
        {127, "acce2474d6cc8302120d09c818d17ef7"}, {128, "10b2da1a82f16d99a81a7203fe9f02cb"},
        {129, "03fefbbcebe2959cf2270241aafe0250"}, {1000, "10046f077f2082ac19676b8079f1cb1a"},
    };
    for (const auto& c : cases) {
        std::string bytes(c.length, '\0');
        for (size_t i = 0; i < c.length; ++i) bytes[i] = (char)((i * 7 + 3) & 0xFF);
        EXPECT_EQ(Md5(bytes), c.digest) << c.length;
    }
}

TEST(CCrc32, TheCheckValueAndTheReflectedTable) {
    EXPECT_EQ(CCrc32::Calculate("123456789", 9, 0), 0xCBF43926u);
    EXPECT_EQ(g_Crc32.GetEntry(1), 0x77073096u);
    EXPECT_EQ(g_Crc32.GetEntry(128), 0xEDB88320u);
    EXPECT_EQ(g_Crc32.GetEntry(255), 0x2D02EF8Du);
    // Pieces continue from the previous result.
    const uint32_t first = CCrc32::Calculate("1234", 4, 0);
    EXPECT_EQ(CCrc32::Calculate("56789", 5, first), 0xCBF43926u);
    // Zero length, negative length and a null pointer each hand back the running value unchanged.
    EXPECT_EQ(CCrc32::Calculate("x", 0, 0x12345678u), 0x12345678u);
    EXPECT_EQ(CCrc32::Calculate("x", -5, 0x12345678u), 0x12345678u);
    EXPECT_EQ(CCrc32::Calculate(nullptr, 10, 7u), 7u);
}

// Both ways of computing, the folding one from 64 bytes on: lengths around
// its 16- and 64-byte steps, starts at every alignment, pieces continued.
TEST(CCrc32, EqualsZlibOverRandomInputsAndSplits) {
    using Fn = uint32_t (*)(const void*, int32_t, uint32_t);
    const struct {
        const char* name;
        Fn fn;
    } ways[] = {{"Calculate", &CCrc32::Calculate}, {"CalculateByTables", &CCrc32::CalculateByTables}};
    for (const auto& way : ways) {
        // Seeded anew for each function, so both see the same buffers and splits.
        std::mt19937 random(17484);
        for (int i = 0; i < 300; ++i) {
            // The first 100 rounds step through the lengths 40 to 139; the rest draw 0 to 4999.
            std::vector<unsigned char> bytes(i < 100 ? 40 + i : random() % 5000);
            for (unsigned char& b : bytes) b = (unsigned char)random();
            const uint32_t whole = way.fn(bytes.data(), (int32_t)bytes.size(), 0);
            EXPECT_EQ(whole, (uint32_t)crc32(0, bytes.data(), (uInt)bytes.size())) << way.name << " " << bytes.size();
            // An empty buffer must skip the modulo, which would divide by zero. Otherwise split is
            // below the size, so the second piece has at least one byte.
            const size_t split = bytes.empty() ? 0 : random() % bytes.size();
            const uint32_t head = way.fn(bytes.data(), (int32_t)split, 0);
            EXPECT_EQ(way.fn(bytes.data() + split, (int32_t)(bytes.size() - split), head), whole)
                << way.name << " " << bytes.size() << " split at " << split;
        }
    }
}

} // namespace
