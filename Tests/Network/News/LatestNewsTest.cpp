/*
 * Drives the news retrieval through its two hooks, with no network: one hook supplies a session
 * number, the other records the first line sent and the callback that takes the answer. The
 * fixture resets that shared record before each of its tests. A test calls BeginRetrieve, then
 * plays the server by handing a hand-built reply to the recorded callback, and checks the result
 * code and the cache file. The message-text check at the end needs none of this and runs without
 * the fixture.
 */
#include "Network/News/LatestNews.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Application/Utilities/TextChecks.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "TestSupport/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// Holds what the send hook last saw. pfnAnswer stays null until a request is sent, and calling it
// plays the server's part.
struct SSent {
    int iCount = 0;
    std::u16string strFirstLine;
    void (*pfnAnswer)(const uint8_t*, uint32_t) = nullptr;
} s_Sent;

int32_t s_iSession = 17;

// Low byte first, with neither mark nor terminator: u"AB" gives the bytes 41 00 42 00.
std::string Units(const std::u16string& text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes.push_back((char)(c & 0xFF));
        bytes.push_back((char)(c >> 8));
    }
    return bytes;
}
std::string Cache(const std::u16string& text) { return "\xFF\xFE" + Units(text); }

// Reply 207: id, sequence, result, u16 unit count, the units.
std::string Answer(uint8_t result, uint16_t count, const std::u16string& text) {
    // The count is passed apart from the text so that a case can make them disagree: Answer(1, 50,
    // u"short") claims 100 bytes of text and holds 10.
    std::string a{(char)207, 3, (char)result, (char)(count & 0xFF), (char)(count >> 8)};
    return a + Units(text);
}

class LatestNewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QvConfig.SetDefaults();
        QvConfig.DebugOutput = false;
        QvConfig.DebugMessage = false;
        fs::create_directories("Cache");
        s_Sent = {};
        s_iSession = 17;
        LatestNewsNeighbours.SessionID = [] { return s_iSession; };
        LatestNewsNeighbours.SendGetLatestNews = [](const char16_t* line, void (*answer)(const uint8_t*, uint32_t)) {
            ++s_Sent.iCount;
            s_Sent.strFirstLine = line;
            s_Sent.pfnAnswer = answer;
        };
    }
    void TearDown() override {
        // The hooks outlive the fixture, so they are cleared to keep later tests from reaching
        // these stubs.
        LatestNewsNeighbours.SessionID = nullptr;
        LatestNewsNeighbours.SendGetLatestNews = nullptr;
    }
    static std::string CacheBytes() { return TestSupport::ReadFileBytes(LatestNews_c_szCacheFile); }
    static void Deliver(const std::string& answer) {
        // A failed ASSERT leaves only Deliver, not the test that called it.
        ASSERT_NE(s_Sent.pfnAnswer, nullptr);
        s_Sent.pfnAnswer((const uint8_t*)answer.data(), (uint32_t)answer.size());
    }

    TestSupport::ScratchDir m_Dir;
};

TEST_F(LatestNewsTest, RequestCarriesTheCachedFirstLine) {
    // Without a mark the first two bytes are skipped all the same: ABCD is stored as 41 00 42 00
    // and so on, so the A is lost and BCD is sent.
    struct {
        const char* szWhat;
        bool bCache;
        std::string strFile;
        std::u16string strSent;
    } const cases[] = {
        {"no cache", false, "", u""},
        {"first line of two", true, Cache(u"Cup final tonight\r\nSecond line"), u"Cup final tonight"},
        {"cut at the first control unit", true, Cache(u"Left\tRight"), u"Left"},
        {"longer than 1023 units", true, Cache(std::u16string(1100, u'n')), std::u16string(1023, u'n')},
        {"no mark: the text after two bytes", true, Units(u"ABCD"), u"BCD"},
    };
    for (const auto& c : cases) {
        fs::remove(LatestNews_c_szCacheFile);
        if (c.bCache) TestSupport::WriteFileBytes(LatestNews_c_szCacheFile, c.strFile);
        // s_Sent is not cleared between cases and no answer is delivered, so each BeginRetrieve
        // has to send again although the last request is still pending.
        const int before = s_Sent.iCount;
        ASSERT_TRUE(LatestNews.BeginRetrieve()) << c.szWhat;
        EXPECT_EQ(s_Sent.iCount, before + 1) << c.szWhat;
        EXPECT_TRUE(s_Sent.strFirstLine == c.strSent) << c.szWhat << ": " << s_Sent.strFirstLine.size() << " units";
    }
}

