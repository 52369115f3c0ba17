// The home rules: what the build files for each role, every term of every
// rule as written, how much the build draws, the order in which rule 4 asks
// for its shooting draw, and a harness of set match situations in which each
// role's chosen action is checked.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AI/Actions/AIActionNeighbours.h"
#include "AI/Actions/AIActions.h"
#include "AI/Actions/Payoffs/PayoffFunctions.h"
#include "AI/Queries/BallQueries.h"
#include "AI/Queries/PassQueries.h"
#include "AI/Queries/PositionQueries.h"
#include "AI/Queries/QueryTestSupport.h"
#include "AI/Queries/ShootQueries.h"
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

// Every term of a rule as written. Arguments are named: the variables
// agent, t1, dir1 and op1, or the constants Center, Receiver and the
// payoff's kinds k0 to k3.
struct STerm {
    const void* Object; // the query's or the action's one instance
    std::string Name;
    bool Expected;
    std::vector<std::string> Args;
};
template <class T>
STerm Is(std::vector<std::string> args) {
    return {&T::GetInstance(), T::GetInstance().GetName(), true, std::move(args)};
}
template <class T>
STerm Not(std::vector<std::string> args) {
    return {&T::GetInstance(), T::GetInstance().GetName(), false, std::move(args)};
}

enum EPayoff { eWorth, eBallPosition, eTackling };
struct SPayoffTerm {
    EPayoff Kind;
    float Worth; // the constant, for eWorth
    std::vector<std::string> Args;
};
SPayoffTerm Worth(float value, std::vector<std::string> args = {}) { return {eWorth, value, std::move(args)}; }
SPayoffTerm BallPosition(std::vector<std::string> args) { return {eBallPosition, 0.0f, std::move(args)}; }
const SPayoffTerm c_Tackling = {eTackling, 0.0f, {}};

struct SWrittenRule {
    int32_t No;
    std::vector<STerm> Conditions;
    STerm Action;
    SPayoffTerm Payoff;
};

const STerm c_InPlay = Is<CIsGameInPlay>({"agent"});

