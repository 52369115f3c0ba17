// The in-match chat over a headless match: the column of lines, the
// ignore list, team chat, spectators' halves, the quick chat's cool-down,
// silent lines while a seek re-simulates, slots outside the tables, and the
// typed line sent through the real message pool to the game peer.
#include "Overlay/ChatText/ChatText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/WordFilter/BadWordFilter.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Message/ChatTextMessage/ChatTextMessage.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "Player/PlayerAttribs.h"
#include "Team/Team.h"
#include "TestSupport/GamePeerCapture.h"

namespace {

// State behind the fake neighbours. Tests write the flags, the slot, the key and the control,
// which the hooks read at each call. The counters and lists record what the chat asked of its
// neighbours. By default the local user is team 0, player 1, in a shirt and not spectating.
struct SWorld {
    bool bSpectating = false, bResimulating = false, bMenu = false, bInShirt = true;
    int32_t iTeam = 0, iPlayer = 1;
    uint32_t uKey = 0;
    // -1 means that no control is held.
    int32_t iControlDown = -1;
    int32_t iNewLineSounds = 0, iFailSounds = 0, iDropped = 0, iInactivityResets = 0;
    std::vector<std::u16string> aIgnored;
    std::vector<std::string> aAsserts;
    std::vector<std::u16string> aProcessed;
};
// Kept at namespace scope because the hooks are lambdas that capture nothing.
SWorld g_World;

// Reads UTF-16 text from a message, low byte first, up to a zero unit or the last full pair of
// bytes. The bytes 68 00 69 00 00 00 give "hi". Plain chat starts at offset 0, while a spectator's
// half starts at 4, after its user id.
std::u16string WideOf(const CMessage::SInst& inst, int32_t offset) {
    std::u16string out;
    for (int32_t i = offset; i + 1 < inst.m_iDataSize; i += 2) {
        const char16_t c = char16_t(inst.m_aData[i] | inst.m_aData[i + 1] << 8);
        if (!c) break;
        out += c;
    }
    return out;
}

class ChatTextTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartMatch();
        // Starts from default values before the hooks go in. As they look at this object on every
        // call, a test changes their answers by setting a field and need not install them again.
        g_World = SWorld{};
        SetGameAssertSink([](const char* text, void*) { g_World.aAsserts.push_back(text); }, nullptr);
        SChatTextNeighbours& n = ChatTextNeighbours;
        n.IsIgnored = [](const char16_t* name) {
            for (const std::u16string& i : g_World.aIgnored)
                if (i == name) return true;
            return false;
        };
        n.IsSpectating = [] { return g_World.bSpectating; };
        n.IsInSelectedShirt = [] { return g_World.bInShirt; };
        n.IsGameMenuOpen = [] { return g_World.bMenu; };
        n.IsResimulating = [] { return g_World.bResimulating; };
        n.LocalTeam = [] { return g_World.iTeam; };
        n.LocalPlayer = [] { return g_World.iPlayer; };
        n.LastKey = [] { return g_World.uKey; };
        n.ClearLastKey = [] { g_World.uKey = 0; };
        n.IsControlDown = [](int32_t control) { return control == g_World.iControlDown; };
        // Stands in for the chat commands: a text starting with a slash is used up and yields
        // nothing to send, and other text comes back unchanged.
        n.ProcessText = [](const char16_t* text) -> std::optional<std::u16string> {
            g_World.aProcessed.push_back(text);
            if (text[0] == u'/') return std::nullopt;
            return std::u16string(text);
        };
        n.LogInPlayerID = [] { return 77; };
        n.LogInUserName = [] { return u"watcher"; };
        n.DropTypedCharacter = [] { ++g_World.iDropped; };
        n.ResetInactivity = [] { ++g_World.iInactivityResets; };
        n.PlayNewLineSound = [] { ++g_World.iNewLineSounds; };
        n.PlayFailSound = [] { ++g_World.iFailSounds; };
        // Chat messages that the dispatcher applies are led back into the overlay under test, so a
        // received message ends up as a line in the column.
        MessageServices.AddChatText = [](int32_t team, int32_t player, const char16_t* text, bool teamOnly) {
            ChatText.AddChatText(team, player, text, teamOnly);
        };
        MessageServices.SetSpectatorName = [](int32_t id, const char16_t* s) { ChatText.AddSpectatorName(id, s); };
        MessageServices.SetSpectatorText = [](int32_t id, const char16_t* s) { ChatText.AddSpectatorText(id, s); };
        // Reads the same flag as the chat's own hook, so the two cannot disagree about who is
        // spectating.
        ParticipantServices.IsSpectating = [] { return g_World.bSpectating; };
        TestSupport::CaptureSentToGamePeer(sent);
        // The expected lines rely on these names: Ann is the local user at team 0, player 1, and
        // Bob plays for the other team.
        PlayerAttribs.SetPlayerName(0, 1, u"Ann");
        PlayerAttribs.SetPlayerName(1, 2, u"Bob");
        LocalHumanControl.SetLocalPlayer(0, 1);
        ChatText.Reset();
        ChatText.AllowSpectatorChat(true);
        for (int32_t i = 0; i < CChatText::c_iNumLines; ++i) ChatText.Update(); // the old column expires
        ChatText.Reset();
        // Loading the quick chat phrases changes this global, so a copy is kept for TearDown.
        m_aSavedPhrases = ChatTextSettings;
    }
    void TearDown() override {
        ChatTextSettings = m_aSavedPhrases;
        ChatText.Reset();
        ChatTextNeighbours = SChatTextNeighbours();
        MessageServices = SMessageServices();
        ParticipantServices = SParticipantServices();
        // The capture points at a vector owned by this fixture, so the pointer must be dropped
        // before the fixture is destroyed.
        TestSupport::g_pSentToGamePeer = nullptr;
        // Some tests go online, so the mode is set back to a local match before the base class
        // tears down.
        GameMode = eGameMode_LocalMatch;
        MatchFixture::TearDown();
    }
    // The shown lines, oldest slot first; an expired slot reads empty.
    std::vector<std::u16string> Column() const {
        // The result has one entry per slot, so an index here is also the slot's index. The frames
        // left decide whether a line counts as shown, as an expired slot may still hold its text.
        std::vector<std::u16string> out;
        for (int32_t i = 0; i < CChatText::c_iNumLines; ++i) {
            const CChatText::SLine& l = ChatText.Line(i);
            out.push_back(l.iFramesLeft > 0 ? std::u16string(l.szText) : std::u16string());
        }
        return out;
    }
    // New lines enter at the last slot and push the others towards the front. An empty result
    // means that nothing has entered since the reset or that the last line has expired.
    std::u16string Newest() const { return Column().back(); }
    // Feeds a message in as if it had been received, then dispatches it at once. The payload is an
    // optional four-byte id, the text as UTF-16 with the low byte first, and a two-byte
    // terminator, so "go" becomes 67 00 6F 00 00 00. An id of -2 means that no id is written.
    void Apply(int32_t obj, int32_t type, const std::u16string& text, int32_t id = -2) {
        std::vector<uint8_t> data;
        if (id != -2)
            for (int32_t b = 0; b < 4; ++b) data.push_back(uint8_t(uint32_t(id) >> (8 * b)));
        for (char16_t c : text) data.push_back(uint8_t(c)), data.push_back(uint8_t(c >> 8));
        data.push_back(0), data.push_back(0);
        ASSERT_TRUE(Message.Receive(obj, 0, type, (int32_t)data.size(), data.data()));
        Message.ProcessImmediateMessages();
    }

    std::vector<CMessage::SInst> sent;
    SChatTextSettings m_aSavedPhrases;
};

