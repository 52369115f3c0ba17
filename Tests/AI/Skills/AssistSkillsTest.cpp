// The human-assist skills on a human's player in a match: when each ends and
// how (stopped, turned to the aim, handed back with the placeholder), the
// intercept level while he runs, the move-to point under the aim, what the
// placeholder gives way to, the draws they take, and their records.
#include "AI/PlaySkills/AssistSkills.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "AI/Skills/SkillPool.h"
#include "AI/Steering/Steering.h"
#include "AI/TeamAI/TeamAI.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "PlayerRecords/PlayerStats.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "SkillTestSupport.h"
#include "TestSupport/RandomDraws.h"

namespace {

using namespace SkillTestSupport;

constexpr int32_t T = 0, P = 2; // the human's slot

// A first-half match in play with the ball loose and still; team 0's player 2
// is a human's, everybody else the AI's with no rules to hand out skills.
// The frames are the game controller's, which plays an assisted human slot.
class AssistSkillsTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartInFirstHalf();
        for (int32_t t = 0; t < 2; ++t) ZentroAI.GetTeam(t).SetRuleBase(nullptr);
        GamePlayState.SetState(eGamePlay_InPlay);
        // Team 0 stands at x -2000 and team 1 at 2000, with y from -1000 to 1000 in steps of 500.
        // The human's player is then moved out of his line.
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) Place(t, p, t == 0 ? -2000.0f : 2000.0f, -1000.0f + 500.0f * p);
        Place(T, P, -1000.0f, 0.0f);
        // From his place at (-1000, 0) the ball is 2000 away in x and 1500 in y, so 2500 in all.
        // That is far enough that he doesn't win it by chance within the frames a test plays.
        LooseBallAt({1000.0f, 1500.0f, 0.0f});
        ZentroAI.SetPlayerToBeHumanControlled(T, P, false);
        // The turn to the aim must still be open when an assist closes. Were he facing it already,
        // the skill could finish before the tests see the closing step.
        PlayerAnim.SetFacingAngle(T, P, 3.0f); // away from wherever the aim looks
    }
    // A new match for the next case of a table.
    void Fresh() {
        // Runs the fixture's own pair by hand inside the test body. The calls stay balanced,
        // because gtest's SetUp came before and its TearDown follows. Skill pointers from before
        // this call belong to the old match and must not be used afterwards.
        TearDown();
        SetUp();
    }
    static void Place(int32_t t, int32_t p, float x, float y) {
        // Position and target are set together and the state says he has arrived, so no earlier
        // run carries on from the new place.
        CPlayerAnim::SInst& inst = PlayerAnim.Inst(t, p);
        inst.Pos() = inst.TargetPos = {x, y, 0.0f};
        inst.State = CPlayerAnim::eState_TargetPosReached;
    }
    static void LooseBallAt(const QvVec3& pos) {
        Ball.SetPos(pos);
        Ball.SetAnimated(false);
        // A loose ball still names a team, here the opponents. What makes it loose is the -1 for
        // both players and the ball not being animated.
        PlayerAction.m_iTeamWithBall = 1;
        PlayerAction.m_iActionPlayer = -1;
        PlayerAction.m_iPlayerWithBall = -1;
    }
    // A player carries the ball at the point.
    static void CarriedBy(int32_t t, int32_t p, const QvVec3& pos) {
        Ball.SetPos(pos);
        // The ball's animated flag and the owner fields are changed together, the counterpart of
        // LooseBallAt, so that the assists see one consistent holder.
        Ball.SetAnimated(true);
        PlayerAction.m_iTeamWithBall = t;
        PlayerAction.m_iActionPlayer = p;
        PlayerAction.m_iPlayerWithBall = p;
    }
    static CTeamPlayer& Human() { return ZentroAI.GetPlayer(T, P); }
    static ISkill* Current() { return Human().GetCurrentSkill(); }
    static bool InControl() { return GameController.Inst(T, P).m_bIsHumanInControl; }
    // The skill of the type offered to the human's player; null when he did
    // not take it.
    template <class Skill = ISkill>
    static Skill* Offer(int32_t type) {
        // Null means either that the pool had no such skill or that the running one did not give
        // way. AssignSkill may turn an offer down, so the test is whether the player now runs this
        // very object. The cast relies on the caller naming the class that belongs to the type.
        ISkill* skill = CSkillPool::GetInstance().AcquireSkill(type);
        if (!skill) return nullptr;
        Human().AssignSkill(skill);
        return Current() == skill ? static_cast<Skill*>(skill) : nullptr;
    }
    static void Frames(int32_t n) {
        // Only the game controller is updated, not the whole match as with the fixture's Step.
        // Tests therefore turn and move the player themselves, with FaceTheAim and Place.
        for (int32_t i = 0; i < n; ++i) GameController.Update();
    }
    static QvVec3 AimTarget() {
        QvVec3 target;
        AimWidget.TargetPos(T, P, target);
        // The height is dropped, since the targets it is compared with lie on the ground.
        return {target.x, target.y, 0.0f};
    }
    // He has stopped and his turn goes to the aim widget's facing.
    static void ExpectStoppedTurningToTheAim() {
        EXPECT_EQ(PlayerAnim.State(T, P), CPlayerAnim::eState_TargetPosReached);
        EXPECT_EQ(PlayerAnim.Inst(T, P).DesiredFacingAngle, AimWidget.FacingAngle(T, P));
    }
    // Jumps to the angle the skill has asked for, so it makes sense only after the closing step
    // has set that angle.
    static void FaceTheAim() { PlayerAnim.SetFacingAngle(T, P, PlayerAnim.Inst(T, P).DesiredFacingAngle); }
    // After the skill finished: the human has his player back, with the
    // placeholder in place of the assist.
    static void ExpectHandedBack() {
        // The hand-back takes one more frame after the skill has finished: the controller then
        // returns the slot to the human.
        Frames(1);
        EXPECT_TRUE(InControl());
        EXPECT_EQ(Human().GetCurrentSkillType(), eSkillHA_DummySkill);
    }
    // The closing step under way: he stands turning to the aim, and the skill
    // finishes once he faces it; then the human has him back.
    static void ExpectClosesFacingTheAim(const ISkill* skill) {
        // Call this only when the player has already stopped, which for the move-to is one frame
        // after the closing flag is set. The skill's finished flag is read before the hand-back,
        // because the placeholder then replaces the skill.
        ExpectStoppedTurningToTheAim();
        EXPECT_FALSE(skill->m_bIsFinished);
        FaceTheAim();
        Frames(1);
        EXPECT_TRUE(skill->m_bIsFinished);
        ExpectHandedBack();
    }
};

