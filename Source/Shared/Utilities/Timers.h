#pragma once
// Stop-watches: milliseconds of the system timer, and a high-resolution one
// for the AI's own time measurement.
#include <cstdint>

class CMsTimer {
public:
    uint32_t Start();
    // Unsigned difference, so a wrap of the 32-bit timer is harmless.
    uint32_t GetElapsed() const;

private:
    uint32_t m_uiStart = 0;
};

// One per process, started by the first GetInstance. Main thread only.
class CPerfTimer {
public:
    static CPerfTimer& GetInstance();
    double GetElapsedSeconds();

private:
    CPerfTimer();

    int64_t m_iStartCount;
    int64_t m_iCurrentCount;
    double m_dFrequency;
    int64_t m_iLastCount;
    double m_dPeriod; // 1 / frequency, computed once
};
