/*
 * Drives the process-wide FsSystem object and the free functions around it: display modes, the
 * translation to and from QvConfig, volumes, the graphics reset, the application data folder and
 * web addresses. Most tests walk a table of rows, put a row into FsSystem or QvConfig, call one or
 * two methods and compare what was written back. Hooks and observers turn outside effects into
 * lines of text in shared lists, so their order can be compared too. The fixture resets the
 * globals before each test, and tests that build a mode list in a loop also start each row from a
 * new CFsSystem, since building adds to the list that is there.
 */
#include "Application/System/FsSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/System/FsEventReport.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Platform/Dialog/MessageBox.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "TestSupport/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// Hook calls and message boxes share this one list, which keeps their order relative to each
// other.
std::vector<std::string> s_Calls;
std::vector<std::string> s_Reports;

void RecordReport(const char* category, const std::string& text, int32_t, bool) {
    s_Reports.push_back(std::string(category) + ": " + text);
}

// Backing store for FakeAdapterModes, which hands out a pointer into it; it must stay unchanged
// while a mode list is being built.
std::vector<SFsDisplayMode> s_AdapterModes;

// Follows the hook's contract: the array goes out through the pointer and its length is the return
// value.
int32_t FakeAdapterModes(const SFsDisplayMode** modes) {
    *modes = s_AdapterModes.data();
    return (int32_t)s_AdapterModes.size();
}

class FsSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        QvConfig.SetDefaults();
        QvConfig.DebugOutput = false;
        // Assigning a new object also replaces the hooks an earlier test put into m_Hooks.
        FsSystem = CFsSystem();
        ApplicationSettings = SApplicationSettings();
        GameMode = eGameMode_LocalMatch;
        s_Calls.clear();
        s_Reports.clear();
        s_AdapterModes.clear();
        SetFsEventReporter(&RecordReport);
        // The "box: " prefix tells a message box from a hook call in s_Calls.
        Platform::SetMessageBoxObserver([](const Platform::MessageBoxRecord& r) { s_Calls.push_back("box: " + r.strText); });
        ::setenv("XDG_DATA_HOME", (m_Dir.Path() / "data").c_str(), 1);
    }
    void TearDown() override {
        SetFsEventReporter(nullptr);
        Platform::SetMessageBoxObserver({});
    }

    // Copies just the first m_iNumDisplayModes entries, so whatever lies in the array beyond the
    // count has no part in a comparison. Pairs are used because they compare and print without
    // further code.
    static std::vector<std::pair<int, int>> Modes() {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < FsSystem.m_iNumDisplayModes; ++i)
            out.push_back({FsSystem.m_aDisplayModes[i].iWidth, FsSystem.m_aDisplayModes[i].iHeight});
        return out;
    }

    TestSupport::ScratchDir m_Dir;
};

TEST_F(FsSystemTest, ConstructedWithTheDefaults) {
    EXPECT_EQ(FsSystem.m_iNumDisplayModes, 0);
    EXPECT_EQ(FsSystem.m_iDisplayModeIndex, 0);
    EXPECT_EQ(FsSystem.m_iAnisotropyIndex, 4);
    EXPECT_EQ(FsSystem.UIVolumeType, 4);
    EXPECT_EQ(FsSystem.InGameVolumeType, 4);
    EXPECT_EQ(FsSystem.CrowdVolumeType, 1);
    EXPECT_EQ(FsSystem.MusicVolumeType, 0);
    EXPECT_EQ(FsSystem.AudioQuality, 1);
    for (const char* host : {FsSystem.MasterServerHostName, FsSystem.ChatServerHostName, FsSystem.STUNServerHostName,
                             FsSystem.SessionServerHostName, FsSystem.GameServerHostName})
        EXPECT_STREQ(host, "localhost");
    EXPECT_EQ(FsSystem.NetworkGamePort, 55000);
    EXPECT_EQ(FsSystem.GameServerPort, 0);
    EXPECT_STREQ(FsSystem.GetAdServerHostName(), "");
    EXPECT_FALSE(FsSystem.IsAdServerEnabled());

    // A name that is too long is cut, not refused: of 70 characters the first 63 come back.
    FsSystem.SetGameServerHostName(std::string(70, 'g').c_str());
    EXPECT_EQ(std::string(FsSystem.GetGameServerHostName()), std::string(63, 'g'));
}

