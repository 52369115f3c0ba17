#include "Game/Game/FrameTimer.h"

#include <thread>

#include "Platform/Clock/Clock.h"
#include "QvSystem/QvConfig/QvConfig.h"

CFrameTimer FrameTimer;
CFrameStopwatch FrameStopwatch;

namespace {
// The performance counter is the clock's microseconds.
constexpr int64_t c_iCounterFrequency = 1000000;
int64_t SampleCounter() { return (int64_t)Platform::Clock().NowMicroseconds(); }
} // namespace

int32_t CFrameTimer::FramesPerSecond() { return QvConfig.DesiredFPS > 0 ? QvConfig.DesiredFPS : 50; }

void CFrameTimer::Init() {
    m_iFrequency = c_iCounterFrequency;
    m_iTicksPerFrame = m_iFrequency / FramesPerSecond();
    m_iTickDeadline = SampleCounter();
}

void CFrameTimer::Start() {
    m_dPeriod = c_dMillisecondsPerSecond / (double)FramesPerSecond();
    m_dDeadline = CurrentTime();
}

// Whole milliseconds as the system timer counts them, but in 64 bits: a
// 32-bit count wraps after 49.7 days of uptime, and a deadline taken before
// the wrap would then lie weeks ahead of every later sample.
double CFrameTimer::CurrentTime() {
    m_dNow = (double)(Platform::Clock().NowMicroseconds() / 1000u);
    return m_dNow;
}

void CFrameTimer::SleepUntilDeadline() {
    const double left = m_dDeadline - CurrentTime();
    if (left > 0.0) Platform::SleepMilliseconds((uint32_t)left);
}

void CFrameTimer::Yield() { std::this_thread::yield(); }

void CFrameStopwatch::MarkFrameStart() {
    m_iPreviousStart = m_iStart;
    m_iStart = SampleCounter();
}

void CFrameStopwatch::MarkFrameEnd() { m_iEnd = SampleCounter(); }

int64_t CFrameStopwatch::Frequency() { return c_iCounterFrequency; }
