#include "AI/Skills/DefendingSkills.h"

// SKELETON: no class yet.
ISkill* NewDefendingSkill(int32_t type) {
    (void)type;
    return nullptr;
}
