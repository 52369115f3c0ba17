/*
 * Ties the key names of the settings files to the fields that own the values, and reads or writes
 * a file by way of such a table. A table is built anew for each call and holds raw pointers into
 * long-lived global objects, so there is no second copy of a setting to keep in step. Reading goes
 * from an opener through ReadTableFile, which checks the mark and has the table store the lines;
 * writing formats the whole table in memory and then replaces the file. The player file's path
 * depends on the user name in LogInStore, so that name has to be set before the player file is
 * read or written.
 */
#include "Application/Settings/Files/Settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Application/Settings/Files/PasswordProtection.h"
#include "Application/Settings/Files/ServiceSettings.h"
#include "Application/Settings/Files/SettingsFile.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/System/FsEventReport.h"
#include "Application/System/FsSystem.h"
#include "Application/Utilities/Utf8.h"
#include "Control/GameControl/ShoulderCamera/ShoulderCamera.h"
#include "Control/HumanControl/KeyBindings.h"
#include "MatchCore/MatchState/MatchSettings.h"
#include "Platform/Files/FileLookup.h"
#include "Platform/Paths/Paths.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "Team/FormationTypes.h"

// Filled from two files: ServicesTable and CredentialsTable both point into this object. Neither
// reader resets it first, so a key that a file lacks keeps the value it has at that moment, at
// start-up the built-in one.
SServiceSettings ServiceSettings;

