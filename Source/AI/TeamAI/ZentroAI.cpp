/*
 * Owns the two team AIs, decides which parts of them run on a frame, and moves footballers between
 * AI and human control. One global object holds everything and is built on demand, so operations
 * pass through GetInstance or GetTeam before they touch the team pointers. Update handles the
 * debug keys, stops on a paused match and otherwise calls UpdateFrame, which refreshes the
 * blackboard and the set plays before strategy and skills. Reset, Write, Read and Compare visit
 * the same objects in one order: blackboard, analyser, teams, set-play manager.
 */
#include "AI/TeamAI/ZentroAI.h"

#include <cstdio>

#include "AI/Actions/AIActionNeighbours.h"
#include "AI/Rules/RuleTerms.h"
#include "AI/Skills/AINeighbours.h"
#include "AI/Skills/Skill.h"
#include "AI/Skills/SkillPool.h"
#include "AI/TeamAI/TeamAI.h"
#include "AI/TeamAI/ZentroAINeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/Player.h"
#include "QvSystem/QvMaths/QvRandom.h"

// The table before the root: the root's destruction at exit still calls it.
SZentroAINeighbours ZentroAINeighbours;
CZentroAI ZentroAI;

namespace {

constexpr const char* c_szFile = "Source\\AI\\ZentroAI";
constexpr int32_t c_iNumTeams = 2;
constexpr int32_t c_iNumPlayers = 5;
constexpr float c_fOfflineMatchMinutes = 20.0f;

bool IsValidTeam(int32_t team) { return team >= 0 && team < c_iNumTeams; }
bool IsValidSlot(int32_t team, int32_t player) { return IsValidTeam(team) && player >= 0 && player < c_iNumPlayers; }

// In any other state UpdateFrame returns before even the blackboard is refreshed.
bool IsAIFrameState(int32_t state) {
    return state == eGamePlay_InPlay || state == eGamePlay_TakingThrowIn || state == eGamePlay_TakingCorner ||
           state == eGamePlay_TakingGoalKick;
}

// Accepts null, so a module that supplies no object is passed over.
void ResetObject(ISnapshotObject* object) {
    if (object) object->Reset();
}

} // namespace

// IsBuilt looks at team 0's pointer alone. Nothing that Build calls before storing that pointer
// may come back here, or Build would start over.
CZentroAI& CZentroAI::GetInstance() {
    if (!ZentroAI.IsBuilt()) ZentroAI.Build();
    return ZentroAI;
}

// The shared machinery once per process: parameter kinds, the pool, the two
// team AIs (team 0 first), and the set plays' hold on their players. What
// the construction draws comes from the program-start generator, whatever
// this process drew before, and the match's sequence is left as it was.
void CZentroAI::Build() {
    const uint32_t seed = RndSeed;
    RndSeed = 0;
    // Made first here and destroyed last in the destructor, so the pool and the team AIs live
    // wholly within the lifetime of the parameter kinds.
    ZentroAINeighbours.CreateParameterInstances();
    CSkillPool::GetInstance().Build();
    for (int32_t t = 0; t < c_iNumTeams; ++t) m_pTeams[t] = new CTeamAI(t, c_iNumPlayers);
    ZentroAINeighbours.SetDebugMouseSelection(true);
    ZentroAINeighbours.BindSetPlayTeamPlayers();
    // A rule's action runs with its bound parameters; the actions reach
    // their players through the root.
    AINeighbours.ExecuteAgentAction = [](CAgentAction* action, int32_t team) { action->Execute(team); };
    AIActionNeighbours.GetTeamPlayer = [](int32_t team, int32_t player) -> CTeamPlayer* {
        // The slot is tested before GetPlayer, so a bad index gives the action a null pointer
        // instead of an assertion and a player of team 0.
        return IsValidSlot(team, player) ? &ZentroAI.GetPlayer(team, player) : nullptr;
    };
    RndSeed = seed;
}

