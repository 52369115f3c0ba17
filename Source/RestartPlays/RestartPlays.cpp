/*
 * Runs the restarts of a match: it picks the play set for the current game play state, sends the
 * active players to their places and reports when they are all ready. StartPlay sets a restart up,
 * then UpdatePlayersTakingPositions is polled until it returns true. The sets are owned here,
 * keyed by state, and play number 0 is the one used throughout. The participant flags and the
 * failsafe counter are the state carried in snapshots.
 */
#include "RestartPlays/RestartPlays.h"

#include "AI/TeamAI/ZentroAI.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "Player/Player.h"
#include "Player/PlayerAnim.h"
#include "RestartPlays/SetPlays/CornerPlays/CCornerPlays.h"
#include "RestartPlays/SetPlays/GoalKickPlays/CGoalKickPlays.h"
#include "RestartPlays/SetPlays/KickOffPlays/CKickOffPlays.h"
#include "RestartPlays/SetPlays/SetPlayNeighbours.h"
#include "RestartPlays/SetPlays/ThrowInPlays/CThrowInPlays.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

CRestartPlays RestartPlays;

namespace {

constexpr const char* c_szFile = "Source\\RestartPlays\\RestartPlays";

// Tests the ranges again after the asserts, so callers can back out with a harmless result even
// where a failed assert lets execution continue.
bool CheckIndices(int32_t team, int32_t player, const char* teamText, const char* playerText) {
    GAME_ASSERT(team >= 0 && team < 2, c_szFile, "%s", teamText);
    GAME_ASSERT(player >= 0 && player < 5, c_szFile, "%s", playerText);
    return team >= 0 && team < 2 && player >= 0 && player < 5;
}

} // namespace

CRestartPlays::CRestartPlays() {
    AddPlaySet(new CKickOffPlays());
    AddPlaySet(new CThrowInPlays());
    AddPlaySet(new CCornerPlays());
    AddPlaySet(new CGoalKickPlays());
}

CRestartPlays::~CRestartPlays() {
    for (auto& entry : m_PlaySets) delete entry.second;
}

// Takes ownership of the set. A state seen for the first time gets a null slot, which delete
// ignores; a second set for the same state replaces and frees the first, so the object passed must
// be a new one.
void CRestartPlays::AddPlaySet(CPlaySetBase* set) {
    CPlaySetBase*& slot = m_PlaySets[set->GetGamePlayState()];
    delete slot;
    slot = set;
}

IPlaySet* CRestartPlays::FindPlaySet(int32_t gamePlayState) const {
    const auto it = m_PlaySets.find(gamePlayState);
    return it == m_PlaySets.end() ? nullptr : it->second;
}

void CRestartPlays::StartPlay() {
    // Cleared before the set assigns positions, so participants added during the assignment are
    // not wiped.
    m_ParticipatingPlayersFlags = 0;
    m_iFailsafeCounter = c_iFailsafeFrames;
    IPlaySet* set = FindPlaySet(GamePlayState.State());
    if (set) set->AssignPlayersToKeyPositionsForPlay(0);
    SetPlayNeighbours.TurnOffLitPassRequestGlows();
    // Kick-off puts players straight on their places; the other restarts make them run there.
    const bool teleport = GamePlayState.State() == eGamePlay_KickOff;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            if (!IsPlayerActive(t, p)) continue;
            QvVec3 place;
            GetPosForPlayer(place, t, p);
            if (teleport)
                PlayerAnim.TeleportToTargetPos(t, p, place);
            else
                PlayerAnim.MoveToTargetPos(t, p, CPlayerAnim::eState_RunToTargetPos, place, false);
        }
}

// Players who have arrived are turned toward the restart position; the rest are sent to their
// place again on each call, so a place that changes is followed. With no active players the result
// is true at once.
bool CRestartPlays::UpdatePlayersTakingPositions() {
    bool all = true;
    const QvVec3& r = GamePlayState.RestartPos();
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            if (!IsPlayerActive(t, p)) continue;
            if (IsPlayerInPosition(t, p)) {
                PlayerAnim.SetDesiredFacingAngleFromTargetPos(t, p, r);
                if (!PlayerAnim.IsFacingDesiredAngle(t, p)) all = false;
            } else {
                QvVec3 place;
                GetPosForPlayer(place, t, p);
                PlayerAnim.MoveToTargetPos(t, p, CPlayerAnim::eState_RunToTargetPos, place, false);
                all = false;
            }
        }
    // Happens on every call that finds all players ready, not just the first.
    if (all && ZentroAI.IsSetUpForMatch()) {
        IPlaySet* set = FindPlaySet(GamePlayState.State());
        if (set) set->InitializeAIPlayersWithSetPlaySkills(0);
    }
    return all;
}

