#pragma once
// A named yes-or-no question about the match, asked for one team with a rule
// condition's parameters. Each query class has exactly one instance, reached
// through its class's accessor; conditions keep a plain pointer to it.
#include <cstdint>
#include <string>

#include "AI/Rules/Parameter.h"

class IContextQuery {
public:
    virtual ~IContextQuery() {}
    virtual bool Evaluate(const CParameterList& parameters, int32_t team) = 0;
    // The class name without its leading C.
    virtual std::string GetName() const = 0;
    // Nothing calls it; every class leaves it empty.
    virtual void Idle() {}
};
