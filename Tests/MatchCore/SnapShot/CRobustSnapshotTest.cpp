#include "MatchCore/SnapShot/CRobustSnapshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MatchCore/MatchState/GameAssert.h"
#include "QvSystem/QvMaths/QvMaths.h"
#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

namespace {

// Captures assertion reports and compare lines for the test's life.
class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetGameAssertSink([](const char* text, void* self) { static_cast<SnapshotTest*>(self)->asserts.push_back(text); },
                          this);
        SetSnapShotCompareSink(
            [](const char* line, void* self) { static_cast<SnapshotTest*>(self)->lines.push_back(line); }, this);
    }
    void TearDown() override {
        SetGameAssertSink(nullptr, nullptr);
        SetSnapShotCompareSink(nullptr, nullptr);
    }

    std::vector<std::string> asserts;
    std::vector<std::string> lines;
};

// A small module of each kind of member, written in one fixed order.
struct CTestModule : ISnapshotObject {
    int32_t m_iScore = 0;
    int32_t m_iFrames = 0;
    float m_fSpeed = 0.0f;
    QvVec3 m_vPos = {0.0f, 0.0f, 0.0f};
    bool m_bIsActive = false;
    bool m_bHasBall = false;

    void Reset() override { *this = CTestModule(); }
    void Write(CRobustSnapshot& s) override {
        s.WriteInt(m_iScore);
        s.WriteInt(m_iFrames);
        s.WriteFloat(m_fSpeed);
        s.WriteVec3(m_vPos.x, m_vPos.y, m_vPos.z);
        s.WriteBool(m_bIsActive);
        s.WriteBool(m_bHasBall);
    }
    void Read(CRobustSnapshot& s) override {
        s.ReadInt(m_iScore);
        s.ReadInt(m_iFrames);
        s.ReadFloat(m_fSpeed);
        s.ReadVec3(m_vPos);
        s.ReadBool(m_bIsActive);
        s.ReadBool(m_bHasBall);
    }
    bool Compare(CRobustSnapshot& s, const char* prefix) override {
        bool same = CompareSnapShotInt(s, m_iScore, prefix, "m_iScore: ");
        same = CompareSnapShotInt(s, m_iFrames, prefix, "m_iFrames: ") && same;
        same = CompareSnapShotFloat(s, m_fSpeed, prefix, "m_fSpeed: ") && same;
        same = CompareSnapShotFloat(s, m_vPos.x, prefix, "m_vPos.x: ") && same;
        same = CompareSnapShotFloat(s, m_vPos.y, prefix, "m_vPos.y: ") && same;
        same = CompareSnapShotFloat(s, m_vPos.z, prefix, "m_vPos.z: ") && same;
        same = CompareSnapShotBool(s, m_bIsActive, prefix, "m_bIsActive: ") && same;
        same = CompareSnapShotBool(s, m_bHasBall, prefix, "m_bHasBall: ") && same;
        return same;
    }
};

CTestModule SampleModule() {
    CTestModule m;
    m.m_iScore = 3;
    m.m_iFrames = -17;
    m.m_fSpeed = 1.5f;
    m.m_vPos = {100.25f, -50.5f, 24.0f};
    m.m_bIsActive = true;
    m.m_bHasBall = false;
    return m;
}

TEST_F(SnapshotTest, RoundTripWriteResetReadRestoresEveryMember) {
    auto store = std::make_unique<CRobustSnapshot>();
    CTestModule written = SampleModule();
    written.Write(*store);
    EXPECT_EQ(store->NumInts(), 2);
    EXPECT_EQ(store->NumFloats(), 4);
    EXPECT_EQ(store->NumBools(), 2);

    store->ResetReadPosition();
    CTestModule read;
    read.Read(*store);
    EXPECT_EQ(read.m_iScore, 3);
    EXPECT_EQ(read.m_iFrames, -17);
    EXPECT_EQ(read.m_fSpeed, 1.5f);
    EXPECT_TRUE(read.m_vPos == (QvVec3{100.25f, -50.5f, 24.0f}));
    EXPECT_TRUE(read.m_bIsActive);
    EXPECT_FALSE(read.m_bHasBall);
    EXPECT_EQ(store->NumInts(), 2) << "reading leaves the counts alone";

    store->ResetReadPosition();
    EXPECT_TRUE(read.Compare(*store, ""));
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(asserts.empty());
}

