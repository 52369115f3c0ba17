/*
 * Plays sound effects from samples held whole in memory, either on a sample's own buffer or on
 * duplicates in a fixed set of slots. InitSystem has to succeed before Load can create a buffer,
 * as samples are made on the device kept in QvSound. Play and Play3D get a slot from PickPlaySlot,
 * set its volume and pass its buffer to StartVoice; PlayFromStart and PlayFromStart3D skip the
 * slots. Positional sounds share one listener and range, and PositionalVolumeAndPan turns a
 * position into volume and pan.
 */
#include "QvSystem/QvSound/QvSound.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "Platform/Clock/Clock.h"
#include "Platform/Files/FileLookup.h"
#include "QvSystem/QvSound/QvSoundWave.h"

constinit QvSoundSystem QvSound;

QV_REGISTER_LEAK_DUMP(QvSound, QvLeakOrder_Device + 50);

using Platform::AudioResult;

namespace {

struct ErrorText {
    AudioResult eResult;
    const char* szText;
};

// Returns the text of the first matching row, or formats the value into the caller's buffer when
// no row matches. The result may therefore point into buffer and must not outlive it. The fallback
// takes 18 characters, 8 hex digits and a terminator, 27 of the 32 bytes.
const char* Lookup(const ErrorText* table, size_t count, AudioResult result, char (&buffer)[32]) {
    for (size_t i = 0; i < count; ++i)
        if (table[i].eResult == result) return table[i].szText;
    std::snprintf(buffer, sizeof buffer, "COM Error Code: 0x%08X", (unsigned)result);
    return buffer;
}

// The device had a value of its own for "needs the newer interface".
constexpr AudioResult c_eDirectSound8Required = (AudioResult)0x887800BEu;

// Closes the file on every way out of Load and accepts null for a failed open. Two copies would
// close the same FILE twice, so copying is deleted.
class ScopedFile {
public:
    explicit ScopedFile(FILE* file) : m_pFile(file) {}
    ~ScopedFile() {
        if (m_pFile) std::fclose(m_pFile);
    }
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;
    FILE* Get() const { return m_pFile; }

private:
    FILE* m_pFile;
};

// Play and Play3D set the volume before coming here, because the observer is told what the buffer
// holds at this moment.
void StartVoice(const char* name, Platform::AudioBuffer& buffer, uint32_t priority, bool loop) {
    if (QvSound.m_pfnPlayObserver) {
        int32_t volume = 0;
        buffer.GetVolume(&volume);
        QvSound.m_pfnPlayObserver(name, volume);
    }
    // The own buffer may have stopped part way or still be playing; without the rewind it would go
    // on from there.
    buffer.SetCurrentPosition(0);
    buffer.Play(priority, loop ? Platform::c_uAudioPlayLooping : 0);
}

} // namespace

const char* QvSoundSystem::CreateErrorText(AudioResult result, char (&buffer)[32]) {
    static const ErrorText table[] = {
        {AudioResult::NoAggregation, "Error: No Aggregation"},
        {AudioResult::OutOfMemory, "Error: Out of Memory"},
        {AudioResult::InvalidParam, "Error: Invalid Parameter"},
        {AudioResult::Allocated, "Error: Already Allocated"},
        {AudioResult::NoDriver, "Error: No Driver"},
    };
    return Lookup(table, std::size(table), result, buffer);
}

const char* QvSoundSystem::BufferErrorText(AudioResult result, char (&buffer)[32]) {
    static const ErrorText table[] = {
        {AudioResult::Allocated, "Error: Allocated"},
        {AudioResult::BadFormat, "Error: Bad Format"},
        {AudioResult::BufferTooSmall, "Error: Buffer Too Small"},
        {AudioResult::ControlUnavailable, "Error: Control Unavailable"},
        {c_eDirectSound8Required, "Error: DirectSound8 Required"},
        {AudioResult::InvalidCall, "Error: Invalid Call"},
        {AudioResult::InvalidParam, "Error: Invalid Parameter"},
        {AudioResult::NoAggregation, "Error: No Aggregation"},
        {AudioResult::OutOfMemory, "Error: Out of Memory"},
        {AudioResult::Uninitialized, "Error: Uninitialized"},
        {AudioResult::Unsupported, "Error: Unsupported"},
    };
    return Lookup(table, std::size(table), result, buffer);
}

