/*
 * Runs the patcher dialog with null window, graphics and audio backends and a clock whose sleeps
 * return at once, so no screen or real waiting is needed for its frames. Some cases call Run and
 * act as the user from the clock's sleep hook; others open the dialog with OpenLikeTheDialog and
 * call its steps one at a time. Local HTTP servers stand in for the patch and the error reporting
 * hosts. The dialog, the patcher and the Qv systems are process-wide, so the fixture resets them
 * around each case.
 */
#include "Application/PatcherDialog/AutoPatcherDialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <thread>

#include "Application/Reporting/ErrorReporter.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/ThreadPool/ThreadPool.h"
#include "DialogAssets.h"
#include "Network/AutoPatcher/AutoPatcher.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Dialog/MessageBox.h"
#include "Platform/Files/FileLookup.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "Platform/Shell/Shell.h"
#include "Platform/Window/NullWindowBackend.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvLine2D/QvLine2D.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvWindows/QvWindows.h"
#include "QvSystem/QvWindowsFont/QvWindowsFont.h"
#include "TestSupport/HttpServer.h"
#include "TestSupport/ScratchDir.h"

// fontconfig keeps a few blocks of its configuration parse for the life of
// the process; the leak report leaves them out.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace fs = std::filesystem;
using namespace AutoPatcherDialog;
using TestSupport::CHttpServer;

namespace {

// Time moves only by the dialog's own sleeps; each sleep lets the test play
// the user for the next frame.
class ScriptedClock final : public Platform::IClock {
public:
    uint64_t NowMicroseconds() override { return m_uiNow; }
    void SleepUntilMicroseconds(uint64_t deadline) override {
        // Time only moves forward, and exactly to the deadline asked for. That lets cases check
        // the dialog's frame interval from the final time.
        if (deadline > m_uiNow) m_uiNow = deadline;
        ++m_iSleeps;
        // The hook sees the time already moved and the count already raised, so the first sleep is
        // number 1. Input injected here is picked up when the dialog next processes its messages.
        if (m_OnSleep) m_OnSleep(m_iSleeps);
        // A dialog that never ends fails the test instead of hanging it.
        if (m_iSleeps > 5000) AutoPatcher.SetDownloadStatus(eDownloadUpdateStatus_Error);
    }
    uint64_t m_uiNow = 0;
    int m_iSleeps = 0;
    std::function<void(int)> m_OnSleep;
};

// Gives each case fresh systems, its own files and a local reporting server. The members are built
// before SetUp and outlive TearDown, which must take the platform's pointers to them away again.
class PatcherDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(DialogAssets::WriteAll());
        Platform::ForgetDirectoryListings();
        QvConfig.SetDefaults();
        QvConfig.DebugOutput = false;
        QvConfig.DebugMessage = false;
        QvConfig.DebugString = false;
        QvConfig.DebugAssert = false;
        // The backends are chosen before a window, device or sound is made, so that nothing real
        // is opened.
        Platform::SetWindowBackend(&m_Window);
        Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
        Platform::Graphics::ResetNullSettings();
        Platform::SetAudioBackend(Platform::AudioBackend::Null);
        // New objects replace the globals, so that handles and state left by an earlier case can't
        // reach this one.
        QvGraph9 = QvGraph9System();
        QvWindows = QvWindowsSystem();
        Platform::SetClock(&m_Clock);
        AutoPatcher.ResetForTest();
        ApplicationSettings = SApplicationSettings();
        Dialog() = SDialog();

