/*
 * Builds a rule from conditions, actions and an optional payoff, then expands it into every
 * combination of values its variables can take. Two masks collect the bound team-mates and agents
 * as terms are added and variables are bound. Instantiate works on a copy, and Expand binds the
 * first free variable to each value in turn, recursing until nothing is left to bind. Each copy
 * has its own terms, but all copies share the parameters, so a value withdrawn from a pool is
 * withdrawn for the whole recursion.
 */
#include "AI/Rules/ValueRule.h"

#include <algorithm>

#include "AI/Rules/AIAction.h"

namespace {

// Kinds are told apart by their type-name object: the two direction kinds
// share the text.
bool IsTeamMateKind(const CParameter* parameter) { return &parameter->GetTypeName() == &CParam_TeamMate::TypeName(); }

} // namespace

CValueRule::CValueRule() : m_iAgent(-1) {}

void CValueRule::AddCondition(IContextQuery* query, const CParameterList& parameters, bool expected) {
    m_Conditions.push_back(std::make_shared<CContextBlock>(query, parameters, expected));
    for (CParameter* parameter : parameters) AddParameter(parameter);
}

void CValueRule::AddCondition(IContextQuery* query, CParameter* p1, bool expected) {
    AddCondition(query, CParameterList{p1}, expected);
}

void CValueRule::AddCondition(IContextQuery* query, CParameter* p1, CParameter* p2, bool expected) {
    AddCondition(query, CParameterList{p1, p2}, expected);
}

void CValueRule::AddCondition(IContextQuery* query, CParameter* p1, CParameter* p2, CParameter* p3, bool expected) {
    AddCondition(query, CParameterList{p1, p2, p3}, expected);
}

// The list must hold at least the acting player, since its front is read without a check; the
// public overloads pass one to three parameters.
void CValueRule::AddAction(IAction* action, const CParameterList& parameters) {
    m_Actions.push_back(std::make_shared<CAgentAction>(action, parameters));
    SortActions();
    for (CParameter* parameter : parameters) AddParameter(parameter);
    if (parameters.front()->IsBound()) m_AgentsMask.Set(static_cast<unsigned>(parameters.front()->GetValue()));
}

void CValueRule::AddAction(IAction* action, CParameter* p1) { AddAction(action, CParameterList{p1}); }

void CValueRule::AddAction(IAction* action, CParameter* p1, CParameter* p2) {
    AddAction(action, CParameterList{p1, p2});
}

void CValueRule::AddAction(IAction* action, CParameter* p1, CParameter* p2, CParameter* p3) {
    AddAction(action, CParameterList{p1, p2, p3});
}

void CValueRule::SetPayoff(std::shared_ptr<ICGPayoffFunction> function) {
    m_pPayoff = std::make_shared<CPayoff>(std::move(function), CParameterList{});
}

void CValueRule::SetPayoff(std::shared_ptr<ICGPayoffFunction> function, CParameter* p1) {
    m_pPayoff = std::make_shared<CPayoff>(std::move(function), CParameterList{p1});
}

void CValueRule::SetPayoff(std::shared_ptr<ICGPayoffFunction> function, CParameter* p1, CParameter* p2,
                           CParameter* p3) {
    m_pPayoff = std::make_shared<CPayoff>(std::move(function), CParameterList{p1, p2, p3});
}

void CValueRule::AddParameter(CParameter* parameter) {
    // A team-mate that is still a variable is passed over here; Expand sets his bit once a value
    // is chosen.
    if (parameter->IsBound() && IsTeamMateKind(parameter))
        m_TeamMateMask.Set(static_cast<unsigned>(parameter->GetValue()));
}

// Keys sort ascending, so an action whose player is still a variable goes behind those with a
// bound player below 15: parameters 2 and 5 lead the key with hex digits 2, 5, a variable followed
// by 3 with F, 3. Expand does not sort again, so instances keep the order of the written rule.
void CValueRule::SortActions() {
    // Classes of equal key go by their name text, not by the address of the
    // name object: an address order could differ between peers.
    std::stable_sort(m_Actions.begin(), m_Actions.end(),
                     [](const std::shared_ptr<CAgentAction>& a, const std::shared_ptr<CAgentAction>& b) {
                         if (a->GetKey() != b->GetKey()) return a->GetKey() < b->GetKey();
                         return a->GetAction()->GetName() < b->GetAction()->GetName();
                     });
}