TEST_F(AssistSkillsTest, HeldAction2OffersTheInterceptionAndReleasingItHandsThePlayerBackTurnedToTheAim) {
    // The controller's own offer: Action2 held for four frames.
    MultiHumanControl.SetIsAction2Pressed(T, P, true);
    Frames(4);
    ASSERT_EQ(Human().GetCurrentSkillType(), eSkillHA_InterceptBall);
    auto* skill = static_cast<CSkillHA_InterceptBall*>(Current());
    EXPECT_FALSE(InControl());
    EXPECT_EQ(AimWidget.Inst(T, P).m_eStatus, CAimWidget::eStatus_LockedOntoBall);
    Frames(3);
    EXPECT_FALSE(skill->m_bAlignToAimWidgetAndTerminate);
    // The frame that offered the skill does not count: four frames of holding bring it in, and the
    // three after that are the ones used.
    EXPECT_EQ(skill->m_iTimeUsedSoFar, 3);
    EXPECT_NE(PlayerAnim.State(T, P), CPlayerAnim::eState_TargetPosReached); // running

    MultiHumanControl.SetIsAction2Pressed(T, P, false);
    // Releasing the button closes the interception in the very next frame, and he stops in that
    // same frame.
    Frames(1);
    EXPECT_TRUE(skill->m_bAlignToAimWidgetAndTerminate);
    ExpectStoppedTurningToTheAim();
    Frames(2);
    EXPECT_FALSE(skill->m_bIsFinished); // not yet facing the aim
    EXPECT_FALSE(InControl());
    FaceTheAim();
    Frames(1);
    EXPECT_TRUE(skill->m_bIsFinished);
    ExpectHandedBack();
    // The lock on the ball lasts as long as the assist and is gone once the human has his player
    // back.
    EXPECT_EQ(AimWidget.Inst(T, P).m_eStatus, CAimWidget::eStatus_Free);
}

