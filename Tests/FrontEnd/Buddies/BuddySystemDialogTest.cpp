// The buddy system dialog: its result table as data, and in the whole front
// end on the null backends logged in against the test services, the queue
// opening one request after another, the answers the buttons and the close
// send, the add request's checks and the full queue.
#include <algorithm>
#include <string>
#include <vector>

#include "../MyScreens/MyScreensRunFixture.h"
#include "FrontEnd/Buddies/BuddySystemDialog.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Network/Buddies/BuddyList.h"

namespace {

using namespace MyScreensRun;
using CBSD = CBuddySystemDialog;

// type x result -> operations queued, closes, selection cleared.
TEST(BuddySystemDialogTable, EachResultQueuesItsOperationsAndClosesOrStays) {
    using O = CBSD::EOperation;
    struct Case {
        int32_t iType, iResult;
        bool bCloses, bClears;
        O a, b;
    };
    const Case cases[] = {
        {1, 0, true, false, CBSD::eOp_RequestingAddBuddy, CBSD::eOp_None},
        {1, 1, true, false, CBSD::eOp_None, CBSD::eOp_None},
        {2, -1, true, false, CBSD::eOp_None, CBSD::eOp_None},
        {2, 0, true, false, CBSD::eOp_RequestingAddBuddy, CBSD::eOp_None},
        {3, 0, true, false, CBSD::eOp_None, CBSD::eOp_None},
        {3, 1, false, false, CBSD::eOp_None, CBSD::eOp_None},
        {4, -1, true, false, CBSD::eOp_None, CBSD::eOp_None},
        {5, 0, true, false, CBSD::eOp_AcceptBuddyRequest, CBSD::eOp_None},
        {5, 1, true, false, CBSD::eOp_DeclineBuddyRequest, CBSD::eOp_None},
        {5, -1, true, false, CBSD::eOp_DeclineBuddyRequest, CBSD::eOp_None},
        {6, -1, true, false, CBSD::eOp_AddingBuddy, CBSD::eOp_None},
        {6, 1, false, false, CBSD::eOp_None, CBSD::eOp_None},
        {7, -1, true, false, CBSD::eOp_AcknowledgingRejection, CBSD::eOp_None},
        {7, 0, true, false, CBSD::eOp_AcknowledgingRejection, CBSD::eOp_None},
        {8, 0, true, true, CBSD::eOp_AddingIgnore, CBSD::eOp_None},
        {8, -1, true, false, CBSD::eOp_None, CBSD::eOp_None},
        {9, 0, true, true, CBSD::eOp_RemovingBuddy, CBSD::eOp_AddingIgnore},
        {10, 0, true, true, CBSD::eOp_RemovingIgnore, CBSD::eOp_RequestingAddBuddy},
        {10, 1, true, false, CBSD::eOp_None, CBSD::eOp_None},
        {11, 0, true, true, CBSD::eOp_RemovingBuddy, CBSD::eOp_None},
        {12, 0, true, true, CBSD::eOp_RemovingIgnore, CBSD::eOp_None},
        {13, 0, true, false, CBSD::eOp_None, CBSD::eOp_None},
        {13, 1, false, false, CBSD::eOp_None, CBSD::eOp_None},
        // No answer yet, or a result past the buttons: the request stays.
        {5, -2, false, false, CBSD::eOp_None, CBSD::eOp_None},
        {9, 2, false, false, CBSD::eOp_None, CBSD::eOp_None},
        {0, 0, false, false, CBSD::eOp_None, CBSD::eOp_None},
        {14, 0, false, false, CBSD::eOp_None, CBSD::eOp_None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.iType) + " result " + std::to_string(c.iResult));
        const CBSD::SOutcome o = CBSD::Outcome(c.iType, c.iResult);
        EXPECT_EQ(o.bCloses, c.bCloses);
        EXPECT_EQ(o.bClearsSelection, c.bClears);
        EXPECT_EQ(o.aOps[0], c.a);
        EXPECT_EQ(o.aOps[1], c.b);
    }
}

// What the dialog showed, frame by frame.
struct SShown {
    int32_t iFrame;
    int32_t iType;
    std::u16string message;
};

class BuddySystemDialogRun : public MyScreensRunFixture {
protected:
    void AddToFixture(TestServices::SFixture& f) override {
        for (TestServices::SAccount& a : f.accounts)
            if (a.name == u"amy") {
                a.buddies = {eBen};
                a.ignored = {eDot};
            }
    }
    std::vector<SShown> m_Shown;
};

