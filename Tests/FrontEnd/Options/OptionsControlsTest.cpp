// The controls, quick-chat and game tabs in the whole front end (null
// backends): the binding capture and its countdown, the reserved keys, the
// restore questions, the phrase boxes' Tab, the replay radio group and the
// radar spinner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "Control/HumanControl/KeyBindings.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/Options/OptionsScreen_ControlsSetup.h"
#include "FrontEnd/Options/OptionsScreen_GameOptions.h"
#include "FrontEnd/Options/OptionsScreen_QuickChatSetup.h"
#include "OptionsRunFixture.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizSlider.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvRadioButton.h"
#include "QvSystem/QvGUI/QvTextButton.h"

namespace {

using namespace OptionsRun;
using Controls = COptionsScreen_ControlsSetup;
COptionsScreen_ControlsSetup& Tab() { return OptionsScreen_ControlsSetup; }
constexpr int32_t c_iTabFrame = 15, c_iPressFrame = 20;
constexpr int32_t c_iSprint = CKeyBindings::eControl_Sprint, c_iForward = CKeyBindings::eControl_MoveForward;

class OptionsControlsTest : public OptionsRunFixture {
protected:
    void OpenTab(int32_t tab) {
        OpenWindowed();
        At(c_iTabFrame, [tab] { OptionsScreen.m_iTab = tab; });
    }
    // The Sprint button pressed in frame 20: the countdown is 40 after it
    // and 40 - k in frame 20 + k.
    void StartSprintCapture() {
        OpenTab(COptionsScreen::eTab_Controls);
        At(c_iPressFrame, [] { Tab().m_apBindings[c_iSprint]->IsSelected = true; });
    }
    // A key line of the script at frame F is down in frame F + 1 only.
    static std::string KeyAt(int32_t countdown, const char* key) {
        const int32_t frame = c_iPressFrame + (Controls::c_iCaptureStart - countdown) - 1;
        return std::to_string(frame) + " keydown " + key + "\n" + std::to_string(frame + 1) + " keyup " + key + "\n";
    }
};

struct SKeyCase {
    const char* name;
    const char* key;
    int32_t countdown; // when it is down
    uint8_t bound; // Sprint's key afterwards (255 none)
    bool warned;
};
void PrintTo(const SKeyCase& c, std::ostream* os) { *os << c.name; }

class OptionsControlsKeyTest : public OptionsControlsTest, public ::testing::WithParamInterface<SKeyCase> {};

TEST_P(OptionsControlsKeyTest, AKeyBindsOnlyWhenListenedForAndNotReserved) {
    const SKeyCase& c = GetParam();
    StartSprintCapture();
    int32_t type = -1, countdown = -1, control = -2, later = -1;
    uint8_t forward = 0;
    std::u16string forwardLabel, unassigned;
    // Read before each frame's roles: the countdown the frame before left.
    At(c_iPressFrame + 14, [&] {
        type = GeneralDialog.CurrentType();
        countdown = Tab().m_iCountdown;
        control = Tab().m_iControl;
    });
    At(c_iPressFrame + 30, [&] {
        later = Tab().m_iCountdown;
        forward = KeyBindings.Key(c_iForward);
        forwardLabel = Tab().BindingLabel(c_iForward);
        unassigned = MainFastFindString(u"OSTBUNA");
    });
    ASSERT_EQ(Run(KeyAt(c.countdown, c.key), 60), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(KeyBindings.Key(c_iSprint), c.bound);
    EXPECT_EQ(type, c.warned ? 2 : 0);
    if (c.warned) {
        // Restarted at 40, not listening, and held while the warning is up.
        EXPECT_GT(countdown, Controls::c_iFirstListened);
        EXPECT_EQ(control, c_iSprint);
        EXPECT_GT(later, Controls::c_iFirstListened);
    } else if (c.bound == CKeyBindings::c_ucNone) {
        EXPECT_EQ(later, Controls::c_iCaptureStart - 29);
    }
    if (c.bound == 0x11) {
        // W moved from Move Forward to Sprint, and the capture ended.
        EXPECT_EQ(forward, CKeyBindings::c_ucNone);
        EXPECT_EQ(forwardLabel, unassigned);
        EXPECT_EQ(unassigned, u"Unassigned");
        EXPECT_EQ(later, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsControlsKeyTest,
                         ::testing::Values(SKeyCase{"W", "W", 25, 0x11, false},
                                           SKeyCase{"WhileIgnored", "W", 35, CKeyBindings::c_ucNone, false},
                                           SKeyCase{"F5", "F5", 28, CKeyBindings::c_ucNone, true},
                                           SKeyCase{"Escape", "Escape", 28, CKeyBindings::c_ucNone, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unanswered, the label is blank from 40 to 21 and "waiting" from 20 to 11,
// then the countdown jumps back to 30.
TEST_F(OptionsControlsTest, AnUnansweredCaptureBlinksWaitingEveryTwentyFrames) {
    StartSprintCapture();
    std::vector<std::pair<int32_t, std::u16string>> seen;
    std::u16string waiting;
    for (int32_t f = c_iPressFrame + 1; f < c_iPressFrame + 60; ++f)
        At(f, [&] {
            // Before this frame's step: the countdown the last frame left.
            seen.emplace_back(Tab().m_iCountdown, Tab().BindingLabel(c_iSprint));
            waiting = MainFastFindString(u"OSTBWFK");
        });
    ASSERT_EQ(Run("", 90), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_EQ(seen.size(), 59u);
    int32_t blank = 0, blinking = 0;
    for (const auto& [countdown, label] : seen) {
        EXPECT_GE(countdown, 11) << "never runs out while waiting";
        EXPECT_EQ(label, countdown > 20 ? u"" : waiting) << countdown;
        (label.empty() ? blank : blinking)++;
    }
    EXPECT_EQ(seen[10].first, 30);
    EXPECT_EQ(seen[29].first, 11);
    EXPECT_EQ(seen[30].first, 30); // from 11 over 10 to 30
    EXPECT_EQ(blinking, 10 + 10);
    EXPECT_EQ(waiting, u"Press a key...");
}

// The bindings' restore asks first and No (Escape) restores nothing; the
// sensitivity restore acts at once.
TEST_F(OptionsControlsTest, OnlyTheBindingsRestoreAsksAndNoRestoresNothing) {
    StartSprintCapture();
    int32_t asked = -1, sensitivityDialog = -1;
    At(c_iPressFrame + 5, [] { Tab().m_pBindingsRestore->IsSelected = true; });
    At(c_iPressFrame + 8, [&] { asked = GeneralDialog.CurrentType(); });
    At(c_iPressFrame + 20, [] {
        Tab().m_pHorizSensitivity->m_iValue = 10;
        Tab().m_pVertSensitivity->m_iValue = 90;
    });
    At(c_iPressFrame + 22, [] { Tab().m_pSensitivityRestore->IsSelected = true; });
    At(c_iPressFrame + 25, [&] { sensitivityDialog = GeneralDialog.CurrentType(); });
    ASSERT_EQ(Run("30 keydown Escape\n31 keyup Escape\n", 60), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(asked, 38);
    EXPECT_EQ(sensitivityDialog, 0);
    EXPECT_EQ(KeyBindings.m_iHorizMouseSensitivity, 50);
    EXPECT_EQ(KeyBindings.m_iVertMouseSensitivity, 50);
    EXPECT_EQ(KeyBindings.Key(c_iSprint), CKeyBindings::c_ucNone);
    EXPECT_GT(Tab().m_iCountdown, 0);
}

TEST_F(OptionsControlsTest, YesToTheBindingsRestoreEndsTheCaptureWithTheDefaults) {
    StartSprintCapture();
    At(c_iPressFrame + 5, [] { Tab().m_pBindingsRestore->IsSelected = true; });
    ASSERT_EQ(Run("30 keydown Return\n31 keyup Return\n", 60), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(KeyBindings.Key(c_iSprint), 0x39);
    EXPECT_EQ(KeyBindings.MouseButton(CKeyBindings::eControl_Action1), 0);
    EXPECT_EQ(Tab().m_iCountdown, 0);
    EXPECT_EQ(Tab().m_iControl, -1);
}

TEST_F(OptionsControlsTest, TabFromTheTwelfthPhraseBoxFocusesTheFirst) {
    OpenTab(COptionsScreen::eTab_QuickChat);
    int32_t first = -2, later = -2;
    At(25, [&] {
        first = OptionsScreen_QuickChatSetup.FocusedBox();
        OptionsScreen_QuickChatSetup.m_apPhrases[0]->HasFocus = false;
        OptionsScreen_QuickChatSetup.m_apPhrases[11]->HasFocus = true;
    });
    At(35, [&] { later = OptionsScreen_QuickChatSetup.FocusedBox(); });
    ASSERT_EQ(Run("29 keydown Tab\n30 keyup Tab\n", 40), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(later, 0);
}

// A ticked radio button writes its mode in its frame; the replay restore
// ticks mode 1 again.
TEST_F(OptionsControlsTest, TheReplayRadioGroupWritesAtOnceAndRestoresModeOne) {
    OpenTab(COptionsScreen::eTab_Game);
    COptionsScreen_GameOptions& g = OptionsScreen_GameOptions;
    int32_t chosen = -1, restored = -1;
    bool ticked = false;
    At(25, [&] {
        for (QvRadioButtonInst* r : g.m_apSaveModes) r->IsChecked = false;
        g.m_apSaveModes[2]->IsChecked = true;
    });
    At(26, [&] {
        chosen = UserInterfaceSettings.m_iGameReplayFileSaveMode;
        g.m_pReplayRestore->IsSelected = true;
    });
    At(29, [&] {
        restored = UserInterfaceSettings.m_iGameReplayFileSaveMode;
        ticked = g.m_apSaveModes[1]->IsChecked && !g.m_apSaveModes[2]->IsChecked;
    });
    ASSERT_EQ(Run("", 35), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(restored, 1);
    EXPECT_TRUE(ticked);
}

} // namespace

namespace {

// The radar spinner's arrows clicked where they stand: right from 1 to 2
// and no further, then left down to 0 and no further.
TEST_F(OptionsControlsTest, TheRadarSpinnerStopsAtNoneAndThreeD) {
    OpenTab(COptionsScreen::eTab_Game);
    COptionsScreen_GameOptions& g = OptionsScreen_GameOptions;
    At(22, [&] {
        UserInterfaceSettings.m_iScannerOverlayMode = 1;
        g.Show();
    });
    std::vector<int32_t> modes;
    for (int32_t f : {24, 44, 64, 84, 104, 124})
        At(f, [&] { modes.push_back(UserInterfaceSettings.m_iScannerOverlayMode); });
    // The arrows' centres on the 1024 x 768 window: the tab at (8, 191), the
    // spinner at (284, 292) in it, 160 wide between two 22 x 30 arrows.
    const char* script = "25 mouse 485 498\n30 press left\n33 release left\n50 press left\n53 release left\n"
                         "60 mouse 303 498\n70 press left\n73 release left\n90 press left\n93 release left\n"
                         "110 press left\n113 release left\n";
    ASSERT_EQ(Run(script, 130), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(modes, (std::vector<int32_t>{1, 2, 2, 1, 0, 0}));
}

} // namespace

namespace {

// A button code from "Player.set" outside the eight buttons names nothing:
// the label reads "unassigned" rather than past the name table.
TEST_F(OptionsControlsTest, AnOutOfRangeButtonFromTheFileReadsUnassigned) {
    OpenTab(COptionsScreen::eTab_Controls);
    constexpr int32_t c_iAction = CKeyBindings::eControl_Action1;
    std::u16string outOfRange, right, unassigned;
    At(25, [&] {
        KeyBindings.m_aucKeys[c_iAction] = CKeyBindings::c_ucNone;
        KeyBindings.m_aucMouseButtons[c_iAction] = 200;
        outOfRange = Tab().BindingLabel(c_iAction);
        KeyBindings.m_aucMouseButtons[c_iAction] = 1;
        right = Tab().BindingLabel(c_iAction);
        unassigned = MainFastFindString(u"OSTBUNA");
    });
    ASSERT_EQ(Run("", 30), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(outOfRange, unassigned);
    EXPECT_FALSE(right.empty());
    EXPECT_NE(right, unassigned);
}

} // namespace
