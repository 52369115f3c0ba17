/*
 * Checks MultiHumanControl, which keeps a 16-byte input record and an allocation number for each
 * of ten slots, two teams of five. Input arrives as messages through SInst::Process or by direct
 * setter calls, and is read back through the getters or as raw bytes. Two sinks collect assert
 * texts and comparison lines in the fixture, so a test can also show that nothing was reported.
 * The last test writes the records to a CRobustSnapshot, compares against it and restores from it;
 * allocation numbers take no part in that.
 */
#include "Control/HumanControl/HumanControl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/Game/Message/Message.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

namespace {

class MultiHumanControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        MultiHumanControl.Reset();
        SetGameAssertSink(
            [](const char* text, void* self) { static_cast<MultiHumanControlTest*>(self)->m_Asserts.push_back(text); },
            this);
        SetSnapShotCompareSink(
            [](const char* line, void* self) { static_cast<MultiHumanControlTest*>(self)->m_Lines.push_back(line); },
            this);
    }
    void TearDown() override {
        // Both sinks hold a pointer to this fixture, and gtest builds a new one for each test, so
        // they must be gone before it is destroyed.
        SetGameAssertSink(nullptr, nullptr);
        SetSnapShotCompareSink(nullptr, nullptr);
        MultiHumanControl.Reset();
    }
    // One message as the dispatcher applies it at its due frame.
    static void Apply(int32_t team, int32_t player, int32_t type, std::vector<uint8_t> data = {}) {
        // Starts all zero, so data bytes the caller leaves out are 0. The size goes in as given,
        // which lets a test send a wrong one.
        CMessage::SInst inst{};
        inst.m_iObjectID = MakeObjectID(team, player);
        inst.m_iDueFrameNumber = 1;
        inst.m_eType = type;
        inst.m_iDataSize = (int32_t)data.size();
        // An empty vector's data() may be null, and memcpy must not be given a null pointer even
        // for zero bytes.
        if (!data.empty()) std::memcpy(inst.m_aData, data.data(), data.size());
        inst.Process();
    }
    static std::vector<uint8_t> Records() {
        // The ten records are copied into 160 bytes, team by team, so the result stays as it was
        // when the control changes later. Slot (t, p) starts at (t * 5 + p) * 16, which is byte
        // 128 for (1, 3).
        std::vector<uint8_t> bytes;
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) {
                const uint8_t* r = MultiHumanControl.InstArray(t, p);
                bytes.insert(bytes.end(), r, r + 16);
            }
        return bytes;
    }

    std::vector<std::string> m_Asserts;
    std::vector<std::string> m_Lines;
};

TEST_F(MultiHumanControlTest, EveryHumanControlMessageSetsItsFieldOfTheAddressedSlotOnly) {
    const CMultiHumanControl& h = MultiHumanControl;
    struct SFlag {
        int32_t iPressed;
        bool (CMultiHumanControl::*pGet)(int32_t, int32_t) const;
    };
    const SFlag flags[] = {
        {CMessage::eType_Action1Pressed, &CMultiHumanControl::IsAction1Pressed},
        {CMessage::eType_Action2Pressed, &CMultiHumanControl::IsAction2Pressed},
        {CMessage::eType_Action3Pressed, &CMultiHumanControl::IsAction3Pressed},
        {CMessage::eType_MoveToPressed, &CMultiHumanControl::IsMoveToPressed},
        {CMessage::eType_SprintPressed, &CMultiHumanControl::IsSprintPressed},
        {CMessage::eType_RequestPassPressed, &CMultiHumanControl::IsRequestPassPressed},
    };
    // The flags are all pressed before the first is released, so they are also held together.
    // Slots (0, 3) and (1, 2) share the player or the team with the addressed one and would show a
    // mixed-up index.
    for (const SFlag& f : flags) {
        Apply(1, 3, f.iPressed);
        EXPECT_TRUE((h.*f.pGet)(1, 3)) << f.iPressed;
        EXPECT_FALSE((h.*f.pGet)(0, 3)) << f.iPressed;
        EXPECT_FALSE((h.*f.pGet)(1, 2)) << f.iPressed;
    }
    for (const SFlag& f : flags) {
        // Each release type directly follows its press type, so adding 1 turns the one into the
        // other.
        Apply(1, 3, f.iPressed + 1);
        EXPECT_FALSE((h.*f.pGet)(1, 3)) << f.iPressed + 1;
    }
    // Bytes (0xF8, 0x08) are -8 and +8: one step left, one forward.
    Apply(1, 3, CMessage::eType_ControllerPosition, {0xF8, 0x08});
    EXPECT_EQ(h.ControllerXPosition(1, 3), -1.0f);
    EXPECT_EQ(h.ControllerYPosition(1, 3), 1.0f);
    // Two little-endian 16-bit values, x and then y: 0xD8, 0xFF is 0xFFD8, which is -40 as a
    // signed number.
    Apply(1, 3, CMessage::eType_MouseMovement, {120, 0, 0xD8, 0xFF}); // (120, -40)
    Apply(1, 3, CMessage::eType_MouseWheelNotches, {0xFE});
    EXPECT_EQ(h.MouseWheelNotches(1, 3), -2);
    // A movement holds until another movement arrives, whatever else comes.
    for (int i = 0; i < 100; ++i) Apply(1, 3, CMessage::eType_SprintPressed + (i & 1));
    EXPECT_EQ(h.MouseXMovement(1, 3), 120);
    EXPECT_EQ(h.MouseYMovement(1, 3), -40);
    // The keep-alive carries nothing.
    const std::vector<uint8_t> before = Records();
    Apply(1, 3, CMessage::eType_ControlsInactive);
    Apply(0, 0, CMessage::eType_ControlsInactive);
    EXPECT_EQ(Records(), before);
    EXPECT_TRUE(m_Asserts.empty());
}

