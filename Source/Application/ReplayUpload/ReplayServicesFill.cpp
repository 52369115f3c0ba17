/*
 * Connects the replay code to the application by filling ReplayServices with functions that look
 * up folder and settings when called, so later changes of a setting are seen.
 */
#include "Application/ReplayUpload/ReplayServicesFill.h"

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/System/FsSystem.h"
#include "Application/Utilities/Utf8.h"
#include "Game/Game/Message/Replay.h"

void FillReplayServices() {
    ReplayServices.GameReplaysFolder = []() -> std::string {
        const char16_t* appData = GetAppDataPath();
        // Without an application-data path the answer is an empty string, not a folder relative to
        // nowhere.
        if (!appData) return std::string();
        return WStringToUTF8((std::u16string(appData) + u"/GameReplays").c_str());
    };
    ReplayServices.OnlySaveCompleteGames = [] { return UserInterfaceSettings.m_bGameReplayOnlySaveCompleteGames; };
    ReplayServices.FileSaveMode = [] { return UserInterfaceSettings.m_iGameReplayFileSaveMode; };
    ReplayServices.QueueGeneralDialog = [](int32_t type) {
        // The dialog hook is optional; without it the request is dropped.
        if (UserInterfaceSettings.pfnQueueGeneralDialog) UserInterfaceSettings.pfnQueueGeneralDialog(type);
    };
}
