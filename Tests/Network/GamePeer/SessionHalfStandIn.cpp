// STAND-IN: the session half of the game peer as far as the packet tests
// need it (the sends, the disconnection's flags, the clean-up of a peer that
// left, the host flag, the role text), until the session half is linked.
#include "Network/GamePeer/GamePeer.h"

SGamePeerNeighbours GamePeerNeighbours;
CGamePeer GamePeer;
// g_bWasHost is the replay's (Message/Replay.cpp).
CHostKeepAlive HostKeepAlive;

namespace {
// Both send methods convert their target here; the braces fill the address first and the port
// second, so the order must match the platform struct.
Platform::SystemAddress ToSystemAddress(SGamePeerAddress a) { return {a.m_uiBinaryAddress, a.m_usPort}; }
} // namespace

CGamePeer::CGamePeer() = default;
CGamePeer::~CGamePeer() = default;
void CGamePeer::OnSessionEvent(int32_t) {}
bool CGamePeer::Init() { return false; }
void CGamePeer::PreInit(uint16_t, bool, bool) {}
bool CGamePeer::Initialize(bool) { return false; }
bool CGamePeer::ConnectToHost(uint32_t, uint16_t) { return false; }
void CGamePeer::Update() {}

void CGamePeer::Disconnect(int32_t reason) {
    // Slots may be null, so each one is tested before its release.
    for (auto& peer : m_pRemotePeers)
        if (peer) peer->Release();
    // Saved before m_bIsHost is cleared below; taken any later, it would record 0 for a peer that
    // had been the host.
    g_bWasHost = m_bIsHost;
    m_iPeersInUse = 0;
    m_bInitialized = m_bAcceptingMessages = m_bConnected = m_bConnecting = 0;
    m_eDisconnectReason = reason;
    m_bIsHost = 0;
}

bool CGamePeer::SendMessage(int32_t, int32_t, int32_t, int32_t, const void*, CRemotePeer*) { return false; }

bool CGamePeer::SendReliable(const void* data, uint32_t length, SGamePeerAddress to) {
    // A null m_pPeer short-circuits to false, so sending without a peer reports failure and never
    // dereferences it. SendUnreliable differs only in the delivery mode.
    return m_pPeer && m_pPeer->Send(data, length, Platform::HIGH_PRIORITY, Platform::RELIABLE_ORDERED, ToSystemAddress(to));
}

bool CGamePeer::SendUnreliable(const void* data, uint32_t length, SGamePeerAddress to) {
    return m_pPeer && m_pPeer->Send(data, length, Platform::HIGH_PRIORITY, Platform::UNRELIABLE, ToSystemAddress(to));
}

void CGamePeer::ReportGameTimeToMasterServer() {}
void CGamePeer::OnPeerMessage(CRemotePeer*, int32_t, int32_t, int32_t, int32_t, int32_t, const void*) {}

// A null peer returns before the count is touched. Every other call takes one off m_iPeersInUse,
// so it must run once per departed peer.
void CGamePeer::CleanupDisconnectedPeer(CRemotePeer* peer) {
    if (!peer) return;
    peer->Release();
    --m_iPeersInUse;
}

uint32_t CGamePeer::GetNumConnectedPlayers() const { return 0; }
std::vector<uint32_t> CGamePeer::GetPlayerIDs() const { return {}; }
int32_t CGamePeer::GetPlayerIDForObjectID(int32_t) const { return -1; }
int32_t CGamePeer::GetPingToHost() const { return -1; }
bool CGamePeer::IsSendingSnapshot() const { return false; }
bool CGamePeer::HasIncomingSnapshotStalled() const { return false; }

void CGamePeer::GetRoleDescription(std::string& out) const {
    // Assigning drops any old text in out. Spectating outranks hosting: a spectating host on a
    // dedicated server reads "[DS][Spectator]".
    out = GamePeerNeighbours.IsCurrentGameOnDedicatedServer() ? "[DS]" : "";
    out += m_bSpectating ? "[Spectator]" : m_bIsHost ? "[Host]" : "[Client]";
}

void CGamePeer::SetIsHost(uint8_t host) {
    // The old flag is kept before it is overwritten: starting from 0, SetIsHost(1) leaves
    // g_bWasHost at 0, and a second SetIsHost(1) makes it 1.
    g_bWasHost = m_bIsHost;
    m_bIsHost = host;
}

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