        SetWebServiceHosts({m_Reporting.HostPort(), 0});
        // The host and this reply must both be in place before LoadSettings, which would otherwise
        // have no answer from the local server.
        m_Reporting.SetReply("/vardo5/playdat/reportingSettings.php", {200, std::string(34, '1')});
        ErrorReporter.LoadSettings();
    }
    void TearDown() override {
        CFsThreadPool::Instance().Shutdown(); // a failed case may leave it running
        // One case makes a script in its scratch folder the opener, and later cases must not
        // inherit it.
        Platform::SetURLOpener("");
        // Takes things down in the exact reverse of OpenLikeTheDialog: widgets, graphics, sound,
        // then the window and its class. After a case that used Run, the dialog has already
        // released them and these calls find nothing left.
        ReleaseWidgets();
        QvGraph9.ReleaseSystem();
        QvSound.ReleaseSystem();
        QvWindows.DestroyWindow();
        QvWindows.UnregisterWindowClass();
        // The queue lasts the process: the quit the window's end posted must
        // not end the next case's dialog.
        Platform::WindowMessage m;
        while (Platform::PeekMessage(m)) {
        }
        // The clock and the window backend are members of the fixture and die with it, so the
        // platform must drop its pointers. This comes after the window's end and the emptying of
        // the queue, which still use the backend.
        Platform::SetClock(nullptr);
        Platform::SetWindowBackend(nullptr);
        AutoPatcher.ResetForTest();
    }

    // The window and devices as the dialog makes them, for the cases that
    // drive its steps one by one.
    void OpenLikeTheDialog() {
        QvWindows.RegisterWindowClass(nullptr);
        // The size has to be in the configuration before OpenWindow, which takes no size of its
        // own.
        QvConfig.ScreenWidth = c_iWidth;
        QvConfig.ScreenHeight = c_iHeight;
        QvConfig.WindowClose = true;
        QvWindows.OpenWindow(u"Zentro");
        ASSERT_TRUE(QvSound.InitSystem());
        ASSERT_TRUE(QvGraph9.InitSystem());
        // With no offset and a scale of 1, dialog coordinates equal window pixels, so cases can
        // compare positions with plain numbers.
        QvConfig.VirtualScreenOffsetX = QvConfig.VirtualScreenOffsetY = 0.0f;
        QvConfig.VirtualScreenScaleX = QvConfig.VirtualScreenScaleY = 1.0f;
        ASSERT_TRUE(CreateWidgets());
        // The texts are set before Layout, because the link's ends depend on the width of its
        // text.
        SetTexts();
        QvGraph9.SetZEnable(false);
        Layout();
    }
    Platform::Graphics::NullDevice* Null() const { return Platform::Graphics::NullDevice::Current(); }

    // Voices of the hover sound started so far (the null mixer never ends them).
    int HoverSoundsPlayed() const {
        int n = 0;
        // A slot counts when its owner is the hover sound. Slots are never given back under the
        // null mixer, so the result is a running total rather than the number now audible.
        for (int32_t i = 0; i < QvSound.m_iPlaySlotCount; ++i) n += QvSound.m_pPlaySlots[i].m_pOwner == Dialog().pHoverSound;
        return n;
    }
    std::vector<std::string> AutoPatcherReports() const {
        std::vector<std::string> texts;
        // Takes the module and text out of each report's query. Reports from other modules are
        // dropped, and so is one without a module, since its name stays empty and doesn't match.
        for (const auto& request : m_Reporting.RequestsTo("/vardo5/playdat/reportError.php")) {
            std::string module, text;
            for (const auto& [key, value] : CHttpServer::QueryPairs(request.strQuery)) {
                if (key == "errorModule") module = value;
                if (key == "errorText") text = value;
            }
            if (module == "AutoPatcher") texts.push_back(text);
        }
        return texts;
    }

    // Declared first, so it is destroyed last: the server, clock and window are gone before the
    // scratch folder.
    TestSupport::ScratchDir m_Dir;
    Platform::NullWindowBackend m_Window;
    ScriptedClock m_Clock;
    CHttpServer m_Reporting;
};

