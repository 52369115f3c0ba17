// Hand-overs of a human's control between slots of his team: who controls
// and who is the AI's after, the names and user ids that follow the human,
// the local slot and its input, the assist the new slot starts with, the
// returns of a held keeper, and the switch's block of the state record.
#include "Control/PlayerSwitch/PlayerSwitch.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "AI/Skills/Skill.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Game/Game/Participants/GamePlayer.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/Game/PenaltyShootout/PenaltyShootout.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "Game/Game/Message/Message.h"
#include "Player/Player.h"
#include "Player/PlayerAttribs.h"
#include "QvSystem/QvInput/QvInput.h"
#include "TestSupport/CompareLines.h"

namespace {

std::u16string Name(int32_t team, int32_t player) { return PlayerAttribs.PlayerName(team, player); }

// A local match in play: the local user plays team 0's player 4, a person
// from another machine team 1's player 3; every slot is named "T.P" and the
// people carry user ids 100 + the flat index, the bots -1.
class PlayerSwitchTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        ParticipantServices.SetUpHumanSlots = [](void*) {
            MultiHumanControl.SetIsControlled(1, 3, true);
            ZentroAI.ExorciseAIFromPlayer(1, 3);
        };
        StartMatch(2);
        PlayToFirstHalfInPlay();
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) {
                const std::u16string name = {char16_t(u'0' + t), u'.', char16_t(u'0' + p)};
                PlayerAttribs.SetPlayerName(t, p, name.c_str());
                PlayerAttribs.SetPlayerId(t, p, -1);
            }
        PlayerAttribs.SetPlayerId(0, 4, 104);
        PlayerAttribs.SetPlayerId(1, 3, 108);
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) MultiHumanControl.SetAllocationNumber(t, p, 5 - p);
        GameRules.AKS = 1;
    }
    void TearDown() override {
        ParticipantServices.SetUpHumanSlots = nullptr;
        MatchFixture::TearDown();
    }

    static bool IsHuman(int32_t team, int32_t player) {
        return MultiHumanControl.IsControlled(team, player) && !ZentroAI.IsPlayerAIControlled(team, player);
    }
    static bool IsBot(int32_t team, int32_t player) {
        return !MultiHumanControl.IsControlled(team, player) && ZentroAI.IsPlayerAIControlled(team, player);
    }
    static int32_t SkillType(int32_t team, int32_t player) {
        return ZentroAI.GetPlayer(team, player).GetCurrentSkillType();
    }
};

// The human's control, name and id move; the slot he leaves is the AI's.
TEST_F(PlayerSwitchTest, AHandOverMovesTheHumanAndNamesTheSlotsForWhatTheyAre) {
    struct SCase {
        const char* szName;
        int32_t iFromTeam, iFromPlayer, iToPlayer;
        const char16_t* szFromNameAfter;
        int32_t iHolderAfter;
    };
    const SCase cases[] = {
        {"to a team-mate", 0, 4, 2, u"0.2", -1},
        {"to the keeper", 0, 4, 0, u"Bot", 4},
        {"a peer's to his keeper", 1, 3, 0, u"Bot", 3},
    };
    SSnapShot start;
    TakeSnapShot(start);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        ASSERT_TRUE(RestoreSnapShot(start));
        LocalHumanControl.SetLocalPlayer(0, 4);
        const int32_t t = c.iFromTeam, from = c.iFromPlayer, to = c.iToPlayer;
        const std::u16string human = Name(t, from);
        const int32_t id = PlayerAttribs.PlayerId(t, from);
        ASSERT_TRUE(PlayerSwitch.HandOverControl(t, from, t, to));
        EXPECT_TRUE(IsHuman(t, to));
        EXPECT_TRUE(IsBot(t, from));
        EXPECT_TRUE(Players[t][to].IsActive);
        EXPECT_EQ(Name(t, to), human);
        EXPECT_EQ(Name(t, from), c.szFromNameAfter);
        EXPECT_EQ(PlayerAttribs.PlayerId(t, to), id);
        EXPECT_EQ(PlayerAttribs.PlayerId(t, from), -1);
        EXPECT_EQ(MultiHumanControl.AllocationNumber(t, from), -1);
        EXPECT_EQ(MultiHumanControl.AllocationNumber(t, to), -1);
        EXPECT_EQ(PlayerSwitch.PlayerControllingGK(t), c.iHolderAfter);
        // Only this machine's user takes the local slot with him.
        EXPECT_TRUE(LocalHumanControl.IsControlled(0, t == 0 ? to : 4));
        // He arrives running for the ball, his slot out of his hands until the
        // assist ends.
        EXPECT_EQ(SkillType(t, to), eSkillHA_InterceptBallAfterPlayerSwitch);
        EXPECT_FALSE(GameController.Inst(t, to).m_bIsHumanInControl);
    }
}

