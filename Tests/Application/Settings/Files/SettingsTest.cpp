/*
 * Writes and reads settings files in a scratch directory and checks what reaches the global
 * settings objects, the debug output, the message boxes and the event reports. The round-trip
 * tests fill the globals, write a file, reset the globals, read the file and compare, so that a
 * value has to come from the file. Game.set and Local.set are named relative to the working
 * directory, which must be the scratch directory; the log-in, player and credentials files lie
 * under XDG_DATA_HOME. The player file is named after the user, who has to be set again after a
 * reset.
 */
#include "Application/Settings/Files/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Application/Settings/Files/ServiceSettings.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/System/FsEventReport.h"
#include "Application/System/FsSystem.h"
#include "Control/GameControl/ShoulderCamera/ShoulderCamera.h"
#include "Control/HumanControl/KeyBindings.h"
#include "MatchCore/MatchState/MatchSettings.h"
#include "Platform/Dialog/MessageBox.h"
#include "Platform/Files/FileLookup.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "Team/FormationTypes.h"
#include "TestSupport/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

struct SReport {
    std::string strCategory, strText;
};
// Filled by RecordReport, which drops the number and the flag of a report. It is a global because
// the reporter is installed as a plain function that has no fixture to reach. SetUp and the loop
// over the read cases clear it.
std::vector<SReport> s_Reports;

// The log-in object's side of "Login.set": the name and the password as the
// settings read and write them.
struct SLogInSettings {
    char16_t m_szUserName[16] = u"";
    char16_t m_szPassword[16] = u"";
    void SetUserName(const char16_t* name) { Copy(m_szUserName, name); }
    void SetPassword(const char16_t* password) { Copy(m_szPassword, password); }
    // Cuts the text to 15 characters and ends it with a zero; null gives an empty text. A
    // 20-character name keeps its first 15.
    static void Copy(char16_t (&out)[16], const char16_t* text) {
        int i = 0;
        for (; text != nullptr && text[i] != 0 && i < 15; ++i) out[i] = text[i];
        out[i] = 0;
    }
};
SLogInSettings LogInSettings;

// Connects the log-in hooks of the settings code to LogInSettings. StoredUserName returns a copy,
// while UserName and Password return pointers into the global's arrays, which show later changes.
// ResetOwners assigns a fresh value to the same global, so the hooks stay valid after it.
void FillLogInStore() {
    LogInStore.StoredUserName = [] { return std::u16string(LogInSettings.m_szUserName); };
    LogInStore.SetStoredUserName = [](const char16_t* name) { LogInSettings.SetUserName(name); };
    LogInStore.UserName = []() -> const char16_t* { return LogInSettings.m_szUserName; };
    LogInStore.Password = []() -> const char16_t* { return LogInSettings.m_szPassword; };
    LogInStore.SetPassword = [](const char16_t* password) { LogInSettings.SetPassword(password); };
}

void RecordReport(const char* category, const std::string& text, int32_t, bool) {
    s_Reports.push_back({category, text});
}

// UTF-16LE bytes led by the mark FF FE (or the given leading bytes).
std::string Utf16(const std::u16string& text, const std::string& mark = "\xFF\xFE") {
    std::string bytes = mark;
    for (char16_t c : text) {
        // Low byte first: U+0141 becomes 41 01. An empty mark gives bare text, for a search in the
        // middle of a file's bytes or for a file without its mark.
        bytes += (char)(c & 0xFF);
        bytes += (char)(c >> 8);
    }
    return bytes;
}

// For ASCII alone: each char becomes one code unit as it is, with no UTF-8 decoding.
std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// Makes EXPECT_EQ compare the characters rather than the pointers, and lets a null pointer show up
// as a mismatch instead of being dereferenced.
std::u16string Str(const char16_t* s) { return s ? std::u16string(s) : u"<null>"; }

template <int N>
void CopyWideForTest(char16_t (&out)[N], const char16_t* text) {
    // N comes from the array itself, so a text that is too long is cut to N - 1 characters and
    // still gets its closing zero. The text must not be null.
    int i = 0;
    for (; text[i] && i < N - 1; ++i) out[i] = text[i];
    out[i] = 0;
}

mode_t ModeOf(const fs::path& path) {
    struct stat st;
    // Keeps the permission bits without the file type. A file that cannot be looked up gives all
    // ones, which equals none of the expected modes, so the comparison fails.
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : (mode_t)-1;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QvConfig.SetDefaults();
        QvConfig.DebugOutput = true;
        // A listing remembered from an earlier test would not show this test's files.
        Platform::ForgetDirectoryListings();
        // The observer captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        Platform::SetMessageBoxObserver(
            [this](const Platform::MessageBoxRecord& r) { m_Messages.push_back(r.strText); });
        s_Reports.clear();
        SetFsEventReporter(&RecordReport);
        ResetOwners();
        FillLogInStore();
        m_DataHome = m_Dir / "data";
        // The writers do not create this folder themselves: with it removed, WritePlayerFile and
        // WriteLoginFile fail.
        fs::create_directories(m_DataHome / "Zentro");
        ::setenv("XDG_DATA_HOME", m_DataHome.c_str(), 1);
    }
    void TearDown() override {
        SetFsEventReporter(nullptr);
        Platform::SetMessageBoxObserver({});
    }

    // Puts the owners back to their defaults, in the middle of a test as well as before it. Files
    // on disk, QvConfig, s_Reports and m_Messages stay as they are, and so does LogInStore, whose
    // hooks then read the fresh LogInSettings. Hooks kept inside an owner, such as
    // pfnSetWidgetSoundVolume, are reset with it and must be installed again.
    static void ResetOwners() {
        ApplicationSettings = SApplicationSettings();
        AutoPatcherSettings = SAutoPatcherSettings();
        MatchDebugSettings = SMatchDebugSettings();
        MatchSettings = SMatchSettings();
        UserInterfaceSettings = SUserInterfaceSettings();
        LogInSettings = SLogInSettings();
        KeyBindings.Reset();
        ChatTextSettings = SChatTextSettings();
        ShoulderCameraSettings = SShoulderCameraSettings();
        AdManagerSettings = SAdManagerSettings();
        LanguageBarSettings = SLanguageBarSettings();
        ErrorReporterSettings = SErrorReporterSettings();
        ServiceSettings.ResetDefaults();
        FsSystem = CFsSystem();
        FormationTypes.ResetFormationTypes();
        // Without this, a player file failure in one test would count as already reported in the
        // next, and the test that expects exactly one report would depend on the test order.
        Settings::ResetPlayerFileFailureReport();
    }

    fs::path AppData() const { return m_DataHome / "Zentro"; }

    std::string DebugOutput() const { return TestSupport::ReadFileBytes(m_Dir / "DebugOutput.txt"); }

    TestSupport::ScratchDir m_Dir;
    fs::path m_DataHome;
    std::vector<std::string> m_Messages;
};

