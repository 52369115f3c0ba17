/*
 * Drives the window layer through a backend without a screen: cases inject keys, text, mouse and
 * window manager events, drain the message queue, and compare what came out. Messages reach a test
 * at two places. Drain returns those taken from the queue, while the recording procedure notes
 * whatever is delivered to a window, including messages that never were in the queue. The queue,
 * the recorded list and the backend pointer outlive a case, so the fixture resets them around each
 * one. Two last tests check virtual key mapping and the version record without a window.
 */
#include "Platform/Window/Window.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Window/NullWindowBackend.h"
#include "Platform/Window/WindowEvent.h"

namespace {

using namespace Platform;

// One call of the window procedure, without the window handle.
struct Seen {
    uint32_t uMessage;
    uint64_t wParam;
    int64_t lParam;
};

std::vector<Seen> g_Seen;
// Whether the test procedure hands WM_SYSCOMMAND on to the default.
bool g_bPassCommands = true;

// Notes every call before acting on it, so swallowed messages are recorded too. The exit code 3
// comes from here alone, which lets a case recognise a quit that was caused by WM_DESTROY.
int64_t RecordingProc(WindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam) {
    g_Seen.push_back({message, wParam, lParam});
    if (message == WM_DESTROY) {
        PostQuitMessage(3);
        return 0;
    }
    // Returning before DefWindowProc is what swallows a command: the default action never sees it.
    if (message == WM_SYSCOMMAND && !g_bPassCommands) return 0;
    return DefWindowProc(window, message, wParam, lParam);
}

class PlatformWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Seen.clear();
        g_bPassCommands = true;
        // The backend has to be in place before the window is created, since creation goes through
        // it.
        SetWindowBackend(&m_Backend);
        WindowClass wc;
        wc.pfnProcedure = &RecordingProc;
        wc.szClassName = u"Test";
        ASSERT_NE(RegisterWindowClass(wc), 0);
        // The size is that of the outer frame, not of the client area.
        m_hWindow = CreateWindow(u"Test", u"Title", WS_CAPTION | WS_SYSMENU, 32, 32, 648, 508);
        ASSERT_NE(m_hWindow, nullptr);
    }
    void TearDown() override {
        // The window goes before its class, because a class still in use refuses to be
        // unregistered.
        DestroyWindow(m_hWindow);
        UnregisterWindowClass(u"Test");
        // The queue lasts the process: what is left (the quit the procedure
        // posts on WM_DESTROY) must not reach the next case.
        WindowMessage m;
        while (PeekMessage(m)) {
        }
        // The backend is a member of the fixture, so the layer must let go of it before it is
        // destroyed. It comes last because the calls above still work with it.
        SetWindowBackend(nullptr);
    }

    // Every message now waiting, in order, each taken, translated and dispatched.
    std::vector<WindowMessage> Drain() {
        std::vector<WindowMessage> out;
        WindowMessage m;
        // The loop also picks up messages that appear while it runs, such as the WM_CHAR made by
        // TranslateMessage or a quit posted by the procedure, so the result can be longer than the
        // queue was at the start.
        while (PeekMessage(m)) {
            out.push_back(m);
            TranslateMessage(m);
            DispatchMessage(m);
        }
        return out;
    }

    // Looks in the recorded calls and not in the drained queue, because a command raised by the
    // default procedure is not queued. The low four bits are masked off since Windows keeps them
    // for its own use in WM_SYSCOMMAND.
    bool SawCommand(uint32_t command) const {
        for (const Seen& s : g_Seen)
            if (s.uMessage == WM_SYSCOMMAND && (s.wParam & 0xFFF0) == command) return true;
        return false;
    }

    NullWindowBackend m_Backend;
    WindowHandle m_hWindow = nullptr;
};

