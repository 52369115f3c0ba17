#pragma once
// The root of the computer players: which footballers the AI controls, and
// its step in the simulation.
//
// What an AI-controlled player does is decided by the team AI. STAND-IN:
// until it is there, a decision step can be installed (test and tool
// stand-ins). It must
// be deterministic and keep no state of its own outside the match modules.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "Shared/Seams/Seam.h"

// What the AI frame runs of the modules above it.
struct SZentroAINeighbours {
    ZENTRO_SEAM_TABLE(ZentroAINeighbours);

    // CBlackboard::Update, the frame's first step.
    ZENTRO_SEAM(void(), UpdateBlackboard);
};

extern SZentroAINeighbours ZentroAINeighbours;

class CZentroAI : public ISnapshotObject {
public:
    using DecisionStep = void (*)(void* context);

    static CZentroAI& GetInstance();

    void Reset() override;
    // Nobody AI-controlled and not set up, as at program start; the installed
    // decision step stays.
    void ResetToStartUp();
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // The AI step of the simulation.
    void Update();

    // Online and replay: only the two goalkeepers; the caller hands the bots.
    void InitializeForNetworkGame();
    // Local play: every slot plays and the AI takes everybody but the local
    // user's footballer (team 0, player 4).
    void InitializeForOfflineGame();

    void SetPlayerToBeAIControlled(int32_t team, int32_t player);
    void ExorciseAIFromPlayer(int32_t team, int32_t player);
    // False for indices out of range.
    bool IsPlayerAIControlled(int32_t team, int32_t player) const;
    void ExorciseAIFromAllPlayers();
    // Players 1 to 4 of both teams with the AI flag.
    int32_t CountAIControlledOutfieldPlayers() const;
    // Both team AIs exist for the match.
    bool IsSetUpForMatch() const { return m_bIsSetUp; }

    void SetDecisionStep(DecisionStep step, void* context);

private:
    bool m_bFirstUpdate = false;
    bool m_bIsSetUp = false;
    bool m_abIsAIControlled[2][5] = {};
    DecisionStep m_pfnDecisionStep = nullptr;
    void* m_pDecisionContext = nullptr;
};

extern CZentroAI ZentroAI;
