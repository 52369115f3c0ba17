/*
 * Provides a Windows-style window and message layer over an exchangeable backend. Pumping collects
 * backend and injected events, shows each to the listeners and translates it into queued messages.
 * PeekMessage pumps and takes one message, TranslateMessage may add a character, and
 * DispatchMessage calls the window's procedure, which can hand the rest to DefWindowProc. Classes,
 * windows, queue and listeners live in one shared state without locks, so all calls belong on one
 * thread. Window handles are pointers to objects that stay allocated after destruction, and they
 * are checked against the window list before use.
 */
#include "Platform/Window/Window.h"
#include "Platform/Text/Utf.h"

#include <SDL_keycode.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Clock/Clock.h"
#include "Platform/Window/SdlWindowBackend.h"
#include "Platform/Window/WindowEvent.h"

namespace Platform {

// A window handle is the address of this object. The procedure is copied from the class at
// creation, so the window does not look its class up again to deliver messages.
struct WindowObject {
    uint16_t uClassAtom = 0;
    WindowProcedure pfnProcedure = nullptr;
    uint32_t uStyle = 0;
    std::u16string Title;
    bool bDestroyed = false;
    bool bDestroySent = false; // WM_DESTROY went out (the window was closed)

    // What the translation of events keeps between events.
    uint32_t uMouseButtons = 0; // MK_ button bits
    bool bAltAlone = false;     // Alt went down and nothing else since
};

namespace {

// Bounds the queue when a program stops taking messages. Enqueue drops what goes beyond it, and
// PostMessage reports failure.
constexpr size_t c_uMaxQueuedMessages = 10000;

// Holds its own copies of the name and icon pixels, so the caller's buffers are not needed after
// registration.
struct RegisteredClass {
    uint16_t uAtom;
    std::u16string Name;
    uint32_t uStyle;
    WindowProcedure pfnProcedure;
    std::vector<uint32_t> IconPixels;
    int32_t iIconWidth, iIconHeight;
};

// The function and context together identify a listener, so one function can be registered several
// times with different contexts.
struct Listener {
    WindowEventListener pfnListener;
    void* pContext;
};

struct WindowState {
    std::vector<RegisteredClass> Classes;
    uint16_t uNextAtom = 0xC000;
    std::vector<std::unique_ptr<WindowObject>> Windows; // destroyed ones are kept so stale handles stay safe
    std::deque<WindowMessage> Queue;
    bool bQuitPending = false;
    int32_t iQuitCode = 0;
    std::vector<Listener> Listeners;
    std::vector<WindowEvent> Events; // reused by the pump
    std::vector<WindowEvent> Injected; // for the next pump, after the backend's
    IWindowBackend* pBackend = nullptr;
    // A WM_SYSCOMMAND the window manager already carried out is being dispatched.
    bool bAppliedCommandPassedOn = false;
};

// Built on first use, so it is ready even for a call made during static initialisation.
WindowState& State() {
    static WindowState state;
    return state;
}

// Looks the address up in the list before reading anything through it, so an unknown pointer is
// just not found. Destroyed objects stay in the list, which also means that their addresses cannot
// be reused by a newer window.
bool IsLive(WindowHandle window) {
    if (!window) return false;
    for (const auto& w : State().Windows)
        if (w.get() == window) return !w->bDestroyed;
    return false;
}

// Names must match exactly, including case. The pointer leads into the class vector and holds
// until a class is added or removed.
RegisteredClass* FindClass(const char16_t* name) {
    if (!name) return nullptr;
    for (RegisteredClass& c : State().Classes)
        if (c.Name == name) return &c;
    return nullptr;
}

// Puts x in the low and y in the high 16 bits, and a reader must sign-extend each half. For x = -1
// and y = 2 the result is 0x0002FFFF. The step through uint32_t keeps a negative y from spreading
// into the upper half of the 64-bit value.
int64_t PackPoint(int32_t x, int32_t y) {
    return (int64_t)(uint32_t)(((uint32_t)(uint16_t)(int16_t)y << 16) | (uint16_t)(int16_t)x);
}

uint32_t ModifierKeys(uint16_t modifiers) {
    uint32_t flags = 0;
    if (modifiers & KMOD_SHIFT) flags |= MK_SHIFT;
    if (modifiers & KMOD_CTRL) flags |= MK_CONTROL;
    return flags;
}

// Alt on the left acts as the system key; Alt on the right is taken as AltGr
// (layouts type characters with it), and Control with Alt is never a system key.
bool IsSystemAlt(uint16_t modifiers) { return (modifiers & KMOD_LALT) && !(modifiers & KMOD_CTRL); }

void Enqueue(const WindowMessage& message) {
    WindowState& s = State();
    if (message.uMessage == WM_MOUSEMOVE) {
        // At most one move waits, and it waits behind everything that came
        // before it: a frame that takes one message never falls behind the keys.
        for (auto it = s.Queue.begin(); it != s.Queue.end(); ++it)
            if (it->uMessage == WM_MOUSEMOVE && it->hWnd == message.hWnd) {
                // The older move is removed and the new one is added at the end below, so the
                // queue holds the latest position per window.
                s.Queue.erase(it);
                break;
            }
    } else if (message.uMessage == WM_MOUSEWHEEL && !s.Queue.empty() && s.Queue.back().uMessage == WM_MOUSEWHEEL &&
               s.Queue.back().hWnd == message.hWnd) {
        // Adjacent wheel messages for one window are added up: 120 followed by 120 waits as 240.
        // The casts to int16_t restore the sign of the high word, and the clamp keeps the sum
        // within it. Keys and position come from the newer message. Any message in between
        // prevents merging, so the order against other input is kept.
        WindowMessage& last = s.Queue.back();
        int32_t sum = (int16_t)(last.wParam >> 16) + (int16_t)(message.wParam >> 16);
        sum = std::clamp(sum, -32768, 32767);
        last.wParam = (message.wParam & 0xFFFF) | ((uint64_t)(uint16_t)(int16_t)sum << 16);
        last.lParam = message.lParam;
        return;
    }
    // A full queue drops the new message and keeps the older ones. A merged wheel message has
    // already returned, as it takes no extra room.
    if (s.Queue.size() >= c_uMaxQueuedMessages) return;
    s.Queue.push_back(message);
}

// Does not check the window or report a dropped message. Time and cursor position are filled in
// later by PeekMessage.
void Post(WindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam) {
    WindowMessage m;
    m.hWnd = window;
    m.uMessage = message;
    m.wParam = wParam;
    m.lParam = lParam;
    Enqueue(m);
}

void TranslateEvent(const WindowEvent& e) {
    WindowObject* w = e.hWnd;
    // A listener, or a procedure it called, may have destroyed the window after the event was
    // collected.
    if (!IsLive(w)) return;
    switch (e.eType) {
    case WindowEventType::KeyDown: {
        uint32_t vk = VirtualKeyFromKey(e.iScanCode, e.iKeyCode, e.uModifiers);
        if (vk == 0) return;
        bool leftAlt = e.iScanCode == SDL_SCANCODE_LALT;
        // Left Alt without Control starts the state, and the first press of another mapped key
        // ends it. Repeats are ignored, so holding Alt down does not disturb it.
        if (!e.bRepeat) w->bAltAlone = leftAlt && !(e.uModifiers & KMOD_CTRL);
        bool alt = IsSystemAlt(e.uModifiers) || leftAlt;
        // The low 1 is the repeat count. Control is recorded here because TranslateMessage sees
        // just the message, not the event.
        int64_t lParam = 1 | (alt ? c_lKeyAltDown : 0) | (e.bRepeat ? c_lKeyWasDown : 0) |
                         ((e.uModifiers & KMOD_CTRL) ? c_lKeyControlDown : 0);
        // F10 counts as a system key even without Alt, as on Windows.
        Post(w, (alt || vk == VK_F10) ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, lParam);
        return;
    }
    case WindowEventType::KeyUp: {
        uint32_t vk = VirtualKeyFromKey(e.iScanCode, e.iKeyCode, e.uModifiers);
        if (vk == 0) return;
        bool leftAlt = e.iScanCode == SDL_SCANCODE_LALT;
        // When Alt itself is released, the modifiers no longer contain it. Testing the scan code
        // as well still makes its release a system key.
        bool alt = IsSystemAlt(e.uModifiers) || leftAlt;
        int64_t lParam = 1 | c_lKeyWasDown | c_lKeyReleased | (alt ? c_lKeyAltDown : 0);
        // Marks a release that should open the menu: left Alt pressed and released alone, or F10
        // without Alt. DefWindowProc turns the mark into SC_KEYMENU. Alt+F10 does not get it.
        if ((leftAlt && w->bAltAlone) || (vk == VK_F10 && !alt)) lParam |= c_lKeyOpensMenu;
        if (leftAlt) w->bAltAlone = false;
        Post(w, (alt || vk == VK_F10) ? WM_SYSKEYUP : WM_KEYUP, vk, lParam);
        return;
    }
    case WindowEventType::Text: {
        std::u16string units = Utf8ToUtf16(e.szText);
        uint32_t message = IsSystemAlt(e.uModifiers) ? WM_SYSCHAR : WM_CHAR;
        // Sends one message per UTF-16 unit, so a character outside the basic plane, such as an
        // emoji, arrives as two messages in a row.
        for (char16_t c : units) Post(w, message, c, 1);
        return;
    }
    case WindowEventType::MouseMove:
        Post(w, WM_MOUSEMOVE, w->uMouseButtons | ModifierKeys(e.uModifiers), PackPoint(e.iX, e.iY));
        return;
    case WindowEventType::ButtonDown:
    case WindowEventType::ButtonUp: {
        bool down = e.eType == WindowEventType::ButtonDown;
        // The flag is the button's bit in the held state. The two side buttons share their
        // messages, so extra carries 1 or 2 in the high word to tell them apart.
        uint32_t flag = 0, message = 0, extra = 0;
        switch (e.iButton) {
        case 1: flag = MK_LBUTTON; message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
        case 2: flag = MK_MBUTTON; message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
        case 3: flag = MK_RBUTTON; message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
        case 4: flag = MK_XBUTTON1; message = down ? WM_XBUTTONDOWN : WM_XBUTTONUP; extra = 1; break;
        case 5: flag = MK_XBUTTON2; message = down ? WM_XBUTTONDOWN : WM_XBUTTONUP; extra = 2; break;
        default: return;
        }
        // The state changes before the message is built, so a press includes its own button bit
        // and a release no longer does.
        if (down) w->uMouseButtons |= flag;
        else w->uMouseButtons &= ~flag;
        Post(w, message, w->uMouseButtons | ModifierKeys(e.uModifiers) | ((uint64_t)extra << 16),
             PackPoint(e.iX, e.iY));
        return;
    }
    // With WHEEL_DELTA at 120, the limit of 273 notches gives 32760, the largest multiple that
    // still fits a signed 16-bit word; 274 would give 32880 and turn negative.
    case WindowEventType::Wheel: {
        // The wheel's position is in screen pixels, unlike the other mouse messages.
        int32_t delta = std::clamp(e.iDeltaY, -273, 273) * WHEEL_DELTA;
        // The client area's origin turns the position into a screen one: origin 100,50 and wheel
        // at 10,20 give 110,70.
        WindowRect client = WindowBackend().GetClientRect(w);
        Post(w, WM_MOUSEWHEEL, (w->uMouseButtons | ModifierKeys(e.uModifiers)) | ((uint64_t)(uint16_t)delta << 16),
             PackPoint(client.iLeft + e.iX, client.iTop + e.iY));
        return;
    }
    case WindowEventType::FocusGained: Post(w, WM_ACTIVATE, WA_ACTIVE, 0); return;
    case WindowEventType::FocusLost:
        // The releases may go to another window once focus is gone. Clearing the state keeps later
        // mouse messages from showing buttons as held and a later Alt release from opening the
        // menu.
        w->uMouseButtons = 0;
        w->bAltAlone = false;
        Post(w, WM_ACTIVATE, WA_INACTIVE, 0);
        return;
    // Nothing has happened to the window yet, so this goes out without the applied flag, and the
    // procedure can still refuse it.
    case WindowEventType::CloseRequested: Post(w, WM_SYSCOMMAND, SC_CLOSE, 0); return;
    // The window manager has already made this change, and the flag says so. DefWindowProc then
    // does not repeat it, and DispatchMessage can undo it if the procedure refuses.
    case WindowEventType::Minimized: Post(w, WM_SYSCOMMAND, SC_MINIMIZE, c_lCommandAlreadyApplied); return;
    case WindowEventType::Maximized: Post(w, WM_SYSCOMMAND, SC_MAXIMIZE, c_lCommandAlreadyApplied); return;
    case WindowEventType::Restored: Post(w, WM_SYSCOMMAND, SC_RESTORE, c_lCommandAlreadyApplied); return;
    case WindowEventType::Resized: Post(w, WM_SIZE, SIZE_RESTORED, PackPoint(e.iWidth, e.iHeight)); return;
    }
}

WindowRect Widen(const WindowRect& client, const WindowRect& margins) {
    return WindowRect{client.iLeft - margins.iLeft, client.iTop - margins.iTop, client.iRight + margins.iRight,
                      client.iBottom + margins.iBottom};
}

// The reverse of Widen, except that the result is not allowed to turn inside out. An outer height
// of 20 with margins of 30 above and 8 below would give top 30 and bottom 12, so bottom is raised
// to 30 and the height is 0.
WindowRect Narrow(const WindowRect& outer, const WindowRect& margins) {
    WindowRect r{outer.iLeft + margins.iLeft, outer.iTop + margins.iTop, outer.iRight - margins.iRight,
                 outer.iBottom - margins.iBottom};
    if (r.iRight < r.iLeft) r.iRight = r.iLeft;
    if (r.iBottom < r.iTop) r.iBottom = r.iTop;
    return r;
}

} // namespace

// ---------------------------------------------------------------- backend

IWindowBackend& WindowBackend() {
    WindowState& s = State();
    // A backend that was set takes precedence. The SDL one is not even constructed until it is
    // first needed here.
    if (s.pBackend) return *s.pBackend;
    return SdlWindowBackend::Instance();
}

// The pointer is stored without ownership, so the backend must outlive its use. Null returns to
// SDL. Existing windows are not moved over, so set it before creating any.
void SetWindowBackend(IWindowBackend* backend) { State().pBackend = backend; }

void AddWindowEventListener(WindowEventListener listener, void* context) {
    if (!listener) return;
    // Adding the same pair again has no effect, so a listener is called once per event and one
    // removal is enough.
    for (const Listener& l : State().Listeners)
        if (l.pfnListener == listener && l.pContext == context) return;
    State().Listeners.push_back(Listener{listener, context});
}

void RemoveWindowEventListener(WindowEventListener listener, void* context) {
    auto& v = State().Listeners;
    v.erase(std::remove_if(v.begin(), v.end(),
                           [&](const Listener& l) { return l.pfnListener == listener && l.pContext == context; }),
            v.end());
}

// ---------------------------------------------------------------- classes

uint16_t RegisterWindowClass(const WindowClass& windowClass) {
    // Returns 0 for a missing name or procedure and for a name already taken. Atoms start at
    // 0xC000, so 0 cannot be mistaken for one.
    if (!windowClass.szClassName || !windowClass.szClassName[0] || !windowClass.pfnProcedure) return 0;
    if (FindClass(windowClass.szClassName)) return 0;
    WindowState& s = State();
    RegisteredClass c{};
    c.uAtom = s.uNextAtom++;
    // After 0xFFFF the 16-bit counter wraps to 0, which means failure, so it starts over at
    // 0xC000.
    if (s.uNextAtom == 0) s.uNextAtom = 0xC000;
    c.Name = windowClass.szClassName;
    c.uStyle = windowClass.uStyle;
    c.pfnProcedure = windowClass.pfnProcedure;
    const WindowIcon* icon = windowClass.pSmallIcon;
    // An icon that is empty or larger than 256 on a side is skipped, and the class is registered
    // without it.
    if (icon && icon->pPixels && icon->iWidth > 0 && icon->iHeight > 0 && icon->iWidth <= 256 && icon->iHeight <= 256) {
        c.IconPixels.assign(icon->pPixels, icon->pPixels + (size_t)icon->iWidth * (size_t)icon->iHeight);
        c.iIconWidth = icon->iWidth;
        c.iIconHeight = icon->iHeight;
    }
    s.Classes.push_back(std::move(c));
    return s.Classes.back().uAtom;
}

bool UnregisterWindowClass(const char16_t* className) {
    RegisteredClass* c = FindClass(className);
    if (!c) return false;
    // Destroyed windows remain in the list but do not hold on to their class.
    for (const auto& w : State().Windows)
        if (!w->bDestroyed && w->uClassAtom == c->uAtom) return false; // still in use
    auto& v = State().Classes;
    v.erase(v.begin() + (c - v.data()));
    return true;
}

// ---------------------------------------------------------------- windows

bool AdjustWindowRect(WindowRect& rect, uint32_t style) {
    // There is no window yet, so the backend is asked with a null handle and answers for the style
    // alone. CreateWindow asks the same way, so a client size widened here comes back unchanged
    // there as long as the margins stay the same.
    rect = Widen(rect, WindowBackend().GetFrameMargins(nullptr, style));
    return true;
}

// Position and size describe the outer frame, while the backend wants the client area, so the
// margins are taken off first. The procedure receives no message during creation.
WindowHandle CreateWindow(const char16_t* className, const char16_t* title, uint32_t style, int32_t x, int32_t y,
                          int32_t width, int32_t height) {
    RegisteredClass* c = FindClass(className);
    if (!c || width < 0 || height < 0) return nullptr;
    auto window = std::make_unique<WindowObject>();
    window->uClassAtom = c->uAtom;
    window->pfnProcedure = c->pfnProcedure;
    window->uStyle = style;
    if (title) window->Title = title;
    IWindowBackend& backend = WindowBackend();
    WindowRect outer{x, y, x + width, y + height};
    WindowRect client = Narrow(outer, backend.GetFrameMargins(nullptr, style));
    // The backend already receives the final handle, because moving the unique_ptr into the list
    // later does not move the object. On failure the object is freed here and was never listed.
    if (!backend.CreateNativeWindow(window.get(), window->Title, style, client)) return nullptr;
    if (!c->IconPixels.empty())
        backend.SetIcon(window.get(), WindowIcon{c->iIconWidth, c->iIconHeight, c->IconPixels.data()});
    State().Windows.push_back(std::move(window));
    return State().Windows.back().get();
}

bool DestroyWindow(WindowHandle window) {
    if (!IsLive(window)) return false;
    // WM_DESTROY goes out while the window is still live, since SendMessage ignores dead ones. The
    // flag is set before the call, so a procedure that calls DestroyWindow again does not get a
    // second message. After WM_CLOSE the flag is already set and this step is skipped.
    if (!window->bDestroySent) {
        window->bDestroySent = true;
        SendMessage(window, WM_DESTROY, 0, 0);
    }
    window->bDestroyed = true;
    WindowBackend().DestroyNativeWindow(window);
    auto& q = State().Queue;
    // Messages still waiting for the window are removed, and those for other windows or for none
    // stay.
    q.erase(std::remove_if(q.begin(), q.end(), [&](const WindowMessage& m) { return m.hWnd == window; }), q.end());
    return true;
}

bool IsWindow(WindowHandle window) { return IsLive(window); }

bool ShowWindow(WindowHandle window, bool show) {
    if (!IsLive(window)) return false;
    WindowBackend().ShowNativeWindow(window, show);
    return true;
}

bool SetWindowPos(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!IsLive(window) || width < 0 || height < 0) return false;
    IWindowBackend& backend = WindowBackend();
    WindowRect outer{x, y, x + width, y + height};
    // Takes the outer rectangle and uses this window's own margins, so GetWindowRect gives the
    // same rectangle back if the window manager honours the request.
    backend.SetClientRect(window, Narrow(outer, backend.GetFrameMargins(window, window->uStyle)));
    return true;
}

