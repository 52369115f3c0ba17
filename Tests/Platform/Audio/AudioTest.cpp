/*
 * Checks the software mixer by playing small hand-made buffers on the null backend and comparing
 * the captured output with worked-out samples. A typical test fills a buffer through Lock and
 * Unlock, starts it with Play, advances the device with Tick, then reads the result with
 * TakeCaptured. Tick counts output frames, whereas buffer sizes, cursors, locks and notification
 * offsets count bytes, so the expected numbers depend on both formats. The fixture's output is
 * 16-bit stereo at 22050 Hz with capture on, and a few tests switch it to 8-bit mono to compare
 * raw bytes.
 */
#include "Platform/Audio/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace Platform;

namespace {

// Joins little-endian byte pairs into signed samples; an odd byte at the end would be dropped.
// Stereo output stays interleaved, left before right.
std::vector<int16_t> AsInt16(const std::vector<uint8_t>& bytes) {
    std::vector<int16_t> out(bytes.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = (int16_t)(uint16_t)(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return out;
}

// The device is a fixture member and the buffers are locals of the test bodies, so the buffers are
// destroyed before the device that made them.
class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AudioDevice::Create(AudioBackend::Null, m_pDevice), AudioResult::Ok);
        ASSERT_EQ(m_pDevice->SetPrimaryFormat(AudioPcmFormat(2, 22050, 16)), AudioResult::Ok);
        // Capture is off on a new device, and without it TakeCaptured would return nothing to
        // compare.
        m_pDevice->SetCapture(true);
    }

    // Creates a buffer exactly as long as the bytes and copies them in. A refused creation is
    // reported here and gives back null, so callers that expect success may still need to check
    // the pointer. The default flags allow volume and pan but not notifications.
    std::unique_ptr<AudioBuffer> Make(const AudioWaveFormat& format, const std::vector<uint8_t>& bytes,
                                      uint32_t flags = c_uAudioCtrlVolume | c_uAudioCtrlPan) {
        std::unique_ptr<AudioBuffer> b;
        AudioBufferDesc desc{flags, (uint32_t)bytes.size(), format};
        EXPECT_EQ(m_pDevice->CreateBuffer(desc, b), AudioResult::Ok);
        if (!b) return b;
        void* p = nullptr;
        uint32_t n = 0;
        // With the entire-buffer flag the offset and size are passed as 0, and the length to copy
        // comes back in n.
        EXPECT_EQ(b->Lock(0, 0, &p, &n, nullptr, nullptr, c_uAudioLockEntireBuffer), AudioResult::Ok);
        std::memcpy(p, bytes.data(), n);
        EXPECT_EQ(b->Unlock(p, n, nullptr, 0), AudioResult::Ok);
        return b;
    }
    // The reverse of AsInt16: low byte first, then high byte.
    static std::vector<uint8_t> Bytes16(const std::vector<int16_t>& samples) {
        std::vector<uint8_t> b;
        for (int16_t s : samples) {
            b.push_back((uint8_t)(s & 0xFF));
            b.push_back((uint8_t)(((uint16_t)s) >> 8));
        }
        return b;
    }

    std::unique_ptr<AudioDevice> m_pDevice;
};

// ------------------------------------------------------------------ levels

TEST(AudioGainTest, HundredthsOfADecibel) {
    struct Case {
        int32_t level;
        float gain;
    } cases[] = {
        {0, 1.0f},       {100, 1.0f},      {-2000, 0.1f}, {-4000, 0.01f}, {-600, 0.501187f},
        {-9999, 1.001152e-5f}, {-10000, 0.0f}, {-20000, 0.0f},
    };
    // The tolerance is mostly relative, because a fixed one wide enough for 1.0 would accept
    // nearly anything at -9999.
    for (const Case& c : cases) EXPECT_NEAR(AudioGain(c.level), c.gain, c.gain * 1e-4f + 1e-9f) << c.level;
    EXPECT_EQ(AudioGain(0), 1.0f);
    EXPECT_EQ(AudioGain(-10000), 0.0f) << "the bottom of the scale is silence";
    // Monotonic over the whole scale.
    for (int32_t l = 0; l > -10000; --l) ASSERT_GT(AudioGain(l), AudioGain(l - 1)) << l;
}