// ------------------------------------------------------------------ system

bool QvSoundSystem::InitSystem() {
    if (m_pDevice) {
        QvDebug.Message("[QvSound] (InitSystem) Sound system already initialised!");
        return false;
    }
    AudioResult r = Platform::AudioDevice::Create(Platform::CurrentAudioBackend(), m_pDevice);
    if (!Platform::AudioSucceeded(r)) {
        char code[32];
        QvDebug.Message("[QvSound] (InitSystem) 'DirectSoundCreate8' failed!\n\n%s", CreateErrorText(r, code));
        return false;
    }
    // A device that cannot take the configured format is let go, so the
    // caller can try again after changing it.
    if (!SetPrimaryBufferFormat()) {
        m_pDevice.reset();
        return false;
    }
    // With DynamicBuffers below 1 there are no slots: Play and Play3D then return null, while
    // PlayFromStart still works on the own buffer.
    if (QvConfig.DynamicBuffers >= 1) {
        m_pPlaySlots = new (std::nothrow) QvSoundPlaySlot[(size_t)QvConfig.DynamicBuffers];
        if (!m_pPlaySlots) {
            m_pDevice.reset();
            return false;
        }
        // Set only once the array exists, because loops such as the one in UpdatePositionalSlots
        // test the count and not the pointer.
        m_iPlaySlotCount = QvConfig.DynamicBuffers;
    }
    return true;
}

bool QvSoundSystem::SetPrimaryBufferFormat() {
    if (!m_pDevice) {
        QvDebug.Message("[QvSound] (SetPrimaryBufferFormat) 'CreateSoundBuffer' failed!");
        return false;
    }
    // Widened to 64 bits so that the products can be checked against the 16 and 32 bit fields
    // before they are narrowed.
    const int64_t channels = QvConfig.PrimaryChannels, frequency = QvConfig.PrimaryFrequency,
                  bits = QvConfig.PrimaryBitRate;
    // For 16 bits and 2 channels this is 16 / 8 * 2 = 4 bytes a frame, which at 44100 frames a
    // second makes 176400 bytes a second.
    const int64_t blockAlign = bits / 8 * channels;
    bool ok = channels >= 1 && channels <= 0xFFFF && bits >= 1 && bits <= 0xFFFF && frequency >= 1 &&
              blockAlign <= 0xFFFF && blockAlign * frequency <= 0xFFFFFFFFll;
    if (ok) {
        Platform::AudioWaveFormat f;
        f.uFormatTag = Platform::c_uAudioFormatPcm;
        f.uChannels = (uint16_t)channels;
        f.uSamplesPerSec = (uint32_t)frequency;
        f.uBitsPerSample = (uint16_t)bits;
        f.uBlockAlign = (uint16_t)blockAlign;
        f.uAvgBytesPerSec = (uint32_t)(blockAlign * frequency);
        ok = Platform::AudioSucceeded(m_pDevice->SetPrimaryFormat(f));
    }
    if (!ok) {
        QvDebug.Message("[QvSound] (SetPrimaryBufferFormat) 'SetFormat' failed!");
        return false;
    }
    return true;
}

// Voices are stopped and their buffers dropped before the device. Only slot buffers are released
// here; a Type's own buffer goes with the Type. With the pointer and count cleared, a second call
// finds nothing to do and InitSystem can run again.
void QvSoundSystem::ReleaseSystem() {
    for (int32_t i = 0; i < m_iPlaySlotCount; ++i) {
        QvSoundPlaySlot& slot = m_pPlaySlots[i];
        if (slot.m_pBuffer) slot.m_pBuffer->Stop();
        slot.m_pBuffer.reset();
        slot.m_pOwner = nullptr;
    }
    delete[] m_pPlaySlots;
    m_pPlaySlots = nullptr;
    m_iPlaySlotCount = 0;
    m_pDevice.reset();
}

void QvSoundSystem::SetListener(const QvVec3& position, const QvVec3& xAxis) {
    m_bHasListener = true;
    m_vListenerPosition = position;
    m_vListenerXAxis = xAxis;
}

