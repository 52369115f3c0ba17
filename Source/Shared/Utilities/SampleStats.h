#pragma once
// Running statistics of integer samples.
#include <cstdint>
#include <vector>

class CSampleStats {
public:
    static constexpr int32_t SampleStats_c_iEmptyMinimum = 0x7FFFFFFF;
    static constexpr int32_t SampleStats_c_iEmptyMaximum = 0;

    int AddSample(int value);
    void Reset();
    double GetMean() const;
    // Population form around the mean truncated to an integer; 0 when empty.
    double GetStandardDeviation() const;

    int32_t GetMinimum() const { return m_iMinimum; }
    int32_t GetMaximum() const { return m_iMaximum; }
    int32_t GetTotal() const { return m_iTotal; }
    int GetCount() const { return (int)m_Samples.size(); }
    const std::vector<int32_t>& GetSamples() const { return m_Samples; }

private:
    std::vector<int32_t> m_Samples;
    int32_t m_iMinimum = SampleStats_c_iEmptyMinimum;
    int32_t m_iMaximum = SampleStats_c_iEmptyMaximum;
    int32_t m_iTotal = 0;
};

// Samples taken in some of the frames of a match, with the frames counted.
class CFrameSampleStats : public CSampleStats {
public:
    void CountFrame() { ++m_uiFrames; }
    void SetFrames(uint32_t frames) { m_uiFrames = frames; }
    uint32_t GetFrames() const { return m_uiFrames; }
    // Samples per counted frame, in percent; 0 before any frame.
    double GetSamplePercentage() const;

private:
    uint32_t m_uiFrames = 0;
};
