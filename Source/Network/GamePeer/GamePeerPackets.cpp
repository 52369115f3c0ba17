// SKELETON: the packet protocol half of CGamePeer.
#include "Network/GamePeer/GamePeer.h"
