/*
 * Connects the seams of the game peer, the match, the play log and the game list to the master
 * client, the session and one another. InstallMasterClient sets the client first, then fills the
 * tables with functions that look up their globals when called, so they give current values and
 * not those at start-up. The send functions fetch the client anew on every call and cope with
 * there being none.
 */
#include "Network/NetworkGame/NetworkGameInstall.h"

#include <cstring>

#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/Replay.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/GamePlayLog/GamePlayLog.h"
#include "Network/MasterClient/MasterClient.h"
#include "Network/NetworkGame/NetworkGame.h"

namespace {

// The game peer hears of session events without being an ISessionObserver.
class CGamePeerSessionObserver final : public ISessionObserver {
public:
    void OnSessionEvent(int32_t event) override {
        if (m_pPeer != nullptr) m_pPeer->OnSessionEvent(event);
    }
    CGamePeer* m_pPeer = nullptr;
};
CGamePeerSessionObserver g_GamePeerObserver;

// At most one request 180 is queued or in flight, so one handler slot will do.
void (*g_pfnPlayerLeftAnswer)(const uint8_t* answer) = nullptr;

void OnPlayerLeftAnswer(const uint8_t* answer, uint32_t, void*) {
    if (g_pfnPlayerLeftAnswer != nullptr) g_pfnPlayerLeftAnswer(answer);
}

void SendPlayerLeftGame(uint32_t gameId, int32_t sessionId, uint8_t flag, void (*onAnswer)(const uint8_t*)) {
    if (IMasterClientRequests* master = GetMasterClient()) {
        // Stored before the send, so that an answer delivered from within the send already finds
        // its handler.
        g_pfnPlayerLeftAnswer = onAnswer;
        master->SendPlayerLeftGame(gameId, sessionId, flag, &OnPlayerLeftAnswer, nullptr);
    } else if (onAnswer != nullptr) {
        // Without a client the handler runs at once with null, before this function returns, so
        // the caller's own state must be ready by then.
        onAnswer(nullptr);
    }
}

void SendGameTime(uint32_t gameId, uint8_t minutes, uint16_t matchId, uint8_t hostStatus) {
    if (IMasterClientRequests* master = GetMasterClient()) master->SendGameTime(gameId, minutes, matchId, hostStatus);
}

void SendGameDisconnect(int32_t reason, uint32_t gameId, uint8_t spectating) {
    if (IMasterClientRequests* master = GetMasterClient()) master->SendGameDisconnect(reason, gameId, spectating);
}

void SendGamePlayLog(uint32_t playTimeMs, const uint8_t* body, uint32_t length) {
    if (IMasterClientRequests* master = GetMasterClient()) master->SendGamePlayLog(playTimeMs, body, length);
}

} // namespace

void InstallMasterClient(CMasterClient* client) {
    SetMasterClient(client);

    GamePeerNeighbours.AddSessionObserver = [](CGamePeer* peer) {
        // Set before the registration so that an event raised during it reaches the peer. There is
        // one bridge object, so registering a second peer redirects the events to that one.
        g_GamePeerObserver.m_pPeer = peer;
        return Session.AddObserver(&g_GamePeerObserver);
    };
    GamePeerNeighbours.LocalSessionID = [] { return Session.SessionID(); };
    GamePeerNeighbours.CurrentGameID = [] { return static_cast<uint32_t>(NetworkGame.GetCurrentGameID()); };
    GamePeerNeighbours.IsCurrentGameOnDedicatedServer = [] { return NetworkGame.IsCurrentGameOnDedicatedServer(); };
    GamePeerNeighbours.IsSpectating = [] { return NetworkGame.IsSpectating(); };
    GamePeerNeighbours.ForgetCurrentGame = [] { NetworkGame.ForgetCurrentGame(); };
    GamePeerNeighbours.SendPlayerLeftGame = &SendPlayerLeftGame;
    GamePeerNeighbours.SendGameTime = &SendGameTime;
    GamePeerNeighbours.SendGameDisconnect = &SendGameDisconnect;

    // What the match asks of the current game.
    ReplayServices.CurrentGameID = [] { return static_cast<uint32_t>(NetworkGame.GetCurrentGameID()); };
    ReplayServices.IsSpectating = [] { return NetworkGame.IsSpectating(); };
    ParticipantServices.IsBeginnerGame = [] { return NetworkGame.IsCurrentGameBeginnerGame(); };
    MessageServices.IsTeamGame = [] { return NetworkGame.IsCurrentGameTeamGame(); };

    GamePlayLogNeighbours.SessionId = [] { return Session.SessionID(); };
    GamePlayLogNeighbours.SendGamePlayLog = &SendGamePlayLog;

    NetworkGameNeighbours.GamePeerPreInit = [](int32_t maxIncoming, bool host, bool dedicated) {
        // The count is narrowed to 16 bits, so it has to lie within 0 to 65535. Success is judged
        // by whether the peer object exists afterwards.
        GamePeer.PreInit(static_cast<uint16_t>(maxIncoming), host, dedicated);
        return GamePeer.m_pPeer != nullptr;
    };
    NetworkGameNeighbours.IsHost = [] { return GamePeer.IsHost() != 0; };
    NetworkGameNeighbours.GamePeerGuid = [](uint8_t guid[16]) {
        // With no peer the buffer is left as it was, so it needs a default beforehand.
        if (GamePeer.m_pPeer) std::memcpy(guid, GamePeer.m_pPeer->GetGuid().aBytes, 16);
    };
    // Calls through instead of copying the function, so the peer's own seam may be filled after
    // this has run.
    NetworkGameNeighbours.NetworkGamePort = [] { return GamePeerNeighbours.NetworkGamePort(); };
}