// A mode needs at least 640 by 480, is listed once and keeps its place in the adapter's order. In
// the first row the second 640 x 480 is a duplicate and 600 x 400 is too small, which leaves two
// of four modes.
TEST_F(FsSystemTest, DisplayModeListKeepsUsableSizesOnce) {
    struct Case {
        const char* szName;
        std::vector<SFsDisplayMode> modes;
        std::vector<std::pair<int, int>> expected;
    };
    // Sixty-five distinct sizes, 640 to 704 wide. The list stops at 64 entries, so 703 x 480 is
    // the last one kept and 704 x 480 is dropped.
    std::vector<SFsDisplayMode> many;
    std::vector<std::pair<int, int>> first64;
    for (int i = 0; i < 65; ++i) {
        many.push_back({640 + i, 480});
        if (i < 64) first64.push_back({640 + i, 480});
    }
    const Case cases[] = {
        {"small and repeated sizes", {{640, 480}, {640, 480}, {600, 400}, {1024, 768}}, {{640, 480}, {1024, 768}}},
        {"below 640 wide or 480 high", {{639, 1200}, {1600, 479}, {800, 600}}, {{800, 600}}},
        {"a 65th distinct size is not added", many, first64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        FsSystem = CFsSystem();
        s_AdapterModes = c.modes;
        // The overload without arguments gets its modes from this hook. It is set after the new
        // object is assigned, as that assignment would replace it.
        FsSystem.m_Hooks.pfnGetAdapterDisplayModes = FakeAdapterModes;
        FsSystem.BuildDisplayModeList();
        EXPECT_EQ(Modes(), c.expected);
    }
    // The list is never emptied first.
    FsSystem = CFsSystem();
    // The temporary vector lives until the end of the full expression, so the pointer from data()
    // stays valid during the call.
    FsSystem.BuildDisplayModeList(std::vector<SFsDisplayMode>{{800, 600}}.data(), 1);
    // 800 x 600 is already listed and counts as a duplicate; only 1280 x 720 is added.
    FsSystem.BuildDisplayModeList(std::vector<SFsDisplayMode>{{800, 600}, {1280, 720}}.data(), 2);
    EXPECT_EQ(Modes(), (std::vector<std::pair<int, int>>{{800, 600}, {1280, 720}}));
}

// ReadDisplaySettings looks for the configured size in the list, falls back to the entry for 1024
// x 768 and then to index 0. With three modes, 1000 x 1000 is not listed and gives index 1, while
// 1280 x 1024 is found at index 2. An empty list gives 0 as well, so the index alone does not
// prove that a mode exists.
TEST_F(FsSystemTest, ConfiguredSizeChoosesTheMode) {
    struct Case {
        std::vector<SFsDisplayMode> modes;
        int iWidth, iHeight;
        int iExpectedIndex;
    };
    const Case cases[] = {
        {{{800, 600}, {1280, 1024}}, 1600, 1200, 0},               // no 1024 x 768, size not listed
        {{{800, 600}, {1024, 768}, {1280, 1024}}, 1000, 1000, 1}, // the 1024 x 768 default
        {{{800, 600}, {1024, 768}, {1280, 1024}}, 1280, 1024, 2},
        {{}, 1280, 1024, 0},
    };
    for (const Case& c : cases) {
        // Without a new object the modes of the row before would stay in the list and shift the
        // indexes.
        FsSystem = CFsSystem();
        FsSystem.BuildDisplayModeList(c.modes.data(), (int32_t)c.modes.size());
        QvConfig.ScreenWidth = c.iWidth;
        QvConfig.ScreenHeight = c.iHeight;
        FsSystem.ReadDisplaySettings();
        EXPECT_EQ(FsSystem.m_iDisplayModeIndex, c.iExpectedIndex) << c.iWidth << "x" << c.iHeight;
    }
}

// On a 1280 x 1024 desktop, windowed index 4 goes down to 2: it passes 1280 x 720 at index 3,
// which is as wide as the desktop, and stops at 1024 x 768. Full screen keeps index 4. Indexes 1
// and 0 fit already and stay.
TEST_F(FsSystemTest, WindowedModeStepsDownToFitTheDesktop) {
    const std::vector<SFsDisplayMode> modes = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}};
    struct Case {
        bool bFullScreen;
        int iIndex;
        int iExpectedIndex;
    };
    const Case cases[] = {{false, 4, 2}, {true, 4, 4}, {false, 1, 1}, {false, 0, 0}};
    for (const Case& c : cases) {
        FsSystem = CFsSystem();
        FsSystem.BuildDisplayModeList(modes.data(), (int32_t)modes.size());
        QvConfig.DesktopWidth = 1280;
        QvConfig.DesktopHeight = 1024;
        FsSystem.m_bFullScreen = c.bFullScreen;
        FsSystem.m_iDisplayModeIndex = c.iIndex;
        FsSystem.ApplyDisplaySettings();
        // The lowered index is stored back in the object, so a later reader sees the mode really
        // in use.
        EXPECT_EQ(FsSystem.m_iDisplayModeIndex, c.iExpectedIndex);
        // QvConfig receives the size of the mode chosen after stepping down, not of the one asked
        // for.
        EXPECT_EQ(QvConfig.ScreenWidth, modes[c.iExpectedIndex].iWidth);
        EXPECT_EQ(QvConfig.ScreenHeight, modes[c.iExpectedIndex].iHeight);
        EXPECT_EQ(QvConfig.FullScreen, c.bFullScreen);
    }
    // Without any usable mode the configured size is kept, not zeroed.
    FsSystem = CFsSystem();
    // This object has an empty mode list, so there is no entry whose size could be copied.
    QvConfig.ScreenWidth = 1024;
    QvConfig.ScreenHeight = 768;
    FsSystem.ApplyDisplaySettings();
    EXPECT_EQ(QvConfig.ScreenWidth, 1024);
    EXPECT_EQ(QvConfig.ScreenHeight, 768);
}

