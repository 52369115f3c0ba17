/*
 * Checks the STUN message writer and parser against each other on byte buffers, without a socket.
 * Encode gives exactly the bytes the writer produced and FullResponse a message with three
 * addresses; one test reads these back, the other damages them in one way per case and expects a
 * refusal.
 */
#include "Platform/Stun/StunMessage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Platform;

namespace {

std::vector<uint8_t> Encode(const StunMessage& m) {
    uint8_t out[Stun_c_uMaxMessageBytes];
    const size_t size = WriteStunMessage(m, out, sizeof out);
    return {out, out + size};
}

StunMessage FullResponse() {
    StunMessage m;
    m.uType = Stun_c_uBindingResponse;
    // Gives 1, 8, 15 up to 106: all different, so a shifted or shortened copy would show.
    for (int i = 0; i < 16; ++i) m.aTransaction[i] = (uint8_t)(i * 7 + 1);
    m.bHasMapped = true;
    // Addresses are plain integers, 0x7F000001 being 127.0.0.1. The three ports differ so that
    // mixed-up attributes are noticed.
    m.mapped = {0x7F000001, 40001};
    m.bHasSource = true;
    m.source = {0x7F000002, 40002};
    m.bHasChanged = true;
    m.changed = {0x7F000002, 40003};
    return m;
}

TEST(StunMessageTest, WrittenMessageReadsBackWithNetworkOrderHeader) {
    // uType keeps its default, which the first two bytes below show to be 0x0001.
    StunMessage request;
    request.bHasChangeRequest = true;
    request.uChangeFlags = Stun_c_uChangeIP | Stun_c_uChangePort;
    const std::vector<uint8_t> bytes = Encode(request);
    // One attribute of 8 bytes: two for its type, two for its length and four for the flags, whose
    // lowest byte comes last and holds 0x06.
    ASSERT_EQ(bytes.size(), Stun_c_uHeaderBytes + 8);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(bytes[3], 8); // attribute length, big-endian
    EXPECT_EQ(bytes[Stun_c_uHeaderBytes + 7], 0x06);

    StunMessage back;
    const std::vector<uint8_t> full = Encode(FullResponse());
    ASSERT_TRUE(ParseStunMessage(full.data(), full.size(), back));
    EXPECT_EQ(back.uType, Stun_c_uBindingResponse);
    EXPECT_TRUE(back.bHasMapped && back.bHasSource && back.bHasChanged);
    EXPECT_EQ(back.mapped, FullResponse().mapped);
    EXPECT_EQ(back.changed, FullResponse().changed);
    EXPECT_EQ(back.aTransaction[15], FullResponse().aTransaction[15]);
}

TEST(StunMessageTest, DamagedDatagramsAreRefused) {
    const std::vector<uint8_t> good = Encode(FullResponse());
    struct {
        const char* szWhat;
        size_t uKeep;      // bytes of the good message kept
        int iPatchAt;      // -1: none
        // Offsets count from the end of the header: the first attribute has its length at 2 and 3
        // and its address family at 5. Patching byte 3 to 0xFF claims 255 bytes, and 4 is too
        // short for family, port and address, which need 8.
        uint8_t uPatch;
    } const cases[] = {
        {"short header", 19, -1, 0},
        {"length longer than the datagram", good.size() - 1, -1, 0},
        {"attribute length past the end", good.size(), (int)Stun_c_uHeaderBytes + 3, 0xFF},
        {"address family not IPv4", good.size(), (int)Stun_c_uHeaderBytes + 5, 0x02},
        {"address of the wrong size", good.size(), (int)Stun_c_uHeaderBytes + 3, 4},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes(good.begin(), good.begin() + (long)c.uKeep);
        if (c.iPatchAt >= 0) bytes[(size_t)c.iPatchAt] = c.uPatch;
        StunMessage out;
        // A marker that the parser would overwrite if it filled the output before finishing its
        // checks.
        out.uType = 0x7777;
        EXPECT_FALSE(ParseStunMessage(bytes.data(), bytes.size(), out)) << c.szWhat;
        EXPECT_EQ(out.uType, 0x7777) << c.szWhat; // untouched on refusal
    }
}

} // namespace
