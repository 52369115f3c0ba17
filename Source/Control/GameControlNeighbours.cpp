/*
 * Defines the one table object that the header declares extern.
 */
#include "Control/GameControlNeighbours.h"

SGameControlNeighbours GameControlNeighbours;
