// The client program itself, run headless in a folder of its own against
// local reporting, version-check and patch servers.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Application/PatcherDialog/DialogAssets.h"
#include "PatchSign.h"
#include "TestSupport/HttpServer.h"
#include "TestSupport/ScratchDir.h"
#include "TestSupport/XvfbServer.h"

namespace fs = std::filesystem;
using TestSupport::CHttpServer;

namespace {

// The sanitizers run the client several times slower, more so on a loaded
// machine; the time bounds are the release build's.
#if defined(__SANITIZE_THREAD__)
constexpr double kSlowdown = 5.0;
#elif defined(__SANITIZE_ADDRESS__)
constexpr double kSlowdown = 2.5;
#else
constexpr double kSlowdown = 1.0;
#endif

const fs::path c_Program = fs::path(ZENTRO_BINARY_DIR) / "zentro";
constexpr const char* c_szReportError = "/vardo5/playdat/reportError.php";

// UTF-16LE with its mark, as the client's settings files are.
void WriteSettingsFile(const fs::path& path, const std::string& lines) {
    std::string bytes = "\xFF\xFE";
    for (char c : lines) {
        bytes += c;
        bytes += '\0';
    }
    TestSupport::WriteFileBytes(path, bytes);
}

std::string Utf16(const std::string& text) {
    std::string bytes;
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

struct SReport {
    std::string strModule, strText, strUpdateVersion, strSystemFrame;
};

class ZentroTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(c_Program));
        fs::create_directories(m_Dir / "run");
        ::chmod((m_Dir / "run").c_str(), 0700);
        fs::create_directories(m_Dir / "data");
        // The generated tree's assets, which the front end needs to start
        // (its splash); the cases' own files over them.
        fs::copy(fs::path(ZENTRO_BINARY_DIR) / "GameTree/Assets", m_Dir / "Assets",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        ASSERT_TRUE(DialogAssets::WriteAll(m_Dir.Path()));
        TestSupport::WriteFileBytes(m_Dir / "Assets/Version.txt", "151211\n");
        TestSupport::WriteFileBytes(m_Dir / "Version.txt", "1.5\n");
        WriteSettingsFile(m_Dir / "Game.set",
                          "[AUTO PATCHER OPTIONS]\r\nAutoPatcherHostName " + m_Check.HostPort() + "\r\n");
        ASSERT_TRUE(PatchSign::MakeKeyPair(m_Keys));
        WriteSettingsFile(m_Dir / "Services.set", "[REPORTING]\r\nReportingServerHostName " + m_Reporting.HostPort() +
                                                      "\r\n[NOTIFICATION]\r\nNotifyServerHostName " +
                                                      m_Reporting.HostPort() + "\r\n[PATCH]\r\nPatchPublicKey " +
                                                      PatchSign::ToHex(m_Keys.aPublic) + "\r\n");
        // Every category on except "only start-up and shut-down".
        std::string switches(34, '1');
        switches[23] = '0';
        m_Reporting.SetReply("/vardo5/playdat/reportingSettings.php", {200, switches});
        m_Check.SetReply("/patch/versionchecker.php", {200, "0"});
    }
    void TearDown() override {
        for (pid_t pid : m_Running) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    // Starts the client in the scratch folder; its standard error goes to
    // "<name>.err". With real devices it runs on the X display given, else on
    // SDL's offscreen driver.
    pid_t Start(const std::string& name, const fs::path& program = c_Program, bool headless = true,
                const std::string& display = "") {
        const std::string err = (m_Dir / (name + ".err")).string();
        const std::string runtime = (m_Dir / "run").string(), data = (m_Dir / "data").string();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            ::setenv("XDG_DATA_HOME", data.c_str(), 1);
            const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 2);
            if (!headless) {
                // The GL driver is unloaded before the process ends, so what it
                // keeps cannot be told from our own leaks: no leak report here
                // (the headless runs have one).
                std::string asan = ::getenv("ASAN_OPTIONS") ? ::getenv("ASAN_OPTIONS") : "";
                ::setenv("ASAN_OPTIONS", (asan.empty() ? "detect_leaks=0" : asan + ":detect_leaks=0").c_str(), 1);
                if (display.empty()) {
                    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
                } else {
                    ::setenv("SDL_VIDEODRIVER", "x11", 1);
                    ::setenv("DISPLAY", display.c_str(), 1);
                }
                ::setenv("SDL_AUDIODRIVER", "dummy", 1);
                ::execl(program.c_str(), program.c_str(), (char*)nullptr);
            }
            ::execl(program.c_str(), program.c_str(), "--headless", (char*)nullptr);
            ::_exit(127);
        }
        m_Running.push_back(pid);
        return pid;
    }
    // Starts the client as a user would, in `folder` on the X display given:
    // a home of its own holding nothing and the private runtime folder a
    // session gives, no other settings from the environment. The sound goes
    // to SDL's silent driver, as test machines have no sound card.
    pid_t StartAsUser(const std::string& name, const fs::path& folder, const std::string& display) {
        const std::string err = (m_Dir / (name + ".err")).string();
        fs::create_directories(m_Dir / "home");
        std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + (m_Dir / "home").string(),
                                        "XDG_RUNTIME_DIR=" + (m_Dir / "run").string(), "DISPLAY=" + display,
                                        "SDL_AUDIODRIVER=dummy"};
        // As for every run on a real device: the GL driver's own allocations
        // are no leaks of ours.
        const char* asan = ::getenv("ASAN_OPTIONS");
        env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
        if (const char* ubsan = ::getenv("UBSAN_OPTIONS")) env.push_back(std::string("UBSAN_OPTIONS=") + ubsan);
        if (const char* tsan = ::getenv("TSAN_OPTIONS")) env.push_back(std::string("TSAN_OPTIONS=") + tsan);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        const std::string program = c_Program.string();
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 2);
            if (::chdir(folder.c_str()) == 0) ::execve(argv[0], argv, envp.data());
            ::_exit(127);
        }
        m_Running.push_back(pid);
        return pid;
    }
    // The exit code, or -1 when the client did not end in time (or by a signal).
    int Wait(pid_t pid, int timeoutMs = 30000) {
        for (int waited = 0; waited < timeoutMs; waited += 5) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                std::erase(m_Running, pid);
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }
    std::string Errors(const std::string& name) const { return TestSupport::ReadFileBytes(m_Dir / (name + ".err")); }
    bool WaitForLine(const std::string& name, const std::string& line, int timeoutMs = 10000) const {
        for (int waited = 0; waited < timeoutMs; waited += 5) {
            if (Errors(name).find(line + "\n") != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // The step lines "[Startup] ..." and "[Shutdown] ..." in order.
    std::vector<std::string> Steps(const std::string& name) const {
        std::vector<std::string> steps;
        const std::string all = Errors(name);
        size_t at = 0;
        while (at < all.size()) {
            size_t end = all.find('\n', at);
            if (end == std::string::npos) end = all.size();
            const std::string line = all.substr(at, end - at);
            if (line.rfind("[Startup] ", 0) == 0 || line.rfind("[Shutdown] ", 0) == 0) steps.push_back(line);
            at = end + 1;
        }
        return steps;
    }
    std::vector<SReport> Reports() const {
        std::vector<SReport> reports;
        for (const auto& request : m_Reporting.RequestsTo(c_szReportError)) {
            SReport r;
            for (const auto& [key, value] : CHttpServer::QueryPairs(request.strQuery)) {
                if (key == "errorModule") r.strModule = value;
                if (key == "errorText") r.strText = value;
                if (key == "updateVersion") r.strUpdateVersion = value;
                if (key == "systemFrameNumber") r.strSystemFrame = value;
            }
            reports.push_back(r);
        }
        return reports;
    }
    const SReport* FindReport(const std::string& module, const std::string& textStart) const {
        static std::vector<SReport> s_Kept;
        s_Kept = Reports();
        for (const SReport& r : s_Kept)
            if (r.strModule == module && r.strText.rfind(textStart, 0) == 0) return &r;
        return nullptr;
    }
    fs::path LoginFile() const { return m_Dir / "data/Zentro/Login.set"; }

    TestSupport::ScratchDir m_Dir;
    CHttpServer m_Reporting, m_Check, m_Patches;
    PatchSign::SKeyPair m_Keys;
    std::vector<pid_t> m_Running;
};

// Each expected line must come after the one before it.
void ExpectInOrder(const std::vector<std::string>& steps, const std::vector<std::string>& expected) {
    size_t at = 0;
    for (const std::string& line : expected) {
        while (at < steps.size() && steps[at] != line) ++at;
        EXPECT_LT(at, steps.size()) << "missing or out of order: " << line;
        if (at == steps.size()) return;
        ++at;
    }
}

TEST_F(ZentroTest, AHeadlessRunStartsAndEndsInOrderAndWritesItsSettings) {
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = Start("client");
    ASSERT_TRUE(WaitForLine("client", "[Startup] UserInterface.Run")) << Errors("client");
    ::kill(pid, SIGTERM);
    ASSERT_EQ(Wait(pid), 0) << Errors("client");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(seconds, 3.0 * kSlowdown);

    ExpectInOrder(Steps("client"), {
                                       "[Startup] ErrorReporter.LoadSettings",
                                       "[Startup] CFsThreadPool.Init",
                                       "[Startup] CMachineIDHandler",
                                       "[Startup] Settings.ReadGameFile",
                                       "[Startup] Settings.ReadLocalFile",
                                       "[Startup] QvConfig.ReadConfigFile",
                                       "[Startup] Settings.ReadLanguageFile",
                                       "[Startup] ReadUpdateVersion",
                                       "[Startup] CSingleInstance.Acquire",
                                       "[Startup] CAutoPatcher.DeletePatchFile",
                                       "[Startup] CreateAppDataFolder",
                                       "[Startup] Settings.ReadLoginFile",
                                       "[Startup] CAutoPatcher.CheckForUpdate",
                                       "[Startup] online services",
                                       "[Startup] CFirewallTest.Run",
                                       "[Startup] CMachineID",
                                       "[Startup] RunGame",
                                       "[Startup] engine and devices",
                                       "[Startup] AdManager.Initialize",
                                       "[Startup] Network.Initialize",
                                       "[Startup] StartupSuccessful",
                                       "[Startup] UserInterface.Run",
                                       "[Shutdown] NetworkShutdown",
                                       "[Shutdown] AdShutdown",
                                       "[Shutdown] ThreadPoolShutdown",
                                       "[Shutdown] ShutdownQv",
                                       "[Shutdown] ShutdownSuccessful",
                                       "[Shutdown] Settings.WriteGameFile",
                                       "[Shutdown] Settings.WriteLoginFile",
                                       "[Shutdown] CLockFreeLogger.Stop",
                                       "[Shutdown] CSingleInstance.Release",
                                   });

    // Both settings files written back: "Game.set" in the working folder,
    // "Login.set" private in the application-data folder beside its folders.
    const std::string game = TestSupport::ReadFileBytes(m_Dir / "Game.set");
    ASSERT_GT(game.size(), 2u);
    EXPECT_EQ(game.substr(0, 2), "\xFF\xFE");
    EXPECT_NE(game.find(Utf16("[USER INTERFACE]")), std::string::npos);
    EXPECT_NE(game.find(Utf16("AutoPatcherHostName " + m_Check.HostPort())), std::string::npos);
    ASSERT_TRUE(fs::exists(LoginFile()));
    struct stat st;
    ASSERT_EQ(::stat(LoginFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (const char* folder : {"GameReplays", "ScreenShots", "Advertising"})
        EXPECT_TRUE(fs::is_directory(m_Dir / "data/Zentro" / folder)) << folder;
    EXPECT_TRUE(fs::exists(m_Dir / "System.cfg"));

    // The reports of the run, with the update version read from "Version.txt".
    const SReport* started_ = FindReport("Startup", "exe has started");
    ASSERT_NE(started_, nullptr);
    EXPECT_EQ(started_->strUpdateVersion, "1.5");
    EXPECT_NE(FindReport("Success", "StartupSuccessful, build date: "), nullptr);
    EXPECT_NE(FindReport("Success", "ShutdownSuccessful"), nullptr);
    EXPECT_NE(FindReport("Startup", "[OS: "), nullptr);
    // The version check asked with our version and found nothing newer.
    EXPECT_EQ(m_Check.RequestsTo("/patch/versionchecker.php").size(), 1u);
}

TEST_F(ZentroTest, ASecondInstanceSaysSoAndEndsWhileTheFirstRunsOn) {
    const pid_t first = Start("first");
    ASSERT_TRUE(WaitForLine("first", "[Startup] UserInterface.Run")) << Errors("first");
    const pid_t second = Start("second");
    EXPECT_EQ(Wait(second), 0) << Errors("second");
    // The language text, its line-break marker made a line break, the window
    // name as caption.
    EXPECT_NE(Errors("second").find("[Zentro] Zentro is already running.\nClose it first.\n"), std::string::npos)
        << Errors("second");
    EXPECT_NE(FindReport("Startup", "More than one inst running, exiting"), nullptr);
    // It ended early: no patch check, no settings written, the first untouched.
    const auto steps = Steps("second");
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "[Startup] CAutoPatcher.CheckForUpdate"), steps.end());
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "[Shutdown] Settings.WriteGameFile"), steps.end());
    EXPECT_EQ(m_Check.RequestsTo("/patch/versionchecker.php").size(), 1u);
    EXPECT_FALSE(fs::exists(LoginFile()));
    EXPECT_EQ(::kill(first, 0), 0);

    ::kill(first, SIGTERM);
    EXPECT_EQ(Wait(first), 0);
    EXPECT_TRUE(fs::exists(LoginFile()));
}

