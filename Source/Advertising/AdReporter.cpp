/*
 * Turns per-frame visibility of adverts into impressions and uploads them. Update numbers and
 * times the frame, and RecordVisibility then extends or restarts one streak per ad id, using the
 * thresholds in AdValidation. A streak that lasted long enough becomes an impression when it
 * breaks or is flushed. UpdateDatabase moves the collected list into a job that carries its own
 * copy of the connection settings and inserts the rows in blocks. AdValidation has its own lock;
 * the reporter's streaks and list have none.
 */
#include "Advertising/AdReporter.h"

#include "Advertising/ActiveAdMap.h"
#include "Advertising/AdManager.h"
#include "Advertising/AdStatement.h"
#include "Advertising/AdvertisingNeighbours.h"
#include "Application/Database/Database.h"
#include "Application/Settings/Files/ServiceSettings.h"
#include "Application/System/FsSystem.h"
#include "Application/ThreadPool/ThreadPool.h"
#include "Platform/Clock/Clock.h"
#include "QvSystem/QvConfig/QvConfig.h"

#include <charconv>
#include <cmath>
#include <utility>

CAdValidation AdValidation;
CAdReporter AdReporter;

namespace {

using AdStatement::BindInteger;
using AdStatement::BindText;
using AdStatement::CStatement;

constexpr const char* c_szSplashSlot = "SplashScreen";
// Has to match the column list, the question marks per row and the binds b[0] to b[5] in
// UploadResults.
constexpr int32_t c_iColumns = 6;

bool DispatchToPool(std::shared_ptr<CAdReporter::CUpdateDatabaseWithValidatedAds> job) {
    return CFsThreadPool::Instance().DispatchThread(std::move(job));
}

// How UpdateDatabase starts its job; SetDispatcher replaces it, and null brings the pool back.
CAdReporter::Dispatcher g_pfnDispatcher = &DispatchToPool;

float ScreenPixels() { return (float)QvConfig.VirtualScreenWidth * (float)QvConfig.VirtualScreenHeight; }

} // namespace

// ------------------------------------------------------------------ thresholds

void CAdValidation::Set(int32_t adId, const SAdValidation& entry) {
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Entries[adId] = entry;
}

void CAdValidation::SetLoaded() {
    std::lock_guard<std::mutex> hold(m_Lock);
    m_bLoaded = true;
}

bool CAdValidation::IsLoaded() const {
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_bLoaded;
}

float CAdValidation::GetPixelsNeedToBeVisibleToBeAnImpression(int32_t adId) {
    {
        // The lock covers only the lookup and the once-only flag, so the report below is made
        // without holding it.
        std::lock_guard<std::mutex> hold(m_Lock);
        // Until the thresholds are loaded an id is not treated as unknown, and nothing is
        // reported.
        if (!m_bLoaded) return c_fNoThreshold;
        if (auto it = m_Entries.find(adId); it != m_Entries.end()) return it->second.m_fPercentPixels;
        if (m_bReportedUnknown) return c_fNoThreshold;
        m_bReportedUnknown = true;
    }
    ReportAdSystemEvent("<CAdValidation::GetPixelsNeedToBeVisibleToBeAnImpression> iActiveAdID [" +
                        std::to_string(adId) + "] not recognized!");
    return c_fNoThreshold;
}

// Unlike the threshold lookup, this does not ask whether loading has finished; out is untouched
// when the id is missing.
bool CAdValidation::Get(int32_t adId, SAdValidation& out) const {
    std::lock_guard<std::mutex> hold(m_Lock);
    auto it = m_Entries.find(adId);
    if (it == m_Entries.end()) return false;
    out = it->second;
    return true;
}

void CAdValidation::Clear() {
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Entries.clear();
    m_bLoaded = false;
    m_bReportedUnknown = false;
}

// ------------------------------------------------------------------ reporter

float CAdReporter::ViewingAngleThreshold() {
    // About 0.785 radians is 45 degrees, so the cosine must exceed roughly 0.707. Larger cosines
    // mean smaller angles.
    static const float s_fThreshold = (float)std::cos(0.7853975296020508);
    return s_fThreshold;
}

void CAdReporter::Update() {
    ++m_iFrameNumber;
    const uint32_t now = Platform::TimeMilliseconds();
    m_fFrameSeconds = (float)((double)(now - m_uiLastUpdateMs) * 0.001);
    m_uiLastUpdateMs = now;
    // Recorded once until Reset, as soon as the thresholds are loaded: 1 second, 0 degrees, 100
    // percent of the screen.
    if (!m_bSplashRecorded && AdValidation.IsLoaded()) {
        m_Impressions.push_back({GetActiveAdIDForSlot(c_szSplashSlot), 1.0f, 0.0f, 100.0f});
        m_bSplashRecorded = true;
    }
}

