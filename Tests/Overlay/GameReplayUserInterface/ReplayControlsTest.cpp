/*
 * Checks the replay panel's logic without creating its widgets: where frames fall on the timeline,
 * the coloured strip and goal lines above it, and which button or key changes the replay's state.
 * The panel reads and writes the global Replay, so the fixture gives it a known replay of 10000
 * frames and restores the old values afterwards. Update takes the current frame, the paused flag
 * and the right mouse button and sets the buttons' flags; UpdateInput then acts on a key or on an
 * earlier Press. Calls that leave the panel go through ReplayPanelNeighbours, which the tests fill
 * with counting lambdas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Game/Message/Replay.h"
#include "Overlay/GameReplayUserInterface/GameReplayUserInterface.h"

namespace {

using UI = CGameReplayUserInterface;

// A global, since the lambda that counts restarts captures nothing. SetUp returns it to zero.
int32_t g_iRestarts = 0;

class ReplayControlsTest : public testing::Test {
protected:
    void SetUp() override {
        // The first eight entries stand in the order of SetPhases' parameters, because TearDown
        // hands them back by index. The marker count and the control state follow as entries 8 and
        // 9.
        const int32_t saved[10] = {Replay.StartFrameNumber,
                                   Replay.EndFrameNumber,
                                   Replay.EnterFirstHalfFrameNumber,
                                   Replay.ExitFirstHalfFrameNumber,
                                   Replay.EnterSecondHalfFrameNumber,
                                   Replay.ExitSecondHalfFrameNumber,
                                   Replay.EnterPenaltiesHalfFrameNumber,
                                   Replay.ExitPenaltiesHalfFrameNumber,
                                   Replay.m_iNumMarkers,
                                   Replay.m_iControlState};
        std::copy(saved, saved + 10, m_Saved);
        SetPhases(1000, 11000, 0, 0, 0, 0, 0, 0);
        Replay.m_iNumMarkers = 0;
        Replay.m_iControlState = CReplay::eControl_Playing;
        g_iRestarts = 0;
        ReplayPanelNeighbours.RestartPlayback = [] { ++g_iRestarts; };
        // Without widgets there is no slider to supply the margins, so they are given here. They
        // leave 384 - 16 = 368 units of the groove for the timeline.
        m_UI.SetEndMargins(8.0f, 8.0f);
    }
    void TearDown() override {
        SetPhases(m_Saved[0], m_Saved[1], m_Saved[2], m_Saved[3], m_Saved[4], m_Saved[5], m_Saved[6], m_Saved[7]);
        Replay.m_iNumMarkers = m_Saved[8];
        Replay.m_iControlState = m_Saved[9];
        ReplayPanelNeighbours = SReplayPanelNeighbours{};
    }
    // A zero for entering or leaving a phase means that the replay did not get that far.
    static void SetPhases(int32_t start, int32_t end, int32_t in1, int32_t out1, int32_t in2, int32_t out2, int32_t inP,
                          int32_t outP) {
        Replay.StartFrameNumber = start;
        Replay.EndFrameNumber = end;
        Replay.EnterFirstHalfFrameNumber = in1;
        Replay.ExitFirstHalfFrameNumber = out1;
        Replay.EnterSecondHalfFrameNumber = in2;
        Replay.ExitSecondHalfFrameNumber = out2;
        Replay.EnterPenaltiesHalfFrameNumber = inP;
        Replay.ExitPenaltiesHalfFrameNumber = outP;
    }
    UI m_UI;
    int32_t m_Saved[10] = {};
};

// The start frame falls at 320 + 8 = 328, the end frame at 696, and frame 6000, halfway through,
// at 512.
TEST_F(ReplayControlsTest, TimelineSpansTheGrooveInsideItsMargins) {
    EXPECT_FLOAT_EQ(m_UI.FrameToTimelineX(1000), 328.0f);
    EXPECT_FLOAT_EQ(m_UI.FrameToTimelineX(11000), 320.0f + 384.0f - 8.0f);
    EXPECT_FLOAT_EQ(m_UI.FrameToTimelineX(6000), 328.0f + 368.0f / 2.0f);
}

// With equal start and end the length is zero, and dividing by it would give infinite or undefined
// positions. The left end is expected instead, for frames before, at and after the single frame
// alike.
TEST_F(ReplayControlsTest, AReplayWithNoLengthSitsAtTheLeftEnd) {
    SetPhases(500, 500, 0, 0, 0, 0, 0, 0);
    for (int32_t frame : {0, 500, 900}) EXPECT_FLOAT_EQ(m_UI.FrameToTimelineX(frame), 328.0f) << frame;
    m_UI.BuildTimeline(); // finite everywhere
    for (int32_t i = 0; i < m_UI.NumStripVertices(); ++i) EXPECT_FLOAT_EQ(m_UI.StripVertex(i).fX, 328.0f);
}

// Red marks the time outside the phases and green the time within them. In the whole match the
// strip is red from 1000 to 2000, green to 5000, red to 6000, green to 9000 and red to 11000. If a
// phase was entered but not left, its green runs to the end of the replay and no red follows.
TEST_F(ReplayControlsTest, PhaseStripColoursEachStretch) {
    struct SRow {
        const char* szName;
        int32_t aPhases[6];
        std::vector<uint32_t> aColours; // one per segment
    } const rows[] = {
        {"never reached the first half", {0, 0, 0, 0, 0, 0}, {UI::c_uRed}},
        {"stopped in the first half", {2000, 0, 0, 0, 0, 0}, {UI::c_uRed, UI::c_uGreen}},
        {"a whole match",
         {2000, 5000, 6000, 9000, 0, 0},
         {UI::c_uRed, UI::c_uGreen, UI::c_uRed, UI::c_uGreen, UI::c_uRed}},
        {"with penalties",
         {2000, 5000, 6000, 9000, 9500, 10500},
         {UI::c_uRed, UI::c_uGreen, UI::c_uRed, UI::c_uGreen, UI::c_uRed, UI::c_uGreen, UI::c_uRed}},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.szName);
        const int32_t* p = row.aPhases;
        SetPhases(1000, 11000, p[0], p[1], p[2], p[3], p[4], p[5]);
        m_UI.BuildTimeline();
        // Each segment has four vertices of its own, even where two segments meet, because the
        // colour changes there. Five segments make 20 vertices.
        ASSERT_EQ(m_UI.NumStripVertices(), 4 * (int32_t)row.aColours.size());
        for (size_t s = 0; s < row.aColours.size(); ++s)
            for (int32_t v = 0; v < 4; ++v) EXPECT_EQ(m_UI.StripVertex(int32_t(4 * s) + v).uColour, row.aColours[s]);
        // Segments join end to end and the last one ends at the end frame.
        for (size_t s = 1; s < row.aColours.size(); ++s)
            EXPECT_FLOAT_EQ(m_UI.StripVertex(int32_t(4 * s)).fX, m_UI.StripVertex(int32_t(4 * s - 3)).fX);
        // Vertex 1 of a segment lies on its right edge. Counting back three from the end reaches
        // it in the last segment: with 20 vertices that is number 17, or 4 * 4 + 1. The joint
        // check above uses the same offset, comparing vertex 4 with vertex 1.
        EXPECT_FLOAT_EQ(m_UI.StripVertex(m_UI.NumStripVertices() - 3).fX, m_UI.FrameToTimelineX(11000));
        EXPECT_FLOAT_EQ(m_UI.StripVertex(0).fY, 724.0f + 16.0f);
        EXPECT_FLOAT_EQ(m_UI.StripVertex(2).fY, 724.0f + 32.0f);
    }
}

// A marker packs two values: the top bit is the team and the rest is the frame. Marker 0 has the
// bit clear and takes team 0's colour. Marker 1 must have the bit removed before its position is
// worked out, or the line would land far outside the timeline. Both lines span the height of the
// strip, 740 to 756.
TEST_F(ReplayControlsTest, GoalLinesTakeTheScorersColour) {
    Replay.m_iNumMarkers = 2;
    Replay.m_auMarkers[0] = 3000;
    Replay.m_auMarkers[1] = 0x80000000u | 8000; // team 1
    m_UI.BuildTimeline();
    ASSERT_EQ(m_UI.NumGoalLines(), 2);
    EXPECT_EQ(m_UI.GoalLine(0).A.uColour, UI::c_auTeamColours[0]);
    EXPECT_EQ(m_UI.GoalLine(1).A.uColour, UI::c_auTeamColours[1]);
    EXPECT_EQ(m_UI.GoalLine(1).B.uColour, UI::c_auTeamColours[1]);
    EXPECT_FLOAT_EQ(m_UI.GoalLine(1).A.fX, m_UI.FrameToTimelineX(8000));
    EXPECT_FLOAT_EQ(m_UI.GoalLine(1).A.fY, 740.0f);
    EXPECT_FLOAT_EQ(m_UI.GoalLine(1).B.fY, 756.0f);
    Replay.m_iNumMarkers = 0;
}

// One key serves both buttons, and just one of the two is visible at a time. UpdateInput changes
// the replay's state, and the following Update brings the visible button into line with it.
TEST_F(ReplayControlsTest, JPlaysAndPausesInTurn) {
    Replay.m_iControlState = CReplay::eControl_Paused;
    m_UI.Update(5000, true, false);
    EXPECT_TRUE(m_UI.Button(UI::eButton_Play).bVisible);
    EXPECT_FALSE(m_UI.Button(UI::eButton_Pause).bVisible);
    m_UI.UpdateInput(74);
    EXPECT_EQ(Replay.m_iControlState, CReplay::eControl_Playing);
    m_UI.Update(5001, false, false);
    EXPECT_FALSE(m_UI.Button(UI::eButton_Play).bVisible);
    EXPECT_TRUE(m_UI.Button(UI::eButton_Pause).bVisible);
    m_UI.UpdateInput(74);
    EXPECT_EQ(Replay.m_iControlState, CReplay::eControl_Paused);
}

// The reverse buttons need at least two frames behind them: they are off at 1001 and on at 1002.
// The forward ones, Play included, go off just at the end frame itself. Restart stays enabled in
// each of these rows.
TEST_F(ReplayControlsTest, EnabledRulesAtTheEnds) {
    struct SRow {
        int32_t iFrame;
        bool bReverse, bForward;
    } const rows[] = {{1001, false, true}, {1002, true, true}, {10999, true, true}, {11000, true, false}};
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.iFrame);
        m_UI.Update(row.iFrame, false, false);
        EXPECT_EQ(m_UI.Button(UI::eButton_FastReverse).bEnabled, row.bReverse);
        EXPECT_EQ(m_UI.Button(UI::eButton_FrameReverse).bEnabled, row.bReverse);
        EXPECT_EQ(m_UI.Button(UI::eButton_Play).bEnabled, row.bForward);
        EXPECT_EQ(m_UI.Button(UI::eButton_FrameAdvance).bEnabled, row.bForward);
        EXPECT_EQ(m_UI.Button(UI::eButton_FastForward).bEnabled, row.bForward);
        EXPECT_TRUE(m_UI.Button(UI::eButton_Restart).bEnabled);
    }
    // At the end the forward keys do nothing.
    Replay.m_iControlState = CReplay::eControl_Paused;
    m_UI.Update(11000, true, false);
    // UpdateInput is given no frame, so it depends on what the last Update left behind. Here that
    // was the end frame, and 76, fast forward, changes nothing.
    m_UI.UpdateInput(76);
    EXPECT_EQ(Replay.m_iControlState, CReplay::eControl_Paused);
}

TEST_F(ReplayControlsTest, RightButtonDeactivatesThePanel) {
    m_UI.Update(5000, false, true);
    for (int32_t b = 0; b < UI::eButton_NumberOf; ++b) EXPECT_FALSE(m_UI.Button(b).bActive) << b;
    // Key 71 would start rewinding, but with the buttons inactive the hot keys are dead too, and
    // the replay goes on playing. The next Update without the right button makes them active
    // again.
    m_UI.UpdateInput(71);
    EXPECT_EQ(Replay.m_iControlState, CReplay::eControl_Playing);
    m_UI.Update(5000, false, false);
    EXPECT_TRUE(m_UI.Button(UI::eButton_Restart).bActive);
}

TEST_F(ReplayControlsTest, TabHidesWhileHotKeysStillAct) {
    ASSERT_TRUE(m_UI.IsShown());
    // One Update in the middle of the replay is enough for the keys below, since the buttons stay
    // enabled until another Update changes them.
    m_UI.Update(5000, false, false);
    m_UI.UpdateInput(UI::c_uKeyTab);
    EXPECT_FALSE(m_UI.IsShown());
    struct SRow {
        uint32_t uKey;
        int32_t iState;
    } const rows[] = {{71, CReplay::eControl_Rewinding},
                      {72, CReplay::eControl_StepBack},
                      {75, CReplay::eControl_StepForward},
                      {76, CReplay::eControl_FastForward}};
    for (const SRow& row : rows) {
        m_UI.UpdateInput(row.uKey);
        EXPECT_EQ(Replay.m_iControlState, row.iState) << row.uKey;
    }
    // Restart goes through the neighbour function and leaves the control state alone, so the fast
    // forward set by the last row still stands when the unused key is tried.
    m_UI.UpdateInput(70);
    EXPECT_EQ(g_iRestarts, 1);
    m_UI.UpdateInput(73); // I is no key of the panel
    EXPECT_EQ(Replay.m_iControlState, CReplay::eControl_FastForward);
    m_UI.UpdateInput(UI::c_uKeyTab);
    EXPECT_TRUE(m_UI.IsShown());
}

// Press just records the request, and a single UpdateInput settles both. Fast forward is the
// outcome although it was pressed first, so the order of the Press calls does not decide.
TEST_F(ReplayControlsTest, LaterPressInAFrameWins) {
    m_UI.Press(UI::eButton_FastForward);
    m_UI.Press(UI::eButton_FastReverse);
    m_UI.UpdateInput(0);
    EXPECT_EQ(Replay.m_iControlState, CReplay::eControl_FastForward);
}

// The blink counts Updates, not time: 30 of 60 are lit. At the end frame, where Play is disabled,
// the counter stands still.
TEST_F(ReplayControlsTest, PausedPlayButtonBlinks) {
    Replay.m_iControlState = CReplay::eControl_Paused;
    int32_t lit = 0;
    for (int32_t i = 0; i < 60; ++i) {
        m_UI.Update(5000, true, false);
        lit += m_UI.IsPlayBlinkLit();
    }
    EXPECT_EQ(lit, 30);
    const int32_t counter = m_UI.BlinkCounter();
    m_UI.Update(11000, true, false); // at the end it stops
    EXPECT_EQ(m_UI.BlinkCounter(), counter);
}

// Comparing two integrity files, the buttons move both files' positions
// instead of the replay, and Play and Pause are off.
TEST_F(ReplayControlsTest, InCompareModeTheButtonsMoveTheComparePositions) {
    // Static, so that lambdas without captures can reach them. They outlive the test body and are
    // therefore cleared first.
    static std::vector<int32_t> s_aMoves;
    static int32_t s_iAligns = 0;
    s_aMoves.clear();
    s_iAligns = 0;
    ReplayPanelNeighbours.IsCompareMode = [] { return true; };
    ReplayPanelNeighbours.StepComparePositions = [](int32_t delta) { s_aMoves.push_back(delta); };
    ReplayPanelNeighbours.AlignCompareFiles = [] { ++s_iAligns; };
    m_UI.Update(5000, false, false);
    EXPECT_FALSE(m_UI.Button(UI::eButton_Play).bEnabled);
    EXPECT_FALSE(m_UI.Button(UI::eButton_Pause).bEnabled);
    EXPECT_TRUE(m_UI.Button(UI::eButton_FastForward).bEnabled);
    for (int32_t b : {UI::eButton_FastReverse, UI::eButton_FrameReverse, UI::eButton_FrameAdvance,
                      UI::eButton_FastForward, UI::eButton_Play, UI::eButton_Restart}) {
        m_UI.Press(b);
        // Handled after each Press, so that the buttons act one by one and the moves come out in
        // the order of the list.
        m_UI.UpdateInput(0);
    }
    // Six presses give four moves, of 100 or 1 in either direction. Play gives none because it is
    // disabled, and Restart aligns the two files instead of restarting the replay.
    EXPECT_EQ(s_aMoves, (std::vector<int32_t>{-100, -1, 1, 100}));
    EXPECT_EQ(s_iAligns, 1);
    EXPECT_EQ(g_iRestarts, 0);
    EXPECT_EQ(Replay.m_iControlState, CReplay::eControl_Playing) << "the replay's state is left alone";
}

// A second is 50 frames and fractions are dropped: 49 frames still read 0:00, and 2999, which is
// 59.98 seconds, reads 0:59. Seconds are padded to two digits, and minutes run on past an hour, so
// 180000 frames give 60:00.
TEST(FormatReplayTimeTest, MinutesAndSeconds) {
    struct SRow {
        int32_t iFrame;
        const char16_t* szText;
    } const rows[] = {{0, u"0:00"},    {49, u"0:00"},   {50, u"0:01"},     {2999, u"0:59"},
                      {3000, u"1:00"}, {3050, u"1:01"}, {30000, u"10:00"}, {180000, u"60:00"}};
    for (const SRow& row : rows) EXPECT_EQ(std::u16string(FormatReplayTime(row.iFrame)), row.szText) << row.iFrame;
}

} // namespace
