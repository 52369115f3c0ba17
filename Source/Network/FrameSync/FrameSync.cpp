/*
 * Aligns a client's frame number with the host's by exchanging timed requests and answers. Process
 * sends the requests, OnSyncREQ answers them on the other side, and OnSyncACK turns each usable
 * answer into a sample. The sample that fills the array triggers Estimate, which sets the target
 * frame and empties the array. The object stays active after that, so one round follows another
 * until Stop or Reset. Clock, sending and frame numbers are all reached through GamePeerServices.
 */
#include "Network/FrameSync/FrameSync.h"

#include <cstdint>

#include "Application/Logging/ProcessLog.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "Network/GamePeerServices/GamePeerServices.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

CFrameSync g_FrameSync;

CFrameSync::CFrameSync() { Reset(); }

CFrameSync::~CFrameSync() {
    // The guards are the first and last members, so a changed value means something wrote over the
    // object's edges.
    if (m_uiGuard1 != 0xFDFDFDFDu || m_uiGuard2 != 0xFDFDFDFDu)
        GameAssertFailed("Source\\Network\\FrameSync", __LINE__, "m_uiGuard1 == 0xFDFDFDFD && m_uiGuard2 == 0xFDFDFDFD",
                         "CFrameSync m_uiGuard1=%x m_uiGuard2=%x", m_uiGuard1, m_uiGuard2);
}

void CFrameSync::Reset() {
    m_iSyncFrame = -1;
    m_bActive = false;
    // The host of a player-hosted game counts as synced from the outset, because Start does
    // nothing for it.
    m_bSynced = GamePeerServices.IsHostOfPlayerHostedGame();
}

void CFrameSync::Start(bool synced) {
    if (GamePeerServices.IsHostOfPlayerHostedGame())
        return;
    m_bActive = true;
    m_uiRequestsSent = 0;
    m_iSamplesTaken = 0;
    m_uiLastRequestTime = 0;
    m_uiStartTime = GamePeerServices.Now();
    m_bSynced = synced;
    GamePeerServices.SendSetSynced(synced);
}

bool CFrameSync::Process() {
    if (!m_bActive || m_iSamplesTaken >= c_iNumSamples)
        return true;
    const uint32_t now = GamePeerServices.Now();
    if (now - m_uiLastRequestTime > c_uiRequestIntervalMs) {
        // At more than 200 ms per request, 150 of them take over 30 seconds. A round that Estimate
        // rejects does not clear the count, so the cap covers up to six full rounds of 25 answers.
        if (m_uiRequestsSent >= c_uiMaxRequests)
            return false;
        // The request time is left alone while a correction runs, so the next request goes out at
        // the first call after it ends.
        if (!GamePeerServices.IsCorrectionRunning()) {
            m_uiLastRequestTime = now;
            GamePeerServices.SendSyncREQ(now);
            ++m_uiRequestsSent;
        }
    }
    if (m_bSynced)
        return true;
    return now - m_uiStartTime <= c_uiUnsyncedTimeoutMs;
}

void CFrameSync::OnSyncREQ(SGamePeerAddress from, uint32_t clientTime) {
    if (GamePeerServices.IsCorrectionRunning())
        return;
    // The clock difference plus the request's travel time. The cast to int32_t keeps it negative
    // when the client's clock is ahead.
    const double d = double(int32_t(GamePeerServices.Now() - clientTime));
    const uint32_t hostTime = GamePeerServices.Now();
    GamePeerServices.SendSyncACK(from, hostTime, d, GamePeerServices.GetAccurateFrameNumber());
}

