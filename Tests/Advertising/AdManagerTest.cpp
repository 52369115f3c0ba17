// The ad manager: what it asks of the kit, slot look-ups and advert content.
#include "Advertising/AdManager.h"
#include "AdReports.h"
#include "Advertising/ActiveAdMap.h"
#include "Advertising/AdvertisingInstall.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Startup/Startup.h"
#include "Platform/AdKit/AdKit.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Files/FileLookup.h"
#include "Platform/Graphics/Image/ImageFile.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "TestSupport/ScratchDir.h"

#include <gtest/gtest.h>

#include <memory>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;
using AdvertisingTest::CAdReports;

// Pixels are 0xAARRGGBB, all three fully opaque.
constexpr uint32_t c_uRed = 0xFFFF0000u, c_uGreen = 0xFF00FF00u, c_uBlue = 0xFF0000FFu;

// Gives each test a scratch folder that serves both as the installation and as the home of the
// user's data, with settings, kit calls, slot map and reports cleared. These are process-wide
// objects, so a test would otherwise see what the one before it left.
class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        QvConfig.SetDefaults();
        AdManagerSettings = SAdManagerSettings();
        Platform::AdKit::ClearCalls();
        ActiveAdMap.Clear();
        // Only one unknown slot name is reported per run. Forgetting the earlier one lets the slot
        // test see its report whatever ran before it.
        ForgetUnknownSlotReport();
        fs::create_directories(UserFolder());
        fs::create_directories(m_Dir / "Advertising");
        ::setenv("XDG_DATA_HOME", (m_Dir / "data").c_str(), 1);
        // Directory listings are cached, so they must be dropped after the folders change or
        // look-ups would answer from the old state.
        Platform::ForgetDirectoryListings();
    }
    // Takes out the callback and the clock a test may have put in, so that later tests do not
    // reach them.
    void TearDown() override {
        AdvertisingNeighbours.QueueInstallationError = nullptr;
        Platform::SetClock(nullptr);
    }

    // Has to match the XDG_DATA_HOME set in SetUp: the data folder there, then Zentro/Advertising
    // below it.
    fs::path UserFolder() const { return m_Dir / "data" / "Zentro" / "Advertising"; }

    // Pixels run row by row from the top. A failed ASSERT leaves only this helper, not the calling
    // test, but it still marks the test as failed. The listings are dropped so that the new file
    // is found.
    static void WritePng(const fs::path& path, uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels) {
        ASSERT_TRUE(Platform::Graphics::SaveImageFile(path.c_str(), width, height, pixels.data(),
                                                      Platform::Graphics::ImageSaveKind::Png));
        Platform::ForgetDirectoryListings();
    }

    TestSupport::ScratchDir m_Dir;
    CAdReports m_Reports;
};

