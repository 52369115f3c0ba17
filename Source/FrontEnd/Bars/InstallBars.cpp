/*
 * Connects the menu bar, language bar, flags and level badge to the rest of the program by storing
 * small functions in shared tables. InstallBars itself creates and draws nothing: each entry
 * forwards to a global object when its caller uses it. Some entries let other modules reach the
 * bars, while those of MenuBarNeighbours go the other way and bring the menu bar answers from the
 * log-in and the teams.
 */
#include "FrontEnd/Bars/InstallBars.h"

#include "Application/Reporting/ReportingServices.h"
#include "FrontEnd/Bars/ChatRoomTopicTexts.h"
#include "FrontEnd/Bars/CountryFlag.h"
#include "FrontEnd/Bars/LanguageBar.h"
#include "FrontEnd/Bars/MenuBar.h"
#include "FrontEnd/Bars/PlayerLevelBadge.h"
#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Network/InstantMessages/InstantMessages.h"
#include "Network/LogIn/LogIn.h"
#include "Network/MasterClient/RequestRing.h"
#include "Network/Teams/TeamManager.h"

void InstallBars() {
    // A reference, so the assignments land in the table itself; a copy would be lost on return.
    SFrontEndRecord& menu = FrontEndObjects[FrontEnd_MenuBar];
    // Create stands apart from the roles because it returns a result, while the role functions
    // return nothing.
    menu.Create = [] { return MenuBar.Create(); };
    menu.Roles[FrontEndRole_Destroy] = [] { MenuBar.Destroy(); };
    menu.Roles[FrontEndRole_FadeIn] = [] { MenuBar.FadeIn(); };
    menu.Roles[FrontEndRole_Show] = [] { MenuBar.Show(); };
    menu.Roles[FrontEndRole_Hide] = [] { MenuBar.Hide(); };
    menu.Roles[FrontEndRole_Localise] = [] { MenuBar.Localise(); };
    menu.Roles[FrontEndRole_Animate] = [] { MenuBar.Animate(); };
    menu.Roles[FrontEndRole_Process] = [] { MenuBar.Process(); };
    menu.Roles[FrontEndRole_UpdateToolTips] = [] { MenuBar.UpdateToolTips(); };
    menu.Roles[FrontEndRole_UpdateWidgets] = [] { MenuBar.UpdateWidgets(); };
    menu.Roles[FrontEndRole_Render] = [] { MenuBar.Render(); };

    // The language bar fills the same roles as the menu bar, each forwarding to the method of the
    // same name.
    SFrontEndRecord& bar = FrontEndObjects[FrontEnd_LanguageBar];
    bar.Create = [] { return LanguageBar.Create(); };
    bar.Roles[FrontEndRole_Destroy] = [] { LanguageBar.Destroy(); };
    bar.Roles[FrontEndRole_FadeIn] = [] { LanguageBar.FadeIn(); };
    bar.Roles[FrontEndRole_Show] = [] { LanguageBar.Show(); };
    bar.Roles[FrontEndRole_Hide] = [] { LanguageBar.Hide(); };
    bar.Roles[FrontEndRole_Localise] = [] { LanguageBar.Localise(); };
    bar.Roles[FrontEndRole_Animate] = [] { LanguageBar.Animate(); };
    bar.Roles[FrontEndRole_Process] = [] { LanguageBar.Process(); };
    bar.Roles[FrontEndRole_UpdateToolTips] = [] { LanguageBar.UpdateToolTips(); };
    bar.Roles[FrontEndRole_UpdateWidgets] = [] { LanguageBar.UpdateWidgets(); };
    bar.Roles[FrontEndRole_Render] = [] { LanguageBar.Render(); };

    // The flags and the badge have no Render role: they appear only when a screen asks for one
    // through the draw entries below. Their records cover just creating and destroying.
    SFrontEndRecord& flag = FrontEndObjects[FrontEnd_CountryFlag];
    flag.Create = [] { return CountryFlag.Create(); };
    flag.Roles[FrontEndRole_Destroy] = [] { CountryFlag.Destroy(); };
    SFrontEndRecord& badge = FrontEndObjects[FrontEnd_PlayerLevelBadge];
    badge.Create = [] { return PlayerLevelBadge.Create(); };
    badge.Roles[FrontEndRole_Destroy] = [] { PlayerLevelBadge.Destroy(); };

    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    // Captures nothing and reads the global when called, so it can be stored before the flags are
    // created. A call made that early draws nothing, as Draw checks its sprite and border.
    n.DrawCountryFlag = [](float x, float y, float w, float h, int32_t alpha, const char* code) {
        CountryFlag.Draw(x, y, w, h, alpha, code);
    };
    n.DrawPlayerLevelBadge = [](float x, float y, int32_t alpha, int32_t level) {
        PlayerLevelBadge.Draw(x, y, alpha, level);
    };
    n.HideLanguageBar = [] { LanguageBar.Hide(); };
    // The server operation screens and the general dialogs get the same index from the same method
    // further down, so they agree on the language.
    n.LanguageIndex = [] { return LanguageBar.CurrentLanguageIndex(); };
    // The topic names have no record of their own, so this entry is how they are localised. Until
    // it has run, Text returns null for a valid topic, though an empty string for one out of
    // range.
    n.LocaliseChatRoomTopics = [] { ChatRoomTopicTexts.Localise(); };
    ScreenManagerNeighbours.IsLanguageBarTwoRows = [] { return LanguageBar.IsTwoRows(); };
    MasterClientNeighbours.CurrentLanguageCode = [] { return LanguageBar.CurrentLanguageCode(); };
    // Returns a std::string, so the report holds its own copy of the code.
    ReportingServices.LanguageCode = [] { return std::string(LanguageBar.CurrentLanguageCode()); };
    ServerOperationScreens.SelectedLanguageIndex = [] { return LanguageBar.CurrentLanguageIndex(); };

    // The dialogs and the instant messages both log out through the menu bar's one process, so a
    // change to its steps reaches both.
    GeneralDialogNeighbours.PerformLogOutProcess = [] { MenuBar.PerformLogOutProcess(); };
    GeneralDialogNeighbours.LanguageIndex = [] { return LanguageBar.CurrentLanguageIndex(); };
    IMNeighbours.PerformLogOutProcess = [] { MenuBar.PerformLogOutProcess(); };
    // Only raises a flag on the user interface; no screen is changed during this call.
    IMNeighbours.SetChallengeChanged = [] { UserInterface.m_bTeamChallengePending = true; };
    MenuBarNeighbours.HasCertificate = [] { return LogIn.HasTrainingCertificate(); };
    MenuBarNeighbours.IsSameTeamInBothRecords = [] { return TeamManager.IsViewingOwnTeam(); };
}
