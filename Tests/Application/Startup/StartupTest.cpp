/*
 * Drives the start-up and shutdown code through its global objects and checks what shows from
 * outside: return values, files, message boxes and reports sent over HTTP. The StartupTest fixture
 * resets part of that global state, points the web service host at a local server and then starts
 * the reporter and the thread pool. Reports may pass through the pool, so tests collect them with
 * a polling helper. Hooks in StartupSeams replace single steps and have to be put back, because
 * they outlive the test that sets them. Tests that take screenshots add NullGraphics to the
 * fixture.
 */
#include "Application/Startup/Application.h"
#include "Application/Startup/Startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "AI/TeamAI/ZentroAINeighbours.h"
#include "Application/Crash/Exception.h"
#include "Application/Reporting/ErrorReporter.h"
#include "Application/Reporting/ReportingServices.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "MatchCore/MatchState/MatchSettings.h"
#include "Application/System/FsSystem.h"
#include "Application/ThreadPool/ThreadPool.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "Platform/Dialog/MessageBox.h"
#include "Platform/Files/FileLookup.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Input/NullInputBackend.h"
#include "Platform/Window/NullWindowBackend.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvInput/QvInput.h"
#include "QvSystem/QvWindows/QvWindows.h"
#include "TestSupport/HttpServer.h"
#include "TestSupport/ScratchDir.h"

namespace fs = std::filesystem;
using TestSupport::CHttpServer;

