/*
 * Drives the front end's frame loop, its quits, its half-time and full-time breaks and its drawing
 * without a real window, input or clock. The fixture fills the neighbour slots with callbacks that
 * note the frame counter in a shared record, so a test runs a loop to its end and then reads what
 * happened in which frame. Time moves only through a manual clock, which makes every start time
 * exact. The loop, the application, the game and the graphics system are globals, so a test that
 * changes one sets it up first and puts it back afterwards where the fixture does not.
 */
#include "FrontEnd/UserInterface/UserInterface.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "Application/Startup/Application.h"
#include "Application/System/FsSystem.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/FrameTimer.h"
#include "Game/Game/Game.h"
#include "Game/Game/GamePlayLogServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "Platform/Input/NullInputBackend.h"
#include "Platform/Window/NullWindowBackend.h"
#include "Platform/Window/Window.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvWindows/QvWindows.h"

namespace {

// What the loop did, frame by frame (the system frame counter).
struct SRecord {
    std::map<int32_t, uint64_t> starts; // ms at the frame's screen animation
    std::vector<int32_t> processed, drawn;
    // Runs inside the frame's logic, after the frame is noted in processed. Left empty, it is
    // skipped, so a test that only counts frames need not set it.
    std::function<void(int32_t frame)> onProcess;
    int32_t iCountdown = 0;
    std::vector<const char*> calls;
};
// The neighbour callbacks capture nothing, so they reach the running test's record through this
// pointer. It is valid only between SetUp and TearDown.
SRecord* g_pRecord = nullptr;

int32_t Frame() { return FsSystem.m_iFrameCounter; }

class UserInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetClock(&clock);
        Platform::SetWindowBackend(&window);
        Platform::SetInputBackend(&input);
        g_pRecord = &record;
        // A quit an earlier test's loop took stays the last message.
        QvWindows = QvWindowsSystem();
        // The loop counts a frame before it runs its screen animation, so starting from 0 makes
        // the first recorded frame number 1.
        FsSystem.m_iFrameCounter = 0;
        // Here -1 stands for no quit pending: the loop runs on with it until something else ends
        // it. A count of frames takes its place when a quit is wanted.
        Application.m_iQuitCountdown = -1;
        UserInterface = CUserInterface{};
        UserInterfaceNeighbours.Animate = [] {
            g_pRecord->starts[Frame()] = Platform::Clock().NowMicroseconds() / 1000;
        };
        UserInterfaceNeighbours.Process = [] {
            g_pRecord->processed.push_back(Frame());
            if (g_pRecord->onProcess) g_pRecord->onProcess(Frame());
        };
        UserInterfaceNeighbours.RenderDialogs = [] { g_pRecord->drawn.push_back(Frame()); };
    }
    // The clock, window and input are members of the fixture and die with it, so the platform must
    // let go of them here. The neighbour slots are emptied too, because their callbacks use
    // g_pRecord, which is null from here on.
    void TearDown() override {
        UserInterfaceNeighbours = SUserInterfaceNeighbours{};
        GamePlayLogServices = SGamePlayLogServices{};
        Application.m_iQuitCountdown = -1;
        g_pRecord = nullptr;
        Platform::SetInputBackend(nullptr);
        Platform::SetWindowBackend(nullptr);
        Platform::SetClock(nullptr);
    }

    Platform::ManualClock clock;
    Platform::NullWindowBackend window;
    Platform::NullInputBackend input;
    SRecord record;
};

bool Has(const std::vector<int32_t>& frames, int32_t f) {
    for (int32_t x : frames)
        if (x == f) return true;
    return false;
}