// Reading turns engine values into table indexes and applying turns them back. Anisotropy 1, 2, 4,
// 8 and 16 become indexes 0 to 4, and the unlisted 3 falls to index 4. A frequency of 22050 is
// quality 0; the others used here become quality 1. Anti-aliasing counts as on only for the pair
// type 1, quality 3.
TEST_F(FsSystemTest, EngineValuesTranslateThroughTheTables) {
    struct Case {
        uint32_t uiMaxAnisotropy;
        int32_t iPrimaryFrequency;
        int32_t iMultiSampleType, iMultiSampleQuality;
        int32_t iAnisotropyIndex, iAudioQuality;
        bool bAntiAliasing;
        // The written values have columns of their own because a round trip may change them: 48000
        // is read as quality 1 and written as 44100, and type 1 with quality 2 is written as 0 and
        // 0.
        uint32_t uiWrittenAnisotropy;
        int32_t iWrittenFrequency;
        int32_t iWrittenType, iWrittenQuality;
    };
    const Case cases[] = {
        {1, 22050, 1, 3, 0, 0, true, 1, 22050, 1, 3},
        {2, 44100, 0, 0, 1, 1, false, 2, 44100, 0, 0},
        {4, 44100, 1, 2, 2, 1, false, 4, 44100, 0, 0},
        {8, 11025, 0, 3, 3, 1, false, 8, 44100, 0, 0},
        {16, 44100, 1, 3, 4, 1, true, 16, 44100, 1, 3},
        {3, 48000, 0, 0, 4, 1, false, 16, 44100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uiMaxAnisotropy);
        FsSystem = CFsSystem();
        QvConfig.MaxAnisotropy = c.uiMaxAnisotropy;
        QvConfig.PrimaryFrequency = c.iPrimaryFrequency;
        QvConfig.MultiSampleType = c.iMultiSampleType;
        QvConfig.MultiSampleQuality = c.iMultiSampleQuality;
        FsSystem.ReadDisplaySettings();
        EXPECT_EQ(FsSystem.m_iAnisotropyIndex, c.iAnisotropyIndex);
        EXPECT_EQ(FsSystem.AudioQuality, c.iAudioQuality);
        EXPECT_EQ(FsSystem.m_bAntiAliasing, c.bAntiAliasing);
        // Works on the indexes that the read above has just stored, so each row tests both
        // directions.
        FsSystem.ApplyDisplaySettings();
        EXPECT_EQ(QvConfig.MaxAnisotropy, c.uiWrittenAnisotropy);
        EXPECT_EQ(QvConfig.PrimaryFrequency, c.iWrittenFrequency);
        EXPECT_EQ(QvConfig.MultiSampleType, c.iWrittenType);
        EXPECT_EQ(QvConfig.MultiSampleQuality, c.iWrittenQuality);
    }
    // Indexes a settings file put out of range do not read past the tables.
    FsSystem.m_iAnisotropyIndex = 9;
    FsSystem.AudioQuality = -3;
    FsSystem.ApplyDisplaySettings();
    // Index 9 gives 16, the value of index 4, and quality -3 gives 22050, the value of quality 0.
    EXPECT_EQ(QvConfig.MaxAnisotropy, 16u);
    EXPECT_EQ(QvConfig.PrimaryFrequency, 22050);
}

