/*
 * Connects the options screen and the advanced graphics overlay to the front end's records, and
 * fills entries through which dialogs, the user interface and the screen manager reach the options
 * tabs. Each entry is a lambda without captures that forwards to a global object, so the callers
 * work with plain values and references.
 */
#include "FrontEnd/Options/InstallOptionsScreens.h"

#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
#include "FrontEnd/Options/AdvancedGraphicsSettingsOverlay.h"
#include "FrontEnd/Options/OptionsScreen.h"
#include "FrontEnd/Options/OptionsScreen_ControlsSetup.h"
#include "FrontEnd/Options/OptionsScreen_QuickChatSetup.h"
#include "FrontEnd/Options/OptionsScreen_SystemOptions.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"

void InstallOptionsScreens() {
    FillScreenRecord(FrontEnd_OptionsScreen, OptionsScreen);
    SFrontEndRecord& options = FrontEndObjects[FrontEnd_OptionsScreen];
    // These roles are set after FillScreenRecord, so the fill cannot replace them.
    options.Roles[FrontEndRole_Deactivate] = [] { OptionsScreen.Deactivate(); };
    options.Roles[FrontEndRole_Reactivate] = [] { OptionsScreen.Reactivate(); };
    options.Roles[FrontEndRole_Relayout] = [] { OptionsScreen.Relayout(); };
    FillScreenRecord(FrontEnd_AdvancedGraphicsSettingsOverlay, AdvancedGraphicsSettingsOverlay);
    FrontEndObjects[FrontEnd_AdvancedGraphicsSettingsOverlay].Roles[FrontEndRole_Relayout] = [] {
        AdvancedGraphicsSettingsOverlay.Relayout();
    };

    SGeneralDialogNeighbours& d = GeneralDialogNeighbours;
    d.RestoreDefaultBindings = [] { OptionsScreen_ControlsSetup.RestoreDefaultBindings(); };
    d.RestoreDefaultPhrases = [] { OptionsScreen_QuickChatSetup.RestoreDefaultPhrases(); };
    // Hands back the remembered values through the three references; the tab itself is read only.
    d.RememberedDisplaySettings = [](bool& fullScreen, bool& antiAliasing, int32_t& mode) {
        const COptionsScreen_SystemOptions& s = OptionsScreen_SystemOptions;
        fullScreen = s.m_bShownFullScreen;
        antiAliasing = s.m_bShownAntiAliasing;
        mode = s.m_iShownModeIndex;
    };
    // The counterpart of the entry above: it stores the three values and leaves the widgets alone.
    // Bringing the widgets up to date is a separate call, ShowDisplaySettings.
    d.RememberDisplaySettings = [](bool fullScreen, bool antiAliasing, int32_t mode) {
        COptionsScreen_SystemOptions& s = OptionsScreen_SystemOptions;
        s.m_bShownFullScreen = fullScreen;
        s.m_bShownAntiAliasing = antiAliasing;
        s.m_iShownModeIndex = mode;
    };
    // The arguments are ignored, because ReloadDisplayWidgets takes none.
    d.ShowDisplaySettings = [](bool, bool, int32_t) { OptionsScreen_SystemOptions.ReloadDisplayWidgets(); };
    UserInterfaceNeighbours.ShowQuickChatSetup = [] { OptionsScreen_QuickChatSetup.Show(); };
    // Sets only the wanted tab; the next UpdateWidgets on screen moves the button's highlight to
    // it.
    ScreenManagerNeighbours.ResetOptionsScreenTab = [] { OptionsScreen.m_iTab = COptionsScreen::eTab_System; };
}