TEST_F(ZentroTest, AfterTheFirstInstanceIsKilledANewOneStarts) {
    const pid_t first = Start("first");
    ASSERT_TRUE(WaitForLine("first", "[Startup] UserInterface.Run")) << Errors("first");
    ::kill(first, SIGKILL);
    EXPECT_EQ(Wait(first), -1);
    EXPECT_FALSE(fs::exists(LoginFile())); // killed: nothing written

    const pid_t next = Start("next");
    ASSERT_TRUE(WaitForLine("next", "[Startup] UserInterface.Run")) << Errors("next");
    ::kill(next, SIGTERM);
    EXPECT_EQ(Wait(next), 0);
    EXPECT_TRUE(fs::exists(LoginFile()));
}

TEST_F(ZentroTest, WithoutVersionTxtTheUpdateVersionStaysMinusOne) {
    fs::remove(m_Dir / "Version.txt");
    const pid_t pid = Start("client");
    EXPECT_EQ(Wait(pid), 0);
    const SReport* started = FindReport("Startup", "exe has started");
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->strUpdateVersion, "-1");
    // With the user interface on, the patch check cannot go on without it.
    EXPECT_NE(Errors("client").find("[Zentro] The version file cannot be read.\n"), std::string::npos)
        << Errors("client");
    EXPECT_NE(FindReport("AutoPatcher", "cannot read version file"), nullptr);
    EXPECT_TRUE(m_Check.Requests().empty());
    EXPECT_FALSE(fs::exists(LoginFile()));
}

