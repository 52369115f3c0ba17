#pragma once
// A state machine whose states are pool skills. The owning skill decides when
// to change state and to which type; every state handed in is taken over:
// it becomes current or goes back to the pool.
class CTeamPlayer;
class ISkill;

class CStateMachine {
public:
    CStateMachine() = default;
    // A copy has no state of its own yet: a state skill belongs to one machine.
    CStateMachine(const CStateMachine&) : m_pSkill(nullptr) {}
    CStateMachine& operator=(const CStateMachine&) = delete;

    // The guarded change: only an interruptable current state of another
    // type gives way.
    virtual void ChangeState(CTeamPlayer* player, ISkill* state);
    // The forced change.
    virtual void SetState(CTeamPlayer* player, ISkill* state);
    virtual void Update(CTeamPlayer* player);
    // Releases nothing: the pool owns the states.
    virtual ~CStateMachine() = default;

    ISkill* CurrentState() const { return m_pSkill; }

protected:
    ISkill* m_pSkill = nullptr;
};
