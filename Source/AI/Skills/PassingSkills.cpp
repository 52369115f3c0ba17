#include "AI/Skills/PassingSkills.h"

// SKELETON: no class yet.
ISkill* NewPassingSkill(int32_t type) {
    (void)type;
    return nullptr;
}
