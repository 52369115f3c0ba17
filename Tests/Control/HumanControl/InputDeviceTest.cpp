/*
 * Feeds InputDevice with agreed input set in MultiHumanControl and checks what it makes of it:
 * press lengths, releases, used presses, the mouse accumulator and directions. An update takes the
 * slot's current input into its history, so the input has to be set before it. Directions and the
 * mouse turn are checked without an update after the input is set. The last test sends the
 * histories through a snapshot store and back. Both singletons are reset around each test, because
 * histories would otherwise carry over.
 */
#include "Control/HumanControl/InputDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Control/HumanControl/ControlNeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

namespace {

// The team whose directions are turned around, or -1 for neither; the IsReversedTeam hook reads it
// at each call, so a test can switch it at will.
int32_t g_iReversedTeam = -1;

class InputDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        MultiHumanControl.Reset();
        InputDevice.ResetAll();
        g_iReversedTeam = -1;
        ControlNeighbours.IsReversedTeam = [](int32_t team) { return team == g_iReversedTeam; };
    }
    void TearDown() override {
        ControlNeighbours.IsReversedTeam = nullptr;
        MultiHumanControl.Reset();
        InputDevice.ResetAll();
    }
    // Frames of Action1 for slot (0, 2): 1 down, 0 up.
    static void Play(const char* frames) {
        // One character is one frame. The history goes on from the last call, so several calls in
        // a row play one continuous sequence.
        for (const char* f = frames; *f; ++f) {
            MultiHumanControl.SetIsAction1Pressed(0, 2, *f == '1');
            InputDevice.Update(0, 2);
        }
    }
};

TEST_F(InputDeviceTest, AfterAResetNoButtonCountsAsJustReleased) {
    // The up counts start at 999, far from the 1 of a fresh release, so the first frames after a
    // reset are not taken for the end of a press.
    const CInputDevice::SInst& s = InputDevice.Inst(0, 2);
    EXPECT_EQ(s.m_iNumFramesActionButton1Up, 999);
    EXPECT_EQ(s.m_ePlayerStatusWhenButtonPressed, 2);
    Play("000");
    EXPECT_FALSE(InputDevice.IsAction1JustReleased(0, 2));
    EXPECT_EQ(InputDevice.LastPressLengthAction1(0, 2, 0), 0);
}

TEST_F(InputDeviceTest, PressesGiveTheirLengthsAndOneJustReleasedFrame) {
    struct SCase {
        const char* szFrames;
        bool bJustReleased;
        int32_t iDown, iLastPress;
    };
    // The release shows on the first frame up and is gone on the second. A press still held has no
    // last length yet (0111 gives 0), while in 11011 the length 2 of the first press stays
    // readable during the second.
    const SCase cases[] = {
        {"10", true, 0, 1}, // a one-frame press, seen on the next frame
        {"100", false, 0, 1}, // only on the frame of release
        {"1110", true, 0, 3}, {"0111", false, 3, 0}, {"11011", false, 2, 2},
    };
    for (const SCase& c : cases) {
        InputDevice.ResetAll();
        Play(c.szFrames);
        EXPECT_EQ(InputDevice.IsAction1JustReleased(0, 2), c.bJustReleased) << c.szFrames;
        EXPECT_EQ(InputDevice.FramesAction1Down(0, 2, 0), c.iDown) << c.szFrames;
        EXPECT_EQ(InputDevice.LastPressLengthAction1(0, 2, 0), c.iLastPress) << c.szFrames;
    }
    // Held twelve frames: more than nine past the first two.
    InputDevice.ResetAll();
    Play("111111111111");
    // The third argument is the number of frames to leave out: 12 - 2 = 10. Leaving out more than
    // were held gives 0, not a negative number.
    EXPECT_EQ(InputDevice.FramesAction1Down(0, 2, 2), 10);
    EXPECT_EQ(InputDevice.FramesAction1Down(0, 2, 20), 0);
}

TEST_F(InputDeviceTest, AUsedPressStaysUsedUntilTheThirdFrameUp) {
    struct SCase {
        const char* szAfterRelease; // frames after the release frame
        bool bInUseAfter;
    };
    // The release frame itself is the first frame up, so "00" reaches the third and frees the
    // button. In "01" the new press comes after only two, and so it still counts as used.
    const SCase cases[] = {
        {"", true}, {"0", true}, {"00", false}, {"01", true}, {"001", false},
    };
    for (const SCase& c : cases) {
        InputDevice.ResetAll();
        Play("11");
        InputDevice.MarkAction1InUse(0, 2);
        EXPECT_FALSE(InputDevice.IsAction1PressedNotInUse(0, 2));
        // The 1 carries on the press already marked, and the 0 is its release. This shows that the
        // mark outlives further frames of holding.
        Play("10"); // released
        EXPECT_FALSE(InputDevice.IsAction1JustReleased(0, 2)) << "the used press triggers no release";
        Play(c.szAfterRelease);
        EXPECT_EQ(InputDevice.Inst(0, 2).m_bIsUsingB1, c.bInUseAfter) << c.szAfterRelease;
    }
}

TEST_F(InputDeviceTest, TheMouseAccumulatorStopsAtAThousand) {
    MultiHumanControl.SetMouseMovement(1, 1, 600, 0);
    InputDevice.Update(1, 1);
    // The same 600 is added twice: 1200 is cut to 1000. The large negative movement afterwards
    // must stop at -1000 in the same way.
    InputDevice.Update(1, 1);
    EXPECT_EQ(InputDevice.MouseXAccumulator(1, 1), 1000);
    MultiHumanControl.SetMouseMovement(1, 1, -32767, 0);
    InputDevice.Update(1, 1);
    EXPECT_EQ(InputDevice.MouseXAccumulator(1, 1), -1000);
}

