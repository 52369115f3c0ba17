/*
 * Drives the input system through a null window backend and a null input backend, so keys, motion
 * and focus changes can be injected without hardware. An injected event takes effect when
 * PumpWindowEvents runs, and a test then reads the result with GetDeviceState. A device has to be
 * given a data format and a cooperative level, then be acquired, before it can be read. Further
 * tests swap in the SDL backend for scripted mouse input and check the table that turns SDL
 * scancodes into keyboard codes.
 */
#include "Platform/Input/Input.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "Platform/Input/NullInputBackend.h"
#include "Platform/Input/SdlInputBackend.h"
#include "Platform/Window/NullWindowBackend.h"
#include "Platform/Window/WindowEvent.h"

namespace {

using namespace Platform;

// The window exists to give devices a handle to cooperate with, so every message gets the default
// handling.
int64_t Proc(WindowHandle w, uint32_t m, uint64_t wp, int64_t lp) { return DefWindowProc(w, m, wp, lp); }

class PlatformInputTest : public ::testing::Test {
protected:
    // The backends go in first, because the window and the input system created below are meant to
    // run on them.
    void SetUp() override {
        SetWindowBackend(&m_Window);
        SetInputBackend(&m_Input);
        WindowClass wc;
        wc.pfnProcedure = &Proc;
        wc.szClassName = u"InputTest";
        RegisterWindowClass(wc);
        m_hWindow = CreateWindow(u"InputTest", u"", WS_POPUP, 0, 0, 640, 480);
        ASSERT_EQ(InputSystem::Create(&m_pSystem), INPUT_OK);
    }
    void TearDown() override {
        // Null when a test has already released the system itself. The order reverses SetUp:
        // system, window, class, and the backends last, while the objects they point to still
        // exist.
        if (m_pSystem) m_pSystem->Release();
        DestroyWindow(m_hWindow);
        UnregisterWindowClass(u"InputTest");
        SetInputBackend(nullptr);
        SetWindowBackend(nullptr);
    }

    // Returns a device ready for Acquire, which the caller must Release. The checks are EXPECTs
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    InputDevice* Device(InputDeviceKind kind, uint32_t flags = INPUT_NONEXCLUSIVE | INPUT_FOREGROUND) {
        InputDevice* d = nullptr;
        EXPECT_EQ(m_pSystem->CreateDevice(kind, &d), INPUT_OK);
        EXPECT_NE(d, nullptr);
        EXPECT_EQ(d->SetDataFormat(kind), INPUT_OK);
        EXPECT_EQ(d->SetCooperativeLevel(m_hWindow, flags), INPUT_OK);
        return d;
    }

