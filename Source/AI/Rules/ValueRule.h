#pragma once
// A rule as written: in a context (its conditions) some players doing some
// actions are worth a payoff. It is written once with free parameters and
// expanded into every binding of them; each binding is a rule of this class
// too.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AI/Rules/BitGraph.h"
#include "AI/Rules/RuleTerms.h"

class CValueRule {
public:
    CValueRule();

    // Building. Every parameter attached also goes through AddParameter.
    void AddCondition(IContextQuery* query, CParameter* p1, bool expected);
    void AddCondition(IContextQuery* query, CParameter* p1, CParameter* p2, bool expected);
    void AddCondition(IContextQuery* query, CParameter* p1, CParameter* p2, CParameter* p3, bool expected);
    // A bound first parameter is an acting player: his bit goes into the
    // agents mask.
    void AddAction(IAction* action, CParameter* p1);
    void AddAction(IAction* action, CParameter* p1, CParameter* p2);
    void AddAction(IAction* action, CParameter* p1, CParameter* p2, CParameter* p3);
    void SetPayoff(std::shared_ptr<ICGPayoffFunction> function);
    void SetPayoff(std::shared_ptr<ICGPayoffFunction> function, CParameter* p1);
    void SetPayoff(std::shared_ptr<ICGPayoffFunction> function, CParameter* p1, CParameter* p2, CParameter* p3);

    // A bound team-mate joins the team-mate mask.
    void AddParameter(CParameter* parameter);
    // By key, then by action class; actions of one class and key keep their
    // order.
    void SortActions();

    // Every fully bound copy, in generation order. Builds draw from the
    // engine's sequence through parameterless payoffs: the order of copies
    // here is part of the lock-step state.
    std::vector<std::shared_ptr<CValueRule>> Instantiate() const;
    // In the conditions first, then the actions; null when fully bound.
    CParameter* FindFirstUnboundParameter() const;
    // Conditions, then actions, then the payoff.
    void Bind(const std::string& name, int32_t value);
    bool IsFullyBound() const;
    void ComputeAgentsMask();

    // New terms over the same parameters.
    std::shared_ptr<CValueRule> DeepCopy() const;

    const std::vector<std::shared_ptr<CContextBlock>>& GetConditions() const { return m_Conditions; }
    const std::vector<std::shared_ptr<CAgentAction>>& GetActions() const { return m_Actions; }
    const std::shared_ptr<CPayoff>& GetPayoff() const { return m_pPayoff; }
    int32_t GetAgent() const { return m_iAgent; }
    CBitString16 GetTeamMateMask() const { return m_TeamMateMask; }
    CBitString16 GetAgentsMask() const { return m_AgentsMask; }

private:
    void AddCondition(IContextQuery* query, const CParameterList& parameters, bool expected);
    void AddAction(IAction* action, const CParameterList& parameters);
    static void Expand(const CValueRule& rule, std::vector<std::shared_ptr<CValueRule>>& result);

    std::vector<std::shared_ptr<CContextBlock>> m_Conditions;
    std::vector<std::shared_ptr<CAgentAction>> m_Actions;
    std::shared_ptr<CPayoff> m_pPayoff;
    int32_t m_iAgent;
    CBitString16 m_TeamMateMask;
    CBitString16 m_AgentsMask;
};
