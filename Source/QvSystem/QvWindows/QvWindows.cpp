/*
 * Opens the main window from the configuration, pumps its messages and converts the cursor between
 * screen pixels and virtual-screen units. A class must be registered before OpenWindow, and the
 * window destroyed before the class is unregistered. ProcessMessage leaves the message it took in
 * m_Message, where HasQuit looks for the quit, while WindowProc stores keys, characters and button
 * flags in the global QvWindows for the application to collect. Cursor calls go to the graphics
 * device's hooks where these are set.
 */
#include "QvSystem/QvWindows/QvWindows.h"

#include <cstring>

#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

QvWindowsSystem QvWindows;

namespace {

// The wanted client area, before any border is added. Right and bottom lie one past the last
// pixel: left 100 with width 800 gives right 900.
void ConfiguredRect(Platform::WindowRect& rect) {
    rect.iLeft = QvConfig.WindowXPos;
    rect.iTop = QvConfig.WindowYPos;
    rect.iRight = rect.iLeft + QvConfig.ScreenWidth;
    rect.iBottom = rect.iTop + QvConfig.ScreenHeight;
}

// Screen pixels from the window's corner to where the client area starts, as
// the cursor conversions count them.
void ClientOrigin(int32_t& x, int32_t& y) {
    // Stays at zero when the window rectangle cannot be read, so the conversions then work in
    // plain screen pixels.
    x = y = 0;
    Platform::WindowRect rect;
    if (!Platform::GetWindowRect(QvWindows.m_hMainWindow, rect)) return;
    x = rect.iLeft;
    y = rect.iTop;
    // The same setting that gives the window its caption in WindowStyle, so the offset is added
    // only when there is a frame to skip.
    if (QvConfig.WindowBorder) {
        int32_t dx = 0, dy = 0;
        Platform::GetCaptionFrameOffset(QvWindows.m_hMainWindow, dx, dy);
        x += dx;
        y += dy;
    }
}

} // namespace

// Moving and restoring have no style bit here; WindowProc enforces those two settings when the
// system command arrives.
uint32_t QvWindowsSystem::WindowStyle() {
    uint32_t style = 0;
    if (QvConfig.IsChildWindow) style |= Platform::WS_CHILD;
    style |= QvConfig.WindowBorder ? Platform::WS_CAPTION : Platform::WS_POPUP;
    if (QvConfig.WindowSize) style |= Platform::WS_THICKFRAME;
    if (QvConfig.WindowMaximize) style |= Platform::WS_MAXIMIZEBOX;
    if (QvConfig.WindowMinimize) style |= Platform::WS_MINIMIZEBOX;
    // Windows shows the caption buttons only together with the system menu, so wanting any one of
    // the three brings it in.
    if (QvConfig.WindowMinimize || QvConfig.WindowMaximize || QvConfig.WindowClose) style |= Platform::WS_SYSMENU;
    return style;
}

uint16_t QvWindowsSystem::RegisterWindowClass(const Platform::WindowIcon* smallIcon) {
    m_WindowClass = Platform::WindowClass{};
    m_WindowClass.uStyle = Platform::CS_CLASSDC;
    m_WindowClass.pfnProcedure = &QvWindowsSystem::WindowProc;
    m_WindowClass.pSmallIcon = smallIcon;
    m_WindowClass.szClassName = c_szClassName;
    m_uClassAtom = Platform::RegisterWindowClass(m_WindowClass);
    m_WindowClass.pSmallIcon = nullptr; // copied by the registration
    return m_uClassAtom;
}

void QvWindowsSystem::OpenWindow(const char16_t* title) {
    // A window opened after an earlier one ended (the patcher's, then the
    // client's) starts its loop afresh: the quit that end posted and the last
    // message taken belong to the old loop.
    Platform::DiscardQueuedMessages();
    m_Message = Platform::WindowMessage{};
    uint32_t style = WindowStyle();
    Platform::WindowRect rect;
    ConfiguredRect(rect);
    // Grows the client rectangle to the outer one, so the client area keeps the configured size
    // once the frame is drawn around it.
    if (!QvConfig.FullScreen) Platform::AdjustWindowRect(rect, style);
    m_hMainWindow = Platform::CreateWindow(c_szClassName, title, style, rect.iLeft, rect.iTop,
                                           rect.iRight - rect.iLeft, rect.iBottom - rect.iTop);
    // Full screen, the graphics device shows the window when it takes it over.
    if (!QvConfig.FullScreen) Platform::ShowWindow(m_hMainWindow, true);
}