TEST_F(ChatTextTest, TheThirteenthLinePushesTheOldestOutAndSlotsStayInPlace) {
    // Thirteen lines, "ma" to "mm", go into twelve slots, which leaves "mb" in slot 0 and "mm" in
    // slot 11.
    for (int32_t i = 0; i < 13; ++i) {
        const std::u16string said = u"m" + std::u16string(1, char16_t(u'a' + i));
        ChatText.AddChatText(0, 1, said.c_str(), false);
    }
    std::vector<std::u16string> column = Column();
    EXPECT_EQ(column.front(), u"Ann> mb") << "the first line fell out";
    EXPECT_EQ(column.back(), u"Ann> mm");
    EXPECT_EQ(ChatText.Line(11).uTextColour, CChatText::c_uChatColour);
    EXPECT_EQ(ChatText.Line(11).uShadowColour, CChatText::c_uBlack);
    EXPECT_EQ(g_World.iNewLineSounds, 13);

    // An older line expires first; the newer one keeps its slot.
    ChatText.Reset();
    ChatText.AddChatText(0, 1, u"old", false);
    // The newer line arrives 100 frames after the older one. When c_iLineFrames updates have
    // passed in all, the older line has run out and the newer has 100 left, which the last loop
    // uses up.
    for (int32_t f = 0; f < 100; ++f) ChatText.Update();
    ChatText.AddChatText(1, 2, u"new", false);
    for (int32_t f = 0; f < CChatText::c_iLineFrames - 100; ++f) ChatText.Update();
    column = Column();
    // The arrival of the newer line had pushed the older one from slot 11 to slot 10.
    EXPECT_EQ(column[10], u"") << "the older line is gone";
    EXPECT_EQ(column[11], u"Bob> new") << "and the newer did not move up";
    for (int32_t f = 0; f < 100; ++f) ChatText.Update();
    EXPECT_EQ(Newest(), u"");
}

