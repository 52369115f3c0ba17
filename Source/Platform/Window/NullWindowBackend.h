#pragma once
// A window backend with no display: windows are records, and tests play the
// user by injecting events, which the next pump delivers. The frame and the
// cursor are plain numbers the test can set. Modifier keys are tracked from the
// injected keys, so injecting Left Alt and then F4 is Alt+F4.
#include <string>
#include <vector>

#include "Platform/Window/WindowEvent.h"

namespace Platform {

class NullWindowBackend final : public IWindowBackend {
public:
    struct NativeRecord {
        WindowHandle hWnd = nullptr;
        std::u16string Title;
        uint32_t uStyle = 0;
        WindowRect Client;
        bool bVisible = false;
        bool bFocused = false;
        bool bMinimized = false;
        bool bMaximized = false;
        int iIconWidth = 0;
    };

    // Frame metrics of a captioned window (edges and caption bar, as the
    // system draws them by default).
    int32_t m_iEdgeX = 2, m_iEdgeY = 2, m_iCaption = 23;
    // New windows take the focus.
    bool m_bFocusOnCreate = true;
    bool m_bFailCreate = false;
    int32_t m_iCursorX = 0, m_iCursorY = 0;
    bool m_bSystemCursorShown = true;
    std::vector<uint32_t> m_AppliedCommands;  // system commands that reached DefWindowProc
    std::vector<uint32_t> m_RevertedCommands; // window-manager changes undone
    std::vector<NativeRecord> m_Windows;

    // --- the user
    void InjectKeyDown(int32_t scanCode, int32_t keyCode = 0, bool repeat = false);
    void InjectKeyUp(int32_t scanCode, int32_t keyCode = 0);
    void InjectText(const char* utf8);
    void InjectMouseMove(int32_t x, int32_t y, int32_t dx, int32_t dy);
    void InjectButton(int32_t button, bool down);
    void InjectWheel(int32_t notches);
    void InjectFocus(bool focused);
    void InjectClose();
    // The window manager minimised / maximised / restored the window.
    void InjectMinimized();
    void InjectMaximized();
    void InjectRestored();
    void InjectResize(int32_t width, int32_t height);
    void Inject(const WindowEvent& event); // as given (hWnd null: the first window)

    uint16_t Modifiers() const { return m_uModifiers; }
    NativeRecord* Record(WindowHandle window);

    // --- IWindowBackend
    bool CreateNativeWindow(WindowHandle window, const std::u16string& title, uint32_t style,
                            const WindowRect& client) override;
    void DestroyNativeWindow(WindowHandle window) override;
    void ShowNativeWindow(WindowHandle window, bool show) override;
    void SetClientRect(WindowHandle window, const WindowRect& client) override;
    WindowRect GetClientRect(WindowHandle window) override;
    WindowRect GetFrameMargins(WindowHandle window, uint32_t style) override;
    void SetIcon(WindowHandle window, const WindowIcon& icon) override;
    bool HasFocus(WindowHandle window) override;
    bool GetCursorPos(int32_t& x, int32_t& y) override;
    void SetCursorPos(int32_t x, int32_t y) override;
    void ShowSystemCursor(bool show) override;
    void ApplySystemCommand(WindowHandle window, uint32_t command) override;
    void RevertSystemCommand(WindowHandle window, uint32_t command) override;
    void PollEvents(std::vector<WindowEvent>& out) override;
    void* NativeWindow(WindowHandle window) override;

private:
    WindowHandle FirstWindow() const { return m_Windows.empty() ? nullptr : m_Windows.front().hWnd; }
    void Key(int32_t scanCode, int32_t keyCode, bool down, bool repeat);

    std::vector<WindowEvent> m_Pending;
    uint16_t m_uModifiers = 0;
    int32_t m_iMouseX = 0, m_iMouseY = 0; // client position of the last move
};

} // namespace Platform
