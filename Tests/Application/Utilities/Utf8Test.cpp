/*
 * Compares the UTF-8 converters with iconv over edge cases and random input, then tests what iconv
 * can't tell: length limits, null input and buffer reuse. StringFromUTF8 and StringToUTF8 return
 * pointers into eight buffers per thread, used in turn, so a result lasts until the eighth
 * conversion after it. Malformed text gives an empty result, while input over the limit throws.
 * WStringToUTF8 gives an empty text in both cases. The TempString functions rotate their results
 * likewise but widen or cut single units without decoding.
 */
#include "Application/Utilities/Utf8.h"

#include "Application/Logging/ProcessLog.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstring>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// glibc's iconv as the reference; nullopt when it refuses the input.
std::optional<std::string> Iconv(const char* to, const char* from, const std::string& in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == (iconv_t)-1) throw std::runtime_error("iconv_open failed");
    // Four output bytes per input byte are more than either direction needs: UTF-8 to UTF-16 takes
    // at most two per byte, the way back at most three for two. The extra 16 keep the buffer
    // non-empty for empty input.
    std::string out(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    // The descriptor is already closed here, so refused input doesn't leak it. Leftover input
    // counts as a refusal too.
    if (rc == (size_t)-1 || srcLeft != 0) return std::nullopt;
    out.resize(out.size() - dstLeft);
    return out;
}

std::optional<std::u16string> ReferenceFromUTF8(const std::string& utf8) {
    // Naming the byte order keeps iconv from putting a byte order mark in front. The memcpy into
    // char16_t below relies on a little-endian machine.
    const std::optional<std::string> bytes = Iconv("UTF-16LE", "UTF-8", utf8);
    if (!bytes) return std::nullopt;
    std::u16string units(bytes->size() / 2, u'\0');
    memcpy(units.data(), bytes->data(), units.size() * 2);
    return units;
}

std::optional<std::string> ReferenceToUTF8(const std::u16string& units) {
    return Iconv("UTF-8", "UTF-16LE", std::string((const char*)units.data(), units.size() * 2));
}

// Both agree: the same text, or iconv refuses and the converter gives an empty text.
void ExpectFromUTF8AgreesWithIconv(const std::string& utf8) {
    SCOPED_TRACE(::testing::PrintToString(utf8));
    // The converter gets a zero-terminated text whereas iconv gets the full size, so inputs must
    // not contain a zero byte.
    const std::u16string ours = StringFromUTF8(utf8.c_str());
    const std::optional<std::u16string> reference = ReferenceFromUTF8(utf8);
    // One bad byte empties the whole result: "ok \xFF then" gives nothing, not "ok ".
    if (reference) EXPECT_EQ(ours, *reference);
    else EXPECT_EQ(ours, u"");
}

void ExpectToUTF8AgreesWithIconv(const std::u16string& units) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<int>(units.begin(), units.end())));
    // Throws above 2047 units, so longer texts can't go through this helper.
    const std::string ours = StringToUTF8(units.c_str());
    const std::string owned = WStringToUTF8(units.c_str());
    const std::optional<std::string> reference = ReferenceToUTF8(units);
    if (reference) EXPECT_EQ(ours, *reference);
    else EXPECT_EQ(ours, "");
    EXPECT_EQ(owned, ours);
}

// Many rows sit at the edges of a sequence length or of the surrogate range. The stray byte
// between a and b is written in two literals because the hex escape would otherwise swallow the b
// as a digit.
TEST(Utf8, DecodingAgreesWithIconvOverValidAndMalformedInput) {
    const char* const cases[] = {
        "", "plain ascii", "\x7F",
        "\xC3\xA9", "\xDF\xBF",                 // U+00E9, U+07FF (last two-byte form)
        "\xE0\xA0\x80", "\xE2\x82\xAC",         // U+0800 (first three-byte form), euro sign
        "\xED\x9F\xBF", "\xEE\x80\x80",         // just below and above the surrogates
        "\xEF\xBF\xBD", "\xEF\xBF\xBF",         // U+FFFD, U+FFFF
        "\xF0\x90\x80\x80", "\xF0\x9F\x98\x80", // U+10000, an emoji: surrogate pairs
        "\xF4\x8F\xBF\xBF",                     // U+10FFFF
        "mixed \xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80 end",
        // malformed
        "\x80", "\xBF", "a\x80" "b",              // stray continuation bytes
        "\xC3", "\xE2\x82", "\xF0\x9F\x98",     // cut sequences
        "\xC3\x41", "\xE2\x41\xAC",              // continuation missing
        "\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xE0\x9F\xBF", "\xF0\x80\x80\x80", "\xF0\x8F\xBF\xBF", // overlong
        "\xED\xA0\x80", "\xED\xBF\xBF", "\xED\xA0\xBD\xED\xB8\x80", // encoded surrogates
        "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xF8\x88\x80\x80\x80", // past U+10FFFF
        "\xFE", "\xFF", "ok \xFF then",
    };
    for (const char* c : cases) ExpectFromUTF8AgreesWithIconv(c);
}

