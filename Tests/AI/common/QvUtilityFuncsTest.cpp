/*
 * Table-driven checks of plane geometry: direction alignment, segment crossings, clipping to a
 * rectangle, circle against triangle, edge normals, turn signs, and the two helpers that depend on
 * which way a team plays. Most rows give a flat expected result and many carry stray heights, to
 * show that z plays no part in the answer. Nothing is shared between the tests except the ends
 * held by Pitch, which the last one changes and then puts back.
 */
#include <gtest/gtest.h>

#include "AI/common/QvUtilityFuncs.h"

#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"

namespace {

TEST(QvUtilityFuncsTest, AreDirectionsAligned) {
    struct SCase {
        const char* szName;
        QvVec3 a, b;
        bool bAligned;
    };
    // Lengths must not count: {3, 4} and {0.3, 0.4} both normalise to {0.6, 0.8}, a cosine of 1.
    // The 8 and 8.2 degree rows bracket the limit, which lies between 0.9898 and 0.9903.
    const SCase cases[] = {
        {"same way, other lengths", {3, 4, 0}, {0.3f, 0.4f, 0}, true},
        {"heights ignored", {1, 0, 50}, {2, 0, -7}, true},
        {"opposite", {1, 0, 0}, {-1, 0, 0}, false},
        {"square", {1, 0, 0}, {0, 1, 0}, false},
        // cos 8 degrees = 0.9903, cos 8.2 degrees = 0.9898
        {"8 degrees apart", {1, 0, 0}, {0.99026807f, 0.13917310f, 0}, true},
        {"8.2 degrees apart", {1, 0, 0}, {0.98977643f, 0.14262251f, 0}, false},
        {"a zero vector", {0, 0, 0}, {1, 0, 0}, false},
        {"straight up has no horizontal direction", {0, 0, 5}, {0, 0, 5}, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(AreDirectionsAligned(c.a, c.b), c.bAligned);
        // Swapped arguments must give the same answer.
        EXPECT_EQ(AreDirectionsAligned(c.b, c.a), c.bAligned);
    }
}

TEST(QvUtilityFuncsTest, SegmentsCrossOnlyStrictlyInside) {
    struct SCase {
        const char* szName;
        QvVec3 p0, p1, q0, q1;
        bool bCross;
        float fDistance; // along p0-p1 when they cross
        // Rows that leave this out are not parallel, so their distance is expected to be written
        // even when the segments miss.
        bool bParallel = false;
    };
    const SCase cases[] = {
        {"an X", {0, 0, 0}, {10, 10, 0}, {0, 10, 0}, {10, 0, 0}, true, 7.0710678f},
        {"heights ignored", {0, 0, 5}, {10, 0, 5}, {4, -1, -3}, {4, 1, 9}, true, 4.0f},
        {"meeting at an end point", {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 5, 0}, false, 0.0f},
        {"a T touching the middle", {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, {5, 5, 0}, false, 0.0f},
        {"parallel", {0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 1, 0}, false, 0.0f, true},
        {"collinear, overlapping", {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, {15, 0, 0}, false, 0.0f, true},
        {"short of each other", {0, 0, 0}, {4, 0, 0}, {5, -1, 0}, {5, 1, 0}, false, 0.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(DoSegmentsIntersect(c.p0, c.p1, c.q0, c.q1), c.bCross);
        // No row expects -1, so an output the call left alone can be told from one it set to zero.
        float distance = -1.0f;
        QvVec3 point = {-1, -1, -1};
        EXPECT_EQ(GetSegmentIntersection(c.p0, c.p1, c.q0, c.q1, distance, point), c.bCross);
        if (c.bParallel) {
            EXPECT_EQ(distance, -1.0f); // untouched
            EXPECT_EQ(point, (QvVec3{-1, -1, -1}));
        } else {
            // Lines that miss without being parallel still overwrite the distance, with 0; the
            // touching and short rows rely on that.
            EXPECT_NEAR(distance, c.fDistance, 1e-4f);
        }
        if (c.bCross) {
            QvVec3 dir;
            // The expected point is rebuilt from the flat direction. For the X, {0.7071, 0.7071}
            // times 7.0710678 gives {5, 5}.
            QvVec3Normalize(dir, {c.p1.x - c.p0.x, c.p1.y - c.p0.y, 0});
            EXPECT_NEAR(point.x, c.p0.x + dir.x * c.fDistance, 1e-4f);
            EXPECT_NEAR(point.y, c.p0.y + dir.y * c.fDistance, 1e-4f);
            // The crossing is reported on the ground, even for the row whose first segment lies at
            // height 5.
            EXPECT_EQ(point.z, 0.0f);
        }
    }
}

TEST(QvUtilityFuncsTest, ClipSegmentEndToRectMovesTheEndAlongTheLine) {
    const QvVec2 lo = {-100, -50}, hi = {100, 50};
    struct SCase {
        const char* szName;
        QvVec3 start, end, expected;
    };
    // Cutting {200, 20, 3} at x = 100 halves the run, so y drops from 20 to 10, but the height
    // stays 3 and is not scaled with it.
    const SCase cases[] = {
        {"inside stays", {0, 0, 0}, {30, -20, 7}, {30, -20, 7}},
        {"past max x", {0, 0, 0}, {200, 20, 3}, {100, 10, 3}},
        {"past min y", {0, 0, 0}, {-40, -100, 0}, {-20, -50, 0}},
        // y first, then x from the end so far: the corner is reached.
        {"past a corner", {0, 0, 0}, {400, 100, 0}, {100, 25, 0}},
        {"on the edge stays", {0, 0, 0}, {100, 50, 0}, {100, 50, 0}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The end is moved in place, so each row works on a copy.
        QvVec3 end = c.end;
        ClipSegmentEndToRect(c.start, end, lo, hi);
        EXPECT_NEAR(end.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(end.y, c.expected.y, 1e-4f);
        EXPECT_EQ(end.z, c.expected.z);
    }
}

TEST(QvUtilityFuncsTest, CircleAgainstACounterClockwiseTriangle) {
    // Counter-clockwise in this order: 100 * 50 - (-50 * 100) = 10000, which is positive.
    const QvVec3 apex = {0, 0, 0}, b = {100, -50, 0}, c = {100, 50, 0};
    struct SCase {
        const char* szName;
        QvVec3 centre;
        float fRadius;
        bool bHit;
    };
    // The far edge is x = 100, so 105 is 5 beyond it and 115 is 15 beyond. The corner row is about
    // 18 from the corner at {100, 50}, more than its radius of 10, yet it hits because it is 9.9
    // from the far edge's line and about 9 from the upper one's.
    const SCase cases[] = {
        {"centre inside", {60, 0, 0}, 1, true},
        {"beyond the far edge by less than the radius", {105, 0, 0}, 10, true},
        {"beyond the far edge by more than the radius", {115, 0, 0}, 10, false},
        {"behind the apex, outside both grown edges", {-30, 0, 0}, 10, false},
        // The grown edges' extensions: a corner is not rounded.
        {"off a corner but inside both grown edges", {109.9f, 65, 0}, 10, true},
    };
    for (const SCase& k : cases) {
        SCOPED_TRACE(k.szName);
        EXPECT_EQ(DoesCircleIntersectTriangle(k.centre, k.fRadius, apex, b, c, true), k.bHit);
    }
}

TEST(QvUtilityFuncsTest, NormalsAndTurnSigns) {
    // The edge runs along +y and its unit normal is +x, the right-hand side of the direction of
    // travel. That is the outer side of a counter-clockwise shape.
    const QvVec3 n = EdgeNormal2D({1, 1, 7}, {1, 5, -2});
    EXPECT_EQ(n, (QvVec3{1, 0, 0}));
    struct SCase {
        QvVec3 a, b;
        int32_t iSign;
    };
    // The sign is that of a.x * b.y - a.y * b.x, with zero counted as positive, so a caller cannot
    // use it to detect parallel vectors.
    const SCase cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 1},
        {{0, 1, 0}, {1, 0, 0}, -1},
        {{2, 2, 0}, {5, 5, 0}, 1},   // parallel
        {{2, 2, 0}, {-5, -5, 0}, 1}, // opposite
        {{0, 0, 0}, {3, 1, 0}, 1},
    };
    for (const SCase& c : cases) EXPECT_EQ(SignUnnormalized(c.a, c.b), c.iSign) << c.a.x << "," << c.a.y;
}

TEST(QvUtilityFuncsTest, AheadAndOrientationFollowTheEndsInEveryPhase) {
    struct SCase {
        int32_t iPhase;
        bool bSwapped;
    };
    const SCase cases[] = {{eGameState_FirstHalf, false}, {eGameState_SecondHalf, true},
                           {eGameState_ExtraTimeFirstHalf, false}, {eGameState_ExtraTimeSecondHalf, true}};
    for (const SCase& c : cases) {
        Pitch.SetUpEndsForPhase(c.iPhase);
        ASSERT_EQ(Pitch.AreEndsSwapped(), c.bSwapped) << c.iPhase;
        const QvVec3 front = {500, 0, 0}, back = {-500, 0, 0};
        // With the ends not swapped, team 0 plays towards +x and team 1 towards -x; swapping turns
        // both round.
        EXPECT_EQ(IsAheadOf(0, front, back), !c.bSwapped);
        EXPECT_EQ(IsAheadOf(1, front, back), c.bSwapped);
        for (int32_t team : {0, 1}) EXPECT_TRUE(IsAheadOf(team, {7, 300, 0}, {7, -300, 0})) << "level";
        const QvVec3 v = OrientForTeam(1, {3, -4, 5});
        // Turning a vector for a team negates x and y together, a half turn, and leaves the height
        // alone.
        const QvVec3 expected = c.bSwapped ? QvVec3{3, -4, 5} : QvVec3{-3, 4, 5};
        EXPECT_EQ(v, expected);
    }
    // Pitch outlives this test, so the ends go back to those of the first half.
    Pitch.SetUpEndsForPhase(eGameState_FirstHalf);
}

} // namespace
