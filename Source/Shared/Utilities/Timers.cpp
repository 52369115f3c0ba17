/*
 * Two stop-watches read the platform clock: one keeps a 32-bit start in milliseconds, the other
 * counts microseconds from its construction and returns seconds.
 */
#include "Shared/Utilities/Timers.h"

#include "Platform/Clock/Clock.h"

uint32_t CMsTimer::Start() {
    m_uiStart = Platform::TimeMilliseconds();
    return m_uiStart;
}

uint32_t CMsTimer::GetElapsed() const { return Platform::TimeMilliseconds() - m_uiStart; }

// Members initialise in declaration order, so m_iStartCount and m_dFrequency must stay declared
// before those computed from them.
CPerfTimer::CPerfTimer()
    : m_iStartCount((int64_t)Platform::Clock().NowMicroseconds()), m_iCurrentCount(m_iStartCount),
      m_dFrequency(1e6), m_iLastCount(m_iStartCount), m_dPeriod(1.0 / m_dFrequency) {}

CPerfTimer& CPerfTimer::GetInstance() {
    static CPerfTimer s_Timer;
    return s_Timer;
}

double CPerfTimer::GetElapsedSeconds() {
    m_iCurrentCount = (int64_t)Platform::Clock().NowMicroseconds();
    m_iLastCount = m_iCurrentCount;
    return (double)(m_iCurrentCount - m_iStartCount) * m_dPeriod;
}
