#pragma once
// What a window backend reports, and the backend interface itself. Keys are
// identified the way SDL does it: the scan code is the physical key (SDL /
// USB numbering), the key code what the keyboard layout makes of it, the
// modifiers SDL's KMOD_ bits. The window layer turns these events into
// messages; listeners (the input layer) see every event as it is pumped,
// before any message is taken, so the polled input state never waits for the
// one-message-per-frame pump.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Window/Window.h"

namespace Platform {

enum class WindowEventType : uint8_t {
    KeyDown,
    KeyUp,
    Text,        // typed text, UTF-8
    MouseMove,   // x, y in client pixels; dx, dy the relative motion
    ButtonDown,  // button 1 left, 2 middle, 3 right, 4 and 5 the side buttons, ...
    ButtonUp,
    Wheel,       // dy notches, positive away from the user
    FocusGained, // keyboard focus
    FocusLost,
    CloseRequested,
    Minimized, // already done by the window manager
    Maximized,
    Restored,
    Resized, // client width, height
};

struct WindowEvent {
    WindowEventType eType = WindowEventType::KeyDown;
    WindowHandle hWnd = nullptr;
    int32_t iScanCode = 0;
    int32_t iKeyCode = 0;
    uint16_t uModifiers = 0;
    bool bRepeat = false;
    char szText[32] = {};
    int32_t iX = 0, iY = 0;
    int32_t iDeltaX = 0, iDeltaY = 0;
    int32_t iButton = 0;
    int32_t iWidth = 0, iHeight = 0;
};

using WindowEventListener = void (*)(void* context, const WindowEvent& event);
// The same listener and context twice is kept once.
void AddWindowEventListener(WindowEventListener listener, void* context);
void RemoveWindowEventListener(WindowEventListener listener, void* context);

// Queues an event as though the backend had reported it, whatever the
// backend: the next pump delivers it after the backend's own (hWnd null: the
// first window that is open).
void InjectWindowEvent(const WindowEvent& event);

class IWindowBackend {
public:
    virtual ~IWindowBackend() = default;
    // client: the client area in screen pixels.
    virtual bool CreateNativeWindow(WindowHandle window, const std::u16string& title, uint32_t style,
                                    const WindowRect& client) = 0;
    virtual void DestroyNativeWindow(WindowHandle window) = 0;
    virtual void ShowNativeWindow(WindowHandle window, bool show) = 0;
    virtual void SetClientRect(WindowHandle window, const WindowRect& client) = 0;
    virtual WindowRect GetClientRect(WindowHandle window) = 0;
    // Frame thickness on each side for that style (window may be null: before
    // any window exists).
    virtual WindowRect GetFrameMargins(WindowHandle window, uint32_t style) = 0;
    virtual void SetIcon(WindowHandle window, const WindowIcon& icon) = 0;
    virtual bool HasFocus(WindowHandle window) = 0;
    virtual bool GetCursorPos(int32_t& x, int32_t& y) = 0;
    virtual void SetCursorPos(int32_t x, int32_t y) = 0;
    virtual void ShowSystemCursor(bool show) = 0;
    // A system command that reached DefWindowProc (minimise, maximise and
    // restore act on the window; the others have nothing to do).
    virtual void ApplySystemCommand(WindowHandle window, uint32_t command) = 0;
    // The procedure swallowed a command the window manager had already carried out.
    virtual void RevertSystemCommand(WindowHandle window, uint32_t command) = 0;
    virtual void PollEvents(std::vector<WindowEvent>& out) = 0;
    virtual void* NativeWindow(WindowHandle window) = 0;
};

// The backend in force: SDL unless one was injected (not owned; null goes back
// to SDL). Switch only while no window exists.
IWindowBackend& WindowBackend();
void SetWindowBackend(IWindowBackend* backend);

// The virtual-key code of a key (0 for keys that have none). Letters follow the
// layout when it gives a letter; digits, punctuation and the rest go by position
// (punctuation as on a US keyboard).
uint32_t VirtualKeyFromKey(int32_t scanCode, int32_t keyCode, uint16_t modifiers);

} // namespace Platform
