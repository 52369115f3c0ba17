// The kick vote: opened by the request on the requester's team, answered by
// the keys 5 and 0 or by silence, decided by its initiator, and unseen by
// the player it is about.
#include "Overlay/MatchNotices/PlayerVoteOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Control/HumanControl/HumanControl.h"
#include "EnglishTable.h"
#include "Game/Game/Message/Message.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/PlayerVoteMessage/PlayerVoteMessage.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Player/PlayerAttribs.h"
#include "Team/TeamServices.h"

using OverlayTest::English;

namespace {

using CPV = CPlayerVoteOverlay;

// Plays the kick vote from the request message to its outcome, with the overlay's senders replaced
// by hooks that write into this record. A request goes through the message handler, Update then
// runs once a frame with the key pressed, and the test reads the votes sent, the names kicked and
// whether the vote is still open. The local player's place decides the role: voter, voted player
// or member of another team. A separate flag makes that player the initiator.
struct SSent {
    std::vector<std::string> votes; // "yes t p" / "no t p"
    std::vector<std::u16string> kicked;
};
// The hooks capture nothing, so they find the running test's record through this pointer.
SSent* g_pSent = nullptr;

class PlayerVoteOverlayTest : public OverlayTest::EnglishTableTest {
protected:
    void SetUp() override {
        EnglishTableTest::SetUp();
        g_pSent = &sent;
        InstallPlayerVoteOverlay();
        // Assigned after InstallPlayerVoteOverlay, so that nothing set by that call can replace
        // the recording hooks.
        PlayerVoteNeighbours.SendYesVote = [](int32_t t, int32_t p) {
            g_pSent->votes.push_back("yes " + std::to_string(t) + " " + std::to_string(p));
        };
        PlayerVoteNeighbours.SendNoVote = [](int32_t t, int32_t p) {
            g_pSent->votes.push_back("no " + std::to_string(t) + " " + std::to_string(p));
        };
        PlayerVoteNeighbours.KickPlayerByName = [](const char16_t* n) { g_pSent->kicked.push_back(n); };
        MessageServices.IsLocalUserInSelectedShirt = [] { return true; };
        // Ties the team's question about people to MultiHumanControl, so a test can make a player
        // leave with SetIsControlled.
        TeamServices.IsHumanControlled = [](int32_t t, int32_t p) { return MultiHumanControl.IsControlled(t, p); };
        PlayerVoteOverlay.Reset();
        PlayerVoteOverlay.Localise();
        GameMode = eGameMode_OnlineMatch;
        m_iState = GameState.State;
        GameState.State = eGameState_FirstHalf;
        LocalHumanControl.SetLocalPlayer(0, 1);
        // Clears the controllers first, so that the people on team 0 are exactly players 1, 2 and
        // 3: the local voter, the sender of the request and the player voted on.
        MultiHumanControl.ResetAllPlayerControllers(true);
        for (int32_t p : {1, 2, 3}) MultiHumanControl.SetIsControlled(0, p, true);
        // The %s would give itself away if the name were ever used as a format.
        PlayerAttribs.SetPlayerName(0, 3, u"Cheat %s");
    }
    void TearDown() override {
        PlayerAttribs.SetPlayerName(0, 3, u"");
        MultiHumanControl.ResetAllPlayerControllers(true);
        LocalHumanControl.SetLocalPlayer(-1, -1);
        GameState.State = m_iState;
        GameMode = eGameMode_LocalMatch;
        // The overlay is reset while its hooks are still in place; the hooks go next, and the
        // record they write to is let go after them.
        PlayerVoteOverlay.Reset();
        PlayerVoteNeighbours = SPlayerVoteNeighbours();
        MessageServices = SMessageServices();
        TeamServices.IsHumanControlled = nullptr;
        g_pSent = nullptr;
        EnglishTableTest::TearDown();
    }
    // The request of a player of `fromTeam` to vote on (team, player).
    static void Request(int32_t fromTeam, int32_t team, int32_t player) {
        CMessage::SInst inst{};
        // The sender is packed as team and player, four bits each, and is player 2 of the given
        // team. The data byte names the voted player in the same way: (0, 3) becomes 0x03.
        inst.m_iObjectID = fromTeam << 4 | 2;
        inst.m_eType = CMessage::eType_RequestVoteToKickPlayer;
        inst.m_iDataSize = 1;
        inst.m_aData[0] = uint8_t(team << 4 | player);
        ASSERT_TRUE(CPlayerVoteMessage::Process(inst));
    }
    // One Update is one frame, and the key is held for all n of them; 0 stands for no key.
    static void Frames(int32_t n, uint32_t key = 0) {
        for (int32_t i = 0; i < n; ++i) PlayerVoteOverlay.Update(key);
    }
    SSent sent;
    int32_t m_iState = 0;
};

// The 749th frame still leaves the vote open and the 750th sends the no. The numbers in "no 0 1"
// are the voter's own team and place, not those of the player voted on.
TEST_F(PlayerVoteOverlayTest, AVoterWhoSaysNothingSaysNoWhenTheTimeRunsOut) {
    Request(0, 0, 3);
    ASSERT_TRUE(PlayerVoteOverlay.IsActive());
    EXPECT_EQ(PlayerVoteOverlay.FramesLeft(), 750);
    Frames(749);
    EXPECT_TRUE(sent.votes.empty());
    EXPECT_TRUE(PlayerVoteOverlay.IsActive());
    Frames(1);
    EXPECT_EQ(sent.votes, std::vector<std::string>{"no 0 1"});
    EXPECT_FALSE(PlayerVoteOverlay.IsActive());
}

TEST_F(PlayerVoteOverlayTest, OnlyFiveAndZeroAnswerAndEitherEndsTheVoteHere) {
    // The keys are character codes: 53 is '5' and 48 is '0'. The others tried are '1', '4', Enter,
    // Escape and no key. The second round also shows that a new request can open a vote after an
    // answer has closed the last one.
    const struct {
        uint32_t key;
        const char* vote;
    } answers[] = {{53, "yes 0 1"}, {48, "no 0 1"}};
    for (const auto& a : answers) {
        sent.votes.clear();
        Request(0, 0, 3);
        for (uint32_t other : {49u, 52u, 13u, 27u, 0u}) Frames(1, other);
        EXPECT_TRUE(PlayerVoteOverlay.IsActive()) << "other keys leave it open";
        EXPECT_TRUE(sent.votes.empty());
        Frames(1, a.key);
        EXPECT_EQ(sent.votes, std::vector<std::string>{a.vote});
        EXPECT_FALSE(PlayerVoteOverlay.IsActive());
    }
}

TEST_F(PlayerVoteOverlayTest, TheVotedPlayerSeesNothingAndCannotVote) {
    LocalHumanControl.SetLocalPlayer(0, 3);
    Request(0, 0, 3);
    ASSERT_TRUE(PlayerVoteOverlay.IsActive());
    EXPECT_TRUE(PlayerVoteOverlay.Compose(0.0f).empty());
    Frames(1, 53);
    Frames(1, 48);
    // With the two key frames this makes 802, past the 750 at which a voter's silence would have
    // sent a no; the voted player sends nothing even then.
    Frames(800);
    EXPECT_TRUE(sent.votes.empty());
    // Another team's request opens nothing here.
    LocalHumanControl.SetLocalPlayer(1, 1);
    Request(0, 0, 3);
    EXPECT_FALSE(PlayerVoteOverlay.IsActive());
}

TEST_F(PlayerVoteOverlayTest, TheVotersPanelNamesThePlayerAsTextAndCountsDown) {
    Request(0, 0, 3);
    // 750 - 10 = 740 frames at 50 a second. 740 % 50 = 40 is in the countdown's lit phase, so all
    // four lines are there.
    Frames(10);
    const COverlayLines lines = PlayerVoteOverlay.Compose(0.0f);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].sText, English(u"PVOTKP"));
    EXPECT_EQ(lines[1].sText, u"15 " + English(u"PVOTSREM")) << "740 frames: 14 whole seconds and one";
    EXPECT_EQ(lines[2].sText, u"5 = " + English(u"PVOTYES") + u" 0 = " + English(u"PVOTNO"));
    EXPECT_EQ(lines[3].sText, u"Cheat %s");
    EXPECT_EQ(lines[3].fX, 664.0f + 176.0f);
    EXPECT_EQ(lines[3].fY, 37.0f);
    Frames(21); // 719: 719 % 50 = 19, the countdown's dark phase
    EXPECT_EQ(PlayerVoteOverlay.Compose(0.0f).size(), 3u);
}

