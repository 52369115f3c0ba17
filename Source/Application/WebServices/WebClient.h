#pragma once
// The web scripts besides the event reports: the version check, the
// server-status message and feedback, sent on the calling thread by the
// stateless CWebClient, and the connection-quality and master-client
// statistics, posted by jobs on the worker pool.
#include "Platform/Threads/Mcl.h"

#include <cstdint>
#include <string>
#include <utility>

// Filled in after an online match.
struct SConnectionQualityDetails {
    uint32_t m_uiGameId = 0;
    uint32_t m_uiClientId = 0; // the local user
    uint32_t m_uiHostId = 0;
    uint32_t m_uiPingFrequency = 0;
    uint32_t m_uiMinPing = 0;
    uint32_t m_uiMaxPing = 0;
    uint32_t m_uiAveragePing = 0;
    float m_fPingStandardDeviation = 0.0f;
    uint32_t m_uiNumRewinds = 0;
    uint32_t m_uiMaxRewind = 0;
    uint32_t m_uiAverageRewind = 0;
    uint32_t m_uiTimeSpentPlaying = 0; // seconds
    float m_fTimeSpentRewinding = 0.0f;
    float m_fMinCoreUpdateTime = 0.0f;
    float m_fMaxCoreUpdateTime = 0.0f;
    float m_fAverageCoreUpdateTime = 0.0f;
    uint32_t m_uiNumLateJoins = 0;
    bool m_bIsDedicatedServer = false;
    uint8_t m_aPadding[3] = {};
};
static_assert(sizeof(SConnectionQualityDetails) == 18 * 4);

// Filled in by the master-server client.
struct SMasterClientPerformanceData {
    uint32_t m_uiCommandsRequested = 0;
    uint32_t m_uiCommandsTimedOut = 0;
    uint32_t m_uiCommandsNotHandled = 0;
    uint32_t m_uiDuplicates = 0;
    uint32_t m_uiReceivedButNotSent = 0;
    uint32_t m_uiLargestRoundTrip = 0;
    uint32_t m_uiAverageRoundTrip = 0;
    uint32_t m_uiShortestRoundTrip = 0;
};
static_assert(sizeof(SMasterClientPerformanceData) == 8 * 4);

constexpr size_t WebClient_c_uiHostBufferSize = 64;

class CWebClient {
public:
    // Asks the patch host whether a newer version exists. On '1' (download
    // from the host now in the buffer, automatic) and '3' (show that address,
    // not automatic) answers true; any other first character answers false.
    // A '2', a reply that cannot be read or a failed request shows the
    // "APTECU" box and ends the process with exit code 0.
    bool DoesClientNeedPatching(char (&host)[WebClient_c_uiHostBufferSize], bool& automatic, float currentVersion);
    // At most 62 characters; empty on failure.
    std::string GetMasterServerStatusMessage();
    void SendFeedback(const std::u16string& userName, int32_t userId, const std::string& countryCode,
                      const std::u16string& heading, const std::u16string& body);
};

extern CWebClient WebClient;

// "currentVersion" as the service knows it: up to 6 significant digits, no
// trailing zeros (1.5, 2).
std::string VersionCheckNumber(float version);

// The feedback form posted on a worker, so the front end never waits for
// the web server.
class SendFeedbackHandler : public Platform::CMclThreadHandler {
public:
    SendFeedbackHandler(std::u16string userName, int32_t userId, std::string countryCode, std::u16string heading,
                        std::u16string body)
        : m_strUserName(std::move(userName)), m_iUserId(userId), m_strCountryCode(std::move(countryCode)),
          m_strHeading(std::move(heading)), m_strBody(std::move(body)) {}
    uint32_t ThreadHandlerProc() override;

private:
    std::u16string m_strUserName;
    int32_t m_iUserId;
    std::string m_strCountryCode;
    std::u16string m_strHeading, m_strBody;
};

class RecordConnectionQualityHandler : public Platform::CMclThreadHandler {
public:
    explicit RecordConnectionQualityHandler(const SConnectionQualityDetails& details) : m_Details(details) {}
    uint32_t ThreadHandlerProc() override;

private:
    SConnectionQualityDetails m_Details;
};

class RecordMasterClientPerformanceDataHandler : public Platform::CMclThreadHandler {
public:
    explicit RecordMasterClientPerformanceDataHandler(const SMasterClientPerformanceData& data) : m_Data(data) {}
    uint32_t ThreadHandlerProc() override;

private:
    SMasterClientPerformanceData m_Data;
};

// Post nothing while only start-up and shut-down are reported, while their
// switch ("ConnectionQuality", "MasterClient") is off, or before anybody
// logged in.
void QueueRecordConnectionQuality(const SConnectionQualityDetails& details);
void QueueRecordMasterClientPerformanceData(const SMasterClientPerformanceData& data);
