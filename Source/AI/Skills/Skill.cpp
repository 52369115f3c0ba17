/*
 * Names skill types and gives skills the shared steps for writing their fields to a snapshot,
 * reading them back and checking them against a stored record. The values are taken in sequence,
 * so a skill must read and compare its fields in the order it wrote them, base bools first. A
 * comparison that reads from the snapshot takes its value even when that differs, which keeps the
 * following comparisons lined up.
 */
#include "AI/Skills/Skill.h"

#include <cstdio>
#include <cstring>

#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

namespace {

// Indexed by type id, so the order must follow ESkillType. Names repeat: 7, 13 and 31 all give
// "InterceptBall", so a name alone does not identify the id.
constexpr const char* c_aszTypeNames[eSkill_NumberOf] = {
    "WaitAndTrackBall", "TackleOpponent", "ShootBallAtGoal", "PassBall", "MoveToStrategicPosition",
    "MoveToPosition", "MarkPlayer", "InterceptBall", "DummySkill", "CrossBall",
    "ClearBall", "MoveToRandomPitchPosition", "PickUpBall", "InterceptBall", "KeepGoodPosition",
    "MoveToStrategicPosition", "UNKNOWN SKILL", "PutBallBackInPlay", "SaveBall", "TendGoal",
    "TakeGameEvent", "PassBallToPlayers", "WaitForBallToBePassed", "TerminateSetPlay", "JostleForPosition",
    "GetInShootingPos", "DribbleToPosition", "AnimatedBallBehindDefense", "DummySkill", "MoveToPosition",
    "DragToPosition", "InterceptBall", "QuickKickBall", "QuickTackle", "MoveOutOfGKProtectionZone",
    "ReceiveBall", "InterceptBallAfterSwitch",
};

constexpr const char* c_szFinishedLabel = "   <skill data> m_bIsFinished ";
constexpr const char* c_szInterruptableLabel = "   <skill data> m_bIsInterruptable ";

const char* BoolText(bool b) { return b ? "true" : "false"; }

// Stricter than ==: 0.0 and -0.0 count as different, while a NaN equals another with the same
// bits.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

const char* GetSkillTypeName(int32_t type) {
    if (type < 0 || type >= eSkill_NumberOf) return "UNKNOWN SKILL";
    return c_aszTypeNames[type];
}

void ISkill::WriteBase(CRobustSnapshot& snapshot) const {
    snapshot.WriteBool(m_bIsFinished);
    snapshot.WriteBool(m_bIsInterruptable);
}

void ISkill::ReadBase(CRobustSnapshot& snapshot) {
    snapshot.ReadBool(m_bIsFinished);
    snapshot.ReadBool(m_bIsInterruptable);
}

// Both bools are compared before the results are joined; putting the calls straight into && would
// skip the second read after a mismatch and shift all that follows.
bool ISkill::CompareBase(CRobustSnapshot& snapshot) const {
    const bool finished = CompareSkillBool(snapshot, m_bIsFinished, c_szFinishedLabel);
    const bool interruptable = CompareSkillBool(snapshot, m_bIsInterruptable, c_szInterruptableLabel);
    return finished && interruptable;
}

// The tolerance is far below the spacing of floats near 1 (about 6e-8), so at such sizes only
// equal values pass. Unlike the snapshot comparison, this takes 0.0 and -0.0 as equal, and a NaN
// equals nothing.
bool IsEqualVector3(const QvVec3& a, const QvVec3& b) {
    auto near = [](float u, float v) {
        const double d = (double)u - (double)v;
        return (d < 0.0 ? -d : d) < 1e-12;
    };
    return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z);
}

bool CompareSkillBool(CRobustSnapshot& snapshot, bool current, const char* label) {
    bool stored = false;
    snapshot.ReadBool(stored);
    if (stored == current) return true;
    char line[160];
    std::snprintf(line, sizeof line, "%s%s!=%s", label, BoolText(current), BoolText(stored));
    PrintSnapShotCompareLine(line);
    return false;
}

void WriteSkillVector(CRobustSnapshot& snapshot, const QvVec3& v) { snapshot.WriteVec3(v.x, v.y, v.z); }

void ReadSkillVector(CRobustSnapshot& snapshot, QvVec3& v) { snapshot.ReadVec3(v); }

bool CompareSkillVector(CRobustSnapshot& snapshot, const QvVec3& current, const char* label) {
    return CompareSnapShotVec3(snapshot, current, nullptr, label, "]");
}

bool CompareSkillVector(CRobustSnapshot& snapshot, const QvVec3& current, const char* label, const char* separator) {
    QvVec3 stored{0.0f, 0.0f, 0.0f};
    snapshot.ReadVec3(stored);
    // The test is on bits but the line prints two decimals, so 1.001 against 1.002 is reported
    // with both sides shown as 1.00.
    if (SameBits(stored.x, current.x) && SameBits(stored.y, current.y) && SameBits(stored.z, current.z)) return true;
    char line[256];
    std::snprintf(line, sizeof line, "%s(%.2f, %.2f, %.2f)%s(%.2f, %.2f, %.2f)", label, current.x, current.y, current.z,
                  separator, stored.x, stored.y, stored.z);
    PrintSnapShotCompareLine(line);
    return false;
}

bool CompareSkillInt(CRobustSnapshot& snapshot, int32_t current, const char* label, const char* separator) {
    int32_t stored = 0;
    snapshot.ReadInt(stored);
    if (stored == current) return true;
    char line[160];
    std::snprintf(line, sizeof line, "%s%d%s%d", label, current, separator, stored);
    PrintSnapShotCompareLine(line);
    return false;
}

bool CompareSkillFloat(CRobustSnapshot& snapshot, float current, const char* label, const char* separator) {
    float stored = 0.0f;
    snapshot.ReadFloat(stored);
    // Split in two so that a skill can read several floats first and print their lines later.
    return CompareSkillFloatValues(current, stored, label, separator);
}

bool CompareSkillFloatValues(float current, float stored, const char* label, const char* separator) {
    if (SameBits(stored, current)) return true;
    char line[160];
    std::snprintf(line, sizeof line, "%s%.3f%s%.3f", label, current, separator, stored);
    PrintSnapShotCompareLine(line);
    return false;
}

// The value is still read in full; only the printed line leaves out the numbers.
bool CompareSkillIntLabelOnly(CRobustSnapshot& snapshot, int32_t current, const char* label) {
    int32_t stored = 0;
    snapshot.ReadInt(stored);
    if (stored == current) return true;
    PrintSnapShotCompareLine(label);
    return false;
}
