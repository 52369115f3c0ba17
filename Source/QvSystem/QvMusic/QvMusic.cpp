/*
 * Streams one PCM wave file at a time from disk through a looping sound buffer used as a ring of
 * equal segments. Play opens the file, fills the ring and starts it; after that the buffer signals
 * at each segment end, and a worker thread wakes to refill the ring and advance the play count.
 * m_StreamLock guards the file, buffer and positions, while m_EventLock guards the signal and
 * thread state. InitSystem has to start the thread for refills to happen.
 */
#include "QvSystem/QvMusic/QvMusic.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "Platform/Files/FileLookup.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvSound/QvSoundWave.h"

QvMusicSystem QvMusic;

QV_REGISTER_LEAK_DUMP(QvMusic, QvLeakOrder_Device + 51);

namespace {

// The parts are joined with no separators added, so the configured directories must bring their
// own.
std::string MusicPath(const char* name) {
    return std::string(QvConfig.ApplicationReadPath) + QvConfig.AssetDir + QvConfig.MusicTypeDir + name +
           QvConfig.MusicTypeExt;
}

} // namespace

// ------------------------------------------------------------------ Type

bool QvMusicType::Register() {
    // Only the wave header is read here; the samples stay on disk until Play streams them.
    FILE* file = Platform::OpenFileNoCase(MusicPath(m_szName), "rb");
    if (!file) {
        QvDebug.Message("[QvMusic] (Type Register) Type \"%s\" register failed!", m_szName);
        return false;
    }
    QvWaveInfo info;
    QvWaveResult r = QvReadWaveInfo(file, info);
    std::fclose(file);
    if (r == QvWaveResult::NotPcm) {
        QvDebug.Message("[QvMusic] (Type Register) Type \"%s\" is not PCM file format!", m_szName);
        return false;
    }
    if (r != QvWaveResult::Ok) {
        QvDebug.Message("[QvMusic] (Type Register) Type \"%s\" register failed!", m_szName);
        return false;
    }
    m_WaveFormat = info.Format;
    m_uDataSize = info.uDataSize;
    m_bLoaded = true;
    return true;
}

// ------------------------------------------------------------------ system

QvMusicSystem::~QvMusicSystem() {
    // The thread is joined before m_StreamLock is taken. It may be waiting for that lock in
    // HandleNotification, so holding it across the join would deadlock.
    ReleaseSystem();
    std::lock_guard<std::mutex> lock(m_StreamLock);
    CloseStreamLocked();
}

bool QvMusicSystem::InitSystem() {
    // A thread that stopped itself after a failed refill is still joinable, so ReleaseSystem must
    // run before a new start.
    if (m_Thread.joinable()) {
        QvDebug.Message("[QvMusic] (InitSystem) Music system already initialised!");
        return false;
    }
    {
        // State is set before the thread exists. Setting it afterwards could overwrite the
        // m_bThreadRunning = false of a thread that had already ended. It also clears a quit
        // request left by ReleaseSystem when the thread had ended earlier.
        std::lock_guard<std::mutex> lock(m_EventLock);
        m_bEventSignalled = false;
        m_bQuitPosted = false;
        m_bThreadRunning = true;
        m_uSignals = m_uSignalsHandled = 0;
    }
    try {
        m_Thread = std::thread([this] { ThreadMain(); });
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> lock(m_EventLock);
        // Undone so that WaitUntilIdle does not wait for a thread that never started.
        m_bThreadRunning = false;
        QvDebug.Message("[QvMusic] (InitSystem) 'CreateThread' failed!");
        return false;
    }
    return true;
}

void QvMusicSystem::ReleaseSystem() {
    if (!m_Thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m_EventLock);
        m_bQuitPosted = true;
    }
    m_EventChanged.notify_all();
    m_Thread.join();
}

// Called by the buffer at each segment end. It takes only m_EventLock and does no streaming, so it
// need not wait for a refill that holds m_StreamLock.
void QvMusicSystem::Signal() {
    {
        std::lock_guard<std::mutex> lock(m_EventLock);
        m_bEventSignalled = true;
        ++m_uSignals;
    }
    m_EventChanged.notify_all();
}

