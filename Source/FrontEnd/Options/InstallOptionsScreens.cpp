#include "FrontEnd/Options/InstallOptionsScreens.h"

#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
#include "FrontEnd/Options/AdvancedGraphicsSettingsOverlay.h"
#include "FrontEnd/Options/OptionsScreen.h"
#include "FrontEnd/Options/OptionsScreen_ControlsSetup.h"
#include "FrontEnd/Options/OptionsScreen_QuickChatSetup.h"
#include "FrontEnd/Options/OptionsScreen_SystemOptions.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"

namespace {

template <class T>
void FillRecord(EFrontEndObject object, T& o) {
    static T* s_pObject = nullptr;
    s_pObject = &o;
    SFrontEndRecord& r = FrontEndObjects[object];
    r.Create = [] { return s_pObject->Create(); };
    r.Roles[FrontEndRole_Destroy] = [] { s_pObject->Destroy(); };
    r.Roles[FrontEndRole_FadeIn] = [] { s_pObject->FadeIn(); };
    r.Roles[FrontEndRole_Show] = [] { s_pObject->Show(); };
    r.Roles[FrontEndRole_Hide] = [] { s_pObject->Hide(); };
    r.Roles[FrontEndRole_Localise] = [] { s_pObject->Localise(); };
    r.Roles[FrontEndRole_Relayout] = [] { s_pObject->Relayout(); };
    r.Roles[FrontEndRole_Animate] = [] { s_pObject->Animate(); };
    r.Roles[FrontEndRole_Process] = [] { s_pObject->Process(); };
    r.Roles[FrontEndRole_UpdateToolTips] = [] { s_pObject->UpdateToolTips(); };
    r.Roles[FrontEndRole_UpdateWidgets] = [] { s_pObject->UpdateWidgets(); };
    r.Roles[FrontEndRole_Render] = [] { s_pObject->Render(); };
}

} // namespace

void InstallOptionsScreens() {
    FillRecord(FrontEnd_OptionsScreen, OptionsScreen);
    SFrontEndRecord& options = FrontEndObjects[FrontEnd_OptionsScreen];
    options.Roles[FrontEndRole_Deactivate] = [] { OptionsScreen.Deactivate(); };
    options.Roles[FrontEndRole_Reactivate] = [] { OptionsScreen.Reactivate(); };
    FillRecord(FrontEnd_AdvancedGraphicsSettingsOverlay, AdvancedGraphicsSettingsOverlay);

    SGeneralDialogNeighbours& d = GeneralDialogNeighbours;
    d.RestoreDefaultBindings = [] { OptionsScreen_ControlsSetup.RestoreDefaultBindings(); };
    d.RestoreDefaultPhrases = [] { OptionsScreen_QuickChatSetup.RestoreDefaultPhrases(); };
    d.RememberedDisplaySettings = [](bool& fullScreen, bool& antiAliasing, int32_t& mode) {
        const COptionsScreen_SystemOptions& s = OptionsScreen_SystemOptions;
        fullScreen = s.m_bShownFullScreen;
        antiAliasing = s.m_bShownAntiAliasing;
        mode = s.m_iShownModeIndex;
    };
    d.RememberDisplaySettings = [](bool fullScreen, bool antiAliasing, int32_t mode) {
        COptionsScreen_SystemOptions& s = OptionsScreen_SystemOptions;
        s.m_bShownFullScreen = fullScreen;
        s.m_bShownAntiAliasing = antiAliasing;
        s.m_iShownModeIndex = mode;
    };
    d.ShowDisplaySettings = [](bool, bool, int32_t) { OptionsScreen_SystemOptions.ReloadDisplayWidgets(); };
    UserInterfaceNeighbours.ShowQuickChatSetup = [] { OptionsScreen_QuickChatSetup.Show(); };
    ScreenManagerNeighbours.ResetOptionsScreenTab = [] { OptionsScreen.m_iTab = COptionsScreen::eTab_System; };
}
