/*
 * Defines the one table the front end's driver calls through.
 */
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"

SUserInterfaceNeighbours UserInterfaceNeighbours;
