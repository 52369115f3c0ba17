/*
 * Defines the one table through which actions and payoffs reach other modules.
 */
#include "AI/Actions/AIActionNeighbours.h"

SAIActionNeighbours AIActionNeighbours;
