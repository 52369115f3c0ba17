// The positioning and waiting skills in a match: their draws from the
// engine's generator, arriving where they were sent, finishing and sameness,
// the random destination's distance from the people playing, the jostle's
// last candidate, and their snapshots.
#include "AI/Skills/PositioningSkills.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "AI/Skills/DummySkill.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Steering/Steering.h"
#include "AI/Skills/AINeighbours.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/TeamAI.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "SkillMatchFixture.h"
#include "SkillTestSupport.h"

namespace {

using namespace SkillTestSupport;

// A first-half match with the ball loose in the middle; team 1's players are
// the AI's, parked in their half.
class PositioningSkillsTest : public MatchFixture {
protected:
    // Parks the teams in two columns 4000 apart with the ball at nobody's feet, so each test
    // starts from the same places and moves only the players it needs.
    void SetUp() override {
        MatchFixture::SetUp();
        StartInFirstHalf();
        for (int32_t p = 0; p < 5; ++p) {
            // y runs -1000, -500, 0, 500, 1000 for players 0 to 4, so Bot(2) starts at y 0.
            Place(0, p, -2000.0f, -1000.0f + 500.0f * p);
            Place(1, p, 2000.0f, -1000.0f + 500.0f * p);
        }
        PlayerAction.m_iPlayerWithBall = -1;
        Ball.SetPos({0.0f, 0.0f, 0.0f});
    }
    // Position and movement target are set alike and the state says arrived, so no earlier run
    // goes on pulling the player away from where he was put.
    static void Place(int32_t t, int32_t p, float x, float y) {
        CPlayerAnim::SInst& inst = PlayerAnim.Inst(t, p);
        inst.Pos() = inst.TargetPos = {x, y, 0.0f};
        inst.State = CPlayerAnim::eState_TargetPosReached;
    }
    static CTeamPlayer& Bot(int32_t p) { return ZentroAI.GetPlayer(1, p); }
    template <class Skill>
    static Skill* Acquire() {
        // The cast is unchecked. It holds because the pool is asked for the class's own c_iType,
        // so a class with a wrong type number would be misread here. Whoever calls this gives the
        // skill back with ReleaseSkill.
        return static_cast<Skill*>(CSkillPool::GetInstance().AcquireSkill(Skill::c_iType));
    }
};

// Counts the generator's draws in Start and in one Update for each skill. One draw more or fewer
// shifts every later random result of a match, so the counts are fixed as part of the behaviour.
TEST_F(PositioningSkillsTest, EachSkillDrawsWhatItsRulesAskFor) {
    struct SCase {
        const char* szName;
        int32_t iType;
        int32_t iStartDraws;
        // Draws of one update with the bot away from his target, when the
        // frame's chance (QvRndFloat(1)) is at least 0.01 and when it is
        // below; -1 for a skill that draws no chance.
        int32_t iUpdateDraws, iUpdateDrawsBelowChance;
    };
    const SCase cases[] = {
        {"wait and track the ball", eSkill_WaitAndTrackBall, 0, 0, -1},
        {"strategic position", eSkill_MoveToStrategicPosition, 0, 0, -1},
        {"move to a position", eSkill_MoveToPosition, 0, 0, -1},
        {"dribble to a position", eSkill_DribbleToPosition, 0, 0, -1},
        {"dummy", eSkill_DummySkill, 0, 0, -1},
        // x and y of the start's destination; nothing while not there.
        {"random pitch position", eSkill_MoveToRandomPitchPosition, 2, 0, -1},
        // The two defence distances; the chance, and both again below it.
        {"keep good position", eSkill_KeepGoodPosition, 2, 1, 3},
        // The chance; below it the spot's offsets (mid-pitch: the first
        // candidate is taken).
        {"jostle", eSkill_JostleForPosition, 0, 1, 3},
        // The shooting position's x and y; the chance, and a new one below it.
        {"shooting position", eSkill_GetInShootingPos, 2, 1, 3},
    };
    for (const SCase& c : cases)
        for (bool below : {false, true}) {
            // A skill without a chance draw has no second branch, so it runs once only.
            if (below && c.iUpdateDrawsBelowChance < 0) continue;
            SCOPED_TRACE(std::string(c.szName) + (below ? ", chance below 0.01" : ""));
            Place(1, 2, 1500.0f, 0.0f);
            ISkill* skill = CSkillPool::GetInstance().AcquireSkill(c.iType);
            ASSERT_NE(skill, nullptr);
            // These two skills take their destination from outside, before Start. From (1500, 0)
            // the point (0, 900) is about 1750 away, so the bot has not arrived when Update runs.
            if (c.iType == eSkill_MoveToPosition)
                static_cast<CSkill_MoveToPosition*>(skill)->SetTarget(nullptr, {0.0f, 900.0f, 0.0f});
            if (c.iType == eSkill_DribbleToPosition)
                static_cast<CSkill_DribbleToPosition*>(skill)->SetTarget(nullptr, {0.0f, 900.0f, 0.0f});
            RndSeed = 77;
            EXPECT_EQ(Draws([&] { skill->Start(&Bot(2)); }), c.iStartDraws);
            // Puts the bot back with his arrived state, so that Update is measured from the same
            // place whatever Start did to him.
            Place(1, 2, 1500.0f, 0.0f);
            // Leaves the generator just before a draw of the wanted kind. The trial draw is not
            // used up: Update makes it again as its first, and so takes the branch this pass is
            // about.
            SeedWhere([&] { return (QvRndFloat(1.0f) < 0.01f) == below; });
            // For the good position below the chance this is 1 + 2 = 3: the chance, then both
            // distances anew.
            EXPECT_EQ(Draws([&] { skill->Update(&Bot(2)); }), below ? c.iUpdateDrawsBelowChance : c.iUpdateDraws);
            CSkillPool::GetInstance().ReleaseSkill(skill);
        }
}

class PositioningInPlayTest : public SkillMatchFixture {
protected:
    static CTeamPlayer& Bot(int32_t p) { return ZentroAI.GetPlayer(1, p); }
};

// Runs whole match frames instead of single updates, with four bots under way at once, so skill,
// steering and animation have to work together to bring them in.
TEST_F(PositioningInPlayTest, BotsSentToPositionsArriveStrictlyWithinThirtyFacingTheBall) {
    const QvVec3 targets[4] = {
        {1200.0f, -1500.0f, 0.0f}, {2600.0f, 1800.0f, 0.0f}, {400.0f, 600.0f, 0.0f}, {3300.0f, -200.0f, 0.0f}};
    // Player 0 gets no target, hence the p - 1 when the four targets are indexed.
    for (int32_t p = 1; p <= 4; ++p) {
        ASSERT_TRUE(Bot(p).IsAIControlled());
        auto* skill =
            static_cast<CSkill_MoveToPosition*>(CSkillPool::GetInstance().AcquireSkill(eSkill_MoveToPosition));
        skill->SetTarget(nullptr, targets[p - 1]);
        Bot(p).AssignSkill(skill);
        // The bot must now run this very object, as the finished check below reads whatever skill
        // is current.
        ASSERT_EQ(Bot(p).GetCurrentSkill(), skill);
    }
    // Asks for the current skill anew on each call and answers false at the first bot still on his
    // way.
    auto finished = [&] {
        for (int32_t p = 1; p <= 4; ++p)
            if (!Bot(p).GetCurrentSkill()->m_bIsFinished) return false;
        return true;
    };
    ASSERT_TRUE(StepUntil(finished, 600));
    StepFrames(15); // time to turn
    for (int32_t p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        const QvVec3 pos = PlayerAnim.Pos(1, p);
        const float dx = pos.x - targets[p - 1].x, dy = pos.y - targets[p - 1].y;
        // Squared distance against 30 squared, which saves the root. Exactly 30 away would fail.
        EXPECT_LT(dx * dx + dy * dy, 900.0f);
        EXPECT_TRUE(Bot(p).GetSteering()->HasPlayerReachedTarget());
        const QvVec3 ball = Ball.GetPos();
        const QvVec3 facing = PlayerAnim.CurrentFacingDir(1, p);
        const float bx = ball.x - pos.x, by = ball.y - pos.y;
        // The dot product over the length of the line to the ball, which is the cosine of the
        // angle between them as long as the facing has length one. Above 0.98 means within about
        // 11.5 degrees.
        const float cosine = (facing.x * bx + facing.y * by) / std::sqrt(bx * bx + by * by);
        EXPECT_GT(cosine, 0.98f);
    }
}

// The two flags have different radii, so there is a ring in which the move may be interrupted but
// is not finished yet.
TEST_F(PositioningSkillsTest, MovingToAPositionIsInterruptableNearTheTargetAndFinishedAtIt) {
    struct SCase {
        const char* szName;
        float fStartX;
        bool bInterruptable, bFinished;
    };
    // The target is at x 2000, so the starts are 1000, 150 and 25 away. Two yards are 182.88: 150
    // lies inside them but outside 30, and 25 inside both.
    const SCase cases[] = {
        {"far", 1000.0f, false, false},
        {"within two yards", 1850.0f, true, false},
        {"within 30", 1975.0f, true, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Place(1, 2, c.fStartX, 0.0f);
        auto* skill = Acquire<CSkill_MoveToPosition>();
        // The height of 50 is given on purpose: SetTarget flattens it to 0, as the next check
        // shows.
        skill->SetTarget(nullptr, {2000.0f, 0.0f, 50.0f});
        EXPECT_EQ(skill->GetTarget().z, 0.0f);
        skill->Start(&Bot(2));
        // Holds even for the case that starts 25 away, as only Update measures the distance.
        EXPECT_FALSE(skill->IsInterruptable());
        skill->Update(&Bot(2));
        EXPECT_EQ(skill->IsInterruptable(), c.bInterruptable);
        EXPECT_EQ(skill->m_bIsFinished, c.bFinished);
        // Stop finishes the skill and frees it for interruption from any distance, the far case
        // included.
        skill->Stop(&Bot(2));
        EXPECT_TRUE(skill->m_bIsFinished);
        EXPECT_TRUE(skill->IsInterruptable());
        ISkill* s = skill;
        CSkillPool::GetInstance().ReleaseSkill(s);
    }
}

TEST_F(PositioningSkillsTest, AMoveWithTheSameTargetIsTheSameSkill) {
    auto* running = Acquire<CSkill_MoveToPosition>();
    running->SetTarget(nullptr, {100.0f, 200.0f, 0.0f});
    struct SCase {
        const char* szName;
        int32_t iType;
        QvVec3 vTarget;
        bool bSame;
    };
    const SCase cases[] = {
        {"same target", eSkill_MoveToPosition, {100.0f, 200.0f, 0.0f}, true},
        {"same target given with a height", eSkill_MoveToPosition, {100.0f, 200.0f, 35.0f}, true},
        {"x differs", eSkill_MoveToPosition, {100.5f, 200.0f, 0.0f}, false},
        {"y differs", eSkill_MoveToPosition, {100.0f, 199.0f, 0.0f}, false},
        {"dribbling there", eSkill_DribbleToPosition, {100.0f, 200.0f, 0.0f}, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Taken while the running skill is still out, so the pool has to hand over a second object
        // and the comparison is between two skills.
        ISkill* offered = CSkillPool::GetInstance().AcquireSkill(c.iType);
        // Each class has its own SetTarget, so the cast has to follow the type. The dribble gets
        // the running skill's exact target, which leaves the type as the only difference.
        if (c.iType == eSkill_MoveToPosition)
            static_cast<CSkill_MoveToPosition*>(offered)->SetTarget(nullptr, c.vTarget);
        else
            static_cast<CSkill_DribbleToPosition*>(offered)->SetTarget(nullptr, c.vTarget);
        EXPECT_EQ(running->IsSame(*offered), c.bSame);
        CSkillPool::GetInstance().ReleaseSkill(offered);
    }
    ISkill* s = running;
    CSkillPool::GetInstance().ReleaseSkill(s);
}

// Works by looking ahead: the candidates the skill is about to draw are worked out first, then
// people are stood on them, and the draw count tells how many were refused.
TEST_F(PositioningSkillsTest, ARandomDestinationKeepsFiveYardsFromThePeoplePlayingNotFromTheLocalUser) {
    // The bot stands at his destination and the generator is where the
    // frame's chance falls below 0.5 in a hundred.
    auto* skill = Acquire<CSkill_MoveToRandomPitchPosition>();
    RndSeed = 5;
    skill->Start(&Bot(2));
    const QvVec3 first = skill->GetTarget();
    // Reads the destination at the moment of the call, so it has to be called again after the
    // skill has chosen a new one.
    auto standAtDestination = [&] {
        Place(1, 2, skill->GetTarget().x, skill->GetTarget().y);
        SeedWhere([] { return QvRndDouble(100.0) < 0.5; });
    };
    // The candidates that follow the chance.
    auto candidates = [](int32_t n) {
        // Peeks without leaving a trace: spends the chance, draws n positions as the skill will,
        // then puts the seed back. It is right only straight after standAtDestination, which sets
        // the seed it starts from.
        const uint32_t seed = RndSeed;
        QvRndDouble(100.0);
        std::vector<QvVec3> out;
        for (int32_t i = 0; i < n; ++i) out.push_back(Pitch.GetRandomPosInPlayArea());
        RndSeed = seed;
        return out;
    };
    // Clears the human flag of all ten players, so that only the person set below can block a
    // candidate.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) MultiHumanControl.SetIsControlled(t, p, false);

    // A person plays team 0's player 3, standing on the first candidate; the
    // local user's own player stands on the second, but nobody plays him in
    // the agreed state.
    standAtDestination();
    std::vector<QvVec3> next = candidates(2);
    MultiHumanControl.SetIsControlled(0, 3, true);
    // 100 from the first candidate is well within five yards (457.2), so that candidate must be
    // refused.
    Place(0, 3, next[0].x + 100.0f, next[0].y);
    LocalHumanControl.SetLocalPlayer(0, 4);
    // He stands exactly on the second candidate. Were the local player counted, it would be
    // refused too and the draws would exceed five.
    Place(0, 4, next[1].x, next[1].y);
    // The chance, the refused pair and the accepted pair.
    EXPECT_EQ(Draws([&] { skill->Update(&Bot(2)); }), 1 + 2 + 2);
    EXPECT_EQ(skill->GetTarget(), next[1]);
    EXPECT_FALSE(skill->GetTarget() == first);

    // On a pitch smaller than five yards about a person in its middle no
    // candidate is clear: fifty draws, and the destination stays.
    const float scale = Pitch.Scale();
    Pitch.SetDimensions(0.05f);
    Place(0, 3, 0.0f, 0.0f);
    standAtDestination();
    // Copied before the update, as the check afterwards has to compare with the old destination.
    const QvVec3 kept = skill->GetTarget();
    // One chance and fifty pairs, 101 draws in all. The limit is what ends the search when nothing
    // can be accepted.
    EXPECT_EQ(Draws([&] { skill->Update(&Bot(2)); }), 1 + 2 * CSkill_MoveToRandomPitchPosition::c_iMaxDestinationDraws);
    EXPECT_EQ(skill->GetTarget(), kept);

    // Above the chance he only turns to the ball.
    Pitch.SetDimensions(scale);
    // The same standing place as before but with the opposite chance, so the single draw is the
    // whole of the random work.
    Place(1, 2, skill->GetTarget().x, skill->GetTarget().y);
    SeedWhere([] { return QvRndDouble(100.0) >= 0.5; });
    EXPECT_EQ(Draws([&] { skill->Update(&Bot(2)); }), 1);
    EXPECT_EQ(skill->GetTarget(), kept);
    MultiHumanControl.SetIsControlled(0, 3, false);
    ISkill* s = skill;
    CSkillPool::GetInstance().ReleaseSkill(s);
}

// The steering already heads for the point that Start will draw, so Start finds nothing new to
// set.
TEST_F(PositioningSkillsTest, ARandomDestinationEqualToTheSteeringTargetChangesNothing) {
    auto* skill = Acquire<CSkill_MoveToRandomPitchPosition>();
    RndSeed = 11;
    const QvVec3 drawn = Pitch.GetRandomPosInPlayArea();
    // Winds the generator back, so that Start draws the same point as the line above did.
    RndSeed = 11;
    Bot(2).GetSteering()->SetTargetDestination(drawn);
    skill->Start(&Bot(2));
    // The skill's own target keeps its initial value, because the drawn point was not taken over.
    EXPECT_EQ(skill->GetTarget(), (QvVec3{-99999.0f, -99999.0f, -99999.0f}));
    EXPECT_FALSE(skill->m_bIsFinished);
    ISkill* s = skill;
    CSkillPool::GetInstance().ReleaseSkill(s);
}

TEST_F(PositioningSkillsTest, AJostleWithEveryCandidateRefusedTakesTheFiftieth) {
    auto* skill = Acquire<CSkill_JostleForPosition>();
    Place(1, 2, 1500.0f, 300.0f);
    skill->Start(&Bot(2));
    // Start sends the bot to the very spot he stands on. Later offsets are added to this spot.
    EXPECT_EQ(Bot(2).GetSteering()->GetTargetDestination(), (QvVec3{1500.0f, 300.0f, 0.0f}));
    // The hook table outlives the test, so the old function is kept and put back at the end.
    const auto zones = AINeighbours.IsPosInExclusionZone;
    AINeighbours.IsPosInExclusionZone = [](int32_t, int32_t, const QvVec3&) { return true; };
    SeedWhere([] { return QvRndFloat(1.0f) < 0.01f; });
    // The fiftieth candidate's offsets, after the chance and 49 pairs.
    const uint32_t seed = RndSeed;
    // Steps over 99 draws, the chance and 49 pairs. This relies on QvRndFloat and QvRndFloatRange
    // using one draw each.
    for (int32_t i = 0; i < 1 + 2 * 49; ++i) QvRndFloat(1.0f);
    // Five yards (457.2) either way. x and y are separate statements because the order of the
    // draws counts.
    const float dx = QvRndFloatRange(-457.2f, 457.2f);
    const float dy = QvRndFloatRange(-457.2f, 457.2f);
    RndSeed = seed;
    // 1 + 2 * 50 = 101 draws, after which the last candidate is used although it was refused like
    // the others.
    EXPECT_EQ(Draws([&] { skill->Update(&Bot(2)); }), 1 + 2 * CSkill_JostleForPosition::c_iMaxSpotTries);
    EXPECT_EQ(Bot(2).GetSteering()->GetTargetDestination(), (QvVec3{1500.0f + dx, 300.0f + dy, 0.0f}));
    AINeighbours.IsPosInExclusionZone = zones;
    ISkill* s = skill;
    CSkillPool::GetInstance().ReleaseSkill(s);
}

// Twenty samples for each side without setting a seed, as the bounds must hold for whatever the
// generator gives.
TEST_F(PositioningSkillsTest, TheShootingPositionLiesAboutTheOpponentsPenaltySpot) {
    for (int32_t team : {0, 1}) {
        SCOPED_TRACE(team);
        const QvVec2 spot = Pitch.End(1 - team).PenaltySpotPos;
        for (int32_t i = 0; i < 20; ++i) {
            const QvVec3 pos = CSkill_GetInShootingPos::ShootingPosition(team);
            // Three yards along the pitch and seven across (3 and 7 times 91.44).
            EXPECT_LE(std::fabs(pos.x - spot.x), 274.32f);
            EXPECT_LE(std::fabs(pos.y - spot.y), 640.08f);
        }
        EXPECT_EQ(spot.x > 0.0f, team == 0); // team 0 attacks +x in the first half
    }
}

// Each expected line shows the reader's value first and the written one second. The first two
// readers are not Reset, so their left-hand values are those the constructor gives, such as -99999
// for the target.
TEST(PositioningSkillsSnapShot, RoundTripsWithTheirCompareLines) {
    {
        CSkill_MoveToPosition written, read;
        written.Reset();
        written.SetTarget(nullptr, {12.5f, -40.0f, 0.0f});
        written.m_bIsFinished = true;
        RoundTrip(written, read,
                  {"   <skill data> m_bIsFinished false!=true",
                   "   <skill data> m_vTarget [(-99999.00, -99999.00, -99999.00) != (12.50, -40.00, 0.00)]"});
        EXPECT_EQ(read.GetTarget(), written.GetTarget());
    }
    {
        CSkill_KeepGoodPosition written, read;
        written.Reset();
        written.m_fMinDefenseDist = 50.25f;
        written.m_fMaxDefenseDist = 300.5f;
        RoundTrip(
            written, read,
            {"   <skill data> m_fMinDefenseDist 0.000!=50.250", "   <skill data> m_fMaxDefenseDist 0.000!=300.500"});
        EXPECT_EQ(read.m_fJiggleOffset, 1.0f);
    }
    {
        // The random destination is not in the record: the reader keeps its own.
        CSkill_MoveToRandomPitchPosition written, read;
        written.Reset();
        read.Reset();
        // Both were just reset and the list is empty, so no difference at all may be reported.
        RoundTrip(written, read, {});
        EXPECT_EQ(read.GetTarget(), (QvVec3{-99999.0f, -99999.0f, -99999.0f}));
    }
    {
        CSkill_WaitAndTrackBall written, read;
        written.Reset();
        // This skill counts as finished straight from Reset, so the finished flag is set without
        // the case touching it.
        EXPECT_TRUE(written.m_bIsFinished);
        written.SetUninterruptable();
        RoundTrip(written, read, {"   <skill data> m_bIsInterruptable true!=false"});
    }
}

} // namespace
