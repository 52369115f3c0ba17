// The home rules: what the build files for each role and how much it draws,
// the order in which rule 4 asks for its shooting draw, and a harness of set
// match situations in which each role's chosen action is checked.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AI/Actions/AIActionNeighbours.h"
#include "AI/Actions/AIActions.h"
#include "AI/Queries/QueryTestSupport.h"
#include "AI/RuleBases/RuleBaseHome.h"
#include "AI/RuleBases/RuleRowTestSupport.h"
#include "AI/Rules/AIAction.h"
#include "AI/Rules/ContextQuery.h"
#include "AI/Rules/CoordinationGraph.h"
#include "AI/Rules/PayoffFunction.h"
#include "AI/SetPlays/SetPlayStubSkills.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Skills/AINeighbours.h"
#include "AI/Skills/TeamPlayer.h"

namespace {

using RandomDraws::DrawsBetween;

// An instance as text: its conditions, its action and its payoff.
std::string Describe(const CInstRule& rule, int32_t agent) {
    std::string out;
    for (const auto& c : rule.GetConditions()) c->Print(out);
    if (const auto action = rule.GetActionFor(agent)) action->Print(out);
    if (rule.GetPayoff()) rule.GetPayoff()->Print(out);
    return out;
}

std::vector<std::string> DescribeAll(const CRuleBase& rules) {
    std::vector<std::string> all;
    for (int32_t role = 0; role < CRuleBase::c_iNumRoles; ++role)
        for (int32_t agent = 0; agent < CRuleBase::c_iNumAgents; ++agent)
            for (const auto& rule : rules.GetRules(role, agent)) all.push_back(Describe(*rule, agent));
    return all;
}

using RuleRows::SRuleRow;

// clang-format off
const SRuleRow c_Rules[] = {
    {1,  eRole_GoalKeeper,               &CGKTendGoal::GetInstance(), 1, "ConstPayoff(100.000)",  5},
    {2,  eRole_Interceptor,              &CInterceptBall::GetInstance(), 2, "ConstPayoff(100.000)",  5},
    {3,  eRole_Interceptor,              &CWaitAndTrackBall::GetInstance(), 2, "ConstPayoff(0.001)",    5},
    {4,  eRole_Passer,                   &CShootBall::GetInstance(), 5, "ConstPayoff(100.000)",  5},
    {5,  eRole_Passer,                   &CPassBallToTeamMate::GetInstance(), 5, "BallPosition",        180},
    {6,  eRole_Passer,                   &CChipBallToTeamMate::GetInstance(), 6, "BallPosition",         20},
    {7,  eRole_Passer,                   &CPassBallToTeamMate::GetInstance(), 4, "BallPosition",         20},
    {8,  eRole_Passer,                   &CMakeLeadingPassToTeamMate::GetInstance(), 6, "BallPosition",         20},
    {9,  eRole_Passer,                   &CMoveInDirection::GetInstance(), 3, "BallPosition",         45},
    {10, eRole_Passer,                   &CMoveToStrategicPosition::GetInstance(), 1, "ConstPayoff(0.001)",    5},
    {11, eRole_Sweeper,                  &CGetInShootingPos::GetInstance(), 1, "ConstPayoff(100.000)",  5},
    {12, eRole_Receiver,                 &CMoveToSPOffset::GetInstance(), 6, "BallPosition",        180},
    {13, eRole_Receiver,                 &CMoveToStrategicPosition::GetInstance(), 1, "ConstPayoff(0.001)",    5},
    {14, eRole_Passive,                  &CMoveToStrategicPosition::GetInstance(), 1, "ConstPayoff(10.000)",   5},
    {15, eRole_ActiveDefender,           &CTackleOpponent::GetInstance(), 3, "TacklingPayoff",        5},
    {16, eRole_ActiveDefender,           &CMarkBallOwner::GetInstance(), 3, "ConstPayoff(100.000)",  5},
    {17, eRole_ActiveDefender,           &CInterceptBall::GetInstance(), 2, "ConstPayoff(100.000)",  5},
    {18, eRole_ActiveDefender,           &CMoveToStrategicPosition::GetInstance(), 1, "ConstPayoff(0.001)",    5},
    {19, eRole_ActiveDefender,           &CUseShockWave::GetInstance(), 3, "ConstPayoff(1000.000)", 5},
    {20, eRole_ActiveDefender,           &CUseGoalShield::GetInstance(), 3, "ConstPayoff(1000.000)", 5},
    {21, eRole_PassiveDefender,          &CUseShockWave::GetInstance(), 3, "ConstPayoff(1000.000)", 5},
    {22, eRole_PassiveDefender,          &CUseGoalShield::GetInstance(), 3, "ConstPayoff(1000.000)", 5},
    {23, eRole_PassiveDefender,          &CMarkReceiver::GetInstance(), 3, "ConstPayoff(100.000)", 25},
    {24, eRole_PassiveDefender,          &CMoveToStrategicPosition::GetInstance(), 1, "ConstPayoff(10.000)",   5},
    {25, eRole_TakingGameEvent,          &CTakeGameEvent::GetInstance(), 1, "ConstPayoff(100.000)",  5},
    {26, eRole_ParticipatingInGameEvent, &CJostleForPosition::GetInstance(), 1, "ConstPayoff(100.000)",  5},
};
// clang-format on

// The written rule of an instance filed under (role, agent); 0 for none.
int32_t RuleOf(int32_t role, int32_t agent, const CInstRule& rule) {
    return RuleRows::RuleOf(c_Rules, role, agent, rule);
}

class RuleBaseHomeBuild : public ::testing::Test {
protected:
    void SetUp() override { CreateParameterInstances(); }
};

TEST_F(RuleBaseHomeBuild, FilesTheRulesOfTheTableInTheirOrderForEveryAgent) {
    const CRuleBaseHome rules;
    EXPECT_EQ(rules.GetName(), "Home Rules");
    RuleRows::CheckInstances(c_Rules, rules, 585, [](int32_t no, int32_t agent, const CInstRule& rule) {
        EXPECT_EQ(rule.GetPayoff()->GetFunction()->GetName(), c_Rules[no - 1].Payoff) << "rule " << no;
        // Play decides between rules 25 and 26 and all the others.
        const auto& first = rule.GetConditions().front();
        EXPECT_EQ(first->GetQuery()->GetName(), "IsGameInPlay");
        EXPECT_EQ(first->GetExpected(), no < 25) << "rule " << no;
        EXPECT_EQ(first->GetParameters().front()->GetValue(), agent);
    });
}

TEST_F(RuleBaseHomeBuild, BindsTheTeamMatesAndDirectionsAsWritten) {
    const CRuleBaseHome rules;
    std::map<int32_t, int32_t> seen;
    for (int32_t agent = 0; agent < 5; ++agent) {
        for (const auto& rule : rules.GetRules(eRole_Receiver, agent)) {
            if (RuleOf(eRole_Receiver, agent, *rule) != 12) continue;
            ++seen[12];
            // The pass is asked from t1 to the agent.
            const CParameterList& pass = rule->GetConditions().back()->GetParameters();
            ASSERT_EQ(pass.size(), 3u);
            EXPECT_NE(pass[0]->GetValue(), agent);
            EXPECT_EQ(pass[1]->GetValue(), agent);
        }
        for (const auto& rule : rules.GetRules(eRole_Passer, agent)) {
            const int32_t no = RuleOf(eRole_Passer, agent, *rule);
            ++seen[no];
            const CParameterList& payoff = rule->GetPayoff()->GetParameters();
            if (no == 10) {
                // The one constant payoff that carries a parameter.
                ASSERT_EQ(payoff.size(), 1u);
                EXPECT_EQ(payoff[0]->GetValue(), agent);
            }
            if (no >= 5 && no <= 8) {
                // Paid at the receiver, never the passer; kinds 0, 1, 0, 3.
                const int32_t kinds[] = {0, 1, 0, 3};
                ASSERT_EQ(payoff.size(), 3u);
                EXPECT_NE(payoff[0]->GetValue(), agent);
                EXPECT_EQ(payoff[2]->GetValue(), kinds[no - 5]) << "rule " << no;
                if (no != 5) {
                    EXPECT_EQ(payoff[1]->GetValue(), eAIDir_Center);
                }
            }
        }
    }
    EXPECT_EQ(seen[12], 180);
    EXPECT_EQ(seen[5] + seen[6] + seen[7] + seen[8] + seen[10], 245);
}

TEST_F(RuleBaseHomeBuild, BothTeamsGetTheSameRulesAndTwoBuildsTheSameDraws) {
    RndSeed = 4711;
    const auto first = std::make_unique<CRuleBaseHome>();
    const uint32_t afterFirst = RndSeed;
    RndSeed = 4711;
    const auto second = std::make_unique<CRuleBaseHome>();
    EXPECT_EQ(RndSeed, afterFirst);
    EXPECT_EQ(DescribeAll(*first), DescribeAll(*second));
    // Only the tackling payoff draws: once as written, once for the copy the
    // expansion starts from, once for each of its five agents and once for
    // each of their five instances.
    EXPECT_EQ(DrawsBetween(4711, afterFirst), 12);
}

// ---------------------------------------------------------------------------

// A stand-in for each skill the pool does not build yet, so that an action
// hands out a skill of its type.
template <int32_t Type>
class CStubSkill : public TSetPlayStub<CStubSkill<Type>, Type, 5> {};

template <int32_t... Types>
void AddStubSkills(std::integer_sequence<int32_t, Types...>) {
    CSkillPool& pool = CSkillPool::GetInstance();
    ((pool.CanHandOut(Types) ? void() : pool.AddClones(CStubSkill<Types>(), 10)), ...);
}

// One team's decisions by the home rules with every team-mate a neighbour.
class HomeRulesHarness : public QueryTest::QueryFixture {
protected:
    void SetUp() override {
        QueryFixture::SetUp();
        AddStubSkills(std::make_integer_sequence<int32_t, eSkill_JostleForPosition + 2>());
        s_Requesting = 0;
        AIActionNeighbours.IsPlayerRequestingAPass = [](int32_t team, int32_t p) {
            return team == 0 && ((s_Requesting >> p) & 1u) != 0;
        };
        QueryNeighbours.IsPlayerRequestingAPass = AIActionNeighbours.IsPlayerRequestingAPass.Get();
        // Support only at team-mate 3: the free one of the first situation.
        AIActionNeighbours.GetPassOptionsValue = [](int32_t, int32_t mate, const QvVec3&) {
            return mate == 3 ? 1.0f : 0.0f;
        };
        AIActionNeighbours.GetFreeSpaceFactor = [](int32_t, int32_t, const QvVec3&) { return 1.0f; };
        AIActionNeighbours.CalcLeadingPassPos = [](int32_t team, int32_t, int32_t receiver) {
            return Queries::Position(team, receiver);
        };
        for (unsigned i = 0; i < 5; ++i)
            for (unsigned j = 0; j < 5; ++j)
                if (i != j) m_Graph.AddEdge(i, j);
        m_pRules = std::make_unique<CRuleBaseHome>();
    }
    void TearDown() override {
        AIActionNeighbours.IsPlayerRequestingAPass = nullptr;
        AIActionNeighbours.GetPassOptionsValue = nullptr;
        AIActionNeighbours.GetFreeSpaceFactor = nullptr;
        AIActionNeighbours.CalcLeadingPassPos = nullptr;
        for (int32_t p = 0; p < 5; ++p) MultiHumanControl.SetIsControlled(0, p, false);
        QueryFixture::TearDown();
    }