// A positive pan leaves the right side at full gain and lowers the left by that many hundredths of
// a decibel; a negative pan does the reverse. Beyond 10000 the result is the same as at the limit.
TEST(AudioGainTest, PanAttenuatesTheOtherSide) {
    struct Case {
        int32_t pan;
        float left, right;
    } cases[] = {
        {0, 1.0f, 1.0f}, {2000, 0.1f, 1.0f}, {-2000, 1.0f, 0.1f}, {10000, 0.0f, 1.0f}, {-10000, 1.0f, 0.0f},
        {30000, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // Both start at -1, which no gain can be, so an output left unwritten would fail the
        // comparison.
        float l = -1, r = -1;
        AudioPanGains(c.pan, l, r);
        EXPECT_NEAR(l, c.left, 1e-5f) << c.pan;
        EXPECT_NEAR(r, c.right, 1e-5f) << c.pan;
    }
}

// ------------------------------------------------------------------ formats

TEST_F(AudioMixerTest, RefusesFormatsAndSizesItCannotMix) {
    struct Case {
        const char* what;
        AudioWaveFormat format;
        uint32_t bytes;
        AudioResult result;
    } cases[] = {
        {"16-bit stereo", AudioPcmFormat(2, 44100, 16), 4, AudioResult::Ok},
        {"8-bit mono", AudioPcmFormat(1, 11025, 8), 4, AudioResult::Ok},
        {"24-bit", AudioPcmFormat(2, 44100, 24), 600, AudioResult::BadFormat},
        {"six channels", AudioPcmFormat(6, 44100, 16), 600, AudioResult::BadFormat},
        {"too slow", AudioPcmFormat(1, 50, 8), 600, AudioResult::BadFormat},
        {"too fast", AudioPcmFormat(1, 400000, 8), 600, AudioResult::BadFormat},
        {"empty", AudioPcmFormat(1, 22050, 8), 0, AudioResult::InvalidParam},
        {"below the minimum", AudioPcmFormat(1, 22050, 8), 3, AudioResult::InvalidParam},
        {"above the maximum", AudioPcmFormat(1, 22050, 8), 0x10000000, AudioResult::InvalidParam},
    };
    for (const Case& c : cases) {
        std::unique_ptr<AudioBuffer> b;
        EXPECT_EQ(m_pDevice->CreateBuffer(AudioBufferDesc{0, c.bytes, c.format}, b), c.result) << c.what;
        // A refused creation must also leave the pointer null, as Make relies on that.
        EXPECT_EQ(b != nullptr, c.result == AudioResult::Ok) << c.what;
    }
    AudioWaveFormat compressed = AudioPcmFormat(2, 22050, 16);
    // Only the tag differs from a format that is accepted elsewhere, so the tag alone must cause
    // the refusal.
    compressed.uFormatTag = 2;
    std::unique_ptr<AudioBuffer> b;
    EXPECT_EQ(m_pDevice->CreateBuffer(AudioBufferDesc{0, 64, compressed}, b), AudioResult::BadFormat);
    AudioWaveFormat badAlign = AudioPcmFormat(2, 22050, 16);
    // Two channels of 16 bits need a block of 4 bytes, so 3 contradicts the other fields.
    badAlign.uBlockAlign = 3;
    EXPECT_EQ(m_pDevice->CreateBuffer(AudioBufferDesc{0, 64, badAlign}, b), AudioResult::BadFormat);

    // The primary format reports InvalidParam where CreateBuffer would report BadFormat.
    EXPECT_EQ(m_pDevice->SetPrimaryFormat(AudioPcmFormat(2, 22050, 12)), AudioResult::InvalidParam);
    EXPECT_EQ(m_pDevice->SetPrimaryFormat(AudioPcmFormat(0, 22050, 16)), AudioResult::InvalidParam);
    EXPECT_EQ(m_pDevice->PrimaryFormat().uBitsPerSample, 16) << "a refused format leaves the old one";
}

// Silence is 128 in 8-bit samples but 0 in 16-bit ones. An 8-bit buffer filled with zeros would
// come out as -32768. In the 8 frames played, the 16-bit buffer ends after 4 and the 8-bit one
// lasts to the end.
TEST_F(AudioMixerTest, NewBuffersHoldSilenceOfTheirFormat) {
    std::unique_ptr<AudioBuffer> b8, b16;
    ASSERT_EQ(m_pDevice->CreateBuffer(AudioBufferDesc{0, 8, AudioPcmFormat(1, 22050, 8)}, b8), AudioResult::Ok);
    ASSERT_EQ(m_pDevice->CreateBuffer(AudioBufferDesc{0, 8, AudioPcmFormat(1, 22050, 16)}, b16), AudioResult::Ok);
    b8->Play(0, 0);
    b16->Play(0, 0);
    m_pDevice->Tick(8);
    for (int16_t s : AsInt16(m_pDevice->TakeCaptured())) ASSERT_EQ(s, 0);
}

// ------------------------------------------------------------------ mixing

TEST_F(AudioMixerTest, SampleAtOutputFormatPassesThroughExactly) {
    // Five stereo frames that include both 16-bit extremes, so any scaling, rounding or early
    // clipping would show.
    std::vector<int16_t> samples = {0, 0, 1, -1, 32767, -32768, 1234, -4321, 100, 200};
    auto b = Make(AudioPcmFormat(2, 22050, 16), Bytes16(samples));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Play(0, 0), AudioResult::Ok);
    m_pDevice->Tick(5);
    EXPECT_EQ(AsInt16(m_pDevice->TakeCaptured()), samples);
    EXPECT_FALSE(b->IsPlaying()) << "a one-shot buffer stops at its end";
    m_pDevice->Tick(2);
    // Two more frames of two channels give four zeros: the device keeps producing output after the
    // voice has ended.
    EXPECT_EQ(AsInt16(m_pDevice->TakeCaptured()), (std::vector<int16_t>{0, 0, 0, 0}));
}

