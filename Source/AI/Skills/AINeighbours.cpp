/*
 * Defines the one shared table that the header declares extern.
 */
#include "AI/Skills/AINeighbours.h"

SAINeighbours AINeighbours;