    NullWindowBackend m_Window;
    NullInputBackend m_Input;
    WindowHandle m_hWindow = nullptr;
    InputSystem* m_pSystem = nullptr;
};

TEST_F(PlatformInputTest, KeyboardStateFollowsThePumpedKeys) {
    InputDevice* kb = Device(InputDeviceKind::Keyboard);
    ASSERT_EQ(kb->Acquire(), INPUT_OK);
    m_Window.InjectKeyDown(SDL_SCANCODE_A);
    m_Window.InjectKeyDown(SDL_SCANCODE_UP);
    m_Window.InjectKeyDown(SDL_SCANCODE_RALT);
    PumpWindowEvents(); // no message taken: the state does not wait for the queue
    uint8_t keys[256];
    ASSERT_EQ(kb->GetDeviceState(256, keys), INPUT_OK);
    // The array is indexed by keyboard code, not by SDL scancode, and a held key reads as 0x80. A
    // is 0x1E, the up arrow 0xC8 and right Alt 0xB8.
    EXPECT_EQ(keys[0x1E], 0x80);
    EXPECT_EQ(keys[0xC8], 0x80);
    EXPECT_EQ(keys[0xB8], 0x80);
    m_Window.InjectKeyUp(SDL_SCANCODE_A);
    PumpWindowEvents();
    ASSERT_EQ(kb->GetDeviceState(256, keys), INPUT_OK);
    EXPECT_EQ(keys[0x1E], 0);
    // Releasing A must leave the other held keys alone.
    EXPECT_EQ(keys[0xC8], 0x80);
    kb->Release();
}

TEST_F(PlatformInputTest, KeysHeldBeforeAcquisitionReadAsHeld) {
    // The key goes down before the device even exists, so the state read later cannot come from
    // events the device saw itself.
    m_Window.InjectKeyDown(SDL_SCANCODE_W);
    PumpWindowEvents();
    InputDevice* kb = Device(InputDeviceKind::Keyboard);
    uint8_t keys[256];
    EXPECT_EQ(kb->GetDeviceState(256, keys), INPUTERR_NOTACQUIRED);
    ASSERT_EQ(kb->Acquire(), INPUT_OK);
    // Acquiring twice is not an error; the distinct success code tells the caller that nothing
    // changed.
    EXPECT_EQ(kb->Acquire(), INPUT_FALSE);
    ASSERT_EQ(kb->GetDeviceState(256, keys), INPUT_OK);
    EXPECT_EQ(keys[0x11], 0x80);
    kb->Release();
}

TEST_F(PlatformInputTest, LosingTheFocusTakesTheAcquisitionUntilTheFocusReturns) {
    InputDevice* kb = Device(InputDeviceKind::Keyboard);
    ASSERT_EQ(kb->Acquire(), INPUT_OK);
    m_Window.InjectKeyDown(SDL_SCANCODE_D);
    m_Window.InjectFocus(false);
    PumpWindowEvents();
    uint8_t keys[256];
    // The loss is reported once. The next read gets the plain "not acquired" answer, so a caller
    // that wants to react to the loss must do so on the first one.
    EXPECT_EQ(kb->GetDeviceState(256, keys), INPUTERR_INPUTLOST);
    EXPECT_EQ(kb->GetDeviceState(256, keys), INPUTERR_NOTACQUIRED);
    // A foreground device cannot be taken back until its window has the focus again.
    EXPECT_EQ(kb->Acquire(), INPUTERR_OTHERAPPHASPRIO);
    m_Window.InjectFocus(true);
    PumpWindowEvents();
    ASSERT_EQ(kb->Acquire(), INPUT_OK);
    ASSERT_EQ(kb->GetDeviceState(256, keys), INPUT_OK);
    EXPECT_EQ(keys[0x20], 0); // let go while we were away, so not held
    kb->Release();
}

TEST_F(PlatformInputTest, BackgroundDevicesIgnoreTheFocus) {
    // With INPUT_BACKGROUND the same focus loss neither blocks Acquire nor makes the read fail.
    InputDevice* kb = Device(InputDeviceKind::Keyboard, INPUT_NONEXCLUSIVE | INPUT_BACKGROUND);
    m_Window.InjectFocus(false);
    PumpWindowEvents();
    EXPECT_EQ(kb->Acquire(), INPUT_OK);
    uint8_t keys[256];
    EXPECT_EQ(kb->GetDeviceState(256, keys), INPUT_OK);
    kb->Release();
}

TEST_F(PlatformInputTest, MouseReportsMotionSinceTheLastReadAndItsButtons) {
    InputDevice* mouse = Device(InputDeviceKind::Mouse);
    m_Window.InjectMouseMove(5, 5, 100, 100); // before acquisition: not counted
    PumpWindowEvents();
    ASSERT_EQ(mouse->Acquire(), INPUT_OK);
    // The last two arguments are the relative motion, and these are what the device adds up: 5 - 3
    // = 2 across and 0 + 4 = 4 down. The first two do not enter the expected result.
    m_Window.InjectMouseMove(10, 5, 5, 0);
    m_Window.InjectMouseMove(7, 9, -3, 4);
    m_Window.InjectWheel(2);
    m_Window.InjectButton(3, true); // right
    m_Window.InjectButton(2, true); // middle
    m_Window.InjectButton(5, true); // second side button
    PumpWindowEvents();
    MouseState2 s{};
    ASSERT_EQ(mouse->GetDeviceState(sizeof s, &s), INPUT_OK);
    EXPECT_EQ(s.lX, 2);
    EXPECT_EQ(s.lY, 4);
    // Two wheel steps at 120 units each.
    EXPECT_EQ(s.lZ, 240);
    // Injected buttons count from 1 with the middle as 2 and the right as 3, while the state array
    // counts from 0 with the right before the middle. So 3 lands at index 1, 2 at index 2 and 5 at
    // index 4.
    uint8_t expected[8] = {0, 0x80, 0x80, 0, 0x80, 0, 0, 0};
    EXPECT_EQ(std::memcmp(s.rgbButtons, expected, 8), 0);
    ASSERT_EQ(mouse->GetDeviceState(sizeof s, &s), INPUT_OK);
    // A read consumes the motion and the wheel, so a second read with nothing in between gives
    // zero.
    EXPECT_EQ(s.lX, 0);
    EXPECT_EQ(s.lZ, 0);
    EXPECT_EQ(s.rgbButtons[1], 0x80); // held buttons stay held
    mouse->Release();
}

// A harness's pointer: what it asks for reaches the device at its next read
// whichever backend is in force, a click over two reads.
TEST_F(PlatformInputTest, AScriptedMouseIsDeliveredAtTheNextReadOnEitherBackend) {
    // The system made in SetUp was created on the null backend; the loop needs a fresh one for
    // each backend.
    m_pSystem->Release();
    m_pSystem = nullptr;
    IInputBackend* backends[] = {&m_Input, &SdlInputBackend::Instance()};
    for (IInputBackend* backend : backends) {
        SCOPED_TRACE(backend == &m_Input ? "null" : "sdl");
        SetInputBackend(backend);
        ASSERT_EQ(InputSystem::Create(&m_pSystem), INPUT_OK);
        // The script functions take no device or system, so anything left from an earlier pass has
        // to be cleared before this one starts.
        ScriptMouseReset();
        InputDevice* mouse = Device(InputDeviceKind::Mouse);
        ScriptMousePosition(-177, 30);
        ScriptMouseButton(0, true); // a click of the left button
        ScriptMouseButton(0, false);
        ScriptMouseButton(1, true); // the right one pressed
        MouseState2 s{};
        // Unacquired, nothing is taken: it waits for the first read that works.
        EXPECT_EQ(mouse->GetDeviceState(sizeof s, &s), INPUTERR_NOTACQUIRED);
        ASSERT_EQ(mouse->Acquire(), INPUT_OK);
        m_Window.InjectMouseMove(0, 0, 5, -2); // the backend's own motion adds
        PumpWindowEvents();
        // One row per read: what is scripted just before it, then the motion and button bytes it
        // must return.
        struct SRead {
            int32_t iX, iY; // position asked for before the read (iX 1: none)
            int32_t iDown; // button released before the read (-1: none)
            int32_t iMotionX, iMotionY;
            uint8_t left, right;
        };
        // The scripted position arrives as a difference from the last one, starting at 0,0 after
        // the reset. Read 1 gives -177 + 5 = -172 and 30 - 2 = 28, including the injected motion.
        // Read 2 gives -165 - (-177) = 12 and 30 - 30 = 0. The left click shows as down in read 1
        // and up in read 2, although both halves were scripted before the first read.
        const SRead reads[] = {
            {1, 0, -1, -172, 28, 0x80, 0x80},
            {-165, 30, -1, 12, 0, 0, 0x80},
            {1, 0, -1, 0, 0, 0, 0x80}, // held until released
            {1, 0, 1, 0, 0, 0, 0},
        };
        for (const SRead& r : reads) {
            // An x of 1 is the marker for no move, so a row cannot script that position.
            if (r.iX != 1) ScriptMousePosition(r.iX, r.iY);
            if (r.iDown >= 0) ScriptMouseButton((uint32_t)r.iDown, false);
            ASSERT_EQ(mouse->GetDeviceState(sizeof s, &s), INPUT_OK);
            EXPECT_EQ(s.lX, r.iMotionX);
            EXPECT_EQ(s.lY, r.iMotionY);
            EXPECT_EQ(s.rgbButtons[0], r.left);
            EXPECT_EQ(s.rgbButtons[1], r.right);
        }
        ScriptMouseReset();
        mouse->Release();
        m_pSystem->Release();
        m_pSystem = nullptr;
    }
    // Puts the fixture's own backend back in force before TearDown destroys the window.
    SetInputBackend(&m_Input);
}

TEST_F(PlatformInputTest, AnExclusiveMouseHoldsTheCursorOnlyWhileAcquired) {
    InputDevice* mouse = Device(InputDeviceKind::Mouse, INPUT_EXCLUSIVE | INPUT_FOREGROUND);
    // Asking for exclusive use does not capture the mouse yet; Acquire does.
    EXPECT_FALSE(m_Input.m_bMouseCaptured);
    ASSERT_EQ(mouse->Acquire(), INPUT_OK);
    EXPECT_TRUE(m_Input.m_bMouseCaptured);
    // The level is fixed while the device is acquired, so a caller must give up the acquisition
    // before changing it.
    EXPECT_EQ(mouse->SetCooperativeLevel(m_hWindow, INPUT_NONEXCLUSIVE | INPUT_FOREGROUND), INPUTERR_ACQUIRED);
    m_Window.InjectFocus(false);
    PumpWindowEvents();
    // Losing the focus has to free the cursor without any call from the device's owner.
    EXPECT_FALSE(m_Input.m_bMouseCaptured);
    mouse->Release();
}

TEST_F(PlatformInputTest, CallsAreCheckedBeforeTheyTouchAnything) {
    InputDevice* kb = nullptr;
    ASSERT_EQ(m_pSystem->CreateDevice(InputDeviceKind::Keyboard, &kb), INPUT_OK);
    uint8_t keys[256];
    EXPECT_EQ(kb->Acquire(), INPUTERR_INVALIDPARAM); // no data format yet
    // The format must match the kind the device was created as.
    EXPECT_EQ(kb->SetDataFormat(InputDeviceKind::Mouse), INPUTERR_INVALIDPARAM);
    ASSERT_EQ(kb->SetDataFormat(InputDeviceKind::Keyboard), INPUT_OK);
    // Each row breaks one rule: exclusive or nonexclusive is missing, both are given, foreground
    // and background are given together, INPUT_NOWINKEY is combined with nonexclusive background
    // use, an extra bit 0x100 is set, or the window is null.
    struct Case {
        WindowHandle hWindow;
        uint32_t uFlags;
    } bad[] = {
        {m_hWindow, INPUT_FOREGROUND},
        {m_hWindow, INPUT_EXCLUSIVE | INPUT_NONEXCLUSIVE | INPUT_FOREGROUND},
        {m_hWindow, INPUT_EXCLUSIVE | INPUT_FOREGROUND | INPUT_BACKGROUND},
        {m_hWindow, INPUT_NONEXCLUSIVE | INPUT_BACKGROUND | INPUT_NOWINKEY},
        {m_hWindow, INPUT_NONEXCLUSIVE | INPUT_FOREGROUND | 0x100},
        {nullptr, INPUT_NONEXCLUSIVE | INPUT_FOREGROUND},
    };
    for (const Case& c : bad) EXPECT_EQ(kb->SetCooperativeLevel(c.hWindow, c.uFlags), INPUTERR_INVALIDPARAM);
    // INPUT_NOWINKEY is accepted here with exclusive foreground use. The refused calls before it
    // left the device usable.
    EXPECT_EQ(kb->SetCooperativeLevel(m_hWindow, INPUT_EXCLUSIVE | INPUT_FOREGROUND | INPUT_NOWINKEY), INPUT_OK);
    ASSERT_EQ(kb->Acquire(), INPUT_OK);
    // The size must match the 256-byte key state; one byte less is refused rather than filled in
    // part.
    EXPECT_EQ(kb->GetDeviceState(255, keys), INPUTERR_INVALIDPARAM);
    EXPECT_EQ(kb->GetDeviceState(256, nullptr), INPUTERR_INVALIDPARAM);
    kb->Release();
}

TEST_F(PlatformInputTest, MissingDevicesAndFailuresComeFromTheBackend) {
    // Starts as a non-null dummy, so the null check below proves that the call wrote the pointer.
    // It is not dereferenced.
    InputDevice* d = reinterpret_cast<InputDevice*>(1);
    // An absent device is not a failure: the call succeeds and hands back null, so callers must
    // test the pointer as well as the result.
    EXPECT_EQ(m_pSystem->CreateDevice(InputDeviceKind::Joystick, &d), INPUT_OK);
    EXPECT_EQ(d, nullptr);
    // A real backend failure keeps its own code, and the output pointer is still cleared.
    m_Input.m_uCreateResult[(int)InputDeviceKind::Mouse] = INPUTERR_GENERIC;
    EXPECT_EQ(m_pSystem->CreateDevice(InputDeviceKind::Mouse, &d), INPUTERR_GENERIC);
    EXPECT_EQ(d, nullptr);

    m_Input.m_uInitialiseResult = INPUTERR_OLDVERSION;
    InputSystem* second = reinterpret_cast<InputSystem*>(1);
    EXPECT_EQ(InputSystem::Create(&second), INPUTERR_OLDVERSION);
    EXPECT_EQ(second, nullptr);
}

TEST_F(PlatformInputTest, DevicesOutlivingTheirSystemFailSafely) {
    InputDevice* kb = Device(InputDeviceKind::Keyboard);
    ASSERT_EQ(kb->Acquire(), INPUT_OK);
    m_pSystem->Release();
    m_pSystem = nullptr;
    // Releasing the system shuts the backend down even though a device is still alive.
    EXPECT_EQ(m_Input.m_iInitialised, 0);
    uint8_t keys[256];
    // The device object itself stays valid until its own Release; its calls just report that the
    // system is gone.
    EXPECT_EQ(kb->GetDeviceState(256, keys), INPUTERR_NOTINITIALIZED);
    EXPECT_EQ(kb->Acquire(), INPUTERR_NOTINITIALIZED);
    m_Window.InjectKeyDown(SDL_SCANCODE_A);
    PumpWindowEvents(); // the system's listener is gone
    kb->Release();
}

TEST(PlatformKeyboardScanCodeTest, TableMatchesTheClassicCodes) {
    // A code of 0 means the key has no keyboard code, as for F16 and the unknown scancode.
    struct Case {
        SDL_Scancode eSdl;
        uint8_t uCode;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01},       {SDL_SCANCODE_A, 0x1E},         {SDL_SCANCODE_Z, 0x2C},
        {SDL_SCANCODE_0, 0x0B},            {SDL_SCANCODE_LSHIFT, 0x2A},    {SDL_SCANCODE_RSHIFT, 0x36},
        {SDL_SCANCODE_TAB, 0x0F},          {SDL_SCANCODE_F12, 0x58},       {SDL_SCANCODE_KP_ENTER, 0x9C},
        {SDL_SCANCODE_RCTRL, 0x9D},        {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_PRINTSCREEN, 0xB7},
        {SDL_SCANCODE_DELETE, 0xD3},       {SDL_SCANCODE_LGUI, 0xDB},      {SDL_SCANCODE_NONUSHASH, 0x2B},
        {SDL_SCANCODE_BACKSLASH, 0x2B},    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
        {SDL_SCANCODE_F16, 0},             {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyboardScanCodeFromSdl(c.eSdl), c.uCode) << "SDL " << (int)c.eSdl;
    // Values just outside either end of the SDL range must give 0 instead of reading past the
    // table.
    EXPECT_EQ(KeyboardScanCodeFromSdl(-1), 0);
    EXPECT_EQ(KeyboardScanCodeFromSdl(SDL_NUM_SCANCODES), 0);
}

TEST(PlatformKeyboardScanCodeTest, OnlyTheKnownTwinsShareACode) {
    std::map<int, int> uses;
    // Walks the whole SDL range and counts how many scancodes lead to each code, leaving out those
    // that map to 0.
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s)
        if (uint8_t c = KeyboardScanCodeFromSdl(s)) ++uses[c];
    // Backslash / ISO hash, mute / audio mute, print screen / system request, home page / browser.
    const std::map<int, int> twins = {{0x2B, 2}, {0xA0, 2}, {0xB7, 2}, {0xB2, 2}};
    for (const auto& [code, count] : uses) {
        // A code not listed as a twin must occur exactly once, so an accidental duplicate in the
        // table fails here. With 137 distinct codes, four of them used twice, 141 scancodes are
        // mapped in all.
        auto t = twins.find(code);
        EXPECT_EQ(count, t == twins.end() ? 1 : t->second) << "code " << code;
    }
    // Every named key but the seven SDL has no key for (@ : _ Ax Unlabelled, NumPad , and Wake).
    EXPECT_EQ(uses.size(), 137u);
}

} // namespace
