/*
 * Checks the country table in two states: the fixed built-in rows, reached through static calls,
 * and a table object whose rows have been renamed and sorted by a language file. The first three
 * tests need no set-up and compare rows, totals and region distances with values written out here.
 * The last one uses a fixture that generates a language file from the built-in names, loads it as
 * the main string table and then lets the table object take its names from it. That order matters,
 * because the names must be available before the rows can be sorted. Built-in indexes follow the
 * code order, while indexes from the loaded object follow the localised names, so the two must not
 * be mixed.
 */
#include "Application/Countries/CountryTable.h"
#include "Platform/Text/Utf.h"
#include "Application/Strings/MainStringTable.h"
#include "LangGen.h"
#include "Platform/Files/FileLookup.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "TestSupport/ScratchDir.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace {

// Walks the built-in rows once to check their order and count them by region and language, then
// spot-checks some rows in detail. The totals catch a row that was moved to another region or
// language even if it is not among the spot checks.
TEST(CountryTableTest, TheBuiltInTableHoldsEveryRowOnce) {
    std::map<int, int> regions;
    std::map<std::string, int> languages;
    for (int i = 0; i < CCountryTable::CountryTable_c_iNumCountries; ++i) {
        const SCountryRow* row = CCountryTable::GetBuiltInRow(i);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(std::strlen(row->m_szCode), 2u);
        // A strictly smaller code in the row before proves both that the rows are sorted and that
        // no code occurs twice; equal neighbours would give 0 and fail. Row 0 has no row before it
        // and is skipped.
        if (i > 0) {
            EXPECT_LT(std::strcmp(CCountryTable::GetBuiltInRow(i - 1)->m_szCode, row->m_szCode), 0) << i;
        }
        // The look-up by code must lead back to the position the row was read from, so index and
        // row agree in both directions.
        EXPECT_EQ(CCountryTable::GetBuiltInIndex(row->m_szCode), i);
        ++regions[row->m_iRegion];
        ++languages[row->m_szLanguage];
        // Both limits are inclusive. Fiji, listed below with x 1022, lies exactly on the right
        // edge, and the rows placed at 0, 0 lie on the opposite corner.
        EXPECT_TRUE(row->m_fMapX >= 0.0f && row->m_fMapX <= 1022.0f && row->m_fMapY >= 0.0f && row->m_fMapY <= 496.0f)
            << row->m_szCode;
    }
    // The positions just outside both ends give null rather than a neighbouring row. Valid indexes
    // run from 0 to 219.
    EXPECT_EQ(CCountryTable::GetBuiltInRow(-1), nullptr);
    EXPECT_EQ(CCountryTable::GetBuiltInRow(220), nullptr);
    // The counts add up to 220, one for each row. Region 11 has no entry because no row uses it; a
    // row given that number would add a key and make the maps differ.
    EXPECT_EQ(regions, (std::map<int, int>{{0, 31}, {1, 48}, {2, 40}, {3, 8}, {4, 1}, {5, 18}, {6, 1}, {7, 13}, {8, 3},
                                           {9, 10}, {10, 10}, {12, 6}, {13, 29}, {14, 1}, {15, 1}}));
    // These counts also add up to 220, so adding a row or changing its language means changing
    // this map as well as the region map above.
    EXPECT_EQ(languages, (std::map<std::string, int>{
                             {"de", 4}, {"en", 149}, {"es", 21}, {"fr", 34}, {"pt", 7}, {"ru", 4}, {"tr", 1}}));

    // A sample of rows with all their fields. An x of -1 means that the position is not compared
    // for that row; it is not a value expected from the table.
    struct SRow {
        const char* code;
        int region;
        const char16_t* name;
        const char* language;
        float x, y;
    } rows[] = {
        {"ad", 1, u"Andorra", "en", 492, 171},         {"ar", 7, u"Argentina", "es", 304, 369},
        {"za", 1, u"South Africa", "en", 555, 354},    {"nz", 13, u"New Zealand", "en", 971, 424},
        {"fj", 13, u"Fiji", "en", 1022, 342},          {"ci", 1, u"Cote d'Ivoire", "fr", -1, -1},
        {"us", 6, u"United States", "en", -1, -1},     {"ca", 4, u"Canada", "en", -1, -1},
        {"tr", 2, u"Turkey", "tr", -1, -1},            {"gu", 15, u"Guam", "en", -1, -1},
    };
    for (const SRow& r : rows) {
        const SCountryRow* row = CCountryTable::GetBuiltInRow(CCountryTable::GetBuiltInIndex(r.code));
        ASSERT_NE(row, nullptr) << r.code;
        EXPECT_EQ(row->m_iRegion, r.region) << r.code;
        // Wrapping the name in a string compares the characters. Comparing a bare char16_t pointer
        // would compare addresses.
        EXPECT_EQ(std::u16string(row->m_szName), r.name) << r.code;
        EXPECT_STREQ(row->m_szLanguage, r.language) << r.code;
        // Rows marked with -1 skip both coordinates, so y is not looked at on its own.
        if (r.x >= 0) {
            EXPECT_EQ(row->m_fMapX, r.x) << r.code;
            EXPECT_EQ(row->m_fMapY, r.y) << r.code;
        }
    }
    // These ten rows carry the position 0, 0. That is the same pair the loaded table returns for
    // an unknown code, so the position alone cannot tell the two cases apart.
    for (const char* code : {"ap", "as", "bn", "cv", "fo", "mp", "nf", "pf", "ps", "va"}) {
        const SCountryRow* row = CCountryTable::GetBuiltInRow(CCountryTable::GetBuiltInIndex(code));
        EXPECT_EQ(row->m_fMapX, 0.0f) << code;
        EXPECT_EQ(row->m_fMapY, 0.0f) << code;
    }
}

