/*
 * Turns rules into fully bound instances and picks a player's action from them. AddRule files the
 * instances by role and agent; a decision then runs UpdateApplicability, EvaluatePayoffs and
 * GetBestAction in that order for the same role and player. The steps pass their results on inside
 * the instances, as an active flag and a cached payoff, so leaving one out makes the next work on
 * old values.
 */
#include "AI/Rules/RuleBase.h"

#include "AI/Rules/CoordinationGraph.h"
#include "MatchCore/MatchState/GameAssert.h"

namespace {

constexpr const char* c_szFile = "Source\\AI\\Rules\\RuleBase";
constexpr int32_t c_iNumPlayers = CInstRule::c_iNumSlots;

bool IsInRange(int32_t value, int32_t end) { return value >= 0 && value < end; }

} // namespace

// Conditions and actions are shared with the bound rule, but the payoff term is copied, because
// its cached value belongs to this instance alone.
CInstRule::CInstRule(const CValueRule& bound)
    : m_Conditions(bound.GetConditions()),
      m_pPayoff(bound.GetPayoff() ? std::make_shared<CPayoff>(*bound.GetPayoff()) : nullptr), m_bIsActive(true),
      m_iAgent(bound.GetAgent()), m_TeamMateMask(bound.GetTeamMateMask()), m_AgentsMask(bound.GetAgentsMask()) {
    // A later action of the same agent takes the slot.
    for (const std::shared_ptr<CAgentAction>& action : bound.GetActions())
        if (IsInRange(action->GetAgent(), c_iNumSlots)) m_ActionSlots[action->GetAgent()] = action;
}

bool CInstRule::HasFailingCondition(int32_t team) const {
    for (const std::shared_ptr<CContextBlock>& condition : m_Conditions)
        if (!condition->Evaluate(team)) return true;
    return false;
}

std::shared_ptr<CAgentAction> CInstRule::GetActionFor(int32_t player) const {
    if (!IsInRange(player, c_iNumSlots)) return nullptr;
    return m_ActionSlots[player];
}

// ---------------------------------------------------------------------------

CRuleBase::CRuleBase() : m_Name("NOT NAMED!") {}

void CRuleBase::AddRule(int32_t role, const std::shared_ptr<CValueRule>& rule) {
    GAME_ASSERT(IsInRange(role, c_iNumRoles), c_szFile, "[CRuleBase::AddRule] iRole = %d out of range!", role);
    // The role is tested again because it becomes part of an array index, should the assertion let
    // execution continue.
    if (!IsInRange(role, c_iNumRoles)) return;
    for (const std::shared_ptr<CValueRule>& bound : rule->Instantiate()) {
        // A rule without an "agent" variable belongs to nobody: not filed.
        if (!IsInRange(bound->GetAgent(), c_iNumAgents)) continue;
        // Role 3 with agent 4 goes to list 3 x 10 + 4 = 34. Lists of agents 5 to 9 can be filled
        // too, but the decision steps accept only players 0 to 4.
        m_RuleLists[role * c_iNumAgents + bound->GetAgent()].push_back(std::make_shared<CInstRule>(*bound));
    }
}

const CInstRuleList* CRuleBase::ListForDecision(int32_t player, int32_t role, const char* operation) const {
    GAME_ASSERT(IsInRange(player, c_iNumPlayers), c_szFile, "[CRuleBase::%s] iPlayer = %d out of range!", operation,
                player);
    GAME_ASSERT(IsInRange(role, c_iNumRoles), c_szFile, "[CRuleBase::%s] iRole = %d out of range!", operation, role);
    if (!IsInRange(player, c_iNumPlayers) || !IsInRange(role, c_iNumRoles)) return nullptr;
    return &m_RuleLists[role * c_iNumAgents + player];
}

void CRuleBase::UpdateApplicability(int32_t team, int32_t player, int32_t role, const CCoordinationGraph& graph) {
    const CInstRuleList* list = ListForDecision(player, role, "UpdateApplicability");
    if (!list) return;
    CBitString16 mask = graph.GetRow(static_cast<unsigned>(player));
    // A rule may name the player himself, so he joins his neighbours. Player 2 with neighbours 1
    // and 3 has row 10 and mask 14: a rule naming 1 and 2 (6) passes, one naming 4 (16) does not.
    mask.Set(static_cast<unsigned>(player));
    for (const std::shared_ptr<CInstRule>& instance : *list)
        instance->SetActive(instance->AreTeamMatesInMask(mask) && !instance->HasFailingCondition(team));
}

void CRuleBase::EvaluatePayoffs(int32_t team, int32_t player, int32_t role) {
    const CInstRuleList* list = ListForDecision(player, role, "EvaluatePayoffs");
    if (!list) return;
    // Random payoffs advance the engine's sequence, so the list order and the set of active
    // instances decide which number each of them draws.
    for (const std::shared_ptr<CInstRule>& instance : *list)
        if (instance->IsActive() && instance->GetPayoff()) instance->GetPayoff()->Evaluate(team);
}

std::shared_ptr<CAgentAction> CRuleBase::GetBestAction(int32_t player, int32_t role) const {
    const CInstRuleList* list = ListForDecision(player, role, "GetBestAction");
    if (!list) return nullptr;
    float best = 0.0f;
    std::shared_ptr<CAgentAction> result;
    for (const std::shared_ptr<CInstRule>& instance : *list) {
        if (!instance->IsActive() || !instance->GetPayoff()) continue;
        const float value = instance->GetPayoff()->GetValue();
        // Strictly greater, from a start of 0: payoffs 0.4, 0.7, 0.7 pick the second, and a payoff
        // of 0 or less never wins.
        if (value > best) {
            result = instance->GetActionFor(player);
            best = value;
        }
    }
    return result;
}

const CInstRuleList& CRuleBase::GetRules(int32_t role, int32_t agent) const {
    static const CInstRuleList s_Empty;
    if (!IsInRange(role, c_iNumRoles) || !IsInRange(agent, c_iNumAgents)) return s_Empty;
    return m_RuleLists[role * c_iNumAgents + agent];
}
