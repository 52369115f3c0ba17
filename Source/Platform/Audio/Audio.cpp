/*
 * Plays PCM buffers through a software mixer. An AudioDevice owns a share of the mixer and creates
 * AudioBuffers, each owning one voice that is registered in the mixer by raw pointer. MixLocked
 * adds the playing voices into a float accumulator, resampling each to the output rate, and
 * converts the sum to 8 or 16 bits. The SDL backend or, for the null backend, Tick drives the
 * mixing. The mixer's lock guards the voice list and all playing state, and buffers keep the mixer
 * alive even after the device is gone.
 */
#include "Platform/Audio/Audio.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

#include "Platform/Audio/AudioMixer.h"

namespace Platform {

namespace {

// A device copies its backend when it is constructed, so a later change here does not affect
// devices that already exist.
std::atomic<AudioBackend> g_eBackend{AudioBackend::Sdl};

// Index i holds the gain of -i hundredths of a decibel.
const float* GainTable() {
    // Built once, on first use; the language makes this initialisation safe when several threads
    // arrive together.
    static const std::vector<float> table = [] {
        std::vector<float> t((size_t)-c_iAudioVolumeMin + 1);
        // 2000 steps are 20 dB, a factor of ten: index 600 gives about 0.501 and index 2000 gives
        // 0.1.
        for (size_t i = 0; i < t.size(); ++i) t[i] = (float)std::pow(10.0, -(double)i / 2000.0);
        t.back() = 0.0f; // the bottom of the scale is silence, not -100 dB
        return t;
    }();
    return table.data();
}

bool ValidPcm(const AudioWaveFormat& f) {
    if (f.uFormatTag != c_uAudioFormatPcm) return false;
    if (f.uChannels != 1 && f.uChannels != 2) return false;
    if (f.uBitsPerSample != 8 && f.uBitsPerSample != 16) return false;
    if (f.uSamplesPerSec < c_uAudioMinFrequency || f.uSamplesPerSec > c_uAudioMaxFrequency) return false;
    // The frame size must match the other fields, 4 bytes for 16-bit stereo, because Fetch steps
    // through the samples with it. The byte rate is not checked here; SetPrimaryFormat does that
    // itself.
    return f.uBlockAlign == f.uChannels * (f.uBitsPerSample / 8);
}

// Unsigned samples have their zero at 128: 0 becomes -1 and 255 becomes about 0.992.
inline float Sample8(const uint8_t* p) { return (float)((int)p[0] - 128) * (1.0f / 128.0f); }
// Put together byte by byte, low byte first, so neither the alignment of the data nor the host's
// byte order matters. The bytes 00 80 give -32768, which becomes -1.
inline float Sample16(const uint8_t* p) {
    return (float)(int16_t)(uint16_t)(p[0] | (p[1] << 8)) * (1.0f / 32768.0f);
}

// Left and right of one frame (right = left for mono).
inline void Fetch(const AudioVoice& v, const uint8_t* data, uint32_t frame, float& l, float& r) {
    // The frame is not checked here; callers must keep it below uFrames.
    const uint8_t* p = data + (size_t)frame * v.Format.uBlockAlign;
    if (v.Format.uBitsPerSample == 8) {
        l = Sample8(p);
        r = v.Format.uChannels == 2 ? Sample8(p + 1) : l;
    } else {
        l = Sample16(p);
        r = v.Format.uChannels == 2 ? Sample16(p + 2) : l;
    }
}

// Signals every notification offset inside the bytes just played.
void NotifyCrossed(AudioVoice& v, uint32_t from, uint32_t to, bool ended) {
    if (!v.Notify) return;
    for (uint32_t o : v.NotifyOffsets) {
        bool crossed;
        // Three cases: a sound that ended covers everything from its last position on, a plain
        // step covers from up to but not including to, and a loop covers both ends of the buffer.
        // Going from byte 96 to 4 in a 100-byte loop signals offsets 96 to 99 and 0 to 3.
        if (ended) crossed = o >= from;
        else if (to > from) crossed = o >= from && o < to;
        else crossed = o >= from || o < to;
        // The signal runs in the middle of mixing, with the mixer lock held. It must not call
        // buffer or device methods that take that lock, or the thread would wait for itself.
        if (crossed) v.Notify();
    }
}

// Adds one voice to the accumulator and moves its cursor on. The cursor is a whole frame plus a
// 32-bit fraction of a frame, and uStep is the distance covered per output frame.
void MixVoice(AudioVoice& v, float* acc, uint32_t frames, uint32_t outChannels) {
    // A voice without frames is stopped here, which also keeps the modulo further down from
    // dividing by zero.
    if (v.uFrames == 0 || !v.pSamples) {
        v.bPlaying = false;
        return;
    }
    const uint8_t* data = v.pSamples->bytes.data();
    // The gains are worked out once per call, so a change of volume or pan is heard from the next
    // mix.
    const float gain = AudioGain(v.iVolume);
    float panL = 1.0f, panR = 1.0f;
    AudioPanGains(v.iPan, panL, panR);
    const float gainL = gain * panL, gainR = gain * panR;
    const uint32_t block = v.Format.uBlockAlign;

    for (uint32_t i = 0; i < frames; ++i) {
        float l, r;
        Fetch(v, data, v.uFrame, l, r);
        // Between two frames the value is interpolated linearly. At equal rates the fraction stays
        // 0 and the frames pass through without a second fetch.
        if (v.uFraction != 0) {
            // After the last frame a looping sound blends into frame 0, while a one-shot holds its
            // last frame instead of reading past the end.
            uint32_t next = v.uFrame + 1 < v.uFrames ? v.uFrame + 1 : (v.bLooping ? 0 : v.uFrame);
            float nl, nr;
            Fetch(v, data, next, nl, nr);
            const float t = (float)v.uFraction * (1.0f / 4294967296.0f);
            l = l + (nl - l) * t;
            r = r + (nr - r) * t;
        }
        if (outChannels == 2) {
            acc[2 * i] += l * gainL;
            acc[2 * i + 1] += r * gainR;
        } else {
            // Mono output averages the two channels of a stereo sound and ignores pan, using the
            // volume gain alone.
            acc[i] += (v.Format.uChannels == 2 ? (l + r) * 0.5f : l) * gain;
        }

        const uint32_t from = v.uFrame * block;
        // The sum is taken in 64 bits so that its upper half carries whole frames. A 22050 Hz
        // sound on a 44100 Hz output steps by half a frame, so the carry is 0, then 1, and each
        // source frame serves two output frames.
        const uint64_t sum = (uint64_t)v.uFraction + v.uStep;
        uint64_t next = (uint64_t)v.uFrame + (sum >> 32);
        v.uFraction = (uint32_t)sum;
        bool ended = false;
        if (next >= v.uFrames) {
            // A modulo rather than one subtraction, since a large step can pass the end of a very
            // short loop more than once.
            if (v.bLooping) next %= v.uFrames;
            else ended = true;
        }
        const uint32_t to = ended ? v.uBytes : (uint32_t)next * block;
        // A cursor still in the same frame must be skipped: with from equal to to, the loop case
        // of NotifyCrossed would match every offset.
        if (!v.NotifyOffsets.empty() && (to != from || ended)) NotifyCrossed(v, from, to, ended);
        // The cursor goes back to the start, so a later Play begins again from frame 0. The rest
        // of the block gets nothing more from this voice.
        if (ended) {
            v.bPlaying = false;
            v.uFrame = 0;
            v.uFraction = 0;
            return;
        }
        v.uFrame = (uint32_t)next;
    }
}

} // namespace

// ------------------------------------------------------------------ helpers

AudioWaveFormat AudioPcmFormat(uint16_t channels, uint32_t samplesPerSec, uint16_t bitsPerSample) {
    AudioWaveFormat f;
    f.uFormatTag = c_uAudioFormatPcm;
    f.uChannels = channels;
    f.uSamplesPerSec = samplesPerSec;
    f.uBitsPerSample = bitsPerSample;
    // For 16-bit stereo at 44100 Hz this gives 4 bytes per frame and 176400 bytes per second. The
    // arguments are not validated here.
    f.uBlockAlign = (uint16_t)(bitsPerSample / 8 * channels);
    f.uAvgBytesPerSec = f.uBlockAlign * samplesPerSec;
    f.uExtraSize = 0;
    return f;
}

float AudioGain(int32_t hundredthsDb) {
    // Both ends are answered before the table is read, so the negated value stays inside it.
    if (hundredthsDb >= c_iAudioVolumeMax) return 1.0f;
    if (hundredthsDb <= c_iAudioVolumeMin) return 0.0f;
    return GainTable()[-hundredthsDb];
}

void AudioPanGains(int32_t pan, float& left, float& right) {
    pan = std::clamp(pan, c_iAudioPanLeft, c_iAudioPanRight);
    // Pan only lowers the side turned away from and leaves the other at full gain. A pan of 600
    // takes the left down by 6 dB, to about 0.5, and keeps the right at 1.
    left = AudioGain(pan > 0 ? -pan : 0);
    right = AudioGain(pan < 0 ? pan : 0);
}

void SetAudioBackend(AudioBackend backend) { g_eBackend.store(backend); }
AudioBackend CurrentAudioBackend() { return g_eBackend.load(); }

// ------------------------------------------------------------------ mixer

void AudioMixer::SetStepLocked(AudioVoice& voice) const {
    // The ratio of source to output rate with 32 fraction bits: 24000 Hz into 48000 Hz gives
    // 0x80000000. It depends on Output, so it must be set again for each voice when the output
    // format changes.
    voice.uStep = ((uint64_t)voice.Format.uSamplesPerSec << 32) / Output.uSamplesPerSec;
}

// The caller holds the lock and provides room for frames times the output's frame size.
void AudioMixer::MixLocked(uint8_t* out, uint32_t frames) {
    const uint32_t channels = Output.uChannels;
    const size_t samples = (size_t)frames * channels;
    // Cleared for each call. The voices add up as floats, so loud sums may go beyond full scale
    // here and are limited only in the conversion below.
    Accumulator.assign(samples, 0.0f);
    for (AudioVoice* v : Voices)
        if (v->bPlaying) MixVoice(*v, Accumulator.data(), frames, channels);

    if (Output.uBitsPerSample == 16) {
        for (size_t i = 0; i < samples; ++i) {
            // Limiting comes before rounding so that the value fits 16 bits: a full 1.0 would be
            // 32768 and becomes 32767.
            float s = std::clamp(Accumulator[i] * 32768.0f, -32768.0f, 32767.0f);
            int32_t v = (int32_t)std::lrint(s);
            out[2 * i] = (uint8_t)(v & 0xFF);
            out[2 * i + 1] = (uint8_t)((v >> 8) & 0xFF);
        }
    } else {
        for (size_t i = 0; i < samples; ++i) {
            float s = std::clamp(Accumulator[i] * 128.0f, -128.0f, 127.0f);
            // 8-bit output is unsigned, so silence is written as 128.
            out[i] = (uint8_t)((int32_t)std::lrint(s) + 128);
        }
    }
    uFramesMixed += frames;
    // Keeps the converted bytes exactly as written to out. The record grows until TakeCaptured
    // empties it.
    if (bCapture) Captured.insert(Captured.end(), out, out + samples * (Output.uBitsPerSample / 8));
}

// ------------------------------------------------------------------ device

AudioDevice::AudioDevice(AudioBackend backend) : m_eBackend(backend) {}

AudioDevice::~AudioDevice() {
    // Closing the output stops the backend before the device lets go of its mixer. Buffers hold
    // their own share, so they may be destroyed later.
    if (m_eBackend == AudioBackend::Sdl) CloseSdl(true);
}

// out is emptied first and filled only on success. If a step fails the half-made device is
// destroyed here, so CloseSdl has to cope with an output that never opened.
AudioResult AudioDevice::Create(AudioBackend backend, std::unique_ptr<AudioDevice>& out) {
    out.reset();
    std::unique_ptr<AudioDevice> device(new (std::nothrow) AudioDevice(backend));
    if (!device) return AudioResult::OutOfMemory;
    try {
        device->m_pMixer = std::make_shared<AudioMixer>();
    } catch (const std::bad_alloc&) {
        return AudioResult::OutOfMemory;
    }
    if (backend == AudioBackend::Sdl) {
        AudioResult r = device->OpenSdl();
        if (!AudioSucceeded(r)) return r;
    }
    out = std::move(device);
    return AudioResult::Ok;
}

AudioResult AudioDevice::SetPrimaryFormat(const AudioWaveFormat& format) {
    // A refused format returns before anything is closed, so the current output goes on playing.
    if (!ValidPcm(format) || format.uAvgBytesPerSec != format.uBlockAlign * format.uSamplesPerSec)
        return AudioResult::InvalidParam;
    // The backend's thread takes the mixer lock, so the output is closed
    // before the lock is held.
    if (m_eBackend == AudioBackend::Sdl) CloseSdl(false);
    {
        std::lock_guard<std::mutex> lock(m_pMixer->Lock);
        m_pMixer->Output = format;
        // The steps change under the same lock as the format; otherwise a mix in between would
        // play voices at the wrong pitch.
        for (AudioVoice* v : m_pMixer->Voices) m_pMixer->SetStepLocked(*v);
    }
    // If reopening fails, the error is returned with the new format already in the mixer.
    if (m_eBackend == AudioBackend::Sdl) return OpenSdl();
    return AudioResult::Ok;
}

AudioWaveFormat AudioDevice::PrimaryFormat() const {
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    return m_pMixer->Output;
}

AudioResult AudioDevice::CreateBuffer(const AudioBufferDesc& desc, std::unique_ptr<AudioBuffer>& out) {
    out.reset();
    if (desc.uBufferBytes < c_uAudioMinBufferBytes || desc.uBufferBytes > c_uAudioMaxBufferBytes)
        return AudioResult::InvalidParam;
    if (!ValidPcm(desc.Format)) return AudioResult::BadFormat;
    std::unique_ptr<AudioVoice> voice(new (std::nothrow) AudioVoice());
    if (!voice) return AudioResult::OutOfMemory;
    try {
        voice->pSamples = std::make_shared<AudioSamples>();
        // Silence as the format has it: 8-bit samples are unsigned.
        voice->pSamples->bytes.assign(desc.uBufferBytes, desc.Format.uBitsPerSample == 8 ? 128 : 0);
    } catch (const std::bad_alloc&) {
        return AudioResult::OutOfMemory;
    }
    voice->Format = desc.Format;
    voice->uFlags = desc.uFlags;
    voice->uBytes = desc.uBufferBytes;
    // Only whole frames count: 10 bytes at 4 bytes per frame make 2 frames.
    voice->uFrames = desc.uBufferBytes / desc.Format.uBlockAlign;
    // Taken before ownership moves into the buffer, because the voice still has to be registered
    // below.
    AudioVoice* raw = voice.get();
    std::unique_ptr<AudioBuffer> buffer(new (std::nothrow) AudioBuffer(m_pMixer, std::move(voice)));
    if (!buffer) return AudioResult::OutOfMemory;
    {
        // Registered last, so the mixer meets only a voice that is completely filled in.
        std::lock_guard<std::mutex> lock(m_pMixer->Lock);
        m_pMixer->SetStepLocked(*raw);
        m_pMixer->Voices.push_back(raw);
    }
    out = std::move(buffer);
    return AudioResult::Ok;
}

// The copy shares the original's samples, so data written through either is heard in both. It
// starts with the same volume and pan but has its own cursor; playing state and notifications are
// not carried over.
AudioResult AudioDevice::DuplicateBuffer(const AudioBuffer& original, std::unique_ptr<AudioBuffer>& out) {
    out.reset();
    // A buffer from another mixer is refused, since the lock taken below would not guard its
    // voice.
    if (original.m_pMixer != m_pMixer) return AudioResult::InvalidParam;
    std::unique_ptr<AudioVoice> voice(new (std::nothrow) AudioVoice());
    if (!voice) return AudioResult::OutOfMemory;
    AudioVoice* raw = voice.get();
    std::unique_ptr<AudioBuffer> buffer(new (std::nothrow) AudioBuffer(m_pMixer, std::move(voice)));
    if (!buffer) return AudioResult::OutOfMemory;
    // Declared after buffer, so on leaving it is released first. The buffer's destructor takes the
    // same lock and would otherwise block.
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    const AudioVoice& from = *original.m_pVoice;
    raw->Format = from.Format;
    raw->uFlags = from.uFlags;
    raw->uBytes = from.uBytes;
    raw->uFrames = from.uFrames;
    raw->pSamples = from.pSamples;
    raw->iVolume = from.iVolume;
    raw->iPan = from.iPan;
    m_pMixer->SetStepLocked(*raw);
    m_pMixer->Voices.push_back(raw);
    out = std::move(buffer);
    return AudioResult::Ok;
}

AudioResult AudioDevice::Tick(uint32_t frames) {
    // Only the null backend is driven by hand; with SDL the backend's own thread asks for the
    // mixing.
    if (m_eBackend != AudioBackend::Null) return AudioResult::InvalidCall;
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    std::vector<uint8_t> out;
    try {
        out.resize((size_t)frames * m_pMixer->Output.uBlockAlign);
    } catch (const std::bad_alloc&) {
        return AudioResult::OutOfMemory;
    }
    // The mixed bytes are thrown away unless capture is on, but cursors, notifications and the
    // frame count advance as in real playback.
    m_pMixer->MixLocked(out.data(), frames);
    return AudioResult::Ok;
}

void AudioDevice::SetCapture(bool capture) {
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    m_pMixer->bCapture = capture;
}

std::vector<uint8_t> AudioDevice::TakeCaptured() {
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    std::vector<uint8_t> out;
    // Swapping hands over the bytes without a copy and leaves the record empty; capture itself
    // stays as it was set.
    out.swap(m_pMixer->Captured);
    return out;
}

uint64_t AudioDevice::FramesMixed() const {
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    return m_pMixer->uFramesMixed;
}

// ------------------------------------------------------------------ buffer

AudioBuffer::AudioBuffer(std::shared_ptr<AudioMixer> mixer, std::unique_ptr<AudioVoice> voice)
    : m_pMixer(std::move(mixer)), m_pVoice(std::move(voice)) {}

AudioBuffer::~AudioBuffer() {
    // Under the lock no mix can be using the voice. It leaves the list here, before the members
    // are destroyed and its pointer goes stale.
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    auto& voices = m_pMixer->Voices;
    voices.erase(std::remove(voices.begin(), voices.end(), m_pVoice.get()), voices.end());
}

// Hands out a staging copy rather than the live samples, so playback goes on with the old data
// until Unlock. The buffer is treated as a ring: 300 bytes from offset 900 of 1000 give a first
// part of 100 and a second part of 200 that belongs at the start.
AudioResult AudioBuffer::Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
                              uint32_t* bytes2, uint32_t flags) {
    if (!part1 || !bytes1) return AudioResult::InvalidParam;
    *part1 = nullptr;
    *bytes1 = 0;
    if (part2) *part2 = nullptr;
    if (bytes2) *bytes2 = 0;
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    AudioVoice& v = *m_pVoice;
    // One lock at a time per buffer, as there is a single staging area.
    if (v.bLocked) return AudioResult::InvalidCall;
    if (flags & c_uAudioLockEntireBuffer) bytes = v.uBytes;
    if (offset >= v.uBytes || bytes == 0 || bytes > v.uBytes) return AudioResult::InvalidParam;
    const uint32_t first = std::min(bytes, v.uBytes - offset);
    const uint32_t second = bytes - first;
    // A range that wraps cannot be given to a caller who has no place for the second part.
    if (second > 0 && (!part2 || !bytes2)) return AudioResult::InvalidParam;
    try {
        v.Staging.resize(bytes);
    } catch (const std::bad_alloc&) {
        return AudioResult::OutOfMemory;
    }
    const uint8_t* samples = v.pSamples->bytes.data();
    // The staging area starts with the current samples, so bytes the caller leaves alone are
    // written back with their copied values.
    std::memcpy(v.Staging.data(), samples + offset, first);
    if (second) std::memcpy(v.Staging.data() + first, samples, second);
    v.bLocked = true;
    v.uLockOffset = offset;
    v.uLockBytes = bytes;
    *part1 = v.Staging.data();
    *bytes1 = first;
    if (second) {
        *part2 = v.Staging.data() + first;
        *bytes2 = second;
    }
    return AudioResult::Ok;
}

