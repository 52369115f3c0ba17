/*
 * Checks the UTF-8 and UTF-16 converters against small tables: well-formed text must survive both
 * directions, while malformed input comes out as U+FFFD instead of failing.
 */
#include "Platform/Text/Utf.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* utf8;
    std::u16string utf16;
};

TEST(PlatformUtf, ConvertsBothWaysAndReplacesMalformedInput) {
    // The samples sit at the length limits: U+07FF is the last two-byte character, U+0800 the
    // first with three, and U+1F600 needs four bytes and a surrogate pair.
    const Case both[] = {
        {"", u""},
        {"A", u"A"},
        {"\xc3\xa9", u"\u00e9"},
        {"\xdf\xbf", u"\u07ff"},
        {"\xe0\xa0\x80", u"\u0800"},
        {"\xef\xbf\xbd", u"\ufffd"},
        {"\xf0\x9f\x98\x80", u"\U0001F600"},
    };
    for (const Case& c : both) {
        EXPECT_EQ(Platform::Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Platform::Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
    // Each whole sequence gives one replacement, not one per byte.
    const Case bad[] = {
        {"\xc0\xaf", u"\ufffd"},        // overlong
        {"\xed\xa0\x80", u"\ufffd"},    // encoded surrogate
        {"\xf4\x90\x80\x80", u"\ufffd"}, // past U+10FFFF
        {"\xff", u"\ufffd"},
    };
    for (const Case& c : bad) EXPECT_EQ(Platform::Utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(Platform::Utf16ToUtf8(std::u16string(1, u'\xd800')), "\xef\xbf\xbd"); // lone surrogate
    // A null pointer reads as empty text.
    EXPECT_EQ(Platform::Utf8ToUtf16(nullptr), u"");
}

} // namespace
