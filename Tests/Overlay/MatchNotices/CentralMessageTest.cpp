// The central messages of an online match and the two watchdogs behind
// them: which lines a lost link, the host's ending and an empty team show,
// and when the out-of-sync count and the team-match guard act, counted by
// the match's own drawn frames on a headless match.
#include "Overlay/MatchNotices/CentralMessageOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Control/HumanControl/HumanControl.h"
#include "EnglishTable.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/NetworkIntegrity/CentralMessageWatch.h"
#include "Game/Game/Message/NetworkIntegrity/NetworkIntegrity.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Overlay/GameMenuOverlay/GameMenuOverlay.h"
#include "TestSupport/GamePeerCapture.h"

using OverlayTest::English;

namespace {

// What the installed hooks answer, and what they record: the reasons passed to DisconnectGame and
// the number of exits. An ID of -1 means that there is no such team.
struct SWorld {
    bool connected = true, host = false, inShirt = true;
    std::vector<int32_t> disconnects;
    int32_t exits = 0;
    int32_t homeId = -1, awayId = -1, ownId = -1;
};
// The hooks are lambdas without captures, so they reach the running test's world through this
// pointer. It is valid from SetUp until TearDown clears it.
SWorld* g_pWorld = nullptr;

class CentralMessageTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        OverlayTest::LoadEnglishTable();
        // Localise follows the load, so that texts the overlay fetches there come from the English
        // table.
        CentralMessageOverlay.Localise();
        g_pWorld = &world;
        MessageServices.IsGamePeerConnected = [] { return g_pWorld->connected; };
        MessageServices.DisconnectGame = [](int32_t reason) { g_pWorld->disconnects.push_back(reason); };
        MessageServices.IsLocalUserInSelectedShirt = [] { return g_pWorld->inShirt; };
        ParticipantServices.IsHost = [] { return g_pWorld->host; };
        CentralMessageNeighbours.HomeTeamID = [] { return g_pWorld->homeId; };
        CentralMessageNeighbours.AwayTeamID = [] { return g_pWorld->awayId; };
        CentralMessageNeighbours.LocalTeamID = [] { return g_pWorld->ownId; };
        CentralMessageNeighbours.ExitPreGame = [] { ++g_pWorld->exits; };
        CentralMessageWatch.Reset();
    }
    void TearDown() override {
        // The hooks are replaced by empty ones before g_pWorld becomes null, because each of them
        // dereferences it.
        MessageServices = SMessageServices();
        ParticipantServices = SParticipantServices();
        CentralMessageNeighbours = SCentralMessageNeighbours();
        GameMenuNeighbours = SGameMenuNeighbours();
        GameMenuOverlay.Reset();
        CentralMessageWatch.Reset();
        NetworkIntegrity.Reset();
        MultiHumanControl.ResetAllPlayerControllers(true);
        GameMode = eGameMode_LocalMatch;
        g_pWorld = nullptr;
        OverlayTest::ReleaseEnglishTable();
        MatchFixture::TearDown();
    }
    void GoOnline() {
        StartInFirstHalf();
        ASSERT_TRUE(TestSupport::GoOnlineInSync());
    }
    // The host's kept checksum against ours (none recorded 200 frames back: 0).
    void HostSays(uint32_t checksum) {
        // Builds the host's message by hand with the four checksum bytes as its data. As our side
        // stands at 0, HostSays(1) makes the two disagree and HostSays(0) makes them agree again.
        CMessage::SInst inst{};
        inst.m_eType = CMessage::eType_NetworkIntegrityData;
        inst.m_iDataSize = 4;
        std::memcpy(inst.m_aData, &checksum, 4);
        ASSERT_TRUE(NetworkIntegrity.Process(inst));
        // Set on each call, so that frames rendered in between do not change which of our
        // checksums is compared.
        FrameNumber = 400;
        NetworkIntegrity.Update();
    }
    // One call of Game.Render is one count for the watchdogs, which is why the tests can aim at an
    // exact frame.
    static void Render(int32_t frames) {
        for (int32_t i = 0; i < frames; ++i) Game.Render();
    }
    // Keeps the order of the lines, so a comparison also notices a text that is missing, extra or
    // out of place.
    static std::vector<std::u16string> Texts(const CCentralMessageOverlay::SFrame& f) {
        std::vector<std::u16string> texts;
        for (const SOverlayLine& l : f.lines) texts.push_back(l.sText);
        return texts;
    }

    SWorld world;
};

std::u16string Reason(const char16_t* reasonKey) {
    std::u16string s = English(u"CMODDR");
    // The 2 is the length of "%s". If the table's text had lost its conversion, find would give
    // npos and replace would throw, failing the test.
    return s.replace(s.find(u"%s"), 2, English(reasonKey));
}

