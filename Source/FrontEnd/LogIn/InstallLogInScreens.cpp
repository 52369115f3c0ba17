/*
 * Connects the log-in screen and three overlays to tables of function entries through which other
 * code calls them. FillScreenRecord enters each object under its own index, and extra roles are
 * then assigned by hand. Further entries let the user interface hide the log-in screen and let
 * server operations push results into the screens. The lambdas capture nothing and name the global
 * objects, so a call acts on their state at that moment.
 */
#include "FrontEnd/LogIn/InstallLogInScreens.h"

#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/LogIn/ChooseUserNameOverlay.h"
#include "FrontEnd/LogIn/CountrySelectionOverlay.h"
#include "FrontEnd/LogIn/ForgottenPasswordOverlay.h"
#include "FrontEnd/LogIn/LogInScreen.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"

void InstallLogInScreens() {
    FillScreenRecord(FrontEnd_LogInScreen, LogInScreen);
    SFrontEndRecord& logIn = FrontEndObjects[FrontEnd_LogInScreen];
    // Assigned after FillScreenRecord, so nothing the fill writes to this record can replace these
    // roles.
    logIn.Roles[FrontEndRole_Relayout] = [] { LogInScreen.Relayout(); };
    logIn.Roles[FrontEndRole_Deactivate] = [] { LogInScreen.Deactivate(); };
    logIn.Roles[FrontEndRole_Reactivate] = [] { LogInScreen.Reactivate(); };
    FillScreenRecord(FrontEnd_ChooseUserNameOverlay, ChooseUserNameOverlay);
    FillScreenRecord(FrontEnd_CountrySelectionOverlay, CountrySelectionOverlay);
    FrontEndObjects[FrontEnd_CountrySelectionOverlay].Roles[FrontEndRole_Relayout] = [] {
        CountrySelectionOverlay.Relayout();
    };
    FillScreenRecord(FrontEnd_ForgottenPasswordOverlay, ForgottenPasswordOverlay);

    UserInterfaceNeighbours.HideLogInScreen = [] { LogInScreen.Hide(); };

    // The screen manager's switches the rows name are filled with the rows.
    SServerOperationScreens& s = ServerOperationScreens;
    s.SetPasswordQuestions = [](const char16_t* first, const char16_t* second) {
        ForgottenPasswordOverlay.SetQuestions(first, second);
    };
    // The pointer is passed on as it came; SetPasswordBox turns a null one into an empty box.
    s.SetLogInPasswordBox = [](const char16_t* password) { LogInScreen.SetPasswordBox(password); };
    s.SetReporterRecord = [](const char16_t* name, int32_t id, const char* country) {
        LogInScreen.SetReporterRecord(name, id, country);
    };
}
