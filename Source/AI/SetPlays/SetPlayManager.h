#pragma once
// The AI's set plays: short scripted sequences the restart plays give the AI
// players of the side that restarts. Per side, whether a play runs and one
// skill queue per player; every AI frame the queues hand out their next
// skills, and a side's play ends when it loses the ball. While a player's
// queue drives him, the rules leave him alone.
#include <cstdint>
#include <string>

#include "AI/SetPlays/SetPlaySkillQueue.h"
#include "MatchCore/SnapShot/ISnapshotObject.h"

class CSetPlayManager : public ISnapshotObject {
public:
    static constexpr int32_t c_iNumTeams = 2;
    static constexpr int32_t c_iNumPlayers = 5;

    struct STeamPlayData : public ISnapshotObject {
        void Reset() override;
        void Write(CRobustSnapshot& snapshot) override;
        void Read(CRobustSnapshot& snapshot) override;
        bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

        bool m_bIsActive = false;
        CSetPlaySkillQueue m_Queues[c_iNumPlayers];
        // For display; not in the record.
        std::string m_strName;
    };

    // The one manager; it lives for the whole process (the AI root's
    // destruction at exit still clears it).
    static CSetPlayManager& GetInstance();

    // The ten queues to the AI's team players, once they exist.
    void BindTeamPlayers();

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // Building a play: each appends pooled skills to the player's queue, and
    // only for an AI-controlled player. A type the pool cannot give yet is
    // left out.
    void QueueInterceptBall(int32_t team, int32_t player);
    void QueuePassBallToPlayer(int32_t team, int32_t player, int32_t receiver, int32_t passValue);
    void QueuePassBallToThreePlayers(int32_t team, int32_t player, int32_t r1, int32_t r2, int32_t r3,
                                     int32_t passValue);
    void QueueWaitForPassThenIntercept(int32_t team, int32_t player);
    void StartSetPlay(int32_t team, const char* name);

    // Both sides inactive, every queue emptied.
    void ClearAllSetPlays();
    // The side inactive, its queues emptied and its players on their default
    // skills.
    void EndTeamSetPlay(int32_t team);
    bool IsTeamActive(int32_t team) const;
    bool IsPlayerInSetPlay(int32_t team, int32_t player) const;
    // Once per AI frame: team 0, then team 1.
    void Update();

    // "" outside 0..1.
    const char* GetSetPlayName(int32_t team) const;
    // Team 0's player 0 for indices out of range.
    const CSetPlaySkillQueue& GetQueue(int32_t team, int32_t player) const;

private:
    CSetPlayManager() = default;
    // The player's queue when he is AI-controlled, else null.
    CSetPlaySkillQueue* AIQueue(int32_t team, int32_t player);
    void Queue(CSetPlaySkillQueue* queue, int32_t type);
    void QueuePass(int32_t team, int32_t player, const int32_t* receivers, int32_t count, int32_t passValue);

    STeamPlayData m_Teams[c_iNumTeams];
};

extern CSetPlayManager& SetPlayManager;
