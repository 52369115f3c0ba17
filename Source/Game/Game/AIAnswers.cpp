/*
 * Connects the AI's tables of function entries to the objects of the running match, so that AI
 * code can ask and act through a table without naming the object behind it. The three functions
 * only assign entries, nearly all of them lambdas without captures that look up their global or
 * singleton when called. Filling therefore reads no match state, and the three can run in any
 * order, but each has to run before the AI relies on its entries. Most entries pass their
 * arguments straight on; the others adapt an argument list, check a range or turn a result into
 * another form.
 */
#include "Game/Game/AIAnswers.h"

#include "AI/Actions/AIActionNeighbours.h"
#include "Control/GameControl/Blackboard/Blackboard.h"
#include "AI/Difficulty/DifficultyLevel.h"
#include "AI/Formation/FormationNeighbours.h"
#include "AI/Formation/TeamFormation.h"
#include "AI/Rules/CoordinationGraph.h"
#include "AI/TeamAI/TeamAI.h"
#include "AI/Difficulty/GoalkeeperLevels.h"
#include "AI/Queries/QueryConventions.h"
#include "AI/RuleBases/RuleBaseHome.h"
#include "AI/Rules/Parameter.h"
#include "AI/PlaySkills/PlaySkillNeighbours.h"
#include "AI/PlaySkills/PlaySkills.h"
#include "AI/Skills/Skill.h"
#include "AI/Solvers/KeeperSolver.h"
#include "AI/Solvers/SolverNeighbours.h"
#include "AI/Skills/AINeighbours.h"
#include "AI/Formation/SoccerAnalyser/SoccerAnalyser.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "AI/TeamAI/ZentroAINeighbours.h"
#include "AI/zones/CExclusionZones.h"
#include "AI/zones/CPitchZones.h"
#include "AI/zones/ZoneNeighbours.h"
#include "AI/PlaySkills/PlaySkillNeighbours.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/PitchMarkers/InterceptDisk.h"
#include "Control/PitchMarkers/MoveToDisk.h"
#include "Control/PitchMarkers/PitchLine.h"
#include "Control/PassRequestor/PassRequestor.h"
#include "Game/Game/Game.h"
#include "Game/Game/PowerUpEffects/GoalShield.h"
#include "Game/Game/PowerUpEffects/ShockWave.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/Game/PowerUps/PowerUps.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "Game/Game/Message/Replay.h"
#include "RestartPlays/RestartPlays.h"
#include "RestartPlays/SetPlays/SetPlayNeighbours.h"

