/*
 * Turns the match state into roles, a coordination graph and finally one action per AI player, for
 * a single team. UpdateRoles should run before UpdatePlayerStrategy, because the strategy step
 * feeds the stored role and graph to the rule base and executes the best action it returns.
 * UpdateSkills then advances the active players separately, and does so even while the team AI is
 * disabled. Player ids are indices into the player list, and index 0 is left out wherever only
 * outfield players count.
 */
#include "AI/TeamAI/TeamAI.h"

#include <cstdio>

#include "AI/Actions/AIActionNeighbours.h"
#include "AI/Actions/AIActions.h"
#include "AI/Formation/Formation22.h"
#include "AI/Rules/CoordinationGraph.h"
#include "AI/Rules/RuleBase.h"
#include "AI/Skills/AINeighbours.h"
#include "AI/Solvers/InterceptSolver.h"
#include "AI/TeamAI/ZentroAINeighbours.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"

namespace {
constexpr const char* c_szFile = "Source\\AI\\TeamAI\\TeamAI";
// A Passive attacker this far from the ball (10 yards up to 4000) offers
// himself as a Receiver.
constexpr float c_fMinReceiverDistance = 914.4f;
constexpr float c_fMaxReceiverDistance = 4000.0f;
} // namespace

CTeamAI::CTeamAI(int32_t teamID, int32_t numPlayers)
    : m_iTeamID(teamID), m_pFormation(new CFormation22(teamID)), m_pCoordinationGraph(new CCoordinationGraph) {
    for (int32_t p = 0; p < numPlayers; ++p) m_Players.push_back(new CTeamPlayer(p, teamID));
}

CTeamAI::~CTeamAI() {
    delete m_pCoordinationGraph;
    SetRuleBase(nullptr);
    delete m_pFormation;
    for (CTeamPlayer* p : m_Players) delete p;
}

bool CTeamAI::IsOwnPlayer(int32_t playerID) const {
    return playerID >= 0 && playerID < (int32_t)m_Players.size();
}

// Reports a bad id and also returns the result, so callers can back out instead of indexing
// outside the list. IsOwnPlayer makes the same test silently, for ids that may properly name
// nobody.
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

// Passing the base already installed keeps it alive; any other pointer, null included, deletes the
// old one first. The team owns what it is given, so the caller must not delete it.
void CTeamAI::SetRuleBase(CRuleBase* ruleBase) {
    if (m_pRuleBase != ruleBase) delete m_pRuleBase;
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
    AssignRoles();
    UpdateCoordinationGraph();
}

void CTeamAI::AssignRoles() { AssignRoles(InterceptSolver.GetFastestPlayerToBall(m_iTeamID)); }

// Defaults go in first and the branches below only override them, so in any state not listed every
// player keeps his default role.
void CTeamAI::AssignRoles(int32_t fastest) {
    for (CTeamPlayer* p : m_Players) p->AssignDefaultROLE();
    const bool hasBall = PlayerAction.m_iTeamWithBall == m_iTeamID;
    const bool fastestIsOutfield = fastest >= 1 && IsOwnPlayer(fastest);
    switch (GamePlayState.State()) {
    case eGamePlay_InPlay:
        if (hasBall) {
            const int32_t withBall = PlayerAction.m_iPlayerWithBall;
            // A pass in flight comes first: its receiver goes for the ball, even if he is player
            // 0, and the fastest player gets no role from this chain.
            if (ZentroAINeighbours.IsPassInPlay()) {
                const int32_t receiver = ZentroAINeighbours.GetPassReceiver();
                if (IsOwnPlayer(receiver)) m_Players[receiver]->SetCurrentRole(eRole_Interceptor);
            } else if (withBall >= 1 && IsOwnPlayer(withBall)) {
                m_Players[withBall]->SetCurrentRole(eRole_Passer);
            } else if (fastestIsOutfield) {
                m_Players[fastest]->SetCurrentRole(eRole_Interceptor);
            }
            // Only players still Passive can become Receivers, so the Passer or Interceptor chosen
            // above is kept. At 500 from the ball a player qualifies only by requesting a pass; at
            // 2000 he qualifies either way.
            for (size_t i = 1; i < m_Players.size(); ++i) {
                CTeamPlayer& p = *m_Players[i];
                if (p.GetCurrentRole() != eRole_Passive) continue;
                const float dist = GetDistanceFromBall2D(PlayerAnim.Pos(m_iTeamID, (int32_t)i));
                const bool inRange = dist >= c_fMinReceiverDistance && dist <= c_fMaxReceiverDistance;
                if (AIActionNeighbours.IsPlayerRequestingAPass(m_iTeamID, (int32_t)i) || inRange)
                    p.SetCurrentRole(eRole_Receiver);
            }
        } else {
            // Everyone outfield is made passive before the fastest is promoted; the reverse order
            // would wipe out the ActiveDefender. If the fastest is player 0 or nobody, all stay
            // passive.
            for (size_t i = 1; i < m_Players.size(); ++i) m_Players[i]->SetCurrentRole(eRole_PassiveDefender);
            if (fastestIsOutfield) m_Players[fastest]->SetCurrentRole(eRole_ActiveDefender);
        }
        break;
    case eGamePlay_TakingThrowIn:
    case eGamePlay_TakingCorner:
    case eGamePlay_TakingGoalKick:
        // Starts at 0, so player 0 can take the set play too. The taker test comes first, since he
        // may also count as involved in the play.
        for (size_t i = 0; i < m_Players.size(); ++i) {
            const int32_t id = (int32_t)i;
            if (hasBall && PlayerAction.m_iActionPlayer == id)
                m_Players[i]->SetCurrentRole(eRole_TakingGameEvent);
            else if (ZentroAINeighbours.IsPlayerInvolvedInCurrentPlay(m_iTeamID, id))
                m_Players[i]->SetCurrentRole(eRole_ParticipatingInGameEvent);
        }
        break;
    default:
        break;
    }
}

