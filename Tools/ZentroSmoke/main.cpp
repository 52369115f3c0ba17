// Stands in for the headless match until it exists: proves the tree builds,
// the platform layer works and tests can run.
#include "Platform/Clock/Clock.h"

#include <cstdio>

int main() {
    Platform::ManualClock clock;
    Platform::SetClock(&clock);
    for (int frame = 0; frame < 50; ++frame) Platform::SleepMilliseconds(20);
    std::printf("zentro-smoke: 50 frames of 20 ms took %u ms of match time\n", Platform::TimeMilliseconds());
    Platform::SetClock(nullptr);
    return 0;
}
