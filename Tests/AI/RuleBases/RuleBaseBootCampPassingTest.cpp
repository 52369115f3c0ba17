// The boot camp's passing rules: what the build files and how much it
// draws, and the passer's choice between a requested pass and a random one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AI/Actions/AIActions.h"
#include "AI/Queries/QueryTestSupport.h"
#include "AI/RuleBases/RuleBaseBootCampPassing.h"
#include "AI/RuleBases/RuleRowTestSupport.h"
#include "AI/Rules/AIAction.h"
#include "AI/Rules/ContextQuery.h"
#include "AI/Rules/CoordinationGraph.h"
#include "AI/Rules/PayoffFunction.h"
#include "AI/Skills/TeamPlayer.h"

namespace {

using RandomDraws::DrawsBetween;

using RuleRows::SRuleRow;

// clang-format off
const SRuleRow c_Rules[] = {
    {1, eRole_GoalKeeper,  &CGKTendGoal::GetInstance(),                0, "ConstPayoff(100.000)",  5},
    {2, eRole_Interceptor, &CInterceptBall::GetInstance(),             0, "ConstPayoff(100.000)",  5},
    {3, eRole_Passer,      &CMakeLeadingPassToTeamMate::GetInstance(), 2, "RandPayoff",           20},
    {4, eRole_Passer,      &CMakeLeadingPassToTeamMate::GetInstance(), 1, "ConstPayoff(100.000)", 20},
    {5, eRole_Receiver,    &CMoveToStrategicPosition::GetInstance(),   1, "ConstPayoff(0.000)",    5},
    {6, eRole_Passive,     &CMoveToStrategicPosition::GetInstance(),   0, "ConstPayoff(0.000)",    5},
};
// clang-format on

int32_t RuleOf(int32_t role, int32_t agent, const CInstRule& rule) {
    // Rules 3 and 4 share both role and action, so role and action alone do not identify a row of
    // the table.
    return RuleRows::RuleOf(c_Rules, role, agent, rule);
}

class BootCampPassingBuild : public ::testing::Test {
protected:
    void SetUp() override { CreateParameterInstances(); }
};

// Four of the rules vary only by agent and file 5 instances each. Rules 3 and 4 also bind a
// team-mate other than the agent, 5 x 4 = 20 each, so 4 x 5 + 2 x 20 = 60.
TEST_F(BootCampPassingBuild, FilesSixtyInstancesTwentyForEachPassingRule) {
    const CRuleBaseBootCampPassing rules;
    EXPECT_EQ(rules.GetName(), "NOT NAMED!");
    RuleRows::CheckInstances(c_Rules, rules, 60, [](int32_t no, int32_t agent, const CInstRule& rule) {
        const std::string payoff = rule.GetPayoff()->GetFunction()->GetName();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the table may give just the beginning of a payoff's name. Rules count from 1 and
        // the table from 0, hence no - 1.
        EXPECT_EQ(payoff.rfind(c_Rules[no - 1].Payoff, 0), 0u) << "rule " << no << ": " << payoff;
        EXPECT_TRUE(rule.GetPayoff()->GetParameters().empty()) << "rule " << no;
        if (no == 3 || no == 4) {
            // The pass goes from the agent to another player.
            const CParameterList& pass = rule.GetActionFor(agent)->GetParameters();
            // A failed ASSERT returns from this lambda only, which is enough to keep the two index
            // accesses below within bounds.
            ASSERT_EQ(pass.size(), 2u);
            EXPECT_EQ(pass[0]->GetValue(), agent);
            EXPECT_NE(pass[1]->GetValue(), agent);
        }
        if (no == 3) {
            // Two seconds of possession, as a TeamMate constant.
            const CParameterList& held = rule.GetConditions()[1]->GetParameters();
            ASSERT_EQ(held.size(), 1u);
            EXPECT_EQ(held[0]->GetValue(), 2);
            EXPECT_FALSE(rule.GetConditions()[0]->GetExpected());
        }
    });
}

// RndSeed is the generator's running state as well as its seed, so it has to be set back before
// the second build. Each copy of rule 3's payoff costs a draw, so a change in how the expansion
// copies rules moves the total away from 47 and shifts every later draw.
TEST_F(BootCampPassingBuild, TwoBuildsFromOneSeedDrawAlikeAndOnlyForTheRandomPayoff) {
    RndSeed = 2024;
    const auto first = std::make_unique<CRuleBaseBootCampPassing>();
    const uint32_t afterFirst = RndSeed;
    RndSeed = 2024;
    const auto second = std::make_unique<CRuleBaseBootCampPassing>();
    EXPECT_EQ(RndSeed, afterFirst);
    // Rule 3's parameterless random payoff draws once as written, once for the
    // copy the expansion starts from, once for each of the five bindings of
    // t1, once for each of their four agents and once for each of the twenty
    // instances filed.
    EXPECT_EQ(DrawsBetween(2024, afterFirst), 1 + 1 + 5 + 20 + 20);
    // Every copy drew its own value, all within 0 .. 50.
    for (int32_t agent = 0; agent < 5; ++agent)
        for (const auto& rule : first->GetRules(eRole_Passer, agent)) {
            // The passer's list also holds rule 4, whose constant 100 would break the upper bound
            // below.
            if (RuleOf(eRole_Passer, agent, *rule) != 3) continue;
            EXPECT_GE(rule->GetPayoff()->GetValue(), 0.0f);
            EXPECT_LE(rule->GetPayoff()->GetValue(), 50.0f);
        }
}

// One team's decisions by the passing rules with every team-mate a neighbour.
class BootCampPassingDecisions : public QueryTest::QueryFixture {
protected:
    void SetUp() override {
        QueryFixture::SetUp();
        // The mask is static, so the lambda below can read it without a capture, but it also
        // outlives each test and must be cleared here.
        s_Requesting = 0;
        QueryNeighbours.IsPlayerRequestingAPass = [](int32_t team, int32_t p) {
            // Bit p stands for player p of team 0: with the mask 1 << 4, shifting by 4 leaves 1
            // and shifting by 3 leaves 2, whose lowest bit is 0.
            return team == 0 && ((s_Requesting >> p) & 1u) != 0;
        };
        for (unsigned i = 0; i < 5; ++i)
            for (unsigned j = 0; j < 5; ++j)
                if (i != j) m_Graph.AddEdge(i, j);
        m_pRules = std::make_unique<CRuleBaseBootCampPassing>();
        // The user is player 4; his team-mates play by the rules.
        MultiHumanControl.SetIsControlled(0, 4, true);
        GiveBall(0, 2);
    }
    // The hook and the control flag are global, so both are undone before the base fixture takes
    // down its own part.
    void TearDown() override {
        QueryNeighbours.IsPlayerRequestingAPass = nullptr;
        MultiHumanControl.SetIsControlled(0, 4, false);
        QueryFixture::TearDown();
    }
    // The order matters: applicability marks the instances that may act, the payoffs are then
    // valued, and the best is picked from those. The flags and values stay on the rules
    // afterwards, so a test can inspect them after the call.
    std::string Decide(int32_t player, int32_t role) {
        m_pRules->UpdateApplicability(0, player, role, m_Graph);
        m_pRules->EvaluatePayoffs(0, player, role);
        const auto best = m_pRules->GetBestAction(player, role);
        if (!best) return "none";
        std::string out;
        best->Print(out);
        return out;
    }
    static inline uint32_t s_Requesting = 0;
    CCoordinationGraph m_Graph;
    std::unique_ptr<CRuleBaseBootCampPassing> m_pRules;
};

// Rule 4 pays a constant 100 and rule 3 at most 50, so the result cannot depend on the seed.
TEST_F(BootCampPassingDecisions, ARequestedPassBeatsEveryRandomOne) {
    // 100 frames is the shortest possession at which rule 3 applies, so both passing rules compete
    // here.
    BallPossession.m_iNumFramesBallCurrentlyInPossession = 100;
    s_Requesting = 1u << 4;
    for (uint32_t seed : {1u, 77u, 4096u, 123456u}) {
        RndSeed = seed;
        // The leading pass prints as PassBall with passer and receiver only.
        EXPECT_EQ(Decide(2, eRole_Passer), "PassBall(2, 4)") << "seed " << seed;
        // The random ones applied too, each worth at most 50, and drew once each.
        int32_t random = 0;
        for (const auto& rule : m_pRules->GetRules(eRole_Passer, 2)) {
            if (!rule->IsActive() || RuleOf(eRole_Passer, 2, *rule) != 3) continue;
            ++random;
            EXPECT_LE(rule->GetPayoff()->GetValue(), 50.0f);
        }
        // Of the passer's four team-mates the user, player 4, is ruled out by rule 3's negated
        // first condition.
        EXPECT_EQ(random, 3) << "the computer team-mates 0, 1 and 3";
        // Three draws for three active instances: neither rule 4 nor the inactive instance for
        // player 4 takes one.
        EXPECT_EQ(DrawsBetween(seed, RndSeed), 3);
    }
}

TEST_F(BootCampPassingDecisions, UnaskedTheBallGoesOnlyAfterTwoSecondsAndOnlyToAComputerMate) {
    // The cases sit on both sides of the limit: 99 frames is still too short and 100 is enough.
    const struct {
        int32_t Frames;
        bool Passes;
    } cases[] = {{0, false}, {99, false}, {100, true}, {400, true}};
    for (const auto& c : cases) {
        BallPossession.m_iNumFramesBallCurrentlyInPossession = c.Frames;
        for (uint32_t seed : {5u, 6u, 7u, 8u, 9u}) {
            RndSeed = seed;
            const std::string choice = Decide(2, eRole_Passer);
            // The passer has no fallback rule here, so when neither passing rule applies there is
            // no action at all.
            if (!c.Passes) {
                EXPECT_EQ(choice, "none") << c.Frames;
                continue;
            }
            // Which of the three mates wins depends on the draws, so only the passer and the
            // absence of player 4 are checked.
            EXPECT_EQ(choice.rfind("PassBall(2, ", 0), 0u) << choice;
            EXPECT_EQ(choice.find("4)"), std::string::npos) << "never to the user unasked: " << choice;
        }
    }
}

// Rule 5 is the only one of these four with a condition; the others have none and apply in any
// state of play.
TEST_F(BootCampPassingDecisions, OnlyTheReceiverRuleNeedsPlay) {
    const struct {
        int32_t Player;
        int32_t Role;
        const char* InPlay;
        const char* OutOfPlay;
    } cases[] = {
        {0, eRole_GoalKeeper, "TendGoal(0)", "TendGoal(0)"},
        {1, eRole_Interceptor, "InterceptBall(1)", "InterceptBall(1)"},
        {3, eRole_Receiver, "MoveToStratPos(3)", "none"},
        {1, eRole_Passive, "MoveToStratPos(1)", "MoveToStratPos(1)"},
    };
    for (const auto& c : cases) {
        // Set on each pass, since the previous case leaves the state at kick-off.
        GamePlayState.SetState(eGamePlay_InPlay);
        // The receiver and passive rules pay 0, so this also shows that an applicable action worth
        // nothing is still chosen over none.
        EXPECT_EQ(Decide(c.Player, c.Role), c.InPlay);
        GamePlayState.SetState(eGamePlay_KickOff);
        EXPECT_EQ(Decide(c.Player, c.Role), c.OutOfPlay);
    }
}

} // namespace
