/*
 * Checks the pitch geometry: sizes and areas at several scales, which end each team defends in
 * each phase, the conversion into a team's own frame, the area tests, clamping and random points.
 * Most tests first give the fixture's pitch a scale and then a phase, and compare the result with
 * values worked out by hand or read back from the pitch. Two globals also matter: GameState.State,
 * which SetUpEnds reads, and RndSeed, which the random points advance. Failed game asserts are
 * collected in the fixture, so that calls with a bad team can be checked by their reports.
 */
#include "MatchCore/Pitch/Pitch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameState.h"

namespace {

class PitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        pitch = CPitch();
        SetGameAssertSink([](const char* text, void* self) { static_cast<PitchTest*>(self)->asserts.push_back(text); },
                          this);
    }
    // Clears the sink because it was given this fixture's address, which is no longer valid after
    // the test.
    void TearDown() override { SetGameAssertSink(nullptr, nullptr); }

    // The dimensions come first because the ends are measured from the goal lines, and those move
    // with the scale.
    void SetUpPitch(float scale, int32_t phase) {
        pitch.SetDimensions(scale);
        pitch.SetUpEndsForPhase(phase);
    }

    CPitch pitch;
    std::vector<std::string> asserts;
};

// Compares x and y only, so it takes a QvVec2 or a QvVec3 and says nothing about z. The argument v
// is expanded twice and should therefore have no side effects. The do/while makes the two checks a
// single statement.
#define EXPECT_VEC2(v, ex, ey)        \
    do {                              \
        EXPECT_FLOAT_EQ((v).x, (ex)); \
        EXPECT_FLOAT_EQ((v).y, (ey)); \
    } while (0)

// Every area in the first half, worked out by hand from 120.3 x 80 yards,
// the 600/400 surround and the yard distances of the ends.
struct SAreaCase {
    float fScale;
    float fLength, fWidth;
    float fHalfLength, fHalfWidth;
    // Half extents including the surround, which does not shrink with the pitch: at scale 0.8 the
    // half length is 4400.0928 and the field still ends 600 further out, at 5000.0928.
    float fFieldX, fFieldY;
    float fPenaltySpotX;     // team 0, first half
    float fPenaltyAreaMaxX;  // team 0
    float fPenaltyAreaHalfY;
    float fGoalAreaMaxX;     // team 0
    float fGoalAreaHalfY;
};

// The yard is 91.44 units. At scale 1 the length is 120.3 * 91.44 = 11000.232, so team 0's goal
// line is at -5500.116. Its penalty spot lies 12 yards in, -5500.116 + 1097.28 = -4402.836, and
// its penalty area ends 18 yards in, at -3854.196.
const SAreaCase c_AreaCases[] = {
    {1.0f, 11000.232f, 7315.2f, 5500.116f, 3657.6f, 6100.116f, 4057.6f, -4402.836f, -3854.196f, 2011.68f, -4951.476f,
     914.4f},
    {0.8f, 8800.1856f, 5852.16f, 4400.0928f, 2926.08f, 5000.0928f, 3326.08f, -3522.2688f, -3083.3568f, 1609.344f,
     -3961.1808f, 731.52f},
};

