/*
 * Finds a prototype for a skill type by asking each skill group in turn and returning the first
 * non-null answer. A group must therefore return null for types that are not its own, and a type
 * nobody makes gives null.
 */
#include "AI/Skills/PlaySkills.h"

#include "AI/Skills/PassingSkills.h"
#include "AI/Skills/DefendingSkills.h"
#include "AI/Skills/TendGoal.h"
#include "AI/Skills/KeeperSkills.h"
#include "AI/Skills/SetPlaySkills.h"
#include "AI/Skills/AssistSkills.h"

ISkill* NewPlayingSkillPrototype(int32_t type) {
    if (ISkill* skill = NewPassingSkill(type)) return skill;
    if (ISkill* skill = NewDefendingSkill(type)) return skill;
    if (ISkill* skill = NewTendGoalSkill(type)) return skill;
    if (ISkill* skill = NewKeeperSkill(type)) return skill;
    if (ISkill* skill = NewSetPlaySkill(type)) return skill;
    if (ISkill* skill = NewAssistSkill(type)) return skill;
    return nullptr;
}
