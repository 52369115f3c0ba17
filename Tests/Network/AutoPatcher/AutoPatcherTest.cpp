#include "Network/AutoPatcher/AutoPatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <thread>

#include "Application/Reporting/ErrorReporter.h"
#include "Application/Settings/Files/ServiceSettings.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "LangGen.h"
#include "PatchSign.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Dialog/MessageBox.h"
#include "Platform/Files/FileLookup.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "RawHttpServer.h"
#include "TestSupport/HttpServer.h"
#include "TestSupport/ScratchDir.h"

namespace fs = std::filesystem;
using TestSupport::CHttpServer;
using TestSupport::SHttpReply;

namespace {

constexpr const char* c_szReportingSettings = "/vardo5/playdat/reportingSettings.php";
constexpr const char* c_szReportError = "/vardo5/playdat/reportError.php";
constexpr const char* c_szVersionChecker = "/patch/versionchecker.php";
constexpr const char* c_szPatchPath = "/patch/ZentroPatch";
constexpr const char* c_szSignaturePath = "/patch/ZentroPatch.sig";

int s_iExitCode = -1;
void RecordExit(int code) { s_iExitCode = code; }

// The dialog's part of a download, without the dialog: steps until the
// download ends.
void RunDownloadSteps() {
    for (int i = 0; i < 100000; ++i) {
        AutoPatcher.DownloadStep();
        const eDownloadUpdateStatus s = AutoPatcher.GetDownloadStatus();
        if (s == eDownloadUpdateStatus_Finished || s == eDownloadUpdateStatus_Error) return;
    }
}

std::string WaitForFile(const fs::path& path) {
    for (int i = 0; i < 300 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return TestSupport::ReadFileBytes(path);
}

// A working folder with the language file and version file, a reporting
// server that takes every category, a version check server and the patch
// server; boxes and the process end are recorded.
class AutoPatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        QvConfig.SetDefaults();
        QvConfig.DebugOutput = false;
        QvConfig.DebugMessage = false;
        QvConfig.DebugString = false;
        Platform::ForgetDirectoryListings();
        const LangGen::Result table = LangGen::Convert(
            TestSupport::ReadFileBytes(TestSupport::SourceRoot() / "Tests/Application/Startup/Fixtures/English.txt"));
        ASSERT_TRUE(table.bOk) << table.strError;
        fs::create_directories("Assets/Local");
        TestSupport::WriteFileBytes("Assets/Local/English.lng", table.strBytes);
        TestSupport::WriteFileBytes("Version.txt", "1.5\n");

        SetWebServiceHosts({m_Reporting.HostPort(), 0});
        m_Reporting.SetReply(c_szReportingSettings, {200, std::string(34, '1')});
        ErrorReporter.LoadSettings();
        ASSERT_TRUE(ErrorReporter.IsEnabled());
        Platform::SetMessageBoxObserver([this](const Platform::MessageBoxRecord& r) { m_Boxes.push_back(r.strText); });

        AutoPatcher.ResetForTest();
        AutoPatcher.SetProcessEnder(&RecordExit);
        AutoPatcher.SetDialogRunner(&RunDownloadSteps);
        s_iExitCode = -1;
        std::snprintf(AutoPatcherSettings.m_szHostName, sizeof AutoPatcherSettings.m_szHostName, "%s",
                      m_Check.HostPort().c_str());
        ApplicationSettings = SApplicationSettings();

        ASSERT_TRUE(PatchSign::MakeKeyPair(m_Keys));
        ServiceSettings.ResetDefaults();
        std::snprintf(ServiceSettings.m_szPatchPublicKey, sizeof ServiceSettings.m_szPatchPublicKey, "%s",
                      PatchSign::ToHex(m_Keys.aPublic).c_str());
        m_strPatch = TestSupport::ReadFileBytes(MARKER_PATCH_PATH);
        ASSERT_GT(m_strPatch.size(), 1000u);
    }
    void TearDown() override {
        AutoPatcher.ResetForTest();
        Platform::SetMessageBoxObserver({});
        Platform::SetClock(nullptr);
    }

