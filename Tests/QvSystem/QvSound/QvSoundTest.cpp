/*
 * Drives the global sound system on the null audio backend, where nothing sounds and each test
 * decides how time passes. A test writes wave files into a scratch asset folder, loads them as
 * Types, starts voices from the Type's own buffer or from the shared pool of play slots, and reads
 * back volumes, pans, positions or the captured mix. Two times run independently: At sets the
 * clock that stamps a voice's start, while Tick makes the device mix frames and so lets voices
 * end. Configuration has to be set before Init, which takes the output format and the number of
 * slots from it. Since system, configuration and clock are shared by the whole program, TearDown
 * has to release them after each test.
 */
#include "QvSystem/QvSound/QvSound.h"

#include "Platform/Clock/Clock.h"
#include "QvSystem/QvAssetData/AssetFixture.h"
#include "QvSystem/QvSound/NullSound.h"
#include "QvSystem/QvSound/WaveFixture.h"

#include <cstring>
#include <vector>

using namespace WaveFixture;

namespace {

// Joins byte pairs, low byte first, and reads them as signed: 0x18, 0xFC becomes 0xFC18, which is
// -1000. An odd last byte is dropped.
std::vector<int16_t> AsInt16(const std::vector<uint8_t>& bytes) {
    std::vector<int16_t> out(bytes.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = (int16_t)(uint16_t)(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return out;
}

class QvSoundTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        // The clock is installed by address, so m_Clock has to stay in place until StopNullSound
        // uninstalls it.
        StartNullSound(m_Clock);
        // Three slots are few enough to fill by hand. The number is read at InitSystem, so a test
        // that wants another sets it before Init.
        QvConfig.DynamicBuffers = 3;
    }
    void TearDown() override {
        StopNullSound();
        AssetFixture::TearDown();
    }
    // A failed ASSERT here leaves only this helper, not the test that called it. Capture is
    // switched on per device, so a test that calls InitSystem itself captures nothing.
    void Init() {
        ASSERT_TRUE(QvSound.InitSystem());
        QvSound.m_pDevice->SetCapture(true);
    }
    // A Type of `frames` frames of 16-bit stereo at the output format.
    QvSoundType* LoadTone(const char* name, uint32_t frames) {
        // A frame is 4 bytes, two channels of 16 bits, so 50 frames make 200 bytes of data.
        PutAsset(std::string("Sound/") + name + ".wav", Wave(Format{}, Ramp16Stereo(frames, 3)));
        QvSoundType* t = nullptr;
        EXPECT_TRUE(QvSound.LoadType(t, name));
        return t;
    }
    // Advances the mix by exactly this many frames and leaves the clock as it is.
    void Tick(uint32_t frames) { ASSERT_EQ(QvSound.m_pDevice->Tick(frames), Platform::AudioResult::Ok); }
    // The clock counts microseconds, so At(5) sets 5000 and a voice started then is stamped 5.
    // Assigning in place keeps the installed pointer valid, and the time may also go backwards.
    void At(uint64_t ms) { m_Clock = Platform::ManualClock(ms * 1000); }

    static int32_t Volume(const QvSoundPlaySlot* slot) {
        // The tests expect volumes of 0 or below, so a leftover 1 would show that GetVolume wrote
        // nothing; Pan starts at 1 for the same reason.
        int32_t v = 1;
        slot->m_pBuffer->GetVolume(&v);
        return v;
    }
    static int32_t Pan(const QvSoundPlaySlot* slot) {
        int32_t p = 1;
        slot->m_pBuffer->GetPan(&p);
        return p;
    }
    // The slot has to come from the current pool for the pointer difference to be its index; -1
    // stands for a play that got no slot.
    int SlotIndex(const QvSoundPlaySlot* slot) const { return slot ? (int)(slot - QvSound.m_pPlaySlots) : -1; }

    Platform::ManualClock m_Clock;
};

// ------------------------------------------------------------------ system

TEST_F(QvSoundTest, InitTakesThePrimaryFormatFromTheConfiguration) {
    QvConfig.PrimaryChannels = 1;
    QvConfig.PrimaryFrequency = 44100;
    QvConfig.PrimaryBitRate = 8;
    Init();
    Platform::AudioWaveFormat f = QvSound.m_pDevice->PrimaryFormat();
    EXPECT_EQ(f.uChannels, 1);
    EXPECT_EQ(f.uSamplesPerSec, 44100u);
    EXPECT_EQ(f.uBitsPerSample, 8);
    // The last two fields are derived: 1 channel * 8 bits / 8 = 1 byte a frame, times 44100 frames
    // a second.
    EXPECT_EQ(f.uBlockAlign, 1);
    EXPECT_EQ(f.uAvgBytesPerSec, 44100u);
    EXPECT_EQ(QvSound.m_iPlaySlotCount, 3);

    // A running system refuses a second start and says so once.
    EXPECT_FALSE(QvSound.InitSystem());
    EXPECT_EQ(CountMessagesWith("[QvSound] (InitSystem) Sound system already initialised!"), 1);
}

TEST_F(QvSoundTest, UnusableFormatFailsInitAndLetsARetrySucceed) {
    // Besides zeros and odd sizes, two cases test narrowing: cut down to 16 bits, -2 would become
    // 65534 and 70000 would become 4464.
    struct Case {
        int32_t channels, frequency, bits;
    } cases[] = {{2, 22050, 12}, {0, 22050, 16}, {2, 0, 16}, {-2, 22050, 16}, {2, 22050, 70000}, {9, 22050, 16}};
    for (const Case& c : cases) {
        QvConfig.PrimaryChannels = c.channels;
        QvConfig.PrimaryFrequency = c.frequency;
        QvConfig.PrimaryBitRate = c.bits;
        m_Messages.clear();
        EXPECT_FALSE(QvSound.InitSystem()) << c.channels << " " << c.frequency << " " << c.bits;
        EXPECT_EQ(CountMessagesWith("[QvSound] (SetPrimaryBufferFormat) 'SetFormat' failed!"), 1);
        // The device has to be gone after a failure, or the next InitSystem would be refused as
        // already initialised.
        EXPECT_EQ(QvSound.m_pDevice, nullptr);
    }
    QvConfig.SetDefaults();
    QvConfig.DebugOutput = false;
    EXPECT_TRUE(QvSound.InitSystem());
}

TEST_F(QvSoundTest, WithoutDynamicBuffersSlotPlaysNothingButInitSucceeds) {
    QvConfig.DynamicBuffers = 0;
    Init();
    QvSoundType* t = LoadTone("Kick", 10);
    EXPECT_EQ(QvSound.m_pPlaySlots, nullptr);
    EXPECT_EQ(t->Play(0, 0, false), nullptr);
    // With a listener and a source 10 away in a range of 10000 the position is audible, so the
    // null result comes from the lack of slots alone.
    QvSound.SetListener({0, 0, 0}, {1, 0, 0});
    QvSound.SetAudibleRange(10000.0f);
    EXPECT_EQ(t->Play3D({10, 0, 0}, 0, 0, false), nullptr);
    t->PlayFromStart(0, false);
    EXPECT_TRUE(t->IsPlaying()) << "the Type's own buffer needs no slot";
}

// ------------------------------------------------------------------ loading

TEST_F(QvSoundTest, LoadsPcmFilesWhateverTheirLayout) {
    Init();
    // The expected sizes are frames times frame size: 5 frames of 16-bit stereo take 5 * 4 = 20
    // bytes, 7 frames of 8-bit mono take 7. "DataFirst" shows that the format may follow the data
    // it describes.
    Format mono8{1, 1, 11025, 8, true};
    Format stereo16{1, 2, 22050, 16, false};
    struct Case {
        const char* file;
        std::string bytes;
        uint16_t channels, bits;
        uint32_t rate, dataBytes;
    } cases[] = {
        {"Mono8", Wave(mono8, Ramp8Mono(7)), 1, 8, 11025, 7},
        {"Stereo16", Wave(stereo16, Ramp16Stereo(5)), 2, 16, 22050, 20},
        // Chunks before and between, an odd-sized one padded to even.
        {"Listed", Riff(Chunk("LIST", "abc") + FmtChunk(stereo16) + Chunk("fact", "wxyz") +
                         Chunk("data", Ramp16Stereo(3))),
         2, 16, 22050, 12},
        {"DataFirst", Riff(Chunk("data", Ramp8Mono(9)) + FmtChunk(mono8)), 1, 8, 11025, 9},
    };
    for (const Case& c : cases) {
        PutAsset(std::string("Sound/") + c.file + ".wav", c.bytes);
        QvSoundType* t = nullptr;
        ASSERT_TRUE(QvSound.LoadType(t, c.file)) << c.file;
        EXPECT_TRUE(t->m_bLoaded);
        EXPECT_EQ(t->m_WaveFormat.uFormatTag, 1);
        EXPECT_EQ(t->m_WaveFormat.uChannels, c.channels) << c.file;
        EXPECT_EQ(t->m_WaveFormat.uBitsPerSample, c.bits) << c.file;
        EXPECT_EQ(t->m_WaveFormat.uSamplesPerSec, c.rate) << c.file;
        EXPECT_EQ(t->m_BufferDesc.uBufferBytes, c.dataBytes) << c.file;
        EXPECT_EQ(t->m_BufferDesc.uFlags, 0xE0u);
        ASSERT_NE(t->m_pBuffer, nullptr);
        EXPECT_EQ(t->m_pBuffer->Bytes(), c.dataBytes);
    }
    EXPECT_TRUE(m_Messages.empty());
}

TEST_F(QvSoundTest, LoadedSamplesPlayBackAsWritten) {
    Init(); // 22050 Hz, 16-bit stereo
    // With a step of 1000, frame i holds i * 1000 on the left and its negative on the right, so
    // swapped channels or a lost sign would show.
    PutAsset("Sound/Whistle.WAV", Wave(Format{}, Ramp16Stereo(6, 1000)));
    QvSoundType* t = nullptr;
    ASSERT_TRUE(QvSound.LoadType(t, "whistle")) << "names and files ignore case";
    t->PlayFromStart(0, false);
    // One frame more than the file holds: the seventh has to be silence, not a repeat or stray
    // memory.
    Tick(7);
    EXPECT_EQ(AsInt16(QvSound.m_pDevice->TakeCaptured()),
              (std::vector<int16_t>{0, 0, 1000, -1000, 2000, -2000, 3000, -3000, 4000, -4000, 5000, -5000, 0, 0}));

    // Loading a name that is already listed hands out the same Type and counts one more reference.
    QvSoundType* again = nullptr;
    EXPECT_TRUE(QvSound.LoadType(again, "WHISTLE"));
    EXPECT_EQ(again, t);
    EXPECT_EQ(t->m_iRefs, 2);
}

TEST_F(QvSoundTest, RefusesFilesItCannotTrust) {
    Init();
    Format pcm;
    Format adpcm = pcm;
    adpcm.uTag = 2;
    Format pcm24 = pcm;
    pcm24.uBits = 24;
    const std::string data = Ramp16Stereo(4);
    // Keeps the 8-byte chunk header and 12 bytes of its body; the size field is then patched to
    // match, so the chunk is consistent but too short to hold a PCM format.
    std::string shortFmt = FmtChunk(pcm).substr(0, 8 + 12);
    shortFmt[4] = 12; // a "fmt " chunk of 12 bytes
    // "LongData" and "HugeData" claim more bytes than the 16 that are there. The second also tests
    // for overflow: 0xFFFFFFF0 added to an offset of 44 wraps to 28 in 32 bits and would seem to
    // fit. "Deep" and "Empty" are well-formed files, so they get as far as creating the buffer and
    // fail there with its error.
    struct Case {
        const char* file;
        std::string bytes; // empty: no file at all
        const char* message;
    } cases[] = {
        {"Missing", "", "[QvSound] (Type Load) Type \"Missing\" load failed!"},
        {"Compressed", Wave(adpcm, data), "[QvSound] (Type Load) Type \"Compressed\" is not PCM file format!"},
        {"NoData", Riff(FmtChunk(pcm)), "[QvSound] (Type Load) Type \"NoData\" load failed!"},
        {"NoFormat", Riff(Chunk("data", data)), "[QvSound] (Type Load) Type \"NoFormat\" load failed!"},
        {"LongData", Riff(FmtChunk(pcm) + Chunk("data", data, 1000000)),
         "[QvSound] (Type Load) Type \"LongData\" load failed!"},
        {"HugeData", Riff(FmtChunk(pcm) + Chunk("data", data, 0xFFFFFFF0)),
         "[QvSound] (Type Load) Type \"HugeData\" load failed!"},
        {"LongChunk", Riff(Chunk("LIST", "ab", 0x7FFFFFFF) + FmtChunk(pcm) + Chunk("data", data)),
         "[QvSound] (Type Load) Type \"LongChunk\" load failed!"},
        {"ShortFormat", Riff(shortFmt + Chunk("data", data)),
         "[QvSound] (Type Load) Type \"ShortFormat\" load failed!"},
        {"NotRiff", "RIFX" + Wave(pcm, data).substr(4), "[QvSound] (Type Load) Type \"NotRiff\" load failed!"},
        {"Truncated", Wave(pcm, data).substr(0, 30), "[QvSound] (Type Load) Type \"Truncated\" load failed!"},
        {"Deep", Wave(pcm24, std::string(6, '\0')),
         "[QvSound] (Type Load) 'CreateSoundBuffer' (for Type \"Deep\") failed!\n\nError: Bad Format"},
        {"Empty", Wave(pcm, ""),
         "[QvSound] (Type Load) 'CreateSoundBuffer' (for Type \"Empty\") failed!\n\nError: Invalid Parameter"},
    };
    for (const Case& c : cases) {
        if (!c.bytes.empty()) PutAsset(std::string("Sound/") + c.file + ".wav", c.bytes);
        // Cleared for each file, so that the count of exactly one message below belongs to this
        // load.
        m_Messages.clear();
        QvSoundType* t = nullptr;
        EXPECT_FALSE(QvSound.LoadType(t, c.file)) << c.file;
        // LoadType sets the pointer even when it returns false, so a non-null Type does not prove
        // that it loaded.
        ASSERT_NE(t, nullptr) << "a failed Type stays in the list";
        EXPECT_FALSE(t->m_bLoaded);
        EXPECT_EQ(t->m_pBuffer, nullptr) << c.file;
        ASSERT_EQ(m_Messages.size(), 1u) << c.file;
        EXPECT_EQ(m_Messages[0], c.message);
        EXPECT_EQ(t->Play(0, 0, false), nullptr) << "plays nothing";
        // There is no buffer behind this Type, so the own voice has to cope with null just as the
        // slots do.
        t->PlayFromStart(0, true);
        EXPECT_FALSE(t->IsPlaying());
    }
}

// ------------------------------------------------------------------ slots

TEST_F(QvSoundTest, DuplicatesShareTheSampleAndOverlap) {
    Init();
    QvSoundType* t = LoadTone("Kick", 100);
    At(0);
    QvSoundPlaySlot* a = t->Play(-300, 0, false);
    At(5);
    QvSoundPlaySlot* b = t->Play(0, 0, false);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Equal identities mean that the slot buffers are duplicates that play one block of samples,
    // not copies of it.
    EXPECT_EQ(a->m_pBuffer->SampleIdentity(), t->m_pBuffer->SampleIdentity());
    EXPECT_EQ(b->m_pBuffer->SampleIdentity(), t->m_pBuffer->SampleIdentity());
    EXPECT_EQ(a->m_pOwner, t);
    EXPECT_FALSE(a->m_bPositional);
    EXPECT_EQ(a->m_iVolume, -300);
    EXPECT_EQ(Volume(a), -300);
    EXPECT_EQ(a->m_uStartTime, 0u);
    EXPECT_EQ(b->m_uStartTime, 5u);
    EXPECT_TRUE(t->IsAnySlotPlaying());
    EXPECT_FALSE(t->IsPlaying()) << "slot voices leave the own buffer alone";
    // The slot passes a change on to its running voice.
    a->SetVolume(-1000);
    EXPECT_EQ(Volume(a), -1000);
    // Both voices began before any mixing, whatever their start stamps say, so 100 frames end
    // both.
    Tick(100);
    EXPECT_FALSE(t->IsAnySlotPlaying());
}

// Every start, from a slot or the Type's own buffer, is told with the
// attenuation it starts at.
TEST_F(QvSoundTest, EveryStartIsToldWithItsAttenuation) {
    // A lambda without captures can serve as a plain function pointer but cannot reach locals,
    // hence the static list. It outlives the test, so it is cleared for a repeated run.
    static std::vector<std::pair<std::string, int32_t>> s_Heard;
    s_Heard.clear();
    Init();
    QvSoundType* t = LoadTone("Kick", 100);
    QvSound.m_pfnPlayObserver = [](const char* name, int32_t volume) { s_Heard.emplace_back(name, volume); };
    At(0);
    t->Play(-300, 0, false);
    t->PlayFromStart(0, false);
    QvSound.m_pfnPlayObserver = nullptr;
    // Played with the observer removed, so it has to be missing from the expected list.
    t->Play(0, 0, false);
    const std::vector<std::pair<std::string, int32_t>> expected = {{"Kick", -300}, {"Kick", 0}};
    EXPECT_EQ(s_Heard, expected);
}

TEST_F(QvSoundTest, FinishedSlotsAreReusedBeforeAnyVoiceIsCut) {
    Init();
    QvSoundType* longer = LoadTone("Crowd", 1000);
    QvSoundType* shorter = LoadTone("Tick", 10);
    At(100);
    QvSoundPlaySlot* s0 = longer->Play(0, 0, false);
    At(200);
    QvSoundPlaySlot* s1 = shorter->Play(0, 0, false);
    At(300);
    QvSoundPlaySlot* s2 = longer->Play(0, 0, false);
    EXPECT_EQ(SlotIndex(s0), 0);
    EXPECT_EQ(SlotIndex(s1), 1);
    EXPECT_EQ(SlotIndex(s2), 2);

    // 20 frames are past the end of the 10-frame tone but far from the end of the 1000-frame ones.
    Tick(20); // the short voice ends
    At(400);
    QvSoundPlaySlot* next = longer->Play(0, 0, false);
    // Slot 0 carries the older stamp, 100 against 200, so a search by age alone would have
    // returned 0.
    EXPECT_EQ(SlotIndex(next), 1) << "the finished slot, not the oldest voice";
    EXPECT_TRUE(QvSound.m_pPlaySlots[0].m_pBuffer->IsPlaying()) << "no running voice was cut";
    EXPECT_EQ(QvSound.m_pPlaySlots[0].m_uStartTime, 100u);
    EXPECT_FALSE(shorter->IsAnySlotPlaying());
}

TEST_F(QvSoundTest, FullPoolCutsTheVoiceThatStartedFirst) {
    Init();
    QvSoundType* t = LoadTone("Crowd", 1000);
    // Start times 300, 100, 200: the middle slot is the oldest.
    At(300);
    t->Play(0, 0, false);
    At(100);
    t->Play(0, 0, false);
    At(200);
    t->Play(0, 0, false);
    At(500);
    // Nothing has been mixed, so all three voices still run and one has to give way.
    QvSoundPlaySlot* s = t->Play(0, 0, false);
    EXPECT_EQ(SlotIndex(s), 1);
    EXPECT_EQ(s->m_uStartTime, 500u);
    EXPECT_TRUE(QvSound.m_pPlaySlots[0].m_pBuffer->IsPlaying());
    EXPECT_TRUE(QvSound.m_pPlaySlots[2].m_pBuffer->IsPlaying());
    EXPECT_EQ(QvSound.m_pPlaySlots[0].m_uStartTime, 300u);
    EXPECT_EQ(QvSound.m_pPlaySlots[2].m_uStartTime, 200u);
}

TEST_F(QvSoundTest, EqualStartTimesCutTheFirstInSlotOrder) {
    Init();
    QvSoundType* t = LoadTone("Crowd", 1000);
    At(50);
    for (int i = 0; i < 3; ++i) t->Play(0, 0, false);
    At(60);
    // Each cut restamps its slot with 60, which leaves the next one as the oldest at 50. After
    // three cuts all are equal again, and at 70 the search is back at slot 0.
    EXPECT_EQ(SlotIndex(t->Play(0, 0, false)), 0);
    EXPECT_EQ(SlotIndex(t->Play(0, 0, false)), 1);
    EXPECT_EQ(SlotIndex(t->Play(0, 0, false)), 2);
    At(70);
    EXPECT_EQ(SlotIndex(t->Play(0, 0, false)), 0);
}

TEST_F(QvSoundTest, CutVoiceFallsSilent) {
    QvConfig.DynamicBuffers = 1;
    Init();
    // 200 samples are 100 stereo frames, so neither voice can end by itself within the 20 frames
    // mixed here.
    PutAsset("Sound/High.wav", Wave(Format{}, Samples16(std::vector<int16_t>(200, 8000))));
    PutAsset("Sound/Low.wav", Wave(Format{}, Samples16(std::vector<int16_t>(200, -100))));
    QvSoundType *high = nullptr, *low = nullptr;
    ASSERT_TRUE(QvSound.LoadType(high, "High"));
    ASSERT_TRUE(QvSound.LoadType(low, "Low"));
    At(1);
    high->Play(0, 0, false);
    Tick(10);
    // Throws away the ten frames of the first voice, so that only what follows the cut is
    // examined.
    QvSound.m_pDevice->TakeCaptured();
    At(2);
    low->Play(0, 0, false);
    Tick(10);
    // Had the first voice kept running, the mix would be 8000 - 100 = 7900.
    for (int16_t s : AsInt16(QvSound.m_pDevice->TakeCaptured())) ASSERT_EQ(s, -100) << "only the new voice sounds";
    EXPECT_FALSE(high->IsAnySlotPlaying());
    EXPECT_TRUE(low->IsAnySlotPlaying());
}

TEST_F(QvSoundTest, PlayFromStartRestartsTheOwnVoice) {
    Init();
    QvSoundType* t = LoadTone("Engine", 50);
    t->PlayFromStart(0, true);
    // 70 frames through a loop of 50 end at frame 20; the position is told in bytes, 4 for each
    // frame.
    Tick(70);
    uint32_t at = 0;
    t->m_pBuffer->GetCurrentPosition(&at, nullptr);
    EXPECT_EQ(at, 20u * 4) << "looped past its end";
    t->PlayFromStart(0, true);
    // Read without mixing in between, so the 0 comes from the restart itself.
    t->m_pBuffer->GetCurrentPosition(&at, nullptr);
    EXPECT_EQ(at, 0u);
    EXPECT_TRUE(t->IsPlaying());
    uint32_t status = 0;
    t->m_pBuffer->GetStatus(&status);
    EXPECT_TRUE(status & Platform::c_uAudioStatusLooping);
    EXPECT_FALSE(t->IsAnySlotPlaying()) << "no second voice";
    for (int i = 0; i < QvSound.m_iPlaySlotCount; ++i) EXPECT_EQ(QvSound.m_pPlaySlots[i].m_pBuffer, nullptr);
}

TEST_F(QvSoundTest, ReleasedTypeLetsItsVoicesPlayOut) {
    Init();
    QvSoundType* t = LoadTone("Kick", 100);
    QvSoundPlaySlot* s = t->Play(0, 0, false);
    ASSERT_TRUE(s);
    EXPECT_TRUE(t->Release());
    EXPECT_EQ(QvSound.m_iTypeCount, 0);
    // The slot forgets its owner but keeps its buffer, so code that walks the slots has to expect
    // a running voice without a Type.
    EXPECT_EQ(s->m_pOwner, nullptr);
    EXPECT_TRUE(s->m_pBuffer->IsPlaying());
    Tick(50);
    // 50 stereo frames are 100 samples, and a voice that had been cut would have left them all
    // zero.
    EXPECT_NE(AsInt16(QvSound.m_pDevice->TakeCaptured()), std::vector<int16_t>(100, 0));

    EXPECT_FALSE(t->Release()) << "no longer listed";
    EXPECT_EQ(CountMessagesWith("[QvSound] (Type Release) Release failed (with address 0x"), 1);
}

// ------------------------------------------------------------------ positional

class QvSoundPositionTest : public QvSoundTest {
protected:
    void SetUp() override {
        QvSoundTest::SetUp();
        Init();
        // No test here mixes any frames, so a voice runs until it is stopped or cut.
        m_pType = LoadTone("Shot", 5000);
        // The second vector is the axis to the listener's right, so with this setup +x pans right.
        QvSound.SetListener({0, 0, 0}, {1, 0, 0});
        QvSound.SetAudibleRange(10000.0f);
    }
    QvSoundType* m_pType = nullptr;
};

TEST_F(QvSoundPositionTest, NoListenerMeansInaudible) {
    QvSound.ClearListener();
    EXPECT_EQ(m_pType->Play3D({1, 0, 0}, 0, 0, false), nullptr);
    // The own voice returns nothing, so its silence has to be read from IsPlaying.
    m_pType->PlayFromStart3D({1, 0, 0}, 0, 0, false);
    EXPECT_FALSE(m_pType->IsPlaying());
    QvSound.SetListener({0, 0, 0}, {1, 0, 0});
    // A source at exactly the range is already inaudible, so with a range of 0 even the listener's
    // own position is.
    QvSound.SetAudibleRange(0.0f);
    EXPECT_EQ(m_pType->Play3D({0, 0, 0}, 0, 0, false), nullptr) << "no range, nothing audible";
}

TEST_F(QvSoundPositionTest, DistanceAttenuatesAndSidePans) {
    // The volume is the base less 3000 * distance / range, cut toward zero: at 5000 of 10000 with
    // a base of -200 it is -1700. The pan is 1000 times the part of the direction along the right
    // axis: {-3000, 4000, 0} is 5000 away, so it is -3000 / 5000 * 1000 = -600. The base of -8000
    // at 9000 would come to -10700 and is held at -10000.
    struct Case {
        QvVec3 position;
        int32_t base;
        bool audible;
        int32_t volume, pan;
    } cases[] = {
        {{10000, 0, 0}, 0, false, 0, 0},      // at the range
        {{0, -10001, 0}, 0, false, 0, 0},     // beyond it
        {{9999, 0, 0}, 0, true, -2999, 1000}, // just inside: 2999.7 truncated
        {{5000, 0, 0}, 0, true, -1500, 1000},
        {{-5000, 0, 0}, -200, true, -1700, -1000},
        {{0, 5000, 0}, 0, true, -1500, 0},
        {{-3000, 4000, 0}, 0, true, -1500, -600},
        {{3000, 0, 4000}, -100, true, -1600, 600},
        {{0, 0, 0}, -50, true, -50, 0}, // at the listener: no direction
        {{9000, 0, 0}, -8000, true, -10000, 1000}, // never below silence
        {{1, 0, 0}, 0, true, 0, 1000},
    };
    for (const Case& c : cases) {
        QvSoundPlaySlot* s = m_pType->Play3D(c.position, c.base, 0, false);
        const std::string where = std::to_string(c.position.x) + "," + std::to_string(c.position.y);
        ASSERT_EQ(s != nullptr, c.audible) << where;
        if (!s) continue;
        EXPECT_TRUE(s->m_bPositional);
        EXPECT_EQ(s->m_iVolume, c.base) << "the slot keeps the base volume";
        EXPECT_EQ(Volume(s), c.volume) << where;
        EXPECT_EQ(Pan(s), c.pan) << where;
        EXPECT_TRUE(s->m_pBuffer->IsPlaying());
        // Frees the slot for the next case.
        s->m_pBuffer->Stop();
    }
}

TEST_F(QvSoundPositionTest, PanFollowsTheListenersAxisAndFactor) {
    QvSound.SetListener({1000, 1000, 0}, {0, 1, 0}); // facing along -x: its right is +y
    // The source is 2000 away from the listener, not from the origin: 3000 * 2000 / 10000 = 600 of
    // attenuation, and straight along the right axis.
    QvSoundPlaySlot* s = m_pType->Play3D({1000, 3000, 0}, 0, 0, false);
    ASSERT_TRUE(s);
    EXPECT_EQ(Volume(s), -600);
    EXPECT_EQ(Pan(s), 1000);
    s->m_pBuffer->Stop();

    // The factor is changed while the system runs and counts from the next play on. The full pan
    // is 10000 * factor, so 0.5 gives 5000, negative here because the source is on the left.
    QvConfig.PanningFactor = 0.5f;
    s = m_pType->Play3D({1000, -1000, 0}, 0, 0, false);
    EXPECT_EQ(Pan(s), -5000);
    s->m_pBuffer->Stop();

    // A factor that pushes the pan past the scale is refused by the voice,
    // which keeps the pan it had (the Type's own, 0).
    QvConfig.PanningFactor = 2.0f;
    s = m_pType->Play3D({1000, 3000, 0}, 0, 0, false);
    EXPECT_EQ(Pan(s), 0);
    EXPECT_EQ(Volume(s), -600);
}

TEST_F(QvSoundPositionTest, PositionalSlotsFollowTheMovingListener) {
    // The three plays fill the pool exactly; a fourth would take the stopped voice's slot and
    // spoil its check.
    QvSoundPlaySlot* moving = m_pType->Play3D({5000, 0, 0}, -100, 0, false);
    QvSoundPlaySlot* flat = m_pType->Play(-400, 0, false);
    QvSoundPlaySlot* ended = m_pType->Play3D({1000, 0, 0}, 0, 0, false);
    ASSERT_TRUE(moving && flat && ended);
    ended->m_pBuffer->Stop();
    EXPECT_EQ(Volume(moving), -1600);
    EXPECT_EQ(Volume(ended), -300);

    // The listener is now 2000 from the source and at right angles to the axis: -100 - 600 = -700,
    // with a pan of 0.
    QvSound.SetListener({5000, 2000, 0}, {1, 0, 0});
    QvSound.UpdatePositionalSlots();
    EXPECT_EQ(Volume(moving), -700);
    EXPECT_EQ(Pan(moving), 0);
    EXPECT_EQ(Volume(flat), -400) << "non-positional voices are left alone";
    EXPECT_EQ(Volume(ended), -300) << "so are stopped ones";
    EXPECT_EQ(moving->m_vPosition.x, 5000.0f) << "the source does not move";

    // Out of range after the move: attenuated, not stopped.
    QvSound.SetListener({-20000, 0, 0}, {1, 0, 0});
    QvSound.UpdatePositionalSlots();
    EXPECT_EQ(Volume(moving), -7600);
    EXPECT_TRUE(moving->m_pBuffer->IsPlaying());
}

TEST_F(QvSoundPositionTest, OwnVoiceTakesPositionWhenAudible) {
    m_pType->PlayFromStart3D({20000, 0, 0}, 0, 0, false);
    EXPECT_FALSE(m_pType->IsPlaying()) << "out of range: nothing happens";
    // 2000 to the left: -100 - 600 = -700.
    m_pType->PlayFromStart3D({-2000, 0, 0}, -100, 0, true);
    EXPECT_TRUE(m_pType->IsPlaying());
    int32_t v = 0, p = 0;
    m_pType->m_pBuffer->GetVolume(&v);
    m_pType->m_pBuffer->GetPan(&p);
    EXPECT_EQ(v, -700);
    EXPECT_EQ(p, -1000);

    // The base volume is given again with each move: -100 - 2400 = -2500.
    m_pType->SetPosition3D({0, 8000, 0}, -100);
    m_pType->m_pBuffer->GetVolume(&v);
    m_pType->m_pBuffer->GetPan(&p);
    EXPECT_EQ(v, -2500);
    EXPECT_EQ(p, 0);

    m_pType->m_pBuffer->Stop();
    // Had the stopped voice been moved, its volume would now be -300.
    m_pType->SetPosition3D({1000, 0, 0}, 0);
    m_pType->m_pBuffer->GetVolume(&v);
    EXPECT_EQ(v, -2500) << "only a playing own voice is moved";
}

} // namespace
