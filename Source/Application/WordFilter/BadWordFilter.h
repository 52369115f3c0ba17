#pragma once
// Masks offensive words in chat lines. The list is loaded once from
// "<folder>/badwords.txt" (UTF-16 little-endian, one word per line). Matching
// ignores ASCII case and reads digits as the letters they stand in for
// ("fr4k"); words of four or more letters are found inside longer words,
// shorter ones only standing alone. A match keeps its first character and
// the rest becomes '*'. Main thread only.
#include <cstdint>

class BadWordFilter {
public:
    static constexpr int32_t BadWordFilter_c_iMaxWords = 1024;
    static constexpr int32_t BadWordFilter_c_iWordSize = 24; // 23 characters and a terminator
    static constexpr int32_t BadWordFilter_c_iMaxWordLength = 24;
    static constexpr int32_t BadWordFilter_c_iNumBuckets = 65536;
    static constexpr const char* BadWordFilter_c_szFileName = "badwords.txt";

    struct SEntry {
        uint16_t m_uiUnused;
        char16_t m_szWord[BadWordFilter_c_iWordSize]; // lower case
        int32_t m_iLength;
        int32_t m_iNext; // next entry of the same bucket, -1 at the end
    };
    struct SBucket {
        int32_t m_iHead;
        int32_t m_iSize;
    };

    BadWordFilter();

    // Null on success (and when words are already loaded), else a message
    // kept until the next call. Words read before a problem stay loaded.
    const char* Initialize(const char* folder);
    // Masks in place; true when something was masked.
    bool Filter(char16_t* text) const;
    // False when the list is full after adding. A word already listed is
    // not added twice.
    bool AddWord(const char16_t* word);
    // Exact comparison with every stored word.
    bool Contains(const char16_t* word) const;

    int32_t GetCount() const { return m_iCount; }
    int32_t GetMinLength() const { return m_iMinLength; }
    int32_t GetMaxLength() const { return m_iMaxLength; }
    // Back to no words (tests).
    void Clear();

    static char16_t NormalizeChar(char16_t c);
    static uint32_t Hash(const char16_t* text, int32_t length);

private:
    bool Matches(const SEntry& entry, const char16_t* candidate, int32_t length) const;

    SEntry m_aEntries[BadWordFilter_c_iMaxWords];
    int32_t m_iCount;
    int32_t m_iMinLength;
    int32_t m_iMaxLength;
    SBucket m_aBuckets[BadWordFilter_c_iNumBuckets];
};

extern BadWordFilter TheBadWordFilter;
