/*
 * Plays generated wave files through the null audio device and compares the mixed bytes with the
 * source samples. Track writes a file and registers it, Play fills the ring buffer, Advance ticks
 * the device and waits for the stream thread to refill, and Captured hands over what was mixed.
 * Because the test drives the clock, positions can be checked to the exact frame; the last test
 * instead lets a second thread tick freely. Music runs on top of the sound device, so sound comes
 * up first and goes down last.
 */
#include "QvSystem/QvMusic/QvMusic.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "QvSystem/QvAssetData/AssetFixture.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvSound/WaveFixture.h"

using namespace WaveFixture;

namespace {

// 16-bit stereo at 22050 Hz with a 0.1 s ring: segments of 2204 bytes (551
// frames, rounded down to whole frames), 4 of them in an 8816-byte ring.
constexpr uint32_t c_uSegmentFrames = 551;
// 2204 frames, counted in frames and not bytes. One 16-bit stereo segment also happens to be 2204
// bytes, so keep the units apart.
constexpr uint32_t c_uRingFrames = 4 * c_uSegmentFrames;

// Gives each test the null backend with capture on and both systems running, so a test only has to
// register and play.
class QvMusicTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        Platform::SetAudioBackend(Platform::AudioBackend::Null);
        // At 88200 bytes a second 0.1 s is 8820 bytes; a quarter is 2205, cut to 2204 to hold
        // whole 4-byte frames. A short ring makes refills frequent even for small tracks.
        QvConfig.MusicBufferLength = 0.1f;
        ASSERT_TRUE(QvSound.InitSystem());
        // Capture belongs to the device, which exists only after InitSystem; a test that restarts
        // the sound system must turn it on again.
        QvSound.m_pDevice->SetCapture(true);
        ASSERT_TRUE(QvMusic.InitSystem());
    }
    // Undoes SetUp from the top down. The stream buffer and the stream thread go while the sound
    // device still exists, and the backend is put back because it is a process-wide setting.
    void TearDown() override {
        QvMusic.Stop();
        QvMusic.ReleaseSystem();
        QvMusic.ReleaseAllTypes();
        QvSound.ReleaseAllTypes();
        QvSound.ReleaseSystem();
        Platform::SetAudioBackend(Platform::AudioBackend::Sdl);
        AssetFixture::TearDown();
    }

    // The Type is loaded by bare name, while the file lies under Music/ with a .wav ending. The
    // result is null if registering failed, since the EXPECT does not end the test.
    QvMusicType* Track(const char* name, const std::string& samples, Format format = Format{}) {
        PutAsset(std::string("Music/") + name + ".wav", Wave(format, samples));
        QvMusicType* t = nullptr;
        EXPECT_TRUE(QvMusic.LoadType(t, name));
        return t;
    }
    // Mixes `frames` frames a segment at a time, letting the stream thread
    // deal with each notification before going on, as a device would.
    void Advance(uint32_t frames) {
        // 1000 frames go as ticks of 551 and 449. Without the wait the device could overtake the
        // refills and play old ring contents, making the comparisons depend on timing. A failed
        // ASSERT leaves only this helper, not the calling test.
        while (frames > 0) {
            const uint32_t n = std::min(frames, c_uSegmentFrames);
            ASSERT_EQ(QvSound.m_pDevice->Tick(n), Platform::AudioResult::Ok);
            ASSERT_TRUE(QvMusic.WaitUntilIdle(10000)) << "the stream thread did not answer";
            frames -= n;
        }
    }
    // Takes the bytes away from the device, so a second call returns just what was mixed since the
    // first.
    std::string Captured() {
        std::vector<uint8_t> v = QvSound.m_pDevice->TakeCaptured();
        return std::string(v.begin(), v.end());
    }
};

// ------------------------------------------------------------------ ring

