/*
 * Checks the rules by which front-end screens and overlays decide whether they are in view, may
 * act on input and may take the mouse, then how ScreenManager drives those rules. The first tests
 * feed hand-set transitions and manager fields to the ScreenContract functions. The dimming tests
 * go through the manager instead: a navigation call sets targets, and repeated Animate calls carry
 * the shared transitions there. The zoom tests watch BeginOverlayZoom change the virtual screen in
 * QvConfig and EndOverlayZoom put it back. All of this is global state, so the fixtures set it up
 * and restore it around each test.
 */
#include "FrontEnd/ScreenManager/ScreenContract.h"

#include <gtest/gtest.h>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "ScreenManagerTestSupport.h"

namespace T = ScreenManagerTestSupport;

namespace {

namespace C = ScreenContract;

// A screen counts as on screen when it stands more than 1 unit from its own hidden position: with
// -750 hidden, -749 is still out and -748.9 is in. To act it must also have an alpha above 128, so
// 128 fails and 129 passes. The last two cases use -800 as the hidden position, where -760 is 40
// units in and may act.
TEST(ScreenContractTest, AScreenActsOnlyNearlySlidInAndNotDimmed) {
    struct SCase {
        float x, alpha, hiddenX;
        bool acts, onScreen;
    };
    for (const SCase& c : {SCase{-750.0f, 255.0f, -750.0f, false, false}, SCase{-749.0f, 255.0f, -750.0f, false, false},
                           SCase{-748.9f, 255.0f, -750.0f, true, true}, SCase{-20.0f, 128.0f, -750.0f, false, true},
                           SCase{-20.0f, 129.0f, -750.0f, true, true}, SCase{-760.0f, 255.0f, -800.0f, true, true},
                           SCase{-799.5f, 255.0f, -800.0f, false, false}}) {
        SCOPED_TRACE(c.x);
        QvGUITransition t;
        t.Set(c.x, 135.0f, c.alpha);
        EXPECT_EQ(C::CanAct(t, c.hiddenX), c.acts);
        EXPECT_EQ(C::IsOnScreen(t, c.hiddenX), c.onScreen);
    }
    // An overlay has no position test: only alpha decides, with 4 still invisible and 5 visible.
    for (float alpha : {0.0f, 4.0f}) {
        QvGUITransition t;
        t.Set(0.0f, 0.0f, alpha);
        EXPECT_FALSE(C::IsOverlayVisible(t)) << alpha;
    }
    QvGUITransition t;
    t.Set(0.0f, 0.0f, 5.0f);
    EXPECT_TRUE(C::IsOverlayVisible(t));
}

// A screen's panel needs its screen current, no overlay and no modal dialog. An overlay's panel
// needs its overlay current and no modal dialog. With screen 3 under overlay 7, only the overlay's
// panel is active.
TEST(ScreenContractTest, PanelsTakeTheMouseOnlyWhenCurrentAndUncovered) {
    T::Install();
    struct SCase {
        int32_t screen, overlay;
        bool noModal, screen3Active, overlay7Active;
    };
    for (const SCase& c :
         {SCase{3, 0, true, true, false}, SCase{3, 7, true, false, true}, SCase{3, 0, false, false, false},
          SCase{3, 7, false, false, false}, SCase{4, 0, true, false, false}}) {
        SCOPED_TRACE(c.screen * 100 + c.overlay);
        ScreenManager.m_iMainScreen = c.screen;
        ScreenManager.m_iOverlay = c.overlay;
        ScreenManager.m_bNoModalDialog = c.noModal;
        EXPECT_EQ(C::IsScreenPanelActive(3), c.screen3Active);
        EXPECT_EQ(C::IsOverlayPanelActive(7), c.overlay7Active);
    }
    T::Uninstall();
}

TEST(ScreenContractTest, AButtonPressIsReportedUnderUI) {
    static std::string s_category, s_text;
    // Starts at -1 so that the 0 expected below can only have come from the sink.
    static int32_t s_value = -1;
    C::SetButtonPressSink([](const char* category, const char* text, int32_t value) {
        s_category = category;
        s_text = text;
        s_value = value;
    });
    C::ReportButtonPress("RankingsScreen", "Team Ranks");
    C::SetButtonPressSink(nullptr);
    EXPECT_EQ(s_category, "UI");
    EXPECT_EQ(s_text, "RankingsScreen: Team Ranks button pressed!");
    EXPECT_EQ(s_value, 0);
}

// Hiding must be repeatable: a second HideScreen, whether the screen is at rest or has just been
// told to leave, may not send it anywhere but its hidden position.
TEST(ScreenContractTest, HidingTwiceOrNeverShownLeavesTheScreenHidden) {
    QvGUITransition t;
    C::PlaceScreenHidden(t, C::c_fHiddenX, C::c_fScreenY);
    C::HideScreen(t, C::c_fHiddenX, C::c_fScreenY);
    C::HideScreen(t, C::c_fHiddenX, C::c_fScreenY);
    // Runs longer than the 15 frames of a slide, so a movement wrongly started by either call
    // would have had time to show.
    for (int32_t i = 0; i < 20; ++i) t.Update();
    EXPECT_NEAR(t.m_fX, C::c_fHiddenX, 1e-3);
    EXPECT_FALSE(C::IsOnScreen(t, C::c_fHiddenX));
    C::ShowScreen(t, C::c_fScreenY);
    for (int32_t i = 0; i < 15; ++i) t.Update();
    EXPECT_NEAR(t.m_fX, C::c_fShownX, 1e-3);
    C::HideScreen(t, C::c_fHiddenX, C::c_fScreenY);
    // Comes before any Update, so the second call meets a slide that has been requested but has
    // not moved yet.
    C::HideScreen(t, C::c_fHiddenX, C::c_fScreenY);
    for (int32_t i = 0; i < 15; ++i) t.Update();
    EXPECT_NEAR(t.m_fX, C::c_fHiddenX, 1e-3);
}

// Starts each test from a log-in screen that has finished fading and sliding in. Time passes only
// through Frames, which calls Animate, so a test decides exactly how far a transition has gone.
class ScreenDimmingTest : public ::testing::Test {
protected:
    void SetUp() override {
        T::Install();
        ScreenManager.FadeIn();
        ScreenManager.GoToLogInScreen();
        Frames(15);
    }
    void TearDown() override { T::Uninstall(); }
    static void Frames(int32_t n) {
        for (int32_t i = 0; i < n; ++i) ScreenManager.Animate();
    }
    static float Alpha(EFrontEndObject o) { return T::Transitions[o].m_fAlpha; }
};

// Dimming takes the alpha from 255 to 128, which is exactly the value at which CanAct turns false.
// After 14 frames it is still above 128, and the fifteenth reaches it.
TEST_F(ScreenDimmingTest, AnOverlayDimsTheScreensOver15FramesAndItsClosingBringsThemBack) {
    EXPECT_TRUE(C::CanAct(T::Transitions[FrontEnd_LogInScreen], C::c_fLogInHiddenX));
    ScreenManager.ShowForgottenPasswordOverlay();
    Frames(14);
    EXPECT_GT(Alpha(FrontEnd_LogInScreen), 128.0f);
    Frames(1);
    // The news and lobby screens are dimmed along with the log-in screen, although neither has
    // been opened here.
    for (EFrontEndObject o : {FrontEnd_LogInScreen, FrontEnd_NewsScreen, FrontEnd_LobbyScreen})
        EXPECT_NEAR(Alpha(o), 128.0f, 0.01f) << FrontEndObjects.Name(o);
    EXPECT_NEAR(Alpha(FrontEnd_ForgottenPasswordOverlay), 255.0f, 0.01f);
    // Dimmed, the log-in screen ignores its buttons though it is in view.
    EXPECT_FALSE(C::CanAct(T::Transitions[FrontEnd_LogInScreen], C::c_fLogInHiddenX));
    ScreenManager.CloseForgottenPasswordOverlay();
    Frames(15);
    EXPECT_NEAR(Alpha(FrontEnd_LogInScreen), 255.0f, 0.01f);
    EXPECT_TRUE(C::CanAct(T::Transitions[FrontEnd_LogInScreen], C::c_fLogInHiddenX));
    EXPECT_FALSE(C::IsOverlayVisible(T::Transitions[FrontEnd_ForgottenPasswordOverlay]));
}

// An open buddy list window keeps the lobby at 128 when the overlay closes, so its buttons stay
// dead, while log-in and news return to 255.
TEST_F(ScreenDimmingTest, WithTheBuddyListWindowOpenOnlyLogInAndNewsComeBack) {
    ScreenManager.GoToNewsScreenAfterLogIn();
    ScreenManager.GoToLobbyScreen();
    ScreenManager.ShowNewGameOverlay();
    Frames(15);
    // Set only once the dimming is complete, so it affects nothing but the closing.
    T::BuddyListWindowOpen = true;
    ScreenManager.CloseNewGameOverlay();
    Frames(15);
    EXPECT_NEAR(Alpha(FrontEnd_LogInScreen), 255.0f, 0.01f);
    EXPECT_NEAR(Alpha(FrontEnd_NewsScreen), 255.0f, 0.01f);
    EXPECT_NEAR(Alpha(FrontEnd_LobbyScreen), 128.0f, 0.01f);
    EXPECT_FALSE(C::CanAct(T::Transitions[FrontEnd_LobbyScreen], C::c_fHiddenX));
}

TEST_F(ScreenDimmingTest, AScreenSlidingInActsOnlyOnceNearlyThere) {
    ScreenManager.GoToNewsScreenAfterLogIn();
    ScreenManager.GoToRankingsScreen();
    // A reference to the live transition, so each check below reads its state after the frames run
    // so far.
    const QvGUITransition& t = T::Transitions[FrontEnd_RankingsScreen];
    // No frame has passed since the call, so the screen still stands at its hidden position even
    // though it is already the current one.
    EXPECT_FALSE(C::CanAct(t, C::c_fHiddenX));
    Frames(15);
    EXPECT_TRUE(C::CanAct(t, C::c_fHiddenX));
    ScreenManager.GoToChatScreen();
    Frames(15);
    EXPECT_FALSE(C::CanAct(t, C::c_fHiddenX));
}

// Gives the zoom a virtual screen the same size as the real one, so the numbers in the tests come
// from the zoom alone. The user's option is saved and put back, and TearDown recalculates the
// constants to clear the odd offsets set here.
class OverlayZoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_bOption = UserInterfaceSettings.m_bShowOverlayFadeEffect;
        QvConfig.ScreenWidth = 1024;
        QvConfig.ScreenHeight = 768;
        QvConfig.VirtualScreenWidth = 1024;
        QvConfig.VirtualScreenHeight = 768;
        QvConfig.CalcVirtualScreenConstants();
        QvConfig.VirtualScreenOffsetX = 3.0f; // to see that it comes back
        QvConfig.VirtualScreenOffsetY = 5.0f;
    }
    void TearDown() override {
        UserInterfaceSettings.m_bShowOverlayFadeEffect = m_bOption;
        QvConfig.VirtualScreenWidth = 1024;
        QvConfig.VirtualScreenHeight = 768;
        QvConfig.CalcVirtualScreenConstants();
    }
    bool m_bOption = true;
};

