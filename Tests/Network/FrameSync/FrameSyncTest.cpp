#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Application/Logging/ProcessLog.h"
#include "Network/FrameSync/FrameSync.h"
#include "Network/GamePeerServices/GamePeerServices.h"

namespace {

struct SPeerFake {
    static inline uint32_t s_uiNow = 0;
    static inline uint32_t s_uiFrame = 0;
    static inline bool s_bHost = false;
    static inline bool s_bCorrecting = false;
    static inline int32_t s_iTarget = -99;
    static inline std::vector<uint32_t> s_Requests;
    static inline std::vector<bool> s_SetSynced;
};

class FrameSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        SPeerFake::s_uiNow = 1000;
        SPeerFake::s_uiFrame = 500;
        SPeerFake::s_bHost = false;
        SPeerFake::s_bCorrecting = false;
        SPeerFake::s_iTarget = -99;
        SPeerFake::s_Requests.clear();
        SPeerFake::s_SetSynced.clear();
        GamePeerServices.Now = [] { return SPeerFake::s_uiNow; };
        GamePeerServices.GetAccurateFrameNumber = [] { return SPeerFake::s_uiFrame; };
        GamePeerServices.GetFrameCounter = [] { return int32_t(SPeerFake::s_uiFrame); };
        GamePeerServices.IsHostOfPlayerHostedGame = [] { return SPeerFake::s_bHost; };
        GamePeerServices.IsCorrectionRunning = [] { return SPeerFake::s_bCorrecting; };
        GamePeerServices.SetTargetFrameNumber = [](int32_t f) { SPeerFake::s_iTarget = f; };
        GamePeerServices.SendSyncREQ = [](uint32_t t) { SPeerFake::s_Requests.push_back(t); };
        GamePeerServices.SendSetSynced = [](bool b) { SPeerFake::s_SetSynced.push_back(b); };
        sync.Reset();
    }
    void TearDown() override { GamePeerServices = SGamePeerServices{}; }

    // An answer whose one-way latency is halfMs and whose host frame is
    // offset frames ahead once the latency is allowed for.
    int32_t Answer(int32_t halfMs, int32_t offset) {
        const uint32_t hostTime = SPeerFake::s_uiNow - uint32_t(halfMs);
        const double d = double(halfMs);
        const int32_t latencyFrames = -((2 * halfMs) / 40);
        return sync.OnSyncACK(hostTime, d, uint32_t(int32_t(SPeerFake::s_uiFrame) + offset + latencyFrames));
    }

    CFrameSync sync;
};

TEST_F(FrameSyncTest, IdenticalSamplesGiveThatOffset) {
    sync.Start(false);
    for (int i = 0; i < CFrameSync::c_iNumSamples - 1; ++i) {
        EXPECT_EQ(Answer(30, 7), 30);
        EXPECT_FALSE(sync.IsSynced());
    }
    EXPECT_EQ(SPeerFake::s_iTarget, -99);
    SPeerFake::s_uiFrame = 510;
    EXPECT_EQ(Answer(30, 7), 30);
    EXPECT_TRUE(sync.IsSynced());
    EXPECT_EQ(SPeerFake::s_iTarget, 510 + 7);
    EXPECT_EQ(sync.SyncFrame(), 510);
    EXPECT_EQ(sync.SamplesTaken(), 0);
    EXPECT_EQ(SPeerFake::s_SetSynced, (std::vector<bool>{false, true}));
}

