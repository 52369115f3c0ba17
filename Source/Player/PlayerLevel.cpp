/*
 * Maps lifetime earnings to a level through a threshold table, splits the level into rank and
 * step, and renders them as text. Localise replaces the key placeholders with language texts.
 * Around a match, StoreLocalPlayerPoints must run first, because CheckForLevelUp compares the
 * current earnings with what it saved. Formatting a level text goes through SetFromPoints, so the
 * object's rank and step are those of the points last formatted or set.
 */
#include "Player/PlayerLevel.h"

#include "Player/PlayerItemServices.h"

CPlayerLevel PlayerLevel;

namespace {

// Must stay ascending, as LevelFromPoints stops at the first threshold not reached: 700 points
// pass 696 but not 3252, giving level 1.
constexpr int64_t c_aiThresholds[CPlayerLevel::c_iNumLevels] = {
    0,       696,     3252,    9705,    22661,   45308,   81390,   135189,  211505,
    315646,  453411,  631086,  855431,  1133670, 1473490, 1883026, 2370862, 2946021,
    3617963, 4396574, 5292169, 6315483, 7477669, 8790287, 10265319, 12000000};

constexpr const char* c_aszRankKeys[CPlayerLevel::c_iNumRankTypes] = {"EPRTBEG", "EPRTAMA", "EPRTSPR",
                                                                      "EPRTPRO", "EPRTINT", "EPRTFLG"};

std::u16string Decimal(int32_t value) {
    const std::string s = std::to_string(value);
    return std::u16string(s.begin(), s.end());
}

// Guards the string constructor, which must not be given a null pointer.
std::u16string TextOrEmpty(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

} // namespace

int32_t CPlayerLevel::LevelFromPoints(int64_t points) {
    int32_t level = 0;
    while (level + 1 < c_iNumLevels && points >= c_aiThresholds[level + 1]) ++level;
    return level;
}

int64_t CPlayerLevel::PointsForLevel(int32_t level) {
    if (level < 0) level = 0;
    if (level >= c_iNumLevels) level = c_iNumLevels - 1;
    return c_aiThresholds[level];
}

bool CPlayerLevel::IsBeginner(int64_t points) { return points < c_aiThresholds[1]; }

bool CPlayerLevel::IsNotBeginner(int64_t points) { return !IsBeginner(points); }

void CPlayerLevel::SetFromPoints(int64_t points) {
    const int32_t level = LevelFromPoints(points);
    // Level 13 becomes rank 2, step 3, shown as step 4; level 25 is rank 5, step 0.
    m_iRankType = level / c_iStepsPerRank;
    m_iStep = level % c_iStepsPerRank;
}

void CPlayerLevel::FormatInto(char16_t (&out)[c_iTextSize], int64_t points) {
    SetFromPoints(points);
    const std::u16string texts[3] = {TextOrEmpty(m_apszRankNames[m_iRankType]), TextOrEmpty(m_pszLevelWord),
                                     Decimal(m_iStep + 1)};
    // The top rank has one step, so it is named alone.
    FormatText(out, c_iTextSize, m_iRankType == c_iNumRankTypes - 1 ? u"%s" : u"%s %s %s", texts, 3);
}

const char16_t* CPlayerLevel::FormatLevelTextForPoints(int64_t points) {
    FormatInto(m_szLevelText, points);
    return m_szLevelText;
}

const char16_t* CPlayerLevel::FormatLocalPlayerLevelText() {
    FormatInto(m_szLocalPlayerLevelText, PlayerItemServices.GetLifetimeEarnings());
    return m_szLocalPlayerLevelText;
}

void CPlayerLevel::Localise(const char16_t* (*findString)(const char* key)) {
    if (!findString) return;
    // Keeps the returned pointers, not copies, so the texts must outlive their use here. A key
    // without a text leaves the former one in place.
    for (int32_t i = 0; i < c_iNumRankTypes; ++i)
        if (const char16_t* t = findString(c_aszRankKeys[i])) m_apszRankNames[i] = t;
    if (const char16_t* t = findString("EPTLEV")) m_pszLevelWord = t;
    if (const char16_t* t = findString("EPCPWP")) m_pszLevelUpFormat = t;
}

void CPlayerLevel::StoreLocalPlayerPoints() { m_iLocalPlayerPoints = PlayerItemServices.GetLifetimeEarnings(); }

// Leaves the stored points unchanged, so a second call after the same rise queues the message
// again.
bool CPlayerLevel::CheckForLevelUp() {
    // Levels, not rank and step apart: a fall across a rank (rank down, step
    // up) is no level-up.
    if (LevelFromPoints(PlayerItemServices.GetLifetimeEarnings()) <= LevelFromPoints(m_iLocalPlayerPoints))
        return false;
    const std::u16string texts[2] = {TextOrEmpty(PlayerItemServices.LogInName()),
                                     TextOrEmpty(FormatLocalPlayerLevelText())};
    char16_t message[256];
    FormatText(message, 256, m_pszLevelUpFormat, texts, 2);
    PlayerItemServices.QueueMessageText(u"", message);
    return true;
}

void CPlayerLevel::FormatText(char16_t* out, int32_t size, const char16_t* format, const std::u16string* texts,
                              int32_t numTexts) {
    if (!out || size <= 0) return;
    int32_t n = 0;
    auto put = [&](char16_t c) {
        // Units beyond size - 1 are dropped, which leaves room for the terminator below.
        if (n < size - 1) out[n++] = c;
    };
    int32_t next = 0;
    for (const char16_t* f = format ? format : u""; *f; ++f) {
        if (f[0] == u'%' && f[1] == u's') {
            if (next < numTexts)
                for (char16_t c : texts[next]) put(c);
            // Advances even past the last text, so a surplus %s writes nothing. Inserted text is
            // not scanned again, so a % in a user's name stays literal.
            ++next;
            ++f;
        } else if (f[0] == u'%' && f[1] == u'%') {
            put(u'%');
            ++f;
        } else {
            put(*f);
        }
    }
    out[n] = u'\0';
}
