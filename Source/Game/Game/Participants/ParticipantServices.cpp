/*
 * Defines the one shared service table, which starts empty.
 */
#include "Game/Game/Participants/ParticipantServices.h"

SParticipantServices ParticipantServices = {};
