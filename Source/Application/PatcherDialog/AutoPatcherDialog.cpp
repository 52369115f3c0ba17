/*
 * Runs the patcher's window from start-up to clean-up on one shared state object, g_Dialog. Run
 * reads the settings, opens the window and brings up sound and graphics, then hands over to Loop,
 * which creates the widgets, fills in the texts and places the link before the first frame. A pass
 * of the loop takes input, advances the download or tests the link, updates the widgets and draws.
 * The steps talk to each other through g_Dialog, and AutoPatcher's download status decides when
 * the loop ends.
 */
#include "Application/PatcherDialog/AutoPatcherDialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Application/Reporting/ErrorReporter.h"
#include "Application/Settings/Files/Settings.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/System/FsSystem.h"
#include "Network/AutoPatcher/AutoPatcher.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Files/FileLookup.h"
#include "Platform/Fonts/DeviceFont.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvLine2D/QvLine2D.h"
#include "QvSystem/QvLocal/QvLocal.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvWindows/QvWindows.h"
#include "QvSystem/QvWindowsFont/QvWindowsFont.h"

using namespace Platform::Graphics;
using AutoPatcherWidgets::SRect;

namespace AutoPatcherDialog {

namespace {

SDialog g_Dialog;

constexpr const char* c_szNormalCursorFile = "Assets/Texture/AutoPatcher/NormalMouse.bmp";
constexpr const char* c_szHandCursorFile = "Assets/Texture/AutoPatcher/HandMouse.bmp";
constexpr const char16_t* c_szCredit = u"Downloader visualised by Quorvast technology";

// These four statuses end the loop in Loop. With any other value the window stays open, so a new
// closing status has to be added here.
bool IsFinal(eDownloadUpdateStatus status) {
    return status == eDownloadUpdateStatus_Finished || status == eDownloadUpdateStatus_Error ||
           status == eDownloadUpdateStatus_CancelledByUser || status == eDownloadUpdateStatus_ClosedOnDownloadURL;
}

// Cuts the text to 127 characters and writes the zero after the last one copied, so the result is
// terminated even when cut. A null text gives an empty string.
void CopyText(char16_t (&out)[c_iTextSize], const char16_t* text) {
    int i = 0;
    for (; text && text[i] && i < c_iTextSize - 1; ++i) out[i] = text[i];
    out[i] = 0;
}

std::u16string Widen(const char* text) {
    std::u16string wide;
    // The step through unsigned char keeps bytes from 0x80 up from being sign-extended: 0xE9
    // becomes 0x00E9, not 0xFFE9. Each byte becomes one character, so multi-byte encodings are not
    // decoded.
    for (; text && *text; ++text) wide += (char16_t)(unsigned char)*text;
    return wide;
}

// The primary screen's size, as the graphics system reports its desktop mode.
bool PrimaryScreenSize(int32_t& width, int32_t& height) {
    // Run asks before QvGraph9.InitSystem, so a driver is created just for this question. It is
    // released before the result is tested, so both outcomes give it back. On failure width and
    // height keep the caller's values.
    Driver* driver = CreateDriver();
    if (!driver) return false;
    DisplayMode mode{};
    const bool ok = Succeeded(driver->GetAdapterDisplayMode(0, &mode));
    driver->Release();
    if (!ok) return false;
    width = (int32_t)mode.Width;
    height = (int32_t)mode.Height;
    return true;
}

bool LoadCursor(Surface*& out, const char* file) {
    std::string path;
    // Without a match the name goes to LoadMouse as given, so that call alone decides between
    // success and failure.
    if (!Platform::ResolvePathNoCase(file, path)) path = file;
    return QvWindows.LoadMouse(out, path.c_str());
}

void DrawText(QvWindowsFontType* font, const char16_t* text, int32_t left, int32_t top, int32_t right, int32_t bottom,
              uint32_t format, uint32_t colour) {
    // A missing font or text leaves out this piece of text and lets the rest of the frame go on.
    if (!font || !font->m_pFont || !text) return;
    Rect rect{(int32_t)QvConfig.VirtualToScreenX((float)left), (int32_t)QvConfig.VirtualToScreenY((float)top),
              (int32_t)QvConfig.VirtualToScreenX((float)right), (int32_t)QvConfig.VirtualToScreenY((float)bottom)};
    // The length of -1 makes the font take the text up to its terminating zero.
    font->m_pFont->DrawTextW(nullptr, text, -1, &rect, format, colour);
}

// Offset 0 and scale 1 make virtual units equal to window pixels. Layout relies on this: it uses
// the width measured by the font as a virtual width without converting it.
void ResetVirtualScreen() {
    QvConfig.VirtualScreenOffsetX = 0.0f;
    QvConfig.VirtualScreenOffsetY = 0.0f;
    QvConfig.VirtualScreenScaleX = 1.0f;
    QvConfig.VirtualScreenScaleY = 1.0f;
}

} // namespace

SDialog& Dialog() { return g_Dialog; }

// Both conversions cut downwards: 1536000 of 3072000 bytes at progress 0.5 gives "1500 KB / 3000
// KB (50%)", and 0.999 still shows 99%. Dividing before the cast keeps even the largest 32-bit
// byte count within an int.
void FormatProgressText(char16_t (&out)[c_iTextSize], uint32_t bytesWritten, uint32_t contentLength, float progress) {
    char text[c_iTextSize];
    std::snprintf(text, sizeof text, "%d KB / %d KB (%d%%)", (int)(bytesWritten / 1024), (int)(contentLength / 1024),
                  (int)(progress * 100.0f));
    CopyText(out, Widen(text).c_str());
}

// Replaces the first "%s" only; a text without one passes through unchanged, and a null window
// name just removes the marker. The replacement may make the text longer than the buffer, in which
// case CopyText cuts it.
void FormatOutOfDateText(char16_t (&out)[c_iTextSize], const char16_t* text, const char16_t* windowName) {
    std::u16string result(text ? text : u"");
    const size_t at = result.find(u"%s");
    if (at != std::u16string::npos) result.replace(at, 2, windowName ? windowName : u"");
    CopyText(out, result.c_str());
}

void Run() {
    Settings::ReadLocalFile();
    QvWindows.RegisterWindowClass(nullptr);
    QvDebug.DeleteOutputFile();
    QvConfig.ReadConfigFile("System");
    // Has to follow ReadConfigFile, since the language is part of the configuration. CreateWidgets
    // chooses the title font by this flag and Render the reading order.
    g_Dialog.bRightToLeft = std::strcmp(QvConfig.LocalLanguage, "Arabic") == 0;

    // These values are set after ReadConfigFile so that they win over anything it loaded, and
    // before OpenWindow so that they are in place when the window is made.
    QvConfig.WindowClose = true;
    QvConfig.WindowMove = true;
    QvConfig.WindowMaximize = false;
    QvConfig.WindowMinimize = false;
    QvConfig.WindowRestore = false;
    QvConfig.WindowSize = false;
    QvConfig.ScreenWidth = c_iWidth;
    QvConfig.ScreenHeight = c_iHeight;
    int32_t screenWidth = c_iWidth, screenHeight = c_iHeight;
    // The result may be ignored because the sizes start as the dialog's own: on failure the window
    // lands at 0, 0. On a 1920 x 1080 screen it lands at (1920 - 600) / 2 = 660 and (1080 - 340) /
    // 2 = 370.
    PrimaryScreenSize(screenWidth, screenHeight);
    QvConfig.WindowXPos = (screenWidth - c_iWidth) / 2;
    QvConfig.WindowYPos = (screenHeight - c_iHeight) / 2;
    QvConfig.FullScreen = false;
    QvConfig.WideScreen = false;
    QvConfig.VertexDeclaration = false;
    QvConfig.ProgrammablePipeline = false;

    QvWindows.OpenWindow(ApplicationSettings.m_szWindowName);
    // There is no component model to start here; sound and graphics must come up.
    if (QvSound.InitSystem() && QvGraph9.InitSystem()) {
        ResetVirtualScreen();
        QvWindows.SetCursorVisible(true);
        Loop();
        QvWindows.SetCursorVisible(false);
    }
    // Reached whether or not start-up worked. If sound fails, graphics is never initialised, yet
    // both are released here, in the reverse order of their start.
    QvGraph9.ReleaseSystem();
    QvSound.ReleaseSystem();
    QvDebug.ReportLeaks();
    QvWindows.DestroyWindow();
    QvWindows.UnregisterWindowClass();
}

// The widgets must exist before Layout, which measures with the bold font and moves the underline.
// The status is tested after the body, so one pass runs even if it is final from the start. When
// CreateWidgets fails the loop is skipped, but the release and the depth setting at the end still
// run.
void Loop() {
    if (CreateWidgets()) {
        SetTexts();
        QvGraph9.SetZEnable(false);
        Layout();
        do {
            QvWindows.ProcessMessage();
            g_Dialog.uLastKey = QvWindows.TakeLastKey();
            g_Dialog.cLastCharacter = QvWindows.TakeLastCharacter();
            if (AutoPatcher.IsAutomaticDownload()) {
                // One step per pass lets window messages and drawing run between the pieces of the
                // download. The pause is 5 ms here and 50 ms in link mode, which therefore makes
                // at most about 20 passes a second.
                AutoPatcher.DownloadStep();
                Platform::SleepMilliseconds(c_uDownloadSleepMs);
            } else {
                UpdateLink();
                Platform::SleepMilliseconds(c_uLinkSleepMs);
            }
            UpdateWidgets();
            Draw();
            // Turns a closed window into a final status, the one thing the loop condition looks
            // at.
            if (QvWindows.HasQuit()) AutoPatcher.SetDownloadStatus(eDownloadUpdateStatus_CancelledByUser);
        } while (!IsFinal(AutoPatcher.GetDownloadStatus()));
    }
    ReleaseWidgets();
    QvGraph9.SetZEnable(true);
}

// Stops at the first item that cannot be made and leaves the earlier ones in g_Dialog. Loop then
// calls ReleaseWidgets, which frees those and skips the pointers that are still null.
bool CreateWidgets() {
    SDialog& d = g_Dialog;
    char logo[128];
    if (!d.Background.Create("AutoPatcherDialog Background", "UI/Pictorial/Scene01", SRect{0, 0, 600, 340}))
        return false;
    if (!d.DiagonalStripes.Create("AutoPatcherDialog DiagonalStripes", "AutoPatcher/DiagonalStripes",
                                  SRect{0, 170, 600, 340}))
        return false;
    // The language name picks the folder: "Arabic" gives "Localised/Arabic/MainGameLogo". The
    // buffer is reused for the second logo once the first has been loaded.
    std::snprintf(logo, sizeof logo, "Localised/%s/MainGameLogo", QvConfig.LocalLanguage);
    if (!d.MainGameLogo.Create("AutoPatcherDialog MainGameLogo", logo, SRect{64, 44, 160, 162})) return false;
    std::snprintf(logo, sizeof logo, "Localised/%s/CompanyLogo", QvConfig.LocalLanguage);
    if (!d.CompanyLogo.Create("AutoPatcherDialog CompanyLogo", logo, SRect{20, 292, 96, 48})) return false;
    if (!d.ProgressBar.Create("AutoPatcherDialog", "AutoPatcher/ProgressBar_Groove", "AutoPatcher/ProgressBar_Bar",
                              SRect{20, 270, 560, 8}))
        return false;
    d.ProgressBar.SetHorizontalFrame(0, 6, 6, 0);
    d.ProgressBar.SetVerticalFrame(0, 8, 4, 0);
    d.ProgressBar.SetBarMargins(1.0f, 1.0f, 1.0f, 1.0f);
    if (!QvLine2D.CreateType(d.pUnderline, "AutoPatcherDialog", 1)) return false;
    if (!QvSound.LoadType(d.pHoverSound, "UI/HoverOverButton")) return false;
    if (!LoadCursor(d.pNormalCursor, c_szNormalCursorFile)) return false;
    if (!LoadCursor(d.pHandCursor, c_szHandCursorFile)) return false;

    const char* titleFace = d.bRightToLeft ? "Arial" : "MS Sans Serif";
    const int32_t titleHeight = d.bRightToLeft ? 20 : 14;
    if (!QvWindowsFont.CreateType(d.pTitleFont, titleFace, titleHeight, 700, false)) return false;
    if (!QvWindowsFont.CreateType(d.pBoldFont, "MS Sans Serif", 14, 700, false)) return false;
    if (!QvWindowsFont.CreateType(d.pNormalFont, "MS Sans Serif", 14, 400, false)) return false;
    return true;
}

void SetTexts() {
    SDialog& d = g_Dialog;
    struct Entry {
        // A pointer to the whole array keeps its length in the type, which CopyText requires of
        // its target.
        char16_t (*text)[c_iTextSize];
        const char16_t* key;
        const char16_t* fallback;
    };
    const Entry entries[] = {
        {&d.szDownloading, u"APDTDU", u"Downloading Update..."},
        {&d.szDownloadCompleted, u"APDTDC", u"Download Completed"},
        {&d.szOutOfDate, u"APDTVOOD", u"Your version of %s is out of date."},
        {&d.szDownloadAndInstall, u"APDTDINV", u"Please download and install a new version from:"},
    };
    // The fallbacks go in first, so a missing language file or a single missing key still leaves a
    // readable English text.
    for (const Entry& e : entries) CopyText(*e.text, e.fallback);
    if (!QvLocal.OpenLanguageFile()) return;
    for (const Entry& e : entries)
        if (const char16_t* found = QvLocal.FastFindString(e.key)) CopyText(*e.text, found);
    QvLocal.CloseLanguageFile();
}

void Layout() {
    SDialog& d = g_Dialog;
    // Automatic mode has no link, so the edges stay 0 and the underline is never placed.
    if (AutoPatcher.IsAutomaticDownload()) return;
    float width = 0.0f;
    if (d.pBoldFont && d.pBoldFont->m_pFont) {
        const std::u16string host = Widen(AutoPatcher.GetPatchHost());
        Rect rect{0, 0, c_iWidth, c_iHeight};
        // DT_CALCRECT draws nothing; it shrinks the rectangle to the text, whose width is then
        // read back. Without a font the width stays 0 and the link collapses to the middle of the
        // window.
        d.pBoldFont->m_pFont->DrawTextW(nullptr, host.c_str(), -1, &rect,
                                        Platform::Fonts::DT_CALCRECT | Platform::Fonts::DT_SINGLELINE, 0);
        width = (float)(rect.right - rect.left);
    }
    // Centres the link like the text that Render draws: a host name 120 wide runs from (600 - 120)
    // / 2 = 240 to (600 + 120) / 2 = 360.
    d.fLinkLeft = ((float)c_iWidth - width) * 0.5f;
    d.fLinkRight = ((float)c_iWidth + width) * 0.5f;
    if (!d.pUnderline) return;
    QvLine2DLine& line = d.pUnderline->m_pLines[0];
    line.m_aEnds[0].x = d.fLinkLeft;
    line.m_aEnds[1].x = d.fLinkRight;
    line.m_aEnds[0].y = line.m_aEnds[1].y = 284.0f;
    d.pUnderline->m_iCount = 1;
}

void UpdateLink() {
    SDialog& d = g_Dialog;
    float x = 0.0f, y = 0.0f;
    QvWindows.GetCursorPosition(x, y);
    const bool wasHovered = d.bHovered;
    // The sides come from Layout and the height is fixed: 270 is the top of the host text, and the
    // underline at 284 still counts as part of the link. Points on the border are hits.
    d.bHovered = x >= d.fLinkLeft && x <= d.fLinkRight && y >= 270.0f && y <= 285.0f;
    // Comparing with the previous pass plays the sound once on entering the link, not on each pass
    // while the cursor rests there.
    if (d.bHovered && !wasHovered && d.pHoverSound) d.pHoverSound->Play(FsSystem.GetUIVolume(0), 0, false);
    if (d.bHovered && QvWindows.m_bLeftButtonDown) {
        // Uses up the press, so the same click is not acted on a second time.
        QvWindows.m_bLeftButtonDown = false;
        ErrorReporter.ReportEventNow("AutoPatcher", "URL pressed to download new version of game", 0);
        GotoURL((u"http://" + Widen(AutoPatcher.GetPatchHost())).c_str());
        // Ends the loop after the current pass, which still updates and draws once more.
        AutoPatcher.SetDownloadStatus(eDownloadUpdateStatus_ClosedOnDownloadURL);
    }
}

void SetCursor(ECursor cursor) {
    SDialog& d = g_Dialog;
    // UpdateWidgets asks for a cursor in each pass, so the device is touched only when the shape
    // changes. If the surface is missing, eCursor keeps its old value and the next pass tries
    // again.
    if (cursor == d.eCursor) return;
    Surface* surface = cursor == eCursor_Hand ? d.pHandCursor : d.pNormalCursor;
    if (!surface) return;
    if (cursor == eCursor_Hand)
        QvWindows.SetCursorProperties(5, 0, surface);
    else
        QvWindows.SetCursorProperties(0, 0, surface);
    d.eCursor = cursor;
}

void UpdateWidgets() {
    SDialog& d = g_Dialog;
    if (AutoPatcher.IsAutomaticDownload()) {
        SetCursor(eCursor_Normal);
        // SetValue only stores the number. Update has to follow, because it computes the rectangle
        // that Render draws.
        d.ProgressBar.SetValue(AutoPatcher.GetProgress());
        d.ProgressBar.Update();
    } else {
        SetCursor(d.bHovered ? eCursor_Hand : eCursor_Normal);
        if (d.pUnderline) {
            QvLine2DLine& line = d.pUnderline->m_pLines[0];
            line.m_aEnds[0].colour = line.m_aEnds[1].colour = d.bHovered ? c_uLinkHoverColour : c_uLinkColour;
            // Comes last so that the vertex buffer is made from the new colours and from the
            // positions Layout set.
            d.pUnderline->UpdateVertBuf();
        }
    }
}

void Draw() {
    // While the device waits for a reset nothing is drawn. After a successful reset the unscaled
    // virtual screen and the disabled depth test are set again, as Run and Loop did at the start,
    // and drawing resumes with the next pass.
    if (QvGraph9.IsDeviceNotReset()) {
        if (QvGraph9.ResetSystem()) {
            ResetVirtualScreen();
            QvGraph9.SetZEnable(false);
        }
        return;
    }
    Render();
}

void Render() {
    SDialog& d = g_Dialog;
    using namespace Platform::Fonts;
    QvGraph9.BeginScene();
    d.Background.Render();
    d.DiagonalStripes.Render();
    d.MainGameLogo.Render();
    d.CompanyLogo.Render();
    // This bit is added to the format of each text below; 0 leaves the formats as they are.
    const uint32_t order = d.bRightToLeft ? c_uRtlReading : 0;
    if (AutoPatcher.IsAutomaticDownload()) {
        d.ProgressBar.Render();
        const float progress = AutoPatcher.GetProgress();
        // The completed text appears as soon as progress reaches 1.0, while the window itself
        // stays until the status is final.
        DrawText(d.pTitleFont, progress < 1.0f ? d.szDownloading : d.szDownloadCompleted, 20, 234, 600, 254,
                 DT_LEFT | order, c_uTextColour);
        char16_t amount[c_iTextSize];
        FormatProgressText(amount, AutoPatcher.GetBytesWritten(), AutoPatcher.GetContentLength(), progress);
        DrawText(d.pNormalFont, amount, 20, 252, 600, 272, DT_LEFT | order, c_uTextColour);
    } else {
        char16_t outOfDate[c_iTextSize];
        // Built in a local buffer for each frame, so szOutOfDate keeps its marker.
        FormatOutOfDateText(outOfDate, d.szOutOfDate, ApplicationSettings.m_szWindowName);
        DrawText(d.pTitleFont, outOfDate, 0, 234, 600, 254, DT_CENTER | order, c_uTextColour);
        DrawText(d.pTitleFont, d.szDownloadAndInstall, 0, 252, 600, 272, DT_CENTER | order, c_uTextColour);
        const std::u16string host = Widen(AutoPatcher.GetPatchHost());
        DrawText(d.pBoldFont, host.c_str(), 0, 270, 600, 290, DT_CENTER | order,
                 d.bHovered ? c_uLinkHoverColour : c_uLinkColour);
        if (d.pUnderline) d.pUnderline->Render(c_QvBatch2DIdentity);
    }
    DrawText(d.pNormalFont, c_szCredit, 0, 312, 600, 332, DT_CENTER | order, c_uCreditColour);
    QvGraph9.EndScene();
    QvGraph9.Present();
}

// Copes with a half-built dialog, since Loop calls it after a failed CreateWidgets too. Clearing
// each pointer after its release makes a second call harmless.
void ReleaseWidgets() {
    SDialog& d = g_Dialog;
    d.Background.Release();
    d.DiagonalStripes.Release();
    d.MainGameLogo.Release();
    d.CompanyLogo.Release();
    d.ProgressBar.Release();
    if (d.pTitleFont) QvWindowsFont.ReleaseType(d.pTitleFont);
    if (d.pBoldFont) QvWindowsFont.ReleaseType(d.pBoldFont);
    if (d.pNormalFont) QvWindowsFont.ReleaseType(d.pNormalFont);
    d.pTitleFont = d.pBoldFont = d.pNormalFont = nullptr;
    if (d.pUnderline) d.pUnderline->Release();
    d.pUnderline = nullptr;
    if (d.pHoverSound) QvSound.ReleaseType(d.pHoverSound);
    d.pHoverSound = nullptr;
    if (d.pNormalCursor) d.pNormalCursor->Release();
    if (d.pHandCursor) d.pHandCursor->Release();
    d.pNormalCursor = d.pHandCursor = nullptr;
    // With the old value left in place, SetCursor would take a newly loaded cursor for one already
    // set and skip it.
    d.eCursor = eCursor_None;
    d.bHovered = false;
}

} // namespace AutoPatcherDialog
