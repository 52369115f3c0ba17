#pragma once
// SKELETON: the human-assist skills and their placeholder (types 31, 36, 32, 33, 29, 28).
#include <cstdint>

#include "AI/Skills/Skill.h"

// A prototype of the class of the type (default constructor); null for a
// type of another group.
ISkill* NewAssistSkill(int32_t type);
