#pragma once
// Sound effects. Each QvSoundType is one PCM ".wav" loaded whole into its own
// buffer. A sample plays either on that buffer (one voice: sounds that are
// restarted, looped or tested for still playing) or on a duplicate in one of
// the play slots (overlapping voices sharing the sample; when every slot is
// busy the voice that started first is cut).
//
// Positional voices have no 3D hardware behind them: distance from the
// listener attenuates (30 dB at the edge of the audible range) and the side
// of the listener pans. The listener is whoever owns the camera: it calls
// SetListener as the camera moves and SetAudibleRange with the scene's range.
// Until a listener is set every positional sound is inaudible.
//
// Volumes are hundredths of a decibel (0 full, -10000 silent). Main thread
// only; the music kind borrows the device.
#include <cstdint>
#include <memory>

#include "Platform/Audio/Audio.h"
#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvSoundSystem;
extern QvSoundSystem QvSound;

struct QvSoundType;

struct QvSoundPlaySlot {
    QvSoundType* m_pOwner = nullptr; // null when free
    bool m_bPositional = false;
    std::unique_ptr<Platform::AudioBuffer> m_pBuffer; // a duplicate of the owner's buffer; null when free
    QvVec3 m_vPosition = {0.0f, 0.0f, 0.0f};
    int32_t m_iVolume = 0;     // base volume before attenuation
    uint32_t m_uStartTime = 0; // milliseconds on the platform clock

    void SetVolume(int32_t volume);
};

struct QvSoundType : QvTypeRecord<QvSoundType, QvNoInst, QvSoundSystem, QvSound> {
    static constexpr uint32_t c_uBufferFlags =
        Platform::c_uAudioCtrlPan | Platform::c_uAudioCtrlVolume | Platform::c_uAudioCtrlFrequency;

    Platform::AudioWaveFormat m_WaveFormat;
    Platform::AudioBufferDesc m_BufferDesc{c_uBufferFlags, 0, {}};
    std::unique_ptr<Platform::AudioBuffer> m_pBuffer; // the whole sample; null until loaded

    QvSoundType() = default;
    QvSoundType(const QvSoundType&) = delete;
    QvSoundType& operator=(const QvSoundType&) = delete;
    ~QvSoundType();

    // Reads Assets/Sound/<name>.wav into the Type's own buffer.
    bool Load();

    // A non-positional voice on a play slot; null when none could be had.
    QvSoundPlaySlot* Play(int32_t volume, uint32_t priority, bool loop);
    // A positional voice on a play slot, only when audible.
    QvSoundPlaySlot* Play3D(const QvVec3& position, int32_t volume, uint32_t priority, bool loop);
    // Rewinds the own buffer and plays it (no second voice).
    void PlayFromStart(uint32_t priority, bool loop);
    // When audible: volume and pan of the own buffer from the position, then PlayFromStart.
    void PlayFromStart3D(const QvVec3& position, int32_t volume, uint32_t priority, bool loop);
    // While the own buffer plays: its volume and pan from the position.
    void SetPosition3D(const QvVec3& position, int32_t volume);
    bool IsPlaying() const;
    bool IsAnySlotPlaying() const;

    QvSoundPlaySlot* PickPlaySlot(bool positional, const QvVec3& position, int32_t volume);
};

struct QvSoundSystem : QvKindSystem<QvSoundSystem, QvSoundType> {
    static constexpr const char* c_szKind = "QvSound";
    static constexpr auto c_pTypeDir = &QvConfigSystem::SoundTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::SoundTypeExt;

    std::unique_ptr<Platform::AudioDevice> m_pDevice; // null until InitSystem
    QvSoundPlaySlot* m_pPlaySlots = nullptr;          // DynamicBuffers entries
    int32_t m_iPlaySlotCount = 0;
    // Told of every sound started, with its attenuation (hundredths of a
    // decibel, 0 full); a tool's (null: none).
    void (*m_pfnPlayObserver)(const char* name, int32_t volume) = nullptr;

    // The listener (the current camera) and the scene's audible range.
    bool m_bHasListener = false;
    QvVec3 m_vListenerPosition = {0.0f, 0.0f, 0.0f};
    QvVec3 m_vListenerXAxis = {1.0f, 0.0f, 0.0f}; // the camera's x axis (first row of its matrix)
    float m_fAudibleRange = 0.0f;

    bool InitSystem();
    void ReleaseSystem();
    bool SetPrimaryBufferFormat();

    // Re-applies attenuation and pan of every positional voice still playing.
    void UpdatePositionalSlots();

    void SetListener(const QvVec3& position, const QvVec3& xAxis);
    void ClearListener();
    void SetAudibleRange(float range) { m_fAudibleRange = range; }

    // True when a listener exists and the position lies strictly inside the range.
    bool IsAudible(const QvVec3& position) const;
    // Volume and pan of a voice at the position; false without a listener and range.
    bool PositionalVolumeAndPan(const QvVec3& position, int32_t baseVolume, int32_t& volume, int32_t& pan) const;
    // SetVolume and SetPan on the buffer from the position (results ignored).
    void ApplyPosition(Platform::AudioBuffer& buffer, const QvVec3& position, int32_t baseVolume) const;

    // The texts of the device's error values, as the messages print them.
    static const char* CreateErrorText(Platform::AudioResult result, char (&buffer)[32]);
    static const char* BufferErrorText(Platform::AudioResult result, char (&buffer)[32]);
};
