// The state record carries the agreed input, the button histories and the
// slots' allocation numbers: a restore brings them back, and the comparer
// names what differs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

namespace {

class HumanControlRecordTest : public MatchFixture {};

TEST_F(HumanControlRecordTest, ARestoreBringsBackTheInputRecordsHistoriesAndAllocations) {
    StartMatch();
    StepFrames(5);
    // Gives slot (1, 1) values unlike those of a reset slot, so that each part lost in the record
    // would show.
    MultiHumanControl.SetIsControlled(1, 1, true);
    MultiHumanControl.SetAllocationNumber(1, 1, 3);
    MultiHumanControl.SetMouseMovement(1, 1, 700, -5);
    MultiHumanControl.SetIsAction3Pressed(1, 1, true);
    // Carries the press and the mouse movement into the histories; without it InputDevice would
    // have nothing of this input to record.
    InputDevice.Update(1, 1);
    uint8_t input[16];
    // Copies the 16 bytes of the slot's input, because the reset below overwrites them in place.
    std::memcpy(input, MultiHumanControl.InstArray(1, 1), 16);
    const int32_t mouseX = InputDevice.MouseXAccumulator(1, 1);
    SSnapShot record;
    TakeSnapShot(record);

    // Changes all three parts after the record was taken: the input, the allocation number (8
    // against 3) and the button history. The comparison must name each of them.
    MultiHumanControl.ResetPlayerController(1, 1, true);
    MultiHumanControl.SetAllocationNumber(1, 1, 8);
    InputDevice.ResetPlayer(1, 1);
    // Static so that the text hook, a lambda without captures, can reach it; cleared because it
    // would outlive one run of the test.
    static std::vector<std::string> s_Lines;
    s_Lines.clear();
    SnapShotHistoryServices.DrawDebugText = [](float, float, float, float, uint32_t, const char* text) {
        s_Lines.push_back(text);
    };
    SnapShotHistory.SetCompareDisplayOn(true);
    SnapShotHistory.CompareWithSnapShot(record);
    auto has = [&](const std::string& text) {
        for (const std::string& l : s_Lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("MultiHumanControl IsControlled")) << ::testing::PrintToString(s_Lines);
    EXPECT_TRUE(has("MultiHumanControl MouseXMovement"));
    EXPECT_TRUE(has("MultiHumanControl IsAction3Pressed"));
    EXPECT_TRUE(has("InputDevice"));
    EXPECT_TRUE(has("m_iAllocationNumber"));

    // After the restore the input must match byte for byte, and the one frame that Action3 was
    // down must be back.
    ASSERT_TRUE(RestoreSnapShot(record));
    EXPECT_EQ(std::memcmp(MultiHumanControl.InstArray(1, 1), input, 16), 0);
    EXPECT_EQ(InputDevice.MouseXAccumulator(1, 1), mouseX);
    EXPECT_EQ(InputDevice.FramesAction3Down(1, 1, 0), 1);
    EXPECT_EQ(MultiHumanControl.AllocationNumber(1, 1), 3);
    // The earlier differences are dropped first, so that the OK found can come only from the
    // second comparison.
    s_Lines.clear();
    SnapShotHistory.CompareWithSnapShot(record);
    EXPECT_TRUE(has("<OK>")) << ::testing::PrintToString(s_Lines);
    // Takes the hook away again, so that later comparisons do not write into this test's lines.
    SnapShotHistoryServices.DrawDebugText = nullptr;
}

} // namespace