// At alpha 128 the virtual screen grows from 1024 x 768 to 1151 x 863, so the same overlay covers
// a smaller part of the real one. Half the growth becomes the offset that centres it: 127 / 2
// gives 63 and 95 / 2 gives 47, fractions dropped.
TEST_F(OverlayZoomTest, AFadingOverlayIsDrawnSmallerAndCentredThenEverythingComesBack) {
    UserInterfaceSettings.m_bShowOverlayFadeEffect = true;
    // Kept from before the zoom, because EndOverlayZoom must restore the scales as well as the
    // sizes and offsets.
    const float scaleX = QvConfig.VirtualScreenScaleX, scaleY = QvConfig.VirtualScreenScaleY;
    ScreenManager.BeginOverlayZoom(128.0f);
    EXPECT_EQ(QvConfig.VirtualScreenWidth, 1151);
    EXPECT_EQ(QvConfig.VirtualScreenHeight, 863);
    EXPECT_FLOAT_EQ(QvConfig.VirtualScreenOffsetX, 63.0f);
    EXPECT_FLOAT_EQ(QvConfig.VirtualScreenOffsetY, 47.0f);
    EXPECT_FLOAT_EQ(QvConfig.VirtualScreenScaleX, 1024.0f / 1151.0f);
    ScreenManager.EndOverlayZoom();
    EXPECT_EQ(QvConfig.VirtualScreenWidth, 1024);
    EXPECT_EQ(QvConfig.VirtualScreenHeight, 768);
    EXPECT_FLOAT_EQ(QvConfig.VirtualScreenOffsetX, 3.0f);
    EXPECT_FLOAT_EQ(QvConfig.VirtualScreenOffsetY, 5.0f);
    EXPECT_FLOAT_EQ(QvConfig.VirtualScreenScaleX, scaleX);
    EXPECT_FLOAT_EQ(QvConfig.VirtualScreenScaleY, scaleY);
    // At full alpha the overlay is at full size.
    ScreenManager.BeginOverlayZoom(255.0f);
    EXPECT_EQ(QvConfig.VirtualScreenWidth, 1024);
    // The offset is 0 and not the 3 set in SetUp: the zoom works out its own offset even when the
    // size does not change.
    EXPECT_FLOAT_EQ(QvConfig.VirtualScreenOffsetX, 0.0f);
    ScreenManager.EndOverlayZoom();
}

// With the option off, BeginOverlayZoom must leave even the offsets alone, and the matching
// EndOverlayZoom must not write back values saved by an earlier zoom.
TEST_F(OverlayZoomTest, WithTheOptionOffNothingChanges) {
    UserInterfaceSettings.m_bShowOverlayFadeEffect = false;
    ScreenManager.BeginOverlayZoom(128.0f);
    EXPECT_EQ(QvConfig.VirtualScreenWidth, 1024);
    EXPECT_EQ(QvConfig.VirtualScreenHeight, 768);
    EXPECT_FLOAT_EQ(QvConfig.VirtualScreenOffsetX, 3.0f);
    ScreenManager.EndOverlayZoom();
    EXPECT_FLOAT_EQ(QvConfig.VirtualScreenOffsetY, 5.0f);
}

} // namespace
