/*
 * Scripts restart plays for the AI players of both sides. A caller fills the players' queues with
 * pooled skills through the Queue methods and marks the side active with StartSetPlay. Update then
 * runs once per AI frame, first ending the play of an active side that is not the one with the
 * ball, then letting each queue hand out its next skill. BindTeamPlayers must have run before
 * that, because a queue without an owner hands out nothing. The active flags and queues are part
 * of the snapshot record, while the play's name is not.
 */
#include "AI/SetPlays/SetPlayManager.h"

#include "AI/Skills/PassBallToPlayersSetUp.h"
#include "AI/Skills/Skill.h"
#include "AI/Skills/SkillPool.h"
#include "AI/TeamAI/ZentroAI.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"

// The reference is bound during static initialisation, so code that runs from another global's
// constructor should go through GetInstance, which builds the manager on first use.
CSetPlayManager& SetPlayManager = CSetPlayManager::GetInstance();

namespace {

constexpr const char* c_szFile = "Source\\AI\\SetPlays\\CSetPlayManager";

bool IsValidTeam(int32_t team) { return team >= 0 && team < CSetPlayManager::c_iNumTeams; }
bool IsValidSlot(int32_t team, int32_t player) {
    return IsValidTeam(team) && player >= 0 && player < CSetPlayManager::c_iNumPlayers;
}

} // namespace

CSetPlayManager& CSetPlayManager::GetInstance() {
    // Never destroyed: the AI root's destruction at exit clears the queues,
    // whichever global goes first.
    static CSetPlayManager* s_pManager = new CSetPlayManager();
    return *s_pManager;
}

// The queues keep the addresses of the players, so the players must stay where they are for as
// long as the queues are updated.
void CSetPlayManager::BindTeamPlayers() {
    for (int32_t t = 0; t < c_iNumTeams; ++t)
        for (int32_t p = 0; p < c_iNumPlayers; ++p) m_Teams[t].m_Queues[p].Bind(&ZentroAI.GetPlayer(t, p));
}

// The name stays as it was, since it is for display only.
void CSetPlayManager::STeamPlayData::Reset() {
    m_bIsActive = false;
    for (CSetPlaySkillQueue& q : m_Queues) q.Reset();
}

// The flag comes first, then the queues from player 0 to 4. Read and Compare walk the record in
// this same order, so a change here has to be made in all three.
void CSetPlayManager::STeamPlayData::Write(CRobustSnapshot& snapshot) {
    snapshot.WriteBool(m_bIsActive);
    for (CSetPlaySkillQueue& q : m_Queues) q.Write(snapshot);
}

void CSetPlayManager::STeamPlayData::Read(CRobustSnapshot& snapshot) {
    snapshot.ReadBool(m_bIsActive);
    for (CSetPlaySkillQueue& q : m_Queues) q.Read(snapshot);
}

bool CSetPlayManager::STeamPlayData::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = CompareSnapShotBool(snapshot, m_bIsActive, prefix, "m_bIsActive: ");
    // The loop goes on after a difference, because each queue has to consume its own part of the
    // record before the next one can be compared.
    for (CSetPlaySkillQueue& q : m_Queues)
        if (!q.Compare(snapshot, prefix)) same = false;
    return same;
}

void CSetPlayManager::Reset() {
    for (STeamPlayData& t : m_Teams) t.Reset();
}

void CSetPlayManager::Write(CRobustSnapshot& snapshot) {
    for (STeamPlayData& t : m_Teams) t.Write(snapshot);
}

void CSetPlayManager::Read(CRobustSnapshot& snapshot) {
    for (STeamPlayData& t : m_Teams) t.Read(snapshot);
}

bool CSetPlayManager::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    // The header stands above the differences only.
    const CHeldSnapShotCompareLine header("--------------------------- SetPlaySystem ----------------------------- ");
    bool same = true;
    for (STeamPlayData& t : m_Teams)
        if (!t.Compare(snapshot, prefix)) same = false;
    return same;
}

// Expects a team of 0 or 1 and a player of 0 to 4, since the pair is used directly as an index.
CSetPlaySkillQueue* CSetPlayManager::AIQueue(int32_t team, int32_t player) {
    if (!ZentroAI.IsPlayerAIControlled(team, player)) return nullptr;
    return &m_Teams[team].m_Queues[player];
}

void CSetPlayManager::Queue(CSetPlaySkillQueue* queue, int32_t type) {
    // The queue is tested before the pool is asked, so no skill is taken that nobody would own. A
    // null skill from the pool is dropped by Push.
    if (queue) queue->Push(CSkillPool::GetInstance().AcquireSkill(type));
}

void CSetPlayManager::QueueInterceptBall(int32_t team, int32_t player) {
    Queue(AIQueue(team, player), eSkill_InterceptBall);
}

