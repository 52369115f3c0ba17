/*
 * Defines the one table of hooks that the zones share.
 */
#include "AI/zones/ZoneNeighbours.h"

SZoneNeighbours ZoneNeighbours;
