/*
 * Keeps a level number for each of the two teams and looks the level's settings up through it.
 * GetInstance hands out one shared object, in which both teams start at easy and SetDifficulty
 * alone changes them. Each query passes its team through CheckTeam first, because the number
 * indexes an array.
 */
#include "AI/Difficulty/DifficultyLevel.h"

#include "MatchCore/MatchState/GameAssert.h"

namespace {

constexpr const char* c_szFile = "Source\\AI\\Difficulty\\DifficultyLevel";

// Reports the operation by name and returns false; the caller then picks its own neutral answer.
bool CheckTeam(int32_t team, const char* operation) {
    if (team >= 0 && team < 2) return true;
    GameAssertFailed(c_szFile, __LINE__, "iTeam >= 0 && iTeam < Team.eNumberOf",
                     "<CDifficultyLevel::%s>: invalid team ID", operation);
    return false;
}

} // namespace

CDifficultyLevel& CDifficultyLevel::GetInstance() {
    static CDifficultyLevel s_Instance;
    return s_Instance;
}

CDifficultyLevel::CDifficultyLevel()
    : m_aLevels{{true, 0, 0.1f}, {true, 0, 0.2f}, {true, 0, 0.4f}}, m_aiTeamLevel{eLevel_Easy, eLevel_Easy} {}

void CDifficultyLevel::SetDifficulty(int32_t team, int32_t level) {
    if (!CheckTeam(team, "SetDifficulty")) return;
    // Dropped without a report. This keeps the stored level a valid index into m_aLevels.
    if (level < 0 || level >= c_iNumLevels) return;
    m_aiTeamLevel[team] = level;
}

int32_t CDifficultyLevel::GetDifficulty(int32_t team) const {
    // The 0 for a bad team equals eLevel_Easy, whereas IsEasy answers false for the same team.
    return CheckTeam(team, "GetDifficulty") ? m_aiTeamLevel[team] : 0;
}

bool CDifficultyLevel::IsEasy(int32_t team) const {
    return CheckTeam(team, "IsEasy") && m_aiTeamLevel[team] == eLevel_Easy;
}

bool CDifficultyLevel::IsMedium(int32_t team) const {
    return CheckTeam(team, "IsMedium") && m_aiTeamLevel[team] == eLevel_Medium;
}

bool CDifficultyLevel::IsHard(int32_t team) const {
    return CheckTeam(team, "IsHard") && m_aiTeamLevel[team] == eLevel_Hard;
}

bool CDifficultyLevel::CanSprint(int32_t team) const {
    // The && stops before the lookup when the team is bad.
    return CheckTeam(team, "CanSprint") && m_aLevels[m_aiTeamLevel[team]].m_bCanSprint;
}

float CDifficultyLevel::GetChancePerFrameOfSuccessfulAutoTackle(int32_t team) const {
    if (!CheckTeam(team, "GetChancePerFrameOfSuccessfulAutoTackle")) return 0.0f;
    return m_aLevels[m_aiTeamLevel[team]].m_fChancePerFrameOfSuccessfulAutoTackle;
}
