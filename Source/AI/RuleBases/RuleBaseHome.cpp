/*
 * Writes out the home team AI's decision table. Build first fetches the parameters that the rules
 * name, then makes the payoffs, then adds the rules role by role, each with its conditions, one
 * action and a worth. A variable such as t1 or dir1 that appears in several places of a rule ties
 * its conditions, action and payoff to the same player or direction. Many roles also have a
 * low-worth rule with few conditions, so that a player in play still has something to do when the
 * others fail.
 */
#include "AI/RuleBases/RuleBaseHome.h"

#include <memory>

#include "AI/Actions/AIActions.h"
#include "AI/Actions/Payoffs/PayoffFunctions.h"
#include "AI/Queries/BallQueries.h"
#include "AI/Queries/PassQueries.h"
#include "AI/Queries/PositionQueries.h"
#include "AI/Queries/ShootQueries.h"
#include "AI/RuleBases/RuleBuilder.h"
#include "AI/Skills/TeamPlayer.h"

using RuleBuilder::Is;
using RuleBuilder::MakeRule;
using RuleBuilder::Not;
using RuleBuilder::SCondition;

CRuleBaseHome::CRuleBaseHome() {
    // The rules name the kinds' constants: a build before the kinds exist (or
    // after they were released) must not name nothing. A no-op once the AI
    // root has built them; it draws nothing.
    CreateParameterInstances();
    // A virtual call inside a constructor runs this class's own Build, even if a derived class
    // overrides it.
    Build();
    SetName("Home Rules");
}

