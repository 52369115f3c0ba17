#pragma once
// Writing a rule as its table row: conditions with the answers they must
// give, one action and its arguments. The rule bases share it.
#include <initializer_list>
#include <memory>

#include "AI/Rules/AIAction.h"
#include "AI/Rules/ContextQuery.h"
#include "AI/Rules/Parameter.h"
#include "AI/Rules/ValueRule.h"

namespace RuleBuilder {

// One condition as written: the query, its arguments, the answer it must give.
struct SCondition {
    IContextQuery* Query;
    CParameterList Parameters;
    bool Expected;
};

template <class TQuery>
SCondition Is(std::initializer_list<CParameter*> parameters) {
    return {&TQuery::GetInstance(), parameters, true};
}

template <class TQuery>
SCondition Not(std::initializer_list<CParameter*> parameters) {
    return {&TQuery::GetInstance(), parameters, false};
}

inline std::shared_ptr<CValueRule> MakeRule(std::initializer_list<SCondition> conditions, IAction& action,
                                            std::initializer_list<CParameter*> actionParameters) {
    auto rule = std::make_shared<CValueRule>();
    for (const SCondition& c : conditions) {
        const CParameterList& p = c.Parameters;
        switch (p.size()) {
        case 1: rule->AddCondition(c.Query, p[0], c.Expected); break;
        case 2: rule->AddCondition(c.Query, p[0], p[1], c.Expected); break;
        default: rule->AddCondition(c.Query, p[0], p[1], p[2], c.Expected); break;
        }
    }
    CParameter* const* a = actionParameters.begin();
    switch (actionParameters.size()) {
    case 1: rule->AddAction(&action, a[0]); break;
    case 2: rule->AddAction(&action, a[0], a[1]); break;
    default: rule->AddAction(&action, a[0], a[1], a[2]); break;
    }
    return rule;
}

} // namespace RuleBuilder
