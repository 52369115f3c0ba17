/*
 * Defines the shared service table, with each entry null at first.
 */
#include "Game/Participants/ParticipantServices.h"

SParticipantServices ParticipantServices = {};