// Takes things down in the reverse of Build: the set plays are cleared while the players they were
// bound to still exist, then the teams go, then the pool, then the parameter kinds. A root that
// was never built makes no calls at all.
CZentroAI::~CZentroAI() {
    if (!IsBuilt()) return;
    ZentroAINeighbours.ClearAllSetPlays();
    for (CTeamAI*& team : m_pTeams) {
        delete team;
        team = nullptr;
    }
    CSkillPool::GetInstance().Clear();
    ZentroAINeighbours.DestroyParameterInstances();
}

// Reports a bad index and also returns false, so callers can leave without relying on the
// assertion to halt the program.
bool CZentroAI::CheckSlot(int32_t team, int32_t player) const {
    GAME_ASSERT(IsValidTeam(team), c_szFile, "invalid team ID");
    GAME_ASSERT(player >= 0 && player < c_iNumPlayers, c_szFile, "invalid player ID");
    return IsValidSlot(team, player);
}

// A reference has to be returned, hence the fallback. Check the index before changing anything
// through the result: GetTeam(2) hands back team 0, and the change would land there.
CTeamAI& CZentroAI::GetTeam(int32_t team) {
    GetInstance();
    GAME_ASSERT(IsValidTeam(team), c_szFile, "<CZentro::GetTeam>:invalid team ID");
    return *m_pTeams[IsValidTeam(team) ? team : 0];
}

CTeamPlayer& CZentroAI::GetPlayer(int32_t team, int32_t player) { return GetTeam(team).GetPlayer(player); }

// The flag turns the next strategy step into a role step whatever the frame number, so no player's
// rules run before roles have been assigned anew.
void CZentroAI::Reset() {
    GetInstance();
    m_bFirstUpdate = true;
    ResetObject(ZentroAINeighbours.Blackboard());
    ResetObject(ZentroAINeighbours.SoccerAnalyser());
    // The player traits have nothing to reset.
    for (CTeamAI* team : m_pTeams) team->Reset();
    ResetObject(ZentroAINeighbours.SetPlayManager());
}

// Restores the teams and the root's own flags but leaves the blackboard, the analyser and the
// set-play manager alone. The first-update flag goes to false here, so without a later Reset the
// first roles wait for a frame number divisible by five.
void CZentroAI::ResetToStartUp() {
    GetInstance();
    for (CTeamAI* team : m_pTeams) team->ResetToStartUp();
    m_bFirstUpdate = false;
    m_bStrategyStepMode = false;
    m_abDebugToggle[0] = m_abDebugToggle[1] = false;
    m_bIsSetUp = false;
}

// Read and Compare take the values in this same order, so an addition here needs its counterpart
// at the same place in both. An absent object writes nothing, which means the reading side must
// have the same objects present. The debug flags and m_bIsSetUp are not stored and keep their
// values through a Read.
void CZentroAI::Write(CRobustSnapshot& snapshot) {
    GetInstance();
    // Part of the stored state so that a match taken back to before its first role step assigns
    // the roles again on the same frame.
    snapshot.WriteBool(m_bFirstUpdate);
    if (ISnapshotObject* o = ZentroAINeighbours.Blackboard()) o->Write(snapshot);
    if (ISnapshotObject* o = ZentroAINeighbours.SoccerAnalyser()) o->Write(snapshot);
    for (CTeamAI* team : m_pTeams) team->Write(snapshot);
    if (ISnapshotObject* o = ZentroAINeighbours.SetPlayManager()) o->Write(snapshot);
}

void CZentroAI::Read(CRobustSnapshot& snapshot) {
    GetInstance();
    snapshot.ReadBool(m_bFirstUpdate);
    if (ISnapshotObject* o = ZentroAINeighbours.Blackboard()) o->Read(snapshot);
    if (ISnapshotObject* o = ZentroAINeighbours.SoccerAnalyser()) o->Read(snapshot);
    for (CTeamAI* team : m_pTeams) team->Read(snapshot);
    if (ISnapshotObject* o = ZentroAINeighbours.SetPlayManager()) o->Read(snapshot);
}

