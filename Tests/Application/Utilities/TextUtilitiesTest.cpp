/*
 * Tables of inputs and expected answers pin down the text checks, result names, literal quoting,
 * number formatting and vector helpers. The wide checks share one signature, which lets a single
 * loop run them through a function pointer. Their limits count units including the terminator. The
 * formatting case swaps the global locale for an awkward one and has to put it back, since that
 * locale belongs to the whole process.
 */
#include "Application/Utilities/ResultNames.h"
#include "Application/Utilities/StringFormat.h"
#include "Application/Utilities/TextChecks.h"
#include "Application/Utilities/VectorUtilities.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>

namespace {

using WideCheck = bool (*)(const char16_t*, int, int*);

// One row of the table below. The name only labels a failure, and maxLength includes the
// terminator.
struct WideCase {
    WideCheck check;
    const char* name;
    std::u16string text;
    int maxLength;
    bool expected;
};

// With a limit of 16, fifteen letters pass and sixteen fail because the terminator would be the
// 17th unit. Many rows come in pairs around a range edge, such as U+3000 and U+2FFF, so a shifted
// bound shows up.
TEST(TextChecks, WideChecksAcceptOnlyTheirRangesWithTheTerminatorInReach) {
    const WideCase cases[] = {
        {IsValidNameString, "name 15", u"abcdefghijklmno", 16, true},
        {IsValidNameString, "name 16", u"abcdefghijklmnop", 16, false},
        {IsValidNameString, "punctuation", u"a.b-c_d", 16, true},
        {IsValidNameString, "at sign", u"a@b", 16, false},
        {IsValidNameString, "blank", u"a b", 16, false},
        {IsValidNameString, "accents", u"J\u00F6rg\u00C0\u01FF", 16, true},
        {IsValidNameString, "below Latin range", u"\u00BF", 16, false},
        {IsValidNameString, "above Latin range", u"\u0200", 16, false},
        {IsValidNameString, "Arabic letters", u"\u0645\u062D\u0645\u062F", 16, true},
        {IsValidNameString, "Arabic edges", u"\u0621\u064A\u0660\u0669", 16, true},
        {IsValidNameString, "Arabic outside", u"\u0620", 16, false},
        {IsValidNameString, "Arabic mark", u"\u064B", 16, false},
        {IsValidNameString, "Arabic digit past", u"\u066A", 16, false},
        {IsValidNameString, "CJK", u"\u4E2D\u6587\u3000\u9FFF", 16, true},
        {IsValidNameString, "below CJK", u"\u2FFF", 16, false},
        {IsValidNameString, "above CJK", u"\uA000", 16, false},
        {IsAlnumText, "no punctuation", u"a.b", 16, false},
        {IsAlnumText, "letters", u"Abc123", 16, true},
        {IsValidNameWithSpaces, "blank allowed", u"Team Blue 2", 32, true},
        {IsValidNameWithSpaces, "dot refused", u"Team.Blue", 32, false},
        {IsDisplayableText, "printable", u"Hello, world! ~", 16, true},
        {IsDisplayableText, "control", u"a\tb", 16, false},
        {IsDisplayableText, "Latin edge", u"\u01FF", 16, true},
        {IsDisplayableText, "past Latin", u"\u0200", 16, false},
        {IsDisplayableText, "Arabic block", u"\u0600\u06FF", 16, true},
        {IsDisplayableText, "past Arabic", u"\u0700", 16, false},
        {IsDisplayableText, "CJK", u"\u3000\u9FFF", 16, true},
        {IsDisplayableText, "too long", u"0123456789abcdef", 16, false},
        {IsValidMessageText, "line ends and tab", u"a\tb\r\nc", 8, true},
        {IsValidMessageText, "control", u"a\u0001", 8, false},
        {IsValidMessageText, "replacement char", u"\uFFFD", 8, true},
        {IsValidMessageText, "non-character", u"\uFFFE", 8, false},
        {IsValidMessageText, "no room", u"abc", 0, false},
    };
    for (const WideCase& c : cases) {
        // Starting at -1 reveals a check that accepts a text without storing its length.
        int length = -1;
        EXPECT_EQ(c.check(c.text.c_str(), c.maxLength, &length), c.expected) << c.name;
        if (c.expected) {
            // The reported length includes the terminator: "a.b-c_d" has 7 units and yields 8. For
            // refused texts the value is left open.
            EXPECT_EQ(length, (int)c.text.size() + 1) << c.name;
        }
    }
    EXPECT_FALSE(IsDisplayableText(nullptr, 16));
}

TEST(TextChecks, PlayerNames) {
    EXPECT_TRUE(IsValidPlayerName(u"abcdefghijklmno"));
    EXPECT_FALSE(IsValidPlayerName(u"abcdefghijklmnop"));
    EXPECT_FALSE(IsValidPlayerName(u" "));
    EXPECT_TRUE(IsValidPlayerName(u"Ren\u00E9e"));
    EXPECT_TRUE(IsValidPlayerName(u"\u0639\u0644\u064A"));
    EXPECT_TRUE(IsValidPlayerName(u"\u738B\u5C0F\u660E"));
    EXPECT_FALSE(IsValidPlayerName(nullptr));
}

TEST(TextChecks, NarrowChecks) {
    int length = 0;
    // Bytes from 0x80 up pass too. They are negative where char is signed, so a plain comparison
    // with the blank would refuse them. Five characters, two high bytes and the terminator make 8.
    EXPECT_TRUE(IsPrintableASCII("code \x80\xFF", 33, &length));
    EXPECT_EQ(length, 8);
    EXPECT_FALSE(IsPrintableASCII("a\x1F", 33));
    EXPECT_FALSE(IsPrintableASCII("abc", 3)); // the terminator is the fourth unit
    EXPECT_TRUE(IsPrintableASCII("abc", 4));
    EXPECT_TRUE(IsAlnumASCII("abcXYZ019", 16));
    EXPECT_FALSE(IsAlnumASCII("abc-", 16));
    EXPECT_FALSE(IsAlnumASCII("\xE9", 16));
}

// An address needs an '@' with a '.' somewhere after it, no control character such as 0x01, and at
// most 96 characters including the terminator. "a@b." passes although nothing follows the dot.
TEST(TextChecks, Emails) {
    const struct {
        std::string text;
        bool expected;
    } cases[] = {
        {"someone@example.org", true},
        {"no-at-sign.org", false},
        {"first.last@localhost", false}, // the only '.' comes before the '@'
        {"a@b.", true},
        {"a\x01@b.c", false},
        {"", false},
        {std::string(90, 'a') + "@b.cd", true},  // 95 characters
        {std::string(91, 'a') + "@b.cd", false}, // 96: no room for the terminator
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidEmail(c.text.c_str()), c.expected) << c.text;
    EXPECT_FALSE(IsValidEmail(nullptr));
}

// The form is exactly ten characters, with years 1900 to 2100, months 01 to 12 and days 01 to 31.
// "2015-1-011" has the right length but fails on the place of its second dash.
TEST(TextChecks, Dates) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"2015-12-31", true}, {"1900-01-01", true}, {"2100-12-31", true}, {"2015-13-01", false},
        {"15-12-31", false},  {"1899-12-31", false}, {"2101-01-01", false}, {"2015-00-10", false},
        {"2015-01-00", false}, {"2015-01-32", false}, {"2015/01/01", false}, {"2015-01-011", false},
        {"20a5-01-01", false}, {"2015-1-011", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidDateString(c.text), c.expected) << c.text;
    EXPECT_FALSE(IsValidDateString(nullptr));
    EXPECT_TRUE(IsInRange(5, 5, 7));
    EXPECT_FALSE(IsInRange(8, 5, 7));
}