TEST_F(MultiHumanControlTest, AMessageOfTheWrongSizeOrToNoSlotChangesNothing) {
    Apply(0, 1, CMessage::eType_MouseMovement, {1, 0, 2, 0});
    const std::vector<uint8_t> before = Records();
    // Each message is shorter than its type needs: two bytes of four, one of two, none of one. A
    // wrong size is dropped without a report, unlike a bad slot.
    Apply(0, 1, CMessage::eType_MouseMovement, {9, 9});
    Apply(0, 1, CMessage::eType_ControllerPosition, {8});
    Apply(0, 1, CMessage::eType_MouseWheelNotches, {});
    EXPECT_EQ(Records(), before);
    EXPECT_TRUE(m_Asserts.empty());
    // Object id 9 is team 0, player 9: reported, no slot touched.
    CMessage::SInst inst{};
    // Set by hand to name a player out of range. An id has the team in its upper four bits and the
    // player in the lower: 0x09 splits into 0 and 9 as 0x13 does into 1 and 3.
    inst.m_iObjectID = 9;
    inst.m_eType = CMessage::eType_Action1Pressed;
    inst.Process();
    EXPECT_EQ(Records(), before);
    ASSERT_EQ(m_Asserts.size(), 1u);
    EXPECT_NE(m_Asserts[0].find("[CMultiHumanControl::SetIsAction1Pressed] iPlayer = 9 out of range!"),
              std::string::npos);
}

TEST_F(MultiHumanControlTest, BadSlotsAreReportedWithTheOperationsNameAndAnswerNeutrally) {
    MultiHumanControl.SetIsControlled(2, 0, true);
    MultiHumanControl.SetAllocationNumber(0, -1, 7);
    EXPECT_FALSE(MultiHumanControl.IsControlled(-1, 0));
    EXPECT_EQ(MultiHumanControl.AllocationNumber(0, 5), -1);
    // Ones rather than zeros, so that a write landing in some valid slot would show in Records(),
    // which must still be all zero.
    uint8_t ones[16];
    std::memset(ones, 1, sizeof ones);
    MultiHumanControl.SetInstArray(1, 5, ones);
    // Even for a bad slot the result can be read: it points to sixteen zero bytes and is not null.
    const uint8_t* zero = MultiHumanControl.InstArray(3, 3);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(zero[i], 0);
    EXPECT_EQ(Records(), std::vector<uint8_t>(160, 0));
    const char* expected[] = {
        "[CMultiHumanControl::SetIsControlled] iTeam = 2 out of range!",
        "[CMultiHumanControl::SetAllocationNumber] iPlayer = -1 out of range!",
        "[CMultiHumanControl::IsControlled] iTeam = -1 out of range!",
        "[CMultiHumanControl::AllocationNumber] iPlayer = 5 out of range!",
        "[CMultiHumanControl::SetInstArray] iPlayer = 5 out of range!",
        "[CMultiHumanControl::InstArray] iTeam = 3 out of range!",
    };
    // Fatal on purpose, because the loop below indexes m_Asserts up to the expected count.
    ASSERT_EQ(m_Asserts.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NE(m_Asserts[i].find(expected[i]), std::string::npos) << m_Asserts[i];
    EXPECT_NE(m_Asserts.back().find("Source\\Control\\MultiHumanControl"), std::string::npos);
}

TEST_F(MultiHumanControlTest, ResettingAControllerClearsTheInputAndWithAllTheHumanToo) {
    for (bool all : {false, true}) {
        uint8_t record[16];
        // Sixteen different non-zero bytes, so each one cleared or kept can be told apart: byte 14
        // is 0x11 * 15 = 0xFF, and byte 15 is 0x11 * 16 = 0x110, cut to 0x10.
        for (int i = 0; i < 16; ++i) record[i] = (uint8_t)(0x11 * (i + 1));
        MultiHumanControl.SetInstArray(1, 4, record);
        MultiHumanControl.SetAllocationNumber(1, 4, 3);
        // Bytes 2 to 14 are the input and are cleared either way. With all set, byte 0, the
        // controlled flag, is cleared as well and the allocation number goes back to -1.
        MultiHumanControl.ResetPlayerController(1, 4, all);
        const uint8_t* r = MultiHumanControl.InstArray(1, 4);
        EXPECT_EQ(r[0], all ? 0 : 0x11) << all;
        EXPECT_EQ(r[1], 0x22) << all; // reserved
        EXPECT_EQ(r[15], 0x10) << all; // reserved
        for (int i = 2; i < 15; ++i) EXPECT_EQ(r[i], 0) << all << " byte " << i;
        EXPECT_EQ(MultiHumanControl.AllocationNumber(1, 4), all ? -1 : 3);
        EXPECT_EQ(MultiHumanControl.IsControlled(1, 4), !all);
    }
    MultiHumanControl.SetIsControlled(0, 2, true);
    MultiHumanControl.ResetAllPlayerControllers(true);
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            EXPECT_FALSE(MultiHumanControl.IsControlled(t, p));
            EXPECT_EQ(MultiHumanControl.AllocationNumber(t, p), -1);
        }
}