// Every row as the table lists it: code, region, language and English name,
// in built-in order.
TEST(CountryTableTest, EveryBuiltInRowIsTheListedOne) {
    // The fields here are in a different order from the sample struct in the test above: language
    // comes before name, and there is no position.
    struct SRow {
        const char* code;
        int region;
        const char* language;
        const char16_t* name;
    } rows[] = {
        {"ad", 1, "en", u"Andorra"}, {"ae", 2, "en", u"United Arab Emirates"}, {"af", 3, "en", u"Afghanistan"},
        {"ag", 5, "en", u"Antigua and Barbuda"}, {"ai", 5, "en", u"Anguilla"}, {"al", 2, "en", u"Albania"},
        {"am", 2, "en", u"Armenia"}, {"an", 0, "en", u"Antilles"}, {"ao", 1, "pt", u"Angola"},
        {"ap", 12, "en", u"Asia Pacific"}, {"aq", 8, "en", u"Antarctica"}, {"ar", 7, "es", u"Argentina"},
        {"as", 14, "en", u"American Samoa"}, {"at", 0, "de", u"Austria"}, {"au", 13, "en", u"Australia"},
        {"aw", 5, "en", u"Aruba"}, {"az", 2, "en", u"Azerbaijan"}, {"ba", 2, "en", u"Bosnia and Herzegovina"},
        {"bb", 5, "en", u"Barbados"}, {"bd", 3, "en", u"Bangladesh"}, {"be", 0, "en", u"Belgium"},
        {"bg", 2, "en", u"Bulgaria"}, {"bh", 2, "en", u"Bahrain"}, {"bi", 1, "fr", u"Burundi"},
        {"bj", 1, "fr", u"Benin"}, {"bm", 1, "en", u"Bermuda"}, {"bn", 13, "en", u"Brunei Darussalam"},
        {"bo", 7, "es", u"Bolivia"}, {"br", 7, "pt", u"Brazil"}, {"bs", 9, "en", u"Bahamas"},
        {"bt", 3, "en", u"Bhutan"}, {"bw", 1, "en", u"Botswana"}, {"by", 2, "ru", u"Belarus"},
        {"bz", 5, "en", u"Belize"}, {"ca", 4, "en", u"Canada"}, {"cd", 1, "fr", u"DR of Congo"},
        {"cf", 1, "fr", u"Central African Republic"}, {"cg", 1, "fr", u"Congo"}, {"ch", 0, "de", u"Switzerland"},
        {"ci", 1, "fr", u"Cote d'Ivoire"}, {"ck", 13, "en", u"Cook Islands"}, {"cl", 7, "es", u"Chile"},
        {"cm", 1, "fr", u"Cameroon"}, {"cn", 12, "en", u"China"}, {"co", 7, "es", u"Colombia"},
        {"cr", 5, "es", u"Costa Rica"}, {"cs", 2, "en", u"Serbia and Montenegro"}, {"cu", 9, "es", u"Cuba"},
        {"cv", 1, "pt", u"Cape Verde Islands"}, {"cy", 2, "en", u"Cyprus"}, {"cz", 2, "en", u"Czech Republic"},
        {"de", 0, "de", u"Germany"}, {"dj", 1, "fr", u"Djibouti"}, {"dk", 0, "en", u"Denmark"},
        {"dm", 5, "en", u"Dominica"}, {"do", 9, "es", u"Dominican Republic"}, {"dz", 0, "fr", u"Algeria"},
        {"ec", 7, "es", u"Ecuador"}, {"ee", 2, "en", u"Estonia"}, {"eg", 0, "en", u"Egypt"},
        {"er", 1, "en", u"Eritrea"}, {"es", 0, "es", u"Spain"}, {"et", 1, "en", u"Ethiopia"},
        {"eu", 0, "en", u"European Union"}, {"fi", 0, "en", u"Finland"}, {"fj", 13, "en", u"Fiji"},
        {"fk", 7, "en", u"Falkland Islands"}, {"fm", 13, "en", u"Micronesia"}, {"fo", 0, "en", u"Faroe Islands"},
        {"fr", 0, "fr", u"France"}, {"ga", 1, "fr", u"Gabon"}, {"gb", 0, "en", u"United Kingdom"},
        {"gd", 5, "en", u"Grenada"}, {"ge", 2, "en", u"Georgia"}, {"gf", 7, "fr", u"French Guiana"},
        {"gh", 1, "en", u"Ghana"}, {"gi", 0, "en", u"Gibraltar"}, {"gl", 8, "en", u"Greenland"},
        {"gm", 1, "en", u"Gambia"}, {"gn", 1, "fr", u"Guinea"}, {"gp", 5, "fr", u"Guadeloupe"},
        {"gq", 1, "es", u"Equatorial Guinea"}, {"gr", 2, "en", u"Greece"}, {"gt", 5, "es", u"Guatemala"},
        {"gu", 15, "en", u"Guam"}, {"gw", 1, "pt", u"Guinea-Bissau"}, {"hk", 10, "en", u"Hong Kong"},
        {"hn", 5, "es", u"Honduras"}, {"hr", 2, "en", u"Croatia"}, {"ht", 9, "en", u"Haiti"},
        {"hu", 2, "en", u"Hungary"}, {"id", 13, "en", u"Indonesia"}, {"ie", 0, "en", u"Ireland"},
        {"il", 2, "en", u"Israel"}, {"in", 3, "en", u"India"}, {"io", 10, "en", u"British Indian Ocean Territory"},
        {"iq", 2, "en", u"Iraq"}, {"ir", 2, "en", u"Iran"}, {"is", 8, "en", u"Iceland"}, {"it", 0, "en", u"Italy"},
        {"jm", 9, "en", u"Jamaica"}, {"jo", 2, "en", u"Jordan"}, {"jp", 12, "en", u"Japan"},
        {"ke", 1, "en", u"Kenya"}, {"kg", 10, "ru", u"Kyrgyzstan"}, {"kh", 13, "en", u"Cambodia"},
        {"ki", 13, "en", u"Kiribati"}, {"km", 1, "fr", u"Comoros"}, {"kn", 5, "en", u"Saint Kitts and Nevis"},
        {"kr", 12, "en", u"Korea Republic"}, {"kw", 2, "en", u"Kuwait"}, {"ky", 5, "en", u"Cayman Islands"},
        {"kz", 10, "ru", u"Kazakhstan"}, {"la", 13, "en", u"Laos"}, {"lb", 2, "fr", u"Lebanon"},
        {"lc", 9, "en", u"Saint Lucia"}, {"li", 0, "de", u"Liechtenstein"}, {"lk", 3, "en", u"Sri Lanka"},
        {"lr", 1, "en", u"Liberia"}, {"ls", 1, "en", u"Lesotho"}, {"lt", 2, "en", u"Lithuania"},
        {"lu", 0, "en", u"Luxembourg"}, {"lv", 2, "en", u"Latvia"}, {"ly", 0, "en", u"Libyan Arab Jamahiriya"},
        {"ma", 0, "fr", u"Morocco"}, {"mc", 0, "fr", u"Monaco"}, {"md", 2, "en", u"Moldova"},
        {"mg", 10, "fr", u"Madagascar"}, {"mk", 2, "en", u"Macedonia"}, {"ml", 1, "fr", u"Mali"},
        {"mm", 13, "en", u"Myanmar"}, {"mn", 12, "en", u"Mongolia"}, {"mo", 0, "en", u"Macau"},
        {"mp", 13, "en", u"Marianas"}, {"mq", 9, "fr", u"Martinique"}, {"mr", 1, "fr", u"Mauritania"},
        {"mt", 2, "en", u"Malta"}, {"mu", 1, "fr", u"Mauritius"}, {"mv", 3, "en", u"Maldives"},
        {"mw", 1, "en", u"Malawi"}, {"mx", 5, "es", u"Mexico"}, {"my", 13, "en", u"Malaysia"},
        {"mz", 1, "pt", u"Mozambique"}, {"na", 1, "en", u"Namibia"}, {"nc", 13, "fr", u"New Caledonia"},
        {"ne", 1, "fr", u"Niger"}, {"nf", 13, "en", u"Norfolk Island"}, {"ng", 1, "en", u"Nigeria"},
        {"ni", 5, "es", u"Nicaragua"}, {"nl", 0, "en", u"Netherlands"}, {"no", 0, "en", u"Norway"},
        {"np", 3, "en", u"Nepal"}, {"nr", 13, "en", u"Nauru"}, {"nu", 13, "en", u"Niue"},
        {"nz", 13, "en", u"New Zealand"}, {"om", 2, "en", u"Oman"}, {"pa", 5, "es", u"Panama"},
        {"pe", 7, "es", u"Peru"}, {"pf", 13, "fr", u"French Polynesia"}, {"pg", 13, "en", u"Papua New Guinea"},
        {"ph", 13, "en", u"Philippines"}, {"pk", 3, "en", u"Pakistan"}, {"pl", 2, "en", u"Poland"},
        {"pr", 9, "es", u"Puerto Rico"}, {"ps", 2, "en", u"Palestinian Territories"}, {"pt", 0, "pt", u"Portugal"},
        {"pw", 13, "en", u"Palau"}, {"py", 7, "es", u"Paraguay"}, {"qa", 2, "en", u"Qatar"},
        {"re", 10, "fr", u"Reunion"}, {"ro", 2, "en", u"Romania"}, {"ru", 2, "ru", u"Russia"},
        {"rw", 1, "fr", u"Rwanda"}, {"sa", 2, "en", u"Saudi Arabia"}, {"sb", 13, "en", u"Solomon Islands"},
        {"sc", 10, "fr", u"Seychelles"}, {"sd", 1, "en", u"Sudan"}, {"se", 0, "en", u"Sweden"},
        {"sg", 13, "en", u"Singapore"}, {"si", 2, "en", u"Slovenia"}, {"sk", 2, "en", u"Slovakia"},
        {"sl", 1, "en", u"Sierra Leone"}, {"sm", 0, "en", u"San Marino"}, {"sn", 1, "fr", u"Senegal"},
        {"so", 1, "en", u"Somalia"}, {"sr", 7, "en", u"Suriname"}, {"st", 1, "pt", u"Sao Tome and Principe"},
        {"sv", 5, "es", u"El Salvador"}, {"sy", 2, "en", u"Syria"}, {"sz", 1, "en", u"Swaziland"},
        {"td", 1, "fr", u"Chad"}, {"tg", 1, "fr", u"Togo"}, {"th", 13, "en", u"Thailand"},
        {"tj", 10, "en", u"Tajikistan"}, {"tm", 10, "en", u"Turkmenistan"}, {"tn", 0, "en", u"Tunisia"},
        {"to", 13, "en", u"Tonga"}, {"tr", 2, "tr", u"Turkey"}, {"tt", 9, "en", u"Trinidad and Tobago"},
        {"tv", 13, "en", u"Tuvalu"}, {"tw", 12, "en", u"Taiwan"}, {"tz", 1, "en", u"Tanzania"},
        {"ua", 2, "en", u"Ukraine"}, {"ug", 1, "en", u"Uganda"}, {"us", 6, "en", u"United States"},
        {"uy", 7, "es", u"Uruguay"}, {"uz", 10, "en", u"Uzbekistan"}, {"va", 0, "en", u"Holy See"},
        {"ve", 7, "es", u"Venezuela"}, {"vg", 5, "en", u"British Virgin Islands"},
        {"vi", 9, "en", u"US Virgin Islands"}, {"vn", 13, "en", u"Vietnam"}, {"vu", 13, "fr", u"Vanuatu"},
        {"ws", 13, "en", u"Samoa"}, {"ye", 2, "en", u"Yemen"}, {"yt", 1, "fr", u"Mayotte"},
        {"yu", 0, "en", u"Yugoslavia"}, {"za", 1, "en", u"South Africa"}, {"zm", 1, "en", u"Zambia"},
        {"zw", 1, "en", u"Zimbabwe"},
    };
    // The sizes must match before the loop starts, because it indexes this list with the table's
    // own count. Stopping here keeps a longer table from reading past the end of the list.
    ASSERT_EQ(std::size(rows), (size_t)CCountryTable::CountryTable_c_iNumCountries);
    for (int i = 0; i < CCountryTable::CountryTable_c_iNumCountries; ++i) {
        const SCountryRow* row = CCountryTable::GetBuiltInRow(i);
        ASSERT_NE(row, nullptr) << i;
        // The message gives the index, since the code itself is what is being compared. The checks
        // below name the row by its expected code instead.
        EXPECT_STREQ(row->m_szCode, rows[i].code) << i;
        EXPECT_EQ(row->m_iRegion, rows[i].region) << rows[i].code;
        EXPECT_STREQ(row->m_szLanguage, rows[i].language) << rows[i].code;
        EXPECT_EQ(std::u16string(row->m_szName), rows[i].name) << rows[i].code;
    }
}

