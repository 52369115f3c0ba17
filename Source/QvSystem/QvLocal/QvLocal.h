#pragma once
// Localised texts: language tables (".lng") mapping short reference IDs to
// UTF-16 texts. A file is little-endian UTF-16 throughout: the byte-order mark
// FF FE, the entry count as decimal text, then per entry the reference (one
// token, at most 15 characters kept) and its text in double quotes (at most
// 2047 characters; spaces and line ends kept; no '"' inside).
//
// Two ways to use a table:
//  - a loaded QvLocalType: the whole table in memory (the game's main table);
//  - the open language file of LocalLanguage, searched on disk from where the
//    previous search stopped (bulk look-ups in file order).
// References compare exactly; Type names ignore ASCII case. Main thread only.
#include <cstdint>

#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvLocalSystem;
extern QvLocalSystem QvLocal;

struct QvLocalPhrase {
    static constexpr int c_iReferenceSize = 16; // 15 characters + terminator
    char16_t m_szReference[c_iReferenceSize];
    char16_t* m_pText; // owned; sized to the text
};

struct QvLocalType : QvTypeRecord<QvLocalType, QvNoInst, QvLocalSystem, QvLocal> {
    QvLocalPhrase* m_pPhrases = nullptr; // owned, m_iPhraseCount entries
    int32_t m_iPhraseCount = 0;
    int32_t m_iReadIndex = 0; // the phrase FastFindString looks at first
    int32_t m_iWrapCount = 0; // times FastFindString passed the last phrase
    uint32_t m_uReserved = 0;

    QvLocalType() = default;
    QvLocalType(const QvLocalType&) = delete;
    QvLocalType& operator=(const QvLocalType&) = delete;
    ~QvLocalType() { FreePhrases(); }

    // A zeroed array of count phrases (CreateType with a count).
    bool Allocate(int32_t count);
    // Reads the Type's file Assets/Local/<name>.lng.
    bool Load();

    // From the read index, at most one pass over the phrases; after a hit the
    // read index is the phrase after it. Null (and a message) on a miss.
    const char16_t* FastFindString(const char16_t* reference);
    // The first phrase with that reference; null (and a message) on a miss.
    const char16_t* FindString(const char16_t* reference);

    void FreePhrases();
};

struct QvLocalSystem : QvKindSystem<QvLocalSystem, QvLocalType> {
    static constexpr const char* c_szKind = "QvLocal";
    static constexpr auto c_pTypeDir = &QvConfigSystem::LocalTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::LocalTypeExt;
    static constexpr int c_iTextSize = 2048; // 2047 characters + terminator

    char16_t m_szText[c_iTextSize] = {}; // the text found by the last file look-up
    int32_t m_iEntryCount = 0;           // of the open language file
    int32_t m_iReadIndex = 0;            // the entry the next file read returns
    int32_t m_iWrapCount = 0;            // times the file search passed the last entry
    bool m_bIsLanguageFileOpen = false;
    QvAssetReadStream* m_pLanguageStream = nullptr;

    // Opens the file of LocalLanguage, checks its mark and reads its count.
    bool OpenLanguageFile();
    // Searches the open file from where the last search stopped, wrapping to
    // the first entry once; the answer is the shared text buffer, or null.
    const char16_t* FastFindString(const char16_t* reference);
    // Opens, searches from the first entry, closes.
    const char16_t* FindString(const char16_t* reference);
    void CloseLanguageFile();

    // Every GUI line separator (QvGUI.LineSeparator) in text becomes '\n', in
    // place; answers text.
    char16_t* ConvertLineBreaks(char16_t* text) const;

    // How many of `count` entries are read, shared by the file and the Type:
    // -1 for a negative count (refused), else no more than the rest of the
    // file could hold (an entry takes at least four characters: reference,
    // separator and two quotes), so a count beyond the entries present costs
    // neither memory nor time; such a count is reported once by `reader`.
    static int32_t EntriesToRead(int32_t count, const char* reader, const char* table);

    // One entry (reference, then quoted text of c_iTextSize); false when
    // either cannot be read.
    static bool ReadEntry(char16_t (&reference)[QvLocalPhrase::c_iReferenceSize], char16_t* text);
};
