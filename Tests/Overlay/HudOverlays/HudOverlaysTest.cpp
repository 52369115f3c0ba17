/*
 * Fills the overlay table with recorders that push their overlay's number into one shared log,
 * then runs the table's init, update, render, reset, localise and release chains and checks which
 * numbers arrive and in what order. No real overlay draws or loads anything here. The log has to
 * be cleared between two chains, or the second is judged with the first one's calls. The
 * conditions that let a row run come from global match state and replaceable hooks, which the
 * fixture sets before each test and puts back or empties afterwards. The radar test alone skips
 * the log and asks the scanner's installed hook directly.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Game/Game/Banners/BannerStates.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Participants/LocalUserSpectating.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameState.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "Overlay/Scanner/Scanner.h"

namespace {

std::vector<int32_t> s_Calls;
// Recorder numbers start at 0, so -1 matches no overlay and lets each init succeed.
int32_t s_iFailingInit = -1;

// The number is a template argument because the roles take no parameter that could tell which
// overlay is called: each N yields a function of its own.
template <int32_t N>
void Record() {
    s_Calls.push_back(N);
}
template <int32_t N>
bool RecordInit() {
    // The push comes before the verdict, so a failing init is itself the last entry in the log.
    s_Calls.push_back(N);
    return N != s_iFailingInit;
}

// Every row's every role records its overlay.
template <int32_t... N>
void FillAll(std::integer_sequence<int32_t, N...>) {
    ((HudOverlayRow((EHudOverlay)N) =
          SHudOverlayRow{&RecordInit<N>, &Record<N>, &Record<N>, &Record<N>, &Record<N>, &Record<N>}),
     ...);
}

class HudOverlaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Saved = HudConditions();
        m_iState = GameState.State;
        m_iPowerUps = GameRules.IPU;
        // Installing has to come before FillAll: the recorders then overwrite whatever rows it
        // filled, while the hooks it set outside the table stay in place.
        InstallHudOverlays();
        FillAll(std::make_integer_sequence<int32_t, eHud_NumberOf>{});
        MessageServices.IsLocalUserInSelectedShirt = [] { return true; };
        ParticipantServices.IsSpectating = [] { return false; };
        GameRules.IPU = 0;
        s_Calls.clear();
        s_iFailingInit = -1;
    }
    void TearDown() override {
        // The table is global, so the recorders are taken out again for the tests that follow.
        for (int32_t i = 0; i < eHud_NumberOf; ++i) HudOverlayRow((EHudOverlay)i) = {};
        HudConditions() = m_Saved;
        GameState.State = m_iState;
        GameRules.IPU = m_iPowerUps;
        MessageServices.IsLocalUserInSelectedShirt = nullptr;
        ParticipantServices.IsSpectating = nullptr;
        // Undoes the flag that the draw order test sets, which would otherwise let a later
        // spectator count as being in his view.
        SetLocalUserEnteredMatch(false);
    }

    SHudConditions m_Saved;
    int32_t m_iState = 0;
    int32_t m_iPowerUps = 0;
};

// The chain stops at the first failing init (a missing texture) and answers
// false; nothing after it is initialised.
TEST_F(HudOverlaysTest, AFailingInitStopsTheChain) {
    EXPECT_TRUE(InitAllOverlays());
    // Init runs in numeric order: entry i of the log has to be overlay i.
    ASSERT_EQ(s_Calls.size(), (size_t)eHud_NumInitialised);
    for (int32_t i = 0; i < eHud_NumInitialised; ++i) EXPECT_EQ(s_Calls[i], i);

    for (int32_t failing : {eHud_ConnectionScreen, eHud_KickBar, eHud_Scoreboard, eHud_PlayerVote}) {
        SCOPED_TRACE(failing);
        s_Calls.clear();
        s_iFailingInit = failing;
        EXPECT_FALSE(InitAllOverlays());
        ASSERT_FALSE(s_Calls.empty());
        EXPECT_EQ(s_Calls.back(), failing);
        // Numbering starts at 0, so a failure at overlay N leaves N + 1 entries: the N that
        // succeeded before it and the failing one.
        EXPECT_EQ(s_Calls.size(), (size_t)failing + 1);
    }
    // An unfilled init is no failure.
    HudOverlayRow(eHud_PlayerVote).Init = nullptr;
    // Had the null init still been counted as a call, this number would make the chain answer
    // false.
    s_iFailingInit = eHud_PlayerVote;
    EXPECT_TRUE(InitAllOverlays());
}

// Back to front: in play every step; in PreGame (or watching without a slot)
// no player-centred overlay, while the banners, the front end, the
// scoreboard, the player info and the game menu (topmost) still are.
TEST_F(HudOverlaysTest, TheDrawOrderInPlayAndInPreGame) {
    // The comparison is exact, so a row added to the drawing needs its place here. The power-up
    // row is absent because SetUp sets IPU to 0.
    const std::vector<int32_t> inPlay = {
        eHud_Scanner,
        eHud_OffscreenMarker,
        eHud_StatsBar,
        eHud_KickBar,
        eHud_UIFontText,
        eHud_NameLabels,
        eHud_BallHogLabels,
        eHud_RestartInstructions,
        eHud_WinLose,
        eHud_Earnings,
        eHud_FoulCards,
        eHud_HintOverlay,
        eHud_StatsBanner,
        eHud_Penalties,
        eHud_ServerMessage,
        eHud_PlayerVote,
        eHud_GameStateBanner,
        eHud_GamePlayStateBanner,
        eHud_BootCampDialog,
        eHud_BootCampTip,
        eHud_BootCampCertificate,
        eHud_InMatchFrontEnd,
        eHud_Scoreboard,
        eHud_PlayerInfo,
        eHud_CentralMessage,
        eHud_GameMenu,
    };
    // The same relative order as in play, with 13 of the 26 steps left.
    const std::vector<int32_t> watching = {
        eHud_UIFontText,      eHud_NameLabels,          eHud_BallHogLabels,
        eHud_GameStateBanner, eHud_GamePlayStateBanner, eHud_BootCampDialog,
        eHud_BootCampTip,     eHud_BootCampCertificate, eHud_InMatchFrontEnd,
        eHud_Scoreboard,      eHud_PlayerInfo,          eHud_CentralMessage,
        eHud_GameMenu,
    };
    // A spectator never has a shirt here; what moves him from the short list to the full one is
    // having entered the match.
    const struct {
        const char* szWhat;
        int32_t iState;
        bool bSpectator, bEntered, bInShirt;
        const std::vector<int32_t>* pExpected;
    } cases[] = {
        {"in play", eGameState_FirstHalf, false, false, true, &inPlay},
        {"PreGame", eGameState_PreGame, false, false, true, &watching},
        {"no slot", eGameState_FirstHalf, false, false, false, &watching},
        {"spectator before his view", eGameState_SecondHalf, true, false, false, &watching},
        {"spectator in his view", eGameState_SecondHalf, true, true, false, &inPlay},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szWhat);
        GameState.State = c.iState;
        // Hooks without captures can read statics but not locals. The values are assigned on
        // separate lines because a static's initialiser would run in the first round only.
        static bool spectator, inShirt;
        spectator = c.bSpectator;
        inShirt = c.bInShirt;
        ParticipantServices.IsSpectating = [] { return spectator; };
        MessageServices.IsLocalUserInSelectedShirt = [] { return inShirt; };
        SetLocalUserEnteredMatch(c.bEntered);
        s_Calls.clear();
        RenderAllOverlays();
        EXPECT_EQ(s_Calls, *c.pExpected);
    }
}

// The power-up row is updated and drawn only with power-ups on; the ball's
// debug line only with the ball information display on.
TEST_F(HudOverlaysTest, ConditionalRowsRunOnlyUnderTheirCondition) {
    GameState.State = eGameState_FirstHalf;
    const auto count = [](int32_t overlay) {
        int32_t n = 0;
        for (int32_t c : s_Calls) n += c == overlay;
        return n;
    };
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        GameRules.IPU = on ? 1 : 0;
        static bool ballInfo;
        ballInfo = on;
        HudConditions().BallInfoOn = [] { return ballInfo; };
        s_Calls.clear();
        UpdateAllOverlays();
        EXPECT_EQ(count(eHud_PowerUps), on ? 1 : 0);
        s_Calls.clear();
        RenderAllOverlays();
        EXPECT_EQ(count(eHud_PowerUps), on ? 1 : 0);
        EXPECT_EQ(count(eHud_BallInfo), on ? 1 : 0);
        if (on) {
            // With both conditions on, the ball's line is drawn first and pushes the scanner to
            // index 1, which leaves index 2 for the power-ups.
            EXPECT_EQ(s_Calls[0], eHud_BallInfo);
            EXPECT_EQ(s_Calls[2], eHud_PowerUps); // after the scanner
        }
    }
}

// The other lists keep their fixed orders; release follows init.
TEST_F(HudOverlaysTest, UpdateResetAndLocaliseFollowTheirLists) {
    UpdateAllOverlays();
    // The marker is updated before the scanner although it is drawn after it: the two lists are
    // independent. The power-up row is missing since IPU is 0.
    EXPECT_EQ(s_Calls, (std::vector<int32_t>{eHud_OffscreenMarker, eHud_Scanner, eHud_StatsBar, eHud_KickBar,
                                             eHud_BootCampDialog, eHud_BootCampTip, eHud_HintOverlay,
                                             eHud_CentralMessage, eHud_NetworkGraph}));
    s_Calls.clear();
    ReleaseAllOverlays();
    ASSERT_EQ(s_Calls.size(), (size_t)eHud_NumInitialised);
    for (int32_t i = 0; i < eHud_NumInitialised; ++i) EXPECT_EQ(s_Calls[i], i);
    s_Calls.clear();
    ResetAllOverlays();
    EXPECT_EQ(s_Calls.front(), eHud_BootCampDialog);
    EXPECT_EQ(s_Calls.back(), eHud_NetworkGraph);
    // For reset and localise just the two ends and the length are pinned; a swap in the middle
    // would pass.
    EXPECT_EQ(s_Calls.size(), 18u);
    s_Calls.clear();
    LocaliseAllOverlays();
    EXPECT_EQ(s_Calls.front(), eHud_ConnectionScreen);
    EXPECT_EQ(s_Calls.back(), eHud_BallHogLabels);
    EXPECT_EQ(s_Calls.size(), 14u);
}

// The installed radar hides under the statistics banner while it counts.
TEST_F(HudOverlaysTest, TheRadarSeesTheStatisticsBanner) {
    const SBannerStates saved = BannerStates;
    ASSERT_NE(Scanner.IsStatsBannerShowing, nullptr);
    BannerStates.m_iStatsFramesLeft = 0;
    EXPECT_FALSE(Scanner.IsStatsBannerShowing());
    // One remaining frame is enough to hide the radar; it comes back at 0.
    BannerStates.m_iStatsFramesLeft = 1;
    EXPECT_TRUE(Scanner.IsStatsBannerShowing());
    BannerStates = saved;
    Scanner.IsStatsBannerShowing = nullptr;
}

} // namespace
