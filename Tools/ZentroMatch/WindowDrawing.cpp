/*
 * Shows the match in an SDL window through the OpenGL backend, saves the requested screenshots and
 * collects a replay viewer's keys. Open builds the window and device, AfterPresent then does the
 * work of each drawn frame (screenshots, events, pacing), and Close undoes it all. Everything
 * lives in s_State, which Close resets, so FailedShots has to be asked before Close.
 */
#include "WindowDrawing.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <thread>

#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchRunner.h"
#include "Platform/Graphics/Device/GraphicsTypes.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Image/ImageFile.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvGraph9/QvVertDecl/QvVertDecl.h"

namespace WindowDrawing {

namespace {

constexpr int32_t c_iWidth = 1024, c_iHeight = 768;
// 1,000,000 / 20,000 microseconds gives the 50 frames a second of --real-time.
constexpr auto c_RealTimeFrame = std::chrono::microseconds(20000);
constexpr uint32_t c_uLeftKey = 37, c_uRightKey = 39;

struct SState {
    bool bOpen = false;
    SOptions Options;
    // Runs parallel to Options.aShots: the same index means the same screenshot.
    std::vector<bool> ShotTaken;
    SDL_Window* pWindow = nullptr;
    // The backend selected before Open, put back by Close or by a failed Open.
    Platform::Graphics::Backend eBackend = Platform::Graphics::Backend::OpenGL;
    std::deque<uint32_t> Keys;
    std::chrono::steady_clock::time_point NextFrame;
    int32_t iFailedShots = 0;
};
SState s_State;

void* MainWindow() { return s_State.pWindow; }

void KeepShots() {
    // Frame F starts from the picture presented at the end of frame F - 1.
    const int64_t next = (int64_t)FrameNumber + 1;
    for (size_t i = 0; i < s_State.Options.aShots.size(); ++i) {
        const SShot& shot = s_State.Options.aShots[i];
        // With FrameNumber at 99, the shots asked for frame 100 are taken. Several shots may name
        // the same frame, and each gets its own file.
        if (shot.iFrame != next || s_State.ShotTaken[i]) continue;
        // Marked before the write is tried, so a failed write is counted once here and not again
        // by FailedShots as a frame never drawn.
        s_State.ShotTaken[i] = true;
        std::vector<uint32_t> pixels;
        uint32_t width = 0, height = 0;
        if (!Platform::Graphics::ReadFrontBufferPixels(QvGraph9.m_pD3DDevice, pixels, width, height) ||
            !Platform::Graphics::SaveImageFile(shot.strFile.c_str(), width, height, pixels.data(),
                                               Platform::Graphics::ImageSaveKind::Png)) {
            std::fprintf(stderr, "zentro-match: the screenshot of frame %lld could not be written to %s\n",
                         (long long)shot.iFrame, shot.strFile.c_str());
            ++s_State.iFailedShots;
        }
    }
}

void TakeEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            Game.SetExitRequested();
        // Only a replay's viewer picks views: a played match takes no keys from here.
        if (e.type != SDL_KEYDOWN) continue;
        // Stands before the replay check, so Escape ends a played match too.
        if (e.key.keysym.sym == SDLK_ESCAPE) Game.SetExitRequested();
        if (GameMode != eGameMode_ReplayPlayback) continue;
        if (e.key.keysym.sym == SDLK_LEFT) s_State.Keys.push_back(c_uLeftKey);
        if (e.key.keysym.sym == SDLK_RIGHT) s_State.Keys.push_back(c_uRightKey);
        // The replay panel's hot keys (F to L) and Tab, as virtual-key codes.
        if (e.key.keysym.sym >= SDLK_f && e.key.keysym.sym <= SDLK_l && e.key.keysym.sym != SDLK_i)
            s_State.Keys.push_back(uint32_t('F' + (e.key.keysym.sym - SDLK_f)));
        if (e.key.keysym.sym == SDLK_TAB) s_State.Keys.push_back(9u);
    }
}

} // namespace

// The window's cursor and buttons as the GUI's pointer sees them (left,
// right, middle), so a replay's viewer works the panel with the mouse.
void FollowMouse() {
    QvMouseType* mouse = QvGUI.m_pMouse;
    if (!mouse) return;
    int x = 0, y = 0;
    const Uint32 buttons = SDL_GetMouseState(&x, &y);
    // Window coordinates are passed on unscaled, which fits because Open gives the window and
    // QvConfig the same size.
    mouse->m_Position = {(float)x, (float)y};
    // The order is the GUI's, not SDL's, which numbers the middle button before the right one.
    const Uint32 masks[QvMouseType::c_iButtons] = {SDL_BUTTON(SDL_BUTTON_LEFT), SDL_BUTTON(SDL_BUTTON_RIGHT),
                                                   SDL_BUTTON(SDL_BUTTON_MIDDLE)};
    for (int b = 0; b < QvMouseType::c_iButtons; ++b) {
        mouse->m_abHeld[b] = (buttons & masks[b]) != 0;
        // Set only while the button is up, so a button held down over many frames does not re-arm
        // itself.
        if (!mouse->m_abHeld[b]) mouse->m_abReArm[b] = true;
    }
}

namespace {

// Splits at the first equals sign: "120=a=b.png" gives frame 120 and file "a=b.png". A missing
// value or an empty file name is refused, and shot is filled in only on success.
bool ParseShot(const char* value, SShot& shot) {
    if (!value) return false;
    const char* equals = std::strchr(value, '=');
    if (!equals || !equals[1]) return false;
    const std::string frame(value, equals);
    int64_t n = 0;
    // Frame 0 starts from no picture.
    if (!ParseOptionInt(frame.c_str(), 1, MatchRunner_c_iSafetyFrames, n)) return false;
    shot.iFrame = n;
    shot.strFile = equals + 1;
    return true;
}

} // namespace