// The plain interception closes when Action2 is released or he wins the ball, and carries on while
// an opponent has it. The one after a switch ignores the release and closes as soon as either side
// controls the ball.
TEST_F(AssistSkillsTest, EachInterceptionAssistClosesOnItsOwnSignal) {
    enum EBall { eLoose, eOpponentHasIt, eHeHasIt };
    struct SCase {
        const char* szName;
        int32_t iType;
        bool bAction2Held;
        EBall eBall;
        bool bCloses;
        // Once he faces the aim: Action2 still held without the ball keeps
        // the kick open.
        bool bFinishesWhenFacing;
    };
    const SCase cases[] = {
        {"holding Action2, ball loose", eSkillHA_InterceptBall, true, eLoose, false, false},
        {"Action2 released", eSkillHA_InterceptBall, false, eLoose, true, true},
        {"an opponent controls the ball, Action2 held", eSkillHA_InterceptBall, true, eOpponentHasIt, false, false},
        {"he controls the ball, Action2 held", eSkillHA_InterceptBall, true, eHeHasIt, true, true},
        {"after a switch, Action2 released, ball loose", eSkillHA_InterceptBallAfterPlayerSwitch, false, eLoose, false,
         false},
        {"after a switch, an opponent controls the ball, Action2 held", eSkillHA_InterceptBallAfterPlayerSwitch, true,
         eOpponentHasIt, true, false},
        {"after a switch, an opponent controls the ball, Action2 released", eSkillHA_InterceptBallAfterPlayerSwitch,
         false, eOpponentHasIt, true, true},
        {"after a switch, he controls the ball", eSkillHA_InterceptBallAfterPlayerSwitch, true, eHeHasIt, true, true},
    };
    // Both classes share one base.
    auto Run = [](const SCase& c, auto* skill) {
        ASSERT_NE(skill, nullptr);
        Frames(1);
        // One frame without a signal comes first, so the closing checked below is caused by the
        // case's change and not by the start.
        ASSERT_FALSE(skill->m_bAlignToAimWidgetAndTerminate);

        MultiHumanControl.SetIsAction2Pressed(T, P, c.bAction2Held);
        if (c.eBall == eOpponentHasIt) CarriedBy(1, 1, {1000.0f, 1500.0f, 0.0f});
        if (c.eBall == eHeHasIt) CarriedBy(T, P, PlayerAnim.Pos(T, P));
        Frames(1);
        EXPECT_EQ(skill->m_bAlignToAimWidgetAndTerminate, c.bCloses);
        if (!c.bCloses) return;
        ExpectStoppedTurningToTheAim();
        EXPECT_FALSE(skill->m_bIsFinished);
        FaceTheAim();
        Frames(1);
        EXPECT_EQ(skill->m_bIsFinished, c.bFinishesWhenFacing);
        // With an opponent on the ball and Action2 still held, facing the aim is not enough: the
        // assist stays and the human remains out of control. Letting go of the button then
        // finishes it in one frame.
        if (!c.bFinishesWhenFacing) {
            EXPECT_FALSE(InControl());
            MultiHumanControl.SetIsAction2Pressed(T, P, false);
            Frames(1);
            EXPECT_TRUE(skill->m_bIsFinished);
        }
        ExpectHandedBack();
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Fresh();
        // Pressed before the offer, since the plain interception would otherwise close in its
        // first frame for a released button.
        MultiHumanControl.SetIsAction2Pressed(T, P, true);
        if (c.iType == eSkillHA_InterceptBall)
            Run(c, Offer<CSkillHA_InterceptBall>(c.iType));
        else
            Run(c, Offer<CSkillHA_InterceptBallAfterPlayerSwitch>(c.iType));
    }
}

TEST_F(AssistSkillsTest, QuickAssistsCloseOnTheirFrameBudgetAndTheTackleGoesIn) {
    enum EBall { eLooseFar, eOwnTeamCarries, eOpponentCarriesFar, eOpponentCarriesClose };
    struct SCase {
        const char* szName;
        int32_t iType;
        EBall eBall;
        int32_t iUpdatesBeforeClosing;
        int32_t iTackleAtUpdate; // 0: never
    };
    // The updates before closing count those with the flag still unset: 50 means that it is set on
    // the 51st, and 0 that the first one closes. A tackle at 26 goes in on the closing update
    // itself, while a holder only 100 away is tackled on the first.
    const SCase cases[] = {
        {"quick kick that never kicks", eSkillHA_QuickKickBall, eLooseFar, 50, 0},
        {"quick kick while a team-mate carries the ball", eSkillHA_QuickKickBall, eOwnTeamCarries, 0, 0},
        {"quick tackle, holder far away", eSkillHA_QuickTackle, eOpponentCarriesFar, 25, 26},
        {"quick tackle, holder within 150", eSkillHA_QuickTackle, eOpponentCarriesClose, 25, 1},
        {"quick tackle, ball loose", eSkillHA_QuickTackle, eLooseFar, 25, 0},
    };
    // Both classes share one base.
    auto Run = [](const SCase& c, auto* skill) {
        ASSERT_NE(skill, nullptr);
        EXPECT_FALSE(InControl());
        int32_t tackledAt = 0;
        // Runs one update past the budget, so both sides of the limit are checked: for 25, the
        // flag is unset on updates 1 to 25 and set on the 26th.
        for (int32_t update = 1; update <= c.iUpdatesBeforeClosing + 1; ++update) {
            Frames(1);
            // Keeps only the first update at which he is in an action, since the state lasts for
            // several.
            if (!tackledAt && PlayerAnim.State(T, P) == CPlayerAnim::eState_DoingAction) tackledAt = update;
            ASSERT_EQ(skill->m_bAlignToAimWidgetAndTerminate, update > c.iUpdatesBeforeClosing) << update;
        }
        EXPECT_EQ(tackledAt, c.iTackleAtUpdate);
        EXPECT_EQ(PlayerAnim.Inst(T, P).DesiredFacingAngle, AimWidget.FacingAngle(T, P));
        if (tackledAt) return; // his tackle runs its course first
        ExpectClosesFacingTheAim(skill);
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Fresh();
        // Taken after Fresh, since the holder is placed relative to him: 1000 away is far, and 100
        // lies within tackling distance.
        const QvVec3 here = PlayerAnim.Pos(T, P);
        if (c.eBall == eOwnTeamCarries) CarriedBy(T, 3, {here.x + 1000.0f, here.y, 0.0f});
        if (c.eBall == eOpponentCarriesFar) CarriedBy(1, 1, {here.x + 1000.0f, here.y, 0.0f});
        if (c.eBall == eOpponentCarriesClose) CarriedBy(1, 1, {here.x + 100.0f, here.y, 0.0f});
        if (c.iType == eSkillHA_QuickKickBall)
            Run(c, Offer<CSkillHA_QuickKickBall>(c.iType));
        else
            Run(c, Offer<CSkillHA_QuickTackle>(c.iType));
    }
}

