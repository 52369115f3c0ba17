#include "AI/Skills/SetPlaySkills.h"

// SKELETON: no class yet.
ISkill* NewSetPlaySkill(int32_t type) {
    (void)type;
    return nullptr;
}