std::vector<std::shared_ptr<CValueRule>> CValueRule::Instantiate() const {
    std::vector<std::shared_ptr<CValueRule>> result;
    // The mask is updated in place, so it is done on a copy and this rule stays as written.
    std::shared_ptr<CValueRule> copy = DeepCopy();
    if (copy->IsFullyBound()) {
        // A rule with nothing left to bind is its own single instance.
        copy->ComputeAgentsMask();
        result.push_back(copy);
        return result;
    }
    Expand(*copy, result);
    return result;
}

// Depth first, one variable per level. If two variables draw on one pool listing 1, 2, 3, choosing
// 1 leaves 2 and 3 for the next level, and the instances come out as (1,2), (1,3), (2,1), (2,3),
// (3,1), (3,2).
void CValueRule::Expand(const CValueRule& rule, std::vector<std::shared_ptr<CValueRule>>& result) {
    // Null only for a variable that occurs in the payoff alone: nothing
    // could ever bind it, so that branch yields no instance.
    CParameter* const parameter = rule.FindFirstUnboundParameter();
    if (!parameter) return;
    // Read before any withdrawal, so the loop runs over a fixed list while the pool changes below
    // it.
    const std::vector<int32_t> values = parameter->GetValues();
    const std::string& name = parameter->GetName();
    for (int32_t value : values) {
        std::shared_ptr<CValueRule> bound = rule.DeepCopy();
        bound->Bind(name, value);
        if (name == "agent") bound->m_iAgent = value;
        if (IsTeamMateKind(parameter)) bound->m_TeamMateMask.Set(static_cast<unsigned>(value));
        // While the deeper levels expand, no other variable of a pooled kind
        // is offered this value.
        if (parameter->IsPooled()) parameter->Withdraw(value);
        if (bound->IsFullyBound()) {
            bound->ComputeAgentsMask();
            result.push_back(bound);
        } else {
            Expand(*bound, result);
        }
        // Given back before the next value is taken, so the sibling branches can use it at their
        // deeper levels.
        if (parameter->IsPooled()) parameter->Restore(value);
    }
}

CParameter* CValueRule::FindFirstUnboundParameter() const {
    for (const std::shared_ptr<CContextBlock>& condition : m_Conditions)
        if (CParameter* parameter = condition->FirstUnbound()) return parameter;
    for (const std::shared_ptr<CAgentAction>& action : m_Actions)
        if (CParameter* parameter = action->FirstUnbound()) return parameter;
    return nullptr;
}

// A name may occur in several terms; binding them all in one call keeps conditions, actions and
// payoff on the same value.
void CValueRule::Bind(const std::string& name, int32_t value) {
    for (const std::shared_ptr<CContextBlock>& condition : m_Conditions) condition->Bind(name, value);
    for (const std::shared_ptr<CAgentAction>& action : m_Actions) action->Bind(name, value);
    if (m_pPayoff) m_pPayoff->Bind(name, value);
}

bool CValueRule::IsFullyBound() const {
    for (const std::shared_ptr<CContextBlock>& condition : m_Conditions)
        if (!condition->AreAllBound()) return false;
    for (const std::shared_ptr<CAgentAction>& action : m_Actions)
        if (!action->AreAllBound()) return false;
    return !m_pPayoff || m_pPayoff->AreAllBound();
}

void CValueRule::ComputeAgentsMask() {
    // Only adds bits to those copied along with the rule. A negative agent marks a variable and
    // must not be cast to a bit index.
    for (const std::shared_ptr<CAgentAction>& action : m_Actions)
        if (action->GetAgent() >= 0) m_AgentsMask.Set(static_cast<unsigned>(action->GetAgent()));
}

// Sharing the term pointers instead would let a Bind in one branch alter its siblings.
std::shared_ptr<CValueRule> CValueRule::DeepCopy() const {
    std::shared_ptr<CValueRule> copy = std::make_shared<CValueRule>();
    for (const std::shared_ptr<CContextBlock>& condition : m_Conditions)
        copy->m_Conditions.push_back(std::make_shared<CContextBlock>(*condition));
    for (const std::shared_ptr<CAgentAction>& action : m_Actions)
        copy->m_Actions.push_back(std::make_shared<CAgentAction>(*action));
    // Copying evaluates a parameterless payoff anew, so the number and order of copies decide what
    // each instance draws.
    if (m_pPayoff) copy->m_pPayoff = std::make_shared<CPayoff>(*m_pPayoff);
    copy->m_iAgent = m_iAgent;
    copy->m_TeamMateMask = m_TeamMateMask;
    copy->m_AgentsMask = m_AgentsMask;
    return copy;
}
