/*
 * Holds the single table of hooks the playing skills call through.
 */
#include "AI/PlaySkills/PlaySkillNeighbours.h"

SPlaySkillNeighbours PlaySkillNeighbours;
