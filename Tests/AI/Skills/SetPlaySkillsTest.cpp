// The keeper's distribution and the set-play steps in a match: where the
// keeper walks first, which receivers he refuses, throw or kick by distance,
// waiting while opponents are in his zone or the target is off the play
// area, the kick into space after a fruitless search, their draws, the
// completion of the set-play steps, and their snapshots; the keeper's steal
// and throw.
#include "AI/PlaySkills/SetPlaySkills.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Control/GameControl/Blackboard/Blackboard.h"
#include "AI/SetPlays/SetPlayManager.h"
#include "AI/PlaySkills/PlaySkillNeighbours.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Skills/SkillTestSupport.h"
#include "AI/Steering/Steering.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "AI/zones/CExclusionZones.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallPossession.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/GameControl/KeeperControl/KeeperControl.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "KeeperAction/Distribution.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "TestSupport/RandomDraws.h"

namespace {

using namespace SkillTestSupport;

// One yard in pitch units, which makes a unit a centimetre.
constexpr float c_fYard = 91.44f;

// A first-half match in play. Team 1 (the AI's) defends the +x goal; its
// keeper holds the ball 12 yards out, everybody else stands far off in the
// corners unless a case places him.
class SetPlaySkillsTest : public MatchFixture {
public:
    static void PlaceAt(int32_t t, int32_t p, const QvVec3& at) { Place(t, p, at.x, at.y); }
    // A point d yards upfield of the keeper, y yards across.
    QvVec3 Upfield(float d, float y = 0.0f) const {
        // Team 1 attacks towards -x, so upfield lowers x and a negative d lands behind the keeper.
        // The point is counted from where he stands now, so he has to be placed first. Public
        // because the receiver cases call it through a reference to this fixture.
        const QvVec3& k = PlayerAnim.Pos(1, 0);
        return {k.x - d * c_fYard, k.y + y * c_fYard, 0.0f};
    }

protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartInFirstHalf();
        GamePlayState.SetState(eGamePlay_InPlay);
        // Must be read before anybody is placed, as Park and the keeper's place are both measured
        // from it.
        goalX = Pitch.GetGoalCentre(1).x;
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) Park(t, p);
        // Comes after the parking loop, which puts player 0 in a corner too. The ball moves with
        // the keeper, and only then is it given to him.
        PlaceKeeper(goalX - 12.0f * c_fYard, 0.0f);
        HoldBall();
        CBlackboard::GetInstance().Reset();
        SetZoneFlag(false);
        // Well above the 100 frames from which a target off the play area is accepted, so the age
        // of the possession holds nothing back unless a case lowers it.
        BallPossession.m_iNumFramesBallCurrentlyInPossession = 200;
    }
    // The hooks and the zone flag live outside the fixture and would leak into the next test. They
    // are cleared while the match still stands, before the base takes it down.
    void TearDown() override {
        GameControlNeighbours.IsBootCampRunning = nullptr;
        PlaySkillNeighbours.GetPlayersRequestingPass = nullptr;
        SetZoneFlag(false);
        MatchFixture::TearDown();
    }
    // Also ends an action in progress, since the state is overwritten. Tests rely on this when
    // they place a player again between cases.
    static void Place(int32_t t, int32_t p, float x, float y) {
        CPlayerAnim::SInst& inst = PlayerAnim.Inst(t, p);
        inst.Pos() = inst.TargetPos = {x, y, 0.0f};
        inst.State = CPlayerAnim::eState_TargetPosReached;
    }
    // Own half, far corners: behind the keeper for team 1, away from his
    // lanes for team 0.
    void Park(int32_t t, int32_t p) {
        // Odd players go to the +y side and even ones to -y, 100 inside the touchline. Team 0 is
        // spread by 100 along x, while team 1's players on the same side share one spot.
        const float y = (p % 2 ? 1.0f : -1.0f) * (Pitch.Width() * 0.5f - 100.0f);
        Place(t, p, t == 1 ? goalX - 50.0f : -goalX + 200.0f + 100.0f * p, y);
    }
    void PlaceKeeper(float x, float y) {
        Place(1, 0, x, y);
        Ball.SetPos({x, y, 0.0f});
    }
    // Possession is spread over the action state and the ball, so both are set together. Dropping
    // m_bIsAnyPlayerHoldingBall alone is enough to make the keeper's throw refuse, as the last
    // test shows.
    static void HoldBall() {
        PlayerAction.m_iTeamWithBall = 1;
        PlayerAction.SetActionPlayer(0);
        PlayerAction.m_iPlayerWithBall = 0;
        PlayerAction.m_bIsAnyPlayerHoldingBall = true;
        Ball.SetAnimated(true);
    }
    // Sets the flag by feeding the zones a snapshot with that one bool in it. The read position
    // has to go back to the start after writing. If the zones' record gains a field, this helper
    // must write it too.
    static void SetZoneFlag(bool inside) {
        CRobustSnapshot s;
        s.Reset();
        s.WriteBool(inside);
        s.ResetReadPosition();
        ExclusionZones.Read(s);
    }
    static void Face(int32_t t, int32_t p, const QvVec3& at) { PlayerAnim.SetCurrentFacingAngleFromTargetPos(t, p, at); }
    static CTeamPlayer& Keeper() { return ZentroAI.GetPlayer(1, 0); }
    static CTeamPlayer& Bot(int32_t t, int32_t p) { return ZentroAI.GetPlayer(t, p); }
    template <class Skill>
    static Skill* Acquire() {
        return static_cast<Skill*>(CSkillPool::GetInstance().AcquireSkill(Skill::c_iType));
    }
    // Takes the pointer by value, so the caller's copy keeps its old address and must not be used
    // after this.
    static void Release(ISkill* skill) { CSkillPool::GetInstance().ReleaseSkill(skill); }
    // The clip an action asked for (the animation takes it next frame).
    static int32_t RequestedAnim(int32_t t, int32_t p) {
        return PlayerAnim.IndexOfAnimType(PlayerAnim.Inst(t, p).AnimInst->m_pNextType);
    }
    // Tells a kick by what the blackboard recorded. An earlier kick goes on matching until the
    // blackboard is reset, so tests with several cases reset it before each.
    static bool KeeperKicked() {
        const CBlackboard& b = CBlackboard::GetInstance();
        return b.GetKickingTeam() == 1 && b.GetKickingPlayer() == 0 && b.GetKickType() == 16;
    }

    float goalX = 0.0f;
};

