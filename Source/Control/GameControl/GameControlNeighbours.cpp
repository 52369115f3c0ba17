/*
 * Holds the one shared table through which these modules call out.
 */
#include "Control/GameControl/GameControlNeighbours.h"

SGameControlNeighbours GameControlNeighbours;
