#include "InstallFrontEnd.h"

#include "Advertising/AdManager.h"
#include "Advertising/AdvertisingNeighbours.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Network/LogIn/LogIn.h"
#include "Network/LogIn/LogInInstall.h"

void InstallFrontEnd() {
    // The loop first: the later ones add to the game services it sets.
    InstallUserInterface();
    InstallUIGlyphFont();
    InstallScreenManager();
    InstallDialogs();
    InstallServerOperation();
    UserInterfaceNeighbours.SetAdRefreshInterval = [](int32_t frames) {
        AdManager.SetAdRefreshInterval(uint32_t(frames));
    };
    UserInterfaceNeighbours.SetReportInterval = [](int32_t frames) { AdManager.SetReportInterval(uint32_t(frames)); };
    UserInterfaceNeighbours.CheckDefaultAdFiles = [] {
        AdManager.CheckDefaultFiles();
        return true; // a missing file is the dialog's to say, not a failed load
    };
    AdvertisingNeighbours.QueueInstallationError = [] { GeneralDialog.QueueInstallationError(); };
    AdvertisingNeighbours.PlayerCountryCode = &CountryCode;
    LogInNeighbours.QueueError = [](const char16_t* title, const char16_t* text) {
        GeneralDialog.QueueError(title, text);
    };
    LogInNeighbours.CloseChatRoom = [] { ScreenManager.CloseChatRoom(); };
}