TEST_F(ZentroTest, AWrongAssetVersionStillRunsTheWholeShutdown) {
    TestSupport::WriteFileBytes(m_Dir / "Assets/Version.txt", "151210\n");
    const pid_t pid = Start("client");
    EXPECT_EQ(Wait(pid), 0) << Errors("client");
    const auto steps = Steps("client");
    ExpectInOrder(steps, {"[Startup] engine and devices", "[Startup] CheckAssetDataVersionFailed",
                          "[Shutdown] NetworkShutdown", "[Shutdown] AdShutdown", "[Shutdown] ThreadPoolShutdown",
                          "[Shutdown] ShutdownQv", "[Shutdown] ShutdownSuccessful", "[Shutdown] Settings.WriteGameFile",
                          "[Shutdown] Settings.WriteLoginFile", "[Shutdown] CLockFreeLogger.Stop",
                          "[Shutdown] CSingleInstance.Release"});
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "[Startup] UserInterface.Run"), steps.end());
    EXPECT_NE(Errors("client").find("Incorrect version of asset data for this build!"), std::string::npos);
    // The failure's own reports are queued just before the pool stops (which
    // drops what is still queued); the shut-down's report goes at once.
    EXPECT_NE(FindReport("Success", "ShutdownSuccessful"), nullptr);
    EXPECT_EQ(FindReport("Success", "StartupSuccessful"), nullptr);
    EXPECT_TRUE(fs::exists(LoginFile()));
}