// Carries on after a difference instead of returning, so one run covers every object and the
// result only sums them up.
bool CZentroAI::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    GetInstance();
    bool same = CompareSnapShotBool(snapshot, m_bFirstUpdate, prefix, "m_bFirstUpdate: ");
    // The blackboard's lines carry their own tag.
    if (ISnapshotObject* o = ZentroAINeighbours.Blackboard())
        if (!o->Compare(snapshot, "   ")) same = false;
    if (ISnapshotObject* o = ZentroAINeighbours.SoccerAnalyser())
        if (!o->Compare(snapshot, prefix)) same = false;
    for (int32_t t = 0; t < c_iNumTeams; ++t) {
        char line[96];
        std::snprintf(line, sizeof line,
                      "----------------------------------- team %d ------------------------------------", t);
        // The team's header stands above its differences only.
        const CHeldSnapShotCompareLine header(line);
        if (!m_pTeams[t]->Compare(snapshot, prefix)) same = false;
    }
    if (ISnapshotObject* o = ZentroAINeighbours.SetPlayManager())
        if (!o->Compare(snapshot, prefix)) same = false;
    return same;
}

// The keys are handled before the pause test, so control can still be toggled while the match is
// paused.
void CZentroAI::Update() {
    GetInstance();
    GAME_ASSERT(m_pTeams[0] != nullptr, c_szFile, "teams not initialized");
    // Debug keys change only this machine's match: offline, and never on a
    // frame simulated again.
    if (GameMode == eGameMode_LocalMatch && !ZentroAINeighbours.IsReSimulating()) HandleDebugKeys();
    // Paused frames are never simulated again by a rollback or a replay:
    // anything the AI frame changed or drew on one would part the replay
    // from its match.
    if (ZentroAINeighbours.IsMatchPaused()) return;
    UpdateFrame();
}

// Left shift with a team's key alternates between giving the whole team to the AI and taking the
// AI off its outfield players. The toggle remembers the last press, not who controls the players,
// so control changed elsewhere does not move it.
void CZentroAI::HandleDebugKeys() {
    const bool leftShift = ZentroAINeighbours.IsKeyDown(c_iLeftShiftScanCode);
    const uint32_t key = ZentroAINeighbours.LastKey();
    const uint32_t toggleKeys[c_iNumTeams] = {c_uTeam0ToggleKey, c_uTeam1ToggleKey};
    for (int32_t t = 0; t < c_iNumTeams; ++t) {
        if (!leftShift || key != toggleKeys[t]) continue;
        m_abDebugToggle[t] = !m_abDebugToggle[t];
        if (m_abDebugToggle[t])
            m_pTeams[t]->SetAllPlayersToBeAIControlled();
        else
            m_pTeams[t]->ExorciseAIFromOutfieldPlayers();
    }
    // Holding right shift as well blocks only the step-mode key; the team toggles above have
    // already been handled.
    if (ZentroAINeighbours.IsKeyDown(c_iRightShiftScanCode)) return;
    if (leftShift && key == c_uStepModeKey) m_bStrategyStepMode = !m_bStrategyStepMode;
}

void CZentroAI::UpdateFrame() {
    GetInstance();
    if (GameState.State == eGameState_Penalties) return;
    if (!IsAIFrameState(GamePlayState.State())) return;
    ZentroAINeighbours.UpdateBlackboard();
    ZentroAINeighbours.UpdateSetPlayManager();
    // A normal frame runs strategy, then skills. A frozen frame runs neither, though the
    // blackboard and the set plays were refreshed above. Step mode runs strategy alone, frozen or
    // not.
    const bool paused = ZentroAINeighbours.IsDebugFrozen();
    if (!paused || m_bStrategyStepMode) UpdateTeamStrategies(paused);
    if (!m_bStrategyStepMode) UpdateTeamSkills(paused);
}