// An 8-bit sample s becomes (s - 128) * 256, so 255 gives 32512, 0 gives -32768 and 192 gives
// 16384. The mono value goes to both sides at full level.
TEST_F(AudioMixerTest, EightBitMonoIsCentredAndSpreadToBothSides) {
    auto b = Make(AudioPcmFormat(1, 22050, 8), {128, 255, 0, 192});
    ASSERT_TRUE(b);
    b->Play(0, 0);
    m_pDevice->Tick(4);
    EXPECT_EQ(AsInt16(m_pDevice->TakeCaptured()),
              (std::vector<int16_t>{0, 0, 127 * 256, 127 * 256, -32768, -32768, 64 * 256, 64 * 256}));

    // With 8-bit mono output the conversion must undo itself and return the original bytes.
    ASSERT_EQ(m_pDevice->SetPrimaryFormat(AudioPcmFormat(1, 22050, 8)), AudioResult::Ok);
    b->SetCurrentPosition(0);
    b->Play(0, 0);
    m_pDevice->Tick(4);
    EXPECT_EQ(m_pDevice->TakeCaptured(), (std::vector<uint8_t>{128, 255, 0, 192}));
}

// With a sample of 16000, a volume of -2000 leaves 1600 on both sides, and a pan of -2000 leaves
// 1600 on the right only.
TEST_F(AudioMixerTest, VolumeAndPanScaleTheVoice) {
    auto b = Make(AudioPcmFormat(1, 22050, 16), Bytes16({16000, 16000}));
    ASSERT_TRUE(b);
    struct Case {
        int32_t volume, pan;
        int16_t left, right;
    } cases[] = {
        {0, 0, 16000, 16000}, {-2000, 0, 1600, 1600}, {0, 10000, 0, 16000}, {0, -2000, 16000, 1600},
        {-10000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(b->SetVolume(c.volume), AudioResult::Ok);
        ASSERT_EQ(b->SetPan(c.pan), AudioResult::Ok);
        // Only one of the two frames is played per case, so the cursor is put back to reach the
        // same sample again.
        b->SetCurrentPosition(0);
        b->Play(0, 0);
        m_pDevice->Tick(1);
        std::vector<int16_t> out = AsInt16(m_pDevice->TakeCaptured());
        ASSERT_EQ(out.size(), 2u);
        // A difference of 1 is allowed for rounding, as a gain such as 0.1 has no exact float
        // value.
        EXPECT_NEAR(out[0], c.left, 1) << c.volume << " " << c.pan;
        EXPECT_NEAR(out[1], c.right, 1) << c.volume << " " << c.pan;
    }
}

// The setters refuse values out of range, whereas AudioGain and AudioPanGains hold them at the
// limit. Volume runs from -10000 to 0 and pan from -10000 to 10000, ends included for pan's lower
// limit as checked here.
TEST_F(AudioMixerTest, VolumeAndPanRulesOfTheControls) {
    auto b = Make(AudioPcmFormat(1, 22050, 16), Bytes16({0, 0}));
    int32_t v = 1;
    EXPECT_EQ(b->SetVolume(-500), AudioResult::Ok);
    EXPECT_EQ(b->SetVolume(1), AudioResult::InvalidParam);
    EXPECT_EQ(b->SetVolume(-10001), AudioResult::InvalidParam);
    b->GetVolume(&v);
    EXPECT_EQ(v, -500) << "a refused value keeps the old one";
    EXPECT_EQ(b->SetPan(10001), AudioResult::InvalidParam);
    EXPECT_EQ(b->SetPan(-10000), AudioResult::Ok);

    auto plain = Make(AudioPcmFormat(1, 22050, 16), Bytes16({0, 0}), c_uAudioCtrlVolume);
    // A control not asked for at creation is refused even for a harmless value: pan 0 would change
    // nothing.
    EXPECT_EQ(plain->SetPan(0), AudioResult::ControlUnavailable);
    EXPECT_EQ(plain->SetNotificationPositions({0}, [] {}), AudioResult::ControlUnavailable);
    auto none = Make(AudioPcmFormat(1, 22050, 16), Bytes16({0, 0}), 0);
    EXPECT_EQ(none->SetVolume(0), AudioResult::ControlUnavailable);
}

// 20000 + 20000 is 40000, which is held at 32767 instead of wrapping to a negative sample; 1000 -
// 3000 gives -2000 unchanged.
TEST_F(AudioMixerTest, VoicesAddAndClip) {
    auto a = Make(AudioPcmFormat(1, 22050, 16), Bytes16({20000, 1000}));
    auto b = Make(AudioPcmFormat(1, 22050, 16), Bytes16({20000, -3000}));
    a->Play(0, 0);
    b->Play(0, 0);
    m_pDevice->Tick(2);
    EXPECT_EQ(AsInt16(m_pDevice->TakeCaptured()), (std::vector<int16_t>{32767, 32767, -2000, -2000}));
}

TEST_F(AudioMixerTest, LowerRateIsStretchedAndStillStops) {
    // 11025 Hz into 22050 Hz: every source frame lasts two output frames,
    // the second half way to the next.
    auto b = Make(AudioPcmFormat(1, 11025, 16), Bytes16({0, 1000, 2000}));
    b->Play(0, 0);
    m_pDevice->Tick(8);
    std::vector<int16_t> out = AsInt16(m_pDevice->TakeCaptured());
    std::vector<int16_t> left;
    // Steps by two to keep the left channel only.
    for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
    EXPECT_EQ(left, (std::vector<int16_t>{0, 500, 1000, 1500, 2000, 2000, 0, 0}));
    EXPECT_FALSE(b->IsPlaying());
}

// Seven frames through a loop of three are two full passes and one frame more. That frame is 2
// bytes long, hence the cursor at 2.
TEST_F(AudioMixerTest, LoopingWrapsWithoutAGap) {
    auto b = Make(AudioPcmFormat(1, 22050, 16), Bytes16({1, 2, 3}));
    b->Play(0, c_uAudioPlayLooping);
    uint32_t status = 0;
    b->GetStatus(&status);
    EXPECT_EQ(status, c_uAudioStatusPlaying | c_uAudioStatusLooping);
    m_pDevice->Tick(7);
    std::vector<int16_t> out = AsInt16(m_pDevice->TakeCaptured());
    std::vector<int16_t> left;
    for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
    EXPECT_EQ(left, (std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1}));
    uint32_t play = 9;
    b->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, 2u) << "one frame of the next pass played";
    b->Stop();
    b->GetStatus(&status);
    EXPECT_EQ(status, 0u);
    b->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, 2u) << "stopping keeps the cursor";
}

