// The room search, the room's and the game's password, the new room and the
// buddy search in the whole front end, logged in against the test services;
// the room list and the buddy search's answer are set as the servers would
// send them, so each stage knows exactly what is listed.
#include <algorithm>
#include <string>
#include <vector>

#include "../../MyScreens/MyScreensRunFixture.h"
#include "../OverlayRunSupport.h"
#include "FrontEnd/Overlays/SearchJoin/SearchJoinOverlays.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Network/Buddies/BuddyList.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/LogIn/LogIn.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvTextButton.h"

namespace {

using namespace MyScreensRun;
using namespace OverlayRun;
using SM = CScreenManager;

struct SRoomRow {
    std::u16string name;
    std::u16string topic = u"General chat";
    uint16_t uUsers = 0;
    bool bPrivate = false;
};


// A whole room list as the chat server sends it, taken at once.
void SetRooms(const std::vector<SRoomRow>& rooms) {
    std::vector<uint8_t> s;
    int32_t id = 100;
    for (const SRoomRow& r : rooms) {
        const uint32_t v = uint32_t(id++);
        s.insert(s.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
        s.insert(s.end(), {uint8_t(r.uUsers & 0xFF), uint8_t(r.uUsers >> 8)});
        AppendWide(s, r.name);
        AppendWide(s, r.topic);
        s.push_back(r.bPrivate ? 1 : 0);
    }
    ChatRoom.HandleListRoomsResponse(0, 1, int32_t(rooms.size()), s.data(), uint32_t(s.size()));
}


std::vector<std::u16string> Matches() {
    const CFindChatRoomOverlay& o = FindChatRoomOverlay;
    return std::vector<std::u16string>(o.m_aszMatchNames, o.m_aszMatchNames + o.m_iMatches);
}

int32_t RoomIndex(const std::u16string& name) {
    for (int32_t i = 0; i < ChatRoom.GetNumRooms(); ++i)
        if (ChatRoom.GetRoomName(i) == name) return i;
    return -1;
}

// The search with a text and a topic filter, as Search does it.
std::vector<std::u16string> Search(const char16_t* text, int32_t topic) {
    FindChatRoomOverlay.m_pName->SetText(text);
    FindChatRoomOverlay.m_iTopicFilter = topic;
    FindChatRoomOverlay.Search();
    return Matches();
}

class SearchJoinOverlaysTest : public MyScreensRunFixture {};


const std::string c_strLogIn = "40 type \"amy\"\n42 key Tab\n44 type \"amy-pass\"\n54 key Return\n";

// The room search finds by any part of the name whatever the case of A to
// Z, filters by the topic's text, stops at 50 with a warning; Join warns for
// no selection and a full room and asks a private room's password. A new
// room's topic stays 1 or 2, and Private off empties the password.
TEST_F(SearchJoinOverlaysTest, RoomSearchJoinChecksAndANewRoom) {
    int32_t at = -1, stage = 0;
    std::vector<std::u16string> lobby, teamTopic, crowd, dialogs;
    CFindChatRoomOverlay::EJoin noSelection{}, full{}, secret{};
    int32_t fullRoom = -2, secretRoom = -2, overlayAfterSecret = -1;
    struct SNewRoom {
        bool bLowerArrow, bUpperArrow, bCreate, bPasswordEnabled;
        int32_t iTopic;
        std::u16string password;
    };
    std::vector<SNewRoom> newRoom;
    const auto record = [&] {
        const CNewChatRoomOverlay& o = NewChatRoomOverlay;
        newRoom.push_back({o.m_pTopic->m_pFirstArrow->IsEnabled, o.m_pTopic->m_pSecondArrow->IsEnabled,
                           o.m_pCreate->IsEnabled, o.m_pPassword->IsEnabled, o.m_iTopic, o.m_pPassword->m_pText});
    };
    m_Seen.eachFrame = [&](int32_t frame) {
        if (stage == 0 && ScreenManager.m_iMainScreen == SM::eScreen_News) {
            stage = 1;
            at = frame;
        }
        if (stage == 1 && frame == at + 60) ScreenManager.ShowFindChatRoomOverlay();
        if (stage == 1 && frame == at + 90) {
            SetRooms({{u"Main lobby"},
                      {u"lobby2", u"Team games"},
                      {u"Quiet corner"},
                      {u"Packed LOBBY", u"General chat", 256},
                      {u"Secret lobby", u"General chat", 3, true}});
            lobby = Search(u"LOBBY", 0);
            teamTopic = Search(u"", 2);
            UserInterface.m_iSelectedRow = -1;
            noSelection = FindChatRoomOverlay.Join();
            Search(u"packed", 0);
            UserInterface.m_iSelectedRow = 0;
            full = FindChatRoomOverlay.Join();
            fullRoom = UserInterface.m_iSelectedChatRoom;
            Search(u"secret", 0);
            UserInterface.m_iSelectedRow = 0;
            secret = FindChatRoomOverlay.Join();
            secretRoom = UserInterface.m_iSelectedChatRoom;
            overlayAfterSecret = ScreenManager.m_iOverlay;
            std::vector<SRoomRow> many;
            for (int32_t i = 0; i < 51; ++i) many.push_back({u"Crowd " + std::u16string(1, char16_t(u'A' + i % 26)) +
                                                             std::u16string(1, char16_t(u'a' + i / 26))});
            SetRooms(many);
            crowd = Search(u"cROWD", 0);
            Search(u"nowhere", 0);
            dialogs = TakeDialogs();
            ScreenManager.CloseJoinChatRoomPasswordOverlay();
            ScreenManager.ShowNewChatRoomOverlay();
            stage = 2;
            at = frame;
        }
        if (stage != 2) return;
        CNewChatRoomOverlay& o = NewChatRoomOverlay;
        if (frame == at + 20) {
            record(); // topic 1, no name
            o.m_pName->SetText(u"Den");
            o.m_iTopic = 7;
        }
        if (frame == at + 22) {
            record(); // topic held at 2, named
            o.m_pPrivate->IsChecked = true;
        }
        if (frame == at + 24) {
            record(); // private without a password
            o.m_pPassword->SetText(u"pw");
        }
        if (frame == at + 26) {
            record(); // private with one
            o.m_pPrivate->IsChecked = false;
        }
        if (frame == at + 28) {
            record(); // Private off
            ScreenManager.CloseNewChatRoomOverlay();
            stage = 3;
        }
    };
    ASSERT_EQ(Run(c_strLogIn, 700), FrontEndRun::eExit_Done) << Tail(m_Out.str());
    ASSERT_EQ(stage, 3) << Tail(m_Out.str());
    const auto has = [](const std::vector<std::u16string>& v, const std::u16string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    EXPECT_EQ(lobby.size(), 4u);
    EXPECT_TRUE(has(lobby, u"Main lobby") && has(lobby, u"lobby2") && has(lobby, u"Packed LOBBY"));
    EXPECT_FALSE(has(lobby, u"Quiet corner"));
    EXPECT_EQ(teamTopic, std::vector<std::u16string>{u"lobby2"});
    EXPECT_EQ(noSelection, CFindChatRoomOverlay::EJoin::NoSelection);
    EXPECT_EQ(full, CFindChatRoomOverlay::EJoin::Full);
    EXPECT_EQ(secret, CFindChatRoomOverlay::EJoin::Private);
    EXPECT_EQ(overlayAfterSecret, SM::eOverlay_JoinChatRoomPassword);
    EXPECT_GE(fullRoom, 0);
    EXPECT_GE(secretRoom, 0);
    EXPECT_NE(fullRoom, secretRoom);
    EXPECT_EQ(crowd.size(), 50u);
    EXPECT_EQ(dialogs, (std::vector<std::u16string>{u"Select a chat room to join first.", u"That chat room is full.",
                                                    u"Too many rooms match. Only the first 50 are listed.",
                                                    u"No chat room matches your search."}));
    // No chat room was joined by the refused joins.
    ASSERT_EQ(newRoom.size(), 5u);
    EXPECT_FALSE(newRoom[0].bLowerArrow);
    EXPECT_TRUE(newRoom[0].bUpperArrow);
    EXPECT_EQ(newRoom[0].iTopic, 1);
    EXPECT_FALSE(newRoom[0].bCreate);
    EXPECT_FALSE(newRoom[0].bPasswordEnabled);
    EXPECT_EQ(newRoom[1].iTopic, 2);
    EXPECT_TRUE(newRoom[1].bLowerArrow);
    EXPECT_FALSE(newRoom[1].bUpperArrow);
    EXPECT_TRUE(newRoom[1].bCreate);
    EXPECT_FALSE(newRoom[2].bCreate);
    EXPECT_TRUE(newRoom[2].bPasswordEnabled);
    EXPECT_TRUE(newRoom[3].bCreate);
    EXPECT_EQ(newRoom[3].password, u"pw");
    EXPECT_FALSE(newRoom[4].bPasswordEnabled);
    EXPECT_EQ(newRoom[4].password, u"");
    EXPECT_TRUE(newRoom[4].bCreate);
}

// The buddy search lists the own name but does not let it be chosen, and
// Add Buddy asks for the one chosen; a spectator's join with a password
// asks the subscription check first, keeping the password, and an empty
// password only warns.
TEST_F(SearchJoinOverlaysTest, BuddySearchAndASpectatorsPassword) {
    int32_t at = -1, stage = 0;
    bool own = true, other = false, outside = true, addEnabled = false, addBefore = true;
    std::u16string kept;
    std::vector<std::u16string> dialogs;
    m_Seen.eachFrame = [&](int32_t frame) {
        if (stage == 0 && ScreenManager.m_iMainScreen == SM::eScreen_News) {
            stage = 1;
            at = frame;
        }
        if (stage == 1 && frame == at + 60) ScreenManager.ShowFindBuddyOverlay();
        if (stage == 1 && frame == at + 80) {
            // The search's answer: the own name and Ben's.
            std::vector<uint8_t> reply = {170, 0, 1, 2, 0};
            std::vector<uint8_t> entries;
            for (const std::u16string name : {std::u16string(LogIn.GetUserName()), std::u16string(u"Ben")}) {
                AppendWide(entries, name);
                entries.insert(entries.end(), {'f', 'r', 0});
            }
            reply.insert(reply.end(), {uint8_t(entries.size()), uint8_t(entries.size() >> 8)});
            reply.insert(reply.end(), entries.begin(), entries.end());
            BuddyList.OnFindReply(reply.data(), uint32_t(reply.size()));
            addBefore = FindBuddyOverlay.m_pAddBuddy->IsEnabled;
            own = FindBuddyOverlay.SelectRow(0);
            outside = FindBuddyOverlay.SelectRow(2);
            other = FindBuddyOverlay.SelectRow(1);
        }
        if (stage == 1 && frame == at + 82) {
            addEnabled = FindBuddyOverlay.m_pAddBuddy->IsEnabled;
            FindBuddyOverlay.m_pAddBuddy->IsSelected = true;
        }
        if (stage == 1 && frame == at + 84) {
            ScreenManager.CloseFindBuddyOverlay();
            UserInterface.m_bJoinAsSpectator = true;
            UserInterface.m_iSelectedGame = 0;
            ScreenManager.ShowJoinGamePasswordOverlay();
            stage = 2;
            at = frame;
        }
        // Join pressed with the box empty, then with a password typed.
        CJoinGamePasswordOverlay& o = JoinGamePasswordOverlay;
        if (stage == 2 && frame == at + 20) o.m_pJoin->IsSelected = true;
        if (stage == 2 && frame == at + 40) o.m_pPassword->SetText(u"secret");
        if (stage == 2 && frame == at + 42) o.m_pJoin->IsSelected = true;
        if (stage == 2 && GeneralDialog.CurrentType() != 0) dialogs = TakeDialogs();
        if (stage == 2 && !m_Seen.starts.empty() &&
            m_Seen.starts.back().iType == CSO::eType_ValidatingIsSubscribingPlayer) {
            kept = UserInterface.m_szJoinPassword;
            stage = 3;
        }
    };
    ASSERT_EQ(Run(c_strLogIn, 500), FrontEndRun::eExit_Done) << Tail(m_Out.str());
    EXPECT_FALSE(own);
    EXPECT_FALSE(outside);
    EXPECT_TRUE(other);
    EXPECT_FALSE(addBefore);
    EXPECT_TRUE(addEnabled);
    // Add Buddy asks the servers for the selected player.
    const std::vector<SStart> adds = Starts(CSO::eType_RequestingAddBuddy);
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(std::u16string(adds[0].params.Player.szName), u"Ben");
    EXPECT_EQ(dialogs, std::vector<std::u16string>{u"Please type the game's password."});
    ASSERT_EQ(stage, 3) << Tail(m_Out.str());
    EXPECT_EQ(kept, u"secret");
    const std::vector<SStart> checks = Starts(CSO::eType_ValidatingIsSubscribingPlayer);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].iPending, CUserInterface::c_iPendingJoinGame);
    EXPECT_EQ(checks[0].params.Integers.aiValues[0], 1);
    for (const SStart& join : Starts(CSO::eType_JoiningGame)) {
        EXPECT_GT(join.iFrame, checks[0].iFrame);
        EXPECT_EQ(std::u16string(join.params.Game.szPassword), u"secret");
        EXPECT_EQ(join.params.Game.bSpectate, 1);
    }
}

} // namespace
