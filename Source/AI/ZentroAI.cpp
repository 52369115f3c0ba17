/*
 * Keeps one AI flag for each of the ten footballers and runs an installed decision step once per
 * Update. The set-ups, the setters and the snapshot methods all work on that flag table, while the
 * step receives only the context pointer stored with it.
 */
#include "AI/ZentroAI.h"

#include <cstdio>

#include "Control/HumanControl.h"
#include "Player/Player.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

CZentroAI ZentroAI;
SZentroAINeighbours ZentroAINeighbours;

CZentroAI& CZentroAI::GetInstance() { return ZentroAI; }

void CZentroAI::Reset() { m_bFirstUpdate = true; }

// Sets the first-update flag to false, where Reset sets it to true.
void CZentroAI::ResetToStartUp() {
    for (auto& team : m_abIsAIControlled)
        for (bool& b : team) b = false;
    m_bFirstUpdate = false;
    m_bIsSetUp = false;
}

// One flag, then ten in team and player order; Read and Compare rely on the same sequence. The
// set-up flag and the decision step are not stored.
void CZentroAI::Write(CRobustSnapshot& snapshot) {
    snapshot.WriteBool(m_bFirstUpdate);
    for (const auto& team : m_abIsAIControlled)
        for (bool b : team) snapshot.WriteBool(b);
}

void CZentroAI::Read(CRobustSnapshot& snapshot) {
    snapshot.ReadBool(m_bFirstUpdate);
    for (auto& team : m_abIsAIControlled)
        for (bool& b : team) snapshot.ReadBool(b);
}

bool CZentroAI::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = CompareSnapShotBool(snapshot, m_bFirstUpdate, prefix, "m_bFirstUpdate: ");
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            char label[48];
            std::snprintf(label, sizeof(label), "[%d][%d] IsAIControlled: ", t, p);
            if (!CompareSnapShotBool(snapshot, m_abIsAIControlled[t][p], prefix, label)) same = false;
        }
    return same;
}

void CZentroAI::Update() {
    ZentroAINeighbours.UpdateBlackboard();
    // Runs after the blackboard refresh, so the step works with this frame's blackboard. With no
    // step installed the frame still clears the first-update flag.
    if (m_pfnDecisionStep) m_pfnDecisionStep(m_pDecisionContext);
    m_bFirstUpdate = false;
}

void CZentroAI::InitializeForNetworkGame() {
    Reset();
    // Must come before the goalkeepers are set, as it clears all ten flags.
    ExorciseAIFromAllPlayers();
    m_bIsSetUp = true;
    SetPlayerToBeAIControlled(0, 0);
    SetPlayerToBeAIControlled(1, 0);
}

void CZentroAI::InitializeForOfflineGame() {
    Reset();
    m_bIsSetUp = true;
    CPlayer::SetAllPlayersActive(true);
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) SetPlayerToBeAIControlled(t, p);
    // Undoes one flag of the loop above, leaving nine; the slot stays active because only the AI
    // flag is cleared.
    ExorciseAIFromPlayer(0, 4);
    LocalHumanControl.SetLocalPlayer(0, 4);
    MultiHumanControl.SetIsControlled(0, 4, true);
}

void CZentroAI::SetPlayerToBeAIControlled(int32_t team, int32_t player) {
    if (team < 0 || team > 1 || player < 0 || player > 4) return;
    // A player who already has the flag is left untouched, including his IsActive.
    if (m_abIsAIControlled[team][player]) return;
    PlayerSlot(team, player).IsActive = true;
    m_abIsAIControlled[team][player] = true;
}

void CZentroAI::ExorciseAIFromPlayer(int32_t team, int32_t player) {
    if (team < 0 || team > 1 || player < 0 || player > 4) return;
    m_abIsAIControlled[team][player] = false;
}

bool CZentroAI::IsPlayerAIControlled(int32_t team, int32_t player) const {
    if (team < 0 || team > 1 || player < 0 || player > 4) return false;
    return m_abIsAIControlled[team][player];
}

// Also arms the first-update flag through Reset, unlike clearing the players one by one.
void CZentroAI::ExorciseAIFromAllPlayers() {
    for (auto& team : m_abIsAIControlled)
        for (bool& b : team) b = false;
    Reset();
}

int32_t CZentroAI::CountAIControlledOutfieldPlayers() const {
    int32_t n = 0;
    for (const auto& team : m_abIsAIControlled)
        for (int32_t p = 1; p < 5; ++p) n += team[p] ? 1 : 0;
    return n;
}

void CZentroAI::SetDecisionStep(DecisionStep step, void* context) {
    m_pfnDecisionStep = step;
    m_pDecisionContext = context;
}
