#pragma once
// The client's own English table, written into the test's working folder
// and loaded as the main table, so that an overlay's texts read as the
// player reads them and a key missing from the table shows up.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "Application/Strings/MainStringTable.h"
#include "LangGen.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvLocal/QvLocal.h"
#include "TestSupport/ScratchDir.h"

namespace OverlayTest {

inline void LoadEnglishTable() {
    const LangGen::Result table = LangGen::Convert(
        TestSupport::ReadFileBytes(TestSupport::SourceRoot() / "Tools/AssetGen/Sources/Local/English.txt"));
    ASSERT_TRUE(table.bOk) << table.strError;
    std::filesystem::create_directories("Assets/Local");
    TestSupport::WriteFileBytes("Assets/Local/English.lng", table.strBytes);
    std::strcpy(QvConfig.LocalLanguage, "English");
    ASSERT_TRUE(CMainStringTable::Load());
}

inline void ReleaseEnglishTable() {
    CMainStringTable::Release();
    QvLocal.ReleaseAllTypes();
}

// A key's English text; the failure text when the table lacks it.
inline std::u16string English(const char16_t* key) { return MainFindString(key); }

} // namespace OverlayTest

namespace OverlayTest {

// A test in a fresh folder with the English table loaded.
class EnglishTableTest : public ::testing::Test {
protected:
    void SetUp() override { LoadEnglishTable(); }
    void TearDown() override { ReleaseEnglishTable(); }
    TestSupport::ScratchDir m_Dir;
};

// A language text with its conversions replaced in order.
inline std::u16string Formatted(const char16_t* key, std::initializer_list<std::u16string> args) {
    std::u16string s = English(key);
    for (const std::u16string& a : args) {
        const size_t at = s.find(u'%');
        if (at == std::u16string::npos) break;
        s.replace(at, 2, a);
    }
    return s;
}

} // namespace OverlayTest
