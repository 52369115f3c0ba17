// The payoff functions in a match: the constant and random payoffs with
// their draws, the worth of the point the ball would go to, and the random
// tackle decision.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/Actions/AIActionNeighbours.h"
#include "AI/Actions/Payoffs/PayoffFunctions.h"
#include "AI/Formation/SoccerAnalyser/SoccerAnalyser.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/Solvers/ShootSolver.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "TestSupport/RandomDraws.h"

namespace {

// What the analyser and the pass requests answer, and the points asked.
struct SAnalyser {
    // The first two answers enter the worth of a point weighted by 30 and 20, so the defaults give
    // 1 * 30 + 0.5 * 20 = 40 before the shooting value is added. The free space enters as a
    // factor, and just when the ball is carried.
    float Support = 1.0f;
    float Forwardness = 0.5f;
    float FreeSpace = 0.25f;
    // A bit per player index: 1u << 2 makes player 2 the one asking for the ball.
    uint32_t Requesting = 0;
    // Filled by the pass options hook alone, so its size tells how many times a point was scored.
    std::vector<QvVec3> Asked;
};
// At file scope because the hooks capture nothing and still have to reach it; SetUp puts the
// defaults back before each test.
SAnalyser s_Analyser;

// Runs the payoffs in a started match with the analyser's answers replaced by fixed ones, while
// the shooting value still comes from the real solver. The hooks are global, so whatever SetUp
// installs TearDown has to take out again.
class PayoffFunctionsTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartInFirstHalf();
        ZentroAI.InitializeForLocalMatch();
        CreateParameterInstances();
        s_Analyser = SAnalyser();
        AIActionNeighbours.GetPassOptionsValue = [](int32_t, int32_t, const QvVec3& p) {
            s_Analyser.Asked.push_back(p);
            return s_Analyser.Support;
        };
        AIActionNeighbours.GetForwardness = [](int32_t, const QvVec3&) { return s_Analyser.Forwardness; };
        AIActionNeighbours.GetFreeSpaceFactor = [](int32_t, int32_t, const QvVec3&) { return s_Analyser.FreeSpace; };
        AIActionNeighbours.IsPlayerRequestingAPass = [](int32_t, int32_t p) {
            return ((s_Analyser.Requesting >> p) & 1u) != 0;
        };
        // The passer is coded in x and the receiver in y, so a test can read both back from the
        // point. The height of 300 is there to show that the payoff drops it to the ground.
        AIActionNeighbours.CalcLeadingPassPos = [](int32_t, int32_t passer, int32_t receiver) {
            return QvVec3{-1000.0f - passer, 10.0f * receiver, 300.0f};
        };
        Ball.SetPos({0.0f, 0.0f, 0.0f});
    }
    void TearDown() override {
        AIActionNeighbours.GetPassOptionsValue = nullptr;
        AIActionNeighbours.GetForwardness = nullptr;
        AIActionNeighbours.GetFreeSpaceFactor = nullptr;
        AIActionNeighbours.IsPlayerRequestingAPass = nullptr;
        AIActionNeighbours.CalcLeadingPassPos = nullptr;
        DestroyParameterInstances();
        MatchFixture::TearDown();
    }
    // Also used to wrap the third argument of the ball position payoff, which is a kind of play
    // and not a player.
    static CParameter* Mate(int32_t v) { return CParam_TeamMate::GetConstant(v); }
    static CParameter* Dir(int32_t v) { return CParam_Direction::GetConstant(v); }
    // The base worth of a point for team 0 with the analyser's answers.
    static float Base(const QvVec3& p) {
        // Reads the answers and the pitch as they stand at the call, so it has to be called after
        // SetUp and after any change a test makes to the answers.
        return s_Analyser.Support * 30.0f + CShootSolver::CalculateShootingValueOfPosition(0, p) * 50.0f +
               s_Analyser.Forwardness * 20.0f;
    }
};

TEST_F(PayoffFunctionsTest, ConstantAndRandomPayoffs) {
    CCGPayoffFunc_ConstValue constant(2.5f);
    CCGPayoffFunc_RandValue random(1.0f, 5.0f);
    EXPECT_EQ(constant.GetName(), "ConstPayoff(2.500)");
    EXPECT_EQ(random.GetName(), "RandPayoff(1.000, 5.000 )");

    RndSeed = 1234;
    EXPECT_EQ(constant.GetPayoff({}, 0), 2.5f);
    EXPECT_EQ(RndSeed, 1234u) << "the constant draws nothing";
    const float value = random.GetPayoff({}, 1);
    EXPECT_EQ(RandomDraws::DrawsBetween(1234, RndSeed), 1);
    // Putting the seed back replays the same number, which allows an exact comparison with the
    // engine's own range draw.
    RndSeed = 1234;
    EXPECT_EQ(value, QvRndFloatRange(1.0f, 5.0f));
}

