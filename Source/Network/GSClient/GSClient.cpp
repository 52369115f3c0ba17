// SKELETON: empty definitions; see GSClient.h.
#include "Network/GSClient/GSClient.h"

CGSClient GSClient;

bool CGSClient::SetPeer(Platform::ITransportPeer* peer) { m_pPeer = peer; return true; }
void CGSClient::SetServer(uint32_t ipAddress, uint16_t port) { m_uServerIP = ipAddress; m_uServerPort = port; }
bool CGSClient::Connect() { return false; }
void CGSClient::Disconnect() {}
bool CGSClient::CreateSession(int32_t) { return false; }
bool CGSClient::JoinSession(int32_t) { return false; }
bool CGSClient::Spectate() { return false; }
void CGSClient::Update() {}
uint8_t CGSClient::IsConnected() const { return m_bConnected; }
bool CGSClient::HasGameID() const { return m_iGameID != -1; }
bool CGSClient::HasSessionAddress() const { return m_SessionAddress != Platform::UNASSIGNED_SYSTEM_ADDRESS; }
void CGSClient::GetSessionAddress(uint32_t& ipAddress, uint16_t& port) const
{
    ipAddress = m_SessionAddress.uAddress;
    port = m_SessionAddress.uPort;
}
int32_t CGSClient::GetJoinResult() const { return 8; }
void CGSClient::SetConnectedToSession() { m_bConnectedToSession = 1; }
void CGSClient::Shutdown() { m_pPeer = nullptr; }