TEST(Utf8, EncodingAgreesWithIconvIncludingUnpairedSurrogates) {
    const std::u16string cases[] = {
        u"", u"plain", u"\u00E9\u07FF", u"\u0800\uFFFD\uFFFF", u"\uD7FF\uE000",
        std::u16string{0xD83D, 0xDE00}, std::u16string{0xDBFF, 0xDFFF}, std::u16string{0xD800, 0xDC00},
        std::u16string{0xD800}, std::u16string{0xDC00}, std::u16string{u'a', 0xD800, u'b'},
        std::u16string{0xDC00, 0xD800}, std::u16string{0xD800, 0xD800, 0xDC00}, std::u16string{u'x', 0xDFFF},
    };
    for (const std::u16string& c : cases) ExpectToUTF8AgreesWithIconv(c);
}

TEST(Utf8, RandomInputAgreesWithIconvBothWays) {
    // The fixed seed makes a failing input come back on the next run.
    std::mt19937 random(20151231);
    // Bytes biased towards the interesting lead and continuation ranges.
    const unsigned char pool[] = {'a', 'Z', 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
                                  0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF3, 0xF4, 0xF5, 0xFF};
    for (int i = 0; i < 4000; ++i) {
        std::string s(random() % 8 + 1, '\0');
        for (char& c : s) c = (char)pool[random() % sizeof pool];
        ExpectFromUTF8AgreesWithIconv(s);
    }
    // Units at the edges of the one-, two- and three-byte forms and of both surrogate halves, so
    // random draws often form valid and broken pairs.
    const char16_t units[] = {u'a', 0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFF};
    for (int i = 0; i < 4000; ++i) {
        std::u16string s(random() % 6 + 1, u'\0');
        for (char16_t& c : s) c = units[random() % (sizeof units / sizeof units[0])];
        ExpectToUTF8AgreesWithIconv(s);
    }
}

// The limit counts bytes, not characters. 1023 two-byte letters and one 'a' make 2047 bytes and
// decode to 1024 units; one more byte throws, although the result would be only 1025 units.
TEST(Utf8, DecodingTakes2047BytesAndThrowsFrom2048) {
    const std::string ascii2047(2047, 'a');
    ExpectFromUTF8AgreesWithIconv(ascii2047);
    EXPECT_EQ(std::u16string(StringFromUTF8(ascii2047.c_str())).size(), 2047u);

    std::string wide2047;
    for (int i = 0; i < 1023; ++i) wide2047 += "\xC3\xA9";
    wide2047 += 'a';
    ASSERT_EQ(wide2047.size(), 2047u);
    ExpectFromUTF8AgreesWithIconv(wide2047);
    EXPECT_EQ(std::u16string(StringFromUTF8(wide2047.c_str())).size(), 1024u);

    for (const std::string& tooLong : {std::string(2048, 'a'), wide2047 + "b", std::string(100000, 'a')}) {
        try {
            StringFromUTF8(tooLong.c_str());
            ADD_FAILURE() << "no exception for " << tooLong.size() << " bytes";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "exception in StringFromUTF8 : psUTF8String length > UTF8_c_iMaxOutputCharacters");
        }
    }
    EXPECT_EQ(std::u16string(StringFromUTF8(nullptr)), u"");
}

