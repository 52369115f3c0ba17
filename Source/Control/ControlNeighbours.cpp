/*
 * Holds the single program-wide definition of the ControlNeighbours object.
 */
#include "Control/ControlNeighbours.h"

SControlNeighbours ControlNeighbours;