// ------------------------------------------------------------ golden files

TEST_F(SettingsTest, WritingTheDefaultsGivesTheGoldenFiles) {
    struct Case {
        const char* szGolden;
        std::function<bool()> write;
        std::function<fs::path(const fs::path& scratch, const fs::path& appData)> written;
        mode_t mode; // 0: not checked
    };
    const Case cases[] = {
        {"Game.set", Settings::WriteGameFile, [](const fs::path& s, const fs::path&) { return s / "Game.set"; }, 0},
        {"Login.set", Settings::WriteLoginFile, [](const fs::path&, const fs::path& a) { return a / "Login.set"; },
         0600},
        {"Player.set",
         [] {
             // The loop has just reset the owners, and the player file takes its name from this
             // user: alice_Player.set.
             LogInSettings.SetUserName(u"alice");
             return Settings::WritePlayerFile();
         },
         [](const fs::path&, const fs::path& a) { return a / "alice_Player.set"; }, 0},
    };
    // The comparison is byte for byte, so a changed default, key order or line end in a writer
    // needs its golden file changed as well.
    const fs::path golden = TestSupport::SourceRoot() / "Tests/Application/Settings/Files/Golden";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szGolden);
        ResetOwners();
        ASSERT_TRUE(c.write());
        fs::path written = c.written(m_Dir.Path(), AppData());
        std::string expected = TestSupport::ReadFileBytes(golden / c.szGolden);
        // An empty golden text would equal an empty written file, so it fails here first.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(TestSupport::ReadFileBytes(written), expected);
        if (c.mode) {
            EXPECT_EQ(ModeOf(written), c.mode);
        }
    }
    // Nothing half-written is left beside them.
    for (const fs::path& dir : {m_Dir.Path(), AppData()})
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(SettingsTest, WrittenFilesReadBackToTheSameValues) {
    // Several values probe a range on their way through text: 55001 does not fit a signed 16-bit
    // number, 200 does not fit a signed byte, and the phrase holds characters outside ASCII. The
    // floats 1.25 and 12.5 are exact in binary, so they can be compared with EXPECT_EQ afterwards.
    FsSystem.SetMasterServerHostName("master.example.org");
    std::strcpy(AutoPatcherSettings.m_szHostName, "patch.example.org");
    FsSystem.MasterServerPort = 7000;
    FsSystem.NetworkGamePort = 55001;
    FormationTypes.SetAwayTeamFormationType(3);
    MatchDebugSettings.m_fTestPitchScaleFactor = 1.25f;
    MatchDebugSettings.m_ucPauseAction = 200;
    LogInSettings.SetUserName(u"bob");
    FsSystem.CrowdVolumeType = 3;
    KeyBindings.m_aucMouseButtons[CKeyBindings::eControl_Sprint] = 4;
    CopyWideForTest(ChatTextSettings.m_aPhrases[11].szText, u"Pass it, Gr\u00fc\u00df!");
    ChatTextSettings.m_aPhrases[11].bIsTeamChatOnly = true;
    ShoulderCameraSettings.m_fOffBallViewHeight = 12.5f;
    CopyWideForTest(ApplicationSettings.m_szPracticeGamePassword, u"Room key 42");
    ASSERT_TRUE(Settings::WriteGameFile());
    ASSERT_TRUE(Settings::WritePlayerFile());

    ResetOwners();
    // The reset emptied the user name, and without it ReadPlayerFile would not look for
    // bob_Player.set.
    LogInSettings.SetUserName(u"bob");
    ASSERT_TRUE(Settings::ReadGameFile());
    ASSERT_TRUE(Settings::ReadPlayerFile());
    EXPECT_STREQ(FsSystem.MasterServerHostName, "master.example.org");
    EXPECT_STREQ(AutoPatcherSettings.m_szHostName, "patch.example.org");
    EXPECT_EQ(FsSystem.MasterServerPort, 7000);
    EXPECT_EQ(FsSystem.NetworkGamePort, 55001);
    EXPECT_EQ(FormationTypes.AwayTeamFormationType(), 3);
    EXPECT_EQ(MatchDebugSettings.m_fTestPitchScaleFactor, 1.25f);
    EXPECT_EQ(MatchDebugSettings.m_ucPauseAction, 200);
    EXPECT_EQ(FsSystem.CrowdVolumeType, 3);
    EXPECT_EQ(KeyBindings.m_aucMouseButtons[CKeyBindings::eControl_Sprint], 4);
    EXPECT_EQ(Str(ChatTextSettings.m_aPhrases[11].szText), u"Pass it, Gr\u00fc\u00df!");
    EXPECT_TRUE(ChatTextSettings.m_aPhrases[11].bIsTeamChatOnly);
    EXPECT_EQ(ShoulderCameraSettings.m_fOffBallViewHeight, 12.5f);
    EXPECT_EQ(Str(ApplicationSettings.m_szPracticeGamePassword), u"Room key 42");
    // The readers log what they cannot parse as "Bad value" or "Bad string", so this shows that
    // they accept what the writers produce.
    EXPECT_EQ(DebugOutput().find("Bad"), std::string::npos) << DebugOutput();
}

// -------------------------------------------------------------- edge cases

struct SReadCase {
    const char* szName;
    const char* szFile; // "Game.set", "Local.set" or "Player.set"
    std::string strBytes;
    bool bRead; // what the reader answers
    // Runs after the owners are reset and before the read, to plant an old value or install a
    // hook. It may be left empty; check may not, as the loop calls it without testing it.
    std::function<void()> prepare;
    std::function<void()> check;
    const char* szOutputLine; // expected on the debug output, or null
};

