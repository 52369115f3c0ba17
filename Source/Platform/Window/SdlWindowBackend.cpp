/*
 * Keeps a list of entries, each pairing a window handle with its SDL window, and carries out
 * window requests through SDL. Creating a window starts the video subsystem if it is down, and
 * removing the last one shuts it down again. Polling drains SDL's queue and passes each event
 * through a conversion that finds the entry by SDL window id and fills in the handle. The entries
 * also hold the focus flag, measured borders and counts of state changes requested here, which the
 * conversion uses to hold back their echoes. Nothing is locked, so the calls belong on one thread.
 */
#include "Platform/Window/SdlWindowBackend.h"
#include "Platform/Window/VideoDriver.h"
#include "Platform/Text/Utf.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "Platform/Dialog/MessageBox.h"

namespace Platform {

namespace {

// WS_CAPTION is compared as a whole because it may span several bits, and one of them alone does
// not make a caption. A sizing border counts as decoration even without a caption.
bool IsDecorated(uint32_t style) { return (style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME); }

// Drivers that put nothing in front of a user.
bool DriverShowsWindows() { return VideoDriverShowsWindows(); }

} // namespace

SdlWindowBackend& SdlWindowBackend::Instance() {
    static SdlWindowBackend backend;
    return backend;
}

// The pointer leads into m_Entries and is valid until the next push_back or erase, so callers use
// it at once and do not store it.
SdlWindowBackend::Entry* SdlWindowBackend::Find(WindowHandle window) {
    for (Entry& e : m_Entries)
        if (e.hWnd == window) return &e;
    return nullptr;
}

SdlWindowBackend::Entry* SdlWindowBackend::FindById(uint32_t id) {
    // SDL puts window id 0 on input that belongs to no particular window. Such events go to the
    // oldest window still open, or nowhere when there is none.
    if (id == 0) return m_Entries.empty() ? nullptr : &m_Entries.front();
    for (Entry& e : m_Entries)
        if (e.uWindowId == id) return &e;
    return nullptr;
}

bool SdlWindowBackend::CreateNativeWindow(WindowHandle window, const std::u16string& title, uint32_t style,
                                          const WindowRect& client) {
    // The video subsystem starts once and is shared by later windows. The signal hint has to be
    // set before SDL_InitSubSystem, because SDL reads it while starting up.
    if (!m_bVideoUp) {
        // Ctrl+C and kill must keep ending the process: a window that may not be
        // closed would otherwise swallow them as close requests.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            DebuggerOutput(std::string("[Window] SDL video: ") + SDL_GetError());
            return false;
        }
        m_bVideoUp = true;
    }
    // The window starts hidden, so a caller can finish setting it up before ShowNativeWindow puts
    // it on screen.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL;
    if (!IsDecorated(style)) flags |= SDL_WINDOW_BORDERLESS;
    if (style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    // An empty or inverted rectangle becomes one pixel wide: left 200 and right 200 give max(1, 0)
    // = 1. The height is treated the same way.
    int width = std::max(1, client.iRight - client.iLeft);
    int height = std::max(1, client.iBottom - client.iTop);
    std::string utf8 = Utf16ToUtf8(title);
    SDL_Window* sdl = SDL_CreateWindow(utf8.c_str(), client.iLeft, client.iTop, width, height, flags);
    if (!sdl) // a driver without OpenGL still gives a window for the null device
        sdl = SDL_CreateWindow(utf8.c_str(), client.iLeft, client.iTop, width, height, flags & ~SDL_WINDOW_OPENGL);
    if (!sdl) {
        DebuggerOutput(std::string("[Window] SDL_CreateWindow: ") + SDL_GetError());
        // Video is shut down again only if no other window uses it. This keeps the rule that the
        // subsystem runs just as long as there are entries, and lets the next call try the start
        // afresh.
        if (m_Entries.empty()) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            m_bVideoUp = false;
        }
        return false;
    }
    Entry e{};
    e.hWnd = window;
    e.pWindow = sdl;
    e.uWindowId = SDL_GetWindowID(sdl);
    // Later focus changes arrive as events, so the flag is seeded with the state at creation.
    e.bFocused = SDL_GetKeyboardFocus() == sdl;
    // A decorated window begins with the borders measured last, which serve until SDL can report
    // its own. An undecorated one begins with empty margins.
    e.LastMargins = IsDecorated(style) ? m_LastDecoratedMargins : WindowRect{};
    m_Entries.push_back(e);
    SetDisplayAvailable(DriverShowsWindows());
    return true;
}

