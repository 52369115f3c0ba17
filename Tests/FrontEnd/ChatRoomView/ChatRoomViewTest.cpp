// The chat view over the real chat rooms and the real glyph font on the null
// device: how text wraps into a session's lines, what a typed line becomes,
// where lines are drawn, which participant stays selected, what sound a line
// makes.
#include "FrontEnd/ChatRoomView/ChatRoomView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "GuiFixture.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/Chat/TextCommand.h"
#include "Network/LogIn/LogIn.h"
#include "Network/Session/Session.h"
#include "Network/Teams/TeamManager.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "TestSupport/ScratchDir.h"

using namespace GuiTest;

namespace {

// The wrapping, echo and colour tests share this session; SetUp empties it, and a test that fills
// it more than once has to clear it in between.
constexpr int32_t c_iSession = ChatRoom_c_iPreGameSession;

class ChatRoomViewTest : public GuiFixture {
protected:
    // The rooms, the view, the log-in and the screen manager are globals that live across tests,
    // so each test starts by emptying the two room sessions and all member lists and by putting a
    // new view in place of the old one. The working directory is saved before it moves into the
    // scratch directory, since TearDown needs the old path to go back.
    void SetUp() override {
        GuiFixture::SetUp();
        ASSERT_TRUE(CreateUIGlyphFont()) << AllMessages();
        m_Previous = std::filesystem::current_path();
        std::filesystem::current_path(m_Dir.Path());
        InstallChatRoomView();
        for (int32_t s : {ChatRoom_c_iLobbySession, ChatRoom_c_iPreGameSession}) ChatRoom.ClearSessionLines(s);
        ChatRoom.ClearAllSessionUsers();
        ChatRoomView = CChatRoomView{};
    }
    // Undoes whatever a test may have set: the session, the log-in, the own team, the screen state
    // and the callbacks. Assigning freshly built neighbour structs drops the lambdas a test put
    // in, so none of them answers for a later test. The old working directory is restored here
    // because m_Dir is destroyed only after TearDown has run.
    void TearDown() override {
        Session.Reset();
        LogIn.Clear();
        TeamManager.SetOwnTeam(STeamDetails{});
        ChatRoomNeighbours = SChatRoomNeighbours{};
        TextCommandNeighbours = STextCommandNeighbours{};
        ChatRoomViewNeighbours = SChatRoomViewNeighbours{};
        ScreenManager.m_iMainScreen = 0;
        ScreenManager.m_iOverlay = 0;
        ScreenManager.m_bPreGame = false;
        std::filesystem::current_path(m_Previous);
        ReleaseUIGlyphFont();
        GuiFixture::TearDown();
    }

    // Copies the text of each stored line in index order, so the result stays usable after the
    // session is cleared or refilled.
    static std::vector<std::u16string> Lines(int32_t session = c_iSession) {
        std::vector<std::u16string> out;
        for (int32_t i = 0; i < ChatRoom.GetNumMessagesInSession(session); ++i)
            out.emplace_back(ChatRoom.GetSessionLineText(session, i));
        return out;
    }
    // The font instance is shared and keeps the style set last, so the 20 by 20 style is set
    // before each measurement. Without it a width would depend on whatever was drawn or measured
    // before.
    static float Width(const std::u16string& text) {
        SetUIGlyphFontStyle(20.0f, 20.0f, 0xFFFFFFFFu);
        return QvGUI.m_pFontInst->GetTextWidth(text.c_str());
    }
    // Gives the same name to the log-in and to the session. A failed assertion here leaves only
    // this helper: the test is marked as failed, but its body runs on.
    void LogInAs(const char16_t* name) {
        LogIn.SetUserName(name);
        ASSERT_TRUE(Session.Start(41, name, nullptr));
    }

