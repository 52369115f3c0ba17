/*
 * Records network figures of an online match in a ring of samples and draws them as a graph of
 * debug lines. Update does all the work once a frame: it handles the toggle keys, stores a sample
 * when one is due and queues the lines again, whether or not a new sample came. While the graph is
 * hidden nothing is stored, so on reopening it still shows the samples taken before.
 */
#include "Overlay/NetworkGraph/NetworkGraph.h"

#include "Application/Debug/DebugDraw.h"
#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Network/GamePeer/GamePeer.h"
#include "QvSystem/QvInput/QvInput.h"

CNetworkGraph NetworkGraph;

namespace {

// value / full of the graph's height, clamped to it.
float Height(float value, float full, float extra = 0.0f) {
    // The extra is added before clamping: a latency of 250 on a scale of 500 reaches half the
    // height plus 2, and no value leaves the graph.
    const float h = value / full * CNetworkGraph::c_fHeight + extra;
    return h < 0.0f ? 0.0f : (h > CNetworkGraph::c_fHeight ? CNetworkGraph::c_fHeight : h);
}

} // namespace

void CNetworkGraph::Update() {
    if (GameMode != eGameMode_OnlineMatch) return;
    if (QvInput.IsKeyDown(c_uToggleShiftKey) && Game.LastKey() == c_uToggleKey) m_bVisible = !m_bVisible;
    if (!m_bVisible) return;
    if (FrameNumber % c_iSampleFrames == 0) {
        int32_t* sample = m_aaiSamples[m_iRingIndex];
        sample[0] = GamePeer.m_iLatency;
        // The peer keeps no counters for the other two: their deltas are 0.
        sample[1] = 0;
        sample[2] = 0;
        // Remembers the slot just written, since the ring index moves on to the next one, wrapping
        // to 0 after the last.
        m_iLastSample = m_iRingIndex;
        m_iRingIndex = (m_iRingIndex + 1) % c_iNumSamples;
    }
    QueueLines();
}

void CNetworkGraph::QueueLines() const {
    const float base = c_fBaseline;
    // Columns stand in slot order and not by age, so new samples sweep from left to right over the
    // oldest ones.
    for (int32_t i = 0; i < c_iNumSamples; ++i) {
        const float x = c_fLeft + c_fColumnWidth * (float)i;
        const int32_t* s = m_aaiSamples[i];
        // The extra 2 keeps a short bar visible even at zero latency.
        const float latency = Height((float)s[0], 500.0f, 2.0f);
        DebugDraw.AddLine2D({x, base}, {x, base - latency}, c_uLatencyColour);
        DebugDraw.AddLine2D({x, base - latency}, {x + c_fColumnWidth, base - latency}, c_uEdgeColour);
        // The second value is a line joined to the column before it, which the first column does
        // not have.
        if (i > 0) {
            const float x1 = x - c_fColumnWidth;
            DebugDraw.AddLine2D({x1, base - Height((float)m_aaiSamples[i - 1][1], 700.0f)},
                                {x, base - Height((float)s[1], 700.0f)}, c_uSecondColour);
        }
        const float third = Height((float)s[2], 12.0f);
        if (third > 0.0f) DebugDraw.AddLine2D({x, base}, {x, base - third}, c_uThirdColour);
    }
}

// Clears the samples and restarts the ring, but leaves the graph shown or hidden as it was.
void CNetworkGraph::Reset() {
    for (auto& sample : m_aaiSamples)
        for (int32_t& v : sample) v = 0;
    m_iRingIndex = 0;
    m_iLastSample = 0;
}
