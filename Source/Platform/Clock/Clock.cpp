/*
 * Routes time reads and sleeps through an atomic clock pointer, and calendar reads through an
 * atomic function pointer, so either can be swapped while other threads read it.
 */
#include "Platform/Clock/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace Platform {

uint64_t MonotonicClock::NowMicroseconds() {
    using namespace std::chrono;
    return (uint64_t)duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void MonotonicClock::SleepUntilMicroseconds(uint64_t deadline) {
    for (;;) {
        const uint64_t now = NowMicroseconds();
        if (now >= deadline) return;
        // Here now is below deadline, so the unsigned difference cannot wrap; the loop then reads
        // the clock again.
        std::this_thread::sleep_for(std::chrono::microseconds(deadline - now));
    }
}

namespace {
MonotonicClock g_MonotonicClock;
std::atomic<IClock*> g_pClock{&g_MonotonicClock};
std::atomic<int64_t (*)()> g_pfnCalendar{nullptr};
} // namespace

IClock& Clock() { return *g_pClock.load(std::memory_order_acquire); }

void SetClock(IClock* clock) {
    g_pClock.store(clock ? clock : &g_MonotonicClock, std::memory_order_release);
}

uint32_t TimeMilliseconds() { return (uint32_t)(Clock().NowMicroseconds() / 1000u); }

int64_t CalendarSeconds() {
    int64_t (*source)() = g_pfnCalendar.load(std::memory_order_acquire);
    return source ? source() : int64_t(std::time(nullptr));
}

void SetCalendarSource(int64_t (*source)()) { g_pfnCalendar.store(source, std::memory_order_release); }

void SleepMilliseconds(uint32_t ms) {
    IClock& c = Clock();
    // Both calls use one clock, so a swap in between cannot mix time bases; the widening keeps
    // 5,000,000 ms from overflowing 32 bits.
    c.SleepUntilMicroseconds(c.NowMicroseconds() + (uint64_t)ms * 1000u);
}

} // namespace Platform