bool CAdReporter::IsVisibleEnough(int32_t adId, int32_t pixels, float cosine) {
    // Written as a negated test so that a NaN cosine is refused too.
    if (!(cosine > ViewingAngleThreshold())) return false;
    // On a 1280 x 720 screen, 9216 pixels are 9216 * 100 / 921600 = 1 percent.
    const float percent = (float)pixels * 100.0f / ScreenPixels();
    return percent > AdValidation.GetPixelsNeedToBeVisibleToBeAnImpression(adId);
}

// Relies on Update having run for this frame, since the frame number and length come from there.
// Id 0 stands for no active ad and is skipped.
void CAdReporter::RecordVisibility(int32_t adId, int32_t pixels, float cosine) {
    if (adId == 0 || !AdValidation.IsLoaded() || !ActiveAdMap.IsReady()) return;
    // Caps what one long frame can add to a streak.
    if (m_fFrameSeconds > c_fMaxFrameSeconds) m_fFrameSeconds = c_fMaxFrameSeconds;
    const SAdVisibility fresh{m_iFrameNumber, m_fFrameSeconds, cosine, pixels, 1};
    // An id seen for the first time starts its streak with this frame; an existing streak is left
    // as it was.
    auto [it, created] = m_Streaks.try_emplace(adId, fresh);
    if (created) return;
    SAdVisibility& streak = it->second;
    // Only the frame directly before this one continues a streak. After frames 10, 11 and 12, a
    // call in frame 14 ends it, as does a second call within the same frame.
    if (streak.m_iLastFrame == m_iFrameNumber - 1 && IsVisibleEnough(adId, pixels, cosine)) {
        streak.m_fSeconds += m_fFrameSeconds;
        streak.m_iPixelSum += pixels;
        ++streak.m_iFrames;
        streak.m_iLastFrame = m_iFrameNumber;
        streak.m_fCosineSum += cosine;
        return;
    }
    // The streak is over: it counts if it lasted longer than the limit and is dropped otherwise,
    // and a new one starts from this frame.
    if (streak.m_fSeconds > c_fImpressionSeconds) AddImpression(adId, streak);
    streak = fresh;
}

void CAdReporter::AddImpression(int32_t adId, const SAdVisibility& streak) {
    // At least 1, because a streak is created with its first frame counted.
    const float frames = (float)streak.m_iFrames;
    // The angle of the average cosine, not the average of the angles: cosines 1.0 and 0.8 average
    // 0.9, which gives about 25.8 degrees.
    const float angle = std::acos(streak.m_fCosineSum / frames) * 180.0f / 3.1415927f;
    const float percent = ((float)streak.m_iPixelSum / frames) * 100.0f / ScreenPixels();
    m_Impressions.push_back({adId, streak.m_fSeconds, angle, percent});
}

// Closes streaks that are still running, so that an upload includes them.
void CAdReporter::FlushVisibility() {
    if (!AdValidation.IsLoaded()) return;
    for (const auto& [adId, streak] : m_Streaks)
        if (streak.m_fSeconds > c_fImpressionSeconds) AddImpression(adId, streak);
    // Without this the next flush would count the same seconds again; an ad still in view starts a
    // new streak.
    m_Streaks.clear();
}

void CAdReporter::UpdateDatabase() {
    // With the ad server disabled, the streaks and impressions collected so far stay where they
    // are.
    if (!FsSystem.IsAdServerEnabled()) return;
    FlushVisibility();
    if (m_Impressions.empty()) return;
    SAdUploadTarget target;
    target.m_strHost = FsSystem.GetAdServerHostName();
    target.m_usPort = FsSystem.GetAdServerPort();
    target.m_strDatabase = ServiceSettings.m_szAdDatabaseName;
    target.m_strUser = ServiceSettings.m_szAdReporterUserName;
    target.m_strPassword = ServiceSettings.m_szAdReporterPassword;
    const char* country = AdvertisingNeighbourFilled(AdvertisingNeighbours.PlayerCountryCode)
                              ? AdvertisingNeighbours.PlayerCountryCode()
                              : nullptr;
    target.m_strCountry = SafeAdCountryCode(country);
    std::vector<SAdImpression> list;
    // Leaves the member list empty, so the next upload cannot send the same impressions twice.
    list.swap(m_Impressions);
    g_pfnDispatcher(std::make_shared<CUpdateDatabaseWithValidatedAds>(m_iPlayerId, std::move(list), target));
}

void CAdReporter::SetDispatcher(Dispatcher dispatcher) { g_pfnDispatcher = dispatcher ? dispatcher : &DispatchToPool; }

void CAdReporter::Reset() {
    m_Streaks.clear();
    m_Impressions.clear();
    m_iFrameNumber = 0;
    // The first Update after this measures its frame from here. The player id and the thresholds
    // are not reset.
    m_uiLastUpdateMs = Platform::TimeMilliseconds();
    m_fFrameSeconds = 0.0f;
    m_bSplashRecorded = false;
}

// ------------------------------------------------------------------ upload job

