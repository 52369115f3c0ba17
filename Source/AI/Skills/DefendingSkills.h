#pragma once
// SKELETON: the tackle, the marking and the interception (types 1, 6, 7).
#include <cstdint>

#include "AI/Skills/Skill.h"

// A prototype of the class of the type (default constructor); null for a
// type of another group.
ISkill* NewDefendingSkill(int32_t type);
