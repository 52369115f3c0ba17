// SKELETON: the packet protocol half of CGamePeer.
#include "Network/GamePeer/GamePeer.h"

void CGamePeer::HandlePacket(const Platform::Packet&) {}
void CGamePeer::SendPeerListREQ(SGamePeerAddress, int32_t) {}
void CGamePeer::SendPeerListACK(SGamePeerAddress, int32_t, uint32_t) {}
void CGamePeer::SendSyncREQ(uint32_t) {}
void CGamePeer::SendSyncACK(SGamePeerAddress, uint32_t, double, uint32_t) {}
void CGamePeer::SendSetSynced(uint8_t) {}
void CGamePeer::SendSnapShotRequest() {}
void CGamePeer::KickPeer(CRemotePeer*, int32_t) {}
void CGamePeer::KickPlayerByName(const char16_t*) {}
CRemotePeer* CGamePeer::FindPeerByAddress(SGamePeerAddress) const { return nullptr; }
CRemotePeer* CGamePeer::FindPeer(uint32_t) const { return nullptr; }
CRemotePeer* CGamePeer::AddPeer(const char16_t*, int32_t, int32_t, int32_t, int32_t, SGamePeerAddress, bool) { return nullptr; }
void CGamePeer::OnConnectionAccepted(SGamePeerAddress) {}
void CGamePeer::OnNewIncomingConnection(SGamePeerAddress) {}
void CGamePeer::OnPeerConnected(SGamePeerAddress) {}
void CGamePeer::RemovePeer(CRemotePeer*, int32_t) {}
void CGamePeer::ReceivePeerListRequest(const Platform::Packet&) {}
void CGamePeer::ReceivePeerList(const Platform::Packet&) {}
void CGamePeer::ReceiveAssignHost(uint32_t) {}
void CGamePeer::ReceiveSnapShotREQ(const Platform::Packet&) {}
void CGamePeer::ReceiveSnapShot(const uint8_t*, uint32_t) {}