CAdReporter::CUpdateDatabaseWithValidatedAds::CUpdateDatabaseWithValidatedAds(int32_t playerId,
                                                                              std::vector<SAdImpression> impressions,
                                                                              SAdUploadTarget target)
    : m_iPlayerId(playerId), m_Impressions(std::move(impressions)), m_Target(std::move(target)) {}

// Returns 0 whatever the upload's outcome; failures are only reported as events.
uint32_t CAdReporter::CUpdateDatabaseWithValidatedAds::ThreadHandlerProc() {
    UploadResults();
    return 0;
}

void CAdReporter::CUpdateDatabaseWithValidatedAds::UploadResults() {
    CDatabase database;
    SDatabaseSettings settings;
    settings.Set(m_Target.m_strHost.c_str(), m_Target.m_usPort, m_Target.m_strDatabase.c_str(),
                 m_Target.m_strUser.c_str(), m_Target.m_strPassword.c_str());
    database.SetSettings(settings);
    if (!database.Initialize()) {
        ReportAdSystemEvent("<AdReporter::UploadResults>: Failed to initialize database. " + database.GetLastError());
        // The impressions are dropped, not kept for another try.
        m_Impressions.clear();
        return;
    }
    // One statement per block of rows, every value bound.
    struct SRow {
        // Storage behind one row's binds. The lengths are those of the country, seconds, angle and
        // percent texts, in that order.
        int32_t iPlayerId, iAdId;
        std::string strSeconds, strAngle, strPercent;
        unsigned long aLengths[4];
    };
    std::string country = m_Target.m_strCountry;
    for (size_t first = 0; first < m_Impressions.size(); first += c_uiRowsPerStatement) {
        // The last block takes what is left: with blocks of 100, 250 impressions would go as 100,
        // 100 and 50.
        const size_t count = std::min(c_uiRowsPerStatement, m_Impressions.size() - first);
        // Sized in full before any bind is made, because the binds keep addresses inside the rows;
        // growing the vector later would leave them dangling.
        std::vector<SRow> rows(count);
        std::vector<MYSQL_BIND> binds(count * c_iColumns);
        std::string text = "INSERT INTO ad_impressions (player_id, ad_id, country_code, seconds_visible, "
                           "average_angle, av_percent_screenpixels) VALUES ";
        for (size_t i = 0; i < count; ++i) {
            const SAdImpression& in = m_Impressions[first + i];
            SRow& row = rows[i];
            // Filled before binding, since assigning a string afterwards could move its text.
            row = {m_iPlayerId,
                   in.m_iAdId,
                   FormatAdDecimal(in.m_fSeconds),
                   FormatAdDecimal(in.m_fAngleDegrees),
                   FormatAdDecimal(in.m_fPercentPixels),
                   {}};
            row.aLengths[0] = (unsigned long)country.size();
            row.aLengths[1] = (unsigned long)row.strSeconds.size();
            row.aLengths[2] = (unsigned long)row.strAngle.size();
            row.aLengths[3] = (unsigned long)row.strPercent.size();
            // Binds lie row after row, so row 2 starts at bind 12.
            MYSQL_BIND* b = &binds[i * c_iColumns];
            BindInteger(b[0], &row.iPlayerId);
            BindInteger(b[1], &row.iAdId);
            BindText(b[2], country.data(), row.aLengths[0], &row.aLengths[0]);
            BindText(b[3], row.strSeconds.data(), row.aLengths[1], &row.aLengths[1]);
            BindText(b[4], row.strAngle.data(), row.aLengths[2], &row.aLengths[2]);
            BindText(b[5], row.strPercent.data(), row.aLengths[3], &row.aLengths[3]);
            text += i == 0 ? "(?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?)";
        }
        CStatement insert(database.Handle());
        // A failed block is reported and the loop goes on with the next one.
        if (!insert.Execute(text.c_str(), binds.data()))
            ReportAdSystemEvent("<AdReporter::UploadResults>: Failed to insert impressions. " + insert.Error());
    }
    database.Disconnect();
    m_Impressions.clear();
}

// ------------------------------------------------------------------ forms

std::string FormatAdDecimal(float value) {
    // Infinity and NaN have no decimal form for the column, so they go in as 0.000.
    if (!std::isfinite(value)) value = 0.0f;
    char text[64];
    // to_chars ignores the locale, so the separator is a point: 12.3456 becomes "12.346". Even the
    // largest float fits the 64 characters.
    const auto r = std::to_chars(text, text + sizeof text, (double)value, std::chars_format::fixed, 3);
    return r.ec == std::errc() ? std::string(text, r.ptr) : std::string("0.000");
}

std::string SafeAdCountryCode(const char* code) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // Tested from left to right, so nothing past the terminator is read. "us" passes with its case
    // kept; null, "u" and "usa" give "xx".
    if (!code || !letter(code[0]) || !letter(code[1]) || code[2] != 0) return "xx";
    return std::string(code, 2);
}
