/*
 * Gives the power-up effects their common index check, distance, frame rate and snapshot access
 * for vectors and quaternions. The write, read and compare helpers of a type go through its
 * components in one order, which must stay the same in all three.
 */
#include "Game/Game/PowerUpEffects/EffectSupport.h"

#include "Ball/Ball/BallNeighbours.h"
#include "Game/Game/Message/Replay.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

namespace PowerUpEffects {

bool IsResimulating() { return Replay.IsResimulating(); }

int32_t InGameVolume(int32_t offset) { return BallNeighbours.InGameVolume(offset); }

// Two teams of five. Callers rely on this before they use team or player as an array index.
bool IsPlayerIndex(int32_t team, int32_t player) { return team >= 0 && team <= 1 && player >= 0 && player <= 4; }

float Distance3(const QvVec3& a, const QvVec3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return QvSqrt(dx * dx + dy * dy + dz * dz);
}

// A rate of zero or less falls back to 50, so the result is always positive and can be divided by.
int32_t FramesPerSecond() { return QvConfig.DesiredFPS > 0 ? QvConfig.DesiredFPS : 50; }

void WriteVec3(CRobustSnapshot& s, const QvVec3& v) { s.WriteVec3(v.x, v.y, v.z); }

void ReadVec3(CRobustSnapshot& s, QvVec3& v) { s.ReadVec3(v); }

bool CompareVec3(CRobustSnapshot& s, const QvVec3& v, const char* prefix, const char* label) {
    const float c[3] = {v.x, v.y, v.z};
    bool same = true;
    for (int i = 0; i < 3; ++i) {
        char l[96];
        // A label "GoalShield Pos (0)" becomes "GoalShield Pos (0).x: " for the first component.
        // snprintf cuts longer text to fit the buffer.
        std::snprintf(l, sizeof l, "%s.%c: ", label, "xyz"[i]);
        // The comparison stands left of && so that it runs for each component even after a
        // mismatch.
        same = CompareSnapShotFloat(s, c[i], prefix, l) && same;
    }
    return same;
}

void WriteQuat(CRobustSnapshot& s, const QvQuat& q) {
    s.WriteFloat(q.x);
    s.WriteFloat(q.y);
    s.WriteFloat(q.z);
    // w goes last here, in ReadQuat and in CompareQuat.
    s.WriteFloat(q.w);
}

void ReadQuat(CRobustSnapshot& s, QvQuat& q) {
    s.ReadFloat(q.x);
    s.ReadFloat(q.y);
    s.ReadFloat(q.z);
    s.ReadFloat(q.w);
}

bool CompareQuat(CRobustSnapshot& s, const QvQuat& q, const char* prefix, const char* label) {
    const float c[4] = {q.x, q.y, q.z, q.w};
    bool same = true;
    for (int i = 0; i < 4; ++i) {
        char l[96];
        std::snprintf(l, sizeof l, "%s.%c: ", label, "xyzw"[i]);
        same = CompareSnapShotFloat(s, c[i], prefix, l) && same;
    }
    return same;
}

} // namespace PowerUpEffects
