#pragma once
// Fouls do not stop play: a player who fouls is barred from the ball for 250
// frames, or 500 once he has made 3 or more fouls. Keepers' fouls never count.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"

class CFoul : public ISnapshotObject {
public:
    static constexpr int32_t c_iNumTeams = 2;
    static constexpr int32_t c_iNumPlayers = 5;
    static constexpr int32_t c_iNotFouled = 999999;
    static constexpr int32_t c_iPenaltyFrames = 250;
    static constexpr int32_t c_iRepeatPenaltyFrames = 500;
    static constexpr int32_t c_iRepeatFouls = 3;
    static constexpr uint32_t c_uYellowColour = 0xC0FFFF00;
    static constexpr uint32_t c_uRedColour = 0xC0FF0000;

    CFoul();

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    void RegisterFoul(int32_t team, int32_t player);
    bool IsPlayerPenalised(int32_t team, int32_t player) const;
    // Once per simulation step.
    void Update();

    int32_t PenaltyLength(int32_t team, int32_t player) const;
    // Penalty length - frames since the foul - 1.
    int32_t RemainingPenaltyFrames(int32_t team, int32_t player) const;
    int32_t NumFramesSinceLastFouled(int32_t team, int32_t player) const;
    int32_t NumFoulsMade(int32_t team, int32_t player) const;

    // What the player status display shows: the remaining frames published by
    // the last Update while penalised, and the colour after a foul (0 before).
    int32_t PublishedPenaltyFrames(int32_t team, int32_t player) const;
    uint32_t StatusColour(int32_t team, int32_t player) const;
    // The foul card overlay's reset: no frames left, yellow (a match reset, a
    // replay seek, a lesson).
    void ClearPublished();

private:
    struct SPlayerFouls {
        int32_t m_iNumFramesSinceLastFouled;
        int32_t m_iNumFoulsMade;
    };
    struct SPlayerStatus {
        int32_t iPenaltyFrames;
        uint32_t uColour;
    };

    static bool CheckPlayer(int32_t iTeam, int32_t iPlayer, const char* szOperation);
    static int32_t PenaltyLengthFor(const SPlayerFouls& fouls);
    static bool IsPenalised(const SPlayerFouls& fouls);
    static int32_t RemainingFor(const SPlayerFouls& fouls);

    SPlayerFouls m_Players[c_iNumTeams][c_iNumPlayers];
    SPlayerStatus m_Status[c_iNumTeams][c_iNumPlayers]; // presentation only; not in the snapshot
};

extern CFoul Foul;