TEST_F(AssistSkillsTest, TheQuickAssistsBudgetIsTheInterceptLevelInHundredths) {
    for (int32_t type : {eSkillHA_QuickKickBall, eSkillHA_QuickTackle}) {
        SCOPED_TRACE(type);
        Fresh();
        // Set before the offer, because the budget is worked out when the skill starts. A level of
        // 0.255 is 25.5 hundredths, and the fraction is dropped to give 25.
        PlayerStats.Player(T, P).InterceptLevel = 0.255f;
        // Gives -1 for a refused offer, so that case fails as a wrong number and not on a null
        // pointer.
        auto budget = [](auto* skill) { return skill ? skill->m_iTimeAvailable : -1; };
        EXPECT_EQ(type == eSkillHA_QuickKickBall ? budget(Offer<CSkillHA_QuickKickBall>(type))
                                                 : budget(Offer<CSkillHA_QuickTackle>(type)),
                  25);
    }
}

TEST_F(AssistSkillsTest, WhileHeRunsTheInterceptLevelIsTheBudgetLeftOverTheMaximumKeptWithinZeroAndOne) {
    struct SCase {
        const char* szName;
        int32_t iAvailable; // -1: as Start gave it
        float fExpected; // -1: (available - used) / maximum
    };
    const SCase cases[] = {
        {"the budget Start gives", -1, 1.0f},
        {"a budget of 60 frames", 60, -1.0f},
        {"a budget above the maximum", 400, 1.0f},
    };
    const int32_t frames = 10;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Fresh();
        MultiHumanControl.SetIsAction2Pressed(T, P, true);
        auto* skill = Offer<CSkillHA_InterceptBall>(eSkillHA_InterceptBall);
        ASSERT_NE(skill, nullptr);
        EXPECT_EQ(skill->m_iTimeAvailable, CPlayerStats::c_iNumInterceptFramesRemaining);
        // Overwrites the budget after Start has set it; the frames below then count against the
        // new value.
        if (c.iAvailable >= 0) skill->m_iTimeAvailable = c.iAvailable;
        // A starting level of 0.5 makes sure that the cases expecting 1.0 see a value written
        // during the run.
        PlayerStats.Player(T, P).InterceptLevel = 0.5f;
        Frames(frames);
        ASSERT_FALSE(skill->m_bAlignToAimWidgetAndTerminate);
        EXPECT_EQ(skill->m_iTimeUsedSoFar, frames);
        const float maximum = (float)PlayerStats.GetMaxInterceptFramesAllowedForPlayer(T, P);
        // With 60 frames available and 10 used, 50 are left, and the level is 50 over the maximum.
        // With 400 the 390 left would give more than one, so the level is held at 1.
        const float expected = c.fExpected >= 0.0f ? c.fExpected : (float)(c.iAvailable - frames) / maximum;
        EXPECT_FLOAT_EQ(PlayerStats.Player(T, P).InterceptLevel, expected);
    }
    // Past the budget the assist closes and he holds his ground.
    Fresh();
    MultiHumanControl.SetIsAction2Pressed(T, P, true);
    auto* skill = Offer<CSkillHA_InterceptBall>(eSkillHA_InterceptBall);
    ASSERT_NE(skill, nullptr);
    // With a budget of 3 the assist runs for three frames and closes on the fourth, when the time
    // used exceeds the budget. The level is (3 - 3) / maximum = 0 after the third frame and does
    // not fall below zero on the fourth.
    skill->m_iTimeAvailable = 3;
    Frames(3);
    EXPECT_FALSE(skill->m_bAlignToAimWidgetAndTerminate);
    Frames(1);
    EXPECT_TRUE(skill->m_bAlignToAimWidgetAndTerminate);
    EXPECT_EQ(PlayerStats.Player(T, P).InterceptLevel, 0.0f);
    ExpectStoppedTurningToTheAim();
}