TEST_F(QvMusicTest, RingIsCutIntoWholeFrameSegments) {
    struct Case {
        uint16_t channels, bits;
        uint32_t rate;
        float seconds;
        int32_t notifications;
        uint32_t segment;
    } cases[] = {
        {2, 16, 44100, 1.0f, 4, 44100}, // 176400-byte ring
        {1, 16, 22050, 1.0f, 4, 11024}, // 11025 rounded down to whole frames
        {1, 8, 11025, 1.0f, 3, 3675},
        {2, 16, 44100, 0.5f, 2, 44100},
        {2, 16, 22050, 0.1f, 4, 2204},
        {2, 16, 44100, 1.0f, 0, 0},
        {2, 16, 44100, -1.0f, 4, 0},
        {2, 16, 44100, 1.0e30f, 4, 0},
        {1, 8, 8000, 0.0001f, 4, 0},
    };
    // The segment is rate times frame size times seconds, divided by the notifications and rounded
    // down to a frame: 88200 / 2 = 44100 for the half-second case. A result of 0 means no usable
    // ring: no notifications, a negative length, a size far beyond 32 bits, or 0.8 bytes in the
    // last row.
    for (const Case& c : cases) {
        QvConfig.MusicBufferLength = c.seconds;
        QvConfig.MusicBufferNotifications = c.notifications;
        // The format call takes channels, rate, bits, while the table lists channels, bits, rate.
        EXPECT_EQ(QvMusicSystem::SegmentSize(Platform::AudioPcmFormat(c.channels, c.rate, c.bits)), c.segment)
            << c.rate << " Hz " << c.seconds << " s / " << c.notifications;
    }
}

TEST_F(QvMusicTest, PlayBuildsTheRingAndItsNotifications) {
    QvConfig.MusicBufferLength = 1.0f;
    // 50000 frames of 4 bytes are 200000 bytes, longer than the 176400-byte ring, so the first
    // fill cannot reach the end of the track.
    QvMusicType* t = Track("Theme", Ramp16Stereo(50000), Format{1, 2, 44100, 16, true});
    EXPECT_EQ(t->m_uDataSize, 200000u);
    EXPECT_EQ(t->m_WaveFormat.uSamplesPerSec, 44100u);
    ASSERT_TRUE(QvMusic.Play(t, true));
    EXPECT_EQ(QvMusic.m_uSegmentSize, 44100u);
    EXPECT_EQ(QvMusic.m_StreamDesc.uBufferBytes, 176400u);
    EXPECT_EQ(QvMusic.m_StreamDesc.uFlags, 0x10180u);
    ASSERT_TRUE(QvMusic.m_pStreamBuffer);
    EXPECT_EQ(QvMusic.m_pStreamBuffer->Bytes(), 176400u);
    EXPECT_TRUE(QvMusic.m_pStreamBuffer->IsPlaying());
    EXPECT_EQ(QvMusic.m_uReadPosition, 176400u) << "the whole ring filled once";
    EXPECT_TRUE(m_Messages.empty());
}

// ------------------------------------------------------------------ streaming

TEST_F(QvMusicTest, LoopingTrackWrapsWithoutAGap) {
    // Longer than the ring and not a whole number of segments, so the wrap
    // falls inside a refill.
    const std::string data = Ramp16Stereo(10000);
    // 10000 frames are 18 segments of 551 plus 82 frames, so the first wrap comes 82 frames into
    // the nineteenth segment.
    QvMusicType* t = Track("Loop", data);
    ASSERT_TRUE(QvMusic.Play(t, true));
    // Three whole passes of 10000 frames and the first 123 frames of a fourth.
    Advance(30000 + 123);
    const std::string out = Captured();
    ASSERT_EQ(out.size(), (30000u + 123u) * 4);
    EXPECT_TRUE(out.substr(0, 40000) == data);
    EXPECT_TRUE(out.substr(40000, 40000) == data) << "second pass";
    EXPECT_TRUE(out.substr(80000, 40000) == data) << "third pass";
    EXPECT_TRUE(out.substr(120000) == data.substr(0, 123 * 4));
    EXPECT_FALSE(QvMusic.IsFinished());
    // The played count wraps with the track, so it stays below one track length of 40000 bytes.
    EXPECT_LT(QvMusic.m_uPlayedBytes, 40000u);
}