// Every binding of the twelve controls, rebound away from the defaults, and
// the sensitivities come back from "Player.set" as they went in.
TEST_F(SettingsTest, RebindingAndThePlayerFileKeepEveryBinding) {
    LogInSettings.SetUserName(u"dave");
    CKeyBindings& k = KeyBindings;
    k.BindKey(CKeyBindings::eControl_MoveForward, 0xC8); // Up arrow
    k.BindKey(CKeyBindings::eControl_Sprint, 0x11); // W, taken from MoveForward's default
    k.BindKey(CKeyBindings::eControl_Action1, 0x1D);
    k.BindMouseButton(CKeyBindings::eControl_Action1, 1); // right, taken from Action2
    k.BindMouseButton(CKeyBindings::eControl_RequestPass, 4);
    k.m_iHorizMouseSensitivity = 7;
    k.m_iVertMouseSensitivity = 93;
    k.m_bIsMouseWheelCameraZoomEnabled = true;
    // A copy is needed: k refers to the global itself, which Reset and ReadPlayerFile change.
    const CKeyBindings before = k;
    ASSERT_TRUE(Settings::WritePlayerFile());
    KeyBindings.Reset();
    ASSERT_TRUE(Settings::ReadPlayerFile());
    for (int c = 0; c < CKeyBindings::eControl_Count; ++c) {
        EXPECT_EQ(k.m_aucKeys[c], before.m_aucKeys[c]) << CKeyBindings::ControlName(c);
        EXPECT_EQ(k.m_aucMouseButtons[c], before.m_aucMouseButtons[c]) << CKeyBindings::ControlName(c);
    }
    // The loop above compares with a copy and would pass even if rebinding did nothing, so the
    // bindings themselves are checked too. Action2 has no button left because BindMouseButton gave
    // it to Action1.
    EXPECT_EQ(k.Key(CKeyBindings::eControl_Sprint), 0x11);
    EXPECT_EQ(k.Key(CKeyBindings::eControl_MoveForward), 0xC8);
    EXPECT_EQ(k.MouseButton(CKeyBindings::eControl_Action2), CKeyBindings::c_ucNone);
    EXPECT_EQ(k.m_iHorizMouseSensitivity, 7);
    EXPECT_EQ(k.m_iVertMouseSensitivity, 93);
    EXPECT_TRUE(k.m_bIsMouseWheelCameraZoomEnabled);
    // A mouse button the file sets outside the mouse's eight counts as none:
    // the control falls back to its key.
    const fs::path file = AppData() / "dave_Player.set";
    std::string bytes = TestSupport::ReadFileBytes(file);
    // Neither text carries a mark, as both stand in the middle of the file. They are equally long,
    // so the rest of the file keeps its place.
    const std::string from = Utf16(u"RequestPassMouseButton 4", ""), to = Utf16(u"RequestPassMouseButton 9", "");
    const size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, from.size(), to);
    TestSupport::WriteFileBytes(file, bytes);
    ASSERT_TRUE(Settings::ReadPlayerFile());
    // The raw array keeps the 9 from the file; MouseButton is what turns it into c_ucNone.
    EXPECT_EQ(k.m_aucMouseButtons[CKeyBindings::eControl_RequestPass], 9);
    EXPECT_EQ(k.MouseButton(CKeyBindings::eControl_RequestPass), CKeyBindings::c_ucNone);
    // The input holds down one key and no mouse button. The button array has eight entries, so 9
    // must not be used as an index into it, and the control can count as down only through its
    // key.
    uint8_t keys[256] = {}, buttons[8] = {};
    keys[0x12] = 0x80; // E
    SControlInput input;
    input.pKeys = keys;
    input.pButtons = buttons;
    EXPECT_TRUE(k.IsControlDown(CKeyBindings::eControl_RequestPass, input));
}