TEST_F(ZentroTest, ASignedPatchIsFetchedAndStartedAndTheClientEnds) {
    const std::string patch = TestSupport::ReadFileBytes(MARKER_PATCH_PATH);
    std::vector<uint8_t> signature;
    ASSERT_TRUE(PatchSign::Sign(m_Keys.aSecret, patch, signature));
    m_Patches.SetReply("/patch/ZentroPatch", {200, patch});
    m_Patches.SetReply("/patch/ZentroPatch.sig", {200, std::string(signature.begin(), signature.end())});
    m_Check.SetReply("/patch/versionchecker.php", {200, "1" + m_Patches.HostPort()});

    const pid_t pid = Start("client");
    EXPECT_EQ(Wait(pid), 0) << Errors("client");
    for (int i = 0; i < 200 && !fs::exists(m_Dir / "patch-ran.txt"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(TestSupport::ReadFileBytes(m_Dir / "patch-ran.txt"), "ZentroPatch\n");
    EXPECT_NE(FindReport("AutoPatcher", "Launching Patch ok"), nullptr);
    // The client ended right there: no engine, no settings written.
    const auto steps = Steps("client");
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "[Startup] RunGame"), steps.end());
    EXPECT_FALSE(fs::exists(LoginFile()));
}

TEST_F(ZentroTest, AnUnsignedPatchIsNeverStarted) {
    const std::string patch = TestSupport::ReadFileBytes(MARKER_PATCH_PATH);
    m_Patches.SetReply("/patch/ZentroPatch", {200, patch});
    m_Check.SetReply("/patch/versionchecker.php", {200, "1" + m_Patches.HostPort()});

    const pid_t pid = Start("client");
    EXPECT_EQ(Wait(pid), 0) << Errors("client");
    EXPECT_NE(Errors("client").find("[Zentro] The patch cannot be started.\n"), std::string::npos) << Errors("client");
    EXPECT_NE(FindReport("AutoPatcher", "Patch not started: no signature for the patch"), nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(m_Dir / "patch-ran.txt"));
    EXPECT_FALSE(fs::exists(LoginFile()));
}

