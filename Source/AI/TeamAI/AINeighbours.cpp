/*
 * Defines the single AINeighbours object, which lives for the whole program.
 */
#include "AI/TeamAI/AINeighbours.h"

SAINeighbours AINeighbours;
