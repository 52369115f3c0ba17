// The patcher dialog on the OpenGL backend under SDL's offscreen driver: a
// picture of a frame in the middle of a download shows the dialog's pictures,
// texts and progress bar where they belong.
#include <FreeImage.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "Application/PatcherDialog/AutoPatcherDialog.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "DialogAssets.h"
#include "Network/AutoPatcher/AutoPatcher.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Files/FileLookup.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "TestSupport/HttpServer.h"
#include "TestSupport/KeptScreenshot.h"
#include "TestSupport/ScratchDir.h"

// LeakSanitizer calls this hook by its fixed name, so it needs C linkage. A leak whose call stack
// passes through a library named here is left out of the report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libGLX_mesa.so\nleak:libgallium\nleak:dri\nleak:libLLVM\nleak:libEGL_mesa\n";
}

namespace {

// Set in a static initialiser, so the variable is in place before main and so before SDL first
// starts its video part. The last argument replaces a value already in the environment, which
// keeps a desktop run from opening a real window.
[[maybe_unused]] const int s_iOffscreen = setenv("SDL_VIDEODRIVER", "offscreen", 1);

// The GL library stays loaded to the end, so what the driver keeps is named in
// the leak report (and left out by the suppressions).
class KeepGLLoaded : public ::testing::Environment {
public:
    // SDL counts both the video start and the library load. These calls add one to each count and
    // nothing here takes it back, so the library outlives the end of each dialog.
    void SetUp() override {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_LoadLibrary(nullptr);
    }
};
// Registered while statics are built, because environments must be known before the tests run.
// GoogleTest owns the object from here on and deletes it, so nothing else may.
[[maybe_unused]] ::testing::Environment* const s_pKeepGL = ::testing::AddGlobalTestEnvironment(new KeepGLLoaded);

class ScriptedClock final : public Platform::IClock {
public:
    uint64_t NowMicroseconds() override { return m_uiNow; }
    void SleepUntilMicroseconds(uint64_t deadline) override {
        // A deadline already past leaves the time as it is, so time never runs backwards. The
        // sleep returns at once either way.
        if (deadline > m_uiNow) m_uiNow = deadline;
        ++m_iSleeps;
        if (m_OnSleep) m_OnSleep(m_iSleeps);
    }
    uint64_t m_uiNow = 0;
    int m_iSleeps = 0;
    std::function<void(int)> m_OnSleep;
};

struct SPixel {
    int r, g, b;
};

// Takes y from the top, while FreeImage counts rows from the bottom: in a picture 340 high, y = 10
// reads row 329. A point outside the picture leaves q as set up and reads as black.
SPixel PixelAt(FIBITMAP* image, int x, int y) {
    RGBQUAD q{};
    FreeImage_GetPixelColor(image, (unsigned)x, (unsigned)(FreeImage_GetHeight(image) - 1 - y), &q);
    return {q.rgbRed, q.rgbGreen, q.rgbBlue};
}

TEST(PatcherDialogGLTest, AFrameOfTheDownloadShowsPicturesTextsAndProgress) {
    TestSupport::ScratchDir dir;
    ASSERT_TRUE(DialogAssets::WriteAll());
    Platform::ForgetDirectoryListings();
    QvConfig.SetDefaults();
    QvConfig.DebugOutput = QvConfig.DebugMessage = QvConfig.DebugString = QvConfig.DebugAssert = false;
    for (int i = 0; i < 128; ++i) QvConfig.ScreenShotDir[i] = 0;
    Platform::Graphics::SelectBackend(Platform::Graphics::Backend::OpenGL);
    Platform::SetAudioBackend(Platform::AudioBackend::Null);
    ApplicationSettings = SApplicationSettings();

    TestSupport::CHttpServer patches;
    // 4 bytes of ELF mark and 99996 of filler make 100000. At no more than 8192 bytes a frame, the
    // six frames before the picture bring at most 49152 bytes, a progress of about 0.49.
    patches.SetReply("/patch/ZentroPatch", {200, "\177ELF" + std::string(100000 - 4, 'p')});
    AutoPatcher.ResetForTest();
    AutoPatcher.SetUpdate(patches.HostPort().c_str(), true);

    ScriptedClock clock;
    bool shot = false;
    float progress = 0.0f;
    clock.m_OnSleep = [&](int sleep) {
        if (sleep != 6) return;
        // The frame drawn just before this sleep is the one presented.
        shot = QvGraph9.TakeScreenShot();
        // Read in the same pause as the picture, so that the end of the bar can be worked out from
        // it below. The cancel that follows is what lets Run return.
        progress = AutoPatcher.GetProgress();
        AutoPatcher.SetDownloadStatus(eDownloadUpdateStatus_CancelledByUser);
    };
    Platform::SetClock(&clock);
    AutoPatcherDialog::Run();
    // The clock is a local of this test, so the platform must let go of it before any ASSERT can
    // leave the function.
    Platform::SetClock(nullptr);
    ASSERT_TRUE(shot);
    // These limits keep both sample points of the bar valid. At 0.2 the bar ends at x = 132, well
    // right of the filled sample at 25; at 0.8 it ends at 467, and the groove sample at 487 is
    // still short of the right end at 579.
    ASSERT_GT(progress, 0.2f);
    ASSERT_LT(progress, 0.8f);

    const TestSupport::KeptScreenshot screenshot("PatcherDialogGLTest", "PatcherDialog.png");
    FIBITMAP* image = screenshot.Image();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(image), 600u);
    EXPECT_EQ(FreeImage_GetHeight(image), 340u);

