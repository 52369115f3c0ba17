/*
 * Drives the global QvInput through null window and input backends, so keys, buttons, focus
 * changes and device failures are injected rather than typed. The fixture resets the shared
 * globals, installs the backends and opens a window; tests then create devices and step frames
 * that pump messages before reading device state. Reports are checked through a message box
 * observer and a debug file. The last test leaves QvInput aside and follows the reference count of
 * a QvWindowsMouse cursor type through replaced device hooks.
 */
#include "QvSystem/QvInput/QvInput.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/Dialog/MessageBox.h"
#include "Platform/Input/NullInputBackend.h"
#include "Platform/Window/NullWindowBackend.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvInput/QvWindowsMouse.h"
#include "QvSystem/QvWindows/QvWindows.h"
#include "TestSupport/ScratchDir.h"

namespace {

using namespace Platform;

// Owns the backends that the globals point at while a test runs, which is why they must be
// detached before the fixture dies.
class QvInputTest : public ::testing::Test {
protected:
    // QvConfig, QvWindows and QvInput outlive a single test, so each is put back to its initial
    // state here. The backends go in before the window class is registered and the window opened,
    // because those calls must already reach the null window.
    void SetUp() override {
        QvConfig.SetDefaults();
        QvWindows = QvWindowsSystem();
        QvInput = QvInputSystem();
        SetWindowBackend(&m_Window);
        SetInputBackend(&m_Input);
        // The observer captures this fixture, so TearDown has to clear it before m_Messages goes
        // away.
        SetMessageBoxObserver([this](const MessageBoxRecord& r) { m_Messages.push_back(r.strText); });
        QvWindows.RegisterWindowClass(nullptr);
        QvWindows.OpenWindow(u"Zentro");
    }
    // Undoes SetUp in reverse: devices before the input system, then the window, and the backends
    // last, since the release calls may still need them.
    void TearDown() override {
        QvInput.ReleaseJoystickDevice();
        QvInput.ReleaseMouseDevice();
        QvInput.ReleaseKeyboardDevice();
        QvInput.ReleaseSystem();
        QvWindows.DestroyWindow();
        QvWindows.UnregisterWindowClass();
        SetMessageBoxObserver({});
        SetInputBackend(nullptr);
        SetWindowBackend(nullptr);
    }

    // A failed ASSERT in here returns from StartUp only; the calling test continues with whatever
    // was created.
    void StartUp() {
        ASSERT_TRUE(QvInput.InitSystem());
        ASSERT_TRUE(QvInput.CreateKeyboardDevice());
        ASSERT_TRUE(QvInput.CreateMouseDevice());
    }
    // One loop iteration as the game's loops run it.
    void Frame() {
        // Messages are pumped first so that what a test injected is in place when the two updates
        // read the devices.
        QvWindows.ProcessMessage();
        QvInput.UpdateMouseState();
        QvInput.UpdateKeyboardState();
    }
    std::string DebugOutput() const { return TestSupport::ReadFileBytes(m_Dir / "DebugOutput.txt"); }

