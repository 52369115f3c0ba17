#pragma once
// Impressions: how well and how long each advert was seen. The surfaces tell
// the reporter every frame how much of the screen an advert covers and at
// which viewing cosine; consecutive frames that pass the advert's threshold
// (from ad_validation, in CAdValidation) join into a streak, and a streak of
// more than two seconds becomes an impression. At the end of every game a
// background job inserts the impressions into ad_impressions.
//
// CAdValidation is written by the updater's job and read on the main thread,
// behind its own lock. The reporter itself is main-thread only; the upload
// job owns the list it was given.
#include "Platform/Threads/Mcl.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct SAdValidation {
    std::string m_strSlot;
    float m_fPercentPixels = 0.0f; // of the screen's pixels, to be exceeded
    float m_fSeconds = 0.0f; // kept, not used
};

class CAdValidation {
public:
    // Without a threshold an advert can never be seen enough.
    static constexpr float c_fNoThreshold = 100.0f;

    // The entry of that id becomes this one.
    void Set(int32_t adId, const SAdValidation& entry);
    // After the last entry of a load.
    void SetLoaded();
    bool IsLoaded() const;
    // 100 while not loaded or for an id without entry (reported once per run).
    float GetPixelsNeedToBeVisibleToBeAnImpression(int32_t adId);
    // A copy of the entry; false when there is none.
    bool Get(int32_t adId, SAdValidation& out) const;

    // Empty, not loaded, the report not made (tests).
    void Clear();

private:
    mutable std::mutex m_Lock;
    std::map<int32_t, SAdValidation> m_Entries;
    bool m_bLoaded = false;
    bool m_bReportedUnknown = false;
};

extern CAdValidation AdValidation;

// The current streak of one advert.
struct SAdVisibility {
    int32_t m_iLastFrame = 0;
    float m_fSeconds = 0.0f;
    float m_fCosineSum = 0.0f;
    int32_t m_iPixelSum = 0;
    int32_t m_iFrames = 0;
};

struct SAdImpression {
    int32_t m_iAdId = 0;
    float m_fSeconds = 0.0f;
    float m_fAngleDegrees = 0.0f;
    float m_fPercentPixels = 0.0f;
};

// Where the upload job goes and as whom, copied on the main thread when the
// job is made.
struct SAdUploadTarget {
    std::string m_strHost;
    uint16_t m_usPort = 0;
    std::string m_strDatabase;
    std::string m_strUser;
    std::string m_strPassword;
    // Two ASCII letters; "xx" for anything else.
    std::string m_strCountry;
};

class CAdReporter {
public:
    static constexpr float c_fImpressionSeconds = 2.0f;
    static constexpr float c_fMaxFrameSeconds = 0.1f;
    // Rows per insert statement.
    static constexpr size_t c_uiRowsPerStatement = 500;

    class CUpdateDatabaseWithValidatedAds : public Platform::CMclThreadHandler {
    public:
        CUpdateDatabaseWithValidatedAds(int32_t playerId, std::vector<SAdImpression> impressions,
                                        SAdUploadTarget target);
        uint32_t ThreadHandlerProc() override;
        void UploadResults();
        const std::vector<SAdImpression>& Impressions() const { return m_Impressions; }

    private:
        int32_t m_iPlayerId;
        std::vector<SAdImpression> m_Impressions;
        SAdUploadTarget m_Target;
    };
    // Hands a job to the worker pool; answers whether it was taken.
    using Dispatcher = bool (*)(std::shared_ptr<CUpdateDatabaseWithValidatedAds> job);

    // The cosine of 0.7853975296020508 radians, as a float.
    static float ViewingAngleThreshold();

    void SetPlayerID(int32_t playerId) { m_iPlayerId = playerId; }
    int32_t GetPlayerID() const { return m_iPlayerId; }

    // Once per front-end and match frame: the frame's number and length, and
    // the splash screen's one impression once the thresholds are there.
    void Update();
    bool IsVisibleEnough(int32_t adId, int32_t pixels, float cosine);
    void RecordVisibility(int32_t adId, int32_t pixels, float cosine);
    void AddImpression(int32_t adId, const SAdVisibility& streak);
    // Every streak of more than two seconds becomes an impression; the
    // streaks end.
    void FlushVisibility();
    // At the end of every game while advertising is on: the streaks end and
    // the impressions go to the upload job.
    void UpdateDatabase();
    void FrameEnd() {}
    void Render() {}

    const std::vector<SAdImpression>& Impressions() const { return m_Impressions; }
    size_t StreakCount() const { return m_Streaks.size(); }
    float GetFrameSeconds() const { return m_fFrameSeconds; }
    int32_t GetFrameNumber() const { return m_iFrameNumber; }

    // Null puts the thread pool back.
    static void SetDispatcher(Dispatcher dispatcher);
    // As at start: no streaks, no impressions, the splash not recorded (tests).
    void Reset();

private:
    int32_t m_iPlayerId = 0;
    std::map<int32_t, SAdVisibility> m_Streaks;
    std::vector<SAdImpression> m_Impressions;
    int32_t m_iFrameNumber = 0;
    uint32_t m_uiLastUpdateMs = 0;
    float m_fFrameSeconds = 0.0f;
    bool m_bSplashRecorded = false;
};

extern CAdReporter AdReporter;

// The number as the impressions table takes it: C locale, three decimals.
std::string FormatAdDecimal(float value);
// Two ASCII letters as given; "xx" for null or anything else.
std::string SafeAdCountryCode(const char* code);