    TestSupport::ScratchDir m_Dir;
    std::filesystem::path m_Previous;
};

// Each case aims at another reason for a line to end: the width inside a word, the width at a
// space, the line buffer, and the end of the text. The lines are then joined again and compared
// with the source, so a lost or doubled character fails as well.
TEST_F(ChatRoomViewTest, WrapCutsLinesAtTheWidthAtSpacesAndAtTheLineBuffer) {
    struct SCase {
        const char* name;
        std::u16string text;
        int32_t width;
    } cases[] = {
        {"one long word", std::u16string(70, u'W'), 100},
        {"words", u"the quick brown fox jumps over the lazy dog and runs far away into the hills", 120},
        {"zero-width characters", std::u16string(300, char16_t(0x200B)), 100},
        {"fits", u"short", 556},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChatRoom.ClearSessionLines(c_iSession);
        ChatRoomView.AddWrappedText(c_iSession, c.text.c_str(), c.width, -1, true);
        const std::vector<std::u16string> lines = Lines();
        ASSERT_FALSE(lines.empty());
        std::u16string joined;
        // Picks the rule to check. Text with spaces is cut at them, so each line must fit the
        // width; text without any is cut between characters, and a line may pass the width by its
        // last one.
        const bool words = c.text.find(u' ') != std::u16string::npos;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::u16string& line = lines[i];
            EXPECT_LE(line.size(), 255u);
            EXPECT_NE(line.front(), u' ');
            EXPECT_NE(line.back(), u' ') << "a space ending a line is dropped";
            const bool last = i + 1 == lines.size();
            // The last line ends because the text does, and a line of zero-width characters ends
            // because the buffer is full, so neither says anything about the width and both are
            // left out.
            if (!words && !last && Width(line) > 0.0f) {
                // Past the width by its last character only.
                EXPECT_GT(Width(line), float(c.width));
                EXPECT_LE(Width(line.substr(0, line.size() - 1)), float(c.width));
            }
            if (words) {
                EXPECT_LE(Width(line), float(c.width));
            }
            // A cut at a space drops that space, so one is put back between two lines. Text
            // without spaces is joined directly, as its cuts drop nothing.
            if (words && !joined.empty()) joined += u' ';
            joined += line;
        }
        EXPECT_EQ(joined, c.text) << "nothing lost but the spaces at the cuts";
    }
    // Reads what the last case of the loop left in the session, so "fits" has to stay last in the
    // table: its five letters make one line at width 556.
    EXPECT_EQ(Lines().size(), 1u);
}

// The measured width stays at zero and never reaches 100, so only the line length can end a line:
// 300 characters give 255 and then the remaining 45.
TEST_F(ChatRoomViewTest, ZeroWidthTextStillEndsLinesAt255Characters) {
    ChatRoomView.AddWrappedText(c_iSession, std::u16string(300, char16_t(0x200B)).c_str(), 100, -1, true);
    const std::vector<std::u16string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 255u);
    EXPECT_EQ(lines[1].size(), 45u);
}

TEST_F(ChatRoomViewTest, TypedTextIsEchoedWithTheNameAndTheTeamOnlyWhenPlain) {
    LogInAs(u"Ann");
    // The limit on an echo includes its prefix. Without a team it is 273 characters, of which
    // "Ann> " takes 5 and leaves 268 of the 400 typed; with a team it is 300, of which "[Reds]
    // Ann> " takes 12 and leaves 288.
    struct SCase {
        const char* name;
        int32_t team;
        std::u16string typed;
        std::u16string echo;
    } cases[] = {
        {"no team", -1, u"hello", u"Ann> hello"},
        {"team", 9, u"hello", u"[Reds] Ann> hello"},
        {"no team, cut", -1, std::u16string(400, u'x'), u"Ann> " + std::u16string(273 - 5, u'x')},
        {"team, cut", 9, std::u16string(400, u'x'), u"[Reds] Ann> " + std::u16string(300 - 12, u'x')},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        STeamDetails team;
        team.iTeamID = c.team;
        std::u16string teamName = u"Reds";
        std::copy(teamName.begin(), teamName.end(), team.szTeamName);
        TeamManager.SetOwnTeam(team);
        ChatRoom.ClearSessionLines(c_iSession);
        // A width of 100000 is far beyond either echo, so the width cuts nothing here and only the
        // length of a line can split the text.
        ChatRoomView.SubmitText(c_iSession, c.typed.c_str(), 100000);
        const std::vector<std::u16string> lines = Lines();
        ASSERT_FALSE(lines.empty());
        // The short cases must match exactly, blanks included, as one line. The long ones are
        // compared only without blanks below, because a cut at a blank drops it and the place of
        // the cut is not what this test is about.
        if (c.typed.size() < 10) {
            EXPECT_EQ(lines, std::vector<std::u16string>{c.echo});
        }
        // A line holds 255 characters, so a long echo is wrapped at its blanks.
        std::u16string joined, expected;
        for (const std::u16string& line : lines) joined += line;
        for (char16_t ch : c.echo)
            if (ch != u' ') expected += ch;
        std::erase(joined, u' ');
        EXPECT_EQ(joined, expected);
    }
}