void CSetPlayManager::QueueWaitForPassThenIntercept(int32_t team, int32_t player) {
    CSetPlaySkillQueue* queue = AIQueue(team, player);
    // Queue order is running order: the interception is handed out once the wait reports that it
    // has completed.
    Queue(queue, eSkill_WaitForBallToBePassed);
    Queue(queue, eSkill_InterceptBall);
}

void CSetPlayManager::QueuePass(int32_t team, int32_t player, const int32_t* receivers, int32_t count,
                                int32_t passValue) {
    CSetPlaySkillQueue* queue = AIQueue(team, player);
    if (!queue) return;
    CSkillPool& pool = CSkillPool::GetInstance();
    ISkill* skill = pool.AcquireSkill(eSkill_PassBallToPlayers);
    if (!skill) return;
    // The set-up interface is a base beside ISkill, not derived from it, so only a dynamic_cast
    // can cross from one to the other.
    auto* setUp = dynamic_cast<IPassBallToPlayersSetUp*>(skill);
    GAME_ASSERT(setUp != nullptr, c_szFile, "<CSetPlayManager::QueuePass>: the pass skill takes no receivers");
    if (!setUp) {
        // The queue has not taken the skill yet, so it has to go back to the pool here.
        pool.ReleaseSkill(skill);
        return;
    }
    // Skills are reused through the pool, so receivers are cleared before this pass's own are
    // added.
    setUp->ClearPotentialReceivers();
    for (int32_t i = 0; i < count; ++i) setUp->AddPotentialReceiver(receivers[i]);
    setUp->SetPassType(passValue);
    queue->Push(skill);
}

void CSetPlayManager::QueuePassBallToPlayer(int32_t team, int32_t player, int32_t receiver, int32_t passValue) {
    // The address of the parameter serves as an array of one; QueuePass reads it only during the
    // call.
    QueuePass(team, player, &receiver, 1, passValue);
}

void CSetPlayManager::QueuePassBallToThreePlayers(int32_t team, int32_t player, int32_t r1, int32_t r2, int32_t r3,
                                                  int32_t passValue) {
    const int32_t receivers[] = {r1, r2, r3};
    QueuePass(team, player, receivers, 3, passValue);
}

// Only marks the side and stores the name, with null becoming an empty name; skills already queued
// are left alone.
void CSetPlayManager::StartSetPlay(int32_t team, const char* name) {
    if (!IsValidTeam(team)) return;
    m_Teams[team].m_bIsActive = true;
    m_Teams[team].m_strName = name ? name : "";
}

void CSetPlayManager::ClearAllSetPlays() {
    for (STeamPlayData& t : m_Teams) {
        t.m_bIsActive = false;
        for (CSetPlaySkillQueue& q : t.m_Queues) q.Clear();
    }
}

// Unlike ClearAllSetPlays, this also puts the side's bound players back on their default skills.
void CSetPlayManager::EndTeamSetPlay(int32_t team) {
    if (!IsValidTeam(team)) return;
    m_Teams[team].m_bIsActive = false;
    for (CSetPlaySkillQueue& q : m_Teams[team].m_Queues) q.EndSetPlay();
}

bool CSetPlayManager::IsTeamActive(int32_t team) const {
    if (!IsValidTeam(team))
        GameAssertFailed(c_szFile, __LINE__, "(iTeam>=0 && iTeam<CTeam::eNumberOf)",
                         "<CSetPlayManager::IsTeamActive>: invalid team ID");
    return IsValidTeam(team) && m_Teams[team].m_bIsActive;
}

// A handed-out skill has left the queue. With two skills queued, the answer is true while the
// first runs and false once the second is handed out, even though that one may still be running.
bool CSetPlayManager::IsPlayerInSetPlay(int32_t team, int32_t player) const {
    if (!IsValidSlot(team, player))
        GameAssertFailed(c_szFile, __LINE__,
                         "(iTeam>=0 && iTeam<CTeam::eNumberOf && iPlayer >= 0 && iPlayer <Team_c_iMaxPlayers)", "%s",
                         "");
    return IsValidSlot(team, player) && m_Teams[team].m_bIsActive && !m_Teams[team].m_Queues[player].IsEmpty();
}

void CSetPlayManager::Update() {
    for (int32_t t = 0; t < c_iNumTeams; ++t) {
        // Ending comes before the queue updates, so a side that has lost the ball hands out
        // nothing more this frame. A ball holder that is neither 0 nor 1 ends both sides' plays.
        if (m_Teams[t].m_bIsActive && t != PlayerAction.m_iTeamWithBall) EndTeamSetPlay(t);
        for (CSetPlaySkillQueue& q : m_Teams[t].m_Queues) q.Update();
    }
}

const char* CSetPlayManager::GetSetPlayName(int32_t team) const {
    return IsValidTeam(team) ? m_Teams[team].m_strName.c_str() : "";
}

const CSetPlaySkillQueue& CSetPlayManager::GetQueue(int32_t team, int32_t player) const {
    if (!IsValidSlot(team, player)) return m_Teams[0].m_Queues[0];
    return m_Teams[team].m_Queues[player];
}
