/*
 * Finds localised texts by reference, either in a table loaded into memory or directly in the open
 * language file. Both ways open the file in binary mode, check its two-byte mark, limit its entry
 * count with EntriesToRead and take entries through ReadEntry. The file search keeps its place in
 * the stream itself, together with the read index, so other code must not move that stream between
 * searches. Its answers share one text buffer, which the next file search overwrites, whereas a
 * Type's answers last until its phrases are freed.
 */
#include "QvSystem/QvLocal/QvLocal.h"

#include "QvSystem/QvGUI/QvGUI.h"

#include <cstring>
#include <new>
#include <string>

constinit QvLocalSystem QvLocal;

QV_REGISTER_LEAK_DUMP(QvLocal, QvLeakOrder_Local);

namespace {

// Language files are opened binary (no line-end translation) and read with
// the 16-bit text readers; the caller's asset mode is put back on every way out.
class LanguageReadMode {
public:
    LanguageReadMode() : m_bSaved(QvConfig.ReadBinaryAssetData) {}
    ~LanguageReadMode() { QvConfig.ReadBinaryAssetData = m_bSaved; }
    LanguageReadMode(const LanguageReadMode&) = delete;
    LanguageReadMode& operator=(const LanguageReadMode&) = delete;

    // Binary mode is on only while the file is opened. It goes off again even when opening fails,
    // since the 16-bit text readers that follow expect it off.
    bool Open(const char* role) {
        QvConfig.ReadBinaryAssetData = true;
        bool ok = QvAssetData.OpenReadFile(role);
        QvConfig.ReadBinaryAssetData = false;
        return ok;
    }
    // For searches in a file that is already open: the constructor has saved the caller's mode, so
    // only the flag needs setting.
    void Reading() { QvConfig.ReadBinaryAssetData = false; }

private:
    bool m_bSaved;
};

enum class MarkResult { Ok, Unreadable, Invalid };

MarkResult ReadMark() {
    unsigned char mark[2] = {0, 0};
    if (QvAssetData.ReadRaw(mark, 2) != 2) return MarkResult::Unreadable;
    return mark[0] == 0xFF && mark[1] == 0xFE ? MarkResult::Ok : MarkResult::Invalid;
}

// A null on either side matches nothing, not even another null. The loop stops at the first
// difference or at the end of a, so the last comparison also tells "ab" from "abc".
bool SameText(const char16_t* a, const char16_t* b) {
    if (!a || !b) return false;
    for (; *a && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

size_t Length(const char16_t* text) {
    size_t n = 0;
    while (text[n]) ++n;
    return n;
}

} // namespace

// ------------------------------------------------------------ open language file

int32_t QvLocalSystem::EntriesToRead(int32_t count, const char* reader, const char* table) {
    if (count < 0) return -1;
    size_t size = QvAssetData.ReadFileSize(), at = QvAssetData.TellRead();
    // The test keeps the unsigned subtraction from wrapping when the position is at or past the
    // end. With 100 bytes left there are 50 characters, room for at most 12 entries, so a count of
    // 500 is cut to 12.
    size_t units = at < size ? (size - at) / 2 : 0;
    if ((size_t)count <= units / 4) return count;
    QvDebug.Message("[QvLocal] (%s) Entry count %d in language file %s is more than the file holds!", reader, count,
                    table);
    return (int32_t)(units / 4);
}

bool QvLocalSystem::ReadEntry(char16_t (&reference)[QvLocalPhrase::c_iReferenceSize], char16_t* text) {
    // A missing entry is reported once, by the reference's read.
    if (!QvAssetData.ReadStringX(reference, QvLocalPhrase::c_iReferenceSize)) {
        reference[0] = 0;
        text[0] = 0;
        return false;
    }
    return QvAssetData.ReadQuotedStringX(text, c_iTextSize);
}

bool QvLocalSystem::OpenLanguageFile() {
    if (m_bIsLanguageFileOpen) {
        QV_ASSERT(!m_bIsLanguageFileOpen, "[QvLocal] (OpenLanguageFile) Language file \"%s\" already open!",
                  QvConfig.LocalLanguage);
        // Opened afresh, as asked, without leaving the old stream behind.
        CloseLanguageFile();
    }
    LanguageReadMode mode;
    QvAssetData.SetReadPath(QvConfig.LocalTypeDir, QvConfig.LocalLanguage, QvConfig.LocalTypeExt);
    if (!mode.Open("QvLocal Language File")) {
        QvDebug.Message("[QvLocal] (OpenLanguageFile) Opening language file \"%s\" failed!", QvConfig.LocalLanguage);
        return false;
    }
    // From here each failure closes the file before any member is set, so the system still counts
    // as having no file open.
    MarkResult mark = ReadMark();
    if (mark != MarkResult::Ok) {
        if (mark == MarkResult::Unreadable)
            QvDebug.Message("[QvLocal] (OpenLanguageFile) Reading unicode ID from language file \"%s\" failed!",
                            QvConfig.LocalLanguage);
        else
            QvDebug.Message("[QvLocal] (OpenLanguageFile) Unicode ID for language file \"%s\" is invalid!",
                            QvConfig.LocalLanguage);
        QvAssetData.CloseReadFile();
        return false;
    }
    int32_t count = 0;
    QvAssetData.ReadIntX(count);
    const std::string table = std::string("\"") + QvConfig.LocalLanguage + "\"";
    const int32_t entries = EntriesToRead(count, "OpenLanguageFile", table.c_str());
    if (entries < 0) {
        QvDebug.Message("[QvLocal] (OpenLanguageFile) Entry count %d in language file \"%s\" is invalid!", count,
                        QvConfig.LocalLanguage);
        QvAssetData.CloseReadFile();
        return false;
    }
    // This is the limited count, not the one in the file; the searches use it to decide where the
    // table ends.
    m_iEntryCount = entries;
    m_iReadIndex = 0;
    m_iWrapCount = 0;
    m_bIsLanguageFileOpen = true;
    // Remembered so that CloseLanguageFile can tell this stream from others opened later.
    m_pLanguageStream = QvAssetData.ReadStream();
    return true;
}

const char16_t* QvLocalSystem::FastFindString(const char16_t* reference) {
    if (!m_bIsLanguageFileOpen) {
        QV_ASSERT(m_bIsLanguageFileOpen, "[QvLocal] (FastFindString) Language file \"%s\" not open!",
                  QvConfig.LocalLanguage);
        return nullptr;
    }
    LanguageReadMode mode;
    mode.Reading();
    char16_t entry[QvLocalPhrase::c_iReferenceSize];
    // One pass over the entries at most, starting wherever the stream stands, so a miss ends after
    // m_iEntryCount reads.
    for (int32_t i = 0; i < m_iEntryCount; ++i) {
        ReadEntry(entry, m_szText);
        if (++m_iReadIndex >= m_iEntryCount) {
            // Back to just after the two-byte mark. The count is read again only to move the
            // stream past it to the first entry; its value is dropped.
            QvAssetData.SeekRead(2);
            int32_t count = 0;
            QvAssetData.ReadIntX(count);
            m_iReadIndex = 0;
            ++m_iWrapCount;
        }
        // Compared after the wrap, so a hit on the last entry still leaves the stream at the first
        // one for the next search.
        if (reference && SameText(entry, reference)) return m_szText;
    }
    QvDebug.MessageW(u"[QvLocal] (FastFindString) Finding string (for reference \"%s\") failed!",
                     reference ? reference : u"");
    return nullptr;
}

const char16_t* QvLocalSystem::FindString(const char16_t* reference) {
    if (!OpenLanguageFile()) return nullptr;
    bool found = false;
    {
        // The inner block puts the caller's read mode back before the file is closed.
        LanguageReadMode mode;
        mode.Reading();
        char16_t entry[QvLocalPhrase::c_iReferenceSize];
        for (int32_t i = 0; i < m_iEntryCount && !found; ++i) {
            ReadEntry(entry, m_szText);
            found = reference && SameText(entry, reference);
        }
    }
    CloseLanguageFile();
    // The text lives in the system's own buffer, so it outlasts the closed file.
    if (found) return m_szText;
    QvDebug.MessageW(u"[QvLocal] (FindString) Finding string (for reference \"%s\") failed!",
                     reference ? reference : u"");
    return nullptr;
}

void QvLocalSystem::CloseLanguageFile() {
    if (!m_bIsLanguageFileOpen) {
        QV_ASSERT(m_bIsLanguageFileOpen, "[QvLocal] (CloseLanguageFile) Language file \"%s\" not open!",
                  QvConfig.LocalLanguage);
        return; // the read stream belongs to someone else
    }
    // Files some caller left open above the language file go first.
    QvAssetData.RestoreReadStream(m_pLanguageStream);
    // Closes only the stream this system opened; if another is current even after the restore, it
    // is left alone.
    if (QvAssetData.ReadStream() == m_pLanguageStream) QvAssetData.CloseReadFile();
    m_pLanguageStream = nullptr;
    m_bIsLanguageFileOpen = false;
}

char16_t* QvLocalSystem::ConvertLineBreaks(char16_t* text) const {
    if (!text) return text;
    for (char16_t* p = text; *p; ++p)
        if (*p == QvGUI.LineSeparator) *p = u'\n';
    return text;
}

// ------------------------------------------------------------------ the Type

void QvLocalType::FreePhrases() {
    // Only the first m_iPhraseCount phrases have their texts freed, so the count must cover every
    // phrase that owns one.
    for (int32_t i = 0; i < m_iPhraseCount; ++i) delete[] m_pPhrases[i].m_pText;
    delete[] m_pPhrases;
    m_pPhrases = nullptr;
    m_iPhraseCount = 0;
    m_iReadIndex = 0;
}

bool QvLocalType::Allocate(int32_t count) {
    FreePhrases();
    if (count <= 0) return true;
    // The trailing parentheses zero the phrases, so each text pointer starts null and can be
    // deleted before it is filled.
    m_pPhrases = new (std::nothrow) QvLocalPhrase[(size_t)count]();
    if (!m_pPhrases) return false;
    m_iPhraseCount = count;
    return true;
}

// Readable entries are packed to the front of the array, which was sized for the limited count.
// With 5 entries of which the third is unreadable, the fourth goes into slot 2 and the phrase
// count ends at 4.
bool QvLocalType::Load() {
    LanguageReadMode mode;
    QvAssetData.SetReadPath(QvConfig.LocalTypeDir, m_szName, QvConfig.LocalTypeExt);
    if (!mode.Open("QvLocal Type File")) {
        QvDebug.Message("[QvLocal] (Type Load) Type \"%s\" load failed!", m_szName);
        return false;
    }
    MarkResult mark = ReadMark();
    if (mark != MarkResult::Ok) {
        if (mark == MarkResult::Unreadable)
            QvDebug.Message("[QvLocal] (Type Load) Reading unicode ID from language file (type \"%s\") failed!",
                            m_szName);
        else
            QvDebug.Message("[QvLocal] (Type Load) Unicode ID for language file (type \"%s\") is invalid!", m_szName);
        QvAssetData.CloseReadFile();
        return false;
    }
    int32_t count = 0;
    QvAssetData.ReadIntX(count);
    const std::string table = std::string("(type \"") + m_szName + "\")";
    const int32_t entries = QvLocalSystem::EntriesToRead(count, "Type Load", table.c_str());
    if (entries < 0) {
        QvDebug.Message("[QvLocal] (Type Load) Entry count %d in language file (type \"%s\") is invalid!", count,
                        m_szName);
        QvAssetData.CloseReadFile();
        return false;
    }
    if (!Allocate(entries)) {
        QvAssetData.CloseReadFile();
        return false;
    }
    // Entries that cannot be read (a count beyond those present) are reported
    // by the reader, one message each, and left out.
    char16_t text[QvLocalSystem::c_iTextSize];
    int32_t loaded = 0;
    for (int32_t i = 0; i < entries; ++i) {
        QvLocalPhrase& phrase = m_pPhrases[loaded];
        if (!QvLocalSystem::ReadEntry(phrase.m_szReference, text)) {
            // The slot stays at index loaded for the next entry, so whatever the failed read left
            // in it is wiped.
            std::memset(phrase.m_szReference, 0, sizeof phrase.m_szReference);
            continue;
        }
        size_t n = Length(text);
        phrase.m_pText = new (std::nothrow) char16_t[n + 1];
        if (!phrase.m_pText) {
            // The count is cut to the phrases that own a text, which FreePhrases can then release;
            // m_bLoaded is not set on this path.
            m_iPhraseCount = loaded;
            QvAssetData.CloseReadFile();
            return false;
        }
        std::memcpy(phrase.m_pText, text, (n + 1) * sizeof(char16_t));
        ++loaded;
    }
    m_iPhraseCount = loaded;
    QvAssetData.CloseReadFile();
    m_bLoaded = true;
    return true;
}

const char16_t* QvLocalType::FastFindString(const char16_t* reference) {
    // Brings a stale index back into range before it is used; with no phrases the loop does not
    // run at all.
    if (m_iReadIndex < 0 || m_iReadIndex >= m_iPhraseCount) m_iReadIndex = 0;
    for (int32_t i = 0; i < m_iPhraseCount; ++i) {
        const QvLocalPhrase& phrase = m_pPhrases[m_iReadIndex];
        // A phrase without a text, as Allocate leaves them, is passed over even if its reference
        // matches.
        bool match = phrase.m_pText && SameText(phrase.m_szReference, reference);
        if (++m_iReadIndex >= m_iPhraseCount) {
            m_iReadIndex = 0;
            ++m_iWrapCount;
        }
        // The index has already moved on. With 3 phrases and a hit at index 2, the next search
        // starts at 0 and the wrap count has gone up by one.
        if (match) return phrase.m_pText;
    }
    QvDebug.MessageW(u"[QvLocal] (Type FastFindString) Finding string (for reference \"%s\") failed (for type \"%hs\")!",
                     reference ? reference : u"", m_szName);
    return nullptr;
}

// Starts at the first phrase and leaves the read index alone, so it does not disturb a run of
// FastFindString calls. Among duplicate references the earliest with a text wins.
const char16_t* QvLocalType::FindString(const char16_t* reference) {
    for (int32_t i = 0; i < m_iPhraseCount; ++i)
        if (m_pPhrases[i].m_pText && SameText(m_pPhrases[i].m_szReference, reference)) return m_pPhrases[i].m_pText;
    QvDebug.MessageW(u"[QvLocal] (Type FindString) Finding string (for reference \"%s\") failed (for type \"%hs\")!",
                     reference ? reference : u"", m_szName);
    return nullptr;
}