AudioResult AudioBuffer::Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) {
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    AudioVoice& v = *m_pVoice;
    if (!v.bLocked) return AudioResult::InvalidCall;
    const uint32_t first = std::min(v.uLockBytes, v.uBytes - v.uLockOffset);
    const uint32_t second = v.uLockBytes - first;
    // The pointers must be the ones Lock gave, and the counts may be smaller but not larger. A
    // refused call leaves the buffer locked, so Unlock can be tried again.
    if (part1 != v.Staging.data() || bytes1 > first) return AudioResult::InvalidParam;
    if (bytes2 > 0 && (part2 != v.Staging.data() + first || bytes2 > second)) return AudioResult::InvalidParam;
    std::vector<uint8_t>& samples = v.pSamples->bytes;
    // The swap needs both vectors to have the full buffer size, which this test ensures. It
    // happens inside the shared samples, so duplicates get the new data too.
    if (v.uLockOffset == 0 && bytes1 == v.uBytes) {
        samples.swap(v.Staging); // a whole fill: no second copy of a long sample
    } else {
        std::memcpy(samples.data() + v.uLockOffset, v.Staging.data(), bytes1);
        if (bytes2) std::memcpy(samples.data(), v.Staging.data() + first, bytes2);
    }
    v.Staging.clear();
    // Gives the memory back as well, so a long sample is not held twice after loading.
    v.Staging.shrink_to_fit();
    v.bLocked = false;
    return AudioResult::Ok;
}

