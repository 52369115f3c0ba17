/*
 * Checks how the front end finds the hovered and the clicked row of a list, turns the trophy, and
 * enters and leaves a match. The tests act on the global UserInterface: the fixture resets it and
 * puts stubs into UserInterfaceNeighbours, which answer its questions or write each call into a
 * list of strings. A list test first feeds a mouse state through Frame and then asks about the
 * list, whose coordinates are relative to the dialog. The globals are put back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "MatchCore/MatchState/GameMode.h"
#include "QvSystem/QvGUI/GuiFixture.h"

namespace {

// At file scope because the stubs capture nothing. It outlives a test, so SetUp empties it.
std::vector<std::string> g_Calls;
// The stub reads this at each call, so a test can raise and drop a modal dialog between two calls.
bool g_bNoModalDialog = true;

class UserInterfaceListTest : public GuiTest::GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        g_Calls.clear();
        g_bNoModalDialog = true;
        UserInterface = CUserInterface{};
        UserInterfaceSettings.m_bShowHoveredSelectors = true;
        UserInterfaceNeighbours.IsNoModalDialog = [] { return g_bNoModalDialog; };
        UserInterfaceNeighbours.PlayMovedCursorSound = [] { g_Calls.push_back("moved"); };
        // An offset that is not zero shows that the dialog's position counts: on screen the list
        // spans x 110 to 190 and its four visible rows y 70 to 110.
        m_Dialog.m_Position = {100, 50};
    }
    // The stubs, settings and game mode are global and would otherwise carry over into the next
    // test.
    void TearDown() override {
        UserInterfaceNeighbours = SUserInterfaceNeighbours{};
        UserInterfaceSettings = SUserInterfaceSettings{};
        GameMode = 0;
        GuiFixture::TearDown();
    }
    // A list at x 10..90 of the dialog, from y 20, rows 10 high, 4 shown of 6.
    bool Hover() { return UserInterface.UpdateListHover(&m_Dialog, 10, 90, 20, 10, nullptr, 4, 6); }
    bool Silent() { return UserInterface.UpdateListHoverSilent(&m_Dialog, 10, 90, 20, 10, nullptr, 4, 6); }

    QvGUIDialogPlace m_Dialog;
};

// The hovered row follows the mouse, with a sound on each change; the option
// off or a modal dialog up keep the row and stay silent.
TEST_F(UserInterfaceListTest, TheHoveredRowFollowsTheMouseWithASoundOnEachChange) {
    struct SStep {
        float x, y;
        bool bOption, bNoModal;
        bool bFound;
        int32_t iRow;
        int iSounds; // so far
    };
    // The steps build on each other. Mouse y 95 is 95 - 50 - 20 = 25 into the list, so row 2; x
    // 300 is outside it, so row -1. Leaving the list counts as a change and sounds once. With the
    // option off or a modal dialog up the answer is false, yet row 2 is kept.
    const SStep steps[] = {
        {150, 75, true, true, true, 0, 1},   {150, 78, true, true, true, 0, 1}, // same row: no sound
        {150, 95, true, true, true, 2, 2},   {150, 95, false, true, false, 2, 2}, {150, 75, true, false, false, 2, 2},
        {300, 75, true, true, false, -1, 3}, {300, 75, true, true, false, -1, 3},
    };
    int i = 0;
    for (const SStep& s : steps) {
        SCOPED_TRACE(i++);
        Frame({.x = s.x, .y = s.y});
        UserInterfaceSettings.m_bShowHoveredSelectors = s.bOption;
        g_bNoModalDialog = s.bNoModal;
        EXPECT_EQ(Hover(), s.bFound);
        EXPECT_EQ(UserInterface.m_iHoveredRow, s.iRow);
        EXPECT_EQ((int)g_Calls.size(), s.iSounds);
    }
    // The silent test answers alike and keeps nothing.
    Frame({.x = 150, .y = 105});
    UserInterfaceSettings.m_bShowHoveredSelectors = true;
    g_bNoModalDialog = true;
    // The mouse at y 105 is on row 3, the last visible one, but the stored row stays -1 and the
    // sound count 3.
    EXPECT_TRUE(Silent());
    EXPECT_EQ(UserInterface.m_iHoveredRow, -1);
    EXPECT_EQ(g_Calls.size(), 3u);
}

TEST_F(UserInterfaceListTest, AClickedRowIsTakenOnlyWithoutAModalDialog) {
    // No row of the list has this number, so it shows that a refused click leaves the output
    // untouched.
    int32_t row = 99;
    Frame({.x = 150, .y = 85, .buttons = 1});
    g_bNoModalDialog = false;
    EXPECT_FALSE(UserInterface.GetClickedListRow(row, &m_Dialog, 10, 90, 20, 10, nullptr, 4, 6));
    EXPECT_EQ(row, 99);
    g_bNoModalDialog = true;
    // The refused call did not use up the click: the same frame's press is taken now, at (85 - 50
    // - 20) / 10 = 1.5, so row 1.
    EXPECT_TRUE(UserInterface.GetClickedListRow(row, &m_Dialog, 10, 90, 20, 10, nullptr, 4, 6));
    EXPECT_EQ(row, 1);
    // Consumed: not a second time while held.
    EXPECT_FALSE(UserInterface.GetClickedListRow(row, &m_Dialog, 10, 90, 20, 10, nullptr, 4, 6));
}

TEST(UserInterfaceTrophyTest, TheAngleStepsHalfADegreeAndWrapsAtAFullTurn) {
    struct SCase {
        float fFrom, fTo;
    };
    // Half a degree is pi / 360 = 0.008726646 radians. From 6.28 the step passes 2 pi, which is
    // subtracted, leaving about 0.00554.
    const SCase cases[] = {{0.0f, 0.008726646f}, {1.0f, 1.008726646f}, {6.28f, 6.288726646f - 6.2831853f}};
    for (const SCase& c : cases) {
        float angle = c.fFrom;
        CUserInterface::AdvanceTrophyAngle(angle);
        EXPECT_NEAR(angle, c.fTo, 1e-5f) << c.fFrom;
    }
    float angle = 0.0f;
    // 720 half-degree steps make a turn; after three turns the angle must still lie from 0 up to,
    // but not including, 2 pi.
    for (int i = 0; i < 720 * 3; ++i) CUserInterface::AdvanceTrophyAngle(angle);
    EXPECT_GE(angle, 0.0f);
    EXPECT_LT(angle, 6.2831853f);
}

// Before a match the front end closes its overlays and screens and, online,
// stops its adverts; afterwards the adverts come back at their intervals.
TEST_F(UserInterfaceListTest, EnteringAMatchSuspendsTheFrontEndAndLeavingResumesIt) {
    static std::vector<std::string> s_Calls;
    UserInterfaceNeighbours.CloseAllOverlays = [] { s_Calls.push_back("overlays"); };
    UserInterfaceNeighbours.HideMainScreens = [] { s_Calls.push_back("screens"); };
    UserInterfaceNeighbours.SetAdRefreshInterval = [](int32_t f) { s_Calls.push_back("refresh " + std::to_string(f)); };
    UserInterfaceNeighbours.SetReportInterval = [](int32_t f) { s_Calls.push_back("report " + std::to_string(f)); };
    UserInterfaceNeighbours.PlayEnterGameSound = [] { s_Calls.push_back("sound"); };
    UserInterfaceNeighbours.RenderEnterGameScreen = [] {
        s_Calls.push_back("enter screen");
        return true;
    };
    struct SCase {
        int32_t iMode;
        std::vector<std::string> calls;
    };
    // Only the online match sets both intervals to 0, after the screens are hidden and before the
    // sound.
    const SCase cases[] = {
        {eGameMode_OnlineMatch, {"overlays", "screens", "refresh 0", "report 0", "sound", "enter screen"}},
        {0, {"overlays", "screens", "sound", "enter screen"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iMode);
        s_Calls.clear();
        GameMode = c.iMode;
        EXPECT_TRUE(UserInterface.SuspendFrontEnd());
        EXPECT_EQ(s_Calls, c.calls);
    }
    s_Calls.clear();
    // GameMode is still 0 from the last case, and both intervals are set all the same.
    UserInterface.ResumeFrontEnd();
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"refresh 300", "report 60"}));
}

} // namespace