// The level picks a base attenuation, the offset is added and the sum is held between -10000 and
// 0. Level 1 alone gives -1500; level 2 with -200 gives -1200, so its base is -1000. Level 4 with
// 100 would be above 0 and ends at 0. Levels outside the table act like its ends: 9 like 4, and -2
// like 0.
TEST_F(FsSystemTest, VolumeLevelsBecomeClampedAttenuations) {
    struct Case {
        int32_t iLevel, iOffset, iExpected;
    };
    const Case cases[] = {
        {4, 100, 0}, {0, -1, -10000}, {0, 0, -10000}, {1, 0, -1500}, {2, -200, -1200},
        {3, 600, 0}, {4, -20000, -10000}, {9, 0, 0}, {-2, 0, -10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iLevel << " " << c.iOffset);
        // The four levels are set alike so that one expected value serves the four getters.
        FsSystem.UIVolumeType = FsSystem.InGameVolumeType = FsSystem.CrowdVolumeType = FsSystem.MusicVolumeType = c.iLevel;
        EXPECT_EQ(FsSystem.GetUIVolume(c.iOffset), c.iExpected);
        EXPECT_EQ(FsSystem.GetInGameVolume(c.iOffset), c.iExpected);
        EXPECT_EQ(FsSystem.GetCrowdVolume(c.iOffset), c.iExpected);
        EXPECT_EQ(FsSystem.GetMusicVolume(c.iOffset), c.iExpected);
    }
}

// The comparison is strict: 1440 / 960 is exactly 1.5 and does not count as wide, while 1920 /
// 1080 is about 1.78 and does.
TEST_F(FsSystemTest, WideScreenIsAboveOneAndAHalf) {
    const std::vector<SFsDisplayMode> modes = {{1920, 1080}, {1280, 1024}, {1440, 960}};
    FsSystem.BuildDisplayModeList(modes.data(), 3);
    const bool expected[] = {true, false, false};
    for (int i = 0; i < 3; ++i) {
        FsSystem.m_iDisplayModeIndex = i;
        EXPECT_EQ(FsSystem.IsWideScreenMode(), expected[i]) << i;
    }
}

// Hooks that write what they were asked into s_Calls.
SFsSystemHooks RecordingHooks() {
    SFsSystemHooks hooks;
    // Answers true, so the reset goes on to the steps that follow the device.
    hooks.pfnResetGraphicsDevice = [] {
        s_Calls.push_back("reset device");
        return true;
    };
    hooks.pfnSetIsMouseExclusive = [](bool exclusive) {
        s_Calls.push_back(exclusive ? "mouse exclusive" : "mouse shared");
    };
    hooks.pfnRegenerateShirtButtons = [] { s_Calls.push_back("shirt buttons"); };
    hooks.pfnRefreshMatchGraphics = [] { s_Calls.push_back("match graphics"); };
    // Answers false on purpose: the flow with the front end then has to show the message box and
    // still reach the call after it.
    hooks.pfnRecreateShadowRect = [] {
        s_Calls.push_back("shadow rect");
        return false;
    };
    hooks.pfnFrontEndResolutionChanged = [] { s_Calls.push_back("front end"); };
    return hooks;
}