// ------------------------------------------------------------------ duplicates

TEST_F(AudioMixerTest, DuplicateSharesSamplesButPlaysOnItsOwn) {
    // Volume and pan are copied when the duplicate is made and are separate from then on, as are
    // the cursor and the playing state. Only the sample memory is shared.
    auto original = Make(AudioPcmFormat(1, 22050, 16), Bytes16({100, 200, 300, 400}));
    original->SetVolume(-2000);
    original->SetPan(500);
    std::unique_ptr<AudioBuffer> dup;
    ASSERT_EQ(m_pDevice->DuplicateBuffer(*original, dup), AudioResult::Ok);
    EXPECT_EQ(dup->SampleIdentity(), original->SampleIdentity());
    int32_t v = 0, p = 0;
    dup->GetVolume(&v);
    dup->GetPan(&p);
    EXPECT_EQ(v, -2000);
    EXPECT_EQ(p, 500);
    EXPECT_FALSE(dup->IsPlaying());

    // New samples written through the original are what the duplicate plays.
    void* p1 = nullptr;
    uint32_t n1 = 0;
    // Offset and length are in bytes, so this replaces the second sample, 200, and nothing else.
    ASSERT_EQ(original->Lock(2, 2, &p1, &n1, nullptr, nullptr, 0), AudioResult::Ok);
    std::memcpy(p1, Bytes16({7777}).data(), 2);
    ASSERT_EQ(original->Unlock(p1, n1, nullptr, 0), AudioResult::Ok);
    // The copied volume and pan would scale the output; at 0 the sample comes through exactly.
    dup->SetVolume(0);
    dup->SetPan(0);
    dup->SetCurrentPosition(2);
    dup->Play(0, 0);
    m_pDevice->Tick(1);
    EXPECT_EQ(AsInt16(m_pDevice->TakeCaptured()), (std::vector<int16_t>{7777, 7777}));
    uint32_t at = 0;
    original->GetCurrentPosition(&at, nullptr);
    EXPECT_EQ(at, 0u) << "the original did not move";
    EXPECT_FALSE(original->IsPlaying());

    // The samples outlive the original.
    original.reset();
    dup->SetCurrentPosition(0);
    dup->Play(0, 0);
    m_pDevice->Tick(2);
    EXPECT_EQ(AsInt16(m_pDevice->TakeCaptured()), (std::vector<int16_t>{100, 100, 7777, 7777}));
}