TEST_F(SnapshotTest, CompareOfStoresDifferingInOneIntFloatAndBoolPrintsExactlyThoseLines) {
    auto a = std::make_unique<CRobustSnapshot>();
    auto b = std::make_unique<CRobustSnapshot>();
    CTestModule m = SampleModule();
    m.Write(*a);
    m.m_iFrames = 250;
    m.m_vPos.y = 2.0f / 3.0f;
    m.m_bHasBall = true;
    m.Write(*b);

    CTestModule current;
    a->ResetReadPosition();
    current.Read(*a);
    b->ResetReadPosition();
    EXPECT_FALSE(current.Compare(*b, ""));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "m_iFrames: -17 != 250",
                         "m_vPos.y: -50.500 != 0.667",
                         "m_bHasBall: false != true",
                     }));

    // The prefix goes in front of each label.
    lines.clear();
    b->ResetReadPosition();
    EXPECT_FALSE(current.Compare(*b, "Test "));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Test m_iFrames: -17 != 250");
}

TEST_F(SnapshotTest, CompareKeepsReadingAfterADifferenceSoTheNextModuleStaysInStep) {
    auto store = std::make_unique<CRobustSnapshot>();
    CTestModule first = SampleModule();
    CTestModule second = SampleModule();
    second.m_iScore = 9;
    first.Write(*store);
    second.Write(*store);

    first.m_iScore = 4; // differs in its first member only
    store->ResetReadPosition();
    EXPECT_FALSE(first.Compare(*store, ""));
    EXPECT_TRUE(second.Compare(*store, ""));
    EXPECT_EQ(lines, (std::vector<std::string>{"m_iScore: 4 != 3"}));
}

TEST_F(SnapshotTest, FloatCompareSeesBitsAsTheChecksumDoes) {
    auto store = std::make_unique<CRobustSnapshot>();
    store->WriteFloat(0.0f);
    store->WriteFloat(1.0f);
    store->ResetReadPosition();
    EXPECT_FALSE(CompareSnapShotFloat(*store, -0.0f, nullptr, "a: "));
    EXPECT_TRUE(CompareSnapShotFloat(*store, 1.0f, nullptr, "b: "));
    EXPECT_EQ(lines, (std::vector<std::string>{"a: -0.000 != 0.000"}));
}

TEST_F(SnapshotTest, ByteImageHasTheStoredLayout) {
    auto store = std::make_unique<CRobustSnapshot>();
    store->WriteInt(0x01020304);
    store->WriteFloat(1.0f);
    store->WriteFloat(-2.0f);
    store->WriteBool(true);
    store->WriteBool(false);
    store->WriteBool(true);

    unsigned char image[sizeof(CRobustSnapshot)];
    static_assert(sizeof(image) == 4324);
    std::memcpy(image, store.get(), sizeof(image));
    auto word = [&](size_t offset) {
        return uint32_t(image[offset]) | uint32_t(image[offset + 1]) << 8 | uint32_t(image[offset + 2]) << 16 |
               uint32_t(image[offset + 3]) << 24;
    };
    EXPECT_EQ(word(0), 0x01020304u);
    EXPECT_EQ(word(4), uint32_t(-999999)) << "unwritten slots hold the fill value";
    EXPECT_EQ(word(2000), 1u);                      // int position
    EXPECT_EQ(word(2004), 1u);                      // int count
    EXPECT_EQ(word(2008), 0x3F800000u);             // 1.0f
    EXPECT_EQ(word(2012), 0xC0000000u);             // -2.0f
    EXPECT_EQ(word(2016), 0xC97423F0u);             // -999999.0f
    EXPECT_EQ(word(4008), 2u);
    EXPECT_EQ(word(4012), 2u);
    EXPECT_EQ(image[4016], 1);
    EXPECT_EQ(image[4017], 0);
    EXPECT_EQ(image[4018], 1);
    EXPECT_EQ(image[4019], 0);
    EXPECT_EQ(word(4316), 3u);
    EXPECT_EQ(word(4320), 3u);

    // A copy of the image is a working store.
    auto copy = std::make_unique<CRobustSnapshot>();
    std::memcpy(static_cast<void*>(copy.get()), image, sizeof(image));
    copy->ResetReadPosition();
    int32_t i = 0;
    copy->ReadInt(i);
    EXPECT_EQ(i, 0x01020304);
}

