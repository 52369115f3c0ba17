#include "Application/WordFilter/BadWordFilter.h"
#include "TestSupport/ScratchDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// A list file as the client finds it: UTF-16 little-endian with its mark.
void WriteList(const std::filesystem::path& folder, const std::u16string& text) {
    std::filesystem::create_directories(folder);
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes += (char)(c & 0xFF);
        bytes += (char)(c >> 8);
    }
    TestSupport::WriteFileBytes(folder / "badwords.txt", bytes);
}

std::u16string Filtered(const BadWordFilter& filter, const std::u16string& line, bool* changed = nullptr) {
    std::u16string buffer = line;
    bool c = filter.Filter(buffer.data());
    if (changed) *changed = c;
    return buffer;
}

class BadWordFilterTest : public ::testing::Test {
protected:
    std::unique_ptr<BadWordFilter> m_pFilter = std::make_unique<BadWordFilter>();
    TestSupport::ScratchDir m_Scratch;
};

TEST_F(BadWordFilterTest, MasksListedWordsAsTheTableShows) {
    WriteList(m_Scratch / "cache", u"frak\r\nASS\r\nsmeg\r\nsmegma\r\nzog\nlol\n");
    ASSERT_EQ(m_pFilter->Initialize("cache"), nullptr);
    EXPECT_EQ(m_pFilter->GetCount(), 6);
    EXPECT_EQ(m_pFilter->GetMinLength(), 3);
    EXPECT_EQ(m_pFilter->GetMaxLength(), 6);

    struct SCase {
        std::u16string in, out;
    } cases[] = {
        {u"FRAK", u"F***"},
        {u"fr4k", u"f***"},
        {u"frakking", u"f***king"},
        {u"what the frak is this", u"what the f*** is this"},
        {u"unfrakked", u"unf***ked"},     // inner words of four letters
        {u"Fr4K fRaK", u"F*** f***"},     // folding on both sides of the word
        {u"ass", u"a**"},                 // three letters, alone
        {u"you ass", u"you a**"},
        {u"ass you", u"a** you"},
        {u"a ASS b", u"a A** b"},
        {u"class", u"class"},             // three letters inside a word stay
        {u"assess", u"assess"},
        {u"ass.", u"ass."},               // only blanks free a short word
        {u"smegma", u"s*****"},           // the longer word wins
        {u"smeg", u"s***"},
        {u"z0g", u"z**"},                 // digits stand for letters
        {u"7og", u"7og"},                 // 7 reads as t
        {u"1ol", u"1**"},                 // 1 reads as l
        {u"x", u"x"},                     // one character is never changed
        {u"", u""},
        {u"nothing here", u"nothing here"},
    };
    for (const SCase& c : cases) {
        bool changed = false;
        EXPECT_EQ(Filtered(*m_pFilter, c.in, &changed), c.out) << std::string(c.in.begin(), c.in.end());
        EXPECT_EQ(changed, c.in != c.out) << std::string(c.in.begin(), c.in.end());
    }
}

TEST_F(BadWordFilterTest, TheShortestWordFirstSetsTheMinimum) {
    WriteList(m_Scratch / "cache", u"ab\nlonger\n");
    ASSERT_EQ(m_pFilter->Initialize("cache"), nullptr);
    EXPECT_EQ(m_pFilter->GetMinLength(), 2);
    EXPECT_EQ(Filtered(*m_pFilter, u"ab ab"), u"a* a*");
    EXPECT_EQ(Filtered(*m_pFilter, u"xlongerx"), u"xl*****x");

    // A second start changes nothing.
    WriteList(m_Scratch / "cache", u"other\n");
    EXPECT_EQ(m_pFilter->Initialize("cache"), nullptr);
    EXPECT_EQ(m_pFilter->GetCount(), 2);
    EXPECT_FALSE(m_pFilter->Contains(u"other"));
}

