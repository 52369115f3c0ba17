#pragma once
// The engine's one input object: the keyboard and mouse (and a joystick, which
// the program never creates) read once per loop iteration into plain state
// arrays that the whole program queries, and the display names of every key
// and mouse button for the key-binding screens.
//
// The key state is indexed by the classic keyboard scan codes (0x1E is A, 0x2A
// Left Shift, 0xC8 the Up arrow); a byte with bit 7 set is down. A device that
// lost its window's focus is acquired again by the next update and read from
// the one after.
//
// Main thread only.
#include <cstdint>

#include "Platform/Input/Input.h"

struct QvInputSystem {
    static constexpr int c_iNameSize = 32; // UTF-16 units, terminator included
    static constexpr int c_iKeyNames = 256;
    static constexpr int c_iMouseButtonNames = 8;
    static constexpr int c_iJoystickButtonNames = 12;

    Platform::InputSystem* m_pDirectInput;
    Platform::InputDevice* m_pKeyboard;
    Platform::InputDevice* m_pMouse;
    Platform::InputDevice* m_pJoystick;
    uint8_t m_KeyState[256];
    Platform::MouseState2 m_MouseState;
    Platform::JoystickState m_JoystickState;
    // Entry k is the name of key code k (mouse button k, joystick button k).
    // They live from the device's creation to its release.
    char16_t (*m_pKeyNames)[c_iNameSize];
    char16_t (*m_pMouseButtonNames)[c_iNameSize];
    char16_t (*m_pJoystickButtonNames)[c_iNameSize];

    constexpr QvInputSystem();

    bool InitSystem();
    bool CreateKeyboardDevice();
    bool CreateMouseDevice();
    bool CreateJoystickDevice();
    bool SetIsKeyboardExclusive(bool exclusive);
    bool SetIsMouseExclusive(bool exclusive);
    bool SetIsJoystickExclusive(bool exclusive);
    void UpdateKeyboardState();
    void UpdateMouseState();
    void UpdateJoystickState();

    bool IsKeyDown(uint32_t keyCode) const;
    bool IsMouseButtonDown(uint32_t button) const;
    bool IsJoystickButtonDown(uint32_t button) const;
    // Lowest key code down; 0 when none.
    uint32_t GetFirstKeyDown() const;
    // Lowest button down; -1 when none.
    int32_t GetFirstMouseButtonDown() const;
    int32_t GetFirstJoystickButtonDown() const;
    bool IsAnyKeyDown() const { return GetFirstKeyDown() != 0; }
    bool IsAnyMouseButtonDown() const { return GetFirstMouseButtonDown() >= 0; }
    bool IsAnyJoystickButtonDown() const { return GetFirstJoystickButtonDown() >= 0; }

    // Copy at most 32 units of the text into the entry (terminated within them).
    void SetKeyName(uint32_t index, const char16_t* text);
    void SetMouseButtonName(uint32_t index, const char16_t* text);
    void SetJoystickButtonName(uint32_t index, const char16_t* text);

    // -1 .. 1, right and up positive; 0 without a joystick.
    float JoystickXPosition() const;
    float JoystickYPosition() const;
    // The second stick's axes as JoystickType chooses them.
    float JoystickXPosition2() const;
    float JoystickYPosition2() const;
    // Hat 0 in degrees; -1 without a joystick or when centred.
    float JoystickPOV() const;

    void ReleaseKeyboardDevice();
    void ReleaseMouseDevice();
    void ReleaseJoystickDevice();
    void ReleaseSystem();
};

extern QvInputSystem QvInput;

// ---------------------------------------------------------------------------

constexpr QvInputSystem::QvInputSystem()
    : m_pDirectInput(nullptr), m_pKeyboard(nullptr), m_pMouse(nullptr), m_pJoystick(nullptr), m_KeyState{},
      m_MouseState{}, m_JoystickState{}, m_pKeyNames(nullptr), m_pMouseButtonNames(nullptr),
      m_pJoystickButtonNames(nullptr) {
    // The axes rest at their centre.
    m_JoystickState.lX = m_JoystickState.lY = m_JoystickState.lZ = m_JoystickState.lRz = 32768;
    m_JoystickState.rglSlider[0] = 32768;
}