TEST_F(InputDeviceTest, DirectionsHaveADeadZoneAndTurnAroundForAReversedTeam) {
    struct SCase {
        int8_t cX, cY;
        bool bReversed;
        bool bForward, bBackward, bLeft, bRight;
    };
    // Reversal turns both axes: (8, -8), which is right and backward, becomes left and forward.
    // The centre stays without a direction either way.
    const SCase cases[] = {
        {0, 8, false, true, false, false, false},  {0, -8, false, false, true, false, false},
        {-8, 0, false, false, false, true, false}, {8, 0, false, false, false, false, true},
        {0, 8, true, false, true, false, false},   {8, -8, true, true, false, true, false},
        {0, 0, false, false, false, false, false}, {0, 0, true, false, false, false, false},
    };
    for (const SCase& c : cases) {
        g_iReversedTeam = c.bReversed ? 1 : -1;
        MultiHumanControl.SetControllerPosition(1, 0, c.cX, c.cY);
        EXPECT_EQ(InputDevice.IsForwardPressed(1, 0), c.bForward) << (int)c.cX << "," << (int)c.cY << c.bReversed;
        EXPECT_EQ(InputDevice.IsBackwardPressed(1, 0), c.bBackward) << (int)c.cX << "," << (int)c.cY << c.bReversed;
        EXPECT_EQ(InputDevice.IsLeftPressed(1, 0), c.bLeft) << (int)c.cX << "," << (int)c.cY << c.bReversed;
        EXPECT_EQ(InputDevice.IsRightPressed(1, 0), c.bRight) << (int)c.cX << "," << (int)c.cY << c.bReversed;
        EXPECT_EQ(InputDevice.IsDirectionPressed(1, 0), c.bForward || c.bBackward || c.bLeft || c.bRight);
        // Team 0 is never reversed here.
        MultiHumanControl.SetControllerPosition(0, 0, c.cX, c.cY);
        EXPECT_EQ(InputDevice.IsForwardPressed(0, 0), c.cY > 0);
    }
    // A byte of 0 .. 0 reads inside the dead zone; one step (0.125) outside it.
    MultiHumanControl.SetControllerPosition(0, 1, 0, 1);
    // The loop's last case left team 1 reversed, and the first turn angle below is expected
    // unreversed.
    g_iReversedTeam = -1;
    EXPECT_TRUE(InputDevice.IsForwardPressed(0, 1));

    MultiHumanControl.SetMouseMovement(1, 0, 1000, 0);
    // 1000 units of mouse movement turn by 0.04; reversing the team changes the sign and not the
    // size.
    EXPECT_FLOAT_EQ(InputDevice.MouseTurnAngle(1, 0), 0.04f);
    g_iReversedTeam = 1;
    EXPECT_FLOAT_EQ(InputDevice.MouseTurnAngle(1, 0), -0.04f);
}

TEST_F(InputDeviceTest, TheHistoriesTravelInTheRecordAndEachDifferenceIsNamedWithItsSlot) {
    Play("1110");
    InputDevice.MarkAction3InUse(1, 4);
    CRobustSnapshot store;
    store.Reset();
    InputDevice.WriteAll(store);
    // Ten slots with 11 ints and 3 flags each. A field added to the history without changing these
    // numbers fails here.
    EXPECT_EQ(store.NumInts(), 110);
    EXPECT_EQ(store.NumBools(), 30);
    // A copy, not a reference, since the slot itself is changed before the restore is checked
    // against it.
    const CInputDevice::SInst saved = InputDevice.Inst(0, 2);

    std::vector<std::string> lines;
    SetSnapShotCompareSink(
        [](const char* line, void* out) { static_cast<std::vector<std::string>*>(out)->push_back(line); }, &lines);
    store.ResetReadPosition();
    EXPECT_TRUE(InputDevice.CompareAll(store));
    // Changes the live state after the record: one more frame for slot (0, 2) and a reset that
    // drops the used mark of slot (1, 4).
    Play("1");
    InputDevice.ResetPlayer(1, 4);
    store.ResetReadPosition();
    EXPECT_FALSE(InputDevice.CompareAll(store));
    // The sink holds the address of a local vector, so it is removed before the vector goes away.
    SetSnapShotCompareSink(nullptr, nullptr);
    // The live value comes first, then the recorded one. Buttons 2 and 3 were never pressed: 999
    // and four frames make the recorded 1003, and the fifth frame makes 1004. The last press
    // length is still 3 on both sides and gives no line.
    const std::vector<std::string> expected = {
        "[0][2] m_iAccumulatedFramesActionButton1Down 1 != 0",
        "[0][2] m_iNumFramesActionButton1Up 0 != 1",
        "[0][2] m_iNumFramesActionButton2Up 1004 != 1003",
        "[0][2] m_iNumFramesActionButton3Up 1004 != 1003",
        "[1][4] m_bIsUsingB3 false != true",
    };
    EXPECT_EQ(lines, expected);

    // The failed comparison has moved the read position to the end, so the store is rewound before
    // the histories are restored.
    store.ResetReadPosition();
    InputDevice.ReadAll(store);
    EXPECT_EQ(InputDevice.Inst(0, 2).m_iNumFramesActionButton1Up, saved.m_iNumFramesActionButton1Up);
    EXPECT_EQ(InputDevice.Inst(0, 2).m_iLastFramesDownActionButton1, 3);
    EXPECT_TRUE(InputDevice.Inst(1, 4).m_bIsUsingB3);
}

} // namespace