void CTeamAI::UpdateCoordinationGraph() { UpdateCoordinationGraph(InterceptSolver.GetFastestPlayerToBall(m_iTeamID)); }

// A star around the fastest player: he is linked with every team-mate, the
// others only with him. A defending team coordinates nobody.
void CTeamAI::UpdateCoordinationGraph(int32_t fastest) {
    // Cleared before the early return, so edges from an earlier cycle don't survive once the team
    // loses the ball.
    m_pCoordinationGraph->Clear();
    if (PlayerAction.m_iTeamWithBall != m_iTeamID || !IsOwnPlayer(fastest)) return;
    // With five players and fastest 2, this adds eight directed edges: 0, 1, 3 and 4 each to and
    // from 2. Unlike in the roles, player 0 may be the centre.
    for (int32_t i = 0; i < (int32_t)m_Players.size(); ++i) {
        if (i == fastest) continue;
        m_pCoordinationGraph->AddEdge((unsigned)i, (unsigned)fastest);
        m_pCoordinationGraph->AddEdge((unsigned)fastest, (unsigned)i);
    }
}

void CTeamAI::UpdatePlayerStrategy(int32_t playerID) {
    if (!m_bIsAIEnabled) return;
    if (!CheckPlayerID(playerID, "<CTeamAI::UpdatePlayerStrategy>: invalid player ID")) return;
    // The formation follows every player in play, a person's too.
    if (GamePlayState.State() == eGamePlay_InPlay) m_pFormation->UpdatePlayer(playerID);
    CTeamPlayer& player = *m_Players[playerID];
    if (!player.IsAIControlled()) return;
    // Without a rule base (none is installed until the home rules come) the
    // team decides nothing.
    if (!m_pRuleBase) return;
    const int32_t role = player.GetCurrentRole();
    // Applicability is updated before the payoffs, and both before GetBestAction is asked. A
    // goalkeeper or set-play player still gets this evaluation, but no action is executed for him
    // here.
    m_pRuleBase->UpdateApplicability(m_iTeamID, playerID, role, *m_pCoordinationGraph);
    m_pRuleBase->EvaluatePayoffs(m_iTeamID, playerID, role);
    if (role == eRole_GoalKeeper) return;
    // Set-play queues drive a player in a set play.
    if (AINeighbours.IsPlayerInSetPlay(m_iTeamID, playerID)) return;
    player.ExecuteAction(m_pRuleBase->GetBestAction(playerID, role));
}

void CTeamAI::UpdateSkills() {
    for (CTeamPlayer* p : m_Players)
        if (IsPlayerActive(m_iTeamID, p->GetPlayerID())) p->UpdateSkill();
}

void CTeamAI::ResetToStartUp() {
    SetRuleBase(nullptr);
    m_bIsAIEnabled = true;
    m_pFormation->Reset();
    m_pCoordinationGraph->Reset();
    for (CTeamPlayer* p : m_Players) p->ResetToStartUp();
}

// Unlike ResetToStartUp, this keeps the installed rule base.
void CTeamAI::Reset() {
    m_bIsAIEnabled = true;
    m_pFormation->Reset();
    m_pCoordinationGraph->Reset();
    for (CTeamPlayer* p : m_Players) p->Reset();
}

// Read and Compare must go through the parts in this same order. The rule base and the enabled
// flag are not written, so a restore leaves them as they are.
void CTeamAI::Write(CRobustSnapshot& snapshot) {
    m_pFormation->Write(snapshot);
    m_pCoordinationGraph->Write(snapshot);
    for (CTeamPlayer* p : m_Players) p->Write(snapshot);
}

void CTeamAI::Read(CRobustSnapshot& snapshot) {
    m_pFormation->Read(snapshot);
    m_pCoordinationGraph->Read(snapshot);
    for (CTeamPlayer* p : m_Players) p->Read(snapshot);
}

bool CTeamAI::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    char graphPrefix[16];
    // Sixteen bytes hold the tag, the longest 32-bit number (11 characters) and the terminator
    // exactly.
    std::snprintf(graphPrefix, sizeof graphPrefix, "<AI>%d", m_iTeamID);
    bool same = m_pFormation->Compare(snapshot, graphPrefix);
    if (!m_pCoordinationGraph->Compare(snapshot, graphPrefix)) same = false;
    // Comparison goes on after a mismatch, so every differing player is reported, each followed by
    // a spacer line.
    for (CTeamPlayer* p : m_Players)
        if (!p->Compare(snapshot, prefix)) {
            PrintSnapShotCompareLine(" ");
            same = false;
        }
    return same;
}