void QvSoundSystem::ClearListener() { m_bHasListener = false; }

// With a range of 1000 a sound at 999 is heard and one at 1000 is not. The initial range of 0
// makes every position inaudible until SetAudibleRange is called.
bool QvSoundSystem::IsAudible(const QvVec3& position) const {
    if (!m_bHasListener) return false;
    return m_fAudibleRange > QvVec3Length(position - m_vListenerPosition);
}

bool QvSoundSystem::PositionalVolumeAndPan(const QvVec3& position, int32_t baseVolume, int32_t& volume,
                                           int32_t& pan) const {
    // The negated comparison refuses a NaN range as well as zero, which would otherwise be divided
    // by below.
    if (!m_bHasListener || !(m_fAudibleRange > 0.0f)) return false;
    const QvVec3 d = position - m_vListenerPosition;
    const float dist = QvVec3Length(d);

    // 30 dB down at the edge of the range. Far or broken positions are
    // simply silent (and never reach an out-of-range conversion).
    const float attenuation = dist * 3000.0f / m_fAudibleRange;
    // At distance 500 in a range of 1000 the cut is 500 * 3000 / 1000 = 1500, so a base of -200
    // becomes -1700. NaN fails both comparisons and takes the cut of 20000.
    const int64_t cut = attenuation >= 0.0f && attenuation < 20000.0f ? (int64_t)attenuation : 20000;
    volume = (int32_t)std::max<int64_t>((int64_t)baseVolume - cut, Platform::c_iAudioVolumeMin);

    pan = 0;
    if (dist != 0.0f) {
        // With an x axis of unit length, a sound straight along it gives 10000 times
        // PanningFactor, one at a right angle 0, and one on the opposite side the negative. At
        // zero distance there is no side, so pan stays 0.
        const float p = 10000.0f * QvConfig.PanningFactor * QvVec3Dot(d, m_vListenerXAxis) / dist;
        // Limited before the conversion, since a float outside the int32_t range has no defined
        // integer result. NaN matches no branch and leaves pan at 0.
        if (p > -1.0e9f && p < 1.0e9f) pan = (int32_t)p;
        else if (p >= 1.0e9f) pan = 1000000000;
        else if (p <= -1.0e9f) pan = -1000000000;
    }
    return true;
}

void QvSoundSystem::ApplyPosition(Platform::AudioBuffer& buffer, const QvVec3& position, int32_t baseVolume) const {
    int32_t volume = 0, pan = 0;
    if (!PositionalVolumeAndPan(position, baseVolume, volume, pan)) return;
    // A pan outside the device's range is refused and the old one kept.
    buffer.SetVolume(volume);
    buffer.SetPan(pan);
}

// Each call starts from the stored base volume, so attenuation does not add up from one call to
// the next. A voice now beyond the range is made quieter but not stopped: at twice the range the
// cut is 6000.
void QvSoundSystem::UpdatePositionalSlots() {
    for (int32_t i = 0; i < m_iPlaySlotCount; ++i) {
        QvSoundPlaySlot& slot = m_pPlaySlots[i];
        if (slot.m_pBuffer && slot.m_bPositional && slot.m_pBuffer->IsPlaying())
            ApplyPosition(*slot.m_pBuffer, slot.m_vPosition, slot.m_iVolume);
    }
}

// ------------------------------------------------------------------ slots

void QvSoundPlaySlot::SetVolume(int32_t volume) {
    // m_iVolume is left alone, so for a playing positional voice the next UpdatePositionalSlots
    // works from the stored base again.
    if (m_pBuffer) m_pBuffer->SetVolume(volume);
}

// ------------------------------------------------------------------ Type

QvSoundType::~QvSoundType() {
    if (m_pBuffer) m_pBuffer->Stop();
    m_pBuffer.reset();
    // Voices of this Type play out on their own copy of the sample; the slots
    // just stop naming a Type that is gone.
    for (int32_t i = 0; i < QvSound.m_iPlaySlotCount; ++i)
        if (QvSound.m_pPlaySlots[i].m_pOwner == this) QvSound.m_pPlaySlots[i].m_pOwner = nullptr;
}