TEST_F(PayoffFunctionsTest, TheBallPositionPayoffScoresThePointTheBallWouldGoTo) {
    CCGPayoffFunc_BallPosition payoff;
    EXPECT_EQ(payoff.GetName(), "BallPosition");
    // Team 0 attacks +x; its player 2 is 20 yards from the ball.
    const QvVec3 at{0.0f, 1828.8f, 0.0f};
    // The ball stays at the origin from SetUp; the player has to be placed before the payoff is
    // asked, since the expected points are offsets from where he stands.
    ZentroAI.GetPlayer(0, 2).SetPosition2D(at);
    // The offset points lie 487.68 to either side of him along x, with y unchanged, so a swapped
    // axis or sign shows up in the recorded point.
    const QvVec3 north{487.68f, 1828.8f, 0.0f};
    const QvVec3 south{-487.68f, 1828.8f, 0.0f};
    const float base = Base(north);
    const struct {
        const char* what;
        // The kinds are 0 for a ground pass, 1 for a chip, 2 for going with the ball and 3 for the
        // leading pass, which is tried after the table.
        int32_t direction, kind;
        uint32_t requesting;
        QvVec3 point;
        // The order of the steps matters. The bonus of 150 goes in before the four fifths, so
        // asking for a chip is worth 120 more, and the 5 for going backwards comes off before the
        // free space factor, which makes it 1.25.
        float payoff;
    } cases[] = {
        {"a ground pass to his offset point", eAIDir_North, 0, 0, north, base},
        {"a chip: four fifths", eAIDir_North, 1, 0, north, base * 0.8f},
        {"a chip to a player asking for it: four fifths with the bonus", eAIDir_North, 1, 1u << 2, north,
         (base + 150.0f) * 0.8f},
        {"with the ball forwards: the free space", eAIDir_North, 2, 0, north, base * 0.25f},
        {"with the ball backwards: 5 less first", eAIDir_South, 2, 0, south, (Base(south) - 5.0f) * 0.25f},
        {"center: his own point", eAIDir_Center, 0, 0, at, Base(at)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s_Analyser.Requesting = c.requesting;
        // Without this the points of earlier cases would stay in the list and the size check below
        // would fail from the second case on.
        s_Analyser.Asked.clear();
        const uint32_t seed = RndSeed;
        const float value = payoff.GetPayoff({Mate(2), Dir(c.direction), Mate(c.kind)}, 0);
        EXPECT_EQ(RndSeed, seed) << "no draws";
        EXPECT_NEAR(value, c.payoff, 1e-3f);
        // Asserted and not just expected, because the lines below index the first element.
        ASSERT_EQ(s_Analyser.Asked.size(), 1u);
        EXPECT_NEAR(s_Analyser.Asked[0].x, c.point.x, 1e-2f);
        EXPECT_NEAR(s_Analyser.Asked[0].y, c.point.y, 1e-2f);
        EXPECT_EQ(s_Analyser.Asked[0].z, 0.0f);
    }

    // The leading pass: the aim widget's point from the last player to act
    // on the ball, on the ground.
    PlayerAction.m_iActionPlayer = 1;
    s_Analyser.Asked.clear();
    payoff.GetPayoff({Mate(2), Dir(eAIDir_North), Mate(3)}, 0);
    ASSERT_EQ(s_Analyser.Asked.size(), 1u);
    EXPECT_EQ(s_Analyser.Asked[0].x, -1001.0f);
    EXPECT_EQ(s_Analyser.Asked[0].y, 20.0f);
    EXPECT_EQ(s_Analyser.Asked[0].z, 0.0f);
}

TEST_F(PayoffFunctionsTest, APointInTheOpponentsGoalAreaIsWorthNothing) {
    CCGPayoffFunc_BallPosition payoff;
    // Team 0's player 2 stands in the middle of team 1's goal area, which the
    // offset from him does not leave.
    const QvVec3 goalArea = {(Pitch.End(1).GoalAreaMinPos.x + Pitch.End(1).GoalAreaMaxPos.x) * 0.5f,
                             (Pitch.End(1).GoalAreaMinPos.y + Pitch.End(1).GoalAreaMaxPos.y) * 0.5f, 0.0f};
    // Guards the premise: the zeros expected below mean something just while this point counts as
    // inside the area.
    ASSERT_TRUE(Pitch.IsInGoalArea(1, goalArea));
    ZentroAI.GetPlayer(0, 2).SetPosition2D(goalArea);
    Ball.SetPos(goalArea);
    // He asks for the ball, and the chip below is still worth 0; a bonus added on top of the zero
    // would give 150 * 0.8 = 120.
    s_Analyser.Requesting = 1u << 2;
    const struct {
        int32_t direction, kind;
        // The zero replaces the base worth and not the whole result. Going backwards still costs 5
        // before the free space factor, hence -5 * 0.25 = -1.25 for south and south-east, while
        // east has no such cost.
        float payoff;
    } cases[] = {{eAIDir_Center, 0, 0.0f},
                 {eAIDir_Center, 1, 0.0f},
                 {eAIDir_Center, 2, 0.0f},
                 {eAIDir_South, 2, -5.0f * 0.25f},
                 {eAIDir_SouthEast, 2, -5.0f * 0.25f},
                 {eAIDir_East, 2, 0.0f}};
    for (const auto& c : cases) {
        // The offset is 2 yards at least: inside a goal area 6 yards deep.
        EXPECT_EQ(payoff.GetPayoff({Mate(2), Dir(c.direction), Mate(c.kind)}, 0), c.payoff)
            << c.direction << " " << c.kind;
    }
    // Emptied so that the check at the end speaks of the leading pass alone.
    s_Analyser.Asked.clear();
    // Takes the place of the hook from SetUp for the rest of this test and puts the aim point
    // inside the goal area; TearDown removes it like the others.
    AIActionNeighbours.CalcLeadingPassPos = [](int32_t, int32_t, int32_t) {
        return QvVec3{(Pitch.End(1).GoalAreaMinPos.x + Pitch.End(1).GoalAreaMaxPos.x) * 0.5f, 0.0f, 0.0f};
    };
    EXPECT_EQ(payoff.GetPayoff({Mate(2), Dir(eAIDir_North), Mate(3)}, 0), 0.0f);
    EXPECT_TRUE(s_Analyser.Asked.empty()) << "the analyser is not asked";
}

TEST_F(PayoffFunctionsTest, TheTacklingPayoffDrawsOnceWhateverTheChance) {
    CCGPayoffFunc_Tackling payoff;
    EXPECT_EQ(payoff.GetName(), "TacklingPayoff");
    const float half = Pitch.Length() * 0.5f;
    const float wide = Pitch.Width() * 0.45f; // outside every penalty area
    const QvVec3 spot{(Pitch.End(1).PenaltySpotPos.x), Pitch.End(1).PenaltySpotPos.y, 0.0f};
    // Without lingering the chance grows with the carrier's way towards the tackling team's goal:
    // 0 at his own line, 0.05 halfway and 0.1 at the far line. Fifty lingering frames lift the
    // halfway value by 0.25 to 0.3, and inside the penalty area it is 1.
    const struct {
        const char* what;
        int32_t playerWithBall;
        QvVec3 carrier;
        int32_t lingering;
        float chance;
    } cases[] = {
        {"nobody has the ball", -1, {0.0f, wide, 0.0f}, 0, 0.0f},
        {"on the halfway line", 3, {0.0f, wide, 0.0f}, 0, 0.05f},
        {"on the halfway line, the ball lingering 50 frames", 3, {0.0f, wide, 0.0f}, 50, 0.3f},
        {"at his own goal line", 3, {-half, wide, 0.0f}, 0, 0.0f},
        {"at the tackling team's goal line", 3, {half, wide, 0.0f}, 0, 0.1f},
        {"in the tackling team's penalty area", 3, spot, 0, 1.0f},
    };
    // Team 0 carries the ball towards +x; team 1 would tackle.
    PlayerAction.m_iTeamWithBall = 0;
    PlayerAction.m_iActionPlayer = 3;
    ASSERT_TRUE(Pitch.IsInPenaltyArea(1, spot));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerAction.m_iPlayerWithBall = c.playerWithBall;
        ZentroAI.GetPlayer(0, 3).SetPosition2D(c.carrier);
        CSoccerAnalyser::GetInstance().m_iNumFramesBallIsLingering = c.lingering;
        EXPECT_NEAR(CCGPayoffFunc_Tackling::TackleChance(1), c.chance, 1e-6f);
        // The draw has to happen for a chance of 0 or 1 too, where the outcome is settled
        // beforehand. Skipping it there would shift the numbers that later users of the generator
        // get.
        for (uint32_t seed : {1u, 99u, 123456u, 0xDEADBEEFu}) {
            RndSeed = seed;
            const float value = payoff.GetPayoff({}, 1);
            EXPECT_EQ(RandomDraws::DrawsBetween(seed, RndSeed), 1);
            RndSeed = seed;
            const float r = QvRndFloat(1.0f);
            // The comparison is strict, so a chance of 0 loses even to a draw of exactly 0. The
            // payoff has two values, 105 for going in and 0 for staying away.
            EXPECT_EQ(value, CCGPayoffFunc_Tackling::TackleChance(1) > r ? 105.0f : 0.0f);
            if (c.chance == 1.0f) {
                EXPECT_EQ(value, 105.0f);
            }
            if (c.chance == 0.0f) {
                EXPECT_EQ(value, 0.0f);
            }
        }
    }
    // The analyser is a single shared instance, so the lingering count of the last cases would
    // otherwise reach the tests that follow.
    CSoccerAnalyser::GetInstance().Reset();
}

} // namespace