// Frame F starts at 20 x F ms of the clock the loop started on; a frame
// whose logic ends late loses its drawing, and the next does not sleep.
TEST_F(UserInterfaceTest, FramesKeepTheRateAndOnlyALateFrameGoesUndrawn) {
    // The slow time is spent in frame 10's logic. With 30 ms, frame 10 starts at 180 and its logic
    // ends at 210, past its limit of 200, so it goes undrawn; frame 11 starts at 210, is drawn and
    // sleeps to 220. With 70 ms the logic ends at 250, past the limits of frames 10, 11 and 12
    // (200, 220, 240), and frame 13 is the first drawn again, sleeping to 260.
    struct SCase {
        uint64_t uiSlowMs;
        std::vector<int32_t> undrawn;
        int32_t iFirstDrawn;
    };
    const SCase cases[] = {{0, {}, 0}, {30, {10}, 11}, {70, {10, 11, 12}, 13}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.uiSlowMs);
        record = SRecord{};
        FsSystem.m_iFrameCounter = 0;
        UserInterface = CUserInterface{};
        // Each case needs a clock that starts at 0, because the start times below are absolute.
        Platform::ManualClock fresh;
        Platform::SetClock(&fresh);
        static uint64_t s_uiSlow;
        s_uiSlow = c.uiSlowMs;
        record.onProcess = [&fresh](int32_t f) {
            // Frame lengths are in milliseconds and the clock counts microseconds, hence the
            // factor 1000.
            if (f == 10) fresh.Advance(s_uiSlow * 1000);
            // The request made in frame 30 ends the loop as frame 31 begins, before its logic. The
            // counter therefore stops at 31 with 30 frames processed.
            if (f == 30) UserInterface.RequestQuitNextFrame();
        };
        UserInterface.RunLoop();
        EXPECT_EQ(Frame(), 31);
        for (int32_t f = 1; f <= 9; ++f) EXPECT_EQ(record.starts[f], (uint64_t)(f - 1) * 20) << f;
        // The counter's frame 1 is the timer's first: it starts at 0.
        for (int32_t f = 1; f <= 30; ++f) EXPECT_EQ(Has(record.drawn, f), !Has(c.undrawn, f)) << f;
        // Frame 20 is back on the grid in all the cases, (20 - 1) x 20 = 380: lost time is caught
        // up, not pushed on to later frames.
        EXPECT_EQ(record.starts[20], 380u);
        EXPECT_EQ(record.processed.size(), 30u) << "every frame's logic ran";
        if (c.iFirstDrawn > 0) {
            // The first frame drawn after the slow stretch sleeps the 10 ms left.
            EXPECT_EQ(record.starts[c.iFirstDrawn + 1] - record.starts[c.iFirstDrawn], 10u);
        }
        // The case's clock goes out of scope at the end of this pass, so the fixture's clock has
        // to be in place before that.
        Platform::SetClock(&clock);
    }
}

