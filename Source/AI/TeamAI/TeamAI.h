#pragma once
// The AI of one team: its five team players, the control hand-over to them,
// their skill updates, and its rule base. The roles and the rule evaluation
// go to the rule engine's side through ZentroAINeighbours.
#include <cstdint>
#include <vector>

#include "AI/TeamAI/TeamPlayer.h"
#include "MatchCore/SnapShot/ISnapshotObject.h"

class CRuleBase;

class CTeamAI : public ISnapshotObject {
public:
    static constexpr int32_t c_iNumPlayers = 5;

    explicit CTeamAI(int32_t teamID, int32_t numPlayers = c_iNumPlayers);
    ~CTeamAI() override;
    CTeamAI(const CTeamAI&) = delete;
    CTeamAI& operator=(const CTeamAI&) = delete;

    void Reset() override;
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
    void UpdatePlayerStrategy(int32_t playerID);
    // Every active footballer's skill update, in player order.
    void UpdateSkills();

    bool IsAIEnabled() const { return m_bIsAIEnabled; }
    void SetAIEnabled(bool enabled) { m_bIsAIEnabled = enabled; }

private:
    bool CheckPlayerID(int32_t playerID, const char* text) const;

    std::vector<CTeamPlayer*> m_Players; // owned
    int32_t m_iTeamID;
    CRuleBase* m_pRuleBase = nullptr;   // owned
    bool m_bIsAIEnabled = true;
};