void SdlWindowBackend::DestroyNativeWindow(WindowHandle window) {
    Entry* e = Find(window);
    if (!e) return;
    SDL_DestroyWindow(e->pWindow);
    // Subtracting the start of the array turns the pointer into an index: the third entry gives 2.
    // The SDL window is destroyed first, since e no longer refers to it after the erase.
    m_Entries.erase(m_Entries.begin() + (e - m_Entries.data()));
    if (m_Entries.empty() && m_bVideoUp) {
        // The message box layer is told that the display is gone before the subsystem stops.
        SetDisplayAvailable(false);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_bVideoUp = false;
    }
}

void SdlWindowBackend::ShowNativeWindow(WindowHandle window, bool show) {
    if (Entry* e = Find(window)) {
        if (show) SDL_ShowWindow(e->pWindow);
        else SDL_HideWindow(e->pWindow);
    }
}

void SdlWindowBackend::SetClientRect(WindowHandle window, const WindowRect& client) {
    if (Entry* e = Find(window)) {
        SDL_SetWindowPosition(e->pWindow, client.iLeft, client.iTop);
        // SDL_SetWindowSize rejects sizes below 1, so the same lower limit applies as at creation.
        SDL_SetWindowSize(e->pWindow, std::max(1, client.iRight - client.iLeft), std::max(1, client.iBottom - client.iTop));
    }
}

WindowRect SdlWindowBackend::GetClientRect(WindowHandle window) {
    WindowRect r;
    if (Entry* e = Find(window)) {
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(e->pWindow, &x, &y);
        SDL_GetWindowSize(e->pWindow, &w, &h);
        // SDL gives the position and size of the client area without borders. A window at 100,50
        // of size 640x480 becomes 100,50,740,530.
        r = WindowRect{x, y, x + w, y + h};
    }
    return r;
}

// Returns the border widths in the four fields of a rectangle, not a position. Undecorated styles
// get zeros. Otherwise the borders are measured if possible, and the last known values are used if
// not.
WindowRect SdlWindowBackend::GetFrameMargins(WindowHandle window, uint32_t style) {
    if (!IsDecorated(style)) return WindowRect{};
    // Before a given window, measure any decorated one, so that widening a
    // rectangle and narrowing it again use the same frame.
    Entry* e = Find(window);
    if (!e)
        for (Entry& other : m_Entries)
            if (!(SDL_GetWindowFlags(other.pWindow) & SDL_WINDOW_BORDERLESS)) {
                e = &other;
                break;
            }
    // With no decorated window to measure, the last measurement still answers, even after its
    // window is gone. Before the first measurement that is all zeros.
    if (!e) return m_LastDecoratedMargins;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!(SDL_GetWindowFlags(e->pWindow) & SDL_WINDOW_BORDERLESS) &&
        SDL_GetWindowBordersSize(e->pWindow, &top, &left, &bottom, &right) == 0) {
        // SDL delivers top, left, bottom, right, while WindowRect takes left, top, right, bottom.
        // The result is stored for the entry and for the backend, so a later failed measurement
        // repeats it.
        e->LastMargins = WindowRect{left, top, right, bottom};
        m_LastDecoratedMargins = e->LastMargins;
    }
    return e->LastMargins;
}

void SdlWindowBackend::SetIcon(WindowHandle window, const WindowIcon& icon) {
    Entry* e = Find(window);
    if (!e || !icon.pPixels) return;
    // The surface borrows the caller's pixels, four bytes each, so a 16 pixel wide icon has rows
    // of 64 bytes. SDL_SetWindowIcon makes its own copy, which is why the surface can be freed
    // right after it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom((void*)icon.pPixels, icon.iWidth, icon.iHeight, 32,
                                                              icon.iWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(e->pWindow, surface);
    SDL_FreeSurface(surface);
}

