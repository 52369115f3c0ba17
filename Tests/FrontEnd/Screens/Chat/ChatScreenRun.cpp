// The chat screen in the whole front end, run by the harness on the null
// backends against the test services' chat server with the demo rooms (a
// public room and a private one): the join of the first public room once per
// log-in, typed lines through the chat view with their cooldown, a line from
// the room drawn, Close, the room list's requests, the join checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontEnd/Buddies/BuddyQuickMenu.h"
#include "FrontEnd/ChatRoomView/ChatRoomView.h"
#include "FrontEnd/Screens/Chat/ChatScreen.h"
#include "LobbyRunFixture.h"
#include "Network/Chat/ChatRoom.h"
#include "TestSupport/DrawnTexts.h"

namespace {

using namespace LobbyRun;

struct SFrame {
    int32_t iFrame;
    bool bInRoom;
    size_t uListRequests;
};

class ChatScreenRunTest : public LobbyRunFixture {
protected:
    // What each frame after the chat screen came showed.
    std::vector<SFrame> m_Frames;
    int32_t m_iChatFrame = -1;

    int RunChat(const std::string& afterChat, int32_t frames) {
        const std::string script = "40 type \"dan\"\n42 key Tab\n44 type \"dan-pass\"\n54 key Return\n"
                                   "55 await screen \"2 News\" within 600\n+60 mouse 440 672\n+2 click left\n"
                                   "+1 await screen \"4 Chat\" within 100\n" +
                                   afterChat;
        m_fnEachFrame = [this] {
            const int32_t frame = FsSystem.m_iFrameCounter;
            if (m_iChatFrame < 0 && ScreenManager.m_iMainScreen == CScreenManager::eScreen_Chat) m_iChatFrame = frame;
            if (m_iChatFrame < 0) return;
            m_Frames.push_back({frame - m_iChatFrame, ScreenManager.m_bInChatRoom,
                                m_pServices->Requests(TestServices::EServer::Chat, 238).size()});
            if (m_fnExtra) m_fnExtra();
        };
        return Run(script, frames);
    }
    int Run(const std::string& script, int32_t frames) {
        s_pEachFrame = &m_fnEachFrame;
        g_pSeen = &m_Seen;
        FrontEndRun::SOptions options;
        options.strTree = m_Tree.string();
        options.iFrames = frames;
        options.iPaceMs = 1;
        std::string error;
        EXPECT_TRUE(FrontEndScript::Parse(script, "script", options.script, error)) << error;
        options.afterInstall = [] {
            UserInterfaceNeighbours.Animate = [] {
                ScreenManager.Animate();
                const char16_t* text = GeneralDialog.Current().szText;
                SSeen& s = *g_pSeen;
                if (GeneralDialog.CurrentType() != 0 && (s.dialogTexts.empty() || s.dialogTexts.back() != text))
                    s.dialogTexts.push_back(text);
                if (GeneralDialog.CurrentType() == 0 && !s.dialogTexts.empty() && !s.dialogTexts.back().empty())
                    s.dialogTexts.push_back(u"");
                if (*s_pEachFrame) (*s_pEachFrame)();
            };
        };
        return FrontEndRun::Run(options, m_Out);
    }
    const SFrame* At(int32_t frame) const {
        for (const SFrame& f : m_Frames)
            if (f.iFrame == frame) return &f;
        return nullptr;
    }
    bool ChatRequestHolds(const std::u16string& text) const {
        std::vector<uint8_t> wide;
        for (char16_t c : text) wide.insert(wide.end(), {uint8_t(c & 0xFF), uint8_t(c >> 8)});
        for (const TestServices::SRequest& r : m_pServices->Requests(TestServices::EServer::Chat))
            if (std::search(r.bytes.begin(), r.bytes.end(), wide.begin(), wide.end()) != r.bytes.end()) return true;
        return false;
    }