TEST_F(AssistSkillsTest, HoldingMoveToDragsTheTargetUnderTheAimAndReleasingItLeavesTheLastOne) {
    // The controller's own offer: the move-to button.
    MultiHumanControl.SetIsMoveToPressed(T, P, true);
    Frames(1);
    ASSERT_EQ(Human().GetCurrentSkillType(), eSkillHA_MoveToPosition);
    auto* skill = static_cast<CSkillHA_MoveToPosition*>(Current());
    EXPECT_FALSE(InControl());
    // The target is under the aim from the frame of the offer on, before any mouse movement.
    EXPECT_EQ(skill->m_vTarget, AimTarget());
    // The mouse turns the aim; the target follows while the button is held.
    MultiHumanControl.SetMouseMovement(T, P, 40, 0);
    // A copy of the target from before the aim turns, to show that it really moved and does not
    // merely equal an aim that stood still.
    QvVec3 first = skill->m_vTarget;
    Frames(3);
    EXPECT_EQ(skill->m_vTarget, AimTarget());
    EXPECT_FALSE(skill->m_vTarget == first);
    // The new target must also reach the steering, or he would keep running to the old place.
    EXPECT_EQ(Human().GetSteering()->GetTargetDestination(), skill->m_vTarget);
    MultiHumanControl.SetIsMoveToPressed(T, P, false);
    Frames(1);
    // Taken one frame after the release. The mouse movement is still set, so the aim turns on for
    // the next three frames while the target stays behind.
    const QvVec3 last = skill->m_vTarget;
    Frames(3);
    EXPECT_EQ(skill->m_vTarget, last);
    EXPECT_FALSE(AimTarget() == last);
    // Letting go of the button only fixes the target; he keeps running to it and the assist goes
    // on.
    EXPECT_FALSE(skill->m_bAlignToAimWidgetAndTerminate);
}

TEST_F(AssistSkillsTest, AMovementKeyEndsTheMoveToOnlyWhenPressedAfresh) {
    struct SCase {
        const char* szName;
        bool bHeldAtStart;
    };
    for (const SCase& c : {SCase{"pressed after Start", false}, SCase{"held since Start", true}}) {
        SCOPED_TRACE(c.szName);
        Fresh();
        // The key is down before the offer in the second case, because Start is what notes a key
        // already held. Without that note, a human who asks for the move while running would end
        // it at once.
        MultiHumanControl.SetControllerPosition(T, P, 0, c.bHeldAtStart ? 8 : 0);
        auto* skill = Offer<CSkillHA_MoveToPosition>(eSkillHA_MoveToPosition);
        ASSERT_NE(skill, nullptr);
        EXPECT_EQ(skill->m_bIsAlreadyPressingAMovementKey, c.bHeldAtStart);
        Frames(2);
        EXPECT_FALSE(skill->m_bAlignToAimWidgetAndTerminate);
        if (c.bHeldAtStart) {
            // The centred stick clears the note without ending the move. Only now does a key count
            // as pressed afresh.
            MultiHumanControl.SetControllerPosition(T, P, 0, 0);
            Frames(1);
            EXPECT_FALSE(skill->m_bAlignToAimWidgetAndTerminate);
            EXPECT_FALSE(skill->m_bIsAlreadyPressingAMovementKey);
        }
        // A press along the other axis, so any direction ends the move and not just the one held
        // before.
        MultiHumanControl.SetControllerPosition(T, P, -8, 0);
        Frames(1);
        EXPECT_TRUE(skill->m_bAlignToAimWidgetAndTerminate);
        Frames(1); // the closing step runs from the next frame
        ExpectClosesFacingTheAim(skill);
    }
}

