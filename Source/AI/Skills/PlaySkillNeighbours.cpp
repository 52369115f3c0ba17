/*
 * Defines the one global PlaySkillNeighbours object, default-initialised at start-up.
 */
#include "AI/Skills/PlaySkillNeighbours.h"

SPlaySkillNeighbours PlaySkillNeighbours;