AudioResult AudioBuffer::Play(uint32_t /*priority*/, uint32_t flags) {
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    // The cursor is not moved: after Stop the sound goes on where it was, and a call while it
    // plays only changes the looping.
    m_pVoice->bPlaying = true;
    m_pVoice->bLooping = (flags & c_uAudioPlayLooping) != 0;
    return AudioResult::Ok;
}

AudioResult AudioBuffer::Stop() {
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    m_pVoice->bPlaying = false;
    return AudioResult::Ok;
}

AudioResult AudioBuffer::SetCurrentPosition(uint32_t bytes) {
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    AudioVoice& v = *m_pVoice;
    if (bytes >= v.uBytes) return AudioResult::InvalidParam;
    // Rounded down to a whole frame: byte 10 at 4 bytes per frame becomes frame 2, which is byte
    // 8.
    v.uFrame = bytes / v.Format.uBlockAlign;
    v.uFraction = 0;
    return AudioResult::Ok;
}

AudioResult AudioBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) const {
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    const uint32_t at = m_pVoice->uFrame * m_pVoice->Format.uBlockAlign;
    if (play) *play = at;
    if (write) *write = at; // mixing happens at the cursor: nothing is committed ahead of it
    return AudioResult::Ok;
}

AudioResult AudioBuffer::GetStatus(uint32_t* status) const {
    if (!status) return AudioResult::InvalidParam;
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    *status = 0;
    // Looping is reported only while playing, although the voice remembers it after a stop.
    if (m_pVoice->bPlaying) *status |= c_uAudioStatusPlaying | (m_pVoice->bLooping ? c_uAudioStatusLooping : 0);
    return AudioResult::Ok;
}