void CRuleBaseHome::Build() {
    // The constant tables must exist before this: the constants are theirs.
    CParameter* const dir1 = CParam_Direction::GetVariable("dir1");
    // The result is dropped on purpose: the call registers the variable, though no rule below uses
    // it. The same goes for t2.
    CParam_Direction::GetVariable("dir2");
    CParameter* const t1 = CParam_TeamMate::GetVariable("t1");
    CParam_TeamMate::GetVariable("t2");
    CParameter* const agent = CParam_TeamMate::GetVariable("agent");
    CParameter* const op1 = CParam_Opponent::GetVariable("op1");
    // Center resolves to a zero vector, so a query that takes a direction tests the player's own
    // spot, as in rule 4.
    CParameter* const center = CParam_Direction::GetConstant(eAIDir_Center);
    CParameter* const receiver = CParam_Role::GetConstant(eRole_Receiver);
    // SetPayoff takes parameters, not plain integers, so TeamMate constants carry the kind. The
    // number stands for a way of moving the ball, not for a player.
    CParameter* const groundPass = CParam_TeamMate::GetConstant(CCGPayoffFunc_BallPosition::eKind_GroundPass);
    CParameter* const chip = CParam_TeamMate::GetConstant(CCGPayoffFunc_BallPosition::eKind_Chip);
    CParameter* const withBall = CParam_TeamMate::GetConstant(CCGPayoffFunc_BallPosition::eKind_WithBall);
    CParameter* const leadingPass = CParam_TeamMate::GetConstant(CCGPayoffFunc_BallPosition::eKind_LeadingPass);

    // The payoff objects are shared between rules, so changing a number here changes several at
    // once: this one serves rules 3, 10, 13 and 18.
    const auto worth0001 = std::make_shared<CCGPayoffFunc_ConstValue>(0.001f);
    const auto worth10 = std::make_shared<CCGPayoffFunc_ConstValue>(10.0f);
    const auto worth100 = std::make_shared<CCGPayoffFunc_ConstValue>(100.0f);
    const auto worth1000 = std::make_shared<CCGPayoffFunc_ConstValue>(1000.0f);
    const auto ballPosition = std::make_shared<CCGPayoffFunc_BallPosition>();
    const auto tackling = std::make_shared<CCGPayoffFunc_Tackling>();

    // A rule worth a parameterless payoff, and one worth the ball's next point.
    auto add = [this](int32_t role, const std::shared_ptr<CValueRule>& rule,
                      const std::shared_ptr<ICGPayoffFunction>& payoff) {
        // The payoff is set before the rule is handed over, so AddRule receives a complete rule.
        rule->SetPayoff(payoff);
        AddRule(role, rule);
    };
    auto addBallPosition = [&](int32_t role, const std::shared_ptr<CValueRule>& rule, CParameter* mate, CParameter* dir,
                               CParameter* kind) {
        // Mate and dir must match what the rule tests and does, or it would be valued for another
        // point. Rule 5 tests, passes to and values t1 with dir1; rule 9 moves the agent himself,
        // so he takes the mate's place.
        rule->SetPayoff(ballPosition, mate, dir, kind);
        AddRule(role, rule);
    };
    // MakeRule passes on one to three parameters per condition, so even a question about the match
    // as a whole is given the agent.
    const SCondition inPlay = Is<CIsGameInPlay>({agent});

    // 1
    add(eRole_GoalKeeper, MakeRule({inPlay}, CGKTendGoal::GetInstance(), {agent}), worth100);
    // 2, 3
    add(eRole_Interceptor, MakeRule({inPlay, Is<CIsBallOnPitch>({agent})}, CInterceptBall::GetInstance(), {agent}),
        worth100);
    // The same query with the opposite answer: in play, exactly one of rules 2 and 3 applies.
    add(eRole_Interceptor, MakeRule({inPlay, Not<CIsBallOnPitch>({agent})}, CWaitAndTrackBall::GetInstance(), {agent}),
        worth0001);
    // 4: the shooting draw is asked only once the angle is good.
    add(eRole_Passer,
        MakeRule({inPlay, Is<CIsPosInOpponentsHalf>({agent, center}), Is<CIsShootingAngleAcceptable>({agent, center}),
                  Is<CIsPlayerAllowedToShootFromPos>({agent, center}),
                  Is<CIsOpponentsGoalUnobstructedFromPlayersPosition>({agent})},
                 CShootBall::GetInstance(), {agent}),
        worth100);
    // 5: ground passes beside a computer-played receiver.
    addBallPosition(eRole_Passer,
                    MakeRule({inPlay, Not<CIsPlayerControlledByAHuman>({t1}), Is<CHasRole>({t1, receiver}),
                              Is<CIsPassToPosInPlayArea>({t1, dir1}), Is<CCanPassToReceiver>({agent, t1, dir1})},
                             CPassBallToTeamMate::GetInstance(), {agent, t1, dir1}),
                    t1, dir1, groundPass);
    // 6
    addBallPosition(eRole_Passer,
                    MakeRule({inPlay, Is<CHasRole>({t1, receiver}), Not<CIsPlayerFouled>({t1}),
                              Is<CIsPassToPosInPlayArea>({t1, center}), Is<CIsInsideCrossIntoZone>({t1}),
                              Is<CCanChipToReceiver>({agent, t1, center})},
                             CChipBallToTeamMate::GetInstance(), {agent, t1, center}),
                    t1, center, chip);
    // 7, 8: a person gets the ball at his feet or ahead of him.
    addBallPosition(eRole_Passer,
                    MakeRule({inPlay, Is<CIsPlayerControlledByAHuman>({t1}), Is<CIsPassToPosInPlayArea>({t1, center}),
                              Is<CCanPassToReceiver>({agent, t1, center})},
                             CPassBallToTeamMate::GetInstance(), {agent, t1, center}),
                    t1, center, groundPass);
    // Asks more than rule 7: the person must hold the receiver role and not be fouled. Without
    // that role he can still get the ground pass to his feet. The action takes no direction, so
    // the payoff is given center.
    addBallPosition(eRole_Passer,
                    MakeRule({inPlay, Is<CIsPlayerControlledByAHuman>({t1}), Not<CIsPlayerFouled>({t1}),
                              Is<CHasRole>({t1, receiver}), Is<CIsLeadingPassPosInPlayArea>({agent, t1}),
                              Is<CCanMakeLeadingPassToReceiver>({agent, t1})},
                             CMakeLeadingPassToTeamMate::GetInstance(), {agent, t1}),
                    t1, center, leadingPass);
    // 9
    addBallPosition(
        eRole_Passer,
        MakeRule({inPlay, Is<CIsMoveToPosInPlayArea>({agent, dir1}), Is<CIsEmptyOfOpponents>({agent, dir1})},
                 CMoveInDirection::GetInstance(), {agent, dir1}),
        agent, dir1, withBall);
    // 10: the one constant payoff given a parameter.
    {
        const std::shared_ptr<CValueRule> rule = MakeRule({inPlay}, CMoveToStrategicPosition::GetInstance(), {agent});
        // This rule needs nothing but play, so the passer keeps a choice when no shot, pass or run
        // is open to him.
        rule->SetPayoff(worth0001, agent);
        AddRule(eRole_Passer, rule);
    }
    // 11
    add(eRole_Sweeper, MakeRule({inPlay}, CGetInShootingPos::GetInstance(), {agent}), worth100);
    // 12: the receiver checks that the passer could reach the spot.
    addBallPosition(
        eRole_Receiver,
        MakeRule({inPlay, Is<CHasRoleInterceptorOrPasser>({t1}), Is<CIsSPOffsetInPlayArea>({agent, dir1}),
                  Is<CIsSPOffsetEmptyOfOpponents>({agent, dir1}), Is<CIsSPOffsetEmptyOfTeamMates>({agent, dir1}),
                  Is<CCanPassToReceiverSPOffset>({t1, agent, dir1})},
                 CMoveToSPOffset::GetInstance(), {agent, dir1}),
        agent, dir1, groundPass);
    // 13, 14
    add(eRole_Receiver, MakeRule({inPlay}, CMoveToStrategicPosition::GetInstance(), {agent}), worth0001);
    // The only rule of this role, so its 10 has no rival here, unlike the receiver's 0.001, which
    // stands beside rule 12.
    add(eRole_Passive, MakeRule({inPlay}, CMoveToStrategicPosition::GetInstance(), {agent}), worth10);
    // 15 to 20
    add(eRole_ActiveDefender,
        MakeRule({inPlay, Not<CDoesKeeperHaveBall>({agent}), Is<COpposingTeamHasBall>({agent})},
                 CTackleOpponent::GetInstance(), {agent}),
        tackling);
    // The same two conditions as rule 15 in another order, so both apply together and the worth
    // decides between them: the tackling payoff against a fixed 100.
    add(eRole_ActiveDefender,
        MakeRule({inPlay, Is<COpposingTeamHasBall>({agent}), Not<CDoesKeeperHaveBall>({agent})},
                 CMarkBallOwner::GetInstance(), {agent}),
        worth100);
    add(eRole_ActiveDefender,
        MakeRule({inPlay, Not<CDoesAnyPlayerHaveBall>({agent})}, CInterceptBall::GetInstance(), {agent}), worth100);
    // Catches what the three rules above leave over, such as the agent's own team having the ball.
    add(eRole_ActiveDefender, MakeRule({inPlay}, CMoveToStrategicPosition::GetInstance(), {agent}), worth0001);
    // 19 to 22: the power-ups, above every other rule.
    for (int32_t role : {eRole_ActiveDefender, eRole_PassiveDefender}) {
        // The role is the outer loop, so rules 19 and 20 go to the active defender, 21 and 22 to
        // the passive one.
        add(role,
            MakeRule({inPlay, Is<CIsPowerupGame>({agent}), Is<CIsGoodTimeToUseShockWave>({agent})},
                     CUseShockWave::GetInstance(), {agent}),
            worth1000);
        add(role,
            MakeRule({inPlay, Is<CIsPowerupGame>({agent}), Is<CIsGoodTimeToUseGoalShield>({agent})},
                     CUseGoalShield::GetInstance(), {agent}),
            worth1000);
    }
    // 23, 24
    add(eRole_PassiveDefender,
        MakeRule({inPlay, Not<COpponentHasBall>({op1}), Is<CIsOpponentInPlayersZone>({agent, op1})},
                 CMarkReceiver::GetInstance(), {agent, op1}),
        worth100);
    // Worth 10 against the 100 of marking, so holding position matters only while rule 23 finds no
    // opponent to mark.
    add(eRole_PassiveDefender, MakeRule({inPlay}, CMoveToStrategicPosition::GetInstance(), {agent}), worth10);
    // 25, 26: only outside play.
    add(eRole_TakingGameEvent, MakeRule({Not<CIsGameInPlay>({agent})}, CTakeGameEvent::GetInstance(), {agent}),
        worth100);
    // Rules 1 to 24 all require play and these last two require the opposite, so the two groups
    // never apply together. Outside play, a player in any other role has no rule here that
    // applies.
    add(eRole_ParticipatingInGameEvent,
        MakeRule({Not<CIsGameInPlay>({agent})}, CJostleForPosition::GetInstance(), {agent}), worth100);
}
