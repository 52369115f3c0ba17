#pragma once
// The AI's record of one footballer: whether the AI drives him, the role the
// team AI gave him, the skill he runs (it belongs to the skill pool; he only
// holds it), the last rule action and his steering. Every AI decision ends in
// AssignSkill, which arbitrates between the running skill and the offered one.
#include <cstdint>
#include <memory>
#include <string>

#include "AI/Rules/Parameter.h"
#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "QvSystem/QvMaths/QvMaths.h"

class CAgentAction;
class CSteering;
class ISkill;

enum EAIRole : int32_t {
    eRole_None = -1,
    eRole_GoalKeeper = 0,
    eRole_ActiveDefender = 1,
    eRole_PassiveDefender = 2,
    eRole_Sweeper = 3,
    eRole_Interceptor = 4,
    eRole_Passer = 5,
    eRole_Receiver = 6,
    eRole_Passive = 7,
    eRole_TakingGameEvent = 8,
    eRole_ParticipatingInGameEvent = 9,
};

// The roles' names are the rule parameters' (GetRoleName).

class CTeamPlayer : public ISnapshotObject {
public:
    CTeamPlayer(int32_t playerID, int32_t teamID);
    ~CTeamPlayer() override;
    CTeamPlayer(const CTeamPlayer&) = delete;
    CTeamPlayer& operator=(const CTeamPlayer&) = delete;

    // Default role, steering reset, default skill; the AI flag stays.
    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    // A stored role outside -1..9 or a skill type the pool cannot hand out
    // refuses the record (reported; the read throws).
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    int32_t GetPlayerID() const { return m_iPlayerID; }
    int32_t GetTeamID() const { return m_iTeamID; }
    bool IsAIControlled() const { return m_bIsAIControlled; }
    int32_t GetCurrentRole() const { return m_iCurrentRole; }
    void SetCurrentRole(int32_t role) { m_iCurrentRole = role; }
    ISkill* GetCurrentSkill() const { return m_pCurrentSkill; }
    // eSkill_None without a skill.
    int32_t GetCurrentSkillType() const;
    CSteering* GetSteering() const { return m_pSteering; }
    const std::shared_ptr<CAgentAction>& GetCurrentAction() const { return m_pCurrentAction; }

    // Control.
    // Not AI-controlled, no rule action, a fresh default skill: as built.
    void ResetToStartUp();
    void SetToBeAIControlled();
    void ExorciseAI();
    void AssignDefaultROLE();
    void AssignDefaultSKILL();
    // The skill (just acquired from the pool) is offered: the team player
    // installs it or gives it back to the pool. Null offers nothing.
    void AssignSkill(ISkill* skill);
    // Installs the skill whatever runs.
    void ReplaceSkill(ISkill* skill);
    void UpdateSkill();
    void ExecuteAction(const std::shared_ptr<CAgentAction>& action);
    void GiveBall();
    void SetPosition2D(const QvVec3& pos);
    void TeleportTo(const QvVec3& pos);

    // Geometry.
    QvVec3 GetPosition() const;
    QvVec3 GetAttackingDirection() const;
    QvVec3 GetCurrentFacingDir() const;
    QvVec3 GetDesiredFacingDir() const;
    QvVec3 GetFuturePosition(int32_t frames) const;
    QvVec3 GetFormationPitchPosition() const;
    QvVec3 GetStrategicPosition() const;
    bool IsInHomeZone() const;
    bool IsOpponentInPlayersZone(int32_t team, int32_t player) const;
    bool IsInsideACrossFromZone() const;
    bool IsInsideCrossIntoZone() const;
    float GetDistanceToGoal(int32_t team) const;
    bool IsFacingDirection(const QvVec3& dir) const;
    bool IsFacingUpField() const;
    bool IsFacingPosition(const QvVec3& pos) const;
    void FaceUpField();
    void FaceAttackingDirection();

    // Debug drawing (only with the testbed debug lines, only for active
    // footballers) and the text above the player.
    void DrawDebugInfo() const;
    void DrawStrategicPosition() const;
    void DrawFacing() const;
    std::string GetDebugText() const;
    std::string GetDebugPrefix() const;

private:
    void Install(ISkill* skill);
    void StopAndRelease();
    int32_t OwnerKey() const;
    int32_t DefaultSkillType() const;

    int32_t m_iPlayerID;
    int32_t m_iTeamID;
    bool m_bIsAIControlled = false;
    int32_t m_iCurrentRole = eRole_None;
    ISkill* m_pCurrentSkill = nullptr;
    std::shared_ptr<CAgentAction> m_pCurrentAction;
    CSteering* m_pSteering = nullptr; // owned
};
