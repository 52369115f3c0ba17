#include "AI/RuleBases/RuleBaseBootCampPassing.h"

#include <memory>

#include "AI/Actions/AIActions.h"
#include "AI/Actions/Payoffs/PayoffFunctions.h"
#include "AI/Queries/BallQueries.h"
#include "AI/Queries/PassQueries.h"
#include "AI/RuleBases/RuleBuilder.h"
#include "AI/Skills/TeamPlayer.h"

using RuleBuilder::Is;
using RuleBuilder::MakeRule;
using RuleBuilder::Not;

CRuleBaseBootCampPassing::CRuleBaseBootCampPassing() {
    // As the home rules: the constants must exist before the build names them.
    CreateParameterInstances();
    Build();
}

void CRuleBaseBootCampPassing::Build() {
    // Every variable is registered, used or not, as the home rules do.
    CParam_Direction::GetVariable("dir1");
    CParam_Direction::GetVariable("dir2");
    CParameter* const t1 = CParam_TeamMate::GetVariable("t1");
    CParam_TeamMate::GetVariable("t2");
    CParameter* const agent = CParam_TeamMate::GetVariable("agent");
    CParam_Opponent::GetVariable("op1");
    // The possession query reads its number of seconds from a TeamMate constant.
    CParameter* const twoSeconds = CParam_TeamMate::GetConstant(2);

    const auto worth100 = std::make_shared<CCGPayoffFunc_ConstValue>(100.0f);
    const auto worth00001 = std::make_shared<CCGPayoffFunc_ConstValue>(0.0001f);
    const auto random = std::make_shared<CCGPayoffFunc_RandValue>(0.0f, 50.0f);

    auto add = [this](int32_t role, const std::shared_ptr<CValueRule>& rule,
                      const std::shared_ptr<ICGPayoffFunction>& payoff) {
        rule->SetPayoff(payoff);
        AddRule(role, rule);
    };

    // 1, 2: no conditions, so they apply outside play too.
    add(eRole_GoalKeeper, MakeRule({}, CGKTendGoal::GetInstance(), {agent}), worth100);
    add(eRole_Interceptor, MakeRule({}, CInterceptBall::GetInstance(), {agent}), worth100);
    // 3: after two seconds on the ball, a computer team-mate at a random worth
    // below the 100 of a requested pass.
    add(eRole_Passer,
        MakeRule({Not<CIsPlayerControlledByAHuman>({t1}), Is<CHasBallBeenInPossessionForAtLeastNSeconds>({twoSeconds})},
                 CMakeLeadingPassToTeamMate::GetInstance(), {agent, t1}),
        random);
    // 4: whoever asks for the ball gets it.
    add(eRole_Passer,
        MakeRule({Is<CIsPlayerRequestingAPass>({t1})}, CMakeLeadingPassToTeamMate::GetInstance(), {agent, t1}),
        worth100);
    // 5, 6
    add(eRole_Receiver, MakeRule({Is<CIsGameInPlay>({agent})}, CMoveToStrategicPosition::GetInstance(), {agent}),
        worth00001);
    add(eRole_Passive, MakeRule({}, CMoveToStrategicPosition::GetInstance(), {agent}), worth00001);
}
