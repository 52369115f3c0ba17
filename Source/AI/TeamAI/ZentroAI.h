#pragma once
// The root of the team AI: the two team AIs and the skill pool, the AI frame
// the match step runs once per frame (which parts of the AI run, in which
// order), and the one place through which footballers are handed to the AI
// or taken back.
//
// The root is built by its first GetInstance (the match driver's creation
// does it at program start, before any match); every operation builds it on
// demand too.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "Shared/Seams/Seam.h"

class CRuleBase;
class CTeamAI;
class CTeamPlayer;

class CZentroAI : public ISnapshotObject {
public:
    static constexpr int32_t c_iLeftShiftScanCode = 42;
    static constexpr int32_t c_iRightShiftScanCode = 54;
    static constexpr uint32_t c_uTeam0ToggleKey = 75; // K
    static constexpr uint32_t c_uTeam1ToggleKey = 76; // L
    static constexpr uint32_t c_uStepModeKey = 80; // P

    CZentroAI() = default;
    ~CZentroAI() override;
    CZentroAI(const CZentroAI&) = delete;
    CZentroAI& operator=(const CZentroAI&) = delete;

    static CZentroAI& GetInstance();
    bool IsBuilt() const { return m_pTeams[0] != nullptr; }

    void Reset() override;
    // Nobody AI-controlled, every team player back to his default role and a
    // fresh default skill, the debug flags off and not set up, as at program
    // start.
    void ResetToStartUp();
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // The AI step of the simulation.
    void Update();
    void UpdateFrame();

    // Online and replay: only the two goalkeepers; the caller hands the bots.
    void InitializeForNetworkGame();
    // Local play: the user as team 0's player 4 against nine AI players at
    // easy difficulty, a 20-minute match in its first half.
    void InitializeForOfflineGame();
    // The same without the match rules (length and phase), for a match whose
    // rules and phases the driver sets itself and which runs this set-up at
    // each of its resets.
    void InitializeForLocalMatch();

    void SetRuleBase(int32_t team, CRuleBase* ruleBase);
    void CreateRuleBases();
    void CreateRuleBaseForTeam(int32_t team);
    void CreateHomeRuleBasesForBothTeams();

    // Reported for a team outside 0..1; answers team 0 then.
    CTeamAI& GetTeam(int32_t team);
    CTeamPlayer& GetPlayer(int32_t team, int32_t player);

    void SetPlayerToBeAIControlled(int32_t team, int32_t player);
    void SetTeamToBeAIControlled(int32_t team);
    void ExorciseAIFromPlayer(int32_t team, int32_t player);
    void ExorciseAIFromTeam(int32_t team);
    void ExorciseAIFromOutfieldPlayers();
    void ExorciseAIFromAllPlayers();
    void SetPlayerToBeHumanControlled(int32_t team, int32_t player, bool makeLocal);

    // False for indices out of range.
    bool IsPlayerAIControlled(int32_t team, int32_t player) const;
    bool IsMovingToStrategicPosition(int32_t team, int32_t player) const;
    // Players 1 to 4 of both teams with the AI flag.
    int32_t CountAIControlledOutfieldPlayers() const;
    // A game-mode set-up ran for the match.
    bool IsSetUpForMatch() const { return m_bIsSetUp; }
    bool IsFirstUpdate() const { return m_bFirstUpdate; }
    bool IsStrategyStepMode() const { return m_bStrategyStepMode; }
    bool IsDebugToggleOn(int32_t team) const { return team >= 0 && team < 2 && m_abDebugToggle[team]; }

private:
    void Build();
    void HandleDebugKeys();
    void UpdateTeamStrategies(bool paused);
    void UpdateTeamSkills(bool paused);
    bool CheckSlot(int32_t team, int32_t player) const;

    CTeamAI* m_pTeams[2] = {nullptr, nullptr}; // owned
    bool m_bFirstUpdate = false;
    bool m_bStrategyStepMode = false;
    bool m_abDebugToggle[2] = {false, false};
    bool m_bIsSetUp = false;
};

extern CZentroAI ZentroAI;
