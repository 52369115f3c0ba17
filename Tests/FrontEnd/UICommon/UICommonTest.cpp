/*
 * Checks the shared UI texts from single formatters up to the calls that relocalise, relayout or
 * reload textures for the whole front end. The fixture writes small language tables, loads the
 * main one and points the input system at its own name arrays. Steps that belong to other modules
 * are replaced through the function entries of UserInterfaceNeighbours, which append to a shared
 * call list, and the tests then compare that list with the expected order. File-system event
 * reports are gathered in a second list. Both lists are global, so they are cleared before each
 * fixture test and between phases within one.
 */
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/LanguageWide.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Application/Countries/CountryTable.h"
#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsEventReport.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/Message/MessageServices.h"
#include "LangGen.h"
#include "Platform/Files/FileLookup.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvInput/QvInput.h"
#include "QvSystem/QvLocal/QvLocal.h"
#include "TestSupport/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// These are at namespace scope because the reporter and the neighbour entries are plain function
// pointers, whose lambdas can't capture a test's locals.
std::vector<std::string> s_Reports;
std::vector<std::string> s_Calls;

// Keeps the category as a prefix, giving for example "Local: ..." for a language text, so a test
// can tell where a report came from. The last two arguments are dropped.
void RecordReport(const char* category, const std::string& text, int32_t, bool) {
    s_Reports.push_back(std::string(category) + ": " + text);
}

// Converts a text fixture to the binary table format and writes it where the loader will look. It
// returns void because ASSERT_TRUE can only be used in a function that does.
void WriteTable(const char* fixture, const fs::path& to) {
    LangGen::Result table = LangGen::Convert(
        TestSupport::ReadFileBytes(TestSupport::SourceRoot() / "Tests/FrontEnd/UICommon/Fixtures" / fixture));
    ASSERT_TRUE(table.bOk) << table.strError;
    fs::create_directories(to.parent_path());
    TestSupport::WriteFileBytes(to, table.strBytes);
}

// A loaded main table of a few texts, and the input system's name tables.
class UICommonTest : public ::testing::Test {
protected:
    void SetUp() override {
        QvConfig.SetDefaults();
        QvConfig.DebugOutput = false;
        std::strcpy(QvConfig.LocalLanguage, "English");
        // Listings remembered from an earlier test would not show the files written below, so they
        // are dropped before anything is looked up.
        Platform::ForgetDirectoryListings();
        s_Reports.clear();
        s_Calls.clear();
        // Installed before the tables are loaded, so that reports made during the load are
        // recorded too.
        SetFsEventReporter(&RecordReport);
        WriteTable("English.txt", "Assets/Local/English.lng");
        WriteTable("Item.txt", "Assets/Local/PlayerItem/English.lng");
        WriteTable("Item.txt", "Assets/Local/TeamItem/English.lng");
        ASSERT_TRUE(CMainStringTable::Load());
        // The input system only borrows these arrays. They belong to the fixture object, which
        // dies after the test, so TearDown must set both pointers back to null.
        QvInput.m_pKeyNames = m_KeyNames;
        QvInput.m_pMouseButtonNames = m_MouseNames;
        UserInterfaceNeighbours = SUserInterfaceNeighbours{};
        UICommon = CUICommon{};
        // Localised by an earlier test's run otherwise.
        CountryTable = CCountryTable{};
    }
    // The borrowed pointers and neighbour entries are cleared and the string tables released
    // before the reporter is removed, so a report made while releasing still has somewhere to go.
    void TearDown() override {
        UserInterfaceNeighbours = SUserInterfaceNeighbours{};
        QvInput.m_pKeyNames = nullptr;
        QvInput.m_pMouseButtonNames = nullptr;
        CMainStringTable::Release();
        QvLocal.ReleaseAllTypes();
        SetFsEventReporter(nullptr);
    }

    // As a member it is built before SetUp runs and destroyed after TearDown, so it outlasts the
    // use of the tables.
    TestSupport::ScratchDir m_Dir;
    // Zeroed, so an entry that no text fills reads as an empty string; the key-name test relies on
    // that.
    char16_t m_KeyNames[QvInputSystem::c_iKeyNames][QvInputSystem::c_iNameSize] = {};
    char16_t m_MouseNames[QvInputSystem::c_iMouseButtonNames][QvInputSystem::c_iNameSize] = {};
};

