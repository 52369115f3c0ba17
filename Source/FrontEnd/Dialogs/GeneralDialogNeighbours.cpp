/*
 * Defines the one shared call table that owners fill and dialogs call through.
 */
#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"

SGeneralDialogNeighbours GeneralDialogNeighbours;