// Windows sends WM_DESTROY during this call, so WindowProc posts the quit before it returns.
// OpenWindow discards that quit if another window follows.
void QvWindowsSystem::DestroyWindow() {
    Platform::DestroyWindow(m_hMainWindow);
    m_hMainWindow = nullptr;
}

void QvWindowsSystem::UnregisterWindowClass() {
    Platform::UnregisterWindowClass(c_szClassName);
    m_uClassAtom = 0;
    m_WindowClass = Platform::WindowClass{};
}

// Translating a key-down queues a separate WM_CHAR, which a later call takes; that is how
// m_cLastCharacter gets filled.
bool QvWindowsSystem::ProcessMessage() {
    if (!Platform::PeekMessage(m_Message)) return false;
    Platform::TranslateMessage(m_Message);
    Platform::DispatchMessage(m_Message);
    return true;
}

void QvWindowsSystem::ProcessMessages() {
    while (ProcessMessage()) {
    }
}

// Reading clears the key, so a second call returns 0 until another key goes down. Only the newest
// key is kept: of two key-downs between calls, the first is lost.
uint32_t QvWindowsSystem::TakeLastKey() {
    uint32_t key = m_uiLastKey;
    m_uiLastKey = 0;
    return key;
}

char16_t QvWindowsSystem::TakeLastCharacter() {
    char16_t c = m_cLastCharacter;
    m_cLastCharacter = 0;
    return c;
}

// Repeats the rectangle steps of OpenWindow, so a changed position or size lands exactly as it
// would for a new window.
void QvWindowsSystem::ApplyWindowRect() {
    if (QvConfig.FullScreen) return;
    Platform::WindowRect rect;
    ConfiguredRect(rect);
    Platform::AdjustWindowRect(rect, WindowStyle());
    Platform::SetWindowPos(m_hMainWindow, rect.iLeft, rect.iTop, rect.iRight - rect.iLeft, rect.iBottom - rect.iTop);
}

void QvWindowsSystem::GetCursorPosition(float& x, float& y) {
    int32_t sx = 0, sy = 0;
    Platform::GetCursorPos(sx, sy);
    // Full screen, the client area is taken to start at the screen's corner. In a window at 100
    // without a border, a cursor at screen x 340 becomes 240 before scaling.
    if (!QvConfig.FullScreen) {
        int32_t ox, oy;
        ClientOrigin(ox, oy);
        sx -= ox;
        sy -= oy;
    }
    x = QvConfig.ScreenToVirtualX((float)sx);
    y = QvConfig.ScreenToVirtualY((float)sy);
}

// Adds the offset, scales, then truncates to whole pixels: x 10 with offset 5 and scale 2 gives
// 30, and a borderless window at 100 makes it 130.
void QvWindowsSystem::SetCursorPosition(float x, float y) {
    int32_t sx = (int32_t)((x + QvConfig.VirtualScreenOffsetX) * QvConfig.VirtualScreenScaleX);
    int32_t sy = (int32_t)((y + QvConfig.VirtualScreenOffsetY) * QvConfig.VirtualScreenScaleY);
    if (!QvConfig.FullScreen) {
        int32_t ox, oy;
        ClientOrigin(ox, oy);
        sx += ox;
        sy += oy;
    }
    if (m_Device.pfnSetCursorPosition) m_Device.pfnSetCursorPosition(sx, sy, 0);
    else Platform::SetCursorPos(sx, sy);
}

// False without a device hook as well as when the device refuses.
bool QvWindowsSystem::SetCursorProperties(uint32_t hotSpotX, uint32_t hotSpotY, Platform::Graphics::Surface* surface) {
    return m_Device.pfnSetCursorProperties && m_Device.pfnSetCursorProperties(hotSpotX, hotSpotY, surface);
}

// The flag is stored because WM_SETCURSOR applies it again later. With a device present, showing
// the cursor leaves the system's own untouched.
void QvWindowsSystem::SetCursorVisible(bool visible) {
    m_bCursorVisible = visible;
    // Without a device there is no hardware cursor to show in its place, so
    // the system's own comes back.
    if (!visible || !HasDevice()) Platform::ShowSystemCursor(visible);
    if (m_Device.pfnShowCursor) m_Device.pfnShowCursor(visible);
}