    static void SetRoles(std::initializer_list<int32_t> roles) {
        int32_t p = 0;
        for (int32_t role : roles) ZentroAI.GetPlayer(0, p++).SetCurrentRole(role);
    }
    // The player's chosen action as text ("none" without one); with run set
    // it is also handed to him.
    std::string Decide(int32_t player, bool run = false) {
        const int32_t role = ZentroAI.GetPlayer(0, player).GetCurrentRole();
        m_pRules->UpdateApplicability(0, player, role, m_Graph);
        m_pRules->EvaluatePayoffs(0, player, role);
        const auto best = m_pRules->GetBestAction(player, role);
        if (!best) return "none";
        if (run) ZentroAI.GetPlayer(0, player).ExecuteAction(best);
        std::string out;
        best->Print(out);
        return out;
    }
    static inline uint32_t s_Requesting = 0;
    CCoordinationGraph m_Graph;
    std::unique_ptr<CRuleBaseHome> m_pRules;
};

// What one player of team 0 is to choose, and the skill it hands him.
struct SChoice {
    int32_t Player;
    const char* Action;
    int32_t Skill;
};

TEST_F(HomeRulesHarness, APasserWithFreeTeamMatesPassesToTheOneWithSupport) {
    SetRoles({eRole_GoalKeeper, eRole_Receiver, eRole_Passer, eRole_Receiver, eRole_Passive});
    GiveBall(0, 2);
    // Own half: no shot. The receiver with support moves to the spot beside
    // him worth most, the other to his strategic position.
    const std::string pass = Decide(2, true);
    EXPECT_EQ(pass.rfind("PassBall(2, 3, ", 0), 0u) << pass;
    EXPECT_EQ(ZentroAI.GetPlayer(0, 2).GetCurrentSkillType(), eSkill_PassBall);
    EXPECT_EQ(Decide(3).rfind("MoveToSPOffset(3, ", 0), 0u);
    const SChoice others[] = {{0, "TendGoal(0)", eSkillGK_TendGoal},
                              {1, "MoveToStratPos(1)", eSkill_MoveToStrategicPosition},
                              {4, "MoveToStratPos(4)", eSkill_MoveToStrategicPosition}};
    for (const SChoice& c : others) {
        EXPECT_EQ(Decide(c.Player, true), c.Action);
        EXPECT_EQ(ZentroAI.GetPlayer(0, c.Player).GetCurrentSkillType(), c.Skill) << c.Action;
    }

    // Without any lane (an opponent close on every side of the passer) he
    // falls back to his strategic position.
    const QvVec3 at = PlayerAnim.Pos(0, 2);
    Opponents(0, {at + QvVec3{200.0f, 0.0f, 0.0f}, at + QvVec3{-200.0f, 0.0f, 0.0f}, at + QvVec3{0.0f, 200.0f, 0.0f},
                  at + QvVec3{0.0f, -200.0f, 0.0f}});
    AIActionNeighbours.GetPassOptionsValue = [](int32_t, int32_t, const QvVec3&) { return 0.0f; };
    EXPECT_EQ(Decide(2), "MoveToStratPos(2)");
}

TEST_F(HomeRulesHarness, ARequestingHumanGetsTheBallAtHisFeetAndOthersNoGroundPass) {
    SetRoles({eRole_GoalKeeper, eRole_Receiver, eRole_Passer, eRole_Receiver, eRole_Receiver});
    GiveBall(0, 2);
    // Every team-mate is a person: the computer-played ground passes of
    // rule 5 never apply; the one asking is worth the bonus.
    for (int32_t p : {1, 3, 4}) MultiHumanControl.SetIsControlled(0, p, true);
    s_Requesting = 1u << 4;
    EXPECT_EQ(Decide(2, true), "PassBall(2, 4, Center)");
    EXPECT_EQ(ZentroAI.GetPlayer(0, 2).GetCurrentSkillType(), eSkill_PassBall);
    // No instance of rule 5 applies; rules 7 and 8 do for each of the three,
    // the leading pass to the one asking worth as much but later in the list.
    std::map<int32_t, int32_t> active;
    for (const auto& rule : m_pRules->GetRules(eRole_Passer, 2))
        if (rule->IsActive()) ++active[RuleOf(eRole_Passer, 2, *rule)];
    EXPECT_EQ(active[5], 0);
    EXPECT_EQ(active[7], 3);
    EXPECT_EQ(active[8], 3);
}

TEST_F(HomeRulesHarness, ADefendingSideTacklesInItsAreaAndMarksElsewhere) {
    SetRoles({eRole_GoalKeeper, eRole_ActiveDefender, eRole_PassiveDefender, eRole_Passive, eRole_Passive});
    GiveBall(1, 3);
    RndSeed = 99;
    // The carrier in the defenders' penalty area: the tackle always comes up.
    const QvVec3 inArea = Pitch.GetGoalCentre(0) * 0.9f;
    ASSERT_TRUE(Pitch.IsInPenaltyArea(0, inArea));
    Place(1, 3, inArea);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Decide(1), "Tackle(1)");
    EXPECT_EQ(Decide(1, true), "Tackle(1)");
    EXPECT_EQ(ZentroAI.GetPlayer(0, 1).GetCurrentSkillType(), eSkill_TackleOpponent);
    // At his own goal line it never does.
    Place(1, 3, Pitch.GetGoalCentre(1));
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Decide(1), "MarkBallOwner(1)");
    EXPECT_EQ(Decide(1, true), "MarkBallOwner(1)");
    EXPECT_EQ(ZentroAI.GetPlayer(0, 1).GetCurrentSkillType(), eSkill_MarkPlayer);
    EXPECT_EQ(Decide(2), "MoveToStratPos(2)");
    EXPECT_EQ(Decide(0), "TendGoal(0)");
}

