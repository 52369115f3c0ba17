/*
 * Holds the single table instance behind this header's extern declaration.
 */
#include "Network/GamePeerServices/GamePeerServices.h"

SGamePeerServices GamePeerServices;
