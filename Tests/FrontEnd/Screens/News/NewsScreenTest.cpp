// The news screen's loader against files in a scratch folder, measured with
// the real glyph font on the null backends, and where its lines are drawn.
#include "FrontEnd/Screens/News/NewsScreen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "GuiFixture.h"
#include "QvSystem/QvFont/QvGlyphFont.h"

using namespace GuiTest;

namespace {

namespace fs = std::filesystem;

class NewsScreenTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        ASSERT_TRUE(CreateUIGlyphFont()) << AllMessages();
        char pattern[] = "/tmp/news-screen-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        m_Dir = pattern;
        NewsScreen.m_iNumLines = 0;
    }
    void TearDown() override {
        NewsScreen.m_iNumLines = 0;
        std::error_code ec;
        fs::remove_all(m_Dir, ec);
        ReleaseUIGlyphFont();
        GuiFixture::TearDown();
    }
    // The text as UTF-16 little-endian units, led by the mark when asked.
    std::string Write(const std::u16string& text, bool mark = true) {
        const std::string path = (m_Dir / ("news" + std::to_string(m_iFiles++) + ".txt")).string();
        std::ofstream out(path, std::ios::binary);
        if (mark) out.write("\xFF\xFE", 2);
        for (char16_t c : text) {
            const char bytes[2] = {char(c & 0xFF), char(c >> 8)};
            out.write(bytes, 2);
        }
        return path;
    }
    static std::vector<std::u16string> Lines() {
        std::vector<std::u16string> out;
        for (int32_t i = 0; i < NewsScreen.m_iNumLines; ++i) out.emplace_back(NewsScreen.m_aszLines[i]);
        return out;
    }
    static float Width(const std::u16string& text) {
        SetUIGlyphFontStyle(20, 20, 0xFFFFFFFFu);
        return QvGUI.m_pFontInst->GetTextWidth(text.c_str());
    }
    // The corners of the quads queued on the font since it was last emptied.
    static std::pair<float, float> TakeTextSpan() {
        QvSpriteType* sprite = QvGUI.m_pFontInst->m_pSprite;
        float left = 1e9f, right = -1e9f;
        for (int32_t q = 0; q < sprite->m_iCount; ++q)
            for (const QvSpriteCorner& c : sprite->m_pQuads[q].m_aCorners) {
                left = std::min(left, c.x);
                right = std::max(right, c.x);
            }
        sprite->m_iCount = 0;
        return {left, right};
    }

    fs::path m_Dir;
    int32_t m_iFiles = 0;
};

std::u16string Repeat(const std::u16string& s, int32_t n) {
    std::u16string out;
    for (int32_t i = 0; i < n; ++i) out += s;
    return out;
}

