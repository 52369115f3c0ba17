#pragma once
// The one source of time for the client. Everything that waits or measures goes
// through the current clock, so tests and headless matches can swap in a
// manual clock and run as fast as the machine allows.
#include <cstdint>

namespace Platform {

class IClock {
public:
    virtual ~IClock() = default;
    // Microseconds since an arbitrary fixed point; never goes backwards.
    virtual uint64_t NowMicroseconds() = 0;
    // Returns once NowMicroseconds() >= deadline (at once when already past).
    virtual void SleepUntilMicroseconds(uint64_t deadline) = 0;
};

// The steady system clock.
class MonotonicClock final : public IClock {
public:
    uint64_t NowMicroseconds() override;
    void SleepUntilMicroseconds(uint64_t deadline) override;
};

// Time moves only when told to; sleeping jumps straight to the deadline.
class ManualClock final : public IClock {
public:
    explicit ManualClock(uint64_t startMicroseconds = 0) : m_uiNow(startMicroseconds) {}
    uint64_t NowMicroseconds() override { return m_uiNow; }
    void SleepUntilMicroseconds(uint64_t deadline) override {
        if (deadline > m_uiNow) m_uiNow = deadline;
    }
    void Advance(uint64_t microseconds) { m_uiNow += microseconds; }

private:
    uint64_t m_uiNow;
};

// The clock in force; a monotonic clock unless one was injected.
IClock& Clock();
// Injects a clock (not owned); nullptr goes back to the monotonic clock.
void SetClock(IClock* clock);

// Milliseconds on the current clock, wrapping at 2^32 like the system timer.
uint32_t TimeMilliseconds();
void SleepMilliseconds(uint32_t ms);

// The calendar: seconds since 1970 (UTC), from the system unless a source
// was set; nullptr goes back to the system's.
int64_t CalendarSeconds();
void SetCalendarSource(int64_t (*source)());

} // namespace Platform