TEST_F(QvMusicTest, NonLoopingTrackEndsInSilenceAndSetsFinished) {
    const std::string data = Ramp16Stereo(3000);
    QvMusicType* t = Track("Once", data);
    ASSERT_TRUE(QvMusic.Play(t, false));
    // Played bytes move a segment per notification: 5 segments are 2755
    // frames, the sixth passes the end at 3000.
    Advance(5 * c_uSegmentFrames);
    // 5 segments are 11020 of the 12000 bytes; the sixth brings 13224. The flag therefore turns
    // true at a segment boundary, up to one segment after the last sample.
    EXPECT_FALSE(QvMusic.IsFinished());
    Advance(c_uSegmentFrames);
    EXPECT_TRUE(QvMusic.IsFinished());
    // Several turns of the ring show that old samples were overwritten with silence; otherwise the
    // tail would be heard again.
    Advance(3 * c_uRingFrames);
    const std::string out = Captured();
    EXPECT_TRUE(out.substr(0, data.size()) == data);
    EXPECT_EQ(out.substr(data.size()), std::string(out.size() - data.size(), '\0')) << "silence after the end";

    EXPECT_TRUE(QvMusic.IsPlaying()) << "finished still counts as playing";
    QvMusicType* other = Track("Other", Ramp16Stereo(100));
    // Play reports success yet changes nothing while a track is current, even a finished one. A
    // caller that wants another track must call Stop first.
    EXPECT_TRUE(QvMusic.Play(other, true));
    EXPECT_EQ(QvMusic.m_pPlayingType, t) << "the current track is kept";
    QvMusic.Stop();
    EXPECT_FALSE(QvMusic.IsPlaying());
    EXPECT_TRUE(QvMusic.IsFinished());
    EXPECT_EQ(QvMusic.m_pStreamBuffer, nullptr);
    EXPECT_EQ(QvMusic.m_pFile, nullptr);
    ASSERT_TRUE(QvMusic.Play(other, true)) << "a new track after Stop";
    EXPECT_EQ(QvMusic.m_pPlayingType, other);
    // Starting a track clears the finished flag that Stop left set.
    EXPECT_FALSE(QvMusic.IsFinished());
}

TEST_F(QvMusicTest, TrackShorterThanTheRingPlaysOnce) {
    // 800 frames end 249 frames into the second segment, so the very first fill has to pad the
    // other 1404 frames of the ring with silence.
    const std::string data = Ramp16Stereo(800);
    QvMusicType* t = Track("Jingle", data);
    ASSERT_TRUE(QvMusic.Play(t, false));
    // Two segments are 1102 frames, the first boundary past frame 800.
    Advance(2 * c_uSegmentFrames);
    EXPECT_TRUE(QvMusic.IsFinished());
    Advance(3 * c_uRingFrames);
    const std::string out = Captured();
    EXPECT_TRUE(out.substr(0, data.size()) == data);
    EXPECT_EQ(out.substr(data.size()), std::string(out.size() - data.size(), '\0'));
}

TEST_F(QvMusicTest, EightBitTrackEndsInItsOwnSilence) {
    // The device restarts as 8-bit mono so that its output has the same format as the track and
    // can be compared byte for byte. The music system stays up meanwhile, with nothing playing.
    QvSound.ReleaseSystem();
    QvConfig.PrimaryChannels = 1;
    QvConfig.PrimaryBitRate = 8;
    ASSERT_TRUE(QvSound.InitSystem());
    QvSound.m_pDevice->SetCapture(true);
    // 22050 Hz 8-bit mono: 551-byte segments.
    const std::string data = Ramp8Mono(3000);
    QvMusicType* t = Track("Mono", data, Format{1, 1, 22050, 8, true});
    ASSERT_TRUE(QvMusic.Play(t, false));
    Advance(3000 + 3 * c_uRingFrames);
    const std::string out = Captured();
    EXPECT_TRUE(out.substr(0, data.size()) == data);
    // Unsigned 8-bit samples rest at 128; zero bytes would be full negative swing, not silence.
    EXPECT_EQ(out.substr(data.size()), std::string(out.size() - data.size(), (char)128));
    EXPECT_TRUE(QvMusic.IsFinished());
}