// clang-format off
const std::vector<SWrittenRule> c_Written = {
    {1, {c_InPlay}, Is<CGKTendGoal>({"agent"}), Worth(100.0f)},
    {2, {c_InPlay, Is<CIsBallOnPitch>({"agent"})}, Is<CInterceptBall>({"agent"}), Worth(100.0f)},
    {3, {c_InPlay, Not<CIsBallOnPitch>({"agent"})}, Is<CWaitAndTrackBall>({"agent"}), Worth(0.001f)},
    {4, {c_InPlay, Is<CIsPosInOpponentsHalf>({"agent", "Center"}), Is<CIsShootingAngleAcceptable>({"agent", "Center"}),
         Is<CIsPlayerAllowedToShootFromPos>({"agent", "Center"}),
         Is<CIsOpponentsGoalUnobstructedFromPlayersPosition>({"agent"})},
        Is<CShootBall>({"agent"}), Worth(100.0f)},
    {5, {c_InPlay, Not<CIsPlayerControlledByAHuman>({"t1"}), Is<CHasRole>({"t1", "Receiver"}),
         Is<CIsPassToPosInPlayArea>({"t1", "dir1"}), Is<CCanPassToReceiver>({"agent", "t1", "dir1"})},
        Is<CPassBallToTeamMate>({"agent", "t1", "dir1"}), BallPosition({"t1", "dir1", "k0"})},
    {6, {c_InPlay, Is<CHasRole>({"t1", "Receiver"}), Not<CIsPlayerFouled>({"t1"}),
         Is<CIsPassToPosInPlayArea>({"t1", "Center"}), Is<CIsInsideCrossIntoZone>({"t1"}),
         Is<CCanChipToReceiver>({"agent", "t1", "Center"})},
        Is<CChipBallToTeamMate>({"agent", "t1", "Center"}), BallPosition({"t1", "Center", "k1"})},
    {7, {c_InPlay, Is<CIsPlayerControlledByAHuman>({"t1"}), Is<CIsPassToPosInPlayArea>({"t1", "Center"}),
         Is<CCanPassToReceiver>({"agent", "t1", "Center"})},
        Is<CPassBallToTeamMate>({"agent", "t1", "Center"}), BallPosition({"t1", "Center", "k0"})},
    {8, {c_InPlay, Is<CIsPlayerControlledByAHuman>({"t1"}), Not<CIsPlayerFouled>({"t1"}),
         Is<CHasRole>({"t1", "Receiver"}), Is<CIsLeadingPassPosInPlayArea>({"agent", "t1"}),
         Is<CCanMakeLeadingPassToReceiver>({"agent", "t1"})},
        Is<CMakeLeadingPassToTeamMate>({"agent", "t1"}), BallPosition({"t1", "Center", "k3"})},
    {9, {c_InPlay, Is<CIsMoveToPosInPlayArea>({"agent", "dir1"}), Is<CIsEmptyOfOpponents>({"agent", "dir1"})},
        Is<CMoveInDirection>({"agent", "dir1"}), BallPosition({"agent", "dir1", "k2"})},
    {10, {c_InPlay}, Is<CMoveToStrategicPosition>({"agent"}), Worth(0.001f, {"agent"})},
    {11, {c_InPlay}, Is<CGetInShootingPos>({"agent"}), Worth(100.0f)},
    {12, {c_InPlay, Is<CHasRoleInterceptorOrPasser>({"t1"}), Is<CIsSPOffsetInPlayArea>({"agent", "dir1"}),
          Is<CIsSPOffsetEmptyOfOpponents>({"agent", "dir1"}), Is<CIsSPOffsetEmptyOfTeamMates>({"agent", "dir1"}),
          Is<CCanPassToReceiverSPOffset>({"t1", "agent", "dir1"})},
         Is<CMoveToSPOffset>({"agent", "dir1"}), BallPosition({"agent", "dir1", "k0"})},
    {13, {c_InPlay}, Is<CMoveToStrategicPosition>({"agent"}), Worth(0.001f)},
    {14, {c_InPlay}, Is<CMoveToStrategicPosition>({"agent"}), Worth(10.0f)},
    {15, {c_InPlay, Not<CDoesKeeperHaveBall>({"agent"}), Is<COpposingTeamHasBall>({"agent"})},
         Is<CTackleOpponent>({"agent"}), c_Tackling},
    {16, {c_InPlay, Is<COpposingTeamHasBall>({"agent"}), Not<CDoesKeeperHaveBall>({"agent"})},
         Is<CMarkBallOwner>({"agent"}), Worth(100.0f)},
    {17, {c_InPlay, Not<CDoesAnyPlayerHaveBall>({"agent"})}, Is<CInterceptBall>({"agent"}), Worth(100.0f)},
    {18, {c_InPlay}, Is<CMoveToStrategicPosition>({"agent"}), Worth(0.001f)},
    {19, {c_InPlay, Is<CIsPowerupGame>({"agent"}), Is<CIsGoodTimeToUseShockWave>({"agent"})},
         Is<CUseShockWave>({"agent"}), Worth(1000.0f)},
    {20, {c_InPlay, Is<CIsPowerupGame>({"agent"}), Is<CIsGoodTimeToUseGoalShield>({"agent"})},
         Is<CUseGoalShield>({"agent"}), Worth(1000.0f)},
    {21, {c_InPlay, Is<CIsPowerupGame>({"agent"}), Is<CIsGoodTimeToUseShockWave>({"agent"})},
         Is<CUseShockWave>({"agent"}), Worth(1000.0f)},
    {22, {c_InPlay, Is<CIsPowerupGame>({"agent"}), Is<CIsGoodTimeToUseGoalShield>({"agent"})},
         Is<CUseGoalShield>({"agent"}), Worth(1000.0f)},
    {23, {c_InPlay, Not<COpponentHasBall>({"op1"}), Is<CIsOpponentInPlayersZone>({"agent", "op1"})},
         Is<CMarkReceiver>({"agent", "op1"}), Worth(100.0f)},
    {24, {c_InPlay}, Is<CMoveToStrategicPosition>({"agent"}), Worth(10.0f)},
    {25, {Not<CIsGameInPlay>({"agent"})}, Is<CTakeGameEvent>({"agent"}), Worth(100.0f)},
    {26, {Not<CIsGameInPlay>({"agent"})}, Is<CJostleForPosition>({"agent"}), Worth(100.0f)},
};
// clang-format on

// The values an instance gives the written names: agent is the instance's,
// each variable takes the first value seen and must keep it, every argument
// is its kind's constant (never an unbound variable) and t1 is never the agent.
class CBinding {
public:
    explicit CBinding(int32_t agent) : m_iAgent(agent) {}

