#pragma once
// The window backend on SDL2. The video subsystem comes up with the first
// window and goes down with the last; windows are OpenGL-capable where the
// driver offers it (SDL_VIDEODRIVER=offscreen gives a real context without a
// display). The message box layer is told a display exists only for a driver
// that shows something.
#include <vector>

#include "Platform/Window/WindowEvent.h"

struct SDL_Window;
union SDL_Event;

namespace Platform {

class SdlWindowBackend final : public IWindowBackend {
public:
    static SdlWindowBackend& Instance();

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

    // Turns one SDL event into ours; false when it is not for one of our windows
    // or means nothing here.
    bool ConvertEvent(const SDL_Event& sdl, WindowEvent& out);

private:
    struct Entry {
        WindowHandle hWnd;
        SDL_Window* pWindow;
        uint32_t uWindowId;
        bool bFocused;
        // State changes we asked for ourselves, so their events are not
        // reported back as the window manager's doing.
        int iOwnMinimize, iOwnMaximize, iOwnRestore;
        WindowRect LastMargins; // measured borders of a decorated window
    };
    Entry* Find(WindowHandle window);
    Entry* FindById(uint32_t id);

    std::vector<Entry> m_Entries;
    WindowRect m_LastDecoratedMargins{};
    bool m_bVideoUp = false;
};

} // namespace Platform
