#pragma once
// Streamed music: one long PCM ".wav" at a time through a small looping ring
// buffer, refilled a segment at a time by the engine's stream thread. The
// ring (MusicBufferLength seconds) is cut into MusicBufferNotifications
// segments; the device signals the thread as the play cursor passes the end
// of each, and the thread refills the segment behind the cursor.
//
// Threads: the main thread plays, stops and pauses; the stream thread refills.
// One mutex covers the stream buffer, the open file and the counters: the
// thread holds it for one refill at a time and the main thread holds it while
// it creates or releases the buffer, so neither ever works under the other's
// hands and Stop waits at most for one refill.
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "Platform/Audio/Audio.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvMusicSystem;
extern QvMusicSystem QvMusic;

struct QvMusicType : QvTypeRecord<QvMusicType, QvNoInst, QvMusicSystem, QvMusic> {
    Platform::AudioWaveFormat m_WaveFormat;
    uint32_t m_uDataSize = 0; // bytes of the "data" chunk

    // Reads the header of Assets/Music/<name>.wav; no sample is read.
    bool Register();
    bool Load() { return Register(); }
};

struct QvMusicSystem : QvKindSystem<QvMusicSystem, QvMusicType> {
    static constexpr const char* c_szKind = "QvMusic";
    static constexpr auto c_pTypeDir = &QvConfigSystem::MusicTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::MusicTypeExt;
    static constexpr uint32_t c_uStreamFlags =
        Platform::c_uAudioGetCurrentPosition2 | Platform::c_uAudioCtrlPositionNotify | Platform::c_uAudioCtrlVolume;

    QvMusicSystem() = default;
    QvMusicSystem(const QvMusicSystem&) = delete;
    QvMusicSystem& operator=(const QvMusicSystem&) = delete;
    ~QvMusicSystem();

    // Stream thread and its wake-ups: the notification (auto-reset) and the
    // quit request.
    std::thread m_Thread;
    std::mutex m_EventLock;
    std::condition_variable m_EventChanged;
    bool m_bEventSignalled = false;
    bool m_bQuitPosted = false;
    bool m_bThreadRunning = false;
    uint32_t m_uSignals = 0;        // notifications signalled since InitSystem
    uint32_t m_uSignalsHandled = 0; // of those, the ones the thread has dealt with

    // Everything below is guarded by m_StreamLock.
    mutable std::mutex m_StreamLock;
    QvMusicType* m_pPlayingType = nullptr; // only named, never read through
    bool m_bLoop = false;
    bool m_bFinished = false;
    FILE* m_pFile = nullptr;
    uint32_t m_uDataOffset = 0; // where the samples start in the file
    uint32_t m_uDataSize = 0;
    Platform::AudioBufferDesc m_StreamDesc{c_uStreamFlags, 0, {}};
    std::unique_ptr<Platform::AudioBuffer> m_pStreamBuffer;
    uint32_t m_uSegmentSize = 0;
    uint32_t m_uReadPosition = 0;
    uint32_t m_uPlayedBytes = 0;
    uint32_t m_uLastPlayCursor = 0;
    uint32_t m_uWriteOffset = 0;

    bool InitSystem();
    // Ends the stream thread (even while music plays); the music itself is
    // left as it is.
    void ReleaseSystem();

    // True without any effect while a Type is playing (finished included).
    bool Play(QvMusicType* type, bool loop);
    void Stop();
    void Pause(bool pause);

    bool IsPlaying() const;
    // The playing stream's volume (hundredths of a decibel); false without one.
    bool SetVolume(int32_t volume);
    // A non-looping track has played to its end, or Stop was called.
    bool IsFinished() const;

    // Ring geometry for a format: segment size in bytes (0 when the settings
    // give none) and ring size = segment x MusicBufferNotifications.
    static uint32_t SegmentSize(const Platform::AudioWaveFormat& format);

    // Waits until the thread has dealt with every notification signalled so
    // far (or has ended); false on time-out. For tests and tools that drive
    // the null device.
    bool WaitUntilIdle(uint32_t timeoutMs);

    // Stream thread.
    void ThreadMain();
    void Signal();
    bool HandleNotification();

    // Lock held.
    bool SetNotificationPositionsLocked();
    bool FillBufferLocked();
    uint32_t ReadDataLocked(uint8_t* out, uint32_t bytes);
    bool RewindLocked();
    void CloseStreamLocked();
};
