#pragma once
// The skills that play the ball, keep goal, take set plays and assist a
// human: they kick through the kick executors, start the keeper's actions
// and read the blackboard, so they sit above human control, the keeper
// actions and the set plays. The pool, below them, gets their prototypes
// through AINeighbours.NewSkillPrototype, which the match fills with
// NewPlayingSkillPrototype.
#include <cstdint>

class ISkill;

// A heap prototype of the type's class, null for a type this library has no
// class for.
ISkill* NewPlayingSkillPrototype(int32_t type);
