#pragma once
// Inside of the audio layer: the mixer state shared by the device, its
// buffers and the backend's mixing thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "Platform/Audio/Audio.h"

namespace Platform {

struct AudioSamples {
    std::vector<uint8_t> bytes;
};

struct AudioVoice {
    AudioWaveFormat Format;
    uint32_t uFlags = 0;
    uint32_t uBytes = 0;
    uint32_t uFrames = 0; // whole frames in the buffer
    std::shared_ptr<AudioSamples> pSamples;

    bool bPlaying = false;
    bool bLooping = false;
    uint32_t uFrame = 0; // play cursor in frames
    uint32_t uFraction = 0; // of a frame, in 1/2^32
    uint64_t uStep = 0;     // source frames per output frame, 32.32

    int32_t iVolume = 0;
    int32_t iPan = 0;

    std::vector<uint32_t> NotifyOffsets;
    std::function<void()> Notify;

    bool bLocked = false;
    uint32_t uLockOffset = 0;
    uint32_t uLockBytes = 0;
    std::vector<uint8_t> Staging;
};

struct AudioMixer {
    mutable std::mutex Lock;
    AudioWaveFormat Output = AudioPcmFormat(2, 22050, 16);
    std::vector<AudioVoice*> Voices; // every live buffer, in creation order
    std::vector<float> Accumulator;
    bool bCapture = false;
    std::vector<uint8_t> Captured;
    uint64_t uFramesMixed = 0;

    // Mixes `frames` output frames into `out` (Output format). Lock held.
    void MixLocked(uint8_t* out, uint32_t frames);
    void SetStepLocked(AudioVoice& voice) const;
};

} // namespace Platform
