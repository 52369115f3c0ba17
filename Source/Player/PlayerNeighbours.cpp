/*
 * Defines the one shared table that the header declares extern.
 */
#include "Player/PlayerNeighbours.h"

SPlayerNeighbours PlayerNeighbours;
