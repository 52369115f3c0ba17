/*
 * Stores each integer sample while keeping the minimum, maximum and 32-bit total current; mean and
 * deviation are worked out from the stored list at each call.
 */
#include "Shared/Utilities/SampleStats.h"

#include <cmath>

int CSampleStats::AddSample(int value) {
    // The first sample sets both bounds, so all-negative samples get a true maximum.
    if (m_Samples.empty() || value > m_iMaximum) m_iMaximum = value;
    // Needs no test for the first sample, as the empty minimum is the largest int32_t.
    if (value < m_iMinimum) m_iMinimum = value;
    m_iTotal = (int32_t)((uint32_t)m_iTotal + (uint32_t)value); // wraps instead of overflowing
    m_Samples.push_back(value);
    return value;
}

void CSampleStats::Reset() {
    m_Samples.clear();
    m_iMinimum = SampleStats_c_iEmptyMinimum;
    m_iMaximum = SampleStats_c_iEmptyMaximum;
    m_iTotal = 0;
}

double CSampleStats::GetMean() const {
    if (m_Samples.empty()) return 0.0;
    // Summed afresh in double because m_iTotal may have wrapped.
    double sum = 0.0;
    for (int32_t s : m_Samples) sum += (double)s;
    return sum / (double)m_Samples.size();
}

double CSampleStats::GetStandardDeviation() const {
    if (m_Samples.empty()) return 0.0;
    // Samples 1 and 2 have mean 1.5, cut to 1, so the result is sqrt(0.5), about 0.707, not 0.5.
    const double mean = std::trunc(GetMean());
    double squares = 0.0;
    for (int32_t s : m_Samples) {
        const double d = (double)s - mean;
        squares += d * d;
    }
    return std::sqrt(squares / (double)m_Samples.size());
}

double CFrameSampleStats::GetSamplePercentage() const {
    if (m_uiFrames == 0) return 0.0;
    return (double)GetCount() / (double)m_uiFrames * 100.0;
}
