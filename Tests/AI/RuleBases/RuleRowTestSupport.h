#pragma once
// A rule base's table as the tests write it: one row per written rule, and
// which row an instance filed under (role, agent) comes from.
#include <gtest/gtest.h>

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

// Every instance the base files: each comes from a row, keeps the rows'
// order within its list and belongs to its agent, one of the team's five;
// check sees each (row number, agent, instance). Each row's count, and the
// total, are as the rows say.
template <size_t N, class F>
void CheckInstances(const SRuleRow (&rows)[N], const CRuleBase& base, int32_t total, F check) {
    int32_t counts[N + 1] = {};
    int32_t seen = 0;
    for (int32_t role = 0; role < CRuleBase::c_iNumRoles; ++role)
        for (int32_t agent = 0; agent < CRuleBase::c_iNumAgents; ++agent) {
            int32_t last = 0;
            for (const auto& rule : base.GetRules(role, agent)) {
                const int32_t no = RuleOf(rows, role, agent, *rule);
                ASSERT_NE(no, 0) << "role " << role << " agent " << agent;
                EXPECT_GE(no, last) << "role " << role << " agent " << agent;
                last = no;
                EXPECT_LT(agent, 5);
                EXPECT_EQ(rule->GetAgent(), agent);
                check(no, agent, *rule);
                ++counts[no];
                ++seen;
            }
        }
    EXPECT_EQ(seen, total);
    for (const SRuleRow& row : rows) EXPECT_EQ(counts[row.No], row.Count) << "rule " << row.No;
}

} // namespace RuleRows
