#pragma once
// The user of a GUI test, a frame at a time: the script's pointer, buttons,
// wheel, key, characters and focus injected into the null window, then the
// window and input pumped, QvGUI.BeginFrame run and the current mouse
// updated. Any graphics backend: the window and input ones are the null
// ones the test installs.
#include <cstdint>

#include "Platform/Window/NullWindowBackend.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvInput/QvInput.h"
#include "QvSystem/QvWindows/QvWindows.h"

namespace GuiTest {

// One frame of the user. Unset parts leave things as they were: the cursor
// where it is, the buttons as they are held, the focus as it is.
struct Input {
    float x = -1.0f, y = -1.0f; // client position of the cursor; negative: no move
    int32_t dx = 0, dy = 0; // relative motion with the move
    int32_t buttons = -1; // bit b: button b held (0 left, 1 right, 2 middle); -1 unchanged
    int32_t wheel = 0; // notches, up positive
    int32_t scanCode = 0; // a key pressed (and released) this frame
    const char* text = nullptr; // characters typed this frame
    int32_t focus = -1; // 1 gained, 0 lost
};

class ScriptedUser {
public:
    explicit ScriptedUser(Platform::NullWindowBackend& window) : m_Window(window) {}

    void Play(const Input& in) {
        if (in.focus >= 0) m_Window.InjectFocus(in.focus == 1);
        if (in.x >= 0.0f || in.dx || in.dy) {
            const float x = in.x >= 0.0f ? in.x : m_fCursorX, y = in.y >= 0.0f ? in.y : m_fCursorY;
            m_fCursorX = x, m_fCursorY = y;
            m_Window.InjectMouseMove((int32_t)x, (int32_t)y, in.dx, in.dy);
        }
        if (in.buttons >= 0) {
            constexpr int32_t c_aWindowButton[3] = {1, 3, 2}; // the window numbers left, middle, right
            for (int b = 0; b < 3; ++b) {
                const bool down = (in.buttons >> b) & 1;
                if (down != (bool)((m_iButtons >> b) & 1)) m_Window.InjectButton(c_aWindowButton[b], down);
            }
            m_iButtons = in.buttons;
        }
        if (in.wheel) m_Window.InjectWheel(in.wheel);
        if (in.scanCode) {
            m_Window.InjectKeyDown(in.scanCode);
            m_Window.InjectKeyUp(in.scanCode);
        }
        if (in.text) m_Window.InjectText(in.text);
        QvWindows.ProcessMessages();
        QvInput.UpdateMouseState();
        QvInput.UpdateKeyboardState();
        QvGUI.BeginFrame(QvWindows.TakeLastKey(), QvWindows.TakeLastCharacter());
        if (QvGUI.m_pMouse) QvGUI.m_pMouse->Update();
    }

private:
    Platform::NullWindowBackend& m_Window;
    float m_fCursorX = 0.0f, m_fCursorY = 0.0f;
    int32_t m_iButtons = 0;
};

} // namespace GuiTest
