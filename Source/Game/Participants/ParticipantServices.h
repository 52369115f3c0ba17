#pragma once
// What the slots, the tracking and the match logs need of the players, AI,
// human control, network, online-services, reporting and advertising
// subsystems, as one table of entry points that start-up (or a test) fills.
// An entry left null answers as when the service has nothing: no local user,
// not online, no report sent, nothing queued.
#include <cstdint>

// This machine's user as the online-services client knows him.
struct SLocalUser {
    static constexpr int32_t c_iNameSize = 17;     // 16 characters and a terminator
    static constexpr int32_t c_iAvatarItems = 31;
    static constexpr int32_t c_iAbilities = 13;

    char16_t szName[c_iNameSize] = {};
    int32_t iUserId = -1;                          // negative while nobody is logged in
    uint32_t uSessionId = 0;
    int32_t iSubscription = -1;                    // 0 or more: a subscriber
    bool abHasItem[4] = {};                        // inventory items 21, 22, 23, 24
    uint16_t auAvatarItemIds[c_iAvatarItems] = {};
    int32_t aiAbilities[c_iAbilities] = {};
};

struct SParticipantServices {
    // Reporting: CErrorReporter::ReportEvent (category, text, value).
    void (*ReportEvent)(const char* category, const char* text, int32_t value);
    // AI: CGoalkeeperLevels::SetLevel for an AI keeper's slot.
    void (*SetGoalkeeperLevel)(int32_t team, int32_t level);
    // Online: the local user (null: nobody logged in).
    const SLocalUser* (*LocalUser)();
    // Online: the games-played and games-won counters of the local user.
    void (*CountGamePlayed)(bool won);
    // Online: the current game's id, whether it is a match between two
    // registered teams, and a team's registered-team index in such a match.
    uint32_t (*GameId)();
    bool (*IsRegisteredTeamMatch)();
    int32_t (*RegisteredTeamIndex)(int32_t team);
    // Network: CGamePeer's role text, the late-join state, the host status
    // name, dedicated-server hosting, hosting, spectating.
    const char* (*RoleDescription)();
    bool (*IsLateJoiner)();
    const char* (*HostStatusName)();
    bool (*IsDedicatedServerGame)();
    bool (*IsHost)();
    bool (*IsSpectating)();
    int32_t (*HostUserId)();
    // Players: CPlayerLevel::StoreLocalPlayerPoints and ::CheckForLevelUp.
    void (*StoreLocalPlayerPoints)();
    void (*CheckForLevelUp)();
    // Web services: queues the connection-quality record (values in order).
    void (*QueueConnectionQuality)(const double* values, int32_t count);
    // Advertising: the end of a match.
    void (*AdvertisingMatchEnd)();
    // Human control: claims the slots people play once a match reset has set
    // up the controls. Until human control exists, a stand-in may fill it.
    void (*SetUpHumanSlots)(void* context);
    void* pHumanSlotsContext;
};

// The table in use; starts empty.
extern SParticipantServices ParticipantServices;