bool AudioBuffer::IsPlaying() const {
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    return m_pVoice->bPlaying;
}

AudioResult AudioBuffer::SetVolume(int32_t volume) {
    // The flags are fixed before the buffer is handed out, so they can be read without the lock.
    if (!(m_pVoice->uFlags & c_uAudioCtrlVolume)) return AudioResult::ControlUnavailable;
    // Values outside the range are refused, not clamped, and the old volume stays.
    if (volume > c_iAudioVolumeMax || volume < c_iAudioVolumeMin) return AudioResult::InvalidParam;
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    m_pVoice->iVolume = volume;
    return AudioResult::Ok;
}

AudioResult AudioBuffer::GetVolume(int32_t* volume) const {
    if (!volume) return AudioResult::InvalidParam;
    if (!(m_pVoice->uFlags & c_uAudioCtrlVolume)) return AudioResult::ControlUnavailable;
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    *volume = m_pVoice->iVolume;
    return AudioResult::Ok;
}

AudioResult AudioBuffer::SetPan(int32_t pan) {
    if (!(m_pVoice->uFlags & c_uAudioCtrlPan)) return AudioResult::ControlUnavailable;
    if (pan < c_iAudioPanLeft || pan > c_iAudioPanRight) return AudioResult::InvalidParam;
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    m_pVoice->iPan = pan;
    return AudioResult::Ok;
}

