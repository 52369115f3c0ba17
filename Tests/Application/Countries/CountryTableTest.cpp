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
#include <map>
#include <memory>
#include <string>

namespace {

TEST(CountryTableTest, TheBuiltInTableHoldsEveryRowOnce) {
    std::map<int, int> regions;
    std::map<std::string, int> languages;
    for (int i = 0; i < CCountryTable::CountryTable_c_iNumCountries; ++i) {
        const SCountryRow* row = CCountryTable::GetBuiltInRow(i);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(std::strlen(row->m_szCode), 2u);
        if (i > 0) {
            EXPECT_LT(std::strcmp(CCountryTable::GetBuiltInRow(i - 1)->m_szCode, row->m_szCode), 0) << i;
        }
        EXPECT_EQ(CCountryTable::GetBuiltInIndex(row->m_szCode), i);
        ++regions[row->m_iRegion];
        ++languages[row->m_szLanguage];
        EXPECT_TRUE(row->m_fMapX >= 0.0f && row->m_fMapX <= 1022.0f && row->m_fMapY >= 0.0f && row->m_fMapY <= 496.0f)
            << row->m_szCode;
    }
    EXPECT_EQ(CCountryTable::GetBuiltInRow(-1), nullptr);
    EXPECT_EQ(CCountryTable::GetBuiltInRow(220), nullptr);
    EXPECT_EQ(regions, (std::map<int, int>{{0, 31}, {1, 48}, {2, 40}, {3, 8}, {4, 1}, {5, 18}, {6, 1}, {7, 13}, {8, 3},
                                           {9, 10}, {10, 10}, {12, 6}, {13, 29}, {14, 1}, {15, 1}}));
    EXPECT_EQ(languages, (std::map<std::string, int>{
                             {"de", 4}, {"en", 149}, {"es", 21}, {"fr", 34}, {"pt", 7}, {"ru", 4}, {"tr", 1}}));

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
        EXPECT_EQ(std::u16string(row->m_szName), r.name) << r.code;
        EXPECT_STREQ(row->m_szLanguage, r.language) << r.code;
        if (r.x >= 0) {
            EXPECT_EQ(row->m_fMapX, r.x) << r.code;
            EXPECT_EQ(row->m_fMapY, r.y) << r.code;
        }
    }
    for (const char* code : {"ap", "as", "bn", "cv", "fo", "mp", "nf", "pf", "ps", "va"}) {
        const SCountryRow* row = CCountryTable::GetBuiltInRow(CCountryTable::GetBuiltInIndex(code));
        EXPECT_EQ(row->m_fMapX, 0.0f) << code;
        EXPECT_EQ(row->m_fMapY, 0.0f) << code;
    }
}

TEST(CountryTableTest, RegionProximityFollowsTheRing) {
    struct SCase {
        int a, b, proximity;
    } cases[] = {{0, 0, 0}, {0, 1, 0}, {0, 15, 0}, {0, 2, 1}, {14, 0, 1}, {8, 6, 1}, {0, 3, 2}, {0, 6, 2}, {0, 8, 2},
                 {5, 13, 2}, {-1, 0, -1}, {0, 16, -1}};
    for (const SCase& c : cases) {
        EXPECT_EQ(CCountryTable::GetRegionProximity(c.a, c.b), c.proximity) << c.a << " " << c.b;
        EXPECT_EQ(CCountryTable::GetRegionProximity(c.b, c.a), c.proximity) << c.b << " " << c.a;
    }
}

// The table as the front end loads it, from a language table made by the
// project's generator.
class LoadedCountryTableTest : public ::testing::Test {
protected:
    void Load(const std::map<int, std::string>& overrides) {
        QvConfig.SetDefaults();
        QvConfig.DebugOutput = false;
        std::strcpy(QvConfig.LocalLanguage, "English");
        Platform::ForgetDirectoryListings();
        std::string source;
        for (int i = 0; i < CCountryTable::CountryTable_c_iNumCountries; ++i) {
            char key[8];
            std::snprintf(key, sizeof key, "CN%03d", i);
            auto o = overrides.find(i);
            source += std::string(key) + " \"" +
                      (o != overrides.end() ? o->second : Platform::Utf16ToUtf8(CCountryTable::GetBuiltInRow(i)->m_szName)) + "\"\n";
        }
        LangGen::Result table = LangGen::Convert(source);
        ASSERT_TRUE(table.bOk) << table.strError;
        std::filesystem::create_directories("Assets/Local");
        TestSupport::WriteFileBytes("Assets/Local/English.lng", table.strBytes);
        ASSERT_TRUE(CMainStringTable::Load());
        m_pTable->LoadLocalisedNames();
    }
    void TearDown() override {
        CMainStringTable::Release();
        QvLocal.ReleaseAllTypes();
    }

    TestSupport::ScratchDir m_Dir;
    std::unique_ptr<CCountryTable> m_pTable = std::make_unique<CCountryTable>();
};

TEST_F(LoadedCountryTableTest, RowsAreSortedByTheirLocalisedNames) {
    const int de = CCountryTable::GetBuiltInIndex("de"), at = CCountryTable::GetBuiltInIndex("at");
    Load({{de, "Deutschland"}, {at, "\xc3\x96sterreich"}, {CCountryTable::GetBuiltInIndex("zw"), std::string(60, 'Z')}});

    EXPECT_STREQ(m_pTable->GetRow(0)->m_szCode, "af") << "Afghanistan sorts first, not the first code";
    EXPECT_EQ(m_pTable->GetCountryIndex("af"), 0);
    for (int i = 1; i < CCountryTable::CountryTable_c_iNumCountries; ++i)
        EXPECT_LE(std::u16string(m_pTable->GetRow(i - 1)->m_szName), std::u16string(m_pTable->GetRow(i)->m_szName));

    EXPECT_EQ(std::u16string(m_pTable->GetCountryName("de")), u"Deutschland");
    EXPECT_STREQ(m_pTable->GetRow(219)->m_szCode, "at") << "a non-ASCII name sorts after every ASCII one";
    EXPECT_EQ(m_pTable->GetCountryIndex("at"), 219);
    EXPECT_EQ(std::u16string(m_pTable->GetCountryName("zw")), std::u16string(47, u'Z')) << "kept terminated";

    // Look-ups keep working on the sorted rows, by the first two characters.
    EXPECT_EQ(std::u16string(m_pTable->GetCountryName("gb")), u"United Kingdom");
    EXPECT_EQ(std::u16string(m_pTable->GetCountryName("gbr")), u"United Kingdom");
    EXPECT_EQ(m_pTable->GetRegion("us"), 6);
    EXPECT_STREQ(m_pTable->GetLanguage("br"), "pt");
    SCountryMapPosition p = m_pTable->GetMapPosition("nz");
    EXPECT_EQ(p.x, 971.0f);
    EXPECT_EQ(p.y, 424.0f);

    struct SPair {
        const char *a, *b;
        int proximity;
    } pairs[] = {{"de", "fr", 0}, {"de", "us", 2}, {"is", "us", 1}, {"ca", "mx", 0}, {"ca", "us", 1}, {"de", "xx", -1},
                 {"xx", "de", -1}, {"de", nullptr, -1}};
    for (const SPair& c : pairs)
        EXPECT_EQ(m_pTable->GetProximity(c.a, c.b), c.proximity) << c.a << " " << (c.b ? c.b : "null");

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
