#include "FrontEndRun.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <ostream>
#include <system_error>
#include <thread>

#include "Advertising/AdvertisingInstall.h"
#include "Application/Debug/DebugDrawBackend.h"
#include "Application/Reporting/ErrorReporter.h"
#include "Application/Startup/Startup.h"
#include "Application/System/FsSystem.h"
#include "Ball/Ball/Ball.h"
#include "FrontEnd/Install/InstallFrontEnd.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/Ticker/TickerTapeDisplay.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Camera/FsCamera.h"
#include "Game/Game/AdvertisingServices.h"
#include "Game/Game/FrameTimer.h"
#include "Game/Game/Game.h"
#include "Game/Game/Message/ClientStatus/ClientStatus.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "HeadlessInput.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/MatchState/MatchSettings.h"
#include "Network/Network/Network.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Image/ImageFile.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "Platform/Input/NullInputBackend.h"
#include "Platform/Text/Utf.h"
#include "Platform/Window/NullWindowBackend.h"
#include "Platform/Window/Window.h"
#include "Platform/Window/WindowEvent.h"
#include "Player/Player.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerIncarnation.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvSound/QvSound.h"

namespace fs = std::filesystem;

namespace FrontEndRun {

namespace {

// The run's state, reached from the clock and the front-end seam.
struct SRun {
    const SOptions* pOptions = nullptr;
    std::ostream* pOut = nullptr;
    size_t uiNextLine = 0;
    int32_t iLastFrame = -1;
    bool bFrontEndRan = false;
    bool bClosed = false;
    bool bAwaitFailed = false;
    std::string strQuit = "-";
    fs::path shotDir; // where the run was started: the shots go there
    // Probes as last printed, in the order of c_aszProbes.
    std::string probes[12] = {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"};
    // The last ended match's final state: digest, checksum and score.
    std::string strEnd = "-";
    struct SAwait {
        const FrontEndScript::SLine* pLine;
        int32_t iStart; // the frame it was set, its limit's start
    };
    std::vector<SAwait> awaits;
    // The frames the wait lines held the script: every later line moves by
    // them. The wait under way has held it iWaited frames.
    int32_t iHeld = 0, iWaited = 0;
    // The shots of the awaits met in the frame before, taken as this one starts.
    std::vector<std::string> dueShots;
    // Where the pointer stood when the script first moved it: the scripted
    // mouse's position 0.
    bool bPointerOrigin = false;
    float fPointerX = 0.0f, fPointerY = 0.0f;
    // The scripted mouse's position: where a motion line left it, and where
    // it stood when the pointer's origin was last taken.
    int32_t iMouseX = 0, iMouseY = 0, iMouseBaseX = 0, iMouseBaseY = 0;
};
SRun g_Run;

// Reports may come from any thread: kept here, printed by the driver at the
// next frame's start and at the end, in the order they came.
std::mutex g_EventsLock;
std::vector<std::string> g_Events;
// The sounds started in the frame under way (under the events' lock) and in
// the one before it.
std::vector<std::string> g_FrameSounds, g_LastSounds;

// A text drawn: its left edge, its top, its character height, its colour.
struct STextDrawn {
    std::string strText; // UTF-8
    int32_t iX = 0, iY = 0, iHeight = 0;
    uint32_t uColour = 0;
};
// The texts of the frame under way, and of the last frame that drew any
// (a frame dropped from drawing leaves them as they were).
std::vector<STextDrawn> g_FrameTexts, g_LastTexts;

void OnTextDrawn(const char16_t* text, float x, float y, float height, uint32_t colour) {
    g_FrameTexts.push_back({Platform::Utf16ToUtf8(text), (int32_t)std::lround(x), (int32_t)std::lround(y),
                            (int32_t)std::lround(height), colour});
}

// "X Y HEIGHT 0xAARRGGBB TEXT"
std::string TextLine(const STextDrawn& t) {
    char place[64];
    std::snprintf(place, sizeof place, "%d %d %d 0x%08X ", t.iX, t.iY, t.iHeight, t.uColour);
    return place + t.strText;
}

void OnReportEvent(const std::string& category, const std::string& text, int32_t value) {
    const std::lock_guard<std::mutex> lock(g_EventsLock);
    g_Events.push_back(std::to_string(FsSystem.m_iFrameCounter) + " event " + category + " " + std::to_string(value) +
                       " " + text);
}

void OnSoundPlayed(const char* name, int32_t volume) {
    const std::lock_guard<std::mutex> lock(g_EventsLock);
    g_Events.push_back(std::to_string(FsSystem.m_iFrameCounter) + " sound " + name + " " + std::to_string(volume));
    g_FrameSounds.push_back(name);
}

void OnGotoURL(const std::string& url) {
    const std::lock_guard<std::mutex> lock(g_EventsLock);
    g_Events.push_back(std::to_string(FsSystem.m_iFrameCounter) + " url " + url);
}

void PrintEvents() {
    std::vector<std::string> events;
    {
        const std::lock_guard<std::mutex> lock(g_EventsLock);
        events.swap(g_Events);
    }
    for (const std::string& e : events) *g_Run.pOut << e << "\n";
}

void Inject(Platform::WindowEventType type, const std::function<void(Platform::WindowEvent&)>& fill = {}) {
    Platform::WindowEvent e;
    e.eType = type;
    if (fill) fill(e);
    Platform::InjectWindowEvent(e);
}

// The pointer goes by the mouse's motion times its speed and stops at its
// bounds: the mouse position that brings it to (x, y), held within them so
// that no motion is lost at an edge.
void ScriptPointerTo(int32_t x, int32_t y) {
    const QvMouseType* pointer = QvGUI.m_pMouse;
    if (!g_Run.bPointerOrigin) {
        g_Run.bPointerOrigin = true;
        g_Run.iMouseBaseX = g_Run.iMouseX;
        g_Run.iMouseBaseY = g_Run.iMouseY;
        if (pointer) {
            g_Run.fPointerX = pointer->m_Position.x;
            g_Run.fPointerY = pointer->m_Position.y;
        }
    }
    float tx = (float)x, ty = (float)y, speed = 1.0f;
    if (pointer) {
        tx = std::clamp(tx, pointer->m_BoundsMin.x, pointer->m_BoundsMax.x);
        ty = std::clamp(ty, pointer->m_BoundsMin.y, pointer->m_BoundsMax.y);
        if (pointer->m_fSpeed > 0.0f) speed = pointer->m_fSpeed;
    }
    g_Run.iMouseX = g_Run.iMouseBaseX + (int32_t)std::lround((tx - g_Run.fPointerX) / speed);
    g_Run.iMouseY = g_Run.iMouseBaseY + (int32_t)std::lround((ty - g_Run.fPointerY) / speed);
    Platform::ScriptMousePosition(g_Run.iMouseX, g_Run.iMouseY);
}

// SDL numbers the right button 3 and the middle one 2.
int32_t SdlButton(int32_t button) { return button == 1 ? 3 : button == 2 ? 2 : 1; }

// Printed as they change. The list probes (texts, sounds), the points, which
// move every match frame, and busy are printed only by a probe line naming
// them.
constexpr const char* c_aszProbes[] = {"drawn", "slept", "screen",     "overlay",   "pregame", "dialog",
                                       "queue", "slots", "hoststatus", "gamestate", "mode",    "end"};
constexpr size_t c_uiProbes = sizeof c_aszProbes / sizeof c_aszProbes[0];
static_assert(c_uiProbes == sizeof(SRun::probes) / sizeof(SRun::probes[0]));

// The match's slot kinds, home then away, keeper first: "10000 13333".
std::string SlotsValue() {
    std::string value;
    for (int32_t team = 0; team < 2; ++team) {
        if (team) value += ' ';
        for (int32_t player = 0; player < 5; ++player) value += char('0' + PlayerIncarnation.Get(team, player));
    }
    return value;
}

// The front end, or the kind of the match entered.
std::string ModeValue() {
    if (!Game.IsGameEntered()) return "front end";
    switch (GameMode) {
    case eGameMode_LocalMatch: return "local match";
    case eGameMode_OnlineMatch: return "online match";
    case eGameMode_BootCamp: return "training";
    case eGameMode_ReplayPlayback: return "replay";
    default: return "match " + std::to_string(GameMode);
    }
}

// Where the camera shows the ball and each present player's torso on the
// 1024 x 768 screen: "ball X Y, 0.4 X Y, ..." (team.player).
std::string PointsValue() {
    if (!Game.IsGameEntered()) return "-";
    constexpr float c_fTorsoHeight = 120.0f;
    char text[64];
    const QvVec3 ball = WorldPointToScreen(Ball.GetPos());
    std::snprintf(text, sizeof text, "ball %.1f %.1f", ball.x, ball.y);
    std::string value = text;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            if (!PlayerSlot(t, p).IsActive) continue;
            QvVec3 pos = PlayerAnim.Pos(t, p);
            pos.z = c_fTorsoHeight;
            const QvVec3 torso = WorldPointToScreen(pos);
            std::snprintf(text, sizeof text, ", %d.%d %.1f %.1f", (int)t, (int)p, torso.x, torso.y);
            value += text;
        }
    return value;
}

// A game that left its pre-game has ended: its final state as zentro-match
// takes it, after the game's end.
void (*g_pfnGameEnded)() = nullptr;
void OnGameEnded() {
    if (GameState.State != eGameState_PreGame) {
        SSnapShot record;
        TakeSnapShot(record);
        char text[96];
        std::snprintf(text, sizeof text, "digest %08x checksum %08x score %d-%d", GetSnapShotDigest(record),
                      GetSnapShotCheckSum(record), MatchScore.m_Teams[0].m_iGoals, MatchScore.m_Teams[1].m_iGoals);
        g_Run.strEnd = text;
    }
    if (g_pfnGameEnded) g_pfnGameEnded();
}

// "-" while the object behind the probe does not exist.
std::string ProbeValue(const std::string& name) {
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    auto shown = [](const auto& seam) { return seam.IsFilled() ? seam() : std::string("-"); };
    if (name == "drawn") return std::to_string(UserInterface.m_iFramesDrawn);
    if (name == "slept") return std::to_string(UserInterface.m_iFramesSlept);
    if (name == "screen") return shown(n.ProbeScreen);
    if (name == "overlay") return shown(n.ProbeOverlay);
    if (name == "pregame") return shown(n.ProbePreGame);
    if (name == "dialog") return shown(n.ProbeDialog);
    if (name == "queue") return shown(n.ProbeQueue);
    if (name == "slots") return SlotsValue();
    if (name == "hoststatus") return std::to_string(g_iHostStatus);
    // The phase and the match clock's whole seconds.
    if (name == "gamestate")
        return std::to_string(GameState.State) + " " + std::to_string((int64_t)std::floor(GameState.Seconds));
    if (name == "mode") return ModeValue();
    if (name == "end") return g_Run.strEnd;
    if (name == "points") return PointsValue();
    // While an operation is under way the screens take no presses: a script
    // awaits "busy 0" before a click that must act.
    if (name == "busy") return n.IsServerOperationBusy.IsFilled() ? (n.IsServerOperationBusy() ? "1" : "0") : "-";
    if (name == "sounds") {
        std::string value;
        for (const std::string& sound : g_LastSounds) value += (value.empty() ? "" : " ") + sound;
        return value.empty() ? "-" : value;
    }
    return "-";
}

// An await is met by a value that begins with the awaited words ("3" meets
// "3 Play"); a texts await by a text of the last drawn frame that contains
// the awaited one, a sounds await by a sound of the last frame so named.
const STextDrawn* FindText(const std::string& part) {
    for (const STextDrawn& t : g_LastTexts)
        if (t.strText.find(part) != std::string::npos) return &t;
    return nullptr;
}
bool AwaitMet(const FrontEndScript::SLine& l) {
    if (l.strText == "texts") return FindText(l.strValue) != nullptr;
    if (l.strText == "sounds")
        return std::find(g_LastSounds.begin(), g_LastSounds.end(), l.strValue) != g_LastSounds.end();
    const std::string value = ProbeValue(l.strText);
    return value.compare(0, l.strValue.size(), l.strValue) == 0 &&
           (value.size() == l.strValue.size() || value[l.strValue.size()] == ' ');
}

// A probe line: every probe, or the one it names.
void PrintProbe(int32_t frame, const std::string& name) {
    if (name == "texts") {
        for (const STextDrawn& t : g_LastTexts) *g_Run.pOut << frame << " text " << TextLine(t) << "\n";
        return;
    }
    *g_Run.pOut << frame << " " << name << " " << ProbeValue(name) << "\n";
}

// The probes that changed since they were last printed, or all of them.
void PrintProbes(int32_t frame, bool all) {
    for (size_t i = 0; i < c_uiProbes; ++i) {
        const std::string value = ProbeValue(c_aszProbes[i]);
        if (all || value != g_Run.probes[i]) *g_Run.pOut << frame << " " << c_aszProbes[i] << " " << value << "\n";
        g_Run.probes[i] = value;
    }
}

// The last presented frame as a PNG.
bool SaveShot(const fs::path& file) {
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    return ReadFrontBuffer(pixels, width, height) &&
           Platform::Graphics::SaveImageFile(file.c_str(), width, height, pixels.data(),
                                             Platform::Graphics::ImageSaveKind::Png);
}

void TakeShot(int32_t frame, const std::string& name) {
    if (!g_Run.pOptions->bGL)
        *g_Run.pOut << frame << " shot " << name << " refused: no GL backend\n";
    else if (!SaveShot(g_Run.shotDir / (name + ".png")))
        *g_Run.pOut << frame << " shot " << name << " failed\n";
    else
        *g_Run.pOut << frame << " shot " << name << "\n";
}

class CHarnessClock;
void AdvanceClock(CHarnessClock& clock, uint64_t microseconds);

// At: the line's frame, moved by the waits before it.
void ApplyLine(const FrontEndScript::SLine& l, int32_t at, CHarnessClock& clock) {
    using namespace FrontEndScript;
    using T = Platform::WindowEventType;
    switch (l.eCommand) {
    // The window's messages for the window layer; the engine's pointer and
    // buttons read the mouse device.
    case eCommand_Mouse:
        Inject(T::MouseMove, [&](Platform::WindowEvent& e) {
            e.iX = l.iA;
            e.iY = l.iB;
        });
        ScriptPointerTo(l.iA, l.iB);
        break;
    // The pointer may stop at an edge on the way: the next mouse line takes
    // its origin anew from where it stands.
    case eCommand_Motion:
        g_Run.iMouseX += l.iA;
        g_Run.iMouseY += l.iB;
        Platform::ScriptMousePosition(g_Run.iMouseX, g_Run.iMouseY);
        g_Run.bPointerOrigin = false;
        break;
    case eCommand_Press:
    case eCommand_Release:
    case eCommand_Click:
        if (l.eCommand != eCommand_Release) {
            Inject(T::ButtonDown, [&](Platform::WindowEvent& e) { e.iButton = SdlButton(l.iA); });
            Platform::ScriptMouseButton((uint32_t)l.iA, true);
        }
        if (l.eCommand != eCommand_Press) {
            Inject(T::ButtonUp, [&](Platform::WindowEvent& e) { e.iButton = SdlButton(l.iA); });
            Platform::ScriptMouseButton((uint32_t)l.iA, false);
        }
        break;
    case eCommand_Wheel: Inject(T::Wheel, [&](Platform::WindowEvent& e) { e.iDeltaY = l.iA; }); break;
    case eCommand_Key:
    case eCommand_KeyDown:
    case eCommand_KeyUp:
        if (l.eCommand != eCommand_KeyUp) Inject(T::KeyDown, [&](Platform::WindowEvent& e) { e.iScanCode = l.iA; });
        if (l.eCommand != eCommand_KeyDown) Inject(T::KeyUp, [&](Platform::WindowEvent& e) { e.iScanCode = l.iA; });
        break;
    case eCommand_Type:
        Inject(T::Text,
               [&](Platform::WindowEvent& e) { std::snprintf(e.szText, sizeof e.szText, "%s", l.strText.c_str()); });
        break;
    case eCommand_Focus: Inject(l.iA ? T::FocusGained : T::FocusLost); break;
    case eCommand_Close:
        // As an end signal closes the client (its window has no close box).
        RequestClientClose();
        if (g_Run.strQuit == "-") g_Run.strQuit = "close";
        break;
    case eCommand_Slow:
        if (g_Run.pOptions->bRealClock)
            std::this_thread::sleep_for(std::chrono::milliseconds(l.iA));
        else
            AdvanceClock(clock, (uint64_t)l.iA * 1000u);
        break;
    case eCommand_Shot: TakeShot(at, l.strText); break;
    case eCommand_Probe:
        if (l.strText.empty())
            PrintProbes(at, true);
        else
            PrintProbe(at, l.strText);
        break;
    case eCommand_Await: g_Run.awaits.push_back({&l, at}); break;
    case eCommand_Wait: *g_Run.pOut << at << " waited " << l.strText << " " << l.strValue << "\n"; break;
    case eCommand_Enqueue:
        ServerOperation.Enqueue(l.iA);
        *g_Run.pOut << at << " enqueue " << l.iA << "\n";
        break;
    }
}

// An await or a wait not met in its frames ends the run.
void FailAwait(int32_t frame, const char* kind, const FrontEndScript::SLine& l) {
    *g_Run.pOut << frame << " failed " << kind << " " << l.strText << " " << l.strValue << "\n";
    g_Run.bAwaitFailed = true;
    g_Run.strQuit = kind;
    Platform::PostQuitMessage(0);
}

// At the start of each frame (the frame counter moved on since the last
// sample): the probes that changed, the awaits, the script's lines.
void OnFrameStart(int32_t frame, CHarnessClock& clock) {
    const SOptions& o = *g_Run.pOptions;
    // The null device keeps every draw for the tests that read a frame's; a
    // run of thousands of frames kept gigabytes of them.
    if (Platform::Graphics::NullDevice* device = Platform::Graphics::NullDevice::Current()) {
        device->ClearDraws();
        device->ClearCalls();
    }
    {
        const std::lock_guard<std::mutex> lock(g_EventsLock);
        g_LastSounds.swap(g_FrameSounds);
        g_FrameSounds.clear();
    }
    if (!g_FrameTexts.empty()) {
        g_LastTexts.swap(g_FrameTexts);
        g_FrameTexts.clear();
    }
    PrintEvents();
    for (const std::string& shot : g_Run.dueShots) TakeShot(frame, shot);
    g_Run.dueShots.clear();
    PrintProbes(frame, false);
    for (size_t i = 0; i < g_Run.awaits.size();) {
        const FrontEndScript::SLine& l = *g_Run.awaits[i].pLine;
        const int32_t start = g_Run.awaits[i].iStart;
        if (AwaitMet(l)) {
            *g_Run.pOut << frame << " awaited " << l.strText << " " << l.strValue;
            if (l.strText == "texts") *g_Run.pOut << ": " << TextLine(*FindText(l.strValue));
            *g_Run.pOut << "\n";
            if (!l.strShot.empty()) {
                // A screen up for a single frame (the full-time screen's)
                // is not to be lost to a late one: this frame has its time.
                FrameTimer.SetDeadline(std::max(FrameTimer.Deadline(), FrameTimer.CurrentTime() + FrameTimer.Period()));
                g_Run.dueShots.push_back(l.strShot);
            }
            g_Run.awaits.erase(g_Run.awaits.begin() + (ptrdiff_t)i);
        } else if (l.iA > 0 && frame > start + l.iA) {
            FailAwait(frame, "await", l);
            g_Run.awaits.erase(g_Run.awaits.begin() + (ptrdiff_t)i);
        } else {
            ++i;
        }
    }
    for (; g_Run.uiNextLine < o.script.size(); ++g_Run.uiNextLine) {
        const FrontEndScript::SLine& l = o.script[g_Run.uiNextLine];
        // Frame 0 is the splash: its lines run before the first frame's input.
        const int32_t at = l.iFrame == 0 ? 0 : l.iFrame + g_Run.iHeld;
        if (at > frame) break;
        if (at != frame && l.iFrame != 0) continue;
        if (l.eCommand == FrontEndScript::eCommand_Wait && !AwaitMet(l)) {
            if (g_Run.iWaited++ <= l.iA) {
                ++g_Run.iHeld; // this line and every later one, a frame on
                break;
            }
            FailAwait(frame, "wait", l);
            ++g_Run.uiNextLine;
            break;
        }
        g_Run.iWaited = 0;
        ApplyLine(l, at, clock);
    }
    if (frame >= o.iFrames && !g_Run.bClosed) {
        g_Run.bClosed = true;
        if (g_Run.strQuit == "-") g_Run.strQuit = "frames";
        Platform::PostQuitMessage(0);
    }
    // A run that ends inside a match leaves it (the online loop would start
    // the next one) and ends the front end after it.
    if (g_Run.strQuit != "-" && Game.IsGameEntered()) {
        Game.LeaveRunLoop();
        if (g_Run.bClosed || g_Run.bAwaitFailed) Platform::PostQuitMessage(0);
    }
    if (o.iPaceMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(o.iPaceMs));
}

// The manual clock of the front end. Only the main thread's sleeps move it:
// another thread's sleep waits until the frames have moved it past its
// deadline. Each sample of the main thread looks whether a frame has begun
// (the loop samples the clock between counting the frame and pumping its
// input).
class CHarnessClock final : public Platform::IClock {
public:
    uint64_t NowMicroseconds() override {
        if (IsDriver()) {
            const int32_t frame = FsSystem.m_iFrameCounter;
            if (frame != g_Run.iLastFrame) {
                g_Run.iLastFrame = frame;
                OnFrameStart(frame, *this);
            }
        }
        return m_bReal ? m_Real.NowMicroseconds() : m_uiNow.load();
    }
    void SleepUntilMicroseconds(uint64_t deadline) override {
        if (m_bReal) {
            m_Real.SleepUntilMicroseconds(deadline);
            return;
        }
        if (IsDriver() || m_bFrontEndOver.load()) {
            uint64_t now = m_uiNow.load();
            while (deadline > now && !m_uiNow.compare_exchange_weak(now, deadline)) {}
            return;
        }
        while (m_uiNow.load() < deadline && !m_bFrontEndOver.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Advance(uint64_t microseconds) { m_uiNow += microseconds; }
    bool IsDriver() const { return std::this_thread::get_id() == m_Driver; }

    std::atomic<uint64_t> m_uiNow{0};
    std::atomic<bool> m_bFrontEndOver{false};
    std::thread::id m_Driver;
    // Set before the clock is installed, never after.
    bool m_bReal = false;
    Platform::MonotonicClock m_Real;
};

void AdvanceClock(CHarnessClock& clock, uint64_t microseconds) { clock.Advance(microseconds); }

void (*g_pfnClientFrontEnd)() = nullptr;

// The creation of a game starts with the run's length in the rules the
// host hands its peers.
void (*g_pfnStartCreating)(CServerOperation&) = nullptr;
void StartCreatingWithRunLength(CServerOperation& queue) {
    GameRules.GDM = g_Run.pOptions->fGameMinutes;
    if (g_pfnStartCreating) g_pfnStartCreating(queue);
}

void RunFrontEnd() {
    g_Run.bFrontEndRan = true;
    // Installed for the rest of the process: a worker may still wait on it.
    static CHarnessClock s_Clock;
    s_Clock.m_Driver = std::this_thread::get_id();
    s_Clock.m_bReal = g_Run.pOptions && g_Run.pOptions->bRealClock;
    // Frame F starts at 20 x F ms: the loop's first frame is the counter's next.
    s_Clock.m_uiNow = (uint64_t)(FsSystem.m_iFrameCounter + 1) * c_uiFrameMicroseconds;
    g_Run.iLastFrame = FsSystem.m_iFrameCounter;
    Platform::SetClock(&s_Clock);
    Platform::ScriptMouseReset();
    if (g_Run.pOptions && g_Run.pOptions->bReplayIntegrity) MatchSettings.m_bReplayIntegrityIsEnabled = true;
    g_pfnClientFrontEnd();
    s_Clock.m_bFrontEndOver = true;
}

bool ParseInt(const char* text, int64_t lo, int64_t hi, int32_t& value) {
    int64_t v = 0;
    if (!text || !HeadlessInput::ParseNumber(text, lo, hi, v)) return false;
    value = (int32_t)v;
    return true;
}

} // namespace

const char* Usage() {
    return "usage: zentro-frontend [--tree DIR] [--home DIR] [--backend null|gl] [--clock manual|real]\n"
           "                       [--frames N] [--pace MS] [--script FILE] [--game-minutes M]\n"
           "                       [--match-seed S] [--startup-checks] [--replay-integrity]\n";
}

bool ParseArguments(int argc, char** argv, SOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto bad = [&](const char* why) {
            error = a + (value ? std::string(" ") + value : std::string()) + ": " + why;
            return false;
        };
        if (a == "--tree") {
            if (!value || !*value) return bad("expected a folder");
            options.strTree = value;
            ++i;
        } else if (a == "--home") {
            if (!value || !*value) return bad("expected a folder");
            options.strHome = value;
            ++i;
        } else if (a == "--clock") {
            if (!value || (std::strcmp(value, "manual") != 0 && std::strcmp(value, "real") != 0))
                return bad("expected manual or real");
            options.bRealClock = std::strcmp(value, "real") == 0;
            ++i;
        } else if (a == "--game-minutes") {
            // Half a minute up to what the rules record may carry.
            char* end = nullptr;
            const double minutes = value ? std::strtod(value, &end) : 0.0;
            if (!value || !*value || *end || !(minutes >= 0.5 && minutes <= CGameRules::c_fMaxDurationMinutes))
                return bad("expected minutes from 0.5 to 255");
            options.fGameMinutes = (float)minutes;
            ++i;
        } else if (a == "--match-seed") {
            int32_t seed = 0;
            if (!ParseInt(value, 1, INT32_MAX, seed)) return bad("expected a seed from 1");
            options.uMatchSeed = (uint32_t)seed;
            ++i;
        } else if (a == "--backend") {
            if (!value || (std::strcmp(value, "null") != 0 && std::strcmp(value, "gl") != 0))
                return bad("expected null or gl");
            options.bGL = std::strcmp(value, "gl") == 0;
            ++i;
        } else if (a == "--frames") {
            if (!ParseInt(value, 1, FrontEndScript::c_iMaxFrame, options.iFrames)) return bad("bad frame count");
            ++i;
        } else if (a == "--pace") {
            if (!ParseInt(value, 0, 1000, options.iPaceMs)) return bad("bad milliseconds");
            ++i;
        } else if (a == "--script") {
            if (!value) return bad("expected a file");
            if (!FrontEndScript::Load(value, options.script, error)) return false;
            ++i;
        } else if (a == "--startup-checks") {
            options.bStartupChecks = true;
        } else if (a == "--replay-integrity") {
            options.bReplayIntegrity = true;
        } else {
            error = a + ": unknown argument";
            return false;
        }
    }
    return true;
}

int Run(const SOptions& options, std::ostream& out) {
    g_Run = SRun{};
    g_FrameSounds.clear();
    g_LastSounds.clear();
    g_FrameTexts.clear();
    g_LastTexts.clear();
    g_Run.pOptions = &options;
    g_Run.pOut = &out;

    // The tree: given, or a fresh copy of the build's, with the home inside.
    fs::path tree = options.strTree;
    bool removeTree = false;
    std::error_code ec;
    if (tree.empty()) {
        char pattern[] = "/tmp/zentro-frontend-XXXXXX";
        if (!::mkdtemp(pattern)) {
            out << "failed: no folder for the tree\n";
            return eExit_NoFrontEnd;
        }
        tree = pattern;
        removeTree = true;
        fs::copy(ZENTRO_GAME_TREE, tree, fs::copy_options::recursive, ec);
        if (ec) {
            out << "failed: " << ZENTRO_GAME_TREE << " cannot be copied\n";
            fs::remove_all(tree, ec);
            return eExit_NoFrontEnd;
        }
    }
    // The user's folders, the instance lock's among them, are the tree's:
    // runs side by side do not meet.
    const fs::path home = options.strHome.empty() ? fs::absolute(tree, ec) / "home" : fs::absolute(options.strHome, ec);
    fs::create_directories(home / "run", ec);
    fs::permissions(home / "run", fs::perms::owner_all, ec);
    fs::create_directories(home / ".local/share", ec);
    const fs::path previous = fs::current_path(ec);
    g_Run.shotDir = previous;
    fs::current_path(tree, ec);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);