TEST_F(PlatformWindowTest, ClientAreaHasTheRequestedSizeWhateverTheFrame) {
    WindowRect r{32, 32, 32 + 640, 32 + 480};
    // Grows the wanted 640 by 480 client rectangle to the outer one that CreateWindow takes. The
    // case then checks both directions: the backend holds the client rectangle, and GetWindowRect
    // gives the outer one back.
    AdjustWindowRect(r, WS_CAPTION);
    WindowHandle w = CreateWindow(u"Test", u"", WS_CAPTION, r.iLeft, r.iTop, r.iRight - r.iLeft, r.iBottom - r.iTop);
    ASSERT_NE(w, nullptr);
    // This is a reference into the backend's record, so it is read only before the window is
    // destroyed.
    const WindowRect& client = m_Backend.Record(w)->Client;
    EXPECT_EQ(client.iLeft, 32);
    EXPECT_EQ(client.iTop, 32);
    EXPECT_EQ(client.iRight - client.iLeft, 640);
    EXPECT_EQ(client.iBottom - client.iTop, 480);
    WindowRect back;
    ASSERT_TRUE(GetWindowRect(w, back));
    EXPECT_EQ(back.iLeft, r.iLeft);
    EXPECT_EQ(back.iBottom, r.iBottom);
    DestroyWindow(w);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(GetWindowRect(w, back)); // a stale handle is refused, not followed
}

TEST_F(PlatformWindowTest, ClassNamesAreUniqueAndStayWhileInUse) {
    WindowClass wc;
    wc.pfnProcedure = &RecordingProc;
    wc.szClassName = u"Test";
    EXPECT_EQ(RegisterWindowClass(wc), 0);
    EXPECT_FALSE(UnregisterWindowClass(u"Test")); // m_hWindow still uses it
    // A class name that was never registered gives no window.
    EXPECT_EQ(CreateWindow(u"Missing", u"", 0, 0, 0, 10, 10), nullptr);
}

TEST_F(PlatformWindowTest, KeysArriveInOrderWithTheirCharactersRightBehind) {
    m_Backend.InjectKeyDown(SDL_SCANCODE_ESCAPE);
    m_Backend.InjectKeyDown(SDL_SCANCODE_A);
    // A letter's character comes from this text event and not from the translation of its key.
    // Without it the A would give a WM_KEYDOWN alone, as W and S do in the mouse case.
    m_Backend.InjectText("a");
    std::vector<WindowMessage> m = Drain();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].uMessage, WM_KEYDOWN);
    EXPECT_EQ(m[0].wParam, 27u);
    // Escape's character is made by the translation and jumps ahead of the A.
    EXPECT_EQ(m[1].uMessage, WM_CHAR);
    EXPECT_EQ(m[1].wParam, 27u);
    EXPECT_EQ(m[2].uMessage, WM_KEYDOWN);
    EXPECT_EQ(m[2].wParam, (uint64_t)'A');
    EXPECT_EQ(m[3].uMessage, WM_CHAR);
    EXPECT_EQ(m[3].wParam, (uint64_t)'a');
}

// An injected event arrives at the next pump after the backend's own, once,
// at the first open window when it names none, and seen by the listeners.
TEST_F(PlatformWindowTest, AnInjectedEventArrivesAtTheNextPumpAfterTheBackends) {
    // Static because the listener is a plain function and cannot capture. A static keeps its value
    // between runs, hence the reset on the next line.
    static int s_iHeard;
    s_iHeard = 0;
    auto listener = [](void*, const WindowEvent& e) {
        if (e.eType == WindowEventType::KeyDown) ++s_iHeard;
    };
    AddWindowEventListener(listener, nullptr);
    WindowEvent escape;
    escape.eType = WindowEventType::KeyDown;
    escape.iScanCode = SDL_SCANCODE_ESCAPE;
    // Injected before the A but expected after it: the backend's own events are taken first in a
    // pump.
    InjectWindowEvent(escape);
    m_Backend.InjectKeyDown(SDL_SCANCODE_A);
    std::vector<WindowMessage> m = Drain();
    // Removed ahead of the checks, since a failing ASSERT returns at once and would leave the
    // listener registered for later cases.
    RemoveWindowEventListener(listener, nullptr);
    // The three are the A, Escape, and the character that translation makes for Escape.
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].uMessage, WM_KEYDOWN);
    EXPECT_EQ(m[0].wParam, (uint64_t)'A');
    EXPECT_EQ(m[1].uMessage, WM_KEYDOWN);
    EXPECT_EQ(m[1].hWnd, m_hWindow);
    EXPECT_EQ(m[1].wParam, 27u);
    // One for each of the two key presses; the WM_CHAR is not an event and does not count.
    EXPECT_EQ(s_iHeard, 2);
    EXPECT_TRUE(Drain().empty()) << "delivered once";
    // An event for a window that is gone goes nowhere.
    WindowHandle gone = CreateWindow(u"Test", u"", WS_CAPTION, 0, 0, 10, 10);
    DestroyWindow(gone);
    // Clears the quit that the procedure posted on WM_DESTROY, so that the last loop sees only
    // what the event for the stale handle causes.
    Drain();
    escape.hWnd = gone;
    InjectWindowEvent(escape);
    for (const WindowMessage& x : Drain()) EXPECT_NE(x.uMessage, WM_KEYDOWN);
}