TEST_F(LatestNewsTest, NoSessionSendsNothing) {
    s_iSession = -1;
    EXPECT_FALSE(LatestNews.BeginRetrieve());
    // A missing hook counts as no session, just like -1.
    LatestNewsNeighbours.SessionID = nullptr;
    EXPECT_FALSE(LatestNews.BeginRetrieve());
    EXPECT_EQ(s_Sent.iCount, 0);
}

TEST_F(LatestNewsTest, PendingUntilTheAnswerAndTimedOutWithoutOne) {
    ASSERT_TRUE(LatestNews.BeginRetrieve());
    EXPECT_EQ(LatestNews.GetResult(), LatestNews_c_iPending);
    // A null answer of size 0 is what makes the result a time-out; no clock is involved.
    s_Sent.pfnAnswer(nullptr, 0);
    EXPECT_EQ(LatestNews.GetResult(), LatestNews_c_iTimedOut);
}

TEST_F(LatestNewsTest, AnswersAndTheCache) {
    const std::string old = Cache(u"Old news");
    struct {
        const char* szWhat;
        std::string strAnswer;
        // Codes 1, 2 and 3 are handed through from the answer; 6 is given for one that is cut
        // short or holds a forbidden unit. In the cut case 5 head bytes and 3 units make 11 bytes
        // and substr keeps 10, which halves the last unit.
        int32_t iResult;
        std::string strCacheAfter;
    } const cases[] = {
        {"new text replaces the cache", Answer(1, 9, u"New\r\nnews"), 1, Cache(u"New\r\nnews")},
        {"new empty text", Answer(1, 0, u""), 1, Cache(u"")},
        {"no new news leaves the cache", Answer(2, 0, u""), 2, old},
        {"the server's other codes pass", Answer(3, 0, u""), 3, old},
        {"count past the answer's end", Answer(1, 50, u"short"), 6, old},
        {"count within but text cut mid-unit", Answer(1, 3, u"abc").substr(0, 10), 6, old},
        {"a control unit in the text", Answer(1, 3, u"a\x01z"), 6, old},
        {"unit 65534 in the text", Answer(1, 2, u"a\xFFFE"), 6, old},
        {"a terminator inside the count", Answer(1, 3, std::u16string(u"ab\0c", 4).substr(0, 3)), 6, old},
        {"answer without its count", std::string{(char)207, 3, 1}, 6, old},
        {"answer without a result", std::string{(char)207, 3}, 6, old},
    };
    for (const auto& c : cases) {
        // Written afresh for each case, since an accepted answer replaces the file.
        TestSupport::WriteFileBytes(LatestNews_c_szCacheFile, old);
        ASSERT_TRUE(LatestNews.BeginRetrieve()) << c.szWhat;
        EXPECT_TRUE(s_Sent.strFirstLine == u"Old news") << c.szWhat;
        Deliver(c.strAnswer);
        EXPECT_EQ(LatestNews.GetResult(), c.iResult) << c.szWhat;
        EXPECT_EQ(CacheBytes(), c.strCacheAfter) << c.szWhat;
    }
    // Nothing but the cache was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator("Cache"), fs::directory_iterator()), 1);
}

TEST_F(LatestNewsTest, ACacheThatCannotBeWrittenIsNotKept) {
    fs::remove_all("Cache");
    ASSERT_TRUE(LatestNews.BeginRetrieve());
    EXPECT_TRUE(s_Sent.strFirstLine.empty());
    Deliver(Answer(1, 4, u"News"));
    // The failed write does not change the result: the news did arrive.
    EXPECT_EQ(LatestNews.GetResult(), LatestNews_c_iNewText);
    EXPECT_FALSE(fs::exists(LatestNews_c_szCacheFile));
}

// The news check is the message-text rule.
TEST(NewsTextTest, Check) {
    int length = 0;
    // The length includes the terminator: six units and the zero give 7. Tab, carriage return and
    // line feed pass, although the control unit 0x1F below does not.
    EXPECT_TRUE(IsValidMessageText(u"a\tb\r\n\xFFFD", LatestNews_c_iMaxNewsUnits, &length));
    EXPECT_EQ(length, 7);
    EXPECT_FALSE(IsValidMessageText(u"abc", 3)); // the terminator lies past the maximum
    EXPECT_TRUE(IsValidMessageText(u"abc", 4));
    // Even an empty text needs room for its terminator.
    EXPECT_FALSE(IsValidMessageText(u"", 0));
    EXPECT_FALSE(IsValidMessageText(u"\x1F", 8));
    EXPECT_FALSE(IsValidMessageText(u"\xFFFF", 8));
    EXPECT_FALSE(IsValidMessageText(nullptr, 8));
}

} // namespace