TEST_F(PitchTest, AreasAtScaleOneAndPointEightMatchHandValues) {
    for (const SAreaCase& c : c_AreaCases) {
        SCOPED_TRACE(c.fScale);
        SetUpPitch(c.fScale, eGameState_FirstHalf);
        EXPECT_FLOAT_EQ(pitch.Length(), c.fLength);
        EXPECT_FLOAT_EQ(pitch.Width(), c.fWidth);
        EXPECT_VEC2(pitch.PlayAreaMinPos(), -c.fHalfLength, -c.fHalfWidth);
        EXPECT_VEC2(pitch.PlayAreaMaxPos(), c.fHalfLength, c.fHalfWidth);
        EXPECT_VEC2(pitch.FieldMinPos(), -c.fFieldX, -c.fFieldY);
        EXPECT_VEC2(pitch.FieldMaxPos(), c.fFieldX, c.fFieldY);
        EXPECT_VEC2(pitch.CentreSpotPos(), 0.0f, 0.0f);

        const CPitch::SEnd& home = pitch.End(0);
        EXPECT_VEC2(home.PenaltySpotPos, c.fPenaltySpotX, 0.0f);
        EXPECT_VEC2(home.PenaltyAreaMinPos, -c.fHalfLength, -c.fPenaltyAreaHalfY);
        EXPECT_VEC2(home.PenaltyAreaMaxPos, c.fPenaltyAreaMaxX, c.fPenaltyAreaHalfY);
        EXPECT_VEC2(home.GoalAreaMinPos, -c.fHalfLength, -c.fGoalAreaHalfY);
        EXPECT_VEC2(home.GoalAreaMaxPos, c.fGoalAreaMaxX, c.fGoalAreaHalfY);
        // The goals stand on the goal line and keep their real size.
        const float minX = pitch.PlayAreaMinPos().x;
        const float maxX = pitch.PlayAreaMaxPos().x;
        // The mouth is 12 yards wide and 4.25 high (388.62), and the near-miss box doubles both.
        // These numbers stay the same for both scales in the table; just x follows the goal line.
        EXPECT_TRUE(home.GoalMouthMinPos == (QvVec3{minX, -548.64f, 0.0f}));
        EXPECT_TRUE(home.GoalMouthMaxPos == (QvVec3{minX, 548.64f, 388.62f}));
        EXPECT_TRUE(home.NearMissGoalMouthMinPos == (QvVec3{minX, -1097.28f, 0.0f}));
        EXPECT_TRUE(home.NearMissGoalMouthMaxPos == (QvVec3{minX, 1097.28f, 777.24f}));

        // Team 1's end mirrors it at +x; every Min corner keeps the smaller x.
        const CPitch::SEnd& away = pitch.End(1);
        EXPECT_VEC2(away.PenaltySpotPos, -c.fPenaltySpotX, 0.0f);
        // Mirroring reverses the order of the x values, so the home Max becomes the away Min: an
        // area from -5500.116 to -3854.196 turns into one from 3854.196 to 5500.116.
        EXPECT_VEC2(away.PenaltyAreaMinPos, -c.fPenaltyAreaMaxX, -c.fPenaltyAreaHalfY);
        EXPECT_VEC2(away.PenaltyAreaMaxPos, c.fHalfLength, c.fPenaltyAreaHalfY);
        EXPECT_VEC2(away.GoalAreaMinPos, -c.fGoalAreaMaxX, -c.fGoalAreaHalfY);
        EXPECT_VEC2(away.GoalAreaMaxPos, c.fHalfLength, c.fGoalAreaHalfY);
        EXPECT_TRUE(away.GoalMouthMaxPos == (QvVec3{maxX, 548.64f, 388.62f}));
    }
}

TEST_F(PitchTest, GoalMouthKeepsItsSizeWhenTheAreasHalve) {
    SetUpPitch(0.5f, eGameState_FirstHalf);
    const CPitch::SEnd& home = pitch.End(0);
    // The penalty area halves from 2011.68 to 1005.84 while the mouth stays at 548.64. The goal
    // still moves in with its line, to -5500.116 / 2 = -2750.058.
    EXPECT_FLOAT_EQ(home.PenaltyAreaMaxPos.y, 1005.84f);
    EXPECT_FLOAT_EQ(home.GoalMouthMaxPos.y, 548.64f);
    EXPECT_FLOAT_EQ(home.GoalMouthMaxPos.z, 388.62f);
    EXPECT_FLOAT_EQ(pitch.GetGoalMouthTopCorner(0).x, -2750.058f);
}

