// The state record carries the agreed input and the button histories: a
// restore brings both back, and the comparer names what differs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Control/HumanControl.h"
#include "Control/InputDevice.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

namespace {

class HumanControlRecordTest : public MatchFixture {};

TEST_F(HumanControlRecordTest, ARestoreBringsBackTheInputRecordsAndHistoriesButNotTheAllocations) {
    StartMatch();
    StepFrames(5);
    MultiHumanControl.SetIsControlled(1, 1, true);
    MultiHumanControl.SetAllocationNumber(1, 1, 3);
    MultiHumanControl.SetMouseMovement(1, 1, 700, -5);
    MultiHumanControl.SetIsAction3Pressed(1, 1, true);
    // Must follow the setters: it takes the input just given to the slot into the device's mouse
    // accumulator and button history. That is where the one frame of Action3 checked after the
    // restore comes from.
    InputDevice.Update(1, 1);
    uint8_t input[16];
    // Copied because InstArray returns a pointer, and the reset further down changes the bytes of
    // this slot.
    std::memcpy(input, MultiHumanControl.InstArray(1, 1), 16);
    const int32_t mouseX = InputDevice.MouseXAccumulator(1, 1);
    SSnapShot record;
    TakeSnapShot(record);

    MultiHumanControl.ResetPlayerController(1, 1, true);
    // The full reset has already dropped the number 3, and 8 is set in its place. The record was
    // taken with 3, so finding 8 after the restore shows that allocation numbers are left alone.
    MultiHumanControl.SetAllocationNumber(1, 1, 8);
    InputDevice.ResetPlayer(1, 1);
    std::vector<std::string> lines;
    SetSnapShotCompareSink([](const char* l, void* out) { static_cast<std::vector<std::string>*>(out)->push_back(l); },
                           &lines);
    EXPECT_FALSE(CompareWithSnapShot(record));
    // Removed before the restore, since the sink points to a local vector and ASSERT_TRUE may
    // leave the test early.
    SetSnapShotCompareSink(nullptr, nullptr);
    auto has = [&](const std::string& text) {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("MultiHumanControl IsControlled [1][1] false != true"));
    EXPECT_TRUE(has("MultiHumanControl MouseXMovement [1][1] 0 != 700"));
    EXPECT_TRUE(has("MultiHumanControl IsAction3Pressed [1][1] false != true"));
    EXPECT_TRUE(has("[1][1] m_iMouseX 0 != 700"));
    EXPECT_TRUE(has("InputDevice SerialData"));

    ASSERT_TRUE(RestoreSnapShot(record));
    EXPECT_EQ(std::memcmp(MultiHumanControl.InstArray(1, 1), input, 16), 0);
    EXPECT_EQ(InputDevice.MouseXAccumulator(1, 1), mouseX);
    EXPECT_EQ(InputDevice.FramesAction3Down(1, 1, 0), 1);
    EXPECT_EQ(MultiHumanControl.AllocationNumber(1, 1), 8);
    EXPECT_TRUE(CompareWithSnapShot(record));
}

} // namespace
