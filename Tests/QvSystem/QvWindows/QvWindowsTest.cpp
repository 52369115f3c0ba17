/*
 * Drives the global QvWindows object against a null window backend, which makes messages, styles,
 * client rectangles and cursor handling testable without a desktop. The fixture resets the
 * configuration and the window object, plugs in its own backend and collects message-box texts. A
 * typical case opens the window, injects input into the backend, pumps it through ProcessMessage
 * or ProcessMessages, and reads the outcome from QvWindows or from the backend's records. The
 * window object, the configuration and the message queue outlive a case, so teardown closes the
 * window, drains the queue and then detaches the backend, in that order.
 */
#include "QvSystem/QvWindows/QvWindows.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Dialog/MessageBox.h"
#include "Platform/Window/NullWindowBackend.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "TestSupport/ScratchDir.h"

namespace {

using namespace Platform;

// The flags the program's start-up sets before it opens the window.
void ProgramWindowFlags() {
    // With these four off, the matching system commands are swallowed; a case that wants one
    // obeyed has to switch its flag on first.
    QvConfig.WindowClose = QvConfig.WindowMaximize = QvConfig.WindowMinimize = QvConfig.WindowRestore = false;
    QvConfig.WindowMove = true;
    QvConfig.WindowSize = false;
    QvConfig.IsChildWindow = false;
}

class QvWindowsTest : public ::testing::Test {
protected:
    // Defaults come first and the program's flags on top of them, so a case starts from the
    // start-up configuration and changes just what it is about.
    void SetUp() override {
        QvConfig.SetDefaults();
        ProgramWindowFlags();
        // Assigning a fresh object drops the keys, button flags, device hooks and handles an
        // earlier case may have left in the global.
        QvWindows = QvWindowsSystem();
        SetWindowBackend(&m_Backend);
        SetMessageBoxObserver([this](const MessageBoxRecord& r) { m_Messages.push_back(r.strText); });
    }
    void TearDown() override {
        // The window has to go while the backend is still attached, and before the drain, because
        // its destruction posts the quit that the loop takes out.
        Close();
        // The queue lasts the process: the quit the window's end posted must
        // not reach the next case.
        Platform::WindowMessage m;
        while (Platform::PeekMessage(m)) {
        }
        // The observer captured this fixture and the backend is one of its members, so both
        // registrations must end before the fixture does or the globals would point at dead
        // objects.
        SetMessageBoxObserver({});
        SetWindowBackend(nullptr);
    }

    // The class is registered before the window that uses it is opened. A failing ASSERT here ends
    // the helper, not the case that called it.
    void Open() {
        ASSERT_NE(QvWindows.RegisterWindowClass(nullptr), 0);
        QvWindows.OpenWindow(u"Zentro");
        ASSERT_NE(QvWindows.m_hMainWindow, nullptr);
    }
    // May be called with no window open: the handle test skips the destruction, so a case can
    // close the window itself and TearDown can still call this again.
    void Close() {
        if (QvWindows.m_hMainWindow) QvWindows.DestroyWindow();
        QvWindows.UnregisterWindowClass();
    }
    // Looks the record up by the current handle and dereferences it, so it needs an open window.
    // The reference shows later changes to the same window without another lookup.
    NullWindowBackend::NativeRecord& Native() { return *m_Backend.Record(QvWindows.m_hMainWindow); }
    // Pumps until the queue is empty; true when the quit message came.
    bool PumpAll() {
        // Gathered over the whole pump because the quit need not be the last message; once seen,
        // it stays true in the result.
        bool quit = false;
        while (QvWindows.ProcessMessage()) quit |= QvWindows.HasQuit();
        return quit;
    }