TEST_F(PlatformWindowTest, ControlKeysTranslateToTheirCharacters) {
    struct Case {
        SDL_Scancode eKey;
        bool bControl;
        uint64_t uChar; // 0: none
    } cases[] = {
        {SDL_SCANCODE_BACKSPACE, false, 8}, {SDL_SCANCODE_TAB, false, 9},   {SDL_SCANCODE_RETURN, false, 13},
        {SDL_SCANCODE_KP_ENTER, false, 13}, {SDL_SCANCODE_C, true, 3},      {SDL_SCANCODE_BACKSPACE, true, 0x7F},
        {SDL_SCANCODE_LEFT, false, 0},      {SDL_SCANCODE_F1, false, 0},
    };
    for (const Case& c : cases) {
        // Control is pressed and released around the key, so the state does not leak into the next
        // row. With it held, C gives 3, its place in the alphabet, and Backspace gives 0x7F
        // instead of 8.
        if (c.bControl) m_Backend.InjectKeyDown(SDL_SCANCODE_LCTRL);
        m_Backend.InjectKeyDown(c.eKey);
        m_Backend.InjectKeyUp(c.eKey);
        if (c.bControl) m_Backend.InjectKeyUp(SDL_SCANCODE_LCTRL);
        std::vector<uint64_t> chars;
        // Draining also empties the queue for the next row. Keys without a character, such as
        // Left, must leave no WM_CHAR at all.
        for (const WindowMessage& m : Drain())
            if (m.uMessage == WM_CHAR) chars.push_back(m.wParam);
        if (c.uChar) {
            ASSERT_EQ(chars.size(), 1u) << "scan code " << c.eKey;
            EXPECT_EQ(chars[0], c.uChar) << "scan code " << c.eKey;
        } else {
            EXPECT_TRUE(chars.empty()) << "scan code " << c.eKey;
        }
    }
}

TEST_F(PlatformWindowTest, TypedTextBecomesUtf16Units) {
    // The last literal is split because "\xFFa" would be read as one hex escape. Each malformed
    // sequence gives a single U+FFFD, however many bytes it has.
    struct Case {
        const char* szUtf8;
        std::u16string Units;
    } cases[] = {
        {"\xC3\xA9", u"\u00E9"},                           // é: one unit
        {"\xE2\x82\xAC", u"\u20AC"},                       // €
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},             // outside the BMP: a surrogate pair
        {"ab", u"ab"},                                     // two characters in one event
        {"\xC3", u"\xFFFD"},                               // cut short
        {"\xC0\xAF", u"\xFFFD"},                           // over-long
        {"\xED\xA0\x80", u"\xFFFD"},                       // an encoded surrogate
        {"\xFF" "a", u"\xFFFD" "a"},                       // a stray byte, then text
    };
    for (const Case& c : cases) {
        m_Backend.InjectText(c.szUtf8);
        std::u16string got;
        // Each WM_CHAR carries one UTF-16 unit, so a character outside the BMP takes two messages.
        // For U+1F600, taking off 0x10000 leaves 0xF600, whose upper ten bits 0x3D give 0xD83D and
        // whose lower ten 0x200 give 0xDE00.
        for (const WindowMessage& m : Drain()) {
            ASSERT_EQ(m.uMessage, WM_CHAR);
            got += (char16_t)m.wParam;
        }
        EXPECT_EQ(got, c.Units) << c.szUtf8;
    }
}