TEST_F(PlayerSwitchTest, HandingTheKeeperBackNamesHimKeeperAgain) {
    ASSERT_TRUE(PlayerSwitch.HandOverControl(0, 4, 0, 0));
    ASSERT_TRUE(PlayerSwitch.HandOverControl(0, 0, 0, 4));
    EXPECT_EQ(Name(0, 0), u"Keeper");
    EXPECT_EQ(Name(0, 4), u"0.4");
    EXPECT_EQ(PlayerAttribs.PlayerId(0, 4), 104);
    EXPECT_EQ(PlayerSwitch.PlayerControllingGK(0), -1);
    EXPECT_TRUE(IsHuman(0, 4));
    EXPECT_TRUE(IsBot(0, 0));
}

// A refused hand-over changes nothing of the match.
TEST_F(PlayerSwitchTest, HandOversAreRefusedWithoutTheRulesOrAHumanOrASecondSlotOfHisTeam) {
    struct SCase {
        const char* szName;
        bool bAks;
        int32_t iFromTeam, iFromPlayer, iToTeam, iToPlayer;
        bool bReported;
    };
    const SCase cases[] = {
        {"without the rule's switch, in play", false, 0, 4, 0, 0, false},
        {"from a computer player", true, 0, 3, 0, 0, false},
        {"to a negative player", true, 0, 4, 0, -1, true},
        {"to a negative team", true, 0, 4, -1, 0, true},
        {"to a player out of range", true, 0, 4, 0, 5, true},
        {"from a team out of range", true, 2, 4, 0, 0, true},
        {"to the same slot", true, 0, 4, 0, 4, false},
        {"to the other team", true, 0, 4, 1, 0, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        GameRules.AKS = c.bAks ? 1 : 0;
        const uint32_t crc = StateCrc();
        const int32_t asserts = iAsserts;
        EXPECT_FALSE(PlayerSwitch.HandOverControl(c.iFromTeam, c.iFromPlayer, c.iToTeam, c.iToPlayer));
        EXPECT_EQ(StateCrc(), crc);
        EXPECT_EQ(iAsserts > asserts, c.bReported);
        EXPECT_TRUE(IsHuman(0, 4));
        EXPECT_TRUE(LocalHumanControl.IsControlled(0, 4));
    }
    // The shoot-out needs no rule.
    GameRules.AKS = 0;
    GameState.State = eGameState_Penalties;
    EXPECT_TRUE(PlayerSwitch.HandOverControl(0, 4, 0, 0));
    // ... and there the keeper starts with no assist: it would take him off
    // his line to the ball on the spot.
    EXPECT_NE(SkillType(0, 0), eSkillHA_InterceptBallAfterPlayerSwitch);
}

// The local user's input goes to his new slot from the next frame on.
TEST_F(PlayerSwitchTest, TheLocalUsersInputDrivesTheNewSlotFromTheNextFrame) {
    ASSERT_TRUE(PlayerSwitch.HandOverControl(0, 4, 0, 3));
    EXPECT_TRUE(LocalHumanControl.IsControlled(0, 3));
    // The frame after the hand-over he holds Action1 (the left button) down:
    // the frame's local input sends it, due the message delay later.
    QvInput.m_MouseState.rgbButtons[0] = 0x80;
    bool pressed = false;
    for (int32_t i = 0; i <= Message.MessageDelay() + 1 && !pressed; ++i) {
        Step();
        pressed = MultiHumanControl.IsAction1Pressed(0, 3);
        EXPECT_FALSE(MultiHumanControl.IsAction1Pressed(0, 4));
    }
    QvInput.m_MouseState.rgbButtons[0] = 0;
    EXPECT_TRUE(pressed);
    // The old slot plays on as a computer player.
    StepFrames(10);
    EXPECT_TRUE(IsBot(0, 4));
    EXPECT_NE(SkillType(0, 4), eSkill_None);
}

TEST_F(PlayerSwitchTest, EveryHeldKeeperGoesBackToHisHuman) {
    ASSERT_TRUE(PlayerSwitch.HandOverControl(0, 4, 0, 0));
    ASSERT_TRUE(PlayerSwitch.HandOverControl(1, 3, 1, 0));
    // Giving them back undoes what the rule allowed at the time.
    GameRules.AKS = 0;
    PlayerSwitch.ReturnAllKeeperControl();
    for (const auto& [t, p, id] : {std::tuple{0, 4, 104}, std::tuple{1, 3, 108}}) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(IsHuman(t, p));
        EXPECT_TRUE(IsBot(t, 0));
        EXPECT_EQ(Name(t, 0), u"Keeper");
        EXPECT_EQ(PlayerAttribs.PlayerId(t, p), id);
        EXPECT_EQ(PlayerSwitch.PlayerControllingGK(t), -1);
    }
    EXPECT_TRUE(LocalHumanControl.IsControlled(0, 4));
}