TEST_F(ZentroTest, WithoutTheIdentificationLibraryTheClientSaysSoAndEnds) {
    // A copy of the program in a folder without the library beside it.
    fs::create_directories(m_Dir / "bin");
    fs::copy_file(c_Program, m_Dir / "bin/zentro");
    const pid_t pid = Start("client", m_Dir / "bin/zentro");
    EXPECT_EQ(Wait(pid), 0) << Errors("client");
    EXPECT_NE(Errors("client").find("[Warning!]           Missing DLL          \n"), std::string::npos)
        << Errors("client");
    EXPECT_NE(FindReport("Startup", "FAILED to load NetConnect.dll"), nullptr);
    const auto steps = Steps("client");
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "[Startup] RunGame"), steps.end());
    EXPECT_FALSE(fs::exists(LoginFile()));
}

TEST_F(ZentroTest, WithTheRealDevicesTheClientAlsoEndsInOrderWhenAskedTo) {
    // SDL's offscreen driver: a real window and OpenGL device, no display.
    const pid_t pid = Start("client", c_Program, false);
    // The front end is reached on its own: nobody has to close the window
    // before the device reset's wait for focus lets go.
    ASSERT_TRUE(WaitForLine("client", "[Startup] UserInterface.Run")) << Errors("client");
    ::kill(pid, SIGTERM);
    ASSERT_EQ(Wait(pid), 0) << Errors("client");
    ExpectInOrder(Steps("client"), {"[Startup] engine and devices", "[Startup] UserInterface.Run",
                                    "[Shutdown] ShutdownQv", "[Shutdown] ShutdownSuccessful",
                                    "[Shutdown] Settings.WriteGameFile", "[Shutdown] Settings.WriteLoginFile",
                                    "[Shutdown] CSingleInstance.Release"});
    EXPECT_TRUE(fs::exists(LoginFile()));
    EXPECT_NE(FindReport("Success", "ShutdownSuccessful"), nullptr);
}

