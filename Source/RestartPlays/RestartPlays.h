#pragma once
// The set plays of the restarts: one play set per restart state (kick-off,
// throw-in, corner, goal kick). When play stops the restart-state machine
// starts the play of its state, which decides where every player stands;
// the players are sent there, and once all of them stand in place facing the
// restart position the play hands the AI players their set-play skills. The
// players who take part are remembered for the team AI.
#include <cstdint>
#include <map>

#include "QvSystem/QvMaths/QvMaths.h"
#include "MatchCore/SnapShot/ISnapshotObject.h"

class CPlaySetBase;
class IPlaySet;

class CRestartPlays : public ISnapshotObject {
public:
    static constexpr int32_t c_iFailsafeFrames = 1000;

    CRestartPlays();
    CRestartPlays(const CRestartPlays&) = delete;
    CRestartPlays& operator=(const CRestartPlays&) = delete;
    ~CRestartPlays() override;

    // After the restart state, its position, the team with the ball and
    // (except at a kick-off) the taker are set: assigns the players and sends
    // them to their places (teleported at a kick-off).
    void StartPlay();
    // Once a step until it answers true: everybody present stands in place
    // facing the restart position.
    bool UpdatePlayersTakingPositions();
    // The player's place in the current play; his own position when the
    // restart state has no play.
    QvVec3& GetPosForPlayer(QvVec3& out, int32_t team, int32_t player);
    bool IsPlayerInPosition(int32_t team, int32_t player) const;
    void AddPlayerToParticipatingPlayers(int32_t team, int32_t player);
    // Only while a restart is being taken.
    bool IsPlayerInvolvedInCurrentPlay(int32_t team, int32_t player) const;

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // The set serving a restart state, or null.
    IPlaySet* FindPlaySet(int32_t gamePlayState) const;
    uint32_t ParticipatingPlayersFlags() const { return m_ParticipatingPlayersFlags; }
    int32_t FailsafeCounter() const { return m_iFailsafeCounter; }

private:
    void AddPlaySet(CPlaySetBase* set);

    std::map<int32_t, CPlaySetBase*> m_PlaySets; // owned, by restart state
    uint32_t m_ParticipatingPlayersFlags = 0;    // bit team x 16 + player
    int32_t m_iFailsafeCounter = 0;
};

extern CRestartPlays RestartPlays;

// Every present player of both teams, keepers included, stands still.
void StopAllPlayers();