TEST_F(QvMusicTest, PauseHoldsThePlaceAndResumes) {
    const std::string data = Ramp16Stereo(6000);
    QvMusicType* t = Track("Theme", data);
    ASSERT_TRUE(QvMusic.Play(t, false));
    // 1000 frames stop 449 frames into the second segment, so the pause does not fall on a refill
    // boundary.
    Advance(1000);
    QvMusic.Pause(true);
    Advance(2000);
    QvMusic.Pause(false);
    Advance(1000);
    const std::string out = Captured();
    EXPECT_TRUE(out.substr(0, 4000) == data.substr(0, 4000));
    // The device goes on mixing while paused: 2000 frames give 8000 zero bytes, and the track then
    // resumes at byte 4000 with nothing lost or repeated.
    EXPECT_EQ(out.substr(4000, 8000), std::string(8000, '\0'));
    EXPECT_TRUE(out.substr(12000) == data.substr(4000, 4000));
}

TEST_F(QvMusicTest, StopAndPauseWithNothingPlayingDoNothing) {
    // The flag is read first because the test asks only that it does not change, whichever value
    // it has.
    const bool finished = QvMusic.IsFinished();
    QvMusic.Stop();
    QvMusic.Pause(true);
    EXPECT_FALSE(QvMusic.IsPlaying());
    EXPECT_EQ(QvMusic.IsFinished(), finished) << "Stop with nothing playing leaves the flag";
    EXPECT_FALSE(QvMusic.Play(nullptr, false));
}

TEST_F(QvMusicTest, PlayFailures) {
    // The file went away after registering: nothing is remembered.
    QvMusicType* gone = Track("Gone", Ramp16Stereo(3000));
    // Registering read the file once; Play has to open it again to stream, and that is the step
    // that fails here.
    std::filesystem::remove(m_Dir / "Assets/Music/Gone.wav");
    EXPECT_FALSE(QvMusic.Play(gone, false));
    EXPECT_FALSE(QvMusic.IsPlaying());

    // No ring from these settings: the Type stays the playing one, silent,
    // until Stop.
    QvMusicType* t = Track("Theme", Ramp16Stereo(3000));
    // Zero notifications give a segment size of 0, so there is no ring to create. Unlike a missing
    // file, this failure comes after the Type has been taken as the current one.
    QvConfig.MusicBufferNotifications = 0;
    EXPECT_FALSE(QvMusic.Play(t, false));
    EXPECT_EQ(CountMessagesWith("[QvMusic] (Play) 'CreateSoundBuffer' (for Type \"Theme\") failed!"), 1);
    EXPECT_TRUE(QvMusic.IsPlaying());
    // Success here means only that a track is already current; the ring is not tried again.
    EXPECT_TRUE(QvMusic.Play(t, false)) << "already playing";
    QvMusic.Stop();
    EXPECT_FALSE(QvMusic.IsPlaying());
}

TEST_F(QvMusicTest, RegisterRefusesWhatItCannotStream) {
    Format adpcm;
    // The tag alone makes this file non-PCM; the sample bytes are the ordinary ramp.
    adpcm.uTag = 2;
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"Missing", "", "[QvMusic] (Type Register) Type \"Missing\" register failed!"},
        {"Packed", Wave(adpcm, Ramp16Stereo(10)), "[QvMusic] (Type Register) Type \"Packed\" is not PCM file format!"},
        {"NoData", Riff(FmtChunk(Format{})), "[QvMusic] (Type Register) Type \"NoData\" register failed!"},
        {"Lying", Riff(FmtChunk(Format{}) + Chunk("data", Ramp16Stereo(10), 0x7FFFFFF0)),
         "[QvMusic] (Type Register) Type \"Lying\" register failed!"},
    };
    // Each refusal must log exactly one message and return false. "Lying" claims 0x7FFFFFF0 data
    // bytes but holds 40, so the claimed size has to be checked against the file.
    for (const Case& c : cases) {
        // Empty bytes mean that no file is written at all, which is the "Missing" case.
        if (!c.bytes.empty()) PutAsset(std::string("Music/") + c.name + ".wav", c.bytes);
        m_Messages.clear();
        QvMusicType* t = nullptr;
        EXPECT_FALSE(QvMusic.LoadType(t, c.name)) << c.name;
        ASSERT_EQ(m_Messages.size(), 1u) << c.name;
        EXPECT_EQ(m_Messages[0], c.message);
    }
}

