/*
 * Plays device states into LocalHumanControl frame by frame and checks the exact messages it sends
 * for the local player's slot. Frame() passes the held keys, buttons and mouse movement to Update,
 * which reports each message to Capture as a line of text; Take() hands over the log and empties
 * it. Overlay callbacks, game phase, frame number and bindings are globals, so SetUp gives them
 * known values. Directions and mouse totals are tied to the parity of FrameNumber, so adding or
 * removing a Frame() call shifts what the later ones send.
 */
#include "Control/HumanControl/HumanControl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Control/HumanControl/ControlNeighbours.h"
#include "Control/HumanControl/KeyBindings.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"

namespace {

// Kept outside the fixture so that the callbacks installed in SetUp can read it without capturing
// anything.
struct SOverlays {
    bool bInfo = false, bMenu = false, bChat = false;
};
SOverlays g_Overlays;

// A user at his devices, frame by frame; the log holds "frame type data...".
class LocalHumanControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Overlays = SOverlays();
        ControlNeighbours.IsPlayerInfoOverlayOpen = [] { return g_Overlays.bInfo; };
        ControlNeighbours.IsGameMenuOpen = [] { return g_Overlays.bMenu; };
        ControlNeighbours.IsChatInputOpen = [] { return g_Overlays.bChat; };
        KeyBindings.Reset();
        LocalHumanControl.Reset();
        LocalHumanControl.SetLocalPlayer(1, 3);
        GameState.State = eGameState_FirstHalf;
        // An even number, so the first Frame() of a test may send a direction, while a mouse total
        // waits for the next one.
        FrameNumber = 100;
    }
    void TearDown() override {
        ControlNeighbours.IsPlayerInfoOverlayOpen = nullptr;
        ControlNeighbours.IsGameMenuOpen = nullptr;
        ControlNeighbours.IsChatInputOpen = nullptr;
        LocalHumanControl.Reset();
        GameState.State = eGameState_PreGame;
        FrameNumber = 0;
    }
    // Writes frame, object id and type in decimal, then each data byte as two hex digits. A
    // direction message of slot (1, 3) with the bytes 0 and 8 at frame 100 reads "100 19 37 00
    // 08".
    static void Capture(void* log, int32_t objectId, int32_t type, int32_t size, const void* data) {
        char line[64];
        int n = std::snprintf(line, sizeof line, "%d %d %d", FrameNumber, objectId, type);
        const uint8_t* b = static_cast<const uint8_t*>(data);
        for (int32_t i = 0; i < size; ++i) n += std::snprintf(line + n, sizeof line - (size_t)n, " %02x", b[i]);
        static_cast<std::vector<std::string>*>(log)->push_back(line);
    }
    // One frame with the keys and buttons now held and this mouse movement.
    void Frame(int32_t dx = 0, int32_t dy = 0, int32_t wheel = 0) {
        SControlInput in;
        in.pKeys = m_aucKeys;
        in.pButtons = m_aucButtons;
        in.iMouseX = dx;
        in.iMouseY = dy;
        in.iWheelDelta = wheel;
        LocalHumanControl.Update(in, Capture, &m_Log);
        // Counted up after Update, so a logged line carries the frame in which its input was read,
        // and the next call gets the other parity.
        ++FrameNumber;
    }
    // A key stays down over all later frames until it is released with down = false.
    void Hold(uint8_t key, bool down = true) { m_aucKeys[key] = down ? 0x80 : 0; }
    std::vector<std::string> Take() {
        std::vector<std::string> log;
        log.swap(m_Log);
        return log;
    }

    uint8_t m_aucKeys[256] = {};
    uint8_t m_aucButtons[8] = {};
    std::vector<std::string> m_Log;
};

// Slot (1, 3) is object 0x13 = 19.
TEST_F(LocalHumanControlTest, OppositeKeysTogetherGiveForwardAndLeft) {
    // The first data byte is the sideways step and the second the forward one, both signed: 08 is
    // +8 and f8 is -8.
    struct SCase {
        std::vector<uint8_t> aKeys;
        const char* szData;
    };
    const SCase cases[] = {
        {{0x11, 0x1F}, " 00 08"}, // W and S: forward
        {{0x1E, 0x20}, " f8 00"}, // A and D: left
        {{0x11, 0x1F, 0x1E, 0x20}, " f8 08"}, // all four
        {{0x1F, 0x20}, " 08 f8"}, // back right
    };
    for (const SCase& c : cases) {
        // Forgets what was last sent, so each row starts afresh, and goes back to an even frame
        // because the direction is due only there.
        LocalHumanControl.ClearSentInput();
        FrameNumber = 100;
        for (uint8_t k : c.aKeys) Hold(k);
        Frame();
        EXPECT_EQ(Take(), std::vector<std::string>{"100 19 37" + std::string(c.szData)});
        for (uint8_t k : c.aKeys) Hold(k, false);
    }
}

