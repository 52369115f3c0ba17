/*
 * Defines the single service table that the header declares extern.
 */
#include "Game/Game/Message/MessageServices.h"

SMessageServices MessageServices;