TEST_F(PatcherDialogTest, ClosingTheWindowDuringADownloadCancelsIt) {
    CHttpServer patches;
    // The literal is split after \x7f because a hex escape takes as many hex digits as follow, and
    // the E of ELF is one. The patch is 300004 bytes long, far more than the few frames of this
    // case can fetch.
    std::string patch = "\x7f" "ELF" + std::string(300000, 'p');
    patches.SetReply("/patch/ZentroPatch", {200, patch});
    AutoPatcher.SetUpdate(patches.HostPort().c_str(), true);
    uint32_t writtenWhenClosed = 0;
    std::u16string title;
    Platform::WindowRect client;
    m_Clock.m_OnSleep = [&](int sleep) {
        if (sleep == 3) {
            // Noted while the dialog runs, since its window no longer exists once Run returns.
            writtenWhenClosed = AutoPatcher.GetBytesWritten();
            title = m_Window.m_Windows.front().Title;
            client = m_Window.m_Windows.front().Client;
            m_Window.InjectClose();
        }
    };
    AutoPatcherDialog::Run();
    EXPECT_EQ(AutoPatcher.GetDownloadStatus(), eDownloadUpdateStatus_CancelledByUser);
    // Three frames of at most 8192 bytes each came before the close.
    EXPECT_GT(writtenWhenClosed, 0u);
    // The close is only queued in the third sleep, so the bound allows two frames beyond it: 5 *
    // 8192 = 40960 bytes.
    EXPECT_LE(AutoPatcher.GetBytesWritten(), 5u * 8192u);
    EXPECT_LT(AutoPatcher.GetBytesWritten(), patch.size());
    // 5 ms between download frames.
    EXPECT_EQ(m_Clock.m_uiNow % 5000u, 0u);
    // Everything the dialog made is gone again.
    EXPECT_EQ(QvGraph9.m_pD3DDevice, nullptr);
    EXPECT_EQ(QvWindows.m_hMainWindow, nullptr);
    // The type counts fall to zero only when every font, sound and line type made for the dialog
    // has been released.
    EXPECT_EQ(QvWindowsFont.m_iTypeCount, 0);
    EXPECT_EQ(QvSound.m_iTypeCount, 0);
    EXPECT_EQ(QvLine2D.m_iTypeCount, 0);
    // The window was the dialog's: 600 x 340, its title the window name.
    EXPECT_EQ(title, u"Zentro");
    EXPECT_EQ(client.iRight - client.iLeft, 600);
    EXPECT_EQ(client.iBottom - client.iTop, 340);
}

TEST_F(PatcherDialogTest, TheLinkLightsUpAndSoundsOnceEachTimeTheMouseComesOnIt) {
    AutoPatcher.SetUpdate("www.example.org", false);
    OpenLikeTheDialog();
    SDialog& d = Dialog();
    ASSERT_GT(d.fLinkRight, d.fLinkLeft);
    // The ends lie equally far from the middle of the 600 wide window: a left end at 229.4 goes
    // with a right end at 370.6.
    EXPECT_FLOAT_EQ(d.fLinkLeft + d.fLinkRight, 600.0f); // centred
    ASSERT_NE(d.pUnderline, nullptr);
    EXPECT_STREQ(d.pUnderline->m_szName, "AutoPatcherDialog");
    ASSERT_EQ(d.pUnderline->m_iCount, 1) << "the layout shows the one line";
    EXPECT_EQ(d.pUnderline->m_pLines[0].m_aEnds[0].x, d.fLinkLeft);
    EXPECT_EQ(d.pUnderline->m_pLines[0].m_aEnds[1].x, d.fLinkRight);
    EXPECT_EQ(d.pUnderline->m_pLines[0].m_aEnds[1].y, 284.0f);

    struct Step {
        float x, y;
        bool bHovered;
        int iSounds;
    };
    const float mid = 300.0f;
    // The steps build on each other, as one dialog goes through them all. The sound counts are
    // therefore totals: they rise only where the mouse was off the link in the step before, and
    // stay when it moves along it or leaves.
    const Step steps[] = {
        {mid, 200.0f, false, 0},
        {mid, 277.0f, true, 1},            // on it: one sound
        {mid + 1.0f, 278.0f, true, 1},     // still on it: no more
        {mid, 269.0f, false, 1},           // just above
        {mid, 285.0f, true, 2},            // back on, at the bottom edge
        {d.fLinkLeft - 1.0f, 277.0f, false, 2},
        {std::ceil(d.fLinkLeft), 277.0f, true, 3}, // the cursor is on whole pixels
        {d.fLinkRight, 270.0f, true, 3},
        {d.fLinkRight + 1.0f, 270.0f, false, 3},
    };
    for (const Step& s : steps) {
        // The casts cut to whole pixels. With a right end of 370.6 the mouse goes to 370, still on
        // the link, and one further gives 371, off it. At the left end 229.4 would be cut to 229,
        // outside, which is why that step rounds up.
        m_Window.InjectMouseMove((int32_t)s.x, (int32_t)s.y, 0, 0);
        // The injected move must be processed before UpdateLink can see the new position, and
        // UpdateWidgets follows so that the underline and cursor show the new state.
        QvWindows.ProcessMessages();
        UpdateLink();
        UpdateWidgets();
        EXPECT_EQ(d.bHovered, s.bHovered) << s.x << ", " << s.y;
        EXPECT_EQ(HoverSoundsPlayed(), s.iSounds) << s.x << ", " << s.y;
        for (const QvBatch2DVertex& end : d.pUnderline->m_pLines[0].m_aEnds)
            EXPECT_EQ(end.colour, s.bHovered ? c_uLinkHoverColour : c_uLinkColour);
        EXPECT_EQ(d.eCursor, s.bHovered ? eCursor_Hand : eCursor_Normal);
        // Read from the null device, so this shows that the cursor really reached it and not only
        // the dialog's own record.
        EXPECT_EQ(Null()->CursorHotSpotX(), s.bHovered ? 5u : 0u);
    }
    // Moving over the link is no click, so the status must not have changed.
    EXPECT_EQ(AutoPatcher.GetDownloadStatus(), eDownloadUpdateStatus_NotStarted);
}

