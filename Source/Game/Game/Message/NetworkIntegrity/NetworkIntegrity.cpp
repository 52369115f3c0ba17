/*
 * Holds back the host's checksum by one period so that it meets this peer's checksum of the same
 * frame. Process stores what arrives, and Update moves it on at each multiple of 200 frames, where
 * the host also sends its next one. The two values compared elsewhere change only there, or in
 * Reset.
 */
#include "Game/Game/Message/NetworkIntegrity/NetworkIntegrity.h"

#include "Game/Game/Game.h"
#include "Game/Game/Message/MessagePayload.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"

CNetworkIntegrity NetworkIntegrity;

namespace {

// Between periods the peers wait for each other and the host's frame is no
// peer's frame.
bool IsIntegrityPhase() {
    const int32_t s = GameState.State;
    return s != eGameState_PreGame && s != eGameState_HalfTime && s != eGameState_FullTime && s != eGameState_PostGame;
}

// A frame without a record gives 0, the value that Reset leaves too.
uint32_t CheckSumOfRecord(int32_t frame) {
    const SSnapShot* record = SnapShotHistory.FindRecordForFrame(frame);
    return record ? GetSnapShotCheckSum(*record) : 0;
}

} // namespace

void CNetworkIntegrity::SendNetworkIntegrityData(uint32_t checksum) {
    CMessagePayload p;
    p.U32(checksum);
    p.Send(0, CMessage::eType_NetworkIntegrityData);
}

void CNetworkIntegrity::Reset() { m_uiKeptHostCheckSum = m_uiReceivedHostCheckSum = m_uiOwnCheckSum = 0; }

void CNetworkIntegrity::Update() {
    if (GameMode != eGameMode_OnlineMatch || !IsIntegrityPhase()) return;
    if (FrameNumber % c_iPeriodFrames != 0) return;
    // At frame 600 the value received since frame 400 becomes the kept one, and the own checksum
    // is taken from the record of frame 400, so both describe that frame.
    m_uiKeptHostCheckSum = m_uiReceivedHostCheckSum;
    m_uiOwnCheckSum = CheckSumOfRecord(FrameNumber - c_iPeriodFrames);
    const uint32_t current = CheckSumOfRecord(FrameNumber);
    if (ParticipantServices.IsHost()) SendNetworkIntegrityData(current);
}

bool CNetworkIntegrity::Process(const CMessage::SInst& inst) {
    if (inst.m_eType != CMessage::eType_NetworkIntegrityData) return false;
    // A payload of another size leaves the last value in place, yet the message counts as handled.
    if (inst.m_iDataSize == 4) m_uiReceivedHostCheckSum = ReadMessageU32(inst, 0);
    return true;
}

void CNetworkIntegrity::LeaveOutOfSync() {
    if (!MessageServices.IsGamePeerConnected()) return;
    MessageServices.DisconnectGame(GameRules.IB ? c_iDisconnectOutOfSyncBots : c_iDisconnectOutOfSyncNoBots);
}
