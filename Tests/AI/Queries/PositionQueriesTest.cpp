// The position, free-space and zone queries.
#include <gtest/gtest.h>

#include "AI/Queries/PositionQueries.h"
#include "AI/Queries/QueryTestSupport.h"
#include "Team/FormationTypes.h"

namespace {

using namespace QueryTest;

// Four yards at 91.44 each. Where a query asks about a point a whole step away, the expected
// answers below add or subtract this along an axis.
constexpr float c_fStep = 365.76f; // every player's space distance

// Each test starts with both teams on their HomeSpot places at y -2500 or 2500, so near the centre
// only the players a test places itself can change an answer.
class PositionQueriesTest : public QueryFixture {};

// With a direction the disc's centre moves half a step out and its radius stays half a step. North
// therefore covers x from 0 to 365.76: an opponent at 365 is 182.12 from the centre and inside,
// while one at 365.76 is exactly 182.88 away, and the rim counts as outside.
TEST_F(PositionQueriesTest, TheNearDiscIsHalfAStepFromThePlayer) {
    // Team 0's player 2 at the centre spot faces nothing in particular.
    Place(0, 2, {0.0f, 0.0f, 50.0f});
    const struct {
        const char* what;
        int32_t direction;
        QvVec3 opponent;
        bool empty;
    } cases[] = {
        {"Center, opponent exactly on the rim", eAIDir_Center, {182.88f, 0.0f, 0.0f}, true},
        {"Center, opponent just inside", eAIDir_Center, {0.0f, -182.0f, 0.0f}, false},
        {"Center, opponent high above does not matter", eAIDir_Center, {0.0f, 100.0f, 900.0f}, false},
        {"North, opponent a step ahead, on the rim", eAIDir_North, {365.76f, 0.0f, 0.0f}, true},
        {"North, opponent just inside", eAIDir_North, {365.0f, 0.0f, 0.0f}, false},
        {"South, opponent ahead", eAIDir_South, {300.0f, 0.0f, 0.0f}, true},
    };
    // The same opponent is moved from case to case, so the discs never hold more than one. The
    // player stands at height 50 and the opponent at 0 or 900, which shows that distance is taken
    // in the pitch plane.
    for (const auto& c : cases) {
        Place(1, 4, c.opponent);
        EXPECT_EQ(Ask<CIsEmptyOfOpponents>({Mate(2), Dir(c.direction)}, 0), c.empty) << c.what;
    }
}

TEST_F(PositionQueriesTest, ThePlayerIsOutsideHisOwnNearDiscExceptAtCenter) {
    Place(0, 2, {0.0f, 0.0f, 0.0f});
    // The player himself is not left out of the search: at Center he is at distance 0 from the
    // disc's centre and fills it.
    EXPECT_FALSE(Ask<CIsEmptyOfTeamMates>({Mate(2), Dir(eAIDir_Center)}, 0)) << "centred on himself";
    // For each real direction the centre is 182.88 away from him, more than the radius of 164.592
    // (0.9 of half a step), so he does not block his own disc.
    for (int32_t k = eAIDir_North; k <= eAIDir_NorthWest; ++k)
        EXPECT_TRUE(Ask<CIsEmptyOfTeamMates>({Mate(2), Dir(k)}, 0)) << GetDirectionVector(k, 0).x;
    // A team-mate at 160 from the disc's centre (radius 164.592) fills it.
    Place(0, 3, {182.88f, 160.0f, 0.0f});
    EXPECT_FALSE(Ask<CIsEmptyOfTeamMates>({Mate(2), Dir(eAIDir_North)}, 0));
    Place(0, 3, {182.88f, 165.0f, 0.0f});
    // The disc's centre is at x 182.88, so this team-mate is 165 away from it, just over 164.592,
    // where the 160 before was under it.
    EXPECT_TRUE(Ask<CIsEmptyOfTeamMates>({Mate(2), Dir(eAIDir_North)}, 0));
    // Opponents there do not count for team-mates.
    Place(1, 3, {182.88f, 0.0f, 0.0f});
    // The opponent stands on the very centre of the disc while team-mate 3 is still outside it, so
    // only a mix-up of the teams could turn this answer.
    EXPECT_TRUE(Ask<CIsEmptyOfTeamMates>({Mate(2), Dir(eAIDir_North)}, 0));
}

TEST_F(PositionQueriesTest, TheStrategicDiscIsAStepFromTheStrategicPosition) {
    // The fixture's list of strategic positions is searched from the front, so a second call for
    // the same team and player within one test would not replace the first.
    SetStrategicPosition(0, 1, {1000.0f, 0.0f, 0.0f});
    // The radius for team-mates is 347.472, 0.95 of a step, measured from the strategic position
    // and not from where the player stands. He counts as a team-mate here as well, so his own
    // place decides these cases.
    const struct {
        const char* what;
        QvVec3 player;
        bool empty;
    } mates[] = {
        {"on it", {1000.0f, 0.0f, 0.0f}, false},
        {"just inside 347.472", {1000.0f, 347.0f, 0.0f}, false},
        {"just beyond 347.472", {1000.0f - 347.5f, 0.0f, 0.0f}, true},
        {"far", {3000.0f, 0.0f, 0.0f}, true},
    };
    for (const auto& c : mates) {
        Place(0, 1, c.player);
        EXPECT_EQ(Ask<CIsSPOffsetEmptyOfTeamMates>({Mate(1), Dir(eAIDir_Center)}, 0), c.empty) << c.what;
    }
    Place(0, 1, {1000.0f, 0.0f, 0.0f});
    // The South step puts the centre at x 634.24. He is 365.76 from it, beyond 347.472, so
    // standing on his strategic position does not fill the neighbouring disc.
    EXPECT_TRUE(Ask<CIsSPOffsetEmptyOfTeamMates>({Mate(1), Dir(eAIDir_South)}, 0)) << "a step away he is on the rim";
    // Opponents: a disc of a whole step.
    Place(1, 0, {1000.0f + c_fStep + 365.0f, 0.0f, 0.0f});
    // The North centre is at x 1365.76 and the opponent at 1730.76: 365 apart, within the step of
    // 365.76.
    EXPECT_FALSE(Ask<CIsSPOffsetEmptyOfOpponents>({Mate(1), Dir(eAIDir_North)}, 0));
    // West moves the centre sideways, which leaves the same opponent more than 800 away.
    EXPECT_TRUE(Ask<CIsSPOffsetEmptyOfOpponents>({Mate(1), Dir(eAIDir_West)}, 0));
    Place(1, 0, {1000.0f + 2.0f * c_fStep + 1.0f, 0.0f, 0.0f});
    // Now he is 366.76 from the North centre, one unit past the rim.
    EXPECT_TRUE(Ask<CIsSPOffsetEmptyOfOpponents>({Mate(1), Dir(eAIDir_North)}, 0));
}

TEST_F(PositionQueriesTest, PointsAStepFromThePlayerInAreasOfThePitch) {
    const float halfLength = 0.5f * Pitch.Length();
    const float yard = 91.44f;
    // The point tested is the player's position plus the step. A point exactly on halfway is not
    // yet in the opponents' half. In the last case he starts 10 inside the goal area and the South
    // step ends 904.4 from the end line, less than ten yards, so he has left the goal area but not
    // the penalty area.
    const struct {
        const char* what;
        int32_t team;
        QvVec3 player;
        int32_t direction;
        bool opponentsHalf, homePenalty, opponentsPenalty, opponentsGoalArea;
    } cases[] = {
        {"a step short of halfway ends on it", 0, {-c_fStep, 0.0f, 0.0f}, eAIDir_North, false, false, false, false},
        {"past halfway", 0, {-c_fStep + 1.0f, 0.0f, 0.0f}, eAIDir_North, true, false, false, false},
        {"team 1 attacks -x", 1, {-1.0f, 0.0f, 0.0f}, eAIDir_Center, true, false, false, false},
        {"own penalty area", 0, {-halfLength + 10.0f * yard, 0.0f, 0.0f}, eAIDir_Center, false, true, false, false},
        {"stepping into the opponents' goal area", 0, {halfLength - 6.0f * yard - c_fStep + 10.0f, 0.0f, 0.0f},
         eAIDir_North, true, false, true, true},
        {"stepping back out of it", 0, {halfLength - 6.0f * yard + 10.0f, 0.0f, 0.0f}, eAIDir_South, true, false,
         true, false},
    };
    for (const auto& c : cases) {
        Place(c.team, 2, c.player);
        // Braces with auto give a std::initializer_list whose array lives as long as params, so
        // the four questions can share one pair of parameters.
        const auto params = {Mate(2), Dir(c.direction)};
        EXPECT_EQ(Ask<CIsPosInOpponentsHalf>(params, c.team), c.opponentsHalf) << c.what;
        EXPECT_EQ(Ask<CIsPosInHomePenaltyArea>(params, c.team), c.homePenalty) << c.what;
        EXPECT_EQ(Ask<CIsPosInOpponentsPenaltyArea>(params, c.team), c.opponentsPenalty) << c.what;
        EXPECT_EQ(Ask<CIsPosInOpponentsGoalArea>(params, c.team), c.opponentsGoalArea) << c.what;
    }
}

TEST_F(PositionQueriesTest, PlayAreaPointsFromTheFuturePositionOrTheStrategicPosition) {
    // The play area ends at 0.95 of the half length, short of the end line.
    const float edgeX = 0.95f * 0.5f * Pitch.Length();
    // Running towards the end line: 14 frames of 10 bring him 140 on.
    Place(0, 2, {edgeX - c_fStep - 140.5f, 0.0f, 0.0f});
    Move(0, 2, {10.0f, 0.0f, 0.0f});
    // Start, 140 of running and the step add up to edgeX - 0.5, just inside.
    EXPECT_TRUE(Ask<CIsMoveToPosInPlayArea>({Mate(2), Dir(eAIDir_North)}, 0));
    Move(0, 2, {11.0f, 0.0f, 0.0f});
    // At 11 a frame he runs 154 and the step ends at edgeX + 13.5. South from the same future
    // position is well inside again.
    EXPECT_FALSE(Ask<CIsMoveToPosInPlayArea>({Mate(2), Dir(eAIDir_North)}, 0));
    EXPECT_TRUE(Ask<CIsMoveToPosInPlayArea>({Mate(2), Dir(eAIDir_South)}, 0));

    const float goalAreaX = 0.5f * Pitch.Length() - 6.0f * 91.44f;
    // A North step from here ends 5 inside the goal area, while the strategic position itself is
    // 360.76 short of it.
    SetStrategicPosition(0, 2, {goalAreaX - c_fStep + 5.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Ask<CIsSPOffsetInOpponentsGoalArea>({Mate(2), Dir(eAIDir_North)}, 0));
    EXPECT_FALSE(Ask<CIsSPOffsetInOpponentsGoalArea>({Mate(2), Dir(eAIDir_Center)}, 0));
    // Team 1's player 2 has no position set, so the fixture's hook falls back to his HomeSpot at
    // (0, 2500).
    EXPECT_FALSE(Ask<CIsSPOffsetInOpponentsGoalArea>({Mate(2), Dir(eAIDir_North)}, 1)) << "team 1's player 2";
    EXPECT_TRUE(Ask<CIsSPOffsetInPlayArea>({Mate(2), Dir(eAIDir_North)}, 0));
    // The point is 100 inside the side edge: a step to -y ends 465.76 inside, a step to +y 265.76
    // beyond.
    SetStrategicPosition(1, 2, {0.0f, 0.95f * 0.5f * Pitch.Width() - 100.0f, 0.0f});
    // Team 1's East is -y.
    EXPECT_TRUE(Ask<CIsSPOffsetInPlayArea>({Mate(2), Dir(eAIDir_East)}, 1));
    EXPECT_FALSE(Ask<CIsSPOffsetInPlayArea>({Mate(2), Dir(eAIDir_West)}, 1));
}

TEST_F(PositionQueriesTest, NearTheStrategicPositionIsWithinFifteenYardsOfTheStep) {
    SetStrategicPosition(0, 3, {0.0f, 0.0f, 0.0f});
    // Fifteen yards are 1371.6, which lies between 1371 and 1372. The step is added to the player
    // and not to the strategic position: from 1371 + 365.76 a South step brings him back to 1371
    // and into range.
    const struct {
        QvVec3 player;
        int32_t direction;
        bool answer;
    } cases[] = {
        {{1371.0f, 0.0f, 0.0f}, eAIDir_Center, true},
        {{1372.0f, 0.0f, 0.0f}, eAIDir_Center, false},
        {{1372.0f + c_fStep, 0.0f, 0.0f}, eAIDir_South, false},
        {{1371.0f + c_fStep, 0.0f, 0.0f}, eAIDir_South, true},
    };
    for (const auto& c : cases) {
        Place(0, 3, c.player);
        EXPECT_EQ(Ask<CIsWithinRangeOfStrategicPosition>({Mate(3), Dir(c.direction)}, 0), c.answer)
            << c.player.x << " " << c.direction;
    }
}

TEST_F(PositionQueriesTest, TheAttackZoneIsTheLaneOfTheStartPosition) {
    const QvVec3 start = FormationTypes.GetPlayerPitchPos(1, 2);
    // Only the sideways distance from the start position counts, so x of -5000 or 5000 changes
    // nothing. The lane reaches between 457 and 458 to either side. East from dy 500 leaves 134.24
    // and is inside; West from 200 gives 565.76 and is outside.
    const struct {
        float x, dy;
        int32_t direction;
        bool answer;
    } cases[] = {
        {-5000.0f, 0.0f, eAIDir_Center, true}, {5000.0f, 0.0f, eAIDir_North, true},
        {0.0f, 457.0f, eAIDir_Center, true},   {0.0f, 458.0f, eAIDir_Center, false},
        {0.0f, -458.0f, eAIDir_Center, false}, {0.0f, 500.0f, eAIDir_East, true},
        {0.0f, 200.0f, eAIDir_West, false},
    };
    for (const auto& c : cases) {
        // Team 1's East is -y, its West +y.
        Place(1, 2, {c.x, start.y + c.dy, 0.0f});
        EXPECT_EQ(Ask<CIsWithinPlayersAttackZone>({Mate(2), Dir(c.direction)}, 1), c.answer)
            << c.x << " " << c.dy << " " << c.direction;
    }
}

TEST_F(PositionQueriesTest, ZoneQuestionsAreAskedForThePlayerAndTheNamedOpponent) {
    struct SAsked {
        int32_t team, player;
        QvVec3 pos;
    };
    // Static, because the lambda below captures nothing and can still reach it. It outlives the
    // test, hence the clear before use.
    static std::vector<SAsked> s_Asked;
    s_Asked.clear();
    // The answer depends on the sign of x alone, and the two players stand on opposite sides of
    // halfway, so the result already tells whose position was passed on.
    AINeighbours.IsInHomeZone = [](int32_t team, int32_t player, const QvVec3& pos) {
        s_Asked.push_back({team, player, pos});
        return pos.x > 0.0f;
    };
    Place(1, 4, {-300.0f, 200.0f, 80.0f});
    Place(0, 4, {300.0f, 200.0f, 80.0f});
    EXPECT_FALSE(Ask<CIsInHomeZone>({Mate(4)}, 1));
    EXPECT_TRUE(Ask<CIsOpponentInPlayersZone>({Mate(4), Opp(4)}, 1));
    // ASSERT and not EXPECT: the lines below index both entries and must not run when there are
    // fewer.
    ASSERT_EQ(s_Asked.size(), 2u);
    EXPECT_EQ(s_Asked[0].team, 1);
    EXPECT_EQ(s_Asked[0].pos.z, 0.0f) << "in the pitch plane";
    EXPECT_EQ(s_Asked[1].team, 1) << "the zone is the player's";
    EXPECT_EQ(s_Asked[1].player, 4);
    EXPECT_EQ(s_Asked[1].pos.x, 300.0f) << "the opponent's position";
    // The fixture's TearDown does not reset this hook, nor the two cross hooks below, so the test
    // puts them back to null itself.
    AINeighbours.IsInHomeZone = nullptr;

    // The two hooks say yes to different teams for the same player number, so a query that asked
    // the wrong hook or passed the wrong team would show up.
    AINeighbours.IsInCrossFromZone = [](int32_t team, int32_t player) { return team == 0 && player == 1; };
    AINeighbours.IsInCrossIntoZone = [](int32_t team, int32_t player) { return team == 1 && player == 1; };
    EXPECT_TRUE(Ask<CIsInsideACrossFromZone>({Mate(1)}, 0));
    EXPECT_FALSE(Ask<CIsInsideCrossIntoZone>({Mate(1)}, 0));
    EXPECT_TRUE(Ask<CIsInsideCrossIntoZone>({Mate(1)}, 1));
    AINeighbours.IsInCrossFromZone = nullptr;
    AINeighbours.IsInCrossIntoZone = nullptr;

    // The offside hook is still null at this point, and without it a player counts as not offside.
    EXPECT_TRUE(Ask<CIsNotOffside>({Mate(3)}, 0)) << "nobody says offside";
    QueryNeighbours.IsPlayerInOffsidePosition = [](int32_t team, int32_t player) { return team == 0 && player == 3; };
    EXPECT_FALSE(Ask<CIsNotOffside>({Mate(3)}, 0));
    EXPECT_TRUE(Ask<CIsNotOffside>({Mate(3)}, 1));
}

TEST_F(PositionQueriesTest, FacingQuestions) {
    // The border is a right angle to the attacking direction: 0.01 forward against 1 sideways is
    // enough for up field, and 0.01 backwards is not.
    const struct {
        const char* what;
        int32_t phase;
        int32_t team;
        QvVec3 facing;
        bool upField;
    } cases[] = {
        {"team 0 facing +x", eGameState_FirstHalf, 0, {1.0f, 0.0f, 0.0f}, true},
        {"nearly square on", eGameState_FirstHalf, 0, {0.01f, 1.0f, 0.0f}, true},
        {"nearly square on, backwards", eGameState_FirstHalf, 0, {-0.01f, 1.0f, 0.0f}, false},
        {"team 0 facing -x", eGameState_FirstHalf, 0, {-1.0f, 0.0f, 0.0f}, false},
        {"team 1 facing -x", eGameState_FirstHalf, 1, {-1.0f, 0.0f, 0.0f}, true},
        {"team 0 facing -x after the swap", eGameState_SecondHalf, 0, {-1.0f, 0.0f, 0.0f}, true},
    };
    for (const auto& c : cases) {
        // The ends must be set before asking: in the second half the teams swap, and team 0's up
        // field becomes -x.
        Pitch.SetUpEndsForPhase(c.phase);
        Face(c.team, 1, c.facing);
        EXPECT_EQ(Ask<CIsFacingUpField>({Mate(1)}, c.team), c.upField) << c.what;
    }
    // The last case left the ends swapped.
    Pitch.SetUpEndsForPhase(eGameState_FirstHalf);

    // The target team-mate is the second parameter; within about 18 degrees.
    Place(0, 1, {0.0f, 0.0f, 0.0f});
    Face(0, 1, {1.0f, 0.0f, 0.0f});
    // The height of 500 must not count. Measured in space the target would be about 30 degrees off
    // and the answer would turn.
    Place(0, 2, {1000.0f, 300.0f, 500.0f});  // 16.7 degrees off
    Place(0, 3, {1000.0f, 400.0f, 0.0f});    // 21.8 degrees off
    EXPECT_TRUE(Ask<CIsFacingInGeneralDirectionOfTarget>({Mate(1), Mate(2)}, 0));
    EXPECT_FALSE(Ask<CIsFacingInGeneralDirectionOfTarget>({Mate(1), Mate(3)}, 0));
    // Turned straight at team-mate 3 he is 0 degrees off. The direction needs no unit length,
    // since Face keeps only its angle.
    Face(0, 1, {1000.0f, 400.0f, 0.0f});
    EXPECT_TRUE(Ask<CIsFacingInGeneralDirectionOfTarget>({Mate(1), Mate(3)}, 0));
}

} // namespace
