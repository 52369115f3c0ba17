// The window and the input devices on the real SDL backend, under the
// offscreen video driver: a real window with an OpenGL context and no display.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Platform/Dialog/MessageBox.h"
#include "Platform/Window/Window.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvInput/QvInput.h"
#include "QvSystem/QvWindows/QvWindows.h"
#include "TestSupport/ScratchDir.h"

namespace {

// The GL drivers SDL loads keep memory through their own globals and are
// unloaded at shut-down, which the leak checker then reports as leaks. Keeping
// every loaded library mapped until the process ends keeps that memory reachable.
int PinLibrary(dl_phdr_info* info, size_t, void*) {
    if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD);
    return 0;
}
void PinLoadedLibraries() { dl_iterate_phdr(&PinLibrary, nullptr); }

void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

SDL_Event WindowEvent(uint32_t id, SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = what;
    return e;
}

TEST(QvWindowsSdlTest, OffscreenWindowOpensPumpsAndFeedsTheInput) {
    TestSupport::ScratchDir dir;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    QvConfig.SetDefaults();
    QvConfig.WindowClose = QvConfig.WindowMaximize = QvConfig.WindowMinimize = QvConfig.WindowRestore = false;
    QvConfig.ScreenWidth = 640;
    QvConfig.ScreenHeight = 480;
    QvConfig.CalcVirtualScreenConstants();

    std::vector<uint32_t> icon(16 * 16, 0xFF00FF00u);
    Platform::WindowIcon smallIcon{16, 16, icon.data()};
    ASSERT_NE(QvWindows.RegisterWindowClass(&smallIcon), 0);
    QvWindows.OpenWindow(u"Zentro \u00E9");
    ASSERT_NE(QvWindows.m_hMainWindow, nullptr);
    auto* sdl = static_cast<SDL_Window*>(Platform::GetNativeWindow(QvWindows.m_hMainWindow));
    ASSERT_NE(sdl, nullptr);
    EXPECT_FALSE(Platform::IsDisplayAvailable()); // offscreen shows nobody anything
    Uint32 flags = SDL_GetWindowFlags(sdl);
    EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
    EXPECT_TRUE(flags & SDL_WINDOW_SHOWN);
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    SDL_GLContext context = SDL_GL_CreateContext(sdl);
    EXPECT_NE(context, nullptr) << SDL_GetError();

    ASSERT_TRUE(QvInput.InitSystem());
    ASSERT_TRUE(QvInput.CreateKeyboardDevice());
    ASSERT_TRUE(QvInput.CreateMouseDevice());
    QvWindows.SetCursorVisible(false);

    uint32_t id = SDL_GetWindowID(sdl);
    Push(WindowEvent(id, SDL_WINDOWEVENT_FOCUS_GAINED));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = id;
    key.key.state = SDL_PRESSED;
    key.key.keysym.scancode = SDL_SCANCODE_A;
    key.key.keysym.sym = SDLK_a;
    Push(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = id;
    std::strcpy(text.text.text, "\xC3\xA9");
    Push(text);

    uint32_t lastKey = 0;
    char16_t lastChar = 0;
    for (int frame = 0; frame < 8; ++frame) {
        QvWindows.ProcessMessage();
        if (uint32_t k = QvWindows.TakeLastKey()) lastKey = k;
        if (char16_t c = QvWindows.TakeLastCharacter()) lastChar = c;
        QvInput.UpdateMouseState();
        QvInput.UpdateKeyboardState();
        if (frame == 2) {
            EXPECT_EQ(QvInput.m_MouseState.lZ, -120); // the flipped wheel
        }
        if (frame == 1) { // the mouse is acquired by now
            SDL_Event wheel{};
            wheel.type = SDL_MOUSEWHEEL;
            wheel.wheel.windowID = id;
            wheel.wheel.y = 1;
            wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
            Push(wheel);
        }
    }
    EXPECT_EQ(Platform::GetFocus(), QvWindows.m_hMainWindow);
    EXPECT_EQ(lastKey, (uint32_t)'A');
    EXPECT_EQ(lastChar, u'\u00E9');
    EXPECT_TRUE(QvInput.IsKeyDown(0x1E));

    float x = -1, y = -1;
    QvWindows.GetCursorPosition(x, y); // whatever the driver knows of the mouse, it answers
    QvWindows.SetCursorPosition(10.0f, 10.0f);

    // The close button is refused with these flags.
    Push(WindowEvent(id, SDL_WINDOWEVENT_CLOSE));
    QvWindows.ProcessMessages();
    EXPECT_FALSE(QvWindows.HasQuit());
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN);

    QvConfig.WindowBorder = false; // popup style from now on
    QvConfig.ScreenWidth = 800;
    QvConfig.ScreenHeight = 600;
    QvWindows.ApplyWindowRect();
    SDL_GetWindowSize(sdl, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);

    PinLoadedLibraries();
    QvInput.ReleaseMouseDevice();
    QvInput.ReleaseKeyboardDevice();
    QvInput.ReleaseSystem();
    SDL_GL_DeleteContext(context);
    QvWindows.DestroyWindow();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    ASSERT_TRUE(QvWindows.ProcessMessage());
    EXPECT_TRUE(QvWindows.HasQuit());
    QvWindows.UnregisterWindowClass();
}

} // namespace
