#pragma once
// The frame timer of the fixed-step loops: a period of 1000 / frames per
// second milliseconds and a deadline that advances by one period per frame,
// on the injectable clock (a manual clock runs frames as fast as the machine
// allows).
#include <cstdint>

class CFrameTimer {
public:
    // Period from the frames per second (50 when not positive); deadline = now.
    void Start(int32_t framesPerSecond);
    void AdvanceDeadline() { m_dDeadline += m_dPeriod; }
    void ShiftDeadline(double ms) { m_dDeadline += ms; }
    // The clock in milliseconds.
    double CurrentTime() const;
    bool IsBeforeDeadline() const { return CurrentTime() < m_dDeadline; }
    // Sleeps for the time left until the deadline, if any.
    void SleepUntilDeadline() const;
    // A zero sleep: gives the processor away once.
    static void Yield();

    double Period() const { return m_dPeriod; }
    double Deadline() const { return m_dDeadline; }
    void SetDeadline(double ms) { m_dDeadline = ms; }

private:
    double m_dPeriod = 20.0;
    double m_dDeadline = 0.0;
};

extern CFrameTimer FrameTimer;