TEST_F(PlatformWindowTest, MouseMovesNeverQueueUpBehindKeys) {
    m_Backend.InjectMouseMove(1, 1, 1, 1);
    m_Backend.InjectKeyDown(SDL_SCANCODE_W);
    for (int i = 2; i < 200; ++i) m_Backend.InjectMouseMove(i, i, 1, 1);
    m_Backend.InjectKeyDown(SDL_SCANCODE_S);
    m_Backend.InjectMouseMove(300, 7, 1, 1);
    // Pumping alone fills the queue without taking anything out, which allows the count to be
    // checked. The 200 injected moves have shrunk to one, placed behind both keys.
    PumpWindowEvents();
    ASSERT_EQ(QueuedMessageCount(), 3);
    std::vector<WindowMessage> m = Drain();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].wParam, (uint64_t)'W');
    EXPECT_EQ(m[1].wParam, (uint64_t)'S');
    EXPECT_EQ(m[2].uMessage, WM_MOUSEMOVE);
    // The y position is in the upper 16 bits and x in the lower: 7 * 65536 + 300 = 459052.
    EXPECT_EQ(m[2].lParam, (int64_t)((7 << 16) | 300)); // the latest position
    // The cursor is told where it is before each move.
    ASSERT_GE(g_Seen.size(), 2u);
    // The last recorded call is the move itself, so the one before it is looked at. WM_SETCURSOR
    // is not among the three drained messages.
    EXPECT_EQ(g_Seen[g_Seen.size() - 2].uMessage, WM_SETCURSOR);
}

TEST_F(PlatformWindowTest, WheelNotchesMergeIntoOneMessage) {
    for (int i = 0; i < 3; ++i) m_Backend.InjectWheel(1);
    // The key ends the merging: the three notches before it become one message, and the notch back
    // after it becomes another instead of being subtracted.
    m_Backend.InjectKeyDown(SDL_SCANCODE_Q);
    m_Backend.InjectWheel(-1);
    std::vector<WindowMessage> m = Drain();
    ASSERT_EQ(m.size(), 3u);
    // The distance is a signed number in the upper half of the low 32 bits, so the cast to int16_t
    // is needed to get the negative turn back.
    EXPECT_EQ((int16_t)(m[0].wParam >> 16), 3 * WHEEL_DELTA);
    EXPECT_EQ((int16_t)(m[2].wParam >> 16), -WHEEL_DELTA);
}

TEST_F(PlatformWindowTest, ButtonsCarryTheHeldButtonsAndModifiers) {
    // Sets the position that the button messages repeat, x 10 and y 20.
    m_Backend.InjectMouseMove(10, 20, 0, 0);
    m_Backend.InjectKeyDown(SDL_SCANCODE_LSHIFT);
    m_Backend.InjectButton(1, true);
    m_Backend.InjectButton(3, true);
    m_Backend.InjectButton(2, true);
    m_Backend.InjectButton(1, false);
    std::vector<uint32_t> messages;
    uint64_t lastFlags = 0;
    for (const WindowMessage& m : Drain())
        if (m.uMessage >= WM_LBUTTONDOWN && m.uMessage <= WM_MBUTTONDBLCLK) {
            messages.push_back(m.uMessage);
            lastFlags = m.wParam;
            EXPECT_EQ(m.lParam, (int64_t)((20 << 16) | 10));
        }
    EXPECT_EQ(messages, (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_LBUTTONUP}));
    // These are the flags of the last message, the release of the left button. The left button is
    // already missing from them, while right, middle and Shift are still held.
    EXPECT_EQ(lastFlags, (uint64_t)(MK_RBUTTON | MK_MBUTTON | MK_SHIFT));
}