TEST_F(CentralMessageTest, ALostLinkNamesItsReasonAndOnlyTechnicalCausesGetTheTwoLines) {
    // Codes 11 and 12 differ for the watchdog, by whether bots are on, but the player reads the
    // same text for both.
    const struct {
        int32_t reason;
        const char16_t* key;
        bool technical;
    } cases[] = {
        {13, u"CMODKIC", false},
        {1, u"CMODDIS", false},
        {7, u"CMODSD", false},
        {9, u"CMODLC", true},
        {11, u"CMODOOS", true},
        {12, u"CMODOOS", true},
        {0, u"CMODNON", true},
        // Beyond the table: "none", never a text past its end.
        {14, u"CMODNON", true},
        {-3, u"CMODNON", true},
        {0x7FFFFFFF, u"CMODNON", true},
    };
    for (const auto& c : cases) {
        // bConnected is left at its default, which here stands for the lost link.
        CCentralMessageOverlay::SInputs in;
        in.iDisconnectReason = c.reason;
        in.iGameState = eGameState_FirstHalf;
        const CCentralMessageOverlay::SFrame f = CentralMessageOverlay.Compose(in);
        std::vector<std::u16string> expected;
        if (c.technical) expected = {English(u"CMODTD1"), English(u"CMODTD2")};
        expected.push_back(Reason(c.key));
        expected.push_back(English(u"CMODRBP"));
        EXPECT_EQ(Texts(f), expected) << c.reason;
        EXPECT_FALSE(f.bPanel);
        for (const SOverlayLine& l : f.lines) {
            EXPECT_EQ(l.uColour, CCentralMessageOverlay::c_uRed);
            EXPECT_EQ(l.fX, 512.0f);
            EXPECT_EQ(l.fSize, 32.0f);
        }
        // The block grows upwards: the last line stays at 368 and the one before it 48 higher at
        // 320, whether there are two lines or four.
        EXPECT_EQ(f.lines.back().fY, 368.0f);
        EXPECT_EQ(f.lines[f.lines.size() - 2].fY, 320.0f);
    }
}

TEST_F(CentralMessageTest, TheHostEndingTheGameShowsThePanelAndOneWhiteLine) {
    CCentralMessageOverlay::SInputs in;
    in.bHost = in.bEndGameRequested = in.bConnected = true;
    in.iGameState = eGameState_SecondHalf;
    const CCentralMessageOverlay::SFrame f = CentralMessageOverlay.Compose(in);
    EXPECT_TRUE(f.bPanel);
    ASSERT_EQ(Texts(f), std::vector<std::u16string>{English(u"CMOTEG")});
    EXPECT_EQ(f.lines[0].uColour, 0xFFFFFFFFu);
    // A single line takes the same place as the last line of the lost link's block.
    EXPECT_EQ(f.lines[0].fY, 368.0f);
    // Connected and not ending: nothing at all.
    in.bEndGameRequested = false;
    EXPECT_TRUE(CentralMessageOverlay.Compose(in).lines.empty());
}

TEST_F(CentralMessageTest, TheEmptyTeamMessageIsForPlayersOutsideTeamMatchesAndBreaks) {
    // The first row meets the conditions and each other row breaks one of them: a team match, no
    // shirt, or a state in which play has stopped.
    const struct {
        bool teamMatch, inShirt, connected;
        int32_t state;
        bool shown;
    } cases[] = {
        {false, true, true, eGameState_FirstHalf, true},   {true, true, true, eGameState_FirstHalf, false},
        {false, false, true, eGameState_FirstHalf, false}, {false, true, true, eGameState_HalfTime, false},
        {false, true, true, eGameState_FullTime, false},   {false, true, true, eGameState_PostGame, false},
    };
    for (const auto& c : cases) {
        CCentralMessageOverlay::SInputs in;
        in.bConnected = c.connected;
        in.bTeamMatch = c.teamMatch;
        in.bLocalUserInShirt = c.inShirt;
        in.iGameState = c.state;
        // One empty side is enough for the message; team 0 keeps its default.
        in.abTeamEmpty[1] = true;
        const std::vector<std::u16string> expected =
            c.shown ? std::vector<std::u16string>{English(u"CMODTP1"), English(u"CMODTP2"), English(u"CMODRBP")}
                    : std::vector<std::u16string>{};
        EXPECT_EQ(Texts(CentralMessageOverlay.Compose(in)), expected) << c.teamMatch << c.inShirt << c.state;
    }
}