TEST_F(HomeRulesHarness, ALooseBallNearAKeeperIsInterceptedWhileOnThePitch) {
    SetRoles({eRole_GoalKeeper, eRole_Interceptor, eRole_ActiveDefender, eRole_Passive, eRole_PassiveDefender});
    PlaceBall(Pitch.GetGoalCentre(0) * 0.8f);
    const SChoice onPitch[] = {{0, "TendGoal(0)", eSkillGK_TendGoal},
                               {1, "InterceptBall(1)", eSkill_InterceptBall},
                               {2, "InterceptBall(2)", eSkill_InterceptBall},
                               {3, "MoveToStratPos(3)", eSkill_MoveToStrategicPosition},
                               {4, "MoveToStratPos(4)", eSkill_MoveToStrategicPosition}};
    for (const SChoice& c : onPitch) {
        EXPECT_EQ(Decide(c.Player, true), c.Action);
        EXPECT_EQ(ZentroAI.GetPlayer(0, c.Player).GetCurrentSkillType(), c.Skill) << c.Action;
    }
    // Over the line the interceptor waits and watches it.
    PlaceBall(Pitch.GetGoalCentre(0) * 1.1f);
    EXPECT_EQ(Decide(1, true), "WaitAndTrackBall(1)");
    EXPECT_EQ(ZentroAI.GetPlayer(0, 1).GetCurrentSkillType(), eSkill_WaitAndTrackBall);
}

