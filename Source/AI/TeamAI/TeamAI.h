#pragma once
// The AI of one team: its five team players, the control hand-over to them,
// the roles and the coordination graph of each cycle, one player's rule
// evaluation at a time, their skill updates, its formation and its rule
// base.
#include <cstdint>
#include <vector>

#include "AI/Skills/TeamPlayer.h"
#include "MatchCore/SnapShot/ISnapshotObject.h"

class CCoordinationGraph;
class ITeamFormation;
class CRuleBase;

class CTeamAI : public ISnapshotObject {
public:
    static constexpr int32_t c_iNumPlayers = 5;

    explicit CTeamAI(int32_t teamID, int32_t numPlayers = c_iNumPlayers);
    ~CTeamAI() override;
    CTeamAI(const CTeamAI&) = delete;
    CTeamAI& operator=(const CTeamAI&) = delete;

    void Reset() override;
    // No rule base, the AI enabled, no edges, every player as built.
    void ResetToStartUp();
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    int32_t GetTeamID() const { return m_iTeamID; }
    // Reported for an id outside 0..4; answers player 0 then.
    CTeamPlayer& GetPlayer(int32_t playerID);
    const CTeamPlayer& GetPlayer(int32_t playerID) const;

    // Deletes the current rule base and takes the new one.
    void SetRuleBase(CRuleBase* ruleBase);
    CRuleBase* GetRuleBase() const { return m_pRuleBase; }

    void SetPlayerToBeAIControlled(int32_t playerID);
    void SetAllPlayersToBeAIControlled();
    void ExorciseAIFromPlayer(int32_t playerID);
    void ExorciseAIFromAllPlayers();
    void ExorciseAIFromOutfieldPlayers();

    void UpdateRoles();
    // The roles and the graph, with the team's fastest player to the ball
    // from the intercept solver, or given: a fastest player outside 0..4
    // names nobody.
    void AssignRoles();
    void AssignRoles(int32_t fastest);
    void UpdateCoordinationGraph();
    void UpdateCoordinationGraph(int32_t fastest);
    void UpdatePlayerStrategy(int32_t playerID);
    // Every active footballer's skill update, in player order.
    void UpdateSkills();

    const CCoordinationGraph& GetCoordinationGraph() const { return *m_pCoordinationGraph; }
    ITeamFormation& GetFormation() const { return *m_pFormation; }

    bool IsAIEnabled() const { return m_bIsAIEnabled; }
    void SetAIEnabled(bool enabled) { m_bIsAIEnabled = enabled; }

private:
    bool CheckPlayerID(int32_t playerID, const char* text) const;
    bool IsOwnPlayer(int32_t playerID) const;

    std::vector<CTeamPlayer*> m_Players; // owned
    int32_t m_iTeamID;
    ITeamFormation* m_pFormation;             // owned
    CCoordinationGraph* m_pCoordinationGraph; // owned
    CRuleBase* m_pRuleBase = nullptr;   // owned
    bool m_bIsAIEnabled = true;
};