TEST_F(ChatTextTest, WhatALineShowsOfItsSenderAndText) {
    struct Case {
        const char* name;
        int32_t team, player;
        std::u16string text;
        bool teamChat;
        std::u16string shown; // empty: no line
        bool sound;
    };
    g_World.aIgnored = {u"Bob"};
    const std::u16string longText(60, u'x');
    const Case cases[] = {
        {"an ordinary line", 0, 1, u"hi", false, u"Ann> hi", true},
        {"an ignored sender is silent", 1, 2, u"hi", false, u"", false},
        {"cut to 40 characters", 0, 1, longText, false, u"Ann> " + std::u16string(40, u'x'), true},
        {"a text that is a format is drawn as it stands", 0, 1, u"%s%n%d", false, u"Ann> %s%n%d", true},
        {"a listed word is masked", 0, 1, u"you gronk", false, u"Ann> you g****", true},
    };
    // The list as the overlay's set-up reads it: UTF-16 with its mark.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ChatTextTestWords";
    std::filesystem::create_directories(folder);
    {
        // Binary mode keeps the newline's bytes as written. The length of 14 is given because the
        // text contains zero bytes: 2 for the mark and 12 for the six characters. The enclosing
        // block closes the file before the filter reads it.
        std::ofstream out(folder / "badwords.txt", std::ios::binary);
        for (char c : std::string("\xFF\xFEg\0r\0o\0n\0k\0\n\0", 14)) out.put(c);
    }
    TheBadWordFilter.Clear();
    // Initialize returns null on success.
    ASSERT_EQ(TheBadWordFilter.Initialize(folder.string().c_str()), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, a row that expects no line would find the one left by the row before.
        ChatText.Reset();
        g_World.iNewLineSounds = 0;
        ChatText.AddChatText(c.team, c.player, c.text.c_str(), c.teamChat);
        EXPECT_EQ(Newest(), c.shown);
        EXPECT_EQ(g_World.iNewLineSounds, c.sound ? 1 : 0);
    }
    TheBadWordFilter.Clear();
    // Team chat takes the local team's outfield kit.
    ChatText.AddChatText(0, 1, u"us", true);
    EXPECT_EQ(ChatText.Line(11).uTextColour, Team.MainColour(0, CTeam::eKitType_Outfield));
    EXPECT_EQ(ChatText.Line(11).uShadowColour, Team.PatternColour(0, CTeam::eKitType_Outfield));
    // A join notice: quoted name, white on black.
    ChatText.AddPlayerText(1, 2, u"has joined");
    EXPECT_EQ(Newest(), u"'Bob' has joined");
    EXPECT_EQ(ChatText.Line(11).uTextColour, CChatText::c_uWhite);
}