// A match reset gives a held keeper back before the slots are set up again:
// the human's slot, name and id are his in the new half.
TEST_F(PlayerSwitchTest, AMatchResetGivesAHeldKeeperBack) {
    ASSERT_TRUE(PlayerSwitch.HandOverControl(0, 4, 0, 0));
    GameState.SetState_SecondHalf();
    EXPECT_TRUE(IsHuman(0, 4));
    EXPECT_FALSE(MultiHumanControl.IsControlled(0, 0));
    EXPECT_EQ(Name(0, 4), u"0.4");
    EXPECT_EQ(Name(0, 0), u"Keeper");
    EXPECT_EQ(PlayerAttribs.PlayerId(0, 4), 104);
    EXPECT_EQ(PlayerSwitch.PlayerControllingGK(0), -1);
    EXPECT_TRUE(LocalHumanControl.IsControlled(0, 4));
}

// The PlayerParted message maps a parting keeper to his human's own slot.
TEST_F(PlayerSwitchTest, AHeldKeeperThatPartsGivesTheHumanHisOwnSlotBack) {
    ASSERT_TRUE(PlayerSwitch.HandOverControl(1, 3, 1, 0));
    EXPECT_EQ(PlayerSwitch.OnPlayerParted(1, 2), 2);
    EXPECT_EQ(PlayerSwitch.OnPlayerParted(0, 0), -1);
    EXPECT_TRUE(IsHuman(1, 0));
    ASSERT_TRUE(Message.Receive(1 << 4 | 0, 0, CMessage::eType_PlayerParted, 0, nullptr));
    Message.ProcessImmediateMessages();
    // The human then parts from his own slot, which a bot takes.
    EXPECT_TRUE(IsBot(1, 3));
    EXPECT_TRUE(IsBot(1, 0));
    EXPECT_EQ(Name(1, 3), std::u16string(GamePlayer.BotName()));
    EXPECT_EQ(PlayerSwitch.PlayerControllingGK(1), -1);
    // Nobody holds the keeper now: his parting changes nothing.
    const uint32_t crc = StateCrc();
    EXPECT_EQ(PlayerSwitch.OnPlayerParted(1, 0), -1);
    EXPECT_EQ(StateCrc(), crc);
}

// The shoot-out takes the keeping team's human to his keeper for the kick
// and gives him back his slot when it is settled.
TEST_F(PlayerSwitchTest, TheShootoutHandsTheKeepingHumanToHisKeeperForTheKick) {
    ParticipantServices.SetUpHumanSlots = [](void*) {
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 1; p < 5; ++p) {
                MultiHumanControl.SetIsControlled(t, p, true);
                ZentroAI.ExorciseAIFromPlayer(t, p);
            }
    };
    GameRules.AKS = 0;
    RndSeed = 1;
    GameState.SetState_Penalties();
    using S = CPenaltyShootout;
    for (int32_t kick = 0; kick < 2; ++kick) {
        SCOPED_TRACE(kick);
        ASSERT_TRUE(StepUntil([] { return PenaltyShootout.CurrentState() == S::eState_LetStrikerTunePosition; }));
        const int32_t keeping = 1 - PenaltyShootout.CurrentKickingTeam();
        const int32_t gk = PenaltyShootout.CurrentGoalkeeper();
        const std::u16string human = {char16_t(u'0' + keeping), u'.', char16_t(u'0' + gk)};
        EXPECT_TRUE(IsHuman(keeping, 0));
        EXPECT_TRUE(IsBot(keeping, gk));
        EXPECT_EQ(Name(keeping, 0), human);
        EXPECT_EQ(Name(keeping, gk), u"Bot");
        EXPECT_EQ(PlayerSwitch.PlayerControllingGK(keeping), gk);
        ASSERT_TRUE(StepUntil([] { return PenaltyShootout.CurrentState() == S::State_Setup; }));
        EXPECT_TRUE(IsHuman(keeping, gk));
        EXPECT_FALSE(MultiHumanControl.IsControlled(keeping, 0));
        EXPECT_EQ(Name(keeping, 0), u"Keeper");
        EXPECT_EQ(Name(keeping, gk), human);
        EXPECT_EQ(PlayerSwitch.PlayerControllingGK(keeping), -1);
    }
}

