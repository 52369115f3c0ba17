// The buddy list window, the buddy quick menus and the buddy chat overlay in
// the whole front end on the null backends, logged in against the test
// services: the groups and their headings where the window slid in, an
// unread buddy's blinking row and the flashing closed window, selection by
// id across a re-sort, the menus' flags, and a chat with an offline buddy.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../MyScreens/MyScreensRunFixture.h"
#include "FrontEnd/Buddies/BuddyChatOverlay.h"
#include "FrontEnd/Buddies/BuddyListWindow.h"
#include "FrontEnd/Buddies/BuddyQuickMenu.h"
#include "FrontEnd/Buddies/BuddySystemDialog.h"
#include "FrontEnd/ChatRoomView/ChatRoomView.h"
#include "FrontEnd/Overlays/Invitations/InvitationOverlays.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/Screens/Rankings/RankingsScreen.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Network/Buddies/BuddyList.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/Teams/TeamManager.h"
#include "QvSystem/QvGUI/QvAlertBox.h"
#include "QvSystem/QvGUI/QvQuickMenu.h"
#include "TestSupport/DrawnTexts.h"

namespace {

using namespace MyScreensRun;
using W = CBuddyListWindow;
using QM = CBuddyQuickMenu;

// The window slid in at (744, 125): its band from y 177; each group a
// heading, 26 below it the first row, rows 19 apart, the separator 3 below
// the last row and the next heading 7 below that.
constexpr int32_t c_iRowX = 744 + 28;
constexpr int32_t c_iBandTop = 125 + 52;

bool ItemVisible(QM::EMenu menu, QM::EItem item) {
    const QvGUIMenuItem* i = BuddyQuickMenu.Menu(menu)->FindItemFromID(item);
    return i && i->IsVisible;
}
bool ItemEnabled(QM::EMenu menu, QM::EItem item) {
    const QvGUIMenuItem* i = BuddyQuickMenu.Menu(menu)->FindItemFromID(item);
    return i && i->IsEnabled;
}

std::string Login(const std::string& account) {
    return "40 type \"" + account + "\"\n42 key Tab\n44 type \"" + account +
           "-pass\"\n54 key Return\n55 await screen \"2 News\" within 600\n";
}

class BuddyWindowsRun : public MyScreensRunFixture {
protected:
    void AddToFixture(TestServices::SFixture& f) override {
        for (TestServices::SAccount& a : f.accounts) {
            if (a.name == u"amy") {
                a.buddies = {eBen, eCal};
                a.ignored = {eDot};
                // Ben wrote while Amy was away.
                a.offline = {{501, eBen, 0, "2026-12-29", u"Ben> are you in tonight?"}};
            }
            if (a.name == u"cal") a.buddies = {eBen};
        }
    }
    // Frames counted from the news screen's first.
    int32_t m_iNews = -1;
    int32_t Since(int32_t frame) {
        if (m_iNews < 0 && ScreenManager.m_iMainScreen == CScreenManager::eScreen_News) m_iNews = frame;
        return m_iNews < 0 ? -1 : frame - m_iNews;
    }
    // Frames counted as the script counts them, from its await of the news
    // screen (once that came): the clicks land where the frame expects them.
    int32_t ScriptTime(int32_t frame) { return Since(frame) < 0 ? -1 : frame - c_iAwaitFrame; }
    static constexpr int32_t c_iAwaitFrame = 55;
};

// Without buddies or ignored players every group says so, under its
// heading at its row; the ranked player's menu offers the levels only for
// the all-time board.
TEST_F(BuddyWindowsRun, EmptyGroupsShowTheirNoneTextAndPlayerLevelsNeedTheAllTimeBoard) {
    bool levelsWeekly = true, levelsAllTime = false;
    float windowY = 0;
    m_Seen.eachFrame = [&](int32_t frame) {
        const int32_t t = Since(frame);
        if (t == 59) windowY = BuddyListWindow.Y();
        if (t == 80) {
            RankingsScreenNeighbours.OpenRankingsPlayerMenu(100, 100, false);
            levelsWeekly = ItemEnabled(QM::eMenu_PlayerRankings, QM::eItem_PlayerLevels);
            RankingsScreenNeighbours.OpenRankingsPlayerMenu(100, 100, true);
            levelsAllTime = ItemEnabled(QM::eMenu_PlayerRankings, QM::eItem_PlayerLevels);
            QvQuickMenu.CloseAllInsts();
        }
    };
    ASSERT_EQ(Run(Login("eli") + "+60 probe texts\n", 800), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    EXPECT_NEAR(windowY, W::c_fOpenY, 0.01f);
    std::map<std::string, std::vector<int32_t>> rows; // text -> its ys at the row x
    for (const TestSupport::SDrawnText& d : TestSupport::DrawnTexts(out))
        if (d.iX == c_iRowX) rows[d.strText].push_back(d.iY);
    // Heading at 177 + 55 k, its "None" 26 below.
    const char* headings[] = {"Messages", "Online", "Offline", "Ignored"};
    std::vector<int32_t> nones = rows["None"];
    std::sort(nones.begin(), nones.end());
    nones.erase(std::unique(nones.begin(), nones.end()), nones.end());
    ASSERT_EQ(nones.size(), 4u) << out;
    for (int32_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(headings[k]);
        const int32_t heading = c_iBandTop + 55 * k;
        ASSERT_FALSE(rows[headings[k]].empty()) << out;
        EXPECT_EQ(rows[headings[k]].front(), heading);
        EXPECT_EQ(nones[k], heading + 26);
    }
    EXPECT_FALSE(levelsWeekly);
    EXPECT_TRUE(levelsAllTime);
}

// Invite is offered to a user with a team only for an online buddy; the
// add and ignore checks and items, and the reports of invalid ids.
TEST_F(BuddyWindowsRun, InviteIsMissingForAnOfflineBuddyAndTheItemsActOnTheirSubject) {
    bool online = false, offline = true;
    int32_t team = -2;
    std::vector<bool> checks;
    std::vector<int32_t> ignoreTypes;
    std::vector<std::u16string> located;
    struct SInvited {
        int32_t iPlayerID = -1;
        std::u16string name;
        std::string country;
        bool bShown = false;
    } invited;
    std::string benCountry;
    m_Seen.eachFrame = [&](int32_t frame) {
        const int32_t t = Since(frame);
        // Located playing (3), then in a state no text names: online, not
        // the last message again.
        if (t == 30) ASSERT_TRUE(m_pServices->PushBuddyStatus("cal", eBen, 3, u"Game 7"));
        if (t == 40 || t == 56) {
            UserInterface.m_iSelectedPlayerID = eBen;
            UserInterface.m_iSelectedBuddyRow = BuddyList.FindBuddyByPlayerID(eBen);
            BuddySystemDialog.QueueLocateBuddyNotice(u"Ben");
        }
        if ((t == 42 || t == 58) && BuddySystemDialog.IsOpen()) {
            located.push_back(BuddySystemDialog.Message());
            BuddySystemDialog.Alert()->m_iResult = 0;
            ASSERT_TRUE(m_pServices->PushBuddyStatus("cal", eBen, t == 42 ? 7 : 2, u"Game 7"));
        }
        if (t == 70) {
            team = TeamManager.GetTeamID(false);
            UserInterface.m_iSelectedPlayerID = eBen;
            UserInterface.m_iSelectedBuddyRow = BuddyList.FindBuddyByPlayerID(eBen);
            BuddyQuickMenu.OpenForBuddy(100, 100);
            online = ItemVisible(QM::eMenu_Buddy, QM::eItem_InvitePlayer);
            QvQuickMenu.CloseAllInsts();
            // Invite names the buddy to the overlay it opens.
            const SBuddy* b = BuddyList.GetBuddyRecord(UserInterface.m_iSelectedBuddyRow);
            ASSERT_NE(b, nullptr);
            benCountry = std::string(b->szCountryCode, 2);
            BuddyQuickMenu.Act(QM::eMenu_Buddy, QM::eItem_InvitePlayer);
            const CInvitePlayerToJoinTeamOverlay& o = InvitePlayerToJoinTeamOverlay;
            invited = {o.m_iPlayerID, o.m_szPlayer, o.m_acCountry,
                       ScreenManager.m_iOverlay == CScreenManager::eOverlay_InvitePlayerToJoinTeam};
            ScreenManager.CloseInvitePlayerToJoinTeamOverlay();
            ASSERT_TRUE(m_pServices->PushBuddyStatus("cal", eBen, 0, u""));
        }
        if (t == 100) {
            BuddyQuickMenu.OpenForBuddy(100, 100);
            offline = ItemVisible(QM::eMenu_Buddy, QM::eItem_InvitePlayer);
            QvQuickMenu.CloseAllInsts();
        }
        if (t == 120) {
            checks = {CanAddAsBuddy(u"cAL"), CanAddAsBuddy(u"ben"), CanAddAsBuddy(u"Dot"),
                      CanIgnore(u"CAL"),     CanIgnore(u"Ben"),     CanIgnore(nullptr)};
            // Add to ignore list on a chat-room user: a buddy is asked to be
            // removed too, anyone else only ignored.
            SChatParticipantView& view = ChatRoomView.m_aViews[0];
            view.iCount = 1;
            for (const char16_t* name : {u"Ben", u"Dot"}) {
                std::u16string(name).copy(view.aEntries[0].szName, 15);
                view.aEntries[0].szName[std::char_traits<char16_t>::length(name)] = 0;
                ChatRoomView.SelectParticipant(0, 0);
                const int32_t before = BuddySystemDialog.QueuedCount() + int32_t(BuddySystemDialog.IsOpen());
                BuddyQuickMenu.Act(QM::eMenu_NormalChatroom, QM::eItem_AddToIgnoreList);
                const CBuddySystemDialog& d = BuddySystemDialog;
                const int32_t after = d.QueuedCount() + int32_t(d.IsOpen());
                ignoreTypes.push_back(after > before ? (d.QueuedCount() ? d.Queued(d.QueuedCount() - 1).iType
                                                                        : d.Current().iType)
                                                     : 0);
            }
            // Nothing selected on the ignore list, no team in view 0's entry.
            UserInterface.m_iSelectedIgnoreRow = -1;
            BuddyQuickMenu.Act(QM::eMenu_Ignore, QM::eItem_PlayerDetails);
            view.aEntries[0].iTeamID = -1;
            BuddyQuickMenu.Act(QM::eMenu_TeamRankings, QM::eItem_TeamDetails);
        }
    };
    ASSERT_EQ(Run(Login("cal"), 700), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    EXPECT_EQ(team, eTeam);
    EXPECT_TRUE(online);
    EXPECT_FALSE(offline);
    EXPECT_EQ(invited.iPlayerID, int32_t(eBen));
    EXPECT_EQ(invited.name, u"Ben");
    EXPECT_EQ(benCountry.size(), 2u);
    EXPECT_EQ(invited.country, benCountry);
    EXPECT_TRUE(invited.bShown);
    EXPECT_EQ(checks, (std::vector<bool>{false, false, true, false, true, false}));
    EXPECT_EQ(ignoreTypes, (std::vector<int32_t>{9, 8}));
    EXPECT_EQ(located, (std::vector<std::u16string>{u"Ben is playing in|Game 7.", u"Ben is online."}));
    EXPECT_NE(out.find("event UI 0 Requested PLAYER DETAILS from IGNORE LIST with invalid player ID"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("event UI 0 Requested TEAM DETAILS from TEAM RANKS with invalid team ID"), std::string::npos);
    EXPECT_TRUE(Starts(CSO::eType_GettingPlayerDetails).empty());
}

// Amy's Ben and Cal are offline, Dot ignored; Ben's message waits unread;
// Cal is right-clicked, Ben clicked, written to and renamed.
TEST_F(BuddyWindowsRun, AnUnreadBuddyBlinksAndHisChatFollowsHimAcrossTheList) {
    // Ben under messages at 203; the offline rows (Cal) from 313.
    constexpr int32_t c_iMessagesRow = c_iBandTop + 26;
    constexpr int32_t c_iOfflineRow = c_iBandTop + 110 + 26;
    struct SAt {
        int32_t iSelectedRow = -2, iCalRow = -2;
        bool bMenuOpen = false, bInvite = true;
    } rightClick;
    int32_t groupAfterMessage = -1, messagesCount = -1, offlineCount = -1;
    float benRowY = 0, calRowY = 0;
    std::vector<bool> flashed; // from the close on
    bool chatShown = false;
    float alphaBefore = 0, alphaAfter = 255;
    int32_t groupInChat = -1;
    std::u16string lastLine;
    int32_t selectedBefore = -2, selectedAfter = -2, benAfter = -2, chatRowAfter = -2;
    m_Seen.eachFrame = [&](int32_t frame) {
        const int32_t t = ScriptTime(frame);
        if (t < 0) return;
        const int32_t ben = BuddyList.FindBuddyByPlayerID(eBen), cal = BuddyList.FindBuddyByPlayerID(eCal);
        if (t >= 20 && t < 30 && !BuddyList.GetBuddyUnread(ben)) ASSERT_TRUE(m_pServices->PushOfflineMessages("amy"));
        if (t == 79) calRowY = BuddyListWindow.RowY(cal);
        if (t == 90) {
            rightClick = {UserInterface.m_iSelectedBuddyRow, cal, BuddyQuickMenu.Menu(QM::eMenu_Buddy)->IsOpen,
                          ItemVisible(QM::eMenu_Buddy, QM::eItem_InvitePlayer)};
            QvQuickMenu.CloseAllInsts();
        }
        if (t == 120) {
            const SBuddy* b = BuddyList.GetBuddyRecord(ben);
            groupAfterMessage = b ? W::GroupOf(*b) : -1;
            messagesCount = BuddyListWindow.GroupCount(W::eGroup_Messages);
            offlineCount = BuddyListWindow.GroupCount(W::eGroup_Offline);
            benRowY = BuddyListWindow.RowY(ben);
        }
        if (t == 150) BuddyListWindow.Close();
        if (t >= 170 && t < 230) flashed.push_back(BuddyListWindow.IsFlashed());
        if (t == 230) BuddyListWindow.Open();
        // The click on Ben's row (at 262) opens the chat.
        if (t == 300) {
            chatShown = ScreenManager.m_iOverlay == CScreenManager::eOverlay_BuddyChatRoom;
            const SBuddy* b = BuddyList.GetBuddyRecord(ben);
            groupInChat = b ? W::GroupOf(*b) : -1;
        }
        if (t == 380) {
            const int32_t session = BuddyChatOverlay.ChatBuddySession();
            const int32_t n = session >= 0 ? ChatRoom.GetNumMessagesInSession(session) : 0;
            if (n > 0) lastLine = ChatRoom.GetSessionLineText(session, n - 1);
            alphaBefore = BuddyChatOverlay.m_Transition.m_fAlpha;
            ScreenManager.ShowCountryLocationOverlay();
        }
        if (t == 410) {
            alphaAfter = BuddyChatOverlay.m_Transition.m_fAlpha;
            ScreenManager.CloseAllOverlays();
            selectedBefore = UserInterface.m_iSelectedBuddyRow;
            ASSERT_TRUE(m_pServices->PushRename("amy", eBen, u"Zed"));
        }
        if (t == 450) {
            selectedAfter = UserInterface.m_iSelectedBuddyRow;
            benAfter = ben;
            chatRowAfter = UserInterface.m_iChatBuddyRow;
        }
    };
    const std::string script = Login("amy") + "+80 mouse 850 " + std::to_string(c_iOfflineRow + 9) +
                               "\n+2 click right\n+38 probe texts\n+15 probe texts\n+125 mouse 850 " +
                               std::to_string(c_iMessagesRow + 9) +
                               "\n+2 click left\n+38 type \"are you there\"\n+20 key Return\n";
    ASSERT_EQ(Run(script, 1100), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();

    EXPECT_NEAR(calRowY, float(c_iOfflineRow), 0.01f);
    // A right click selects before the menu opens; no invite without a team.
    EXPECT_EQ(rightClick.iSelectedRow, rightClick.iCalRow);
    EXPECT_TRUE(rightClick.bMenuOpen);
    EXPECT_FALSE(rightClick.bInvite);

    // Unread: under messages only, in its first row.
    EXPECT_EQ(groupAfterMessage, W::eGroup_Messages);
    EXPECT_EQ(messagesCount, 1);
    EXPECT_EQ(offlineCount, 1);
    EXPECT_NEAR(benRowY, float(c_iMessagesRow), 0.01f);
    // Its row alternates between the offline colour and orange.
    std::set<uint32_t> benColours;
    for (const TestSupport::SDrawnText& d : TestSupport::DrawnTexts(out))
        if (d.strText == "Ben" && d.iY == c_iMessagesRow) benColours.insert(d.uColour);
    EXPECT_EQ(W::MessageRowColour(false, 0), 0xFF10FFFFu);
    EXPECT_EQ(W::MessageRowColour(true, 14), 0xFF10FF10u);
    EXPECT_EQ(W::MessageRowColour(false, 15), 0xFFFF9030u);
    // The closed window flashes in runs of 15 frames.
    ASSERT_EQ(flashed.size(), 60u);
    std::vector<int32_t> runs = {1};
    for (size_t i = 1; i < flashed.size(); ++i)
        if (flashed[i] == flashed[i - 1]) ++runs.back();
        else runs.push_back(1);
    ASSERT_GE(runs.size(), 4u);
    for (size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_EQ(runs[i], 15) << "run " << i;
    EXPECT_NE(std::count(flashed.begin(), flashed.end(), true), 0);

    // Without a room the click asks for one; the answer opens the overlay,
    // which clears the unread flag.
    const auto notifications = Starts(CSO::eType_SendingChatNotification);
    ASSERT_FALSE(notifications.empty()) << out;
    EXPECT_EQ(notifications[0].params.Integers.aiValues[0], eBen);
    EXPECT_LT(notifications[0].iFrame, c_iAwaitFrame + 300) << "on the click, before any text";
    EXPECT_TRUE(chatShown) << out;
    EXPECT_EQ(groupInChat, W::eGroup_Offline);
    EXPECT_FALSE(Starts(CSO::eType_MarkingMessageAsRead).empty()) << out;
    // Text to the offline buddy is sent, then the notice.
    std::vector<uint8_t> wide;
    for (char16_t c : std::u16string(u"are you there")) wide.insert(wide.end(), {uint8_t(c), uint8_t(c >> 8)});
    bool sent = false;
    for (TestServices::EServer server : {TestServices::EServer::Master, TestServices::EServer::Chat})
        for (const TestServices::SRequest& r : m_pServices->Requests(server))
            sent = sent || std::search(r.bytes.begin(), r.bytes.end(), wide.begin(), wide.end()) != r.bytes.end();
    EXPECT_TRUE(sent) << out;
    EXPECT_EQ(lastLine, u"Your buddy is offline.");
    // Another overlay fades the chat out.
    EXPECT_EQ(alphaBefore, 255.0f);
    EXPECT_LE(alphaAfter, 4.0f);
    // Renamed, Ben sorts after Cal and stays selected and chatted to.
    EXPECT_EQ(selectedBefore, 0);
    EXPECT_EQ(benAfter, 1);
    EXPECT_EQ(selectedAfter, 1);
    EXPECT_EQ(chatRowAfter, 1);
    EXPECT_TRUE(benColours.count(0xFF10FFFFu)) << out;
    EXPECT_TRUE(benColours.count(0xFFFF9030u)) << out;
}

} // namespace
