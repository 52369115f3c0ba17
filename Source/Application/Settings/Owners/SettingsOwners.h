#pragma once
// STAND-IN: the settings of owners not built yet, until each owner takes its
// record over.
// The values the settings files fill for modules that keep them: the
// application object, the auto patcher, the user interface, the chat overlay, the shoulder camera, the ad
// manager, the language bar, the event reporter and the match's debug
// switches. Each owner's values are one record here, named after the owner,
// with the owner's defaults; the owning module takes its record over.
// Main thread only.
#include <cstdint>
#include <string>

#include "Shared/Seams/Seam.h"

// Application object: icon, window name, build date and the web addresses of
// the language settings file.
struct SApplicationSettings {
    static constexpr int c_iIconFileSize = 32;
    static constexpr int c_iWindowNameSize = 64;
    static constexpr int c_iWebAddressSize = 256;
    static constexpr int c_iBuildDateSize = 32;

    enum EWebAddress : int32_t {
        eWebAddress_BrowserSecurity,
        eWebAddress_Registration,
        eWebAddress_PasswordReset,
        eWebAddress_BuySubscription,
        eWebAddress_RenewSubscription,
        eWebAddress_BuyDollars,
        eWebAddress_Tournament,
        eWebAddress_Forums,
        eWebAddress_Download,
        eWebAddress_Count
    };

    char m_szIconFile[c_iIconFileSize] = "Fs.ico";
    char16_t m_szWindowName[c_iWindowNameSize] = u"Zentro";
    char m_szBuildDate[c_iBuildDateSize] = __DATE__ " " __TIME__;
    char16_t m_aszWebAddresses[eWebAddress_Count][c_iWebAddressSize] = {};
    // "Game.set" PracticeGamePassword: the room password every client gives
    // its practice games (the creation keeps 16 characters of it).
    static constexpr int c_iPracticePasswordSize = 64;
    char16_t m_szPracticeGamePassword[c_iPracticePasswordSize] = u"Hp4Lq9Xt2Nw6Rb3Kd8";
};
extern SApplicationSettings ApplicationSettings;

// Auto patcher: the patch server.
struct SAutoPatcherSettings {
    static constexpr int c_iHostNameSize = 64;
    char m_szHostName[c_iHostNameSize] = "";
};
extern SAutoPatcherSettings AutoPatcherSettings;

// Match switches and debug keys of "Game.set".
struct SMatchDebugSettings {
    bool m_bTestPitchIsEnabled = false;
    float m_fTestPitchScaleFactor = 0.0f;
    bool m_bDebugIsEnabled = true;
    bool m_bDisplayControls = false;
    bool m_bDisplayTestbedGameInfo = false;
    bool m_bDisplayGameInfo = false;
    bool m_bDisplayTestbedPlayerInfo = false;
    bool m_bDisplayPlayerInfo = false;
    bool m_bDisplayOfficialInfo = false;
    bool m_bDisplayBallInfo = false;
    bool m_bDisplayPitchInfo = false;
    bool m_bDisplayTestbedDebugLines = false;
    bool m_bDisplayDebugLines = false;
    bool m_bDisplayMessageInfo = false;
    bool m_bAllowDiffRndSeed = true;
    uint8_t m_ucPauseAction = 197;
    uint8_t m_ucSelectOverheadCameraScanCode = 86;
    uint8_t m_ucSelectFreeCameraScanCode = 44;
};
extern SMatchDebugSettings MatchDebugSettings;

// User interface flags, and the game options of "Player.set".
struct SUserInterfaceSettings {
    bool m_bUserInterfaceIsEnabled = true;
    bool m_bRememberPassword = true;
    bool m_bIsNewPlayer = true;
    bool m_bIsPlayerAvatarSet = false;
    bool m_bShowOverlayFadeEffect = true;
    bool m_bShowHoveredSelectors = true;
    bool m_bShowMouseBall = true;
    bool m_bShowToolTips = true;
    bool m_bCanShowNATTestDialog = true;
    bool m_bCanShowCreateGameNATDialog = true;
    bool m_bCanShowGameReplayVersionDialog = true;
    bool m_bCanShowPlayerRankingsDialog = true;
    bool m_bCanShowTeamRankingsDialog = true;

