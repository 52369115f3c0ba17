/*
 * Checks how a rule base turns written rules into instances, one per binding of their variables,
 * and how it picks a player's action from them. A case files rules under a role with AddRule and
 * then decides in a fixed order: UpdateApplicability against a coordination graph,
 * EvaluatePayoffs, GetBestAction. Team-mate variables draw on one shared list, so the order of
 * instances, which settles ties, follows from how players are lent out and returned. Copying a
 * random payoff draws from the global seed, so the last cases pin down the number and order of
 * copies as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AI/Rules/CoordinationGraph.h"
#include "AI/Rules/RuleBase.h"
#include "AI/Rules/ValueRule.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "RuleTestSupport.h"

namespace {

using namespace RuleTest;

constexpr int32_t c_iPasser = 5;
constexpr int32_t c_iPassive = 7;

// A rule base whose rules the case adds.
class CTestRuleBase : public CRuleBase {
public:
    using Builder = std::function<void(CTestRuleBase&)>;
    // Without a builder nothing is built; the case adds its rules afterwards.
    CTestRuleBase() {}
    // The builder runs inside the constructor, after m_Builder is set. The virtual call reaches
    // this class's Build, as a constructor does not dispatch to classes derived further.
    explicit CTestRuleBase(Builder builder) : m_Builder(std::move(builder)) { Build(); }
    void Build() override {
        // Calling an empty std::function throws, so a base without a builder must skip it.
        if (m_Builder) m_Builder(*this);
    }

private:
    Builder m_Builder;
};

class RuleBaseTest : public RuleFixture {
protected:
    // Pass (agent, t1) under a condition on both, worth what value gives.
    std::shared_ptr<CValueRule> PassRule(CFunctionPayoff::Value value) {
        auto rule = std::make_shared<CValueRule>();
        rule->AddCondition(&always, agent, t1, true);
        rule->AddAction(&pass, agent, t1);
        // The payoff function receives the values in this order: agent, receiver, then direction
        // 0. Decide relies on the receiver being at index 1.
        rule->SetPayoff(std::make_shared<CFunctionPayoff>(std::move(value)), agent, t1, Dir(0));
        return rule;
    }
    // Reads the second action parameter, so it fits only instances in which the agent himself acts
    // and the action names a receiver, as PassRule writes them.
    static std::vector<int32_t> Receivers(const CInstRuleList& list) {
        std::vector<int32_t> receivers;
        for (const auto& instance : list)
            receivers.push_back(instance->GetActionFor(instance->GetAgent())->GetParameters()[1]->GetValue());
        return receivers;
    }

    // Rules keep the addresses of the query and the actions, so these must outlive every base
    // built from them. As fixture members they do, and the query's call count adds up over all
    // rules that use it.
    CFunctionQuery always{[](const std::vector<int32_t>&, int32_t) { return true; }};
    CRecordingAction pass{"Pass"};
    CRecordingAction move{"Move"};
};

TEST_F(RuleBaseTest, TeamMatesNeverPairAPlayerWithHimself) {
    CTestRuleBase base;
    base.AddRule(c_iPasser, PassRule([](const std::vector<int32_t>&, int32_t) { return 1.0f; }));
    // The pool turns as players are lent out and come back: each agent's
    // receivers start after him.
    const std::map<int32_t, std::vector<int32_t>> expected = {
        {0, {1, 2, 3, 4}}, {1, {2, 3, 4, 0}}, {2, {3, 4, 0, 1}}, {3, {4, 0, 1, 2}}, {4, {0, 1, 2, 3}}};
    // Agent 0 is lent out first, which leaves 1 2 3 4. Each receiver then goes out and comes back
    // at the end, so after four of them the list reads 1 2 3 4 again. Returning 0 gives 1 2 3 4 0,
    // and agent 1 finds 2 3 4 0.
    for (const auto& [a, receivers] : expected) {
        const CInstRuleList& list = base.GetRules(c_iPasser, a);
        EXPECT_EQ(Receivers(list), receivers) << a;
        for (const auto& instance : list) {
            const int32_t receiver = instance->GetActionFor(a)->GetParameters()[1]->GetValue();
            EXPECT_EQ(instance->GetAgent(), a);
            // The team-mate mask holds everyone the instance names, the agents mask only those who
            // act. Agent 0 passing to 3 has 0b1001 in the first and 0b0001 in the second.
            EXPECT_EQ(instance->GetTeamMateMask().GetBits(), (1u << a) | (1u << receiver));
            EXPECT_EQ(instance->GetAgentsMask().GetBits(), 1u << a);
            EXPECT_EQ(instance->GetConditions()[0]->GetParameters(), (CParameterList{Mate(a), Mate(receiver)}));
        }
    }
    for (int32_t role = 0; role < 10; ++role) {
        if (role == c_iPasser) continue;
        for (int32_t a = 0; a < 10; ++a) EXPECT_TRUE(base.GetRules(role, a).empty()) << role << " " << a;
    }
}

TEST_F(RuleBaseTest, TeamMateListIsBackInItsFirstOrderAfterEachRule) {
    // Taken before anything is built, as the order that must come back after each rule.
    const std::vector<int32_t> first = CParam_TeamMate::Values();
    std::vector<std::vector<int32_t>> after;
    int32_t threeMates = 0;
    // The builder runs while base is still being constructed, so it works through self and writes
    // to vectors declared earlier.
    CTestRuleBase base([&](CTestRuleBase& self) {
        self.AddRule(c_iPasser, PassRule([](const std::vector<int32_t>&, int32_t) { return 1.0f; }));
        after.push_back(CParam_TeamMate::Values());

        // Three team-mate variables with a direction between them.
        auto rule = std::make_shared<CValueRule>();
        // The direction sits between two team-mates so that the list must survive being lent at
        // different depths of the binding.
        rule->AddCondition(&always, t1, dir1, t2, true);
        rule->AddAction(&pass, agent, t1, t2);
        rule->SetPayoff(std::make_shared<CFunctionPayoff>([](const std::vector<int32_t>&, int32_t) { return 1.f; }));
        self.AddRule(c_iPassive, rule);
        after.push_back(CParam_TeamMate::Values());
        for (int32_t a = 0; a < 5; ++a)
            for (const auto& instance : self.GetRules(c_iPassive, a)) {
                // The action does not name the direction, yet each direction makes its own
                // instance: 60 ordered trios of players times 9 directions give 540.
                ++threeMates;
                const CParameterList& p = instance->GetActionFor(a)->GetParameters();
                EXPECT_NE(p[0]->GetValue(), p[1]->GetValue());
                EXPECT_NE(p[0]->GetValue(), p[2]->GetValue());
                EXPECT_NE(p[1]->GetValue(), p[2]->GetValue());
                // The direction adds no bit; only team-mates enter the mask.
                EXPECT_EQ(instance->GetTeamMateMask().GetBits(),
                          (1u << p[0]->GetValue()) | (1u << p[1]->GetValue()) | (1u << p[2]->GetValue()));
            }
    });
    // One lending round turns the list by one place, and five rounds bring it back. A rule that
    // left it turned would change the instance order of the rules after it.
    EXPECT_EQ(after, (std::vector<std::vector<int32_t>>{first, first}));
    EXPECT_EQ(threeMates, 5 * 4 * 9 * 3); // t1 first, then dir1, then t2, then the agent
}

TEST_F(RuleBaseTest, ApplicabilityNeedsTheTeamMatesAsNeighbours) {
    CTestRuleBase base;
    base.AddRule(c_iPasser, PassRule([](const std::vector<int32_t>&, int32_t) { return 1.0f; }));
    // The agent alone, and the agent with the constant team-mate 3.
    auto alone = std::make_shared<CValueRule>();
    alone->AddCondition(&always, agent, true);
    alone->AddAction(&move, agent);
    alone->SetPayoff(std::make_shared<CFunctionPayoff>([](const std::vector<int32_t>&, int32_t) { return 1.f; }));
    base.AddRule(c_iPasser, alone);
    auto withThree = std::make_shared<CValueRule>();
    // A constant multiplies nothing, so the rule still has one instance per agent, but player 3
    // enters every mask.
    withThree->AddCondition(&always, agent, Mate(3), true);
    withThree->AddAction(&move, agent);
    withThree->SetPayoff(std::make_shared<CFunctionPayoff>([](const std::vector<int32_t>&, int32_t) { return 1.f; }));
    base.AddRule(c_iPasser, withThree);

    auto activeOf = [&](int32_t player) {
        std::vector<bool> active;
        for (const auto& instance : base.GetRules(c_iPasser, player)) active.push_back(instance->IsActive());
        return active;
    };
    CCoordinationGraph graph;
    struct Case {
        const char* what;
        int32_t centre; // of the star; -1 no edges
        int32_t player;
        std::vector<bool> active; // the four passes, the agent alone, with player 3
    };
    // The player himself always counts as present, the others only if his row of the graph holds
    // them. That is why player 3 may use the rule naming player 3 even without edges, while player
    // 0 may not. In the star around 2, player 0 reaches only 2, the second of his receivers.
    const Case cases[] = {
        {"defending, player 0", -1, 0, {false, false, false, false, true, false}},
        {"defending, player 3", -1, 3, {false, false, false, false, true, true}},
        {"star around 0, player 0", 0, 0, {true, true, true, true, true, true}},
        {"star around 2, player 0", 2, 0, {false, true, false, false, true, false}}, // receivers 1, 2, 3, 4
        {"star around 2, player 1", 2, 1, {true, false, false, false, true, false}}, // receivers 2, 3, 4, 0
    };
    for (const Case& c : cases) {
        graph.Reset();
        for (int32_t i = 0; c.centre >= 0 && i < 5; ++i)
            if (i != c.centre) {
                graph.AddEdge(i, c.centre);
                graph.AddEdge(c.centre, i);
            }
        // All three rules share this query and have one condition each, so the calls must equal
        // the active instances: six for player 0 in his own star, one when he has no edges.
        always.Calls = 0;
        base.UpdateApplicability(0, c.player, c_iPasser, graph);
        const std::vector<bool> active = activeOf(c.player);
        EXPECT_EQ(active, c.active) << c.what;
        // Conditions are asked only once the mask test passes.
        EXPECT_EQ(always.Calls, static_cast<int>(std::count(active.begin(), active.end(), true))) << c.what;
    }
}

TEST_F(RuleBaseTest, ConditionsStopAtTheFirstThatFails) {
    CFunctionQuery never([](const std::vector<int32_t>&, int32_t) { return false; });
    CFunctionQuery later([](const std::vector<int32_t>&, int32_t) { return true; });
    auto rule = std::make_shared<CValueRule>();
    rule->AddCondition(&never, agent, true);
    rule->AddCondition(&later, agent, true);
    rule->AddAction(&move, agent);
    rule->SetPayoff(std::make_shared<CFunctionPayoff>([](const std::vector<int32_t>&, int32_t) { return 1.f; }));
    CTestRuleBase base;
    base.AddRule(c_iPassive, rule);
    CCoordinationGraph graph;
    base.UpdateApplicability(1, 2, c_iPassive, graph);
    EXPECT_FALSE(base.GetRules(c_iPassive, 2)[0]->IsActive());
    // Five instances were filed, one per player, but only player 2's list is updated, hence a
    // single call.
    EXPECT_EQ(never.Calls, 1);
    EXPECT_EQ(later.Calls, 0);
}

class BestActionTest : public RuleBaseTest {
protected:
    // Player 0's passes are worth payoffs[receiver]; all are applicable.
    std::shared_ptr<CAgentAction> Decide(const std::map<int32_t, float>& payoffs) {
        base = std::make_unique<CTestRuleBase>();
        // The payoff keeps a reference to the caller's map, so the map must live until the last
        // EvaluatePayoffs on this base. In return a case can change a value and evaluate again
        // without a rebuild.
        base->AddRule(c_iPasser, PassRule([&payoffs](const std::vector<int32_t>& v, int32_t team) {
                          // A team other than 0 shows that the number given to EvaluatePayoffs
                          // arrives here.
                          EXPECT_EQ(team, 1);
                          return payoffs.at(v[1]);
                      }));
        // The graph is not cleared between calls. Repeated edges only raise the edge count; the
        // rows, which applicability reads, stay the same.
        for (int32_t i = 1; i < 5; ++i) {
            graph.AddEdge(0, i);
            graph.AddEdge(i, 0);
        }
        base->UpdateApplicability(1, 0, c_iPasser, graph);
        base->EvaluatePayoffs(1, 0, c_iPasser);
        return base->GetBestAction(0, c_iPasser);
    }
    static int32_t ReceiverOf(const std::shared_ptr<CAgentAction>& action) {
        return action ? action->GetParameters()[1]->GetValue() : -1;
    }
    std::unique_ptr<CTestRuleBase> base;
    CCoordinationGraph graph;
};

TEST_F(BestActionTest, FirstStrictlyBestAboveZeroWins) {
    struct Case {
        const char* what;
        std::map<int32_t, float> payoffs; // by receiver; generation order 1, 2, 3, 4
        int32_t receiver; // -1: no action
    };
    // The best value starts at 0 and is replaced only by a greater one. With 5, 10, 6, 10 the
    // second instance takes the lead and the fourth, being equal, does not; values of 0 or less
    // never take it, so no action results.
    const Case cases[] = {
        {"highest", {{1, 5.f}, {2, 7.f}, {3, 6.f}, {4, 1.f}}, 2},
        {"tie: the first instance", {{1, 5.f}, {2, 10.f}, {3, 6.f}, {4, 10.f}}, 2},
        {"all equal", {{1, 3.f}, {2, 3.f}, {3, 3.f}, {4, 3.f}}, 1},
        {"just above 0", {{1, 0.f}, {2, -1.f}, {3, 0.0001f}, {4, 0.f}}, 3},
        {"nothing above 0", {{1, 0.f}, {2, -1.f}, {3, -0.5f}, {4, 0.f}}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(ReceiverOf(Decide(c.payoffs)), c.receiver) << c.what;
}

TEST_F(BestActionTest, InactiveInstancesKeepTheirValuesAndNeverWin) {
    std::map<int32_t, float> payoffs = {{1, 5.f}, {2, 7.f}, {3, 6.f}, {4, 1.f}};
    ASSERT_EQ(ReceiverOf(Decide(payoffs)), 2);
    // Player 2 leaves the neighbourhood: his instance is switched off and
    // not evaluated again.
    graph.Reset();
    // Edges from player 0 are enough, because only his own row decides what he may use.
    for (int32_t i : {1, 3, 4}) graph.AddEdge(0, i);
    // Worth 100, player 2 would win if his instance were still evaluated; it keeps the 7 of the
    // first round, and the pass to 3 wins with 8.
    payoffs[2] = 100.f;
    payoffs[3] = 8.f;
    base->UpdateApplicability(1, 0, c_iPasser, graph);
    base->EvaluatePayoffs(1, 0, c_iPasser);
    const CInstRuleList& list = base->GetRules(c_iPasser, 0);
    // Index 1 is the pass to player 2, as agent 0's receivers come in the order 1, 2, 3, 4.
    EXPECT_FALSE(list[1]->IsActive());
    EXPECT_EQ(list[1]->GetPayoff()->GetValue(), 7.f);
    EXPECT_EQ(ReceiverOf(base->GetBestAction(0, c_iPasser)), 3);
}

TEST_F(RuleBaseTest, ActionSlotsFollowTheSortedActions) {
    CRecordingAction zeta{"Zeta"};
    CRecordingAction alpha{"Alpha"};
    auto rule = std::make_shared<CValueRule>();
    rule->AddCondition(&always, agent, true);
    // Added in the reverse of the expected order, so the checks below fail if the rule merely
    // keeps the order of the calls.
    rule->AddAction(&pass, agent, Dir(1));
    rule->AddAction(&zeta, agent, Dir(0));
    rule->AddAction(&alpha, agent, Dir(0));
    // By key, then by class: the pass to direction 1 sorts last.
    const std::vector<std::shared_ptr<CAgentAction>>& actions = rule->GetActions();
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0]->GetAction(), &alpha);
    EXPECT_EQ(actions[1]->GetAction(), &zeta);
    EXPECT_EQ(actions[2]->GetAction(), &pass);
    rule->SetPayoff(std::make_shared<CFunctionPayoff>([](const std::vector<int32_t>&, int32_t) { return 1.f; }));

    // A rule filed under its agent in which someone else acts.
    auto other = std::make_shared<CValueRule>();
    other->AddCondition(&always, agent, t1, true);
    other->AddAction(&move, t1);
    other->SetPayoff(std::make_shared<CFunctionPayoff>([](const std::vector<int32_t>&, int32_t) { return 9.f; }));

    CTestRuleBase base;
    base.AddRule(c_iPassive, rule);
    base.AddRule(c_iPasser, other);
    // The later action of one agent takes the slot.
    const auto& instance = base.GetRules(c_iPassive, 4).at(0);
    EXPECT_EQ(instance->GetActionFor(4)->GetAction(), &pass);
    // The slot of a player who does not act is null, and so is the answer for a number past the
    // five players.
    EXPECT_EQ(instance->GetActionFor(3), nullptr);
    EXPECT_EQ(instance->GetActionFor(5), nullptr);

    // Player 1's own instances give him nothing to do, however much they
    // are worth: he keeps his skill.
    CCoordinationGraph graph;
    for (int32_t i = 0; i < 5; ++i) graph.AddEdge(1, i);
    base.UpdateApplicability(0, 1, c_iPasser, graph);
    base.EvaluatePayoffs(0, 1, c_iPasser);
    const CInstRuleList& list = base.GetRules(c_iPasser, 1);
    ASSERT_EQ(list.size(), 4u);
    // The first team-mate generated for player 1 is 2, so the acting bit is 2's and not his own.
    // The instance is active and worth 9, but his slot in it is empty, so his decision yields
    // null.
    EXPECT_EQ(list[0]->GetAgentsMask().GetBits(), 1u << 2);
    EXPECT_EQ(list[0]->GetPayoff()->GetValue(), 9.f);
    EXPECT_EQ(base.GetBestAction(1, c_iPasser), nullptr);
    EXPECT_EQ(list[0]->GetActionFor(2)->GetAction(), &move);
}

TEST_F(RuleBaseTest, UnfileableRulesAndCallsOutOfRangeAreRefused) {
    std::vector<std::string> reports;
    // The sink writes into a local vector, so it has to be removed before the case returns.
    SetGameAssertSink([](const char* text, void* c) { static_cast<std::vector<std::string>*>(c)->push_back(text); },
                      &reports);
    auto payoff = std::make_shared<CFunctionPayoff>([](const std::vector<int32_t>&, int32_t) { return 1.f; });
    // Rules are filed under the player bound to the agent variable. This one names only t1 and
    // therefore has no list to go to.
    auto noAgent = std::make_shared<CValueRule>();
    noAgent->AddCondition(&always, t1, true);
    noAgent->AddAction(&move, t1);
    noAgent->SetPayoff(payoff);
    auto bound = std::make_shared<CValueRule>();
    bound->AddCondition(&always, Mate(2), true);
    bound->AddAction(&move, Mate(2));
    bound->SetPayoff(payoff);
    // Instantiating a rule without variables works; what it lacks is an agent to be filed under,
    // so AddRule below files nothing.
    EXPECT_EQ(bound->Instantiate().size(), 1u); // its own single instance
    // A variable only the payoff names can never be bound.
    auto payoffOnly = std::make_shared<CValueRule>();
    payoffOnly->AddCondition(&always, agent, true);
    payoffOnly->AddAction(&move, agent);
    // Only variables met in conditions or actions get bound, so t1 stays open and no complete
    // instance comes about.
    payoffOnly->SetPayoff(payoff, t1);
    EXPECT_TRUE(payoffOnly->Instantiate().empty());
    auto good = std::make_shared<CValueRule>();
    good->AddCondition(&always, agent, true);
    good->AddAction(&move, agent);
    good->SetPayoff(payoff);

    CTestRuleBase base;
    base.AddRule(c_iPassive, noAgent);
    base.AddRule(c_iPassive, bound);
    base.AddRule(c_iPassive, payoffOnly);
    // Rules that cannot be filed are dropped silently; only a role outside 0 to 9 raises a report.
    EXPECT_TRUE(reports.empty());
    base.AddRule(10, good);
    base.AddRule(-1, good);
    EXPECT_EQ(reports.size(), 2u);
    for (int32_t role = 0; role < 10; ++role)
        for (int32_t a = 0; a < 10; ++a) EXPECT_TRUE(base.GetRules(role, a).empty()) << role << " " << a;

    // A decision for a player or role outside the lists is refused.
    CCoordinationGraph graph;
    // Lists can be read for ten agent numbers, but decisions are made only for players 0 to 4, so
    // 5 is refused. The three calls here bring the reports from two to five.
    base.UpdateApplicability(0, 5, c_iPassive, graph);
    base.EvaluatePayoffs(0, 1, -1);
    EXPECT_EQ(base.GetBestAction(-1, c_iPassive), nullptr);
    EXPECT_EQ(reports.size(), 5u);
    SetGameAssertSink(nullptr, nullptr);
}

// What a build leaves that peers must agree on.
struct SInstanceImage {
    int32_t Agent;
    uint16_t TeamMates, Agents;
    std::vector<int32_t> Action;
    // Kept as bits so that equality is exact: peers must agree on the payoff to the last bit, and
    // a float comparison would take 0 and -0 for the same.
    uint32_t PayoffBits;
    bool operator==(const SInstanceImage&) const = default;
};

class RuleBaseBuildTest : public RuleBaseTest {
protected:
    // A pass to any team-mate, a move in any direction and a wait, each
    // worth a random draw without parameters.
    std::unique_ptr<CTestRuleBase> Build(const std::shared_ptr<CCountingRandPayoff>& random) {
        return std::make_unique<CTestRuleBase>([&](CTestRuleBase& self) {
            auto passRule = std::make_shared<CValueRule>();
            passRule->AddCondition(&always, agent, t1, true);
            passRule->AddAction(&pass, agent, t1);
            // The same payoff object goes into all three rules, so its generator counts the draws
            // of the whole build.
            passRule->SetPayoff(random);
            self.AddRule(c_iPasser, passRule);
            auto moveRule = std::make_shared<CValueRule>();
            moveRule->AddCondition(&always, agent, dir1, true);
            moveRule->AddAction(&move, agent, dir1);
            moveRule->SetPayoff(random);
            self.AddRule(c_iPassive, moveRule);
            auto waitRule = std::make_shared<CValueRule>();
            waitRule->AddCondition(&always, agent, true);
            waitRule->AddAction(&move, agent);
            waitRule->SetPayoff(random);
            self.AddRule(c_iPassive, waitRule);
        });
    }
    static std::vector<SInstanceImage> Image(const CRuleBase& base) {
        // Roles, then agents, then list order: two images are equal only if the instances were
        // also filed in the same order.
        std::vector<SInstanceImage> image;
        for (int32_t role = 0; role < 10; ++role)
            for (int32_t a = 0; a < 10; ++a)
                for (const auto& instance : base.GetRules(role, a))
                    image.push_back({instance->GetAgent(), instance->GetTeamMateMask().GetBits(),
                                     instance->GetAgentsMask().GetBits(),
                                     ValuesOf(instance->GetActionFor(a)->GetParameters()),
                                     std::bit_cast<uint32_t>(instance->GetPayoff()->GetValue())});
        return image;
    }
};

TEST_F(RuleBaseBuildTest, BuildsDrawAsTheExpansionCopiesPayoffs) {
    auto random = std::make_shared<CCountingRandPayoff>(0.0f, 50.0f);
    RndSeed = 77;
    const std::unique_ptr<CTestRuleBase> base = Build(random);
    // Per rule: its payoff term, the expansion's first copy, one copy per
    // node of the binding tree and one per instance filed.
    const int pass = 1 + 1 + (5 + 20) + 20;
    const int moves = 1 + 1 + (5 + 45) + 45;
    const int wait = 1 + 1 + 5 + 5;
    EXPECT_EQ(random->Generator.Draws, pass + moves + wait);
    // Counts the same draws from the seed's side; a draw taken outside the payoff would make the
    // two counts differ.
    EXPECT_EQ(DrawsBetween(77, RndSeed), pass + moves + wait);
    EXPECT_EQ(Image(*base).size(), 20u + 45u + 5u);

    // The whole binding tree is copied before the first instance is filed:
    // the pass rule's instances hold draws 28 to 47, in generation order.
    std::vector<uint32_t> held, expected;
    for (int32_t a = 0; a < 5; ++a)
        for (const auto& instance : base->GetRules(c_iPasser, a))
            held.push_back(std::bit_cast<uint32_t>(instance->GetPayoff()->GetValue()));
    for (int i = 0; i < 20; ++i) {
        // The first 27 draws go to the term, the first copy and the 25 nodes, so instance i holds
        // the draw after 27 + i. This overwrites the seed, so the count from the seed has to be
        // checked earlier.
        RndSeed = RandomDraws::SeedAfterDraws(77, 27 + i);
        expected.push_back(std::bit_cast<uint32_t>(QvRndFloatRange(0.0f, 50.0f)));
    }
    EXPECT_EQ(held, expected);
}

TEST_F(RuleBaseBuildTest, TwoBuildsFromOneSeedAgree) {
    auto random = std::make_shared<CCountingRandPayoff>(0.0f, 50.0f);
    RndSeed = 4242;
    // The temporary base lives until the end of the statement; the image holds plain values and
    // stays valid after it.
    const std::vector<SInstanceImage> first = Image(*Build(random));
    const uint32_t firstSeed = RndSeed;
    RndSeed = 4242;
    const std::vector<SInstanceImage> second = Image(*Build(random));
    // Equal seeds at the end mean that both builds also drew equally often, so whatever draws next
    // stays in step.
    EXPECT_EQ(RndSeed, firstSeed);
    EXPECT_TRUE(first == second);

    RndSeed = 4243;
    const std::vector<SInstanceImage> other = Image(*Build(random));
    EXPECT_FALSE(first == other); // the payoffs do come from the sequence
}

} // namespace
