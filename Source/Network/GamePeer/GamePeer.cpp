// SKELETON: the session half of CGamePeer and the keep-alive thread.
#include "Network/GamePeer/GamePeer.h"

SGamePeerNeighbours GamePeerNeighbours;
CGamePeer GamePeer;
CHostKeepAlive HostKeepAlive;

CGamePeer::CGamePeer() = default;
CGamePeer::~CGamePeer() = default;
void CGamePeer::OnSessionEvent(int32_t) {}
bool CGamePeer::Init() { return false; }
void CGamePeer::PreInit(uint16_t, bool, bool) {}
bool CGamePeer::Initialize(bool) { return false; }
bool CGamePeer::ConnectToHost(uint32_t, uint16_t) { return false; }
void CGamePeer::Update() {}
void CGamePeer::Disconnect(int32_t) {}
bool CGamePeer::SendMessage(int32_t, int32_t, int32_t, int32_t, const void*, CRemotePeer*) { return false; }
bool CGamePeer::SendReliable(const void*, uint32_t, SGamePeerAddress) { return false; }
bool CGamePeer::SendUnreliable(const void*, uint32_t, SGamePeerAddress) { return false; }
void CGamePeer::ReportGameTimeToMasterServer() {}
void CGamePeer::OnPeerMessage(CRemotePeer*, int32_t, int32_t, int32_t, int32_t, int32_t, const void*) {}
void CGamePeer::CleanupDisconnectedPeer(CRemotePeer*) {}
uint32_t CGamePeer::GetNumConnectedPlayers() const { return 0; }
std::vector<uint32_t> CGamePeer::GetPlayerIDs() const { return {}; }
int32_t CGamePeer::GetPlayerIDForObjectID(int32_t) const { return -1; }
int32_t CGamePeer::GetPingToHost() const { return -1; }
bool CGamePeer::IsSendingSnapshot() const { return false; }
bool CGamePeer::HasIncomingSnapshotStalled() const { return false; }
void CGamePeer::GetRoleDescription(std::string&) const {}
void CGamePeer::SetIsHost(uint8_t) {}
void CGamePeer::ReleaseAssets() {}
void CGamePeer::Reset() {}
void CGamePeer::DrawDebugInfo() {}
void CGamePeer::PingPeers() {}
void CGamePeer::UpdatePeers() {}
void CGamePeer::ProcessFrameSync() {}
void CGamePeer::ReportDepartedPlayers() {}
void CGamePeer::ReportPlayerLeftGame() {}

const char* GetDisconnectReasonName(int32_t) { return "UNKNOWN!"; }
bool CHostKeepAlive::Start(SGamePeerAddress) { return false; }
void CHostKeepAlive::Stop() {}
void CHostKeepAlive::ThreadProc() {}
void CHostKeepAlive::SendKeepAlive() {}
