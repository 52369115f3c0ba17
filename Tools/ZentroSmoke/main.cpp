// Stands in for the headless match until it exists: brings up the engine base
// on a manual clock, reads or writes System.cfg in the working folder, and runs
// one second of 50 fixed frames drawing from the engine generator.
#include "Platform/Clock/Clock.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvDebug/QvDebug.h"
#include "QvSystem/QvMaths/QvMaths.h"

#include <cstdio>

int main() {
    QvDebug.DeleteOutputFile();
    QvConfig.EnableErrorMessages = false;
    const bool found = QvConfig.ReadConfigFile("System");
    std::printf("zentro-smoke: System.cfg %s; screen %dx%d, virtual scale %.3f x %.3f\n",
                found ? "read" : "missing, defaults in force", QvConfig.ScreenWidth, QvConfig.ScreenHeight,
                (double)QvConfig.VirtualScreenScaleX, (double)QvConfig.VirtualScreenScaleY);

    Platform::ManualClock clock;
    Platform::SetClock(&clock);
    RndSeed = 0;
    int draws[5] = {};
    for (int frame = 0; frame < QvConfig.DesiredFPS; ++frame) {
        draws[frame % 5] += QvRndInt(10);
        Platform::SleepMilliseconds(1000 / QvConfig.DesiredFPS);
    }
    std::printf("zentro-smoke: %d frames took %u ms of match time; draw sums %d %d %d %d %d\n", QvConfig.DesiredFPS,
                Platform::TimeMilliseconds(), draws[0], draws[1], draws[2], draws[3], draws[4]);
    Platform::SetClock(nullptr);

    if (!QvConfig.WriteConfigFile("System")) return 1;
    std::printf("zentro-smoke: System.cfg written\n");
    return 0;
}
