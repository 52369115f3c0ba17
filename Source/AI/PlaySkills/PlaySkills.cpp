/*
 * Asks six group factories in a fixed order for a heap prototype of the type and returns the first
 * that is not null, so the later groups are not asked; a type none of them builds gives null.
 */
#include "AI/PlaySkills/PlaySkills.h"

#include "AI/PlaySkills/AssistSkills.h"
#include "AI/PlaySkills/DefendingSkills.h"
#include "AI/PlaySkills/KeeperSkills.h"
#include "AI/PlaySkills/PassingSkills.h"
#include "AI/PlaySkills/SetPlaySkills.h"
#include "AI/PlaySkills/TendGoal.h"

ISkill* NewPlayingSkillPrototype(int32_t type) {
    if (ISkill* skill = NewPassingSkill(type)) return skill;
    if (ISkill* skill = NewDefendingSkill(type)) return skill;
    if (ISkill* skill = NewTendGoalSkill(type)) return skill;
    if (ISkill* skill = NewKeeperSkill(type)) return skill;
    if (ISkill* skill = NewSetPlaySkill(type)) return skill;
    if (ISkill* skill = NewAssistSkill(type)) return skill;
    return nullptr;
}