TEST_F(SettingsTest, ReadersTakeTheFilesAsShipped) {
    // Host names keep 63 characters, so 70 runs past the end; 17 languages are one more than the
    // list holds.
    const std::u16string longHost = Wide(std::string(70, 'h'));
    std::u16string seventeenLanguages;
    for (int i = 0; i < 17; ++i) seventeenLanguages += u"AvailableLanguage \"L" + Wide(std::to_string(i)) + u"\"\r\n";
    // The port stands on the same line as the overlong host, so it must vanish with the rest of
    // that line and not be read as a key of its own.
    const std::u16string hugeValue = u"AutoPatcherHostName " + Wide(std::string(600, 'x')) + u" MasterServerPort 9\n";

    // The readers answer true once the mark is accepted, even when values in the file are bad; a
    // wrong or absent mark gives false with nothing logged. A number that cannot be parsed
    // replaces the old value by 0 rather than keeping it, which is why those cases plant 1234 or
    // 3.0 first.
    const SReadCase cases[] = {
        {"no byte-order mark: not read at all",
         "Game.set",
         Utf16(u"MasterServerPort 7000\n", ""),
         false,
         {},
         [] { EXPECT_EQ(FsSystem.MasterServerPort, 0); },
         nullptr},
        {"big-endian mark: not read",
         "Game.set",
         Utf16(u"MasterServerPort 7000\n", "\xFE\xFF"),
         false,
         {},
         [] { EXPECT_EQ(FsSystem.MasterServerPort, 0); },
         nullptr},
        {"section and comment lines are skipped",
         "Game.set",
         Utf16(u"[NETWORK OPTIONS]\r\n* MasterServerPort 1\r\nMasterServerPort 7000\r\n"),
         true,
         {},
         [] { EXPECT_EQ(FsSystem.MasterServerPort, 7000); },
         nullptr},
        {"a bad int is logged and read as 0", "Game.set", Utf16(u"MasterServerPort abc\n"), true,
         [] { FsSystem.MasterServerPort = 1234; }, [] { EXPECT_EQ(FsSystem.MasterServerPort, 0); },
         "[Settings] (ReadInt) Bad value ' abc'"},
        {"LF and CR LF line ends, blanks and tabs between key and value",
         "Game.set",
         Utf16(u"ChatServerPort\t\t7001\nSTUNServerPort   7002\r\nGameServerPort 7003"),
         true,
         {},
         [] {
             EXPECT_EQ(FsSystem.ChatServerPort, 7001);
             EXPECT_EQ(FsSystem.STUNServerPort, 7002);
             EXPECT_EQ(FsSystem.GameServerPort, 7003); // last line without a line end
         },
         nullptr},
        {"a repeated key: the last line wins; unknown keys are ignored",
         "Game.set",
         Utf16(u"SessionServerTCPPort 1\nNoSuchKey 5\nSessionServerTCPPort 2\n"),
         true,
         {},
         [] { EXPECT_EQ(FsSystem.SessionServerTCPPort, 2); },
         nullptr},
        {"a port keeps the low 16 bits, a key code the low 8",
         "Game.set",
         Utf16(u"NetworkGamePort 70000\nPauseAction 300\n"),
         true,
         {},
         [] {
             // 70000 is 65536 + 4464, so the port becomes 4464; 300 is 256 + 44, so the key code
             // becomes 44. Neither counts as a bad value, and nothing is logged.
             EXPECT_EQ(FsSystem.NetworkGamePort, 70000 & 0xFFFF);
             EXPECT_EQ(MatchDebugSettings.m_ucPauseAction, 300 & 0xFF);
         },
         nullptr},
        {"bools are ints, non-zero true; floats in the C locale",
         "Game.set",
         Utf16(u"ReplayIntegrityIsEnabled 2\nDebugIsEnabled 0\nTestPitchScaleFactor 1.5\n"),
         true,
         {},
         [] {
             EXPECT_TRUE(MatchSettings.m_bReplayIntegrityIsEnabled);
             EXPECT_FALSE(MatchDebugSettings.m_bDebugIsEnabled);
             EXPECT_EQ(MatchDebugSettings.m_fTestPitchScaleFactor, 1.5f);
         },
         nullptr},
        {"a bad float is logged and read as 0.0", "Game.set", Utf16(u"TestPitchScaleFactor wide\n"), true,
         [] { MatchDebugSettings.m_fTestPitchScaleFactor = 3.0f; },
         [] { EXPECT_EQ(MatchDebugSettings.m_fTestPitchScaleFactor, 0.0f); },
         "[Settings] (ReadFloat) Bad value ' wide'"},
        {"a 70-character host keeps its first 63",
         "Game.set",
         Utf16(u"MasterServerHostName " + longHost + u"\n"),
         true,
         {},
         [] { EXPECT_EQ(std::string(FsSystem.MasterServerHostName), std::string(63, 'h')); },
         nullptr},
        {"a host is the first token of the value",
         "Game.set",
         Utf16(u"ChatServerHostName  chat.example.org  x\n"),
         true,
         {},
         [] { EXPECT_STREQ(FsSystem.ChatServerHostName, "chat.example.org"); },
         nullptr},
        {"an empty host is logged and stored empty", "Game.set", Utf16(u"AutoPatcherHostName \n"), true,
         [] { std::strcpy(AutoPatcherSettings.m_szHostName, "patch"); },
         [] { EXPECT_STREQ(AutoPatcherSettings.m_szHostName, ""); }, "[Settings] (ReadString) Bad string ' '"},
        {"UserInterfaceIsEnabled 0 leaves the user interface enabled",
         "Game.set",
         Utf16(u"UserInterfaceIsEnabled 0\n"),
         true,
         {},
         [] {
             // The reader ignores the 0 and the writer puts 1 back, so a 0 in the file does not
             // outlive the next write.
             EXPECT_TRUE(UserInterfaceSettings.m_bUserInterfaceIsEnabled);
             ASSERT_TRUE(Settings::WriteGameFile());
             std::string bytes = TestSupport::ReadFileBytes("Game.set");
             EXPECT_NE(bytes.find(Utf16(u"UserInterfaceIsEnabled 1\n", "")), std::string::npos);
         },
         nullptr},
        {"a formation type outside the table keeps the team's type",
         "Game.set",
         Utf16(u"HomeTeamFormationType 2\nAwayTeamFormationType 99\n"),
         true,
         {},
         [] {
             // Each team is judged by itself: 2 is taken for the home team, while 99 leaves the
             // away team at the 0 it had after the reset.
             EXPECT_EQ(FormationTypes.HomeTeamFormationType(), 2);
             EXPECT_EQ(FormationTypes.AwayTeamFormationType(), 0);
         },
         nullptr},
        {"a value past 511 characters loses the rest of its line, not the next line",
         "Game.set",
         Utf16(hugeValue + u"ChatServerPort 5\n"),
         true,
         {},
         [] {
             EXPECT_EQ(FsSystem.MasterServerPort, 0);
             EXPECT_EQ(FsSystem.ChatServerPort, 5);
         },
         nullptr},
        {"a key past 511 characters is skipped",
         "Game.set",
         Utf16(Wide(std::string(600, 'K')) + u" 1\nChatServerPort 6\n"),
         true,
         {},
         [] { EXPECT_EQ(FsSystem.ChatServerPort, 6); },
         nullptr},
        {"a key alone on the last line, and an odd last byte",
         "Game.set",
         Utf16(u"ChatServerPort 8\nMasterServerPort") + "\x37",
         true,
         {},
         [] {
             // The file ends in the middle of a code unit. The last key has no value and its port
             // is 0, but unlike "abc" this is not logged as bad.
             EXPECT_EQ(FsSystem.ChatServerPort, 8);
             EXPECT_EQ(FsSystem.MasterServerPort, 0);
         },
         nullptr},
        {"quoted values keep their blanks; an unknown DistributorTexture is ignored",
         "Local.set",
         Utf16(u"[DISTRIBUTION]\r\nDistributorName \"Big Games Ltd\"\r\nDistributorTexture \"dist.dds\"\r\n"
               u"WindowIcon \"Game\u0141.ico\"\r\nServerStatusMessageHost \"status.example.org\"\r\n"),
         true,
         {},
         [] {
             // Blanks between quotes belong to the value, whereas an unquoted host in Game.set
             // ends at the first blank.
             EXPECT_EQ(Str(AdManagerSettings.m_szDistributorName), u"Big Games Ltd");
             EXPECT_STREQ(ApplicationSettings.m_szIconFile, "GameA.ico"); // low byte of U+0141
             EXPECT_EQ(ErrorReporterSettings.m_strServerStatusMessageHost, "status.example.org");
         },
         nullptr},
        {"an unclosed quote takes the rest of the line, line end included, cut to 63",
         "Local.set",
         Utf16(u"WindowName \"Zentro Beta\r\n"),
         true,
         {},
         [] { EXPECT_EQ(Str(ApplicationSettings.m_szWindowName), u"Zentro Beta\r\n"); },
         nullptr},
        {"an unclosed long quote is cut to 63 characters",
         "Local.set",
         Utf16(u"WindowName \"" + Wide(std::string(80, 'w')) + u"\n"),
         true,
         {},
         [] { EXPECT_EQ(Str(ApplicationSettings.m_szWindowName), Wide(std::string(63, 'w'))); },
         nullptr},
        {"no opening quote gives an empty text",
         "Local.set",
         Utf16(u"WindowName Zentro\n"),
         true,
         {},
         [] { EXPECT_EQ(Str(ApplicationSettings.m_szWindowName), u""); },
         nullptr},
        {"the language list is emptied first and holds 16", "Local.set", Utf16(seventeenLanguages), true,
         [] { LanguageBarSettings.Append("Old"); },
         [] {
             // "Old" is gone, so the list is emptied and not appended to. Of the 17 languages L0
             // to L16, the last finds no room and is dropped without a log line.
             ASSERT_EQ(LanguageBarSettings.m_iNumLanguages, 16);
             EXPECT_STREQ(LanguageBarSettings.m_aszLanguages[0], "L0");
             EXPECT_STREQ(LanguageBarSettings.m_aszLanguages[15], "L15");
         },
         nullptr},
        {"QuickChatPhraseText03 sets phrase 3; index 12 and Foo07 change nothing",
         "Player.set",
         Utf16(u"QuickChatPhraseText03 \"Nice one\"\nIsQuickChatTeamChatOnly03 1\nQuickChatPhraseText12 \"x\"\n"
               u"Foo07 \"y\"\nQuickChatPhraseTextXY \"z\"\n"),
         true,
         {},
         [] {
             EXPECT_EQ(Str(ChatTextSettings.m_aPhrases[3].szText), u"Nice one");
             EXPECT_TRUE(ChatTextSettings.m_aPhrases[3].bIsTeamChatOnly);
             // The other phrases are checked as well, since an index wrongly taken from 12, Foo07
             // or XY could land on one of them.
             for (int i = 0; i < SChatTextSettings::c_iNumPhrases; ++i) {
                 if (i == 3) continue;
                 EXPECT_EQ(Str(ChatTextSettings.m_aPhrases[i].szText), u"<None>") << i;
                 EXPECT_FALSE(ChatTextSettings.m_aPhrases[i].bIsTeamChatOnly) << i;
             }
         },
         nullptr},
        {"a phrase keeps 31 characters",
         "Player.set",
         Utf16(u"QuickChatPhraseText00 \"" + Wide(std::string(40, 'p')) + u"\"\n"),
         true,
         {},
         [] { EXPECT_EQ(Str(ChatTextSettings.m_aPhrases[0].szText), Wide(std::string(31, 'p'))); },
         nullptr},
        {"reading UIVolumeType sets the widgets' volume at once", "Player.set", Utf16(u"UIVolumeType 2\n"), true,
         [] {
             // Installed here and not before the loop, because ResetOwners clears the hook at the
             // start of each case. It borrows s_Reports as its record.
             UserInterfaceSettings.pfnSetWidgetSoundVolume = [](int32_t attenuation) {
                 s_Reports.push_back({"widget volume", std::to_string(attenuation)});
             };
         },
         [] {
             EXPECT_EQ(FsSystem.UIVolumeType, 2);
             // Exactly one call, made by the read itself; type 2 reaches the widgets as -1000.
             ASSERT_EQ(s_Reports.size(), 1u);
             EXPECT_EQ(s_Reports[0].strText, "-1000");
         },
         nullptr},
    };

    for (const SReadCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The cases share the globals, the file names and the debug output, so each one first
        // clears what the case before left behind.
        ResetOwners();
        s_Reports.clear();
        std::remove("DebugOutput.txt");
        LogInSettings.SetUserName(u"carol");
        // The player file lies in the data folder under the user's name; the other two are opened
        // by their relative names.
        std::string path = std::string(c.szFile) == "Player.set" ? (AppData() / "carol_Player.set").string() : c.szFile;
        TestSupport::WriteFileBytes(path, c.strBytes);
        if (c.prepare) c.prepare();
        bool read = std::string(c.szFile) == "Game.set"    ? Settings::ReadGameFile()
                    : std::string(c.szFile) == "Local.set" ? Settings::ReadLocalFile()
                                                           : Settings::ReadPlayerFile();
        EXPECT_EQ(read, c.bRead);
        c.check();
        std::string output = DebugOutput();
        if (c.szOutputLine) {
            EXPECT_NE(output.find(c.szOutputLine), std::string::npos) << output;
        } else {
            // A case without an expected line allows no line from the settings code at all, so a
            // value that is cut or ignored must also stay unlogged.
            EXPECT_EQ(output.find("[Settings]"), std::string::npos) << output;
        }
    }
}

