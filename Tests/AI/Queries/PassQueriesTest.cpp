// The passing and receiving queries: which points they hand the pass solver,
// the target beside the receiver, fouled receivers, ranges and areas.
#include <gtest/gtest.h>

#include "AI/Queries/PassQueries.h"
#include "AI/Queries/QueryTestSupport.h"
#include "AI/zones/CPitchZones.h"
#include "Control/AimWidget/AimWidget.h"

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
    // The one lane the solver was asked about.
    static const SSolverFake::SCall& OnlyCall() {
        EXPECT_EQ(Solvers.Calls.size(), 1u);
        static const SSolverFake::SCall none{};
        return Solvers.Calls.empty() ? none : Solvers.Calls[0];
    }
};

void ExpectPoint(const QvVec3& actual, const QvVec3& expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
}

TEST_F(PassQueriesTest, ThePassLaneRunsFromThePassersFuturePositionToThePointBesideTheReceiver) {
    SetStrategicPosition(0, 3, {1500.0f, -1000.0f, 0.0f});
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
    for (const auto& c : cases) {
        InstallSolverFake();
        Solvers.Lead = 300.0f;
        Solvers.Lane = c.direction != eAIDir_East; // the answer is the solver's
        Move(1, 1, {10.0f, 0.0f, 5.0f});
        Move(1, 3, {0.0f, 10.0f, 2.0f});
        const QvVec3 from = Future(c.team, 1);
        const QvVec3 base = c.strategic ? QvVec3{1500.0f, -1000.0f, 0.0f} : Future(c.team, 3);
        const bool answer = c.strategic ? Ask<CCanPassToReceiverSPOffset>({Mate(1), Mate(3), Dir(c.direction)}, c.team)
                                        : Ask<CCanPassToReceiver>({Mate(1), Mate(3), Dir(c.direction)}, c.team);
        EXPECT_EQ(answer, Solvers.Lane) << c.what;
        const auto& call = OnlyCall();
        EXPECT_EQ(call.What, "pass") << c.what;
        EXPECT_EQ(call.Team, c.team) << c.what;
        ExpectPoint(call.From, Flat(from), c.what);
        ExpectPoint(call.To, Flat(base + c.unit * 300.0f), c.what);
        ASSERT_EQ(Solvers.LeadAskedFor.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ(Solvers.LeadAskedFor[0], Distance2D(from, base)) << c.what;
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
    for (const auto& c : cases) {
        InstallSolverFake();
        const bool answer = c.strategic ? Ask<CCanPassToReceiverSPOffset>({Mate(1), Mate(3), Dir(c.direction)}, 0)
                                        : Ask<CCanPassToReceiver>({Mate(1), Mate(3), Dir(c.direction)}, 0);
        EXPECT_EQ(answer, c.laneAsked) << c.what;
        EXPECT_EQ(Solvers.Calls.size(), c.laneAsked ? 1u : 0u) << c.what;
    }
    // The chip and the lane rating do not look at fouls.
    InstallSolverFake();
    EXPECT_TRUE(Ask<CCanChipToReceiver>({Mate(1), Mate(3), Dir(eAIDir_North)}, 0));
    EXPECT_TRUE(Ask<CHasGoodChanceOfPassingToReceiver>({Mate(1), Mate(3), Dir(eAIDir_North)}, 0));
    EXPECT_EQ(Solvers.Calls.size(), 2u);
}

TEST_F(PassQueriesTest, TheChipAndTheLaneRatingAimAtTheSamePoint) {
    const QvVec3 from = Future(0, 1);
    const QvVec3 target = Flat(Future(0, 3) + QvVec3{0.0f, -1.0f, 0.0f} * 182.88f); // West for team 0
    InstallSolverFake();
    EXPECT_TRUE(Ask<CCanChipToReceiver>({Mate(1), Mate(3), Dir(eAIDir_West)}, 0));
    const auto& chip = OnlyCall();
    EXPECT_EQ(chip.What, "chip");
    ExpectPoint(chip.From, Flat(from), "chip from");
    ExpectPoint(chip.To, target, "chip to");

    const struct {
        int32_t rating;
        bool answer;
    } ratings[] = {{1, true}, {2, true}, {4, false}, {3, false}, {0, false}};
    for (const auto& r : ratings) {
        InstallSolverFake();
        Solvers.Rating = r.rating;
        EXPECT_EQ(Ask<CHasGoodChanceOfPassingToReceiver>({Mate(1), Mate(3), Dir(eAIDir_West)}, 0), r.answer)
            << r.rating;
        const auto& rate = OnlyCall();
        EXPECT_EQ(rate.Player, 1);
        ExpectPoint(rate.To, target, "rated target");
    }
}

TEST_F(PassQueriesTest, TheLeadingPassGoesFromThePassersCurrentPositionToTheAimWidgetsPoint) {
    Place(0, 1, {-2000.0f, -2500.0f, 40.0f});
    QvVec3 lead;
    AimWidget.CalcLeadingPassPos(lead, 0, 1, 3);
    EXPECT_TRUE(Ask<CCanMakeLeadingPassToReceiver>({Mate(1), Mate(3)}, 0));
    const auto& call = OnlyCall();
    ExpectPoint(call.From, {-2000.0f, -2500.0f, 0.0f}, "from");
    ExpectPoint(call.To, Flat(lead), "to");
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
    // The point beside the receiver, with the lead, must be in range.
    Place(0, far, {-4000.0f, 0.0f, 0.0f});
    Place(0, near, {-4000.0f + range - 200.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Ask<CIsWithinReceivingRange>({Mate(far), Mate(near), Dir(eAIDir_North)}, 0));
    Solvers.Lead = 400.0f;
    EXPECT_FALSE(Ask<CIsWithinReceivingRange>({Mate(far), Mate(near), Dir(eAIDir_North)}, 0));
    // The target keeps the receiver's future height (vertical speed x 14).
    Solvers.Lead = 182.88f;
    Place(0, near, {-4000.0f + range - 182.88f - 1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Ask<CIsWithinReceivingRange>({Mate(far), Mate(near), Dir(eAIDir_North)}, 0));
    Move(0, near, {0.0f, 0.0f, 10.0f});
    EXPECT_FALSE(Ask<CIsWithinReceivingRange>({Mate(far), Mate(near), Dir(eAIDir_North)}, 0));
}

TEST_F(PassQueriesTest, APassToAPointIsMeasuredFromTheBallAndMustStayInTheInnerPlayArea) {
    const float edgeY = 0.95f * Pitch.Width() / 2.0f;
    const struct {
        const char* what;
        float receiverY;
        int32_t direction;
        bool answer;
    } cases[] = {
        {"on the edge", edgeY - 256.0f, eAIDir_East, true},
        {"beyond the edge", edgeY - 255.0f, eAIDir_East, false},
        {"inside, Center", edgeY, eAIDir_Center, true},
        {"away from the edge", edgeY, eAIDir_West, true},
    };
    PlaceBall({-1000.0f, 0.0f, 0.0f});
    for (const auto& c : cases) {
        InstallSolverFake();
        Solvers.Lead = 256.0f;
        Place(0, 2, {0.0f, c.receiverY, 0.0f});
        Move(0, 2, {0.0f, 0.0f, 0.0f});
        EXPECT_EQ(Ask<CIsPassToPosInPlayArea>({Mate(2), Dir(c.direction)}, 0), c.answer) << c.what;
        ASSERT_EQ(Solvers.LeadAskedFor.size(), 1u);
        EXPECT_FLOAT_EQ(Solvers.LeadAskedFor[0], Distance2D({-1000.0f, 0.0f, 0.0f}, {0.0f, c.receiverY, 0.0f}))
            << "from the ball: " << c.what;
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
