// The news request and answer over the real master link to the test master:
// what the request carries of a long cached line, and the answer's text
// reaching the cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Network/Connection/JoinFixture.h"
#include "Network/News/LatestNews.h"
#include "TestSupport/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

class NewsLink : public JoinFixture {
protected:
    TestSupport::ScratchDir m_Dir; // the cache's folder, the test's own
    static inline void (*s_pfnAnswer)(const uint8_t*, uint32_t) = nullptr;

    void SetUp() override {
        JoinFixture::SetUp();
        fs::create_directory("Cache");
        LatestNewsNeighbours.SessionID = [] { return Session.SessionID(); };
        LatestNewsNeighbours.SendGetLatestNews = [](const char16_t* line, void (*onAnswer)(const uint8_t*, uint32_t)) {
            s_pfnAnswer = onAnswer;
            GetMasterClient()->SendGetLatestNews(
                line, "en", [](const uint8_t* a, uint32_t n, void*) { s_pfnAnswer(a, n); }, nullptr);
        };
    }
    void TearDown() override {
        LatestNewsNeighbours = SLatestNewsNeighbours{};
        JoinFixture::TearDown();
    }
    static void WriteCache(const std::u16string& text) {
        std::ofstream out(LatestNews_c_szCacheFile, std::ios::binary);
        out.put(char(0xFF)).put(char(0xFE));
        for (char16_t c : text) out.put(char(c & 0xFF)).put(char(c >> 8));
    }
    static std::u16string CacheText() {
        std::ifstream in(LatestNews_c_szCacheFile, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::u16string text;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
        return text;
    }
    int32_t Retrieve() {
        EXPECT_TRUE(LatestNews.BeginRetrieve());
        PumpUntil([] { return LatestNews.GetResult() != LatestNews_c_iPending; });
        return LatestNews.GetResult();
    }
};

// The cache's first line may run to 1023 units; the request's text field
// holds 255 of them and the terminator.
TEST_F(NewsLink, ALongCachedLineTravelsAsItsFirst255Units) {
    std::u16string line(1100, u'n');
    line[254] = u'x';
    WriteCache(line + u"\r\nsecond line");
    Retrieve();
    const auto requests = m_Server.Requests(207);
    ASSERT_EQ(requests.size(), 1u);
    const std::vector<uint8_t>& r = requests[0];
    ASSERT_EQ(r.size(), 522u);
    EXPECT_EQ(r[6], 'e');
    EXPECT_EQ(r[7], 'n');
    EXPECT_EQ(r[8] | r[9] << 8, 512);
    EXPECT_EQ(r[10 + 2 * 254], 'x');
    EXPECT_EQ(r[10 + 2 * 255] | r[11 + 2 * 255], 0);
}

TEST_F(NewsLink, TheAnswersTextReachesTheCacheAndNoNewsLeavesIt) {
    WriteCache(u"Old news");
    m_Server.SetNewsAnswer(2, u"");
    EXPECT_EQ(Retrieve(), LatestNews_c_iNoNewText);
    EXPECT_EQ(CacheText(), u"Old news");

    m_Server.SetNewsAnswer(1, u"Cup final tonight\r\nEveryone welcome");
    EXPECT_EQ(Retrieve(), LatestNews_c_iNewText);
    EXPECT_EQ(CacheText(), u"Cup final tonight\r\nEveryone welcome");
    EXPECT_EQ(m_Server.Requests(207).back()[10], 'O'); // the old first line was asked about

    m_Server.SetNewsAnswer(1, u"bad\x01text");
    EXPECT_EQ(Retrieve(), LatestNews_c_iInvalidAnswer);
    EXPECT_EQ(CacheText(), u"Cup final tonight\r\nEveryone welcome");
}

} // namespace
