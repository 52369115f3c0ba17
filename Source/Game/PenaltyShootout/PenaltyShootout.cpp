/*
 * Defines the one shared shoot-out object, whose methods have empty bodies.
 */
#include "Game/PenaltyShootout/PenaltyShootout.h"

CPenaltyShootout PenaltyShootout;