// Checks the header, then creates, locks, fills and unlocks the buffer. A failure after creation
// drops the buffer again, so that the play methods can take a non-null m_pBuffer to hold a
// complete sample.
bool QvSoundType::Load() {
    std::string path = std::string(QvConfig.ApplicationReadPath) + QvConfig.AssetDir + QvConfig.SoundTypeDir +
                       m_szName + QvConfig.SoundTypeExt;
    ScopedFile file(Platform::OpenFileNoCase(path, "rb"));
    if (!file.Get()) {
        QvDebug.Message("[QvSound] (Type Load) Type \"%s\" load failed!", m_szName);
        return false;
    }
    QvWaveInfo info;
    switch (QvReadWaveInfo(file.Get(), info)) {
    case QvWaveResult::Ok:
        break;
    case QvWaveResult::NotPcm:
        QvDebug.Message("[QvSound] (Type Load) Type \"%s\" is not PCM file format!", m_szName);
        return false;
    case QvWaveResult::Malformed:
        QvDebug.Message("[QvSound] (Type Load) Type \"%s\" load failed!", m_szName);
        return false;
    }
    m_WaveFormat = info.Format;
    m_BufferDesc.Format = m_WaveFormat;
    m_BufferDesc.uBufferBytes = info.uDataSize;

    char code[32];
    AudioResult r = QvSound.m_pDevice ? QvSound.m_pDevice->CreateBuffer(m_BufferDesc, m_pBuffer)
                                      : AudioResult::Uninitialized;
    if (!Platform::AudioSucceeded(r)) {
        QvDebug.Message("[QvSound] (Type Load) 'CreateSoundBuffer' (for Type \"%s\") failed!\n\n%s", m_szName,
                        QvSoundSystem::BufferErrorText(r, code));
        return false;
    }

    void* block = nullptr;
    uint32_t bytes = 0;
    if (!Platform::AudioSucceeded(
            m_pBuffer->Lock(0, 0, &block, &bytes, nullptr, nullptr, Platform::c_uAudioLockEntireBuffer))) {
        QvDebug.Message("[QvSound] (Type Load) 'Buffer->Lock' (for Type \"%s\") failed!", m_szName);
        m_pBuffer.reset();
        return false;
    }
    // The header reader leaves the file position undefined, so the seek is needed. A short read
    // counts as a failure rather than leaving part of the buffer unfilled.
    const bool read = std::fseek(file.Get(), (long)info.uDataOffset, SEEK_SET) == 0 &&
                      std::fread(block, 1, bytes, file.Get()) == bytes;
    // Unlocked before the read result is looked at, because a locked buffer has to be unlocked
    // whether or not the fill worked.
    if (!Platform::AudioSucceeded(m_pBuffer->Unlock(block, bytes, nullptr, 0))) {
        QvDebug.Message("[QvSound] (Type Load) 'Buffer->Unlock' (for Type \"%s\") failed!", m_szName);
        m_pBuffer.reset();
        return false;
    }
    if (!read) {
        QvDebug.Message("[QvSound] (Type Load) Type \"%s\" load failed!", m_szName);
        m_pBuffer.reset();
        return false;
    }
    m_bLoaded = true;
    return true;
}

// Frees the slots of finished voices, takes the first empty slot, or else cuts the oldest voice.
// The slot gets a duplicate of the sample but is not started; Play and Play3D do that. It stays
// the property of QvSound and may later carry another voice, so a caller's pointer does not stand
// for one sound for good.
QvSoundPlaySlot* QvSoundType::PickPlaySlot(bool positional, const QvVec3& position, int32_t volume) {
    QvSoundPlaySlot* slots = QvSound.m_pPlaySlots;
    const int32_t count = QvSound.m_iPlaySlotCount;
    if (!slots || count < 1) return nullptr;

    for (int32_t i = 0; i < count; ++i) {
        if (slots[i].m_pBuffer && !slots[i].m_pBuffer->IsPlaying()) {
            slots[i].m_pBuffer.reset();
            slots[i].m_pOwner = nullptr;
        }
    }
    QvSoundPlaySlot* slot = nullptr;
    for (int32_t i = 0; i < count && !slot; ++i)
        if (!slots[i].m_pBuffer) slot = &slots[i];
    if (!slot) {
        slot = &slots[0];
        // Start times of 500, 200 and 900 pick the second slot; on a tie the lower index wins.
        // Every slot has a buffer at this point, so the chosen one is stopped without a null test.
        for (int32_t i = 1; i < count; ++i)
            if (slots[i].m_uStartTime < slot->m_uStartTime) slot = &slots[i];
        slot->m_pBuffer->Stop();
        slot->m_pBuffer.reset();
        slot->m_pOwner = nullptr;
    }

    if (!m_pBuffer || !QvSound.m_pDevice ||
        !Platform::AudioSucceeded(QvSound.m_pDevice->DuplicateBuffer(*m_pBuffer, slot->m_pBuffer)))
        return nullptr;
    slot->m_pOwner = this;
    slot->m_bPositional = positional;
    slot->m_vPosition = position;
    slot->m_iVolume = volume;
    slot->m_uStartTime = Platform::TimeMilliseconds();
    return slot;
}

