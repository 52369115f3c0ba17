/*
 * Supplies the plane geometry and debug drawing the AI works with: directions and order relative
 * to a team's attack, segment clipping and crossing, a circle-triangle test and distances. Most of
 * it ignores z. The team-relative functions read from Pitch whether the ends are swapped, so their
 * answers change when the ends do.
 */
#include "AI/common/QvUtilityFuncs.h"

#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/Pitch/Pitch.h"

SAIUtilityNeighbours AIUtilityNeighbours;

namespace {

const char* const c_szFile = "Source\\AI\\common\\QvUtilityFuncs";

constexpr float c_fDebugHeight = 5.0f;

QvVec3 AtDebugHeight(const QvVec3& p) { return {p.x, p.y, c_fDebugHeight}; }

} // namespace

// Near 1 neighbouring floats lie about 6e-8 apart, so there only identical values pass; the
// tolerance matters just for values close to zero.
bool IsEqual(float a, float b) {
    const double d = (double)a - (double)b;
    return (d < 0.0 ? -d : d) < 1e-12;
}

// Mirrors x and y for team 1, or for team 0 once the ends are swapped; team 1 with swapped ends is
// unchanged. Applying it twice gives the original vector.
QvVec3 OrientForTeam(int32_t team, const QvVec3& v) {
    if ((team == 1) != Pitch.AreEndsSwapped()) return {-v.x, -v.y, v.z};
    return v;
}

bool AreDirectionsAligned(const QvVec3& a, const QvVec3& b) {
    QvVec3 na, nb;
    QvVec3Normalize(na, {a.x, a.y, 0.0f});
    QvVec3Normalize(nb, {b.x, b.y, 0.0f});
    // A cosine above 0.99 allows about 8 degrees between the two; opposite directions do not
    // count.
    return QvVec3Dot(na, nb) > 0.99f;
}

// Pulls the end back along the segment, first to the y limits, then to the x limits using the end
// already moved. From (0,0) to (10,20) with limits of 5 either way, y gives (2.5,5) and x then
// changes nothing. The start must lie inside the rectangle, which also keeps the divisors from
// being zero.
void ClipSegmentEndToRect(const QvVec3& start, QvVec3& end, const QvVec2& min, const QvVec2& max) {
    if (min.y > end.y) {
        end.x = start.x + (end.x - start.x) * (min.y - start.y) / (end.y - start.y);
        end.y = min.y;
    }
    if (end.y > max.y) {
        end.x = start.x + (end.x - start.x) * (max.y - start.y) / (end.y - start.y);
        end.y = max.y;
    }
    if (min.x > end.x) {
        end.y = start.y + (end.y - start.y) * (min.x - start.x) / (end.x - start.x);
        end.x = min.x;
    }
    if (end.x > max.x) {
        end.y = start.y + (end.y - start.y) * (max.x - start.x) / (end.x - start.x);
        end.x = max.x;
    }
}

namespace {

// The parameters of the crossing along p0-p1 (t) and q0-q1 (u); false when
// the segments are parallel.
bool CrossingParameters(const QvVec3& p0, const QvVec3& p1, const QvVec3& q0, const QvVec3& q1, float& t, float& u) {
    const float rx = p1.x - p0.x, ry = p1.y - p0.y;
    const float sx = q1.x - q0.x, sy = q1.y - q0.y;
    // For (0,0)-(4,0) and (1,-1)-(1,3) this is 16, and t and u both come out as 0.25, the point
    // (1,0).
    const float den = rx * sy - sx * ry;
    if (den == 0.0f) return false;
    const float ex = p0.x - q0.x, ey = p0.y - q0.y;
    t = (ey * sx - ex * sy) / den;
    u = (ey * rx - ex * ry) / den;
    return true;
}

// Excludes both ends, so segments that merely touch at an end point do not cross.
bool IsStrictlyInside(float t) { return t > 0.0f && t < 1.0f; }

} // namespace

bool DoSegmentsIntersect(const QvVec3& p0, const QvVec3& p1, const QvVec3& q0, const QvVec3& q1) {
    float t, u;
    return CrossingParameters(p0, p1, q0, q1, t, u) && IsStrictlyInside(t) && IsStrictlyInside(u);
}

