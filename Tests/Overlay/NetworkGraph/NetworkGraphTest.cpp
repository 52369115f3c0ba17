#include "Overlay/NetworkGraph/NetworkGraph.h"

#include <gtest/gtest.h>

#include "Application/Debug/DebugDraw.h"
#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Network/GamePeer/GamePeer.h"
#include "QvSystem/QvInput/QvInput.h"

namespace {

class NetworkGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_iMode = GameMode;
        m_iFrame = FrameNumber;
        m_bDebug = DebugDraw.IsEnabled();
        GameMode = eGameMode_OnlineMatch;
        FrameNumber = 1;
        DebugDraw.SetEnabled(true);
        NetworkGraph.Reset();
        NetworkGraph.SetVisible(false);
    }
    void TearDown() override {
        QvInput.m_KeyState[CNetworkGraph::c_uToggleShiftKey] = 0;
        Game.ClearLastKey();
        GamePeer.m_iLatency = 0;
        NetworkGraph.Reset();
        NetworkGraph.SetVisible(false);
        DebugDraw.BeginFrame();
        DebugDraw.SetEnabled(m_bDebug);
        GameMode = m_iMode;
        FrameNumber = m_iFrame;
    }
    // One frame's update with Left Shift held or not and the match's last key.
    static void Frame(bool shift, uint32_t key) {
        DebugDraw.BeginFrame();
        QvInput.m_KeyState[CNetworkGraph::c_uToggleShiftKey] = shift ? 0x80 : 0;
        Game.SetLastKey(key);
        NetworkGraph.Update();
        Game.ClearLastKey();
        ++FrameNumber;
    }

    int32_t m_iMode = 0, m_iFrame = 0;
    bool m_bDebug = false;
};

// Left Shift with G toggles it, in an online match only; either alone does not.
TEST_F(NetworkGraphTest, LeftShiftWithGTogglesItOnlineOnly) {
    const struct {
        int32_t iMode;
        bool bShift;
        uint32_t uKey;
        bool bVisible;
    } steps[] = {
        {eGameMode_OnlineMatch, false, 71, false},   {eGameMode_OnlineMatch, true, 70, false},
        {eGameMode_OnlineMatch, true, 0, false},     {eGameMode_LocalMatch, true, 71, false},
        {eGameMode_ReplayPlayback, true, 71, false}, {eGameMode_OnlineMatch, true, 71, true},
        {eGameMode_OnlineMatch, true, 0, true},      {eGameMode_LocalMatch, true, 71, true},
        {eGameMode_OnlineMatch, true, 71, false},
    };
    int32_t step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(step++);
        GameMode = s.iMode;
        Frame(s.bShift, s.uKey);
        EXPECT_EQ(NetworkGraph.IsVisible(), s.bVisible);
        // Lines only while shown in an online match.
        EXPECT_EQ(DebugDraw.Get2DLineCount() > 0, s.bVisible && s.iMode == eGameMode_OnlineMatch);
    }
}

// Every 25 frames a sample of the latency into the ring, which wraps at 120;
// hidden, nothing is sampled.
TEST_F(NetworkGraphTest, ASampleEveryTwentyFiveFramesIntoARingOf120) {
    GamePeer.m_iLatency = 77;
    FrameNumber = 0;
    for (int32_t i = 0; i < 50; ++i) Frame(false, 0);
    EXPECT_EQ(NetworkGraph.RingIndex(), 0) << "hidden";
    NetworkGraph.SetVisible(true);
    FrameNumber = 1;
    for (int32_t i = 0; i < 24; ++i) Frame(false, 0);
    EXPECT_EQ(NetworkGraph.RingIndex(), 0);
    Frame(false, 0); // frame 25
    EXPECT_EQ(NetworkGraph.RingIndex(), 1);
    EXPECT_EQ(NetworkGraph.LastSample(), 0);
    EXPECT_EQ(NetworkGraph.Sample(0, 0), 77);
    EXPECT_EQ(NetworkGraph.Sample(0, 1), 0);
    EXPECT_EQ(NetworkGraph.Sample(0, 2), 0);
    for (int32_t n = 1; n < CNetworkGraph::c_iNumSamples; ++n) {
        GamePeer.m_iLatency = n;
        for (int32_t i = 0; i < 25; ++i) Frame(false, 0);
    }
    EXPECT_EQ(NetworkGraph.RingIndex(), 0) << "wrapped";
    EXPECT_EQ(NetworkGraph.LastSample(), 119);
    EXPECT_EQ(NetworkGraph.Sample(119, 0), 119);
    GamePeer.m_iLatency = 300;
    for (int32_t i = 0; i < 25; ++i) Frame(false, 0);
    EXPECT_EQ(NetworkGraph.Sample(0, 0), 300);
    EXPECT_EQ(NetworkGraph.RingIndex(), 1);

    NetworkGraph.Reset();
    EXPECT_EQ(NetworkGraph.RingIndex(), 0);
    for (int32_t i = 0; i < CNetworkGraph::c_iNumSamples; ++i) EXPECT_EQ(NetworkGraph.Sample(i, 0), 0);
}

// Column i at 780 + 2i on the baseline 710: the latency's green bar,
// value / 500 of 50 plus 2, clamped to 50, capped in grey; the second value's
// blue line from column to column.
TEST_F(NetworkGraphTest, EachSampleIsAColumnOfLinesClampedToTheGraphsHeight) {
    NetworkGraph.SetVisible(true);
    const int32_t latencies[] = {250, -100, 10000, 0};
    const float heights[] = {27.0f, 0.0f, 50.0f, 2.0f};
    FrameNumber = 25;
    for (int32_t latency : latencies) {
        GamePeer.m_iLatency = latency;
        for (int32_t i = 0; i < 25; ++i) Frame(false, 0);
    }
    // 120 bars, their caps and 119 joins; the third value is 0, drawn as nothing.
    ASSERT_EQ(DebugDraw.Get2DLineCount(), 120 + 120 + 119);
    int32_t bar = 0;
    for (int32_t i = 0; i < DebugDraw.Get2DLineCount(); ++i) {
        const SDebugLine2D& l = DebugDraw.Get2DLine(i);
        if (l.m_uFromColour != CNetworkGraph::c_uLatencyColour) continue;
        const float x = 780.0f + 2.0f * (float)bar;
        SCOPED_TRACE(bar);
        EXPECT_FLOAT_EQ(l.m_vFrom.x, x);
        EXPECT_FLOAT_EQ(l.m_vTo.x, x);
        EXPECT_FLOAT_EQ(l.m_vFrom.y, 710.0f);
        EXPECT_FLOAT_EQ(l.m_vTo.y, 710.0f - (bar < 4 ? heights[bar] : 2.0f));
        // Its cap follows it in grey at the top.
        ASSERT_LT(i + 1, DebugDraw.Get2DLineCount());
        const SDebugLine2D& cap = DebugDraw.Get2DLine(i + 1);
        EXPECT_EQ(cap.m_uFromColour, CNetworkGraph::c_uEdgeColour);
        EXPECT_FLOAT_EQ(cap.m_vFrom.y, l.m_vTo.y);
        ++bar;
    }
    EXPECT_EQ(bar, 120);
    // Debugging off, nothing is queued.
    DebugDraw.SetEnabled(false);
    Frame(false, 0);
    EXPECT_EQ(DebugDraw.Get2DLineCount(), 0);
}

} // namespace
