#pragma once
// The ten player slots of a match: each is filled by an AI keeper, a person,
// a bot, a dummy or nothing, and the kind decides the slot's name, presence,
// player id, power-ups, avatar and abilities. Also the match entry and exit
// logs that the match driver writes around every match.
#include <cstdint>

#include "Shared/Utilities/SampleStats.h"
#include "Shared/Utilities/Timers.h"

// The match's statistics that the exit log reports: frames in play, the ping
// to the host of every frame, the frames re-simulated by each rollback and
// the duration of each simulation step (milliseconds).
struct SMatchStatistics {
    uint32_t uFramesInPlay = 0;
    CSampleStats Ping;
    CFrameSampleStats Rollback;
    CSampleStats SimulationTime;

    void Reset();
};

class CGamePlayer {
public:
    // The texts of the keeper and bot names (MainFastFindString); until
    // they are looked up, the keys themselves.
    void LoadTextIDs(const char16_t* (*findString)(const char* key));

    void SetPlayerAsNone(int32_t team, int32_t player);
    void SetPlayerAsKeeper(int32_t team, int32_t player);
    void SetPlayerAsBot(int32_t team, int32_t player);
    void SetPlayerAsDummy(int32_t team, int32_t player);
    // A bot when the rules allow bots, else nothing.
    void SetPlayerAsBotOrNoneByRules(int32_t team, int32_t player);
    // This machine's local slot becomes the local user's.
    void SetPlayerAsHuman();

    // Both player 0 slots keepers, every outfield slot a bot.
    void SetDefaultSlots();
    // The same, but outfield slots stay empty unless the rules allow bots.
    void SetDefaultSlotsByRules();
    // Lets human control claim its slots once a match reset has set up the
    // controls (ParticipantServices.SetUpHumanSlots).
    void SetUpHumanSlots();
    // An online match's reset keeps what the slot messages chose: a slot is
    // present unless empty, and joined when a keeper, a person or a dummy
    // holds it (a bot joins nobody).
    void SetPresenceFromKinds();
    // After the AI's set-up for a network game: every present bot is the AI's.
    void HandBotsToAI();

    // The match-load stop-watch starts as the driver enters a match.
    void StartMatchLoadStopWatch();
    void LogMatchEntry();
    void LogMatchExit();

    SMatchStatistics& MatchStatistics() { return m_Statistics; }
    const char16_t* KeeperName() const { return m_pszKeeperName; }
    const char16_t* BotName() const { return m_pszBotName; }

private:
    // The steps every kind shares; false for a slot out of range.
    bool FillSlot(int32_t team, int32_t player, int32_t kind, const char16_t* name, const char* op);

    const char16_t* m_pszKeeperName = u"PNTKEEP";
    const char16_t* m_pszBotName = u"PNTBOT";
    CMsTimer m_StopWatch;
    SMatchStatistics m_Statistics;
};

extern CGamePlayer GamePlayer;