TEST_F(PlayerVoteOverlayTest, AnInitiatorKicksAtTwoYesVotesAndGivesUpAtTwoNoes) {
    // The flag has to be set before the request, which then opens the vote with 1000 frames
    // instead of 750 and with the initiator's own yes already counted.
    PlayerVoteOverlay.SetInitiator(true);
    Request(0, 0, 3);
    EXPECT_EQ(PlayerVoteOverlay.FramesLeft(), 1000);
    EXPECT_EQ(PlayerVoteOverlay.YesVotes(), 1);
    Frames(5, 53);
    EXPECT_TRUE(sent.votes.empty()) << "the initiator does not vote by key";
    // One more yes makes two, which is enough to kick. The outcome also clears the initiator flag,
    // so each later part of the test sets it again.
    MessageServices.AddYesVote();
    Frames(1);
    EXPECT_EQ(sent.kicked, std::vector<std::u16string>{u"Cheat %s"});
    EXPECT_FALSE(PlayerVoteOverlay.IsActive());
    EXPECT_FALSE(PlayerVoteOverlay.IsInitiator());

    sent.kicked.clear();
    PlayerVoteOverlay.SetInitiator(true);
    Request(0, 0, 3);
    // No votes start from zero, unlike the yes votes, so two must be added.
    MessageServices.AddNoVote();
    MessageServices.AddNoVote();
    Frames(1);
    EXPECT_TRUE(sent.kicked.empty());
    EXPECT_FALSE(PlayerVoteOverlay.IsActive());
    // And runs out without a no of its own.
    PlayerVoteOverlay.SetInitiator(true);
    Request(0, 0, 3);
    Frames(1000);
    EXPECT_FALSE(PlayerVoteOverlay.IsActive());
    EXPECT_TRUE(sent.votes.empty());
}

TEST_F(PlayerVoteOverlayTest, FewerThanTwoPeopleOnTheTeamEndTheVote) {
    Request(0, 0, 3);
    // Players 1 and 3 remain, and the vote goes on: the player voted on counts as one of the two
    // people needed. When that one goes too, only the local voter is left, and the vote ends
    // without sending an answer.
    MultiHumanControl.SetIsControlled(0, 2, false);
    Frames(1);
    EXPECT_TRUE(PlayerVoteOverlay.IsActive()) << "two people left";
    MultiHumanControl.SetIsControlled(0, 3, false);
    Frames(1);
    EXPECT_FALSE(PlayerVoteOverlay.IsActive());
    EXPECT_TRUE(sent.votes.empty());
}

} // namespace