// Goes through the same SubmitText as plain text, so the leading slash alone makes the difference:
// the output is stored without the "Ann>" prefix.
TEST_F(ChatRoomViewTest, ACommandGivesNoEchoButItsOutputComesWrapped) {
    LogInAs(u"Ann");
    ChatRoomView.SubmitText(c_iSession, u"/help", TextCommand_c_iWrapWidth);
    const std::vector<std::u16string> lines = Lines();
    ASSERT_FALSE(lines.empty());
    for (const std::u16string& line : lines) {
        EXPECT_EQ(line.find(u"Ann>"), std::u16string::npos);
        // The extra 20 leave room for a line that passes the width by its last character, as a cut
        // inside a word without blanks does.
        EXPECT_LE(Width(line), float(TextCommand_c_iWrapWidth) + 20.0f);
    }
    // Without a session the command layer answers locally, and nothing is echoed.
    Session.Reset();
    // The output of /help has to go first, since the next check expects "Not connected" to be the
    // only line in the session.
    ChatRoom.ClearSessionLines(c_iSession);
    ChatRoomView.SubmitText(c_iSession, u"hello", 556);
    EXPECT_EQ(Lines(), std::vector<std::u16string>{u"Not connected"});
}

TEST_F(ChatRoomViewTest, MostlyArabicLinesAreRightJustifiedAndLinesTakeTheirKindsColour) {
    // The share of Arabic letters decides the side: two of five stay left, three of five go right.
    // Digits do not count against them: the second case has 5 Arabic letters among 14 characters,
    // yet goes right, because without its 8 digits they are 5 of 6. Digits alone stay left.
    struct SCase {
        const char* name;
        std::u16string text;
        int32_t kind;
        bool right;
    } cases[] = {
        {"latin", u"hello there", 0, false},
        {"arabic with digits", u"\u0645\u0631\u062D\u0628\u0627 12345678", 1, true},
        {"digits only", u"12345", -2, false},
        {"two arabic of five", u"\u0645\u0631abc", -1, false},
        {"three arabic of five", u"\u0645\u0631\u062Dab", 2, true},
    };
    const QvGUIDialogPlace dialog{{100.0f, 200.0f}};
    // All cases go into one session in table order, so the line index passed to RenderLines below
    // is also the index of the case.
    for (const SCase& c : cases) ChatRoom.AddText(c_iSession, c.text.c_str(), c.kind, false, true);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        QvSpriteType* sprite = QvGUI.m_pFontInst->m_pSprite;
        // Emptying the sprite makes the quads found afterwards belong to this one line; it is
        // emptied again at the end of each round so that none are left over.
        sprite->m_iCount = 0;
        ChatRoomView.RenderLines(&dialog, nullptr, c_iSession, int32_t(i), 1, 18.0f, 370.0f, 20.0f, 19.0f, 556.0f);
        ASSERT_GT(sprite->m_iCount, 0);
        // Starting from reversed extremes lets the first corner set both. The dialog is at x 100
        // and the lines start 18 further in, so a left-justified line begins near 118 and a
        // right-justified one ends near 118 + 556 = 674.
        float left = 1e9f, right = -1e9f;
        for (int32_t q = 0; q < sprite->m_iCount; ++q)
            for (const QvSpriteCorner& corner : sprite->m_pQuads[q].m_aCorners) {
                left = std::min(left, corner.x);
                right = std::max(right, corner.x);
                EXPECT_EQ(corner.colour, 0xFF000000u | CChatRoomView::KindColour(cases[i].kind));
            }
        if (cases[i].right)
            EXPECT_NEAR(right, 100.0f + 18.0f + 556.0f, 4.0f);
        else
            EXPECT_NEAR(left, 100.0f + 18.0f, 4.0f);
        sprite->m_iCount = 0;
    }
}

