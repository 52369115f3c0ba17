#pragma once
// STAND-IN: the least set-play manager (queues nobody runs), until the AI's
// set-play manager exists.
// The least of the AI's set-play manager that the plays need: per team
// whether a set play is active and its name, and per AI-controlled player the
// queue of set-play skills he is to carry out in order. The skills that run
// the queues come with the AI.
#include <cstdint>
#include <initializer_list>

class CSetPlayManager {
public:
    static constexpr int32_t c_iMaxQueuedSkills = 8;
    static constexpr int32_t c_iNameSize = 32;

    struct SQueuedSkill {
        int32_t m_eType;       // ESkillType
        uint32_t m_uReceivers; // bit per receiving player (PassBallToPlayers)
        int32_t m_ePassType;
    };

    static CSetPlayManager& GetInstance();

    // Both teams' set plays inactive and every queue emptied.
    void ClearAllSetPlays();
    // Each queues only for an AI-controlled player; an index out of range is
    // reported and queues nothing.
    void AddInterceptBall(int32_t team, int32_t player);
    void AddWaitForBallToBePassed(int32_t team, int32_t player);
    // Receivers outside 0..4 are left out.
    void AddPassBallToPlayers(int32_t team, int32_t player, std::initializer_list<int32_t> receivers, int32_t passType);
    void ActivateSetPlay(int32_t team, const char* name);
    // The team's set play inactive and its players' queues emptied.
    void EndTeamSetPlay(int32_t team);

    bool IsSetPlayActive(int32_t team) const;
    const char* ActiveSetPlayName(int32_t team) const;
    int32_t NumQueuedSkills(int32_t team, int32_t player) const;
    // A skill of type -1 outside the queue.
    SQueuedSkill QueuedSkill(int32_t team, int32_t player, int32_t index) const;

private:
    void Queue(int32_t team, int32_t player, const SQueuedSkill& skill);

    struct STeamPlay {
        bool m_bIsActive;
        char m_szName[c_iNameSize];
    };
    STeamPlay m_Teams[2] = {};
    SQueuedSkill m_Queues[2][5][c_iMaxQueuedSkills] = {};
    int32_t m_aiNumQueued[2][5] = {};
};

extern CSetPlayManager SetPlayManager;