// ------------------------------------------------------------------ threads

TEST_F(QvMusicTest, InitTwiceIsRefused) {
    EXPECT_FALSE(QvMusic.InitSystem());
    EXPECT_EQ(CountMessagesWith("[QvMusic] (InitSystem) Music system already initialised!"), 1);
    // Releasing must leave the system ready for a new start; TearDown then releases this second
    // run.
    QvMusic.ReleaseSystem();
    EXPECT_TRUE(QvMusic.InitSystem()) << "again after release";
}

TEST_F(QvMusicTest, ReleaseEndsTheThreadWhileMusicPlays) {
    const std::string data = Ramp16Stereo(20000);
    QvMusicType* t = Track("Theme", data);
    ASSERT_TRUE(QvMusic.Play(t, true));
    Advance(3000);
    // Ends the refills but not the buffer, which the device keeps playing until Stop.
    QvMusic.ReleaseSystem();
    EXPECT_FALSE(QvMusic.m_Thread.joinable());
    // Nothing refills any more: the ring goes round with what it holds.
    Captured();
    uint32_t cursor = 0;
    QvMusic.m_pStreamBuffer->GetCurrentPosition(&cursor, nullptr);
    // 3000 frames are one turn of 2204 plus 796, so the cursor is at byte 3184.
    ASSERT_EQ(cursor, 3000u % c_uRingFrames * 4);
    ASSERT_EQ(QvSound.m_pDevice->Tick(2 * c_uRingFrames), Platform::AudioResult::Ok);
    const std::string out = Captured();
    // Two turns of a ring nobody writes to must be identical.
    EXPECT_TRUE(out.substr(0, c_uRingFrames * 4) == out.substr(c_uRingFrames * 4));
    EXPECT_TRUE(QvMusic.IsPlaying());
    QvMusic.Stop();
    EXPECT_FALSE(QvMusic.IsPlaying());
}

TEST_F(QvMusicTest, MixerThreadAgainstPlayStopAndRelease) {
    // The device's own thread mixes without pause while the main thread
    // starts, pauses and stops tracks under it.
    QvMusicType* a = Track("A", Ramp16Stereo(4000));
    QvMusicType* b = Track("B", Ramp16Stereo(1500, 7));
    std::atomic<bool> mixing{true};
    std::thread mixer([&] {
        while (mixing.load()) {
            // 97 does not divide 551, so ticks cross segment boundaries at shifting offsets.
            QvSound.m_pDevice->Tick(97);
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < 40; ++i) {
        // Odd rounds play the 4000-frame track and even ones the 1500-frame track; every third
        // round loops. With the varied sleeps, Pause and Stop land at different points of a
        // refill.
        ASSERT_TRUE(QvMusic.Play(i % 2 ? a : b, i % 3 == 0));
        std::this_thread::sleep_for(std::chrono::microseconds(500 + 100 * (i % 5)));
        QvMusic.Pause(true);
        (void)QvMusic.IsFinished();
        QvMusic.Pause(false);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        QvMusic.Stop();
        // Stop sets the flag whether or not the track had reached its end.
        EXPECT_TRUE(QvMusic.IsFinished());
    }
    ASSERT_TRUE(QvMusic.Play(a, true));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QvMusic.ReleaseSystem(); // while the music plays and the mixer runs
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    QvMusic.Stop();
    // The mixer uses the device, so it must be joined before TearDown releases the sound system.
    mixing.store(false);
    mixer.join();
    EXPECT_FALSE(QvMusic.IsPlaying());
    EXPECT_GT(QvSound.m_pDevice->FramesMixed(), 0u);
    QvSound.m_pDevice->TakeCaptured();
}

} // namespace