bool SdlWindowBackend::HasFocus(WindowHandle window) {
    Entry* e = Find(window);
    // A driver without a screen has no window manager to hand out focus, and
    // nothing else can take it: its windows count as focused.
    return e && (e->bFocused || !DriverShowsWindows());
}

// Gives the cursor in screen coordinates. With the mouse over one of our windows, its position in
// the window is added to the window's origin: origin 100,50 and mouse 10,20 give 110,70. Otherwise
// SDL's global position is used. While video is down, x and y are left untouched.
bool SdlWindowBackend::GetCursorPos(int32_t& x, int32_t& y) {
    if (!m_bVideoUp) return false;
    SDL_Window* focus = SDL_GetMouseFocus();
    for (const Entry& e : m_Entries)
        if (e.pWindow == focus) {
            int wx = 0, wy = 0, mx = 0, my = 0;
            SDL_GetWindowPosition(focus, &wx, &wy);
            SDL_GetMouseState(&mx, &my);
            x = wx + mx;
            y = wy + my;
            return true;
        }
    int gx = 0, gy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    x = gx;
    y = gy;
    return true;
}

void SdlWindowBackend::SetCursorPos(int32_t x, int32_t y) {
    if (!m_bVideoUp) return;
    if (m_Entries.empty()) {
        SDL_WarpMouseGlobal(x, y);
        return;
    }
    // The reverse of GetCursorPos, worked out against the first window: screen 110,70 with its
    // origin at 100,50 warps to 10,20 inside it.
    SDL_Window* w = m_Entries.front().pWindow;
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(w, &wx, &wy);
    SDL_WarpMouseInWindow(w, x - wx, y - wy);
}

