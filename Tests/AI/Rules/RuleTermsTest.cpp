/*
 * Tests the three kinds of term a rule is made of: an action with its packed key, a condition with
 * its expected answer and a payoff that keeps its last value. Each test builds terms from the
 * fixture's variables and constants, binds variables by name and reads back the list, key or
 * value. Parameters are shared table entries compared by pointer, and the fixture creates the
 * tables before each test and destroys them after it, so no parameter pointer may be kept from one
 * test to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AI/Rules/RuleTerms.h"
#include "RuleTestSupport.h"

namespace {

using namespace RuleTest;

class RuleTermsTest : public RuleFixture {
protected:
    CRecordingAction action{"Recording"};
};

TEST_F(RuleTermsTest, ActionKeyPacksFourBitsPerParameter) {
    struct Case {
        CParameterList parameters;
        int32_t key, agent;
    };
    // The first parameter takes the top four bits and unused positions stay 0, so Mate(3), Dir(7)
    // gives 0x3700. Mate(0) alone gives 0x0000, so a zero key does not mean an empty term.
    const Case cases[] = {
        {{Mate(2), Mate(4), Dir(8)}, 0x2480, 2},
        {{Mate(2), t1, Dir(8)}, 0x2F80, 2}, // an unbound parameter gives 15
        {{agent}, 0xF000, -1},
        {{Mate(0)}, 0x0000, 0},
        {{Mate(3), Dir(7)}, 0x3700, 3},
    };
    for (const Case& c : cases) {
        const CAgentAction term(&action, c.parameters);
        EXPECT_EQ(term.GetKey(), c.key) << std::hex << c.key;
        EXPECT_EQ(term.GetAgent(), c.agent) << std::hex << c.key;
    }
}

TEST_F(RuleTermsTest, ActionBindingCompletesTheKeyAndTheAgent) {
    CAgentAction term(&action, {agent, t1, Dir(8)});
    EXPECT_EQ(term.Bind("agent", 2), 0); // t1 still free
    EXPECT_EQ(term.GetKey(), 0x2F80);
    // The key changes with each binding, but the agent is settled only by the binding that
    // completes the list. At construction it is read from the first parameter even when a later
    // one is free, as in the 0x2F80 case above.
    EXPECT_EQ(term.GetAgent(), -1);
    EXPECT_EQ(term.Bind("t1", 4), 2);
    EXPECT_EQ(term.GetKey(), 0x2480);
    EXPECT_EQ(term.GetAgent(), 2);
    EXPECT_TRUE(term.AreAllBound());

    term.Execute(1);
    ASSERT_EQ(action.Executions.size(), 1u);
    EXPECT_EQ(action.Executions[0].Team, 1);
    EXPECT_EQ(action.Executions[0].Values, (std::vector<int32_t>{2, 4, 8}));
}

TEST_F(RuleTermsTest, BindingReplacesOnlyUnboundParametersOfTheName) {
    CFunctionQuery query([](const std::vector<int32_t>&, int32_t) { return true; });
    CContextBlock condition(&query, {agent, t1}, true);
    EXPECT_EQ(condition.FirstUnbound(), agent);

    condition.Bind("t1", 3);
    EXPECT_EQ(condition.GetParameters(), (CParameterList{agent, Mate(3)}));
    condition.Bind("nobody", 1); // a name that does not occur
    condition.Bind("t1", 1); // the position is bound already
    EXPECT_EQ(condition.GetParameters(), (CParameterList{agent, Mate(3)}));
    EXPECT_FALSE(condition.AreAllBound());
    EXPECT_EQ(condition.FirstUnbound(), agent);

    // Each variable becomes a constant of its own kind.
    CContextBlock mixed(&query, {agent, dir1, agent}, true);
    mixed.Bind("dir1", 8);
    // The name occurs twice in the list, and one call replaces both places.
    mixed.Bind("agent", 2);
    EXPECT_EQ(mixed.GetParameters(), (CParameterList{Mate(2), Dir(8), Mate(2)}));
    EXPECT_TRUE(mixed.AreAllBound());
    EXPECT_EQ(mixed.FirstUnbound(), nullptr);

    // A value without a constant of the kind leaves the variable in place.
    CContextBlock outside(&query, {t1}, true);
    outside.Bind("t1", 7);
    EXPECT_EQ(outside.GetParameters(), (CParameterList{t1}));
}

TEST_F(RuleTermsTest, ConditionHoldsWhenTheAnswerIsTheExpectedOne) {
    struct Case {
        bool answer, expected, holds;
    };
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, true}};
    for (const Case& c : cases) {
        // Starts at -1, which is neither team, so the check after Evaluate also proves that the
        // query was really asked.
        int32_t askedTeam = -1;
        CFunctionQuery query([&](const std::vector<int32_t>& values, int32_t team) {
            askedTeam = team;
            EXPECT_EQ(values, (std::vector<int32_t>{4}));
            return c.answer;
        });
        const CContextBlock condition(&query, {Mate(4)}, c.expected);
        EXPECT_EQ(condition.Evaluate(1), c.holds) << c.answer << " " << c.expected;
        EXPECT_EQ(askedTeam, 1);
    }
}

TEST_F(RuleTermsTest, ParameterlessPayoffsAreEvaluatedOnConstructionAndCopy) {
    auto constant = std::make_shared<CFunctionPayoff>(
        [](const std::vector<int32_t>&, int32_t team) { return 100.0f + static_cast<float>(team); });
    CPayoff fixed(constant, {});
    EXPECT_EQ(fixed.GetValue(), 100.0f); // for team 0
    EXPECT_EQ(constant->Calls, 1);
    EXPECT_EQ(fixed.Evaluate(1), 101.0f);
    EXPECT_EQ(fixed.GetValue(), 101.0f);

    CPayoff withParameters(constant, {agent});
    EXPECT_EQ(withParameters.GetValue(), 0.0f);
    const CPayoff copyWithParameters(withParameters);
    EXPECT_EQ(copyWithParameters.GetValue(), 0.0f);
    // The two calls are the construction of fixed and its Evaluate(1). A term with parameters adds
    // none, neither when built nor when copied, and its value stays 0.
    EXPECT_EQ(constant->Calls, 2);
    EXPECT_FALSE(withParameters.AreAllBound());
    withParameters.Bind("agent", 3);
    EXPECT_TRUE(withParameters.AreAllBound());
    EXPECT_EQ(copyWithParameters.GetParameters(), (CParameterList{agent})); // the copy has its own list

    // A random function draws once for the term and once for each copy.
    auto random = std::make_shared<CCountingRandPayoff>(0.0f, 50.0f);
    RndSeed = 1234;
    CPayoff drawn(random, {});
    const CPayoff copy(drawn);
    EXPECT_EQ(random->Generator.Draws, 2);
    // The first count covers this payoff's draws, the second the steps the engine's seed has made
    // since 1234. Both being 2 shows that nothing else drew in between.
    EXPECT_EQ(DrawsBetween(1234, RndSeed), 2);
    EXPECT_NE(drawn.GetValue(), copy.GetValue());
    EXPECT_EQ(drawn.GetFunction(), copy.GetFunction()); // the function is shared
}

} // namespace