TEST_F(PlatformWindowTest, AltAloneAsksForTheWindowMenuAndAltWithAKeyDoesNot) {
    m_Backend.InjectKeyDown(SDL_SCANCODE_LALT);
    m_Backend.InjectKeyUp(SDL_SCANCODE_LALT);
    std::vector<WindowMessage> m = Drain();
    // Only the two key messages were queued. The menu command is found in the recorded calls, as
    // the default procedure raises it on the release of Alt.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].uMessage, WM_SYSKEYDOWN);
    EXPECT_EQ(m[0].wParam, VK_MENU);
    EXPECT_EQ(m[1].uMessage, WM_SYSKEYUP);
    EXPECT_TRUE(SawCommand(SC_KEYMENU));

    // Without this the SC_KEYMENU of the first half would still be found below.
    g_Seen.clear();
    m_Backend.InjectKeyDown(SDL_SCANCODE_LALT);
    m_Backend.InjectKeyDown(SDL_SCANCODE_LEFT);
    m_Backend.InjectKeyUp(SDL_SCANCODE_LEFT);
    m_Backend.InjectKeyUp(SDL_SCANCODE_LALT);
    m = Drain();
    EXPECT_EQ(m[1].uMessage, WM_SYSKEYDOWN); // a key while Alt is held
    EXPECT_FALSE(SawCommand(SC_KEYMENU));
}

TEST_F(PlatformWindowTest, RightAltTypesAndIsNoSystemKey) {
    m_Backend.InjectKeyDown(SDL_SCANCODE_RALT);
    m_Backend.InjectText("\xC3\xA9");
    m_Backend.InjectKeyUp(SDL_SCANCODE_RALT);
    std::vector<WindowMessage> m = Drain();
    ASSERT_EQ(m.size(), 3u);
    // Right Alt gives the ordinary key messages where left Alt gives WM_SYSKEYDOWN and
    // WM_SYSKEYUP. On many layouts it is AltGr, which is held to type characters like this one.
    EXPECT_EQ(m[0].uMessage, WM_KEYDOWN);
    EXPECT_EQ(m[1].uMessage, WM_CHAR);
    EXPECT_EQ(m[2].uMessage, WM_KEYUP);
}

TEST_F(PlatformWindowTest, AltF4AndTheWindowManagersCloseBothCloseThroughTheProcedure) {
    m_Backend.InjectKeyDown(SDL_SCANCODE_LALT);
    m_Backend.InjectKeyDown(SDL_SCANCODE_F4);
    std::vector<WindowMessage> m = Drain();
    EXPECT_TRUE(SawCommand(SC_CLOSE));
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.back().uMessage, WM_QUIT);
    // The 3 shows that the close went as far as WM_DESTROY in RecordingProc.
    EXPECT_EQ(m.back().wParam, 3u);
    EXPECT_FALSE(m_Backend.Record(m_hWindow)->bVisible);

    g_Seen.clear();
    // From here the procedure returns before the default, so the close request is delivered and
    // nothing follows from it.
    g_bPassCommands = false;
    m_Backend.InjectClose();
    m = Drain();
    ASSERT_EQ(m.size(), 1u); // swallowed: no close, no destroy, no quit
    EXPECT_EQ(m[0].uMessage, WM_SYSCOMMAND);
    EXPECT_EQ(m[0].wParam, SC_CLOSE);
}

TEST_F(PlatformWindowTest, QuitComesOnlyAfterEverythingQueued) {
    m_Backend.InjectKeyDown(SDL_SCANCODE_1);
    // Posted between the two keys, yet delivered behind both: the quit waits until the queue is
    // empty.
    PostQuitMessage(0);
    m_Backend.InjectKeyDown(SDL_SCANCODE_2);
    std::vector<WindowMessage> m = Drain();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].wParam, (uint64_t)'1');
    EXPECT_EQ(m[1].wParam, (uint64_t)'2');
    EXPECT_EQ(m[2].uMessage, WM_QUIT);
    WindowMessage again;
    EXPECT_FALSE(PeekMessage(again)); // once only
}

