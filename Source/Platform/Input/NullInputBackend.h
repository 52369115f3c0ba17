#pragma once
// An input backend for tests: which devices exist, which calls fail, and a
// joystick whose state the test sets.
#include "Platform/Input/Input.h"

namespace Platform {

class NullInputBackend final : public IInputBackend {
public:
    InputResult m_uInitialiseResult = INPUT_OK;
    InputResult m_uCreateResult[3] = {INPUT_OK, INPUT_OK, INPUT_OK}; // by kind
    bool m_bAttached[3] = {true, true, false};                       // by kind
    JoystickState m_Joystick{};
    bool m_bMouseCaptured = false;
    int m_iInitialised = 0; // Initialise calls not yet matched by Shutdown

    InputResult Initialise() override;
    void Shutdown() override { --m_iInitialised; }
    bool IsAttached(InputDeviceKind kind) override { return m_bAttached[(int)kind]; }
    InputResult CreateDevice(InputDeviceKind kind) override { return m_uCreateResult[(int)kind]; }
    void SetMouseCaptured(WindowHandle, bool captured) override { m_bMouseCaptured = captured; }
    bool ReadJoystick(JoystickState& state) override;
};

} // namespace Platform
