/*
 * Fills eight team names, two through a text look-up and six from literals, and hands them out by
 * index. Until Init has run, a valid index gives an empty string.
 */
#include "Team/DefaultTeamNames.h"

#include "MatchCore/MatchState/GameAssert.h"
#include "Team/TeamServices.h"

CDefaultTeamNames DefaultTeamNames;

namespace {

constexpr const char* c_szFile = "Source\\Team\\DefaultTeamNames";

// What a failed look-up in the language tables yields.
constexpr const char16_t* c_szMissingText = u"<FastFindString failed!>";

std::u16string LookUp(const char* key) {
    // An unfilled service and a null answer both end in the missing-text marker, so the string is
    // not built from null.
    const char16_t* text = TeamServices.FindString ? TeamServices.FindString(key) : nullptr;
    return text ? text : c_szMissingText;
}

} // namespace

void CDefaultTeamNames::Init() {
    m_Names[0] = LookUp("LTTNRT");
    m_Names[1] = LookUp("LTTNBT");
    m_Names[2] = u"Green Team";
    m_Names[3] = u"Yellow Team";
    m_Names[4] = u"Purple Team";
    m_Names[5] = u"Orange Team";
    m_Names[6] = u"White Team";
    m_Names[7] = u"Black Team";
}

const char16_t* CDefaultTeamNames::Name(int32_t index) const {
    GAME_ASSERT(index >= 0 && index < c_iNumNames, c_szFile, "[CDefaultTeamNames::Name] index = %d out of range!",
                index);
    if (index < 0 || index >= c_iNumNames) return u"";
    // Points into the stored string, so do not keep it across another Init.
    return m_Names[index].c_str();
}
