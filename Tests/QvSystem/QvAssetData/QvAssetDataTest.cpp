/*
 * Drives the global QvAssetData object through its public readers and writers, in text and in
 * binary form. Some tests write values and read them back, others compare the exact bytes on disk
 * or feed hand-made bytes to the readers. A written file has to be closed before it is looked at,
 * because the target is replaced only then. Failures are judged by the false result, the default
 * left in the variable and the captured message. The tests share one global object and the flags
 * in QvConfig, so the fixture's set-up and clean-up keep them apart.
 */
#include "QvSystem/QvAssetData/AssetFixture.h"

#include <clocale>
#include <cmath>
#include <cstring>
#include <functional>
#include <locale>

namespace {

using TestSupport::ReadFileBytes;

// The fourth column holds 0.25, 0.5 and 0.75 instead of zeros, and the fourth row holds a real
// translation, so a test can see which part a file form drops. The numbers are exact in binary
// floating point and short in decimal, so text with three decimals brings them back bit for bit.
constexpr QvMat4 c_Matrix = {{{1.5f, 2.0f, 3.0f, 0.25f},
                              {4.0f, 5.0f, 6.0f, 0.5f},
                              {7.0f, 8.0f, 9.0f, 0.75f},
                              {10.0f, 11.0f, 12.0f, 1.0f}}};

// Compares bit patterns, so there is no tolerance, and 0.0f and -0.0f count as different.
bool SameMatrix(const QvMat4& a, const QvMat4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// ---------------------------------------------------------------------------
// Every primitive written and read back, in both forms.

struct RoundTrip {
    const char* szName;
    // Runs on a file the test has already opened, and must neither open nor close it.
    std::function<bool()> write;
    // Where a variable is initialised, it starts at something other than the expected value, so a
    // reader that reports success without storing anything still fails the check.
    std::function<bool()> readAndCheck;
};

// Builds the table afresh on each call. Tests pick a case by its index, so the order must be the
// same each time. The lambdas touch QvAssetData only when called, which lets the table be built
// while tests are registered and no file is open.
std::vector<RoundTrip> RoundTrips() {
    // The decimals given to the writers must be enough to get the same float back from text. 0.125
    // with four decimals is written as 0.1250 and is exact. 91.44 has no exact float, but 91.4400
    // parses to the same nearest float as the literal.
    std::vector<RoundTrip> cases = {
        {"BoolTrue", [] { return QvAssetData.WriteBool(true); },
         [] { bool v = false; return QvAssetData.ReadBool(v) && v; }},
        {"BoolFalse", [] { return QvAssetData.WriteBool(false); },
         [] { bool v = true; return QvAssetData.ReadBool(v) && !v; }},
        {"IntNegative", [] { return QvAssetData.WriteInt(-123456, 9); },
         [] { int32_t v = 0; return QvAssetData.ReadInt(v) && v == -123456; }},
        {"IntLimits",
         [] { return QvAssetData.WriteInt(INT32_MIN) && QvAssetData.WriteSpace() && QvAssetData.WriteInt(INT32_MAX); },
         [] {
             // The space between the two numbers matters in text, where it ends the first token.
             // In binary WriteSpace writes nothing and the second int follows directly.
             int32_t a = 0, b = 0;
             return QvAssetData.ReadInt(a) && QvAssetData.ReadInt(b) && a == INT32_MIN && b == INT32_MAX;
         }},
        {"Float", [] { return QvAssetData.WriteFloat(-3.25f, 8, 3); },
         [] { float v = 0; return QvAssetData.ReadFloat(v) && v == -3.25f; }},
        {"Col", [] { return QvAssetData.WriteCol(0x80FF00AAu, 8); },
         [] { uint32_t v = 0; return QvAssetData.ReadCol(v) && v == 0x80FF00AAu; }},
        {"Vec2", [] { return QvAssetData.WriteVec2(QvVec2{1.5f, -2.0f}, 1, 1); },
         [] { QvVec2 v{}; return QvAssetData.ReadVec2(v) && v == QvVec2{1.5f, -2.0f}; }},
        {"Vec3", [] { return QvAssetData.WriteVec3(QvVec3{0.125f, 91.44f, -7.0f}, 1, 4); },
         [] { QvVec3 v{}; return QvAssetData.ReadVec3(v) && v == QvVec3{0.125f, 91.44f, -7.0f}; }},
        {"Quat", [] { return QvAssetData.WriteQuat(QvQuat{0.5f, -0.5f, 0.25f, 0.75f}, 1, 3); },
         [] {
             QvQuat q{};
             return QvAssetData.ReadQuat(q) && q.x == 0.5f && q.y == -0.5f && q.z == 0.25f && q.w == 0.75f;
         }},
        {"String", [] { return QvAssetData.WriteString("Game/ArialBold"); },
         [] { char s[64]; return QvAssetData.ReadString(s, sizeof s) && std::string(s) == "Game/ArialBold"; }},
        {"StringX", [] { return QvAssetData.WriteStringX(u"Caf\u00e9"); },
         [] { char16_t s[16]; return QvAssetData.ReadStringX(s, 16) && std::u16string(s) == u"Caf\u00e9"; }},
        {"PaddedString",
         [] { return QvAssetData.WritePaddedString("Kick", 10) && QvAssetData.WriteString("Next"); },
         [] {
             // In text the padding is the only separator: Kick is filled up to ten characters with
             // six spaces, and Next follows. Without it the first read would return KickNext.
             char a[16], b[16];
             return QvAssetData.ReadString(a, 16) && QvAssetData.ReadString(b, 16) && std::string(a) == "Kick" &&
                    std::string(b) == "Next";
         }},
        {"QuotedString", [] { return QvAssetData.WriteQuotedString("two words\nand a line"); },
         [] {
             // The line end inside the quotes becomes CR LF in a text file and has to come back as
             // a single newline.
             char s[64];
             return QvAssetData.ReadQuotedString(s, sizeof s) && std::string(s) == "two words\nand a line";
         }},
        {"QuotedStringX", [] { return QvAssetData.WriteQuotedStringX(u"\u00c0 bient\u00f4t"); },
         [] {
             // These letters lie below 0x100, so each fits the one byte per character that a text
             // file offers.
             char16_t s[32];
             return QvAssetData.ReadQuotedStringX(s, 32) && std::u16string(s) == u"\u00c0 bient\u00f4t";
         }},
        {"TypeName", [] { return QvAssetData.WriteTypeName("WriteTextureType", "Pitch/Grass"); },
         [] {
             char name[QvAssetDataSystem::c_iTypeNameSize];
             // Starts true so that the reader has to clear it for a real name. The next case
             // starts it false for the opposite reason.
             bool isNull = true;
             return QvAssetData.ReadTypeName("ReadTextureType", name, isNull) && !isNull &&
                    std::string(name) == "Pitch/Grass";
         }},
        {"TypeNameNull", [] { return QvAssetData.WriteTypeName("WriteTextureType", nullptr); },
         [] {
             char name[QvAssetDataSystem::c_iTypeNameSize];
             bool isNull = false;
             return QvAssetData.ReadTypeName("ReadTextureType", name, isNull) && isNull;
         }},
    };
    // Every label family with its last value and None.
    for (int f = 0; f < QvLabel_FamilyCount; ++f) {
        auto family = (QvAssetLabelFamily)f;
        // Value 0 is None and is not counted in iCount, so the count is itself the highest valid
        // value. A family of 3 words accepts 0 to 3.
        const int last = QvAssetLabels(family).iCount;
        // The family name becomes part of the test name, so it must be unique in the table and
        // hold only letters, digits and underscores. The lambdas capture by value because they
        // outlive this pass of the loop.
        cases.push_back({QvAssetLabels(family).szFamily,
                         [family, last] {
                             return QvAssetData.WriteLabel(family, last, "WriteLabel") && QvAssetData.WriteSpace() &&
                                    QvAssetData.WriteLabel(family, 0, "WriteLabel");
                         },
                         [family, last] {
                             // -1 is not a label value, so an untouched variable cannot pass for
                             // either expected one.
                             int32_t a = -1, b = -1;
                             return QvAssetData.ReadLabel(family, a, "ReadLabel") &&
                                    QvAssetData.ReadLabel(family, b, "ReadLabel") && a == last && b == 0;
                         }});
    }
    return cases;
}

// The tuple holds the index into RoundTrips() and then the form, true for binary.
class QvAssetDataRoundTripTest : public AssetFixture, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(QvAssetDataRoundTripTest, ValueComesBackAndNothingIsReported) {
    // Copied, because the vector is a temporary that is gone at the end of this statement.
    const RoundTrip c = RoundTrips()[(size_t)std::get<0>(GetParam())];
    const bool binary = std::get<1>(GetParam());
    ASSERT_TRUE(OpenWrite("RoundTrip", binary));
    EXPECT_TRUE(c.write());
    // Closing puts the finished file in place, so the read below depends on it.
    ASSERT_TRUE(QvAssetData.CloseWriteFile());
    ASSERT_TRUE(OpenRead("RoundTrip", binary));
    EXPECT_TRUE(c.readAndCheck()) << c.szName << (binary ? " binary" : " text");
    QvAssetData.CloseReadFile();
    // The streamed part is evaluated only when the check fails, which means the list has an entry
    // and front() is valid.
    EXPECT_TRUE(m_Messages.empty()) << m_Messages.front();
}

// Pairs each index with both forms. The end of Range is exclusive, so the table size is the right
// bound and a new case is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Primitives, QvAssetDataRoundTripTest,
                         ::testing::Combine(::testing::Range(0, (int)RoundTrips().size()), ::testing::Bool()),
                         [](const auto& info) {
                             // Gives names such as BoolTrue_Text and BoolTrue_Binary. The suffix
                             // is needed because one case appears once per form and gtest refuses
                             // duplicate names.
                             return std::string(RoundTrips()[(size_t)std::get<0>(info.param)].szName) +
                                    (std::get<1>(info.param) ? "_Binary" : "_Text");
                         });

// ---------------------------------------------------------------------------
// The bytes on disk.

struct Layout {
    const char* szName;
    // Selects the form in which the file is opened for this case.
    bool bBinary;
    std::function<bool()> write;
    // A std::string, so that it can hold zero bytes in the middle.
    std::string strBytes;
};

class QvAssetDataLayoutTest : public AssetFixture, public ::testing::WithParamInterface<int> {
public:
    // Static and public because the instantiation below calls it outside the class, before a
    // fixture exists.
    static std::vector<Layout> Cases() {
        using namespace std::string_literals;
        // A width is a minimum: 5 in width 3 gets two leading spaces, while -1234 in width 2 is
        // written in full. A matrix in text is written column by column, so its first line is
        // m[0][0], m[1][0], m[2][0] and m[3][0], the last with its own width and decimals: 1.5,
        // 4.0, 7.0 and 10.00. Binary ignores widths. Expected bytes that contain zeros need the s
        // suffix, since a plain literal would end at the first zero.
        return {
            {"IntWidth", false, [] { return QvAssetData.WriteInt(5, 3); }, "  5"},
            {"IntNarrowerThanValue", false, [] { return QvAssetData.WriteInt(-1234, 2); }, "-1234"},
            {"ColWidth8", false, [] { return QvAssetData.WriteCol(0xDEADBEEFu, 8); }, "0xDEADBEEF"},
            {"ColZeroPadded", false, [] { return QvAssetData.WriteCol(0xABu, 8); }, "0x000000AB"},
            {"FloatFixed", false, [] { return QvAssetData.WriteFloat(1.5f, 6, 2); }, "  1.50"},
            {"FloatRounds", false, [] { return QvAssetData.WriteFloat(0.1f, 1, 4); }, "0.1000"},
            {"Bool", false, [] { return QvAssetData.WriteBool(true) && QvAssetData.WriteSpace() && QvAssetData.WriteBool(false); },
             "True False"},
            {"NewLinesAreCrLf", false,
             [] { return QvAssetData.WriteNewLine() && QvAssetData.WriteDoubleNewLine(); }, "\r\n\r\n\r\n"},
            {"Vec2", false, [] { return QvAssetData.WriteVec2(1.0f, 2.0f, 1, 1); }, "1.0 2.0"},
            {"Quat", false, [] { return QvAssetData.WriteQuat(QvQuat{0, 0, 0, 1}, 1, 1); }, "0.0 0.0 0.0 1.0"},
            {"Mat4ColumnsWithTranslationWidths", false,
             [] { return QvAssetData.WriteMat4(c_Matrix, 4, 1, 5, 2); },
             " 1.5  4.0  7.0 10.00\r\n 2.0  5.0  8.0 11.00\r\n 3.0  6.0  9.0 12.00"},
            {"PaddedString", false, [] { return QvAssetData.WritePaddedString("ab", 5) && QvAssetData.WriteString("|"); },
             "ab   |"},
            {"QuotedString", false, [] { return QvAssetData.WriteQuotedString("x\ny"); }, "\"x\r\ny\""},
            {"StringCutToMaximum", false, [] { return QvAssetData.WriteString("abcdef", 4); }, "abc"},
            {"Labels", false,
             [] {
                 // Label numbers count within their family from None at 0, so 6 is the sixth word
                 // of the alpha blend family.
                 return QvAssetData.WriteAlphaBlendModeLabel(6) && QvAssetData.WriteSpace() &&
                        QvAssetData.WriteTextureAddressModeLabel(0);
             },
             "InvSrcAlpha None"},
            {"NullReference", false, [] { return QvAssetData.WriteTypeName("WriteSoundType", nullptr); }, "NULL"},
            {"BinaryInt", true, [] { return QvAssetData.WriteInt(5, 3); }, "\x05\0\0\0"s},
            {"BinaryBoolAndCol", true, [] { return QvAssetData.WriteBool(true) && QvAssetData.WriteCol(0x11223344u); },
             "\x01\x44\x33\x22\x11"s},
            {"BinaryFloat", true, [] { return QvAssetData.WriteFloat(1.0f, 8, 2); }, "\0\0\x80\x3f"s},
            {"BinaryStringsWithZero", true,
             [] { return QvAssetData.WriteString("ab") && QvAssetData.WriteStringX(u"c"); }, "ab\0c\0\0\0"s},
            {"BinarySpacingWritesNothing", true,
             [] {
                 // Separators exist only for text. In binary a separator byte would shift every
                 // field behind it, so just the four bytes of the int may appear.
                 return QvAssetData.WriteNewLine() && QvAssetData.WriteDoubleNewLine() && QvAssetData.WriteSpace() &&
                        QvAssetData.WriteInt(1);
             },
             "\x01\0\0\0"s},
            {"BinaryLabelIsInt", true, [] { return QvAssetData.WriteCameraModeLabel(7); }, "\x07\0\0\0"s},
            {"BinaryNullReference", true, [] { return QvAssetData.WriteTypeName("WriteMeshType", nullptr); },
             "NULL\0"s},
        };
    }
};

TEST_P(QvAssetDataLayoutTest, WritesExactBytes) {
    // Copied out of the temporary vector, as in the round-trip test.
    const Layout c = Cases()[(size_t)GetParam()];
    ASSERT_TRUE(OpenWrite("Layout", c.bBinary));
    EXPECT_TRUE(c.write());
    ASSERT_TRUE(QvAssetData.CloseWriteFile());
    // Compares the full length, including embedded zeros. Binary numbers are expected with the low
    // byte first: 0x11223344 is stored as 44 33 22 11.
    EXPECT_EQ(GetAsset("Test/Layout.dat"), c.strBytes);
    EXPECT_TRUE(m_Messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Writers, QvAssetDataLayoutTest,
                         ::testing::Range(0, (int)QvAssetDataLayoutTest::Cases().size()),
                         [](const auto& info) { return std::string(QvAssetDataLayoutTest::Cases()[(size_t)info.param].szName); });

TEST_F(AssetFixture, BinaryMatrixStoresRowsOneToThreeAndLosesTranslation) {
    ASSERT_TRUE(OpenWrite("Matrix", true));
    ASSERT_TRUE(QvAssetData.WriteMat4(c_Matrix, 1, 1, 1, 1));
    ASSERT_TRUE(QvAssetData.CloseWriteFile());
    std::string bytes = GetAsset("Test/Matrix.dat");
    // Three rows of four floats at four bytes each give 48, so the fourth row is not in the file.
    ASSERT_EQ(bytes.size(), 48u);
    EXPECT_EQ(std::memcmp(bytes.data(), &c_Matrix.m[0][0], 48), 0) << "rows 1 to 3 in memory order";

    ASSERT_TRUE(OpenRead("Matrix", true));
    QvMat4 m{};
    EXPECT_TRUE(QvAssetData.ReadMat4(m));
    QvMat4 expected = c_Matrix;
    // The reader has nothing to fill the fourth row from and sets it to 0, 0, 0, 1, so the
    // translation 10, 11, 12 is gone.
    expected.m[3][0] = expected.m[3][1] = expected.m[3][2] = 0.0f;
    expected.m[3][3] = 1.0f;
    EXPECT_TRUE(SameMatrix(m, expected));
}

TEST_F(AssetFixture, TextMatrixKeepsTranslationAndLosesFourthColumn) {
    ASSERT_TRUE(OpenWrite("Matrix", false));
    // Three decimals are enough for the values used here, so the comparison below can be exact.
    ASSERT_TRUE(QvAssetData.WriteMat4(c_Matrix, 1, 3, 1, 3));
    ASSERT_TRUE(QvAssetData.CloseWriteFile());
    ASSERT_TRUE(OpenRead("Matrix", false));
    QvMat4 m{};
    EXPECT_TRUE(QvAssetData.ReadMat4(m));
    QvMat4 expected = c_Matrix;
    // Text holds three lines of four numbers, one line per column, and the fourth column is not
    // among them. The reader supplies 0, 0, 0, 1 for it, while the translation in m[3][0] to
    // m[3][2] survives.
    expected.m[0][3] = expected.m[1][3] = expected.m[2][3] = 0.0f;
    expected.m[3][3] = 1.0f;
    EXPECT_TRUE(SameMatrix(m, expected));
}

// ---------------------------------------------------------------------------
// Text words and numbers as readers accept them.

TEST_F(AssetFixture, WordsAreReadWithoutCase) {
    // The reads below consume these words strictly in order: four bools, one None for each of two
    // label families, two named labels and two null references.
    PutAsset("Test/Words.dat", "True TRUE false FaLsE none NONE srcalpha MIRRORONCE null Null");
    ASSERT_TRUE(OpenRead("Words", false));
    // Each element starts as the opposite of the word it will receive.
    bool b[4] = {false, false, true, true};
    for (bool& v : b) EXPECT_TRUE(QvAssetData.ReadBool(v));
    EXPECT_TRUE(b[0] && b[1] && !b[2] && !b[3]);
    int32_t label = -1;
    EXPECT_TRUE(QvAssetData.ReadButtonModeLabel(label));
    EXPECT_EQ(label, 0);
    EXPECT_TRUE(QvAssetData.ReadLightTypeLabel(label));
    EXPECT_EQ(label, 0);
    EXPECT_TRUE(QvAssetData.ReadAlphaBlendModeLabel(label));
    EXPECT_EQ(label, 5);
    EXPECT_TRUE(QvAssetData.ReadTextureAddressModeLabel(label));
    // The same number as for srcalpha above, but another word: a label value has a meaning only
    // together with its family.
    EXPECT_EQ(label, 5);
    for (int i = 0; i < 2; ++i) {
        char name[QvAssetDataSystem::c_iTypeNameSize];
        bool isNull = false;
        EXPECT_TRUE(QvAssetData.ReadTypeName("ReadTextureType", name, isNull));
        EXPECT_TRUE(isNull);
    }
    EXPECT_TRUE(m_Messages.empty());
}

TEST_F(AssetFixture, UnknownWordsAreTextReadFailuresWithZero) {
    // One bad word per line, so that the line numbers in the messages show which word was being
    // read.
    PutAsset("Test/Bad.dat", "yes\nSideways\n");
    ASSERT_TRUE(OpenRead("Bad", false));
    bool b = true;
    EXPECT_FALSE(QvAssetData.ReadBool(b));
    EXPECT_FALSE(b);
    int32_t label = 9;
    // The failed bool read has consumed its word, so this one gets Sideways and not yes again. The
    // 9 set above shows that the failure resets the value.
    EXPECT_FALSE(QvAssetData.ReadCameraModeLabel(label));
    EXPECT_EQ(label, 0);
    ASSERT_EQ(m_Messages.size(), 2u);
    EXPECT_EQ(m_Messages[0], "[QvAssetData] (ReadBool) Text read failed at or before line 1 (for path \"Assets/Test/Bad.dat\")!");
    EXPECT_EQ(m_Messages[1],
              "[QvAssetData] (ReadCameraModeLabel) Text read failed at or before line 2 (for path \"Assets/Test/Bad.dat\")!");
}

TEST_F(AssetFixture, BinaryLabelOutsideItsFamilyIsRefused) {
    int32_t stored[2] = {3, 4}; // FontStyleMode has 3 words
    // The two ints are stored as raw bytes, the form a binary label has on disk.
    PutAsset("Test/Label.dat", std::string((const char*)stored, sizeof stored));
    ASSERT_TRUE(OpenRead("Label", true));
    int32_t v = -1;
    EXPECT_TRUE(QvAssetData.ReadFontStyleModeLabel(v));
    EXPECT_EQ(v, 3);
    // The last valid value is 3, because 0 stands for None outside the three words. 4 is the first
    // one refused, and the variable falls back to 0 instead of keeping the bad number.
    EXPECT_FALSE(QvAssetData.ReadFontStyleModeLabel(v));
    EXPECT_EQ(v, 0);
    EXPECT_EQ(CountMessagesWith("(ReadFontStyleModeLabel) Binary read failed"), 1);
}

TEST_F(AssetFixture, TextNumbersInTheirNotations) {
    // One line of tokens for the reads below, in order: three colours, two ints, three floats, an
    // int that is too large and a number with letters stuck to it.
    PutAsset("Test/Numbers.dat", "ff 0xff 0X1a2B +17 -0 1e3 .5 -2.5E-1 99999999999 12abc");
    ASSERT_TRUE(OpenRead("Numbers", false));
    uint32_t c = 0;
    // Colours are read as hexadecimal with or without a prefix, so ff and 0xff both give 255.
    EXPECT_TRUE(QvAssetData.ReadCol(c));
    EXPECT_EQ(c, 0xFFu);
    EXPECT_TRUE(QvAssetData.ReadCol(c));
    EXPECT_EQ(c, 0xFFu);
    EXPECT_TRUE(QvAssetData.ReadCol(c));
    EXPECT_EQ(c, 0x1A2Bu);
    int32_t i = 0;
    EXPECT_TRUE(QvAssetData.ReadInt(i));
    EXPECT_EQ(i, 17);
    EXPECT_TRUE(QvAssetData.ReadInt(i));
    EXPECT_EQ(i, 0);
    float f = 0;
    EXPECT_TRUE(QvAssetData.ReadFloat(f));
    EXPECT_EQ(f, 1000.0f);
    EXPECT_TRUE(QvAssetData.ReadFloat(f));
    EXPECT_EQ(f, 0.5f);
    EXPECT_TRUE(QvAssetData.ReadFloat(f));
    EXPECT_EQ(f, -0.25f);
    // The digits are consumed although the value does not fit, so the next read starts at 12abc
    // and not in the middle of this number.
    EXPECT_FALSE(QvAssetData.ReadInt(i)) << "beyond 32 bits";
    EXPECT_EQ(i, 0);
    // A number stops where its notation does; the rest is the next token.
    EXPECT_TRUE(QvAssetData.ReadInt(i));
    EXPECT_EQ(i, 12);
    char rest[8];
    EXPECT_TRUE(QvAssetData.ReadString(rest, sizeof rest));
    EXPECT_STREQ(rest, "abc");
    // Only the number beyond 32 bits is reported. Stopping at the letters of 12abc is no failure.
    EXPECT_EQ(CountMessagesWith("(ReadInt) Text read failed"), 1);
}

TEST_F(AssetFixture, NumbersUseThePointWhateverTheLocale) {
    if (!std::setlocale(LC_ALL, "de_DE.utf8")) GTEST_SKIP() << "no German locale installed";
    // Makes sure the locale really uses a comma. Otherwise the checks below would pass without
    // showing anything.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    ASSERT_TRUE(OpenWrite("Locale", false));
    QvAssetData.WriteFloat(1234.5f, 1, 2);
    QvAssetData.WriteSpace();
    QvAssetData.WriteInt(1000000);
    ASSERT_TRUE(QvAssetData.CloseWriteFile());
    // A locale-aware writer would put a comma before the decimals and might group the digits of
    // the million.
    EXPECT_EQ(GetAsset("Test/Locale.dat"), "1234.50 1000000");
    ASSERT_TRUE(OpenRead("Locale", false));
    float f = 0;
    EXPECT_TRUE(QvAssetData.ReadFloat(f));
    EXPECT_EQ(f, 1234.5f);
    // The locale belongs to the whole process, so it is put back for the tests that run later.
    std::setlocale(LC_ALL, "C");
}

TEST_F(AssetFixture, TextTokensAreCutAndTheRestStays) {
    PutAsset("Test/Token.dat", "abcdefgh");
    ASSERT_TRUE(OpenRead("Token", false));
    // Room for three characters and the terminator. The first read takes abc, the second goes on
    // with def, and gh stays unread.
    char s[4];
    EXPECT_TRUE(QvAssetData.ReadString(s, sizeof s));
    EXPECT_STREQ(s, "abc");
    EXPECT_TRUE(QvAssetData.ReadString(s, sizeof s));
    EXPECT_STREQ(s, "def");
}

TEST_F(AssetFixture, BinaryStringStopsAfterSizeBytesTerminated) {
    // The explicit length of 7 keeps the terminating zero in the file.
    PutAsset("Test/Str.dat", std::string("abcdef\0", 7));
    ASSERT_TRUE(OpenRead("Str", true));
    // Filled with x so that a missing terminator would show in the comparison.
    char s[4] = {'x', 'x', 'x', 'x'};
    EXPECT_TRUE(QvAssetData.ReadString(s, sizeof s));
    EXPECT_STREQ(s, "abc");
    // Four bytes are consumed although only three characters are kept: d is read and its place
    // goes to the terminator. Text differs here, since it leaves the cut-off rest for the next
    // read.
    EXPECT_EQ(QvAssetData.TellRead(), 4u);
}

TEST_F(AssetFixture, QuotedTextLongerThanItsBufferFailsAndSkipsPastIt) {
    // The word before the first quote is passed over, as the search runs to the opening quote.
    PutAsset("Test/Quoted.dat", "skipped \"0123456789\" \"ok\"");
    ASSERT_TRUE(OpenRead("Quoted", false));
    char s[8];
    // Ten characters do not fit into a buffer of 8. The read fails with an empty string instead of
    // a cut one, and moves past the closing quote. If it stopped inside the text, the next read
    // would take the wrong quote as its opening one.
    EXPECT_FALSE(QvAssetData.ReadQuotedString(s, sizeof s));
    EXPECT_STREQ(s, "");
    EXPECT_TRUE(QvAssetData.ReadQuotedString(s, sizeof s));
    EXPECT_STREQ(s, "ok");
    EXPECT_EQ(CountMessagesWith("(ReadQuotedString) Text read failed at or before line 1"), 1);
}

TEST_F(AssetFixture, TextFilesReadWithCrLfOrBareLineEnds) {
    // The same content with both kinds of line end, including one inside the quotes.
    PutAsset("Test/CrLf.dat", "\"a\r\nb\"\r\n7\r\n");
    PutAsset("Test/Lf.dat", "\"a\nb\"\n7\n");
    for (const char* name : {"CrLf", "Lf"}) {
        ASSERT_TRUE(OpenRead(name, false));
        char s[8];
        int32_t v = 0;
        EXPECT_TRUE(QvAssetData.ReadQuotedString(s, sizeof s));
        EXPECT_STREQ(s, "a\nb") << name;
        EXPECT_TRUE(QvAssetData.ReadInt(v));
        EXPECT_EQ(v, 7);
        EXPECT_EQ(QvAssetData.CountLines(QvAssetData.ReadStream()), 3);
        // Read files stack, so leaving this one open would nest the next file on top of it.
        QvAssetData.CloseReadFile();
    }
}

// ---------------------------------------------------------------------------
// A file that ends early: one failure per missing field, each field its default.

class QvAssetDataTruncatedTest : public AssetFixture, public ::testing::WithParamInterface<bool> {};

// Reads two fields that exist and then ten that do not, to show that one missing field costs one
// message however many numbers it is made of, and that later reads still report for themselves.
TEST_P(QvAssetDataTruncatedTest, EachMissingFieldReportsOnceAndKeepsItsDefault) {
    const bool binary = GetParam();
    ASSERT_TRUE(OpenWrite("Full", binary));
    QvAssetData.WriteInt(42, 1);
    QvAssetData.WriteNewLine();
    QvAssetData.WriteBool(true);
    QvAssetData.WriteNewLine();
    ASSERT_TRUE(QvAssetData.CloseWriteFile());
    const std::string head = GetAsset("Test/Full.dat");
    // This file ends right after the int and the bool: five bytes in binary, two lines in text.
    PutAsset("Test/Short.dat", head);

    ASSERT_TRUE(OpenRead("Short", binary));
    int32_t i = 0;
    bool b = false;
    EXPECT_TRUE(QvAssetData.ReadInt(i));
    EXPECT_TRUE(QvAssetData.ReadBool(b));
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(b);
    // Reaching the end exactly is not yet a failure. Only a read beyond it is.
    ASSERT_TRUE(m_Messages.empty());

    // Each variable starts at something other than its default, so the checks below prove that the
    // failed read reset it.
    float f = 7.0f;
    uint32_t col = 7;
    QvVec3 v3{7, 7, 7};
    QvQuat q{7, 7, 7, 7};
    QvMat4 m = c_Matrix;
    char s[16] = "x";
    char16_t sx[16] = u"x";
    int32_t label = 7, i2 = 7;
    bool b2 = true;
    EXPECT_FALSE(QvAssetData.ReadFloat(f));
    EXPECT_FALSE(QvAssetData.ReadCol(col));
    EXPECT_FALSE(QvAssetData.ReadVec3(v3));
    EXPECT_FALSE(QvAssetData.ReadQuat(q));
    EXPECT_FALSE(QvAssetData.ReadMat4(m));
    EXPECT_FALSE(QvAssetData.ReadString(s, sizeof s));
    EXPECT_FALSE(QvAssetData.ReadQuotedStringX(sx, 16));
    EXPECT_FALSE(QvAssetData.ReadLightModeLabel(label));
    EXPECT_FALSE(QvAssetData.ReadInt(i2));
    EXPECT_FALSE(QvAssetData.ReadBool(b2));

    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(col, 0u);
    EXPECT_EQ(v3, (QvVec3{0, 0, 0}));
    // The default rotation is the identity, with w at 1, and not four zeros. The matrix below
    // likewise falls back to the identity.
    EXPECT_TRUE(q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1);
    EXPECT_TRUE(SameMatrix(m, QvMat4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}));
    EXPECT_STREQ(s, "");
    EXPECT_EQ(std::u16string(sx), u"");
    EXPECT_EQ(label, 0);
    EXPECT_EQ(i2, 0);
    EXPECT_FALSE(b2);

    // In the same order as the calls above, because the messages are compared by index.
    const char* ops[] = {"ReadFloat", "ReadCol", "ReadVec3", "ReadQuat", "ReadMat4",
                         "ReadString", "ReadQuotedStringX", "ReadLightModeLabel", "ReadInt", "ReadBool"};
    ASSERT_EQ(m_Messages.size(), std::size(ops));
    for (size_t k = 0; k < std::size(ops); ++k) {
        std::string expected = std::string("[QvAssetData] (") + ops[k] + ") " +
                               (binary ? "Binary read failed (for path \"Assets/Test/Short.dat\")!"
                                       : "Text read failed at or before line 3 (for path \"Assets/Test/Short.dat\")!");
        EXPECT_EQ(m_Messages[k], expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, QvAssetDataTruncatedTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Binary" : "Text"; });

TEST_F(AssetFixture, BinaryVectorKeepsWholeElementsReadBeforeTheEnd) {
    float xy[2] = {1.5f, 2.5f};
    // Ten bytes: two whole floats and half of a third.
    PutAsset("Test/Vec.dat", std::string((const char*)xy, sizeof xy) + "\x01\x02");
    ASSERT_TRUE(OpenRead("Vec", true));
    QvVec3 v{9, 9, 9};
    EXPECT_FALSE(QvAssetData.ReadVec3(v));
    // The elements that were complete are kept. The two stray bytes must not end up in z, which
    // gets 0 and not the 9 it started with.
    EXPECT_EQ(v, (QvVec3{1.5f, 2.5f, 0.0f}));
    EXPECT_EQ(CountMessagesWith("(ReadVec3) Binary read failed"), 1);
}

TEST_F(AssetFixture, PrimitivesWithoutAnOpenFileReportAndDefault) {
    // Starts at 5 to show that the value is reset even when there is no stream to read from.
    int32_t v = 5;
    EXPECT_FALSE(QvAssetData.ReadInt(v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(QvAssetData.WriteFloat(1.0f, 1, 1));
    ASSERT_EQ(m_Messages.size(), 2u);
    // Only the beginning is checked, so the line and path at the end of the message are left open.
    EXPECT_NE(m_Messages[0].find("[QvAssetData] (ReadInt) Text read failed"), std::string::npos);
    EXPECT_NE(m_Messages[1].find("[QvAssetData] (WriteFloat) Text write failed"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Paths and files.

TEST_F(AssetFixture, PathsComeFromTheConfiguration) {
    // The application path comes first, then Assets/, the folder of the kind, the name and the
    // extension. Reading and writing have separate application paths.
    std::strcpy(QvConfig.ApplicationReadPath, "Data/");
    std::strcpy(QvConfig.ApplicationWritePath, "Out/");
    QvAssetData.SetReadPath(QvConfig.SoundTypeDir, "Kick", QvConfig.SoundTypeExt);
    QvAssetData.SetWritePath(QvConfig.SpriteInstDir, "Logo", QvConfig.SpriteInstExt);
    EXPECT_STREQ(QvAssetData.m_szReadPath, "Data/Assets/Sound/Kick.wav");
    EXPECT_STREQ(QvAssetData.m_szWritePath, "Out/Assets/Sprite/Logo.spri");
    // A path that is too long is cut and not refused: 511 characters remain, however long the name
    // is. No file is opened here.
    std::string longName(600, 'n');
    QvAssetData.SetReadPath("Dir/", longName.c_str(), ".ext");
    EXPECT_EQ(std::strlen(QvAssetData.m_szReadPath), 511u);
}

TEST_F(AssetFixture, FilesAreFoundWhateverTheCaseOfTheirNamesOnDisk) {
    // Neither the folders nor the file match the case of the configured names, so an exact lookup
    // on a case-sensitive file system would find nothing.
    std::filesystem::create_directories(m_Dir / "assets/SOUND");
    TestSupport::WriteFileBytes(m_Dir / "assets/SOUND/kick.WAV", "7");
    QvConfig.ReadBinaryAssetData = false;
    QvAssetData.SetReadPath(QvConfig.SoundTypeDir, "Kick", QvConfig.SoundTypeExt);
    ASSERT_TRUE(QvAssetData.OpenReadFile("QvSound Type File"));
    int32_t v = 0;
    EXPECT_TRUE(QvAssetData.ReadInt(v));
    EXPECT_EQ(v, 7);
    QvAssetData.CloseReadFile();

    // Saving rewrites that file instead of creating a second one beside it.
    QvConfig.WriteBinaryAssetData = false;
    // A third spelling, different from both the name on disk and the one used for reading.
    QvAssetData.SetWritePath(QvConfig.SoundTypeDir, "KICK", QvConfig.SoundTypeExt);
    ASSERT_TRUE(QvAssetData.OpenWriteFile("QvSound Type File"));
    QvAssetData.WriteInt(8);
    ASSERT_TRUE(QvAssetData.CloseWriteFile());
    EXPECT_EQ(ReadFileBytes(m_Dir / "assets/SOUND/kick.WAV"), "8");
    // Counts the entries in the folder. One entry means that no second spelling and no temporary
    // file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_Dir / "assets/SOUND"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(AssetFixture, MissingFileDoesNotOpen) {
    EXPECT_FALSE(OpenRead("Nothing", false));
    EXPECT_FALSE(QvAssetData.IsReadFileOpen());
    QvConfig.WriteBinaryAssetData = false;
    // The writer does not make the folder, so opening fails instead of creating a path nobody
    // asked for.
    QvAssetData.SetWritePath("NoSuchFolder/", "x", ".dat");
    EXPECT_FALSE(QvAssetData.OpenWriteFile("Test File"));
}

TEST_F(AssetFixture, UnfinishedWriteLeavesTheOldFileInPlace) {
    PutAsset("Test/Keep.dat", "old");
    // Opening must leave the existing file as it is, because the new content goes elsewhere until
    // the close.
    ASSERT_TRUE(OpenWrite("Keep", false));
    QvAssetData.WriteString("new");
    EXPECT_EQ(GetAsset("Test/Keep.dat"), "old") << "replaced only when closed";
    ASSERT_TRUE(QvAssetData.CloseWriteFile());
    EXPECT_EQ(GetAsset("Test/Keep.dat"), "new");
    // The temporary file carries the target's name plus .tmp and must be gone once the close has
    // succeeded.
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "Assets/Test/Keep.dat.tmp"));
}

TEST_F(AssetFixture, WriteFailureMessageCountsLinesWithoutMovingOn) {
    ASSERT_TRUE(OpenWrite("Lines", false));
    QvAssetData.WriteInt(1);
    QvAssetData.WriteNewLine();
    QvAssetData.WriteInt(2);
    QvAssetData.WriteNewLine();
    EXPECT_EQ(QvAssetData.CountLines(QvAssetData.m_pWriteStream), 3);
    // The value 3 lies outside this family. The call reports the failure but still writes None,
    // which keeps a word in the field's place.
    EXPECT_FALSE(QvAssetData.WriteLabel(QvLabel_SpinnerRadixMode, 3, "WriteSpinnerRadixModeLabel"));
    EXPECT_EQ(CountMessagesWith("[QvAssetData] (WriteSpinnerRadixModeLabel) Text write failed at or before line 3"), 1);
    ASSERT_TRUE(QvAssetData.CloseWriteFile());
    // Counting lines for the message has to look back through the file. If it left the position
    // moved, None would land over earlier text instead of at the end.
    EXPECT_EQ(GetAsset("Test/Lines.dat"), "1\r\n2\r\nNone");
}

// ---------------------------------------------------------------------------
// Nested loads through a Type reference.

class QvAssetDataNestingTest : public AssetFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(QvAssetDataNestingTest, ReferenceLoadGivesTheReadStreamBack) {
    const bool binary = GetParam();
    // The inner file holds just 77. The outer one holds 1, two references to Inner, a null
    // reference and 2, so the final 2 can be read only if the outer position survives the nested
    // loads.
    ASSERT_TRUE(OpenWrite("Inner", binary));
    QvAssetData.WriteInt(77);
    ASSERT_TRUE(QvAssetData.CloseWriteFile());
    ASSERT_TRUE(OpenWrite("Outer", binary));
    QvAssetData.WriteInt(1);
    QvAssetData.WriteSpace();
    QvAssetData.WriteTypeName("WriteMeshType", "Inner");
    QvAssetData.WriteSpace();
    QvAssetData.WriteTypeName("WriteMeshType", "Inner");
    QvAssetData.WriteSpace();
    QvAssetData.WriteTypeName("WriteMeshType", nullptr);
    QvAssetData.WriteSpace();
    QvAssetData.WriteInt(2);
    ASSERT_TRUE(QvAssetData.CloseWriteFile());

    ASSERT_TRUE(OpenRead("Outer", binary));
    int32_t v = 0;
    EXPECT_TRUE(QvAssetData.ReadInt(v));
    EXPECT_EQ(v, 1);
    int loads = 0;
    int32_t inner = 0;
    // Stands in for a type loader: it sets the global read path and opens its file while the outer
    // one is still open. With close set to false it returns with its own file open.
    auto loadInner = [&](const char* name, bool close) {
        ++loads;
        QvAssetData.SetReadPath("Test/", name, ".dat");
        if (!QvAssetData.OpenReadFile("Inner File")) return false;
        // The outer file and this one. The depth must be 2 on the second load as well, which shows
        // that the first left nothing behind.
        EXPECT_EQ(QvAssetData.ReadFileDepth(), 2);
        bool ok = QvAssetData.ReadInt(inner);
        if (close) QvAssetData.CloseReadFile();
        return ok;
    };
    EXPECT_TRUE(QvAssetData.ReadTypeReference("ReadMeshType", [&](const char* n) { return loadInner(n, true); }));
    // A nested load that forgets to close still gives the outer file back.
    EXPECT_TRUE(QvAssetData.ReadTypeReference("ReadMeshType", [&](const char* n) { return loadInner(n, false); }));
    // This is the NULL reference, so the callback is not run and the read still succeeds.
    EXPECT_TRUE(QvAssetData.ReadTypeReference("ReadMeshType", [&](const char* n) { return loadInner(n, true); }));
    EXPECT_EQ(loads, 2) << "NULL loads nothing";
    EXPECT_EQ(inner, 77);
    EXPECT_EQ(QvAssetData.ReadFileDepth(), 1);
    // Reads on behind the references, which proves that the outer file kept its position and was
    // not reopened at the start.
    EXPECT_TRUE(QvAssetData.ReadInt(v));
    EXPECT_EQ(v, 2);
    // The read path is not put back: it names the nested file.
    EXPECT_STREQ(QvAssetData.m_szReadPath, "Assets/Test/Inner.dat");
    EXPECT_TRUE(m_Messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Forms, QvAssetDataNestingTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Binary" : "Text"; });

TEST_F(AssetFixture, SixteenBitTextIsTwoBytesOnlyInFilesOpenedBinary) {
    // A language-style file: opened binary, read with the text readers.
    std::u16string text = u"\uFEFF 42 REF \"Gr\u00fc\u00dfe\r\n\"";
    // Two bytes per character, in the byte order of the machine.
    PutAsset("Test/Wide.dat", std::string((const char*)text.data(), text.size() * 2));
    ASSERT_TRUE(OpenRead("Wide", true));
    // Opening and reading consult the flag separately. The file stays one opened for binary, which
    // makes characters two bytes wide, while the reads from here on expect text notation. Clearing
    // the flag before the open would give one byte per character.
    QvConfig.ReadBinaryAssetData = false;
    // Skips the byte order mark, which is one character and so two bytes.
    EXPECT_TRUE(QvAssetData.SeekRead(2));
    int32_t n = 0;
    char16_t ref[16], body[16];
    EXPECT_TRUE(QvAssetData.ReadIntX(n));
    EXPECT_TRUE(QvAssetData.ReadStringX(ref, 16));
    EXPECT_TRUE(QvAssetData.ReadQuotedStringX(body, 16));
    EXPECT_EQ(n, 42);
    EXPECT_EQ(std::u16string(ref), u"REF");
    EXPECT_EQ(std::u16string(body), u"Gr\u00fc\u00dfe\r\n") << "no line-end translation in a binary file";
    QvAssetData.CloseReadFile();

    // Opened for text, the same readers take one byte per character.
    PutAsset("Test/Narrow.dat", "17 \"\xe9t\xe9\"");
    ASSERT_TRUE(OpenRead("Narrow", false));
    EXPECT_TRUE(QvAssetData.ReadIntX(n));
    EXPECT_EQ(n, 17);
    EXPECT_TRUE(QvAssetData.ReadQuotedStringX(body, 16));
    EXPECT_EQ(std::u16string(body), u"\u00e9t\u00e9");
}

TEST_F(AssetFixture, SixteenBitTextBeyondEightBitsCannotGoIntoATextFile) {
    ASSERT_TRUE(OpenWrite("Wide", false));
    // This character needs more than the one byte a text file has for it. The write fails with a
    // message instead of storing a cut value.
    EXPECT_FALSE(QvAssetData.WriteQuotedStringX(u"\u4e2d"));
    EXPECT_EQ(CountMessagesWith("(WriteQuotedStringX) Text write failed"), 1);
}

} // namespace
