#pragma once
// Our layer in place of the polled keyboard, mouse and joystick interface the
// engine was written against: an input system creates devices; a device gets a
// data format and a cooperative level on a window, is acquired, and hands out
// its immediate state on request. A foreground device loses its acquisition
// when its window loses the focus and cannot be acquired again until the
// window has it back.
//
// The keyboard state is 256 bytes indexed by the classic keyboard scan codes
// (the DIK_ numbering: 0x1E is A, 0xC8 the Up arrow); the mouse state is
// relative x, y and wheel (120 per notch, positive away from the user) and 8
// button bytes; bit 7 of a byte means down. The state is fed by the window
// layer's events as they are pumped, so it never waits on the message queue.
//
// Main thread only.
#include <cstdint>
#include <vector>

#include "Platform/Window/Window.h"

namespace Platform {

struct WindowEvent;

using InputResult = uint32_t;
inline constexpr InputResult INPUT_OK = 0;
inline constexpr InputResult INPUT_FALSE = 1; // succeeded, nothing to do (already acquired, ...)
inline constexpr InputResult INPUTERR_GENERIC = 0x80004005;
inline constexpr InputResult INPUTERR_OTHERAPPHASPRIO = 0x80070005;
inline constexpr InputResult INPUTERR_NOTACQUIRED = 0x8007000C;
inline constexpr InputResult INPUTERR_OUTOFMEMORY = 0x8007000E;
inline constexpr InputResult INPUTERR_NOTINITIALIZED = 0x80070015;
inline constexpr InputResult INPUTERR_INPUTLOST = 0x8007001E;
inline constexpr InputResult INPUTERR_INVALIDPARAM = 0x80070057;
inline constexpr InputResult INPUTERR_ACQUIRED = 0x800700AA;
inline constexpr InputResult INPUTERR_OLDVERSION = 0x8007047E;
inline constexpr InputResult INPUTERR_BETAVERSION = 0x80070481;
inline constexpr InputResult INPUTERR_DEVICENOTREG = 0x80040154;
inline bool InputFailed(InputResult r) { return (r & 0x80000000u) != 0; }

// Cooperative-level flags.
inline constexpr uint32_t INPUT_EXCLUSIVE = 0x01;
inline constexpr uint32_t INPUT_NONEXCLUSIVE = 0x02;
inline constexpr uint32_t INPUT_FOREGROUND = 0x04;
inline constexpr uint32_t INPUT_BACKGROUND = 0x08;
inline constexpr uint32_t INPUT_NOWINKEY = 0x10;

enum class InputDeviceKind : uint8_t { Keyboard, Mouse, Joystick };

inline constexpr uint32_t c_uKeyboardStateSize = 256;

struct MouseState2 {
    int32_t lX, lY, lZ;
    uint8_t rgbButtons[8]; // 0 left, 1 right, 2 middle, 3 and 4 the side buttons
};
static_assert(sizeof(MouseState2) == 20);

struct JoystickState {
    int32_t lX, lY, lZ;
    int32_t lRx, lRy, lRz;
    int32_t rglSlider[2];
    uint32_t rgdwPOV[4];
    uint8_t rgbButtons[32];
};
static_assert(sizeof(JoystickState) == 80);

class InputSystem;

class InputDevice {
public:
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    InputDeviceKind Kind() const { return m_eKind; }
    // The format must be the device's own kind.
    InputResult SetDataFormat(InputDeviceKind format);
    // Exactly one of EXCLUSIVE / NONEXCLUSIVE and one of FOREGROUND /
    // BACKGROUND; only while unacquired; the window must exist.
    InputResult SetCooperativeLevel(WindowHandle window, uint32_t flags);
    InputResult Acquire();
    InputResult Unacquire();
    InputResult Poll();
    // size must be the format's: 256, sizeof(MouseState2) or sizeof(JoystickState).
    // The mouse's motion is what happened since the previous read.
    InputResult GetDeviceState(uint32_t size, void* data);
    void Release();

    bool IsAcquired() const { return m_bAcquired; }
    bool IsExclusive() const { return (m_uCooperation & INPUT_EXCLUSIVE) != 0; }

private:
    friend class InputSystem;
    InputDevice(InputSystem* system, InputDeviceKind kind) : m_pSystem(system), m_eKind(kind) {}
    ~InputDevice() = default;
    void LoseAcquisition();

    InputSystem* m_pSystem;
    InputDeviceKind m_eKind;
    bool m_bFormatSet = false;
    WindowHandle m_hWindow = nullptr;
    uint32_t m_uCooperation = 0;
    bool m_bAcquired = false;
    bool m_bLost = false; // acquisition taken away since the last read
    int32_t m_iMotionX = 0, m_iMotionY = 0, m_iMotionZ = 0;
};

class InputSystem {
public:
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The backend's result when it cannot start.
    static InputResult Create(InputSystem** out);
    // INPUT_OK with *out null when no such device is attached.
    InputResult CreateDevice(InputDeviceKind kind, InputDevice** out);
    // Devices still open stop working (every call answers NOTINITIALIZED).
    void Release();

private:
    friend class InputDevice;
    InputSystem();
    ~InputSystem();
    static void OnWindowEvent(void* context, const WindowEvent& event);
    void Handle(const WindowEvent& event);
    void Forget(InputDevice* device);

    std::vector<InputDevice*> m_Devices;
    uint8_t m_Keys[c_uKeyboardStateSize] = {};
    uint8_t m_Buttons[8] = {};
};

// The classic keyboard scan code of an SDL scan code; 0 for keys that have none.
uint8_t KeyboardScanCodeFromSdl(int32_t sdlScanCode);

class IInputBackend {
public:
    virtual ~IInputBackend() = default;
    virtual InputResult Initialise() = 0;
    virtual void Shutdown() = 0;
    virtual bool IsAttached(InputDeviceKind kind) = 0;
    // An error makes CreateDevice fail with it.
    virtual InputResult CreateDevice(InputDeviceKind kind) = 0;
    // An exclusive mouse keeps the cursor to itself while acquired.
    virtual void SetMouseCaptured(WindowHandle window, bool captured) = 0;
    // False when no joystick state can be read.
    virtual bool ReadJoystick(JoystickState& state) = 0;
};

// Pointer input for a harness that drives the client without a mouse, on
// any backend: positions on the device's own scale and button changes. The
// next read of an acquired mouse delivers them, added to what the backend
// reported: the motion from the position it delivered last, and one change
// per button, so a press and release given at once read down once and up at
// the read after. Buttons 0 left, 1 right, 2 middle, as in the state. (An
// injected wheel event reaches the device as it is.)
void ScriptMouseReset(); // position 0, nothing held or pending
void ScriptMousePosition(int32_t x, int32_t y);
void ScriptMouseButton(uint32_t button, bool down);

// SDL unless one was injected (not owned; null goes back to SDL). Switch only
// while no input system exists.
IInputBackend& InputBackend();
void SetInputBackend(IInputBackend* backend);

} // namespace Platform