bool GetWindowRect(WindowHandle window, WindowRect& rect) {
    if (!IsLive(window)) return false;
    IWindowBackend& backend = WindowBackend();
    rect = Widen(backend.GetClientRect(window), backend.GetFrameMargins(window, window->uStyle));
    return true;
}

uint32_t GetWindowStyle(WindowHandle window) { return IsLive(window) ? window->uStyle : 0; }

bool GetCaptionFrameOffset(WindowHandle window, int32_t& x, int32_t& y) {
    x = y = 0;
    if (!IsLive(window)) return false;
    // Asks for the margins as if the window had a caption and were no popup, whatever its real
    // style is. On failure x and y stay 0.
    WindowRect margins = WindowBackend().GetFrameMargins(window, (window->uStyle & ~WS_POPUP) | WS_CAPTION);
    x = margins.iLeft;
    y = margins.iTop;
    return true;
}

void* GetNativeWindow(WindowHandle window) { return IsLive(window) ? WindowBackend().NativeWindow(window) : nullptr; }

// ---------------------------------------------------------------- messages

void PumpWindowEvents() {
    WindowState& s = State();
    s.Events.clear();
    WindowBackend().PollEvents(s.Events);
    for (WindowEvent& e : s.Injected) {
        // An injected event without a window goes to the oldest live one. If there is none, the
        // listeners still see it, but TranslateEvent drops it.
        if (!e.hWnd) {
            for (const auto& w : s.Windows)
                if (!w->bDestroyed) {
                    e.hWnd = w.get();
                    break;
                }
        }
        s.Events.push_back(e);
    }
    // Cleared before the listeners run, so an event that a listener injects waits for the next
    // pump and cannot keep this one going.
    s.Injected.clear();
    if (s.Events.empty()) return;
    // Listeners may add or remove listeners; walk a copy.
    std::vector<WindowEvent> events;
    // The events move into a local vector because a listener may pump again, which clears and
    // refills s.Events. The emptied vector is swapped back at the end so that its memory is
    // reused.
    events.swap(s.Events);
    for (const WindowEvent& e : events) {
        std::vector<Listener> listeners = s.Listeners;
        for (const Listener& l : listeners) l.pfnListener(l.pContext, e);
        TranslateEvent(e);
    }
    events.clear();
    s.Events.swap(events);
}

