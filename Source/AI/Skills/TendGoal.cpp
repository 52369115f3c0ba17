#include "AI/Skills/TendGoal.h"

// SKELETON: no class yet.
ISkill* NewTendGoalSkill(int32_t type) {
    (void)type;
    return nullptr;
}