// Through the dispatcher: team chat reaches only its own team, never a
// spectator; a line whose slot lies outside the tables is reported and dropped.
TEST_F(ChatTextTest, TheDispatcherShowsTeamChatToItsTeamOnlyAndDropsSlotsOutOfRange) {
    struct Case {
        const char* name;
        int32_t obj, type;
        bool spectating;
        std::u16string shown;
    };
    // The local team is 0 in every row. The last row sends team 0's own chat, so spectating is the
    // only reason for it to be hidden.
    const Case cases[] = {
        {"chat of the other team", MakeObjectID(1, 2), CMessage::eType_ChatText, false, u"Bob> go"},
        {"own team's team chat", MakeObjectID(0, 1), CMessage::eType_TeamChatText, false, u"Ann> go"},
        {"other team's team chat", MakeObjectID(1, 2), CMessage::eType_TeamChatText, false, u""},
        {"team chat to a spectator", MakeObjectID(0, 1), CMessage::eType_TeamChatText, true, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChatText.Reset();
        g_World.bSpectating = c.spectating;
        Apply(c.obj, c.type, u"go");
        EXPECT_EQ(Newest(), c.shown);
    }
    g_World.bSpectating = false;

    ChatText.Reset();
    g_World.aAsserts.clear();
    g_World.iNewLineSounds = 0;
    // The three calls go past the upper team bound, past the player bound and below zero. Each
    // must raise one assert and leave both the column and the sound count untouched.
    ChatText.AddChatText(2, 1, u"x", false);
    ChatText.AddChatText(0, 7, u"x", false);
    ChatText.AddPlayerText(-1, 0, u"x");
    EXPECT_EQ(Newest(), u"");
    EXPECT_EQ(g_World.iNewLineSounds, 0);
    ASSERT_EQ(g_World.aAsserts.size(), 3u);
    // Looks for a part of the text, so the sink may receive more around it.
    EXPECT_NE(g_World.aAsserts[0].find("[CChatText::AddChatText] iTeam = 2 out of range!"), std::string::npos);
    EXPECT_NE(g_World.aAsserts[1].find("[CChatText::AddChatText] iPlayer = 7 out of range!"), std::string::npos);
    EXPECT_NE(g_World.aAsserts[2].find("[CChatText::AddPlayerText] iTeam = -1 out of range!"), std::string::npos);
}

TEST_F(ChatTextTest, SpectatorHalvesMeetByUserIdInEitherOrder) {
    // The text half first: it waits for its name.
    ChatText.AddSpectatorText(5, u"nice goal");
    EXPECT_EQ(Newest(), u"");
    // User 9's name takes the second record while user 5's text waits in the first. The next name
    // matches that first record, which completes the line and frees the record without moving the
    // second.
    ChatText.AddSpectatorName(9, u"Other");
    ChatText.AddSpectatorName(5, u"Eve");
    EXPECT_EQ(Newest(), u"Eve> nice goal");
    EXPECT_EQ(ChatText.Line(11).uTextColour, CChatText::c_uSpectatorColour);
    EXPECT_EQ(ChatText.Half(0).iUserId, -1) << "the matched record is freed";
    EXPECT_EQ(ChatText.Half(1).iUserId, 9) << "the other spectator's half still waits";

    // Names are cut to 16, texts to 38; players see spectators only by the setting.
    ChatText.Reset();
    ChatText.AddSpectatorName(3, std::u16string(30, u'n').c_str());
    ChatText.AddSpectatorText(3, std::u16string(50, u't').c_str());
    // The line has 16 + 2 + 38 = 56 characters, so the cut at 57 leaves it whole.
    EXPECT_EQ(Newest(), (std::u16string(16, u'n') + u"> " + std::u16string(38, u't')).substr(0, 57));
    ChatText.Reset();
    // With the setting off, a player gets no line and no record is left waiting. A spectator sees
    // the same pair even though the setting stays off.
    ChatText.AllowSpectatorChat(false);
    ChatText.AddSpectatorName(3, u"Eve");
    ChatText.AddSpectatorText(3, u"hidden");
    EXPECT_EQ(Newest(), u"");
    EXPECT_EQ(ChatText.Half(0).iUserId, -1);
    g_World.bSpectating = true;
    ChatText.AddSpectatorName(3, u"Eve");
    ChatText.AddSpectatorText(3, u"shown");
    EXPECT_EQ(Newest(), u"Eve> shown");

    // Eight waiting halves fill the table; a ninth is dropped.
    ChatText.Reset();
    // Ids 0 to 7 fill the records in order and id 8 finds none free. Its text then has no name to
    // meet, so no line appears.
    for (int32_t id = 0; id < 9; ++id) ChatText.AddSpectatorName(id, u"x");
    for (int32_t i = 0; i < CChatText::c_iNumHalves; ++i) EXPECT_EQ(ChatText.Half(i).iUserId, i);
    ChatText.AddSpectatorText(8, u"lost");
    EXPECT_EQ(Newest(), u"");
}

TEST_F(ChatTextTest, LinesMadeWhileASeekResimulatesAreSilent) {
    g_World.bResimulating = true;
    ChatText.AddChatText(0, 1, u"a", false);
    ChatText.AddPlayerText(0, 1, u"left");
    ChatText.AddSpectatorName(4, u"Eve");
    ChatText.AddSpectatorText(4, u"b");
    // Three lines were added, so the first has moved to slot 9 and the spectator's is in slot 11.
    // They are shown as usual and only the sound is held back.
    EXPECT_EQ(Column()[9], u"Ann> a");
    EXPECT_EQ(Newest(), u"Eve> b");
    EXPECT_EQ(g_World.iNewLineSounds, 0);
}

TEST_F(ChatTextTest, AQuickChatPhraseWithinTheCoolDownIsRefusedWithTheNotice) {
    ASSERT_TRUE(TestSupport::GoOnlineInSync());
    GameState.State = eGameState_FirstHalf;
    // One key gets a text of its own, so that the first phrase can be recognised in the message
    // sent.
    ChatTextNeighbours.FindText = [](const char16_t* key) -> const char16_t* {
        return std::u16string(key) == u"DCPTATT" ? u"Attack!" : u"phrase";
    };
    ChatText.LoadQuickChatPhrases();
    EXPECT_TRUE(ChatTextSettings.m_aPhrases[0].bIsTeamChatOnly);
    EXPECT_FALSE(ChatTextSettings.m_aPhrases[4].bIsTeamChatOnly);
    // Drops whatever going online may have sent, so the counts below cover the quick chat alone.
    sent.clear();
    g_World.uKey = CChatText::c_uKeyF1;
    ChatText.Update();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].m_eType, CMessage::eType_TeamChatText) << "F1's phrase is team only";
    EXPECT_EQ(WideOf(sent[0], 0), u"Attack!");
    // The full value is still there after the sending Update, so the count starts to fall with the
    // next frame.
    EXPECT_EQ(ChatText.CoolDown(), CChatText::c_iCoolDownFrames);
    // Twenty of the 50 frames pass, so the second press comes while the cool-down is still
    // running.
    for (int32_t f = 0; f < 20; ++f) {
        g_World.uKey = 0;
        ChatText.Update();
    }
    g_World.uKey = CChatText::c_uKeyF1;
    ChatText.Update();
    EXPECT_EQ(sent.size(), 1u) << "the second press within 50 frames sends nothing";
    EXPECT_EQ(g_World.iFailSounds, 1);
    // The notice is set and counted down once in the same Update, which leaves 9 of its 10 frames
    // for the loop below.
    EXPECT_EQ(ChatText.TooSoonFrames(), CChatText::c_iTooSoonFrames - 1) << "shown from this frame";
    g_World.uKey = 0;
    for (int32_t f = 0; f < 9; ++f) ChatText.Update();
    EXPECT_EQ(ChatText.TooSoonFrames(), 0) << "the notice lasts 10 frames";
    // Since the first phrase, 20 + 1 + 9 + 30 = 60 updates have run, which is past the 50 of the
    // cool-down.
    for (int32_t f = 0; f < 30; ++f) ChatText.Update();
    // Four keys after F1 selects phrase 4, which was found above not to be team only, so it goes
    // out as ordinary chat.
    g_World.uKey = CChatText::c_uKeyF1 + 4;
    ChatText.Update();
    ASSERT_EQ(sent.size(), 2u) << "after the cool-down the next phrase goes";
    EXPECT_EQ(sent[1].m_eType, CMessage::eType_ChatText);
}