TEST(ResultNames, KnownCodesAndTheGaps) {
    EXPECT_STREQ(GetResultName(20), "RESULT_WAITING_TO_BE_SENT_TO_MASTER_SERVER");
    EXPECT_STREQ(GetResultName(28), "RESULT_SUCCESS");
    EXPECT_STREQ(GetResultName(42), "RESULT_DO_NOT_HAVE_PERMISSION");
    EXPECT_STREQ(GetResultName(52), "NOTICEBOARD_RESULT_OFFER_ALREADY_EXISTS");
    // These codes lie below, between and above the known ones, so a bounds check alone would not
    // do. They get a fixed text instead of a null.
    for (int gap : {-1, 0, 19, 25, 26, 43, 47, 53})
        EXPECT_STREQ(GetResultName(gap), "UNKNOWN_RESULT!") << gap;
    EXPECT_EQ(GetDisconnectReasonName(0), "eDisconnectReason_None");
    EXPECT_EQ(GetDisconnectReasonName(8), "eDisconnectReason_PacketOverflow");
    EXPECT_EQ(GetDisconnectReasonName(13), "eDisconnectReason_Kicked");
    EXPECT_EQ(GetDisconnectReasonName(14), "UNKNOWN!");
    EXPECT_EQ(GetDisconnectReasonName(-1), "UNKNOWN!");
}

