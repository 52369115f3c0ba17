// SDL backend: SDL's audio thread pulls mixed frames through the callback.
#include <SDL2/SDL.h>

#include <cstring>
#include <mutex>

#include "Platform/Audio/Audio.h"
#include "Platform/Audio/AudioMixer.h"

namespace Platform {

namespace {

void SDLCALL MixCallback(void* user, Uint8* stream, int len) {
    AudioMixer* mixer = static_cast<AudioMixer*>(user);
    std::lock_guard<std::mutex> lock(mixer->Lock);
    const uint32_t block = mixer->Output.uBlockAlign;
    const uint32_t frames = len > 0 && block > 0 ? (uint32_t)len / block : 0;
    mixer->MixLocked(stream, frames);
    const uint32_t used = frames * block;
    if ((uint32_t)len > used) std::memset(stream + used, mixer->Output.uBitsPerSample == 8 ? 128 : 0, len - used);
}

} // namespace

AudioResult AudioDevice::OpenSdl() {
    if (!m_bSdlSubsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return AudioResult::NoDriver;
        m_bSdlSubsystem = true;
    }
    AudioWaveFormat format = PrimaryFormat();
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = (int)format.uSamplesPerSec;
    want.format = format.uBitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    want.channels = (Uint8)format.uChannels;
    // About 20 to 40 ms per callback: short enough for stream notifications.
    want.samples = format.uSamplesPerSec > 24000 ? 1024 : 512;
    want.callback = MixCallback;
    want.userdata = m_pMixer.get();
    SDL_AudioSpec have;
    // No changes allowed: SDL converts to whatever the device takes.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) return AudioResult::NoDriver;
    m_uSdlDevice = id;
    SDL_PauseAudioDevice(id, 0);
    return AudioResult::Ok;
}

void AudioDevice::CloseSdl(bool quitSubsystem) {
    if (m_uSdlDevice) {
        SDL_CloseAudioDevice(m_uSdlDevice); // waits for a running callback
        m_uSdlDevice = 0;
    }
    // A format change reopens the device on the same subsystem reference.
    if (quitSubsystem && m_bSdlSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_bSdlSubsystem = false;
    }
}

} // namespace Platform
