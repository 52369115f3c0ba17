#pragma once
// A client's estimate of how many frames the host is ahead of it, from 25
// request and answer pairs; the result becomes the match driver's target
// frame number. The host of a player-hosted game is the clock and never
// synchronises.
#include <cstdint>

#include "Game/Game/Message/Message.h"
#include "Network/Message/MessageWindowServices.h"

class CFrameSync {
public:
    static constexpr int32_t c_iNumSamples = 25;
    static constexpr uint32_t c_uiRequestIntervalMs = 200;
    static constexpr uint32_t c_uiMaxRequests = 150;
    static constexpr uint32_t c_uiUnsyncedTimeoutMs = 30000;
    static constexpr int32_t c_iLatencyWindowMs = 10;
    // An answer that puts the host further ahead or behind adds no sample.
    static constexpr int32_t c_iMaxFrameOffset = Message_c_iMaxDueFrame;

    struct SSample {
        int32_t m_iFrameOffset = 0;
        int32_t m_iHalfRoundTrip = 0;
        double m_dTimeDifference = 0.0;
        int32_t m_iClockDelta = 0;
        bool m_bKept = false;
    };

    CFrameSync();
    ~CFrameSync();

    void Reset();
    void Start(bool synced);
    void Stop() { m_bActive = false; }
    // False: synchronisation failed and the session should end.
    bool Process();
    void OnSyncREQ(SGamePeerAddress from, uint32_t clientTime);
    // The half round-trip time in ms, or -1 when the answer adds no sample (a
    // correction is running, or the time difference or the frame offset is
    // out of range).
    int32_t OnSyncACK(uint32_t hostTime, double timeDifference, uint32_t hostFrame);
    bool IsSynced() const { return m_bSynced; }

    bool IsActive() const { return m_bActive; }
    int32_t SamplesTaken() const { return m_iSamplesTaken; }
    uint32_t RequestsSent() const { return m_uiRequestsSent; }
    int32_t SyncFrame() const { return m_iSyncFrame; }

private:
    void Estimate();

    uint32_t m_uiGuard1 = 0xFDFDFDFDu;
    bool m_bActive = false;
    bool m_bSynced = false;
    int32_t m_iSyncFrame = -1;
    uint32_t m_uiLastRequestTime = 0;
    uint32_t m_uiStartTime = 0;
    uint32_t m_uiRequestsSent = 0;
    int32_t m_iSamplesTaken = 0;
    SSample m_Samples[c_iNumSamples];
    uint32_t m_uiGuard2 = 0xFDFDFDFDu;
};

extern CFrameSync g_FrameSync;