// Two limits apply: 2047 units going in and 2047 bytes coming out. 1024 letters of two bytes pass
// the first but need 2048 bytes, so the result is empty and nothing is thrown.
TEST(Utf8, EncodingTakes2047UnitsAndAtMost2047BytesOfResult) {
    const std::u16string ascii2047(2047, u'a');
    EXPECT_EQ(std::string(StringToUTF8(ascii2047.c_str())), std::string(2047, 'a'));
    EXPECT_EQ(WStringToUTF8(ascii2047.c_str()), std::string(2047, 'a'));

    // 1023 two-byte characters and one byte: exactly 2047 bytes fit.
    std::u16string fits(1023, u'\u00E9');
    fits += u'a';
    ExpectToUTF8AgreesWithIconv(fits);
    EXPECT_EQ(std::string(StringToUTF8(fits.c_str())).size(), 2047u);

    // One more byte of result no longer fits: an empty text, as WStringToUTF8.
    const std::u16string overflows(1024, u'\u00E9');
    EXPECT_EQ(std::string(StringToUTF8(overflows.c_str())), "");
    EXPECT_EQ(WStringToUTF8(overflows.c_str()), "");

    // Too long an input gets an empty text from WStringToUTF8, where StringToUTF8 below throws and
    // leaves a line in the process log.
    EXPECT_EQ(WStringToUTF8(std::u16string(2048, u'a').c_str()), "");
    const std::u16string tooLong(2048, u'a');
    try {
        StringToUTF8(tooLong.c_str());
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "exception in StringToUTF8 : psString length > UTF8_c_iMaxOutputCharacters");
    }
    EXPECT_NE(ProcessLogGetText().find("] [StringToUTF8] psString length > UTF8_c_iMaxOutputCharacters\n"), std::string::npos);
    EXPECT_EQ(std::string(StringToUTF8(nullptr)), "");
    EXPECT_EQ(WStringToUTF8(nullptr), "");
}

// Results are compared only with each other, so it doesn't matter which buffer the thread is at
// when the case starts. A caller that keeps a pointer across eight later conversions finds other
// text behind it, here "nine" instead of "one".
TEST(Utf8, TheNinthConversionOnAThreadReusesTheFirstBuffer) {
    const char* const words[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    const char16_t* results[9];
    for (int i = 0; i < 9; ++i) results[i] = StringFromUTF8(words[i]);
    EXPECT_EQ(results[8], results[0]);
    EXPECT_EQ(std::u16string(results[0]), u"nine");
    const std::u16string expected[] = {u"nine", u"two", u"three", u"four", u"five", u"six", u"seven", u"eight"};
    for (int i = 1; i < 8; ++i) {
        EXPECT_NE(results[i], results[0]);
        EXPECT_EQ(std::u16string(results[i]), expected[i]);
    }
    // Both directions share the thread's eight buffers.
    SUTF8ThreadData* slot = UTF8_GetThreadData();
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->m_bIsFree);
    const int next = slot->m_iNextBuffer;
    StringToUTF8(u"x");
    // The index wraps, so 7 is followed by 0.
    EXPECT_EQ(slot->m_iNextBuffer, (next + 1) % 8);
}

// Each byte is sign-extended: 0x80 is -128 as a signed char and becomes 0xFF80, 0xE9 becomes
// 0xFFE9. Narrowing keeps the low byte, which restores the input.
TEST(TempString, BytesWidenAsSignedValuesAndNarrowBack) {
    const char bytes[] = {'A', 0x7F, (char)0x80, (char)0xE9, (char)0xFF, 0};
    const std::u16string wide = ToWideTempString(bytes);
    EXPECT_EQ(wide, (std::u16string{u'A', 0x7F, 0xFF80, 0xFFE9, 0xFFFF}));
    EXPECT_STREQ(ToNarrowTempString(wide.c_str()), bytes);
    EXPECT_STREQ(ToNarrowTempString(u"\u0141\u3042"), "\x41\x42"); // low bytes only
    EXPECT_EQ(std::u16string(ToWideTempString(nullptr)), u"");
    EXPECT_STREQ(ToNarrowTempString(nullptr), "");
}

// Longer texts are cut to 1023 without an exception, unlike in the UTF-8 converters. Seven further
// calls leave a result alone; the eighth writes into its buffer, so the old pointer then reads
// "eighth".
TEST(TempString, AtMost1023CharactersAndEachResultSurvivesSevenMore) {
    const std::string longText(5000, 'q');
    EXPECT_EQ(std::u16string(ToWideTempString(longText.c_str())).size(), 1023u);
    EXPECT_EQ(strlen(ToNarrowTempString(std::u16string(5000, u'q').c_str())), 1023u);

    const char16_t* first = ToWideTempString("first");
    for (int i = 0; i < 7; ++i) ToWideTempString("other");
    EXPECT_EQ(std::u16string(first), u"first");
    ToWideTempString("eighth");
    EXPECT_EQ(std::u16string(first), u"eighth");
}

} // namespace