namespace {

// A real fault: a store through a null pointer (the checker of undefined
// behaviour would stop it first).
__attribute__((noinline, no_sanitize("undefined"))) void Fault() {
    // volatile keeps the optimiser from dropping the store as dead, which would leave a function
    // that does nothing.
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

// Reports reach a local reporting server; boxes are recorded.
class StartupTest : public ::testing::Test {
protected:
    // Application and the settings are process-wide, so they are assigned fresh values here rather
    // than trusted to be untouched by an earlier test. The local host and its prepared reply are
    // in place before ErrorReporter.Initialize, so nothing the reporter sends can precede the
    // redirection.
    void SetUp() override {
        QvConfig.SetDefaults();
        QvConfig.DebugOutput = QvConfig.DebugString = false;
        Platform::ForgetDirectoryListings();
        Application = CApplication();
        ApplicationSettings = SApplicationSettings();
        SetWebServiceHosts({m_Reporting.HostPort(), 0});
        // The body is 34 characters long: 23 ones, a zero at index 23, then ten ones.
        m_Reporting.SetReply("/vardo5/playdat/reportingSettings.php", {200, std::string(23, '1') + "0" + std::string(10, '1')});
        WireStartupServices();
        ErrorReporter.Initialize();
        CFsThreadPool::Instance().Init();
        // The observer captures this, so it must not outlive the fixture; TearDown replaces it
        // with an empty one.
        Platform::SetMessageBoxObserver([this](const Platform::MessageBoxRecord& r) {
            m_Boxes.push_back(r.strTitle + ": " + r.strText);
        });
    }
    // Shutdown has to tolerate a pool that is already gone: the test of ShutdownServices ends with
    // HasPool() false and still comes through here.
    void TearDown() override {
        CFsThreadPool::Instance().Shutdown();
        Platform::SetMessageBoxObserver({});
    }

    // Every report so far as "category: text", once more than atLeast arrived
    // (queued ones travel through the pool).
    std::vector<std::string> Reports(size_t atLeast = 0) const {
        // The wait ends when the count exceeds atLeast, so Reports(2) waits for a third report. It
        // gives up after 600 sleeps of 5 ms, about three seconds, and then returns whatever has
        // arrived without failing; callers have to check the size or the contents themselves.
        for (int i = 0; i < 600 && m_Reporting.RequestsTo("/vardo5/playdat/reportError.php").size() <= atLeast; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::vector<std::string> texts;
        for (const auto& request : m_Reporting.RequestsTo("/vardo5/playdat/reportError.php")) {
            std::string module, text;
            // A parameter absent from the query leaves its string empty, so an incomplete report
            // still yields an entry and shows up in the comparison.
            for (const auto& [key, value] : CHttpServer::QueryPairs(request.strQuery)) {
                if (key == "errorModule") module = value;
                if (key == "errorText") text = value;
            }
            texts.push_back(module + ": " + text);
        }
        return texts;
    }

    // Declared first, so it is constructed before the server and destroyed after it.
    TestSupport::ScratchDir m_Dir;
    CHttpServer m_Reporting;
    std::vector<std::string> m_Boxes;
};

// Uses no fixture, so it makes its own fresh Application. A countdown of -1 means that none is
// running, and ticking in that state must neither end the loop nor change the value.
TEST(ApplicationTest, TheQuitCountdownEndsTheLoopFiftyFramesLater) {
    Application = CApplication();
    EXPECT_FALSE(TickQuitCountdown()); // nothing pending
    EXPECT_EQ(Application.m_iQuitCountdown, -1);
    Application.StartQuitCountdown();
    // calls counts the ticks that returned false. Fifty of them pass and the 51st returns true,
    // hence calls + 1 below. The limit of 100 turns a countdown that never ends into a failure
    // instead of a hang.
    int calls = 0;
    while (!TickQuitCountdown()) ASSERT_LT(++calls, 100);
    EXPECT_EQ(calls + 1, 51);
    EXPECT_FALSE(TickQuitCountdown()); // and then no more
}

// The size includes the terminator, and the result is the number of characters copied without it.
// With "hello", size 6 just fits and gives 5, size 5 leaves room for "hell" and gives 4, and size
// 1 holds the terminator alone. A null source acts like an empty string, and a null destination
// yields 0.
TEST(ApplicationTest, SafeStringCopyAlwaysTerminates) {
    struct Case {
        const char* szSource;
        size_t uiSize;
        const char* szResult;
        size_t uiCopied;
    };
    const Case cases[] = {
        {"hello", 16, "hello", 5}, {"hello", 6, "hello", 5}, {"hello", 5, "hell", 4},
        {"hello", 1, "", 0},       {"", 8, "", 0},           {nullptr, 8, "", 0},
    };
    for (const Case& c : cases) {
        char buffer[16];
        // Filling with 'x' removes any zero bytes that happen to be on the stack, so a missing
        // terminator or a write past the given size becomes visible.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(SafeStringCopy(buffer, c.szSource, c.uiSize), c.uiCopied) << c.uiSize;
        EXPECT_STREQ(buffer, c.szResult);
        // With a size of 16 there is no byte behind the permitted range to look at.
        if (c.uiSize < sizeof buffer) {
            EXPECT_EQ(buffer[c.uiSize], 'x'); // nothing past size
        }
    }
    EXPECT_EQ(SafeStringCopy(nullptr, "hello", 8), 0u);
    // The command line keeps 127 characters.
    Application.SetCommandLine(std::string(300, 'c').c_str());
    EXPECT_EQ(std::strlen(Application.GetCommandLine()), 127u);
}

// Leading blanks are skipped and the token ends at the next blank, so "  2.0.1 beta" gives
// "2.0.1". A longer token is cut to 15 characters. A file holding nothing but blanks fails like an
// empty one and leaves the previous version standing.
TEST_F(StartupTest, TheUpdateVersionIsTheFirstTokenOfVersionTxt) {
    struct Case {
        const char* szFile; // null: no file
        bool bRead;
        const char* szVersion;
    };
    // In this order: a failure keeps what there was ("-1" at first).
    const Case cases[] = {
        {nullptr, false, "-1"},
        {"", false, "-1"},
        {"1.5\n", true, "1.5"},
        {"  2.0.1 beta\n", true, "2.0.1"},
        {"0123456789abcdefXYZ", true, "0123456789abcde"},
        {"   \n", false, "0123456789abcde"},
    };
    for (const Case& c : cases) {
        fs::remove("Version.txt");
        if (c.szFile) TestSupport::WriteFileBytes("Version.txt", c.szFile);
        // The file was changed directly on disk, so remembered directory listings have to be
        // dropped before the next look-up.
        Platform::ForgetDirectoryListings();
        EXPECT_EQ(Application.ReadUpdateVersion(), c.bRead) << (c.szFile ? c.szFile : "(none)");
        EXPECT_STREQ(Application.GetUpdateVersion(), c.szVersion);
        EXPECT_EQ(Application.GetUpdateVersionText(), c.szVersion);
    }
    // Three cases fail, so this waits for the third report. The empty and the blank file give the
    // plain text, while the missing file adds the system's error text. The checks do not depend on
    // the order of arrival.
    const auto reports = Reports(2);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "Startup: cannot read update ver file"), 2);
    EXPECT_NE(std::find(reports.begin(), reports.end(),
                        "Startup: cannot read update ver file. Err: No such file or directory"),
              reports.end());
}

// The number matches with or without a 0x prefix. "151211a" counts as a wrong version and not as
// unreadable, while "zzz" has no digits to read at all. A missing file is reported without a
// message box, unlike the other failures.
TEST_F(StartupTest, TheAssetTreeMustBeOfThisBuild) {
    struct Case {
        const char* szFile; // null: no file
        bool bMatch;
        const char* szReport;
        const char* szBox; // start of the engine message; null: none
    };
    const Case cases[] = {
        {"151211\n", true, nullptr, nullptr},
        {"0x151211", true, nullptr, nullptr},
        {"151210", false, "Startup: incorrect version of asset data.", "Incorrect version of asset data for this build!"},
        {"151211a", false, "Startup: incorrect version of asset data.", "Incorrect version of asset data"},
        {"zzz", false, "Startup: cannot read asset data version file.", "Cannot read asset data version file!"},
        {nullptr, false, "Startup: cannot open asset data version file. Err: No such file or directory", nullptr},
    };
    // The server keeps its requests from case to case, so this running total tells which report is
    // new.
    size_t reported = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szFile ? c.szFile : "(none)");
        fs::remove_all("Assets");
        if (c.szFile) {
            fs::create_directories("Assets");
            TestSupport::WriteFileBytes("Assets/Version.txt", c.szFile);
        }
        Platform::ForgetDirectoryListings();
        m_Boxes.clear();
        EXPECT_EQ(CheckAssetDataVersion(), c.bMatch);
        // Matching cases do not wait for a report that should not come. A stray one would still
        // break the exact count in the next failing case.
        if (c.szReport) {
            const auto reports = Reports(reported);
            ASSERT_EQ(reports.size(), reported + 1);
            EXPECT_EQ(reports.back(), c.szReport);
            reported = reports.size();
        }
        if (c.szBox) {
            ASSERT_EQ(m_Boxes.size(), 1u);
            EXPECT_NE(m_Boxes[0].find(c.szBox), std::string::npos) << m_Boxes[0];
        } else {
            EXPECT_TRUE(m_Boxes.empty());
        }
    }
}

