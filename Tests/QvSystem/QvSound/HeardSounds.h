#pragma once
// The real sound kind for the tests of the code that plays sounds: the null
// audio backend, a scratch asset root whose Assets/Sound is the build's game
// tree of sounds (the working folder while it lives, so a test can write
// other assets beside them), a listener at the origin that hears every
// position of a match at the volume it was given, and the voices started
// read back off the play slots.
//
// Each look takes the started voices off their slots, so every later play
// finds a free one; more plays between two looks than there are slots would
// cut voices, and fails the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Audio/Audio.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvSound/QvSound.h"
#include "TestSupport/ScratchDir.h"

class HeardSounds {
public:
    struct SHeard {
        const QvSoundType* pType; // null when the Type was released since
        std::string strName;
        QvVec3 vPos;
        int32_t iVolume;       // as given to the play
        int32_t iBufferVolume; // as the voice plays it
        bool bPositional;
    };

    static constexpr int32_t c_iPlaySlots = 256;
    static constexpr float c_fAudibleRange = 1.0e9f; // attenuates nothing within a match

    static std::filesystem::path GameTreeSounds() {
        return std::filesystem::path(ZENTRO_BINARY_DIR) / "GameTree" / "Assets" / "Sound";
    }

    HeardSounds() {
        std::strcpy(m_szReadPath, QvConfig.ApplicationReadPath);
        m_iPlaySlots = QvConfig.DynamicBuffers;
        EXPECT_TRUE(std::filesystem::is_directory(GameTreeSounds()))
            << GameTreeSounds() << " is missing: the build's zentro-assets target writes it";
        std::filesystem::create_directories(m_Dir / "Assets");
        std::filesystem::create_directory_symlink(GameTreeSounds(), m_Dir / "Assets" / "Sound");
        const std::string root = m_Dir.Path().string() + "/";
        EXPECT_LT(root.size(), sizeof QvConfig.ApplicationReadPath);
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s", root.c_str());
        QvConfig.DynamicBuffers = c_iPlaySlots;
        m_eBackend = Platform::CurrentAudioBackend();
        Platform::SetAudioBackend(Platform::AudioBackend::Null);
        m_bInitialised = QvSound.InitSystem();
        EXPECT_TRUE(m_bInitialised);
        QvSound.SetListener({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
        QvSound.SetAudibleRange(c_fAudibleRange);
    }
    ~HeardSounds() {
        QvSound.ClearListener();
        QvSound.SetAudibleRange(0.0f);
        if (m_bInitialised) QvSound.ReleaseSystem();
        Platform::SetAudioBackend(m_eBackend);
        QvConfig.DynamicBuffers = m_iPlaySlots;
        std::strcpy(QvConfig.ApplicationReadPath, m_szReadPath);
    }
    HeardSounds(const HeardSounds&) = delete;
    HeardSounds& operator=(const HeardSounds&) = delete;

    const std::filesystem::path& Root() const { return m_Dir.Path(); }

    // Every voice started so far, oldest first.
    const std::vector<SHeard>& All() {
        Collect();
        return m_Heard;
    }
    int32_t TotalPlays() { return (int32_t)All().size(); }
    int32_t Plays(const QvSoundType* type) {
        int32_t n = 0;
        for (const SHeard& h : All()) n += type && h.pType == type;
        return n;
    }
    // By name, ASCII case ignored as the kind looks its Types up.
    int32_t Plays(const char* name) {
        int32_t n = 0;
        for (const SHeard& h : All()) n += QvNamesEqualNoCase(h.strName.c_str(), name);
        return n;
    }
    // The last voice of that Type; null when it never played.
    const SHeard* Last(const QvSoundType* type) {
        const std::vector<SHeard>& all = All();
        for (auto i = all.rbegin(); i != all.rend(); ++i)
            if (type && i->pType == type) return &*i;
        return nullptr;
    }
    const SHeard* Last(const char* name) {
        const std::vector<SHeard>& all = All();
        for (auto i = all.rbegin(); i != all.rend(); ++i)
            if (QvNamesEqualNoCase(i->strName.c_str(), name)) return &*i;
        return nullptr;
    }

private:
    void Collect() {
        int32_t taken = 0;
        for (int32_t i = 0; i < QvSound.m_iPlaySlotCount; ++i) {
            QvSoundPlaySlot& slot = QvSound.m_pPlaySlots[i];
            if (!slot.m_pBuffer) continue;
            int32_t volume = 0;
            slot.m_pBuffer->GetVolume(&volume);
            m_Heard.push_back({slot.m_pOwner, slot.m_pOwner ? slot.m_pOwner->m_szName : "", slot.m_vPosition,
                               slot.m_iVolume, volume, slot.m_bPositional});
            slot.m_pBuffer.reset();
            slot.m_pOwner = nullptr;
            ++taken;
        }
        EXPECT_LT(taken, QvSound.m_iPlaySlotCount) << "every play slot was busy: voices may have been cut";
    }

    TestSupport::ScratchDir m_Dir;
    char m_szReadPath[sizeof QvConfig.ApplicationReadPath] = {};
    int32_t m_iPlaySlots = 0;
    Platform::AudioBackend m_eBackend = Platform::AudioBackend::Sdl;
    bool m_bInitialised = false;
    std::vector<SHeard> m_Heard;
};