void InjectWindowEvent(const WindowEvent& event) { State().Injected.push_back(event); }

// Takes the message out of the queue and does not wait; false means that nothing was there and
// message is unchanged.
bool PeekMessage(WindowMessage& message) {
    PumpWindowEvents();
    WindowState& s = State();
    if (!s.Queue.empty()) {
        message = s.Queue.front();
        s.Queue.pop_front();
    } else if (s.bQuitPending) {
        // WM_QUIT appears once the queue is empty, so everything posted before it is handled
        // first. The flag is cleared, so it is delivered once per request.
        s.bQuitPending = false;
        message = WindowMessage{};
        message.uMessage = WM_QUIT;
        // Widened with its sign, so exit code -1 is read back as -1 when wParam is cast to a
        // signed type.
        message.wParam = (uint64_t)(int64_t)s.iQuitCode;
    } else {
        return false;
    }
    // Time and cursor are those of the moment the message is taken, not of the event behind it.
    message.uTime = TimeMilliseconds();
    GetCursorPos(message.iCursorX, message.iCursorY);
    return true;
}

// Supplies control characters for keys, while printable text arrives separately as Text events.
// The result is false when no character was made.
bool TranslateMessage(const WindowMessage& message) {
    if (message.uMessage != WM_KEYDOWN && message.uMessage != WM_SYSKEYDOWN) return false;
    uint32_t vk = (uint32_t)message.wParam;
    bool control = (message.lParam & c_lKeyControlDown) != 0;
    bool alt = (message.lParam & c_lKeyAltDown) != 0;
    char16_t c = 0;
    switch (vk) {
    case VK_BACK: c = control ? 0x7F : 0x08; break;
    case VK_TAB: c = 0x09; break;
    case VK_RETURN: c = control ? 0x0A : 0x0D; break;
    case VK_ESCAPE: c = 0x1B; break;
    default:
        // Ctrl with a letter gives its position in the alphabet: for Ctrl+C, 'C' - 'A' + 1 = 3.
        // With Alt held nothing is made, since layouts may use that combination to type.
        if (control && !alt && vk >= 'A' && vk <= 'Z') c = (char16_t)(vk - 'A' + 1);
        break;
    }
    if (!c) return false;
    // Built by hand and not sent through Post, because it must go to the front. The queue limit
    // does not apply to it.
    WindowMessage m;
    m.hWnd = message.hWnd;
    m.uMessage = message.uMessage == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    m.wParam = c;
    m.lParam = message.lParam & 0xFFFFFFFFLL;
    // The character comes next, ahead of anything already waiting.
    State().Queue.push_front(m);
    return true;
}

