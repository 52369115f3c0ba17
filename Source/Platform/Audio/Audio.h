#pragma once
// Our sound output: a software mixer with sound buffers in place of the
// platform's buffer interface. Volumes are hundredths of a decibel (0 full,
// -10000 silent), pan likewise (negative attenuates the right channel,
// positive the left, +-10000 silences one side). A duplicate shares its
// original's samples and plays on its own.
//
// Two backends: SDL audio (the device SDL picks; SDL_AUDIODRIVER=disk with
// SDL_DISKAUDIOFILE=path writes the mixed output to a file), and a null
// backend that mixes only when Tick is called, for tests and headless runs.
//
// Every operation is safe from any thread: one lock guards the mixer and its
// buffers. Notification callbacks run on the mixing thread with that lock
// held, so they must only signal (never call back into the audio layer).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

// Results keep the platform's error values, so messages that print an
// unknown one still say something a developer can look up.
enum class AudioResult : uint32_t {
    Ok = 0,
    Unsupported = 0x80004001,
    NoAggregation = 0x80040110,
    OutOfMemory = 0x8007000E,
    InvalidParam = 0x80070057,
    Allocated = 0x8878000A,
    ControlUnavailable = 0x8878001E,
    InvalidCall = 0x88780032,
    BadFormat = 0x88780064,
    NoDriver = 0x88780078,
    Uninitialized = 0x887800AA,
    BufferTooSmall = 0x887800B4,
};

inline bool AudioSucceeded(AudioResult r) { return r == AudioResult::Ok; }

inline constexpr uint16_t c_uAudioFormatPcm = 1;

// The 18-byte wave format of ".wav" files, field by field.
struct AudioWaveFormat {
    uint16_t uFormatTag = 0;
    uint16_t uChannels = 0;
    uint32_t uSamplesPerSec = 0;
    uint32_t uAvgBytesPerSec = 0;
    uint16_t uBlockAlign = 0;
    uint16_t uBitsPerSample = 0;
    uint16_t uExtraSize = 0;
};

// PCM format with block align and byte rate derived.
AudioWaveFormat AudioPcmFormat(uint16_t channels, uint32_t samplesPerSec, uint16_t bitsPerSample);

// Buffer capability flags.
inline constexpr uint32_t c_uAudioCtrlFrequency = 0x20;
inline constexpr uint32_t c_uAudioCtrlPan = 0x40;
inline constexpr uint32_t c_uAudioCtrlVolume = 0x80;
inline constexpr uint32_t c_uAudioCtrlPositionNotify = 0x100;
inline constexpr uint32_t c_uAudioGetCurrentPosition2 = 0x10000;

// Play flags, status bits and lock flags.
inline constexpr uint32_t c_uAudioPlayLooping = 0x1;
inline constexpr uint32_t c_uAudioStatusPlaying = 0x1;
inline constexpr uint32_t c_uAudioStatusLooping = 0x4;
inline constexpr uint32_t c_uAudioLockEntireBuffer = 0x2;

inline constexpr int32_t c_iAudioVolumeMax = 0;
inline constexpr int32_t c_iAudioVolumeMin = -10000;
inline constexpr int32_t c_iAudioPanLeft = -10000;
inline constexpr int32_t c_iAudioPanRight = 10000;
inline constexpr uint32_t c_uAudioMinFrequency = 100;
inline constexpr uint32_t c_uAudioMaxFrequency = 200000;
inline constexpr uint32_t c_uAudioMinBufferBytes = 4;
inline constexpr uint32_t c_uAudioMaxBufferBytes = 0x0FFFFFFF;

struct AudioBufferDesc {
    uint32_t uFlags = 0;
    uint32_t uBufferBytes = 0;
    AudioWaveFormat Format;
};

