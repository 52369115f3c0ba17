// The real SDL backend on SDL's "disk" driver: the mixed output goes to a file.
#include "QvSystem/QvSound/QvSound.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Platform/Clock/Clock.h"
#include "QvSystem/QvAssetData/AssetFixture.h"
#include "QvSystem/QvSound/WaveFixture.h"

namespace {

class QvSoundDiskTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        m_Output = (m_Dir / "mixed.raw").string();
        // SDL reads these variables when its audio starts and the device opens, so they must be
        // set before the test calls InitSystem.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_Output.c_str(), 1);
        Platform::SetAudioBackend(Platform::AudioBackend::Sdl);
    }
    void TearDown() override {
        QvSound.ReleaseAllTypes();
        QvSound.ReleaseSystem();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        AssetFixture::TearDown();
    }
    std::string m_Output;
};

TEST_F(QvSoundDiskTest, MixedOutputOfATestSoundReachesTheFile) {
    // A quarter second of 440 Hz at a known amplitude, in the output format.
    const uint32_t rate = 22050, frames = rate / 4;
    const int16_t amplitude = 8000;
    // Each value goes in twice, left then right, so 22050 / 4 = 5512 frames make 11024 samples.
    std::vector<int16_t> samples;
    for (uint32_t i = 0; i < frames; ++i) {
        int16_t v = (int16_t)std::lround(amplitude * std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate));
        samples.push_back(v);
        samples.push_back(v);
    }
    PutAsset("Sound/Tone.wav", WaveFixture::Wave(WaveFixture::Format{}, WaveFixture::Samples16(samples)));

    ASSERT_TRUE(QvSound.InitSystem()) << (m_Messages.empty() ? "" : m_Messages[0]);
    ASSERT_EQ(QvSound.m_pDevice->Backend(), Platform::AudioBackend::Sdl);
    QvSoundType* tone = nullptr;
    ASSERT_TRUE(QvSound.LoadType(tone, "Tone"));
    ASSERT_NE(tone->Play(0, 0, false), nullptr);

    // The driver consumes in real time; wait until twice the tone has passed.
    const uint64_t start = QvSound.m_pDevice->FramesMixed();
    // The wait gives up after about 5000 ms, so a device that stops consuming fails the check
    // below instead of hanging the run.
    for (int waited = 0; waited < 5000 && QvSound.m_pDevice->FramesMixed() < start + 2 * frames; waited += 10)
        Platform::SleepMilliseconds(10);
    EXPECT_FALSE(tone->IsAnySlotPlaying());
    QvSound.ReleaseAllTypes();
    QvSound.ReleaseSystem(); // closes the device and its file

    std::vector<int16_t> out;
    const std::string bytes = TestSupport::ReadFileBytes(m_Output);
    // Two bytes make one sample, low byte first; the i + 1 bound leaves out a lone last byte.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        out.push_back((int16_t)(uint16_t)((uint8_t)bytes[i] | ((uint8_t)bytes[i + 1] << 8)));
    ASSERT_GE(out.size(), samples.size()) << "the whole tone was written";
    size_t loud = 0;
    int peak = 0;
    for (int16_t s : out) {
        // A sine is beyond half its amplitude for two thirds of the time, so the tone gives about
        // 7350 of its 11024 samples, well over the 2756 required.
        loud += std::abs((int)s) > amplitude / 2;
        peak = std::max(peak, std::abs((int)s));
    }
    EXPECT_GT(loud, samples.size() / 4) << "not silent";
    // At this rate the sine repeats only after 2205 frames, so some sample lands almost on the
    // crest and a tolerance of 2 is enough.
    EXPECT_NEAR(peak, amplitude, 2) << "at full volume, unchanged";
}

} // namespace