int64_t SendMessage(WindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam) {
    // Calls the procedure directly and returns its result, bypassing the queue. A dead window
    // gives 0, the same as a procedure that returns 0.
    if (!IsLive(window)) return 0;
    return window->pfnProcedure(window, message, wParam, lParam);
}

int64_t DispatchMessage(const WindowMessage& message) {
    WindowHandle window = message.hWnd;
    if (!IsLive(window)) return 0;
    // Each mouse move first gives the procedure a chance to set the cursor, with the hit area in
    // the low word and the mouse message in the high word of lParam.
    if (message.uMessage == WM_MOUSEMOVE) SendMessage(window, WM_SETCURSOR, 0, HTCLIENT | (WM_MOUSEMOVE << 16));
    bool applied = message.uMessage == WM_SYSCOMMAND && (message.lParam & c_lCommandAlreadyApplied);
    WindowState& s = State();
    // A procedure may dispatch messages of its own while it runs. Saving and restoring the flag
    // keeps an inner command from answering for the outer one.
    bool outer = s.bAppliedCommandPassedOn;
    s.bAppliedCommandPassedOn = false;
    int64_t result = SendMessage(window, message.uMessage, message.wParam, message.lParam);
    // DefWindowProc raises the flag when the command reaches it. If it stays down, the procedure
    // refused the change and the backend is told to undo it, unless the procedure destroyed the
    // window meanwhile.
    if (applied && !s.bAppliedCommandPassedOn && IsLive(window))
        WindowBackend().RevertSystemCommand(window, (uint32_t)message.wParam & 0xFFF0);
    s.bAppliedCommandPassedOn = outer;
    return result;
}

