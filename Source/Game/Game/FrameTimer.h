#pragma once
// The frame timer of the fixed-step loops (the front end's, its two break
// loops and the match's), one object they share: a tick deadline on the
// performance counter and a millisecond deadline, each advanced by one frame
// per loop pass from the time of Start and never re-based, so a slow stretch
// is caught up by consecutive undrawn frames. Both counters are the
// injectable clock (a manual clock runs frames as fast as the machine
// allows). The frame rate is the engine configuration's, 50 when not
// positive.
#include <cstdint>

class CFrameTimer {
public:
    static constexpr double c_dMillisecondsPerSecond = 1000.0;

    static int32_t FramesPerSecond();

    // Counter frequency, ticks per frame, and the tick deadline := now.
    void Init();
    // Period := 1000 / frames per second; millisecond deadline := now.
    void Start();
    // Both deadlines one frame on (the front end's pass).
    void AdvanceDeadline() {
        m_iTickDeadline += m_iTicksPerFrame;
        AdvanceMillisecondDeadline();
    }
    // The break loops advance the millisecond deadline only.
    void AdvanceMillisecondDeadline() { m_dDeadline += m_dPeriod; }
    void ShiftDeadline(double ms) { m_dDeadline += ms; }
    // Samples the clock in whole milliseconds and answers it.
    double CurrentTime();
    // Samples now: true while the deadline is ahead.
    bool IsBeforeDeadline() { return m_dDeadline > CurrentTime(); }
    // Sleeps the whole milliseconds left until the deadline, if any.
    void SleepUntilDeadline();
    // A zero sleep: gives the processor away once.
    static void Yield();

    int64_t Frequency() const { return m_iFrequency; }
    int64_t TicksPerFrame() const { return m_iTicksPerFrame; }
    int64_t TickDeadline() const { return m_iTickDeadline; }
    double Period() const { return m_dPeriod; }
    double Deadline() const { return m_dDeadline; }
    void SetDeadline(double ms) { m_dDeadline = ms; }
    double LastTime() const { return m_dNow; }

private:
    int64_t m_iFrequency = 0;
    int64_t m_iTicksPerFrame = 0;
    int64_t m_iTickDeadline = 0;
    double m_dPeriod = 20.0;
    double m_dDeadline = 0.0;
    double m_dNow = 0.0;
};

extern CFrameTimer FrameTimer;

// Performance-counter stamps of the loops' frames for the debug display.
class CFrameStopwatch {
public:
    // The previous start moves back; this frame's start is taken.
    void MarkFrameStart();
    void MarkFrameEnd();
    // Counter ticks per second.
    static int64_t Frequency();

    int64_t PreviousStart() const { return m_iPreviousStart; }
    int64_t Start() const { return m_iStart; }
    int64_t End() const { return m_iEnd; }

private:
    int64_t m_iPreviousStart = 0;
    int64_t m_iStart = 0;
    int64_t m_iEnd = 0;
};

extern CFrameStopwatch FrameStopwatch;