TEST_F(PitchTest, EndDistancesAreFormedScaleTimesYardsTimesYardLength) {
    // At 0.9 the order of the two products shows in the last bit.
    const float s = 0.9f;
    SetUpPitch(s, eGameState_FirstHalf);
    // Volatile makes the products form at run time, from left to right, instead of being folded
    // beforehand. The checks below use EXPECT_EQ rather than EXPECT_FLOAT_EQ, since a tolerance of
    // a few last-place units would hide the order of multiplication.
    volatile float scale = s, twelve = 12.0f, eighteen = 18.0f, six = 6.0f, yard = 91.44f;
    const float minX = pitch.PlayAreaMinPos().x;
    EXPECT_EQ(pitch.End(0).PenaltySpotPos.x, minX + scale * twelve * yard);
    EXPECT_EQ(pitch.End(0).PenaltyAreaMaxPos.x, minX + scale * eighteen * yard);
    EXPECT_EQ(pitch.End(0).GoalAreaMaxPos.x, minX + scale * six * yard);
    // Guards the test itself: if both orders rounded to the same float at this scale, the
    // equalities above would prove nothing about the order.
    EXPECT_NE(scale * twelve * yard, scale * (twelve * yard)) << "the case no longer tells the orders apart";
}

struct SPhaseCase {
    int32_t iPhase;
    bool bSwapped;
    float fHomeGoalSign; // sign of team 0's goal line x
};

// Swapping follows from the phase alone here, so full time gives the unswapped ends even though a
// swapped half came before it. Penalties are left out because they use a layout of their own,
// tested further down.
const SPhaseCase c_PhaseCases[] = {
    {eGameState_BootCamp, false, -1.0f},          {eGameState_PreGame, false, -1.0f},
    {eGameState_FirstHalf, false, -1.0f},         {eGameState_HalfTime, false, -1.0f},
    {eGameState_SecondHalf, true, 1.0f},          {eGameState_FullTime, false, -1.0f},
    {eGameState_ExtraTimeFirstHalf, false, -1.0f}, {eGameState_ExtraTimeSecondHalf, true, 1.0f},
    {eGameState_ExtraTimeFullTime, false, -1.0f}, {eGameState_PostGame, false, -1.0f},
};

TEST_F(PitchTest, EndsSwapInTheSecondHalvesOnly) {
    for (const SPhaseCase& c : c_PhaseCases) {
        SCOPED_TRACE(c.iPhase);
        SetUpPitch(1.0f, c.iPhase);
        EXPECT_EQ(pitch.AreEndsSwapped(), c.bSwapped);
        EXPECT_FLOAT_EQ(pitch.GetGoalCentre(0).x, c.fHomeGoalSign * 5500.116f);
        EXPECT_FLOAT_EQ(pitch.GetGoalCentre(1).x, -c.fHomeGoalSign * 5500.116f);
        EXPECT_FLOAT_EQ(pitch.End(0).PenaltySpotPos.x, c.fHomeGoalSign * 4402.836f);
        // The team attacks +x in its own frame whatever the ends.
        EXPECT_LT(pitch.OrientVectorForTeam(0, pitch.GetGoalCentre(0)).x, 0.0f);
        EXPECT_LT(pitch.OrientVectorForTeam(1, pitch.GetGoalCentre(1)).x, 0.0f);
    }
}

// SetUpEnds takes no phase and reads the global GameState instead. The second call must also undo
// the swap made by the first, so the ends are worked out afresh each time.
TEST_F(PitchTest, SetUpEndsReadsTheCurrentPhase) {
    pitch.SetDimensions(1.0f);
    GameState.State = eGameState_SecondHalf;
    pitch.SetUpEnds();
    EXPECT_TRUE(pitch.AreEndsSwapped());
    GameState.State = eGameState_FirstHalf;
    pitch.SetUpEnds();
    EXPECT_FALSE(pitch.AreEndsSwapped());
}

TEST_F(PitchTest, RestoredEndsKeepTheSecondHalfsSwapAtFullTime) {
    // A rollback at full time must not move the goals back to the first
    // half's ends, which the phase alone would give.
    SetUpPitch(1.0f, eGameState_SecondHalf);
    const float homeGoalX = pitch.GetGoalCentre(0).x;
    // The swap flag is passed in and wins over the phase: true with full time keeps team 0's goal
    // at +x, where the second half had it.
    pitch.RestoreEnds(true, eGameState_FullTime);
    EXPECT_TRUE(pitch.AreEndsSwapped());
    EXPECT_FLOAT_EQ(pitch.GetGoalCentre(0).x, homeGoalX);
    // The phase still counts for penalties: with the flag false, team 0's spot would be at
    // -4402.836 in a normal phase, but here it is at the +x end.
    pitch.RestoreEnds(false, eGameState_Penalties);
    EXPECT_VEC2(pitch.End(0).PenaltySpotPos, 4402.836f, 0.0f);
}