TEST_F(SnapshotTest, FreshStoreDeliversFillValuesAndReportsOnlyReadsPastTheCount) {
    auto store = std::make_unique<CRobustSnapshot>();
    store->ResetReadPosition();
    int32_t i = 0;
    float f = 0.0f;
    bool b = true;
    store->ReadInt(i);
    store->ReadFloat(f);
    store->ReadBool(b);
    EXPECT_EQ(i, -999999);
    EXPECT_EQ(f, -999999.0f);
    EXPECT_FALSE(b);
    EXPECT_TRUE(asserts.empty()) << "position 0 is not greater than count 0";

    store->ReadInt(i);
    store->ReadFloat(f);
    store->ReadBool(b);
    EXPECT_EQ(i, -999999) << "a reported read still delivers the slot";
    ASSERT_EQ(asserts.size(), 3u);
    EXPECT_NE(asserts[0].find("File: Source\\SnapShot\\CRobustSnapshot Line: "), std::string::npos);
    EXPECT_NE(asserts[0].find(" DebugInfo: CRobustSnapshot reading sint32 data beyond end of allocated memory!"),
              std::string::npos);
    EXPECT_NE(asserts[1].find("CRobustSnapshot reading Float data beyond end of allocated memory!"), std::string::npos);
    EXPECT_NE(asserts[2].find("CRobustSnapshot reading Bool data beyond end of allocated memory!"), std::string::npos);
}

TEST_F(SnapshotTest, ReadingOnePastTheLastWrittenValueIsNotReportedTwoPastIs) {
    auto store = std::make_unique<CRobustSnapshot>();
    store->WriteInt(1);
    store->WriteInt(2);
    store->ResetReadPosition();
    int32_t v = 0;
    store->ReadInt(v);
    store->ReadInt(v);
    store->ReadInt(v); // position 2 == count 2
    EXPECT_TRUE(asserts.empty());
    store->ReadInt(v); // position 3 > count 2
    EXPECT_EQ(asserts.size(), 1u);
}

TEST_F(SnapshotTest, ResetKeepsTheOlderRecordsSlotsPastTheNewCount) {
    auto store = std::make_unique<CRobustSnapshot>();
    for (int32_t v : {10, 20, 30}) store->WriteInt(v);
    store->WriteBool(true);
    store->Reset();
    EXPECT_EQ(store->NumInts(), 0);
    store->WriteInt(11);
    store->ResetReadPosition();
    int32_t a = 0, b = 0, c = 0;
    bool flag = false;
    store->ReadInt(a);
    store->ReadInt(b);
    store->ReadInt(c);
    store->ReadBool(flag);
    EXPECT_EQ(a, 11);
    EXPECT_EQ(b, 20);
    EXPECT_EQ(c, 30);
    EXPECT_TRUE(flag);

    store->Clear();
    store->ResetReadPosition();
    store->ReadInt(a);
    EXPECT_EQ(a, -999999);
}

TEST_F(SnapshotTest, VectorOfTwoReadAsThreeShiftsEveryLaterFloat) {
    auto store = std::make_unique<CRobustSnapshot>();
    store->WriteVec2(1.0f, 2.0f);
    store->WriteFloat(7.0f);
    store->ResetReadPosition();
    QvVec3 v = {9.0f, 9.0f, 9.0f};
    store->ReadVec3(v);
    EXPECT_TRUE(v == (QvVec3{1.0f, 2.0f, 7.0f}));

    store->ResetReadPosition();
    store->ReadVec2(v);
    EXPECT_TRUE(v == (QvVec3{1.0f, 2.0f, 0.0f})) << "the two-float read sets z to 0";
    float next = 0.0f;
    store->ReadFloat(next);
    EXPECT_EQ(next, 7.0f);
}

TEST_F(SnapshotTest, EndMarkerIsAFloatThenAnInt) {
    auto store = std::make_unique<CRobustSnapshot>();
    store->WriteEndMarker();
    EXPECT_EQ(store->NumFloats(), 1);
    EXPECT_EQ(store->NumInts(), 1);
    store->ResetReadPosition();
    EXPECT_TRUE(store->ReadEndMarker());

    auto other = std::make_unique<CRobustSnapshot>();
    other->WriteFloat(-123456.0f);
    other->WriteInt(123457);
    other->ResetReadPosition();
    EXPECT_FALSE(other->ReadEndMarker());
}

struct SOverflowCase {
    const char* szType;
    int iBound;
    void (*Write)(CRobustSnapshot&);
    void (*Read)(CRobustSnapshot&, bool& targetUnchanged);
    int32_t (*Count)(const CRobustSnapshot&);
    const char* szWriteMessage;
    const char* szWriteError;
    const char* szReadError;
};