// Fills the entries for the AI root, the skills, the formation, the rule actions and conditions,
// and the assists. An answer is fetched anew at each call, so nothing here has to be refilled when
// the match state changes.
void FillAINeighbours() {
    // The pool's classes of the playing skills.
    AINeighbours.NewSkillPrototype = NewPlayingSkillPrototype;
    // Both keepers play at the rules' goalkeeper level whichever slot turned keeper.
    ParticipantServices.SetGoalkeeperLevel = [](int32_t, int32_t level) { GoalkeeperLevels.SetLevel(level); };
    // The rule engine's parameter kinds, built and released by the AI root in
    // its order, and the rules every team plays by.
    ZentroAINeighbours.CreateParameterInstances = [] { CreateParameterInstances(); };
    // Counterpart of the entry above; the two are filled together so that whoever creates the
    // instances can also release them.
    ZentroAINeighbours.DestroyParameterInstances = [] { DestroyParameterInstances(); };
    // Each call allocates a new rule base and hands over a raw pointer, so releasing it falls to
    // the caller. The return type is spelled out to give the base class pointer.
    ZentroAINeighbours.NewHomeRuleBase = []() -> CRuleBase* { return new CRuleBaseHome(); };
    ZentroAINeighbours.IsMatchPaused = [] { return Game.IsPaused(); };
    ZentroAINeighbours.IsReSimulating = [] { return Replay.IsResimulating(); };
    // Goes through another table at the time of the call, so an IsKeyDown put there later is still
    // the one used.
    ZentroAINeighbours.IsKeyDown = [](int32_t scanCode) { return SnapShotHistoryServices.IsKeyDown(scanCode); };
    ZentroAINeighbours.LastKey = [] { return Game.LastKey(); };
    ZentroAINeighbours.RequestEndOfGame = [] { Game.SetExitRequested(); };
    ZentroAINeighbours.GetDifficulty = [](int32_t team) { return CDifficultyLevel::GetInstance().GetDifficulty(team); };
    // Writes to the same singleton that GetDifficulty reads, so a level set through the table is
    // what the next query sees.
    ZentroAINeighbours.SetDifficulty = [](int32_t team, int32_t level) {
        CDifficultyLevel::GetInstance().SetDifficulty(team, level);
    };
    // The team AI's roles and the rule actions.
    ZentroAINeighbours.IsPassInPlay = [] { return CBlackboard::GetInstance().IsPassInPlay(); };
    ZentroAINeighbours.GetPassReceiver = [] { return CBlackboard::GetInstance().GetReceiver(); };
    ZentroAINeighbours.IsPlayerInvolvedInCurrentPlay = [](int32_t team, int32_t player) {
        return RestartPlays.IsPlayerInvolvedInCurrentPlay(team, player);
    };
    // The widget writes its result through its first parameter, while the entry returns it by
    // value. The point is value-initialised first, so it is never indeterminate.
    AIActionNeighbours.CalcLeadingPassPos = [](int32_t team, int32_t passer, int32_t receiver) {
        QvVec3 pos{};
        AimWidget.CalcLeadingPassPos(pos, team, passer, receiver);
        return pos;
    };
    AIActionNeighbours.TryRaiseGoalShield = [](int32_t team, int32_t player) { GoalShield.TryRaise(team, player); };
    AIActionNeighbours.UseShockWave = [](int32_t team, int32_t player) { ShockWave.Use(team, player); };
    AINeighbours.IsPosInExclusionZone = [](int32_t team, int32_t player, const QvVec3& pos) {
        return ExclusionZones.IsExcluded(team, player, pos);
    };
    // The keeper's point between his goal and the ball.
    AINeighbours.GetAngleNarrowingPosition = [](int32_t team, int32_t) {
        QvVec3 pos;
        GetKeeperTendGoalPosition(pos, team);
        return pos;
    };
    AINeighbours.IsInCrossFromZone = [](int32_t team, int32_t player) {
        return CPitchZones::GetInstance().IsPlayerInCrossFromZone(team, player);
    };
    AINeighbours.IsInCrossIntoZone = [](int32_t team, int32_t player) {
        return CPitchZones::GetInstance().IsPlayerInCrossIntoZone(team, player);
    };
    // The AI draws through the zones' debug entries, which a drawn client fills
    // (the game controller fills its own entry).
    AINeighbours.AreTestbedDebugLinesShown = [] { return ZoneNeighbours.AreTestbedDebugLinesShown(); };
    // Forwarded through a lambda rather than copied from ZoneNeighbours: a copy would keep the
    // entry as it is now and miss one that a client fills in later.
    AINeighbours.AddDebugCircle = [](const QvVec3& centre, float radius, uint32_t colour) {
        ZoneNeighbours.AddDebugCircle(centre, radius, colour);
    };
    AINeighbours.AddDebugPlayerText = [](int32_t team, int32_t player, uint32_t colour, const char* text) {
        ZoneNeighbours.AddDebugPlayerText(team, player, colour, text);
    };
    // The soccer analyser steps on the strategy frames and travels in the AI
    // root's block; the formation weighs the players by their skill.
    ZentroAINeighbours.SoccerAnalyser = []() -> ISnapshotObject* { return &CSoccerAnalyser::GetInstance(); };
    // Steps the same instance that the entry above hands out as a snapshot object, so the state
    // that advances is the state that is saved and restored. That pointer refers to a singleton
    // and must not be deleted.
    ZentroAINeighbours.UpdateSoccerAnalyser = [] { CSoccerAnalyser::GetInstance().Update(); };
    FormationNeighbours.IsMovingToStrategicPosition = [](int32_t team, int32_t player) {
        return ZentroAI.IsMovingToStrategicPosition(team, player);
    };
    // The formation belongs to the team, so the team is looked up first and the formation is asked
    // with the player alone; IsInHomeZone below takes the same path.
    AINeighbours.GetStrategicPosition = [](int32_t team, int32_t player) {
        return ZentroAI.GetTeam(team).GetFormation().GetStrategicPosition(player);
    };
    AINeighbours.IsInHomeZone = [](int32_t team, int32_t player, const QvVec3& pos) {
        return ZentroAI.GetTeam(team).GetFormation().IsInHomeZone(player, pos);
    };
    // The pointer refers to the graph inside the team and passes no ownership. The return type has
    // to be written out, since nullptr and the address would otherwise be deduced as different
    // types.
    FormationNeighbours.CoordinationGraph = [](int32_t team) -> const CCoordinationGraph* {
        // Any team but 0 and 1 gets null, so a caller that may pass such a value has to test the
        // answer before using it.
        if (team < 0 || team > 1) return nullptr;
        return &ZentroAI.GetTeam(team).GetCoordinationGraph();
    };
    // What the payoffs and the lingering query read of the analyser.
    AIActionNeighbours.GetPassOptionsValue = [](int32_t team, int32_t player, const QvVec3& pos) {
        return CSoccerAnalyser::GetInstance().GetPassOptionsValue(team, player, pos);
    };
    // Takes no player, unlike the two entries around it: the value is asked for a team and a
    // point.
    AIActionNeighbours.GetForwardness = [](int32_t team, const QvVec3& pos) {
        return CSoccerAnalyser::GetInstance().GetForwardness(team, pos);
    };
    AIActionNeighbours.GetFreeSpaceFactor = [](int32_t team, int32_t player, const QvVec3& pos) {
        return CSoccerAnalyser::GetInstance().GetFreeSpaceFactor(team, player, pos);
    };
    // What the rule conditions ask of the match.
    QueryNeighbours.HoldsPowerUp = [](int32_t team, int32_t player, int32_t kind) {
        // FindInst answers with an index, and 0 is a valid one. Testing the result for truth
        // instead would miss the entry at 0 and take a negative answer for a find.
        return PowerUps.FindInst(team, player, kind) >= 0;
    };
    QueryNeighbours.IsPlayerInOffsidePosition = [](int32_t team, int32_t player) {
        return GamePlayState.IsPlayerInOffsidePosition(team, player);
    };
    // The assists' pitch aids.
    PlaySkillNeighbours.ShowInterceptDisk = [](int32_t team, int32_t player, const QvVec3& pos) {
        InterceptDisk.ShowAt(team, player, pos);
    };
    PlaySkillNeighbours.HideInterceptDisk = [](int32_t team, int32_t player) { InterceptDisk.Hide(team, player); };
    // The marker is driven by a target for each player: showing it sets the target, and the hide
    // entry below clears it for the same team and player.
    PlaySkillNeighbours.ShowMoveToMarker = [](int32_t team, int32_t player, const QvVec3& pos) {
        MoveToDisk.SetTarget(team, player, pos);
    };
    PlaySkillNeighbours.HideMoveToMarker = [](int32_t team, int32_t player) { MoveToDisk.ClearTarget(team, player); };
    PlaySkillNeighbours.AddPitchLine = [](const QvVec3& from, const QvVec3& to, uint32_t colour) {
        PitchLine.AddLine(from, to, colour);
    };
}