TEST_F(BadWordFilterTest, LoadingStopsAtTheFirstProblemKeepingEarlierWords) {
    EXPECT_STREQ(m_pFilter->Initialize("missing"),
                 "[BadWordFilter] (Initialize) File 'missing/badwords.txt' could not be opened!");
    EXPECT_EQ(Filtered(*m_pFilter, u"frak"), u"frak");

    // An empty line ends the list; what came before it stays.
    WriteList(m_Scratch / "a", u"frak\n\nsmeg\n");
    EXPECT_STREQ(m_pFilter->Initialize("a"), "[BadWordFilter] (Initialize) Word () is too short!");
    EXPECT_TRUE(m_pFilter->Contains(u"frak"));
    EXPECT_FALSE(m_pFilter->Contains(u"smeg"));
    EXPECT_EQ(Filtered(*m_pFilter, u"a frak b"), u"a f*** b") << "the cut list still works";

    m_pFilter->Clear();
    WriteList(m_Scratch / "b", u"frak\nq\n");
    EXPECT_STREQ(m_pFilter->Initialize("b"), "[BadWordFilter] (Initialize) Word (q) is too short!");

    // The list holds 1024 words.
    m_pFilter->Clear();
    std::u16string many;
    for (int i = 0; i < 1100; ++i) {
        std::u16string w = u"w";
        for (int v = i; v; v /= 26) w += (char16_t)(u'a' + v % 26);
        many += w + u"xx\n";
    }
    WriteList(m_Scratch / "c", many);
    EXPECT_STREQ(m_pFilter->Initialize("c"), "[BadWordFilter] (Initialize) badwords.txt contains too many bad words!");
    EXPECT_EQ(m_pFilter->GetCount(), BadWordFilter::BadWordFilter_c_iMaxWords);
    EXPECT_FALSE(m_pFilter->AddWord(u"more"));
    EXPECT_EQ(m_pFilter->GetCount(), BadWordFilter::BadWordFilter_c_iMaxWords);
}

// Found by fuzzing: a line of U+0000 alone made the loader read before its
// buffer. The unit ends the word; its line still ends at the line feed.
TEST_F(BadWordFilterTest, AZeroUnitEndsTheWordButNotTheLine) {
    WriteList(m_Scratch / "a", std::u16string(1, u'\0'));
    EXPECT_STREQ(m_pFilter->Initialize("a"), "[BadWordFilter] (Initialize) Word () is too short!");
    EXPECT_EQ(m_pFilter->GetCount(), 1);

    m_pFilter->Clear();
    WriteList(m_Scratch / "b", std::u16string(u"frak\0xx\n\nsmeg\n", 14));
    EXPECT_STREQ(m_pFilter->Initialize("b"), "[BadWordFilter] (Initialize) Word () is too short!")
        << "the empty line after the cut word is an empty line, not its tail";
    EXPECT_TRUE(m_pFilter->Contains(u"frak"));
    EXPECT_FALSE(m_pFilter->Contains(u"smeg"));
}

TEST_F(BadWordFilterTest, LongLinesAreReadInPartsOfTwentyThree) {
    // 30 letters: a word of 23 and one of 7. A word of exactly 23 or 22
    // letters is followed by its line end alone, which is no empty line.
    std::u16string thirty = u"abcdefghijklmnopqrstuvwxyzabcd";
    std::u16string w23 = u"abcdefghijklmnopqrstuvw", w22 = u"bcdefghijklmnopqrstuvw";
    WriteList(m_Scratch / "cache", thirty + u"\r\n" + w23 + u"\n" + w22 + u"\r\n" + w23 + u"\r\nlast\r\n");
    ASSERT_EQ(m_pFilter->Initialize("cache"), nullptr);
    EXPECT_TRUE(m_pFilter->Contains(thirty.substr(0, 23).c_str()));
    EXPECT_TRUE(m_pFilter->Contains(u"xyzabcd"));
    EXPECT_TRUE(m_pFilter->Contains(w22.c_str()));
    EXPECT_TRUE(m_pFilter->Contains(u"last"));
    EXPECT_EQ(m_pFilter->GetCount(), 4) << "the repeated word is kept once";
    EXPECT_EQ(m_pFilter->GetMaxLength(), 23);
}

TEST(BadWordFilterHashTest, FoldsBeforeHashing) {
    EXPECT_EQ(BadWordFilter::NormalizeChar(u'Q'), u'q');
    const char16_t* folded = u"olzeasgtbg";
    for (int d = 0; d < 10; ++d) EXPECT_EQ(BadWordFilter::NormalizeChar((char16_t)(u'0' + d)), folded[d]);
    EXPECT_EQ(BadWordFilter::NormalizeChar(u'\u00c4'), u'\u00c4');
    EXPECT_EQ(BadWordFilter::Hash(u"FR4K", 4), BadWordFilter::Hash(u"frak", 4));
    // h = 2h + k and g = (g >> 1) + k over "ab": h = 2 * 97 + 98, g = 48 + 98.
    EXPECT_EQ(BadWordFilter::Hash(u"ab", 2), (uint32_t)(292 + 146));
    // Characters count as their low byte, signed.
    EXPECT_EQ(BadWordFilter::Hash(u"\u00ff", 1), (uint32_t)(-2 & 0xFFFF));
}

} // namespace
