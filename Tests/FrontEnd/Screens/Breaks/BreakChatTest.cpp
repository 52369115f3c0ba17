// The breaks' game chat over the real chat rooms and chat view: what the
// shared chat input gives up on Enter, where a line typed at half time goes,
// and how the breaks' chat bars follow their own and a peer's lines.
#include "FrontEnd/Install/InstallBreakChat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FrontEnd/ChatRoomView/ChatRoomView.h"
#include "FrontEnd/Screens/Breaks/BreakScreen.h"
#include "FrontEnd/Screens/Breaks/BreakScreenNeighbours.h"
#include "FrontEnd/Screens/PreGame/PreGameScreen.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "GuiFixture.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/Chat/TextCommand.h"
#include "Network/LogIn/LogIn.h"
#include "Network/Session/Session.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"
#include "TestSupport/ScratchDir.h"

using namespace GuiTest;

namespace {

constexpr int32_t c_iSession = ChatRoom_c_iPreGameSession;
constexpr uint32_t c_uEnter = 13;

class BreakChatTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        ASSERT_TRUE(CreateUIGlyphFont()) << AllMessages();
        m_Previous = std::filesystem::current_path();
        std::filesystem::current_path(m_Dir.Path());
        ChatRoom.ClearSessionLines(c_iSession);
        ChatRoom.ClearAllSessionUsers();
        ChatRoomView = CChatRoomView{};
        InstallChatRoomView();
        InstallBreakScreens();
        InstallBreakChat();
        ASSERT_TRUE(m_Input.Allocate(CPreGameScreen::c_iInputCapacity));
        PreGameScreen.m_pChatInput = &m_Input;
        HalfTimeScreen.m_pChatScroll = &m_HalfTimeBar;
        FullTimeScreen.m_pChatScroll = &m_FullTimeBar;
        LogIn.SetUserName(u"Ann");
        ASSERT_TRUE(Session.Start(41, u"Ann", nullptr));
    }
    void TearDown() override {
        HalfTimeScreen.Hide();
        HalfTimeScreen.m_pChatScroll = nullptr;
        FullTimeScreen.m_pChatScroll = nullptr;
        PreGameScreen.m_pChatInput = nullptr;
        QvGUI.LastKey = 0;
        Session.Reset();
        LogIn.Clear();
        ChatRoom.ClearSessionLines(c_iSession);
        BreakScreenNeighbours = SBreakScreenNeighbours{};
        ChatRoomNeighbours = SChatRoomNeighbours{};
        TextCommandNeighbours = STextCommandNeighbours{};
        ChatRoomViewNeighbours = SChatRoomViewNeighbours{};
        std::filesystem::current_path(m_Previous);
        ReleaseUIGlyphFont();
        GuiFixture::TearDown();
    }
    void Type(const char16_t* text, bool focused, uint32_t key) {
        m_Input.SetText(text);
        m_Input.HasFocus = focused;
        QvGUI.LastKey = key;
    }
    static std::u16string Line(int32_t i) { return ChatRoom.GetSessionLineText(c_iSession, i); }

    TestSupport::ScratchDir m_Dir;
    std::filesystem::path m_Previous;
    QvEditBoxInst m_Input;
    QvVertScrollBarInst m_HalfTimeBar, m_FullTimeBar;
};

// Only Enter in the focused input with text gives the line up, and empties
// the input; anything else leaves what was typed where it is.
TEST_F(BreakChatTest, TheInputGivesUpItsLineOnlyOnEnterWithFocusAndText) {
    struct SCase {
        const char* what;
        const char16_t* text;
        bool focused;
        uint32_t key;
        const char16_t* taken;
    } cases[] = {
        {"Enter, focused, text", u"well played", true, c_uEnter, u"well played"},
        {"not focused", u"well played", false, c_uEnter, u""},
        {"another key", u"well played", true, 'A', u""},
        {"nothing typed", u"", true, c_uEnter, u""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Type(c.text, c.focused, c.key);
        EXPECT_EQ(BreakScreenNeighbours.TakeEnteredChatLine(), c.taken);
        EXPECT_EQ(std::u16string(m_Input.m_pText), *c.taken ? u"" : c.text);
    }
}

// A line typed at half time goes to the game's chat session as the echo
// the pre-game shows, and no cooldown holds back the next one.
TEST_F(BreakChatTest, LinesTypedAtHalfTimeGoToTheGameChatOneAfterAnother) {
    HalfTimeScreen.Show();
    ASSERT_TRUE(m_Input.HasFocus) << "Show gives the shared input the focus";
    for (const char16_t* text : {u"first", u"second"}) {
        Type(text, true, c_uEnter);
        HalfTimeScreen.Process();
    }
    ASSERT_EQ(ChatRoom.GetNumMessagesInSession(c_iSession), 2);
    EXPECT_EQ(Line(0), u"Ann> first");
    EXPECT_EQ(Line(1), u"Ann> second");
    EXPECT_EQ(m_Input.m_iLength, 0);
    HalfTimeScreen.Hide();
    EXPECT_FALSE(m_Input.HasFocus);
}

// Every new line of the game chat, own or a peer's, scrolls both breaks'
// chat to its last four lines, where the view draws them from.
TEST_F(BreakChatTest, EachNewLineScrollsBothBreaksToTheLastFour) {
    struct SCase {
        int32_t lines, first;
    } cases[] = {{1, 0}, {4, 0}, {5, 1}, {9, 5}};
    int32_t added = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.lines);
        for (; added < c.lines; ++added) ChatRoom.AddText(c_iSession, u"Cara> hi", -1, true, true);
        EXPECT_EQ(BreakScreenNeighbours.LineCount(c_iSession), c.lines);
        EXPECT_EQ(m_HalfTimeBar.m_iFirst, c.first);
        EXPECT_EQ(m_FullTimeBar.m_iFirst, c.first);
    }
}

} // namespace