TEST_F(PatcherDialogTest, AClickBesideTheLinkDoesNothing) {
    AutoPatcher.SetUpdate("www.example.org", false);
    OpenLikeTheDialog();
    // y = 250 is above the link, whose top edge lies between 269 and 270 by the hover case.
    m_Window.InjectMouseMove(300, 250, 0, 0);
    m_Window.InjectButton(1, true);
    QvWindows.ProcessMessages();
    // Makes sure the press arrived. Without it the checks below would pass just as well if the
    // click had been lost.
    ASSERT_TRUE(QvWindows.m_bLeftButtonDown);
    UpdateLink();
    EXPECT_EQ(AutoPatcher.GetDownloadStatus(), eDownloadUpdateStatus_NotStarted);
    EXPECT_TRUE(AutoPatcherReports().empty());
}

TEST_F(PatcherDialogTest, AClickOnTheLinkOpensItInTheBrowserAndEndsTheDialog) {
    // The browser: a script that notes what it was asked to open.
    const fs::path opener = m_Dir / "opener.sh";
    // The script writes its first argument without a line end, so the file holds exactly the
    // address. The path stands in single quotes and so must not contain one.
    TestSupport::WriteFileBytes(opener, "#!/bin/sh\nprintf '%s' \"$1\" > '" + (m_Dir / "opened.txt").string() + "'\n");
    ::chmod(opener.c_str(), 0755);
    Platform::SetURLOpener(opener.string());
    // The browser is started by a job, which needs a running pool. TearDown shuts the pool down.
    CFsThreadPool::Instance().Init();

    AutoPatcher.SetUpdate("www.example.org", false);
    m_Clock.m_OnSleep = [&](int sleep) {
        if (sleep == 2) {
            // The move is queued before the press, so the button goes down with the mouse already
            // on the link.
            m_Window.InjectMouseMove(300, 277, 0, 0);
            m_Window.InjectButton(1, true);
        }
    };
    AutoPatcherDialog::Run();
    EXPECT_EQ(AutoPatcher.GetDownloadStatus(), eDownloadUpdateStatus_ClosedOnDownloadURL);
    // The test never injects a release, so the flag can only be down again because the dialog
    // cleared it.
    EXPECT_FALSE(QvWindows.m_bLeftButtonDown);
    // 50 ms between frames of the manual mode.
    EXPECT_EQ(m_Clock.m_uiNow, (uint64_t)m_Clock.m_iSleeps * 50000u);
    const auto reports = AutoPatcherReports();
    // Exactly one report: the press must not be handled again in a later frame.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "URL pressed to download new version of game");
    // The browser starts from a pool job; a shut-down would drop it still queued.
    std::string opened;
    // Waits in real time, up to 500 times 10 ms or 5 seconds, because the script is a process of
    // its own that the scripted clock doesn't drive. An empty file keeps the loop going, since the
    // shell creates the file before printf writes to it.
    for (int i = 0; i < 500 && opened.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        opened = TestSupport::ReadFileBytes(m_Dir / "opened.txt");
    }
    EXPECT_EQ(opened, "http://www.example.org");
}

