#pragma once
// SKELETON: the pass, the shot, the cross, the clearance and the restart taker (types 3, 2, 9, 10, 20).
#include <cstdint>

#include "AI/Skills/Skill.h"

// A prototype of the class of the type (default constructor); null for a
// type of another group.
ISkill* NewPassingSkill(int32_t type);