    // The version check names the patch server to download from.
    void AnnounceUpdate(const std::string& patchHost, char kind = '1') {
        m_Check.SetReply(c_szVersionChecker, {200, std::string(1, kind) + patchHost});
    }
    std::string Signature(const std::string& bytes) const {
        std::vector<uint8_t> signature;
        EXPECT_TRUE(PatchSign::Sign(m_Keys.aSecret, bytes, signature));
        return std::string(signature.begin(), signature.end());
    }
    // The patch and its signature on the standard server.
    void PublishPatch(const std::string& bytes, const std::string& signature) {
        m_Patches.SetReply(c_szPatchPath, {200, bytes});
        m_Patches.SetReply(c_szSignaturePath, {200, signature});
    }

    std::vector<std::string> Reports() const {
        std::vector<std::string> texts;
        for (const auto& request : m_Reporting.RequestsTo(c_szReportError)) {
            std::string module, text;
            for (const auto& [key, value] : CHttpServer::QueryPairs(request.strQuery)) {
                if (key == "errorModule") module = value;
                if (key == "errorText") text = value;
            }
            if (module == "AutoPatcher") texts.push_back(text);
        }
        return texts;
    }
    bool Reported(const std::string& text) const {
        for (const auto& r : Reports())
            if (r == text) return true;
        return false;
    }
    std::string AllReports() const {
        std::string all;
        for (const auto& r : Reports()) all += r + "\n";
        return all;
    }

    TestSupport::ScratchDir m_Dir;
    CHttpServer m_Reporting, m_Check, m_Patches;
    PatchSign::SKeyPair m_Keys;
    std::string m_strPatch;
    std::vector<std::string> m_Boxes;
};