// The main window and the graphics system on the null backends, for the
// life of the object.
struct NullGraphics {
    Platform::NullWindowBackend window;
    // A constructor has no return value, so the outcome of InitSystem is kept here for tests to
    // assert before they draw.
    bool bUp = false;
    NullGraphics() {
        // Both null backends are chosen before the window is opened and the graphics system
        // starts, so neither reaches a real display.
        Platform::SetWindowBackend(&window);
        Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
        QvWindows.RegisterWindowClass(nullptr);
        QvWindows.OpenWindow(u"Zentro");
        bUp = QvGraph9.InitSystem();
    }
    // Takes things down in the reverse order of the constructor. The backend pointer is cleared
    // last, since the calls before it may still need the window member, which dies right after
    // this body.
    ~NullGraphics() {
        QvGraph9.ReleaseSystem();
        QvWindows.DestroyWindow();
        QvWindows.UnregisterWindowClass();
        Platform::SetWindowBackend(nullptr);
    }
};

TEST_F(StartupTest, OneScreenshotPerPressOfPrintScreen) {
    NullGraphics graphics;
    ASSERT_TRUE(graphics.bUp);
    // With the folder setting cleared, the pictures land in the current directory, where shots()
    // counts them.
    std::memset(QvConfig.ScreenShotDir, 0, sizeof QvConfig.ScreenShotDir);
    auto shots = [] {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(".")) n += entry.path().extension() == ".bmp";
        return n;
    };
    // Frames 1 to 3 are one long press and give one picture; after the release in frames 4 and 5,
    // the press in frame 6 gives the second. CheckScreenshotKey returns whether the key is down,
    // not whether a picture was taken, so it is true on all three held frames.
    const bool pattern[] = {false, true, true, true, false, false, true, false};
    const int expected[] = {0, 1, 1, 1, 1, 1, 2, 2};
    for (size_t i = 0; i < std::size(pattern); ++i) {
        QvInput.m_KeyState[Application_c_uiPrintScreenKey] = pattern[i] ? 0x80 : 0;
        EXPECT_EQ(CheckScreenshotKey(), pattern[i]) << i;
        EXPECT_EQ(shots(), expected[i]) << i;
    }
}

