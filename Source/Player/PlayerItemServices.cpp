/*
 * Defines the shared table through which callers reach the services.
 */
#include "Player/PlayerItemServices.h"

SPlayerItemServices PlayerItemServices;