    static Platform::NullWindowBackend s_NullWindow;
    static Platform::NullInputBackend s_NullInput;
    if (!options.bGL) {
        Platform::SetWindowBackend(&s_NullWindow);
        Platform::SetInputBackend(&s_NullInput);
        Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
        Platform::SetAudioBackend(Platform::AudioBackend::Null);
    }
    StartupSeams.pfnNetworkInitialize = [] {
        InstallNetwork();
        return Network::Initialize();
    };
    StartupSeams.pfnNetworkUpdate = &Network::Update;
    StartupSeams.pfnNetworkShutdown = &Network::Shutdown;
    StartupSeams.bRunStartupChecks = options.bStartupChecks;
    InstallDebugTextSeams();
    InstallAdvertising();
    InstallFrontEnd();
    if (AdvertisingServices.GameEnded.Get() != &OnGameEnded) g_pfnGameEnded = AdvertisingServices.GameEnded.Get();
    AdvertisingServices.GameEnded = &OnGameEnded;
    // The same ticker programme every run.
    TickerTapeDisplay.m_uLoadSeed = 20051;
    if (options.fGameMinutes > 0.0f) {
        SServerOperationRow& creating = CServerOperation::Rows[CServerOperation::eType_Creating];
        if (creating.pfnStart != &StartCreatingWithRunLength) g_pfnStartCreating = creating.pfnStart;
        creating.pfnStart = &StartCreatingWithRunLength;
    }
    if (options.uMatchSeed) Game.SetMatchSeed(options.uMatchSeed);
    if (options.afterInstall) options.afterInstall();
    g_pfnClientFrontEnd = StartupSeams.pfnRunFrontEnd;
    StartupSeams.pfnRunFrontEnd = &RunFrontEnd;

