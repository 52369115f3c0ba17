#pragma once
// The boot camp's passing rules: the user's computer team-mates keep the ball
// moving, to the user when he asks for it, else after two seconds to a
// computer team-mate by a random worth. Its build draws from the engine's
// sequence (the random payoff of every copy).
#include "AI/Rules/RuleBase.h"

class CRuleBaseBootCampPassing : public CRuleBase {
public:
    static constexpr int32_t c_iNumRules = 6;

    CRuleBaseBootCampPassing();
    void Build() override;
};
