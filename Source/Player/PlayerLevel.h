#pragma once
// The user's experience level, from his lifetime earnings: 26 levels, shown as
// a rank (five steps each, the top rank alone) and a step, and the message
// that tells him when a match took him up a level.
#include <cstdint>
#include <string>

class CPlayerLevel {
public:
    static constexpr int32_t c_iNumLevels = 26;
    static constexpr int32_t c_iStepsPerRank = 5;
    static constexpr int32_t c_iNumRankTypes = 6;
    static constexpr int32_t c_iTextSize = 32; // units, terminator included

    // The highest level whose threshold the points reach (0 below zero).
    static int32_t LevelFromPoints(int64_t points);
    // The threshold of a level (clamped to the table).
    static int64_t PointsForLevel(int32_t level);
    static bool IsBeginner(int64_t points);
    static bool IsNotBeginner(int64_t points);

    // Rank type and step of the points' level.
    void SetFromPoints(int64_t points);
    int32_t RankType() const { return m_iRankType; }
    int32_t Step() const { return m_iStep; }

    // "<rank> <level word> <step + 1>", the top rank's name alone; kept in the
    // object's text for other users.
    const char16_t* FormatLevelTextForPoints(int64_t points);
    // The same for the local user's current points, kept in his own text.
    const char16_t* FormatLocalPlayerLevelText();

    // The eight texts by key; until then the keys themselves.
    void Localise(const char16_t* (*findString)(const char* key));

    // On entering a match: the points to compare with on leaving it.
    void StoreLocalPlayerPoints();
    // On leaving a match: queues the level-up message when the user's level
    // rose since StoreLocalPlayerPoints; true when it did.
    bool CheckForLevelUp();

    // Writes the format into out (at most size - 1 units and a terminator),
    // replacing each %s by the next text and %% by %; anything else in the
    // format, numbers' conversions included, stays as it stands. The format
    // is a text of the language tables, so it never decides what is read.
    static void FormatText(char16_t* out, int32_t size, const char16_t* format, const std::u16string* texts,
                           int32_t numTexts);

private:
    void FormatInto(char16_t (&out)[c_iTextSize], int64_t points);

    int32_t m_iRankType = 0;
    int32_t m_iStep = 0;
    const char16_t* m_apszRankNames[c_iNumRankTypes] = {u"EPRTBEG", u"EPRTAMA", u"EPRTSPR",
                                                         u"EPRTPRO", u"EPRTINT", u"EPRTFLG"};
    const char16_t* m_pszLevelWord = u"EPTLEV";
    const char16_t* m_pszLevelUpFormat = u"EPCPWP";
    char16_t m_szLocalPlayerLevelText[c_iTextSize] = {};
    char16_t m_szLevelText[c_iTextSize] = {};
    int64_t m_iLocalPlayerPoints = 0;
};

extern CPlayerLevel PlayerLevel;
