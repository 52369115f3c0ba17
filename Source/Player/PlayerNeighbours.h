#pragma once
// What the footballers' records and their animation ask of the match modules
// above them: the replay recorder, the sound settings, the power-ups, the
// keeper saves, the avatars' build and the error reporter. The match fills the table at start-up;
// tests fill the entries they need.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "Shared/Seams/Seam.h"

struct SPlayerNeighbours {
    ZENTRO_SEAM_TABLE(PlayerNeighbours);

    // The replay recorder's mark of a re-simulated frame, on which nothing is
    // reported or heard.
    ZENTRO_SEAM(bool(), IsReSimulating);
    ZENTRO_SEAM(int32_t(), InGameVolume); // CFsSystem::GetInGameVolume
    // CPowerUps::FindInst for SpeedBoots found one held by the player.
    ZENTRO_SEAM(bool(int32_t team, int32_t player), HoldsSpeedBoots);
    // The speed boots' trail particle.
    ZENTRO_SEAM(void(const QvVec3& pos), SpawnSpeedBootsTrail);
    // The team's wooden keeper: frames it still stands as a wooden figure.
    ZENTRO_SEAM(int32_t(int32_t team), WoodenKeeperFrameCounter);
    // The keeper saves' per-team follow-ups (get-up checks after a dive and a
    // high parry) on player 0.
    ZENTRO_SEAM(void(int32_t team), KeeperFollowUps);
    // CPlayerAvatar: the width and height scales of the slot's build and
    // height items; false leaves the body at (1, 1, 1).
    ZENTRO_SEAM(bool(int32_t team, int32_t player, float& width, float& height), AvatarBuild);
    // CErrorReporter::ReportEvent (category, text, value).
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
};

extern SPlayerNeighbours PlayerNeighbours;
