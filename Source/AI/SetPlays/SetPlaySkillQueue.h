#pragma once
// One player's part in a set play: the pooled skills he is to run one after
// the other. The queue hands him the front skill, and each next one when the
// running skill says it has completed; skills it still holds go back to the
// pool when it drops them.
#include <cstdint>
#include <deque>

#include "MatchCore/SnapShot/ISnapshotObject.h"

class CTeamPlayer;
class ISkill;

class CSetPlaySkillQueue : public ISnapshotObject {
public:
    CSetPlaySkillQueue() = default;
    CSetPlaySkillQueue(const CSetPlaySkillQueue&) = delete;
    CSetPlaySkillQueue& operator=(const CSetPlaySkillQueue&) = delete;

    // The team player the queue feeds (not owned).
    void Bind(CTeamPlayer* owner) { m_pOwner = owner; }
    CTeamPlayer* GetOwner() const { return m_pOwner; }

    void Reset() override { Clear(); }
    void Write(CRobustSnapshot& snapshot) override;
    // A count above what the store holds or a type the pool cannot give
    // refuses the record (reported; the read throws).
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // Appends a skill just taken from the pool; the queue owns it now.
    void Push(ISkill* skill);
    // Every queued skill back to the pool; not started.
    void Clear();
    // Cleared, and the owner back on his default skill.
    void EndSetPlay();
    void Update();

    bool IsEmpty() const { return m_Skills.empty(); }
    int32_t NumSkills() const { return (int32_t)m_Skills.size(); }
    // Front first; null outside the queue.
    const ISkill* Skill(int32_t index) const;
    bool IsSetPlayStarted() const { return m_bSetPlayStarted; }

private:
    // The front skill offered to the owner and taken off the queue.
    void HandOutFront();

    CTeamPlayer* m_pOwner = nullptr;
    std::deque<ISkill*> m_Skills;
    bool m_bSetPlayStarted = false;
};
