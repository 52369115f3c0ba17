// The news a log-in fetches, in the whole front end on the null backends
// against the test services: cached, read again by main screen 2 and shown
// with the headline in place once the screen has slid in.
#include "LogInRunFixture.h"

#include "FrontEnd/Screens/News/NewsScreen.h"

namespace {

using namespace LogInRun;
using NewsRunTest = LogInRunFixture;

struct SNewsSeen {
    std::vector<std::u16string> lines;
    float x = 0, y = 0;
    bool bCached = false;
};

TEST_F(NewsRunTest, TheFetchedNewsIsShownWithItsHeadlineOnScreenTwo) {
    const std::u16string news = u"Cup final tonight\nNew kits in the shop\n\nThe demo league starts at eight.";
    m_pServices->SetNewsAnswer(1, news);
    SNewsSeen seen;
    m_Seen.eachFrame = [&](int32_t frame) {
        if (m_Seen.iScreen2Frame < 0 || frame != m_Seen.iScreen2Frame + 20) return;
        for (int32_t i = 0; i < NewsScreen.m_iNumLines; ++i) seen.lines.emplace_back(NewsScreen.m_aszLines[i]);
        seen.x = NewsScreen.m_Transition.m_fX;
        seen.y = NewsScreen.m_Transition.m_fY;
        const std::string cache = ReadAll(m_Tree / "Cache/LatestNews.txt");
        seen.bCached = cache.size() == 2 + news.size() * 2 && cache.compare(0, 2, "\xFF\xFE") == 0;
    };
    const char* script = "40 type \"ann\"\n42 key Tab\n44 type \"ann-pass\"\n54 key Return\n"
                         "55 await screen \"2 News\" within 600\n+40 close\n";
    ASSERT_EQ(Run(script, 1000), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_GE(m_Seen.iScreen2Frame, 0) << m_Out.str();
    EXPECT_TRUE(seen.bCached);
    // The last line has no line feed after it and is shown all the same.
    EXPECT_EQ(seen.lines, (std::vector<std::u16string>{u"Cup final tonight", u"New kits in the shop", u"",
                                                       u"The demo league starts at eight."}));
    EXPECT_FLOAT_EQ(seen.x, -20.0f);
    EXPECT_FLOAT_EQ(seen.y, 154.0f);
}

} // namespace
