/*
 * Defines the single shared table of display hooks the scenarios call.
 */
#include "AI/ScenarioTests/ScenarioTestNeighbours.h"

SScenarioTestNeighbours ScenarioTestNeighbours;
