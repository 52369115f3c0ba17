#pragma once
// Every text the client shows is looked up by a short upper-case key in the
// language tables. These look-ups never fail: a missing key is reported under
// "Local" and answered with a fixed, visible text. Main thread only.
#include "QvSystem/QvLocal/QvLocal.h"

constexpr const char16_t* MainStringTable_c_szFindStringFailed = u"<FindString failed!>";
constexpr const char16_t* MainStringTable_c_szFastFindStringFailed = u"<FastFindString failed!>";

// The loaded main table of the current language.
class CMainStringTable {
public:
    // Loads (or takes a further reference to) the table named by LocalLanguage;
    // false, with the holder empty, when it cannot be loaded.
    static bool Load();
    // Gives back the held reference; the holder is empty afterwards.
    static void Release();
    static QvLocalType* GetTable() { return m_pTable; }

private:
    static QvLocalType* m_pTable;
};

// The loaded table's cursor search (from the entry after the last hit).
const char16_t* MainFastFindString(const char16_t* key);
// The loaded table's search from the first entry.
const char16_t* MainFindString(const char16_t* key);
// The language file itself, without a loaded table (start-up, patcher). The
// text stays valid until the next file look-up.
const char16_t* FindString(const char16_t* key);
