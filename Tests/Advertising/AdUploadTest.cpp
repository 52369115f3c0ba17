// The impression thresholds and the impressions' upload against a real
// MariaDB server on 127.0.0.1 (the updater reads, the reporter only inserts).
#include "AdReports.h"
#include "Advertising/ActiveAdMap.h"
#include "Advertising/AdReporter.h"
#include "Advertising/AdUpdater.h"
#include "Advertising/AdvertisingNeighbours.h"
#include "Application/Database/Database.h"
#include "Application/Settings/Files/ServiceSettings.h"
#include "Application/System/FsSystem.h"
#include "Platform/Clock/Clock.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "TestSupport/MariaDbServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

using AdvertisingTest::CAdReports;
using TestSupport::CMariaDbServer;

// Covers the way from the thresholds in the database to the impressions stored there. The
// updater's account loads the thresholds into AdValidation, the reporter collects what was
// visible, and an upload job inserts the rows with its own account. A dispatcher that runs the job
// on the spot lets the tests read the rows directly afterwards, through the administrator's
// connection. The country look-up reads this variable, so a test can change the player's country
// between uploads.
const char* g_szCountry = "GB";

// The job runs at once on the calling thread.
bool RunNow(std::shared_ptr<CAdReporter::CUpdateDatabaseWithValidatedAds> job) {
    // Running the handler here means that UpdateDatabase returns with the upload finished, and
    // Rows() needs no waiting.
    job->ThreadHandlerProc();
    return true;
}

// Gives each test a ready map of default ids, empty impressions and three known thresholds. The
// reporter, thresholds, map and settings are globals, so they are set up anew each time and
// cleared afterwards.
class AdUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pServer = CMariaDbServer::Shared();
        ASSERT_NE(m_pServer, nullptr) << CMariaDbServer::StartError();
        QvConfig.SetDefaults();
        ServiceSettings.ResetDefaults();
        std::snprintf(ServiceSettings.m_szAdUpdaterPassword, sizeof ServiceSettings.m_szAdUpdaterPassword, "%s",
                      m_pServer->AdUpdaterPassword().c_str());
        std::snprintf(ServiceSettings.m_szAdReporterPassword, sizeof ServiceSettings.m_szAdReporterPassword, "%s",
                      m_pServer->AdReporterPassword().c_str());
        FsSystem.SetAdServerHostName(CMariaDbServer::c_szHost);
        FsSystem.SetAdServerPort(m_pServer->Port());
        FsSystem.SetAdServerEnabled(true);
        CDatabase::SetConnectRetryDelay(0);
        ActiveAdMap.Clear();
        // The thresholds are stored by slot name but asked for by ad id, so the map must hold the
        // ids first: AdBoard01 is 297 and Banner 289.
        ActiveAdMap.ResetToDefaults();
        ActiveAdMap.SetReady();
        AdValidation.Clear();
        AdReporter.Reset();
        AdvertisingNeighbours.PlayerCountryCode = [] { return g_szCountry; };
        std::string error;
        ASSERT_TRUE(m_pServer->AdminExecute("DELETE FROM fsads.ad_impressions; DELETE FROM fsads.ad_validation;"
                                            "INSERT INTO fsads.ad_validation VALUES ('AdBoard01', 5.000, 2.000),"
                                            " ('Banner', 12.500, 3.000), ('Nowhere', 0.000, 1.000);",
                                            &error))
            << error;
    }
    void TearDown() override {
        CDatabase::SetConnectRetryDelay(CDatabase::Database_c_uiDefaultRetryDelayMs);
        // Takes RunNow out again, so that other tests do not run their jobs on the calling thread.
        CAdReporter::SetDispatcher(nullptr);
        AdvertisingNeighbours.PlayerCountryCode = nullptr;
        FsSystem = CFsSystem();
        ServiceSettings.ResetDefaults();
        AdValidation.Clear();
        ActiveAdMap.Clear();
    }

    SAdUploadTarget Reporter(const std::string& country = "GB") const {
        // The values are given by position: host, port, database, user, password and country.
        // Tests of failures change the account in the returned copy.
        return {CMariaDbServer::c_szHost,
                m_pServer->Port(),
                "fsads",
                "ad_reporter",
                m_pServer->AdReporterPassword(),
                country};
    }
    std::vector<std::vector<std::string>> Rows() {
        // The administrator reads the table because the reporter's account may only insert.
        // Ordering by id gives the order of insertion, so back() is the newest row.
        return m_pServer->AdminRows("SELECT player_id, ad_id, country_code, seconds_visible, average_angle, "
                                    "av_percent_screenpixels FROM fsads.ad_impressions ORDER BY id");
    }

    CMariaDbServer* m_pServer = nullptr;
    CAdReports m_Reports;
};

