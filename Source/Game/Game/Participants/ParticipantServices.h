#pragma once
// What the slots, the tracking and the match logs need of the players, AI,
// human control, network, online-services, reporting and advertising
// subsystems, as one table of entry points that start-up (or a test) fills.
// An entry left null answers as when the service has nothing: no local user,
// not online, no report sent, nothing queued.
#include "Shared/Seams/Seam.h"
#include <cstdint>

// This machine's user as the online-services client knows him.
struct SLocalUser {
    static constexpr int32_t c_iNameSize = 17; // 16 characters and a terminator
    static constexpr int32_t c_iAvatarItems = 31;

    char16_t szName[c_iNameSize] = {};
    int32_t iUserId = -1; // negative while nobody is logged in
    uint32_t uSessionId = 0;
    int32_t iSubscription = -1; // 0 or more: a subscriber
    bool abHasItem[4] = {}; // inventory items 21, 22, 23, 24
    uint16_t auAvatarItemIds[c_iAvatarItems] = {};

    // The five power-up flags in kind order: inventory items 21, 22, 24 and
    // 23 name the four power-ups, a subscription unlocks the golden boots.
    void PowerUps(bool (&out)[5]) const {
        out[0] = abHasItem[0];
        out[1] = abHasItem[1];
        out[2] = abHasItem[3];
        out[3] = abHasItem[2];
        out[4] = iSubscription >= 0;
    }
};

struct SParticipantServices {
    ZENTRO_SEAM_TABLE(ParticipantServices);
    // Reporting: CErrorReporter::ReportEvent (category, text, value).
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
    // AI: CGoalkeeperLevels::SetLevel for an AI keeper's slot.
    ZENTRO_SEAM(void(int32_t team, int32_t level), SetGoalkeeperLevel);
    // Online: the local user (null: nobody logged in).
    ZENTRO_SEAM(const SLocalUser*(), LocalUser);
    // Online: the games-played and games-won counters of the local user.
    ZENTRO_SEAM(void(bool won), CountGamePlayed);
    // Online: the current game's id, whether it is a match between two
    // registered teams, and a team's registered-team index in such a match.
    ZENTRO_SEAM(uint32_t(), GameId);
    ZENTRO_SEAM(bool(), IsRegisteredTeamMatch);
    ZENTRO_SEAM(int32_t(int32_t team), RegisteredTeamIndex);
    // Online: the current game's player count and whether it is a beginners'
    // game (its host still a beginner): the ball-hog rule's conditions.
    ZENTRO_SEAM(int32_t(), CurrentGamePlayerCount);
    ZENTRO_SEAM(bool(), IsBeginnerGame);
    // Network: CGamePeer's role text, the late-join state, the host status
    // name, dedicated-server hosting, hosting, spectating.
    ZENTRO_SEAM(const char*(), RoleDescription);
    ZENTRO_SEAM(bool(), IsLateJoiner);
    ZENTRO_SEAM(const char*(), HostStatusName);
    ZENTRO_SEAM(bool(), IsDedicatedServerGame);
    ZENTRO_SEAM(bool(), IsHost);
    ZENTRO_SEAM(bool(), IsSpectating);
    ZENTRO_SEAM(int32_t(), HostUserId);
    // Players: CPlayerLevel::StoreLocalPlayerPoints and ::CheckForLevelUp.
    ZENTRO_SEAM(void(), StoreLocalPlayerPoints);
    ZENTRO_SEAM(void(), CheckForLevelUp);
    // Web services: queues the connection-quality record (values in order).
    ZENTRO_SEAM(void(const double* values, int32_t count), QueueConnectionQuality);
    // Advertising: the end of a match.
    ZENTRO_SEAM(void(), AdvertisingMatchEnd);
    // Human control: claims the slots people play once a match reset has set
    // up the controls. Until human control exists, a stand-in may fill it.
    ZENTRO_SEAM(void(void* context), SetUpHumanSlots);
    void* pHumanSlotsContext;
};

// The table in use; starts empty.
extern SParticipantServices ParticipantServices;