int32_t CFrameSync::OnSyncACK(uint32_t hostTime, double timeDifference, uint32_t hostFrame) {
    if (GamePeerServices.IsCorrectionRunning())
        return -1;
    // The host sends a signed 32-bit difference of its clock; nothing else
    // converts to the latency below.
    if (!(timeDifference >= double(INT32_MIN) && timeDifference <= double(INT32_MAX))) {
        ProcessLogPrintf("[CFrameSync::OnSyncACK] time difference %g out of range, answer dropped", timeDifference);
        return -1;
    }
    const uint32_t now = GamePeerServices.Now();
    const uint32_t frame = GamePeerServices.GetAccurateFrameNumber();
    // Minus the one-way latency in 20 ms frames, truncated toward zero.
    const double th = double(hostTime), tn = double(now);
    // The travel times cancel out in the halved sum, which leaves the clock difference. With a
    // host clock 1000 ms ahead and 40 ms each way, a request sent at 5000 gives timeDifference
    // 1040, hostTime 6040 and now 5080: 2000 * 0.5 + 5080 - 6040 = 40, and 40 / -20 = -2.
    // Subtracting -2 below adds the two frames the host has moved on since it answered.
    const int32_t latency = int32_t(((th + timeDifference - tn) * 0.5 + tn - th) / -20.0);
    const int64_t offset = int64_t(hostFrame) - latency - int64_t(frame);
    // No two frames of a match lie further apart; past that the target
    // frame would be one no message can be due at.
    if (offset < -c_iMaxFrameOffset || offset > c_iMaxFrameOffset) {
        ProcessLogPrintf("[CFrameSync::OnSyncACK] frame offset %lld out of range, answer dropped", (long long)offset);
        return -1;
    }
    // The same example gives (1040 - 6040 + 5080) / 2 = 40 ms. The unsigned arithmetic lets a
    // wrapped clock cancel out.
    const int32_t half = int32_t(uint32_t(int32_t(timeDifference)) - hostTime + now) / 2;

    if (m_iSamplesTaken < c_iNumSamples) {
        SSample& s = m_Samples[m_iSamplesTaken++];
        s.m_iFrameOffset = int32_t(offset);
        s.m_iHalfRoundTrip = half;
        s.m_dTimeDifference = timeDifference;
        s.m_iClockDelta = int32_t(hostTime - GamePeerServices.Now());
        s.m_bKept = false;
    }
    if (m_iSamplesTaken >= c_iNumSamples)
        Estimate();
    return half;
}

void CFrameSync::Estimate() {
    // Stable insertion sort by half round-trip time.
    for (int32_t i = 1; i < c_iNumSamples; ++i) {
        const SSample key = m_Samples[i];
        int32_t j = i - 1;
        while (j >= 0 && m_Samples[j].m_iHalfRoundTrip > key.m_iHalfRoundTrip) {
            m_Samples[j + 1] = m_Samples[j];
            --j;
        }
        m_Samples[j + 1] = key;
    }
    // Element 12 of the 25 sorted samples. Samples more than 10 ms away from it are left out,
    // since an unusual delay distorts their offset.
    const int32_t median = m_Samples[c_iNumSamples / 2].m_iHalfRoundTrip;
    int32_t kept = 0;
    int64_t sum = 0;
    for (SSample& s : m_Samples) {
        const int32_t dist = s.m_iHalfRoundTrip - median;
        s.m_bKept = dist >= -c_iLatencyWindowMs && dist <= c_iLatencyWindowMs;
        if (s.m_bKept) {
            ++kept;
            sum += s.m_iFrameOffset;
        }
    }
    // Too few samples agree on the delay, so the round is dropped and a new one begins with the
    // target frame untouched.
    if (kept < 3) {
        m_iSamplesTaken = 0;
        return;
    }
    const float mean = float(sum) / float(kept);
    float var = 0.0f;
    for (const SSample& s : m_Samples)
        if (s.m_bKept)
            var += (float(s.m_iFrameOffset) - mean) * (float(s.m_iFrameOffset) - mean);
    const float sigma = QvSqrt(var / float(kept));
    float inSum = 0.0f;
    int32_t inCount = 0;
    for (const SSample& s : m_Samples) {
        const float o = float(s.m_iFrameOffset);
        if (s.m_bKept && o >= mean - sigma && o <= mean + sigma) {
            inSum += o;
            ++inCount;
        }
    }
    // The mean of the kept offsets always lies within one σ of some of them,
    // but rounding could leave none; then the mean itself serves.
    const float average = inCount > 0 ? inSum / float(inCount) : mean;
    const int32_t correction = int32_t(average + 0.5f);
    GamePeerServices.SetTargetFrameNumber(int32_t(GamePeerServices.GetAccurateFrameNumber()) + correction);
    m_bSynced = true;
    GamePeerServices.SendSetSynced(true);
    // Keeps the frame of the first synchronisation; later rounds leave it until Reset sets it back
    // to -1.
    if (m_iSyncFrame == -1)
        m_iSyncFrame = GamePeerServices.GetFrameCounter();
    m_uiRequestsSent = 0;
    m_iSamplesTaken = 0;
}