TEST_F(StartupTest, AHomeFolderWithLettersBeyondLatinOneGetsTheScreenshotsInItsOwnFolder) {
    // U+0141 and U+0159 keep 'A' and 'Y' as their low bytes.
    TestSupport::ScratchDir home;
    const fs::path data = home.Path() / u8"\u0141ukasz Dvo\u0159\u00e1k";
    fs::create_directories(data);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    // The parent folder is made first, then ScreenShots inside it.
    ASSERT_TRUE(FsSystem.CreateAppDataFolder(AppDataFolderName().c_str()));
    ASSERT_TRUE(FsSystem.CreateAppDataFolder((AppDataFolderName() + u"/ScreenShots").c_str()));
    SetScreenShotFolder();

    NullGraphics graphics;
    ASSERT_TRUE(graphics.bUp);
    EXPECT_TRUE(QvGraph9.TakeScreenShot()) << ::testing::PrintToString(m_Boxes);
    ::unsetenv("XDG_DATA_HOME");

    EXPECT_TRUE(fs::exists(data / "Zentro/ScreenShots/ScreenShot_0000.bmp"));
    // Counting files under the whole home folder catches a second copy written to a folder whose
    // name was narrowed to low bytes.
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(home.Path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
}

// Lives at namespace scope because the lambda installed as the hook captures nothing.
std::vector<bool> s_DebugDrawSwitch;

TEST(StartupDebugSwitches, TheDebugDrawingFollowsGameSetUntilTheStartUpSwitchesItOff) {
    s_DebugDrawSwitch.clear();
    // The hook records each value it is given: ApplyDebugDrawSwitch passes on the flag, true here,
    // and SwitchOffDebugSettings then sends false. That gives the expected {true, false}.
    StartupSeams.pfnSetDebugDrawEnabled = [](bool enabled) { s_DebugDrawSwitch.push_back(enabled); };
    MatchDebugSettings.m_bDebugIsEnabled = true; // as "Game.set" said
    ApplyDebugDrawSwitch();
    MatchSettings.m_bReplayIntegrityIsEnabled = MatchDebugSettings.m_bTestPitchIsEnabled = true;
    SwitchOffDebugSettings();
    StartupSeams.pfnSetDebugDrawEnabled = nullptr;
    EXPECT_EQ(s_DebugDrawSwitch, (std::vector<bool>{true, false}));
    EXPECT_FALSE(MatchDebugSettings.m_bDebugIsEnabled);
    EXPECT_FALSE(MatchSettings.m_bReplayIntegrityIsEnabled);
    EXPECT_FALSE(MatchDebugSettings.m_bTestPitchIsEnabled);
    SwitchOffDebugSettings(); // without the debug drawing: only logged
}

TEST_F(StartupTest, AFailingShutdownBlockIsLoggedAndTheNextOnesStillRun) {
    // Must come before ShutdownServices, so that the fault raised by the network hook becomes an
    // exception that the block can catch.
    InstallExceptionTranslator();
    static bool s_bAdShutdown = false;
    StartupSeams.pfnNetworkShutdown = &Fault;
    StartupSeams.pfnAdManagerShutdown = [] {
        s_bAdShutdown = true;
        throw std::runtime_error("not an exception of ours");
    };
    ShutdownServices();
    // Restores the default hooks, or a later shutdown in this process would run Fault again.
    StartupSeams = SStartupSeams();
    EXPECT_TRUE(s_bAdShutdown);
    EXPECT_FALSE(CFsThreadPool::Instance().HasPool()); // the last block ran

    // The version reads -1 because SetUp replaced Application and no version file was read since.
    // The fault address differs from run to run, so the text is compared up to "0x".
    const std::string log = TestSupport::ReadFileBytes("ExceptionLog.txt");
    EXPECT_NE(log.find("\n\n[Version: -1] [Build: " + std::string(Application.GetBuildDate()) +
                       "] NetworkShutdown Exception C0000005 occurred at address 0x"),
              std::string::npos)
        << log;
    const auto reports = Reports(1);
    ASSERT_EQ(reports.size(), 2u);
    // rfind with position 0 can match at the very start and nowhere else, which makes it a prefix
    // test.
    EXPECT_EQ(reports[0].rfind("Exception: NetworkShutdown [Build: " + std::string(Application.GetBuildDate()) +
                                   "][Exception C0000005 at address 0x",
                               0),
              0u)
        << reports[0];
    // This report has no address, so it is compared whole. The message of the std::runtime_error
    // does not appear in it.
    EXPECT_EQ(reports[1], "Exception: AdShutdown [Build: " + std::string(Application.GetBuildDate()) +
                              "] unknown exception");
    // The hardware fault brings up a box; the C++ exception from the second hook is reported
    // without one.
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes[0].rfind("Exception!: NetworkShutdown [Build: ", 0), 0u);
}