TEST_F(PatcherDialogTest, ArabicTakesArialAndReadsRightToLeft) {
    // Adds the logos under the Arabic folder, where the dialog looks for them in this language. It
    // also writes an Arabic language table holding the English fixture's texts, which the next
    // line takes away.
    ASSERT_TRUE(DialogAssets::WriteAll(".", "Arabic"));
    fs::remove("Assets/Local/Arabic.lng"); // no texts of its own: the defaults
    // The language is named in the configuration file and in the live settings, so that reading
    // either gives Arabic.
    TestSupport::WriteFileBytes("System.cfg", "[LOCALISATION]\r\nLocalLanguage Arabic\r\n");
    std::strcpy(QvConfig.LocalLanguage, "Arabic");
    AutoPatcher.SetUpdate("www.example.org", false);
    std::string face;
    int32_t height = 0;
    uint32_t weight = 0;
    bool rightToLeft = false;
    std::u16string downloading;
    m_Clock.m_OnSleep = [&](int sleep) {
        if (sleep != 1) return;
        SDialog& d = Dialog();
        // A failed ASSERT leaves only this lambda, before the close is injected. The clock's limit
        // on sleeps then ends the dialog.
        ASSERT_NE(d.pTitleFont, nullptr);
        // The values are copied out now, because the dialog releases its fonts before Run returns.
        face = d.pTitleFont->m_szName;
        height = d.pTitleFont->m_iHeight;
        weight = d.pTitleFont->m_uWeight;
        rightToLeft = d.bRightToLeft;
        downloading = d.szDownloading;
        m_Window.InjectClose();
    };
    AutoPatcherDialog::Run();
    EXPECT_TRUE(rightToLeft);
    EXPECT_EQ(face, "Arial");
    EXPECT_EQ(height, 20);
    EXPECT_EQ(weight, 700u);
    EXPECT_EQ(downloading, u"Downloading Update...");
    EXPECT_EQ(AutoPatcher.GetDownloadStatus(), eDownloadUpdateStatus_CancelledByUser);
}

TEST_F(PatcherDialogTest, TextsComeFromTheLanguageFileOrTheirDefaults) {
    AutoPatcher.SetUpdate("www.example.org", false);
    OpenLikeTheDialog();
    SDialog& d = Dialog();
    EXPECT_EQ(std::u16string(d.szDownloading), u"Fetching the update...");
    EXPECT_EQ(std::u16string(d.szDownloadCompleted), u"Update fetched");
    EXPECT_EQ(std::u16string(d.szOutOfDate), u"This %s is too old.");
    EXPECT_EQ(std::u16string(d.szDownloadAndInstall), u"Get the new version at:");
    EXPECT_EQ(std::string(d.pTitleFont->m_szName), "MS Sans Serif");
    EXPECT_EQ(d.pTitleFont->m_iHeight, 14);

    fs::remove("Assets/Local/English.lng");
    // The lookup may still list the file just removed. With the listings dropped, SetTexts finds
    // it missing and falls back to the defaults.
    Platform::ForgetDirectoryListings();
    SetTexts();
    EXPECT_EQ(std::u16string(d.szDownloading), u"Downloading Update...");
    EXPECT_EQ(std::u16string(d.szOutOfDate), u"Your version of %s is out of date.");

    char16_t text[c_iTextSize];
    FormatOutOfDateText(text, u"This %s is too old.", u"Zentro");
    EXPECT_EQ(std::u16string(text), u"This Zentro is too old.");
    // The text is never a format: only the first "%s" is the name.
    FormatOutOfDateText(text, u"%n%d %s and %s%%", u"Zentro");
    // The other percent marks pass through as they are, the second %s and the %% included, and no
    // argument is read for them.
    EXPECT_EQ(std::u16string(text), u"%n%d Zentro and %s%%");
}

