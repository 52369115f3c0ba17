#pragma once
// The ways CConnectToPeer tries, in turn, to get the game peer connected to
// the host: directly, by asking the host to connect back, and for a game on
// a dedicated server by waiting for its readiness and getting the session's
// address from it first.
#include <cstdint>

#include "Network/NetworkGame/NetworkGame.h"

class CPeerConnector;

class CConnectionProtocol {
public:
    enum : int32_t { eBusy = 1, eConnected = 2, eFailedTryNext = 3, eFailedGiveUp = 4 };

    virtual ~CConnectionProtocol() = default;
    virtual void Begin(CPeerConnector& connector) = 0;
    virtual int32_t Process(CPeerConnector& connector) = 0;
    virtual void End(CPeerConnector&) {}

protected:
    uint64_t m_uDeadline = 0;
};

class CDirectConnectProtocol final : public CConnectionProtocol {
public:
    static constexpr uint64_t c_uTimeoutMs = 10000;
    void Begin(CPeerConnector& connector) override;
    int32_t Process(CPeerConnector& connector) override;
};

class CReverseConnectProtocol final : public CConnectionProtocol {
public:
    static constexpr uint64_t c_uTimeoutMs = 6000;
    void Begin(CPeerConnector& connector) override;
    int32_t Process(CPeerConnector& connector) override;
};

class CGetDedicatedServerDetails final : public CConnectionProtocol {
public:
    static constexpr uint64_t c_uTimeoutMs = 10000;
    void Begin(CPeerConnector& connector) override;
    int32_t Process(CPeerConnector& connector) override;

private:
    SNetworkGameRecord* m_pGame = nullptr;
};

// One poll a frame: at most 250 frames (5 s).
class CWaitForConfirmationThatGameIsReadyOnDS final : public CConnectionProtocol {
public:
    static constexpr int32_t c_iMaxPolls = 250;
    void Begin(CPeerConnector& connector) override;
    int32_t Process(CPeerConnector& connector) override;

private:
    int32_t m_iPollsLeft = 0;
};