// The first half checks the virtual screen for three sizes, the second the order of the hook calls
// for combinations of match, online, spectating, full screen and front end.
TEST_F(FsSystemTest, ResolutionChangeRebuildsVirtualScreenAndGraphics) {
    struct Case {
        int iWidth, iHeight;
        int iVirtualWidth;
        float fOffsetX;
    };
    // The virtual height is fixed at 768 and the width follows the aspect ratio, but not below
    // 1024. For 1920 x 1080 it is 768 * 1920 / 1080 = 1365 after cutting the fraction, and the
    // offset is (1365 - 1024) / 2 = 170.5. For 1280 x 1024 the ratio gives 960, which is raised to
    // 1024 with no offset.
    const Case cases[] = {{1280, 1024, 1024, 0.0f}, {1920, 1080, 1365, 170.5f}, {800, 600, 1024, 0.0f}};
    for (const Case& c : cases) {
        QvConfig.ScreenWidth = c.iWidth;
        QvConfig.ScreenHeight = c.iHeight;
        FsSystem.ResetGraphicsForScreenResolution();
        EXPECT_EQ(QvConfig.VirtualScreenHeight, 768);
        EXPECT_EQ(QvConfig.VirtualScreenWidth, c.iVirtualWidth);
        EXPECT_EQ(QvConfig.VirtualScreenOffsetX, c.fOffsetX);
        // The scale relates real to virtual width, for example 1280 / 1024 = 1.25.
        EXPECT_EQ(QvConfig.VirtualScreenScaleX, (float)c.iWidth / (float)c.iVirtualWidth);
    }

    struct Flow {
        const char* szName;
        bool bMatch, bOnline, bSpectating, bFullScreen, bFrontEnd;
        std::vector<std::string> calls;
    };
    const std::string box = "box: [CFsSystem::ResetGraphicsForScreenResolution] 'CreateStencilShadowRect' failed!";
    // The device is reset first, and in a match the shirt buttons follow before the mouse is set.
    // Without a match the mouse is exclusive only in full screen; in a match a player has it
    // exclusive even in a window, while an online spectator in a window shares it. Match graphics
    // are refreshed only in a match; the shadow rectangle and the front end have their turn only
    // when its screen is current.
    const Flow flows[] = {
        {"no match, windowed", false, false, false, false, false, {"reset device", "mouse shared"}},
        {"no match, full screen, front end",
         false,
         false,
         false,
         true,
         true,
         {"reset device", "mouse exclusive", "shadow rect", box, "front end"}},
        {"local match", true, false, false, false, false,
         {"reset device", "shirt buttons", "mouse exclusive", "match graphics"}},
        {"online spectator in a window", true, true, true, false, false,
         {"reset device", "shirt buttons", "mouse shared", "match graphics"}},
        {"online player", true, true, false, false, false,
         {"reset device", "shirt buttons", "mouse exclusive", "match graphics"}},
    };
    // Static storage lets the lambdas below read these flags without a capture.
    static bool s_bMatch, s_bSpectating, s_bFrontEnd;
    for (const Flow& f : flows) {
        SCOPED_TRACE(f.szName);
        s_Calls.clear();
        // Replaces the whole set of hooks, so the three questions about the match and the screen
        // must be answered after this line.
        FsSystem.m_Hooks = RecordingHooks();
        s_bMatch = f.bMatch;
        s_bSpectating = f.bSpectating;
        s_bFrontEnd = f.bFrontEnd;
        FsSystem.m_Hooks.pfnIsMatchRunning = [] { return s_bMatch; };
        FsSystem.m_Hooks.pfnIsLocalUserSpectating = [] { return s_bSpectating; };
        FsSystem.m_Hooks.pfnIsFrontEndScreenCurrent = [] { return s_bFrontEnd; };
        GameMode = f.bOnline ? eGameMode_OnlineMatch : eGameMode_LocalMatch;
        FsSystem.m_bFullScreen = f.bFullScreen;
        FsSystem.ResetGraphicsForScreenResolution();
        EXPECT_EQ(s_Calls, f.calls);
    }
}

TEST_F(FsSystemTest, AppDataFoldersLiveUnderTheDataDirectory) {
    const char16_t* path = GetAppDataPath();
    ASSERT_NE(path, nullptr);
    const std::u16string expected = u"" + std::u16string((m_Dir.Path() / "data").u16string()) + u"/Zentro";
    EXPECT_EQ(std::u16string(path), expected);

    const fs::path before = fs::current_path();
    EXPECT_TRUE(FsSystem.CreateAppDataFolder(u"Zentro"));
    // Works because the parent folder was made by the call before; a call creates only the last
    // level of its path.
    EXPECT_TRUE(FsSystem.CreateAppDataFolder(u"Zentro/GameReplays"));
    EXPECT_TRUE(FsSystem.CreateAppDataFolder(u"Zentro")); // already there
    // Creating folders must leave the working directory alone, since relative paths elsewhere
    // depend on it.
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_TRUE(fs::is_directory(m_Dir.Path() / "data/Zentro/GameReplays"));

    s_Calls.clear();
    // The parent "Missing" does not exist, so nothing is made and the failure is shown in a
    // message box as well as returned.
    EXPECT_FALSE(FsSystem.CreateAppDataFolder(u"Zentro/Missing/Deeper"));
    EXPECT_EQ(s_Calls, std::vector<std::string>{"box: Could not create \"Zentro/Missing/Deeper\" folder!"});

    // The window name names the folder; one that does not fit answers null.
    std::memcpy(ApplicationSettings.m_szWindowName, u"Other", sizeof(u"Other"));
    EXPECT_EQ(std::u16string(GetAppDataPath()), u"" + (m_Dir.Path() / "data").u16string() + u"/Other");
    // A directory name of 250 characters on top of the scratch path makes the result too long for
    // the path buffer.
    const fs::path deep = m_Dir.Path() / std::string(250, 'd');
    ::setenv("XDG_DATA_HOME", deep.c_str(), 1);
    s_Calls.clear();
    EXPECT_EQ(GetAppDataPath(), nullptr);
    EXPECT_EQ(s_Calls, std::vector<std::string>{"box: Could not get application data path!"});
}