TEST_F(ZentroTest, UnderADisplayAMessageBoxDoesNotKeepTheClientFromEndingWhenAskedTo) {
    TestSupport::XvfbServer display;
    if (!display.IsUp()) GTEST_SKIP() << "no Xvfb";
    // The wrong asset version is told in a box once the window is up.
    TestSupport::WriteFileBytes(m_Dir / "Assets/Version.txt", "151210\n");
    const pid_t pid = Start("client", c_Program, false, display.Display());
    pid_t box = -1;
    for (int i = 0; i < 2000 && box < 0; ++i) {
        const auto found = TestSupport::ChildProcesses(pid, "zentro-box");
        if (!found.empty()) box = found[0];
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GT(box, 0) << Errors("client");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(::kill(box, 0), 0) << "the box waits for the user";

    // A box that kept the client would hold it for good; the bound leaves room
    // for a loaded machine.
    const auto asked = std::chrono::steady_clock::now();
    ::kill(pid, SIGTERM);
    ASSERT_EQ(Wait(pid, 5000), 0) << Errors("client");
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));
    EXPECT_TRUE(TestSupport::ProcessGroupEnds(box)) << "the box is gone with its helpers";
    ExpectInOrder(Steps("client"), {"[Startup] CheckAssetDataVersionFailed", "[Shutdown] NetworkShutdown",
                                    "[Shutdown] ThreadPoolShutdown", "[Shutdown] ShutdownQv",
                                    "[Shutdown] ShutdownSuccessful", "[Shutdown] Settings.WriteGameFile",
                                    "[Shutdown] Settings.WriteLoginFile", "[Shutdown] CSingleInstance.Release"});
    EXPECT_NE(Errors("client").find("Incorrect version of asset data for this build!"), std::string::npos);
    EXPECT_TRUE(fs::exists(LoginFile()));
}

TEST_F(ZentroTest, AWindowNameWithAPathInItKeepsEveryFileInsideTheAppDataFolder) {
    WriteSettingsFile(m_Dir / "Local.set", "[WINDOW]\r\nWindowName \"../x\"\r\n");
    const pid_t pid = Start("client");
    ASSERT_TRUE(WaitForLine("client", "[Startup] UserInterface.Run")) << Errors("client");
    ::kill(pid, SIGTERM);
    ASSERT_EQ(Wait(pid), 0) << Errors("client");

    // One folder in the data directory, holding the per-user files; nothing
    // beside the data directory.
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(m_Dir / "data")) folders.push_back(entry.path());
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0].filename(), "_._x");
    EXPECT_TRUE(fs::exists(folders[0] / "Login.set"));
    for (const auto& entry : fs::recursive_directory_iterator(m_Dir.Path())) {
        const std::string name = entry.path().filename().string();
        if (name == "Login.set" || name == "Login.key" || name == "Credentials.set") {
            EXPECT_EQ(entry.path().parent_path(), folders[0]) << entry.path();
        }
    }
    EXPECT_FALSE(fs::exists(m_Dir / "x"));
}

TEST_F(ZentroTest, TheFrontEndCountsItsFramesAndTheWrittenGameSetKeepsTheStartUpsSwitchOffs) {
    WriteSettingsFile(m_Dir / "Game.set", "[AUTO PATCHER OPTIONS]\r\nAutoPatcherHostName " + m_Check.HostPort() +
                                              "\r\n[DEBUG OPTIONS]\r\nDebugIsEnabled 1\r\nReplayIntegrityIsEnabled 1\r\n"
                                              "TestPitchIsEnabled 1\r\n");
    const pid_t pid = Start("client");
    ASSERT_TRUE(WaitForLine("client", "[Startup] UserInterface.Run")) << Errors("client");
    // Some frames at 50 a second; a loaded machine may draw only one or two,
    // as the front end prepares the match world first.
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(3000 * kSlowdown)));
    ::kill(pid, SIGTERM);
    ASSERT_EQ(Wait(pid), 0) << Errors("client");

    // Reports made before the front end carry frame 0, the shut-down's a later one.
    const SReport* started = FindReport("Startup", "exe has started");
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->strSystemFrame, "0");
    const SReport* ended = FindReport("Success", "ShutdownSuccessful");
    ASSERT_NE(ended, nullptr);
    EXPECT_GT(std::stoi(ended->strSystemFrame), 0) << ended->strSystemFrame;

    const std::string game = TestSupport::ReadFileBytes(m_Dir / "Game.set");
    for (const char* key : {"DebugIsEnabled", "ReplayIntegrityIsEnabled", "TestPitchIsEnabled"}) {
        EXPECT_NE(game.find(Utf16(std::string(key) + " 0\n")), std::string::npos) << key;
        EXPECT_EQ(game.find(Utf16(std::string(key) + " 1")), std::string::npos) << key;
    }
}

