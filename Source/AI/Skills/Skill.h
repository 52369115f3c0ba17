#pragma once
// The per-frame behaviour of one computer-controlled (or assisted)
// footballer. Skills come only from the skill pool, by type id; a holder (a
// team player, a set-play queue, a state machine) writes a skill's type id
// before the skill's own data, so Write, Read and Compare here never touch
// the type id.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "QvSystem/QvMaths/QvMaths.h"

class CTeamPlayer;

enum ESkillType : int32_t {
    eSkill_None = -1,
    eSkill_WaitAndTrackBall = 0,
    eSkill_TackleOpponent = 1,
    eSkill_ShootBallAtGoal = 2,
    eSkill_PassBall = 3,
    eSkill_MoveToStrategicPosition = 4,
    eSkill_MoveToPosition = 5,
    eSkill_MarkPlayer = 6,
    eSkill_InterceptBall = 7,
    eSkill_DummySkill = 8,
    eSkill_CrossBall = 9,
    eSkill_ClearBall = 10,
    eSkill_MoveToRandomPitchPosition = 11,
    eSkillGK_PickUpBall = 12,
    eSkill_Unused13 = 13,
    eSkill_KeepGoodPosition = 14,
    eSkill_Unused15 = 15,
    eSkill_Unused16 = 16,
    eSkill_PutBallBackInPlay = 17,
    eSkillGK_SaveBall = 18,
    eSkillGK_TendGoal = 19,
    eSkill_TakeGameEvent = 20,
    eSkill_PassBallToPlayers = 21,
    eSkill_WaitForBallToBePassed = 22,
    eSkill_TerminateSetPlay = 23,
    eSkill_JostleForPosition = 24,
    eSkill_GetInShootingPos = 25,
    eSkill_DribbleToPosition = 26,
    eSkillGK_AnimatedBallBehindDefense = 27,
    eSkillHA_DummySkill = 28,
    eSkillHA_MoveToPosition = 29,
    eSkillHA_Unused30 = 30,
    eSkillHA_InterceptBall = 31,
    eSkillHA_QuickKickBall = 32,
    eSkillHA_QuickTackle = 33,
    eSkillHA_MoveOutOfGKProtectionZone = 34,
    eSkillHA_Unused35 = 35,
    eSkillHA_InterceptBallAfterPlayerSwitch = 36,
    eSkill_NumberOf = 37,
};

// The type's name as compare lines print it; "UNKNOWN SKILL" for 16 and for
// every id outside 0..36.
const char* GetSkillTypeName(int32_t type);

class ISkill : public ISnapshotObject {
public:
    ~ISkill() override = default;

    virtual void SetInterruptable() { m_bIsInterruptable = true; }
    virtual void SetUninterruptable() { m_bIsInterruptable = false; }
    virtual bool IsInterruptable() const { return m_bIsInterruptable; }
    virtual ISkill* Clone() const = 0;
    virtual void Start(CTeamPlayer* player) = 0;
    virtual void Update(CTeamPlayer* player) = 0;
    virtual void Stop(CTeamPlayer* player) = 0;
    virtual int32_t GetType() const = 0;
    virtual const char* GetName() const = 0;
    virtual void RenderDebugInfo(CTeamPlayer* player) { (void)player; }
    // When a set-play queue hands out its next skill.
    virtual bool HasCompleted(CTeamPlayer* player) {
        (void)player;
        return false;
    }
    virtual bool IsSame(const ISkill& other) const { return GetType() == other.GetType(); }
    virtual int32_t GetPriority() const { return 5; }

    bool m_bIsFinished = false;
    bool m_bIsInterruptable = true;

protected:
    ISkill() = default;
    ISkill(const ISkill&) = default;
    ISkill& operator=(const ISkill&) = default;

    void ResetBase(bool finished) {
        m_bIsFinished = finished;
        m_bIsInterruptable = true;
    }
    // The two base bools, first among a skill's bools.
    void WriteBase(CRobustSnapshot& snapshot) const;
    void ReadBase(CRobustSnapshot& snapshot);
    bool CompareBase(CRobustSnapshot& snapshot) const;
};

