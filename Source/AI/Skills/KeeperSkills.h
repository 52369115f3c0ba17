#pragma once
// SKELETON: the keeper's save, pick-up and ball-behind-the-defence skills (types 18, 12, 27).
#include <cstdint>

#include "AI/Skills/Skill.h"

// A prototype of the class of the type (default constructor); null for a
// type of another group.
ISkill* NewKeeperSkill(int32_t type);
