// The bug-report overlay in the whole front end on the null backends: opened
// from the log-in screen after a log-in and a log-out, its counter and its
// limit, the name box that takes no typing, and Send handing the form to a
// worker while the web server holds its answer: the overlay closes, the
// thank-you shows and the frames go on.
#include "LogInRunFixture.h"

#include "FrontEnd/Overlays/Feedback/FeedbackOverlay.h"
#include "QvSystem/QvGUI/QvRichEditBox.h"
#include "TestSupport/DrawnTexts.h"
#include "TestSupport/HttpServer.h"

namespace {

using namespace LogInRun;

constexpr const char* c_szFeedback = "/vardo5/playdat/feedback.php";

class FeedbackRunTest : public LogInRunFixture {
protected:
    void SetUp() override {
        LogInRunFixture::SetUp();
        if (HasFatalFailure()) return;
        m_pWeb = std::make_unique<TestSupport::CHttpServer>();
        // The services' settings gain the reporting host: the local server.
        const fs::path p = m_Tree / "Services.set";
        std::string bytes = ReadAll(p);
        const std::string add = "\r\n[REPORTING]\r\nReportingServerHostName " + m_pWeb->HostPort() + "\r\n";
        for (char c : add) bytes += {c, 0};
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }
    void TearDown() override {
        m_pWeb.reset();
        LogInRunFixture::TearDown();
    }
    std::unique_ptr<TestSupport::CHttpServer> m_pWeb;
    std::vector<TestSupport::SHttpRequest> m_Requests;
};

struct SFeedbackSeen {
    int32_t iOpenFrame = -1;
    bool bSendEnabledEmpty = true, bSendEnabledFull = false, bOpenAfterSend = true;
    std::u16string nameAfterTyping;
    bool bNameFocused = true;
    int32_t iLengthFull = -1;
    size_t uRequestsAtEnd = 0;
};

TEST_F(FeedbackRunTest, ReportBugCountsDownRefusesTheExtraCharacterAndSendsWithoutWaiting) {
    m_pWeb->SetReply(c_szFeedback, {200, "", true}); // held until the server goes
    SFeedbackSeen seen;
    CFeedbackOverlay& o = ReportBugOverlay;
    // Frames after the overlay opened; the box takes one typed character a frame.
    constexpr int32_t c_iNameFrame = 30, c_iFullFrame = 1080, c_iSentFrame = 1120, c_iLastFrame = 2200;
    m_Seen.eachFrame = [&](int32_t frame) {
        if (seen.iOpenFrame < 0 && ScreenManager.m_iOverlay == CScreenManager::eOverlay_ReportBug) {
            seen.iOpenFrame = frame;
        }
        const int32_t k = seen.iOpenFrame < 0 ? -1 : frame - seen.iOpenFrame;
        if (k == 20) seen.bSendEnabledEmpty = o.m_pSend->IsEnabled;
        if (k == c_iNameFrame + 10) {
            seen.nameAfterTyping = o.m_pUserName->m_pText;
            seen.bNameFocused = o.m_pUserName->HasFocus;
        }
        if (k == c_iFullFrame) {
            seen.bSendEnabledFull = o.m_pSend->IsEnabled;
            seen.iLengthFull = o.CommentLength();
        }
        if (k == c_iSentFrame) seen.bOpenAfterSend = ScreenManager.m_iOverlay == CScreenManager::eOverlay_ReportBug;
        if (frame == c_iLastFrame - 1) {
            // The form reached the server, which still holds its answer;
            // then it goes, and the worker is free for the shut-down.
            m_pWeb->WaitForRequests(1, 5000);
            for (const auto& r : m_pWeb->Requests()) seen.uRequestsAtEnd += r.strPath == c_szFeedback;
            m_Requests = m_pWeb->RequestsTo(c_szFeedback);
            m_pWeb.reset();
        }
    };
    std::string script = "40 type \"ann\"\n42 key Tab\n44 type \"ann-pass\"\n54 key Return\n"
                         "55 await screen \"2 News\" within 600\n+40 key Escape\n+5 key Escape\n+10 key Return\n"
                         "+1 await screen \"1 LogIn\" within 600\n"
                         "+30 mouse 910 710\n+2 click left\n"
                         "+1 await overlay \"12 ReportBug\" within 100\n";
    // The counter as drawn, then the name box (the overlay at 256, 144): a
    // click there and typing.
    script +=
        "+20 probe texts\n+" + std::to_string(c_iNameFrame - 22) + " mouse 450 250\n+1 click left\n+1 type \"zz\"\n";
    // The comments box focused, then 1001 characters, 31 a line, each line
    // taken before the next comes.
    script += "+8 mouse 400 400\n+1 click left\n";
    for (int32_t typed = 0; typed < 1001; typed += 31)
        script +=
            std::string(typed ? "+31" : "+1") + " type \"" + std::string(std::min(31, 1001 - typed), 'b') + "\"\n";
    script += "+40 probe texts\n+10 mouse 570 592\n+1 click left\n";
    script += std::to_string(c_iLastFrame) + " close\n";
    ASSERT_EQ(Run(script, c_iLastFrame + 200), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_GE(seen.iOpenFrame, 0) << m_Out.str();
    EXPECT_FALSE(seen.bSendEnabledEmpty);
    // The counter at (66, 148) in the overlay, right-justified in 400, 16
    // high in green: 1000 on opening, 0 once full.
    std::vector<TestSupport::SDrawnText> counters;
    for (const TestSupport::SDrawnText& t : TestSupport::DrawnTexts(m_Out.str()))
        if (t.strText.rfind("Characters left: ", 0) == 0) counters.push_back(t);
    ASSERT_EQ(counters.size(), 2u) << m_Out.str();
    EXPECT_EQ(counters[0].strText, "Characters left: 1000");
    EXPECT_EQ(counters[1].strText, "Characters left: 0");
    for (const TestSupport::SDrawnText& t : counters) {
        SCOPED_TRACE(t.iFrame);
        EXPECT_EQ(t.iY, 144 + 148);
        EXPECT_EQ(t.iHeight, 16);
        EXPECT_GT(t.iX, 256 + 66);
        EXPECT_LT(t.iX, 256 + 66 + 400);
        EXPECT_EQ(t.uColour & 0xFFFFFFu, 0x40FF40u);
    }
    EXPECT_GT(counters[1].iX, counters[0].iX) << "the shorter text still ends at the right edge";
    EXPECT_EQ(counters[1].uColour, 0xFF40FF40u);
    // The name box shows the reporter record and never takes the focus; the
    // typing went to the comments box, which had it.
    EXPECT_EQ(seen.nameAfterTyping, u"Ann");
    EXPECT_FALSE(seen.bNameFocused);
    EXPECT_EQ(seen.iLengthFull, CFeedbackOverlay::c_iMaxComment);
    EXPECT_TRUE(seen.bSendEnabledFull);
    EXPECT_FALSE(seen.bOpenAfterSend);
    const std::string out = m_Out.str();
    EXPECT_NE(out.find("event UI 0 ReportBugOverlay: Send button pressed!"), std::string::npos) << out;
    ASSERT_FALSE(m_Seen.dialogTexts.empty());
    EXPECT_EQ(m_Seen.dialogTexts.back(), u"Thank you: your report has been sent.");
    ASSERT_EQ(m_Requests.size(), 1u);
    const std::map<std::string, std::string> fields = m_Requests[0].Fields();
    for (const char* key :
         {"username", "userID", "countryCode", "emailHeading", "emailBody", "version", "isFirstTimeInClient"})
        EXPECT_EQ(fields.count(key), 1u) << key;
    EXPECT_EQ(fields.at("username"), "Ann");
    EXPECT_EQ(fields.at("emailHeading"), "Report Bug");
    EXPECT_EQ(fields.at("emailBody"), "zz" + std::string(998, 'b'));
    EXPECT_EQ(fields.at("userID"), "1001");
    EXPECT_EQ(fields.at("countryCode"), "gb");
}

// The suggestions form: Escape closes it unsent; opened again its comment is
// empty, and Send posts under its own heading with its own thank-you.
TEST_F(FeedbackRunTest, SuggestionsCloseOnEscapeAndSendUnderTheirOwnHeading) {
    int32_t opened = 0, lengthOnReopen = -1;
    bool wasOpen = false;
    m_Seen.eachFrame = [&](int32_t frame) {
        const bool open = ScreenManager.m_iOverlay == CScreenManager::eOverlay_UserFeedback;
        if (open && !wasOpen && ++opened == 2) lengthOnReopen = UserFeedbackOverlay.CommentLength();
        wasOpen = open;
        if (frame == 699) {
            m_pWeb->WaitForRequests(1, 5000);
            m_Requests = m_pWeb->RequestsTo(c_szFeedback);
        }
    };
    const char* script = "40 type \"ann\"\n42 key Tab\n44 type \"ann-pass\"\n54 key Return\n"
                         "55 await screen \"2 News\" within 600\n+40 key Escape\n+5 key Escape\n+10 key Return\n"
                         "+1 await screen \"1 LogIn\" within 600\n"
                         "+30 mouse 735 710\n+2 click left\n+1 await overlay \"11 UserFeedback\" within 100\n"
                         "+20 type \"x\"\n+5 key Escape\n+1 await overlay \"0 None\" within 100\n"
                         "+20 click left\n+1 await overlay \"11 UserFeedback\" within 100\n"
                         "+20 type \"idea\"\n+10 mouse 570 592\n+1 click left\n700 close\n";
    ASSERT_EQ(Run(script, 900), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(opened, 2) << m_Out.str();
    EXPECT_EQ(lengthOnReopen, 0);
    ASSERT_FALSE(m_Seen.dialogTexts.empty());
    EXPECT_EQ(m_Seen.dialogTexts.back(), u"Thank you: your suggestion has been sent.");
    ASSERT_EQ(m_Requests.size(), 1u);
    const std::map<std::string, std::string> fields = m_Requests[0].Fields();
    EXPECT_EQ(fields.at("emailHeading"), "Suggestions");
    EXPECT_EQ(fields.at("emailBody"), "idea");
}

} // namespace
