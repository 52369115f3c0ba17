#pragma once
// Free helpers of the AI and the footballers on the pitch plane (x along the
// pitch, y across, z up). They read x and y and ignore z or set it to 0
// unless said otherwise.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "Shared/Seams/Seam.h"

// The debug drawing of the AI, through the match's debug lines.
struct SAIUtilityNeighbours {
    ZENTRO_SEAM_TABLE(AIUtilityNeighbours);

    // The setting "DisplayTestbedDebugLines".
    ZENTRO_SEAM(bool(), AreTestbedDebugLinesShown);
    ZENTRO_SEAM(void(const QvVec3& from, const QvVec3& to, uint32_t colour), AddDebugLine);
    ZENTRO_SEAM(void(const QvVec3& centre, float radius, uint32_t colour), AddDebugCircle);
};

extern SAIUtilityNeighbours AIUtilityNeighbours;

// |a - b| < 1e-12 in double: equality for floats.
bool IsEqual(float a, float b);

// A vector in team 0's first-half terms turned into world terms: x and y
// negated when (team 1) XOR the ends are swapped.
QvVec3 OrientForTeam(int32_t team, const QvVec3& v);

// Two horizontal directions that point the same way: z dropped, both made
// unit (a zero vector stays zero), and their dot product above 0.99.
bool AreDirectionsAligned(const QvVec3& a, const QvVec3& b);

// Moves end along the line from start into [min, max] (x, y; z untouched):
// first against min.y, max.y, then min.x, max.x, each from the end so far.
void ClipSegmentEndToRect(const QvVec3& start, QvVec3& end, const QvVec2& min, const QvVec2& max);

// A strict crossing: touching at an end point or parallel segments are none.
bool DoSegmentsIntersect(const QvVec3& p0, const QvVec3& p1, const QvVec3& q0, const QvVec3& q1);
// The same test; on a crossing the distance from p0 along p0-p1 and the
// point (z 0). Segments that miss get distance 0; parallel ones touch neither.
bool GetSegmentIntersection(const QvVec3& p0, const QvVec3& p1, const QvVec3& q0, const QvVec3& q1, float& distance,
                            QvVec3& point);

// Conservative: false only when the centre lies farther than the radius
// beyond one edge of the triangle (apex, b, c counter-clockwise). Near the
// corners it answers true for circles that only touch the edges' extensions.
bool DoesCircleIntersectTriangle(const QvVec3& centre, float radius, const QvVec3& apex, const QvVec3& b,
                                 const QvVec3& c, bool approximateIsEnough);

// d x d is greater than the squared three-dimensional distance of a and b.
bool IsWithinDistance(const QvVec3& a, const QvVec3& b, float d);

// The unit normal (d.y, -d.x, 0) of d = to - from.
QvVec3 EdgeNormal2D(const QvVec3& from, const QvVec3& to);

// -1 when a.y b.x > a.x b.y, else +1 (collinear vectors +1).
int32_t SignUnnormalized(const QvVec3& a, const QvVec3& b);

// a is at least as far as b in the team's attacking direction (x only).
bool IsAheadOf(int32_t team, const QvVec3& a, const QvVec3& b);

// Debug shapes at height 5, only while the testbed lines are shown.
void DebugDrawPitchCircle(const QvVec3& pos, float radius, uint32_t colour);
void DebugDrawPitchLine(const QvVec3& from, const QvVec3& to, uint32_t colour);
void DebugDrawPitchRings(const QvVec3& pos);
void DebugDrawPitchTriangle(const QvVec3& pos, float size, uint32_t colour);
