// SKELETON: the session half of CGamePeer and the keep-alive thread.
#include "Network/GamePeer/GamePeer.h"

SGamePeerNeighbours GamePeerNeighbours;
CGamePeer GamePeer;
uint8_t g_bWasHost = 0;
CHostKeepAlive HostKeepAlive;

CGamePeer::CGamePeer() = default;
CGamePeer::~CGamePeer() = default;