// Vectors count as equal component by component within 1e-12.
bool IsEqualVector3(const QvVec3& a, const QvVec3& b);

// The compare-line forms of the skill family. Each reads the stored value,
// posts a line when it differs and answers whether both are equal.
//   bool:   label, current, "!=", stored ("true"/"false")
//   vector: label "(x, y, z) != (x, y, z)]", two decimals
//   int, float: label, current, separator, stored (floats three decimals)
//   label only: the label alone
bool CompareSkillBool(CRobustSnapshot& snapshot, bool current, const char* label);
bool CompareSkillVector(CRobustSnapshot& snapshot, const QvVec3& current, const char* label);
// The same with the skill's own separator and no closing bracket.
bool CompareSkillVector(CRobustSnapshot& snapshot, const QvVec3& current, const char* label, const char* separator);
// A vector's three floats x, y, z.
void WriteSkillVector(CRobustSnapshot& snapshot, const QvVec3& v);
void ReadSkillVector(CRobustSnapshot& snapshot, QvVec3& v);
bool CompareSkillInt(CRobustSnapshot& snapshot, int32_t current, const char* label, const char* separator);
bool CompareSkillFloat(CRobustSnapshot& snapshot, float current, const char* label, const char* separator);
// The float line of a value already read (for a skill that prints its lines
// in another order than its record holds them).
bool CompareSkillFloatValues(float current, float stored, const char* label, const char* separator);
bool CompareSkillIntLabelOnly(CRobustSnapshot& snapshot, int32_t current, const char* label);

// The label of a skill's m_vTarget line.
inline constexpr const char* c_szSkillTargetLabel = "   <skill data> m_vTarget [";

// The boilerplate of a concrete skill: its type, name and clone.
template <class Derived, int32_t Type>
class TSkill : public ISkill {
public:
    static constexpr int32_t c_iType = Type;
    ISkill* Clone() const override { return new Derived(static_cast<const Derived&>(*this)); }
    int32_t GetType() const override { return Type; }
};

// A skill with no fields of its own; Finished is what Reset leaves in
// m_bIsFinished.
template <class Derived, int32_t Type, bool Finished>
class TPlainSkill : public TSkill<Derived, Type> {
public:
    void Reset() override { this->ResetBase(Finished); }
    void Write(CRobustSnapshot& snapshot) override { this->WriteBase(snapshot); }
    void Read(CRobustSnapshot& snapshot) override { this->ReadBase(snapshot); }
    bool Compare(CRobustSnapshot& snapshot, const char*) override { return this->CompareBase(snapshot); }
    void Start(CTeamPlayer*) override {}
    void Stop(CTeamPlayer*) override {}
};

// A skill sent to a target: the target (x and y, z 0) is its own field in the
// record, and a skill of its type with an equal target is the same skill.
template <class Derived, int32_t Type>
class TTargetSkill : public TSkill<Derived, Type> {
public:
    // The player is not used.
    void SetTarget(CTeamPlayer*, const QvVec3& pos) { m_vTarget = {pos.x, pos.y, 0.0f}; }
    const QvVec3& GetTarget() const { return m_vTarget; }

    void Write(CRobustSnapshot& snapshot) override {
        this->WriteBase(snapshot);
        WriteSkillVector(snapshot, m_vTarget);
    }
    void Read(CRobustSnapshot& snapshot) override {
        this->ReadBase(snapshot);
        ReadSkillVector(snapshot, m_vTarget);
    }
    bool Compare(CRobustSnapshot& snapshot, const char*) override {
        const bool base = this->CompareBase(snapshot);
        const bool target = CompareSkillVector(snapshot, m_vTarget, c_szSkillTargetLabel);
        return base && target;
    }
    bool IsSame(const ISkill& other) const override {
        return other.GetType() == Type && IsEqualVector3(m_vTarget, static_cast<const TTargetSkill&>(other).m_vTarget);
    }

protected:
    QvVec3 m_vTarget = {0.0f, 0.0f, 0.0f};
};
