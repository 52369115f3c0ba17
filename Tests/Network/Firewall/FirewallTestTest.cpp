/*
 * Runs the firewall test against local targets that accept, turn away or stay silent, and compares
 * its result, attempt counters, reports and message boxes. The fixture stands in for the user: a
 * hook records each box and returns the scripted answer, which decides whether another attempt
 * follows. Box texts are looked up in a string table built from the English source, so
 * expectations follow its wording.
 */
#include "Network/Firewall/FirewallTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <vector>

#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsSystem.h"
#include "LangGen.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Dialog/MessageBox.h"
#include "Platform/Text/Utf.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "TestSupport/FirewallTarget.h"
#include "TestSupport/ScratchDir.h"

namespace fs = std::filesystem;
using Platform::MessageBoxAnswer;
using TestSupport::CFirewallTarget;
using TestSupport::EFirewallTarget;

namespace {

// Static because the lambdas that fill and read these capture nothing; SetUp therefore has to
// empty them before each test.
std::vector<std::string> s_Reports;
std::u16string s_strStatus;

// Every read moves time on by a millisecond: a wait on the clock ends after
// so many polls, whatever the machine's speed.
class CSteppingClock final : public Platform::IClock {
public:
    // 10 ms a reading: the transport's own connect timeout runs on real time,
    // and a loaded machine must not reach it before the wait on this clock.
    uint64_t NowMicroseconds() override { return m_uNow += 10000; }
    // Jumps to the deadline without really sleeping, and never moves time back.
    void SleepUntilMicroseconds(uint64_t deadline) override {
        if (deadline > m_uNow) m_uNow = deadline;
    }
    uint64_t Elapsed() const { return m_uNow.load(); }

private:
    std::atomic<uint64_t> m_uNow{0};
};

// Looks a key up through FindString, as UTF-8 for comparing with a box. The key is widened char by
// char, so it must be plain ASCII.
std::string Text(const char* key) {
    const std::u16string wide(key, key + std::strlen(key));
    return Platform::Utf16ToUtf8(FindString(wide.c_str()));
}

class FirewallTestTest : public ::testing::Test {
protected:
    void SetUp() override {
        QvConfig.SetDefaults();
        QvConfig.DebugOutput = false;
        QvConfig.DebugMessage = false;
        const LangGen::Result table = LangGen::Convert(
            TestSupport::ReadFileBytes(TestSupport::SourceRoot() / "Tools/AssetGen/Sources/Local/English.txt"));
        ASSERT_TRUE(table.bOk) << table.strError;
        fs::create_directories("Assets/Local");
        TestSupport::WriteFileBytes("Assets/Local/English.lng", table.strBytes);
        // Guards the comparisons below: if the table had not loaded, both the box and the
        // expectation could hold the same "not found" text and the tests would pass for nothing.
        ASSERT_NE(Text("FWTCCS"), Platform::Utf16ToUtf8(MainStringTable_c_szFindStringFailed));

        s_Reports.clear();
        s_strStatus.clear();
        FirewallTestNeighbours.ReportEvent = [](const char* category, const char* text, int32_t) {
            s_Reports.push_back(std::string(category) + ": " + text);
        };
        FirewallTestNeighbours.GetMasterServerStatusMessage = [] { return s_strStatus; };
        Platform::SetMessageBoxAnswerForTest([this](const Platform::MessageBoxRecord& box) {
            m_Boxes.push_back(box);
            if (!box.bRetryCancel) return MessageBoxAnswer::Ok;
            // The box just recorded is the last one, so its index picks the answer: the first box
            // takes m_Answers[0]. Beyond the script m_eLaterAnswers applies. A box without a retry
            // button gets Ok whatever the script says.
            const size_t shown = m_Boxes.size() - 1;
            return shown < m_Answers.size() ? m_Answers[shown] : m_eLaterAnswers;
        });
        Platform::SetClock(&m_Clock);
    }
    void TearDown() override {
        Platform::SetClock(nullptr);
        Platform::SetMessageBoxAnswerForTest({});
        FirewallTestNeighbours.ReportEvent = nullptr;
        FirewallTestNeighbours.GetMasterServerStatusMessage = nullptr;
    }
    static void Point(uint16_t masterPort, uint16_t chatPort) {
        FsSystem.SetMasterServerHostName("127.0.0.1");
        FsSystem.SetMasterServerPort(masterPort);
        FsSystem.SetChatServerHostName("127.0.0.1");
        FsSystem.SetChatServerPort(chatPort);
    }
    static std::string Failed(const char* server, uint16_t port) {
        return std::string("FirewallTest: failed to connect to ") + server + " 127.0.0.1:" + std::to_string(port);
    }

