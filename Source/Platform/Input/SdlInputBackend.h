#pragma once
// The input backend on SDL2: keyboard and mouse are always there (SDL reports
// them through the window's events); an exclusive mouse switches SDL to
// relative mode, which hides the cursor and keeps motion coming at the screen
// edge. No joystick is offered.
#include "Platform/Input/Input.h"

namespace Platform {

class SdlInputBackend final : public IInputBackend {
public:
    static SdlInputBackend& Instance();

    InputResult Initialise() override { return INPUT_OK; }
    void Shutdown() override;
    bool IsAttached(InputDeviceKind kind) override { return kind != InputDeviceKind::Joystick; }
    InputResult CreateDevice(InputDeviceKind) override { return INPUT_OK; }
    void SetMouseCaptured(WindowHandle window, bool captured) override;
    bool ReadJoystick(JoystickState&) override { return false; }

private:
    bool m_bCaptured = false;
};

} // namespace Platform