    // A room line drawn at a probe's frame: in the room view's column (the
    // room slid in to (-20, 135), its lines from (28, 47) in it, 18 of them
    // 19.7222 apart, 20 high), left of the participants.
    void ExpectRoomLine(const std::string& text) const {
        SCOPED_TRACE(text);
        const std::vector<TestSupport::SDrawnText> texts = TestSupport::DrawnTexts(m_Out.str());
        const auto t = std::find_if(texts.begin(), texts.end(),
                                    [&](const TestSupport::SDrawnText& d) { return d.strText == text; });
        ASSERT_NE(t, texts.end()) << m_Out.str();
        EXPECT_EQ(t->iX, -20 + 28);
        EXPECT_GE(t->iY, 135 + 47);
        EXPECT_LT(t->iY, 135 + 47 + 18 * 20);
        EXPECT_EQ(t->iHeight, 20);
    }

    std::function<void()> m_fnEachFrame;
    std::function<void()> m_fnExtra; // after the frame's record
    static inline std::function<void()>* s_pEachFrame = nullptr;
};

// After log-in the first public room is joined within 250 frames; typed
// lines reach the room through the chat view, the second within 50 frames is
// refused; a line from the room is shown; after Close the room is not joined
// again, and the list is asked for every 750 frames only while in no room.
TEST_F(ChatScreenRunTest, TheDefaultRoomIsJoinedOnceAndItsLinesComeAndGo) {
    // The typed characters come one a frame, the Return after them.
    const std::string afterChat = "+300 type \"hello room\"\n+2 key Return\n+0 await texts \"> hello room\" within 20\n"
                                  "+10 type \"too soon\"\n+2 key Return\n+90 probe texts\n"
                                  "+10 mouse 840 612\n+2 click left\n";
    ASSERT_EQ(RunChat(afterChat, 2600), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    ASSERT_GE(m_iChatFrame, 0) << out;
    int32_t joined = -1, closed = -1;
    for (const SFrame& f : m_Frames) {
        if (joined < 0 && f.bInRoom) joined = f.iFrame;
        if (joined >= 0 && closed < 0 && !f.bInRoom) closed = f.iFrame;
    }
    ASSERT_GE(joined, 0) << out;
    EXPECT_LE(joined, 250);
    ASSERT_GT(closed, joined) << "Close leaves the room";
    // Not joined again.
    for (const SFrame& f : m_Frames)
        if (f.iFrame > closed) {
            ASSERT_FALSE(f.bInRoom) << "frame " << f.iFrame;
        }
    EXPECT_NE(out.find("ChatScreen_ChatRoom: Close button pressed!"), std::string::npos) << out;

    EXPECT_TRUE(ChatRequestHolds(u"> hello room")) << "the echo is what is sent";
    // The echo is drawn in the room at once; the refused line never is.
    ASSERT_EQ(TestSupport::AwaitedTexts(out, "> hello room").size(), 1u) << out;
    const std::string echo = TestSupport::AwaitedTexts(out, "> hello room")[0].strText;
    EXPECT_EQ(echo, "Dan> hello room");
    ExpectRoomLine(echo);
    for (const TestSupport::SDrawnText& t : TestSupport::DrawnTexts(out))
        EXPECT_EQ(t.strText.find("> too soon"), std::string::npos) << t.strText;
    EXPECT_FALSE(ChatRequestHolds(u"too soon"));
    EXPECT_NE(out.find(" sound Game/Player/fail "), std::string::npos) << out;

    // One list request on the list's first frame; none while in the room;
    // then one every 750 frames.
    const SFrame* beforeJoin = At(joined - 1);
    const SFrame* beforeClose = At(closed - 1);
    const SFrame* last = &m_Frames.back();
    ASSERT_TRUE(beforeJoin && beforeClose);
    EXPECT_EQ(beforeJoin->uListRequests, 1u);
    EXPECT_EQ(beforeClose->uListRequests, beforeJoin->uListRequests);
    const int32_t listFrames = last->iFrame - closed;
    EXPECT_EQ(last->uListRequests - beforeClose->uListRequests, size_t(1 + listFrames / 750)) << listFrames;
}

// A right click on a member of the room selects him and opens the chat-room
// user's quick menu; the row's own click must not take the right press.
TEST_F(ChatScreenRunTest, ARightClickOnAMemberOpensTheQuickMenu) {
    bool opened = false;
    int32_t selected = -1;
    m_fnExtra = [&] {
        if (opened || !BuddyQuickMenu.IsAnyOpen()) return;
        opened = true;
        selected = ChatRoomView.m_aViews[0].iSelected;
    };
    // The room slid in to (-20, 135): the members' first row from (760, 182).
    ASSERT_EQ(RunChat("+300 mouse 800 190\n+2 click right\n", 600), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_TRUE(opened) << m_Out.str();
    EXPECT_EQ(selected, 0) << m_Out.str();
}

// Join Room with no room selected warns; a line the room sends is drawn in
// the room view.
TEST_F(ChatScreenRunTest, JoinWithoutSelectionWarnsAndTheRoomsLinesArrive) {
    const std::string afterChat = "+0 await texts \"Eve> hi dan\" within 299\n+290 probe texts\n"
                                  "+10 mouse 840 612\n+2 click left\n+30 mouse 628 600\n+2 click left\n";
    TestServices::CTestServices* services = m_pServices.get();
    bool sent = false;
    m_fnExtra = [&] {
        if (!sent && ScreenManager.m_bInChatRoom) {
            std::vector<uint8_t> line = {237, 0, 0, 0, 99, 0, 0, 0, 1, 0, 0, 0};
            for (char16_t c : std::u16string(u"Eve> hi dan")) line.insert(line.end(), {uint8_t(c), uint8_t(c >> 8)});
            line.insert(line.end(), {0, 0});
            sent = services->SendRaw(TestServices::EServer::Chat, "dan", line);
        }
    };
    ASSERT_EQ(RunChat(afterChat, 900), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_TRUE(sent);
    ExpectRoomLine("Eve> hi dan");
    const std::vector<std::u16string> dialogs = Dialogs();
    EXPECT_NE(std::find(dialogs.begin(), dialogs.end(), std::u16string(u"Select a chat room to join first.")),
              dialogs.end())
        << m_Out.str();
}

} // namespace

namespace {

// A private room's join asks for its password (overlay 18).
TEST_F(ChatScreenRunTest, APrivateRoomAsksForItsPassword) {
    int32_t overlayFrame = -1;
    int32_t privateRow = -1;
    m_fnExtra = [&] {
        for (int32_t i = 0; i < ChatRoom.GetNumRooms() && privateRow < 0; ++i)
            if (ChatRoom.IsRoomPrivate(i)) privateRow = i;
        if (overlayFrame < 0 && ScreenManager.m_iOverlay == CScreenManager::eOverlay_JoinChatRoomPassword)
            overlayFrame = m_Frames.back().iFrame;
    };
    // Close, then the private room's row (the demo's rooms sort it first), then Join Room.
    const std::string afterChat = "+300 mouse 840 612\n+2 click left\n+40 mouse 180 225\n+2 click left\n"
                                  "+10 mouse 628 600\n+2 click left\n";
    ASSERT_EQ(RunChat(afterChat, 800), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_EQ(privateRow, 0) << m_Out.str();
    EXPECT_GE(overlayFrame, 0) << m_Out.str();
    EXPECT_NE(m_Out.str().find("ChatScreen_ChatRoomList: Join Room button pressed!"), std::string::npos);
}

} // namespace

namespace {

// A room listed with 256 users: selected by the join once per log-in but not
// joined, and Join Room warns that it is full.
TEST_F(ChatScreenRunTest, AFullRoomIsSelectedButNotJoined) {
    std::vector<uint8_t> list = {238, 0, 0, 0, 50, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 0, 1};
    for (const std::u16string text : {u"Crowded", u"Packed"}) {
        for (char16_t c : text) list.insert(list.end(), {uint8_t(c), uint8_t(c >> 8)});
        list.insert(list.end(), {0, 0});
    }
    list.push_back(0);
    m_pServices->QueueReply(TestServices::EServer::Chat, 238, list);
    int32_t users = -1;
    m_fnExtra = [&] {
        if (ChatRoom.GetNumRooms() == 1) users = ChatRoom.GetNumUsersInRoom(0);
    };
    ASSERT_EQ(RunChat("+100 mouse 628 600\n+2 click left\n", 500), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(users, 256) << m_Out.str();
    for (const SFrame& f : m_Frames) ASSERT_FALSE(f.bInRoom) << f.iFrame;
    const std::vector<std::u16string> dialogs = Dialogs();
    EXPECT_NE(std::find(dialogs.begin(), dialogs.end(), std::u16string(u"That chat room is full.")), dialogs.end())
        << m_Out.str();
}

} // namespace
