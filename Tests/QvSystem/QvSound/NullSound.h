#pragma once
// The sound kind's tests run it on the null audio backend with a manual
// clock, and leave it as a fresh program has it.
#include "Platform/Audio/Audio.h"
#include "Platform/Clock/Clock.h"
#include "QvSystem/QvSound/QvSound.h"

inline void StartNullSound(Platform::ManualClock& clock) {
    Platform::SetAudioBackend(Platform::AudioBackend::Null);
    Platform::SetClock(&clock);
}

inline void StopNullSound() {
    QvSound.ReleaseAllTypes();
    QvSound.ReleaseSystem();
    QvSound.ClearListener();
    QvSound.SetAudibleRange(0.0f);
    Platform::SetClock(nullptr);
    Platform::SetAudioBackend(Platform::AudioBackend::Sdl);
}
