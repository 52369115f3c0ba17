#pragma once
// Our layer in place of the system's window and message API: window classes
// with a window procedure, one top-level window, a message queue that the
// caller drains one message at a time, the default procedure's handling of
// system keys and commands, focus and the cursor.
//
// Messages keep the numbering and the wParam / lParam packing the engine was
// written against, so the window procedure reads like any other. The events of
// the backend (SDL, or the null backend tests drive) are turned into messages
// when the queue is pumped; see WindowEvent.h.
//
// Main thread only.
#include <cstdint>

namespace Platform {

struct WindowObject;
using WindowHandle = WindowObject*; // null: no window

using WindowProcedure = int64_t (*)(WindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam);

// Messages.
inline constexpr uint32_t WM_NULL = 0x0000;
inline constexpr uint32_t WM_DESTROY = 0x0002;
inline constexpr uint32_t WM_SIZE = 0x0005;
inline constexpr uint32_t WM_ACTIVATE = 0x0006;
inline constexpr uint32_t WM_CLOSE = 0x0010;
inline constexpr uint32_t WM_QUIT = 0x0012;
inline constexpr uint32_t WM_SETCURSOR = 0x0020;
inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_KEYUP = 0x0101;
inline constexpr uint32_t WM_CHAR = 0x0102;
inline constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr uint32_t WM_SYSCHAR = 0x0106;
inline constexpr uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
inline constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
inline constexpr uint32_t WM_XBUTTONDOWN = 0x020B;
inline constexpr uint32_t WM_XBUTTONUP = 0x020C;

// System commands (wParam of WM_SYSCOMMAND, low four bits masked off).
inline constexpr uint32_t SC_SIZE = 0xF000;
inline constexpr uint32_t SC_MOVE = 0xF010;
inline constexpr uint32_t SC_MINIMIZE = 0xF020;
inline constexpr uint32_t SC_MAXIMIZE = 0xF030;
inline constexpr uint32_t SC_CLOSE = 0xF060;
inline constexpr uint32_t SC_KEYMENU = 0xF100;
inline constexpr uint32_t SC_RESTORE = 0xF120;
inline constexpr uint32_t SC_SCREENSAVE = 0xF140;
inline constexpr uint32_t SC_MONITORPOWER = 0xF170;

// WM_ACTIVATE wParam, WM_SIZE wParam, WM_SETCURSOR hit test.
inline constexpr uint32_t WA_INACTIVE = 0;
inline constexpr uint32_t WA_ACTIVE = 1;
inline constexpr uint32_t SIZE_RESTORED = 0;
inline constexpr uint32_t HTCLIENT = 1;

// Button and modifier flags in the wParam of mouse messages.
inline constexpr uint32_t MK_LBUTTON = 0x0001;
inline constexpr uint32_t MK_RBUTTON = 0x0002;
inline constexpr uint32_t MK_SHIFT = 0x0004;
inline constexpr uint32_t MK_CONTROL = 0x0008;
inline constexpr uint32_t MK_MBUTTON = 0x0010;
inline constexpr uint32_t MK_XBUTTON1 = 0x0020;
inline constexpr uint32_t MK_XBUTTON2 = 0x0040;
inline constexpr int32_t WHEEL_DELTA = 120;

// lParam bits of key messages.
inline constexpr int64_t c_lKeyAltDown = 1LL << 29;     // context code: Alt was held
inline constexpr int64_t c_lKeyWasDown = 1LL << 30;     // auto-repeat
inline constexpr int64_t c_lKeyReleased = 1LL << 31;    // transition state
inline constexpr int64_t c_lKeyControlDown = 1LL << 25; // ours: Control was held (for TranslateMessage)
inline constexpr int64_t c_lKeyOpensMenu = 1LL << 28;   // ours: this release would open the window menu
// lParam of a WM_SYSCOMMAND that reports what the window manager already did
// (the window was minimised by its title bar, ...): when the procedure does not
// pass it on to DefWindowProc, the layer undoes it.
inline constexpr int64_t c_lCommandAlreadyApplied = 1LL << 40;

// Window styles.
inline constexpr uint32_t WS_POPUP = 0x80000000u;
inline constexpr uint32_t WS_CHILD = 0x40000000u;
inline constexpr uint32_t WS_CAPTION = 0x00C00000u;
inline constexpr uint32_t WS_SYSMENU = 0x00080000u;
inline constexpr uint32_t WS_THICKFRAME = 0x00040000u;
inline constexpr uint32_t WS_MINIMIZEBOX = 0x00020000u;
inline constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000u;
inline constexpr uint32_t CS_CLASSDC = 0x0040;

// Virtual-key codes used by the layer itself (letters and digits are their
// upper-case ASCII codes).
inline constexpr uint32_t VK_BACK = 0x08;
inline constexpr uint32_t VK_TAB = 0x09;
inline constexpr uint32_t VK_RETURN = 0x0D;
inline constexpr uint32_t VK_SHIFT = 0x10;
inline constexpr uint32_t VK_CONTROL = 0x11;
inline constexpr uint32_t VK_MENU = 0x12;
inline constexpr uint32_t VK_ESCAPE = 0x1B;
inline constexpr uint32_t VK_F4 = 0x73;
inline constexpr uint32_t VK_F10 = 0x79;

struct WindowMessage {
    WindowHandle hWnd = nullptr;
    uint32_t uMessage = 0;
    uint64_t wParam = 0;
    int64_t lParam = 0;
    uint32_t uTime = 0;   // milliseconds on the platform clock
    int32_t iCursorX = 0; // cursor in screen pixels when the message was taken
    int32_t iCursorY = 0;
};

struct WindowRect {
    int32_t iLeft = 0, iTop = 0, iRight = 0, iBottom = 0;
};

// A window icon: iWidth x iHeight pixels 0xAARRGGBB, rows top down.
struct WindowIcon {
    int32_t iWidth = 0, iHeight = 0;
    const uint32_t* pPixels = nullptr;
};

struct WindowClass {
    uint32_t uStyle = 0;
    WindowProcedure pfnProcedure = nullptr;
    const WindowIcon* pSmallIcon = nullptr; // copied at registration
    const char16_t* szClassName = nullptr;
};

// The class atom (never 0) or 0 when the name is missing or taken or there is
// no procedure.
uint16_t RegisterWindowClass(const WindowClass& windowClass);
bool UnregisterWindowClass(const char16_t* className);

// Widens a client rectangle to the window rectangle of that style.
bool AdjustWindowRect(WindowRect& rect, uint32_t style);

// Opens a window of a registered class; x, y, width and height are the window
// rectangle (frame included). Null on failure. The window starts hidden.
WindowHandle CreateWindow(const char16_t* className, const char16_t* title, uint32_t style, int32_t x, int32_t y,
                          int32_t width, int32_t height);
bool DestroyWindow(WindowHandle window);
// True while the window exists.
bool IsWindow(WindowHandle window);
bool ShowWindow(WindowHandle window, bool show);
// Moves and sizes the window rectangle.
bool SetWindowPos(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height);
bool GetWindowRect(WindowHandle window, WindowRect& rect);
uint32_t GetWindowStyle(WindowHandle window);
// Distance from the window rectangle's top-left corner to the client area's of
// a window with a caption (the frame edges plus the caption bar).
bool GetCaptionFrameOffset(WindowHandle window, int32_t& x, int32_t& y);
// What the backend draws into (an SDL_Window* for the SDL backend); null for none.
void* GetNativeWindow(WindowHandle window);

// Takes the next message off the queue (pumping the backend first). WM_QUIT
// comes only once the queue is empty. False when there is nothing.
bool PeekMessage(WindowMessage& message);
// Posts the character messages of a key-down (Backspace, Tab, Enter, Escape,
// Control + letter; typed text arrives as its own character messages).
bool TranslateMessage(const WindowMessage& message);
int64_t DispatchMessage(const WindowMessage& message);
int64_t DefWindowProc(WindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam);
int64_t SendMessage(WindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam);
// False when the window is gone or the queue is full.
bool PostMessage(WindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam);
void PostQuitMessage(int32_t exitCode);
// Moves the backend's pending events into the queue.
void PumpWindowEvents();
// Messages waiting (the quit request not counted).
int QueuedMessageCount();
// Drops every queued message and the quit request, for a message loop that
// starts after the window of the last one ended.
void DiscardQueuedMessages();

// The window with the keyboard focus; null when it is elsewhere.
WindowHandle GetFocus();

// The cursor in screen pixels.
bool GetCursorPos(int32_t& x, int32_t& y);
bool SetCursorPos(int32_t x, int32_t y);
// The system's own cursor over our windows (hidden is what SetCursor(NULL) does).
void ShowSystemCursor(bool show);

// The operating system's version record (its size field must be 148).
struct OSVersionInfo {
    uint32_t dwOSVersionInfoSize;
    uint32_t dwMajorVersion;
    uint32_t dwMinorVersion;
    uint32_t dwBuildNumber;
    uint32_t dwPlatformId;
    char szCSDVersion[128];
};
static_assert(sizeof(OSVersionInfo) == 148);
// Only the system the client was written for has major and minor numbers here;
// elsewhere they stay 0 and szCSDVersion names the system and its release.
bool GetVersionInfo(OSVersionInfo& info);

} // namespace Platform
