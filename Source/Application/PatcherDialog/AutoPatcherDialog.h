#pragma once
// The window of the patcher, 600 x 340 pixels in the middle of the screen,
// drawn with the engine before the game's front end exists. In automatic mode
// it shows the download's progress; in manual mode it says the client is out
// of date and offers the download address as a link. It ends when the
// download has finished or failed, when the user closes it or follows the
// link; the outcome is the patcher's download status.
//
// Main thread only.
#include <cstdint>

#include "Application/PatcherDialog/DialogWidgets.h"

namespace Platform::Graphics {
class Surface;
}
struct QvWindowsFontType;
struct QvLine2DType;
struct QvSoundType;

namespace AutoPatcherDialog {

constexpr int32_t c_iWidth = 600;
constexpr int32_t c_iHeight = 340;
constexpr int32_t c_iTextSize = 128;
constexpr uint32_t c_uLinkColour = 0xFF0000FFu;
constexpr uint32_t c_uLinkHoverColour = 0xFFFF00FFu;
constexpr uint32_t c_uTextColour = 0xFF000000u;
constexpr uint32_t c_uCreditColour = 0xFF2040A0u;
constexpr uint32_t c_uDownloadSleepMs = 5;
constexpr uint32_t c_uLinkSleepMs = 50;
// Text reading order for right-to-left languages (passed to the font).
constexpr uint32_t c_uRtlReading = 0x20000;

enum ECursor : int32_t { eCursor_None, eCursor_Normal, eCursor_Hand };

struct SDialog {
    AutoPatcherWidgets::CStaticGraph Background, DiagonalStripes, MainGameLogo, CompanyLogo;
    AutoPatcherWidgets::CProgressBar ProgressBar;
    QvWindowsFontType* pTitleFont = nullptr;
    QvWindowsFontType* pBoldFont = nullptr;
    QvWindowsFontType* pNormalFont = nullptr;
    QvLine2DType* pUnderline = nullptr; // one line; none drawn until the layout places it
    QvSoundType* pHoverSound = nullptr;
    Platform::Graphics::Surface* pNormalCursor = nullptr;
    Platform::Graphics::Surface* pHandCursor = nullptr;
    char16_t szDownloading[c_iTextSize] = {};
    char16_t szDownloadCompleted[c_iTextSize] = {};
    char16_t szOutOfDate[c_iTextSize] = {};
    char16_t szDownloadAndInstall[c_iTextSize] = {};
    float fLinkLeft = 0.0f, fLinkRight = 0.0f;
    bool bHovered = false;
    bool bRightToLeft = false;

    // The window's last key and character, handed to the widgets each frame.
    uint32_t uLastKey = 0;
    char16_t cLastCharacter = 0;
    ECursor eCursor = eCursor_None;
};

// The dialog's state (one per process).
SDialog& Dialog();

// The whole dialog: window, devices and widgets are made here and released
// before it returns.
void Run();

bool CreateWidgets();
void SetTexts();
void Layout();
void Loop();
void UpdateLink();
void UpdateWidgets();
void Draw();
void Render();
void ReleaseWidgets();
void SetCursor(ECursor cursor);

// "%d KB / %d KB (%d%%)" of the download so far.
void FormatProgressText(char16_t (&out)[c_iTextSize], uint32_t bytesWritten, uint32_t contentLength, float progress);
// The out-of-date text with the window name in place of its "%s" (the text
// comes from the language file and is never used as a format).
void FormatOutOfDateText(char16_t (&out)[c_iTextSize], const char16_t* text, const char16_t* windowName);

} // namespace AutoPatcherDialog
