/*
 * Defines the one table that the header declares as extern.
 */
#include "Game/Game/GamePlayLogServices.h"

SGamePlayLogServices GamePlayLogServices;
