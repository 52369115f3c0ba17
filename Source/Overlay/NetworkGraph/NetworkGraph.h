#pragma once
// The network debug graph of an online match, toggled by Left Shift with G:
// every 25 frames a sample of the game peer's latency (and two counters that
// stay 0 here) goes into a ring of 120, and while shown the ring is queued as
// screen lines on the debug display each frame, one column a sample, in the
// bottom right corner.
#include <cstdint>

class CNetworkGraph {
public:
    static constexpr int32_t c_iNumSamples = 120;
    static constexpr int32_t c_iNumValues = 3;
    static constexpr int32_t c_iSampleFrames = 25;
    static constexpr uint32_t c_uToggleShiftKey = 42, c_uToggleKey = 71; // Left Shift scan code, the match's last key G
    static constexpr float c_fLeft = 780.0f, c_fColumnWidth = 2.0f, c_fBaseline = 710.0f, c_fHeight = 50.0f;
    static constexpr uint32_t c_uLatencyColour = 0xFF00FF00u, c_uEdgeColour = 0xFF808080u;
    static constexpr uint32_t c_uSecondColour = 0xFF0000FFu, c_uThirdColour = 0xFFFF0000u;

    void Update();
    void Reset();
    // The lines of the ring as they stand.
    void QueueLines() const;

    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool visible) { m_bVisible = visible; }
    int32_t RingIndex() const { return m_iRingIndex; }
    int32_t LastSample() const { return m_iLastSample; }
    int32_t Sample(int32_t index, int32_t value) const { return m_aaiSamples[index][value]; }

private:
    int32_t m_aaiSamples[c_iNumSamples][c_iNumValues] = {};
    int32_t m_iRingIndex = 0;
    int32_t m_iLastSample = 0;
    bool m_bVisible = false;
};

extern CNetworkGraph NetworkGraph;
