/*
 * Runs the global camera view selector on a match fixture and checks which views it holds, where a
 * step lands and which camera the current view picks. One further test, unrelated to the selector,
 * draws a zone and counts the debug lines. Each test starts with every player slot set to a bot,
 * so a test that needs a person creates one first. The selector, the player slots, the cameras and
 * the service tables are globals shared between tests, which is why state is put back at the end.
 * In the selector tests the order is to set the slots, choose a view, then call Step or Update and
 * read the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "AI/zones/CCompositeZone.h"
#include "AI/zones/CRadialZone.h"
#include "AI/zones/ZoneNeighbours.h"
#include "Application/Debug/DebugDraw.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Camera/FsCamera.h"
#include "Game/Game/MatchPresentationServices.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Overlay/CameraViewSelector/CameraViewSelector.h"
#include "Player/Player.h"
#include "Player/PlayerIncarnation.h"
#include "QvSystem/QvCamera/QvCamera.h"

namespace {

class CameraViewSelectorTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartInFirstHalf();
        CameraViewSelector.LookUpTexts();
        CameraViewSelector.Reset();
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) PlayerIncarnation.Set(t, p, ePlayerIncarnation_Bot);
    }
    void TearDown() override {
        CameraViewSelector.Reset();
        MatchFixture::TearDown();
    }
    // Makes the slot one a person plays, so that stepping stops there and a shoulder view of it
    // holds. The slot is marked active as well as human.
    static void MakeHuman(int32_t team, int32_t player) {
        PlayerIncarnation.Set(team, player, ePlayerIncarnation_Human);
        PlayerSlot(team, player).IsActive = true;
    }
};

// The zones draw into the debug drawing only while it is on and the testbed
// lines are asked for.
TEST_F(CameraViewSelectorTest, TheZonesDebugLinesGoToTheDebugDrawingBehindBothSwitches) {
    InstallMatchPresentation();
    CCompositeZone zone;
    zone.AddRect({0.0f, 0.0f, 0.0f}, {10.0f, 10.0f, 0.0f});
    zone.AddZone(new CRadialZone({100.0f, 0.0f, 0.0f}, 5.0f));
    // The two mixed rows show that neither switch is enough alone. A drawn row must exceed 4 lines
    // because the rectangle accounts for 4 by itself, so a missing circle would fail the check.
    struct SCase {
        bool bDrawingOn, bTestbedLines, bDrawn;
    } const cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const SCase& c : cases) {
        DebugDraw.SetEnabled(c.bDrawingOn);
        MatchDebugSettings.m_bDisplayTestbedDebugLines = c.bTestbedLines;
        DebugDraw.BeginFrame();
        zone.DebugDraw(0xFFFFFFFFu);
        // Four sides of the rectangle, then the circle's segments.
        if (c.bDrawn)
            EXPECT_GT(DebugDraw.Get3DLineCount(), 4) << c.bDrawingOn << c.bTestbedLines;
        else
            EXPECT_EQ(DebugDraw.Get3DLineCount(), 0) << c.bDrawingOn << c.bTestbedLines;
    }
    // These globals outlive the test, so the drawing switch, the settings, the services and the
    // zone hooks are put back by hand.
    DebugDraw.SetEnabled(false);
    DebugDraw.BeginFrame();
    MatchDebugSettings = SMatchDebugSettings();
    MatchPresentationServices = SMatchPresentationServices();
    ZoneNeighbours.AreTestbedDebugLinesShown = nullptr;
    ZoneNeighbours.AddDebugRect = nullptr;
    ZoneNeighbours.AddDebugCircle = nullptr;
    ZoneNeighbours.AddDebugPlayerText = nullptr;
}

TEST_F(CameraViewSelectorTest, TheTableHoldsFourteenViewsAndRefusesAFifteenth) {
    // Must hold before the rows are read, since the last row looks up index 13.
    ASSERT_EQ(CameraViewSelector.NumViews(), CCameraViewSelector::c_iMaxViews);
    // Player views follow the three fixed ones at index 3 + 5 * team + player, so team 1's player
    // 4 sits at 3 + 5 + 4 = 12. Views without a player carry team 0 and player -1.
    struct SRow {
        int32_t iIndex, iKind, iTeam, iPlayer;
    } const rows[] = {
        {0, CCameraViewSelector::eKind_MainGame, 0, -1},   {1, CCameraViewSelector::eKind_NearRail, 0, -1},
        {2, CCameraViewSelector::eKind_FarRail, 0, -1},    {3, CCameraViewSelector::eKind_PlayerView, 0, 0},
        {7, CCameraViewSelector::eKind_PlayerView, 0, 4},  {8, CCameraViewSelector::eKind_PlayerView, 1, 0},
        {12, CCameraViewSelector::eKind_PlayerView, 1, 4}, {13, CCameraViewSelector::eKind_Free, 0, -1},
    };
    for (const SRow& r : rows) {
        const CCameraViewSelector::SView& v = CameraViewSelector.View(r.iIndex);
        EXPECT_EQ(v.m_iKind, r.iKind) << r.iIndex;
        EXPECT_EQ(v.m_iTeam, r.iTeam) << r.iIndex;
        EXPECT_EQ(v.m_iPlayer, r.iPlayer) << r.iIndex;
    }
    EXPECT_FALSE(CameraViewSelector.AddView(u"x", 0, 0, -1));
    EXPECT_EQ(CameraViewSelector.NumViews(), CCameraViewSelector::c_iMaxViews);
}

// A step skips the slots nobody plays in person; the local user takes the
// shown view's player.
TEST_F(CameraViewSelectorTest, StepsSkipTheSlotsNoPersonPlays) {
    struct SCase {
        const char* szName;
        int32_t iFrom, iDirection;
        int32_t iHumanTeam, iHumanPlayer; // -1: nobody in person
        int32_t iTo;
    } const cases[] = {
        {"left from the main view wraps to the free view", 0, -1, -1, -1, 13},
        {"right from the far rail with no person skips every slot", 2, +1, -1, -1, 13},
        {"right from the free view wraps to the main view", 13, +1, -1, -1, 0},
        {"right from the far rail stops at the person", 2, +1, 1, 2, 10},
        {"left from the free view stops at the person", 13, -1, 0, 1, 4},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Clears the person left by the row before. Otherwise the human at team 1, player 2 would
        // stop the last row's step at view 10 before it reached view 4.
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) PlayerIncarnation.Set(t, p, ePlayerIncarnation_Bot);
        if (c.iHumanTeam >= 0) MakeHuman(c.iHumanTeam, c.iHumanPlayer);
        CameraViewSelector.SetCurrentView(c.iFrom);
        CameraViewSelector.Step(c.iDirection);
        EXPECT_EQ(CameraViewSelector.CurrentView(), c.iTo);
        const CCameraViewSelector::SView& v = CameraViewSelector.View(c.iTo);
        // For the rows that end on view 0 or 13 the expected player is -1, so landing on a view
        // without a player also clears the local player.
        EXPECT_EQ(LocalHumanControl.LocalPlayer(), v.m_iPlayer);
    }
}

TEST_F(CameraViewSelectorTest, TheCurrentViewPicksItsCameraAndTheEventViewLeavesItAlone) {
    struct SCase {
        int32_t iView;
        QvCameraInst* expected;
    } const cases[] = {
        {0, FsCamera.MainGameCamera()},
        {1, FsCamera.NearRailCamera()},
        {2, FsCamera.FarRailCamera()},
        {13, FsCamera.FreeCamera()},
    };
    LocalHumanControl.SetLocalPlayer(0, -1);
    for (const SCase& c : cases) {
        CameraViewSelector.SetCurrentView(c.iView);
        CameraViewSelector.Update();
        EXPECT_EQ(QvCamera.m_pCurrentInst, c.expected) << c.iView;
    }
    // A view of the event camera's kind changes nothing.
    CCameraViewSelector events;
    // A separate selector is used because the global table is already full and would refuse
    // another view. The near rail camera is made current first, so that any change by the event
    // view would show.
    ASSERT_TRUE(events.AddView(u"event", CCameraViewSelector::eKind_GameEvent, 0, -1));
    FsCamera.SetCurrentCamera(FsCamera.NearRailCamera());
    events.ApplyCurrentView();
    EXPECT_EQ(QvCamera.m_pCurrentInst, FsCamera.NearRailCamera());
    // A person's shoulder view.
    MakeHuman(1, 3);
    // View 11 is 3 + 5 * 1 + 3, the slot just made human.
    CameraViewSelector.SetCurrentView(11);
    LocalHumanControl.SetLocalPlayer(1, 3);
    // Taken after the slot and the local player are set, so that the comparison covers Update
    // alone.
    const uint32_t crc = StateCrc();
    CameraViewSelector.Update();
    EXPECT_TRUE(FsCamera.IsShoulderCameraCurrent());
    EXPECT_EQ(StateCrc(), crc) << "a picked view leaves the record as it was";
    // A view of a slot that is no person's falls back to the main view.
    PlayerIncarnation.Set(1, 3, ePlayerIncarnation_Bot);
    // The same Update call that finds the slot is no longer a person's moves to view 0 and picks
    // its camera.
    CameraViewSelector.Update();
    EXPECT_EQ(CameraViewSelector.CurrentView(), 0);
    EXPECT_EQ(QvCamera.m_pCurrentInst, FsCamera.MainGameCamera());
}

} // namespace
