// The ad updater's refresh against a real MariaDB server on 127.0.0.1.
#include "Advertising/AdUpdater.h"
#include "AdReports.h"
#include "Advertising/ActiveAdMap.h"
#include "Advertising/AdManager.h"
#include "Application/Database/Database.h"
#include "Application/Settings/Files/ServiceSettings.h"
#include "Application/System/FsSystem.h"
#include "Application/ThreadPool/ThreadPool.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Files/FileLookup.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "TestSupport/MariaDbServer.h"
#include "TestSupport/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using AdvertisingTest::CAdReports;
using TestSupport::CMariaDbServer;

// Every slot at its default, in the list's form.
std::string DefaultList(const std::string& banner = "289") {
    // The text is compared with the whole written file, so the tab, the final newline and the
    // order of the slots all count. The 14 ids run down from 297 to 284; only the banner's can be
    // replaced.
    return "AdBoard01\t297\nAdBoard02\t296\nAdBoard03\t295\nAdBoard04\t294\nAdBoard05\t293\nAdBoard06\t292\n"
           "AdBoard07\t291\nAdBoard08\t290\nBanner\t" +
           banner + "\nFullTimeMovie\t288\nHalfTimeMovie\t287\nPitch\t286\nScoreBoard\t285\nSplashScreen\t284\n";
}

// A binary value as an SQL literal.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out = "X'";
    // The bytes are read as unsigned: 0x89 in a signed char would be negative and index before the
    // digits. It becomes the two digits 89, and "ZZ" as a whole becomes X'5A5A'. Quotes,
    // backslashes and zero bytes need no escaping in this form.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out + "'";
}

// Points the updater at the shared MariaDB server and at scratch folders for the installed list,
// the user's files and the localised textures. Tests put rows into the tables, call PopulateAdMap
// or Start, then look at the map, the files and the reports. The two folder helpers are public
// because the case table's lambdas reach them through an AdUpdaterTest reference.
class AdUpdaterTest : public ::testing::Test {
public:
    // The part below "data" has to match the folder the updater writes to under XDG_DATA_HOME,
    // which SetUp sets to m_Dir / "data".
    fs::path UserFolder() const { return m_Dir / "data" / "Zentro" / "Advertising"; }
    // The files of the user's folder, by name.
    std::vector<std::string> UserFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(UserFolder())) names.push_back(e.path().filename().string());
        // A directory iterator gives its entries in no fixed order, so they are sorted for the
        // comparison with a list.
        std::sort(names.begin(), names.end());
        return names;
    }

protected:
    void SetUp() override {
        m_pServer = CMariaDbServer::Shared();
        // Without a server this fatal failure skips the test body, and the message gives the
        // reason.
        ASSERT_NE(m_pServer, nullptr) << CMariaDbServer::StartError();
        QvConfig.SetDefaults();
        ServiceSettings.ResetDefaults();
        // The password goes through "%s", so a percent sign in it is not taken for a format, and
        // the size argument keeps the text inside the buffer with its ending zero.
        std::snprintf(ServiceSettings.m_szAdUpdaterPassword, sizeof ServiceSettings.m_szAdUpdaterPassword, "%s",
                      m_pServer->AdUpdaterPassword().c_str());
        FsSystem.SetAdServerHostName(CMariaDbServer::c_szHost);
        FsSystem.SetAdServerPort(m_pServer->Port());
        FsSystem.SetAdServerEnabled(true);
        // One case connects to a port that does not answer; with no delay its retries do not slow
        // the test down.
        CDatabase::SetConnectRetryDelay(0);
        ::setenv("XDG_DATA_HOME", (m_Dir / "data").c_str(), 1);
        fs::create_directories(UserFolder());
        fs::create_directories(m_Dir / "Advertising");
        fs::create_directories(m_Dir / "Assets/Texture/Localised/English");
        // The map and the reports already given are process-wide. Cleared, the map is not ready,
        // so IsReady later shows that this test's refresh filled it.
        ActiveAdMap.Clear();
        ForgetUnknownSlotReport();
        Platform::ForgetDirectoryListings();
    }
    void TearDown() override {
        CDatabase::SetConnectRetryDelay(CDatabase::Database_c_uiDefaultRetryDelayMs);
        // Assigning a new object puts host, port and the enabled flag back together, so later
        // tests do not inherit this server.
        FsSystem = CFsSystem();
        ServiceSettings.ResetDefaults();
        AdvertisingNeighbours.PlayerCountryCode = nullptr;
    }

    // The server is shared, so both tables are emptied before the given statements run. An empty
    // string leaves them empty, which is how a case has a database without adverts.
    void SetRows(const std::string& inserts) {
        std::string error;
        ASSERT_TRUE(
            m_pServer->AdminExecute("DELETE FROM fsads.active_ads; DELETE FROM fsads.ad_images;" + inserts, &error))
            << error;
    }

    CMariaDbServer* m_pServer = nullptr;
    TestSupport::ScratchDir m_Dir;
    CAdReports m_Reports;
};