// Separators split the digits in threes from the right, and the sign is not counted as a digit:
// -999 stays whole while -1234 becomes -1,234. INT64_MIN is included because its magnitude doesn't
// fit in an int64_t, so simply negating the value would overflow.
TEST_F(UICommonTest, GroupedNumbersTakeTheLanguagesSeparatorAndASign) {
    struct SCase {
        int32_t language;
        int64_t value;
        const char16_t* text;
    } cases[] = {
        {0, 999, u"999"},
        {0, 1000, u"1,000"},
        {0, 1234567, u"1,234,567"},
        {1, 999, u"999"},
        {1, 1000, u"1.000"},
        {1, 1234567, u"1.234.567"},
        {13, 1000, u"1,000"},
        {13, 1234567, u"1,234,567"},
        {0, 0, u"0"},
        {0, 1000000, u"1,000,000"},
        {0, -1234, u"-1,234"},
        {0, -999, u"-999"},
        {0, INT_MIN, u"-2,147,483,648"},
        {0, INT64_MIN, u"-9,223,372,036,854,775,808"},
    };
    for (const SCase& c : cases) {
        // The rows switch between languages, so the separator has to be set again for each one.
        UICommon.Localise(c.language);
        EXPECT_EQ(std::u16string(UICommon.FormatGroupedNumber(c.value)), c.text) << c.language << " " << c.value;
    }
}

TEST_F(UICommonTest, LocaliseSetsTheLettersAndTexts) {
    UICommon.Localise(2);
    EXPECT_EQ(UICommon.m_cVersusLetter, u'x');
    EXPECT_EQ(UICommon.m_cThousandsSeparator, u'.');
    // Localising a second time must replace what language 2 set, not just fill in blanks.
    UICommon.Localise(0);
    EXPECT_EQ(UICommon.m_cVersusLetter, u'v');
    EXPECT_EQ(std::u16string(UICommon.GetText(CUICommon::UITVER)), u"Version %s");
    EXPECT_EQ(std::u16string(UICommon.GetText(CUICommon::UITOK)), u"OK");
    // A text that isn't found gives the failed-lookup string, never a null pointer that a caller
    // would have to check for.
    EXPECT_EQ(std::u16string(UICommon.GetText(CUICommon::UITGPG)), MainStringTable_c_szFastFindStringFailed);
}

// Shares are rounded to the nearest percent: 1 of 3 is 33.3 and gives 33, 2 of 3 is 66.7 and gives
// 67. A total of zero shows 100% instead of dividing by it, and 5 of 2 is held at 100%. Ranks of
// zero or below read as unranked.
TEST_F(UICommonTest, ListCellTextsShowSharesAndRanks) {
    UICommon.Localise(0);
    EXPECT_EQ(FormatGamesShareText(3, 0), u"3 (100%)");
    EXPECT_EQ(FormatGamesShareText(1, 3), u"1 (33%)");
    EXPECT_EQ(FormatGamesShareText(2, 3), u"2 (67%)");
    EXPECT_EQ(FormatGamesShareText(5, 2), u"5 (100%)");
    EXPECT_EQ(FormatRankText(0), u"Unranked");
    EXPECT_EQ(FormatRankText(-3), u"Unranked");
    EXPECT_EQ(FormatRankText(1), u"1");
}

// The share is taken over letters alone and must be strictly more than half. Three Arabic letters
// of five pass, two of four don't, and "12" before two Arabic letters leaves two of two. Null and
// empty texts count as not Arabic.
TEST(UICommonTextTest, MostlyArabicCountsLettersButNotDigits) {
    struct SCase {
        const char16_t* text;
        bool arabic;
    } cases[] = {
        {u"", false},
        {nullptr, false},
        {u"12345", false},
        {u"\u0627\u0628\u062AAB", true}, // three Arabic, two Latin
        {u"\u0627\u0628AB", false}, // two of four is not more than half
        {u"12\u0627\u0628", true}, // the digits are left out
        {u"abc", false},
    };
    for (const SCase& c : cases) EXPECT_EQ(IsMostlyArabicText(c.text), c.arabic) << (c.text ? "text" : "null");
}