void QvMusicSystem::ThreadMain() {
    std::unique_lock<std::mutex> lock(m_EventLock);
    for (;;) {
        m_EventChanged.wait(lock, [this] { return m_bEventSignalled || m_bQuitPosted; });
        // Quit wins over a pending signal, which is then dropped.
        if (m_bQuitPosted) break;
        m_bEventSignalled = false;
        // Signals that pile up are handled as one: with three pending, a single refill runs and
        // m_uSignalsHandled becomes 3. A fourth arriving during the refill sets the event again
        // and is not counted as handled yet.
        const uint32_t seen = m_uSignals;
        // Released during the refill so that Signal can get in, and so that the two locks are
        // never held together here.
        lock.unlock();
        const bool ok = HandleNotification();
        lock.lock();
        m_uSignalsHandled = seen;
        m_EventChanged.notify_all();
        // A failed refill ends streaming for good; the ring repeats what it holds.
        if (!ok) break;
    }
    m_bThreadRunning = false;
    m_bQuitPosted = false;
    m_EventChanged.notify_all();
}

// Returns true once the signals have been handled or the thread has ended, and false on timeout.
bool QvMusicSystem::WaitUntilIdle(uint32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(m_EventLock);
    return m_EventChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [this] { return !m_bThreadRunning || m_uSignalsHandled == m_uSignals; });
}

// Bytes per segment, rounded down to whole sample frames, or 0 if no usable size exists. At 22050
// samples per second, length 1, 4-byte frames and 8 notifications, 88200 / 8 = 11025 is rounded to
// 11024.
uint32_t QvMusicSystem::SegmentSize(const Platform::AudioWaveFormat& format) {
    const int32_t notifications = QvConfig.MusicBufferNotifications;
    if (notifications < 1 || format.uBlockAlign == 0) return 0;
    const double bytes = (double)format.uSamplesPerSec * (double)QvConfig.MusicBufferLength *
                         (double)format.uBlockAlign / (double)notifications;
    // The negated test also catches NaN. Both limits must hold before the cast, since converting
    // an out-of-range double to uint32_t is undefined.
    if (!(bytes >= 0.0) || bytes >= 4294967296.0) return 0;
    uint32_t segment = (uint32_t)bytes;
    segment -= segment % format.uBlockAlign;
    // Multiplied in 64 bits so that the total cannot wrap and slip under the limit.
    if ((uint64_t)segment * (uint64_t)notifications > Platform::c_uAudioMaxBufferBytes) return 0;
    return segment;
}

bool QvMusicSystem::Play(QvMusicType* type, bool loop) {
    if (!type) return false;
    std::lock_guard<std::mutex> lock(m_StreamLock);
    // A track already set is left alone and reported as success, even if another Type is asked
    // for. Changing tracks needs Stop first.
    if (m_pPlayingType) return true;

    FILE* file = Platform::OpenFileNoCase(MusicPath(type->m_szName), "rb");
    if (!file) return false;
    // The file is read again here, so the stream never trusts sizes it did
    // not check against the file it reads.
    QvWaveInfo info;
    if (QvReadWaveInfo(file, info) != QvWaveResult::Ok) {
        std::fclose(file);
        return false;
    }
    m_pPlayingType = type;
    m_bLoop = loop;
    m_bFinished = false;
    m_pFile = file;
    m_uDataOffset = info.uDataOffset;
    m_uDataSize = info.uDataSize;

    m_uSegmentSize = SegmentSize(info.Format);
    m_StreamDesc.Format = info.Format;
    m_StreamDesc.uBufferBytes = m_uSegmentSize * (uint32_t)std::max(QvConfig.MusicBufferNotifications, 0);
    Platform::AudioResult r = QvSound.m_pDevice ? QvSound.m_pDevice->CreateBuffer(m_StreamDesc, m_pStreamBuffer)
                                                : Platform::AudioResult::Uninitialized;
    if (!Platform::AudioSucceeded(r)) {
        QvDebug.Message("[QvMusic] (Play) 'CreateSoundBuffer' (for Type \"%s\") failed!", type->m_szName);
        return false;
    }
    // Set before playback starts, so that the end of the first segment is already signalled.
    if (!SetNotificationPositionsLocked()) return false;
    // The ring starts full, so the first refill goes to offset 0, the segment that is played out
    // first.
    m_uReadPosition = m_uPlayedBytes = m_uLastPlayCursor = m_uWriteOffset = 0;
    if (!FillBufferLocked()) return false;
    m_pStreamBuffer->SetCurrentPosition(0);
    m_pStreamBuffer->Play(0, Platform::c_uAudioPlayLooping); // the ring always loops
    return true;
}