TEST_F(LocalHumanControlTest, DirectionGoesOnEvenFramesAndMouseTotalsOnOddOnesWithinTheLimits) {
    FrameNumber = 101;
    Hold(0x11);
    Frame(10, 0); // odd: the mouse's first frame only is sent
    Frame(10, 0); // even: direction
    Frame(10, 0); // odd: 20 x 50 = 1000, new
    Frame(10, 0);
    Frame(10, 0); // same total: nothing
    Frame(0, 0);
    Frame(0, 0); // stopped: one zero
    Frame(0, 0);
    Frame(0, 0);
    // A total covers the odd frame and the even one before it, sent as two little-endian 16-bit
    // values: e8 03 is 0x03E8 = 1000. Frames 104 and 105 add up to 1000 again, which is not
    // repeated. Frames 106 and 107 bring no movement, so a zero goes out at 107, and 109 has
    // nothing new to say.
    const std::vector<std::string> expected = {
        "101 19 38 f4 01 00 00", // 10 x 50 = 500
        "102 19 37 00 08",
        "103 19 38 e8 03 00 00",
        "107 19 38 00 00 00 00",
    };
    EXPECT_EQ(Take(), expected);

    struct SCase {
        int32_t iDX, iDY;
        const char* szData;
    };
    const SCase cases[] = {
        {800, -800, " ff 7f 01 80"}, // 40000 and -40000: 32767 and -32767, never -32768
        {1, 0, " 32 00 00 00"},
        {100000000, 0, " ff 7f 00 00"}, // no wrap however far the mouse goes
    };
    for (const SCase& c : cases) {
        // Each row runs on one odd frame, so its movement is the whole total, 1 x 50 = 50 = 0x32
        // in the second. W is still held, but an odd frame carries no direction.
        FrameNumber = 201;
        Frame(c.iDX, c.iDY);
        EXPECT_EQ(Take(), std::vector<std::string>{"201 19 38" + std::string(c.szData)});
    }
}

TEST_F(LocalHumanControlTest, ButtonsSendTheirEdgesAndTheWheelItsNotches) {
    m_aucButtons[0] = 0x80; // Action1
    Hold(0x39); // Sprint
    Frame(0, 0, 120);
    Frame(0, 0, 0);
    m_aucButtons[0] = 0;
    Frame(0, 0, -250);
    // A notch is 120 units and the rest is cut off: -250 / 120 gives -2, the byte fe. A turn is
    // ended by a 00 on the next frame without movement. Sprint is held for three frames but sends
    // its press, 48, once, and within a frame the buttons come before the wheel.
    const std::vector<std::string> expected = {
        "100 19 40", "100 19 48", "100 19 39 01", "101 19 39 00", "102 19 41", "102 19 39 fe",
    };
    EXPECT_EQ(Take(), expected);
    // A disabled control keeps its last state and sends nothing.
    LocalHumanControl.SetIsEnabled(CLocalHumanControl::eEnable_Sprint, false);
    Hold(0x39, false);
    Frame();
    EXPECT_EQ(Take(), std::vector<std::string>{"103 19 39 00"}); // the wheel, not Sprint
    // The key went up while Sprint was disabled. The first enabled frame compares it with the kept
    // pressed state and sends the release, 49, late.
    LocalHumanControl.EnableAllControls();
    Frame();
    EXPECT_EQ(Take(), std::vector<std::string>{"104 19 49"});
}

TEST_F(LocalHumanControlTest, TheChatBoxHoldsTheButtonsButNotTheMouse) {
    Hold(0x39);
    Frame();
    EXPECT_EQ(Take(), std::vector<std::string>{"100 19 48"});
    g_Overlays.bChat = true;
    Hold(0x39, false); // typed away: the key state means nothing now
    Hold(0x11);
    Frame(2, 0);
    EXPECT_EQ(Take(), std::vector<std::string>{"101 19 38 64 00 00 00"});
    // With the box closed the key state counts again: Sprint's release, held back at 101, goes out
    // at 102, and W's direction goes with it since 102 is even.
    g_Overlays.bChat = false;
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"102 19 49", "102 19 37 00 08"}));
}

