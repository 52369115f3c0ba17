#include "InstallFrontEnd.h"

#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UserInterface/UserInterface.h"

void InstallFrontEnd() {
    // The loop first: the later ones add to the game services it sets.
    InstallUserInterface();
    InstallUIGlyphFont();
    InstallScreenManager();
    InstallDialogs();
}