TEST_F(SettingsTest, MissingFilesLeaveTheirValuesAndSayWhichFile) {
    FsSystem.MasterServerPort = 99;
    // There is no file for this language yet, so the read fails, and its message names the path
    // built from this setting.
    std::strcpy(QvConfig.LocalLanguage, "Klingon");
    // sizeof counts the closing zero too, so the copied address is a complete string.
    std::memcpy(ApplicationSettings.m_aszWebAddresses[SApplicationSettings::eWebAddress_Forums], u"http://f/",
                sizeof(u"http://f/"));
    EXPECT_FALSE(Settings::ReadGameFile());
    EXPECT_FALSE(Settings::ReadLanguageFile());
    EXPECT_FALSE(Settings::ReadLoginFile());
    // A file that cannot be opened must not have touched the values planted above.
    EXPECT_EQ(FsSystem.MasterServerPort, 99);
    EXPECT_EQ(Str(ApplicationSettings.m_aszWebAddresses[SApplicationSettings::eWebAddress_Forums]), u"http://f/");
    std::string output = DebugOutput();
    EXPECT_NE(output.find("[Settings] (ReadGameFile) File 'Game.set' could not be opened!"), std::string::npos);
    EXPECT_NE(output.find("[Settings] (ReadLanguageFile) File 'Settings/Klingon.set' could not be opened!"),
              std::string::npos);
    EXPECT_NE(output.find("[Settings] (ReadLoginFile) File 'Login.set' could not be opened!"), std::string::npos);

    // An opened language file empties all nine addresses before reading its own.
    fs::create_directories("Settings");
    // Written in lower case while the setting says Klingon: the lookup has to find the file
    // without regard to case.
    TestSupport::WriteFileBytes("Settings/klingon.set", Utf16(u"[FORUMS]\nDownloadURL \"https://dl.example.org/\"\n"));
    // The failed read above may have left a listing from before this file existed, which would
    // hide it.
    Platform::ForgetDirectoryListings();
    EXPECT_TRUE(Settings::ReadLanguageFile());
    EXPECT_EQ(Str(ApplicationSettings.m_aszWebAddresses[SApplicationSettings::eWebAddress_Forums]), u"");
    EXPECT_EQ(Str(ApplicationSettings.m_aszWebAddresses[SApplicationSettings::eWebAddress_Download]),
              u"https://dl.example.org/");
}