    TestSupport::ScratchDir m_Dir;
    NullWindowBackend m_Window;
    NullInputBackend m_Input;
    std::vector<std::string> m_Messages;
};

// Also fixes the two-step start: the first update only acquires, so a key that is already held
// shows up one frame later. Keys are asked for by keyboard scan code (0x1E for A), not by the SDL
// number that is injected.
TEST_F(QvInputTest, HeldKeyIsDownByItsScanCodeFromTheSecondUpdate) {
    StartUp();
    m_Window.InjectKeyDown(SDL_SCANCODE_A);
    Frame(); // the first update acquires the devices
    EXPECT_FALSE(QvInput.IsKeyDown(0x1E));
    Frame();
    EXPECT_TRUE(QvInput.IsKeyDown(0x1E));
    EXPECT_EQ(QvInput.GetFirstKeyDown(), 0x1Eu);
    EXPECT_TRUE(QvInput.IsAnyKeyDown());
    Frame(); // still held: no further events needed
    EXPECT_TRUE(QvInput.IsKeyDown(0x1E));
    m_Window.InjectKeyUp(SDL_SCANCODE_A);
    Frame();
    EXPECT_FALSE(QvInput.IsKeyDown(0x1E));
    // Zero means no key, which works because code 0 belongs to no real key.
    EXPECT_EQ(QvInput.GetFirstKeyDown(), 0u);
}

TEST_F(QvInputTest, TheStateIsCurrentEvenWhileMessagesWait) {
    StartUp();
    // Acquires the devices beforehand, so the single Frame after the injections is one that reads.
    Frame();
    for (int i = 0; i < 20; ++i) m_Window.InjectText("x"); // twenty frames' worth of characters
    m_Window.InjectKeyDown(SDL_SCANCODE_LSHIFT);
    Frame();
    // 42 is 0x2A, the left shift. It was injected behind twenty characters, so its state must not
    // depend on the message queue having been worked through to that point.
    EXPECT_TRUE(QvInput.IsKeyDown(42));
}

TEST_F(QvInputTest, LosingTheFocusReleasesEverythingAndTheFocusBackReacquires) {
    StartUp();
    m_Window.InjectKeyDown(SDL_SCANCODE_W);
    // SDL counts buttons from 1 with the left one first; QvInput counts from 0, so this is button
    // 0 below.
    m_Window.InjectButton(1, true);
    Frame();
    Frame();
    ASSERT_TRUE(QvInput.IsKeyDown(0x11));
    ASSERT_TRUE(QvInput.IsMouseButtonDown(0));
    // The motion arrives just before the focus goes, in the same frame, and must be dropped
    // together with the held key and button.
    m_Window.InjectMouseMove(5, 5, 40, 0);
    m_Window.InjectFocus(false);
    Frame();
    EXPECT_FALSE(QvInput.IsKeyDown(0x11));
    EXPECT_FALSE(QvInput.IsMouseButtonDown(0));
    EXPECT_EQ(QvInput.m_MouseState.lX, 0); // no motion replayed while away
    Frame();                               // acquiring fails while another window has the focus
    EXPECT_FALSE(QvInput.m_pKeyboard->IsAcquired());
    m_Window.InjectFocus(true);
    // Pressed in the very frame that regains the focus. That update only re-acquires, so S (0x1F)
    // is reported one frame later, as at start-up.
    m_Window.InjectKeyDown(SDL_SCANCODE_S);
    Frame(); // re-acquired here
    EXPECT_TRUE(QvInput.m_pKeyboard->IsAcquired());
    EXPECT_FALSE(QvInput.IsKeyDown(0x1F));
    Frame(); // and read from here
    EXPECT_TRUE(QvInput.IsKeyDown(0x1F));
}

TEST_F(QvInputTest, MouseStateIsRelativeMotionWheelAndButtons) {
    StartUp();
    Frame();
    EXPECT_EQ(QvInput.GetFirstMouseButtonDown(), -1);
    // Movements within a frame add up: 3 + 2 = 5 across and -2 + 1 = -1 down. The absolute
    // positions in the first two arguments play no part.
    m_Window.InjectMouseMove(10, 10, 3, -2);
    m_Window.InjectMouseMove(12, 11, 2, 1);
    m_Window.InjectWheel(1);
    m_Window.InjectButton(3, true);
    Frame();
    EXPECT_EQ(QvInput.m_MouseState.lX, 5);
    EXPECT_EQ(QvInput.m_MouseState.lY, -1);
    // One wheel step counts as 120.
    EXPECT_EQ(QvInput.m_MouseState.lZ, 120);
    EXPECT_TRUE(QvInput.IsMouseButtonDown(1)); // right
    EXPECT_EQ(QvInput.GetFirstMouseButtonDown(), 1);
    // With no new events the relative values fall back to 0, so motion is never counted twice.
    Frame();
    EXPECT_EQ(QvInput.m_MouseState.lX, 0);
    EXPECT_EQ(QvInput.m_MouseState.lZ, 0);
    // Valid buttons are 0 to 7 and valid keys 0 to 255; one past the end answers false.
    EXPECT_FALSE(QvInput.IsMouseButtonDown(8)); // outside the buttons
    EXPECT_FALSE(QvInput.IsKeyDown(256));
}

// Changing the exclusive mode gives up the acquired mouse at once, and the capture only follows
// when the next update acquires it again. Between the two calls the mouse is neither acquired nor
// captured.
TEST_F(QvInputTest, ExclusiveMouseIsReacquiredOnTheNextUpdate) {
    StartUp();
    Frame();
    ASSERT_TRUE(QvInput.m_pMouse->IsAcquired());
    ASSERT_TRUE(QvInput.SetIsMouseExclusive(true));
    EXPECT_FALSE(QvInput.m_pMouse->IsAcquired());
    EXPECT_FALSE(m_Input.m_bMouseCaptured);
    Frame();
    EXPECT_TRUE(QvInput.m_pMouse->IsAcquired());
    EXPECT_TRUE(m_Input.m_bMouseCaptured);
    ASSERT_TRUE(QvInput.SetIsMouseExclusive(false));
    Frame();
    EXPECT_FALSE(m_Input.m_bMouseCaptured);
}

TEST_F(QvInputTest, WithoutDevicesCreationSucceedsAndNothingIsEverDown) {
    // Slots 0 and 1 are the keyboard and the mouse; slot 2, used further down, is the joystick.
    m_Input.m_bAttached[0] = m_Input.m_bAttached[1] = false;
    StartUp();
    // The create calls returned true in StartUp, so success does not promise a device: callers
    // have to cope with null pointers here.
    EXPECT_EQ(QvInput.m_pKeyboard, nullptr);
    EXPECT_EQ(QvInput.m_pMouse, nullptr);
    EXPECT_TRUE(m_Messages.empty()); // a debug line, not a box
    std::string out = DebugOutput();
    EXPECT_NE(out.find("[QvInput] (CreateKeyboardDevice) No devices detected!"), std::string::npos);
    EXPECT_NE(out.find("[QvInput] (CreateMouseDevice) No devices detected!"), std::string::npos);
    m_Window.InjectKeyDown(SDL_SCANCODE_A);
    Frame();
    Frame();
    EXPECT_FALSE(QvInput.IsAnyKeyDown());
    EXPECT_FALSE(QvInput.IsAnyMouseButtonDown());
    // Succeeds with no mouse to apply the mode to.
    EXPECT_TRUE(QvInput.SetIsMouseExclusive(true));
    // The binding screens still find their names.
    ASSERT_NE(QvInput.m_pKeyNames, nullptr);
    EXPECT_EQ(std::u16string(QvInput.m_pKeyNames[0x1E]), u"A");
}

TEST_F(QvInputTest, FailuresAreReportedWithTheirTexts) {
    ASSERT_TRUE(QvInput.InitSystem());
    // A second InitSystem is refused and leaves the first interface in use, which the pointer
    // comparison below confirms.
    EXPECT_FALSE(QvInput.InitSystem());
    Platform::InputSystem* first = QvInput.m_pDirectInput;
    m_Input.m_uCreateResult[0] = INPUTERR_GENERIC;
    EXPECT_FALSE(QvInput.CreateKeyboardDevice());
    m_Input.m_uCreateResult[2] = INPUTERR_GENERIC;
    // Without an attached joystick CreateJoystickDevice returns true early, so the device must be
    // present for the failure to be reached.
    m_Input.m_bAttached[2] = true;
    EXPECT_FALSE(QvInput.CreateJoystickDevice());
    QvConfig.IsChildWindow = true; // with no parent window stored
    EXPECT_FALSE(QvInput.CreateMouseDevice());
    EXPECT_EQ(QvInput.m_pDirectInput, first);
    // Comparing the whole vector checks the order too, and that no failure was reported twice.
    EXPECT_EQ(m_Messages, (std::vector<std::string>{
                              "[QvInput] (InitSystem) Input system already initialised!",
                              "[QvInput] (CreateKeyboardDevice) 'CreateDevice' failed!",
                              "[QvInput] (CreateJoystickDevice) 'EnumDevices' failed!",
                              "[QvInput] (SetIsMouseExclusive) 'SetCooperativeLevel' failed!",
                          }));
}

TEST_F(QvInputTest, InterfaceCreationFailuresNameTheirCause) {
    struct Case {
        InputResult uResult;
        const char* szText;
    } cases[] = {
        {INPUTERR_OUTOFMEMORY, "Error: Out of Memory"},
        {INPUTERR_INVALIDPARAM, "Error: Invalid Parameter or State"},
        {INPUTERR_OLDVERSION, "Error: Old DirectInput Version"},
        {INPUTERR_BETAVERSION, "Error: Beta DirectInput Version"},
        {INPUTERR_GENERIC, "COM Error Code: 0x80004005"},
    };
    // A failed InitSystem leaves m_pDirectInput null, so the next case can try again without
    // meeting the "already initialised" refusal.
    for (const Case& c : cases) {
        m_Messages.clear();
        m_Input.m_uInitialiseResult = c.uResult;
        EXPECT_FALSE(QvInput.InitSystem());
        EXPECT_EQ(QvInput.m_pDirectInput, nullptr);
        ASSERT_EQ(m_Messages.size(), 1u);
        EXPECT_EQ(m_Messages[0], std::string("[QvInput] (InitSystem) 'DirectInput8Create' failed!\n\n") + c.szText);
    }
}

TEST_F(QvInputTest, NameTablesHoldTheBuiltInNames) {
    StartUp();
    struct Case {
        uint32_t uCode;
        std::u16string Name;
    } keys[] = {
        {0x00, u"Undefined"},  {0x01, u"Esc"},        {0x0B, u"0"},          {0x1C, u"Enter"},
        {0x2B, u"#"},          {0x56, u"\\"},         {0x54, u"Undefined"},  {0x9C, u"NumPad Enter"},
        {0xB8, u"Right Alt"},  {0xC8, u"Up Arrow"},   {0xE6, u"Web Favourites"}, {0xED, u"Media Select"},
        {0xFF, u"Undefined"},
    };
    // The table has an entry for every code up to 0xFF; codes without a key, such as 0x54, read
    // "Undefined".
    for (const Case& c : keys) EXPECT_EQ(std::u16string(QvInput.m_pKeyNames[c.uCode]), c.Name) << c.uCode;
    EXPECT_EQ(std::u16string(QvInput.m_pMouseButtonNames[0]), u"Left Mouse Button");
    EXPECT_EQ(std::u16string(QvInput.m_pMouseButtonNames[2]), u"Middle Mouse Button");
    EXPECT_EQ(std::u16string(QvInput.m_pMouseButtonNames[7]), u"Button 8");
    // Every key the keyboard can report has a name of its own.
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        // SDL codes that map to 0 are skipped, since entry 0 is itself named "Undefined".
        if (uint8_t code = KeyboardScanCodeFromSdl(s)) {
            EXPECT_NE(std::u16string(QvInput.m_pKeyNames[code]), u"Undefined") << "code " << (int)code;
        }
    }
}