QvSoundPlaySlot* QvSoundType::Play(int32_t volume, uint32_t priority, bool loop) {
    QvSoundPlaySlot* slot = PickPlaySlot(false, QvVec3{0.0f, 0.0f, 0.0f}, volume);
    if (!slot) return nullptr;
    slot->m_pBuffer->SetVolume(volume);
    StartVoice(m_szName, *slot->m_pBuffer, priority, loop);
    return slot;
}

QvSoundPlaySlot* QvSoundType::Play3D(const QvVec3& position, int32_t volume, uint32_t priority, bool loop) {
    // Tested before a slot is taken, so an inaudible sound cannot cut another voice.
    if (!QvSound.IsAudible(position)) return nullptr;
    QvSoundPlaySlot* slot = PickPlaySlot(true, position, volume);
    if (!slot) return nullptr;
    QvSound.ApplyPosition(*slot->m_pBuffer, position, volume);
    StartVoice(m_szName, *slot->m_pBuffer, priority, loop);
    return slot;
}

void QvSoundType::PlayFromStart(uint32_t priority, bool loop) {
    // Volume and pan stay as last set on this buffer, for example by PlayFromStart3D.
    if (m_pBuffer) StartVoice(m_szName, *m_pBuffer, priority, loop);
}

void QvSoundType::PlayFromStart3D(const QvVec3& position, int32_t volume, uint32_t priority, bool loop) {
    // Out of range this neither restarts nor stops the own buffer, so a sound already playing
    // there goes on.
    if (!QvSound.IsAudible(position)) return;
    if (m_pBuffer) QvSound.ApplyPosition(*m_pBuffer, position, volume);
    PlayFromStart(priority, loop);
}

void QvSoundType::SetPosition3D(const QvVec3& position, int32_t volume) {
    if (m_pBuffer && m_pBuffer->IsPlaying()) QvSound.ApplyPosition(*m_pBuffer, position, volume);
}

// Looks at the own buffer only; voices on slots are found by IsAnySlotPlaying. A failed status
// query counts as not playing.
bool QvSoundType::IsPlaying() const {
    uint32_t status = 0;
    return m_pBuffer && Platform::AudioSucceeded(m_pBuffer->GetStatus(&status)) &&
           (status & Platform::c_uAudioStatusPlaying);
}

bool QvSoundType::IsAnySlotPlaying() const {
    for (int32_t i = 0; i < QvSound.m_iPlaySlotCount; ++i) {
        const QvSoundPlaySlot& slot = QvSound.m_pPlaySlots[i];
        // A finished voice keeps its slot and owner until a later PickPlaySlot clears it, so the
        // owner alone does not show that it still sounds.
        if (slot.m_pOwner == this && slot.m_pBuffer && slot.m_pBuffer->IsPlaying()) return true;
    }
    return false;
}

// ------------------------------------------------------------------ asset references

bool QvAssetDataSystem::ReadSoundType(QvSoundType*& slot) {
    return ReadTypeReference("ReadSoundType", slot,
                             [](QvSoundType*& out, const char* name) { return QvSound.LoadType(out, name); });
}

bool QvAssetDataSystem::WriteSoundType(const QvSoundType* type) { return WriteTypeReference("WriteSoundType", type); }
