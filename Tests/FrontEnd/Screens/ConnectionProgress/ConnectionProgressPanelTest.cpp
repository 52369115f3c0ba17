// The connection progress panel without its widgets: the bar's fill and its
// line, the handshake's steps once per match, the slots set by the rules only
// before the clock is in step, and Escape.
#include "FrontEnd/Screens/ConnectionProgress/ConnectionProgressPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Game/Game.h"
#include "Game/Game/Message/MessageServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Player/PlayerIncarnation.h"

namespace {

using Panel = CConnectionProgressPanel;

TEST(ConnectionProgressFill, TheBarCountsTheFrameSyncSamples) {
    struct SCase {
        int32_t samples;
        const char16_t* text;
    };
    const SCase cases[] = {{0, u"4%"}, {1, u"8%"}, {12, u"52%"}, {24, u"100%"}, {30, u"100%"}, {-5, u"0%"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.samples);
        EXPECT_EQ(Panel::PercentText(Panel::SyncFill(c.samples)), c.text);
    }
}

bool s_bInSession = false;
int32_t s_iExits = 0;

class ConnectionProgressPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_bInSession = false;
        s_iExits = 0;
        ConnectionPanelNeighbours.IsInSession = [] { return s_bInSession; };
        ConnectionPanelNeighbours.ExitPreGame = [] { ++s_iExits; };
        InstallConnectionProgressPanel();
        MessageServices.ResetConnectionHandshake();
        Game.ClearLastKey();
    }
    void TearDown() override {
        ConnectionPanelNeighbours = SConnectionPanelNeighbours{};
        MessageServices.NoteGameRulesArrived = nullptr;
        MessageServices.ResetConnectionHandshake = nullptr;
        Game.ClearLastKey();
    }
    static int32_t Reports(const std::vector<std::string>& events, const std::string& text) {
        int32_t n = 0;
        for (const std::string& e : events) n += e == text;
        return n;
    }
};

// However many frames the sync takes, each request goes once per match; a
// reset (the next session's first match) asks again.
TEST_F(ConnectionProgressPanelTest, EachHandshakeRequestIsMadeOncePerMatch) {
    Panel& p = ConnectionProgressPanel;
    for (int32_t i = 0; i < 5; ++i) p.Process();
    EXPECT_FALSE(p.m_bTeamDetailsRequested) << "nothing before the session";
    s_bInSession = true;
    for (int32_t i = 0; i < 5; ++i) p.Process();
    EXPECT_TRUE(p.m_bTeamDetailsRequested);
    EXPECT_TRUE(p.m_bRulesRequested);
    EXPECT_FALSE(p.m_bSlotsSet) << "the rules have not come";
    MessageServices.NoteGameRulesArrived();
    p.Process();
    EXPECT_TRUE(p.m_bSlotsSet);
    MessageServices.ResetConnectionHandshake();
    EXPECT_FALSE(p.m_bTeamDetailsRequested || p.m_bRulesRequested || p.m_bRulesReceived || p.m_bSlotsSet);
}

// Without bots the rules empty the eight outfield slots, but only while the
// clock is not in step: later the slots are the messages' and a set here
// would part this peer from the others.
TEST_F(ConnectionProgressPanelTest, TheRulesSetTheSlotsOnlyBeforeTheClockIsInStep) {
    for (bool synced : {false, true}) {
        SCOPED_TRACE(synced ? "after the sync" : "before the sync");
        MessageServices.ResetConnectionHandshake();
        GameRules.IB = 0;
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) PlayerIncarnation.Set(t, p, ePlayerIncarnation_Bot);
        if (synced) {
            Game.SetPendingSyncFrame(100);
            Game.AdjustClock();
            ASSERT_TRUE(Game.IsClockSynced());
        }
        s_bInSession = true;
        MessageServices.NoteGameRulesArrived();
        ConnectionProgressPanel.Process();
        EXPECT_TRUE(ConnectionProgressPanel.m_bSlotsSet);
        int32_t empty = 0, keepers = 0;
        for (int32_t t = 0; t < 2; ++t) {
            keepers += PlayerIncarnation.Get(t, 0) == ePlayerIncarnation_Keeper;
            for (int32_t p = 1; p < 5; ++p) empty += PlayerIncarnation.Get(t, p) == ePlayerIncarnation_None;
        }
        EXPECT_EQ(empty, synced ? 0 : 8);
        EXPECT_EQ(keepers, synced ? 0 : 2);
        Game.ResetClockSync();
        FrameNumber = 0;
    }
}

// Escape leaves the game only while not connected; it is taken either way.
TEST_F(ConnectionProgressPanelTest, EscapeWhileJoiningIsConsumed) {
    Game.SetLastKey(27);
    ConnectionProgressPanel.Process();
    EXPECT_EQ(s_iExits, 1);
    EXPECT_EQ(Game.LastKey(), 0u);
    Game.SetLastKey(13);
    ConnectionProgressPanel.Process();
    EXPECT_EQ(s_iExits, 1);
    EXPECT_EQ(Game.LastKey(), 13u);
}

} // namespace
