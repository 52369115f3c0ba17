#pragma once
// The ten footballer slots of a match (index team x 5 + player) and the
// per-frame passes over their bodies.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CRobustSnapshot;
struct QvSkelType;
struct QvSkelInst;

class CPlayer {
public:
    // Until the animated bodies exist, a body is an upright cylinder.
    static constexpr float c_fBodyRadius = 35.0f;
    static constexpr float c_fBodyHeight = 185.0f;
    static constexpr float c_fSeparationDistance = 120.0f;

    bool IsActive; // the slot plays in this match
    bool IsJoined; // a person is in the slot
    bool IsOnPitch;
    // Until the avatars own the body, each record poses its own skeleton.
    QvSkelInst* SkelInst;

    // The assets of a match: the player skeleton and one Inst of it per
    // record. False at the first one that cannot be made.
    static bool Load();
    static void Release();
    static QvSkelType* GetSkelType();
    // Null for an index out of range or before Load.
    static QvSkelInst* GetSkelInst(int32_t team, int32_t player);

    static void SetAllPlayersActive(bool active);
    static void SetAllPlayersJoined(bool joined);
    // Every slot neither active, joined nor on the pitch (a new match); the
    // loaded assets stay.
    static void ResetAllSlots();

    // Two active players closer than 120 units are pushed apart, pair by pair
    // in slot order, each pair seeing the corrections of the earlier ones.
    static void SeparatePlayers();
    // Each active player's body follows his position.
    static void UpdateCollision();

    // The x direction of the opponents' goal.
    static QvVec3 AttackingDirection(int32_t team);

    // The engine's sphere query against the player's body: on contact the
    // distance from the centre to the body's surface and the unit normal
    // towards the centre. False for an inactive or out-of-range slot.
    static bool SphereQuery(int32_t team, int32_t player, const QvVec3& centre, float radius, float& distance,
                            QvVec3& normal);

    static void Write(CRobustSnapshot& snapshot);
    static void Read(CRobustSnapshot& snapshot);
    static bool Compare(CRobustSnapshot& snapshot, const char* prefix);
};

extern CPlayer Players[2][5];

// The slot's record; slot (0, 0) for indices out of range (reported).
CPlayer& PlayerSlot(int32_t team, int32_t player);
bool IsPlayerActive(int32_t team, int32_t player);

// Players 1 to 4 of both teams stop and stand still.
void StopOutfieldPlayers();