AudioResult AudioBuffer::GetPan(int32_t* pan) const {
    if (!pan) return AudioResult::InvalidParam;
    if (!(m_pVoice->uFlags & c_uAudioCtrlPan)) return AudioResult::ControlUnavailable;
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    *pan = m_pVoice->iPan;
    return AudioResult::Ok;
}

// Replaces the whole set of offsets and the signal together. The checks, the copy and the sort are
// done before the lock is taken, which keeps the mixer waiting as little as possible.
AudioResult AudioBuffer::SetNotificationPositions(const std::vector<uint32_t>& offsets,
                                                  std::function<void()> signal) {
    if (!(m_pVoice->uFlags & c_uAudioCtrlPositionNotify)) return AudioResult::ControlUnavailable;
    for (uint32_t o : offsets)
        if (o >= m_pVoice->uBytes) return AudioResult::InvalidParam;
    // An empty list may come without a signal, which turns notifications off.
    if (!offsets.empty() && !signal) return AudioResult::InvalidParam;
    std::vector<uint32_t> sorted;
    try {
        sorted = offsets;
    } catch (const std::bad_alloc&) {
        return AudioResult::OutOfMemory;
    }
    // In order, so offsets passed in one plain step are signalled from lowest to highest.
    std::sort(sorted.begin(), sorted.end());
    std::lock_guard<std::mutex> lock(m_pMixer->Lock);
    // Refused while playing; the sound has to be stopped first.
    if (m_pVoice->bPlaying) return AudioResult::InvalidCall;
    m_pVoice->NotifyOffsets.swap(sorted);
    m_pVoice->Notify = std::move(signal);
    return AudioResult::Ok;
}

// These values do not change once the buffer is handed out, so they are read without the lock.
const AudioWaveFormat& AudioBuffer::Format() const { return m_pVoice->Format; }
uint32_t AudioBuffer::Bytes() const { return m_pVoice->uBytes; }
uint32_t AudioBuffer::Flags() const { return m_pVoice->uFlags; }
// Equal for a buffer and its duplicates, which share one sample block, so it shows whether two
// buffers have the same data.
const void* AudioBuffer::SampleIdentity() const { return m_pVoice->pSamples.get(); }

} // namespace Platform
