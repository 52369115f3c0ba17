#pragma once
// Which key or mouse button drives each of the twelve controls of a match,
// and the mouse sensitivity; kept in "Player.set" under the controls' names.
#include <cstdint>

// One frame of a user's devices: the engine's keyboard and mouse, or a peer's
// as the headless runner plays it.
struct SControlInput {
    const uint8_t* pKeys = nullptr; // 256 bytes by scan code, bit 7 down
    const uint8_t* pButtons = nullptr; // 8 bytes, bit 7 down
    int32_t iMouseX = 0, iMouseY = 0; // raw movement of the frame
    int32_t iWheelDelta = 0; // 120 per notch

    // The engine's state of this frame.
    static SControlInput FromEngine();
    bool IsKeyDown(uint32_t key) const { return pKeys && key < 256 && (pKeys[key] & 0x80); }
    bool IsButtonDown(uint32_t button) const { return pButtons && button < 8 && (pButtons[button] & 0x80); }
};

class CKeyBindings {
public:
    enum EControl : int32_t {
        eControl_MoveForward,
        eControl_MoveBackward,
        eControl_StrafeLeft,
        eControl_StrafeRight,
        eControl_Action1,
        eControl_Action2,
        eControl_Action3,
        eControl_MoveTo,
        eControl_Sprint,
        eControl_RequestPass,
        eControl_ChatText,
        eControl_TeamChatText,
        eControl_Count
    };
    static constexpr uint8_t c_ucNone = 0xFF;
    static constexpr int32_t c_iNumMouseButtons = 8;
    // The key-icon strips: 64 units per icon, the mouse buttons' after the
    // 256 keys'.
    static constexpr int32_t c_iIconStride = 64;
    static constexpr int32_t c_iKeyIconBase = 0;
    static constexpr int32_t c_iMouseButtonIconBase = 256 * c_iIconStride;

    // The control's name in the settings file ("Sprint"); null out of range.
    static const char* ControlName(int32_t control);

    // A bound mouse button wins over the key.
    bool IsControlDown(int32_t control) const;
    bool IsControlDown(int32_t control, const SControlInput& input) const;
    // The code leaves every control that held it, then goes to this one; a
    // control of -1 (or out of range) is ignored.
    void BindKey(int32_t control, uint8_t key);
    void BindMouseButton(int32_t control, uint8_t button);
    void SetDefaultKeys();
    void SetDefaultMouseButtons();
    // Also switches the wheel's camera zoom off.
    void SetDefaultSensitivity();
    int32_t GetControlIconOffset(int32_t control) const;

    uint8_t Key(int32_t control) const;
    // c_ucNone when unbound, or when the stored button lies outside the 8
    // buttons of the mouse state (a settings file may hold anything).
    uint8_t MouseButton(int32_t control) const;
    // Every default.
    void Reset();

    // The settings file reads and writes these directly.
    uint8_t m_aucKeys[eControl_Count] = {0x11, 0x1F, 0x1E, 0x20, 0xFF, 0xFF, 0xFF, 0x10, 0x39, 0x12, 0x14, 0x15};
    uint8_t m_aucMouseButtons[eControl_Count] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 1, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    int32_t m_iHorizMouseSensitivity = 50;
    int32_t m_iVertMouseSensitivity = 50;
    bool m_bIsMouseWheelCameraZoomEnabled = false;
};

extern CKeyBindings KeyBindings;
