// The options screen's system tab in the whole front end (null backends):
// Apply Changes with its desktop step-down and the resolution test, the
// wide-screen text, the anti-aliasing rule and the sound restore.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Application/Settings/Files/Settings.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "Control/HumanControl/KeyBindings.h"
#include "FrontEnd/Dialogs/ResolutionTestDialog.h"
#include "FrontEnd/Options/OptionsScreen_GameOptions.h"
#include "FrontEnd/Options/OptionsScreen_QuickChatSetup.h"
#include "FrontEnd/Options/OptionsScreen_SystemOptions.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "MatchCore/MatchState/GameMode.h"
#include "OptionsRunFixture.h"
#include "Platform/Text/Utf.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvHorizSlider.h"
#include "QvSystem/QvGUI/QvTextButton.h"

namespace {

using namespace OptionsRun;
class OptionsScreenTest : public OptionsRunFixture {};
COptionsScreen_SystemOptions& Tab() { return OptionsScreen_SystemOptions; }

struct SApplyCase {
    const char* name;
    int32_t mode;
    bool fullScreen;
    int32_t uiVolume;
    int32_t appliedMode; // after the step-down
    bool test; // the resolution test opens
};

void PrintTo(const SApplyCase& c, std::ostream* os) { *os << c.name; }

class OptionsScreenApplyTest : public OptionsRunFixture, public ::testing::WithParamInterface<SApplyCase> {};

// Enter at frame 30 is Apply Changes; the test dialog, when it opens, is
// answered No at frame 40 and must put back what was shown.
TEST_P(OptionsScreenApplyTest, ApplyStepsDownAndAsksOnlyForDisplayChanges) {
    const SApplyCase& c = GetParam();
    OpenWindowed();
    At(25, [&] {
        Tab().m_pResolution->m_iValue = c.mode;
        Tab().m_pFullScreen->IsChecked = c.fullScreen;
        Tab().m_apVolumes[COptionsScreen_SystemOptions::eVolume_UI]->m_iValue = c.uiVolume;
    });
    bool opened = false;
    At(35, [&] {
        opened = ResolutionTestDialog.IsActive();
        EXPECT_EQ(FsSystem.m_iDisplayModeIndex, c.appliedMode);
        EXPECT_EQ(Tab().m_pResolution->m_iValue, c.appliedMode);
        EXPECT_EQ(FsSystem.UIVolumeType, c.uiVolume);
        EXPECT_EQ(QvConfig.ScreenWidth, FsSystem.m_aDisplayModes[c.appliedMode].iWidth);
    });
    At(45, [&] {
        EXPECT_FALSE(ResolutionTestDialog.IsActive());
        if (!c.test) return;
        EXPECT_FALSE(FsSystem.m_bFullScreen);
        EXPECT_FALSE(FsSystem.m_bAntiAliasing);
        EXPECT_EQ(FsSystem.m_iDisplayModeIndex, e1024);
        EXPECT_EQ(Tab().m_pResolution->m_iValue, e1024);
        EXPECT_FALSE(Tab().m_pFullScreen->IsChecked);
    });
    ASSERT_EQ(Run("30 keydown Return\n31 keyup Return\n40 keydown Escape\n41 keyup Escape\n", 50),
              FrontEndRun::eExit_Done)
        << m_Out.str();
    EXPECT_EQ(opened, c.test);
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsScreenApplyTest,
                         ::testing::Values(SApplyCase{"Windowed1600", e1600, false, 4, e1024, false},
                                           SApplyCase{"NoChange", e1024, false, 4, e1024, false},
                                           SApplyCase{"VolumeOnly", e1024, false, 2, e1024, false},
                                           SApplyCase{"FullScreen1280", e1280x1024, true, 4, e1280x1024, true},
                                           SApplyCase{"Windowed800", e800, false, 4, e800, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// "%d x %d" always; the wide-screen text only above a ratio of 1.5.
TEST_F(OptionsScreenTest, TheWideScreenTextFollowsTheChosenModesRatio) {
    OpenWindowed();
    std::vector<std::u16string> wide, square;
    std::u16string ws;
    At(25, [] { Tab().m_pResolution->m_iValue = e1280x720; });
    At(28, [&] {
        wide = Tab().ModeTexts();
        ws = MainFastFindString(u"OSSTWS");
    });
    At(29, [] { Tab().m_pResolution->m_iValue = e1280x1024; });
    At(32, [&] { square = Tab().ModeTexts(); });
    ASSERT_EQ(Run("", 40), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[0], u"1280 x 720");
    EXPECT_EQ(wide[1], ws);
    ASSERT_EQ(square.size(), 1u);
    EXPECT_EQ(square[0], u"1280 x 1024");
}

// The box is enabled only while full screen is ticked on a device with
// multisampling, and keeps its tick while disabled.
TEST_F(OptionsScreenTest, UntickingFullScreenDisablesAntiAliasingAndKeepsItsValue) {
    Platform::Graphics::NullSettings().MultiSampleQualityLevels = 4;
    OpenWindowed();
    bool windowedEnabled = true, fullEnabled = false, afterEnabled = true, afterValue = false;
    At(24, [&] { windowedEnabled = Tab().m_pAntiAliasing->IsEnabled; });
    At(25, [] { Tab().m_pFullScreen->IsChecked = true; });
    At(27, [&] {
        fullEnabled = Tab().m_pAntiAliasing->IsEnabled;
        Tab().m_pAntiAliasing->IsChecked = true;
    });
    At(29, [] { Tab().m_pFullScreen->IsChecked = false; });
    At(31, [&] {
        afterEnabled = Tab().m_pAntiAliasing->IsEnabled;
        afterValue = Tab().m_pAntiAliasing->IsChecked && FsSystem.m_bAntiAliasing;
    });
    ASSERT_EQ(Run("", 40), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_FALSE(windowedEnabled);
    EXPECT_TRUE(fullEnabled);
    EXPECT_FALSE(afterEnabled);
    EXPECT_TRUE(afterValue);
}

// The music level is shown, never moved; the sound restore still sets it to
// 0, whose text is "OSSOVOF".
TEST_F(OptionsScreenTest, TheMusicSliderIsFixedAndSoundRestoreSilencesIt) {
    OpenWindowed();
    bool enabled = true;
    int32_t level = -1, ui = -1, crowd = -1, quality = -1;
    std::u16string shown, off;
    At(24, [&] {
        enabled = Tab().m_apVolumes[COptionsScreen_SystemOptions::eVolume_Music]->IsEnabled;
        FsSystem.MusicVolumeType = 3;
        FsSystem.UIVolumeType = 1;
        FsSystem.AudioQuality = 0;
        Tab().ReloadSoundWidgets();
        Tab().m_pSoundRestore->IsSelected = true; // pressed
    });
    At(27, [&] {
        level = Tab().m_apVolumes[COptionsScreen_SystemOptions::eVolume_Music]->m_iValue;
        ui = FsSystem.UIVolumeType;
        crowd = FsSystem.CrowdVolumeType;
        quality = FsSystem.AudioQuality;
        shown = Tab().m_apszVolumeTexts[level];
        off = MainFastFindString(u"OSSOVOF");
    });
    ASSERT_EQ(Run("", 30), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_FALSE(enabled);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(shown, off);
    EXPECT_EQ(off, u"Off");
    EXPECT_EQ(ui, 4);
    EXPECT_EQ(crowd, 1);
    EXPECT_EQ(quality, 1);
}

} // namespace

namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// UTF-16 little-endian after its mark, as UTF-8 (the fixture's form).
std::string Utf16FileAsUtf8(const std::string& bytes) {
    if (bytes.size() < 2 || (unsigned char)bytes[0] != 0xFF || (unsigned char)bytes[1] != 0xFE) return "<no mark>";
    std::u16string text((bytes.size() - 2) / 2, u'\0');
    std::memcpy(text.data(), bytes.data() + 2, text.size() * 2);
    return Platform::Utf16ToUtf8(text);
}

// Starting a match hides the screen while it is still main screen 9: the
// phrases are stored, "Player.set" and the "System" configuration written.
TEST_F(OptionsScreenTest, LeavingByAMatchsStartWritesBothFiles) {
    UseOwnTree();
    OpenWindowed();
    std::string playerPath;
    At(20, [&] {
        Tab().m_pResolution->m_iValue = e800;
        Tab().m_apVolumes[COptionsScreen_SystemOptions::eVolume_UI]->m_iValue = 2;
        Tab().m_apVolumes[COptionsScreen_SystemOptions::eVolume_Crowd]->m_iValue = 3;
        OptionsScreen_QuickChatSetup.m_apPhrases[2]->SetText(u"Hold the line");
        // Longer than a phrase holds: cut to 31 units and terminated.
        OptionsScreen_QuickChatSetup.m_apPhrases[3]->SetText(u"0123456789012345678901234567890123456789");
        OptionsScreen_QuickChatSetup.m_apTeamOnly[5]->IsChecked = true;
        KeyBindings.BindKey(CKeyBindings::eControl_Sprint, 0x2A);
        UserInterfaceSettings.m_bBallTrailIsEnabled = false;
        OptionsScreen_GameOptions.Show();
    });
    // Applied at 26 (Enter at 25), kept at 31 (Enter at 30). The tree's audio
    // quality is 0: 22050 Hz.
    At(40, [&] {
        ASSERT_TRUE(Settings::GetPlayerFilePath(playerPath));
        UserInterface.SuspendFrontEnd();
        UserInterface.ResumeFrontEnd();
    });
    ASSERT_EQ(Run("25 keydown Return\n26 keyup Return\n30 keydown Return\n31 keyup Return\n", 50),
              FrontEndRun::eExit_Done)
        << m_Out.str();
    const std::string player = Utf16FileAsUtf8(ReadAll(playerPath));
    const std::string expected = ReadAll(std::filesystem::path(ZENTRO_FIXTURES) / "Player.expected.txt");
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(player, expected);
    const std::string system = ReadAll(m_Tree / "System.cfg");
    for (const char* line : {"ScreenWidth 800\n", "ScreenHeight 600\n", "FullScreen 0\n", "WideScreen 0\n",
                             "MultiSampleType 0\n", "MultiSampleQuality 0\n", "MaxAnisotropy 16\n",
                             "PrimaryFrequency 22050\n", "ProgrammablePipeline 0\n", "VertexDeclaration 0\n"})
        EXPECT_NE(system.find(line), std::string::npos) << line << system;
}

} // namespace

namespace {

// Over a lesson the game menu drives the screen itself, without the
// front-end loop: it slides in and acts, and leaving it sets the training
// screen and writes the player's file.
TEST_F(OptionsScreenTest, TheGameMenuDrivesTheScreenOverALessonAndLeavingWritesThePlayersFile) {
    UseOwnTree();
    std::string playerPath;
    bool acted = false;
    int32_t screen = -1, uiVolume = -1;
    At(20, [&] {
        ASSERT_TRUE(Settings::GetPlayerFilePath(playerPath));
        GameMode = eGameMode_BootCamp;
        ScreenManager.ShowOptionsScreenInGame();
        for (int32_t i = 0; i < 20; ++i) ScreenManager.UpdateAndRenderInMatch();
        acted = OptionsScreen.CanAct();
        Tab().m_apVolumes[COptionsScreen_SystemOptions::eVolume_UI]->m_iValue = 1;
        ScreenManager.UpdateAndRenderInMatch();
        uiVolume = FsSystem.UIVolumeType;
        ScreenManager.CloseOptionsScreenInGame();
        screen = ScreenManager.m_iMainScreen;
        GameMode = 0;
    });
    ASSERT_EQ(Run("", 25), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_TRUE(acted);
    EXPECT_EQ(uiVolume, 1);
    EXPECT_EQ(screen, CScreenManager::eScreen_PlayerTraining);
    const std::string player = Utf16FileAsUtf8(ReadAll(playerPath));
    EXPECT_NE(player.find("UIVolumeType 1\n"), std::string::npos) << player;
}

} // namespace