TEST_F(ChatRoomViewTest, TheSelectionFollowsItsNameAcrossRefreshes) {
    const TeamNameAndID none;
    auto join = [&](const char16_t* name) { ChatRoom.HandleJoinRoomResponse(77, name, 5, "GB", "", none, false); };
    for (const char16_t* name : {u"Cy", u"Ann", u"Bob"}) join(name);
    ChatRoomView.RefreshParticipants(0, ChatRoom_c_iLobbySession);
    ASSERT_EQ(ChatRoomView.m_aViews[0].iCount, 3);
    // Bob's row is looked up by name, so the test does not depend on the order in which
    // RefreshParticipants puts the entries.
    int32_t bob = -1;
    for (int32_t i = 0; i < 3; ++i)
        if (std::u16string(ChatRoomView.m_aViews[0].aEntries[i].szName) == u"Bob") bob = i;
    ASSERT_GE(bob, 0);
    ChatRoomView.SelectParticipant(0, bob);

    // Another joins ahead of him: the selection moves with his name.
    join(u"Aaron");
    // The refresh rebuilds the rows and the reselection then looks for the remembered name among
    // them, so the two must run in this order. If the rows are in name order, Bob moves from row 1
    // to row 2 here.
    ChatRoomView.RefreshParticipants(0, ChatRoom_c_iLobbySession);
    ChatRoomView.ReselectParticipant(0);
    ASSERT_NE(ChatRoomView.GetSelectedParticipant(0), nullptr);
    EXPECT_EQ(std::u16string(ChatRoomView.GetSelectedParticipant(0)->szName), u"Bob");
    EXPECT_EQ(std::string(ChatRoomView.GetSelectedParticipant(0)->szCountryCode), "GB");

    // A refresh without him (the game chat's members, where he is not):
    // nobody is selected.
    ChatRoomNeighbours.CurrentGameID = [](int32_t* id) {
        *id = 88;
        return true;
    };
    // These three join under 88, the id that CurrentGameID now reports, so the pre-game session
    // lists them and not the members of 77.
    for (const char16_t* name : {u"Aaron", u"Cy", u"Ann"})
        ChatRoom.HandleJoinRoomResponse(88, name, 5, "GB", "", none, false);
    ChatRoomView.RefreshParticipants(0, ChatRoom_c_iPreGameSession);
    // The row picked at first, between 0 and 2, exists in this list too. A selection kept by
    // number would now point at somebody else; one kept by name finds nobody and becomes -1.
    ASSERT_EQ(ChatRoomView.m_aViews[0].iCount, 3);
    ChatRoomView.ReselectParticipant(0);
    EXPECT_EQ(ChatRoomView.m_aViews[0].iSelected, -1);
    EXPECT_EQ(ChatRoomView.GetSelectedParticipant(0), nullptr);
}

// Lives outside the test so that a lambda without captures can read it; each case sets it before
// asking for a sound.
bool s_bPlaying = false;