TEST_F(StartupTest, GameAssertionsBecomeAssertReports) {
    // The trailing 7 fills the %d of the message. The condition text "iTeam >= 0" is not part of
    // the report.
    GameAssertFailed("Source\\Team\\Team", 42, "iTeam >= 0", "[CTeam::Get] iTeam = %d out of range!", 7);
    const auto reports = Reports(0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Assert: File: Source\\Team\\Team Line: 42 DebugInfo: [CTeam::Get] iTeam = 7 out of range!");
}

// The offline match's set-up reaches the user's crowd volume setting.
TEST_F(StartupTest, TheAISetsTheUsersCrowdVolume) {
    // SetUp does not reset FsSystem, so the old value is saved and put back. Starting from 3 makes
    // sure that the 0 comes from the call.
    const int32_t before = FsSystem.CrowdVolumeType;
    FsSystem.CrowdVolumeType = 3;
    ZentroAINeighbours.SetCrowdVolumeType(0);
    EXPECT_EQ(FsSystem.CrowdVolumeType, 0);
    FsSystem.CrowdVolumeType = before;
}

// Reads the values back through the Reporting functions instead of Application, which shows that
// the wiring done in SetUp hands them over, including a version read after that wiring.
TEST_F(StartupTest, TheReportsCarryWhatTheStartUpKnows) {
    TestSupport::WriteFileBytes("Version.txt", "2.5\n");
    ASSERT_TRUE(Application.ReadUpdateVersion());
    EXPECT_EQ(Reporting::UpdateVersion(), "2.5");
    EXPECT_EQ(Reporting::BuildText(), Application.GetBuildDate());
    EXPECT_EQ(Reporting::WindowName(), u"Zentro");
    EXPECT_EQ(Reporting::GameMode(), 0);
}

} // namespace
