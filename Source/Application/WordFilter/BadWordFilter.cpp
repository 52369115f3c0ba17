/*
 * Keeps the words in a fixed array and chains them by index into hash buckets, so Filter can look
 * up a piece of text without walking the list. Initialize reads the file, passes each word to
 * AddWord and records the shortest and longest length. Filter tries pieces within those lengths
 * from each position it visits, longest first: Hash picks the bucket and Matches confirms the
 * word. Hash and Matches both read characters through NormalizeChar and must go on agreeing, or
 * listed words land in buckets that are not searched.
 */
#include "Application/WordFilter/BadWordFilter.h"
#include "Platform/Text/Utf.h"

#include "Platform/Files/FileLookup.h"

#include <cstdio>
#include <string>

BadWordFilter TheBadWordFilter;

namespace {

// Holds the text Initialize returns a pointer to; the next failing call overwrites it.
char g_szMessage[512];

size_t Length(const char16_t* text) {
    size_t n = 0;
    while (text[n]) ++n;
    return n;
}

// One UTF-16 little-endian unit; false at the end of the file.
bool ReadUnit(FILE* f, char16_t& c) {
    unsigned char b[2];
    if (std::fread(b, 1, 2, f) != 2) return false;
    c = (char16_t)(b[0] | b[1] << 8);
    return true;
}

// At most size - 1 units, up to and with a line feed; answers the units read
// (0 when nothing was left). A U+0000 read ends the text early, not the count.
int ReadLine(FILE* f, char16_t* buffer, int size) {
    int n = 0;
    char16_t c;
    while (n < size - 1 && ReadUnit(f, c)) {
        buffer[n++] = c;
        if (c == u'\n') break;
    }
    buffer[n] = 0;
    return n;
}

// Digits stay as they are, unlike in NormalizeChar, so the stored word keeps its listed digits.
char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? (char16_t)(c - u'A' + u'a') : c; }

} // namespace

BadWordFilter::BadWordFilter() { Clear(); }

void BadWordFilter::Clear() {
    for (SEntry& e : m_aEntries) e = SEntry{0, {}, 0, -1};
    // The empty head is -1 because 0 is the index of the first entry.
    for (SBucket& b : m_aBuckets) b = SBucket{-1, 0};
    m_iCount = 0;
    m_iMinLength = 1000;
    m_iMaxLength = 0;
}

char16_t BadWordFilter::NormalizeChar(char16_t c) {
    static const char16_t digits[10] = {u'o', u'l', u'z', u'e', u'a', u's', u'g', u't', u'b', u'g'};
    if (c >= u'A' && c <= u'Z') return (char16_t)(c - u'A' + u'a');
    if (c >= u'0' && c <= u'9') return digits[c - u'0'];
    return c;
}

// Works on normalized characters, so spellings that should match share a bucket. For "ab" (97, 98)
// h goes 97, 292 and g goes 97, 146, giving 438; "4B" gives 438 too. Only the low byte of a
// normalized unit counts, so unrelated characters can collide and Matches must compare in full.
// The mask keeps the result within the 65536 buckets.
uint32_t BadWordFilter::Hash(const char16_t* text, int32_t length) {
    int32_t h = 0, g = 0;
    for (int32_t i = 0; i < length; ++i) {
        int32_t k = (int8_t)(uint8_t)NormalizeChar(text[i]);
        h = (int32_t)(2u * (uint32_t)h + (uint32_t)k);
        g = (g >> 1) + k;
    }
    return (uint32_t)(g + h) & 0xFFFFu;
}

bool BadWordFilter::Contains(const char16_t* word) const {
    for (int32_t i = 0; i < m_iCount; ++i) {
        const char16_t* a = m_aEntries[i].m_szWord;
        const char16_t* b = word;
        while (*a && *a == *b) ++a, ++b;
        if (*a == *b) return true;
    }
    return false;
}

bool BadWordFilter::AddWord(const char16_t* word) {
    if (m_iCount >= BadWordFilter_c_iMaxWords) return false;
    char16_t lower[BadWordFilter_c_iWordSize] = {};
    int32_t n = 0;
    while (n < BadWordFilter_c_iWordSize - 1 && word[n]) {
        lower[n] = Lower(word[n]);
        ++n;
    }
    if (Contains(lower)) return true;
    SEntry& e = m_aEntries[m_iCount];
    for (int32_t i = 0; i < BadWordFilter_c_iWordSize; ++i) e.m_szWord[i] = lower[i];
    e.m_iLength = n;
    SBucket& bucket = m_aBuckets[Hash(lower, n)];
    e.m_iNext = bucket.m_iHead;
    bucket.m_iHead = m_iCount;
    ++bucket.m_iSize;
    ++m_iCount;
    // 1023 words load quietly; the 1024th is stored too but answers false, which Initialize
    // reports as too many.
    return m_iCount < BadWordFilter_c_iMaxWords;
}