TEST_F(PitchTest, PenaltiesUseTheOneGoalAtPlusXButHomeNearMissStaysAtMinusX) {
    // Both teams share one set of areas in this phase, so team 0's penalty area runs from x =
    // 3854.196 to 5500.116. That is why the last two checks find x = 5000 inside it and x = -5000
    // outside.
    SetUpPitch(1.0f, eGameState_Penalties);
    EXPECT_FALSE(pitch.AreEndsSwapped());
    const CPitch::SEnd& home = pitch.End(0);
    const CPitch::SEnd& away = pitch.End(1);
    EXPECT_VEC2(home.PenaltySpotPos, 4402.836f, 0.0f);
    EXPECT_VEC2(home.PenaltySpotPos, away.PenaltySpotPos.x, away.PenaltySpotPos.y);
    EXPECT_VEC2(home.PenaltyAreaMinPos, away.PenaltyAreaMinPos.x, away.PenaltyAreaMinPos.y);
    EXPECT_VEC2(home.PenaltyAreaMaxPos, away.PenaltyAreaMaxPos.x, away.PenaltyAreaMaxPos.y);
    EXPECT_VEC2(home.GoalAreaMinPos, away.GoalAreaMinPos.x, away.GoalAreaMinPos.y);
    EXPECT_VEC2(home.GoalAreaMaxPos, away.GoalAreaMaxPos.x, away.GoalAreaMaxPos.y);
    EXPECT_TRUE(home.GoalMouthMinPos == away.GoalMouthMinPos);
    EXPECT_TRUE(home.GoalMouthMaxPos == away.GoalMouthMaxPos);
    EXPECT_FLOAT_EQ(pitch.GetGoalCentre(0).x, 5500.116f);
    EXPECT_FLOAT_EQ(home.NearMissGoalMouthMinPos.x, -5500.116f);
    EXPECT_FLOAT_EQ(home.NearMissGoalMouthMaxPos.x, -5500.116f);
    EXPECT_TRUE(pitch.IsInPenaltyArea(0, {5000.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(pitch.IsInPenaltyArea(0, {-5000.0f, 0.0f, 0.0f}));
}

TEST_F(PitchTest, OrientVectorForTeamConvertsBothWays) {
    struct SCase {
        int32_t iPhase;
        int32_t iTeam;
        // True when exactly one of two things holds: the team is team 1, or the ends are swapped.
        // Team 1 in the second half has both, and they cancel out.
        bool bFlipped;
    };
    const SCase cases[] = {
        {eGameState_FirstHalf, 0, false},
        {eGameState_FirstHalf, 1, true},
        {eGameState_SecondHalf, 0, true},
        {eGameState_SecondHalf, 1, false},
    };
    const QvVec3 v = {100.0f, 50.0f, 24.0f};
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.iPhase << " team " << c.iTeam);
        SetUpPitch(1.0f, c.iPhase);
        const QvVec3 once = pitch.OrientVectorForTeam(c.iTeam, v);
        EXPECT_TRUE(once == (c.bFlipped ? QvVec3{-100.0f, -50.0f, 24.0f} : v));
        // The flip is a half turn that negates x and y and leaves z alone, so it is its own
        // inverse. One function therefore serves both pitch to team frame and back.
        EXPECT_TRUE(pitch.OrientVectorForTeam(c.iTeam, once) == v);

        QvVec2 v2 = {100.0f, 50.0f};
        // The in-place version also returns whether it flipped the vector.
        EXPECT_EQ(pitch.OrientVector2ForTeamInPlace(c.iTeam, v2), c.bFlipped);
        EXPECT_TRUE(v2 == (c.bFlipped ? QvVec2{-100.0f, -50.0f} : QvVec2{100.0f, 50.0f}));
    }
}

TEST_F(PitchTest, AreaTestsIncludeTheirEdgesAndIgnoreHeight) {
    SetUpPitch(1.0f, eGameState_FirstHalf);
    // Edge points are taken from the pitch itself, so that "on the edge" is exact.
    const QvVec2 playMax = pitch.PlayAreaMaxPos();
    const QvVec2 fieldMin = pitch.FieldMinPos();
    const QvVec2 penaltyMax = pitch.End(0).PenaltyAreaMaxPos;
    const QvVec2 goalMin = pitch.End(0).GoalAreaMinPos;
    const QvVec2 goalMax = pitch.End(0).GoalAreaMaxPos;
    struct SCase {
        const char* szWhat;
        QvVec3 p;
        // The own-half test looks at the sign of x alone, so it accepts points off the pitch such
        // as x = -5800. It is strict at zero: a point on the halfway line belongs to neither
        // team's half.
        bool bPlayArea, bSurround, bHomePenalty, bHomeGoalArea, bHomeOwnHalf, bAwayOwnHalf;
    };
    // The points sit on an edge or just past it. For example, x = 5500.2 is over the goal line at
    // 5500.116 but within the surround, which ends at 6100.116, while 6100.2 is outside both.
    const SCase cases[] = {
        {"corner flag", {playMax.x, playMax.y, 0.0f}, true, true, false, false, false, true},
        {"over the goal line", {5500.2f, 0.0f, 0.0f}, false, true, false, false, false, true},
        {"surround corner, high up", {fieldMin.x, fieldMin.y, 900.0f}, false, true, false, false, true, false},
        {"beyond the surround", {6100.2f, 0.0f, 0.0f}, false, false, false, false, false, true},
        {"penalty-area corner", {penaltyMax.x, penaltyMax.y, 0.0f}, true, true, true, false, true, false},
        {"goal-area corner", {goalMax.x, goalMin.y, 0.0f}, true, true, true, true, true, false},
        {"just outside the goal area", {goalMax.x - 1.0f, goalMin.y - 0.1f, 0.0f}, true, true, true, false, true,
         false},
        {"centre spot", {0.0f, 0.0f, 0.0f}, true, true, false, false, false, false},
        {"halfway line", {0.0f, -2000.0f, 0.0f}, true, true, false, false, false, false},
        {"just in the home half", {-0.001f, 100.0f, 0.0f}, true, true, false, false, true, false},
        {"home side, off the pitch", {-5800.0f, 0.0f, 0.0f}, false, true, false, false, true, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        EXPECT_EQ(pitch.IsInPlayArea(c.p), c.bPlayArea);
        EXPECT_EQ(pitch.IsInPitchSurround(c.p), c.bSurround);
        EXPECT_EQ(pitch.IsInPenaltyArea(0, c.p), c.bHomePenalty);
        EXPECT_EQ(pitch.IsInGoalArea(0, c.p), c.bHomeGoalArea);
        EXPECT_EQ(pitch.IsInOwnHalf(0, c.p), c.bHomeOwnHalf);
        EXPECT_EQ(pitch.IsInOwnHalf(1, c.p), c.bAwayOwnHalf);
        // The team half is the own half limited to the play area, so a point behind the goal line
        // passes the first test and fails this one.
        EXPECT_EQ(pitch.IsInTeamHalf(0, c.p), c.bHomeOwnHalf && c.bPlayArea);
        EXPECT_EQ(pitch.IsInTeamHalf(1, c.p), c.bAwayOwnHalf && c.bPlayArea);
    }
    const QvVec2 awayPenaltyMin = pitch.End(1).PenaltyAreaMinPos;
    // The away area is checked at its Min corner, the side facing the centre, to show that lower
    // bounds are inclusive as well.
    EXPECT_TRUE(pitch.IsInPenaltyArea(1, {awayPenaltyMin.x, awayPenaltyMin.y, 0.0f}));
    EXPECT_FALSE(pitch.IsInPenaltyArea(1, {awayPenaltyMin.x - 0.01f, 0.0f, 0.0f}));
}

TEST_F(PitchTest, ClampToPlayAreaHoldsBetweenCrossedBoundsWhenTheMarginIsTooWide) {
    SetUpPitch(1.0f, eGameState_FirstHalf);
    QvVec2 p = {9000.0f, -9000.0f};
    // The margin moves each bound inwards: 5500.116 - 100 = 5400.116 and -3657.6 + 100 = -3557.6.
    pitch.ClampToPlayArea(p, 100.0f);
    EXPECT_FLOAT_EQ(p.x, 5400.116f);
    EXPECT_FLOAT_EQ(p.y, -3557.6f);

    p = {10.0f, 20.0f};
    pitch.ClampToPlayArea(p, 100.0f);
    EXPECT_TRUE(p == (QvVec2{10.0f, 20.0f}));

    // Margin 4000 > half width 3657.6: y is held in [3657.6 - 4000, 4000 - 3657.6].
    for (float y : {3000.0f, -3000.0f, 100.0f}) {
        p = {0.0f, y};
        pitch.ClampToPlayArea(p, 4000.0f);
        EXPECT_GE(p.y, 3657.6f - 4000.0f);
        EXPECT_LE(p.y, 4000.0f - 3657.6f);
        EXPECT_FLOAT_EQ(p.x, 0.0f) << "x's range is still the right way round";
    }
    p = {0.0f, 3000.0f};
    pitch.ClampToPlayArea(p, 4000.0f);
    // The crossed bounds are a lower one of 342.4 and an upper one of -342.4. Applying the lower
    // and then the upper would turn 3000 into -342.4, so this pins down which of the two a large y
    // ends on.
    EXPECT_FLOAT_EQ(p.y, 342.4f);
}

TEST_F(PitchTest, RandomPointsDrawXThenYFromTheEngineSequence) {
    SetUpPitch(1.0f, eGameState_FirstHalf);
    RndSeed = 12345;
    // Replays the expected draws by hand from the same seed. The order matters, since drawing y
    // first would give each axis the other's random number, and the bounds must match the pitch's
    // own for the exact comparison to hold.
    const float x = QvRndFloatRange(-5500.116f, 5500.116f);
    const float y = QvRndFloatRange(-3657.6f, 3657.6f);
    const uint32_t after = RndSeed;

    RndSeed = 12345;
    const QvVec3 p = pitch.GetRandomPosInPlayArea();
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_EQ(RndSeed, after) << "exactly two draws";

    RndSeed = 999;
    const CPitch::SEnd& away = pitch.End(1);
    const float ax = QvRndFloatRange(away.PenaltyAreaMinPos.x, away.PenaltyAreaMaxPos.x);
    const float ay = QvRndFloatRange(away.PenaltyAreaMinPos.y, away.PenaltyAreaMaxPos.y);
    RndSeed = 999;
    const QvVec3 q = pitch.GetRandomPosInPenaltyArea(1);
    EXPECT_EQ(q.x, ax);
    EXPECT_EQ(q.y, ay);
    // Holds even for a draw that lands on a bound, because the area test includes its edges.
    EXPECT_TRUE(pitch.IsInPenaltyArea(1, q));
}

TEST_F(PitchTest, TeamOutsideTheRangeIsReportedAndFindsNoArea) {
    SetUpPitch(1.0f, eGameState_FirstHalf);
    EXPECT_FALSE(pitch.IsInPenaltyArea(2, {-5000.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(pitch.IsInGoalArea(-1, {-5000.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(pitch.GetGoalCentre(7) == (QvVec3{0.0f, 0.0f, 0.0f}));
    // One report for each of the three calls. ASSERT stops the test here if there are fewer,
    // before asserts[0] is read.
    ASSERT_EQ(asserts.size(), 3u);
    // The text is matched in two pieces around the line number, so edits that shift lines in the
    // pitch code do not break this test.
    EXPECT_NE(asserts[0].find("File: Source\\Game\\Pitch Line: "), std::string::npos);
    EXPECT_NE(asserts[0].find(" DebugInfo: [CPitch::IsInPenaltyArea] iTeam = 2 out of range!"), std::string::npos);

    // A bad team still costs its two draws.
    RndSeed = 5;
    pitch.GetRandomPosInPenaltyArea(3);
    const uint32_t after = RndSeed;
    RndSeed = 5;
    pitch.GetRandomPosInPlayArea();
    // The play-area call serves as the measure because it takes exactly two draws. Equal seeds
    // mean that a bad team leaves later random results in step with those after a valid one.
    EXPECT_EQ(RndSeed, after);
}

} // namespace
