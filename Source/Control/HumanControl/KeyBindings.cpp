/*
 * Answers whether a control of the match is held by trying its bound mouse button first and its
 * key second, against one frame of device state. That frame is either the engine's or one the
 * caller passes in. Binding and the defaults edit the same two code tables, and the icon offset
 * follows the same precedence, so the icon shown belongs to the input that is polled.
 */
#include "Control/HumanControl/KeyBindings.h"

#include "QvSystem/QvInput/QvInput.h"

CKeyBindings KeyBindings;

namespace {

constexpr const char* c_aszControlNames[CKeyBindings::eControl_Count] = {
    "MoveForward", "MoveBackward", "StrafeLeft", "StrafeRight", "Action1",  "Action2",
    "Action3",     "MoveTo",       "Sprint",     "RequestPass", "ChatText", "TeamChatText"};

bool IsControl(int32_t control) { return control >= 0 && control < CKeyBindings::eControl_Count; }

// The code leaves every control that holds it, then goes to the control.
void Bind(uint8_t* codes, int32_t control, uint8_t code) {
    if (!IsControl(control)) return;
    // Clearing before storing leaves the code on this control alone within its table. Binding
    // c_ucNone changes nothing in the loop and simply unbinds the control.
    for (int32_t c = 0; c < CKeyBindings::eControl_Count; ++c)
        if (codes[c] == code) codes[c] = CKeyBindings::c_ucNone;
    codes[control] = code;
}

} // namespace

SControlInput SControlInput::FromEngine() {
    SControlInput in;
    // The pointers refer to QvInput's own buffers; nothing is copied here.
    in.pKeys = QvInput.m_KeyState;
    in.pButtons = QvInput.m_MouseState.rgbButtons;
    in.iMouseX = QvInput.m_MouseState.lX;
    in.iMouseY = QvInput.m_MouseState.lY;
    in.iWheelDelta = QvInput.m_MouseState.lZ;
    return in;
}

const char* CKeyBindings::ControlName(int32_t control) {
    return IsControl(control) ? c_aszControlNames[control] : nullptr;
}

uint8_t CKeyBindings::Key(int32_t control) const { return IsControl(control) ? m_aucKeys[control] : c_ucNone; }

uint8_t CKeyBindings::MouseButton(int32_t control) const {
    if (!IsControl(control)) return c_ucNone;
    const uint8_t b = m_aucMouseButtons[control];
    return b < c_iNumMouseButtons ? b : c_ucNone;
}

bool CKeyBindings::IsControlDown(int32_t control) const { return IsControlDown(control, SControlInput::FromEngine()); }

bool CKeyBindings::IsControlDown(int32_t control, const SControlInput& input) const {
    if (!IsControl(control)) return false;
    const uint8_t button = MouseButton(control);
    // A valid button decides alone, even when it is up and the key is down. By default Action1 has
    // button 0 and is read from the mouse, while MoveForward has button 0xFF and falls through to
    // key 0x11.
    if (button != c_ucNone) return input.IsButtonDown(button);
    return input.IsKeyDown(m_aucKeys[control]);
}

void CKeyBindings::BindKey(int32_t control, uint8_t key) { Bind(m_aucKeys, control, key); }

void CKeyBindings::BindMouseButton(int32_t control, uint8_t button) { Bind(m_aucMouseButtons, control, button); }

void CKeyBindings::SetDefaultKeys() {
    // A fresh object carries the header's initialisers, so the defaults are written down in one
    // place only.
    const CKeyBindings defaults;
    for (int32_t c = 0; c < eControl_Count; ++c) m_aucKeys[c] = defaults.m_aucKeys[c];
}

void CKeyBindings::SetDefaultMouseButtons() {
    const CKeyBindings defaults;
    for (int32_t c = 0; c < eControl_Count; ++c) m_aucMouseButtons[c] = defaults.m_aucMouseButtons[c];
}

void CKeyBindings::SetDefaultSensitivity() {
    const CKeyBindings defaults;
    m_iHorizMouseSensitivity = defaults.m_iHorizMouseSensitivity;
    m_iVertMouseSensitivity = defaults.m_iVertMouseSensitivity;
    m_bIsMouseWheelCameraZoomEnabled = false;
}

int32_t CKeyBindings::GetControlIconOffset(int32_t control) const {
    const uint8_t button = MouseButton(control);
    // Button 2 gives 2 * 64 + 16384 = 16512; key 0x11 gives 17 * 64 = 1088.
    if (button != c_ucNone) return button * c_iIconStride + c_iMouseButtonIconBase;
    return Key(control) * c_iIconStride + c_iKeyIconBase;
}

void CKeyBindings::Reset() { *this = CKeyBindings(); }