TEST_F(LocalHumanControlTest, AnOverlaySendsOneZeroPerOpeningAndLetsTheInputGoAgainAfter) {
    Hold(0x11);
    m_aucButtons[1] = 0x80; // Action2
    Frame(0, 0);
    Frame(4, 4);
    EXPECT_EQ(Take(), (std::vector<std::string>{"100 19 42", "100 19 37 00 08", "101 19 38 c8 00 c8 00"}));
    g_Overlays.bMenu = true;
    // Frames 102 to 106 with W, Action2 and the movement unchanged: the direction is zeroed on the
    // even 102, the mouse on the odd 103, and the other three frames send nothing.
    for (int i = 0; i < 5; ++i) Frame(4, 4);
    // Held buttons stay pressed on the other peers.
    EXPECT_EQ(Take(), (std::vector<std::string>{"102 19 37 00 00", "102 19 38 00 00 00 00"}));
    g_Overlays.bMenu = false;
    g_Overlays.bInfo = true; // another overlay: its own zero
    Frame();
    Frame();
    EXPECT_EQ(Take(), std::vector<std::string>{"107 19 38 00 00 00 00"});
    g_Overlays.bInfo = false;
    // Frame 109 has no overlay open, which makes the next one a new opening. Its zero goes out at
    // 110, an even frame, so it does not wait for the odd frame of a normal mouse total.
    Frame();
    g_Overlays.bInfo = true; // a new opening
    Frame();
    EXPECT_EQ(Take(), std::vector<std::string>{"110 19 38 00 00 00 00"});
    g_Overlays.bInfo = false;
    // The same keys and movement as before the menu go out again: the peers
    // were told zero.
    Frame(4, 4);
    Frame(4, 4);
    EXPECT_EQ(Take(), (std::vector<std::string>{"111 19 38 c8 00 c8 00", "112 19 37 00 08"}))
        << "the input held before the menu reaches the peers again";
}

TEST_F(LocalHumanControlTest, NothingIsSentBetweenPeriodsButPenaltiesAreControlled) {
    struct SCase {
        int32_t iPhase;
        bool bSends;
    };
    const SCase cases[] = {
        {eGameState_PreGame, false},          {eGameState_HalfTime, false}, {eGameState_FullTime, false},
        {eGameState_PostGame, false},         {eGameState_Penalties, true}, {eGameState_SecondHalf, true},
        {eGameState_ExtraTimeFullTime, true},
    };
    m_aucButtons[0] = 0x80;
    Hold(0x11);
    for (const SCase& c : cases) {
        // A sending phase gives three messages: Action1's press and the direction at 300, the
        // mouse total at 301. Without this call the button and the direction, held through all
        // rows, would already count as sent in the later ones.
        LocalHumanControl.ClearSentInput();
        GameState.State = c.iPhase;
        FrameNumber = 300;
        Frame(5, 5);
        Frame(5, 5);
        EXPECT_EQ(Take().size(), c.bSends ? 3u : 0u) << c.iPhase;
    }
    // Nobody at this machine: nothing.
    GameState.State = eGameState_FirstHalf;
    LocalHumanControl.ClearSentInput();
    LocalHumanControl.SetLocalPlayer(1, -1);
    Frame(5, 5);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LocalHumanControlTest, IsControlledNamesOnlyTheLocalSlotAndReportsBadArguments) {
    // A slot of -1 is an accepted way to say nobody and gives no report. The pair (2, 7) gives two
    // from a single call, the team first, because the player is still checked after the team has
    // failed.
    std::vector<std::string> asserts;
    SetGameAssertSink([](const char* t, void* a) { static_cast<std::vector<std::string>*>(a)->push_back(t); },
                      &asserts);
    EXPECT_TRUE(LocalHumanControl.IsControlled(1, 3));
    EXPECT_FALSE(LocalHumanControl.IsControlled(0, 3));
    EXPECT_FALSE(LocalHumanControl.IsControlled(-1, -1));
    EXPECT_FALSE(LocalHumanControl.IsControlled(1, -1));
    EXPECT_TRUE(asserts.empty());
    EXPECT_FALSE(LocalHumanControl.IsControlled(2, 7));
    // The sink holds the address of the local vector, so it is removed before ASSERT_EQ, which
    // leaves the test at once when it fails.
    SetGameAssertSink(nullptr, nullptr);
    ASSERT_EQ(asserts.size(), 2u);
    EXPECT_NE(asserts[0].find("[CLocalHumanControl::IsControlled] iTeam = 2 out of range!"), std::string::npos);
    EXPECT_NE(asserts[1].find("[CLocalHumanControl::IsControlled] iPlayer = 7 out of range!"), std::string::npos);
}

} // namespace