TEST_F(AdManagerTest, InitializeAndShutdownTellTheKit) {
    struct SCase {
        const char* name;
        const char16_t* distributor; // null: "Local.set" named none
        const char* partner;
    };
    // The first case keeps the default settings and expects the default partner name. In the
    // second, each UTF-16 character is cut to its low byte: U+00E9 becomes 0xE9, and U+0141
    // becomes 0x41, which is "A".
    const SCase cases[] = {
        {"no DistributorName", nullptr, "Velmont"},
        {"each character's low byte", u"Caf\u00e9 \u0141", "Caf\xe9 A"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdManagerSettings = SAdManagerSettings();
        if (c.distributor) {
            // copy() returns how many characters it wrote, at most 31, and that count is the index
            // of the terminator. The six characters of the second case put the zero at index 6.
            AdManagerSettings
                .m_szDistributorName[std::u16string(c.distributor).copy(AdManagerSettings.m_szDistributorName, 31)] = 0;
        }
        // Cleared for each case, so that the five calls counted below belong to this start and
        // shutdown alone.
        Platform::AdKit::ClearCalls();
        ASSERT_TRUE(AdManager.Initialize());
        AdManager.Shutdown();
        const std::vector<Platform::AdKit::SCall> calls = Platform::AdKit::Calls();
        // The order of the calls is part of the check: partner, both intervals, screen resolution,
        // then the shutdown last.
        ASSERT_EQ(calls.size(), 5u);
        EXPECT_EQ(calls[0].strFunction, "VN_AddKeyValuePair");
        EXPECT_EQ(calls[0].strKey, "Partner");
        EXPECT_EQ(calls[0].strValue, c.partner);
        EXPECT_EQ(calls[1].strFunction, "VN_SetAdRefreshInterval");
        EXPECT_EQ(calls[1].auArgs[0], 0u);
        EXPECT_EQ(calls[2].strFunction, "VN_SetReportInterval");
        EXPECT_EQ(calls[2].auArgs[0], 0u);
        EXPECT_EQ(calls[3].strFunction, "VN_SetScreenResolution");
        EXPECT_EQ(calls[3].auArgs[0], 1024u);
        EXPECT_EQ(calls[3].auArgs[1], 768u);
        EXPECT_EQ(calls[4].strFunction, "VN_Shutdown");
        EXPECT_EQ(calls[4].auArgs[0], 1u);
    }
}

TEST_F(AdManagerTest, StartUpAndShutDownReachTheManagerOnceInstalled) {
    // InstallAdvertising changes the process-wide seams, so they are kept here and put back at the
    // end.
    const SStartupSeams saved = StartupSeams;
    InstallAdvertising();
    ASSERT_NE(StartupSeams.pfnAdManagerInitialize, nullptr);
    ASSERT_NE(StartupSeams.pfnAdManagerShutdown, nullptr);
    EXPECT_TRUE(StartupSeams.pfnAdManagerInitialize());
    StartupSeams.pfnAdManagerShutdown();
    const std::vector<Platform::AdKit::SCall> calls = Platform::AdKit::Calls();
    // The same five calls as a direct Initialize and Shutdown, which shows that the seams lead to
    // the real manager.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls.front().strValue, "Velmont");
    EXPECT_EQ(calls.back().strFunction, "VN_Shutdown");
    StartupSeams = saved;
}

TEST_F(AdManagerTest, UpdateCountsFramesOnTheInjectedClock) {
    // The clock counts microseconds. After steps of 20,000 and 40,000 the frame time is 0.04 s:
    // the length of the last frame, not the sum of 0.06.
    Platform::ManualClock clock(5'000'000);
    Platform::SetClock(&clock);
    AdManager.Initialize();
    clock.Advance(20'000);
    AdManager.Update();
    clock.Advance(40'000);
    AdManager.Update();
    EXPECT_EQ(AdManager.GetFrameCount(), 2u);
    EXPECT_FLOAT_EQ(AdManager.GetFrameSeconds(), 0.04f);
}

TEST_F(AdManagerTest, SlotLookUpsWaitForTheMapAndReportOneUnknownNamePerRun) {
    // SetUp left the map cleared and not ready, so even a known slot gives 0. These early misses
    // must not use up the one report either, as the report checked below names "banner".
    EXPECT_EQ(GetActiveAdIDForSlot("Banner"), 0);
    EXPECT_EQ(GetActiveAdIDForSlot("NoSuchSlot"), 0);
    EXPECT_TRUE(CAdReports::All().empty()) << "nothing is reported while the map is not ready";

    ActiveAdMap.ResetToDefaults();
    ActiveAdMap.SetReady();
    EXPECT_EQ(GetActiveAdIDForSlot("Banner"), 289);
    EXPECT_EQ(GetActiveAdIDForSlot("AdBoard08"), 290);
    EXPECT_EQ(GetActiveAdIDForSlot("banner"), 0) << "names are compared byte for byte";
    // A second unknown name also gives 0 but adds no report, so the list still holds only the one
    // for "banner".
    EXPECT_EQ(GetActiveAdIDForSlot("Unknown"), 0);
    EXPECT_EQ(CAdReports::All(), (std::vector<std::string>{"adSlotName banner not recognized! 14 entries in map"}));
}

TEST_F(AdManagerTest, TheMapTakesOnlyTheTableSlots) {
    ActiveAdMap.ResetToDefaults();
    // Set changes the id of a slot that exists and refuses other names, so the map keeps its 14
    // entries.
    EXPECT_TRUE(ActiveAdMap.Set("Pitch", 12));
    EXPECT_FALSE(ActiveAdMap.Set("AdBoard09", 13));
    EXPECT_FALSE(ActiveAdMap.Set("../Pitch", 14));
    const auto entries = ActiveAdMap.Entries();
    ASSERT_EQ(entries.size(), 14u);
    // Strictly rising names prove that the entries are sorted and hold no duplicates, which is
    // what makes the fixed index 11 below dependable.
    for (size_t i = 1; i < entries.size(); ++i) EXPECT_LT(entries[i - 1].first, entries[i].first);
    EXPECT_EQ(entries[11], (std::pair<std::string, int32_t>{"Pitch", 12}));
}

TEST_F(AdManagerTest, ContentComesFromTheUserFolderBeforeTheInstallation) {
    // Red over green in the user's folder, blue in the installation's.
    const std::vector<uint32_t> user = {c_uRed, c_uRed, c_uRed, c_uRed, c_uGreen, c_uGreen, c_uGreen, c_uGreen};
    const std::vector<uint32_t> installed(4, c_uBlue);
    struct SCase {
        const char* name;
        bool userFile, installedFile;
        bool loads, isDefault;
        int32_t width, height;
        uint32_t first, last;
    };
    // The two files differ in size as well as colour, so the result shows which one was read. With
    // neither file present, the content still carries the default flag, because that flag tells
    // where the search ended and not that something loaded.
    const SCase cases[] = {
        {"both: the user's", true, true, true, false, 4, 2, c_uRed, c_uGreen},
        {"installed only", false, true, true, true, 2, 2, c_uBlue, c_uBlue},
        {"neither", false, false, false, true, 0, 0, 0, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Files of the case before must go first, or "installed only" would still find the user's
        // picture.
        fs::remove(UserFolder() / "AdBoard01.png");
        fs::remove(m_Dir / "Advertising" / "AdBoard01.png");
        if (c.userFile) WritePng(UserFolder() / "AdBoard01.png", 4, 2, user);
        if (c.installedFile) WritePng(m_Dir / "Advertising" / "AdBoard01.png", 2, 2, installed);
        // Needed even though WritePng drops the listings, since the last case writes no file and
        // only removes some.
        Platform::ForgetDirectoryListings();

        SAdContent content;
        EXPECT_EQ(LoadAdContent(content, "AdBoard01", 7), c.loads);
        EXPECT_STREQ(content.m_szName, "AdBoard01");
        EXPECT_EQ(content.m_iAdId, 7);
        EXPECT_EQ(content.m_bIsDefault, c.isDefault);
        EXPECT_EQ(content.m_pFileData, nullptr);
        EXPECT_EQ(content.m_iWidth, c.width);
        EXPECT_EQ(content.m_iHeight, c.height);
        SAdFrame* frame = AdManager.GetAdFrame(content);
        if (!c.loads) {
            EXPECT_EQ(content.m_pPixels, nullptr);
            EXPECT_EQ(frame, nullptr);
            continue;
        }
        ASSERT_NE(content.m_pPixels, nullptr);
        EXPECT_GT(content.m_iFileSize, 0);
        // Checks the whole top row, then the very last pixel. In the 4 x 2 picture these are red
        // and green, so an image loaded upside down would fail.
        for (int32_t i = 0; i < c.width; ++i) EXPECT_EQ(content.m_pPixels[i], c.first) << i;
        EXPECT_EQ(content.m_pPixels[c.width * c.height - 1], c.last);
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->m_bNewFrame);
        EXPECT_EQ(frame->m_iWidth, c.width);
        EXPECT_EQ(frame->m_iHeight, c.height);
        // The frame points at the content's own pixels and holds no copy, so it must not be used
        // after ReleaseAdContent.
        EXPECT_EQ(frame->m_pPixels, content.m_pPixels);
        EXPECT_TRUE(ReleaseAdContent(content));
        EXPECT_EQ(content.m_pPixels, nullptr);
    }
}

TEST_F(AdManagerTest, OversizedOrDamagedFilesGiveNoContent) {
    // A real PNG cut short, and one whose header says too many pixels.
    const fs::path good = m_Dir / "good.png";
    WritePng(good, 16, 16, std::vector<uint32_t>(256, c_uRed));
    const std::string png = TestSupport::ReadFileBytes(good);
    const fs::path wide = m_Dir / "wide.png";
    // 1025 x 1024 is 1,049,600 pixels, just 1,024 over the limit of 1,048,576.
    WritePng(wide, 1025, 1024, std::vector<uint32_t>(1025 * 1024, c_uBlue));
    struct SCase {
        const char* name;
        std::string bytes;
    };
    // Each case is meant to fail for its own reason. The first is a good PNG with 5 MiB of zeros
    // behind it, so only its size is wrong. The second keeps 40 bytes, enough for the PNG
    // signature and header chunk, and then turns to junk.
    const SCase cases[] = {
        {"over 4 MiB", png + std::string(5 * 1024 * 1024, '\0')},
        {"damaged", png.substr(0, 40) + std::string(64, 'x')},
        {"not an image", "just text"},
        {"more than 1024 x 1024 pixels", TestSupport::ReadFileBytes(wide)},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::WriteFileBytes(UserFolder() / "Banner.png", c.bytes);
        // A good installed picture is present every time, so a failure shows that there is no
        // fallback once a user file exists. Writing it second also drops the listings, which makes
        // the user's file visible.
        WritePng(m_Dir / "Advertising" / "Banner.png", 2, 2, std::vector<uint32_t>(4, c_uBlue));
        SAdContent content;
        EXPECT_FALSE(LoadAdContent(content, "Banner", 1));
        EXPECT_FALSE(content.m_bIsDefault) << "the user's file was read, so the installed one is not tried";
        EXPECT_EQ(content.m_pPixels, nullptr);
        EXPECT_EQ(AdManager.GetAdFrame(content), nullptr);
    }
    SAdContent content;
    EXPECT_FALSE(LoadAdContent(content, "../Banner", 1)) << "a slot name never leaves the folder";
}

// At namespace scope so that the callback can count without capturing anything.
int g_iInstallationErrors = 0;

TEST_F(AdManagerTest, AMissingDefaultFileQueuesOneInstallationError) {
    AdvertisingNeighbours.QueueInstallationError = [] { ++g_iInstallationErrors; };
    // A single "x" is no picture, yet it is enough here: the check looks for the files and does
    // not decode them.
    for (const char* name : AdManager_c_aszDefaultFiles) TestSupport::WriteFileBytes(m_Dir / "Advertising" / name, "x");
    Platform::ForgetDirectoryListings();
    g_iInstallationErrors = 0;
    AdManager.CheckDefaultFiles();
    EXPECT_EQ(g_iInstallationErrors, 0);

    fs::remove(m_Dir / "Advertising" / "AdBoard03.png");
    fs::remove(m_Dir / "Advertising" / "AdBoard05.png");
    Platform::ForgetDirectoryListings();
    AdManager.CheckDefaultFiles();
    // Two files are missing but only one error is queued, so the check reports once per call and
    // not once per file.
    EXPECT_EQ(g_iInstallationErrors, 1);
}

TEST_F(AdManagerTest, AnUnfilledDialogEntryNamesItselfOnce) {
    // An entry is named once a process: each run asks of a table of its own.
    static std::vector<std::unique_ptr<SAdvertisingNeighbours>> s_Tables;
    // The static list keeps the tables of earlier runs alive, so a new table can't get the address
    // of an old one and be taken for an entry already named.
    s_Tables.push_back(std::make_unique<SAdvertisingNeighbours>());
    QvConfig.DebugOutput = true;
    EXPECT_FALSE(AdvertisingNeighbourFilled(s_Tables.back()->QueueInstallationError));
    EXPECT_FALSE(AdvertisingNeighbourFilled(s_Tables.back()->QueueInstallationError));
    const std::string log = TestSupport::ReadFileBytes(m_Dir / "DebugOutput.txt");
    // The first find must succeed and a second one, starting a character later, must not: two
    // questions, one line in the log.
    const size_t first = log.find("QueueInstallationError");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("QueueInstallationError", first + 1), std::string::npos) << log;
}

} // namespace