bool QvMusicSystem::SetNotificationPositionsLocked() {
    if (!(m_pStreamBuffer->Flags() & Platform::c_uAudioCtrlPositionNotify)) {
        QvDebug.Message("[QvMusic] (SetNotificationPositions) 'QueryInterface' failed!");
        return false;
    }
    // With 4 segments of 1000 bytes the offsets become 999, 1999, 2999 and 3999.
    std::vector<uint32_t> offsets;
    try {
        offsets.resize((size_t)QvConfig.MusicBufferNotifications);
    } catch (const std::bad_alloc&) {
        QvDebug.Message("[QvMusic] (SetNotificationPositions) 'PosNotifyArray' creation failed!");
        return false;
    }
    // The last byte of each segment.
    for (size_t i = 0; i < offsets.size(); ++i) offsets[i] = (uint32_t)(i + 1) * m_uSegmentSize - 1;
    if (!Platform::AudioSucceeded(m_pStreamBuffer->SetNotificationPositions(offsets, [this] { Signal(); }))) {
        QvDebug.Message("[QvMusic] (SetNotificationPositions) 'SetNotificationPositions' failed!");
        return false;
    }
    return true;
}

// Returns fewer bytes than asked at the end of the data or on a short read. Capping at m_uDataSize
// keeps file contents after the samples out of the sound: at 9600 of 10000, a request for 1000
// reads 400.
uint32_t QvMusicSystem::ReadDataLocked(uint8_t* out, uint32_t bytes) {
    if (!m_pFile || m_uReadPosition >= m_uDataSize) return 0;
    const uint32_t want = std::min(bytes, m_uDataSize - m_uReadPosition);
    const uint32_t got = (uint32_t)std::fread(out, 1, want, m_pFile);
    m_uReadPosition += got;
    return got;
}

bool QvMusicSystem::RewindLocked() {
    // The position counts from the first sample, not from the start of the file.
    m_uReadPosition = 0;
    return m_pFile && std::fseek(m_pFile, (long)m_uDataOffset, SEEK_SET) == 0;
}

bool QvMusicSystem::FillBufferLocked() {
    void* block = nullptr;
    uint32_t bytes = 0;
    if (!Platform::AudioSucceeded(
            m_pStreamBuffer->Lock(0, m_StreamDesc.uBufferBytes, &block, &bytes, nullptr, nullptr, 0))) {
        QvDebug.Message("[QvMusic] (FillBuffer) 'Buffer->Lock' failed!");
        return false;
    }
    // A track shorter than the ring leaves the rest silent, as created.
    if (RewindLocked()) ReadDataLocked(static_cast<uint8_t*>(block), bytes);
    if (!Platform::AudioSucceeded(m_pStreamBuffer->Unlock(block, bytes, nullptr, 0))) {
        QvDebug.Message("[QvMusic] (FillBuffer) 'Buffer->Unlock' failed!");
        return false;
    }
    return true;
}