TEST_F(QvInputTest, SetNamesAreCutToTheEntry) {
    StartUp();
    QvInput.SetKeyName(0x1E, u"Links");
    EXPECT_EQ(std::u16string(QvInput.m_pKeyNames[0x1E]), u"Links");
    std::u16string longName(40, u'x');
    QvInput.SetMouseButtonName(7, longName.c_str());
    // Forty characters go in and 31 come back, still terminated.
    EXPECT_EQ(std::u16string(QvInput.m_pMouseButtonNames[7]), std::u16string(31, u'x'));
    // 256 and 8 are the first indices past their tables; these calls must write nothing.
    QvInput.SetKeyName(256, u"out of range");
    QvInput.SetMouseButtonName(8, u"out of range");
    QvInput.SetJoystickButtonName(0, u"no table"); // no joystick was created
    EXPECT_EQ(QvInput.m_pJoystickButtonNames, nullptr);
}

TEST_F(QvInputTest, JoystickAxesScaleAndFollowTheJoystickType) {
    // Without a joystick: centred, nothing pressed.
    ASSERT_TRUE(QvInput.InitSystem());
    // Having no joystick counts as success, so the same call can be repeated once one is attached.
    EXPECT_TRUE(QvInput.CreateJoystickDevice());
    EXPECT_NE(DebugOutput().find("[QvInput] (CreateJoystickDevice) No devices detected!"), std::string::npos);
    EXPECT_EQ(QvInput.JoystickXPosition(), 0.0f);
    EXPECT_EQ(QvInput.JoystickPOV(), -1.0f);
    EXPECT_EQ(QvInput.GetFirstJoystickButtonDown(), -1);

    m_Input.m_bAttached[2] = true;
    ASSERT_TRUE(QvInput.CreateJoystickDevice());
    ASSERT_NE(QvInput.m_pJoystick, nullptr);
    JoystickState& j = m_Input.m_Joystick;
    // Axes run from 0 to 65535 around 32768, so X becomes (65535 - 32768) / 32768, just short of
    // 1. Y is flipped: raw 0 gives exactly 1. The POV is in hundredths of a degree, 9000 being 90.
    j.lX = 65535;
    j.lY = 0;
    j.lZ = 16384;
    j.lRz = 49152;
    j.rglSlider[0] = 32768;
    j.rgdwPOV[0] = 9000;
    j.rgbButtons[11] = 0x80;
    // Called twice because a device's first update only acquires it, as with the keyboard; the POV
    // change at the end needs just one.
    QvInput.UpdateJoystickState();
    QvInput.UpdateJoystickState();
    EXPECT_FLOAT_EQ(QvInput.JoystickXPosition(), 32767.0f / 32768.0f);
    EXPECT_FLOAT_EQ(QvInput.JoystickYPosition(), 1.0f); // up is positive
    EXPECT_FLOAT_EQ(QvInput.JoystickPOV(), 90.0f);
    EXPECT_EQ(QvInput.GetFirstJoystickButtonDown(), 11);
    struct Case {
        int32_t iType;
        float fX, fY;
    } cases[] = {{0, 0.5f, 0.0f}, {1, 0.5f, 0.5f}, {2, -0.5f, -0.5f}, {3, -1.0f, 1.0f}};
    // Scaled like X, lZ is -0.5 and lRz 0.5; flipped like Y they become 0.5 and -0.5, and the
    // centred slider gives 0. The type picks which raw axis feeds which result. Type 3 is invalid
    // and yields -1 and 1, the same as a raw 0 would.
    for (const Case& c : cases) {
        QvConfig.JoystickType = c.iType;
        EXPECT_FLOAT_EQ(QvInput.JoystickXPosition2(), c.fX) << c.iType;
        EXPECT_FLOAT_EQ(QvInput.JoystickYPosition2(), c.fY) << c.iType;
    }
    EXPECT_EQ(m_Messages, (std::vector<std::string>{"[QvInput] (JoystickXPosition2) QvConfig.JoystickType (3) is invalid!",
                                                    "[QvInput] (JoystickYPosition2) QvConfig.JoystickType (3) is invalid!"}));
    // All bits set means the POV is not pressed, reported as -1 because 0 is a real direction.
    j.rgdwPOV[0] = 0xFFFFFFFF;
    QvInput.UpdateJoystickState();
    EXPECT_EQ(QvInput.JoystickPOV(), -1.0f);
}

