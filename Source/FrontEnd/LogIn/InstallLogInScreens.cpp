#include "FrontEnd/LogIn/InstallLogInScreens.h"

#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/LogIn/ChooseUserNameOverlay.h"
#include "FrontEnd/LogIn/CountrySelectionOverlay.h"
#include "FrontEnd/LogIn/ForgottenPasswordOverlay.h"
#include "FrontEnd/LogIn/LogInScreen.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"

namespace {

// The roles every one of them has, by the object's member functions.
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
    r.Roles[FrontEndRole_Animate] = [] { s_pObject->Animate(); };
    r.Roles[FrontEndRole_Process] = [] { s_pObject->Process(); };
    r.Roles[FrontEndRole_UpdateToolTips] = [] { s_pObject->UpdateToolTips(); };
    r.Roles[FrontEndRole_UpdateWidgets] = [] { s_pObject->UpdateWidgets(); };
    r.Roles[FrontEndRole_Render] = [] { s_pObject->Render(); };
}

} // namespace

void InstallLogInScreens() {
    FillRecord(FrontEnd_LogInScreen, LogInScreen);
    SFrontEndRecord& logIn = FrontEndObjects[FrontEnd_LogInScreen];
    logIn.Roles[FrontEndRole_Relayout] = [] { LogInScreen.Relayout(); };
    logIn.Roles[FrontEndRole_Deactivate] = [] { LogInScreen.Deactivate(); };
    logIn.Roles[FrontEndRole_Reactivate] = [] { LogInScreen.Reactivate(); };
    FillRecord(FrontEnd_ChooseUserNameOverlay, ChooseUserNameOverlay);
    FillRecord(FrontEnd_CountrySelectionOverlay, CountrySelectionOverlay);
    FrontEndObjects[FrontEnd_CountrySelectionOverlay].Roles[FrontEndRole_Relayout] = [] {
        CountrySelectionOverlay.Relayout();
    };
    FillRecord(FrontEnd_ForgottenPasswordOverlay, ForgottenPasswordOverlay);

    UserInterfaceNeighbours.HideLogInScreen = [] { LogInScreen.Hide(); };

    // The screen manager's switches the rows name are filled with the rows.
    SServerOperationScreens& s = ServerOperationScreens;
    s.SetPasswordQuestions = [](const char16_t* first, const char16_t* second) {
        ForgottenPasswordOverlay.SetQuestions(first, second);
    };
    s.SetLogInPasswordBox = [](const char16_t* password) { LogInScreen.SetPasswordBox(password); };
    s.SetReporterRecord = [](const char16_t* name, int32_t id, const char* country) {
        LogInScreen.SetReporterRecord(name, id, country);
    };
}
