#pragma once
// The home rules: for each role of the team AI, which actions a player may
// take, when, and what each is worth. One per team; its build draws from the
// engine's sequence (the tackling payoff of its copies), so every peer must
// build it at the same point of the match set-up.
#include "AI/Rules/RuleBase.h"

class CRuleBaseHome : public CRuleBase {
public:
    // The number of rules the build adds.
    static constexpr int32_t c_iNumRules = 26;

    CRuleBaseHome();
    void Build() override;
};
