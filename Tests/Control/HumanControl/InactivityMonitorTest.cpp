/*
 * Runs InactivityMonitor beside LocalHumanControl with a fake online peer behind
 * ControlNeighbours, and checks when a quiet client sends a keep-alive and when an idle user is
 * parted and then disconnected. The fake hooks turn calls into text lines in g_Calls, so a test
 * can compare both what happened and in which order. Frames are stepped by hand: the monitor
 * counts first, then the controls may send a message, which restarts the monitor's message count.
 * The mode, phase, frame number and hooks are globals, so they are set before each test and put
 * back after it.
 */
#include "Control/HumanControl/InactivityMonitor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Control/HumanControl/ControlNeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/KeyBindings.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"

namespace {

// What the fake online peer did, one line per call.
std::vector<std::string> g_Calls;
// Kept outside the fixture because the IsSpectating hook has no captures; a test changes it while
// the hook stays in place.
bool g_bSpectating = false;

void Call(const std::string& line) { g_Calls.push_back(line); }

class InactivityMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Calls.clear();
        g_bSpectating = false;
        ControlNeighbours.SendMessage = [](int32_t id, int32_t type, int32_t size, const void*) {
            Call("send " + std::to_string(id) + " " + std::to_string(type) + " " + std::to_string(size));
        };
        ControlNeighbours.PlayerParted = [](int32_t t, int32_t p) {
            Call("parted " + std::to_string(t) + "." + std::to_string(p));
        };
        ControlNeighbours.AdjustGameTracking = [](int32_t t, int32_t p, int32_t id) {
            Call("tracking " + std::to_string(t) + "." + std::to_string(p) + " " + std::to_string(id));
        };
        // Gives each slot its own id, so the log shows whom a call was for: team 1, player 2 is
        // 500 + 5 + 2 = 507.
        ControlNeighbours.PlayerId = [](int32_t t, int32_t p) { return 500 + t * 5 + p; };
        ControlNeighbours.IsSpectating = [] { return g_bSpectating; };
        ControlNeighbours.ReportEvent = [](const char* category, const char* text) {
            Call(std::string("event ") + category + ": " + text);
            return true;
        };
        ControlNeighbours.QueueWarning = [](const char* title, const char* text) {
            Call(std::string("warning ") + title + " " + text);
        };
        ControlNeighbours.Disconnect = [](int32_t reason) { Call("disconnect " + std::to_string(reason)); };
        // The monitor runs only in an online match and in a phase of play, so both are set here
        // and the tests start from a state in which it counts.
        GameMode = eGameMode_OnlineMatch;
        GameState.State = eGameState_FirstHalf;
        FrameNumber = 1000;
        InactivityMonitor.Reset();
        InactivityMonitor.LoadTexts();
        LocalHumanControl.Reset();
        LocalHumanControl.SetLocalPlayer(1, 2);
        KeyBindings.Reset();
    }
    void TearDown() override {
        // A fresh struct drops all the fake hooks at once, so none of them goes on logging after
        // the test.
        ControlNeighbours = SControlNeighbours();
        GameMode = eGameMode_LocalMatch;
        GameState.State = eGameState_PreGame;
        FrameNumber = 0;
        InactivityMonitor.Reset();
        LocalHumanControl.Reset();
    }
    // Frames of the step's first two modules with this input.
    void Frames(int32_t n, int32_t mouseX = 0, const uint8_t* keys = nullptr) {
        // Stands for both the keys and the buttons when nothing is pressed; 256 entries cover
        // every key code that the controls may look up.
        static const uint8_t none[256] = {};
        for (int32_t i = 0; i < n; ++i) {
            // The monitor comes before the controls, as in the match step. The keep-alive counts
            // below depend on it: a message sent in a frame restarts the count only after the
            // monitor has already counted that frame.
            InactivityMonitor.Update(mouseX, 0);
            SControlInput in;
            in.pKeys = keys ? keys : none;
            in.pButtons = none;
            in.iMouseX = mouseX;
            // The callback does what the sender of control messages must do: pass the message on,
            // then restart the count, so that a keep-alive goes out only after silence.
            LocalHumanControl.Update(
                in,
                [](void*, int32_t id, int32_t type, int32_t size, const void* data) {
                    ControlNeighbours.SendMessage(id, type, size, data);
                    InactivityMonitor.RestartMessageCount();
                },
                nullptr);
            ++FrameNumber;
        }
    }
    static int Count(const std::string& prefix) {
        int n = 0;
        // rfind from position 0 can match only at the very start of the line, so this counts the
        // lines that begin with the prefix.
        for (const std::string& c : g_Calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(InactivityMonitorTest, AKeepAliveGoesOutAfterTwentyFiveFramesWithoutAMessage) {
    Frames(24);
    EXPECT_TRUE(g_Calls.empty());
    Frames(1);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"send 0 36 0"});
    // The count starts again after each keep-alive, so 100 more frames bring four more, five in
    // all.
    Frames(100);
    EXPECT_EQ(Count("send 0 36 0"), 5);
    // A control message (Sprint pressed) restarts the count.
    InactivityMonitor.Reset();
    g_Calls.clear();
    uint8_t keys[256] = {};
    keys[0x39] = 0x80;
    // 20 silent frames, then the key goes down: the monitor has counted 21 when the message
    // restarts it. The 24 frames left of the 25 bring it to 24, still silent, and the single frame
    // after them is the 25th and sends the keep-alive.
    Frames(20);
    Frames(25, 0, keys);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"send 18 48 0"});
    Frames(1, 0, keys);
    EXPECT_EQ(Count("send 0 36 0"), 1);
}

