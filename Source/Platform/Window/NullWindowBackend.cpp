#include "Platform/Window/NullWindowBackend.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

uint16_t ModifierOf(int32_t scanCode) {
    switch (scanCode) {
    case SDL_SCANCODE_LSHIFT: return KMOD_LSHIFT;
    case SDL_SCANCODE_RSHIFT: return KMOD_RSHIFT;
    case SDL_SCANCODE_LCTRL: return KMOD_LCTRL;
    case SDL_SCANCODE_RCTRL: return KMOD_RCTRL;
    case SDL_SCANCODE_LALT: return KMOD_LALT;
    case SDL_SCANCODE_RALT: return KMOD_RALT;
    case SDL_SCANCODE_LGUI: return KMOD_LGUI;
    case SDL_SCANCODE_RGUI: return KMOD_RGUI;
    default: return 0;
    }
}

// What a US layout makes of a key, for tests that do not say.
int32_t DefaultKeyCode(int32_t scanCode) {
    if (scanCode >= SDL_SCANCODE_A && scanCode <= SDL_SCANCODE_Z) return 'a' + scanCode - SDL_SCANCODE_A;
    if (scanCode >= SDL_SCANCODE_1 && scanCode <= SDL_SCANCODE_9) return '1' + scanCode - SDL_SCANCODE_1;
    switch (scanCode) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_ESCAPE: return SDLK_ESCAPE;
    case SDL_SCANCODE_RETURN: return SDLK_RETURN;
    case SDL_SCANCODE_BACKSPACE: return SDLK_BACKSPACE;
    case SDL_SCANCODE_TAB: return SDLK_TAB;
    case SDL_SCANCODE_SPACE: return SDLK_SPACE;
    default: return SDL_SCANCODE_TO_KEYCODE(scanCode);
    }
}

} // namespace

NullWindowBackend::NativeRecord* NullWindowBackend::Record(WindowHandle window) {
    for (NativeRecord& r : m_Windows)
        if (r.hWnd == window) return &r;
    return nullptr;
}

void NullWindowBackend::Inject(const WindowEvent& event) {
    WindowEvent e = event;
    if (!e.hWnd) e.hWnd = FirstWindow();
    if (!e.hWnd) return;
    m_Pending.push_back(e);
}

void NullWindowBackend::Key(int32_t scanCode, int32_t keyCode, bool down, bool repeat) {
    // Modifiers change before their own event, as SDL reports them.
    if (down) m_uModifiers |= ModifierOf(scanCode);
    else m_uModifiers &= (uint16_t)~ModifierOf(scanCode);
    WindowEvent e;
    e.eType = down ? WindowEventType::KeyDown : WindowEventType::KeyUp;
    e.iScanCode = scanCode;
    e.iKeyCode = keyCode ? keyCode : DefaultKeyCode(scanCode);
    e.uModifiers = m_uModifiers;
    e.bRepeat = repeat;
    Inject(e);
}

void NullWindowBackend::InjectKeyDown(int32_t scanCode, int32_t keyCode, bool repeat) {
    Key(scanCode, keyCode, true, repeat);
}
void NullWindowBackend::InjectKeyUp(int32_t scanCode, int32_t keyCode) { Key(scanCode, keyCode, false, false); }

void NullWindowBackend::InjectText(const char* utf8) {
    WindowEvent e;
    e.eType = WindowEventType::Text;
    std::strncpy(e.szText, utf8, sizeof e.szText - 1);
    e.uModifiers = m_uModifiers;
    Inject(e);
}

void NullWindowBackend::InjectMouseMove(int32_t x, int32_t y, int32_t dx, int32_t dy) {
    m_iMouseX = x;
    m_iMouseY = y;
    if (NativeRecord* r = Record(FirstWindow())) {
        m_iCursorX = r->Client.iLeft + x;
        m_iCursorY = r->Client.iTop + y;
    }
    WindowEvent e;
    e.eType = WindowEventType::MouseMove;
    e.iX = x;
    e.iY = y;
    e.iDeltaX = dx;
    e.iDeltaY = dy;
    e.uModifiers = m_uModifiers;
    Inject(e);
}

void NullWindowBackend::InjectButton(int32_t button, bool down) {
    WindowEvent e;
    e.eType = down ? WindowEventType::ButtonDown : WindowEventType::ButtonUp;
    e.iButton = button;
    e.iX = m_iMouseX;
    e.iY = m_iMouseY;
    e.uModifiers = m_uModifiers;
    Inject(e);
}

void NullWindowBackend::InjectWheel(int32_t notches) {
    WindowEvent e;
    e.eType = WindowEventType::Wheel;
    e.iDeltaY = notches;
    e.iX = m_iMouseX;
    e.iY = m_iMouseY;
    e.uModifiers = m_uModifiers;
    Inject(e);
}

void NullWindowBackend::InjectFocus(bool focused) {
    if (!focused) m_uModifiers = 0;
    WindowEvent e;
    e.eType = focused ? WindowEventType::FocusGained : WindowEventType::FocusLost;
    Inject(e);
}

void NullWindowBackend::InjectClose() {
    WindowEvent e;
    e.eType = WindowEventType::CloseRequested;
    Inject(e);
}

