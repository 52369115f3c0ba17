#pragma once
// The three kinds of term a rule is made of: a condition (a query with its
// arguments and the answer it must give), an action (an AI action with its
// arguments) and a payoff (a payoff function with its arguments). A term
// pairs one shared object with an ordered list of parameters; copying a term
// copies the list, never the parameters, which their kinds own.
#include <cstdint>
#include <memory>
#include <string>

#include "AI/Rules/Parameter.h"

class IAction;
class IContextQuery;
class ICGPayoffFunction;

class CContextBlock {
public:
    CContextBlock(IContextQuery* query, const CParameterList& parameters, bool expected);

    // Each unbound parameter of that name becomes its kind's constant of value.
    void Bind(const std::string& name, int32_t value);
    bool AreAllBound() const;
    CParameter* FirstUnbound() const;
    void Print(std::string& out) const;

    // The query's answer equals the expected one.
    bool Evaluate(int32_t team) const;

    IContextQuery* GetQuery() const { return m_pQuery; }
    const CParameterList& GetParameters() const { return m_Parameters; }
    bool GetExpected() const { return m_bExpected; }

private:
    IContextQuery* m_pQuery;
    CParameterList m_Parameters;
    bool m_bExpected;
};

class CAgentAction {
public:
    // The first parameter is the acting player.
    CAgentAction(IAction* action, const CParameterList& parameters);

    // Binds as a condition does; once every parameter is bound the agent is
    // the first one's value and is returned, else 0.
    int32_t Bind(const std::string& name, int32_t value);
    bool AreAllBound() const;
    CParameter* FirstUnbound() const;
    void Print(std::string& out) const;

    void Execute(int32_t team) const;

    IAction* GetAction() const { return m_pAction; }
    const CParameterList& GetParameters() const { return m_Parameters; }
    // The parameters' values four bits each from bit 12 down; an unbound
    // one gives 15.
    int32_t GetKey() const { return m_iKey; }
    // -1 while the first parameter is a variable.
    int32_t GetAgent() const { return m_iAgent; }

private:
    void ComputeKey();

    IAction* m_pAction;
    CParameterList m_Parameters;
    int32_t m_iKey;
    int32_t m_iAgent;
};

class CPayoff {
public:
    // Without parameters the function is evaluated at once for team 0, and
    // so is every copy: a random function draws each time.
    CPayoff(std::shared_ptr<ICGPayoffFunction> function, const CParameterList& parameters);
    CPayoff(const CPayoff& other);
    CPayoff& operator=(const CPayoff&) = delete;

    void Bind(const std::string& name, int32_t value);
    bool AreAllBound() const;
    void Print(std::string& out) const;

    // Recomputes and keeps the value.
    float Evaluate(int32_t team);
    float GetValue() const { return m_fValue; }

    const std::shared_ptr<ICGPayoffFunction>& GetFunction() const { return m_pFunction; }
    const CParameterList& GetParameters() const { return m_Parameters; }

private:
    std::shared_ptr<ICGPayoffFunction> m_pFunction;
    CParameterList m_Parameters;
    float m_fValue;
};