    bool m_bPlayerNamesIsEnabled = true;
    bool m_bCanShowSpectatorChat = true;
    bool m_bHintSystemIsActive = true;
    bool m_bBallTrailIsEnabled = true;
    bool m_bGameAreShadowsEnabled = true;
    int32_t m_iScannerOverlayMode = 2;
    int32_t m_iGameReplayFileSaveMode = 1;
    bool m_bGameReplayOnlySaveCompleteGames = true;

    // The widgets' sound volume (an attenuation), set whenever UIVolumeType is
    // read; the GUI fills it in.
    void (*pfnSetWidgetSoundVolume)(int32_t attenuation) = nullptr;
    // Queues a general-dialog message of that type (16: the player settings
    // could not be written); the front end fills it in.
    void (*pfnQueueGeneralDialog)(int32_t type) = nullptr;

    // The flag keeps its value whatever "Game.set" says.
    void SetUserInterfaceIsEnabled(bool) {}
};
extern SUserInterfaceSettings UserInterfaceSettings;

// "Login.set": the log-in object owns the user name (which the file keeps in
// its stored form) and the remembered password; the settings code reads and
// writes them through these entries.
struct SLogInStore {
    ZENTRO_SEAM_TABLE(LogInStore);
    ZENTRO_SEAM(std::u16string(), StoredUserName);
    ZENTRO_SEAM(void(const char16_t* stored), SetStoredUserName);
    // The plain name (the player file's name is made from it).
    ZENTRO_SEAM(const char16_t*(), UserName);
    ZENTRO_SEAM(const char16_t*(), Password);
    ZENTRO_SEAM(void(const char16_t* password), SetPassword);
};
extern SLogInStore LogInStore;

// Chat overlay: the quick-chat phrases bound to F1..F12.
struct SChatTextSettings {
    static constexpr int c_iNumPhrases = 12;
    static constexpr int c_iPhraseSize = 32;
    struct SPhrase {
        char16_t szText[c_iPhraseSize] = u"<None>";
        bool bIsTeamChatOnly = false;
    };
    SPhrase m_aPhrases[c_iNumPhrases];
};
extern SChatTextSettings ChatTextSettings;

// The shoulder camera's views: SShoulderCameraSettings, its own.

// Ad manager: the distributor, "Velmont" until "Local.set" names another;
// the ad manager reads it here.
struct SAdManagerSettings {
    static constexpr int c_iDistributorNameSize = 32;
    char16_t m_szDistributorName[c_iDistributorNameSize] = u"Velmont";
    // The launch platform's launcher program (empty: none is started).
    static constexpr int c_iLauncherSize = 256;
    char m_szLaunchPlatformLauncher[c_iLauncherSize] = {};
};
extern SAdManagerSettings AdManagerSettings;

// Language bar: the languages offered.
struct SLanguageBarSettings {
    static constexpr int c_iMaxLanguages = 16;
    static constexpr int c_iLanguageSize = 20;
    char m_aszLanguages[c_iMaxLanguages][c_iLanguageSize] = {};
    int32_t m_iNumLanguages = 0;

    void Clear() { m_iNumLanguages = 0; }
    // Later ones than the sixteenth are ignored.
    bool Append(const char* language);
};
extern SLanguageBarSettings LanguageBarSettings;

// Event reporter: where the server-status message lives.
struct SErrorReporterSettings {
    std::string m_strServerStatusMessageHost;
    std::string m_strServerStatusMessagePath;
};
extern SErrorReporterSettings ErrorReporterSettings;