TEST_F(PlatformWindowTest, WindowManagerChangesTheProcedureSwallowsAreUndone) {
    g_bPassCommands = false;
    m_Backend.InjectMinimized();
    m_Backend.InjectMaximized();
    m_Backend.InjectRestored();
    Drain();
    // The window manager has already made each change when the command arrives, so swallowing the
    // command means asking the backend to take the change back, in the same order.
    EXPECT_EQ(m_Backend.m_RevertedCommands, (std::vector<uint32_t>{SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}));
    EXPECT_TRUE(m_Backend.m_AppliedCommands.empty());

    // Now the command goes on to the default: nothing is reverted and the window stays minimized.
    g_bPassCommands = true;
    m_Backend.m_RevertedCommands.clear();
    m_Backend.InjectMinimized();
    Drain();
    EXPECT_TRUE(m_Backend.m_RevertedCommands.empty());
    EXPECT_TRUE(m_Backend.Record(m_hWindow)->bMinimized);
}

TEST_F(PlatformWindowTest, FocusFollowsItsEvents) {
    // The new window has the focus without any event having been injected.
    EXPECT_EQ(GetFocus(), m_hWindow);
    m_Backend.InjectFocus(false);
    EXPECT_EQ(GetFocus(), m_hWindow); // not before the event is pumped
    std::vector<WindowMessage> m = Drain();
    // The focus is lost with the pumped event, and the window is told by a single WM_ACTIVATE.
    EXPECT_EQ(GetFocus(), nullptr);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].uMessage, WM_ACTIVATE);
    EXPECT_EQ(m[0].wParam, WA_INACTIVE);
}

TEST_F(PlatformWindowTest, TheQueueIsBounded) {
    // The 20000 only ends the loop should the queue have no limit. The refused post is not
    // counted, so the result is exactly the number accepted.
    int posted = 0;
    while (PostMessage(m_hWindow, WM_NULL, 0, 0) && posted < 20000) ++posted;
    EXPECT_EQ(posted, 10000);
    EXPECT_EQ(QueuedMessageCount(), 10000);
}

TEST(PlatformVirtualKeyTest, LettersFollowTheLayoutAndTheRestGoesByPosition) {
    // A Latin letter from the layout wins over the position, so the Q position with 'a' gives 'A'.
    // Otherwise the position decides, so the 1 key stays '1' even where the layout puts '&' on it.
    // The modifiers matter for the keypad, where 7 depends on Num Lock.
    struct Case {
        SDL_Scancode eScan;
        int32_t iKey;
        uint16_t uMods;
        uint32_t uVirtualKey;
    } cases[] = {
        {SDL_SCANCODE_A, 'a', 0, 'A'},
        {SDL_SCANCODE_Q, 'a', 0, 'A'},           // AZERTY: the layout's letter
        {SDL_SCANCODE_Q, 0x3B1, 0, 'Q'},         // a Greek letter: by position
        {SDL_SCANCODE_1, '&', 0, '1'},           // AZERTY digit row
        {SDL_SCANCODE_0, '0', 0, '0'},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 0x1B},
        {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, 0x67},
        {SDL_SCANCODE_KP_7, SDLK_KP_7, 0, 0x24}, // Num Lock off: Home
        {SDL_SCANCODE_KP_5, SDLK_KP_5, 0, 0x0C},
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, 0x2E},
        {SDL_SCANCODE_RCTRL, SDLK_RCTRL, 0, 0x11},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0, 0x10},
        {SDL_SCANCODE_F12, SDLK_F12, 0, 0x7B},
        {SDL_SCANCODE_SEMICOLON, ';', 0, 0xBA},
        {SDL_SCANCODE_NONUSBACKSLASH, '\\', 0, 0xE2},
        {SDL_SCANCODE_UNKNOWN, 0, 0, 0},
        {(SDL_Scancode)600, 0, 0, 0}, // outside the table
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromKey(c.eScan, c.iKey, c.uMods), c.uVirtualKey) << "scan code " << (int)c.eScan;
}

TEST(PlatformVersionTest, RecordNeedsItsSizeAndNamesTheSystem) {
    // The braces zero the whole record, so its size field is 0 and the first call must be refused.
    // The caller has to fill in the size before asking.
    OSVersionInfo info{};
    EXPECT_FALSE(GetVersionInfo(info));
    info.dwOSVersionInfoSize = 148;
    ASSERT_TRUE(GetVersionInfo(info));
    EXPECT_EQ(info.dwMajorVersion, 0u);
    EXPECT_NE(info.szCSDVersion[0], 0);
}

} // namespace