TEST_F(InactivityMonitorTest, AnIdleUserPartsWithAWarningAndTheSecondTimeIsDisconnected) {
    uint8_t keys[256] = {};
    keys[0x11] = 0x80; // W held all along: keys are no activity
    Frames(CInactivityMonitor::c_iIdleFrames - 1, 0, keys);
    EXPECT_EQ(Count("parted"), 0);
    Frames(1, 0, keys);
    // Keep-alives and control messages also went out during the long wait, so the sends are left
    // out and the order of the parting calls is compared alone.
    std::vector<std::string> parting;
    for (const std::string& c : g_Calls)
        if (c.rfind("send", 0) != 0) parting.push_back(c);
    const std::vector<std::string> first = {
        "parted 1.2",
        "tracking 1.2 507",
        "event Play: Player controls inactive for 45 seconds - player parting game for the first time!",
        "warning CIHPID CIMPID1",
    };
    EXPECT_EQ(parting, first);
    EXPECT_EQ(InactivityMonitor.TimesParted(), 1);

    // Moving the mouse starts the count again.
    Frames(2000);
    // One frame of mouse movement after 2000 idle ones. If it did not restart the idle count, the
    // second parting would come within the next c_iIdleFrames - 1 frames.
    Frames(1, 1);
    Frames(CInactivityMonitor::c_iIdleFrames - 1);
    EXPECT_EQ(Count("parted"), 1);
    // The log is emptied just before the deciding frame, so the whole list can be compared: the
    // second parting makes the same calls as the first, with its own texts, and adds the
    // disconnect at the end.
    g_Calls.clear();
    Frames(1);
    const std::vector<std::string> second = {
        "parted 1.2",
        "tracking 1.2 507",
        "event Play: Player controls inactive for 45 seconds - player parting game for the second time!",
        "warning CIHPID CIMPID2",
        "disconnect 13",
    };
    EXPECT_EQ(g_Calls, second);
    // A new game starts the parting count again.
    InactivityMonitor.ClearTimesParted();
    EXPECT_EQ(InactivityMonitor.TimesParted(), 0);
}

TEST_F(InactivityMonitorTest, TheMonitorRestsOfflineForSpectatorsAndOutsidePlay) {
    struct SCase {
        int32_t iMode, iPhase, iPlayer;
        bool bSpectating, bRuns;
    };
    // Each resting case breaks one condition: the mode, spectating, no local player (-1) or a
    // phase without open play. The last row meets them all, which shows that the loop below is
    // long enough to part someone.
    const SCase cases[] = {
        {eGameMode_LocalMatch, eGameState_FirstHalf, 2, false, false},
        {eGameMode_OnlineMatch, eGameState_FirstHalf, 2, true, false},
        {eGameMode_OnlineMatch, eGameState_FirstHalf, -1, false, false},
        {eGameMode_OnlineMatch, eGameState_PreGame, 2, false, false},
        {eGameMode_OnlineMatch, eGameState_HalfTime, 2, false, false},
        {eGameMode_OnlineMatch, eGameState_FullTime, 2, false, false},
        {eGameMode_OnlineMatch, eGameState_Penalties, 2, false, false},
        {eGameMode_OnlineMatch, eGameState_PostGame, 2, false, false},
        {eGameMode_OnlineMatch, eGameState_ExtraTimeSecondHalf, 2, false, true},
    };
    for (const SCase& c : cases) {
        InactivityMonitor.Reset();
        GameMode = c.iMode;
        GameState.State = c.iPhase;
        g_bSpectating = c.bSpectating;
        LocalHumanControl.SetLocalPlayer(1, c.iPlayer);
        // Calls the monitor alone, without the controls, so no control message can restart its
        // count and a zero afterwards is the monitor's own doing.
        for (int32_t i = 0; i < CInactivityMonitor::c_iIdleFrames; ++i) InactivityMonitor.Update(0, 0);
        EXPECT_EQ(InactivityMonitor.TimesParted(), c.bRuns ? 1 : 0) << c.iMode << " " << c.iPhase;
        EXPECT_EQ(InactivityMonitor.FramesSinceLastMessage(), 0) << c.iMode << " " << c.iPhase;
    }
}

} // namespace