TEST_F(PatcherDialogTest, ProgressShowsKilobytesAndFillsTheBar) {
    char16_t text[c_iTextSize];
    // Bytes are divided by 1024: 3670016 gives 3584 and 7340032 gives 7168. The percentage comes
    // from the fraction passed in, not from the two sizes.
    FormatProgressText(text, 3670016, 7340032, 0.5f);
    EXPECT_EQ(std::u16string(text), u"3584 KB / 7168 KB (50%)");
    // 1023 bytes round down to 0 KB, and a total of zero, as before the size is known, is printed
    // without trouble.
    FormatProgressText(text, 1023, 0, 0.0f);
    EXPECT_EQ(std::u16string(text), u"0 KB / 0 KB (0%)");
    FormatProgressText(text, 7340032, 7340032, 1.0f);
    EXPECT_EQ(std::u16string(text), u"7168 KB / 7168 KB (100%)");

    AutoPatcher.SetUpdate("127.0.0.1:1", true);
    OpenLikeTheDialog();
    SDialog& d = Dialog();
    ASSERT_NE(d.pProgressBar, nullptr);
    EXPECT_STREQ(d.pProgressBar->m_szName, "AutoPatcherDialog");
    // Nothing downloaded yet: an empty bar.
    UpdateWidgets();
    EXPECT_FLOAT_EQ(d.pProgressBar->m_BarSize.x, 0.0f);
    // Half: half of the groove less its margins.
    d.pProgressBar->m_fProgress = 0.5f;
    d.pProgressBar->Update();
    const QvProgressBarInst& bar = *d.pProgressBar;
    EXPECT_FLOAT_EQ(bar.m_BarPos.x, 21.0f);
    EXPECT_FLOAT_EQ(bar.m_BarPos.y, 271.0f);
    EXPECT_FLOAT_EQ(bar.m_BarSize.x, 279.25f); // (560 - 2 + 0.5) / 2
    EXPECT_FLOAT_EQ(bar.m_BarSize.y, 6.5f);
    d.pProgressBar->m_fProgress = 1.0f;
    d.pProgressBar->Update();
    // The full width is 560 - 2 + 0.5 = 558.5, twice the width at half.
    EXPECT_FLOAT_EQ(d.pProgressBar->m_BarSize.x, 558.5f);
}