    TestSupport::ScratchDir m_Dir;
    Platform::ManualClock m_Clock;
    std::vector<Platform::MessageBoxRecord> m_Boxes;
    std::vector<MessageBoxAnswer> m_Answers;
    // Cancel by default, so a test without a script stops at its first retry box.
    MessageBoxAnswer m_eLaterAnswers = MessageBoxAnswer::Cancel;
};

TEST_F(FirewallTestTest, BothServersReachable) {
    CFirewallTarget master(EFirewallTarget::Accepts), chat(EFirewallTarget::Accepts);
    ASSERT_NE(master.Port(), 0);
    Point(master.Port(), chat.Port());
    EXPECT_TRUE(FirewallTest.Run());
    EXPECT_TRUE(m_Boxes.empty());
    EXPECT_TRUE(s_Reports.empty());
    EXPECT_EQ(FirewallTest.m_iConnectionAttempts, 1);
}

TEST_F(FirewallTestTest, ReachableMasterWithAbsentChatServerReportsOnlyTheChatServer) {
    CFirewallTarget master(EFirewallTarget::Accepts), chat(EFirewallTarget::TurnsAway);
    Point(master.Port(), chat.Port());
    EXPECT_FALSE(FirewallTest.Run());
    // Comparing the whole list also proves that the reachable master server was not reported.
    EXPECT_EQ(s_Reports, std::vector<std::string>{Failed("CS", chat.Port())});
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_TRUE(m_Boxes[0].bRetryCancel);
    EXPECT_EQ(m_Boxes[0].eIcon, Platform::MessageBoxIcon::Error);
    EXPECT_EQ(m_Boxes[0].strText, Text("FWTCCS"));
    EXPECT_EQ(m_Boxes[0].strTitle, "Zentro");
}

TEST_F(FirewallTestTest, RetryAndCancelDecideTheAttempts) {
    struct {
        const char* szWhat;
        std::vector<MessageBoxAnswer> answers;
        int iAttempts;
    } const cases[] = {
        {"cancel at once", {MessageBoxAnswer::Cancel}, 1},
        {"one retry, then cancel", {MessageBoxAnswer::Retry, MessageBoxAnswer::Cancel}, 2},
        {"retry every time: four attempts", {MessageBoxAnswer::Retry, MessageBoxAnswer::Retry,
                                              MessageBoxAnswer::Retry, MessageBoxAnswer::Retry,
                                              MessageBoxAnswer::Retry}, 4},
    };
    CFirewallTarget master(EFirewallTarget::TurnsAway);
    // Port 1 for the chat server is a mere filler, since a failed master server ends the run
    // before it is used.
    Point(master.Port(), 1);
    for (const auto& c : cases) {
        // The number of recorded boxes is the index into m_Answers, so it must start from zero for
        // each case or the script would be read from the wrong place.
        m_Boxes.clear();
        s_Reports.clear();
        m_Answers = c.answers;
        EXPECT_FALSE(FirewallTest.Run()) << c.szWhat;
        // In the last case five retries are scripted but the fourth is not honoured: the run stops
        // at four attempts and four boxes, with a single report at the end.
        EXPECT_EQ(FirewallTest.m_iConnectionAttempts, c.iAttempts) << c.szWhat;
        EXPECT_EQ(FirewallTest.m_iRefusedStarts, 0) << c.szWhat;
        EXPECT_EQ(m_Boxes.size(), (size_t)c.iAttempts) << c.szWhat;
        // The master failed: the chat server is not tried.
        EXPECT_EQ(s_Reports, std::vector<std::string>{Failed("MS", master.Port())}) << c.szWhat;
        for (const auto& box : m_Boxes) EXPECT_EQ(box.strText, Text("FWTCMS")) << c.szWhat;
    }
}

TEST_F(FirewallTestTest, StatusTextsShowTheirBoxWithoutRetry) {
    CFirewallTarget master(EFirewallTarget::TurnsAway);
    Point(master.Port(), 1);
    // Retry is set to catch a wrong kind of box: if a status text came with a retry button, the
    // run would go on and the attempt count would exceed 1.
    m_eLaterAnswers = MessageBoxAnswer::Retry;
    struct {
        std::u16string strStatus;
        std::string strText;
    } const cases[] = {
        {u"-1", Text("SSMSOTL")},
        {u"Back at 10:00 (%s)", "The servers cannot be reached:|Back at 10:00 (%s)"},
    };
    for (const auto& c : cases) {
        m_Boxes.clear();
        s_strStatus = c.strStatus;
        EXPECT_FALSE(FirewallTest.Run());
        EXPECT_EQ(FirewallTest.m_iConnectionAttempts, 1);
        ASSERT_EQ(m_Boxes.size(), 1u);
        EXPECT_FALSE(m_Boxes[0].bRetryCancel);
        // The second status contains %s, which must come out unchanged: the status is inserted as
        // text and never used as a format.
        EXPECT_EQ(m_Boxes[0].strText, c.strText);
    }
}

TEST_F(FirewallTestTest, ASilentServerGetsTheWholeWaitOnTheClockPerAttempt) {
    CSteppingClock clock;
    // The fixture's manual clock would stand still and the wait for a silent server would never
    // end. This one moves 10 ms with every reading, so polling itself uses the wait up.
    Platform::SetClock(&clock);
    CFirewallTarget master(EFirewallTarget::Silent);
    ASSERT_NE(master.Port(), 0);
    Point(master.Port(), 1);
    m_eLaterAnswers = MessageBoxAnswer::Retry;
    EXPECT_FALSE(FirewallTest.Run());
    EXPECT_EQ(FirewallTest.m_iConnectionAttempts, FirewallTest_c_iMaxAttempts);
    // Each attempt was closed before the next: none was refused as still
    // under way.
    EXPECT_EQ(FirewallTest.m_iRefusedStarts, 0);
    // The waits are in milliseconds and the clock in microseconds, hence the 1000. The bound is a
    // minimum, because readings outside the waits add time too.
    EXPECT_GE(clock.Elapsed(), (uint64_t)FirewallTest_c_iMaxAttempts * FirewallTest_c_uAcceptWaitMs * 1000);
    EXPECT_EQ(m_Boxes.size(), 4u);
}

TEST_F(FirewallTestTest, AnAttemptTheTransportWillNotStartIsCounted) {
    Point(0, 1); // port 0 is no target
    EXPECT_FALSE(FirewallTest.Run());
    // The refused start still counts as an attempt. The default Cancel then ends the run, so both
    // counters stand at 1, and the failure is reported like any other, with port 0.
    EXPECT_EQ(FirewallTest.m_iConnectionAttempts, 1);
    EXPECT_EQ(FirewallTest.m_iRefusedStarts, 1);
    EXPECT_EQ(s_Reports, std::vector<std::string>{Failed("MS", 0)});
}

} // namespace