int64_t DefWindowProc(WindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam) {
    if (!IsLive(window)) return 0;
    switch (message) {
    case WM_SYSKEYDOWN:
        // Alt+F4 becomes a close command, sent through the procedure so that the program can
        // refuse it there.
        if (wParam == VK_F4 && (lParam & c_lKeyAltDown)) SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSKEYUP:
        if (lParam & c_lKeyOpensMenu) SendMessage(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    case WM_SYSCHAR: SendMessage(window, WM_SYSCOMMAND, SC_KEYMENU, wParam); return 0;
    case WM_SYSCOMMAND: {
        // Windows keeps the low four bits of a system command for its own use, so they are masked
        // off: 0xF012 becomes 0xF010.
        uint32_t command = (uint32_t)wParam & 0xFFF0;
        if (lParam & c_lCommandAlreadyApplied) {
            // The change is already on screen, so nothing is applied again. The flag tells
            // DispatchMessage that the program accepted it.
            State().bAppliedCommandPassedOn = true;
            return 0;
        }
        WindowBackend().ApplySystemCommand(window, command);
        if (command == SC_CLOSE) SendMessage(window, WM_CLOSE, 0, 0);
        return 0;
    }
    case WM_CLOSE:
        // The window goes away for the user at once; its native window is kept
        // until DestroyWindow so whatever draws into it can still finish.
        WindowBackend().ShowNativeWindow(window, false);
        // A second WM_CLOSE hides the window again but sends no second WM_DESTROY. The handle
        // stays live until DestroyWindow.
        if (!window->bDestroySent) {
            window->bDestroySent = true;
            SendMessage(window, WM_DESTROY, 0, 0);
        }
        return 0;
    default: return 0;
    }
}

bool PostMessage(WindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam) {
    // A null window is allowed: the message is queued and PeekMessage returns it, but
    // DispatchMessage delivers it to nobody.
    if (window && !IsLive(window)) return false;
    // Checked here as well as in Enqueue, which drops silently, so that the caller learns of the
    // failure.
    if (State().Queue.size() >= c_uMaxQueuedMessages) return false;
    Post(window, message, wParam, lParam);
    return true;
}

void DiscardQueuedMessages() {
    WindowState& s = State();
    s.Queue.clear();
    s.bQuitPending = false;
    s.iQuitCode = 0;
}

void PostQuitMessage(int32_t exitCode) {
    // Sets a flag and does not queue anything, so it works even when the queue is full. A second
    // call before delivery replaces the exit code.
    State().bQuitPending = true;
    State().iQuitCode = exitCode;
}

// Does not pump, and a pending quit is not counted.
int QueuedMessageCount() { return (int)State().Queue.size(); }

WindowHandle GetFocus() {
    IWindowBackend& backend = WindowBackend();
    for (const auto& w : State().Windows)
        if (!w->bDestroyed && backend.HasFocus(w.get())) return w.get();
    return nullptr;
}

bool GetCursorPos(int32_t& x, int32_t& y) {
    // The zeros remain when the backend cannot tell the position.
    x = y = 0;
    return WindowBackend().GetCursorPos(x, y);
}

bool SetCursorPos(int32_t x, int32_t y) {
    WindowBackend().SetCursorPos(x, y);
    return true;
}

void ShowSystemCursor(bool show) { WindowBackend().ShowSystemCursor(show); }

// ---------------------------------------------------------------- version

bool GetVersionInfo(OSVersionInfo& info) {
    // The caller must fill in the size first. It is checked before the structure is cleared and
    // then written back.
    if (info.dwOSVersionInfoSize != sizeof(OSVersionInfo)) return false;
    std::memset(&info, 0, sizeof info);
    info.dwOSVersionInfoSize = sizeof(OSVersionInfo);
    struct utsname name;
    if (uname(&name) == 0) {
        std::string text = std::string(name.sysname) + " " + name.release;
        // Copies at most one byte less than the buffer holds. The rest was zeroed above, so a long
        // text is cut off but still ends properly.
        std::strncpy(info.szCSDVersion, text.c_str(), sizeof info.szCSDVersion - 1);
    }
    return true;
}

} // namespace Platform
