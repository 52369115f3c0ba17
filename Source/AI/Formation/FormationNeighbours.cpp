/*
 * Defines the one shared table through which the formation code asks its questions.
 */
#include "AI/Formation/FormationNeighbours.h"

SFormationNeighbours FormationNeighbours;
