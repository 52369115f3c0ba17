/*
 * Turns window events into immediate device state and hands it out under acquisition rules. An
 * InputSystem listens to the window layer and keeps one key table and one button table for all its
 * devices, while each mouse device gathers its own motion. A device has to be given its data
 * format before Acquire and be acquired before GetDeviceState yields anything. Scripted mouse
 * input lives in a single global and is merged in when a mouse is read. The backend is asked only
 * about devices, mouse capture and the joystick.
 */
#include "Platform/Input/Input.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <new>

#include "Platform/Input/SdlInputBackend.h"
#include "Platform/Window/WindowEvent.h"

namespace Platform {

namespace {

IInputBackend* g_pBackend = nullptr;

// The exact size a read has to pass: 256, 20 or 80 bytes. GetDeviceState compares for equality, so
// a larger buffer is refused too.
uint32_t FormatSize(InputDeviceKind kind) {
    switch (kind) {
    case InputDeviceKind::Keyboard: return c_uKeyboardStateSize;
    case InputDeviceKind::Mouse: return sizeof(MouseState2);
    case InputDeviceKind::Joystick: return sizeof(JoystickState);
    }
    return 0;
}

// SDL numbers the right button 3 and the middle 2; the state has them the other way round.
int ButtonIndex(int32_t sdlButton) {
    // Buttons from 4 up only shift down by one (4 gives 3, 8 gives 7); the rest give -1, which
    // Handle ignores.
    switch (sdlButton) {
    case 1: return 0;
    case 2: return 2;
    case 3: return 1;
    default: return sdlButton >= 4 && sdlButton <= 8 ? sdlButton - 1 : -1;
    }
}

// What the script asked for that no mouse read has delivered yet.
struct SScriptedMouse {
    int32_t iX = 0, iY = 0; // asked for
    int32_t iDeliveredX = 0, iDeliveredY = 0;
    // Changes wait here in order, and each read takes at most one per button; held keeps the last
    // one taken, so a scripted press lasts over later reads.
    std::deque<bool> changes[8];
    uint8_t held[8] = {};
};
// Shared by all mouse devices: whichever is read first takes the pending motion and changes.
SScriptedMouse g_Scripted;

// Adds the distance since the last delivery, not the position: asked for x 10 and then x 25, two
// reads report 10 and 15. Buttons are OR-ed in, so a scripted release cannot lift a button that
// the window events report as down.
void DeliverScripted(MouseState2& state) {
    SScriptedMouse& s = g_Scripted;
    state.lX += s.iX - s.iDeliveredX;
    state.lY += s.iY - s.iDeliveredY;
    s.iDeliveredX = s.iX;
    s.iDeliveredY = s.iY;
    for (int b = 0; b < 8; ++b) {
        if (!s.changes[b].empty()) {
            s.held[b] = s.changes[b].front() ? 0x80 : 0;
            s.changes[b].pop_front();
        }
        state.rgbButtons[b] |= s.held[b];
    }
}

} // namespace

// The delivered position returns to 0 as well, so the next scripted position counts as motion from
// the origin.
void ScriptMouseReset() { g_Scripted = SScriptedMouse{}; }

void ScriptMousePosition(int32_t x, int32_t y) {
    g_Scripted.iX = x;
    g_Scripted.iY = y;
}

void ScriptMouseButton(uint32_t button, bool down) {
    if (button < 8) g_Scripted.changes[button].push_back(down);
}

IInputBackend& InputBackend() { return g_pBackend ? *g_pBackend : SdlInputBackend::Instance(); }
void SetInputBackend(IInputBackend* backend) { g_pBackend = backend; }

// ------------------------------------------------------------------ device

InputResult InputDevice::SetDataFormat(InputDeviceKind format) {
    if (!m_pSystem) return INPUTERR_NOTINITIALIZED;
    if (m_bAcquired) return INPUTERR_ACQUIRED;
    if (format != m_eKind) return INPUTERR_INVALIDPARAM;
    m_bFormatSet = true;
    return INPUT_OK;
}

// Checks everything before storing anything, so a refused call leaves the earlier window and flags
// in force. For a keyboard, 0x16 (NONEXCLUSIVE, FOREGROUND, NOWINKEY) passes; 0x07 fails because
// it names both exclusive modes.
InputResult InputDevice::SetCooperativeLevel(WindowHandle window, uint32_t flags) {
    if (!m_pSystem) return INPUTERR_NOTINITIALIZED;
    if (m_bAcquired) return INPUTERR_ACQUIRED;
    bool exclusive = flags & INPUT_EXCLUSIVE, nonExclusive = flags & INPUT_NONEXCLUSIVE;
    bool foreground = flags & INPUT_FOREGROUND, background = flags & INPUT_BACKGROUND;
    if (exclusive == nonExclusive || foreground == background) return INPUTERR_INVALIDPARAM;
    if ((flags & INPUT_NOWINKEY) && (m_eKind != InputDeviceKind::Keyboard || !foreground)) return INPUTERR_INVALIDPARAM;
    if (flags & ~(INPUT_EXCLUSIVE | INPUT_NONEXCLUSIVE | INPUT_FOREGROUND | INPUT_BACKGROUND | INPUT_NOWINKEY))
        return INPUTERR_INVALIDPARAM;
    if (!IsWindow(window)) return INPUTERR_INVALIDPARAM;
    m_hWindow = window;
    m_uCooperation = flags;
    return INPUT_OK;
}

InputResult InputDevice::Acquire() {
    if (!m_pSystem) return INPUTERR_NOTINITIALIZED;
    if (!m_bFormatSet) return INPUTERR_INVALIDPARAM;
    if (m_bAcquired) return INPUT_FALSE;
    if (m_hWindow && !IsWindow(m_hWindow)) return INPUTERR_OTHERAPPHASPRIO;
    // A foreground device can only be acquired while its own window has the focus; callers have to
    // try again once it is back.
    if ((m_uCooperation & INPUT_FOREGROUND) && GetFocus() != m_hWindow) return INPUTERR_OTHERAPPHASPRIO;
    m_bAcquired = true;
    m_bLost = false;
    // Motion left unread from an earlier acquisition must not show up as a jump in the first read.
    m_iMotionX = m_iMotionY = m_iMotionZ = 0;
    if (m_eKind == InputDeviceKind::Mouse && IsExclusive()) InputBackend().SetMouseCaptured(m_hWindow, true);
    return INPUT_OK;
}

InputResult InputDevice::Unacquire() {
    if (!m_pSystem) return INPUTERR_NOTINITIALIZED;
    // Giving the device up on purpose drops a pending loss report, so the next read answers
    // NOTACQUIRED instead of INPUTLOST.
    m_bLost = false;
    if (!m_bAcquired) return INPUT_FALSE;
    m_bAcquired = false;
    if (m_eKind == InputDeviceKind::Mouse && IsExclusive()) InputBackend().SetMouseCaptured(m_hWindow, false);
    return INPUT_OK;
}

// Like Unacquire, but leaves m_bLost set so that the next valid read can tell the caller.
void InputDevice::LoseAcquisition() {
    if (!m_bAcquired) return;
    m_bAcquired = false;
    m_bLost = true;
    if (m_eKind == InputDeviceKind::Mouse && IsExclusive()) InputBackend().SetMouseCaptured(m_hWindow, false);
}

InputResult InputDevice::Poll() {
    if (!m_pSystem) return INPUTERR_NOTINITIALIZED;
    if (!m_bAcquired) return INPUTERR_NOTACQUIRED;
    return INPUT_FALSE; // nothing here needs polling: the state is always current
}

InputResult InputDevice::GetDeviceState(uint32_t size, void* data) {
    if (!m_pSystem) return INPUTERR_NOTINITIALIZED;
    // Bad arguments are turned away before the loss check, so such a call does not use up the one
    // INPUTLOST report.
    if (!data || !m_bFormatSet || size != FormatSize(m_eKind)) return INPUTERR_INVALIDPARAM;
    // The window can lose the focus without an event reaching us (destroyed, ...).
    if (m_bAcquired && (m_uCooperation & INPUT_FOREGROUND) && GetFocus() != m_hWindow) LoseAcquisition();
    // The loss is reported once; further reads answer NOTACQUIRED until Acquire succeeds.
    if (m_bLost) {
        m_bLost = false;
        return INPUTERR_INPUTLOST;
    }
    if (!m_bAcquired) return INPUTERR_NOTACQUIRED;
    switch (m_eKind) {
    case InputDeviceKind::Keyboard: std::memcpy(data, m_pSystem->m_Keys, c_uKeyboardStateSize); break;
    case InputDeviceKind::Mouse: {
        MouseState2 state{};
        state.lX = m_iMotionX;
        state.lY = m_iMotionY;
        state.lZ = m_iMotionZ;
        std::memcpy(state.rgbButtons, m_pSystem->m_Buttons, sizeof state.rgbButtons);
        DeliverScripted(state);
        // Reading consumes the motion but not the buttons, which stay down until an event or a
        // focus loss clears them.
        m_iMotionX = m_iMotionY = m_iMotionZ = 0;
        std::memcpy(data, &state, sizeof state);
        break;
    }
    case InputDeviceKind::Joystick: {
        JoystickState state{};
        // A failed joystick read leaves the device acquired and the caller's buffer untouched.
        if (!InputBackend().ReadJoystick(state)) return INPUTERR_INPUTLOST;
        std::memcpy(data, &state, sizeof state);
        break;
    }
    }
    return INPUT_OK;
}

// Deletes the device, so the pointer is dead afterwards. Forget has to come first, or the system's
// event loop would reach freed memory; with the system already released, only the deletion is
// left.
void InputDevice::Release() {
    if (m_pSystem) {
        Unacquire();
        m_pSystem->Forget(this);
    }
    delete this;
}

// ------------------------------------------------------------------ system

InputSystem::InputSystem() { AddWindowEventListener(&InputSystem::OnWindowEvent, this); }

InputSystem::~InputSystem() { RemoveWindowEventListener(&InputSystem::OnWindowEvent, this); }

InputResult InputSystem::Create(InputSystem** out) {
    if (!out) return INPUTERR_INVALIDPARAM;
    *out = nullptr;
    InputResult r = InputBackend().Initialise();
    if (InputFailed(r)) return r;
    InputSystem* system = new (std::nothrow) InputSystem();
    if (!system) {
        // Balances the Initialise above, since no system exists that could shut the backend down
        // later.
        InputBackend().Shutdown();
        return INPUTERR_OUTOFMEMORY;
    }
    *out = system;
    return INPUT_OK;
}

InputResult InputSystem::CreateDevice(InputDeviceKind kind, InputDevice** out) {
    if (!out) return INPUTERR_INVALIDPARAM;
    *out = nullptr;
    IInputBackend& backend = InputBackend();
    InputResult r = backend.CreateDevice(kind);
    if (InputFailed(r)) return r;
    if (!backend.IsAttached(kind)) return INPUT_OK;
    InputDevice* device = new (std::nothrow) InputDevice(this, kind);
    if (!device) return INPUTERR_OUTOFMEMORY;
    m_Devices.push_back(device);
    *out = device;
    return INPUT_OK;
}

void InputSystem::Forget(InputDevice* device) {
    m_Devices.erase(std::remove(m_Devices.begin(), m_Devices.end(), device), m_Devices.end());
}

void InputSystem::Release() {
    for (InputDevice* d : m_Devices) {
        // Unacquire has to run while m_pSystem is still set; with it null it returns early and an
        // exclusive mouse would stay captured. The devices are not deleted here: their holders
        // still have to release them.
        d->Unacquire();
        d->m_pSystem = nullptr;
    }
    m_Devices.clear();
    InputBackend().Shutdown();
    delete this;
}

void InputSystem::OnWindowEvent(void* context, const WindowEvent& event) {
    static_cast<InputSystem*>(context)->Handle(event);
}

void InputSystem::Handle(const WindowEvent& e) {
    switch (e.eType) {
    case WindowEventType::KeyDown:
    case WindowEventType::KeyUp:
        // Code 0 means the key has no classic code and is dropped, so m_Keys[0] is never set.
        if (uint8_t code = KeyboardScanCodeFromSdl(e.iScanCode))
            m_Keys[code] = e.eType == WindowEventType::KeyDown ? 0x80 : 0;
        return;
    case WindowEventType::ButtonDown:
    case WindowEventType::ButtonUp: {
        int index = ButtonIndex(e.iButton);
        if (index >= 0) m_Buttons[index] = e.eType == WindowEventType::ButtonDown ? 0x80 : 0;
        return;
    }
    case WindowEventType::MouseMove:
    case WindowEventType::Wheel:
        for (InputDevice* d : m_Devices) {
            if (d->m_eKind != InputDeviceKind::Mouse || !d->m_bAcquired) continue;
            // A device without a window takes motion from every window.
            if (d->m_hWindow && d->m_hWindow != e.hWnd) continue;
            if (e.eType == WindowEventType::MouseMove) {
                d->m_iMotionX += e.iDeltaX;
                d->m_iMotionY += e.iDeltaY;
            } else {
                // One notch counts 120, so a wheel delta of -2 adds -240.
                d->m_iMotionZ += e.iDeltaY * 120;
            }
        }
        return;
    case WindowEventType::FocusLost:
        // Nothing stays held while we cannot see it being let go.
        std::memset(m_Keys, 0, sizeof m_Keys);
        std::memset(m_Buttons, 0, sizeof m_Buttons);
        // Background devices stay acquired, but they too read all keys and buttons as up, because
        // the tables are shared.
        for (InputDevice* d : m_Devices)
            if ((d->m_uCooperation & INPUT_FOREGROUND) && d->m_hWindow == e.hWnd) d->LoseAcquisition();
        return;
    default: return;
    }
}

} // namespace Platform