TEST_F(FrameSyncTest, OutliersInLatencyAndOffsetAreFiltered) {
    struct SCase {
        const char* szName;
        std::vector<std::pair<int32_t, int32_t>> samples; // half ms, offset
        bool bEstimate;
        int32_t iCorrection;
    };
    std::vector<std::pair<int32_t, int32_t>> twoNear, spread;
    // Only two within 10 ms of the median latency.
    for (int i = 0; i < 25; ++i)
        twoNear.push_back({i == 12 || i == 13 ? 100 + i : 20 * i, 3});
    // Far-latency samples say 50; among the rest six say 9 and sixteen 4: the
    // plain mean would round to 5, the σ filter keeps only the 4s.
    for (int i = 0; i < 25; ++i)
        spread.push_back({i < 3 ? 200 : 40, i < 3 ? 50 : (i < 9 ? 9 : 4)});
    const SCase cases[] = {
        {"two in the window: no estimate", twoNear, false, 0},
        {"latency and sigma filters", spread, true, 4},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        SetUp();
        sync.Start(false);
        for (auto [half, offset] : c.samples)
            Answer(half, offset);
        EXPECT_EQ(sync.IsSynced(), c.bEstimate);
        EXPECT_EQ(sync.SamplesTaken(), 0);
        if (c.bEstimate)
            EXPECT_EQ(SPeerFake::s_iTarget, 500 + c.iCorrection);
        else
            EXPECT_EQ(SPeerFake::s_iTarget, -99);
    }
}

TEST_F(FrameSyncTest, LatencyTruncatesTowardZero) {
    sync.Start(false);
    // D + now - Th = 79: L = -1 (trunc of -1.975), so the offset is Fh + 1 - F.
    SPeerFake::s_uiFrame = 100;
    const uint32_t hostTime = SPeerFake::s_uiNow - 40;
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(sync.OnSyncACK(hostTime, 39.0, 200), 39);
    EXPECT_EQ(SPeerFake::s_iTarget, 100 + 101);
}