// Fills what the solvers ask for. The two disk entries carry no player of their own, so the
// lambdas supply the local user's.
void FillSolverNeighbours() {
    SolverNeighbours.IsKicker = [](int32_t team, int32_t player) {
        return CBlackboard::GetInstance().IsKicker(team, player);
    };
    SolverNeighbours.RunningSkillType = [](int32_t team, int32_t player) {
        // Checked before the lookup, so that player 5, for example, answers eSkill_None and never
        // reaches GetPlayer. The cast gives both returns the type int32_t, which the lambda's
        // deduced return type needs.
        if (team < 0 || team > 1 || player < 0 || player > 4) return (int32_t)eSkill_None;
        return ZentroAI.GetPlayer(team, player).GetCurrentSkillType();
    };
    // The solver shows the local user's point only.
    SolverNeighbours.HideInterceptDisk = [] {
        // Team and player are read at each call and not when the table is filled, so the disk
        // follows the local user when his player changes.
        InterceptDisk.Hide(LocalHumanControl.LocalTeam(), LocalHumanControl.LocalPlayer());
    };
    SolverNeighbours.ShowInterceptDiskAt = [](const QvVec3& pos) {
        InterceptDisk.ShowAt(LocalHumanControl.LocalTeam(), LocalHumanControl.LocalPlayer(), pos);
    };
}

// Fills the entries about players asking for a pass, all answered by the one CPassRequestor.
void FillPassRequestSeams() {
    // One lambda serves three tables, so the rule actions, the rule conditions and the playing
    // skills cannot disagree about who is asking for the ball.
    const auto isRequesting = [](int32_t team, int32_t player) {
        return CPassRequestor::Instance().IsPlayerRequestingAPass(team, player);
    };
    AIActionNeighbours.IsPlayerRequestingAPass = isRequesting;
    QueryNeighbours.IsPlayerRequestingAPass = isRequesting;
    PlaySkillNeighbours.IsPlayerRequestingAPass = isRequesting;
    // Copies the list into the caller's array and returns the count: requesters 2 and 4 give
    // players[0] = 2, players[1] = 4 and the answer 2. The array's size is not passed, so the
    // caller must provide room for every player who can be asking at once.
    PlaySkillNeighbours.GetPlayersRequestingPass = [](int32_t team, int32_t* players) {
        const std::vector<int32_t> requesters = CPassRequestor::Instance().GetPlayersRequestingPass(team);
        for (size_t i = 0; i < requesters.size(); ++i) players[i] = requesters[i];
        // Only this many places have been written; with 0 the array is left as it was, so the
        // caller must not read beyond the count.
        return (int32_t)requesters.size();
    };
    // Takes no team or player: the call goes to all glows at once, not to those of one requester.
    SetPlayNeighbours.TurnOffLitPassRequestGlows = [] { CPassRequestor::Instance().TurnAllGlowsOff(); };
}