TEST_F(CentralMessageTest, ATeamIsEmptyWithoutPeopleOrWithoutPresentPlayersByTheBotsRule) {
    GoOnline();
    // Clears the controllers that starting the match may have set, so that the one person is the
    // player on team 0 set next.
    MultiHumanControl.ResetAllPlayerControllers(true);
    MultiHumanControl.SetIsControlled(0, 2, true);
    GameRules.IB = 0;
    CCentralMessageOverlay::SInputs in = CCentralMessageOverlay::Gather();
    EXPECT_FALSE(in.abTeamEmpty[0]);
    EXPECT_TRUE(in.abTeamEmpty[1]) << "no person on team 1";
    GameRules.IB = 1;
    in = CCentralMessageOverlay::Gather();
    EXPECT_FALSE(in.abTeamEmpty[1]) << "its bots are present";
    // The same setting, no bots and nobody on team 1, made the team empty above; the change of
    // state alone turns the answer round.
    GameState.State = eGameState_Penalties;
    GameRules.IB = 0;
    EXPECT_FALSE(CCentralMessageOverlay::Gather().abTeamEmpty[1]) << "not counted in the shoot-out";
}

TEST_F(CentralMessageTest, DisagreeingFramesThatHealDoNotDisconnectButOneMoreThanTheLimitDoes) {
    GoOnline();
    // The bots' rule picks the reason sent: 11 with bots on, 12 with them off.
    for (uint8_t bots : {1, 0}) {
        GameRules.IB = bots;
        world.disconnects.clear();
        HostSays(1);
        // Exactly the limit: 1800 disagreeing frames are still tolerated, and one agreeing frame
        // then takes the count back to 0.
        Render(1800);
        HostSays(0);
        Render(1);
        EXPECT_EQ(CentralMessageWatch.OutOfSyncFrames(), 0);
        EXPECT_TRUE(world.disconnects.empty()) << "1800 frames that heal";
        HostSays(1);
        // This run shows that the count really restarted. Had the first 1800 frames been kept, the
        // first frame here would already disconnect.
        Render(1800);
        EXPECT_TRUE(world.disconnects.empty());
        Render(1);
        EXPECT_EQ(world.disconnects, std::vector<int32_t>{bots ? 11 : 12}) << "the 1801st frame";
        // The checksums still disagree, but the disconnect is not sent again.
        Render(5);
        EXPECT_EQ(world.disconnects.size(), 1u);
        // Heals the match so that the second round starts from a count of 0.
        HostSays(0);
        Render(1);
    }
    // Outside online play the match's frames leave the count alone.
    HostSays(1);
    GameMode = eGameMode_LocalMatch;
    Render(3);
    EXPECT_EQ(CentralMessageWatch.OutOfSyncFrames(), 0);
}

TEST_F(CentralMessageTest, TheTeamGuardLeavesAfter500FramesWithoutAPersonOnTheUsersSide) {
    GoOnline();
    // Both IDs are set, which makes this a team match; ownId then tells which side is the user's.
    world.homeId = 10;
    world.awayId = 20;
    MultiHumanControl.ResetAllPlayerControllers(true);
    // The game menu open hides the texts, never the guard.
    GameMenuNeighbours.LastKey = [] { return uint32_t(CGameMenuOverlay::c_uKeyEscape); };
    GameMenuNeighbours.MainScreen = [] { return CGameMenuOverlay::c_iScreenLobby; };
    GameMenuNeighbours.IsGamePeerConnected = [] { return true; };
    GameMenuOverlay.Process();
    ASSERT_TRUE(GameMenuOverlay.IsShown());
    for (int32_t own : {10, 20}) {
        world.ownId = own;
        world.exits = 0;
        CentralMessageWatch.Reset();
        // This guard acts when its count reaches 500, so 499 frames are quiet. The out-of-sync
        // count differs: it has to pass its limit of 1800.
        Render(499);
        EXPECT_EQ(world.exits, 0) << own;
        Render(1);
        EXPECT_EQ(world.exits, 1) << own;
        Render(10);
        EXPECT_EQ(world.exits, 1) << "once";
    }
    // A person on the user's side (the home side: team 0) keeps the count at 0.
    world.ownId = 10;
    CentralMessageWatch.Reset();
    // Stops well short of 500, so that there is a count for the arriving person to clear.
    Render(300);
    MultiHumanControl.SetIsControlled(0, 3, true);
    Render(1);
    EXPECT_EQ(CentralMessageWatch.TeamGuardFrames(), 0);
    Render(600);
    // The 1 is left over from the loop's last round, as exits was not cleared: 600 more frames
    // with a person present added nothing.
    EXPECT_EQ(world.exits, 1);
    // Not a team match (no away team): no guard.
    MultiHumanControl.ResetAllPlayerControllers(true);
    // The user's side is empty again and 600 frames exceed the limit, so the missing away team is
    // the one thing that holds the guard back.
    world.awayId = -1;
    Render(600);
    EXPECT_EQ(CentralMessageWatch.TeamGuardFrames(), 0);
}

} // namespace