// The region numbers form a ring of 16, so 15 and 0 are neighbours. The cases fit this rule: zero
// or one step apart gives 0, two steps give 1, and three or more give 2. For 14 and 0 the plain
// difference is 14, but the short way round is two steps, so the result is 1. Regions 5 and 13 are
// eight steps apart and give 2. A number outside 0 to 15, such as -1 or 16, gives -1.
TEST(CountryTableTest, RegionProximityFollowsTheRing) {
    struct SCase {
        int a, b, proximity;
    } cases[] = {{0, 0, 0}, {0, 1, 0}, {0, 15, 0}, {0, 2, 1}, {14, 0, 1}, {8, 6, 1}, {0, 3, 2}, {0, 6, 2}, {0, 8, 2},
                 {5, 13, 2}, {-1, 0, -1}, {0, 16, -1}};
    // Each pair is also asked the other way round, because the distance must not depend on the
    // order of the arguments.
    for (const SCase& c : cases) {
        EXPECT_EQ(CCountryTable::GetRegionProximity(c.a, c.b), c.proximity) << c.a << " " << c.b;
        EXPECT_EQ(CCountryTable::GetRegionProximity(c.b, c.a), c.proximity) << c.b << " " << c.a;
    }
}

// The table as the front end loads it, from a language table made by the
// project's generator.
class LoadedCountryTableTest : public ::testing::Test {
protected:
    // Builds and loads a language file in which the given rows have new names and the others keep
    // their English ones. The keys of the map are built-in indexes, not positions in the sorted
    // table. It returns void because the ASSERT macros return from the function they stand in.
    void Load(const std::map<int, std::string>& overrides) {
        // The defaults come first, as setting them later could overwrite the two fields chosen
        // below.
        QvConfig.SetDefaults();
        QvConfig.DebugOutput = false;
        std::strcpy(QvConfig.LocalLanguage, "English");
        // Done before the new file is written and looked up, so that the search does not rely on a
        // listing taken earlier.
        Platform::ForgetDirectoryListings();
        std::string source;
        for (int i = 0; i < CCountryTable::CountryTable_c_iNumCountries; ++i) {
            char key[8];
            // The key is the built-in index padded to three digits: row 0 becomes CN000 and row
            // 219 becomes CN219. With the terminator that takes six of the eight bytes.
            std::snprintf(key, sizeof key, "CN%03d", i);
            auto o = overrides.find(i);
            // Each source line is a key, a space and the name in quotes, for example CN000
            // "Andorra". The source is UTF-8, so the built-in UTF-16 names are converted, and
            // overrides must already be UTF-8.
            source += std::string(key) + " \"" +
                      (o != overrides.end() ? o->second : Platform::Utf16ToUtf8(CCountryTable::GetBuiltInRow(i)->m_szName)) + "\"\n";
        }
        LangGen::Result table = LangGen::Convert(source);
        ASSERT_TRUE(table.bOk) << table.strError;
        std::filesystem::create_directories("Assets/Local");
        // The file name has to match the language set in the configuration above.
        TestSupport::WriteFileBytes("Assets/Local/English.lng", table.strBytes);
        ASSERT_TRUE(CMainStringTable::Load());
        // Comes after the string table has loaded, since that table supplies the names.
        m_pTable->LoadLocalisedNames();
    }
    // The string table and the local types are reached globally and would outlive this fixture, so
    // they are released for the next test. This runs before the members below are destroyed, so
    // the scratch directory still exists at this point.
    void TearDown() override {
        CMainStringTable::Release();
        QvLocal.ReleaseAllTypes();
    }