// The five-frame cycle: roles on frame 0 (or the first step after a reset),
// one outfield player's rules on each of frames 1 to 4.
void CZentroAI::UpdateTeamStrategies(bool paused) {
    if (paused && !m_bStrategyStepMode) return;
    // The step of the cycle, 0 to 4 below frame 0 too.
    const int32_t step = (FrameNumber % 5 + 5) % 5;
    // After a reset the role step can fall anywhere in the cycle. If it falls on step 3, player 2
    // loses his turn, player 4 follows on step 4, and roles are assigned again on step 0.
    if (m_bFirstUpdate || step == 0) {
        m_bFirstUpdate = false;
        // Refreshed on role steps only, and before either team, so both assign roles from the same
        // analysis.
        ZentroAINeighbours.UpdateSoccerAnalyser();
        m_pTeams[0]->UpdateRoles();
        m_pTeams[1]->UpdateRoles();
        return;
    }
    // Entry 0 is not reached, because step 0 returned above, so player 0 gets no rule step here.
    // Frame 12 gives step 2 and thus player 3 of both teams; frame -3 gives (-3 + 5) % 5 = 2 as
    // well, so the index is never negative.
    static constexpr int32_t c_aiPlayerOfFrame[5] = {0, 1, 3, 2, 4};
    const int32_t player = c_aiPlayerOfFrame[step];
    m_pTeams[0]->UpdatePlayerStrategy(player);
    m_pTeams[1]->UpdatePlayerStrategy(player);
}

void CZentroAI::UpdateTeamSkills(bool paused) {
    if (paused) return;
    m_pTeams[0]->UpdateSkills();
    m_pTeams[1]->UpdateSkills();
}

void CZentroAI::SetRuleBase(int32_t team, CRuleBase* ruleBase) {
    GAME_ASSERT(IsValidTeam(team), c_szFile, "invalid team ID");
    GAME_ASSERT(ruleBase != nullptr, c_szFile, "trying to set rulebase from a null pointer!");
    // Needed besides the reports: GetTeam would answer a bad index with team 0 and replace that
    // team's rules.
    if (!IsValidTeam(team) || !ruleBase) return;
    GetTeam(team).SetRuleBase(ruleBase);
}

void CZentroAI::CreateRuleBases() {
    CreateRuleBaseForTeam(0);
    CreateRuleBaseForTeam(1);
}

// A level outside 0 to 2, or a null rule base, leaves the team with the rules it has.
void CZentroAI::CreateRuleBaseForTeam(int32_t team) {
    const int32_t difficulty = ZentroAINeighbours.GetDifficulty(team);
    if (difficulty < 0 || difficulty > 2) return;
    // Every difficulty plays by the home rules.
    if (CRuleBase* ruleBase = ZentroAINeighbours.NewHomeRuleBase()) GetTeam(team).SetRuleBase(ruleBase);
}

// Does not ask for the difficulty, and requests a separate rule base for each team.
void CZentroAI::CreateHomeRuleBasesForBothTeams() {
    for (int32_t t = 0; t < c_iNumTeams; ++t)
        if (CRuleBase* ruleBase = ZentroAINeighbours.NewHomeRuleBase()) GetTeam(t).SetRuleBase(ruleBase);
}

void CZentroAI::InitializeForNetworkGame() {
    Reset();
    CreateRuleBases();
    ExorciseAIFromOutfieldPlayers();
    // The call above starts at player 1, so both goalkeepers are set explicitly, whatever
    // controlled them before.
    SetPlayerToBeAIControlled(0, 0);
    SetPlayerToBeAIControlled(1, 0);
    m_bIsSetUp = true;
    // The set-up flag is already true at this point and stays so even when the end of the game is
    // requested.
    if (CountAIControlledOutfieldPlayers() > 0) {
        // Reported, not a box: nobody may be there to close one.
        GameAssertFailed(
            c_szFile, __LINE__, "CountAIControlledOutfieldPlayers() == 0",
            "<CZentroAI::InitializeForNetworkGame> Not all AI players have been removed! \nGame will Exit");
        ZentroAINeighbours.RequestEndOfGame();
    }
}