// ------------------------------------------------------------------ locks

TEST_F(AudioMixerTest, LockWrapsPastTheEndInTwoParts) {
    // Made without control flags, as locking needs none. Four bytes from offset 6 of 8 run past
    // the end, so the first part holds bytes 6 and 7 and the second holds bytes 0 and 1.
    auto b = Make(AudioPcmFormat(1, 22050, 8), {1, 2, 3, 4, 5, 6, 7, 8}, 0);
    void *p1 = nullptr, *p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    ASSERT_EQ(b->Lock(6, 4, &p1, &n1, &p2, &n2, 0), AudioResult::Ok);
    ASSERT_EQ(n1, 2u);
    ASSERT_EQ(n2, 2u);
    EXPECT_EQ(std::memcmp(p1, "\x07\x08", 2), 0) << "a lock shows what the buffer holds";
    EXPECT_EQ(std::memcmp(p2, "\x01\x02", 2), 0);
    void *q1 = nullptr;
    uint32_t m1 = 0;
    EXPECT_EQ(b->Lock(0, 1, &q1, &m1, nullptr, nullptr, 0), AudioResult::InvalidCall) << "one lock at a time";
    std::memset(p1, 0xAA, n1);
    std::memset(p2, 0xBB, n2);
    // A failed Unlock leaves the lock in place, which is why the correct call after it still
    // succeeds. Once released, a second Unlock has nothing to release and is refused.
    EXPECT_EQ(b->Unlock(q1, 1, nullptr, 0), AudioResult::InvalidParam) << "not the locked block";
    ASSERT_EQ(b->Unlock(p1, n1, p2, n2), AudioResult::Ok);
    EXPECT_EQ(b->Unlock(p1, n1, p2, n2), AudioResult::InvalidCall);

    // Matching the output to the buffer's own format lets the captured bytes be compared directly
    // with the buffer's contents.
    ASSERT_EQ(m_pDevice->SetPrimaryFormat(AudioPcmFormat(1, 22050, 8)), AudioResult::Ok);
    b->Play(0, 0);
    m_pDevice->Tick(8);
    EXPECT_EQ(m_pDevice->TakeCaptured(), (std::vector<uint8_t>{0xBB, 0xBB, 3, 4, 5, 6, 0xAA, 0xAA}));

    // Offset 8 is one past the last byte, so it is refused and not wrapped to 0.
    EXPECT_EQ(b->Lock(8, 1, &p1, &n1, nullptr, nullptr, 0), AudioResult::InvalidParam);
    EXPECT_EQ(b->Lock(6, 4, &p1, &n1, nullptr, nullptr, 0), AudioResult::InvalidParam)
        << "a wrapping lock needs the second part";
}

