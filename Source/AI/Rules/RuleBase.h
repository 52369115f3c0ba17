#pragma once
// The expanded rules of one team, filed by role and acting player, and the
// three steps of a player's decision: which instances apply, what they are
// worth, and which action wins.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AI/Rules/BitGraph.h"
#include "AI/Rules/RuleTerms.h"
#include "AI/Rules/ValueRule.h"

class CCoordinationGraph;

// One fully bound rule in a rule base.
class CInstRule {
public:
    static constexpr int32_t c_iNumSlots = 5;

    explicit CInstRule(const CValueRule& bound);

    // Every team-mate the rule names is in mask.
    bool AreTeamMatesInMask(CBitString16 mask) const { return mask.Contains(m_TeamMateMask); }
    // Conditions in order, stopping at the first that does not hold.
    bool HasFailingCondition(int32_t team) const;
    // Empty when the player does not act in this rule.
    std::shared_ptr<CAgentAction> GetActionFor(int32_t player) const;

    bool IsActive() const { return m_bIsActive; }
    void SetActive(bool active) { m_bIsActive = active; }
    // This instance's own payoff term, and so its own cached value (null for
    // a rule given no payoff, which never wins).
    CPayoff* GetPayoff() const { return m_pPayoff.get(); }
    int32_t GetAgent() const { return m_iAgent; }
    CBitString16 GetTeamMateMask() const { return m_TeamMateMask; }
    CBitString16 GetAgentsMask() const { return m_AgentsMask; }
    const std::vector<std::shared_ptr<CContextBlock>>& GetConditions() const { return m_Conditions; }

private:
    std::vector<std::shared_ptr<CContextBlock>> m_Conditions;
    std::array<std::shared_ptr<CAgentAction>, c_iNumSlots> m_ActionSlots;
    std::shared_ptr<CPayoff> m_pPayoff;
    bool m_bIsActive;
    int32_t m_iAgent;
    CBitString16 m_TeamMateMask;
    CBitString16 m_AgentsMask;
};

using CInstRuleList = std::vector<std::shared_ptr<CInstRule>>;

class CRuleBase {
public:
    static constexpr int32_t c_iNumRoles = 10;
    static constexpr int32_t c_iNumAgents = 10;
    static constexpr int32_t c_iNumLists = c_iNumRoles * c_iNumAgents;

    CRuleBase();
    virtual ~CRuleBase() {}
    // Fills the rule base; the builders' constructors call it.
    virtual void Build() = 0;

    void SetName(const std::string& name) { m_Name = name; }
    const std::string& GetName() const { return m_Name; }

    // Expands the rule and files each instance under role x 10 + its agent,
    // in generation order.
    void AddRule(int32_t role, const std::shared_ptr<CValueRule>& rule);

    // Marks the instances of (role, player) whose team-mates are the player
    // or his neighbours in the graph and whose conditions hold.
    void UpdateApplicability(int32_t team, int32_t player, int32_t role, const CCoordinationGraph& graph);
    // Recomputes the payoffs of the active instances of (role, player).
    void EvaluatePayoffs(int32_t team, int32_t player, int32_t role);
    // The player's action of the first active instance with the highest
    // payoff above 0; empty when there is none.
    std::shared_ptr<CAgentAction> GetBestAction(int32_t player, int32_t role) const;

    // An empty list outside the roles and agents.
    const CInstRuleList& GetRules(int32_t role, int32_t agent) const;

private:
    // Null outside the roles and the team's players.
    const CInstRuleList* ListForDecision(int32_t player, int32_t role, const char* operation) const;

    std::array<CInstRuleList, c_iNumLists> m_RuleLists;
    std::string m_Name;
};
