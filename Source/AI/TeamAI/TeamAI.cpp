#include "AI/TeamAI/TeamAI.h"

#include "AI/ZentroAINeighbours.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/Player.h"

namespace {
constexpr const char* c_szFile = "Source\\AI\\TeamAI\\TeamAI";
} // namespace

CTeamAI::CTeamAI(int32_t teamID, int32_t numPlayers) : m_iTeamID(teamID) {
    for (int32_t p = 0; p < numPlayers; ++p) m_Players.push_back(new CTeamPlayer(p, teamID));
}

CTeamAI::~CTeamAI() {
    SetRuleBase(nullptr);
    for (CTeamPlayer* p : m_Players) delete p;
}

bool CTeamAI::CheckPlayerID(int32_t playerID, const char* text) const {
    const bool ok = playerID >= 0 && playerID < (int32_t)m_Players.size();
    GAME_ASSERT(ok, c_szFile, "%s", text);
    return ok;
}

CTeamPlayer& CTeamAI::GetPlayer(int32_t playerID) {
    if (!CheckPlayerID(playerID, "<CTeamPlayer::GetPlayer>: invalid player ID")) return *m_Players[0];
    return *m_Players[playerID];
}

const CTeamPlayer& CTeamAI::GetPlayer(int32_t playerID) const {
    return const_cast<CTeamAI*>(this)->GetPlayer(playerID);
}

void CTeamAI::SetRuleBase(CRuleBase* ruleBase) {
    if (m_pRuleBase && m_pRuleBase != ruleBase) ZentroAINeighbours.DeleteRuleBase(m_pRuleBase);
    m_pRuleBase = ruleBase;
}

void CTeamAI::SetPlayerToBeAIControlled(int32_t playerID) {
    if (!CheckPlayerID(playerID, "<CTeamAI::SetPlayerToBeAIControlled>:player id out of range")) return;
    m_Players[playerID]->SetToBeAIControlled();
}

void CTeamAI::SetAllPlayersToBeAIControlled() {
    for (CTeamPlayer* p : m_Players) p->SetToBeAIControlled();
}

void CTeamAI::ExorciseAIFromPlayer(int32_t playerID) {
    if (!CheckPlayerID(playerID, "<CTeamAI::ExorciseAIFromPlayer>:player id out of range")) return;
    m_Players[playerID]->ExorciseAI();
}

void CTeamAI::ExorciseAIFromAllPlayers() {
    for (CTeamPlayer* p : m_Players) p->ExorciseAI();
}

void CTeamAI::ExorciseAIFromOutfieldPlayers() {
    for (size_t p = 1; p < m_Players.size(); ++p) m_Players[p]->ExorciseAI();
}

void CTeamAI::UpdateRoles() {
    if (!m_bIsAIEnabled) return;
    ZentroAINeighbours.UpdateRoles(m_iTeamID);
}

void CTeamAI::UpdatePlayerStrategy(int32_t playerID) {
    if (!m_bIsAIEnabled) return;
    if (!CheckPlayerID(playerID, "<CTeamAI::UpdatePlayerStrategy>: invalid player ID")) return;
    ZentroAINeighbours.UpdatePlayerStrategy(m_iTeamID, playerID);
}

void CTeamAI::UpdateSkills() {
    for (CTeamPlayer* p : m_Players)
        if (IsPlayerActive(m_iTeamID, p->GetPlayerID())) p->UpdateSkill();
}

void CTeamAI::Reset() {
    m_bIsAIEnabled = true;
    for (CTeamPlayer* p : m_Players) p->Reset();
}

void CTeamAI::Write(CRobustSnapshot& snapshot) {
    for (CTeamPlayer* p : m_Players) p->Write(snapshot);
}

void CTeamAI::Read(CRobustSnapshot& snapshot) {
    for (CTeamPlayer* p : m_Players) p->Read(snapshot);
}

bool CTeamAI::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = true;
    for (CTeamPlayer* p : m_Players)
        if (!p->Compare(snapshot, prefix)) {
            PrintSnapShotCompareLine(" ");
            same = false;
        }
    return same;
}
