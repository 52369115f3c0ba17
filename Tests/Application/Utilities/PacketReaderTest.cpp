/*
 * Exercises CDataPacketConstructor as a reader of packets: four header bytes come first, and
 * reading starts behind them. SetData loads a packet, grows the storage if needed and rewinds; the
 * typed reads and ReadBytes then move one shared offset forward. A read beyond the data throws
 * CDataPacketConstructor::Error and leaves the offset where it was.
 */
#include "Application/Utilities/DataPacketConstructor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

namespace {

static_assert(std::is_same_v<CByteBuffer, CDataPacketConstructor>);

// Four bytes of header, then the payload 01 to 06 that the reads see.
const unsigned char c_aTenBytes[10] = {0xAA, 0xBB, 0xCC, 0xDD, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06};

TEST(DataPacketConstructor, StartsWithItsHeaderAloneAndZeroedStorage) {
    CDataPacketConstructor packet(1024);
    // The 1024 bytes asked for plus the 4-byte header.
    EXPECT_EQ(packet.GetCapacity(), 1028u);
    EXPECT_EQ(packet.GetSize(), 4u);
    EXPECT_EQ(packet.GetReadOffset(), 4u);
    EXPECT_EQ(packet.GetCursor(), packet.GetData() + 4);
    EXPECT_EQ(packet.GetGrowCount(), 0u);
    for (uint32_t i = 0; i < packet.GetCapacity(); ++i) ASSERT_EQ(packet.GetData()[i], 0) << i;
    EXPECT_THROW(packet.ReadUInt8(), CDataPacketConstructor::Error);
}

TEST(DataPacketConstructor, ReadsSixBytesAfterTheHeaderOfTenAndRefusesTheSeventh) {
    CDataPacketConstructor packet(64);
    packet.SetData(c_aTenBytes, 10);
    EXPECT_EQ(packet.ReadUInt32(), 0x04030201u); // little-endian
    EXPECT_EQ(packet.ReadUInt16(), 0x0605u);
    EXPECT_EQ(packet.GetRemaining(), 0u);
    try {
        packet.ReadUInt8();
        ADD_FAILURE() << "read past the end";
    } catch (const CDataPacketConstructor::Error& e) {
        EXPECT_STREQ(e.what(), "attempting to read when no data remaining");
    }
    EXPECT_EQ(packet.GetReadOffset(), 10u);
    uint8_t none[1];
    // Zero bytes may be read even at the very end.
    EXPECT_NO_THROW(packet.ReadBytes(none, 0));
}

TEST(DataPacketConstructor, ReadsWhoseLengthWouldWrapAreRefusedAndMoveNothing) {
    CDataPacketConstructor packet(64);
    packet.SetData(c_aTenBytes, 10);
    uint8_t sink[8] = {};
    // Leaves the offset at 6 with four bytes to go, so 5 is the smallest length to refuse. For
    // 0xFFFFFFFF, 6 + n is 5 in 32 bits, which a check of the sum against the size of 10 would let
    // through.
    packet.ReadBytes(sink, 2);
    // offset 6 + n wraps to a small number for each of these.
    for (uint32_t n : {0xFFFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFCu, 0xFFFFFFFAu, 0x80000000u, 5u}) {
        EXPECT_THROW(packet.ReadBytes(sink, n), CDataPacketConstructor::Error) << n;
        EXPECT_FALSE(packet.CanRead(n));
        EXPECT_EQ(packet.GetReadOffset(), 6u);
    }
    EXPECT_TRUE(packet.CanRead(4));
    packet.ReadBytes(sink, 4);
    EXPECT_EQ(memcmp(sink, c_aTenBytes + 6, 4), 0);
}

// The length given to SetData counts the header, unlike the constructor's argument: 100 bytes give
// a capacity of 100, not 104.
TEST(DataPacketConstructor, SetDataGrowsToExactlyTheLengthAndRewindsToTheHeader) {
    CDataPacketConstructor packet(4);
    unsigned char big[100];
    for (int i = 0; i < 100; ++i) big[i] = (unsigned char)i;
    packet.SetData(big, 100);
    EXPECT_EQ(packet.GetCapacity(), 100u);
    EXPECT_EQ(packet.GetGrowCount(), 1u);
    EXPECT_EQ(packet.GetSize(), 100u);
    EXPECT_EQ(memcmp(packet.GetData(), big, 100), 0);
    EXPECT_EQ(packet.ReadUInt8(), 4);

    packet.SetData(c_aTenBytes, 10); // fits: no growth, read position back after the header
    EXPECT_EQ(packet.GetGrowCount(), 1u);
    EXPECT_EQ(packet.GetCapacity(), 100u);
    EXPECT_EQ(packet.GetReadOffset(), 4u);
    EXPECT_EQ(packet.ReadUInt8(), 0x01);

    packet.Grow(50); // never shrinks
    EXPECT_EQ(packet.GetCapacity(), 100u);
    packet.Grow(200);
    EXPECT_EQ(packet.GetGrowCount(), 2u);
    EXPECT_EQ(packet.GetCursor(), packet.GetData() + 5); // re-based at the same offset
    EXPECT_EQ(packet.ReadUInt8(), 0x02);
}

TEST(DataPacketConstructor, PacketsShorterThanTheHeaderHaveNothingToRead) {
    CDataPacketConstructor packet(16);
    // Size minus header would wrap here, as 3 - 4 does in unsigned arithmetic, so the remaining
    // count has to stop at 0.
    for (uint32_t length : {0u, 1u, 3u}) {
        packet.SetData(c_aTenBytes, length);
        EXPECT_EQ(packet.GetRemaining(), 0u);
        EXPECT_THROW(packet.ReadUInt8(), CDataPacketConstructor::Error);
        EXPECT_THROW(packet.ReadBytes(nullptr, 0xFFFFFFFFu), CDataPacketConstructor::Error);
    }
    packet.SetData(nullptr, 10);
    EXPECT_EQ(packet.GetSize(), 0u);
}

TEST(DataPacketConstructor, FixedSizeRecordsAndAnUncountableCapacity) {
    struct SRecord {
        int32_t iId;
        uint16_t usLevel;
        uint8_t aFlags[2];
    };
    unsigned char bytes[4 + 2 * sizeof(SRecord)] = {};
    const SRecord records[2] = {{7, 300, {1, 2}}, {-1, 65535, {3, 4}}};
    memcpy(bytes + 4, records, sizeof records);
    CByteBuffer packet(1024);
    packet.SetData(bytes, sizeof bytes);
    int read = 0;
    // SRecord takes 8 bytes, so the 16 behind the header allow two rounds and leave 0.
    while (packet.CanRead(sizeof(SRecord))) {
        const SRecord r = packet.Read<SRecord>();
        EXPECT_EQ(r.iId, records[read].iId);
        EXPECT_EQ(r.usLevel, records[read].usLevel);
        ++read;
    }
    EXPECT_EQ(read, 2);
    // Adding the header to 0xFFFFFFFE gives 2 in 32 bits; the constructor must refuse instead of
    // allocating that little.
    EXPECT_THROW(CDataPacketConstructor(0xFFFFFFFEu), std::length_error);
}

} // namespace
