/*
 * Defines the shared table through which Team and TeamKit reach other subsystems.
 */
#include "Team/TeamServices.h"

STeamServices TeamServices;