TEST_F(SetPlaySkillsTest, AKeeperFirstWalksIntoHisAreaAndOffHisLineBeforeHeDistributes) {
    struct SCase {
        const char* szWhat;
        float fOut; // yards in front of the goal line
        const char* szText;
        float fTargetOut; // where the steering sends him, yards out
    };
    const SCase cases[] = {
        // The square about him pokes behind the line: back to the default place.
        {"on his goal line", 0.0f, " |walking back", 2.5f},
        {"a yard out", 1.0f, " |walking back", 2.5f},
        {"two yards out", 2.0f, " |Moving in front", 7.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        float x = goalX - c.fOut * c_fYard;
        // Both conditions of the search hold only where x is 182.88 from the line after rounding,
        // so a round number could miss it. The search starts 200 out and tries one neighbouring
        // float after another.
        if (c.fOut == 2.0f) {
            // The one place where his square lies in the area and he is still
            // within two yards of the line: the square's back edge on it.
            x = goalX - 200.0f;
            while (!(x + 182.88f <= goalX && goalX - x <= 182.88f) && x < goalX) x = std::nextafter(x, goalX);
            // Ending on the line itself would mean that no float met both conditions.
            ASSERT_LT(x, goalX);
        }
        PlaceKeeper(x, 0.0f);
        auto* skill = Acquire<CSkill_PutBallBackInPlay>();
        skill->Start(&Keeper());
        RndSeed = 9;
        // No draws: while he still has to walk he does not look for a receiver.
        EXPECT_EQ(Draws([&] { skill->Update(&Keeper()); }), 0);
        EXPECT_EQ(skill->m_sStateText, c.szText);
        // In front of the line he walks five yards on from where he is, so two yards out becomes
        // seven. From the other two starts the goal is a fixed 2.5 yards out, wherever he began.
        const float expected = c.fOut == 2.0f ? x - 5.0f * c_fYard : goalX - c.fTargetOut * c_fYard;
        EXPECT_NEAR(Keeper().GetSteering()->GetTargetDestination().x, expected, 0.5f);
        EXPECT_FALSE(skill->m_bHasPassOutStarted);
        EXPECT_EQ(skill->m_iReceiver, -1);
        Release(skill);
    }
}

// Every case breaks one rule and keeps the others, so a refusal points at that rule. Each is tried
// twice, directly through IsSuitableReceiver and through the random choice in SelectReceiver.
TEST_F(SetPlaySkillsTest, UnsuitableReceiversAreRefused) {
    struct SCase {
        const char* szWhat;
        std::function<void(SetPlaySkillsTest&)> place;
        bool bSuitable;
    };
    const SCase cases[] = {
        {"free, ahead, clear lane", [](SetPlaySkillsTest& f) { f.PlaceAt(1, 2, f.Upfield(20.0f)); }, true},
        {"within two yards", [](SetPlaySkillsTest& f) { f.PlaceAt(1, 2, f.Upfield(1.9f)); }, false},
        {"behind him", [](SetPlaySkillsTest& f) { f.PlaceAt(1, 2, f.Upfield(-5.0f, 5.0f)); }, false},
        {"level with him", [](SetPlaySkillsTest& f) { f.PlaceAt(1, 2, f.Upfield(0.0f, 10.0f)); }, false},
        {"marked within five yards",
         [](SetPlaySkillsTest& f) {
             f.PlaceAt(1, 2, f.Upfield(20.0f));
             // Four yards from the receiver and on his far side, so the space between keeper and
             // receiver stays empty.
             f.PlaceAt(0, 3, f.Upfield(24.0f));
         },
         false},
        {"an opponent in the lane",
         [](SetPlaySkillsTest& f) {
             f.PlaceAt(1, 2, f.Upfield(25.0f));
             // On the line after 12 of its 25 yards. He is 13 yards from the receiver, too far to
             // count as marking him.
             f.PlaceAt(0, 3, f.Upfield(12.0f));
         },
         false},
        {"off the play area",
         [](SetPlaySkillsTest& f) { f.PlaceAt(1, 2, {f.Upfield(20.0f).x, Pitch.Width() * 0.5f + 50.0f, 0.0f}); },
         false},
        {"not playing",
         [](SetPlaySkillsTest& f) {
             f.PlaceAt(1, 2, f.Upfield(20.0f));
             // Players is shared state, so the flag is set again before each case and once more
             // after the loop.
             Players[1][2].IsActive = false;
         },
         false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        // Sends everybody but the keepers back to the corners. Team 1's players then stand behind
        // their keeper and are refused, which leaves player 2 as the only possible choice.
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 1; p < 5; ++p) Park(t, p);
        Players[1][2].IsActive = true;
        c.place(*this);
        // Made directly and not by the pool, so Reset is called by hand to give it its starting
        // state.
        CSkill_PutBallBackInPlay skill;
        skill.Reset();
        EXPECT_EQ(skill.IsSuitableReceiver(&Keeper(), 2), c.bSuitable);
        // Only player 2 could be chosen: a suitable one is found by the
        // first draw that names him, else 30 draws find nobody.
        SeedWhere([] { return QvRndIntRange(1, 5) == 2; });
        // Neither 2 nor -1, so a value that was never assigned fails in both kinds of case.
        int32_t chosen = -2;
        const int32_t draws = Draws([&] { chosen = skill.SelectReceiver(&Keeper()); });
        EXPECT_EQ(chosen, c.bSuitable ? 2 : -1);
        EXPECT_EQ(draws, c.bSuitable ? 1 : CSkill_PutBallBackInPlay::c_iMaxReceiverDraws);
    }
    Players[1][2].IsActive = true;
}

// With everybody parked no receiver suits, so each frame spends its full 30 draws. The frame
// counter reaches 100 and the next update gives up the search.
TEST_F(SetPlaySkillsTest, AfterAHundredFruitlessFramesTheKeeperKicksIntoSpace) {
    auto* skill = Acquire<CSkill_PutBallBackInPlay>();
    skill->Start(&Keeper());
    RndSeed = 3;
    for (int32_t i = 0; i < 100; ++i) {
        EXPECT_EQ(Draws([&] { skill->Update(&Keeper()); }), CSkill_PutBallBackInPlay::c_iMaxReceiverDraws);
        ASSERT_EQ(skill->m_sStateText, " |selecting player");
    }
    // The hundredth frame is still a search; the switch comes with the update after it.
    EXPECT_EQ(skill->m_iReceiver, -1);
    EXPECT_EQ(skill->m_iNumFramesSearchedForReceiverAtCurrentPos, 100);
    EXPECT_FALSE(KeeperKicked());

    // He turns to a space target first; facing it, he kicks it.
    const uint32_t seed = RndSeed;
    skill->Update(&Keeper());
    EXPECT_EQ(skill->m_sStateText, " |passing into space");
    const QvVec3 target = skill->m_vKickTarget;
    EXPECT_TRUE(Pitch.IsInOwnHalf(1, target));
    // 15 yards from the halfway line at most, and 20 yards to either side in the check below, with
    // 0.01 allowed for rounding. The half check above gives the lower bound of x.
    EXPECT_LE(target.x, 1371.6f + 0.01f);
    EXPECT_LE(target.y < 0.0f ? -target.y : target.y, 1828.8f + 0.01f);
    Face(1, 0, target);
    RndSeed = seed;
    skill->Update(&Keeper());
    EXPECT_EQ(skill->m_vKickTarget, target);
    EXPECT_TRUE(KeeperKicked());
    // A kick into space is a drop kick, the same clip as for a distant receiver.
    EXPECT_EQ(RequestedAnim(1, 0), CDropKick::c_Distribution.m_iAnimType);
    Release(skill);
}

// The limit is 30 yards, 2743.2 units. The cases at 29.9 and 30.2 stand close on either side of
// it, so a shifted limit shows at once.
TEST_F(SetPlaySkillsTest, ThirtyYardsOrLessIsThrownAndFartherKicked) {
    struct SCase {
        const char* szWhat;
        float fYards;
        int32_t iAnim;
    };
    const SCase cases[] = {
        {"25 yards: rolled out", 25.0f, CRollOut::c_Distribution.m_iAnimType},
        {"29.9 yards: rolled out", 29.9f, CRollOut::c_Distribution.m_iAnimType},
        {"30.2 yards: drop kick", 30.2f, CDropKick::c_Distribution.m_iAnimType},
        {"40 yards: drop kick", 40.0f, CDropKick::c_Distribution.m_iAnimType},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        PlaceKeeper(goalX - 12.0f * c_fYard, 0.0f);
        HoldBall();
        // Wipes the previous case's kick, which would otherwise satisfy KeeperKicked before this
        // one has done anything.
        CBlackboard::GetInstance().Reset();
        PlaceAt(1, 2, Upfield(c.fYards));
        auto* skill = Acquire<CSkill_PutBallBackInPlay>();
        skill->Start(&Keeper());
        // Naming the receiver by hand skips the random search, and facing him beforehand skips the
        // turn, so a single update goes straight to the pass.
        skill->m_iReceiver = 2;
        Face(1, 0, PlayerAnim.Pos(1, 2));
        skill->Update(&Keeper());
        // The text is put together from the steps of one update, so it also proves that choosing
        // and passing happened in the same frame.
        EXPECT_EQ(skill->m_sStateText, " |selected 2 |passing to selected");
        EXPECT_TRUE(skill->m_bHasPassOutStarted);
        EXPECT_TRUE(KeeperKicked());
        EXPECT_EQ(CBlackboard::GetInstance().GetReceiver(), 2);
        EXPECT_EQ(RequestedAnim(1, 0), c.iAnim);
        EXPECT_EQ(PlayerAction.m_aKickParams[1][0].m_vTarget, PlayerAnim.Pos(1, 2));
        Release(skill);
    }
}

// Two separate reasons to wait. An opponent in the zone holds the keeper whatever the possession's
// age, while a target off the play area holds him only until the possession is 100 frames old.
TEST_F(SetPlaySkillsTest, TheKeeperOnlyTurnsWhileAnOpponentIsInHisZoneOrAnOffPitchTargetIsYoung) {
    struct SCase {
        const char* szWhat;
        bool bOpponentInZone;
        bool bTargetOffPitch;
        int32_t iPossessionFrames;
        bool bKicks;
    };
    // The first case kicks at 10 frames, so age alone does not delay a normal target. The second
    // does not kick even at 500. The last two differ by one frame, 99 against 100.
    const SCase cases[] = {
        {"nothing in the way", false, false, 10, true},
        {"an opponent in his zone", true, false, 500, false},
        {"target off the play area, possession 99 frames old", false, true, 99, false},
        {"target off the play area, possession 100 frames old", false, true, 100, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        PlaceKeeper(goalX - 12.0f * c_fYard, 0.0f);
        HoldBall();
        CBlackboard::GetInstance().Reset();
        // 80 beyond the touchline at the same distance upfield, so only the play area tells the
        // two targets apart.
        const QvVec3 at = c.bTargetOffPitch ? QvVec3{Upfield(20.0f).x, Pitch.Width() * 0.5f + 80.0f, 0.0f}
                                            : Upfield(20.0f);
        PlaceAt(1, 2, at);
        SetZoneFlag(c.bOpponentInZone);
        BallPossession.m_iNumFramesBallCurrentlyInPossession = c.iPossessionFrames;
        auto* skill = Acquire<CSkill_PutBallBackInPlay>();
        skill->Start(&Keeper());
        skill->m_iReceiver = 2;
        // Turned towards his own goal line, away from the target, so the first update can only
        // aim. Only after Face below does the waiting rule decide.
        Face(1, 0, {goalX, Pitch.Width(), 0.0f});
        skill->Update(&Keeper());
        EXPECT_EQ(skill->m_vKickTarget, at);
        EXPECT_FALSE(KeeperKicked()) << "turning first";
        Face(1, 0, at);
        skill->Update(&Keeper());
        EXPECT_EQ(KeeperKicked(), c.bKicks);
        EXPECT_EQ(skill->m_bHasPassOutStarted, c.bKicks);
        Release(skill);
        SetZoneFlag(false);
    }
}

TEST_F(SetPlaySkillsTest, AHumanHoldingTheKeeperAimsWithHisWidgetAndKicksOnHisButton) {
    // Static because the lambdas below capture nothing and still have to share it.
    static int32_t s_iHolder = -1;
    // Set apart from the initialiser, which runs only once in the program, so that a repeated run
    // of the test starts with a holder again.
    s_iHolder = 2;
    PlaySkillNeighbours.GetPlayerControllingGK = [](int32_t team) { return team == 1 ? s_iHolder : -1; };
    PlaySkillNeighbours.ReleasePlayerControllingGK = [](int32_t team) {
        if (team == 1) s_iHolder = -1;
    };
    PlaceAt(1, 2, Upfield(20.0f));
    AimWidget.SetTargetPos(1, 2, Upfield(22.0f, 3.0f));
    QvVec3 aim;
    // Read back from the widget, so the checks compare with what the keeper is given and not with
    // what was put in.
    AimWidget.TargetPos(1, 2, aim);
    auto* skill = Acquire<CSkill_PutBallBackInPlay>();
    skill->Start(&Keeper());
    // He already faces the aim, so the button is the only thing that keeps him from kicking.
    Face(1, 0, aim);
    RndSeed = 6;
    EXPECT_EQ(Draws([&] { skill->Update(&Keeper()); }), 0) << "no receiver search";
    EXPECT_EQ(skill->m_vKickTarget, aim);
    EXPECT_FALSE(KeeperKicked()) << "until he presses";
    MultiHumanControl.SetIsAction1Pressed(1, 2, true);
    skill->Update(&Keeper());
    EXPECT_TRUE(KeeperKicked());
    EXPECT_TRUE(skill->m_bHasPassOutStarted);
    EXPECT_EQ(s_iHolder, -1) << "the switch lets the keeper go";
    MultiHumanControl.SetIsAction1Pressed(1, 2, false);
    // TearDown does not clear these two hooks, so they have to be removed here.
    PlaySkillNeighbours.GetPlayerControllingGK = nullptr;
    PlaySkillNeighbours.ReleasePlayerControllingGK = nullptr;
    Release(skill);
}

TEST_F(SetPlaySkillsTest, ReceiverAndSpaceDrawsAreCounted) {
    CSkill_PutBallBackInPlay skill;
    skill.Reset();
    // Requesters: one draw among them, taken only when suitable.
    PlaceAt(1, 3, Upfield(20.0f));
    PlaySkillNeighbours.GetPlayersRequestingPass = [](int32_t, int32_t* players) {
        players[0] = 4;
        players[1] = 3;
        return 2;
    };
    // A draw of 1 picks the second entry, player 3. Below, a draw of 0 picks player 4, and his
    // refusal is final: no second draw is made among the requesters.
    SeedWhere([] { return QvRndIntRange(0, 2) == 1; });
    int32_t chosen = -2;
    EXPECT_EQ(Draws([&] { chosen = skill.SelectReceiver(&Keeper()); }), 1);
    EXPECT_EQ(chosen, 3);
    SeedWhere([] { return QvRndIntRange(0, 2) == 0; });
    EXPECT_EQ(Draws([&] { chosen = skill.SelectReceiver(&Keeper()); }), 1);
    EXPECT_EQ(chosen, -1) << "player 4 stands behind him";
    PlaySkillNeighbours.GetPlayersRequestingPass = nullptr;

    // In boot camp only the local human is asked for, without a draw.
    GameControlNeighbours.IsBootCampRunning = [] { return true; };
    LocalHumanControl.SetLocalPlayer(1, 3);
    EXPECT_EQ(Draws([&] { chosen = skill.SelectReceiver(&Keeper()); }), 0);
    EXPECT_EQ(chosen, 3);
    // Eight yards would pass the two-yard rule of the normal search; boot camp asks for ten.
    PlaceAt(1, 3, Upfield(8.0f));
    EXPECT_EQ(Draws([&] { chosen = skill.SelectReceiver(&Keeper()); }), 0);
    EXPECT_EQ(chosen, -1) << "within ten yards";
    GameControlNeighbours.IsBootCampRunning = nullptr;
    LocalHumanControl.SetLocalPlayer(-1, -1);

    // The space target: two draws when the first point suits, a hundred
    // when none does (the last one is taken).
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 1; p < 5; ++p) Park(t, p);
    // A team mate on the centre spot and the opponents in their corners make the first point drawn
    // acceptable.
    PlaceAt(1, 3, {0.0f, 0.0f, 0.0f});
    QvVec3 target;
    RndSeed = 21;
    EXPECT_EQ(Draws([&] { target = CSkill_PutBallBackInPlay::GetSpaceTarget(1); }), 2);
    // Four opponents on the centre spot and no team mate near it, so every point is refused and
    // the search runs to its limit.
    for (int32_t p = 1; p < 5; ++p) PlaceAt(0, p, {0.0f, 0.0f, 0.0f});
    PlaceAt(1, 3, Upfield(2.0f));
    RndSeed = 21;
    EXPECT_EQ(Draws([&] { target = CSkill_PutBallBackInPlay::GetSpaceTarget(1); }),
              2 * CSkill_PutBallBackInPlay::c_iMaxSpaceDraws);
    // Goes to the state after 98 draws, just before the last pair, so that the fiftieth point can
    // be worked out here.
    RndSeed = RandomDraws::SeedAfterDraws(21, 2 * CSkill_PutBallBackInPlay::c_iMaxSpaceDraws - 2);
    // Both are drawn in one declaration, which runs from left to right, so x takes the first draw
    // as in the skill. The ranges are 15 yards back from halfway and 20 to each side.
    const float x = QvRndFloatRange(-1371.6f, 0.0f), y = QvRndFloatRange(-1828.8f, 1828.8f);
    // Turning both signs brings the point from x below 0 to x above 0, which is team 1's own half.
    EXPECT_EQ(target, (QvVec3{-x, -y, 0.0f})) << "team 1's frame is flipped";
}

// He has a free receiver, the first draw names him and he already faces him. In open play this
// would be a kick, so only the state of play holds it back.
TEST_F(SetPlaySkillsTest, AtAGoalKickTheKeeperOnlyAims) {
    GamePlayState.SetState(eGamePlay_GoalKick);
    PlaceAt(1, 2, Upfield(25.0f));
    auto* skill = Acquire<CSkill_PutBallBackInPlay>();
    skill->Start(&Keeper());
    Face(1, 0, PlayerAnim.Pos(1, 2));
    SeedWhere([] { return QvRndIntRange(1, 5) == 2; });
    skill->Update(&Keeper());
    EXPECT_EQ(skill->m_iReceiver, 2);
    EXPECT_EQ(skill->m_vKickTarget, PlayerAnim.Pos(1, 2));
    EXPECT_FALSE(KeeperKicked());
    EXPECT_FALSE(skill->m_bHasPassOutStarted);
    GamePlayState.SetState(eGamePlay_Corner);
    RndSeed = 4;
    EXPECT_EQ(Draws([&] { skill->Update(&Keeper()); }), 0) << "other restarts: nothing";
    Release(skill);
}

// ------------------------------------------------------------ set-play steps

TEST_F(SetPlaySkillsTest, APassToChosenPlayersDrawsOneOfThemAndEndsWhenTheKickIsOver) {
    struct SCase {
        const char* szWhat;
        std::vector<int32_t> receivers;
        int32_t iPassType;
        int32_t iDrawn; // -1: nobody to pass to
    };
    const SCase cases[] = {
        {"one receiver, to his feet", {2}, 1, 2},
        {"three receivers, leading", {1, 3, 4}, 2, 3},
        {"no pass type: at the centre spot", {4}, 0, 4},
        {"nobody among players 1 to 4", {0, 5}, 1, -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        // Team 1's player 1 has the ball at his feet, upfield of the keeper.
        Ball.SetAnimated(false);
        PlayerAction.m_bIsAnyPlayerHoldingBall = false;
        PlaceAt(1, 1, {1000.0f, 0.0f, 0.0f});
        PlaceAt(1, 2, {-500.0f, 900.0f, 0.0f});
        PlaceAt(1, 3, {-500.0f, -900.0f, 0.0f});
        PlaceAt(1, 4, {-1500.0f, 0.0f, 0.0f});
        Ball.SetPos({1000.0f, 0.0f, 0.0f});
        PlayerAction.m_iTeamWithBall = 1;
        PlayerAction.SetActionPlayer(1);
        PlayerAction.m_iPlayerWithBall = 1;
        CBlackboard::GetInstance().Reset();
        auto* skill = Acquire<CSkill_PassBallToPlayers>();
        // The pass is set up through its interface, which is the same object as the skill, so
        // there is nothing further to release.
        IPassBallToPlayersSetUp* setUp = skill;
        for (int32_t r : c.receivers) setUp->AddPotentialReceiver(r);
        setUp->SetPassType(c.iPassType);
        if (c.iDrawn > 0) {
            // The draws before the receiver's own miss the set.
            SeedWhere([&] {
                int32_t r = 0, n = 0;
                do {
                    r = QvRndIntRange(1, 5);
                    ++n;
                } while ((skill->m_PotentialReceivers & (1u << r)) == 0);
                return r == c.iDrawn && n == 2;
            });
        }
        // The other cases keep the seed just found. Without a receiver there is nothing to look
        // for, so any fixed seed will do.
        RndSeed = c.iDrawn > 0 ? RndSeed : 8;
        const int32_t draws = Draws([&] { skill->Start(&Bot(1, 1)); });
        if (c.iDrawn < 0) {
            // Mended: it drew until a bit of players 1..4 came up, forever.
            EXPECT_EQ(draws, 0);
            EXPECT_TRUE(skill->m_bIsFinished);
            EXPECT_TRUE(skill->HasCompleted(&Bot(1, 1)));
            EXPECT_EQ(skill->m_iSelectedReceiver, -1);
            skill->Update(&Bot(1, 1));
            EXPECT_EQ(CBlackboard::GetInstance().GetKickingPlayer(), -1) << "no kick";
            Release(skill);
            continue;
        }
        EXPECT_EQ(draws, 2);
        EXPECT_EQ(skill->m_iSelectedReceiver, c.iDrawn);
        // Type 1 aims at where the receiver stands and type 0 at the centre spot, whoever was
        // drawn.
        if (c.iPassType == 1) {
            EXPECT_EQ(skill->m_vTarget, PlayerAnim.Pos(1, c.iDrawn));
        } else if (c.iPassType == 0) {
            EXPECT_EQ(skill->m_vTarget, (QvVec3{0.0f, 0.0f, 0.0f}));
        }
        EXPECT_FALSE(skill->IsInterruptable()) << "only once finished";

        // Not facing: he turns; facing: he passes and ends with his kick.
        Face(1, 1, {5000.0f, 3000.0f, 0.0f});
        skill->Update(&Bot(1, 1));
        EXPECT_FALSE(skill->m_bBallHasBeenKicked);
        Face(1, 1, skill->m_vTarget);
        skill->Update(&Bot(1, 1));
        EXPECT_TRUE(skill->m_bBallHasBeenKicked);
        EXPECT_EQ(CBlackboard::GetInstance().GetKickingPlayer(), 1);
        EXPECT_EQ(PlayerAnim.State(1, 1), CPlayerAnim::eState_DoingAction);
        EXPECT_FALSE(skill->HasCompleted(&Bot(1, 1))) << "while he kicks";
        skill->Update(&Bot(1, 1));
        EXPECT_FALSE(skill->HasCompleted(&Bot(1, 1)));
        // No match frames run here, so the kick's animation would never end. The state is changed
        // by hand, and the next update notices it and finishes the skill.
        PlayerAnim.Inst(1, 1).State = CPlayerAnim::eState_TargetPosReached;
        skill->Update(&Bot(1, 1));
        EXPECT_TRUE(skill->HasCompleted(&Bot(1, 1)));
        EXPECT_TRUE(skill->m_bIsFinished);
        EXPECT_TRUE(skill->IsInterruptable());
        skill->Stop(&Bot(1, 1));
        // Stop also forgets the pass type, so the next set-up has to give one again.
        EXPECT_EQ(skill->m_ePassType, 0);
        Release(skill);
    }
}

TEST_F(SetPlaySkillsTest, TheWaitEndsWithAPassToHisIndexAndTheTerminateEndsThePlayEachTime) {
    auto* wait = Acquire<CSkill_WaitForBallToBePassed>();
    wait->Start(&Bot(1, 3));
    EXPECT_FALSE(wait->HasCompleted(&Bot(1, 3)));
    CBlackboard::GetInstance().SetKickStarted(1, 1, 2, PlayerAnim.Pos(1, 2), 0, 40);
    EXPECT_FALSE(wait->HasCompleted(&Bot(1, 3))) << "a pass to another";
    // A pass by team 0 to its own player 3 ends the wait of team 1's player 3, because only the
    // receiver's index is looked at.
    CBlackboard::GetInstance().SetKickStarted(0, 1, 3, PlayerAnim.Pos(0, 3), 0, 40);
    EXPECT_TRUE(wait->HasCompleted(&Bot(1, 3))) << "the kicking team is not compared";
    CBlackboard::GetInstance().ClearKick();
    // The answer follows the blackboard at the moment of asking. Nothing is remembered in the
    // skill, so clearing the kick turns it back to false.
    EXPECT_FALSE(wait->HasCompleted(&Bot(1, 3)));
    Release(wait);

    // The second round checks that a skill from the pool starts with m_bTerminated false again,
    // even if it is the object used in the first.
    for (int32_t round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SetPlayManager.StartSetPlay(1, "Play");
        auto* terminate = Acquire<CSkill_TerminateSetPlay>();
        EXPECT_FALSE(terminate->m_bTerminated);
        // The bot takes the skill over, which is why this test does not release it.
        Bot(1, 3).ReplaceSkill(terminate);
        EXPECT_FALSE(terminate->HasCompleted(&Bot(1, 3)));
        terminate->Update(&Bot(1, 3));
        EXPECT_TRUE(terminate->m_bTerminated);
        EXPECT_TRUE(terminate->HasCompleted(&Bot(1, 3)));
        EXPECT_FALSE(SetPlayManager.IsTeamActive(1));
        EXPECT_EQ(Bot(1, 3).GetCurrentSkillType(), eSkill_WaitAndTrackBall) << "back on his default skill";
    }
}

// ------------------------------------------------------------ snapshots

template <class Skill>
void RoundTripOf(Skill& written, const std::vector<std::string>& linesOfAFreshOne) {
    // Left as constructed and not Reset, so the left-hand values in the expected lines are the
    // constructor's: no receiver (-1), no frames searched and a zero target.
    Skill read;
    RoundTrip(written, read, linesOfAFreshOne);
}

TEST(SetPlaySkillsSnapShot, RoundTripsWithTheirCompareLines) {
    {
        CSkill_PutBallBackInPlay s;
        s.Reset();
        s.m_iReceiver = 3;
        s.m_bHasPassOutStarted = true;
        s.m_iNumFramesSearchedForReceiverAtCurrentPos = 42;
        s.m_vKickTarget = {120.5f, -33.25f, 0.0f};
        RoundTripOf(s, {"   <skill data> m_iReceiver -1!=3", "   <skill data> m_bHasPassOutStarted false!=true",
                      "   <skill data> m_iNumFramesSearchedForReceiverAtCurrentPos 0!=42",
                      "   <skill data> m_vKickTarget (0.00, 0.00, 0.00)!=(120.50, -33.25, 0.00)"});
    }
    {
        CSkill_PassBallToPlayers s;
        s.Reset();
        s.m_bIsFinished = true;
        s.m_bHasTerminated = true;
        s.m_iSelectedReceiver = 2;
        s.m_vTarget = {10.0f, 20.0f, 0.0f};
        s.AddPotentialReceiver(2);
        s.AddPotentialReceiver(4);
        s.SetPassType(2);
        s.m_bBallHasBeenKicked = true;
        // This skill reports names without values, under its own class name, and every stored
        // field was changed above so that each one has to show up.
        RoundTripOf(s, {"   <CSkill_PassBallToPlayers> m_bIsFinished or m_bIsInterruptable",
                      "   <CSkill_PassBallToPlayers> m_bHasTerminated", "   <CSkill_PassBallToPlayers> m_iSelectedReceiver",
                      "   <CSkill_PassBallToPlayers> m_vTarget", "   <CSkill_PassBallToPlayers> m_PotentialReceivers",
                      "   <CSkill_PassBallToPlayers> m_ePassType", "   <CSkill_PassBallToPlayers> m_bBallHasBeenKicked"});
    }
    {
        CSkill_WaitForBallToBePassed s;
        s.Reset();
        s.SetUninterruptable();
        RoundTripOf(s, {"   <skill data> m_bIsFinished or m_bIsInterruptable"});
    }
    {
        // A base difference hides the flag's.
        CSkill_TerminateSetPlay s;
        s.Reset();
        s.m_bTerminated = true;
        RoundTripOf(s, {"   <skill data> m_bTerminated"});
        // The terminated flag still differs, yet its line is gone: once the base differs the
        // comparison reports that alone.
        s.m_bIsFinished = true;
        RoundTripOf(s, {"   <skill data> m_bIsFinished or m_bIsInterruptable"});
    }
}

// Writes a correct record, copies it with one int replaced and expects the read to throw. Without
// these checks a damaged record could put an index outside the team into a skill.
TEST(SetPlaySkillsSnapShot, IndicesOutOfRangeRefuseTheRecord) {
    struct SCase {
        const char* szWhat;
        int32_t iType;
        int32_t iIntIndex; // which stored int is damaged
        int32_t iValue;
    };
    // -1 is a valid receiver and means none, so -2 and 5 are the nearest wrong values. In the set,
    // bit r stands for player r: 31 has bit 0, the keeper's, and -1 has every bit.
    const SCase cases[] = {
        {"keeper's receiver 5", eSkill_PutBallBackInPlay, 0, 5},
        {"keeper's receiver -2", eSkill_PutBallBackInPlay, 0, -2},
        {"selected receiver 5", eSkill_PassBallToPlayers, 0, 5},
        {"receiver bits 31", eSkill_PassBallToPlayers, 1, 31},
        {"receiver bits -1", eSkill_PassBallToPlayers, 1, -1},
    };
    // Takes the assert messages and drops them while the damaged records are read. The null at the
    // end of the test removes it again, as the sink is global.
    SetGameAssertSink([](const char*, void*) {}, nullptr);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        ISkill* written = NewSetPlaySkill(c.iType);
        written->Reset();
        CRobustSnapshot good;
        good.Reset();
        written->Write(good);
        // Rewrite the ints with the damaged one in place.
        CRobustSnapshot bad;
        bad.Reset();
        good.ResetReadPosition();
        bool b = false;
        float f = 0.0f;
        // The record counts and reads its bools, floats and ints separately, so copying one kind
        // after another loses nothing as long as the order within each kind is kept.
        for (int32_t i = 0; i < good.NumBools(); ++i) {
            good.ReadBool(b);
            bad.WriteBool(b);
        }
        for (int32_t i = 0; i < good.NumFloats(); ++i) {
            good.ReadFloat(f);
            bad.WriteFloat(f);
        }
        for (int32_t i = 0; i < good.NumInts(); ++i) {
            int32_t v = 0;
            good.ReadInt(v);
            // Every other int keeps its value, so the exception can only come from the damaged
            // one.
            bad.WriteInt(i == c.iIntIndex ? c.iValue : v);
        }
        bad.ResetReadPosition();
        ISkill* read = NewSetPlaySkill(c.iType);
        read->Reset();
        EXPECT_THROW(read->Read(bad), std::runtime_error);
        // These objects were not taken from the pool, so they are deleted and not released.
        delete written;
        delete read;
    }
    SetGameAssertSink(nullptr, nullptr);
}

// ------------------------------------------------------------ keeper control

TEST_F(SetPlaySkillsTest, TheKeeperStealsOnlyWhenEveryConditionHolds) {
    struct SCase {
        const char* szWhat;
        bool bOtherTeamHasBall;
        bool bBallAnimated;
        bool bInArea;
        bool bAI;
        float fBallDistance;
        bool bSteals;
    };
    const SCase cases[] = {
        {"all hold", true, true, true, true, 250.0f, true},
        {"outside his area but the AI's", true, true, false, true, 250.0f, true},
        {"in his area, a human's", true, true, true, false, 250.0f, true},
        {"outside his area, a human's", true, true, false, false, 250.0f, false},
        {"ball 300 away", true, true, true, true, 300.0f, false},
        {"his own team has the ball", false, true, true, true, 250.0f, false},
        {"the ball is loose", true, false, true, true, 250.0f, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        // 10 yards from the line is inside the area and 25 is outside.
        const float x = c.bInArea ? goalX - 10.0f * c_fYard : goalX - 25.0f * c_fYard;
        Place(1, 0, x, 0.0f);
        // The holder and the ball share one point, so the distance given in the case applies to
        // both. The limit lies between 250 and 300.
        Place(0, 2, x - c.fBallDistance, 0.0f);
        Ball.SetPos({x - c.fBallDistance, 0.0f, 0.0f});
        Ball.SetAnimated(c.bBallAnimated);
        PlayerAction.m_bIsAnyPlayerHoldingBall = false;
        PlayerAction.m_iTeamWithBall = c.bOtherTeamHasBall ? 0 : 1;
        PlayerAction.SetActionPlayer(2);
        PlayerAction.m_iPlayerWithBall = 2;
        if (c.bAI)
            ZentroAI.SetPlayerToBeAIControlled(1, 0);
        else
            ZentroAI.ExorciseAIFromPlayer(1, 0);
        KeeperControl::TryStealFromBallHolder(1, 0);
        // A steal moves the ball to the keeper and starts an action on both players, the thief and
        // the one robbed. A refusal leaves all three as they were.
        EXPECT_EQ(PlayerAction.IsPlayerWithBall(1, 0), c.bSteals);
        EXPECT_EQ(PlayerAnim.State(1, 0) == CPlayerAnim::eState_DoingAction, c.bSteals);
        EXPECT_EQ(PlayerAnim.State(0, 2) == CPlayerAnim::eState_DoingAction, c.bSteals);
        // Ends the robbed player's action before the next case. The keeper's ends when he is
        // placed at the top of the loop.
        Place(0, 2, 0.0f, 0.0f);
    }
    ZentroAI.SetPlayerToBeAIControlled(1, 0);
}

TEST_F(SetPlaySkillsTest, TheThrowRollsOutToThirtyYardsAndGoesOverarmBeyond) {
    struct SCase {
        const char* szWhat;
        float fYards;
        int32_t iAnim;
    };
    // The middle case uses 29.99 and not 30, as rounding in the placed points could push an exact
    // 30 over the limit.
    const SCase cases[] = {
        {"20 yards", 20.0f, CRollOut::c_Distribution.m_iAnimType},
        {"30 yards", 29.99f, CRollOut::c_Distribution.m_iAnimType},
        {"31 yards", 31.0f, COverarmThrow::c_Distribution.m_iAnimType},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        PlaceKeeper(goalX - 12.0f * c_fYard, 0.0f);
        HoldBall();
        CBlackboard::GetInstance().Reset();
        const QvVec3 target = Upfield(c.fYards);
        EXPECT_TRUE(KeeperControl::KeeperThrowToTarget(1, 0, target, 3));
        EXPECT_EQ(RequestedAnim(1, 0), c.iAnim);
        EXPECT_TRUE(KeeperKicked());
        EXPECT_EQ(CBlackboard::GetInstance().GetReceiver(), 3);
        EXPECT_EQ(CBlackboard::GetInstance().GetKickTarget(), target);
        // The throw is only announced here: its parameters wait as pending while the clip has been
        // asked for but not yet played.
        EXPECT_TRUE(PlayerAction.m_aKickParams[1][0].m_bIsPending);
    }
    // Not holding the ball: nothing starts and nothing is reported.
    PlaceKeeper(goalX - 12.0f * c_fYard, 0.0f);
    // Everything else still speaks for a throw, so this flag alone has to stop it, and the
    // blackboard must stay empty.
    PlayerAction.m_bIsAnyPlayerHoldingBall = false;
    CBlackboard::GetInstance().Reset();
    EXPECT_FALSE(KeeperControl::KeeperThrowToTarget(1, 0, Upfield(20.0f), 3));
    EXPECT_FALSE(KeeperKicked());
}

} // namespace