TEST(AutoPatcherHeaderTest, HeadsAreReadWhateverTheServerWrites) {
    struct Case {
        const char* szName;
        std::string strData;
        int32_t iStatus;
        uint32_t uiLength;
        bool bHasBody;
        const char* szBody; // what follows the head
    };
    const Case cases[] = {
        {"plain", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", 200, 5, true, "hello"},
        {"any case and blanks", "HTTP/1.0 200 OK\r\ncontent-LENGTH:\t 5  \r\n\r\nhello", 200, 5, true, "hello"},
        {"bare line feeds", "HTTP/1.1 200 OK\nContent-Length: 3\n\nabc", 200, 3, true, "abc"},
        {"empty body so far", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n", 200, 3, true, ""},
        {"no length", "HTTP/1.1 200 OK\r\nServer: x\r\n\r\nabc", 200, 0, true, "abc"},
        {"length not a number", "HTTP/1.1 200 OK\r\nContent-Length: 5x\r\n\r\nhello", 200, 0, true, "hello"},
        {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nhello", 200, 0, true, "hello"},
        {"length too big", "HTTP/1.1 200 OK\r\nContent-Length: 4294967296\r\n\r\nx", 200, 0, true, "x"},
        {"largest length", "HTTP/1.1 200 OK\r\nContent-Length: 4294967295\r\n\r\nx", 200, 4294967295u, true, "x"},
        {"two lengths that differ", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello", 200, 0,
         true, "hello"},
        {"the same length twice", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 5\r\n\r\nhello", 200, 5,
         true, "hello"},
        {"a look-alike header", "HTTP/1.1 200 OK\r\nX-Content-Length: 5\r\n\r\nhello", 200, 0, true, "hello"},
        {"head not ended", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n", 200, 0, false, ""},
        {"continue before the answer", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc",
         200, 3, true, "abc"},
        {"error status", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found", 404, 9, true, "not found"},
        {"no status line", "<html>hello</html>\r\n\r\n", 0, 0, false, ""},
        {"empty", "", 0, 0, false, ""},
        {"zero byte in the head", std::string("HTTP/1.1 200 OK\r\nContent-Length: 5\0\r\n\r\nhello", 40), 200, 0,
         false, ""},
        {"body holds zero bytes", std::string("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n\x7f" "E\0F", 42), 200, 4,
         true, ""},
    };
    for (const Case& c : cases) {
        const SPatchResponseHeader h = CAutoPatcher::ParseHeader((const uint8_t*)c.strData.data(), c.strData.size());
        EXPECT_EQ(h.iStatus, c.iStatus) << c.szName;
        EXPECT_EQ(h.uiContentLength, c.uiLength) << c.szName;
        EXPECT_EQ(h.bHasBody, c.bHasBody) << c.szName;
        if (h.bHasBody && *c.szBody) {
            ASSERT_LE(h.uiBodyOffset, c.strData.size()) << c.szName;
            EXPECT_EQ(c.strData.substr(h.uiBodyOffset), c.szBody) << c.szName;
        }
    }
}

TEST_F(AutoPatcherTest, ASignedPatchIsDownloadedVerifiedAndStarted) {
    AnnounceUpdate(m_Patches.HostPort());
    PublishPatch(m_strPatch, Signature(m_strPatch));

    EXPECT_FALSE(AutoPatcher.CheckForUpdate());
    EXPECT_EQ(s_iExitCode, 0);
    EXPECT_EQ(AutoPatcher.GetDownloadStatus(), eDownloadUpdateStatus_Finished);
    EXPECT_EQ(WaitForFile("patch-ran.txt"), "ZentroPatch\n");
    EXPECT_TRUE(Reported("Launching Patch ok")) << AllReports();
    EXPECT_TRUE(m_Boxes.empty());

    // What runs is what was announced, byte for byte, and only its owner may
    // run or change it.
    EXPECT_EQ(TestSupport::ReadFileBytes("ZentroPatch"), m_strPatch);
    EXPECT_EQ(AutoPatcher.GetBytesWritten(), m_strPatch.size());
    EXPECT_FLOAT_EQ(AutoPatcher.GetProgress(), 1.0f);
    struct stat st;
    ASSERT_EQ(::stat("ZentroPatch", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // The version check carried our version.
    const auto checks = m_Check.RequestsTo(c_szVersionChecker);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(CHttpServer::QueryPairs(checks[0].strQuery),
              (std::vector<std::pair<std::string, std::string>>{{"currentVersion", "1.5"}}));
    ASSERT_FALSE(m_Patches.RequestsTo(c_szPatchPath).empty());
    EXPECT_EQ(m_Patches.RequestsTo(c_szPatchPath)[0].Header("User-Agent"), "Zentro");
}

TEST_F(AutoPatcherTest, NothingIsStartedUnlessEveryCheckPasses) {
    struct Case {
        const char* szName;
        std::function<void()> arrange;
        const char* szBox;    // the one box shown
        const char* szReport; // the report of the failure
        bool bDownloadFails;  // the download itself ends as an error
    };
    const char* cannotStart = "The patch cannot be started.";
    const char* cannotConnect = "Cannot connect to the patch server.";
    const Case cases[] = {
        {"unsigned",
         [&] {
             m_Patches.SetReply(c_szPatchPath, {200, m_strPatch});
             m_Patches.SetReply(c_szSignaturePath, {404, "no such file"});
         },
         cannotStart, "Patch not started: no signature for the patch", false},
        {"tampered",
         [&] {
             std::string changed = m_strPatch;
             changed[changed.size() / 2] ^= 0x01;
             PublishPatch(changed, Signature(m_strPatch));
         },
         cannotStart, "Patch not started: the patch signature does not verify", false},
        {"signed by somebody else",
         [&] {
             PatchSign::SKeyPair stranger;
             ASSERT_TRUE(PatchSign::MakeKeyPair(stranger));
             std::vector<uint8_t> signature;
             ASSERT_TRUE(PatchSign::Sign(stranger.aSecret, m_strPatch, signature));
             PublishPatch(m_strPatch, std::string(signature.begin(), signature.end()));
         },
         cannotStart, "Patch not started: the patch signature does not verify", false},
        {"signature of the wrong size", [&] { PublishPatch(m_strPatch, Signature(m_strPatch) + "x"); }, cannotStart,
         "Patch not started: no signature for the patch", false},
        {"no key in the settings",
         [&] {
             PublishPatch(m_strPatch, Signature(m_strPatch));
             ServiceSettings.m_szPatchPublicKey[0] = 0;
         },
         cannotStart, "Patch not started: no patch public key in the settings", false},
        {"truncated",
         [&] {
             SHttpReply reply{200, m_strPatch};
             reply.bBreakOff = true; // announces 100 bytes more than it sends
             m_Patches.SetReply(c_szPatchPath, reply);
             m_Patches.SetReply(c_szSignaturePath, {200, Signature(m_strPatch)});
         },
         cannotConnect,
         nullptr, true},
        {"an HTML page", [&] { PublishPatch("<html><body>Down for maintenance</body></html>", Signature(m_strPatch)); },
         "The patch server sent something that is not a patch.", "Error patch data array values incorrect!", true},
        {"a Windows program",
         [&] {
             const std::string exe = "MZ" + std::string(500, 'x');
             PublishPatch(exe, Signature(exe));
         },
         "The patch server sent something that is not a patch.", "Error patch data array values incorrect!", true},
        {"not found", [&] { m_Patches.SetReply(c_szPatchPath, {404, "\x7f" "ELF not here"}); }, cannotConnect,
         "Patch server answered status 404!", true},
        {"empty answer", [&] { PublishPatch("", ""); }, "The patch server sent no patch.",
         "NULL patch data encountered!", true},
    };
    AnnounceUpdate(m_Patches.HostPort());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        AutoPatcher.ResetForTest();
        AutoPatcher.SetProcessEnder(&RecordExit);
        AutoPatcher.SetDialogRunner(&RunDownloadSteps);
        std::snprintf(ServiceSettings.m_szPatchPublicKey, sizeof ServiceSettings.m_szPatchPublicKey, "%s",
                      PatchSign::ToHex(m_Keys.aPublic).c_str());
        m_Boxes.clear();
        fs::remove("ZentroPatch");
        c.arrange();
        const size_t before = Reports().size();

        EXPECT_FALSE(AutoPatcher.CheckForUpdate());
        EXPECT_EQ(s_iExitCode, -1);
        ASSERT_EQ(m_Boxes.size(), 1u);
        EXPECT_EQ(m_Boxes[0], c.szBox);
        const auto all = Reports();
        const std::vector<std::string> reports(all.begin() + (long)before, all.end());
        if (c.szReport) {
            ASSERT_FALSE(reports.empty());
            EXPECT_EQ(reports[0], c.szReport) << AllReports();
        } else {
            ASSERT_FALSE(reports.empty());
            EXPECT_EQ(reports[0].rfind("Patch download incomplete: ", 0), 0u) << reports[0];
        }
        if (c.bDownloadFails) {
            EXPECT_EQ(reports.back(), "Error: eDownloadUpdateStatus_Error") << AllReports();
            // What came is not left behind.
            EXPECT_FALSE(fs::exists("ZentroPatch"));
        }
        for (const auto& r : reports) EXPECT_NE(r, "Launching Patch ok");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists("patch-ran.txt"));
}

TEST_F(AutoPatcherTest, AnAnswerWithoutLengthOrWithALyingOneIsRefused) {
    TestSupport::CRawHttpServer raw;
    AnnounceUpdate(raw.HostPort());
    struct Case {
        const char* szName;
        std::string strAnswer;
        const char* szBox;
        const char* szReport;
        const char* szFinalReport;
    };
    const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    const char* noPatch = "The patch server sent no patch.";
    const char* failed = "Error: eDownloadUpdateStatus_Error";
    const Case cases[] = {
        {"no length", head + "\r\n" + m_strPatch, noPatch, "NULL patch data encountered!", failed},
        {"length not a number", head + "Content-Length: lots\r\n\r\n" + m_strPatch, noPatch,
         "NULL patch data encountered!", failed},
        {"head that never ends", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nX: " + std::string(9000, 'a'), noPatch,
         "NULL patch data encountered!", failed},
        // Only the announced bytes are taken: the cut program never verifies.
        {"less announced than sent", head + "Content-Length: 100\r\n\r\n" + m_strPatch,
         "The patch cannot be started.", "Patch not started: no signature for the patch", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        m_Boxes.clear();
        AutoPatcher.ResetForTest();
        AutoPatcher.SetProcessEnder(&RecordExit);
        AutoPatcher.SetDialogRunner(&RunDownloadSteps);
        raw.SetAnswer(c_szPatchPath, c.strAnswer);
        const size_t before = Reports().size();
        EXPECT_FALSE(AutoPatcher.CheckForUpdate());
        ASSERT_EQ(m_Boxes.size(), 1u);
        EXPECT_EQ(m_Boxes[0], c.szBox);
        const auto reports = Reports();
        ASSERT_GE(reports.size(), before + 1) << AllReports();
        EXPECT_EQ(reports[before], c.szReport);
        if (c.szFinalReport) {
            EXPECT_EQ(reports.back(), c.szFinalReport);
            EXPECT_FALSE(fs::exists("ZentroPatch"));
        }
        EXPECT_EQ(s_iExitCode, -1);
    }
    EXPECT_FALSE(fs::exists("patch-ran.txt"));
}

TEST_F(AutoPatcherTest, ThePatchServerNotAnsweringEndsTheDownload) {
    AnnounceUpdate(CHttpServer::UnusedHostPort());
    EXPECT_FALSE(AutoPatcher.CheckForUpdate());
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes[0], "Cannot connect to the patch server.");
    EXPECT_TRUE(Reported("Error connecting to patch server!")) << AllReports();
    EXPECT_TRUE(Reported("Error: eDownloadUpdateStatus_Error"));
}

TEST_F(AutoPatcherTest, APatchFileThatCannotBeWrittenIsTriedTwice) {
    AnnounceUpdate(m_Patches.HostPort());
    PublishPatch(m_strPatch, Signature(m_strPatch));
    // A folder of that name: neither the open nor the clean-up can get rid of it.
    fs::create_directory("ZentroPatch");
    Platform::ManualClock clock;
    Platform::SetClock(&clock);
    EXPECT_FALSE(AutoPatcher.CheckForUpdate());
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes[0], "The patch file cannot be written.");
    bool reported = false;
    for (const auto& r : Reports()) reported |= r.rfind("Error opening patch output file! errno:", 0) == 0;
    EXPECT_TRUE(reported) << AllReports();
    EXPECT_TRUE(fs::is_directory("ZentroPatch"));
}

TEST_F(AutoPatcherTest, TheVersionCheckDecidesWhetherAnythingHappens) {
    struct Case {
        const char* szReply;
        bool bGoOn;
        const char* szReport; // of the dialog's end; null when no dialog ran
    };
    const Case cases[] = {
        {"0", true, nullptr},
        {"7anything", true, nullptr},
        {"", true, nullptr},
        {"3www.example.org", false, "Error: eDownloadUpdateStatus_NotStarted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szReply);
        AutoPatcher.ResetForTest();
        AutoPatcher.SetProcessEnder(&RecordExit);
        // The manual mode's dialog did not run: nothing was started.
        m_Check.SetReply(c_szVersionChecker, {200, c.szReply});
        const size_t before = Reports().size();
        EXPECT_EQ(AutoPatcher.CheckForUpdate(), c.bGoOn);
        if (c.szReport) {
            ASSERT_EQ(Reports().size(), before + 1);
            EXPECT_EQ(Reports().back(), c.szReport);
            EXPECT_STREQ(AutoPatcher.GetPatchHost(), "www.example.org");
            EXPECT_FALSE(AutoPatcher.IsAutomaticDownload());
        } else {
            EXPECT_EQ(Reports().size(), before);
        }
        EXPECT_TRUE(m_Patches.RequestsTo(c_szPatchPath).empty());
    }
    EXPECT_TRUE(m_Boxes.empty());
}

TEST_F(AutoPatcherTest, WithoutAVersionFileNothingIsAsked) {
    fs::remove("Version.txt");
    EXPECT_FLOAT_EQ(AutoPatcher.ReadVersionFile(), -1.0f);
    EXPECT_FALSE(AutoPatcher.CheckForUpdate());
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes[0], "The version file cannot be read.");
    EXPECT_TRUE(Reported("cannot read version file"));
    EXPECT_EQ(m_Check.RequestCount(), 0u);
}

TEST_F(AutoPatcherTest, TheVersionFileHoldsADecimalNumber) {
    struct Case {
        const char* szFile;
        float fVersion;
    };
    const Case cases[] = {{"1.5\n", 1.5f}, {"  2 rest of line", 2.0f}, {"", 0.0f}, {"abc", 0.0f}, {"3.25x", 3.25f}};
    for (const Case& c : cases) {
        TestSupport::WriteFileBytes("Version.txt", c.szFile);
        EXPECT_FLOAT_EQ(AutoPatcher.ReadVersionFile(), c.fVersion) << c.szFile;
    }
    // Either spelling of the name is the same file.
    fs::remove("Version.txt");
    TestSupport::WriteFileBytes("version.txt", "4\n");
    Platform::ForgetDirectoryListings();
    EXPECT_FLOAT_EQ(AutoPatcher.ReadVersionFile(), 4.0f);
}

TEST_F(AutoPatcherTest, APatchLeftByAnEarlierUpdateIsDeleted) {
    Platform::ManualClock clock;
    Platform::SetClock(&clock);
    TestSupport::WriteFileBytes("ZentroPatch", "old patch");
    ::chmod("ZentroPatch", 0500);
    AutoPatcher.DeletePatchFile();
    EXPECT_FALSE(fs::exists("ZentroPatch"));
    EXPECT_EQ(clock.NowMicroseconds(), 500000u); // it gave the old patch time to end
    EXPECT_TRUE(Reports().empty()) << AllReports();

    // A link of that name goes; what it points to is left as it was.
    TestSupport::WriteFileBytes("precious.txt", "keep me");
    ::chmod("precious.txt", 0644);
    ASSERT_EQ(::symlink("precious.txt", "ZentroPatch"), 0);
    AutoPatcher.DeletePatchFile();
    EXPECT_FALSE(fs::is_symlink("ZentroPatch"));
    struct stat st;
    ASSERT_EQ(::stat("precious.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(TestSupport::ReadFileBytes("precious.txt"), "keep me");
    const uint64_t afterLink = clock.NowMicroseconds();

    // Nothing there: reported as the attribute step always was, and no wait.
    AutoPatcher.DeletePatchFile();
    EXPECT_EQ(clock.NowMicroseconds(), afterLink);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "SetFileAttributes failed. Error: No such file or directory");
}

TEST_F(AutoPatcherTest, ABrokenGuardWordIsReported) {
    {
        CAutoPatcher patcher;
        *patcher.GuardWordForTest(2) = 0x12345678;
    }
    EXPECT_TRUE(QvDebug.IsAsserted());
    EXPECT_STREQ(QvDebug.m_szCondition, "m_uiGuard1 == 0xFDFDFDFD && m_uiGuard2 == 0xFDFDFDFD");
}

} // namespace
