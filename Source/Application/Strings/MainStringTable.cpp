/*
 * Holds one referenced language table in a static pointer and answers look-ups from it or, for
 * FindString, from QvLocal directly. Until Load succeeds, the two table look-ups take the same
 * miss path as an unknown key. That path reports the key and returns the caller's fallback, so a
 * miss never yields null.
 */
#include "Application/Strings/MainStringTable.h"

#include <string>

#include "Application/System/FsEventReport.h"
#include "Application/Utilities/Utf8.h"
#include "QvSystem/QvConfig/QvConfig.h"

QvLocalType* CMainStringTable::m_pTable = nullptr;

namespace {

const char16_t* Missed(const char* what, const char16_t* key, const char16_t* fallback) {
    // A null key is reported as an empty one.
    const char* narrow = ToNarrowTempString(key ? key : u"");
    FsReportEvent("Local", std::string(what) + (narrow ? narrow : ""), 0);
    return fallback;
}

} // namespace

bool CMainStringTable::Load() {
    Release();
    QvLocalType* table = nullptr;
    if (!QvLocal.LoadType(table, QvConfig.LocalLanguage)) {
        // A failed load may still have set the local pointer; that reference is given back here,
        // since m_pTable never takes it over.
        if (table) table->Release();
        return false;
    }
    m_pTable = table;
    return true;
}

void CMainStringTable::Release() {
    if (!m_pTable) return;
    m_pTable->Release();
    m_pTable = nullptr;
}

const char16_t* MainFastFindString(const char16_t* key) {
    QvLocalType* table = CMainStringTable::GetTable();
    if (const char16_t* text = (table && key) ? table->FastFindString(key) : nullptr) return text;
    return Missed("MainFastFindString can't find ", key, MainStringTable_c_szFastFindStringFailed);
}

const char16_t* MainFindString(const char16_t* key) {
    QvLocalType* table = CMainStringTable::GetTable();
    if (const char16_t* text = (table && key) ? table->FindString(key) : nullptr) return text;
    return Missed("MainFindString can't find ", key, MainStringTable_c_szFindStringFailed);
}

const char16_t* FindString(const char16_t* key) {
    if (const char16_t* text = key ? QvLocal.FindString(key) : nullptr) return text;
    return Missed("FindString can't find ", key, MainStringTable_c_szFindStringFailed);
}