bool TakeOptions(int& argc, char** argv, SOptions& options, std::string& error) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0) {
            options.bWindow = true;
        } else if (std::strcmp(argv[i], "--real-time") == 0) {
            options.bRealTime = true;
        } else if (std::strcmp(argv[i], "--radar-main-camera") == 0) {
            options.bRadarFromMainCamera = true;
        } else if (std::strcmp(argv[i], "--screenshot") == 0) {
            SShot shot;
            // A --screenshot at the very end of the line hands over null, which ParseShot refuses.
            // On this return argv may be partly compacted with argc not yet lowered, so the caller
            // must not parse further.
            if (!ParseShot(i + 1 < argc ? argv[i + 1] : nullptr, shot)) {
                error = "--screenshot takes F=FILE.png with a frame from 1";
                return false;
            }
            options.aShots.push_back(shot);
            ++i;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    // Checked after the loop, so --window may come after the options that need it.
    if (!options.bWindow && (options.bRealTime || options.bRadarFromMainCamera || !options.aShots.empty())) {
        error = "--real-time, --radar-main-camera and --screenshot need --window";
        return false;
    }
    return true;
}

const char* Usage() {
    return "  --window             draw the match in a 1024 x 768 window (Escape or closing it ends the\n"
           "                       match; in a replay the arrows step the view)\n"
           "  --real-time          with --window: 50 frames a second instead of as fast as they draw\n"
           "  --screenshot F=FILE  with --window: write the picture frame F starts from as a PNG\n"
           "                       (repeatable)\n"
           "  --radar-main-camera  with --window: draw the 3D radar as the main game camera sees it\n"
           "                       whatever camera is current (the match plays as without it)\n";
}

bool Open(const SOptions& options, std::string& error) {
    Close();
    // SDL counts the starts of a subsystem, so each later failure path gives this one back with
    // SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    SDL_Window* window = SDL_CreateWindow("zentro-match", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, c_iWidth,
                                          c_iHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) {
        error = std::string("the window could not be made: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Set before InitSystem, because the device gets its window through MainWindow, which reads
    // this field.
    s_State.pWindow = window;
    s_State.Options = options;
    s_State.ShotTaken.assign(options.aShots.size(), false);
    s_State.eBackend = Platform::Graphics::SelectedBackend();
    QvConfig.FullScreen = false;
    QvConfig.ScreenWidth = c_iWidth;
    QvConfig.ScreenHeight = c_iHeight;
    Platform::Graphics::SelectBackend(Platform::Graphics::Backend::OpenGL);
    // A fresh graphics object carries nothing over from an earlier run; the window link has to be
    // set on it before InitSystem.
    QvGraph9 = QvGraph9System();
    QvGraph9WindowLink link;
    link.pfnMainWindow = &MainWindow;
    QvGraph9.SetWindowLink(link);
    if (!QvGraph9.InitSystem()) {
        // Undone by hand, since Close does nothing while bOpen is still false.
        Platform::Graphics::SelectBackend(s_State.eBackend);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        s_State = SState();
        error = "the GL graphics device could not be started";
        return false;
    }
    s_State.bOpen = true;
    s_State.NextFrame = std::chrono::steady_clock::now();
    return true;
}

void Close() {
    if (!s_State.bOpen) return;
    // The device and the vertex declarations are released while the window still exists, as the GL
    // context belongs to it.
    QvGraph9.ReleaseSystem();
    QvVertDecl.ReleaseAllTypes();
    Platform::Graphics::SelectBackend(s_State.eBackend);
    SDL_DestroyWindow(s_State.pWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s_State = SState();
}

bool IsOpen() { return s_State.bOpen; }

void AfterPresent(void*) {
    if (!s_State.bOpen) return;
    KeepShots();
    TakeEvents();
    if (!s_State.Options.bRealTime) return;
    // The deadline advances from the last deadline, not from now, so small oversleeps do not add
    // up. With a deadline of 100 ms the next is 120: arriving at 112 sleeps 8 ms, while arriving
    // at 150 does not sleep and makes the following deadline 170.
    s_State.NextFrame += c_RealTimeFrame;
    const auto now = std::chrono::steady_clock::now();
    // A slow frame is not caught up with: the pace restarts from it.
    if (s_State.NextFrame < now)
        s_State.NextFrame = now;
    else
        std::this_thread::sleep_until(s_State.NextFrame);
}

// Hands out one key a call, oldest first. 0 can mean "no key" because none of the codes queued by
// TakeEvents is 0.
uint32_t TakeKey() {
    if (s_State.Keys.empty()) return 0;
    const uint32_t key = s_State.Keys.front();
    s_State.Keys.pop_front();
    return key;
}

int32_t FailedShots() {
    // Counts on a copy, so asking twice gives the same number, though the messages below are
    // printed again.
    int32_t failed = s_State.iFailedShots;
    // A frame the match never drew is a screenshot missing, not one taken.
    for (size_t i = 0; i < s_State.ShotTaken.size(); ++i)
        if (!s_State.ShotTaken[i]) {
            std::fprintf(stderr, "zentro-match: frame %lld was not drawn: no screenshot %s\n",
                         (long long)s_State.Options.aShots[i].iFrame, s_State.Options.aShots[i].strFile.c_str());
            ++failed;
        }
    return failed;
}

} // namespace WindowDrawing