// How the loop ends: the log-in screen's quit lets 20 more frames run, an
// exit-time log-out one, the application's pending-quit counter runs out on
// its own frame, a closed window ends the frame it is seen in.
TEST_F(UserInterfaceTest, TheLoopEndsOnEachQuitInItsFrame) {
    // The quit is made in frame 5's logic. iLastFrame is the counter when the loop returns;
    // bLastProcessed tells whether that frame's logic still ran. BeginQuit gives 5 + 20 = 25 and
    // stops before the logic, the application's counter gives 5 + 50 = 55 and stops after it.
    struct SCase {
        const char* szName;
        std::function<void()> quit;
        int32_t iLastFrame;
        bool bLastProcessed;
    };
    const SCase cases[] = {
        {"BeginQuit", [] { UserInterface.BeginQuit(); }, 25, false},
        {"RequestQuitNextFrame", [] { UserInterface.RequestQuitNextFrame(); }, 6, false},
        {"pending quit", [] { Application.m_iQuitCountdown = 50; }, 55, true},
        {"window quit", [] { Platform::PostQuitMessage(0); }, 6, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        record = SRecord{};
        FsSystem.m_iFrameCounter = 0;
        UserInterface = CUserInterface{};
        // The pending-quit case runs this counter down, so it is set back before each case.
        Application.m_iQuitCountdown = -1;
        static const SCase* s_pCase;
        s_pCase = &c;
        record.onProcess = [](int32_t f) {
            if (f == 5) s_pCase->quit();
            // Keeps a loop that misses its quit from hanging the test run: it records a failure
            // and leaves by the other way out.
            if (f == 200) {
                ADD_FAILURE() << "the loop did not end";
                UserInterface.RequestQuitNextFrame();
            }
        };
        UserInterface.RunLoop();
        EXPECT_EQ(Frame(), c.iLastFrame);
        // For BeginQuit the counter ends at 25 but the last processed frame is 24; for a closed
        // window both are 6.
        EXPECT_EQ(record.processed.back(), c.bLastProcessed ? c.iLastFrame : c.iLastFrame - 1);
    }
}

TEST_F(UserInterfaceTest, BeginQuitHidesTheLogInScreenAndSlidesTheLogoOut) {
    static std::vector<const char*> s_Calls;
    static int32_t s_iFrames;
    static float s_fY;
    // The statics outlive the test, so a repeated run in the same process would otherwise find the
    // calls of the run before.
    s_Calls.clear();
    UserInterfaceNeighbours.HideLogInScreen = [] { s_Calls.push_back("login"); };
    UserInterfaceNeighbours.HideLanguageBar = [] { s_Calls.push_back("language"); };
    UserInterfaceNeighbours.SlideLogo = [](int32_t frames, float y) {
        s_Calls.push_back("logo");
        s_iFrames = frames;
        s_fY = y;
    };
    UserInterface.BeginQuit();
    EXPECT_EQ(s_Calls, (std::vector<const char*>{"login", "logo", "language"}));
    EXPECT_EQ(s_iFrames, 15);
    EXPECT_FLOAT_EQ(s_fY, -173.0f);
    // This count is what lets the loop run 20 frames more, from frame 5 to frame 25 in the test of
    // the quits.
    EXPECT_EQ(UserInterface.m_iQuitCountdown, 20);
}

// A break loop makes one pass even when its screen's countdown is already
// out, then one per frame left; each pass is a match frame.
TEST_F(UserInterfaceTest, ABreakLoopRunsUntilItsScreensCountdownEnds) {
    struct SCase {
        int32_t iCountdown;
        int32_t iPasses;
    };
    // The countdown is looked at after a pass, not before it. So 0 still gives one pass, 1 is used
    // up by that same pass, and 5 gives five.
    const SCase cases[] = {{0, 1}, {1, 1}, {5, 5}};
    for (const SCase& c : cases) {
        for (bool half : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.iCountdown << (half ? " half" : " full"));
            static int32_t s_iLeft;
            s_iLeft = c.iCountdown;
            record = SRecord{};
            // The screen counts down in its processing.
            UserInterfaceNeighbours.Process = [] {
                g_pRecord->processed.push_back(Frame());
                if (s_iLeft > 0) --s_iLeft;
            };
            // Both countdown slots read the same counter, so one set of expectations serves the
            // half-time and the full-time loop.
            UserInterfaceNeighbours.HalfTimeCountdown = [] { return s_iLeft; };
            UserInterfaceNeighbours.FullTimeCountdown = [] { return s_iLeft; };
            FrameNumber = 1000;
            // The break loops are entered directly here and not from RunLoop, so the test starts
            // the frame timer itself.
            FrameTimer.Init();
            FrameTimer.Start();
            if (half)
                UserInterface.RunHalfTimeLoop();
            else
                UserInterface.RunFullTimeLoop();
            EXPECT_EQ((int32_t)record.processed.size(), c.iPasses);
            // The match's own FrameNumber moves with the passes, for example from 1000 to 1005 for
            // a countdown of 5.
            EXPECT_EQ(FrameNumber, 1000 + c.iPasses);
        }
    }
}