// A leading dot, both kinds of slash and a space each become an underscore; other dots and letters
// beyond ASCII stay. In "../x" the first dot is replaced, the second kept and the slash replaced,
// which gives "_._x", a single folder name that no longer climbs to the parent.
TEST_F(FsSystemTest, TheWindowNameNamesTheAppDataFolderOnlyThroughTheSafeFilter) {
    const struct {
        const char16_t* pszWindowName;
        const char16_t* pszFolder;
    } cases[] = {
        {u"Zentro", u"Zentro"},
        {u"../x", u"_._x"},
        {u"..", u"_."},
        {u"a/b\\c", u"a_b_c"},
        {u"/etc", u"_etc"},
        {u"J\u00f6rg \u0141", u"J\u00f6rg_\u0141"},
    };
    const std::u16string root = (m_Dir.Path() / "data").u16string();
    for (const auto& c : cases) {
        std::u16string name = c.pszWindowName;
        // The extra element copies the terminator, so a short name does not keep the tail of a
        // longer one from the row before.
        std::memcpy(ApplicationSettings.m_szWindowName, name.c_str(), (name.size() + 1) * sizeof(char16_t));
        EXPECT_EQ(AppDataFolderName(), c.pszFolder);
        const char16_t* path = GetAppDataPath();
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(std::u16string(path), root + u"/" + c.pszFolder);
    }
}

// The name is converted to UTF-8 and then percent-encoded byte by byte, so the one character
// U+00E9 becomes %C3%A9. A space becomes %20 and not a plus sign, and the ampersand, slash and
// question mark are encoded so that they cannot end the name field early.
TEST_F(FsSystemTest, AccountAddressEncodesTheUserName) {
    SFsAccountDetails account{};
    std::memcpy(account.szUserName, u"a b&c/\u00e9?", sizeof(u"a b&c/\u00e9?"));
    // 33 bytes are the 32 digits and the terminator.
    std::memcpy(account.szDigest, "0123456789abcdef0123456789abcdef", 33);
    account.iRegion = 7;
    EXPECT_EQ(BuildAccountURL(u"https://shop.example.org/buy", account),
              u"https://shop.example.org/buy?name=a%20b%26c%2F%C3%A9%3F&secret=0123456789abcdef0123456789abcdef"
              u"&Region=7");
}

// The addresses fail for different reasons: a scheme other than a web one, shell characters, a
// space, or a character outside ASCII.
TEST_F(FsSystemTest, GotoURLRefusesWhatIsNotAPlainWebAddress) {
    for (const char16_t* url : {u"file:///etc/passwd", u"http://example.org/$(touch x)", u"http://example.org/`id`",
                                u"javascript:alert(1)", u"http://example.org/a b", u"http://example.org/\u00e9"}) {
        // Cleared for each address, so the count below proves one report per refusal.
        s_Reports.clear();
        EXPECT_FALSE(GotoURL(url));
        ASSERT_EQ(s_Reports.size(), 1u);
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // for the prefix.
        EXPECT_EQ(s_Reports[0].rfind("WebClient: ", 0), 0u);
    }
    // No log-in, no account page.
    EXPECT_FALSE(GotoAccountURL(u"https://shop.example.org/buy"));
}

// The observer hears the address as given, also one that is refused.
TEST_F(FsSystemTest, GotoURLTellsItsObserverEveryAddress) {
    // Static, so the observer can reach it without a capture; it therefore outlives the test and
    // is cleared before use.
    static std::vector<std::string> s_Given;
    s_Given.clear();
    SetGotoURLObserver([](const std::string& url) { s_Given.push_back(url); });
    EXPECT_FALSE(GotoURL(u"javascript:alert(1)"));
    // Passing null removes the observer: the second address is refused as well but no longer
    // reaches the list.
    SetGotoURLObserver(nullptr);
    EXPECT_FALSE(GotoURL(u"file:///etc/passwd"));
    EXPECT_EQ(s_Given, std::vector<std::string>{"javascript:alert(1)"});
}

} // namespace
