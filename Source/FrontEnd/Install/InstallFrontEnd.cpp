#include "InstallFrontEnd.h"

#include "Advertising/AdManager.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"

void InstallFrontEnd() {
    // The loop first: the later ones add to the game services it sets.
    InstallUserInterface();
    InstallUIGlyphFont();
    InstallScreenManager();
    InstallDialogs();
    UserInterfaceNeighbours.SetAdRefreshInterval = [](int32_t frames) {
        AdManager.SetAdRefreshInterval(uint32_t(frames));
    };
    UserInterfaceNeighbours.SetReportInterval = [](int32_t frames) { AdManager.SetReportInterval(uint32_t(frames)); };
}