    ErrorReporter.SetReportObserver(&OnReportEvent);
    QvSound.m_pfnPlayObserver = &OnSoundPlayed;
    QvGlyphFont.m_pfnDrawObserver = &OnTextDrawn;
    SetGotoURLObserver(&OnGotoURL);
    const int result = WinMain(nullptr, nullptr, "", 1);
    ErrorReporter.SetReportObserver(nullptr);
    QvSound.m_pfnPlayObserver = nullptr;
    QvGlyphFont.m_pfnDrawObserver = nullptr;
    SetGotoURLObserver(nullptr);
    PrintEvents();

    if (g_Run.strQuit == "-" && g_Run.bFrontEndRan) g_Run.strQuit = "client";
    if (!UserInterface.m_strFailedLoad.empty())
        out << g_Run.iLastFrame << " failed load " << UserInterface.m_strFailedLoad << "\n";
    out << g_Run.iLastFrame << " frames " << g_Run.iLastFrame << "\n";
    out << g_Run.iLastFrame << " quit " << g_Run.strQuit << "\n";
    out << g_Run.iLastFrame << " failed " << (result == 0 ? "-" : std::to_string(result)) << "\n";
    fs::current_path(previous, ec);
    if (removeTree) fs::remove_all(tree, ec);
    if (!g_Run.bFrontEndRan || !UserInterface.m_strFailedLoad.empty()) return eExit_NoFrontEnd;
    return g_Run.bAwaitFailed || !g_Run.awaits.empty() ? eExit_AwaitRanOut : eExit_Done;
}

} // namespace FrontEndRun

namespace FrontEndRun {

bool ReadFrontBuffer(std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height) {
    return Platform::Graphics::ReadFrontBufferPixels(QvGraph9.m_pD3DDevice, pixels, width, height);
}

} // namespace FrontEndRun