TEST_F(AssistSkillsTest, ReachingTheMoveToTargetEndsItTurnedToTheAim) {
    // The move-to button is not held here, so the target stays where Start put it and he can be
    // placed next to it.
    auto* skill = Offer<CSkillHA_MoveToPosition>(eSkillHA_MoveToPosition);
    ASSERT_NE(skill, nullptr);
    Frames(1);
    EXPECT_FALSE(skill->m_bAlignToAimWidgetAndTerminate);
    // Twenty units short of the exact point still count as arrival. Place also marks him as
    // standing.
    Place(T, P, skill->m_vTarget.x + 20.0f, skill->m_vTarget.y);
    Frames(1);
    EXPECT_TRUE(skill->m_bAlignToAimWidgetAndTerminate);
    Frames(1);
    ExpectClosesFacingTheAim(skill);
}

// Holding Action2 on the run hands out the interception, which takes over
// at once: the move-to, stopped and back in the pool, acts no more in that
// frame (its kick bar step would charge the bar the interception has just
// cleared).
TEST_F(AssistSkillsTest, AnInterceptionOfferedDuringTheMoveToTakesOverAtOnce) {
    auto* moveTo = Offer<CSkillHA_MoveToPosition>(eSkillHA_MoveToPosition);
    ASSERT_NE(moveTo, nullptr);
    // With Action1 held, the move-to's kick bar step would charge the bar if it still ran in the
    // frame of the takeover. That is what the bar position of 0 rules out below.
    MultiHumanControl.SetIsAction1Pressed(T, P, true);
    MultiHumanControl.SetIsAction2Pressed(T, P, true);
    // Stops in the very frame that brings in the interception, so the checks see the state right
    // after the takeover. The limit of 10 keeps a missing offer from looping forever.
    for (int32_t i = 0; i < 10 && Human().GetCurrentSkillType() != eSkillHA_InterceptBall; ++i) Frames(1);
    ASSERT_EQ(Human().GetCurrentSkillType(), eSkillHA_InterceptBall);
    // The skill can still be read here, because a released skill goes back to the pool and is not
    // deleted. It is finished without the closing flag: it was replaced and did not turn to the
    // aim first.
    EXPECT_TRUE(moveTo->m_bIsFinished);
    EXPECT_FALSE(moveTo->m_bAlignToAimWidgetAndTerminate);
    EXPECT_EQ(KickBar.CurrentBarPosition(T, P), 0);
    EXPECT_FALSE(InControl());
}

TEST_F(AssistSkillsTest, ThePlaceholderGivesWayToWhateverIsOfferedNext) {
    for (int32_t type : {eSkill_WaitAndTrackBall, eSkillHA_MoveToPosition, eSkillHA_InterceptBall}) {
        SCOPED_TRACE(type);
        Fresh();
        ISkill* placeholder = Offer(eSkillHA_DummySkill);
        ASSERT_NE(placeholder, nullptr);
        // The placeholder is finished from the start, which lets any offer in. The move-to has the
        // same priority of 5 and takes over all the same.
        EXPECT_TRUE(placeholder->m_bIsFinished);
        EXPECT_EQ(placeholder->GetPriority(), 5);
        // The controller never runs it: the human plays the slot.
        EXPECT_TRUE(InControl());
        Frames(2);
        EXPECT_EQ(Current(), placeholder);
        ISkill* offered = Offer(type);
        EXPECT_NE(offered, nullptr);
        EXPECT_EQ(Human().GetCurrentSkillType(), type);
    }
}

// A rollback in the middle of an assist plays the frames after it again
// alike: everything the assist keeps is in the state record.
TEST_F(AssistSkillsTest, AStateRecordTakenDuringAnAssistPlaysOnAlike) {
    for (int32_t type : {eSkillHA_InterceptBall, eSkillHA_InterceptBallAfterPlayerSwitch, eSkillHA_QuickKickBall,
                         eSkillHA_QuickTackle, eSkillHA_MoveToPosition}) {
        SCOPED_TRACE(type);
        Fresh();
        // Both buttons are held for every type, so neither the interception nor the move-to closes
        // before the record is taken.
        MultiHumanControl.SetIsAction2Pressed(T, P, true);
        MultiHumanControl.SetIsMoveToPressed(T, P, true);
        MultiHumanControl.SetMouseMovement(T, P, 25, 0);
        ASSERT_NE(Offer(type), nullptr);
        // Whole match frames this time, since the comparison afterwards covers the state of the
        // entire match.
        StepFrames(3);
        ASSERT_EQ(Human().GetCurrentSkillType(), type);
        SSnapShot record;
        TakeSnapShot(record);
        // The human lets go of his buttons on the way; the quick kick's
        // budget runs out within the frames played.
        auto play = [this] {
            // Nothing is pressed again at the start, so on the second run the held buttons must
            // come back with the record. The release falls on the same frame both times, which
            // keeps the two runs comparable.
            for (int32_t i = 0; i < 60; ++i) {
                if (i == 20) {
                    MultiHumanControl.SetIsAction2Pressed(T, P, false);
                    MultiHumanControl.SetIsMoveToPressed(T, P, false);
                }
                Step();
            }
            return StateCrc();
        };
        const uint32_t first = play();
        ASSERT_TRUE(RestoreSnapShot(record));
        // Anything the assist remembers outside the record would still hold its value from the end
        // of the first run and change the checksum.
        EXPECT_EQ(play(), first);
    }
}

