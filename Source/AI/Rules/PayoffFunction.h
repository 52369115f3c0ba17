#pragma once
// The worth of a rule: a function of the rule's payoff parameters. Function
// objects keep no state between calls (the random ones only advance the
// engine's sequence) and are shared by every term made from them.
#include <cstdint>
#include <string>

#include "AI/Rules/Parameter.h"

class ICGPayoffFunction {
public:
    virtual ~ICGPayoffFunction() {}
    virtual float GetPayoff(const CParameterList& parameters, int32_t team) = 0;
    virtual std::string GetName() const = 0;
};
