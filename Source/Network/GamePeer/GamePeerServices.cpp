/*
 * Holds the one definition of the seam table the header declares extern.
 */
#include "Network/GamePeer/GamePeerServices.h"

SGamePeerServices GamePeerServices;