// Records restored from elsewhere are bytes: any non-zero flag is set.
TEST_F(MultiHumanControlTest, ARestoredRecordComesBackWholeAndReadsAnyNonZeroFlagAsSet) {
    // Byte 0 is the controlled flag. Bytes 2 and 3 are mouse x, 0x1234 with the low byte first,
    // and 4 and 5 mouse y, 0xFFCC = -52. Byte 6 is the wheel, 0x81 = -127, and 7 and 8 are the
    // controller, +8 and -8 giving 1 and -1. The button flags fill bytes 9 to 14, where 2, 0x80
    // and 1 must all read as set. Bytes 1 and 15 are reserved but have to come back too.
    uint8_t record[16] = {0x7F, 0xAA, 0x34, 0x12, 0xCC, 0xFF, 0x81, 0x08, 0xF8, 2, 0, 0x80, 0, 0, 1, 0x55};
    MultiHumanControl.SetAllocationNumber(0, 3, 42);
    MultiHumanControl.SetInstArray(0, 3, record);
    EXPECT_EQ(std::memcmp(MultiHumanControl.InstArray(0, 3), record, 16), 0);
    EXPECT_TRUE(MultiHumanControl.IsControlled(0, 3));
    EXPECT_EQ(MultiHumanControl.MouseXMovement(0, 3), 0x1234);
    EXPECT_EQ(MultiHumanControl.MouseYMovement(0, 3), -52);
    EXPECT_EQ(MultiHumanControl.MouseWheelNotches(0, 3), -127);
    EXPECT_EQ(MultiHumanControl.ControllerXPosition(0, 3), 1.0f);
    EXPECT_EQ(MultiHumanControl.ControllerYPosition(0, 3), -1.0f);
    EXPECT_TRUE(MultiHumanControl.IsAction1Pressed(0, 3));
    EXPECT_FALSE(MultiHumanControl.IsAction2Pressed(0, 3));
    EXPECT_TRUE(MultiHumanControl.IsAction3Pressed(0, 3));
    EXPECT_TRUE(MultiHumanControl.IsRequestPassPressed(0, 3));
    EXPECT_EQ(MultiHumanControl.AllocationNumber(0, 3), 42);
}

TEST_F(MultiHumanControlTest, TheStateRecordCarriesTheTenRecordsAndNamesEachDifferingField) {
    Apply(0, 0, CMessage::eType_MouseMovement, {5, 0, 6, 0});
    Apply(1, 4, CMessage::eType_SprintPressed);
    MultiHumanControl.SetIsControlled(1, 4, true);
    MultiHumanControl.SetAllocationNumber(1, 4, 2);
    const std::vector<uint8_t> taken = Records();
    CRobustSnapshot store;
    store.Reset();
    MultiHumanControl.WriteInputRecords(store);
    // Ten records of 16 bytes are 160 bytes, packed four to an int.
    EXPECT_EQ(store.NumInts(), 40);

    // Comparing and restoring both read on from the store's current position, so each pass has to
    // go back to the start first.
    store.ResetReadPosition();
    EXPECT_TRUE(MultiHumanControl.CompareInputRecords(store, ""));
    EXPECT_TRUE(m_Lines.empty());

    Apply(0, 0, CMessage::eType_MouseMovement, {7, 0, 6, 0});
    Apply(1, 4, CMessage::eType_SprintReleased);
    MultiHumanControl.SetIsControlled(1, 4, false);
    MultiHumanControl.SetAllocationNumber(1, 4, 9);
    store.ResetReadPosition();
    EXPECT_FALSE(MultiHumanControl.CompareInputRecords(store, "> "));
    // The live value comes first and the stored one second: x is 7 now and was 5. Mouse y is 6 in
    // both and gives no line, and neither does the allocation number, 9 against 2, since it is not
    // in the store.
    const std::vector<std::string> lines = {
        "> MultiHumanControl MouseXMovement [0][0] 7 != 5",
        "> MultiHumanControl IsControlled [1][4] false != true",
        "> MultiHumanControl IsSprintPressed [1][4] false != true",
    };
    EXPECT_EQ(m_Lines, lines);

    // The restore brings every byte back and leaves the allocation numbers.
    store.ResetReadPosition();
    MultiHumanControl.ReadInputRecords(store);
    EXPECT_EQ(Records(), taken);
    EXPECT_EQ(MultiHumanControl.AllocationNumber(1, 4), 9);
}

} // namespace