    // The background, blue, above the stripes.
    const SPixel sky = PixelAt(image, 590, 10);
    // Row 10 of the sheet is red 98, green 146, blue 224. The stripes start at y = 170 and don't
    // tint it.
    EXPECT_GT(sky.b, 200);
    EXPECT_LT(sky.r, sky.b);
    // The logo, orange.
    const SPixel logo = PixelAt(image, 144, 125);
    // The point is the middle of the logo's place, 64 to 224 across and 44 to 206 down, where the
    // disc is red 255, green 128, blue 0.
    EXPECT_GT(logo.r, 200);
    EXPECT_GT(logo.g, 100);
    EXPECT_LT(logo.b, 60);
    // The company plate, dark green.
    const SPixel plate = PixelAt(image, 60, 320);
    EXPECT_GT(plate.g, plate.r + 40);
    // The bar: green as far as the progress, grey groove after it.
    const int barEnd = 21 + (int)(558.0f * progress);
    const SPixel filled = PixelAt(image, 25, 274);
    EXPECT_GT(filled.g, 180);
    EXPECT_LT(filled.r, 80);
    const SPixel groove = PixelAt(image, barEnd + 20, 274);
    EXPECT_LT(groove.g, 80);
    EXPECT_NEAR(groove.r, groove.g, 8);
    // Black text in the title and the amount lines, blue-grey text at the foot.
    auto darkPixels = [&](int x0, int y0, int x1, int y1, auto isText) {
        // Counts matching pixels in a rectangle whose right and bottom edges are left out. A count
        // needs no exact glyph shapes.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += isText(PixelAt(image, x, y));
        return n;
    };
    auto black = [](SPixel p) { return p.r < 60 && p.g < 60 && p.b < 60; };
    EXPECT_GT(darkPixels(20, 236, 300, 252, black), 40);
    EXPECT_GT(darkPixels(20, 254, 300, 270, black), 40);
    auto credit = [](SPixel p) { return p.b > p.r + 60 && p.r < 100; };
    EXPECT_GT(darkPixels(150, 314, 450, 332, credit), 30);
}

TEST(PatcherDialogGLTest, TheManualModeShowsTheAddressAsALink) {
    TestSupport::ScratchDir dir;
    ASSERT_TRUE(DialogAssets::WriteAll());
    Platform::ForgetDirectoryListings();
    QvConfig.SetDefaults();
    QvConfig.DebugOutput = QvConfig.DebugMessage = QvConfig.DebugString = QvConfig.DebugAssert = false;
    for (int i = 0; i < 128; ++i) QvConfig.ScreenShotDir[i] = 0;
    Platform::Graphics::SelectBackend(Platform::Graphics::Backend::OpenGL);
    Platform::SetAudioBackend(Platform::AudioBackend::Null);
    ApplicationSettings = SApplicationSettings();
    AutoPatcher.ResetForTest();
    AutoPatcher.SetUpdate("www.example.org", false);

    ScriptedClock clock;
    bool shot = false;
    float left = 0.0f, right = 0.0f;
    clock.m_OnSleep = [&](int sleep) {
        if (sleep != 3) return;
        shot = QvGraph9.TakeScreenShot();
        left = AutoPatcherDialog::Dialog().fLinkLeft;
        right = AutoPatcherDialog::Dialog().fLinkRight;
        AutoPatcher.SetDownloadStatus(eDownloadUpdateStatus_CancelledByUser);
    };
    Platform::SetClock(&clock);
    AutoPatcherDialog::Run();
    Platform::SetClock(nullptr);
    ASSERT_TRUE(shot);
    ASSERT_GT(right - left, 60.0f);

    const TestSupport::KeptScreenshot screenshot("PatcherDialogGLTest", "PatcherDialogLink.png");
    FIBITMAP* image = screenshot.Image();
    ASSERT_NE(image, nullptr);
    // The underline: blue, from the address's left to its right end.
    int blue = 0;
    for (int x = (int)left + 1; x < (int)right - 1; ++x) {
        const SPixel p = PixelAt(image, x, 284);
        blue += p.b > 200 && p.r < 60 && p.g < 60;
    }
    // With ends at 230 and 370 the loop reads 138 pixels, and more than 134 must be blue, so the
    // line may have hardly a gap.
    EXPECT_GT(blue, (int)(right - left) - 6);
    const SPixel beside = PixelAt(image, (int)left - 10, 284);
    EXPECT_FALSE(beside.b > 200 && beside.r < 60 && beside.g < 60);
    // Two centred lines of black text above it.
    int black = 0;
    for (int y = 236; y < 270; ++y)
        for (int x = 100; x < 500; ++x) {
            const SPixel p = PixelAt(image, x, y);
            black += p.r < 60 && p.g < 60 && p.b < 60;
        }
    EXPECT_GT(black, 150);
}

} // namespace
