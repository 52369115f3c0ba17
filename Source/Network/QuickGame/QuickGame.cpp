/*
 * Sends quick-game requests to the master server as operations and acts on the replies and pushes
 * that come back. InstallQuickGame ties it together: it hands out the master client, registers the
 * listeners and fills the hooks through which the peer connector and message services call in. A
 * successful random-match reply sets up teams and rules, adds the game to the list and queues
 * joining it, while pushes update the ready record or the countdown deadline. Held messages are a
 * separate store, kept until Release moves them into MessageWindow.
 */
#include "Network/QuickGame/QuickGame.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Application/System/FsSystem.h"
#include "Game/Game/Message/MessageServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Network/Connection/PeerConnector.h"
#include "Network/Message/MessageWindow.h"
#include "Network/NetworkOperations/NetOps.h"
#include "Player/PlayerShirtIcon.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "Team/Team.h"

SQuickGameNeighbours QuickGameNeighbours;
CQuickGameClient QuickGameClient;
CQuickGameQueue QuickGameQueue;
CNotificationListener NotificationListener;
CHeldMessages HeldMessages;

namespace {

constexpr uint8_t c_uResultUnknown = 24;
constexpr int32_t c_iRandomMatchPlayers = 8;

// Before the first request there is no operation to ask, so the answer is the unknown result.
uint8_t ResultOf(const std::shared_ptr<CNetworkOperation>& op) { return op ? op->GetResult() : c_uResultUnknown; }

// Copied bytewise because a field in a reply need not be aligned for an int32_t.
int32_t I32At(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void Add(CMasterClient* master, const std::shared_ptr<CNetworkOperation>& op) {
    // Without a master client the operation is dropped silently, though a caller that stored it
    // still reads its result.
    if (master) master->AddOperation(op);
}

// The frame `seconds` from now; the server's count is taken in 64 bits and
// the frame kept within the counter's range.
int32_t DeadlineAfter(int64_t seconds) {
    // With the counter at 1000 and DesiredFPS at 60, 15 seconds give 1000 + 15 * 60 = frame 1900.
    const int64_t frame = int64_t(FsSystem.m_iFrameCounter) + seconds * int64_t(QvConfig.DesiredFPS);
    return int32_t(std::clamp<int64_t>(frame, INT32_MIN, INT32_MAX));
}

// The team name of a side, at most 23 units and terminated.
void TakeTeamName(int32_t side) {
    char16_t name[CTeam::c_iNameSize] = {};
    if (const char16_t* from = QuickGameNeighbours.TeamName(side))
        for (int32_t i = 0; i < CTeam::c_iNameSize - 1 && from[i]; ++i) name[i] = from[i];
    // Set even when no name was found, so a side gets an empty name rather than keeping its
    // earlier one.
    Team.SetName(side, name);
}

} // namespace

SNetworkGameRecord MakeNetworkGameDescription() {
    SNetworkGameRecord game;
    game.iGameID = -1;
    game.iChallengeID = -1;
    game.iOwnerPlayerID = -1;
    return game;
}

CQuickGameClient::CQuickGameClient() { ClearReadyToJoin(); }

void CQuickGameClient::ClearReadyToJoin() {
    // Zeroing also clears the game id in bytes 8 to 11 and the ready flag in byte 12.
    // IsReadyToJoin(0) is therefore false after a clear: the id matches but the flag does not
    // hold.
    std::memset(m_abReady, 0, sizeof m_abReady);
    m_abReady[0] = NetOp_c_uMultiplexedId;
    m_abReady[2] = c_uResultUnknown;
    m_abReady[3] = 4;
    const int32_t minusOne = -1;
    std::memcpy(m_abReady + 4, &minusOne, 4);
}

void CQuickGameClient::AddPlayerToRandomMatch(int32_t sessionId) {
    // The callback captures this, so the client must outlive the pending operation. A new request
    // replaces the stored one, and GetRandomMatchResult then follows the newer.
    m_pRandomMatch = std::make_shared<NetOp_AddPlayerToRandomMatch>(
        sessionId, [this](const uint8_t* d, uint32_t n) { OnRandomMatchReply(d, n); });
    Add(m_pMaster, m_pRandomMatch);
}

void CQuickGameClient::RequestExitGame(int32_t sessionId) {
    m_pExitGame = std::make_shared<NetOp_RequestExitGame>(sessionId);
    Add(m_pMaster, m_pExitGame);
}

bool CQuickGameClient::NotifyDSConnectionStatus(int32_t sessionId, int32_t gameId, uint8_t flag) {
    // False means the current game is not on a dedicated server. True does not say that the notice
    // arrived, since the operation is not kept.
    if (!NetworkGame.IsCurrentGameOnDedicatedServer()) return false;
    Add(m_pMaster, std::make_shared<NetOp_NotifyMasterServerOfDSConnectionStatus>(sessionId, gameId, flag));
    return true;
}

uint8_t CQuickGameClient::GetRandomMatchResult() const { return ResultOf(m_pRandomMatch); }
uint8_t CQuickGameClient::GetExitGameResult() const { return ResultOf(m_pExitGame); }

bool CQuickGameClient::IsReadyToJoin(int32_t gameId) const { return I32At(m_abReady + 8) == gameId && m_abReady[12]; }

void CQuickGameClient::OnReadyToJoinPush(const uint8_t* data, uint32_t length) {
    // Only a whole record replaces the one kept.
    if (!data || length < c_uReadyBytes) return;
    // Bytes past the thirteenth are ignored. The record stays until the next whole push or
    // ClearReadyToJoin.
    std::memcpy(m_abReady, data, c_uReadyBytes);
}

void CQuickGameClient::OnRandomMatchReply(const uint8_t* data, uint32_t length) {
    // One length check covers the fixed offsets read below: result at 2, game id at 4, server IP
    // at 8, port at 12, host flag at 14, countdown seconds at 15 and flags at 19 to 22.
    if (!data || length < c_uRandomMatchBytes || data[2] != RESULT_SUCCESS) return;
    m_iCountdownDeadline = DeadlineAfter(data[15]);
    const bool host = data[14] != 0;
    // Only the host prepares a game peer here. If that fails, teams and rules are still untouched,
    // but the countdown deadline is already set.
    if (host && !NetworkGameNeighbours.GamePeerPreInit(c_iRandomMatchPlayers + 1, true, false)) {
        QuickGameNeighbours.ReportEvent("BeginOp", "ReceiveQuickGameNotification failed to init", 0);
        return;
    }
    TakeTeamName(0);
    TakeTeamName(1);
    Team.ApplyMatchKits();
    PlayerShirtIcon.GenerateAllShirtButtonTextures();
    GameRules.GDT = 1;
    GameRules.IB = 1;
    GameRules.SetDurationFromType(GameRules.GDT);
    GameRules.KDT = 1;
    GameRules.MP = c_iRandomMatchPlayers;
    GameRules.AKS = 0;
    GameRules.APS = 0;
    GameRules.IPU = 0;
    FrameNumber = 0;

    SNetworkGameRecord game = MakeNetworkGameDescription();
    static const char16_t c_szName[] = u"RandomMatch";
    // sizeof takes in the terminating zero.
    std::memcpy(game.szGameName, c_szName, sizeof c_szName);
    game.iGameID = I32At(data + 4);
    // IP and port are copied as they arrive, with no change of byte order.
    std::memcpy(&game.uServerIP, data + 8, 4);
    std::memcpy(&game.uServerPort, data + 12, 2);
    std::memcpy(&game.uFlags, data + 19, 4);
    game.iOwnerPlayerID = host ? int32_t(NetworkGameNeighbours.LocalPlayerID()) : -1;
    if (!NetworkGame.AddGame(game)) return;
    // AddGame does not give the new index, so the entry is found again by its id; joining goes by
    // index.
    for (int32_t i = 0; i < NetworkGame.GetNumGames(); ++i)
        if (NetworkGame.GetGameID(i) == game.iGameID) {
            NetworkGameNeighbours.QueueJoiningGame(i, u"");
            break;
        }
}

void CQuickGameClient::OnNotification(const uint8_t* data, uint32_t length) {
    if (!data || length < 8) return;
    const int32_t type = I32At(data + 4);
    // The check above keeps length - 8 from wrapping. A length of 15 gives (15 - 8) / 4 = 1 whole
    // value, too few for type 2, which needs 16 bytes.
    const uint32_t values = (length - 8) / 4;
    // A payload too short for its type is dropped.
    if (type == 1) {
        if (values < 1) return;
        // Type 1 must carry a value, but it is not read: the countdown is 15 seconds regardless.
        m_iCountdownDeadline = DeadlineAfter(15);
    } else if (type == 2) {
        if (values < 2) return;
        const int32_t gameId = I32At(data + 8);
        const int32_t seconds = I32At(data + 12);
        // A notice about another game leaves the countdown alone.
        if (gameId == NetworkGame.GetCurrentGameID()) m_iCountdownDeadline = DeadlineAfter(seconds);
    }
}

void CQuickGameQueue::RegisterListeners(CMasterClient* client) {
    m_pMaster = client;
    // Each call adds three listeners to the client; this one and the queue-status one have no
    // callback.
    Add(client, std::make_shared<NetOp_ListenForQuickGameGameCreatedNotification>(nullptr));
    Add(client, std::make_shared<NetOp_ListenForQuickGameGameReadyToJoinNotification>(
                    [](const uint8_t* d, uint32_t n) { QuickGameClient.OnReadyToJoinPush(d, n); }));
    Add(client, std::make_shared<NetOp_ListenForQueueStatusNotification>(nullptr));
}

void CQuickGameQueue::LeaveQueue(int32_t sessionId) {
    m_pLeave = std::make_shared<NetOp_RemovePlayerFromQuickGameQueue>(sessionId);
    Add(m_pMaster, m_pLeave);
}

uint8_t CQuickGameQueue::GetLeaveResult() const { return ResultOf(m_pLeave); }

void CNotificationListener::Register(CMasterClient* client) {
    m_pMaster = client;
    m_pListener = std::make_shared<NetOp_ListenForNotifications>(
        [](const uint8_t* d, uint32_t n) { QuickGameClient.OnNotification(d, n); });
    Add(client, m_pListener);
}

bool CHeldMessages::Hold(int32_t a, int32_t b, int32_t type, int32_t size, const void* data, int32_t extra) {
    // All checks come before the count grows, so a refused message leaves the store as it was.
    if (a <= 0 || b <= 0 || m_iCount >= c_iMaxEntries || type < 36 || type >= 52) return false;
    // The entry's field holds 80 bytes.
    if (size < 0 || size > c_iDataBytes || (size > 0 && !data)) return false;
    SEntry& e = m_aEntries[m_iCount++];
    e.a = a;
    e.b = b;
    e.iType = type;
    e.iSize = size;
    // Cleared first, so bytes beyond the message's size are zero.
    std::memset(e.abData, 0, sizeof e.abData);
    if (size > 0) std::memcpy(e.abData, data, size_t(size));
    e.iExtra = extra;
    return true;
}

void CHeldMessages::Release() {
    if (m_iCount < 1) return;
    // Messages go in the order they were held, and the store is emptied afterwards whatever Insert
    // answers.
    for (int32_t i = 0; i < m_iCount; ++i) {
        const SEntry& e = m_aEntries[i];
        MessageWindow.Insert(e.a, e.b, e.iType, e.iSize, e.abData, uint32_t(e.iExtra));
    }
    Clear();
}

void CHeldMessages::Clear() {
    // A fresh SEntry is not all zeros: b and iExtra go back to -1.
    for (SEntry& e : m_aEntries) e = SEntry{};
    m_iCount = 0;
}

void InstallQuickGame(CMasterClient* client) {
    // The client is set before the hooks below are filled, because a connection notice sent
    // without one would be dropped.
    QuickGameClient.SetMasterClient(client);
    QuickGameQueue.RegisterListeners(client);
    NotificationListener.Register(client);
    PeerConnectorNeighbours.IsGameReadyOnDS = [](int32_t gameId) { return QuickGameClient.IsReadyToJoin(gameId); };
    PeerConnectorNeighbours.ClearDSReadyNotice = [] { QuickGameClient.ClearReadyToJoin(); };
    PeerConnectorNeighbours.NotifyDSConnectionStatus = [](int32_t sessionId, int32_t gameId, uint8_t status) {
        QuickGameClient.NotifyDSConnectionStatus(sessionId, gameId, status);
    };
    MessageServices.ReleaseHeldMessages = [] { HeldMessages.Release(); };
}