// ----------------------------------------------------------------- log-in

TEST_F(SettingsTest, RememberedPasswordIsSealedAndPrivate) {
    LogInSettings.SetUserName(u"dave");
    LogInSettings.SetPassword(u"s3cretPa55");
    ASSERT_TRUE(Settings::WriteLoginFile());
    const std::string bytes = TestSupport::ReadFileBytes(AppData() / "Login.set");
    // Searched in both encodings: the file is UTF-16, but the plain password must not stand in it
    // as single bytes either. The user name is not sealed and can be read.
    EXPECT_EQ(bytes.find(Utf16(u"s3cret", "")), std::string::npos);
    EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
    EXPECT_NE(bytes.find(Utf16(u"UserName \"dave\"\n", "")), std::string::npos);
    EXPECT_EQ(ModeOf(AppData() / "Login.set"), 0600u);
    // The key has a file of its own, apart from the sealed value it opens, and needs the same
    // private mode.
    EXPECT_EQ(ModeOf(AppData() / "Login.key"), 0600u);

    // Empties the name and the password in memory, so the ones compared below have to come from
    // the file and its key.
    LogInSettings = SLogInSettings();
    ASSERT_TRUE(Settings::ReadLoginFile());
    EXPECT_EQ(Str(LogInSettings.m_szUserName), u"dave");
    EXPECT_EQ(Str(LogInSettings.m_szPassword), u"s3cretPa55");

    // A sealed value that was tampered with, or a key others could read, is
    // no password.
    struct Case {
        const char* szName;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"one digit changed",
         [&] {
             std::string spoilt = bytes;
             // Password with its blank and quote is 10 characters, so 20 characters on is the 11th
             // of the sealed text; times 2, because each takes two bytes. Swapping to '1' or '0'
             // is sure to change the character there.
             size_t at = spoilt.find(Utf16(u"Password \"", "")) + 20 * 2;
             spoilt[at] = spoilt[at] == '0' ? '1' : '0';
             TestSupport::WriteFileBytes(AppData() / "Login.set", spoilt);
         }},
        {"plain text in the file",
         [&] { TestSupport::WriteFileBytes(AppData() / "Login.set", Utf16(u"[LOGIN]\nPassword \"s3cretPa55\"\n")); }},
        {"key readable by others", [&] { ::chmod((AppData() / "Login.key").c_str(), 0644); }},
        {"key missing", [&] { fs::remove(AppData() / "Login.key"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Login.set is restored for each case but the key file is not, so the two cases that spoil
        // the key have to come last.
        TestSupport::WriteFileBytes(AppData() / "Login.set", bytes);
        c.spoil();
        // A password left in memory shows that the reader empties it rather than leaving it alone.
        // The read still answers true: a password that cannot be opened is no failure of the file.
        LogInSettings.SetPassword(u"before");
        ASSERT_TRUE(Settings::ReadLoginFile());
        EXPECT_EQ(Str(LogInSettings.m_szPassword), u"");
    }
}

TEST_F(SettingsTest, PasswordIsNotWrittenUnlessRemembered) {
    LogInSettings.SetPassword(u"hunter2");
    UserInterfaceSettings.m_bRememberPassword = false;
    ASSERT_TRUE(Settings::WriteLoginFile());
    const std::string bytes = TestSupport::ReadFileBytes(AppData() / "Login.set");
    // The key is still written, with an empty value, so the password in memory leaves no trace in
    // the file.
    EXPECT_NE(bytes.find(Utf16(u"Password \"\"\nRememberPassword 0\n", "")), std::string::npos);

    // Flipped so that the false below has to come from the file's RememberPassword 0. The password
    // in memory is still hunter2 here, and reading the empty value clears it.
    UserInterfaceSettings.m_bRememberPassword = true;
    ASSERT_TRUE(Settings::ReadLoginFile());
    EXPECT_FALSE(UserInterfaceSettings.m_bRememberPassword);
    EXPECT_EQ(Str(LogInSettings.m_szPassword), u"");
}

TEST_F(SettingsTest, LoginFileOfOneUserGivesAnotherNoPassword) {
    // Giving files to another user and becoming that user both need root.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to switch users";
    const uid_t other = 65534;
    LogInSettings.SetUserName(u"erin");
    LogInSettings.SetPassword(u"topsecret");
    ASSERT_TRUE(Settings::WriteLoginFile());

    // The other user's own data folder, holding a copy of this user's file.
    char pattern[] = "/tmp/zentro-other-XXXXXX";
    // mkdtemp fills in the XXXXXX, so it needs a writable array. The folder lies outside m_Dir and
    // is removed by hand at the end.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path otherHome = pattern;
    fs::create_directories(otherHome / "data/Zentro");
    // Login.key is not copied along, so the sealed password in the copy has nothing to open it.
    fs::copy_file(AppData() / "Login.set", otherHome / "data/Zentro/Login.set");
    for (const fs::path& p :
         {otherHome, otherHome / "data", otherHome / "data/Zentro", otherHome / "data/Zentro/Login.set"})
        ASSERT_EQ(::chown(p.c_str(), other, other), 0);

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit status and leaves by _exit, so it does not run the
    // fixture's destructors or the rest of the test program a second time.
    if (child == 0) {
        // One bit for each failed check: 5 would mean that the read failed (1) and that the
        // password was not emptied (4).
        int code = 0;
        // The group goes first: once the user is changed, the process no longer has the right to
        // change its group.
        if (::setresgid(other, other, other) != 0 || ::setresuid(other, other, other) != 0) ::_exit(10);
        ::setenv("HOME", otherHome.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (otherHome / "data").c_str(), 1);
        QvConfig.DebugOutput = false;
        // fork copied the parent's globals, with the name erin and the real password in them, so
        // they are cleared before the read can prove anything.
        LogInSettings = SLogInSettings();
        LogInSettings.SetPassword(u"unchanged");
        // The read has to succeed and give the name, which is plain in the file, while the
        // password comes out empty.
        if (!Settings::ReadLoginFile()) code |= 1;
        if (std::u16string(LogInSettings.m_szUserName) != u"erin") code |= 2;
        if (LogInSettings.m_szPassword[0] != 0) code |= 4;
        // This user cannot read the first user's key either.
        if (::access((m_DataHome / "Zentro/Login.key").c_str(), R_OK) == 0) code |= 8;
        // Writing makes this user's own private key.
        LogInSettings.SetPassword(u"mine");
        // This home has no key yet, so writing has to make one; the parent checks its mode and its
        // owner below.
        if (!Settings::WriteLoginFile()) code |= 16;
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ModeOf(otherHome / "data/Zentro/Login.key"), 0600u);
    struct stat st;
    ASSERT_EQ(::stat((otherHome / "data/Zentro/Login.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, other);
    // And the first user's file still opens for the first user.
    ASSERT_TRUE(Settings::ReadLoginFile());
    // The parent still holds this password from the start of the test, but a read that could not
    // open the sealed text would have emptied it.
    EXPECT_EQ(Str(LogInSettings.m_szPassword), u"topsecret");
    // With an error code the cleanup does not throw when something cannot be removed.
    std::error_code ec;
    fs::remove_all(otherHome, ec);
}

// ----------------------------------------------------------------- player

TEST_F(SettingsTest, PlayerFileNameIsReducedToASafeName) {
    struct Case {
        const char16_t* szUser;
        const char* szFile;
    };
    // Slash, backslash and tab each become one underscore, and dots are replaced so that none
    // leads the name and no two stand side by side: ".." gives "_.", and with "_Player.set" behind
    // it "_._Player.set". Letters outside ASCII are kept and written as UTF-8, so U+00EB becomes
    // C3 AB.
    const Case cases[] = {
        {u"../../etc/x", "_._.__etc_x_Player.set"}, {u"a\\b/c", "a_b_c_Player.set"},        {u"..", "_._Player.set"},
        {u"tab\there", "tab_here_Player.set"},      {u"Zo\u00eb", "Zo\xc3\xab_Player.set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szFile);
        LogInSettings.SetUserName(c.szUser);
        std::string path;
        // GetPlayerFilePath and WritePlayerFile have to agree on the name, so both are checked
        // against the table.
        ASSERT_TRUE(Settings::GetPlayerFilePath(path));
        EXPECT_EQ(path, (AppData() / c.szFile).string());
        ASSERT_TRUE(Settings::WritePlayerFile());
        EXPECT_TRUE(fs::exists(AppData() / c.szFile));
    }
    // Nothing was written outside the application-data folder.
    for (const auto& entry : fs::recursive_directory_iterator(m_Dir.Path()))
        if (entry.is_regular_file() && entry.path().filename() != "DebugOutput.txt") {
            // Two steps up from data/Zentro is the scratch directory itself, so a name that kept
            // its ../../ would point to a place this walk covers.
            EXPECT_EQ(entry.path().parent_path(), AppData()) << entry.path();
        }
}

TEST_F(SettingsTest, PlayerFileFailureIsReportedOnceAndShownEveryTime) {
    // The writers need this folder, so from here on both they and the player file's reader fail.
    fs::remove_all(AppData());
    static int s_iDialogs = 0;
    // Static, so the hook can count without capturing anything; set to 0 again because a repeated
    // run in the same process would keep the old count.
    s_iDialogs = 0;
    UserInterfaceSettings.pfnQueueGeneralDialog = [](int32_t type) { s_iDialogs += type == 16; };
    LogInSettings.SetUserName(u"frank");
    EXPECT_FALSE(Settings::WritePlayerFile());
    EXPECT_FALSE(Settings::WritePlayerFile());
    EXPECT_EQ(s_iDialogs, 2);
    // The second failure asks for the dialog again but sends no second report. That memory
    // outlives a test, and SetUp clears it through ResetOwners.
    ASSERT_EQ(s_Reports.size(), 1u);
    EXPECT_EQ(s_Reports[0].strCategory, "Settings");
    EXPECT_EQ(s_Reports[0].strText, "WritePlayerFile failed!");

    EXPECT_FALSE(Settings::WriteLoginFile());
    EXPECT_FALSE(Settings::ReadPlayerFile());
}

TEST_F(SettingsTest, GameFileWriterLeavesTheFileWhenItCannotWrite) {
    // A folder where the file should be: nothing can be renamed over it.
    fs::create_directories("Game.set/inside");
    EXPECT_FALSE(Settings::WriteGameFile());
    // The folder and its content must still be there, so the writer may not make room by deleting
    // what it finds. The failure reaches the user as a message box, which the observer has
    // collected.
    EXPECT_TRUE(fs::is_directory("Game.set/inside"));
    ASSERT_FALSE(m_Messages.empty());
    EXPECT_NE(m_Messages.back().find("[Settings] (WriteGameFile) File 'Game.set' could not be opened!"),
              std::string::npos);
}

TEST_F(SettingsTest, WrittenTextsCannotStartLinesOfTheirOwn) {
    LogInSettings.SetUserName(u"gina");
    // Written as it is, the line end would split this text, and the second half would stand in the
    // file as a line with a key of its own. The host name below tries the same in Game.set, where
    // GameServerPort is a key the reader knows.
    CopyWideForTest(ChatTextSettings.m_aPhrases[0].szText, u"hi\nMasterServerPort 1");
    FsSystem.SetMasterServerHostName("evil\nGameServerPort 9");
    ASSERT_TRUE(Settings::WritePlayerFile());
    ASSERT_TRUE(Settings::WriteGameFile());
    ResetOwners();
    LogInSettings.SetUserName(u"gina");
    ASSERT_TRUE(Settings::ReadGameFile());
    ASSERT_TRUE(Settings::ReadPlayerFile());
    EXPECT_EQ(FsSystem.MasterServerPort, 0);
    EXPECT_EQ(FsSystem.GameServerPort, 0);
    // The line end was written as a blank, so the phrase comes back whole, on one line.
    EXPECT_EQ(Str(ChatTextSettings.m_aPhrases[0].szText), u"hi MasterServerPort 1");
}

// --------------------------------------------------------------- services

TEST_F(SettingsTest, ServiceHostsAndCredentialsHaveBuiltInDefaults) {
    // Neither file exists yet, so both readers answer false and the values are the ones
    // ResetDefaults set in SetUp.
    EXPECT_FALSE(Settings::ReadServicesFile());
    EXPECT_FALSE(Settings::ReadCredentialsFile());
    EXPECT_STREQ(ServiceSettings.m_szReportingServerHostName, "localhost");
    EXPECT_EQ(ServiceSettings.m_iReplayDatabasePort, 3306);
    EXPECT_STREQ(ServiceSettings.m_szReplayDatabaseName, "logging");
    EXPECT_STREQ(ServiceSettings.m_szReplayDatabaseUserName, "replay_upload");
    EXPECT_STREQ(ServiceSettings.m_szAdDatabaseName, "fsads");
    EXPECT_STREQ(ServiceSettings.m_szAdUpdaterUserName, "ad_updater");
    EXPECT_STREQ(ServiceSettings.m_szAdReporterUserName, "ad_reporter");
    EXPECT_STREQ(ServiceSettings.m_szPatchPublicKey, "");

    // The two files lie in different places: hosts and public keys in the working directory,
    // passwords in the user's data folder.
    TestSupport::WriteFileBytes(
        "Services.set",
        Utf16(u"[REPORTING]\nReportingServerHostName reports.example.org\n[NOTIFICATION]\n"
              u"NotifyServerHostName notify.example.org\n[REPLAY DATABASE]\nReplayDatabaseHostName db.example.org\n"
              u"ReplayDatabasePort 3307\n[PATCH]\nPatchPublicKey "
              u"00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff\n[SEALED LINKS]\n"
              u"MasterServerPublicKey 706ec6b2d3f2a03ad74f0957c332cee9cee56f56ac76c8421a8b5dd0d2161f73\n"));
    const fs::path credentials = AppData() / "Credentials.set";
    TestSupport::WriteFileBytes(credentials, Utf16(u"[REPLAY DATABASE]\nReplayDatabasePassword \"p w\u00e9\"\n"
                                                   u"[ADVERTISING DATABASE]\nAdUpdaterUserName \"ads\"\n"
                                                   u"AdUpdaterPassword \"" +
                                                   Wide(std::string(200, 'q')) +
                                                   u"\"\n"
                                                   u"AdReporterPassword \"r\u00e9p\"\n"));
    ::chmod(credentials.c_str(), 0644);
    // The failed reads above may have left listings in which neither file appears.
    Platform::ForgetDirectoryListings();
    ASSERT_TRUE(Settings::ReadServicesFile());
    ASSERT_TRUE(Settings::ReadCredentialsFile());
    EXPECT_STREQ(ServiceSettings.m_szReportingServerHostName, "reports.example.org");
    EXPECT_STREQ(ServiceSettings.m_szNotifyServerHostName, "notify.example.org");
    EXPECT_STREQ(ServiceSettings.m_szReplayDatabaseHostName, "db.example.org");
    EXPECT_EQ(ServiceSettings.m_iReplayDatabasePort, 3307);
    EXPECT_STREQ(ServiceSettings.m_szPatchPublicKey,
                 "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
    EXPECT_STREQ(ServiceSettings.m_szMasterServerPublicKey,
                 "706ec6b2d3f2a03ad74f0957c332cee9cee56f56ac76c8421a8b5dd0d2161f73");
    // A key that the file does not name keeps its default; the same holds for the user names
    // replay_upload and ad_reporter below.
    EXPECT_STREQ(ServiceSettings.m_szChatServerPublicKey, "");
    // Credentials are held as UTF-8: U+00E9 in the file becomes the two bytes C3 A9.
    EXPECT_STREQ(ServiceSettings.m_szReplayDatabasePassword, "p w\xc3\xa9");
    EXPECT_STREQ(ServiceSettings.m_szReplayDatabaseUserName, "replay_upload");
    EXPECT_STREQ(ServiceSettings.m_szAdUpdaterUserName, "ads");
    // The file gives 200 characters and the field keeps the first 127, without failing the read.
    EXPECT_EQ(std::string(ServiceSettings.m_szAdUpdaterPassword), std::string(127, 'q'));
    EXPECT_STREQ(ServiceSettings.m_szAdReporterUserName, "ad_reporter");
    EXPECT_STREQ(ServiceSettings.m_szAdReporterPassword, "r\xc3\xa9p");
    // Made private on first read; and never named on the debug output.
    EXPECT_EQ(ModeOf(credentials), 0600u);
    // These look for pieces of the three passwords, so a value logged in part would be found too.
    EXPECT_EQ(DebugOutput().find("p w"), std::string::npos);
    EXPECT_EQ(DebugOutput().find("qqq"), std::string::npos);
    EXPECT_EQ(DebugOutput().find("r\xc3\xa9p"), std::string::npos);
}

} // namespace
