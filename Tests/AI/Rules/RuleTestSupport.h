#pragma once
// Small kinds of query, action and payoff for driving the rule engine, the
// parameter tables set up around each case, and a count of the engine
// generator's draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AI/Rules/AIAction.h"
#include "AI/Rules/ContextQuery.h"
#include "AI/Rules/Parameter.h"
#include "AI/Rules/PayoffFunction.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "TestSupport/RandomDraws.h"

namespace RuleTest {

// The parameters' values in order (-1 for an unbound one).
inline std::vector<int32_t> ValuesOf(const CParameterList& parameters) {
    std::vector<int32_t> values;
    for (const CParameter* parameter : parameters) values.push_back(parameter->GetValue());
    return values;
}

using RandomDraws::DrawsBetween;

// The engine's range draw, counted.
struct SCountingGenerator {
    int Draws = 0;
    float FloatRange(float min, float max) {
        ++Draws;
        return QvRndFloatRange(min, max);
    }
};

// Answers from a function of the parameters' values.
class CFunctionQuery : public IContextQuery {
public:
    using Answer = std::function<bool(const std::vector<int32_t>&, int32_t team)>;
    explicit CFunctionQuery(Answer answer) : m_Answer(std::move(answer)) {}
    bool Evaluate(const CParameterList& parameters, int32_t team) override {
        ++Calls;
        return m_Answer(ValuesOf(parameters), team);
    }
    std::string GetName() const override { return "FunctionQuery"; }
    int Calls = 0;

private:
    Answer m_Answer;
};

// Records each execution's team and parameter values.
class CRecordingAction : public IAction {
public:
    explicit CRecordingAction(const std::string& name) : m_Name(name) {}
    void Execute(const CParameterList& parameters, int32_t team) override {
        Executions.push_back({team, ValuesOf(parameters)});
    }
    const std::string& GetName() const override { return m_Name; }
    std::string GetShortName() const override { return m_Name; }
    struct SExecution {
        int32_t Team;
        std::vector<int32_t> Values;
    };
    std::vector<SExecution> Executions;

private:
    std::string m_Name;
};

// A payoff computed from the parameters' values and the team.
class CFunctionPayoff : public ICGPayoffFunction {
public:
    using Value = std::function<float(const std::vector<int32_t>&, int32_t team)>;
    explicit CFunctionPayoff(Value value) : m_Value(std::move(value)) {}
    float GetPayoff(const CParameterList& parameters, int32_t team) override {
        ++Calls;
        return m_Value(ValuesOf(parameters), team);
    }
    std::string GetName() const override { return "FunctionPayoff"; }
    int Calls = 0;

private:
    Value m_Value;
};

// One range draw of the engine's sequence per call, counted.
class CCountingRandPayoff : public ICGPayoffFunction {
public:
    CCountingRandPayoff(float min, float max) : m_fMin(min), m_fMax(max) {}
    float GetPayoff(const CParameterList&, int32_t) override { return Generator.FloatRange(m_fMin, m_fMax); }
    std::string GetName() const override { return "CountingRandPayoff"; }
    SCountingGenerator Generator;

private:
    float m_fMin, m_fMax;
};

// The kinds' tables for one case; the TeamMate list is left in its first
// order whatever the case did to it.
class ParameterFixture : public ::testing::Test {
protected:
    void SetUp() override { CreateParameterInstances(); }
    void TearDown() override {
        // Moving each value to the end in turn leaves 0, 1, 2, 3, 4.
        CParameter* mate = CParam_TeamMate::GetConstant(0);
        for (int32_t v = 0; v < 5; ++v) {
            mate->Withdraw(v);
            mate->Restore(v);
        }
        DestroyParameterInstances();
    }
};

// With the variables the rules are written with.
class RuleFixture : public ParameterFixture {
protected:
    void SetUp() override {
        ParameterFixture::SetUp();
        agent = CParam_TeamMate::GetVariable("agent");
        t1 = CParam_TeamMate::GetVariable("t1");
        t2 = CParam_TeamMate::GetVariable("t2");
        dir1 = CParam_Direction::GetVariable("dir1");
    }
    static CParameter* Mate(int32_t v) { return CParam_TeamMate::GetConstant(v); }
    static CParameter* Dir(int32_t v) { return CParam_Direction::GetConstant(v); }

    CParameter* agent = nullptr;
    CParameter* t1 = nullptr;
    CParameter* t2 = nullptr;
    CParameter* dir1 = nullptr;
};

} // namespace RuleTest
