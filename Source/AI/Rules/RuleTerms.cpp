/*
 * Implements the three kinds of rule term, conditions, actions and payoffs, which pair a query,
 * action or function object with a parameter list of their own. Binding replaces a named variable
 * in that list by the kind's constant and leaves the shared variable object untouched, so terms
 * are bound independently. To do its work, a term passes its list and the team to its object.
 */
#include "AI/Rules/RuleTerms.h"

#include <utility>

#include "AI/Rules/AIAction.h"
#include "AI/Rules/ContextQuery.h"
#include "AI/Rules/PayoffFunction.h"

namespace {

// A value without a constant of the parameter's kind leaves the variable in
// place rather than a null entry.
void BindParameters(CParameterList& parameters, const std::string& name, int32_t value) {
    // The loop runs on to the end, as a name may occur more than once: (agent, mate, agent) with
    // agent bound to 2 becomes (2, mate, 2). The reference lets the assignment change the list
    // itself.
    for (CParameter*& parameter : parameters) {
        if (parameter->IsBound() || parameter->GetName() != name) continue;
        if (CParameter* constant = parameter->GetInstance(value)) parameter = constant;
    }
}

CParameter* FirstUnboundOf(const CParameterList& parameters) {
    for (CParameter* parameter : parameters)
        if (!parameter->IsBound()) return parameter;
    // Also the answer for an empty list, so a term without parameters counts as bound.
    return nullptr;
}

void PrintTerm(std::string& out, const std::string& name, const CParameterList& parameters) {
    out += name;
    out += '(';
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) out += ", ";
        out += parameters[i]->IsBound() ? parameters[i]->ToString() : parameters[i]->GetName();
    }
    out += ')';
}

} // namespace

// ---------------------------------------------------------------------------

CContextBlock::CContextBlock(IContextQuery* query, const CParameterList& parameters, bool expected)
    : m_pQuery(query), m_Parameters(parameters), m_bExpected(expected) {}

void CContextBlock::Bind(const std::string& name, int32_t value) { BindParameters(m_Parameters, name, value); }

bool CContextBlock::AreAllBound() const { return FirstUnboundOf(m_Parameters) == nullptr; }

CParameter* CContextBlock::FirstUnbound() const { return FirstUnboundOf(m_Parameters); }

void CContextBlock::Print(std::string& out) const {
    if (!m_bExpected) out += "not ";
    PrintTerm(out, m_pQuery->GetName(), m_Parameters);
}

// A condition printed with "not" has m_bExpected false and holds when the query answers false.
bool CContextBlock::Evaluate(int32_t team) const { return m_pQuery->Evaluate(m_Parameters, team) == m_bExpected; }

// ---------------------------------------------------------------------------

CAgentAction::CAgentAction(IAction* action, const CParameterList& parameters)
    : m_pAction(action), m_Parameters(parameters), m_iKey(0),
      m_iAgent(parameters.empty() ? -1 : parameters.front()->GetValue()) {
    ComputeKey();
}

int32_t CAgentAction::Bind(const std::string& name, int32_t value) {
    BindParameters(m_Parameters, name, value);
    ComputeKey();
    // Until the whole list is bound, the result is 0 and m_iAgent keeps its old value. Player 0
    // also yields 0, so AreAllBound is what tells the two apart.
    if (m_Parameters.empty() || !AreAllBound()) return 0;
    m_iAgent = m_Parameters.front()->GetValue();
    return m_iAgent;
}

bool CAgentAction::AreAllBound() const { return FirstUnboundOf(m_Parameters) == nullptr; }

CParameter* CAgentAction::FirstUnbound() const { return FirstUnboundOf(m_Parameters); }

void CAgentAction::Print(std::string& out) const { PrintTerm(out, m_pAction->GetShortName(), m_Parameters); }

void CAgentAction::Execute(int32_t team) const { m_pAction->Execute(m_Parameters, team); }

void CAgentAction::ComputeKey() {
    // Four bits for each of the first three parameters; a fourth has no room.
    m_iKey = 0;
    int32_t shift = 12;
    for (CParameter* parameter : m_Parameters) {
        if (shift < 4) break;
        // Values 2, 5 and 1 give 0x2000 + 0x0500 + 0x0010 = 0x2510; the lowest four bits stay 0.
        // An unbound -1 is masked to 15.
        m_iKey += (parameter->GetValue() & 15) << shift;
        shift -= 4;
    }
}

// ---------------------------------------------------------------------------

CPayoff::CPayoff(std::shared_ptr<ICGPayoffFunction> function, const CParameterList& parameters)
    : m_pFunction(std::move(function)), m_Parameters(parameters), m_fValue(0.0f) {
    // A function without parameters gets its value here, with team 0, so the term has a payoff
    // before any Evaluate.
    if (m_Parameters.empty()) m_fValue = m_pFunction->GetPayoff(m_Parameters, 0);
}

CPayoff::CPayoff(const CPayoff& other)
    : m_pFunction(other.m_pFunction), m_Parameters(other.m_Parameters), m_fValue(0.0f) {
    // The other term's cached value is not carried over: it is computed anew for an empty list and
    // otherwise stays 0 until Evaluate.
    if (m_Parameters.empty()) m_fValue = m_pFunction->GetPayoff(m_Parameters, 0);
}

void CPayoff::Bind(const std::string& name, int32_t value) { BindParameters(m_Parameters, name, value); }

bool CPayoff::AreAllBound() const { return FirstUnboundOf(m_Parameters) == nullptr; }

void CPayoff::Print(std::string& out) const { PrintTerm(out, m_pFunction->GetName(), m_Parameters); }

float CPayoff::Evaluate(int32_t team) {
    m_fValue = m_pFunction->GetPayoff(m_Parameters, team);
    return m_fValue;
}
