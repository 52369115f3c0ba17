// The news a log-in fetches, in the whole front end on the null backends
// against the test services: cached, read again by main screen 2 and shown
// with the headline in place once the screen has slid in.
#include "LogInRunFixture.h"

#include <algorithm>

#include "TestSupport/DrawnTexts.h"

namespace {

using namespace LogInRun;
using NewsRunTest = LogInRunFixture;

// The screen slid in to (-20, 154): its text starts at (236, 54) in it.
constexpr int32_t c_iTextX = -20 + 236, c_iTextY = 154 + 54;
// Drawn well after the await on the screen has run out: slid in by then.
constexpr int32_t c_iProbeFrame = 700;

TEST_F(NewsRunTest, TheFetchedNewsIsShownWithItsHeadlineOnScreenTwo) {
    const std::u16string news = u"Cup final tonight\nNew kits in the shop\n\nThe demo league starts at eight.";
    m_pServices->SetNewsAnswer(1, news);
    bool cached = false;
    m_Seen.eachFrame = [&](int32_t frame) {
        if (m_Seen.iScreen2Frame < 0 || frame != m_Seen.iScreen2Frame + 20) return;
        const std::string cache = ReadAll(m_Tree / "Cache/LatestNews.txt");
        cached = cache.size() == 2 + news.size() * 2 && cache.compare(0, 2, "\xFF\xFE") == 0;
    };
    const std::string script = "40 type \"ann\"\n42 key Tab\n44 type \"ann-pass\"\n54 key Return\n"
                               "55 await screen \"2 News\" within 600\n" +
                               std::to_string(c_iProbeFrame) + " probe texts\n+5 close\n";
    ASSERT_EQ(Run(script, 1000), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_GE(m_Seen.iScreen2Frame, 0) << m_Out.str();
    EXPECT_TRUE(cached);
    // The two headline lines at 24, 24 apart; the blank line takes a body
    // line's 20; the last line has no line feed after it and is shown all
    // the same.
    struct SLine {
        const char* szText;
        int32_t iY, iHeight;
    };
    const SLine expected[] = {{"Cup final tonight", c_iTextY, 24},
                              {"New kits in the shop", c_iTextY + 24, 24},
                              {"The demo league starts at eight.", c_iTextY + 48 + 20, 20}};
    const std::vector<TestSupport::SDrawnText> texts = TestSupport::DrawnTexts(m_Out.str(), c_iProbeFrame);
    for (const SLine& l : expected) {
        SCOPED_TRACE(l.szText);
        const auto t = std::find_if(texts.begin(), texts.end(),
                                    [&](const TestSupport::SDrawnText& d) { return d.strText == l.szText; });
        ASSERT_NE(t, texts.end()) << m_Out.str();
        EXPECT_EQ(t->iX, c_iTextX);
        EXPECT_EQ(t->iY, l.iY);
        EXPECT_EQ(t->iHeight, l.iHeight);
        EXPECT_EQ(t->uColour, 0xFFFFFFFFu) << "white, faded in";
    }
}

} // namespace