// ------------------------------------------------------------------ notifications

TEST_F(AudioMixerTest, NotificationsFireAsTheCursorPassesEachOffset) {
    // 8 frames of 4 bytes; offsets at the last byte of each half.
    auto b = Make(AudioPcmFormat(2, 22050, 16), std::vector<uint8_t>(32, 0),
                  c_uAudioCtrlVolume | c_uAudioCtrlPositionNotify);
    uint32_t count = 0;
    // The offsets are given out of order on purpose of the check: the count must not depend on
    // their order.
    ASSERT_EQ(b->SetNotificationPositions({31, 15}, [&] { ++count; }), AudioResult::Ok);
    b->Play(0, c_uAudioPlayLooping);
    EXPECT_EQ(b->SetNotificationPositions({15}, [] {}), AudioResult::InvalidCall) << "not while playing";
    struct Step {
        uint32_t frames, total;
    } steps[] = {{3, 0}, {1, 1}, {3, 1}, {1, 2}, {8, 4}, {20, 9}};
    for (const Step& s : steps) {
        m_pDevice->Tick(s.frames);
        EXPECT_EQ(count, s.total) << "after " << s.frames;
    }
    b->Stop();
    // The buffer has 32 bytes, so 31 is the last valid offset.
    EXPECT_EQ(b->SetNotificationPositions({32}, [] {}), AudioResult::InvalidParam) << "outside the buffer";
    // An empty list removes the offsets. Sixteen more frames would otherwise have added four
    // calls.
    EXPECT_EQ(b->SetNotificationPositions({}, {}), AudioResult::Ok);
    b->Play(0, c_uAudioPlayLooping);
    m_pDevice->Tick(16);
    EXPECT_EQ(count, 9u) << "cleared";
}

// Uses a fresh device with no buffers and no format set: Tick still succeeds and counts its
// frames.
TEST_F(AudioMixerTest, NullBackendAloneTicks) {
    std::unique_ptr<AudioDevice> null;
    ASSERT_EQ(AudioDevice::Create(AudioBackend::Null, null), AudioResult::Ok);
    EXPECT_EQ(null->Tick(10), AudioResult::Ok);
    EXPECT_EQ(null->FramesMixed(), 10u);
    EXPECT_TRUE(null->TakeCaptured().empty()) << "capture is off until asked for";
}

} // namespace
