/*
 * Defines the one table object through which human control calls other modules.
 */
#include "Control/HumanControl/ControlNeighbours.h"

SControlNeighbours ControlNeighbours;