    // The mismatch as text; empty when the arguments are as written.
    std::string Match(const CParameterList& got, const std::vector<std::string>& names) {
        if (got.size() != names.size()) return std::to_string(got.size()) + " arguments";
        for (size_t i = 0; i < names.size(); ++i)
            if (const CParameter* want = Expected(names[i], got[i]); !want || want != got[i])
                return "argument " + std::to_string(i + 1) + " is not " + names[i];
        return {};
    }
    // The variables' values, to tell the instances of one rule apart.
    std::string Key() const {
        std::string key = "agent=" + std::to_string(m_iAgent) + " ";
        for (const auto& [name, value] : m_Values) key += name + "=" + std::to_string(value) + " ";
        return key;
    }

private:
    const CParameter* Expected(const std::string& name, const CParameter* got) {
        if (name == "agent") return CParam_TeamMate::GetConstant(m_iAgent);
        if (name == "Center") return CParam_Direction::GetConstant(eAIDir_Center);
        if (name == "Receiver") return CParam_Role::GetConstant(eRole_Receiver);
        if (name.size() == 2 && name[0] == 'k') return CParam_TeamMate::GetConstant(name[1] - '0');
        const int32_t value = got->GetValue();
        if (auto [at, fresh] = m_Values.emplace(name, value); !fresh && at->second != value) return nullptr;
        if (name == "t1") return value == m_iAgent ? nullptr : CParam_TeamMate::GetConstant(value);
        if (name == "dir1") return CParam_Direction::GetConstant(value);
        if (name == "op1") return CParam_Opponent::GetConstant(value);
        return nullptr;
    }

    int32_t m_iAgent;
    std::map<std::string, int32_t> m_Values;
};

// Each instance's conditions (query, answer, arguments, in order), action
// and payoff (function, constant, arguments) are those of its written rule,
// every binding of a rule's variables is filed once, and each payoff function
// is one object shared by the rules that name it.
TEST_F(RuleBaseHomeBuild, EveryRuleKeepsItsWrittenConditionsActionAndPayoff) {
    ASSERT_EQ(c_Written.size(), (size_t)CRuleBaseHome::c_iNumRules);
    const CRuleBaseHome rules;
    std::map<int32_t, std::set<std::string>> bindings;
    std::map<std::string, const ICGPayoffFunction*> functions;
    RuleRows::CheckInstances(c_Rules, rules, 585, [&](int32_t no, int32_t agent, const CInstRule& rule) {
        const SWrittenRule& w = c_Written[(size_t)(no - 1)];
        ASSERT_EQ(w.No, no);
        SCOPED_TRACE("rule " + std::to_string(no) + ", agent " + std::to_string(agent));
        CBinding bind(agent);
        const auto& conditions = rule.GetConditions();
        ASSERT_EQ(conditions.size(), w.Conditions.size());
        for (size_t i = 0; i < conditions.size(); ++i) {
            SCOPED_TRACE("condition " + std::to_string(i + 1));
            EXPECT_EQ(conditions[i]->GetQuery(), w.Conditions[i].Object)
                << conditions[i]->GetQuery()->GetName() << " in place of " << w.Conditions[i].Name;
            EXPECT_EQ(conditions[i]->GetExpected(), w.Conditions[i].Expected);
            EXPECT_EQ(bind.Match(conditions[i]->GetParameters(), w.Conditions[i].Args), "");
        }
        const auto action = rule.GetActionFor(agent);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->GetAction(), w.Action.Object) << action->GetAction()->GetName() << " in place of " << w.Action.Name;
        EXPECT_EQ(bind.Match(action->GetParameters(), w.Action.Args), "") << "action";

        const CPayoff* payoff = rule.GetPayoff();
        ASSERT_NE(payoff, nullptr);
        ICGPayoffFunction* function = payoff->GetFunction().get();
        EXPECT_EQ(bind.Match(payoff->GetParameters(), w.Payoff.Args), "") << "payoff";
        switch (w.Payoff.Kind) {
        case eWorth: {
            auto* constant = dynamic_cast<CCGPayoffFunc_ConstValue*>(function);
            ASSERT_NE(constant, nullptr) << function->GetName();
            EXPECT_EQ(constant->GetPayoff({}, 0), w.Payoff.Worth);
            break;
        }
        case eBallPosition: EXPECT_NE(dynamic_cast<CCGPayoffFunc_BallPosition*>(function), nullptr); break;
        case eTackling: EXPECT_NE(dynamic_cast<CCGPayoffFunc_Tackling*>(function), nullptr); break;
        }
        const auto [at, fresh] = functions.emplace(function->GetName(), function);
        EXPECT_EQ(at->second, function) << function->GetName() << " is not shared";
        EXPECT_TRUE(bindings[no].insert(bind.Key()).second) << "filed twice: " << bind.Key();
    });
    for (const SRuleRow& row : c_Rules) EXPECT_EQ((int32_t)bindings[row.No].size(), row.Count) << "rule " << row.No;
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