void NullWindowBackend::InjectMinimized() {
    if (NativeRecord* r = Record(FirstWindow())) r->bMinimized = true;
    WindowEvent e;
    e.eType = WindowEventType::Minimized;
    Inject(e);
}

void NullWindowBackend::InjectMaximized() {
    if (NativeRecord* r = Record(FirstWindow())) r->bMaximized = true;
    WindowEvent e;
    e.eType = WindowEventType::Maximized;
    Inject(e);
}

void NullWindowBackend::InjectRestored() {
    if (NativeRecord* r = Record(FirstWindow())) r->bMinimized = r->bMaximized = false;
    WindowEvent e;
    e.eType = WindowEventType::Restored;
    Inject(e);
}

void NullWindowBackend::InjectResize(int32_t width, int32_t height) {
    if (NativeRecord* r = Record(FirstWindow())) {
        r->Client.iRight = r->Client.iLeft + width;
        r->Client.iBottom = r->Client.iTop + height;
    }
    WindowEvent e;
    e.eType = WindowEventType::Resized;
    e.iWidth = width;
    e.iHeight = height;
    Inject(e);
}

bool NullWindowBackend::CreateNativeWindow(WindowHandle window, const std::u16string& title, uint32_t style,
                                           const WindowRect& client) {
    if (m_bFailCreate) return false;
    NativeRecord r;
    r.hWnd = window;
    r.Title = title;
    r.uStyle = style;
    r.Client = client;
    r.bFocused = m_bFocusOnCreate;
    m_Windows.push_back(r);
    return true;
}

void NullWindowBackend::DestroyNativeWindow(WindowHandle window) {
    m_Windows.erase(std::remove_if(m_Windows.begin(), m_Windows.end(),
                                   [&](const NativeRecord& r) { return r.hWnd == window; }),
                    m_Windows.end());
    m_Pending.erase(std::remove_if(m_Pending.begin(), m_Pending.end(),
                                   [&](const WindowEvent& e) { return e.hWnd == window; }),
                    m_Pending.end());
}

void NullWindowBackend::ShowNativeWindow(WindowHandle window, bool show) {
    if (NativeRecord* r = Record(window)) r->bVisible = show;
}

void NullWindowBackend::SetClientRect(WindowHandle window, const WindowRect& client) {
    if (NativeRecord* r = Record(window)) r->Client = client;
}

WindowRect NullWindowBackend::GetClientRect(WindowHandle window) {
    NativeRecord* r = Record(window);
    return r ? r->Client : WindowRect{};
}

WindowRect NullWindowBackend::GetFrameMargins(WindowHandle, uint32_t style) {
    WindowRect m;
    if ((style & WS_CAPTION) == WS_CAPTION) {
        m.iLeft = m.iRight = 2 * m_iEdgeX;
        m.iTop = 2 * m_iEdgeY + m_iCaption;
        m.iBottom = 2 * m_iEdgeY;
    } else if (style & WS_THICKFRAME) {
        m.iLeft = m.iRight = 2 * m_iEdgeX;
        m.iTop = m.iBottom = 2 * m_iEdgeY;
    }
    return m;
}

void NullWindowBackend::SetIcon(WindowHandle window, const WindowIcon& icon) {
    if (NativeRecord* r = Record(window)) r->iIconWidth = icon.iWidth;
}

bool NullWindowBackend::HasFocus(WindowHandle window) {
    NativeRecord* r = Record(window);
    return r && r->bFocused;
}

bool NullWindowBackend::GetCursorPos(int32_t& x, int32_t& y) {
    x = m_iCursorX;
    y = m_iCursorY;
    return true;
}

void NullWindowBackend::SetCursorPos(int32_t x, int32_t y) {
    m_iCursorX = x;
    m_iCursorY = y;
}

void NullWindowBackend::ShowSystemCursor(bool show) { m_bSystemCursorShown = show; }

void NullWindowBackend::ApplySystemCommand(WindowHandle window, uint32_t command) {
    m_AppliedCommands.push_back(command);
    NativeRecord* r = Record(window);
    if (!r) return;
    if (command == SC_MINIMIZE) r->bMinimized = true;
    if (command == SC_MAXIMIZE) r->bMaximized = true;
    if (command == SC_RESTORE) r->bMinimized = r->bMaximized = false;
}

void NullWindowBackend::RevertSystemCommand(WindowHandle window, uint32_t command) {
    m_RevertedCommands.push_back(command);
    if (NativeRecord* r = Record(window))
        if (command == SC_MINIMIZE || command == SC_MAXIMIZE) r->bMinimized = r->bMaximized = false;
}

void NullWindowBackend::PollEvents(std::vector<WindowEvent>& out) {
    // The focus moves when its event is delivered, as with a real backend.
    for (const WindowEvent& e : m_Pending)
        if (e.eType == WindowEventType::FocusGained || e.eType == WindowEventType::FocusLost)
            if (NativeRecord* r = Record(e.hWnd)) r->bFocused = e.eType == WindowEventType::FocusGained;
    out.insert(out.end(), m_Pending.begin(), m_Pending.end());
    m_Pending.clear();
}

void* NullWindowBackend::NativeWindow(WindowHandle window) { return Record(window) ? (void*)window : nullptr; }

} // namespace Platform