TEST_F(AdUploadTest, TheThresholdsComeFromAdValidation) {
    CAdUpdater updater("GB");
    updater.GetValidationDetailsFromDatabase();
    ASSERT_TRUE(AdValidation.IsLoaded());
    EXPECT_FLOAT_EQ(AdValidation.GetPixelsNeedToBeVisibleToBeAnImpression(297), 5.0f);
    EXPECT_FLOAT_EQ(AdValidation.GetPixelsNeedToBeVisibleToBeAnImpression(289), 12.5f);
    // A slot the map does not know is kept under id 0, which is never recorded.
    SAdValidation unknown;
    ASSERT_TRUE(AdValidation.Get(0, unknown));
    EXPECT_EQ(unknown.m_strSlot, "Nowhere");
    AdReporter.Update();
    // 700000 pixels are 89 percent of the screen and the slot's threshold is 0, so only the id can
    // be the reason that no streak begins.
    AdReporter.RecordVisibility(0, 700000, 1.0f);
    EXPECT_EQ(AdReporter.StreakCount(), 0u);
    EXPECT_EQ(m_Reports.Count("GetValidationDetailsFromDatabase"), 0);
}

TEST_F(AdUploadTest, WithoutAConnectionTheThresholdsStayUnloaded) {
    // The wrong password makes the connection fail, and the thresholds must then not count as
    // loaded.
    std::snprintf(ServiceSettings.m_szAdUpdaterPassword, sizeof ServiceSettings.m_szAdUpdaterPassword, "wrong");
    CAdUpdater updater("GB");
    updater.GetValidationDetailsFromDatabase();
    EXPECT_FALSE(AdValidation.IsLoaded());
    EXPECT_EQ(m_Reports.Count("<CAdUpdater::GetValidationDetailsFromDatabase> Failed to initialize database. "), 1);
    // The message may carry the server's text, so every report is searched for the password with a
    // closing quote after it.
    for (const std::string& text : m_Reports.All()) EXPECT_EQ(text.find("wrong'"), std::string::npos) << text;
}

TEST_F(AdUploadTest, AGamesImpressionsArriveAsRowsWithThePlayersCountry) {
    CAdUpdater updater("GB");
    updater.GetValidationDetailsFromDatabase();
    CAdReporter::SetDispatcher(&RunNow);
    AdReporter.SetPlayerID(501);
    Platform::ManualClock clock(5000000);
    Platform::SetClock(&clock);
    // The reset comes after the clock's change, so times start from the manual clock. The player
    // id set before it is kept, as the rows below show 501.
    AdReporter.Reset();
    // 102 steps of 20000 microseconds make 2.040 seconds. 78644 of 786432 pixels are 10.000
    // percent, above the board's 5, and a cosine of 0.9 is an angle of 25.842 degrees.
    for (int f = 0; f < 102; ++f) {
        clock.Advance(20000);
        AdReporter.Update();
        AdReporter.RecordVisibility(297, 78644, 0.9f);
    }
    // The clock is a local object and must not stay installed after the test; the upload already
    // runs without it.
    Platform::SetClock(nullptr);
    AdReporter.UpdateDatabase();
    EXPECT_EQ(m_Reports.Count("UploadResults"), 0);
    // The splash screen's impression, id 284, comes from the reporter itself and precedes the
    // board's.
    const std::vector<std::vector<std::string>> expected = {
        {"501", "284", "GB", "1.000", "0.000", "100.000"},
        {"501", "297", "GB", "2.040", "25.842", "10.000"},
    };
    EXPECT_EQ(Rows(), expected);
}

