/*
 * Speech lines, each a UTF-16 text with an optional sound, are made, saved and loaded here on the
 * null audio backend. The fixture starts the sound system and writes one short wave for the lines
 * to refer to. The tests then take a line through both file forms, pin the exact text layout, and
 * feed in hand-written files with awkward lengths. A line holds a reference on its sound, so the
 * type counts of both managers show whether a release went all the way through.
 */
#include "QvSystem/QvSpeech/QvSpeech.h"

#include <cstring>
#include <string>

#include "QvSystem/QvAssetData/AssetFixture.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvSound/WaveFixture.h"

namespace {

std::u16string Text(const QvSpeechType* t) { return t && t->m_pText ? std::u16string(t->m_pText) : u"<none>"; }

class QvSpeechTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        // The backend is picked before InitSystem so that the sound system starts on the null one.
        Platform::SetAudioBackend(Platform::AudioBackend::Null);
        ASSERT_TRUE(QvSound.InitSystem());
        PutAsset("Sound/Hello.wav", WaveFixture::Wave(WaveFixture::Format{}, WaveFixture::Ramp16Stereo(20)));
        std::filesystem::create_directories(m_Dir / "Assets/Speech");
    }
    // Speech types go first because they hold references on sound types; the sound system goes
    // down only after its types. The backend choice outlives the test, so it is put back.
    void TearDown() override {
        QvSpeech.ReleaseAllTypes();
        QvSound.ReleaseAllTypes();
        QvSound.ReleaseSystem();
        Platform::SetAudioBackend(Platform::AudioBackend::Sdl);
        AssetFixture::TearDown();
    }
};

TEST_F(QvSpeechTest, SavedLineLoadsBackWithItsSoundInBothForms) {
    for (bool binary : {false, true}) {
        QvConfig.ReadBinaryAssetData = QvConfig.WriteBinaryAssetData = binary;
        const std::u16string stored = u"H\u00e9llo, you";
        QvSpeechType* t = nullptr;
        ASSERT_TRUE(QvSpeech.CreateType(t, "Greeting", 20));
        EXPECT_EQ(t->m_iTextLength, 20);
        EXPECT_EQ(Text(t), u"") << "the block starts empty";
        // Ten characters and the terminator, 11 units in all, fit a block made for 20.
        std::memcpy(t->m_pText, stored.c_str(), (stored.size() + 1) * sizeof(char16_t));
        ASSERT_TRUE(QvSound.LoadType(t->m_pSoundType, "Hello"));
        ASSERT_TRUE(t->Save()) << binary;
        EXPECT_TRUE(t->Release());
        EXPECT_EQ(QvSound.m_iTypeCount, 0) << "the line held the sound's only reference";

        QvSpeechType* loaded = nullptr;
        // The name differs in case from the saved one, and the lookup still has to find it.
        ASSERT_TRUE(QvSpeech.LoadType(loaded, "GREETING")) << binary;
        EXPECT_TRUE(loaded->m_bLoaded);
        ASSERT_NE(loaded->m_pSoundType, nullptr);
        EXPECT_STREQ(loaded->m_pSoundType->m_szName, "Hello");
        EXPECT_TRUE(loaded->m_pSoundType->m_bLoaded);
        EXPECT_EQ(loaded->m_pSoundType->m_iRefs, 1);
        EXPECT_EQ(Text(loaded), stored);
        EXPECT_GE(loaded->m_iTextLength, (int)stored.size());

        // A second load of a live type returns the same object with one more reference, so it
        // takes two releases to bring the counts to 0.
        QvSpeechType* again = nullptr;
        EXPECT_TRUE(QvSpeech.LoadType(again, "greeting"));
        EXPECT_EQ(again, loaded);
        EXPECT_TRUE(again->Release());
        EXPECT_TRUE(loaded->Release());
        EXPECT_EQ(QvSpeech.m_iTypeCount, 0);
        EXPECT_EQ(QvSound.m_iTypeCount, 0);
        EXPECT_TRUE(m_Messages.empty()) << (m_Messages.empty() ? "" : m_Messages[0]);
    }
}

TEST_F(QvSpeechTest, TextFileLayout) {
    QvSpeechType* t = nullptr;
    ASSERT_TRUE(QvSpeech.CreateType(t, "Line", 5));
    // The length 5 leaves out the terminator, which is the sixth unit copied.
    std::memcpy(t->m_pText, u"Hi yo", 6 * sizeof(char16_t));
    ASSERT_TRUE(t->Save());
    EXPECT_EQ(GetAsset("Speech/Line.spe"), "NULL\r\n\r\n5\r\n\"Hi yo\"\r\n");
}

TEST_F(QvSpeechTest, LinesWithoutASoundOrWithBadLengths) {
    struct Case {
        const char* file;
        std::string text;
        bool loads;
        const char16_t* line;
    } cases[] = {
        {"Silent", "NULL\n\n5\n\"Hello\"\n", true, u"Hello"},
        {"Shorter", "Hello\n\n9\n\"Hi\"\n", true, u"Hi"},
        {"Empty", "NULL\n\n0\n\"\"\n", true, u""},
        {"TooLong", "NULL\n\n3\n\"Hello\"\n", false, nullptr},
        {"Negative", "NULL\n\n-4\n\"Hi\"\n", false, nullptr},
        {"Huge", "NULL\n\n2000000000\n\"Hi\"\n", true, u"Hi"}, // cut to what the file can hold
        {"NoLength", "NULL\n\n", false, nullptr},
    };
    for (const Case& c : cases) {
        PutAsset(std::string("Speech/") + c.file + ".spe", c.text);
        QvSpeechType* t = nullptr;
        EXPECT_EQ(QvSpeech.LoadType(t, c.file), c.loads) << c.file;
        // A failed load still hands back a type, with m_bLoaded false.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->m_bLoaded, c.loads);
        if (c.line) {
            EXPECT_EQ(Text(t), c.line) << c.file;
        }
        if (c.loads) {
            EXPECT_LE((int)Text(t).size(), t->m_iTextLength);
            EXPECT_LE(t->m_iTextLength, (int)c.text.size());
        }
    }
    EXPECT_EQ(QvSpeech.FindType("Silent")->m_pSoundType, nullptr);
    ASSERT_NE(QvSpeech.FindType("Shorter")->m_pSoundType, nullptr);
    EXPECT_EQ(CountMessagesWith("[QvSpeech] (Type Load) Type \"Negative\" load failed!"), 1);
    // The stated 9 is cut to the 6 bytes that follow it: a newline, the four of "Hi" in quotes,
    // and a newline.
    EXPECT_EQ(QvSpeech.FindType("Shorter")->m_iTextLength, 6) << "no larger than the rest of the file";

    QvSpeechType* missing = nullptr;
    EXPECT_FALSE(QvSpeech.LoadType(missing, "Nowhere"));
    EXPECT_EQ(CountMessagesWith("[QvSpeech] (Type Load) Type \"Nowhere\" load failed!"), 1);
}

} // namespace