TEST_F(AdUpdaterTest, RefreshesTheMapAndTheFilesFromTheDatabase) {
    // The length of 16 is given because the ninth byte is a zero, where a plain C string would
    // end. The quotes, the backslash and the line ends would show damage from text handling on the
    // way from the table to the file.
    const std::string bannerBytes = std::string("\x89PNG\r\n\x1a\n\0'\"\\ end", 16);
    struct SCase {
        const char* name;
        const char* country;
        std::string installedList; // null-like "-": no installed list
        std::string rows;
        bool wrongPort;
        // Runs after the refresh with the case's state still in place, so it can look at the map,
        // the folder and the reports.
        std::function<void(AdUpdaterTest&)> check;
    };
    const std::string banner = Hex(bannerBytes);
    const SCase cases[] = {
        {"a country without rows takes the rows of zz", "fr", "",
         "INSERT INTO fsads.active_ads VALUES ('zz','Banner',500),('gb','Banner',600);"
         "INSERT INTO fsads.ad_images VALUES (500," +
             Hex("ZZ") + ",2,'zz.png'),(600," + Hex("GB") + ",2,'gb.png');",
         false,
         [](AdUpdaterTest& t) {
             // "fr" has no row of its own, so the zz row with 500 counts; the gb row belongs to
             // another country and must not be taken.
             EXPECT_EQ(GetActiveAdIDForSlot("Banner"), 500);
             EXPECT_EQ(TestSupport::ReadFileBytes(t.UserFolder() / "Banner.png"), "ZZ");
         }},
        {"the installed list's entries above 0", "fr",
         "// adverts shipped\n\nBanner 1234\nPitch 0\nScoreBoard\nAdBoard09 77\n", "", false,
         [](AdUpdaterTest& t) {
             // Only the Banner line has a usable number. Pitch has 0 and ScoreBoard has none, so
             // both keep their defaults, while AdBoard09 is no slot of the table and is reported
             // once.
             EXPECT_EQ(GetActiveAdIDForSlot("Banner"), 1234);
             EXPECT_EQ(GetActiveAdIDForSlot("Pitch"), 286);
             EXPECT_EQ(GetActiveAdIDForSlot("ScoreBoard"), 285);
             EXPECT_EQ(TestSupport::ReadFileBytes(t.UserFolder() / "ActiveAds.txt"), DefaultList("1234"));
             EXPECT_EQ(CAdReports::Count("AdBoard09"), 1);
         }},
        {"a slot at its current id fetches nothing", "de", "",
         "INSERT INTO fsads.active_ads VALUES ('de','AdBoard02',296);"
         "INSERT INTO fsads.ad_images VALUES (296," +
             Hex("no") + ",2,'board.png');",
         false,
         [](AdUpdaterTest& t) {
             // The row names 296, the id AdBoard02 has by default. Nothing has changed, so the
             // image stays in the database and only the list is written.
             EXPECT_EQ(GetActiveAdIDForSlot("AdBoard02"), 296);
             EXPECT_EQ(t.UserFiles(), std::vector<std::string>{"ActiveAds.txt"});
         }},
        {"a changed slot's image is written under the slot's name", "de", "",
         "INSERT INTO fsads.active_ads VALUES ('de','Banner',777),('de','Pitch',778);"
         "INSERT INTO fsads.ad_images VALUES (777," +
             banner +
             ",16,'banner_summer.png'),"
             "(778," +
             Hex("123456789") +
             ",4,'PITCH.PNG');"
             "INSERT INTO fsads.active_ads VALUES ('de','ScoreBoard',779);"
             "INSERT INTO fsads.ad_images VALUES (779," +
             Hex("abc") + ",100,'s.png');",
         false,
         [bannerBytes](AdUpdaterTest& t) {
             // The slot gives the file's name and the row's file name only its kind:
             // banner_summer.png becomes Banner.png, and the capitals of PITCH.PNG do not matter.
             EXPECT_EQ(GetActiveAdIDForSlot("Banner"), 777);
             EXPECT_EQ(TestSupport::ReadFileBytes(t.UserFolder() / "Banner.png"), bannerBytes);
             // No more than file_size says.
             EXPECT_EQ(TestSupport::ReadFileBytes(t.UserFolder() / "Pitch.png"), "1234");
             // No more than the column holds.
             EXPECT_EQ(TestSupport::ReadFileBytes(t.UserFolder() / "ScoreBoard.png"), "abc");
             EXPECT_EQ(t.UserFiles(),
                       (std::vector<std::string>{"ActiveAds.txt", "Banner.png", "Pitch.png", "ScoreBoard.png"}));
         }},
        {"a changed slot without an image row keeps its id", "de", "",
         "INSERT INTO fsads.active_ads VALUES ('de','Banner',790),('de','HalfTimeMovie',791);", false,
         [](AdUpdaterTest& t) {
             // Neither 790 nor 791 has an image row. The id is taken only together with its image,
             // so the list written afterwards is the default one.
             EXPECT_EQ(GetActiveAdIDForSlot("Banner"), 289);
             EXPECT_EQ(TestSupport::ReadFileBytes(t.UserFolder() / "ActiveAds.txt"), DefaultList());
         }},
        {"no database: defaults and the installed list", "de", "Banner 1234\n",
         "INSERT INTO fsads.active_ads VALUES ('de','Pitch',900);", true,
         [](AdUpdaterTest& t) {
             // The refresh still ends with a ready map and a written list. Pitch stays at 286, as
             // its row with 900 was never reached, and Banner has the 1234 of the installed list.
             EXPECT_EQ(CAdReports::Count("<CAdUpdater::PopulateAdMap> Failed to initialize database. "), 1);
             EXPECT_TRUE(ActiveAdMap.IsReady());
             EXPECT_EQ(GetActiveAdIDForSlot("Pitch"), 286);
             EXPECT_EQ(TestSupport::ReadFileBytes(t.UserFolder() / "ActiveAds.txt"), DefaultList("1234"));
         }},
        {"slots outside the table enter nothing", "de", "",
         "INSERT INTO fsads.active_ads VALUES ('de','../x',901),('de','../x',901),('de','AdBoard09',902);"
         "INSERT INTO fsads.ad_images VALUES (901," +
             Hex("x") + ",1,'x.png'),(902," + Hex("y") + ",1,'y.png');",
         false,
         [](AdUpdaterTest& t) {
             // The slot's name becomes part of the path, so "../x" would name a file beside the
             // folder; that is why the parent folder is checked too. The row for it is there twice
             // but reported once.
             EXPECT_EQ(t.UserFiles(), std::vector<std::string>{"ActiveAds.txt"});
             EXPECT_FALSE(fs::exists(t.UserFolder().parent_path() / "x.png"));
             EXPECT_EQ(CAdReports::Count("../x"), 1);
             EXPECT_EQ(CAdReports::Count("AdBoard09"), 1);
             EXPECT_EQ(TestSupport::ReadFileBytes(t.UserFolder() / "ActiveAds.txt"), DefaultList());
         }},
        {"an image row of a slot outside the table writes nothing", "de", "",
         "INSERT INTO fsads.active_ads VALUES ('de','Banner',905),('de','../y',905);"
         "INSERT INTO fsads.ad_images VALUES (905," +
             Hex("b") + ",1,'b.png');",
         false,
         [](AdUpdaterTest& t) {
             // Two slots share the image 905. Banner gets its file, while the other slot gets
             // none, either in the folder or beside it.
             EXPECT_EQ(GetActiveAdIDForSlot("Banner"), 905);
             EXPECT_EQ(t.UserFiles(), (std::vector<std::string>{"ActiveAds.txt", "Banner.png"}));
             EXPECT_FALSE(fs::exists(t.UserFolder().parent_path() / "y.png"));
             EXPECT_GE(CAdReports::Count("../y"), 1);
         }},
        {"each reader's own kind of image", "de", "",
         "INSERT INTO fsads.active_ads VALUES ('de','Banner',801),('de','SplashScreen',802),('de','Pitch',803);"
         "INSERT INTO fsads.ad_images VALUES (801," +
             Hex("jpg") +
             ",3,'banner.jpg'),"
             "(802," +
             Hex("splash") + ",6,'Splash.JPG'),(803," + Hex("p") + ",1,'pitch.jpeg');",
         false,
         [](AdUpdaterTest& t) {
             // Banner and Pitch take PNG images only, so their JPEG rows are reported and the ids
             // stay. The splash screen takes a JPEG, in capitals here, and its file goes to the
             // localised textures and not to the user's folder.
             EXPECT_EQ(GetActiveAdIDForSlot("Banner"), 289);
             EXPECT_EQ(GetActiveAdIDForSlot("Pitch"), 286);
             EXPECT_EQ(GetActiveAdIDForSlot("SplashScreen"), 802);
             EXPECT_EQ(t.UserFiles(), std::vector<std::string>{"ActiveAds.txt"});
             EXPECT_EQ(TestSupport::ReadFileBytes("Assets/Texture/Localised/English/SplashScreen.jpg"), "splash");
             EXPECT_EQ(CAdReports::Count("banner.jpg"), 1);
             EXPECT_EQ(CAdReports::Count("pitch.jpeg"), 1);
         }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each case clears the files, rows, map and
        // reports of the one before it.
        for (const auto& e : fs::directory_iterator(UserFolder())) fs::remove(e.path());
        fs::remove("Assets/Texture/Localised/English/SplashScreen.jpg");
        // An empty text means that there is no list file at all, which the updater reports; the
        // count after the check expects exactly that.
        if (c.installedList.empty())
            fs::remove("Advertising/ActiveAds.txt");
        else
            TestSupport::WriteFileBytes("Advertising/ActiveAds.txt", c.installedList);
        SetRows(c.rows);
        // The port is set in every case, so that the wrong one does not stay for the cases that
        // follow.
        FsSystem.SetAdServerPort(c.wrongPort ? 1 : m_pServer->Port());
        ActiveAdMap.Clear();
        ForgetUnknownSlotReport();
        CAdReports::Clear();
        // This comes after the files were removed and written, so that the updater's look-ups see
        // the folders as they are now.
        Platform::ForgetDirectoryListings();

        // Called directly and not through Start, so the refresh is finished when the checks begin.
        CAdUpdater(c.country).PopulateAdMap();
        EXPECT_TRUE(ActiveAdMap.IsReady());
        c.check(*this);
        EXPECT_EQ(CAdReports::Count("ActiveAds.txt does not exist"), c.installedList.empty() ? 1 : 0);
        EXPECT_EQ(CAdReports::Count("not recognized! "), 0) << "the test's own look-ups are of known slots";
    }
}

TEST_F(AdUpdaterTest, ALockedFileIsReportedAndTheRestGoesOn) {
    SetRows("INSERT INTO fsads.active_ads VALUES ('de','Banner',810),('de','Pitch',811);"
            "INSERT INTO fsads.ad_images VALUES (810," +
            Hex("b") + ",1,'b.png'),(811," + Hex("p") + ",1,'p.png');");
    // A folder where the banner's file should be cannot be replaced.
    fs::create_directories(UserFolder() / "Banner.png" / "inside");
    CAdUpdater("de").PopulateAdMap();
    // The failure concerns one slot: the banner is reported and the pitch's image is still
    // written.
    EXPECT_EQ(CAdReports::Count("ad image file cannot be opened for writing"), 1);
    EXPECT_EQ(TestSupport::ReadFileBytes(UserFolder() / "Pitch.png"), "p");
}

// The country look-up's lambda captures nothing and reads the current case's country from here.
const char* g_szCountry = nullptr;

TEST_F(AdUpdaterTest, StartRunsAJobOnlyForAKnownCountryWithAdvertisingOn) {
    CFsThreadPool::Instance().Create(2, "AdUpdaterTest");
    SetRows("INSERT INTO fsads.active_ads VALUES ('de','Banner',820);"
            "INSERT INTO fsads.ad_images VALUES (820," +
            Hex("de") + ",2,'b.png');");
    struct SCase {
        const char* name;
        bool enabled;
        const char* country; // null: no log-in record
        bool starts;
    };
    // Only two letters that name a known country start a job, and only with advertising on and a
    // log-in record. The one starting case comes last, so the rows written by its job cannot
    // affect the others.
    const SCase cases[] = {
        {"advertising off", false, "de", false},
        {"country unknown", true, "xx", false},
        {"a quote", true, "d'", false},
        {"one letter", true, "d", false},
        {"three letters", true, "deu", false},
        {"not letters", true, "1e", false},
        {"no log-in record", true, nullptr, false},
        {"a known country", true, "de", true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // With the map cleared, a ready map after Start can only come from this case's job.
        ActiveAdMap.Clear();
        FsSystem.SetAdServerEnabled(c.enabled);
        g_szCountry = c.country;
        if (c.country)
            AdvertisingNeighbours.PlayerCountryCode = [] { return g_szCountry; };
        else
            AdvertisingNeighbours.PlayerCountryCode = nullptr;
        EXPECT_EQ(CAdUpdater::Start(), c.starts);
        if (!c.starts) continue;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The job runs on a pool thread, so the map is polled. The steady clock bounds the wait at
        // 30 seconds, so a job that never finishes fails the test and does not hang it.
        while (!ActiveAdMap.IsReady() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(ActiveAdMap.IsReady());
        EXPECT_EQ(GetActiveAdIDForSlot("Banner"), 820);
    }
    CFsThreadPool::Instance().Shutdown();
    // The file is read after the pool's shutdown, since the loop waited for the map's ready flag
    // and not for the end of the job.
    EXPECT_EQ(TestSupport::ReadFileBytes(UserFolder() / "Banner.png"), "de");
}

} // namespace