const char* BadWordFilter::Initialize(const char* folder) {
    if (m_iCount > 0) return nullptr;
    std::string path = std::string(folder ? folder : "") + "/" + BadWordFilter_c_szFileName;
    FILE* f = Platform::OpenFileNoCase(path, "rb");
    if (!f) {
        std::snprintf(g_szMessage, sizeof g_szMessage, "[BadWordFilter] (Initialize) File '%s' could not be opened!",
                      path.c_str());
        return g_szMessage;
    }
    char16_t mark;
    // Dropped without a look, so the file must begin with a byte-order mark or its first word
    // loses a character.
    ReadUnit(f, mark);

    const char* answer = nullptr;
    char16_t line[BadWordFilter_c_iWordSize];
    // A word of 23 letters fills the buffer, and its "\r\n" arrives as a second part that must not
    // count as an empty word. A 30-letter line becomes two words, of 23 and 7 letters.
    bool midLine = false;
    while (int32_t units = ReadLine(f, line, BadWordFilter_c_iWordSize)) {
        int32_t n = (int32_t)Length(line);
        bool endsLine = line[units - 1] == u'\n';
        bool onlyLineEnd = true;
        for (int32_t i = 0; i < n; ++i)
            if (line[i] != u'\r' && line[i] != u'\n') onlyLineEnd = false;
        // The line end of a word that filled a whole part is not an empty line.
        bool tail = midLine && onlyLineEnd;
        midLine = !endsLine;
        if (tail) continue;
        while (n > 0 && (line[n - 1] == u' ' || line[n - 1] == u'\t' || line[n - 1] == u'\r' || line[n - 1] == u'\n'))
            line[--n] = 0;
        for (int32_t i = 0; i < n; ++i) line[i] = Lower(line[i]);
        if (!AddWord(line)) {
            std::snprintf(g_szMessage, sizeof g_szMessage, "[BadWordFilter] (Initialize) %s contains too many bad words!",
                          BadWordFilter_c_szFileName);
            answer = g_szMessage;
            break;
        }
        // These bounds are widened here and not in AddWord; Filter tries no length outside them.
        if (n > m_iMaxLength) m_iMaxLength = n;
        if (n < m_iMinLength) m_iMinLength = n;
        if (m_iMaxLength > BadWordFilter_c_iMaxWordLength) {
            std::snprintf(g_szMessage, sizeof g_szMessage, "[BadWordFilter] (Initialize) Word (%s) is too long!",
                          Platform::Utf16ToUtf8(line).c_str());
            answer = g_szMessage;
            break;
        }
        if (m_iMinLength < 2) {
            std::snprintf(g_szMessage, sizeof g_szMessage, "[BadWordFilter] (Initialize) Word (%s) is too short!",
                          Platform::Utf16ToUtf8(line).c_str());
            answer = g_szMessage;
            break;
        }
    }
    std::fclose(f);
    return answer;
}

bool BadWordFilter::Matches(const SEntry& entry, const char16_t* candidate, int32_t length) const {
    if (entry.m_iLength != length) return false;
    if (entry.m_szWord[0] != NormalizeChar(candidate[0])) return false;
    if (entry.m_szWord[length - 1] != NormalizeChar(candidate[length - 1])) return false;
    // Both sides are normalized because a listed word may hold digits: "b4d" in the list matches
    // "bad" in the text.
    for (int32_t k = 1; k < length - 1; ++k)
        if (NormalizeChar(entry.m_szWord[k]) != NormalizeChar(candidate[k])) return false;
    return true;
}

bool BadWordFilter::Filter(char16_t* text) const {
    if (!text || m_iCount == 0) return false;
    const int32_t n = (int32_t)Length(text);
    // A list cut short by an empty line has a minimum of 0; a candidate
    // always has at least one character.
    const int32_t shortest = m_iMinLength < 1 ? 1 : m_iMinLength;
    bool changed = false;
    int32_t i = 0;
    while (i < n - 1) {
        int32_t next = i + 1;
        int32_t longest = n - i < m_iMaxLength ? n - i : m_iMaxLength;
        // Longest first, so a listed word that begins with a shorter one is masked whole. With
        // just "darn" listed, "Xd4rnY" matches at i = 1 with L = 4, becomes "Xd***Y", and the scan
        // resumes at 5.
        for (int32_t L = longest; L >= shortest; --L) {
            const char16_t* candidate = text + i;
            const SBucket& bucket = m_aBuckets[Hash(candidate, L)];
            bool accepted = false;
            int32_t index = bucket.m_iHead;
            for (int32_t walked = 0; walked < bucket.m_iSize && index >= 0 && index < m_iCount; ++walked) {
                const SEntry& entry = m_aEntries[index];
                index = entry.m_iNext;
                if (!Matches(entry, candidate, L)) continue;
                if (L < 4) {
                    // Only a space or an end of the text sets a short word apart: a listed "bad"
                    // is masked in "so bad" but not in "bad!".
                    bool startsAlone = i == 0 || text[i - 1] == u' ';
                    bool endsAlone = i + L == n || text[i + L] == u' ';
                    if (!startsAlone || !endsAlone) continue;
                }
                accepted = true;
                break;
            }
            if (accepted) {
                for (int32_t k = 1; k < L; ++k) text[i + k] = u'*';
                changed = true;
                next = i + L;
                break;
            }
        }
        i = next;
    }
    return changed;
}