TEST_F(UserInterfaceTest, TheBreaksPauseThePlayTimeClockAndStoreTheirFrames) {
    static std::vector<const char*> s_Calls;
    s_Calls.clear();
    GamePlayLogServices.PauseClock = [] { s_Calls.push_back("pause"); };
    GamePlayLogServices.ResumeClock = [] { s_Calls.push_back("resume"); };
    UserInterfaceNeighbours.ShowHalfTimeScreen = [] { s_Calls.push_back("show half"); };
    UserInterfaceNeighbours.LeaveHalfTimeScreen = [] { s_Calls.push_back("leave half"); };
    // Two different frame numbers, so that the entered and the left frame cannot be mistaken for
    // each other below.
    FrameNumber = 7000;
    UserInterface.EnterHalfTime();
    FrameNumber = 7100;
    // Set by hand, since no match is running. The state eGameState_Waiting found at the end must
    // then come from LeaveHalfTime.
    GameState.State = eGameState_HalfTime;
    UserInterface.LeaveHalfTime();
    // The clock stops before the screen appears and resumes only once the screen has been left, so
    // the break adds nothing to the play time.
    EXPECT_EQ(s_Calls, (std::vector<const char*>{"pause", "show half", "leave half", "resume"}));
    EXPECT_EQ(UserInterface.m_iHalfTimeEnteredFrame, 7000);
    EXPECT_EQ(UserInterface.m_iHalfTimeLeftFrame, 7100);
    EXPECT_EQ(GameState.State, eGameState_Waiting);
}

TEST_F(UserInterfaceTest, InstallFillsTheMatchsBreaksAndTheFrontEnd) {
    // A copy of the game's services, put back at the end: TearDown resets the neighbour slots but
    // not the services of the global Game.
    const SGameServices saved = Game.Services();
    InstallUserInterface();
    EXPECT_TRUE(Game.Services().EnterHalfTime.IsFilled());
    EXPECT_TRUE(Game.Services().RunFullTimeLoop.IsFilled());
    EXPECT_TRUE(Game.Services().LeaveFullTime.IsFilled());
    EXPECT_TRUE(UserInterfaceNeighbours.Process.IsFilled());
    Game.SetServices(saved);
}

// A lost device that can be reset is rebuilt in place of the frame's
// drawing; the frame after draws again.
TEST_F(UserInterfaceTest, ALostDeviceIsRebuiltInPlaceOfTheFramesDrawing) {
    QvConfig.SetDefaults();
    QvConfig.DebugOutput = QvConfig.DebugString = false;
    Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
    Platform::Graphics::ResetNullSettings();
    QvGraph9 = QvGraph9System();
    ASSERT_TRUE(QvGraph9.InitSystem());
    static int s_iResets;
    s_iResets = 0;
    // The hooks belong to the global FsSystem and TearDown does not touch them, so the test keeps
    // a copy and restores it itself.
    const SFsSystemHooks hooks = FsSystem.m_Hooks;
    // Counts the resets and does the real one, so the device is usable again for the third
    // RenderFrame.
    FsSystem.m_Hooks.pfnResetGraphicsDevice = [] {
        ++s_iResets;
        return QvGraph9.ResetSystem();
    };
    UserInterface.RenderFrame();
    EXPECT_EQ(record.drawn.size(), 1u);
    Platform::Graphics::NullDevice::Current()->LoseDevice(true);
    UserInterface.RenderFrame();
    EXPECT_EQ(record.drawn.size(), 1u) << "nothing drawn on a lost device";
    EXPECT_EQ(s_iResets, 1);
    EXPECT_EQ(UserInterface.m_iDeviceResets, 1);
    // The device is whole again, so this frame draws and the reset count stays at 1: one loss
    // costs one frame's drawing.
    UserInterface.RenderFrame();
    EXPECT_EQ(record.drawn.size(), 2u);
    EXPECT_EQ(s_iResets, 1);
    FsSystem.m_Hooks = hooks;
    QvGraph9.ReleaseSystem();
    QvConfig.SetDefaults();
}

} // namespace
