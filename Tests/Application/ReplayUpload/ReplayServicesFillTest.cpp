/*
 * Checks that FillReplayServices connects the replay code to the application-data folder and to
 * the user interface settings. The test points the data folder at a scratch directory, fills the
 * services, then writes and deletes a replay and calls the services directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Application/ReplayUpload/ReplayServicesFill.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/System/FsSystem.h"
#include "Game/Game/Message/Replay.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "TestSupport/ScratchDir.h"

namespace {

int32_t g_iDialog = -1;

// The replays go to the application-data folder's "GameReplays", by the
// user's settings.
TEST(ReplayServicesFillTest, ReplaysGoToTheApplicationDataFolderByTheUsersSettings) {
    QvConfig.DebugOutput = QvConfig.DebugMessage = QvConfig.DebugString = false;
    TestSupport::ScratchDir dir;
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    ASSERT_TRUE(FsSystem.CreateAppDataFolder(AppDataFolderName().c_str()));
    // One call per level: the parent has to exist first.
    ASSERT_TRUE(FsSystem.CreateAppDataFolder((AppDataFolderName() + u"/GameReplays").c_str()));
    FillReplayServices();
    const std::filesystem::path folder = dir / "data" / AppDataFolderName() / "GameReplays";
    EXPECT_EQ(ReplayServices.GameReplaysFolder(), folder.string());
    ASSERT_TRUE(Replay.Init());
    EXPECT_TRUE(Replay.WriteReplayFile(u"match", true));
    EXPECT_TRUE(std::filesystem::exists(folder / "match.rpl"));
    EXPECT_TRUE(Replay.DeleteReplayFile(u"match"));
    EXPECT_FALSE(std::filesystem::exists(folder / "match.rpl"));

    UserInterfaceSettings.m_iGameReplayFileSaveMode = 0;
    UserInterfaceSettings.m_bGameReplayOnlySaveCompleteGames = false;
    // Set after the fill, so the service has to look the callback up when it is called.
    UserInterfaceSettings.pfnQueueGeneralDialog = [](int32_t type) { g_iDialog = type; };
    EXPECT_EQ(ReplayServices.FileSaveMode(), 0);
    EXPECT_FALSE(ReplayServices.OnlySaveCompleteGames());
    ReplayServices.QueueGeneralDialog(6);
    EXPECT_EQ(g_iDialog, 6);
    // These are globals; resetting them keeps this test's callback and scratch folder out of later
    // tests.
    UserInterfaceSettings = SUserInterfaceSettings();
    ReplayServices = SReplayServices();
    Replay.Release();
    ::unsetenv("XDG_DATA_HOME");
}

} // namespace