TEST_F(AdUploadTest, TheCountryIsBoundAndAnythingButTwoLettersIsXx) {
    struct {
        const char* szCountry;
        const char* szStored;
    } const cases[] = {{"de", "de"}, {"G'", "xx"}, {"GB'); DROP TABLE ad_impressions; --", "xx"}, {nullptr, "xx"}};
    CAdReporter::SetDispatcher(&RunNow);
    // No thresholds are fetched in this test, so they are only marked as loaded.
    AdValidation.SetLoaded();
    for (const auto& c : cases) {
        g_szCountry = c.szCountry;
        AdReporter.Reset();
        AdReporter.Update(); // the splash impression
        AdReporter.UpdateDatabase();
        const auto rows = Rows();
        ASSERT_FALSE(rows.empty());
        // Column 2 is the country. "G'" has the right length but is not two letters, so the length
        // alone does not decide; "de" keeps its small letters.
        EXPECT_EQ(rows.back()[2], c.szStored);
    }
    g_szCountry = "GB";
    // One row for each of the four cases, so the table also outlived the country text that
    // contains SQL.
    EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(AdUploadTest, ManyImpressionsGoInBlocksOfRows) {
    // Two full blocks and three rows more, so both a full and a partly filled statement are used.
    // 7.25 has an exact binary form, which lets the count below compare with an equals sign.
    std::vector<SAdImpression> list(CAdReporter::c_uiRowsPerStatement * 2 + 3, SAdImpression{297, 2.5f, 10.0f, 7.25f});
    CAdReporter::CUpdateDatabaseWithValidatedAds job(9, list, Reporter());
    job.UploadResults();
    EXPECT_TRUE(job.Impressions().empty());
    EXPECT_EQ(m_pServer->AdminValue("SELECT COUNT(*) FROM fsads.ad_impressions WHERE av_percent_screenpixels = 7.25"),
              std::to_string(list.size()));
}

TEST_F(AdUploadTest, TheReporterAccountCannotRead) {
    CDatabase database;
    SDatabaseSettings settings;
    settings.Set(CMariaDbServer::c_szHost, m_pServer->Port(), "fsads", "ad_reporter",
                 m_pServer->AdReporterPassword().c_str());
    database.SetSettings(settings);
    // The log-in has to succeed first, so that the failed query shows a missing right to read and
    // not a missing connection.
    ASSERT_TRUE(database.Initialize()) << database.GetLastError();
    const char* select = "SELECT * FROM ad_impressions";
    database.Query(select, (uint32_t)std::strlen(select), true);
    EXPECT_FALSE(database.LastQuerySucceeded());
}

TEST_F(AdUploadTest, FailuresAreReportedAndTheRecordsDropped) {
    const std::vector<SAdImpression> list = {{297, 2.5f, 10.0f, 7.25f}};
    {
        SAdUploadTarget wrong = Reporter();
        wrong.m_strPassword = "not-the-password";
        CAdReporter::CUpdateDatabaseWithValidatedAds job(9, list, wrong);
        job.UploadResults();
        // The list is emptied on failure too: the impressions are lost and not kept for another
        // attempt.
        EXPECT_TRUE(job.Impressions().empty());
        EXPECT_EQ(m_Reports.Count("<AdReporter::UploadResults>: Failed to initialize database. "), 1);
        for (const std::string& text : m_Reports.All())
            EXPECT_EQ(text.find("not-the-password"), std::string::npos) << text;
    }
    {
        // The updater's account may not insert: the statement fails, and says so.
        SAdUploadTarget reader = Reporter();
        reader.m_strUser = "ad_updater";
        reader.m_strPassword = m_pServer->AdUpdaterPassword();
        // This account can connect, so the job gets as far as the insert, and the report has to
        // include the server's own reason.
        CAdReporter::CUpdateDatabaseWithValidatedAds job(9, list, reader);
        job.UploadResults();
        EXPECT_EQ(m_Reports.Count("<AdReporter::UploadResults>: Failed to insert impressions. "), 1);
        EXPECT_NE(m_Reports.Count("INSERT command denied"), 0) << m_Reports.All().back();
    }
    EXPECT_TRUE(Rows().empty());
}

// The main thread reads the thresholds while an updater's job writes them.
TEST_F(AdUploadTest, ThresholdsAreReadWhileAJobLoadsThem) {
    std::atomic<bool> done{false};
    std::thread loader([&] {
        // Loading five times gives the reads more chances to meet a write.
        for (int i = 0; i < 5; ++i) {
            CAdUpdater updater("GB");
            updater.GetValidationDetailsFromDatabase();
        }
        done = true;
    });
    int reads = 0;
    while (!done) {
        const float percent = AdValidation.GetPixelsNeedToBeVisibleToBeAnImpression(297);
        // A read may come before the first load or during one, so no threshold is a right answer
        // as well; any third value would be a mix.
        EXPECT_TRUE(percent == 5.0f || percent == CAdValidation::c_fNoThreshold) << percent;
        // The result does not matter here; the call reads the shared thresholds along a second
        // path while they are being written.
        AdReporter.IsVisibleEnough(289, 100000, 0.9f);
        ++reads;
    }
    loader.join();
    EXPECT_GT(reads, 0);
    // After the join no writer is left, so the loaded value is the only right one.
    EXPECT_FLOAT_EQ(AdValidation.GetPixelsNeedToBeVisibleToBeAnImpression(297), 5.0f);
}

} // namespace