// On success the caller holds the surface and has to release it. On failure surface is null, and
// one that was created but could not be filled has already been released.
bool QvWindowsSystem::LoadMouse(Platform::Graphics::Surface*& surface, const char* fileName) {
    surface = nullptr;
    if (!m_Device.pfnCreateCursorSurface || !m_Device.pfnCreateCursorSurface(&surface) || !surface) {
        surface = nullptr;
        QvDebug.Message("[QvWindows] (LoadMouse) 'CreateOffscreenPlainSurface' (for Bitmap \"%s\") failed!", fileName);
        return false;
    }
    if (!m_Device.pfnLoadSurfaceFromFile || !m_Device.pfnLoadSurfaceFromFile(surface, fileName, 0xFF000000u)) {
        if (m_Device.pfnReleaseSurface) m_Device.pfnReleaseSurface(surface);
        surface = nullptr;
        QvDebug.Message("[QvWindows] (LoadMouse) 'D3DXLoadSurfaceFromFile' (for Bitmap \"%s\") failed!", fileName);
        return false;
    }
    return true;
}

void QvWindowsSystem::GetOSVersion() {
    std::memset(&m_OSVersion, 0, sizeof m_OSVersion);
    // Windows version queries read the structure's size from this field, so it is set after the
    // clearing and before the call.
    m_OSVersion.dwOSVersionInfoSize = 148;
    Platform::GetVersionInfo(m_OSVersion);
}

// Needs GetOSVersion first: until then both numbers are 0 and the answer is "Unknown". Pairs not
// listed, such as 6.3, give the same.
const char* QvWindowsSystem::GetOSName() const {
    uint32_t major = m_OSVersion.dwMajorVersion, minor = m_OSVersion.dwMinorVersion;
    if (major == 5 && minor == 0) return "Windows 2000";
    if (major == 5 && minor == 1) return "Windows XP";
    if (major == 5 && minor == 2) return "Windows XP 64-bit";
    if (major == 6 && minor == 0) return "Windows Vista";
    if (major == 6 && minor == 1) return "Windows 7";
    if (major == 6 && minor == 2) return "Windows 8";
    return "Unknown";
}

// Static, as a window procedure must be a plain function, so it reaches its state through the
// global. Returning 0 without DefWindowProc suppresses the system's default handling.
int64_t QvWindowsSystem::WindowProc(Platform::WindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam) {
    using namespace Platform;
    QvWindowsSystem& w = QvWindows;
    switch (message) {
    // An allowed SC_CLOSE also ends here: the default handling turns it into WM_CLOSE, which
    // destroys the window. The quit posted is what HasQuit later sees.
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_SETCURSOR:
        if (!w.m_bCursorVisible) ShowSystemCursor(false);
        if (w.m_Device.pfnShowCursor) w.m_Device.pfnShowCursor(w.m_bCursorVisible);
        return 0;
    case WM_KEYDOWN:
    // Not passing on WM_SYSKEYDOWN also keeps DefWindowProc from turning Alt+F4 into a close
    // command.
    case WM_SYSKEYDOWN: w.m_uiLastKey = (uint32_t)wParam; return 0;
    case WM_CHAR: w.m_cLastCharacter = (char16_t)(wParam & 0xFFFF); return 0;
    case WM_SYSCOMMAND: {
        bool allowed = false;
        // Windows uses the low four bits internally, so they are masked off before comparing:
        // 0xF012, a drag by the caption, becomes 0xF010, SC_MOVE.
        switch (wParam & 0xFFF0) {
        case SC_SIZE: allowed = QvConfig.WindowSize; break;
        case SC_MOVE: allowed = QvConfig.WindowMove; break;
        case SC_MINIMIZE: allowed = QvConfig.WindowMinimize; break;
        case SC_MAXIMIZE: allowed = QvConfig.WindowMaximize; break;
        case SC_CLOSE: allowed = QvConfig.WindowClose; break;
        case SC_RESTORE: allowed = QvConfig.WindowRestore; break;
        default: break; // the window menu, the screen saver, monitor power, ...
        }
        return allowed ? DefWindowProc(window, message, wParam, lParam) : 0;
    }
    case WM_LBUTTONDOWN: w.m_bLeftButtonDown = true; return 0;
    // Releasing the button clears the double-click flag along with the held flag.
    case WM_LBUTTONUP: w.m_bLeftButtonDown = w.m_bLeftDoubleClick = false; return 0;
    case WM_LBUTTONDBLCLK: w.m_bLeftDoubleClick = true; return 0;
    case WM_RBUTTONDOWN: w.m_bRightButtonDown = true; return 0;
    case WM_RBUTTONUP: w.m_bRightButtonDown = w.m_bRightDoubleClick = false; return 0;
    case WM_RBUTTONDBLCLK: w.m_bRightDoubleClick = true; return 0;
    case WM_MBUTTONDOWN: w.m_bMiddleButtonDown = true; return 0;
    case WM_MBUTTONUP: w.m_bMiddleButtonDown = w.m_bMiddleDoubleClick = false; return 0;
    case WM_MBUTTONDBLCLK: w.m_bMiddleDoubleClick = true; return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