namespace Settings {

namespace {

// Set by the first failed WritePlayerFile, so that a folder which stays unwritable yields one
// event report and not one per attempt. ResetPlayerFileFailureReport arms it again.
bool s_bPlayerFileFailureReported = false;

constexpr int32_t c_iPlayerFileMode = 0666;
constexpr int32_t c_iGameFileMode = 0666;
// Read and write for the owner alone. Used for "Login.set", which holds the user name and the
// sealed password.
constexpr int32_t c_iPrivateFileMode = 0600;

// ---------------------------------------------------------------------------
// Tables

SettingsTable GameTable() {
    // The table takes addresses inside the objects these references name, not of the references
    // themselves, so it stays usable after the function returns.
    SMatchDebugSettings& d = MatchDebugSettings;
    CFsSystem& s = FsSystem;
    // This list is also what WriteGameFile writes, in this order: a key that is in the file but
    // not here is lost at the next write. Lookup goes by the key alone and ignores the section, so
    // a key name must be unique in the whole table. Values that need more than a plain store, such
    // as the formations, go through setters in a CustomKey.
    return {
        {"[USER INTERFACE]",
         {CustomKey(
             "UserInterfaceIsEnabled",
             [](const char16_t* v) { UserInterfaceSettings.SetUserInterfaceIsEnabled(ReadBool(v)); },
             [] { return FormatInt(UserInterfaceSettings.m_bUserInterfaceIsEnabled ? 1 : 0); })}},
        {"[TEAM FORMATIONS]",
         {CustomKey(
              "HomeTeamFormationType", [](const char16_t* v) { FormationTypes.SetHomeTeamFormationType(ReadInt(v)); },
              [] { return FormatInt(FormationTypes.HomeTeamFormationType()); }),
          CustomKey(
              "AwayTeamFormationType", [](const char16_t* v) { FormationTypes.SetAwayTeamFormationType(ReadInt(v)); },
              [] { return FormatInt(FormationTypes.AwayTeamFormationType()); })}},
        {"[AUTO PATCHER OPTIONS]", {TokenKey("AutoPatcherHostName", AutoPatcherSettings.m_szHostName)}},
        {"[NETWORK OPTIONS]",
         {TokenKey("MasterServerHostName", s.MasterServerHostName), PortKey("MasterServerPort", &s.MasterServerPort),
          TokenKey("ChatServerHostName", s.ChatServerHostName), PortKey("ChatServerPort", &s.ChatServerPort),
          TokenKey("STUNServerHostName", s.STUNServerHostName), PortKey("STUNServerPort", &s.STUNServerPort),
          PortKey("NetworkGamePort", &s.NetworkGamePort), TokenKey("SessionServerHostName", s.SessionServerHostName),
          PortKey("SessionServerTCPPort", &s.SessionServerTCPPort),
          PortKey("SessionServerUDPPort", &s.SessionServerUDPPort),
          TokenKey("GameServerHostName", s.GameServerHostName), PortKey("GameServerPort", &s.GameServerPort),
          QuotedKey("PracticeGamePassword", ApplicationSettings.m_szPracticeGamePassword)}},
        {"[REPLAY INTEGRITY]",
         {BoolKey("ReplayIntegrityIsEnabled", &MatchSettings.m_bReplayIntegrityIsEnabled),
          IntKey("ReplayIntegrityMaxSnapShotInsts", &MatchSettings.m_iReplayIntegrityMaxSnapShotInsts)}},
        {"[TEST PITCH]",
         {BoolKey("TestPitchIsEnabled", &d.m_bTestPitchIsEnabled),
          FloatKey("TestPitchScaleFactor", &d.m_fTestPitchScaleFactor)}},
        {"[DEBUG OPTIONS]", {BoolKey("DebugIsEnabled", &d.m_bDebugIsEnabled)}},
        {"[DEBUG DISPLAY OPTIONS]",
         {BoolKey("DisplayControls", &d.m_bDisplayControls),
          BoolKey("DisplayTestbedGameInfo", &d.m_bDisplayTestbedGameInfo),
          BoolKey("DisplayGameInfo", &d.m_bDisplayGameInfo),
          BoolKey("DisplayTestbedPlayerInfo", &d.m_bDisplayTestbedPlayerInfo),
          BoolKey("DisplayPlayerInfo", &d.m_bDisplayPlayerInfo),
          BoolKey("DisplayOfficialInfo", &d.m_bDisplayOfficialInfo), BoolKey("DisplayBallInfo", &d.m_bDisplayBallInfo),
          BoolKey("DisplayPitchInfo", &d.m_bDisplayPitchInfo),
          BoolKey("DisplayTestbedDebugLines", &d.m_bDisplayTestbedDebugLines),
          BoolKey("DisplayDebugLines", &d.m_bDisplayDebugLines),
          BoolKey("DisplayMessageInfo", &d.m_bDisplayMessageInfo)}},
        {"[DEVELOPMENT DEBUG OPTIONS]",
         {BoolKey("AllowDiffRndSeed", &d.m_bAllowDiffRndSeed),
          BoolKey("BallPlayerCollisionsAreEnabled", &MatchSettings.m_bBallPlayerCollisionsAreEnabled)}},
        {"[DEBUG KEYBOARD CONTROLS]",
         {KeyCodeKey("PauseAction", &d.m_ucPauseAction),
          KeyCodeKey("SelectOverheadCameraScanCode", &d.m_ucSelectOverheadCameraScanCode),
          KeyCodeKey("SelectFreeCameraScanCode", &d.m_ucSelectFreeCameraScanCode)}},
    };
}

// Serves reading only. Its custom keys have no write function, so formatting this table would give
// them empty values.
SettingsTable LocalTable() {
    return {
        {"[DISTRIBUTION]",
         {QuotedKey("DistributorName", AdManagerSettings.m_szDistributorName),
          QuotedNarrowKey("LaunchPlatformLauncher", AdManagerSettings.m_szLaunchPlatformLauncher)}},
        {"[WINDOW]",
         {QuotedNarrowKey("WindowIcon", ApplicationSettings.m_szIconFile),
          QuotedKey("WindowName", ApplicationSettings.m_szWindowName)}},
        {"[AVAILABLE LANGUAGES]",
         {CustomKey("AvailableLanguage",
                    [](const char16_t* v) {
                        // A repeated "AvailableLanguage" line adds a further language instead of
                        // replacing the last one. ReadLocalFile empties the list before the first
                        // line, or a second read would append the same languages again.
                        char language[SLanguageBarSettings::c_iLanguageSize];
                        CopyLowBytes(language, sizeof language, ReadQuotedString(v));
                        LanguageBarSettings.Append(language);
                    })}},
        {"[SERVER STATUS]",
         {CustomKey("ServerStatusMessageHost",
                    [](const char16_t* v) {
                        // ReadQuotedString answers a shared buffer of c_iValueBufferSize
                        // characters, so an array of the same size takes its longest result, 511
                        // characters and the terminator, without a cut.
                        char text[c_iValueBufferSize];
                        CopyLowBytes(text, sizeof text, ReadQuotedString(v));
                        ErrorReporterSettings.m_strServerStatusMessageHost = text;
                    }),
          CustomKey("ServerStatusMessageFilePath",
                    [](const char16_t* v) {
                        char text[c_iValueBufferSize];
                        CopyLowBytes(text, sizeof text, ReadQuotedString(v));
                        ErrorReporterSettings.m_strServerStatusMessagePath = text;
                    })}},
    };
}

// The targets are slots of one array chosen by enumerator, so the order of the sections here need
// not follow the order of the array. ReadLanguageFile blanks the slots before these keys are
// stored.
SettingsTable LanguageTable() {
    auto& a = ApplicationSettings.m_aszWebAddresses;
    return {
        {"[BROWSER SECURITY]", {QuotedKey("BrowserSecurityURL", a[SApplicationSettings::eWebAddress_BrowserSecurity])}},
        {"[REGISTRATION]", {QuotedKey("RegistrationURL", a[SApplicationSettings::eWebAddress_Registration])}},
        {"[PASSWORD]", {QuotedKey("PasswordResetURL", a[SApplicationSettings::eWebAddress_PasswordReset])}},
        {"[SUBSCRIPTION]",
         {QuotedKey("BuySubscriptionURL", a[SApplicationSettings::eWebAddress_BuySubscription]),
          QuotedKey("RenewSubscriptionURL", a[SApplicationSettings::eWebAddress_RenewSubscription])}},
        {"[PURCHASING]", {QuotedKey("BuyDollarsURL", a[SApplicationSettings::eWebAddress_BuyDollars])}},
        {"[TOURNAMENT]", {QuotedKey("TournamentURL", a[SApplicationSettings::eWebAddress_Tournament])}},
        {"[FORUMS]", {QuotedKey("ForumsURL", a[SApplicationSettings::eWebAddress_Forums])}},
        {"[DOWNLOAD]", {QuotedKey("DownloadURL", a[SApplicationSettings::eWebAddress_Download])}},
    };
}

// The password functions capture the key path by copy, since they are kept in the table and may
// run after the caller's string has gone.
SettingsTable LoginTable(const std::string& keyPath) {
    return {
        {"[LOGIN]",
         {CustomKey(
              "UserName", [](const char16_t* v) { LogInStore.SetStoredUserName(ReadQuotedString(v)); },
              [] { return QuoteText(LogInStore.StoredUserName().c_str()); }),
          CustomKey(
              "Password",
              [keyPath](const char16_t* v) {
                  // The array must have exactly this size, as UnprotectPassword takes it by
                  // reference to an array of 16. Its result can be ignored: when the text cannot
                  // be opened the array is left empty, and the store then gets an empty password.
                  char16_t password[c_iPasswordLength + 1];
                  UnprotectPassword(ReadQuotedString(v), keyPath, password);
                  LogInStore.SetPassword(password);
              },
              [keyPath] {
                  // With remembering switched off an empty quoted text is written, which also
                  // removes a sealed password left by an earlier write. The return comes before
                  // ProtectPassword, so no key file is made for nothing.
                  if (!UserInterfaceSettings.m_bRememberPassword) return QuoteText(u"");
                  const char16_t* password = LogInStore.Password();
                  // A store without a password gives a null pointer, which is turned into empty
                  // text before it is sealed.
                  return QuoteText(ProtectPassword(password != nullptr ? password : u"", keyPath));
              }),
          BoolKey("RememberPassword", &UserInterfaceSettings.m_bRememberPassword)}},
    };
}

SettingsTable PlayerTable() {
    SUserInterfaceSettings& u = UserInterfaceSettings;
    CKeyBindings& c = KeyBindings;
    CFsSystem& s = FsSystem;
    SShoulderCameraSettings& cam = ShoulderCameraSettings;
    // The table's keys keep bare pointers to these names, so the strings must outlive every table
    // made here. They are filled once and must not change afterwards, as a reassigned string could
    // move its text and leave the pointers dangling.
    static std::string s_aScanCodeKeys[CKeyBindings::eControl_Count];
    static std::string s_aMouseButtonKeys[CKeyBindings::eControl_Count];
    static std::string s_aPhraseKeys[SChatTextSettings::c_iNumPhrases];
    static std::string s_aTeamOnlyKeys[SChatTextSettings::c_iNumPhrases];
    // A filled first name means that all four arrays are filled. The test relies on ControlName(0)
    // or its suffix giving some text, which "ScanCode" ensures.
    if (s_aScanCodeKeys[0].empty()) {
        for (int i = 0; i < CKeyBindings::eControl_Count; ++i) {
            // The control's name is part of the file format. Renaming a control makes its saved
            // line an unknown key, and the binding then keeps its present value.
            s_aScanCodeKeys[i] = std::string(CKeyBindings::ControlName(i)) + "ScanCode";
            s_aMouseButtonKeys[i] = std::string(CKeyBindings::ControlName(i)) + "MouseButton";
        }
        for (int i = 0; i < SChatTextSettings::c_iNumPhrases; ++i) {
            char index[8];
            // Two digits with a leading zero: phrase 7 becomes "QuickChatPhraseText07".
            // ReadPlayerFile takes the index from the last two characters of the key, so this
            // width and the arithmetic there must change together.
            std::snprintf(index, sizeof index, "%02d", i);
            s_aPhraseKeys[i] = std::string("QuickChatPhraseText") + index;
            s_aTeamOnlyKeys[i] = std::string("IsQuickChatTeamChatOnly") + index;
        }
    }

    // One line per control, in the order of the enumeration. The index i ties a name to its
    // binding, so both arrays have to follow the same enumeration.
    SSettingsSection keyboard{"[KEYBOARD CONTROLS]", {}};
    for (int i = 0; i < CKeyBindings::eControl_Count; ++i)
        keyboard.aKeys.push_back(KeyCodeKey(s_aScanCodeKeys[i].c_str(), &c.m_aucKeys[i]));

    SSettingsSection mouse{"[MOUSE CONTROLS]",
                           {IntKey("HorizMouseSensitivity", &c.m_iHorizMouseSensitivity),
                            IntKey("VertMouseSensitivity", &c.m_iVertMouseSensitivity),
                            BoolKey("IsMouseWheelCameraZoomEnabled", &c.m_bIsMouseWheelCameraZoomEnabled)}};
    for (int i = 0; i < CKeyBindings::eControl_Count; ++i)
        mouse.aKeys.push_back(KeyCodeKey(s_aMouseButtonKeys[i].c_str(), &c.m_aucMouseButtons[i]));

    // Read through the numbered-key rule of ReadPlayerFile.
    SSettingsSection chat{"[CHAT TEXT SETUP]", {}};
    for (int i = 0; i < SChatTextSettings::c_iNumPhrases; ++i) {
        SSettingsKey text = QuotedKey(s_aPhraseKeys[i].c_str(), ChatTextSettings.m_aPhrases[i].szText);
        // StoreSettingsValue skips write-only keys, so these lines fall through to the
        // numbered-key function of ReadPlayerFile. The entries here serve to write the phrases
        // back.
        text.bWriteOnly = true;
        chat.aKeys.push_back(text);
        SSettingsKey teamOnly = BoolKey(s_aTeamOnlyKeys[i].c_str(), &ChatTextSettings.m_aPhrases[i].bIsTeamChatOnly);
        teamOnly.bWriteOnly = true;
        chat.aKeys.push_back(teamOnly);
    }

    // The order of this list is the order of the sections in the written file. The three sections
    // built above are copied in, names and field pointers included.
    return {
        {"[USER INTERFACE]",
         {BoolKey("IsNewPlayer", &u.m_bIsNewPlayer), BoolKey("IsPlayerAvatarSet", &u.m_bIsPlayerAvatarSet),
          BoolKey("ShowOverlayFadeEffect", &u.m_bShowOverlayFadeEffect),
          BoolKey("ShowHoveredSelectors", &u.m_bShowHoveredSelectors), BoolKey("ShowMouseBall", &u.m_bShowMouseBall),
          BoolKey("ShowToolTips", &u.m_bShowToolTips), BoolKey("CanShowNATTestDialog", &u.m_bCanShowNATTestDialog),
          BoolKey("CanShowCreateGameNATDialog", &u.m_bCanShowCreateGameNATDialog),
          BoolKey("CanShowGameReplayVersionDialog", &u.m_bCanShowGameReplayVersionDialog),
          BoolKey("CanShowPlayerRankingsDialog", &u.m_bCanShowPlayerRankingsDialog),
          BoolKey("CanShowTeamRankingsDialog", &u.m_bCanShowTeamRankingsDialog)}},
        {"[AUDIO OPTIONS]",
         {CustomKey(
              "UIVolumeType",
              [](const char16_t* v) {
                  // Loading the value has a side effect, hence a custom key: the widgets get the
                  // new volume at once instead of keeping the old one until the next change. The
                  // type is stored before the volume is asked for. The function pointer may be
                  // unset, in which case the type alone is kept.
                  FsSystem.UIVolumeType = ReadInt(v);
                  if (UserInterfaceSettings.pfnSetWidgetSoundVolume)
                      UserInterfaceSettings.pfnSetWidgetSoundVolume(FsSystem.GetUIVolume(0));
              },
              [] { return FormatInt(FsSystem.UIVolumeType); }),
          IntKey("InGameVolumeType", &s.InGameVolumeType), IntKey("CrowdVolumeType", &s.CrowdVolumeType),
          IntKey("MusicVolumeType", &s.MusicVolumeType), IntKey("AudioQuality", &s.AudioQuality)}},
        keyboard,
        mouse,
        chat,
        {"[GAME OPTIONS]",
         {BoolKey("PlayerNamesIsEnabled", &u.m_bPlayerNamesIsEnabled),
          BoolKey("CanShowSpectatorChat", &u.m_bCanShowSpectatorChat),
          BoolKey("HintSystemIsActive", &u.m_bHintSystemIsActive),
          BoolKey("BallTrailIsEnabled", &u.m_bBallTrailIsEnabled),
          BoolKey("GameAreShadowsEnabled", &u.m_bGameAreShadowsEnabled),
          IntKey("ScannerOverlayMode", &u.m_iScannerOverlayMode),
          IntKey("GameReplayFileSaveMode", &u.m_iGameReplayFileSaveMode),
          BoolKey("GameReplayOnlySaveCompleteGames", &u.m_bGameReplayOnlySaveCompleteGames)}},
        {"[SHOULDER CAMERA SETTINGS]",
         {FloatKey("ShoulderCameraOnBallViewDistance", &cam.m_fOnBallViewDistance),
          FloatKey("ShoulderCameraOnBallViewHeight", &cam.m_fOnBallViewHeight),
          FloatKey("ShoulderCameraOffBallViewDistance", &cam.m_fOffBallViewDistance),
          FloatKey("ShoulderCameraOffBallViewHeight", &cam.m_fOffBallViewHeight)}},
    };
}

// The hexadecimal keys are read as blank-delimited tokens and cut to the size given with the key;
// nothing here checks their length or digits. A key that is left out keeps its built-in value, so
// without "PatchPublicKey" the field stays empty and no patch verifies.
SettingsTable ServicesTable() {
    SServiceSettings& v = ServiceSettings;
    return {
        {"[REPORTING]", {TokenKey("ReportingServerHostName", v.m_szReportingServerHostName)}},
        {"[NOTIFICATION]", {TokenKey("NotifyServerHostName", v.m_szNotifyServerHostName)}},
        {"[REPLAY DATABASE]",
         {TokenKey("ReplayDatabaseHostName", v.m_szReplayDatabaseHostName),
          IntKey("ReplayDatabasePort", &v.m_iReplayDatabasePort)}},
        {"[PATCH]", {TokenKey("PatchPublicKey", v.m_szPatchPublicKey)}},
        {"[ACCOUNT PAGES]", {TokenKey("AccountPageSalt", v.m_szAccountPageSalt)}},
        {"[SEALED LINKS]",
         {TokenKey("MasterServerPublicKey", v.m_szMasterServerPublicKey),
          TokenKey("ChatServerPublicKey", v.m_szChatServerPublicKey)}},
    };
}

// The values are quoted, so they may contain blanks or be empty, and are kept as UTF-8 so that
// characters beyond Latin-1 survive. A double quote ends a value. No function here writes this
// table, so the file is left to whoever supplies it.
SettingsTable CredentialsTable() {
    SServiceSettings& v = ServiceSettings;
    return {
        {"[REPLAY DATABASE]",
         {QuotedUtf8Key("ReplayDatabaseName", v.m_szReplayDatabaseName),
          QuotedUtf8Key("ReplayDatabaseUserName", v.m_szReplayDatabaseUserName),
          QuotedUtf8Key("ReplayDatabasePassword", v.m_szReplayDatabasePassword)}},
        {"[ADVERTISING DATABASE]",
         {QuotedUtf8Key("AdDatabaseName", v.m_szAdDatabaseName),
          QuotedUtf8Key("AdUpdaterUserName", v.m_szAdUpdaterUserName),
          QuotedUtf8Key("AdUpdaterPassword", v.m_szAdUpdaterPassword),
          QuotedUtf8Key("AdReporterUserName", v.m_szAdReporterUserName),
          QuotedUtf8Key("AdReporterPassword", v.m_szAdReporterPassword)}},
    };
}

// ---------------------------------------------------------------------------
// Files

// The per-user file "<application data>/<name>".
bool AppDataFilePath(const std::u16string& name, std::string& out) {
    // Without an application-data folder the answer is false and `out` is not touched, which lets
    // WriteLoginFile tell this case by its still empty path.
    const char16_t* folder = GetAppDataPath();
    if (!folder) return false;
    std::u16string path = std::u16string(folder) + u"/" + name;
    out = WStringToUTF8(path.c_str());
    return !out.empty();
}

// Opens, checks the mark, reads the lines into the table (and the rest into
// `unknown`). The failure line names the file as `shownName`.
bool ReadTableFile(FILE* file, const char* reader, const std::string& shownName, const SettingsTable& table,
                   const std::function<void()>& afterMark = {},
                   const std::function<void(const char16_t*, const char16_t*)>& unknown = {}) {
    // Takes over the file and closes it on every path. Null is accepted, so callers can hand over
    // an opener's result without a check of their own and the failure line is written in one
    // place.
    if (!file) {
        QvDebug.Output("[Settings] (%s) File '%s' could not be opened!", reader, shownName.c_str());
        return false;
    }
    // Checked before a single value is stored, so a file in another encoding leaves the settings
    // as they were.
    if (!QvReadUnicodeMarker(file)) {
        std::fclose(file);
        return false;
    }
    // Runs after the mark is known to be right and before the first line. Callers clear old lists
    // here; clearing them any earlier would lose the present values when the file is missing or
    // wrong.
    if (afterMark) afterMark();
    ReadSettingsLines(file, [&](const char16_t* key, const char16_t* value) {
        // `unknown` sees just the lines the table did not take, including those of write-only
        // keys.
        if (!StoreSettingsValue(table, key, value) && unknown) unknown(key, value);
    });
    std::fclose(file);
    return true;
}

// Finds the file whatever the letter case of its name on disk. Binary mode matters on both
// openers, since the content is UTF-16 and not plain text.
FILE* OpenShipped(const std::string& path) { return Platform::OpenFileNoCase(path, "rb"); }

// These names are made by this code itself, so the exact path is enough.
FILE* OpenPerUser(const std::string& path) { return std::fopen(path.c_str(), "rb"); }

// Opens a file that must stay private; one that others can read is made
// private first.
FILE* OpenPrivate(const std::string& path) {
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link, and
    // O_CLOEXEC keeps the descriptor out of programs started later. The checks below use the open
    // descriptor, not the path, so they concern the very file that is read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    // A folder, pipe or device is refused; the content has to come from a regular file.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    // Group and other permissions are dropped and the owner's kept: 0644 has 044 set under the
    // mask 077, and 0644 & 0700 leaves 0600. Tried only on the user's own file, since changing the
    // mode of another's is normally not permitted.
    if ((st.st_mode & 077) != 0 && st.st_uid == ::geteuid()) ::fchmod(fd, st.st_mode & 0700);
    FILE* file = ::fdopen(fd, "rb");
    // Once fdopen succeeds the descriptor belongs to the FILE and fclose closes it; on failure it
    // is still ours to close.
    if (!file) ::close(fd);
    return file;
}

// The size is passed along because the bytes contain zeros: a plain letter in UTF-16 has a zero
// high byte, so the text cannot be handled as a C string.
bool WriteTableFile(const std::string& path, const SettingsTable& table, int32_t mode) {
    std::string bytes = FormatSettingsFile(table);
    return Platform::WriteFileAtomically(path, bytes.data(), bytes.size(), (mode_t)mode);
}

} // namespace

bool GetLoginFilePath(std::string& out) { return AppDataFilePath(c_szLoginFileName, out); }

bool GetLoginKeyFilePath(std::string& out) { return AppDataFilePath(c_szLoginKeyFileName, out); }

bool GetCredentialsFilePath(std::string& out) { return AppDataFilePath(c_szCredentialsFileName, out); }

// The path follows the current user, so it can differ between two calls. A safe name of "guest"
// gives "guest_Player.set"; with no user name an empty string is passed to MakeSafeFileName.
bool GetPlayerFilePath(std::string& out) {
    const char16_t* user = LogInStore.UserName();
    std::u16string name = Platform::MakeSafeFileName(user != nullptr ? user : u"", 15);
    return AppDataFilePath(name + u"_" + c_szPlayerFileName, out);
}

bool ReadGameFile() {
    return ReadTableFile(OpenShipped(c_szGameFileName), "ReadGameFile", c_szGameFileName, GameTable());
}

bool ReadLocalFile() {
    return ReadTableFile(OpenShipped(c_szLocalFileName), "ReadLocalFile", c_szLocalFileName, LocalTable(),
                         [] { LanguageBarSettings.Clear(); });
}

bool ReadServicesFile() {
    return ReadTableFile(OpenShipped(c_szServicesFileName), "ReadServicesFile", c_szServicesFileName, ServicesTable());
}

bool ReadLanguageFile() {
    // The language picks the file: "en" gives "Settings/en.set". A path longer than 255 characters
    // is cut by snprintf and would then simply fail to open.
    char path[256];
    std::snprintf(path, sizeof path, c_szLanguageFileFormat, QvConfig.LocalLanguage);
    return ReadTableFile(OpenShipped(path), "ReadLanguageFile", path, LanguageTable(), [] {
        // An address that the new language's file leaves out becomes empty instead of staying that
        // of the previous language.
        for (auto& address : ApplicationSettings.m_aszWebAddresses) address[0] = 0;
    });
}

bool ReadLoginFile() {
    std::string path, keyPath;
    FILE* file = nullptr;
    // Both paths are needed, as the password line is opened with the key file. When either is
    // missing the file stays null and ReadTableFile reports it like a file that cannot be opened.
    if (GetLoginFilePath(path) && GetLoginKeyFilePath(keyPath)) file = OpenPerUser(path);
    return ReadTableFile(file, "ReadLoginFile", "Login.set", LoginTable(keyPath));
}

bool ReadCredentialsFile() {
    std::string path;
    // Goes through OpenPrivate, unlike the other per-user files, because it holds account
    // passwords as plain text.
    FILE* file = GetCredentialsFilePath(path) ? OpenPrivate(path) : nullptr;
    return ReadTableFile(file, "ReadCredentialsFile", "Credentials.set", CredentialsTable());
}

bool ReadPlayerFile() {
    std::string path;
    FILE* file = GetPlayerFilePath(path) ? OpenPerUser(path) : nullptr;
    // Keys with a two-digit index: the quick-chat phrases.
    auto numbered = [](const char16_t* key, const char16_t* value) {
        // For "QuickChatPhraseText07" the last characters have the codes 48 and 55, which gives 10
        // * 0 + 7 = 7, and the base is "QuickChatPhraseText". A key of fewer than two characters
        // has no index to take.
        size_t length = std::char_traits<char16_t>::length(key);
        if (length < 2) return;
        int index = 10 * ((int)key[length - 2] - 48) + ((int)key[length - 1] - 48);
        // Must come before the array is indexed, since the number is taken straight from the file.
        if (index < 0 || index >= SChatTextSettings::c_iNumPhrases) return;
        std::u16string base(key, length - 2);
        SChatTextSettings::SPhrase& phrase = ChatTextSettings.m_aPhrases[index];
        if (base == u"QuickChatPhraseText")
            CopyWide(phrase.szText, SChatTextSettings::c_iPhraseSize, ReadQuotedString(value));
        else if (base == u"IsQuickChatTeamChatOnly")
            phrase.bIsTeamChatOnly = ReadBool(value);
    };
    // Nothing is cleared beforehand, so settings and phrases that the file does not name keep
    // their present values.
    return ReadTableFile(file, "ReadPlayerFile", "Player.set", PlayerTable(), {}, numbered);
}

bool WriteGameFile() {
    if (!WriteTableFile(c_szGameFileName, GameTable(), c_iGameFileMode)) {
        QvDebug.Message("[Settings] (WriteGameFile) File '%s' could not be opened!\n", c_szGameFileName);
        return false;
    }
    return true;
}

bool WriteLoginFile() {
    std::string path, keyPath;
    // Stops at the first failure, so nothing is written unless both paths are known. Writing
    // through the table may also make the key file, by way of ProtectPassword.
    bool written = GetLoginFilePath(path) && GetLoginKeyFilePath(keyPath) &&
                   WriteTableFile(path, LoginTable(keyPath), c_iPrivateFileMode);
    if (!written) {
        // An empty path means that the folder was not found, so the message shows the bare file
        // name.
        std::u16string shown = path.empty() ? std::u16string(c_szLoginFileName)
                                            : std::u16string(FsSystem.m_szAppDataPath) + u"/" + c_szLoginFileName;
        QvDebug.MessageW(u"[Settings] (WriteLoginFile) File '%s' could not be opened!\n", shown.c_str());
        return false;
    }
    return true;
}

bool WritePlayerFile() {
    std::string path;
    if (GetPlayerFilePath(path) && WriteTableFile(path, PlayerTable(), c_iPlayerFileMode)) return true;
    // Limits the event report alone; the dialog below is queued at each failure, so the user still
    // learns that the latest changes were not saved.
    if (!s_bPlayerFileFailureReported) {
        s_bPlayerFileFailureReported = true;
        FsReportEvent("Settings", "WritePlayerFile failed!", 0);
    }
    // The pointer is unset when no interface has registered itself, and the failure then shows in
    // the result only.
    if (UserInterfaceSettings.pfnQueueGeneralDialog) UserInterfaceSettings.pfnQueueGeneralDialog(16);
    return false;
}

bool HasReportedPlayerFileFailure() { return s_bPlayerFileFailureReported; }

void ResetPlayerFileFailureReport() { s_bPlayerFileFailureReported = false; }

} // namespace Settings