    TestSupport::ScratchDir m_Dir;
    NullWindowBackend m_Backend;
    std::vector<std::string> m_Messages;
};

// One Escape press makes two messages, the key and then its character. After the first call the
// key reads 27 and the character 0; after the second it is the other way round. Taking a value
// also clears it, which is why the second TakeLastKey gives 0.
TEST_F(QvWindowsTest, EscapeIsTakenOnceAndItsCharacterFollows) {
    Open();
    m_Backend.InjectKeyDown(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(QvWindows.ProcessMessage());
    EXPECT_EQ(QvWindows.TakeLastKey(), 27u);
    EXPECT_EQ(QvWindows.TakeLastKey(), 0u);
    EXPECT_EQ(QvWindows.TakeLastCharacter(), 0);
    ASSERT_TRUE(QvWindows.ProcessMessage());
    EXPECT_EQ(QvWindows.TakeLastKey(), 0u);
    EXPECT_EQ(QvWindows.TakeLastCharacter(), 27);
    EXPECT_FALSE(QvWindows.ProcessMessage());
}

// The two UTF-8 bytes decode to 3 * 64 + 41 = 233, which is 0xE9, so one character message arrives
// and not one per byte.
TEST_F(QvWindowsTest, TypedAccentIsOneUtf16Unit) {
    Open();
    m_Backend.InjectText("\xC3\xA9"); // é
    ASSERT_TRUE(QvWindows.ProcessMessage());
    EXPECT_EQ(QvWindows.TakeLastCharacter(), u'\u00E9');
    EXPECT_EQ(QvWindows.TakeLastCharacter(), 0);
    EXPECT_FALSE(QvWindows.ProcessMessage());
}

// The third call finds the queue empty: an injected letter key brings no character message with
// it, unlike Escape. Text for letters comes in through InjectText.
TEST_F(QvWindowsTest, OneMessagePerCallSoTwoKeysNeedTwoCalls) {
    Open();
    m_Backend.InjectKeyDown(SDL_SCANCODE_G);
    m_Backend.InjectKeyDown(SDL_SCANCODE_S);
    ASSERT_TRUE(QvWindows.ProcessMessage());
    EXPECT_EQ(QvWindows.TakeLastKey(), (uint32_t)'G');
    ASSERT_TRUE(QvWindows.ProcessMessage());
    EXPECT_EQ(QvWindows.TakeLastKey(), (uint32_t)'S');
    EXPECT_FALSE(QvWindows.ProcessMessage());
}

// ProcessMessages handles both presses before anything is taken, and there is a single slot for
// the last key, so 'O' is lost and 'P' is what remains.
TEST_F(QvWindowsTest, ANewerKeyOverwritesOneNotYetTaken) {
    Open();
    m_Backend.InjectKeyDown(SDL_SCANCODE_O);
    m_Backend.InjectKeyDown(SDL_SCANCODE_P);
    QvWindows.ProcessMessages();
    EXPECT_EQ(QvWindows.TakeLastKey(), (uint32_t)'P');
    EXPECT_EQ(QvWindows.TakeLastKey(), 0u);
}

// A hundred moves surround one key press, yet two messages come out. Motion is merged into one
// pending message that is handed over after the queued key, so a loop that handles one message per
// frame sees the key in its first frame.
TEST_F(QvWindowsTest, MouseMotionNeverDelaysAKeyByAFrame) {
    Open();
    for (int i = 0; i < 50; ++i) m_Backend.InjectMouseMove(i, i, 1, 1);
    m_Backend.InjectKeyDown(SDL_SCANCODE_SPACE);
    for (int i = 0; i < 50; ++i) m_Backend.InjectMouseMove(i, 2 * i, 1, 2);
    ASSERT_TRUE(QvWindows.ProcessMessage()); // frame 1: the key
    EXPECT_EQ(QvWindows.TakeLastKey(), 0x20u);
    ASSERT_TRUE(QvWindows.ProcessMessage()); // frame 2: the latest position, once
    EXPECT_FALSE(QvWindows.ProcessMessage());
}

TEST_F(QvWindowsTest, AltAloneOpensNoMenuAndAltF4DoesNotClose) {
    Open();
    m_Backend.InjectKeyDown(SDL_SCANCODE_LALT);
    m_Backend.InjectKeyUp(SDL_SCANCODE_LALT);
    EXPECT_FALSE(PumpAll());
    EXPECT_EQ(QvWindows.TakeLastKey(), 0x12u); // the Alt key itself is still a key
    // Alt held with F4 is the usual system shortcut for closing a window. WindowClose is off here,
    // so the command must be swallowed before it reaches the backend's list of applied commands.
    m_Backend.InjectKeyDown(SDL_SCANCODE_LALT);
    m_Backend.InjectKeyDown(SDL_SCANCODE_F4);
    m_Backend.InjectKeyUp(SDL_SCANCODE_F4);
    m_Backend.InjectKeyUp(SDL_SCANCODE_LALT);
    EXPECT_FALSE(PumpAll());
    EXPECT_TRUE(m_Backend.m_AppliedCommands.empty()); // not the menu, not a close
    EXPECT_TRUE(Native().bVisible);
}

TEST_F(QvWindowsTest, CloseIsObeyedOnlyWhenAllowed) {
    Open();
    m_Backend.InjectClose();
    EXPECT_FALSE(PumpAll());
    EXPECT_TRUE(Native().bVisible);
    EXPECT_TRUE(m_Backend.m_AppliedCommands.empty());

    // The flag is consulted when the message is handled, not when the window is opened, so
    // switching it on now is enough for the next close to pass.
    QvConfig.WindowClose = true;
    m_Backend.InjectClose();
    EXPECT_TRUE(PumpAll());
    EXPECT_EQ(m_Backend.m_AppliedCommands, std::vector<uint32_t>{SC_CLOSE});
}

TEST_F(QvWindowsTest, SystemCommandsPassOnlyWithTheirFlag) {
    Open();
    // Pairs a system command with the configuration member that permits it, held as a pointer to
    // member so that the loop can set whichever flag the row names.
    struct Case {
        uint32_t uCommand;
        bool QvConfigSystem::*pFlag; // null: always swallowed
    } cases[] = {
        {SC_SIZE, &QvConfigSystem::WindowSize},         {SC_MOVE, &QvConfigSystem::WindowMove},
        {SC_MINIMIZE, &QvConfigSystem::WindowMinimize}, {SC_MAXIMIZE, &QvConfigSystem::WindowMaximize},
        {SC_CLOSE, &QvConfigSystem::WindowClose},       {SC_RESTORE, &QvConfigSystem::WindowRestore},
        {SC_KEYMENU, nullptr},                          {SC_SCREENSAVE, nullptr},
        {SC_MONITORPOWER, nullptr},
    };
    for (bool allowed : {false, true}) {
        for (const Case& c : cases) {
            // Starting again from the defaults keeps a flag set for one row from letting the next
            // row's command through.
            QvConfig.SetDefaults();
            // A row with a flag gets it set to the value under test. A row without one gets all
            // six flags switched on, in both passes, to show that no setting lets its command
            // through.
            if (c.pFlag) QvConfig.*c.pFlag = allowed;
            else QvConfig.WindowSize = QvConfig.WindowMove = QvConfig.WindowMinimize = QvConfig.WindowMaximize =
                     QvConfig.WindowClose = QvConfig.WindowRestore = true;
            // Emptied for each row, so a non-empty list afterwards means that this very command
            // was passed on.
            m_Backend.m_AppliedCommands.clear();
            // The low four bits are the system's own and do not matter.
            PostMessage(QvWindows.m_hMainWindow, WM_SYSCOMMAND, c.uCommand | 0x2, 0);
            QvWindows.ProcessMessage();
            bool passed = !m_Backend.m_AppliedCommands.empty();
            EXPECT_EQ(passed, c.pFlag && allowed) << std::hex << c.uCommand << " allowed " << allowed;
        }
    }
}

// The minimise is injected as something that has already happened to the window, so there is no
// command to swallow. Pumping must bring the window back while WindowMinimize is off and leave it
// minimised once the flag is on.
TEST_F(QvWindowsTest, WindowManagerMinimiseIsUndoneWhenNotAllowed) {
    Open();
    m_Backend.InjectMinimized();
    PumpAll();
    EXPECT_FALSE(Native().bMinimized);
    QvConfig.WindowMinimize = true;
    m_Backend.InjectMinimized();
    PumpAll();
    EXPECT_TRUE(Native().bMinimized);
}

// Border chooses between a caption and a popup style, and the child flag adds to the popup. Sizing
// adds the thick frame alone, while maximise, minimise and close each bring the system menu along,
// the first two together with their own box.
TEST_F(QvWindowsTest, StyleBitsFollowTheConfiguration) {
    struct Case {
        bool bChild, bBorder, bSize, bMaximize, bMinimize, bClose;
        uint32_t uStyle;
    } cases[] = {
        {false, true, false, false, false, false, WS_CAPTION},
        {false, false, false, false, false, false, WS_POPUP},
        {true, false, false, false, false, false, WS_CHILD | WS_POPUP},
        {false, true, true, false, false, false, WS_CAPTION | WS_THICKFRAME},
        {false, true, false, true, false, false, WS_CAPTION | WS_MAXIMIZEBOX | WS_SYSMENU},
        {false, true, false, false, true, false, WS_CAPTION | WS_MINIMIZEBOX | WS_SYSMENU},
        {false, true, false, false, false, true, WS_CAPTION | WS_SYSMENU},
    };
    // Each row sets all six flags that the table varies, so the rows do not depend on their order.
    for (const Case& c : cases) {
        QvConfig.IsChildWindow = c.bChild;
        QvConfig.WindowBorder = c.bBorder;
        QvConfig.WindowSize = c.bSize;
        QvConfig.WindowMaximize = c.bMaximize;
        QvConfig.WindowMinimize = c.bMinimize;
        QvConfig.WindowClose = c.bClose;
        EXPECT_EQ(QvWindowsSystem::WindowStyle(), c.uStyle);
    }
    // Moving and restoring add nothing.
    ProgramWindowFlags();
    // WindowMove is already on from the call above; with restore switched on as well, the caption
    // must still be the whole style.
    QvConfig.WindowBorder = true;
    QvConfig.WindowRestore = true;
    EXPECT_EQ(QvWindowsSystem::WindowStyle(), WS_CAPTION);
}

TEST_F(QvWindowsTest, WindowedClientAreaIsTheScreenSizeAtTheConfiguredPlace) {
    QvConfig.WindowXPos = 40;
    QvConfig.WindowYPos = 50;
    QvConfig.ScreenWidth = 800;
    QvConfig.ScreenHeight = 600;
    // Place and size are set before opening because the window takes its rectangle from the
    // configuration at that moment.
    Open();
    NullWindowBackend::NativeRecord& r = Native();
    EXPECT_TRUE(r.bVisible);
    EXPECT_EQ(r.uStyle, WS_CAPTION);
    EXPECT_EQ(r.Title, u"Zentro");
    // The window rectangle was widened so the client area is exactly the screen.
    EXPECT_EQ(r.Client.iLeft, 40);
    EXPECT_EQ(r.Client.iTop, 50);
    EXPECT_EQ(r.Client.iRight - r.Client.iLeft, 800);
    EXPECT_EQ(r.Client.iBottom - r.Client.iTop, 600);

    QvConfig.ScreenWidth = 1024;
    QvConfig.ScreenHeight = 768;
    QvConfig.WindowXPos = 0;
    // Changing the configuration alone moves nothing; this call applies it to the open window. The
    // reference r then shows the new rectangle of the same record.
    QvWindows.ApplyWindowRect();
    EXPECT_EQ(r.Client.iLeft, 0);
    EXPECT_EQ(r.Client.iRight - r.Client.iLeft, 1024);
    EXPECT_EQ(r.Client.iBottom - r.Client.iTop, 768);
}

// The client area comes out narrower than the 1024 pixels given: the captioned frame takes two
// edge widths on each side, four in all. A windowed start would have widened the rectangle by that
// amount first.
TEST_F(QvWindowsTest, FullScreenWindowIsNeitherWidenedNorShownNorMovedAgain) {
    QvConfig.FullScreen = true;
    Open();
    NullWindowBackend::NativeRecord& r = Native();
    EXPECT_FALSE(r.bVisible);
    // Unadjusted: the captioned frame is taken out of the given rectangle.
    EXPECT_EQ(r.Client.iRight - r.Client.iLeft, 1024 - 2 * 2 * m_Backend.m_iEdgeX);
    // A copy and not a reference, since it has to keep the position from before ApplyWindowRect
    // for the comparison.
    WindowRect before = r.Client;
    QvConfig.WindowXPos = 300;
    QvWindows.ApplyWindowRect();
    EXPECT_EQ(r.Client.iLeft, before.iLeft);
}

// GetCursorPosition has to subtract the frame of the window actually open, so both styles are
// tried: a captioned window starts its client area inside the frame, a borderless one at its own
// corner.
TEST_F(QvWindowsTest, CursorAtTheClientCornerIsTheVirtualOrigin) {
    for (bool border : {true, false}) {
        QvConfig.WindowBorder = border;
        Open();
        WindowRect rect;
        ASSERT_TRUE(GetWindowRect(QvWindows.m_hMainWindow, rect));
        int32_t dx = border ? 2 * m_Backend.m_iEdgeX : 0;
        int32_t dy = border ? 2 * m_Backend.m_iEdgeY + m_Backend.m_iCaption : 0;
        SetCursorPos(rect.iLeft + dx, rect.iTop + dy);
        // Started at -1 so that a zero afterwards must have been written by the call.
        float x = -1, y = -1;
        QvWindows.GetCursorPosition(x, y);
        EXPECT_EQ(x, 0.0f) << "border " << border;
        EXPECT_EQ(y, 0.0f) << "border " << border;
        // The border is turned into a style when the window is opened, so the next pass needs a
        // new window.
        Close();
    }
}

TEST_F(QvWindowsTest, CursorConversionsUseTheVirtualScreen) {
    QvConfig.ScreenWidth = 1600;
    QvConfig.ScreenHeight = 1200;
    QvConfig.VirtualScreenWidth = 800;
    QvConfig.VirtualScreenHeight = 600;
    // The scale is 1600 / 800 = 2 across and 1200 / 600 = 2 down. It is worked out by this call,
    // which therefore has to follow the size changes.
    QvConfig.CalcVirtualScreenConstants(); // scale 2
    Open();
    const WindowRect& client = Native().Client;
    // Relative to the client corner the cursor is at (1000, 300); divided by the scale of 2 that
    // gives (500, 150).
    SetCursorPos(client.iLeft + 1000, client.iTop + 300);
    float x, y;
    QvWindows.GetCursorPosition(x, y);
    EXPECT_FLOAT_EQ(x, 500.0f);
    EXPECT_FLOAT_EQ(y, 150.0f);

    // 400.75 * 2 = 801.5, cut to pixel 801. Reading it back gives 801 / 2 = 400.5, so a round trip
    // can lose part of a virtual unit.
    QvWindows.SetCursorPosition(400.75f, 100.0f); // truncated to whole pixels
    EXPECT_EQ(m_Backend.m_iCursorX, client.iLeft + 801);
    EXPECT_EQ(m_Backend.m_iCursorY, client.iTop + 200);
    QvWindows.GetCursorPosition(x, y);
    EXPECT_FLOAT_EQ(x, 400.5f);

    // No client offset is subtracted now, so the screen position (10, 20) becomes (5, 10) by the
    // scale alone.
    QvConfig.FullScreen = true; // screen pixels are client pixels
    SetCursorPos(10, 20);
    QvWindows.GetCursorPosition(x, y);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_FLOAT_EQ(y, 10.0f);
}

// The hooks below capture nothing, so what they are told is kept in globals. These last across
// cases; a case resets the counters it is about to compare.
int32_t g_iDeviceX, g_iDeviceY, g_iShowCalls;
bool g_bDeviceShown;
int g_iReleased;
bool g_bLoadSucceeds;
// A recognisable non-null address with no surface behind it. The fake hooks hand it out but do not
// dereference it.
Platform::Graphics::Surface* const c_pFakeSurface = reinterpret_cast<Platform::Graphics::Surface*>(0x1000);

QvWindowsDeviceHooks FakeDevice() {
    QvWindowsDeviceHooks h;
    h.pfnSetCursorPosition = [](int32_t x, int32_t y, uint32_t) {
        g_iDeviceX = x;
        g_iDeviceY = y;
    };
    h.pfnShowCursor = [](bool show) {
        ++g_iShowCalls;
        g_bDeviceShown = show;
        return true;
    };
    h.pfnCreateCursorSurface = [](Platform::Graphics::Surface** s) {
        *s = c_pFakeSurface;
        return true;
    };
    // Succeeds just for the one colour key expected from LoadMouse, so a different key would show
    // up as a failed load.
    h.pfnLoadSurfaceFromFile = [](Platform::Graphics::Surface*, const char*, uint32_t key) {
        return g_bLoadSucceeds && key == 0xFF000000u;
    };
    h.pfnReleaseSurface = [](Platform::Graphics::Surface*) { ++g_iReleased; };
    return h;
}

TEST_F(QvWindowsTest, TheDeviceTakesOverTheCursorOnceItExists) {
    Open();
    QvWindows.SetCursorVisible(false);
    EXPECT_FALSE(m_Backend.m_bSystemCursorShown);
    QvWindows.SetCursorVisible(true);
    EXPECT_TRUE(m_Backend.m_bSystemCursorShown); // no device: the system cursor comes back

    g_iShowCalls = 0;
    QvWindows.SetDeviceHooks(FakeDevice());
    // The device is given screen positions: the client corner plus the virtual position, here at a
    // scale of 1.
    QvWindows.SetCursorPosition(10.0f, 20.0f);
    EXPECT_EQ(g_iDeviceX, Native().Client.iLeft + 10);
    EXPECT_EQ(g_iDeviceY, Native().Client.iTop + 20);
    QvWindows.SetCursorVisible(false);
    EXPECT_EQ(g_iShowCalls, 1);
    EXPECT_FALSE(g_bDeviceShown);
    // Every move over the window hides the system cursor again and tells the device.
    m_Backend.m_bSystemCursorShown = true;
    m_Backend.InjectMouseMove(5, 5, 1, 1);
    QvWindows.ProcessMessage();
    EXPECT_FALSE(m_Backend.m_bSystemCursorShown);
    EXPECT_EQ(g_iShowCalls, 2);
}

TEST_F(QvWindowsTest, LoadMouseReportsWhichStepFailed) {
    // Starts non-null so that the null after a failure proves LoadMouse cleared it.
    Platform::Graphics::Surface* s = c_pFakeSurface;
    EXPECT_FALSE(QvWindows.LoadMouse(s, "Cursor.bmp")); // no device yet
    EXPECT_EQ(s, nullptr);
    QvWindows.SetDeviceHooks(FakeDevice());
    g_iReleased = 0;
    g_bLoadSucceeds = false;
    EXPECT_FALSE(QvWindows.LoadMouse(s, "Missing.bmp"));
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(g_iReleased, 1); // the surface made for it is not leaked
    g_bLoadSucceeds = true;
    EXPECT_TRUE(QvWindows.LoadMouse(s, "Hand.bmp"));
    EXPECT_EQ(s, c_pFakeSurface);
    // The two failures left one message each, naming the step and the bitmap; the successful load
    // added none.
    EXPECT_EQ(m_Messages, (std::vector<std::string>{
                              "[QvWindows] (LoadMouse) 'CreateOffscreenPlainSurface' (for Bitmap \"Cursor.bmp\") failed!",
                              "[QvWindows] (LoadMouse) 'D3DXLoadSurfaceFromFile' (for Bitmap \"Missing.bmp\") failed!"}));
}

TEST_F(QvWindowsTest, ButtonFlagsFollowTheirMessages) {
    Open();
    // Button 1 is the left one, 2 the middle and 3 the right, as the flags checked below show.
    m_Backend.InjectButton(1, true);
    m_Backend.InjectButton(3, true);
    m_Backend.InjectButton(2, true);
    PumpAll();
    EXPECT_TRUE(QvWindows.m_bLeftButtonDown);
    EXPECT_TRUE(QvWindows.m_bRightButtonDown);
    EXPECT_TRUE(QvWindows.m_bMiddleButtonDown);
    // Double clicks come only as messages (the class asks for none).
    WindowHandle w = QvWindows.m_hMainWindow;
    // SendMessage reaches the window procedure directly, so these need no pumping.
    for (uint32_t m : {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK}) SendMessage(w, m, 0, 0);
    EXPECT_TRUE(QvWindows.m_bLeftDoubleClick && QvWindows.m_bRightDoubleClick && QvWindows.m_bMiddleDoubleClick);
    // Button 3 stays down on purpose: a release clears the down and double-click flags of its own
    // button and must leave the right button's flags alone.
    m_Backend.InjectButton(1, false);
    m_Backend.InjectButton(2, false);
    PumpAll();
    EXPECT_FALSE(QvWindows.m_bLeftButtonDown || QvWindows.m_bLeftDoubleClick);
    EXPECT_FALSE(QvWindows.m_bMiddleButtonDown || QvWindows.m_bMiddleDoubleClick);
    EXPECT_TRUE(QvWindows.m_bRightButtonDown && QvWindows.m_bRightDoubleClick);
}

TEST_F(QvWindowsTest, ShutDownPostsTheQuitAndClearsTheHandles) {
    Open();
    // The handle is cleared at once, but the quit is only posted; HasQuit turns true after
    // ProcessMessage has taken it from the queue.
    QvWindows.DestroyWindow();
    EXPECT_EQ(QvWindows.m_hMainWindow, nullptr);
    EXPECT_TRUE(m_Backend.m_Windows.empty());
    ASSERT_TRUE(QvWindows.ProcessMessage());
    EXPECT_TRUE(QvWindows.HasQuit());
    QvWindows.UnregisterWindowClass();
    EXPECT_EQ(QvWindows.m_uClassAtom, 0);
    EXPECT_NE(QvWindows.RegisterWindowClass(nullptr), 0); // the name is free again
}

// An old quit can linger in two places, and opening a window must clear both: the flag, when the
// quit was already pumped, and the queue, when the old window was closed and nothing pumped since.
TEST_F(QvWindowsTest, AWindowOpenedAfterAnEndedOneKeepsNothingOfItsQuit) {
    Open();
    Close();
    ASSERT_TRUE(PumpAll());
    Open();
    EXPECT_FALSE(QvWindows.HasQuit()) << "the quit taken belonged to the old window";
    Close(); // its quit is left in the queue
    Open();
    EXPECT_FALSE(PumpAll()) << "the old window's quit must not end the new loop";
}

// The version pair has to match exactly: 6.2 has a name, while 6.3 and 10.0 do not fall back to
// the nearest known one.
TEST(QvWindowsVersionTest, OnlyTheKnownVersionsHaveNames) {
    struct Case {
        uint32_t uMajor, uMinor;
        const char* szName;
    } cases[] = {
        {5, 0, "Windows 2000"}, {5, 1, "Windows XP"}, {5, 2, "Windows XP 64-bit"}, {6, 0, "Windows Vista"},
        {6, 1, "Windows 7"},    {6, 2, "Windows 8"},  {6, 3, "Unknown"},           {10, 0, "Unknown"},
        {0, 0, "Unknown"},
    };
    for (const Case& c : cases) {
        QvWindows.m_OSVersion.dwMajorVersion = c.uMajor;
        QvWindows.m_OSVersion.dwMinorVersion = c.uMinor;
        EXPECT_STREQ(QvWindows.GetOSName(), c.szName);
    }
    QvWindows.GetOSVersion();
    // 148 bytes is the narrow-character OSVERSIONINFO of Windows: five 32-bit fields, 20 bytes,
    // and 128 characters of text.
    EXPECT_EQ(QvWindows.m_OSVersion.dwOSVersionInfoSize, 148u);
    EXPECT_STREQ(QvWindows.GetOSName(), "Unknown"); // whatever this system's kernel numbers
    EXPECT_NE(QvWindows.m_OSVersion.szCSDVersion[0], 0);
}

} // namespace