// The hook lambdas capture nothing, so the count lives outside them; the test sets it to 0 first.
int g_iSurfacesReleased;
QvWindowsDeviceHooks CursorDevice(bool loads) {
    QvWindowsDeviceHooks h;
    h.pfnShowCursor = [](bool) { return true; };
    // Hands out a dummy address. None of these hooks dereferences it.
    h.pfnCreateCursorSurface = [](Platform::Graphics::Surface** s) {
        *s = reinterpret_cast<Platform::Graphics::Surface*>(0x2000);
        return true;
    };
    // The unary plus turns each lambda into a plain function pointer; without it the two branches
    // would have unrelated types.
    h.pfnLoadSurfaceFromFile = loads ? +[](Platform::Graphics::Surface*, const char*, uint32_t) { return true; }
                                     : +[](Platform::Graphics::Surface*, const char*, uint32_t) { return false; };
    h.pfnReleaseSurface = [](Platform::Graphics::Surface*) { ++g_iSurfacesReleased; };
    return h;
}

TEST_F(QvInputTest, WindowsMouseTypesHoldTheirCursorUntilTheLastRelease) {
    g_iSurfacesReleased = 0;
    QvWindows.SetDeviceHooks(CursorDevice(false));
    QvWindowsMouseType* type = nullptr;
    // The surface is created before the load fails, so the failing path has to release it, count 1
    // below, and must hand back no type.
    EXPECT_FALSE(QvWindowsMouse.CreateType(type, "Assets/Texture/AutoPatcher/NormalMouse.bmp", 0, 0));
    EXPECT_EQ(type, nullptr);
    EXPECT_EQ(QvWindowsMouse.m_iTypeCount, 0); // not listed

    QvWindows.SetDeviceHooks(CursorDevice(true));
    ASSERT_TRUE(QvWindowsMouse.CreateType(type, "Assets/Texture/AutoPatcher/HandMouse.bmp", 5, 0));
    EXPECT_EQ(QvWindowsMouse.m_iTypeCount, 1);
    EXPECT_EQ(type->m_uHotSpotX, 5u);
    EXPECT_EQ(type->m_iRefs, 1);
    // Stands in for a second user, so the first Release only lowers the count and the cursor
    // surface stays.
    ++type->m_iRefs;
    EXPECT_TRUE(type->Release());
    EXPECT_EQ(g_iSurfacesReleased, 1); // the failed load's surface only
    EXPECT_TRUE(type->Release());
    EXPECT_EQ(g_iSurfacesReleased, 2);
    EXPECT_EQ(QvWindowsMouse.m_iTypeCount, 0);
    m_Messages.clear();
    // The variable still holds the old address, but the type is no longer listed, so the release
    // is refused with a message.
    EXPECT_FALSE(QvWindowsMouse.ReleaseType(type));
    ASSERT_EQ(m_Messages.size(), 1u);
    // Searching backwards from position 0 is a starts-with test, as the address after the prefix
    // varies.
    EXPECT_EQ(m_Messages[0].rfind("[QvWindowsMouse] (Type Release) Release failed (with address 0x", 0), 0u);
}

} // namespace