// Linear gain of a level in hundredths of a decibel, from a table: 0 gives
// 1.0, -10000 (and anything below) exactly 0, anything above 0 gives 1.0.
float AudioGain(int32_t hundredthsDb);
// Per-channel gains of a pan value (clamped to +-10000).
void AudioPanGains(int32_t pan, float& left, float& right);

enum class AudioBackend { Sdl, Null };

// The backend AudioDevice::Create uses; SDL unless a test or headless run
// chose the null one.
void SetAudioBackend(AudioBackend backend);
AudioBackend CurrentAudioBackend();

struct AudioMixer;
struct AudioVoice;
class AudioBuffer;

class AudioDevice {
public:
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the backend; the output format stays 2 channels, 22050 Hz, 16 bits
    // until SetPrimaryFormat.
    static AudioResult Create(AudioBackend backend, std::unique_ptr<AudioDevice>& out);

    // The mixed output format: PCM, 1 or 2 channels, 8 or 16 bits, 100 to
    // 200000 Hz, block align and byte rate consistent. Reopens the output.
    AudioResult SetPrimaryFormat(const AudioWaveFormat& format);
    AudioWaveFormat PrimaryFormat() const;

    AudioResult CreateBuffer(const AudioBufferDesc& desc, std::unique_ptr<AudioBuffer>& out);
    // A new voice over the original's samples, with its format, flags, volume
    // and pan, stopped at position 0.
    AudioResult DuplicateBuffer(const AudioBuffer& original, std::unique_ptr<AudioBuffer>& out);

    AudioBackend Backend() const { return m_eBackend; }

    // Null backend: mixes `frames` output frames now (InvalidCall elsewhere).
    AudioResult Tick(uint32_t frames);
    // Null backend: keep every mixed byte for TakeCaptured.
    void SetCapture(bool capture);
    std::vector<uint8_t> TakeCaptured();
    // Output frames mixed since creation.
    uint64_t FramesMixed() const;

private:
    explicit AudioDevice(AudioBackend backend);
    AudioResult OpenSdl();
    void CloseSdl(bool quitSubsystem);

    AudioBackend m_eBackend;
    std::shared_ptr<AudioMixer> m_pMixer;
    uint32_t m_uSdlDevice = 0;
    bool m_bSdlSubsystem = false;
};

class AudioBuffer {
public:
    ~AudioBuffer(); // stops the voice
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;

    // A copy of the region for the caller to fill; committed by Unlock. The
    // region may wrap past the end (second part). One lock at a time.
    AudioResult Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
                     uint32_t* bytes2, uint32_t flags);
    AudioResult Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2);

    AudioResult Play(uint32_t priority, uint32_t flags);
    AudioResult Stop();
    AudioResult SetCurrentPosition(uint32_t bytes);
    AudioResult GetCurrentPosition(uint32_t* play, uint32_t* write) const;
    AudioResult GetStatus(uint32_t* status) const;
    bool IsPlaying() const;

    // Need the volume or pan control flag; out-of-range values are refused
    // and leave the setting as it was.
    AudioResult SetVolume(int32_t volume);
    AudioResult GetVolume(int32_t* volume) const;
    AudioResult SetPan(int32_t pan);
    AudioResult GetPan(int32_t* pan) const;

    // Needs the position-notify flag and a stopped buffer. `signal` runs each
    // time the play cursor passes one of the byte offsets (which must lie in
    // the buffer); an empty list clears them.
    AudioResult SetNotificationPositions(const std::vector<uint32_t>& offsets, std::function<void()> signal);

    const AudioWaveFormat& Format() const;
    uint32_t Bytes() const;
    uint32_t Flags() const;
    // The sample store (duplicates answer their original's).
    const void* SampleIdentity() const;

private:
    friend class AudioDevice;
    AudioBuffer(std::shared_ptr<AudioMixer> mixer, std::unique_ptr<AudioVoice> voice);

    std::shared_ptr<AudioMixer> m_pMixer;
    std::unique_ptr<AudioVoice> m_pVoice;
};

} // namespace Platform
