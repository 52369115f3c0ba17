#pragma once
// The rows of the log-in and account operations: logging in and out,
// registering, recovering a password, the account's name, country and
// sponsored team, the subscription checks, and the chain every log-in sets
// off (notify peer, news, ignore list, buddy list, inventories). The rows
// reach the online modules through the table below, filled with the real
// ones by InstallLogInOperations; the screens through ServerOperationScreens.
#include <cstdint>

#include "Shared/Seams/Seam.h"

struct SServerOperationParams;

struct SLogInOperationsNeighbours {
    ZENTRO_SEAM_TABLE(LogInOperationsNeighbours);
    // The module's begin for the type with the record; false when it failed.
    ZENTRO_SEAM(bool(int32_t type, const SServerOperationParams& params), Begin);
    // The module's result for the type (its own enumeration or RESULT_ codes).
    ZENTRO_SEAM(int32_t(int32_t type), Result);

    // The log-in record.
    ZENTRO_SEAM(int32_t(), PlayerId);
    ZENTRO_SEAM(const char16_t*(), PlayerName);
    ZENTRO_SEAM(const char*(), CountryCode);
    ZENTRO_SEAM(const char*(), SponsoredTeamCode);
    ZENTRO_SEAM(const char16_t*(), Password);
    ZENTRO_SEAM(const char16_t*(int32_t index), PasswordQuestion);
    ZENTRO_SEAM(void(const char16_t* userName, const char16_t* password), TakeRegisteredAccount);
    // The user-name check's answer byte.
    ZENTRO_SEAM(bool(), UserNameCheckAnswer);
    // The player's team id, -1 without one.
    ZENTRO_SEAM(int32_t(), TeamId);
    ZENTRO_SEAM(bool(const char* countryCode), IsKnownCountry);

    // A log-in's steps: "Player.set" for the player; the avatar selection
    // cleared, the sponsored team looked up, the avatar and kits to their
    // defaults and the inventory's kit items applied.
    ZENTRO_SEAM(void(), ReadPlayerSettings);
    ZENTRO_SEAM(void(), ResetLook);
    ZENTRO_SEAM(void(), LookUpSponsoredTeam);
    // The advertising updater dispatched and the reporter given the id.
    ZENTRO_SEAM(void(int32_t playerId), StartAdUpdater);
    ZENTRO_SEAM(void(), RegisterChatIfConnected);
    ZENTRO_SEAM(void(const char* code), SendCountryCodeChange);
    ZENTRO_SEAM(void(const char* code), SendSponsoredTeamCodeChange);
    ZENTRO_SEAM(void(), ProcessOfflineMessages);
    ZENTRO_SEAM(void(int32_t earnings), SetPlayerLevelEarnings);
    ZENTRO_SEAM(int32_t(), LifetimeEarnings);
    // The match's quit flag (a manipulated game clock).
    ZENTRO_SEAM(void(), QuitMatch);
    // "logged out": at once while "OnlyLogStartupAndShutdown" is on.
    ZENTRO_SEAM(void(const char* text), ReportLoggedOut);
    // The distributor is the launch platform; its launcher started (the
    // setting LaunchPlatformLauncher). 0 when it runs, else the errno.
    ZENTRO_SEAM(bool(), IsLaunchPlatform);
    ZENTRO_SEAM(int32_t(), StartPlatformLauncher);
    ZENTRO_SEAM(const char*(), LauncherName);
};
extern SLogInOperationsNeighbours LogInOperationsNeighbours;

// Fills the rows of types 1 to 14, 34 to 37, 39, 43 and 44.
void FillLogInOperationRows();
// Fills the table above with the real modules.
void InstallLogInOperations();

// The launcher named by the setting: opened and run from its argument vector,
// never through a shell. Empty: nothing is started (answers 0 with started
// false). Otherwise 0 when it runs, else the errno of the failed step.
int32_t StartLauncherProgram(const char* path, bool* started = nullptr);