void SdlWindowBackend::ShowSystemCursor(bool show) {
    if (m_bVideoUp) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

// Each branch leaves early when the window is already in the wanted state. SDL would send no event
// then, and the raised count would later swallow a change made by the user.
void SdlWindowBackend::ApplySystemCommand(WindowHandle window, uint32_t command) {
    Entry* e = Find(window);
    if (!e) return;
    Uint32 flags = SDL_GetWindowFlags(e->pWindow);
    switch (command) {
    case SC_MINIMIZE:
        if (flags & SDL_WINDOW_MINIMIZED) return;
        ++e->iOwnMinimize;
        SDL_MinimizeWindow(e->pWindow);
        return;
    case SC_MAXIMIZE:
        if (flags & SDL_WINDOW_MAXIMIZED) return;
        ++e->iOwnMaximize;
        SDL_MaximizeWindow(e->pWindow);
        return;
    case SC_RESTORE:
        if (!(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) return;
        ++e->iOwnRestore;
        SDL_RestoreWindow(e->pWindow);
        return;
    default: return;
    }
}

// Undoes a minimize or maximize that the window manager made and the program turned down. The
// restore is counted as our own, so its event is not reported as a new command.
void SdlWindowBackend::RevertSystemCommand(WindowHandle window, uint32_t command) {
    Entry* e = Find(window);
    if (!e || (command != SC_MINIMIZE && command != SC_MAXIMIZE)) return;
    ++e->iOwnRestore;
    SDL_RestoreWindow(e->pWindow);
}

void SdlWindowBackend::PollEvents(std::vector<WindowEvent>& out) {
    if (!m_bVideoUp) return;
    SDL_Event sdl;
    // Runs until SDL's queue is empty. Converted events are appended to out in order without
    // clearing it, and the rest are dropped.
    while (SDL_PollEvent(&sdl)) {
        WindowEvent e;
        if (ConvertEvent(sdl, e)) out.push_back(e);
    }
}

void* SdlWindowBackend::NativeWindow(WindowHandle window) {
    Entry* e = Find(window);
    return e ? e->pWindow : nullptr;
}

bool SdlWindowBackend::ConvertEvent(const SDL_Event& sdl, WindowEvent& out) {
    // Starts from a blank event, so fields that a branch does not set keep their defaults. The
    // handle is filled in at the end for all accepted types.
    out = WindowEvent{};
    Entry* e = nullptr;
    switch (sdl.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!(e = FindById(sdl.key.windowID))) return false;
        out.eType = sdl.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
        out.iScanCode = sdl.key.keysym.scancode;
        out.iKeyCode = sdl.key.keysym.sym;
        out.uModifiers = sdl.key.keysym.mod;
        out.bRepeat = sdl.key.repeat != 0;
        break;
    case SDL_TEXTINPUT:
        if (!(e = FindById(sdl.text.windowID))) return false;
        out.eType = WindowEventType::Text;
        // The assertion makes the whole-array copy fit, and the last byte is then forced to zero
        // so that the text ends within the buffer.
        static_assert(sizeof out.szText >= sizeof sdl.text.text);
        std::memcpy(out.szText, sdl.text.text, sizeof sdl.text.text);
        out.szText[sizeof out.szText - 1] = 0;
        // Text events carry no modifiers, unlike key events, so the current state is asked for.
        // The mouse branches do the same.
        out.uModifiers = (uint16_t)SDL_GetModState();
        break;
    case SDL_MOUSEMOTION:
        if (!(e = FindById(sdl.motion.windowID))) return false;
        out.eType = WindowEventType::MouseMove;
        out.iX = sdl.motion.x;
        out.iY = sdl.motion.y;
        out.iDeltaX = sdl.motion.xrel;
        out.iDeltaY = sdl.motion.yrel;
        out.uModifiers = (uint16_t)SDL_GetModState();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (!(e = FindById(sdl.button.windowID))) return false;
        out.eType = sdl.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::ButtonDown : WindowEventType::ButtonUp;
        out.iButton = sdl.button.button;
        out.iX = sdl.button.x;
        out.iY = sdl.button.y;
        out.uModifiers = (uint16_t)SDL_GetModState();
        break;
    case SDL_MOUSEWHEEL:
        if (!(e = FindById(sdl.wheel.windowID))) return false;
        out.eType = WindowEventType::Wheel;
        // A flipped wheel reports the opposite sign, which is turned back here. Purely horizontal
        // scrolling leaves zero and is dropped.
        out.iDeltaY = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
        if (out.iDeltaY == 0) return false;
        out.iX = sdl.wheel.mouseX;
        out.iY = sdl.wheel.mouseY;
        out.uModifiers = (uint16_t)SDL_GetModState();
        break;
    case SDL_WINDOWEVENT:
        if (!(e = FindById(sdl.window.windowID))) return false;
        switch (sdl.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // HasFocus reads this flag, so a focus change shows there once its event has been
            // polled.
            e->bFocused = true;
            out.eType = WindowEventType::FocusGained;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            e->bFocused = false;
            out.eType = WindowEventType::FocusLost;
            break;
        case SDL_WINDOWEVENT_CLOSE: out.eType = WindowEventType::CloseRequested; break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // Uses up one expected echo of ApplySystemCommand and reports nothing. With a count of
            // 1, the first event is swallowed and the second is reported as the window manager's.
            if (e->iOwnMinimize > 0) return --e->iOwnMinimize, false;
            out.eType = WindowEventType::Minimized;
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (e->iOwnMaximize > 0) return --e->iOwnMaximize, false;
            out.eType = WindowEventType::Maximized;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (e->iOwnRestore > 0) return --e->iOwnRestore, false;
            out.eType = WindowEventType::Restored;
            break;
        // SDL sends this for every size change, whether from the user or from a call.
        // SDL_WINDOWEVENT_RESIZED comes in addition to it for outside changes and falls to the
        // default, so a size is not reported twice.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.eType = WindowEventType::Resized;
            out.iWidth = sdl.window.data1;
            out.iHeight = sdl.window.data2;
            break;
        default: return false;
        }
        break;
    default:
        // SDL_QUIT is left alone: the window's close request already says it,
        // and the signals SDL would turn into it are not caught at all.
        return false;
    }
    out.hWnd = e->hWnd;
    return true;
}

} // namespace Platform
