// The active-ads map shared by the main thread's look-ups and two updater
// jobs that overlap; run under the thread sanitizer too.
#include "AdReports.h"
#include "Advertising/ActiveAdMap.h"
#include "Advertising/AdManager.h"
#include "Advertising/AdUpdater.h"
#include "Application/Database/Database.h"
#include "Application/Settings/Files/ServiceSettings.h"
#include "Application/System/FsSystem.h"
#include "Platform/Files/FileLookup.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "TestSupport/MariaDbServer.h"
#include "TestSupport/ScratchDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;
using AdvertisingTest::CAdReports;
using TestSupport::CMariaDbServer;

// Two updater jobs fill the one active-ads map on their own threads while the main thread keeps
// looking up every slot. The jobs are given different countries and thus different banner ids, so
// a value that none of the sources holds would reveal a torn or half-written entry. The main
// thread reads until both jobs have counted themselves out, joins them and then checks the final
// map.
TEST(AdUpdaterThreadTest, LookUpsDuringTwoOverlappingJobsSeeWholeEntries) {
    CMariaDbServer* server = CMariaDbServer::Shared();
    ASSERT_NE(server, nullptr) << CMariaDbServer::StartError();
    TestSupport::ScratchDir dir;
    CAdReports reports;
    QvConfig.SetDefaults();
    ServiceSettings.ResetDefaults();
    std::snprintf(ServiceSettings.m_szAdUpdaterPassword, sizeof ServiceSettings.m_szAdUpdaterPassword, "%s",
                  server->AdUpdaterPassword().c_str());
    FsSystem.SetAdServerHostName(CMariaDbServer::c_szHost);
    FsSystem.SetAdServerPort(server->Port());
    FsSystem.SetAdServerEnabled(true);
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    fs::create_directories(dir / "data" / "Zentro" / "Advertising");
    fs::create_directories(dir / "Advertising");
    // Both jobs read this list, so Pitch has to end at 4000 whichever of them finishes last.
    TestSupport::WriteFileBytes(dir / "Advertising" / "ActiveAds.txt", "Pitch 4000\n");
    Platform::ForgetDirectoryListings();
    std::string error;
    // "de" has its own rows for Banner and AdBoard05. "fr" has none and falls back to the zz row,
    // so the jobs compete for Banner with 3000 and 3100.
    ASSERT_TRUE(server->AdminExecute(
        "DELETE FROM fsads.active_ads; DELETE FROM fsads.ad_images;"
        "INSERT INTO fsads.active_ads VALUES ('de','Banner',3000),('de','AdBoard05',3001),('zz','Banner',3100);"
        "INSERT INTO fsads.ad_images VALUES (3000,X'4445',2,'de.png'),(3001,X'4142',2,'ab.png'),"
        "(3100,X'5A5A',2,'zz.png');",
        &error))
        << error;
    ActiveAdMap.Clear();
    ForgetUnknownSlotReport();

    // Made on this thread, as the log-in handling makes them.
    CAdUpdater first("de"), second("fr");
    // Starts at 2 before either thread exists, so the loop below cannot take a job that has not
    // begun for a finished one.
    std::atomic<int> running{2};
    std::thread a([&] {
        first.PopulateAdMap();
        --running;
    });
    std::thread b([&] {
        second.PopulateAdMap();
        --running;
    });
    int lookUps = 0;
    while (running.load() > 0) {
        for (const SAdSlot& slot : ActiveAdMap_c_aSlots) {
            const int32_t id = GetActiveAdIDForSlot(slot.szName);
            // Not ready, a default, or a value one of the jobs wrote.
            const bool expected =
                id == 0 || id == slot.iDefaultAdId || id == 3000 || id == 3001 || id == 3100 || id == 4000;
            // This must not be an ASSERT: returning here would destroy threads that are still
            // joinable, which ends the program.
            EXPECT_TRUE(expected) << slot.szName << " " << id;
            ++lookUps;
        }
        std::this_thread::yield();
    }
    a.join();
    b.join();
    // Guards against a run in which both jobs ended before the first look-up and nothing was
    // tested.
    EXPECT_GT(lookUps, 0);
    EXPECT_TRUE(ActiveAdMap.IsReady());
    EXPECT_EQ(GetActiveAdIDForSlot("Pitch"), 4000);
    // Either job may write last, so both banner ids are right.
    const int32_t banner = GetActiveAdIDForSlot("Banner");
    EXPECT_TRUE(banner == 3000 || banner == 3100) << banner;
    EXPECT_EQ(CAdReports::Count("not recognized"), 0);
    FsSystem = CFsSystem();
    ServiceSettings.ResetDefaults();
}

} // namespace