// Tab, line feed and carriage return have short escapes, quote and backslash get a backslash in
// front, and other bytes outside 0x20 to 0x7E become \x with two upper-case digits. The row
// beginning with a zero byte gives its length explicitly, or the string would be empty.
TEST(QuoteAsEscapedLiteral, EscapesEverythingButPrintableAscii) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"abc", "\"abc\""},
        {"", "\"\""},
        {"\x01", "\"\\x01\""},
        {"tab\there\nnew\rret", "\"tab\\there\\nnew\\rret\""},
        {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
        {std::string("\x00\x1F\x7F\x80\xFF", 5), "\"\\x00\\x1F\\x7F\\x80\\xFF\""},
        {" ~", "\" ~\""},
    };
    for (const auto& c : cases) EXPECT_EQ(QuoteAsEscapedLiteral(c.text), c.expected);
    EXPECT_EQ(QuoteAsEscapedLiteral("abc").size(), 5u);
}

// A locale in which 1234567 would print as 1.234.567 and 1.5 as 1,5. The grouping string holds
// digit counts as character values, so "\3" means groups of three.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// The vector functions accept this local type, so they can depend on nothing beyond x, y and z.
struct Vec {
    float x, y, z;
};

TEST(ValueFormatting, FixedNotationInTheCLocaleWhateverTheGlobalLocale) {
    // The locale owns the facet and deletes it. A new stream picks up the global locale unless
    // another is imbued, so a formatter that forgets this would print 1,50 below.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    EXPECT_EQ(BoolToString(true), "true");
    EXPECT_EQ(BoolToString(false), "false");
    EXPECT_EQ(IntToString(1234567, 3), "1234567");
    EXPECT_EQ(LongToString(-9876543210L, 2), "-9876543210");
    EXPECT_EQ(FloatToString(1.5f, 2), "1.50");
    EXPECT_EQ(FloatToString(-0.125f, 1), "-0.1");
    // 1234.5 lies exactly halfway and goes to the even digit, hence 1234.
    EXPECT_EQ(FloatToString(1234.5f, 0), "1234");
    EXPECT_EQ(FloatToString(3.0f, 3), "3.000");
    EXPECT_EQ(Vector3ToString(Vec{1.0f, -2.5f, 0.0f}, 2), "(1.00, -2.50, 0.00)");
    std::locale::global(previous);
}

TEST(VectorUtilities, PlaneLengthIgnoresHeightAndEqualityIsExact) {
    EXPECT_EQ(Length2D(Vec{3.0f, 4.0f, 100.0f}), 5.0f);
    EXPECT_EQ(LengthSquared2D(Vec{3.0f, -4.0f, 7.0f}), 25.0f);
    // Rounded in float at each step, then the square root in double.
    const Vec v{0.1f, 0.7f, 0.0f};
    // EXPECT_EQ compares exactly, so the expected value has to repeat each rounding. A sum kept in
    // double could end in a different last bit.
    const float squared = (float)(v.x * v.x) + (float)(v.y * v.y);
    EXPECT_EQ(Length2D(v), (float)std::sqrt((double)squared));
    EXPECT_TRUE(IsEqualVector3(Vec{1, 2, 3}, Vec{1, 2, 3}));
    // The last component is two float steps above 3, which already counts as different.
    EXPECT_FALSE(IsEqualVector3(Vec{1, 2, 3}, Vec{1, 2, 3.0000005f}));
    EXPECT_TRUE(IsNotEqualVector3(Vec{1, 2, 3}, Vec{1, 2.5f, 3}));
}

} // namespace