TEST(UICommonTextTest, DateTimeIsLocalTimeInOneSharedBuffer) {
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer getenv returned. Afterwards the old
    // pointer is only compared with null, to choose between restoring the variable and removing
    // it.
    std::string kept = old ? old : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library reread TZ, so the expected strings don't depend on the machine's own
    // zone.
    tzset();
    const char16_t* first = FormatDateTime(0);
    EXPECT_EQ(std::u16string(first), u"01-01-1970 00:00");
    const char16_t* second = FormatDateTime(1700000000); // 14 Nov 2023 22:13:20
    // Both calls return the same buffer, so the second overwrites the first text. A caller that
    // needs two dates at once must copy the first one.
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::u16string(first), u"14-11-2023 22:13");
    // Times before 1970 are valid input: minus 86400 seconds is exactly one day before the epoch.
    EXPECT_EQ(std::u16string(FormatDateTime(-86400)), u"31-12-1969 00:00");
    if (old)
        setenv("TZ", kept.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// The bounds may come in either order, and the float one is cut toward zero before use. With
// -999.7 and 1000, the value -1500 becomes -999, not -1000; with 999.7 and -1000, the value 1500
// becomes 999.
TEST(UICommonTextTest, ClampTakesWhicheverBoundIsLower) {
    struct SCase {
        int32_t value;
        float floatBound;
        int32_t intBound;
        int32_t result;
    } cases[] = {
        {1500, -1000.0f, 1000, 1000}, {-1500, -1000.0f, 1000, -1000}, {5, -1000.0f, 1000, 5},
        {1500, 1000.0f, -1000, 1000}, {-1500, 1000.0f, -1000, -1000}, {-1500, -999.7f, 1000, -999},
        {1500, 999.7f, -1000, 999},
    };
    for (const SCase& c : cases) {
        // The clamp changes its argument in place, so it works on a copy and the row keeps its
        // input for the failure message.
        int32_t v = c.value;
        ClampIntBetweenBounds(v, c.floatBound, c.intBound);
        EXPECT_EQ(v, c.result) << c.value << " " << c.floatBound << " " << c.intBound;
    }
}

// The names are written through the pointers SetUp gave the input system, so the results are read
// straight from the fixture's arrays. Entries are indexed by key code, and codes without a name
// stay empty.
TEST_F(UICommonTest, KeyAndMouseButtonNamesGoToTheirCodes) {
    LocaliseKeyNames();
    LocaliseMouseButtonNames();
    EXPECT_EQ(std::u16string(m_KeyNames[1]), u"Escape");
    EXPECT_EQ(std::u16string(m_KeyNames[157]), u"Right Control");
    // Kept within the entry, terminated.
    EXPECT_EQ(std::u16string(m_KeyNames[221]),
              std::u16string(u"A key name far longer than the table keeps").substr(0, 31));
    EXPECT_EQ(m_KeyNames[84][0], 0); // no key there
    EXPECT_EQ(std::u16string(m_MouseNames[0]), u"Left Button");
    EXPECT_EQ(std::u16string(m_MouseNames[2]), u"Middle Button");
    EXPECT_EQ(m_MouseNames[3][0], 0);
    // Entry 84 was just seen to be empty, so the name found there afterwards can only come from
    // this call.
    SetDefaultKeyName(84, u"Undefined");
    SetDefaultMouseButtonName(4, u"Button 5");
    EXPECT_EQ(std::u16string(m_KeyNames[84]), u"Undefined");
    EXPECT_EQ(std::u16string(m_MouseNames[4]), u"Button 5");
}

// A translated text is used as a format only if its conversions match the expected list in number,
// order and type; otherwise it comes back unformatted and is reported. Flags and widths such as
// %-4d are accepted, and %% takes no argument, so "%s is %-4d%%" matches "sd" and pads 7 to four
// columns. Length modifiers, a star width, positional arguments, %n and a lone % are refused.
TEST_F(UICommonTest, ALanguageTextIsAFormatOnlyForItsKeysConversions) {
    struct SCase {
        const char16_t* text;
        const char* conversions;
        std::u16string result;
        bool reported;
    } cases[] = {
        {u"Version %s", "s", u"Version 1.2", false},
        {u"%s is %-4d%%", "sd", u"1.2 is 7   %", false},
        {u"Version %d", "s", u"Version %d", true}, // a wrong conversion
        {u"Version %s %s", "s", u"Version %s %s", true}, // one too many
        {u"Version", "s", u"Version", true}, // one too few
        {u"Version %n", "s", u"Version %n", true},
        {u"Version %ls", "s", u"Version %ls", true},
        {u"Version %*s", "s", u"Version %*s", true},
        {u"Version %1$s", "s", u"Version %1$s", true},
        {u"Version %", "s", u"Version %", true},
    };
    // A key is reported once for the process: each run of the test takes keys
    // of its own.
    static char16_t s_cRun = u'A';
    const char16_t run = s_cRun++;
    int key = 0;
    for (const SCase& c : cases) {
        s_Reports.clear();
        // Builds a different key for each row, KEYAA, KEYAB and so on in the first run, since a
        // repeated key would hide the report of a later row.
        std::u16string name = u"KEY" + std::u16string(1, run) + std::u16string(1, (char16_t)(u'A' + key++));
        // The argument list has to match the conversions, so the one row with two of them also
        // passes the integer.
        std::u16string out = std::strlen(c.conversions) == 2
                                 ? FormatLocalisedText(name.c_str(), c.text, c.conversions, {u"1.2", int32_t(7)})
                                 : FormatLocalisedText(name.c_str(), c.text, c.conversions, {u"1.2"});
        EXPECT_EQ(out, c.result) << c.conversions;
        EXPECT_EQ(s_Reports.size(), c.reported ? 1u : 0u) << c.conversions;
        if (c.reported) {
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            EXPECT_EQ(s_Reports[0].rfind("Local: ", 0), 0u);
        }
    }
    // An argument of another type than the conversion takes is refused too,
    // and a key is reported once however often it is drawn.
    s_Reports.clear();
    const std::u16string version = u"UITVER" + std::u16string(1, run);
    // The text itself fits "s" here, but the argument is an integer, so the text comes back
    // unformatted. The second call gives the same result without adding a report.
    EXPECT_EQ(FormatLocalisedText(version.c_str(), u"Version %s", "s", {int32_t(3)}), u"Version %s");
    EXPECT_EQ(FormatLocalisedText(version.c_str(), u"Version %s", "s", {int32_t(3)}), u"Version %s");
    EXPECT_EQ(s_Reports.size(), 1u);
    // With no precision digits after the point, %.f rounds to a whole number, so 33.3 prints as
    // 33.
    EXPECT_EQ(FormatLocalisedText(u"UITX", u"%u (%.f%%)", "uf", {uint32_t(3), 33.3}), u"3 (33%)");
}

// Gives a suffix for a recorded call, which shows whether the country names had been localised
// when that call ran. SetUp resets the table, so an earlier test can't produce the suffix. Rows
// may be null and are skipped.
const char* CountriesLocalised() {
    for (int i = 0; i < CCountryTable::CountryTable_c_iNumCountries; ++i)
        if (const SCountryRow* row = CountryTable.GetRow(i))
            if (std::u16string(row->m_szName) == u"Andorra (localised)") return " countries";
    return "";
}

// Each neighbour entry records its call; the module steps are seen by what
// they changed when the next entry runs.
#define RECORD(name) UserInterfaceNeighbours.name = +[] { s_Calls.push_back(#name); }

// The order matters because later steps read what earlier ones set up. Steps without a neighbour
// entry leave no call of their own, so suffixes on the next recorded call show that they have run.
TEST_F(UICommonTest, LocaliseAllTextsRunsEveryStepInOrder) {
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    n.LanguageIndex = +[] { return int32_t(1); };
    n.LocaliseAvatarPreview = +[] {
        // The key names, mouse-button names and common texts came first.
        s_Calls.push_back(
            std::string("LocaliseAvatarPreview") + (QvInput.m_pKeyNames[1][0] == u'E' ? " keys" : "") +
            (QvInput.m_pMouseButtonNames[0][0] == u'L' ? " buttons" : "") +
            (UICommon.m_cThousandsSeparator == u'.' && UICommon.GetText(CUICommon::UITOK)[0] == u'O' ? " common" : ""));
    };
    RECORD(LocaliseSideNames);
    RECORD(LocaliseKitTexts);
    RECORD(LocaliseScreens);
    RECORD(LocaliseServerOperations);
    RECORD(LocaliseInstantMessages);
    // The chat room is expected without the suffix and its topics with it, which places the
    // country names between these two steps.
    n.LocaliseChatRoom = +[] { s_Calls.push_back(std::string("LocaliseChatRoom") + CountriesLocalised()); };
    n.LocaliseChatRoomTopics = +[] { s_Calls.push_back(std::string("LocaliseChatRoomTopics") + CountriesLocalised()); };

    // Likewise, FindText is still empty here and filled by the time the weather texts are
    // localised, so the match's text lookup is set up between the two.
    n.LoadGameRuleTextIDs = +[] {
        s_Calls.push_back(std::string("LoadGameRuleTextIDs") + (MessageServices.FindText.IsFilled() ? " match" : ""));
    };
    n.LocaliseWeatherTexts = +[] {
        s_Calls.push_back(std::string("LocaliseWeatherTexts") + (MessageServices.FindText.IsFilled() ? " match" : ""));
    };
    RECORD(LocaliseStadiumTexts);
    RECORD(LocaliseMatchOverlays);
    RECORD(LocaliseTicker);
    // A first phrase other than "<None>" counts as quick chat being set up, which lets the two
    // quick-chat steps run.
    n.FirstQuickChatPhrase = +[] { return (const char16_t*)u"Pass!"; };
    RECORD(LoadQuickChatPhrases);
    RECORD(ShowQuickChatSetup);
    // The item loaders record the folder in force, as each item table is read from its own
    // subfolder of Local/.
    n.LoadPlayerItemNames = +[] { s_Calls.push_back(std::string("LoadPlayerItemNames ") + QvConfig.LocalTypeDir); };
    n.LoadTeamItemNames = +[] { s_Calls.push_back(std::string("LoadTeamItemNames ") + QvConfig.LocalTypeDir); };
    // Emptied by hand, since SetUp doesn't reset it and a value left from elsewhere would add "
    // match" too early.
    MessageServices.FindText = nullptr;

    LocaliseAllTexts();
    EXPECT_EQ(s_Calls,
              (std::vector<std::string>{
                  "LocaliseAvatarPreview keys buttons common", "LocaliseSideNames", "LocaliseKitTexts",
                  "LocaliseScreens", "LocaliseServerOperations", "LocaliseInstantMessages", "LocaliseChatRoom",
                  "LocaliseChatRoomTopics countries", "LoadGameRuleTextIDs", "LocaliseWeatherTexts match",
                  "LocaliseStadiumTexts", "LocaliseMatchOverlays", "LocaliseTicker", "LoadQuickChatPhrases",
                  "ShowQuickChatSetup", "LoadPlayerItemNames Local/PlayerItem/", "LoadTeamItemNames Local/TeamItem/"}));
    // The folder must be put back after the item tables, or later lookups of common texts would go
    // to TeamItem.
    EXPECT_STREQ(QvConfig.LocalTypeDir, "Local/");

    // Without quick-chat phrases set up, they are left alone.
    s_Calls.clear();
    n.FirstQuickChatPhrase = +[] { return (const char16_t*)u"<None>"; };
    LocaliseAllTexts();
    // Searching for the shared part of the names covers both the loading and the setup step.
    for (const std::string& call : s_Calls) EXPECT_EQ(call.find("QuickChat"), std::string::npos) << call;
}

// Language 13 runs right to left and language 1 left to right. The direction of the font and the
// overlay is set before the relayouts, which can then measure and place text with it. Going back
// to language 1 shows that the direction is also undone.
TEST_F(UICommonTest, RelayoutAndTexturesFollowTheLanguage) {
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    n.LanguageIndex = +[] { return int32_t(13); };
    n.SetUIGlyphFontRightToLeft = +[](bool rtl) { s_Calls.push_back(rtl ? "RightToLeft" : "LeftToRight"); };
    n.SetBootCampOverlayJustification = +[](bool rtl) { s_Calls.push_back(rtl ? "BootCampRight" : "BootCampLeft"); };
    RECORD(RelayoutAvatarPreview);
    RECORD(RelayoutScreens);
    RelayoutAll();
    n.LanguageIndex = +[] { return int32_t(1); };
    RelayoutAll();
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"RightToLeft", "BootCampRight", "RelayoutAvatarPreview",
                                                 "RelayoutScreens", "LeftToRight", "BootCampLeft",
                                                 "RelayoutAvatarPreview", "RelayoutScreens"}));

    // The first texture that fails ends the load.
    s_Calls.clear();
    n.LoadScreenLocalisedTextures = +[] {
        s_Calls.push_back("screens");
        return true;
    };
    // Fails in second place, so the emblem loader after it must not be called; its name would
    // otherwise appear in the list.
    n.LoadTickerLocalisedTextures = +[] {
        s_Calls.push_back("ticker");
        return false;
    };
    n.LoadShirtEmblems = +[] {
        s_Calls.push_back("emblems");
        return true;
    };
    EXPECT_FALSE(LoadAllLocalisedTextures());
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"screens", "ticker"}));
    // With this loader mended the chain runs to its end, and the result is true only when no
    // loader has failed.
    n.LoadTickerLocalisedTextures = +[] {
        s_Calls.push_back("ticker");
        return true;
    };
    EXPECT_TRUE(LoadAllLocalisedTextures());
}

} // namespace