// The switch's block: per team the holder and five counters, compared under
// their labels; a holder that no hand-over makes refuses the record.
TEST_F(PlayerSwitchTest, TheBlockRoundTripsAndRefusesAHolderNoHandOverMakes) {
    ASSERT_TRUE(PlayerSwitch.HandOverControl(1, 3, 1, 0));
    CRobustSnapshot s;
    s.Reset();
    PlayerSwitch.Write(s);
    EXPECT_EQ(s.NumInts(), 12);
    PlayerSwitch.Reset();
    s.ResetReadPosition();
    PlayerSwitch.Read(s);
    EXPECT_TRUE(s.IsFullyRead());
    EXPECT_EQ(PlayerSwitch.PlayerControllingGK(1), 3);
    {
        SCompareLines lines;
        s.ResetReadPosition();
        EXPECT_TRUE(PlayerSwitch.Compare(s, "   "));
        EXPECT_TRUE(lines.lines.empty());
        PlayerSwitch.ReleasePlayerControllingGK(1);
        s.ResetReadPosition();
        EXPECT_FALSE(PlayerSwitch.Compare(s, "   "));
        EXPECT_EQ(lines.lines, std::vector<std::string>{"   <CPlayerSwitch> m_iPlayerControllingGK [1] -1 != 3"});
    }

    struct SCase {
        int32_t iHolder;
        bool bRefused;
    };
    const SCase cases[] = {{-1, false}, {1, false}, {4, false}, {-2, true}, {0, true}, {5, true}, {1 << 20, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iHolder);
        CRobustSnapshot bad;
        bad.Reset();
        for (int32_t t = 0; t < 2; ++t) {
            bad.WriteInt(t == 1 ? c.iHolder : -1);
            for (int32_t p = 0; p < 5; ++p) bad.WriteInt(0);
        }
        PlayerSwitch.Reset();
        ASSERT_TRUE(PlayerSwitch.HandOverControl(0, 4, 0, 0));
        bad.ResetReadPosition();
        if (c.bRefused) {
            EXPECT_THROW(PlayerSwitch.Read(bad), std::runtime_error);
            EXPECT_EQ(PlayerSwitch.PlayerControllingGK(0), 4);
        } else {
            PlayerSwitch.Read(bad);
            EXPECT_EQ(PlayerSwitch.PlayerControllingGK(1), c.iHolder);
        }
        PlayerSwitch.HandOverControl(0, 0, 0, 4);
    }
}

// Through the whole state record: a rollback over a hand-over gives back the
// slots, names, ids and holder as they were, and a record taken and restored
// compares without a line.
TEST_F(PlayerSwitchTest, ARecordTakenBeforeAHandOverRestoresTheSlotsAsTheyWere) {
    SSnapShot before;
    TakeSnapShot(before);
    const uint32_t crc = StateCrc();
    ASSERT_TRUE(PlayerSwitch.HandOverControl(1, 3, 1, 0));
    SSnapShot held;
    TakeSnapShot(held);
    ASSERT_TRUE(RestoreSnapShot(before));
    EXPECT_EQ(StateCrc(), crc);
    EXPECT_TRUE(IsHuman(1, 3));
    EXPECT_EQ(Name(1, 3), u"1.3");
    EXPECT_EQ(PlayerSwitch.PlayerControllingGK(1), -1);
    ASSERT_TRUE(RestoreSnapShot(held));
    EXPECT_EQ(PlayerSwitch.PlayerControllingGK(1), 3);
    EXPECT_TRUE(IsHuman(1, 0));
    SCompareLines lines;
    CRobustSnapshot s;
    s.Reset();
    PlayerSwitch.Write(s);
    s.ResetReadPosition();
    EXPECT_TRUE(PlayerSwitch.Compare(s, "   "));
    EXPECT_TRUE(lines.lines.empty());
}

} // namespace
