#include "Game/Game/FrameTimer.h"

#include <cmath>
#include <thread>

#include "Platform/Clock/Clock.h"

CFrameTimer FrameTimer;

void CFrameTimer::Start(int32_t framesPerSecond) {
    m_dPeriod = 1000.0 / (double)(framesPerSecond > 0 ? framesPerSecond : 50);
    m_dDeadline = CurrentTime();
}

double CFrameTimer::CurrentTime() const { return (double)Platform::Clock().NowMicroseconds() / 1000.0; }

void CFrameTimer::SleepUntilDeadline() const {
    if (!(m_dDeadline > CurrentTime())) return;
    Platform::Clock().SleepUntilMicroseconds((uint64_t)std::ceil(m_dDeadline * 1000.0));
}

void CFrameTimer::Yield() { std::this_thread::yield(); }
