#pragma once
// A rule base's table as the tests write it: one row per written rule, and
// which row an instance filed under (role, agent) comes from.
#include <cstddef>
#include <cstdint>

#include "AI/Rules/AIAction.h"
#include "AI/Rules/RuleBase.h"

namespace RuleRows {

// Role, action class and number of conditions tell a base's rules apart.
struct SRuleRow {
    int32_t No;
    int32_t Role;
    IAction* Action;
    size_t Conditions;
    const char* Payoff; // the payoff function's name, or the start of it
    int32_t Count;      // instances filed
};

// The number of the row an instance comes from; 0 for none.
template <size_t N>
int32_t RuleOf(const SRuleRow (&rows)[N], int32_t role, int32_t agent, const CInstRule& rule) {
    const auto action = rule.GetActionFor(agent);
    for (const SRuleRow& row : rows)
        if (row.Role == role && action && action->GetAction() == row.Action &&
            rule.GetConditions().size() == row.Conditions)
            return row.No;
    return 0;
}

} // namespace RuleRows