// A time difference no host clock gives, or a host frame further off than a
// match has frames, adds no sample, leaves the latency untaken and is logged
// once; an offset at the limit is still an estimate.
TEST_F(FrameSyncTest, AnswersOutOfRangeAddNoSample) {
    constexpr double c_dInf = std::numeric_limits<double>::infinity();
    constexpr int32_t c_iMax = CFrameSync::c_iMaxFrameOffset;
    struct SCase {
        const char* szName;
        double dDifference;
        uint32_t uiLocalFrame;
        int64_t iHostFrame;
    };
    const SCase cases[] = {
        {"NaN", std::nan(""), 500, 507},
        {"infinite", c_dInf, 500, 507},
        {"minus infinite", -c_dInf, 500, 507},
        {"past the signed 32-bit range", 2147483648.0, 500, 507},
        {"below it", -2147483649.0, 500, 507},
        {"far beyond it", 1e300, 500, 507},
        // A round trip of 60 ms is a frame of latency: the offset is Fh + 1 - F.
        {"the host a frame past the limit ahead", 30.0, 500, 500 + int64_t(c_iMax)},
        {"the host a frame past the limit behind", 30.0, 300000, 300000 - int64_t(c_iMax) - 2},
        {"a host frame past 2^31", 30.0, 500, 0xFFFFFFF0u},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        SetUp();
        ProcessLogResetForTest();
        sync.Start(false);
        SPeerFake::s_uiFrame = c.uiLocalFrame;
        for (int i = 0; i < 3; ++i) Answer(30, 7);
        EXPECT_EQ(sync.OnSyncACK(SPeerFake::s_uiNow - 30, c.dDifference, uint32_t(c.iHostFrame)), -1);
        EXPECT_EQ(sync.SamplesTaken(), 3);
        EXPECT_FALSE(sync.IsSynced());
        const std::string log = ProcessLogGetText();
        EXPECT_NE(log.find("[CFrameSync::OnSyncACK]"), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }

    // 25 answers at the limit, either way, are an estimate (half added and
    // truncated toward zero: the one behind comes a frame nearer).
    const std::pair<int32_t, int32_t> limits[] = {{c_iMax, c_iMax}, {-c_iMax, -c_iMax + 1}};
    for (const auto& [offset, correction] : limits) {
        SCOPED_TRACE(offset);
        SetUp();
        SPeerFake::s_uiFrame = 300000;
        sync.Start(false);
        for (int i = 0; i < CFrameSync::c_iNumSamples; ++i) EXPECT_EQ(Answer(30, offset), 30);
        EXPECT_TRUE(sync.IsSynced());
        EXPECT_EQ(SPeerFake::s_iTarget, 300000 + correction);
    }
}

TEST_F(FrameSyncTest, CorrectionRunningIgnoresAnswersAndHoldsRequests) {
    sync.Start(false);
    SPeerFake::s_bCorrecting = true;
    EXPECT_EQ(Answer(30, 7), -1);
    EXPECT_EQ(sync.SamplesTaken(), 0);
    SPeerFake::s_uiNow += 201;
    EXPECT_TRUE(sync.Process());
    EXPECT_TRUE(SPeerFake::s_Requests.empty());
}

TEST_F(FrameSyncTest, LimitsEndSynchronisation) {
    // Unanswered and never synced: 30 s passes first (at 20 ms steps the
    // 200 ms pacing sends only ~148 requests by then).
    sync.Start(false);
    uint32_t failedAt = 0;
    for (int step = 0; step < 5000 && failedAt == 0; ++step) {
        SPeerFake::s_uiNow += 20;
        if (!sync.Process())
            failedAt = SPeerFake::s_uiNow;
    }
    EXPECT_EQ(failedAt - 1000, 30020u);
    EXPECT_LT(SPeerFake::s_Requests.size(), 150u);
    for (size_t i = 1; i < SPeerFake::s_Requests.size(); ++i)
        EXPECT_GT(SPeerFake::s_Requests[i] - SPeerFake::s_Requests[i - 1], 200u);

    // Synced (flag 1) and unanswered: fails once 150 requests went unanswered,
    // across the clock's wrap.
    SetUp();
    SPeerFake::s_uiNow = 0xFFFFF000u;
    sync.Start(true);
    int calls = 0;
    while (sync.Process() && calls < 100000) {
        SPeerFake::s_uiNow += 20;
        ++calls;
    }
    EXPECT_EQ(SPeerFake::s_Requests.size(), 150u);
    EXPECT_GT(SPeerFake::s_uiNow - 0xFFFFF000u, 30000u);
}

TEST_F(FrameSyncTest, HostOfPlayerHostedGameNeverSyncs) {
    SPeerFake::s_bHost = true;
    sync.Reset();
    EXPECT_TRUE(sync.IsSynced());
    sync.Start(false);
    EXPECT_FALSE(sync.IsActive());
    EXPECT_TRUE(sync.IsSynced());
    for (int i = 0; i < 2000; ++i) {
        SPeerFake::s_uiNow += 20;
        EXPECT_TRUE(sync.Process());
    }
    EXPECT_TRUE(SPeerFake::s_Requests.empty());
    EXPECT_TRUE(SPeerFake::s_SetSynced.empty());
}

TEST_F(FrameSyncTest, HostAnswersWithSignedDifferenceAndItsFrame) {
    struct SAck {
        SGamePeerAddress to;
        uint32_t hostTime;
        double d;
        uint32_t frame;
    };
    static std::vector<SAck> acks;
    acks.clear();
    GamePeerServices.SendSyncACK = [](SGamePeerAddress to, uint32_t t, double d, uint32_t f) { acks.push_back({to, t, d, f}); };
    SPeerFake::s_uiNow = 5;
    sync.OnSyncREQ({0x7F000001u, 5000}, 0xFFFFFFF0u); // the client's clock just before the wrap
    SPeerFake::s_bCorrecting = true;
    sync.OnSyncREQ({0x7F000001u, 5000}, 1);
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(acks[0].d, 21.0);
    EXPECT_EQ(acks[0].hostTime, 5u);
    EXPECT_EQ(acks[0].frame, 500u);
    EXPECT_EQ(acks[0].to, (SGamePeerAddress{0x7F000001u, 5000}));
}

} // namespace
