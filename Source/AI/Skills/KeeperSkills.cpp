#include "AI/Skills/KeeperSkills.h"

// SKELETON: no class yet.
ISkill* NewKeeperSkill(int32_t type) {
    (void)type;
    return nullptr;
}
