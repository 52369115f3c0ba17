#pragma once
// The states of a join, each entered once and then polled once a frame.
#include <cstdint>
#include <deque>
#include <memory>

#include "Network/Connection/ConnectionProtocols.h"
#include "Network/Connection/PeerConnector.h"

// The creator of a player-hosted game: there is nothing to join.
class CDontBotherWithAJoinAfterCreateSinceJoinIsDoneDuringCreateOnMS final : public CConnectionState {
public:
    void Enter(CPeerConnector& connector) override;
    int32_t Process(CPeerConnector& connector) override;
};

class CConnectToPeer final : public CConnectionState {
public:
    void Enter(CPeerConnector& connector) override;
    int32_t Process(CPeerConnector& connector) override;

    // The protocols still to try, the current one first.
    const std::deque<std::unique_ptr<CConnectionProtocol>>& Queue() const { return m_Queue; }

private:
    uint64_t m_uTimer = 0;
    std::deque<std::unique_ptr<CConnectionProtocol>> m_Queue;
    // A protocol gave up: polling again answers the same result.
    bool m_bGaveUp = false;
};

// The master server's join check (request 178), or its spectate twin (179).
class CConfirmItsPossibleToJoinGameListedOnMasterServer : public CConnectionState {
public:
    void Enter(CPeerConnector& connector) override;
    int32_t Process(CPeerConnector& connector) override;

protected:
    virtual bool IsSpectateCheck() const { return false; }

private:
    uint64_t m_uDeadline = 0;
    uint8_t m_bHandled = 0;
    // A refusal or time-out: polling again answers the same result.
    int32_t m_iFinalResult = JOINGAME_RESULT_IN_PROGRESS;
};

class CConfirmItsPossibleToSpectateGameListedOnMasterServer final
    : public CConfirmItsPossibleToJoinGameListedOnMasterServer {
protected:
    bool IsSpectateCheck() const override { return true; }
};

class CWaitForPeerList final : public CConnectionState {
public:
    static constexpr uint64_t c_uFirstWaitMs = 5000;
    static constexpr uint64_t c_uRepeatWaitMs = 4000;
    void Enter(CPeerConnector& connector) override;
    int32_t Process(CPeerConnector& connector) override;

private:
    uint64_t m_uDeadline = 0;
    int32_t m_iRetriesLeft = 0;
};