void CZentroAI::InitializeForLocalMatch() {
    ZentroAINeighbours.SetCrowdVolumeType(0);
    Reset();
    CPlayer::SetAllPlayersActive(true);
    SetTeamToBeAIControlled(0);
    SetTeamToBeAIControlled(1);
    ZentroAINeighbours.SetDifficulty(0, 0);
    ZentroAINeighbours.SetDifficulty(1, 0);
    CreateHomeRuleBasesForBothTeams();
    // All ten slots went to the AI above, so this one has to be taken back afterwards; in the
    // other order the team call would claim it again.
    GetTeam(0).ExorciseAIFromPlayer(4);
    LocalHumanControl.SetLocalPlayer(0, 4);
    MultiHumanControl.SetIsControlled(0, 4, true);
    m_bIsSetUp = true;
}

void CZentroAI::InitializeForOfflineGame() {
    InitializeForLocalMatch();
    GameRules.GDM = c_fOfflineMatchMinutes;
    GameState.State = eGameState_FirstHalf;
}

void CZentroAI::SetPlayerToBeAIControlled(int32_t team, int32_t player) {
    if (!CheckSlot(team, player)) return;
    // Spares a player the AI already holds a second hand-over. SetTeamToBeAIControlled has no such
    // test and runs it for all five.
    if (GetPlayer(team, player).IsAIControlled()) return;
    GetTeam(team).SetPlayerToBeAIControlled(player);
}

void CZentroAI::SetTeamToBeAIControlled(int32_t team) {
    // Player 0 is a valid index, so this tests the team alone.
    if (!CheckSlot(team, 0)) return;
    for (int32_t p = 0; p < c_iNumPlayers; ++p) GetTeam(team).SetPlayerToBeAIControlled(p);
}

void CZentroAI::ExorciseAIFromPlayer(int32_t team, int32_t player) {
    if (!CheckSlot(team, player)) return;
    GetTeam(team).ExorciseAIFromPlayer(player);
}

void CZentroAI::ExorciseAIFromTeam(int32_t team) {
    if (!CheckSlot(team, 0)) return;
    for (int32_t p = 0; p < c_iNumPlayers; ++p) GetTeam(team).ExorciseAIFromPlayer(p);
}

void CZentroAI::ExorciseAIFromOutfieldPlayers() {
    for (int32_t t = 0; t < c_iNumTeams; ++t)
        for (int32_t p = 1; p < c_iNumPlayers; ++p) GetTeam(t).ExorciseAIFromPlayer(p);
}

// Ends with a full Reset, which ExorciseAIFromTeam alone does not do.
void CZentroAI::ExorciseAIFromAllPlayers() {
    ExorciseAIFromTeam(0);
    ExorciseAIFromTeam(1);
    Reset();
}

// The AI lets go before the slot is marked as human controlled, so the two do not hold it
// together. Without makeLocal the current local player stays as he is.
void CZentroAI::SetPlayerToBeHumanControlled(int32_t team, int32_t player, bool makeLocal) {
    if (!CheckSlot(team, player)) return;
    ExorciseAIFromPlayer(team, player);
    PlayerSlot(team, player).IsActive = true;
    MultiHumanControl.SetIsControlled(team, player, true);
    if (makeLocal) LocalHumanControl.SetLocalPlayer(team, player);
}

// Does not build the root: an unbuilt one answers false, and so does a bad index, with no
// assertion.
bool CZentroAI::IsPlayerAIControlled(int32_t team, int32_t player) const {
    if (!IsValidSlot(team, player) || !IsBuilt()) return false;
    return m_pTeams[team]->GetPlayer(player).IsAIControlled();
}

bool CZentroAI::IsMovingToStrategicPosition(int32_t team, int32_t player) const {
    if (!IsValidSlot(team, player) || !IsBuilt()) return false;
    return m_pTeams[team]->GetPlayer(player).GetCurrentSkillType() == eSkill_MoveToStrategicPosition;
}

// Runs from 0 to 8, since player 0 of each team is left out; an unbuilt root gives 0.
int32_t CZentroAI::CountAIControlledOutfieldPlayers() const {
    int32_t n = 0;
    for (int32_t t = 0; t < c_iNumTeams; ++t)
        for (int32_t p = 1; p < c_iNumPlayers; ++p) n += IsPlayerAIControlled(t, p) ? 1 : 0;
    return n;
}
