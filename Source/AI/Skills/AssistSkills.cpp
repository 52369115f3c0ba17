#include "AI/Skills/AssistSkills.h"

// SKELETON: no class yet.
ISkill* NewAssistSkill(int32_t type) {
    (void)type;
    return nullptr;
}