TEST_F(ChatRoomViewTest, AnIncomingLinesSoundDependsOnSessionScreenAndPlay) {
    ChatRoomViewNeighbours.IsLocalUserPlayingMatch = [] { return s_bPlaying; };
    ChatRoomViewNeighbours.BuddyChatOverlaySession = [] { return 3; };
    using S = CChatRoomView;
    // Session 1024 sounds only on the chat screen, and 1025 only before a game, whatever the main
    // screen is. 1026 stays silent even then. The low numbers are buddies: 3 is the one shown in
    // the overlay and gets the overlay's sound while that is open, 4 gets the list's sound.
    // Playing a match silences the sessions tried with it.
    struct SCase {
        int32_t session;
        int32_t screen;
        bool preGame;
        int32_t overlay;
        bool playing;
        bool first;
        S::ESound sound;
    } cases[] = {
        {1024, CScreenManager::eScreen_Chat, false, 0, false, false, S::eSound_NewChatText},
        {1024, CScreenManager::eScreen_Play, false, 0, false, false, S::eSound_None},
        {1024, CScreenManager::eScreen_Chat, false, 0, true, false, S::eSound_None},
        {1025, CScreenManager::eScreen_Play, true, 0, false, false, S::eSound_NewChatText},
        {1025, CScreenManager::eScreen_Play, true, 0, true, false, S::eSound_None},
        {1025, CScreenManager::eScreen_Chat, false, 0, false, false, S::eSound_None},
        {1026, CScreenManager::eScreen_Chat, true, 0, false, false, S::eSound_None},
        {3, CScreenManager::eScreen_Chat, false, CScreenManager::eOverlay_BuddyChatRoom, false, false,
         S::eSound_BuddyChatOverlay},
        {4, CScreenManager::eScreen_Chat, false, CScreenManager::eOverlay_BuddyChatRoom, false, true,
         S::eSound_BuddyListFirstMessage},
        {3, CScreenManager::eScreen_Chat, false, 0, false, false, S::eSound_BuddyListMessage},
        {3, CScreenManager::eScreen_Chat, false, 0, true, false, S::eSound_None},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "session " << c.session << " screen " << c.screen << " pre-game "
                                        << c.preGame << " overlay " << c.overlay << " playing " << c.playing);
        ScreenManager.m_iMainScreen = c.screen;
        ScreenManager.m_bPreGame = c.preGame;
        ScreenManager.m_iOverlay = c.overlay;
        s_bPlaying = c.playing;
        EXPECT_EQ(S::IncomingTextSound(c.session, c.first), c.sound);
    }
    // The last case has left the playing flag set, which silenced incoming lines, so these checks
    // also show that one's own line sounds during a match. Session 7 gets the overlay's sound
    // although the overlay's session is 3.
    EXPECT_EQ(S::OwnTextSound(1024), S::eSound_NewChatText);
    EXPECT_EQ(S::OwnTextSound(1025), S::eSound_NewChatText);
    EXPECT_EQ(S::OwnTextSound(7), S::eSound_BuddyChatOverlay);
}

TEST_F(ChatRoomViewTest, EveryStoredLineScrollsItsWindowToTheNewest) {
    // Static, so that the lambdas can use it without a capture. It also outlives the test, hence
    // the clearing when the test is repeated in one process.
    static std::vector<std::pair<char, int32_t>> s_Scrolls;
    s_Scrolls.clear();
    ChatRoomViewNeighbours.ScrollChatRoomLines = [](int32_t n) { s_Scrolls.push_back({'r', n}); };
    ChatRoomViewNeighbours.ScrollGameChatLines = [](int32_t n) { s_Scrolls.push_back({'g', n}); };
    ChatRoomViewNeighbours.ScrollBuddyChatLines = [](int32_t n) { s_Scrolls.push_back({'b', n}); };
    ChatRoomViewNeighbours.BuddyChatOverlaySession = [] { return 2; };
    // SetUp empties only the lobby and pre-game sessions. The two buddy sessions are emptied here,
    // because the expected number 1 stands for the first line of an empty session.
    ChatRoom.ClearSessionLines(2);
    ChatRoom.ClearSessionLines(5);
    ChatRoom.AddText(ChatRoom_c_iLobbySession, u"a", -1, true, true);
    ChatRoom.AddText(ChatRoom_c_iPreGameSession, u"b", -1, true, true);
    ChatRoom.AddText(2, u"c", -1, true, true);
    ChatRoom.AddText(5, u"d", -1, true, true); // not the buddy shown
    // Compares order and length too, so a scroll for session 5, or a second one for any line,
    // would fail.
    const std::vector<std::pair<char, int32_t>> expected = {{'r', 1}, {'g', 1}, {'b', 1}};
    EXPECT_EQ(s_Scrolls, expected);
}

} // namespace