    // Declared before the table, so it is created first and destroyed last.
    TestSupport::ScratchDir m_Dir;
    std::unique_ptr<CCountryTable> m_pTable = std::make_unique<CCountryTable>();
};

// Loads three changed names and checks the sorted order, then every look-up on the moved rows, and
// last the answers for codes that are not in the table.
TEST_F(LoadedCountryTableTest, RowsAreSortedByTheirLocalisedNames) {
    const int de = CCountryTable::GetBuiltInIndex("de"), at = CCountryTable::GetBuiltInIndex("at");
    // The two escaped bytes are the UTF-8 form of the letter O with an umlaut, U+00D6; the second
    // escape ends at the s, which is not a hex digit. The name of 60 letters is longer than a row
    // can hold.
    Load({{de, "Deutschland"}, {at, "\xc3\x96sterreich"}, {CCountryTable::GetBuiltInIndex("zw"), std::string(60, 'Z')}});

    EXPECT_STREQ(m_pTable->GetRow(0)->m_szCode, "af") << "Afghanistan sorts first, not the first code";
    EXPECT_EQ(m_pTable->GetCountryIndex("af"), 0);
    // Neighbours may be equal here, as nothing requires localised names to be unique. The
    // comparison goes by UTF-16 code unit, not by the alphabet of a language.
    for (int i = 1; i < CCountryTable::CountryTable_c_iNumCountries; ++i)
        EXPECT_LE(std::u16string(m_pTable->GetRow(i - 1)->m_szName), std::u16string(m_pTable->GetRow(i)->m_szName));

    EXPECT_EQ(std::u16string(m_pTable->GetCountryName("de")), u"Deutschland");
    // The first letter has the value 0xD6, above every ASCII letter, so Austria moves from near
    // the start of the code order to the last of the 220 rows.
    EXPECT_STREQ(m_pTable->GetRow(219)->m_szCode, "at") << "a non-ASCII name sorts after every ASCII one";
    EXPECT_EQ(m_pTable->GetCountryIndex("at"), 219);
    // Of the 60 letters 47 remain, which leaves one place for the terminator in 48.
    EXPECT_EQ(std::u16string(m_pTable->GetCountryName("zw")), std::u16string(47, u'Z')) << "kept terminated";

    // Look-ups keep working on the sorted rows, by the first two characters.
    EXPECT_EQ(std::u16string(m_pTable->GetCountryName("gb")), u"United Kingdom");
    EXPECT_EQ(std::u16string(m_pTable->GetCountryName("gbr")), u"United Kingdom");
    EXPECT_EQ(m_pTable->GetRegion("us"), 6);
    EXPECT_STREQ(m_pTable->GetLanguage("br"), "pt");
    // The same coordinates as in the built-in row, which shows that the position moved along with
    // the rest of the row during sorting.
    SCountryMapPosition p = m_pTable->GetMapPosition("nz");
    EXPECT_EQ(p.x, 971.0f);
    EXPECT_EQ(p.y, 424.0f);

    // Expected results follow from the regions of both codes. Iceland is in 8 and the United
    // States in 6, two steps apart, which gives 1; Canada in 4 and Mexico in 5 are neighbours and
    // give 0. An unknown or null code on either side tried here gives -1.
    struct SPair {
        const char *a, *b;
        int proximity;
    } pairs[] = {{"de", "fr", 0}, {"de", "us", 2}, {"is", "us", 1}, {"ca", "mx", 0}, {"ca", "us", 1}, {"de", "xx", -1},
                 {"xx", "de", -1}, {"de", nullptr, -1}};
    // The message replaces a null code with a word, because a null character pointer must not be
    // written to a stream.
    for (const SPair& c : pairs)
        EXPECT_EQ(m_pTable->GetProximity(c.a, c.b), c.proximity) << c.a << " " << (c.b ? c.b : "null");

    // Covers a code that is not listed, one that is too short and one in capitals; the last shows
    // that look-ups are case-sensitive. Each getter has its own fallback, and the language falls
    // back to a usable value, English, rather than to an error mark.
    for (const char* unknown : {"xx", "d", "", "DE"}) {
        EXPECT_EQ(std::u16string(m_pTable->GetCountryName(unknown)), u"Unknown Country") << unknown;
        EXPECT_EQ(m_pTable->GetCountryIndex(unknown), -1) << unknown;
        EXPECT_EQ(m_pTable->GetRegion(unknown), -1) << unknown;
        EXPECT_STREQ(m_pTable->GetLanguage(unknown), "en") << unknown;
        SCountryMapPosition none = m_pTable->GetMapPosition(unknown);
        EXPECT_EQ(none.x, 0.0f);
        EXPECT_EQ(none.y, 0.0f);
    }
    EXPECT_EQ(m_pTable->GetCountryIndex(nullptr), -1);
}

} // namespace