TEST_F(AssistSkillsTest, TheAssistsDrawNothingFromTheGenerator) {
    for (int32_t type : {eSkillHA_InterceptBall, eSkillHA_InterceptBallAfterPlayerSwitch, eSkillHA_QuickKickBall,
                         eSkillHA_QuickTackle, eSkillHA_MoveToPosition, eSkillHA_DummySkill}) {
        SCOPED_TRACE(type);
        Fresh();
        MultiHumanControl.SetIsAction2Pressed(T, P, true);
        // Taken from the pool outside the counted part, so that only the assignment and the
        // updates are measured.
        ISkill* skill = CSkillPool::GetInstance().AcquireSkill(type);
        ASSERT_NE(skill, nullptr);
        RndSeed = 99;
        EXPECT_EQ(Draws([&] { Human().AssignSkill(skill); }), 0);
        // Update is called on the skill directly and not through the controller, which keeps draws
        // made elsewhere in a frame out of the count. A stray draw would shift the random sequence
        // for everyone after it.
        for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Draws([&] { skill->Update(&Human()); }), 0);
    }
}

TEST(AssistSkillsSnapShot, RoundTripsWithTheirCompareLines) {
    {
        CSkillHA_InterceptBallAfterPlayerSwitch written, read;
        written.Reset();
        written.m_bSteerToTargetOriented = true;
        written.m_bIsAlreadyPressingB2 = true;
        written.m_vInterceptTarget = {120.5f, -33.25f, 0.0f};
        written.m_iTimeUsedSoFar = 7;
        written.m_iTimeAvailable = 100000;
        written.m_iTeamControlingBall = 1;
        written.m_iPlayerControlingBall = 4;
        written.m_bIsBallAnimated = true;
        // In the expected lines the fresh skill's value stands left and the stored one right, such
        // as 0 != 7 for the time used. The checks that follow find the written values in read, so
        // the record has been read into it by then.
        RoundTrip(written, read,
                  {"   <skill data> m_bSteerToTargetOriented false != true",
                   "   <skill data> m_bIsAlreadyPressingB2 false!=true",
                   "m_vInterceptTarget: (0.00, 0.00, 0.00) != (120.50, -33.25, 0.00)",
                   "   <skill data> m_iTimeUsedSoFar 0 != 7", "   <skill data> m_iTimeAvailable 0 != 100000",
                   "   <skill data> m_iTeamControlingBall -1 != 1", "   <skill data> m_iPlayerControlingBall -1 != 4",
                   "   <skill data> m_bIsBallAnimated false != true"});
        EXPECT_EQ(read.m_vInterceptTarget, written.m_vInterceptTarget);
        EXPECT_EQ(read.m_iPlayerControlingBall, 4);
    }
    {
        // The record holds x and y of the target: a height compares equal.
        CSkillHA_InterceptBall written, read;
        written.Reset();
        written.m_bIsFinished = true;
        written.m_bAlignToAimWidgetAndTerminate = true;
        written.m_bIsAlreadyPressingAMovementKey = true;
        written.m_bIsAlreadyPressingB1 = true;
        RoundTrip(written, read,
                  {"   <skill data> m_bIsFinished false!=true",
                   "   <skill data> m_bAlignToAimWidgetAndTerminate false!=true",
                   "   <skill data> m_bIsAlreadyPressingAMovementKey false!=true",
                   "   <skill data> m_bIsAlreadyPressingB1 false!=true"});
        // Only the live skill gets a height of 40 while the stored one has 0, and Compare still
        // has to answer true.
        read.m_vInterceptTarget.z = 40.0f;
        CRobustSnapshot snapshot;
        snapshot.Reset();
        written.Write(snapshot);
        snapshot.ResetReadPosition();
        EXPECT_TRUE(read.Compare(snapshot, nullptr));
    }
    {
        CSkillHA_QuickKickBall written, read;
        written.Reset();
        // Interruptible is the default, so this is the change that makes the flag differ from a
        // fresh skill.
        written.SetUninterruptable();
        written.m_bAlignToAimWidgetAndTerminate = true;
        written.m_vInterceptTarget = {-5.0f, 9.5f, 0.0f};
        // A time used beyond the budget, 51 of 25, is stored as it is and not cut down to the
        // limit.
        written.m_iTimeUsedSoFar = 51;
        written.m_iTimeAvailable = 25;
        RoundTrip(written, read,
                  {"   <skill data> m_bIsInterruptable true!=false",
                   "   <skill data> m_bAlignToAimWidgetAndTerminate false!=true",
                   "m_vInterceptTarget: (0.00, 0.00, 0.00) != (-5.00, 9.50, 0.00)",
                   "   <skill data> m_iTimeUsedSoFar 0 != 51", "   <skill data> m_iTimeAvailable 0 != 25"});
    }
    {
        CSkillHA_QuickTackle written, read;
        written.Reset();
        written.m_iTimeUsedSoFar = 26;
        RoundTrip(written, read, {"   <skill data> m_iTimeUsedSoFar 0 != 26"});
    }
    {
        CSkillHA_MoveToPosition written, read;
        written.Reset();
        // The move-to keeps its own target and reports it in a line of its own form, with
        // brackets, unlike the intercept target above.
        written.m_vTarget = {300.0f, -150.5f, 0.0f};
        written.m_bAlignToAimWidgetAndTerminate = true;
        written.m_bIsAlreadyPressingAMovementKey = true;
        written.m_bIsAlreadyPressingB1 = true;
        RoundTrip(written, read,
                  {"   <skill data> m_vTarget [(0.00, 0.00, 0.00) != (300.00, -150.50, 0.00)]",
                   "   <skill data> m_bAlignToAimWidgetAndTerminate false!=true",
                   "   <skill data> m_bIsAlreadyPressingAMovementKey false!=true",
                   "   <skill data> m_bIsAlreadyPressingB1 false!=true"});
    }
    {
        CSkillHA_DummySkill written, read;
        written.Reset();
        EXPECT_TRUE(written.m_bIsFinished);
        // Turned off on purpose: a fresh placeholder is already finished, so only false can show
        // up as a difference.
        written.m_bIsFinished = false;
        RoundTrip(written, read, {"   <skill data> m_bIsFinished true!=false"});
    }
}