bool QvMusicSystem::HandleNotification() {
    std::lock_guard<std::mutex> lock(m_StreamLock);
    // A signal can still arrive after Stop has dropped the buffer. Returning true keeps the thread
    // alive for the next track.
    if (!m_pStreamBuffer) return true;
    const uint32_t stream = m_StreamDesc.uBufferBytes;

    // Bytes read but not yet played, both counted as positions in the track. After a loop the
    // reader is behind: read 500, played 9000 of 10000 gives 1500.
    uint64_t buffered = m_uReadPosition >= m_uPlayedBytes
                            ? (uint64_t)m_uReadPosition - m_uPlayedBytes
                            : (uint64_t)m_uReadPosition + m_uDataSize - m_uPlayedBytes;
    // Refills only when a whole segment is free, so unplayed data is not overwritten. The played
    // count dates from the previous notification, as it is updated further down.
    if (buffered <= (uint64_t)stream - m_uSegmentSize) {
        void* part1 = nullptr;
        void* part2 = nullptr;
        uint32_t bytes1 = 0, bytes2 = 0;
        if (!Platform::AudioSucceeded(
                m_pStreamBuffer->Lock(m_uWriteOffset, m_uSegmentSize, &part1, &bytes1, &part2, &bytes2, 0))) {
            QvDebug.Message("[QvMusic] (HandleNotification) 'Buffer->Lock' failed!");
            return false;
        }
        // Segments line up with the ring, so the second part is only there
        // for a ring that does not.
        const uint8_t silence = m_StreamDesc.Format.uBitsPerSample == 8 ? 128 : 0;
        for (int part = 0; part < 2; ++part) {
            uint8_t* block = static_cast<uint8_t*>(part == 0 ? part1 : part2);
            const uint32_t bytes = part == 0 ? bytes1 : bytes2;
            if (!block || bytes == 0) continue;
            uint32_t got = ReadDataLocked(block, bytes);
            // A looping track joins its end to its start inside the segment: with 400 bytes left
            // and 1000 wanted, 600 come from the beginning.
            if (got < bytes && m_bLoop && RewindLocked()) got += ReadDataLocked(block + got, bytes - got);
            // What is still missing becomes silence, which is 128 for unsigned 8-bit samples and 0
            // for signed wider ones.
            if (got < bytes) std::memset(block + got, silence, bytes - got);
        }
        if (!Platform::AudioSucceeded(m_pStreamBuffer->Unlock(part1, bytes1, part2, bytes2))) {
            QvDebug.Message("[QvMusic] (HandleNotification) 'Buffer->Unlock' failed!");
            return false;
        }
        m_uWriteOffset = (uint32_t)(((uint64_t)m_uWriteOffset + bytes1 + bytes2) % stream);
    }

    uint32_t cursor = 0;
    m_pStreamBuffer->GetCurrentPosition(&cursor, nullptr);
    // The cursor wraps with the ring: from 3900 to 100 in a ring of 4000 is an advance of 200. A
    // full turn between two calls would go uncounted, so calls must come less than one ring apart.
    const uint64_t advanced = cursor >= m_uLastPlayCursor ? (uint64_t)cursor - m_uLastPlayCursor
                                                          : (uint64_t)cursor + stream - m_uLastPlayCursor;
    m_uLastPlayCursor = cursor;
    uint64_t played = (uint64_t)m_uPlayedBytes + advanced;
    if (played >= m_uDataSize) {
        if (m_bLoop) {
            // Keeps the overshoot, so 10100 of 10000 becomes 100. The zero check avoids a division
            // by zero.
            played = m_uDataSize ? played % m_uDataSize : 0;
        } else {
            // Past the end the ring plays silence; the count stays at the end.
            m_bFinished = true;
            played = m_uDataSize;
        }
    }
    m_uPlayedBytes = (uint32_t)played;
    return true;
}

// The caller holds m_StreamLock. Both handles are cleared, so a second call does nothing.
void QvMusicSystem::CloseStreamLocked() {
    if (m_pStreamBuffer) m_pStreamBuffer->Stop();
    m_pStreamBuffer.reset();
    if (m_pFile) std::fclose(m_pFile);
    m_pFile = nullptr;
}

void QvMusicSystem::Stop() {
    std::lock_guard<std::mutex> lock(m_StreamLock);
    if (!m_pPlayingType) return;
    CloseStreamLocked();
    m_pPlayingType = nullptr;
    m_bLoop = false;
    // Stopping counts as finished too, for looping tracks as well.
    m_bFinished = true;
    m_uSegmentSize = m_uReadPosition = m_uPlayedBytes = m_uLastPlayCursor = m_uWriteOffset = 0;
}

void QvMusicSystem::Pause(bool pause) {
    std::lock_guard<std::mutex> lock(m_StreamLock);
    // Pausing keeps the file, positions and ring contents, so playback resumes from the same
    // stream.
    if (!m_pPlayingType || !m_pStreamBuffer) return;
    if (pause) m_pStreamBuffer->Stop();
    else m_pStreamBuffer->Play(0, Platform::c_uAudioPlayLooping);
}

bool QvMusicSystem::IsPlaying() const {
    std::lock_guard<std::mutex> lock(m_StreamLock);
    // Stays true while paused and after a track has run out, until Stop clears the Type.
    return m_pPlayingType != nullptr;
}

bool QvMusicSystem::SetVolume(int32_t volume) {
    std::lock_guard<std::mutex> lock(m_StreamLock);
    // Applies to the current buffer only; with none open it returns false and the volume is not
    // remembered.
    return m_pStreamBuffer && m_pStreamBuffer->SetVolume(volume) == Platform::AudioResult::Ok;
}

bool QvMusicSystem::IsFinished() const {
    std::lock_guard<std::mutex> lock(m_StreamLock);
    // Set when a track that does not loop reaches its end, or by Stop; Play clears it once the
    // file has been opened and its header read.
    return m_bFinished;
}
