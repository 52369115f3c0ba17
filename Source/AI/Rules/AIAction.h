#pragma once
// What a rule makes a player do: an action hands the player a skill (or
// triggers a power-up). Actions hold no state; each class has exactly one
// instance, shared by every rule and player, and everything that varies is
// in the parameter list of the rule's action term.
#include <cstdint>
#include <string>

#include "AI/Rules/Parameter.h"

class IAction {
public:
    virtual ~IAction() {}
    // Parameter 1 is always the acting player's number.
    virtual void Execute(const CParameterList& parameters, int32_t team) = 0;
    // One text object per class: the rule engine tells classes apart by it.
    virtual const std::string& GetName() const = 0;
    virtual std::string GetShortName() const = 0;
};