TEST_F(HomeRulesHarness, AThrowInBeingTakenLeavesOnlyTheEventRules) {
    SetRoles(
        {eRole_GoalKeeper, eRole_TakingGameEvent, eRole_ParticipatingInGameEvent, eRole_Passer, eRole_Interceptor});
    GamePlayState.SetState(eGamePlay_TakingThrowIn);
    const SChoice choices[] = {{1, "TakeGameEvent(1)", eSkill_TakeGameEvent},
                               {2, "JostleForPosition(2)", eSkill_JostleForPosition}};
    for (const SChoice& c : choices) {
        EXPECT_EQ(Decide(c.Player, true), c.Action);
        EXPECT_EQ(ZentroAI.GetPlayer(0, c.Player).GetCurrentSkillType(), c.Skill) << c.Action;
    }
    for (int32_t p : {0, 3, 4}) EXPECT_EQ(Decide(p), "none") << p;
    // In play the event rules never apply.
    GamePlayState.SetState(eGamePlay_InPlay);
    EXPECT_EQ(Decide(1), "none");
    EXPECT_EQ(Decide(2), "none");
}

// Rule 4 asks for the shooting draw only after its position and angle held:
// the draw count of the passer's whole evaluation shows it.
TEST_F(HomeRulesHarness, TheShootingDrawComesOnlyAfterRuleFoursEarlierConditions) {
    SetRoles({eRole_GoalKeeper, eRole_Receiver, eRole_Passer, eRole_Receiver, eRole_Passive});
    GiveBall(0, 2);
    const QvVec3 goal = Pitch.GetGoalCentre(1);
    const struct {
        const char* what;
        QvVec3 pos;
        int draws;
    } cases[] = {
        {"own half", QvVec3{-1500.0f, 0.0f, 0.0f}, 0},
        {"their half, along the goal line", QvVec3{goal.x - 10.0f, 2500.0f, 0.0f}, 0},
        {"their half, in front of goal", QvVec3{goal.x * 0.6f, 0.0f, 0.0f}, 1},
    };
    for (const auto& c : cases) {
        Place(0, 2, c.pos);
        const uint32_t seed = RndSeed = 321;
        m_pRules->UpdateApplicability(0, 2, eRole_Passer, m_Graph);
        EXPECT_EQ(DrawsBetween(seed, RndSeed), c.draws) << c.what;
    }
}

} // namespace
