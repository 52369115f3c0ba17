/*
 * Records for each team whether a set play is active and for each AI-controlled player an ordered
 * list of skills. The Add methods build skills and pass them through Queue, the one place that
 * writes an entry; readers get them back by index. The counts in m_aiNumQueued alone say which
 * entries are valid, so clearing resets the counts and leaves old entries in m_Queues.
 */
#include "RestartPlays/SetPlays/SetPlayManager.h"

#include <cstring>

#include "AI/ZentroAI.h"
#include "AI/Skills/Skill.h"
#include "MatchCore/MatchState/GameAssert.h"

CSetPlayManager SetPlayManager;

namespace {
constexpr const char* c_szFile = "Source\\RestartPlays\\SetPlays\\SetPlayManager";
bool InRange(int32_t team, int32_t player) { return team >= 0 && team < 2 && player >= 0 && player < 5; }
} // namespace

CSetPlayManager& CSetPlayManager::GetInstance() { return SetPlayManager; }

void CSetPlayManager::ClearAllSetPlays() {
    for (STeamPlay& t : m_Teams) t = {};
    for (auto& team : m_aiNumQueued)
        for (int32_t& n : team) n = 0;
}

void CSetPlayManager::EndTeamSetPlay(int32_t team) {
    if (team < 0 || team > 1) return;
    // Only the flag drops; the name stays readable until the next activation or a full clear.
    m_Teams[team].m_bIsActive = false;
    for (int32_t& n : m_aiNumQueued[team]) n = 0;
}

void CSetPlayManager::Queue(int32_t team, int32_t player, const SQueuedSkill& skill) {
    GAME_ASSERT(InRange(team, player), c_szFile, "<CSetPlayManager::Queue>:invalid team %d or player %d", team, player);
    // The range is tested again so that a bad index never reaches the arrays. Skills for players
    // the AI does not control are dropped without a report.
    if (!InRange(team, player) || !ZentroAI.IsPlayerAIControlled(team, player)) return;
    int32_t& n = m_aiNumQueued[team][player];
    // A full queue drops further skills silently.
    if (n >= c_iMaxQueuedSkills) return;
    m_Queues[team][player][n++] = skill;
}

void CSetPlayManager::AddInterceptBall(int32_t team, int32_t player) {
    Queue(team, player, {eSkill_InterceptBall, 0u, 0});
}

// Takes two of the eight slots: with seven already used, only the waiting skill fits.
void CSetPlayManager::AddWaitForBallToBePassed(int32_t team, int32_t player) {
    Queue(team, player, {eSkill_WaitForBallToBePassed, 0u, 0});
    Queue(team, player, {eSkill_InterceptBall, 0u, 0});
}

void CSetPlayManager::AddPassBallToPlayers(int32_t team, int32_t player, std::initializer_list<int32_t> receivers,
                                           int32_t passType) {
    uint32_t bits = 0;
    // Receivers 1, 2 and 4 give 2 + 4 + 16 = 22. Leaving out other numbers also keeps the shift
    // valid.
    for (int32_t r : receivers)
        if (r >= 0 && r < 5) bits |= 1u << r;
    Queue(team, player, {eSkill_PassBallToPlayers, bits, passType});
}

void CSetPlayManager::ActivateSetPlay(int32_t team, const char* name) {
    if (team < 0 || team > 1) return;
    m_Teams[team].m_bIsActive = true;
    std::strncpy(m_Teams[team].m_szName, name ? name : "", c_iNameSize - 1);
    // strncpy writes no terminator when the name has 31 characters or more, so the last byte is
    // set here.
    m_Teams[team].m_szName[c_iNameSize - 1] = '\0';
}

bool CSetPlayManager::IsSetPlayActive(int32_t team) const { return team >= 0 && team < 2 && m_Teams[team].m_bIsActive; }

const char* CSetPlayManager::ActiveSetPlayName(int32_t team) const {
    return team >= 0 && team < 2 ? m_Teams[team].m_szName : "";
}

int32_t CSetPlayManager::NumQueuedSkills(int32_t team, int32_t player) const {
    return InRange(team, player) ? m_aiNumQueued[team][player] : 0;
}

CSetPlayManager::SQueuedSkill CSetPlayManager::QueuedSkill(int32_t team, int32_t player, int32_t index) const {
    if (!InRange(team, player) || index < 0 || index >= m_aiNumQueued[team][player]) return {-1, 0u, 0};
    return m_Queues[team][player][index];
}