TEST_F(ZentroTest, InTheGeneratedGameTreeTheClientStartsAsAUserWouldStaysUpAndEndsInOrder) {
    TestSupport::XvfbServer display;
    if (!display.IsUp()) GTEST_SKIP() << "no Xvfb";
    // The update server the tree's "Game.set" names, answering "no update".
    // Another run of this test on the machine may hold the port for a few
    // seconds: wait for it rather than fail.
    std::unique_ptr<CHttpServer> update;
    std::string taken;
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120); !update;) {
        try {
            update = std::make_unique<CHttpServer>(28917);
        } catch (const std::exception& e) {
            taken = e.what();
            if (std::chrono::steady_clock::now() > until) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    if (!update) FAIL() << "the tree's update server port 28917 is taken: " << taken;
    update->SetReply("/patch/versionchecker.php", {200, "0"});
    const fs::path tree = fs::path(ZENTRO_BINARY_DIR) / "GameTree";

    const pid_t pid = StartAsUser("client", tree, display.Display());
    ASSERT_TRUE(WaitForLine("client", "[Startup] UserInterface.Run", 90000)) << Errors("client");
    // It stays up until it is asked to end.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_EQ(::waitpid(pid, nullptr, WNOHANG), 0) << Errors("client");
    ::kill(pid, SIGTERM);
    ASSERT_EQ(Wait(pid), 0) << Errors("client");

    ExpectInOrder(Steps("client"), {"[Startup] Settings.ReadGameFile", "[Startup] ReadUpdateVersion",
                                    "[Startup] CAutoPatcher.CheckForUpdate", "[Startup] RunGame",
                                    "[Startup] engine and devices", "[Startup] StartupSuccessful",
                                    "[Startup] UserInterface.Run", "[Shutdown] NetworkShutdown",
                                    "[Shutdown] AdShutdown", "[Shutdown] ThreadPoolShutdown", "[Shutdown] ShutdownQv",
                                    "[Shutdown] ShutdownSuccessful", "[Shutdown] Settings.WriteGameFile",
                                    "[Shutdown] Settings.WriteLoginFile", "[Shutdown] CLockFreeLogger.Stop",
                                    "[Shutdown] CSingleInstance.Release"});
    // The version check asked once, with the tree's update version.
    const auto asked = update->RequestsTo("/patch/versionchecker.php");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].strQuery.find("currentVersion=1"), std::string::npos) << asked[0].strQuery;
    // Nothing the client looked for was missing or refused: the avatar and
    // kit items' skins, meshes and textures load from the tree's text data.
    const std::string errors = Errors("client");
    for (const char* fault : {"load failed", "read failed", "[Message]", "cannot", "could not be loaded"})
        EXPECT_EQ(errors.find(fault), std::string::npos) << fault << " in:\n" << errors;
    // The per-user files went to the empty home; the shipped settings the
    // client wrote back still name the update server, so the next start
    // finds it again.
    EXPECT_TRUE(fs::exists(m_Dir / "home/.local/share/Zentro/Login.set"));
    EXPECT_NE(TestSupport::ReadFileBytes(tree / "Game.set").find(Utf16("AutoPatcherHostName 127.0.0.1:28917")),
              std::string::npos);
}

TEST_F(ZentroTest, AnImpossibleMultisamplingIsReportedAndTheClientStartsWithoutIt) {
    TestSupport::WriteFileBytes(m_Dir / "System.cfg", "[GRAPHICS]\nFullScreen 1\nMultiSampleType 64\n");
    const pid_t pid = Start("client", c_Program, false);
    ASSERT_TRUE(WaitForLine("client", "[Startup] UserInterface.Run")) << Errors("client");
    ::kill(pid, SIGTERM);
    ASSERT_EQ(Wait(pid), 0) << Errors("client");
    const std::string errors = Errors("client");
    const std::string report = "MultiSampleType 64 (quality 0) is not available: drawing without multisampling!";
    const size_t first = errors.find(report);
    EXPECT_NE(first, std::string::npos) << errors;
    EXPECT_EQ(errors.find(report, first + 1), std::string::npos) << "once";
    const auto steps = Steps("client");
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "[Startup] QvGraph9.InitSystemFailed"), steps.end());
}

} // namespace