TEST_F(PatcherDialogTest, AFrameDrawsThePicturesThenTheTextsAndPresents) {
    AutoPatcher.SetUpdate("www.example.org", false);
    OpenLikeTheDialog();
    // Opening the dialog may have left draws and calls in the record. They are cleared so that the
    // first call seen belongs to this frame.
    Null()->ClearDraws();
    Null()->ClearCalls();
    UpdateWidgets();
    Draw();
    const auto& calls = Null()->Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "BeginScene");
    EXPECT_EQ(calls.back(), "Present");
    const auto& draws = Null()->Draws();
    // Four pictures first, each a static graph: its whole texture on the
    // centre of a frame without borders, at its place.
    ASSERT_GT(draws.size(), 5u);
    // Each row is left, top, right, bottom, in drawing order: background, stripes, logo, company
    // plate. The sizes are those of the textures, so the logo of 160 x 162 at 64, 44 ends at 224,
    // 206. The stripes run on to 510, below the window's edge at 340.
    const float expected[4][4] = {{0, 0, 600, 340}, {0, 170, 600, 510}, {64, 44, 224, 206}, {20, 292, 116, 340}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(draws[i].Call.eType, Platform::Graphics::PT_TRIANGLELIST) << i;
        EXPECT_NE(draws[i].pTextures[0], nullptr) << i;
        // 36 vertices are nine parts of four corners each. The centre is the fifth part, vertices
        // 16 to 19, with 16 its top left and 18 its bottom right corner.
        ASSERT_EQ(draws[i].StreamVertices.size(), 36 * sizeof(QvScreenVertex2D)) << i;
        QvScreenVertex2D topLeft, bottomRight;
        std::memcpy(&topLeft, draws[i].StreamVertices.data() + 16 * sizeof topLeft, sizeof topLeft);
        std::memcpy(&bottomRight, draws[i].StreamVertices.data() + 18 * sizeof topLeft, sizeof topLeft);
        EXPECT_FLOAT_EQ(topLeft.x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(topLeft.y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(bottomRight.x, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(bottomRight.y, expected[i][3]) << i;
        EXPECT_FLOAT_EQ(topLeft.u, 0.0f) << i;
        EXPECT_FLOAT_EQ(bottomRight.v, 1.0f) << i;
    }
    // Depth is off for the whole dialog; the underline is the one line.
    int lines = 0;
    for (const auto& draw : draws) {
        EXPECT_EQ(draw.RenderStates[Platform::Graphics::RS_ZENABLE], 0u);
        if (draw.Call.eType == Platform::Graphics::PT_LINELIST) {
            ++lines;
            // The line Type's own buffer, as the device was given it.
            const Platform::Graphics::VertexBuffer* buffer = Dialog().pUnderline->m_pVertBuf->m_pVertBuf;
            // The draw must have used this very buffer, or the vertices read from it below would
            // say nothing about what was drawn.
            ASSERT_EQ(draw.Streams[0].pBuffer, buffer);
            for (int end = 0; end < 2; ++end) {
                QvScreenVertex2D v;
                std::memcpy(&v, buffer->m_Data.data() + end * sizeof v, sizeof v);
                EXPECT_EQ(v.colour, c_uLinkColour);
                EXPECT_EQ(v.y, 284.0f);
            }
        }
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(PatcherDialogTest, ALostDeviceIsResetAndTheFrameSkipped) {
    AutoPatcher.SetUpdate("www.example.org", false);
    OpenLikeTheDialog();
    // Only the difference counts, so resets made while opening don't matter.
    const uint32_t resets = Null()->ResetCount();
    Null()->LoseDevice(true);
    Null()->ClearDraws();
    Draw();
    EXPECT_EQ(Null()->ResetCount(), resets + 1);
    EXPECT_TRUE(Null()->Draws().empty());
    // The dialog draws with depth off, and that setting must still hold after the reset.
    EXPECT_EQ(QvGraph9.GetZEnable(), false);
    // The device is usable again, so the next frame draws as usual.
    Draw();
    EXPECT_FALSE(Null()->Draws().empty());
}

TEST_F(PatcherDialogTest, AMissingPictureEndsTheDialogBeforeItStarts) {
    // Removed before Run, so that making the widgets fails after the window and devices have been
    // opened.
    fs::remove("Assets/Texture/AutoPatcher/DiagonalStripes.tga");
    Platform::ForgetDirectoryListings();
    AutoPatcher.SetUpdate("www.example.org", false);
    AutoPatcherDialog::Run();
    EXPECT_EQ(AutoPatcher.GetDownloadStatus(), eDownloadUpdateStatus_NotStarted);
    // No sleep means that not one frame was run. The checks after it show that the window and
    // device are released on this early way out too.
    EXPECT_EQ(m_Clock.m_iSleeps, 0);
    EXPECT_EQ(QvGraph9.m_pD3DDevice, nullptr);
    EXPECT_EQ(QvWindows.m_hMainWindow, nullptr);
}

} // namespace
