#pragma once
// SKELETON: the keeper's distribution and the set-play steps (types 17, 21, 22, 23).
#include <cstdint>

#include "AI/Skills/Skill.h"

// A prototype of the class of the type (default constructor); null for a
// type of another group.
ISkill* NewSetPlaySkill(int32_t type);