// Enter's text goes through the chat commands and out through the real
// message pool: the slot's ChatText or TeamChatText, or a spectator's halves.
TEST_F(ChatTextTest, EnterSendsTheTypedLineThroughTheMessagePool) {
    ASSERT_TRUE(TestSupport::GoOnlineInSync());
    // The box stays shut before the game, as the end of this test shows, so the match has to be in
    // a playing phase.
    GameState.State = eGameState_FirstHalf;
    // Each row names the control that opens the box, the line typed and the message types
    // expected, in the order they are sent.
    struct Case {
        const char* name;
        int32_t control;
        bool spectating;
        std::u16string typed;
        std::vector<int32_t> types;
        CChatText::EFocus focus;
    };
    const Case cases[] = {
        {"chat", CChatText::c_iControlChat, false, u"hello", {CMessage::eType_ChatText}, CChatText::eFocus_Player},
        {"team chat",
         CChatText::c_iControlTeamChat,
         false,
         u"hello",
         {CMessage::eType_TeamChatText},
         CChatText::eFocus_Player},
        {"a command sends nothing", CChatText::c_iControlChat, false, u"/ignore Bob", {}, CChatText::eFocus_Player},
        {"a spectator's halves",
         CChatText::c_iControlChat,
         true,
         u"hello",
         {CMessage::eType_SpectatorChatText_SpectatorName, CMessage::eType_SpectatorChatText_SpectatorText},
         CChatText::eFocus_Spectator},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_World.bSpectating = c.spectating;
        g_World.iDropped = 0;
        g_World.iControlDown = c.control;
        ChatText.Update();
        // The control is held for a single Update, so that the later one, which handles Escape,
        // does not see it pressed again.
        g_World.iControlDown = -1;
        EXPECT_EQ(ChatText.Focus(), c.focus);
        EXPECT_EQ(g_World.iDropped, 1) << "the opening key's character is dropped";
        sent.clear();
        // The text is handed over directly, with no Enter key simulated, and passes through the
        // ProcessText hook. That hook returns nothing for "/ignore Bob", so no message follows.
        ChatText.Submit(ChatText.Focus(), c.typed.c_str());
        // Has to stop the test on a mismatch, because the checks below index into the sent
        // messages.
        ASSERT_EQ(sent.size(), c.types.size());
        for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i].m_eType, c.types[i]);
        if (!c.spectating && !sent.empty()) {
            EXPECT_EQ(sent[0].m_iObjectID, MakeObjectID(0, 1));
            EXPECT_EQ(WideOf(sent[0], 0), u"hello");
        }
        if (c.spectating) {
            EXPECT_EQ(WideOf(sent[0], 4), u"watcher");
            // The id is stored low byte first, and 77 fits in one byte, so the first byte is
            // enough to tell it.
            EXPECT_EQ(sent[1].m_aData[0], 77) << "both halves bear the log-in id";
            EXPECT_EQ(WideOf(sent[1], 4), u"hello");
        }
        // Closes the box so that the next row starts without focus. The key reads 0 afterwards
        // because the chat calls the ClearLastKey hook.
        g_World.uKey = CChatText::c_uKeyEscape;
        ChatText.Update();
        EXPECT_EQ(ChatText.Focus(), CChatText::eFocus_None);
        EXPECT_EQ(g_World.uKey, 0u) << "Escape is taken";
    }
    // The menu open or the pre-game phase: no box opens.
    g_World.bSpectating = false;
    // The control stays held through both checks. The menu blocks the first, and it is closed
    // again before the second, so that the phase alone is what keeps the box shut there.
    g_World.iControlDown = CChatText::c_iControlChat;
    g_World.bMenu = true;
    ChatText.Update();
    EXPECT_EQ(ChatText.Focus(), CChatText::eFocus_None);
    g_World.bMenu = false;
    GameState.State = eGameState_PreGame;
    ChatText.Update();
    EXPECT_EQ(ChatText.Focus(), CChatText::eFocus_None);
}

} // namespace