std::vector<uint8_t> Le32(int32_t v) {
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

TEST_F(BuddySystemDialogRun, RequestsOpenInTurnAndTheirAnswersReachTheServer) {
    // The answers and the rejection are not otherwise known to the server.
    m_pServices->QueueReply(TestServices::EServer::Master, 151, {151, 0, 1});
    m_pServices->QueueReply(TestServices::EServer::Master, 152, {152, 0, 1});
    int32_t news = -1, queuedAt = -1, firstSeen = 0;
    std::vector<int32_t> queueCounts;
    int32_t opsBeforeOwn = -1, opsAfterOwn = -1, typeAfterChecks = -1;
    int32_t queuedAfterFull = -1;
    m_Seen.eachFrame = [&](int32_t frame) {
        const CBSD& d = BuddySystemDialog;
        if (m_Shown.empty() || m_Shown.back().iType != d.Current().iType)
            m_Shown.push_back({frame, d.Current().iType, d.Message()});
        if (news < 0 && ScreenManager.m_iMainScreen == CScreenManager::eScreen_News) news = frame;
        if (news < 0) return;
        // Counted as the script counts, from its await of the news screen.
        const int32_t t = frame - 55;
        if (t == 40) {
            // A request, an acceptance and a refusal in one packet.
            ASSERT_TRUE(m_pServices->PushBuddyEvents(
                "amy", {{0, eCal, u"Cal"}, {1, eBen, u"Ben"}, {2, eEli, u"Eli"}}));
        }
        // All three arrive in one frame: the first seen waiting or open.
        if (queuedAt < 0 && d.QueuedCount() + int32_t(d.IsOpen()) > 0) {
            queuedAt = frame;
            firstSeen = d.QueuedCount() + int32_t(d.IsOpen());
        }
        if (t == 200) {
            // The own name in other case: nothing; a buddy's and an ignored
            // player's: the already-listed notice.
            opsBeforeOwn = ServerOperation.QueuedCount() + int32_t(ServerOperation.CurrentType() != 0);
            BuddySystemDialog.RequestAddBuddy(u"aMY");
            BuddySystemDialog.RequestAddBuddy(u"");
            opsAfterOwn = ServerOperation.QueuedCount() + int32_t(ServerOperation.CurrentType() != 0);
            queueCounts.push_back(d.QueuedCount());
            BuddySystemDialog.RequestAddBuddy(u"BEN");
            BuddySystemDialog.RequestAddBuddy(u"dot");
            queueCounts.push_back(d.QueuedCount());
            typeAfterChecks = d.QueuedCount() > 0 ? d.Queued(0).iType : 0;
        }
        if (t == 240) {
            // The 129th waiting request is refused.
            while (d.QueuedCount() < CBSD::c_iQueueSize) BuddySystemDialog.QueueLocateBuddyNotice(u"Ben");
            BuddySystemDialog.QueueRemoveBuddyQuestion(u"Ben");
            queuedAfterFull = d.QueuedCount();
        }
    };
    // The received request closed with Escape, the acceptance closed with
    // Escape too, the refusal with OK (Return).
    const std::string script = "40 type \"amy\"\n42 key Tab\n44 type \"amy-pass\"\n54 key Return\n"
                               "55 await screen \"2 News\" within 600\n"
                               "+70 key Escape\n+40 key Escape\n+40 key Return\n+40 key Return\n+40 key Return\n";
    ASSERT_EQ(Run(script, 1400), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    ASSERT_GE(news, 0) << out;
    ASSERT_GE(queuedAt, 0) << out;

    // Opened in turn: type 5, closed, 6, closed, 7, each on a later frame.
    std::vector<SShown> opened;
    for (const SShown& s : m_Shown)
        if (s.iType != 0) opened.push_back(s);
    ASSERT_GE(opened.size(), 3u) << out;
    EXPECT_EQ(opened[0].iType, 5);
    EXPECT_EQ(opened[1].iType, 6);
    EXPECT_EQ(opened[2].iType, 7);
    EXPECT_EQ(firstSeen, 3);
    EXPECT_EQ(opened[0].iFrame, queuedAt);
    EXPECT_GT(opened[1].iFrame, opened[0].iFrame + 1);
    EXPECT_GT(opened[2].iFrame, opened[1].iFrame + 1);
    for (size_t i = 1; i < m_Shown.size(); ++i)
        if (m_Shown[i].iType != 0 && i > 0) EXPECT_EQ(m_Shown[i - 1].iType, 0) << "frame " << m_Shown[i].iFrame;
    EXPECT_EQ(opened[0].message, u"Cal wants to be your buddy.|Do you accept?");
    EXPECT_EQ(opened[1].message, u"Ben has accepted your buddy request.");
    EXPECT_EQ(opened[2].message, u"Eli has declined your buddy request.");

    // Escape on the request declines it: 151, the session, the byte 0, Cal.
    const auto answers = m_pServices->Requests(TestServices::EServer::Master, 151);
    ASSERT_EQ(answers.size(), 1u) << out;
    std::vector<uint8_t> expected = {151, answers[0].size() > 1 ? answers[0][1] : uint8_t(0)};
    const std::vector<uint8_t> session = Le32(m_pServices->SessionOf("amy"));
    expected.insert(expected.end(), session.begin(), session.end());
    expected.push_back(0);
    const std::vector<uint8_t> cal = Le32(eCal);
    expected.insert(expected.end(), cal.begin(), cal.end());
    EXPECT_EQ(answers[0], expected);
    // Closing the acceptance adds the buddy; OK on the refusal acknowledges it.
    ASSERT_EQ(m_pServices->Requests(TestServices::EServer::Master, 153).size(), 1u) << out;
    EXPECT_EQ(m_pServices->Requests(TestServices::EServer::Master, 153)[0].size(), 10u);
    ASSERT_EQ(m_pServices->Requests(TestServices::EServer::Master, 152).size(), 1u) << out;
    const std::vector<uint8_t> eli = Le32(eEli);
    EXPECT_TRUE(std::equal(eli.begin(), eli.end(), m_pServices->Requests(TestServices::EServer::Master, 152)[0].begin() + 6));

    // The own name: nothing queued anywhere; a buddy's and an ignored name: type 4 twice.
    EXPECT_EQ(opsAfterOwn, opsBeforeOwn);
    ASSERT_EQ(queueCounts.size(), 2u);
    EXPECT_EQ(queueCounts[0], 0);
    EXPECT_EQ(queueCounts[1], 2);
    EXPECT_EQ(typeAfterChecks, 4);
    EXPECT_TRUE(m_pServices->Requests(TestServices::EServer::Master, 150).empty()) << "no add request was sent";

    EXPECT_EQ(queuedAfterFull, CBSD::c_iQueueSize);
    EXPECT_NE(std::find(m_Seen.dialogTexts.begin(), m_Seen.dialogTexts.end(),
                        u"The buddy system dialog|type queue is full!"),
              m_Seen.dialogTexts.end())
        << out;
}

} // namespace
