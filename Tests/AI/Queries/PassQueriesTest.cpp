// The passing and receiving queries: which points they hand the pass solver,
// the target beside the receiver, fouled receivers, ranges and areas.
#include <gtest/gtest.h>

#include <vector>

#include "AI/Queries/PassQueries.h"
#include "AI/Queries/QueryTestSupport.h"
#include "AI/zones/CPitchZones.h"
#include "Control/GameControl/AimWidget/AimWidget.h"

namespace {

using namespace QueryTest;
using Queries::Distance2D;
using Queries::Flat;

class PassQueriesTest : public QueryFixture {
protected:
    void SetUp() override {
        QueryFixture::SetUp();
        // Passer 1 and receiver 3 of team 0, both running.
        Move(0, 1, {10.0f, 0.0f, 5.0f});
        Move(0, 3, {0.0f, 10.0f, 2.0f});
    }
    static QvVec3 Future(int32_t team, int32_t player) {
        const QvVec3 pos = PlayerAnim.Pos(team, player), vel = PlayerAnim.Vel(team, player);
        return {pos.x + vel.x * 14.0f, pos.y + vel.y * 14.0f, vel.z * 14.0f};
    }
    static QvVec3 Along(const QvVec3& from, const QvVec3& to) {
        const QvVec3 d = Flat(to - from);
        return d * (1.0f / Distance2D(from, to));
    }
    // The passer standing at (-3000, 0), the receiver that far ahead of him
    // along +x, both still.
    static void StandApart(float distance) {
        Place(0, 1, {-3000.0f, 0.0f, 0.0f});
        Place(0, 3, {-3000.0f + distance, 0.0f, 0.0f});
        Move(0, 1, {0.0f, 0.0f, 0.0f});
        Move(0, 3, {0.0f, 0.0f, 0.0f});
    }
};

// Clear of the ball's reach (twice the slow sticky radius of 50) with room
// to spare.
constexpr float c_fBeyondReach = 120.0f;

TEST_F(PassQueriesTest, ThePassLaneRunsFromThePassersFuturePositionToThePointBesideTheReceiver) {
    SetStrategicPosition(0, 3, {1500.0f, -1000.0f, 0.0f});
    // Every pass here is longer than 2743.2: the lead is its longest, 731.52.
    const struct {
        const char* what;
        bool strategic;
        int32_t direction;
        int32_t team;
        QvVec3 unit; // the direction's vector for the team
    } cases[] = {
        {"North, team 0", false, eAIDir_North, 0, {1.0f, 0.0f, 0.0f}},
        {"East, team 0", false, eAIDir_East, 0, {0.0f, 1.0f, 0.0f}},
        {"Center: at the receiver", false, eAIDir_Center, 0, {0.0f, 0.0f, 0.0f}},
        {"North, team 1", false, eAIDir_North, 1, {-1.0f, 0.0f, 0.0f}},
        {"beside the strategic position", true, eAIDir_North, 0, {1.0f, 0.0f, 0.0f}},
    };
    Move(1, 1, {10.0f, 0.0f, 5.0f});
    Move(1, 3, {0.0f, 10.0f, 2.0f});
    for (const auto& c : cases) {
        const QvVec3 from = Flat(Future(c.team, 1));
        const QvVec3 base = c.strategic ? QvVec3{1500.0f, -1000.0f, 0.0f} : Future(c.team, 3);
        const QvVec3 target = Flat(base + c.unit * 731.52f);
        const QvVec3 along = Along(from, target);
        const QvVec3 side = {-along.y, along.x, 0.0f};
        const auto ask = [&] {
            return c.strategic ? Ask<CCanPassToReceiverSPOffset>({Mate(1), Mate(3), Dir(c.direction)}, c.team)
                               : Ask<CCanPassToReceiver>({Mate(1), Mate(3), Dir(c.direction)}, c.team);
        };
        const struct {
            const char* where;
            QvVec3 at;
            bool answer;
        } opponents[] = {
            {"in the lane just short of the target", target - along * c_fBeyondReach, false},
            {"just beyond the target", target + along * c_fBeyondReach, true},
            // Within 6 yards of where he stands, and ahead of him, but behind
            // his future spot and outside the wedge's narrow end.
            {"beside the passer, behind his future spot", from - along * 120.0f + side * 300.0f, true},
            {"just ahead of his future spot", from + along * 20.0f, false},
        };
        Opponents(c.team, {});
        EXPECT_TRUE(ask()) << c.what << ": nobody in the lane";
        for (const auto& o : opponents) {
            Opponents(c.team, {o.at});
            EXPECT_EQ(ask(), o.answer) << c.what << ": an opponent " << o.where;
        }
    }
}

TEST_F(PassQueriesTest, AFouledReceiverIsPassedToOnlyAtHisFeet) {
    Foul.RegisterFoul(0, 3);
    const struct {
        const char* what;
        int32_t direction;
        bool strategic;
        bool laneAsked;
    } cases[] = {
        {"Center", eAIDir_Center, false, true},
        {"North", eAIDir_North, false, false},
        {"SouthWest", eAIDir_SouthWest, false, false},
        {"Center, strategic", eAIDir_Center, true, true},
        {"North, strategic", eAIDir_North, true, false},
    };
    // The lanes are clear: only a lane that is asked about says yes.
    Opponents(0, {});
    for (const auto& c : cases) {
        const bool answer = c.strategic ? Ask<CCanPassToReceiverSPOffset>({Mate(1), Mate(3), Dir(c.direction)}, 0)
                                        : Ask<CCanPassToReceiver>({Mate(1), Mate(3), Dir(c.direction)}, 0);
        EXPECT_EQ(answer, c.laneAsked) << c.what;
    }
    // The chip and the lane rating do not look at fouls.
    StandApart(2500.0f);
    EXPECT_TRUE(Ask<CCanChipToReceiver>({Mate(1), Mate(3), Dir(eAIDir_North)}, 0));
    EXPECT_TRUE(Ask<CHasGoodChanceOfPassingToReceiver>({Mate(1), Mate(3), Dir(eAIDir_North)}, 0));
}

TEST_F(PassQueriesTest, AChipLandsBetweenTwentyAndFortyFiveYardsAwayWithNoOpponentNearTheTarget) {
    const struct {
        const char* what;
        float distance;
        float receiverSpeed; // along +x
        int32_t direction;
        std::vector<QvVec3> opponentsFromReceiver;
        bool answer;
    } cases[] = {
        {"at 1828: too short", 1828.0f, 0.0f, eAIDir_Center, {}, false},
        {"at 1830", 1830.0f, 0.0f, eAIDir_Center, {}, true},
        {"at 4114", 4114.0f, 0.0f, eAIDir_Center, {}, true},
        {"at 4116: too long", 4116.0f, 0.0f, eAIDir_Center, {}, false},
        {"short now, far enough where he will be", 1700.0f, 10.0f, eAIDir_Center, {}, true},
        {"long now, too long where he will be", 4000.0f, 10.0f, eAIDir_Center, {}, false},
        {"an opponent 913 from the target", 3000.0f, 0.0f, eAIDir_Center, {{0.0f, 913.0f, 0.0f}}, false},
        {"an opponent 916 from the target", 3000.0f, 0.0f, eAIDir_Center, {{0.0f, 916.0f, 0.0f}}, true},
        // West for team 0 is -y: the target lies 731.52 beside the receiver.
        {"913 beyond the target beside him", 3000.0f, 0.0f, eAIDir_West, {{0.0f, -731.52f - 913.0f, 0.0f}}, false},
        {"near him, far from the target beside him", 3000.0f, 0.0f, eAIDir_West, {{0.0f, 300.0f, 0.0f}}, true},
    };
    for (const auto& c : cases) {
        StandApart(c.distance);
        Move(0, 3, {c.receiverSpeed, 0.0f, 0.0f});
        const QvVec3 receiver = PlayerAnim.Pos(0, 3);
        std::vector<QvVec3> at;
        for (const QvVec3& o : c.opponentsFromReceiver) at.push_back(receiver + o);
        Opponents(0, at);
        EXPECT_EQ(Ask<CCanChipToReceiver>({Mate(1), Mate(3), Dir(c.direction)}, 0), c.answer) << c.what;
    }
}

TEST_F(PassQueriesTest, ALaneIsGoodUnlessAnOpponentShortOfTheTargetStandsWithinFifteenDegreesOfIt) {
    const float deg = QvPi / 180.0f;
    const struct {
        const char* what;
        int32_t direction;
        float bearing; // of the opponent from the line to the target, degrees
        float reach;   // his distance from the passer, as a share of the pass
        bool answer;
    } cases[] = {
        {"nobody short of the target", eAIDir_Center, 0.0f, 1.1f, true},
        {"on the line", eAIDir_Center, 0.0f, 0.5f, false},
        {"14 degrees off", eAIDir_Center, 14.0f, 0.5f, false},
        {"16 degrees off", eAIDir_Center, 16.0f, 0.5f, true},
        {"30 degrees off", eAIDir_Center, -30.0f, 0.5f, true},
        // West for team 0: the target 731.52 to the receiver's -y side, 13.7
        // degrees off the line to the receiver himself.
        {"10 degrees off the target beside him, 24 off the receiver", eAIDir_West, -10.0f, 0.5f, false},
        {"20 degrees off the target, 6 off the receiver", eAIDir_West, 20.0f, 0.5f, true},
    };
    for (const auto& c : cases) {
        StandApart(3000.0f);
        const QvVec3 from = PlayerAnim.Pos(0, 1);
        const QvVec3 target = PlayerAnim.Pos(0, 3) + (c.direction == eAIDir_West ? QvVec3{0.0f, -731.52f, 0.0f}
                                                                                  : QvVec3{0.0f, 0.0f, 0.0f});
        const float length = Distance2D(from, target) * c.reach;
        const float heading = QvAtan2(target.y - from.y, target.x - from.x) + c.bearing * deg;
        Opponents(0, {{from.x + length * QvCos(heading), from.y + length * QvSin(heading), 0.0f}});
        EXPECT_EQ(Ask<CHasGoodChanceOfPassingToReceiver>({Mate(1), Mate(3), Dir(c.direction)}, 0), c.answer)
            << c.what;
    }
}

TEST_F(PassQueriesTest, TheLeadingPassGoesFromThePassersCurrentPositionToTheAimWidgetsPoint) {
    Place(0, 1, {-2000.0f, -2500.0f, 40.0f});
    QvVec3 lead;
    AimWidget.CalcLeadingPassPos(lead, 0, 1, 3);
    const QvVec3 from = {-2000.0f, -2500.0f, 0.0f};
    const QvVec3 along = Along(from, lead);
    const struct {
        const char* where;
        std::vector<QvVec3> at;
        bool answer;
    } cases[] = {
        {"nobody", {}, true},
        {"just short of the lead point", {Flat(lead) - along * c_fBeyondReach}, false},
        {"just beyond it", {Flat(lead) + along * c_fBeyondReach}, true},
        // Within 6 yards of where he stands and ahead of him; behind his
        // future spot and outside the wedge's narrow end from there.
        {"beside him, just ahead", {from + along * 20.0f + QvVec3{-along.y, along.x, 0.0f} * 300.0f}, false},
    };
    for (const auto& c : cases) {
        Opponents(0, c.at);
        EXPECT_EQ(Ask<CCanMakeLeadingPassToReceiver>({Mate(1), Mate(3)}, 0), c.answer) << c.where;
    }
    EXPECT_EQ(Ask<CIsLeadingPassPosInPlayArea>({Mate(1), Mate(3)}, 0), CPitchZones::IsPosInPlayArea(lead));
}

TEST_F(PassQueriesTest, TheReceivingRangeIsThePassers) {
    // The keeper's range follows the pitch, an outfield player's his kick power.
    GamePlayState.SetState(eGamePlay_NotInPlay);
    AimWidget.Update(0, 0);
    AimWidget.Update(0, 3);
    GamePlayState.SetState(eGamePlay_InPlay);
    ASSERT_NE(AimWidget.MaxDistWidget(0, 0), AimWidget.MaxDistWidget(0, 3));
    const bool keeperFurther = AimWidget.MaxDistWidget(0, 0) > AimWidget.MaxDistWidget(0, 3);
    const int32_t far = keeperFurther ? 0 : 3, near = keeperFurther ? 3 : 0;
    const float range = AimWidget.MaxDistWidget(0, far);
    const float between = 0.5f * (range + AimWidget.MaxDistWidget(0, near));
    Move(0, near, {0.0f, 0.0f, 0.0f});
    Move(0, far, {0.0f, 0.0f, 0.0f});
    Place(0, far, {-4000.0f, 0.0f, 30.0f}); // his height does not count
    Place(0, near, {-4000.0f + between, 0.0f, 0.0f});
    EXPECT_TRUE(Ask<CIsWithinReceivingRange>({Mate(far), Mate(near), Dir(eAIDir_Center)}, 0));
    Place(0, near, {-4000.0f, 0.0f, 0.0f});
    Place(0, far, {-4000.0f + between, 0.0f, 0.0f});
    EXPECT_FALSE(Ask<CIsWithinReceivingRange>({Mate(near), Mate(far), Dir(eAIDir_Center)}, 0));
    // The point beside the receiver, with the lead, must be in range: on
    // passes this long the lead is its longest, 731.52.
    ASSERT_GT(range - 731.52f, 2743.2f);
    Place(0, far, {-4000.0f, 0.0f, 0.0f});
    Place(0, near, {-4000.0f + range - 731.52f - 1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Ask<CIsWithinReceivingRange>({Mate(far), Mate(near), Dir(eAIDir_North)}, 0));
    Place(0, near, {-4000.0f + range - 731.52f + 1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(Ask<CIsWithinReceivingRange>({Mate(far), Mate(near), Dir(eAIDir_North)}, 0));
    EXPECT_TRUE(Ask<CIsWithinReceivingRange>({Mate(far), Mate(near), Dir(eAIDir_South)}, 0));
    // The target keeps the receiver's future height (vertical speed x 14).
    Place(0, near, {-4000.0f + range - 731.52f - 1.0f, 0.0f, 0.0f});
    Move(0, near, {0.0f, 0.0f, 10.0f});
    EXPECT_FALSE(Ask<CIsWithinReceivingRange>({Mate(far), Mate(near), Dir(eAIDir_North)}, 0));
}

TEST_F(PassQueriesTest, APassToAPointIsMeasuredFromTheBallAndMustStayInTheInnerPlayArea) {
    // East for team 0 is +y. From far off the lead is 731.52, from 300 away
    // 182.88.
    const float edgeY = 0.95f * Pitch.Width() / 2.0f;
    const struct {
        const char* what;
        float receiverY;
        float ballFromReceiverY; // the ball at (-1000, 0) when 0
        int32_t direction;
        bool answer;
    } cases[] = {
        {"on the edge", edgeY - 732.0f, 0.0f, eAIDir_East, true},
        {"beyond the edge", edgeY - 731.0f, 0.0f, eAIDir_East, false},
        {"inside, Center", edgeY, 0.0f, eAIDir_Center, true},
        {"away from the edge", edgeY, 0.0f, eAIDir_West, true},
        {"a short lead from a near ball", edgeY - 183.0f, 300.0f, eAIDir_East, true},
        {"beyond the edge with a near ball", edgeY - 182.0f, 300.0f, eAIDir_East, false},
        {"the long lead from a far ball", edgeY - 183.0f, 0.0f, eAIDir_East, false},
    };
    for (const auto& c : cases) {
        PlaceBall(c.ballFromReceiverY > 0.0f ? QvVec3{0.0f, c.receiverY - c.ballFromReceiverY, 0.0f}
                                             : QvVec3{-1000.0f, 0.0f, 0.0f});
        Place(0, 2, {0.0f, c.receiverY, 0.0f});
        Move(0, 2, {0.0f, 0.0f, 0.0f});
        EXPECT_EQ(Ask<CIsPassToPosInPlayArea>({Mate(2), Dir(c.direction)}, 0), c.answer) << c.what;
    }
}

TEST_F(PassQueriesTest, APasserMarkedByATeamMateIsMarkedBySomeoneElse) {
    GiveBall(1, 2);
    EXPECT_FALSE(Ask<CIsPasserMarkedByATeamMate>({Mate(4)}, 0)) << "unmarked";
    CBlackboard::GetInstance().SetPlayerIsMarked(1, 2, 4);
    EXPECT_FALSE(Ask<CIsPasserMarkedByATeamMate>({Mate(4)}, 0)) << "marked by himself";
    EXPECT_TRUE(Ask<CIsPasserMarkedByATeamMate>({Mate(3)}, 0));
}

TEST_F(PassQueriesTest, APassRequestIsAskedOfThePassRequestor) {
    EXPECT_FALSE(Ask<CIsPlayerRequestingAPass>({Mate(2)}, 1));
    QueryNeighbours.IsPlayerRequestingAPass = [](int32_t team, int32_t player) { return team == 1 && player == 2; };
    EXPECT_TRUE(Ask<CIsPlayerRequestingAPass>({Mate(2)}, 1));
    EXPECT_FALSE(Ask<CIsPlayerRequestingAPass>({Mate(2)}, 0));
}

} // namespace