// The distance is measured from p0. A miss sets it to 0, parallel segments leave it untouched, and
// the point is written only on success.
bool GetSegmentIntersection(const QvVec3& p0, const QvVec3& p1, const QvVec3& q0, const QvVec3& q1, float& distance,
                            QvVec3& point) {
    float t, u;
    if (!CrossingParameters(p0, p1, q0, q1, t, u)) return false;
    if (!IsStrictlyInside(t) || !IsStrictlyInside(u)) {
        distance = 0.0f;
        return false;
    }
    distance = QvVec3Length({p0.x - p1.x, p0.y - p1.y, 0.0f}) * t;
    point = {p0.x + (p1.x - p0.x) * t, p0.y + (p1.y - p0.y) * t, 0.0f};
    return true;
}

// Pushes each edge outwards by the radius and rejects a centre beyond any of them. The corners
// must run so that EdgeNormal2D points out of the triangle. False is definite, but true is
// approximate near corners: for (0,0), (10,0), (0,10) and radius 1, a centre at (-0.9,-0.9) passes
// although it is 1.27 from the corner.
bool DoesCircleIntersectTriangle(const QvVec3& centre, float radius, const QvVec3& apex, const QvVec3& b,
                                 const QvVec3& c, bool approximateIsEnough) {
    GAME_ASSERT((IsEqual(centre.z, 0.0f) && IsEqual(apex.z, 0.0f) && IsEqual(b.z, 0.0f) && IsEqual(c.z, 0.0f)),
                c_szFile, "<DoesCircleIntersectTriangle>");
    const QvVec3* const corners[3] = {&apex, &b, &c};
    for (int32_t i = 0; i < 3; ++i) {
        const QvVec3& from = *corners[i];
        const QvVec3& to = *corners[(i + 1) % 3];
        const QvVec3 n = EdgeNormal2D(from, to);
        const QvVec3 q = from + n * radius;
        if (QvVec3Dot(n, centre - q) > 0.0f) return false;
    }
    GAME_ASSERT(approximateIsEnough, c_szFile, "<DoesCircleIntersectTriangle>: robust test not yet implemented");
    return true;
}

// Points to the right of travel with y upwards: an edge along +x gives (0,-1).
QvVec3 EdgeNormal2D(const QvVec3& from, const QvVec3& to) {
    const QvVec3 d = to - from;
    QvVec3 n;
    QvVec3Normalize(n, {d.y, -d.x, 0.0f});
    return n;
}

// Gives the sign of the cross product a x b. Parallel vectors give 1, so the result is never 0.
int32_t SignUnnormalized(const QvVec3& a, const QvVec3& b) { return a.y * b.x > a.x * b.y ? -1 : 1; }

bool IsAheadOf(int32_t team, const QvVec3& a, const QvVec3& b) {
    const bool attacksPlusX = (team == 0) != Pitch.AreEndsSwapped();
    // Equal x counts as ahead, so two level positions are each ahead of the other.
    return attacksPlusX ? a.x >= b.x : b.x >= a.x;
}

void DebugDrawPitchCircle(const QvVec3& pos, float radius, uint32_t colour) {
    if (!AIUtilityNeighbours.AreTestbedDebugLinesShown()) return;
    AIUtilityNeighbours.AddDebugCircle(AtDebugHeight(pos), radius, colour);
}

void DebugDrawPitchLine(const QvVec3& from, const QvVec3& to, uint32_t colour) {
    if (!AIUtilityNeighbours.AreTestbedDebugLinesShown()) return;
    AIUtilityNeighbours.AddDebugLine(AtDebugHeight(from), AtDebugHeight(to), colour);
}

void DebugDrawPitchRings(const QvVec3& pos) {
    DebugDrawPitchCircle(pos, 15.0f, 0xFFFF0000u);
    DebugDrawPitchCircle(pos, 25.0f, 0xFF0000FFu);
    DebugDrawPitchCircle(pos, 35.0f, 0xFFFFFF00u);
}

void DebugDrawPitchTriangle(const QvVec3& pos, float size, uint32_t colour) {
    // The zero heights do not matter, since DebugDrawPitchLine replaces z with the debug height.
    const QvVec3 top = {pos.x, pos.y - size, 0.0f};
    const QvVec3 left = {pos.x - size, pos.y + size, 0.0f};
    const QvVec3 right = {pos.x + size, pos.y + size, 0.0f};
    DebugDrawPitchLine(top, left, colour);
    DebugDrawPitchLine(left, right, colour);
    DebugDrawPitchLine(right, top, colour);
}

bool IsWithinDistance(const QvVec3& a, const QvVec3& b, float d) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    // Compares squares to avoid a root, and strictly: an offset of (3,4,0) is not within 5.
    return d * d > dx * dx + dy * dy + dz * dz;
}