TEST_F(NewsScreenTest, LinesAreCountedCappedAndKept) {
    std::u16string many;
    for (int32_t i = 0; i < 170; ++i) many += u"line " + std::u16string(1, char16_t(u'a' + i % 26)) + u"\n";
    const struct {
        const char* name;
        std::u16string text;
        bool mark;
        std::vector<std::u16string> lines;
    } cases[] = {
        {"plain", u"Headline\nSecond\nBody\n", true, {u"Headline", u"Second", u"Body"}},
        {"blank line", u"One\n\nTwo\n", true, {u"One", u"", u"Two"}},
        {"unterminated last line", u"One\nTwo", true, {u"One", u"Two"}},
        {"a NUL ends the text", u"One\nTwo" + std::u16string(1, 0) + u"Three\n", true, {u"One", u"Two"}},
        {"only the mark", u"", true, {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(NewsScreen.Load(Write(c.text, c.mark).c_str())) << c.name;
        EXPECT_EQ(Lines(), c.lines) << c.name;
    }
    ASSERT_TRUE(NewsScreen.Load(Write(many).c_str()));
    ASSERT_EQ(NewsScreen.m_iNumLines, CNewsScreen::c_iMaxLines);
    EXPECT_EQ(Lines().back(), u"line d"); // line 159 of the file
}

TEST_F(NewsScreenTest, AFileWithoutTheMarkOrMissingLeavesThePreviousLines) {
    ASSERT_TRUE(NewsScreen.Load(Write(u"Kept\nLines\n").c_str()));
    const std::vector<std::u16string> kept = Lines();
    EXPECT_FALSE(NewsScreen.Load(Write(u"Other\n", false).c_str()));
    EXPECT_EQ(Lines(), kept);
    EXPECT_FALSE(NewsScreen.Load((m_Dir / "missing.txt").c_str()));
    EXPECT_EQ(Lines(), kept);
    // A single byte after the mark is no unit: the text is empty.
    const std::string odd = Write(u"");
    std::ofstream(odd, std::ios::binary | std::ios::app).write("A", 1);
    EXPECT_TRUE(NewsScreen.Load(odd.c_str()));
    EXPECT_EQ(NewsScreen.m_iNumLines, 0);
}

TEST_F(NewsScreenTest, AParagraphBreaksBetweenWordsWithinTheWrapWidth) {
    const std::u16string paragraph =
        Repeat(u"The season opens with new kits, new pitches and a tournament every weekend. ", 4) + u"End";
    ASSERT_TRUE(NewsScreen.Load(Write(paragraph + u"\n").c_str()));
    const std::vector<std::u16string> lines = Lines();
    ASSERT_GT(lines.size(), 2u);
    std::u16string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(Width(lines[i]), CNewsScreen::c_fWrapWidth) << i;
        EXPECT_FALSE(lines[i].empty()) << i;
        // Every break falls after a space: no word is split.
        if (i + 1 < lines.size()) {
            EXPECT_EQ(lines[i].back(), u' ') << i;
        }
        joined += lines[i];
    }
    EXPECT_EQ(joined, paragraph);
}

TEST_F(NewsScreenTest, AWordThatFillsItsLineAloneIsBrokenNotMovedOn) {
    // A word wider than the wrap: broken where it overflows, no empty lines.
    std::u16string wide;
    while (Width(wide) <= 500.0f) wide += u'W';
    ASSERT_LE(wide.size(), size_t(CNewsScreen::c_iMaxLineUnits));
    ASSERT_TRUE(NewsScreen.Load(Write(u"Head\nline\n" + wide + u"\nafter\n").c_str()));
    const std::vector<std::u16string> lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_LE(Width(lines[2]), CNewsScreen::c_fWrapWidth);
    EXPECT_GT(Width(lines[2] + u'W'), CNewsScreen::c_fWrapWidth);
    EXPECT_EQ(lines[2] + lines[3], wide);
    EXPECT_EQ(lines[4], u"after");

    // A word of 90 narrow characters: a line keeps its first 80, the rest of
    // the line is dropped, and no line is ever wider than the wrap.
    char16_t narrow = 0;
    for (char16_t c : {u'.', u'\'', u'|', u'i', u'l'})
        if (Width(std::u16string(80, c)) <= CNewsScreen::c_fWrapWidth) narrow = c;
    ASSERT_NE(narrow, 0) << "no character narrow enough for 80 in the wrap";
    ASSERT_TRUE(NewsScreen.Load(Write(std::u16string(90, narrow) + u"\nnext\n").c_str()));
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{std::u16string(80, narrow), u"next"}));
}

TEST_F(NewsScreenTest, LinesAreDrawnFromTheLeftOrEndAtTheRightToLeftEdge) {
    ASSERT_TRUE(NewsScreen.Load(Write(u"Headline\nSubline\nBody one\nBody two\n").c_str()));
    constexpr float x = 100.0f, y = 20.0f;
    QvGUI.m_pFontInst->m_pSprite->m_iCount = 0;
    for (bool rightToLeft : {false, true}) {
        NewsScreen.QueueLines(x, y, 0, rightToLeft, 255);
        const auto [left, right] = TakeTextSpan();
        if (rightToLeft) {
            EXPECT_NEAR(right, x + CNewsScreen::c_fRightToLeftX, 3.0f);
            EXPECT_GT(left, x + CNewsScreen::c_fTextX);
        } else {
            EXPECT_NEAR(left, x + CNewsScreen::c_fTextX, 3.0f);
            EXPECT_LT(right, x + CNewsScreen::c_fRightToLeftX);
        }
    }
    // Scrolled: only the lines from the scroll position, at most 19.
    std::u16string many;
    for (int32_t i = 0; i < 40; ++i) many += u"x\n";
    ASSERT_TRUE(NewsScreen.Load(Write(many).c_str()));
    const auto quadsFrom = [&](int32_t first) {
        NewsScreen.QueueLines(x, y, first, false, 255);
        const int32_t n = QvGUI.m_pFontInst->m_pSprite->m_iCount;
        QvGUI.m_pFontInst->m_pSprite->m_iCount = 0;
        return n;
    };
    // A shadowed glyph is two quads, a bordered one five.
    EXPECT_EQ(quadsFrom(0), 2 * 5 + 17 * 2);
    EXPECT_EQ(quadsFrom(20), 19 * 2);
    EXPECT_EQ(quadsFrom(30), 10 * 2);
}

} // namespace