TEST(AssistSkillsSnapShot, ABallOwnerOutOfRangeRefusesTheRecord) {
    struct SCase {
        int32_t iTeam, iPlayer;
        bool bRefused;
    };
    // Teams from -1 to 1 and players from -1 to 4 are accepted, with -1 for no owner. Each refused
    // case has just one index out of range, so each of the four limits is tested on its own.
    const SCase cases[] = {{-1, -1, false}, {1, 4, false}, {2, 0, true}, {-2, 0, true}, {0, 5, true}, {0, -2, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.iTeam) + "," + std::to_string(c.iPlayer));
        CSkillHA_InterceptBall written, read;
        written.Reset();
        written.m_iTeamControlingBall = c.iTeam;
        written.m_iPlayerControlingBall = c.iPlayer;
        CRobustSnapshot snapshot;
        snapshot.Reset();
        // Write stores the owner without checking it; the refusal comes from Read, which throws
        // std::runtime_error.
        written.Write(snapshot);
        snapshot.ResetReadPosition();
        if (c.bRefused)
            EXPECT_THROW(read.Read(snapshot), std::runtime_error);
        else
            EXPECT_NO_THROW(read.Read(snapshot));
    }
}

TEST(AssistSkillsMaker, AnswersItsSixTypesAndNoOther) {
    const int32_t mine[] = {eSkillHA_InterceptBall,  eSkillHA_InterceptBallAfterPlayerSwitch,
                            eSkillHA_QuickKickBall,  eSkillHA_QuickTackle,
                            eSkillHA_MoveToPosition, eSkillHA_DummySkill};
    // Runs from one below the first id up to eSkill_NumberOf itself, so values just outside the
    // range must give null too.
    for (int32_t type = -1; type <= eSkill_NumberOf; ++type) {
        // The maker creates a new object that belongs to the caller, unlike a skill from the pool,
        // so it is deleted at the end of each round. Deleting null does nothing.
        ISkill* skill = NewAssistSkill(type);
        const bool isMine = std::find(std::begin(mine), std::end(mine), type) != std::end(mine);
        EXPECT_EQ(skill != nullptr, isMine) << type;
        if (skill) {
            EXPECT_EQ(skill->GetType(), type);
            // The interceptions and quick assists have priority 10, while the move-to and the
            // placeholder have 5. This is why an interception can take over from a running
            // move-to.
            const bool assistPriority = type != eSkillHA_MoveToPosition && type != eSkillHA_DummySkill;
            EXPECT_EQ(skill->GetPriority(), assistPriority ? 10 : 5) << type;
        }
        delete skill;
    }
}

} // namespace