const SOverflowCase c_OverflowCases[] = {
    {"int", 500, [](CRobustSnapshot& s) { s.WriteInt(5); },
     [](CRobustSnapshot& s, bool& same) {
         int32_t v = 77;
         try {
             s.ReadInt(v);
         } catch (...) {
             same = v == 77;
             throw;
         }
     },
     [](const CRobustSnapshot& s) { return s.NumInts(); },
     "CRobustSnapshot writing sint32 data beyond end of allocated memory!",
     "<CRobustSnapshot>: Attempting to write int data beyond end of allocated memory",
     "<CRobustSnapshot>: Attempting to read int data beyond end of allocated memory"},
    {"float", 500, [](CRobustSnapshot& s) { s.WriteFloat(5.0f); },
     [](CRobustSnapshot& s, bool& same) {
         float v = 77.0f;
         try {
             s.ReadFloat(v);
         } catch (...) {
             same = v == 77.0f;
             throw;
         }
     },
     [](const CRobustSnapshot& s) { return s.NumFloats(); },
     "CRobustSnapshot writing float data beyond end of allocated memory!",
     "<CRobustSnapshot>: Attempting to write float data beyond end of allocated memory",
     "<CRobustSnapshot>: Attempting to read float data beyond end of allocated memory"},
    {"bool", 300, [](CRobustSnapshot& s) { s.WriteBool(true); },
     [](CRobustSnapshot& s, bool& same) {
         bool v = false;
         try {
             s.ReadBool(v);
         } catch (...) {
             same = !v;
             throw;
         }
     },
     [](const CRobustSnapshot& s) { return s.NumBools(); },
     "CRobustSnapshot writing bool data beyond end of allocated memory!",
     "<CRobustSnapshot>: Attempting to write bool data beyond end of allocated memory",
     "<CRobustSnapshot>: Attempting to read bool data beyond end of allocated memory"},
};

TEST_F(SnapshotTest, OverflowOfEachTypeReportsThrowsAndStoresNothing) {
    for (const SOverflowCase& c : c_OverflowCases) {
        SCOPED_TRACE(c.szType);
        asserts.clear();
        auto store = std::make_unique<CRobustSnapshot>();
        for (int n = 0; n < c.iBound; ++n) c.Write(*store);
        EXPECT_TRUE(asserts.empty());
        EXPECT_EQ(c.Count(*store), c.iBound);

        try {
            c.Write(*store);
            ADD_FAILURE() << "write past the bound did not throw";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.szWriteError);
        }
        EXPECT_EQ(c.Count(*store), c.iBound) << "count unchanged";
        ASSERT_EQ(asserts.size(), 1u);
        EXPECT_NE(asserts[0].find(std::string(" DebugInfo: ") + c.szWriteMessage), std::string::npos);

        // The whole record reads back; the next read is past the bound.
        store->ResetReadPosition();
        bool same = false;
        for (int n = 0; n < c.iBound; ++n) c.Read(*store, same);
        asserts.clear();
        try {
            c.Read(*store, same);
            ADD_FAILURE() << "read past the bound did not throw";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.szReadError);
        }
        EXPECT_TRUE(same) << "target left unchanged";
        EXPECT_EQ(asserts.size(), 1u);

        // After the failed write the store still takes a fresh record.
        store->Reset();
        EXPECT_NO_THROW(c.Write(*store));
    }
}

TEST_F(SnapshotTest, DamagedImageWithNegativePositionsThrowsInsteadOfIndexing) {
    auto store = std::make_unique<CRobustSnapshot>();
    unsigned char image[sizeof(CRobustSnapshot)];
    std::memcpy(image, store.get(), sizeof(image));
    const int32_t negative = -3;
    for (size_t offset : {size_t(2000), size_t(4008), size_t(4316)}) std::memcpy(image + offset, &negative, 4);
    std::memcpy(static_cast<void*>(store.get()), image, sizeof(image));

    int32_t i = 0;
    float f = 0.0f;
    bool b = false;
    EXPECT_THROW(store->WriteInt(1), std::runtime_error);
    EXPECT_THROW(store->WriteFloat(1.0f), std::runtime_error);
    EXPECT_THROW(store->WriteBool(true), std::runtime_error);
    EXPECT_THROW(store->ReadInt(i), std::runtime_error);
    EXPECT_THROW(store->ReadFloat(f), std::runtime_error);
    EXPECT_THROW(store->ReadBool(b), std::runtime_error);
}

TEST_F(SnapshotTest, BoolByteOtherThanZeroOrOneReadsAsTrue) {
    auto store = std::make_unique<CRobustSnapshot>();
    store->WriteBool(false);
    unsigned char image[sizeof(CRobustSnapshot)];
    std::memcpy(image, store.get(), sizeof(image));
    image[4016] = 0x7F;
    std::memcpy(static_cast<void*>(store.get()), image, sizeof(image));
    store->ResetReadPosition();
    bool b = false;
    store->ReadBool(b);
    EXPECT_TRUE(b);
}

} // namespace