QvVec3& CRestartPlays::GetPosForPlayer(QvVec3& out, int32_t team, int32_t player) {
    if (!CheckIndices(team, player, "<CRestartPlays::GetPosForPlayer>:invalid team index",
                      "<CRestartPlays::GetPosForPlayer>:invalid player index")) {
        out = {0.0f, 0.0f, 0.0f};
        return out;
    }
    IPlaySet* set = FindPlaySet(GamePlayState.State());
    // Without a set for the state, the player's current position is the answer, so a move to it
    // leaves the player where he is. Invalid indices give the origin instead.
    if (!set) {
        GameAssertFailed(c_szFile, __LINE__, "set", "<CRestartPlays::GetPosForPlayer>:invalid play index");
        out = PlayerAnim.Pos(team, player);
        return out;
    }
    return set->GetPlayerPosForPlayNum(out, team, player, 0);
}

bool CRestartPlays::IsPlayerInPosition(int32_t team, int32_t player) const {
    if (!CheckIndices(team, player, "<CRestartPlays::IsPlayerInPosition>:invalid team index",
                      "<CRestartPlays::IsPlayerInPosition>:invalid player index"))
        return false;
    // Goes by the animation state, not by measuring the distance to the place.
    return PlayerAnim.State(team, player) == CPlayerAnim::eState_TargetPosReached;
}

void CRestartPlays::AddPlayerToParticipatingPlayers(int32_t team, int32_t player) {
    if (!CheckIndices(team, player, "<CRestartPlays::AddPlayerToParticipatingPlayers>:invalid team index",
                      "<CRestartPlays::AddPlayerToParticipatingPlayers>:invalid player index"))
        return;
    // Team 0 uses bits 0 to 4 and team 1 bits 16 to 20: team 1, player 3 is bit 19.
    m_ParticipatingPlayersFlags |= 1u << (team * 16 + player);
}

bool CRestartPlays::IsPlayerInvolvedInCurrentPlay(int32_t team, int32_t player) const {
    if (!CheckIndices(team, player, "<CRestartPlays:::IsPlayerInvolvedInCurrentPlay>:invalid team index",
                      "<CRestartPlays::IsPlayerInvolvedInCurrentPlay>:invalid player index"))
        return false;
    // Flags can outlast the restart they were set for, so they count only while one is being
    // taken.
    if (!GamePlayState.IsRestartBeingTaken()) return false;
    return (m_ParticipatingPlayersFlags & (1u << (team * 16 + player))) != 0;
}

// Resets every play of every set, not just the current state's; the sets themselves stay.
void CRestartPlays::Reset() {
    for (auto& entry : m_PlaySets)
        for (int32_t i = 0; i < entry.second->GetNumPlaysAvailable(); ++i) entry.second->Play(i)->ResetPlay();
    m_ParticipatingPlayersFlags = 0;
    m_iFailsafeCounter = 0;
}

// Read and Compare go through the values in this same order, flags first, so a change here has to
// be made in all three.
void CRestartPlays::Write(CRobustSnapshot& snapshot) {
    snapshot.WriteInt((int32_t)m_ParticipatingPlayersFlags);
    snapshot.WriteInt(m_iFailsafeCounter);
}

void CRestartPlays::Read(CRobustSnapshot& snapshot) {
    // Starts from the current flags, so a read that stores nothing leaves them unchanged.
    int32_t flags = (int32_t)m_ParticipatingPlayersFlags;
    snapshot.ReadInt(flags);
    m_ParticipatingPlayersFlags = (uint32_t)flags;
    snapshot.ReadInt(m_iFailsafeCounter);
}

bool CRestartPlays::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    // Both comparisons run before their results are joined, so a difference in the flags does not
    // skip the counter.
    const bool flags = CompareSnapShotInt(snapshot, (int32_t)m_ParticipatingPlayersFlags, prefix,
                                          "m_ParticipatingPlayersFlags [", "]");
    const bool failsafe = CompareSnapShotInt(snapshot, m_iFailsafeCounter, prefix, "m_iFailsafeCounter [", "]");
    return flags && failsafe;
}

// Inactive players are left alone, as in the loops that position them.
void StopAllPlayers() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p)
            if (IsPlayerActive(t, p)) PlayerAnim.StandStill(t, p);
}
