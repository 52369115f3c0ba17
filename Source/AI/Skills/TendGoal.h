#pragma once
// SKELETON: the keeper's tend-goal skill (type 19).
#include <cstdint>

#include "AI/Skills/Skill.h"

// A prototype of the class of the type (default constructor); null for a
// type of another group.
ISkill* NewTendGoalSkill(int32_t type);
