#pragma once
// The ten footballer slots of a match (index team x 5 + player): whether each
// plays and has a person in it, his collision body on his skeleton, and the
// per-frame passes over the bodies (stamina, separation, collision).
#include <cstdint>

#include "Player/PlayerAnimTable.h"
#include "QvSystem/QvMaths/QvMaths.h"

class CRobustSnapshot;
struct QvCollMeshInst;
struct QvCollMeshType;
struct QvCollVolInst;
struct QvSkelInst;
struct QvSkelType;
struct QvSoundType;

class CPlayer {
public:
    static constexpr int32_t c_iNumCollMeshes = PlayerAnimTable::c_iNumCollMeshes;
    // Two players closer than this are pushed apart.
    static constexpr float c_fSeparationDistance = 120.0f;
    // How far each of two players walking into each other steps aside.
    static constexpr float c_fSidestep = 5.0f;

    // Zeroed by the static initialisers; Load fills the pointers.
    QvCollMeshInst* CollMeshInsts[c_iNumCollMeshes]; // in the order of the collision table
    QvCollVolInst* CollVolInst;                      // "Player", holding the 15 meshes
    bool IsActive; // the slot plays in this match
    bool IsJoined; // a person is in the slot
    bool IsOnPitch;
    // The skeleton the animation poses: the record's own in a match that
    // draws nothing, the body model's once a drawn match's model adopts it.
    QvSkelInst* SkelInst;
    bool IsSkelInstAdopted; // SkelInst belongs to the body model

    // Set for one frame by the keeper control, cleared every frame by the
    // game controller and the shoot-out; read by the ghost-keeper drawing.
    struct SGhostFlags {
        uint8_t ShowGhostKeeperLeftDive;
        uint8_t ShowGhostKeeperRightDive;
    };
    static SGhostFlags GhostFlags[2];

    // The assets of a match: the player skeleton, the receive sound, the
    // collision mesh Types, and per record (team-major) a skeleton Inst and
    // the collision Insts. False at the first one that cannot be made, which
    // the engine log names.
    static bool Load();
    // What Load made, whatever part of it was made.
    static void Release();
    // The match reset: the ghost flags cleared.
    static void Reset();

    static QvSkelType* GetSkelType();
    // The record's own skeleton is released and the given one (the body
    // model's, which keeps it) posed instead; before the animation's Load,
    // which binds to the record's skeleton. False out of range or for null.
    static bool AdoptSkelInst(int32_t team, int32_t player, QvSkelInst* skel);
    // Null for an index out of range or before Load.
    static QvSkelInst* GetSkelInst(int32_t team, int32_t player);
    static QvCollVolInst* GetCollVol(int32_t team, int32_t player);

    static void SetAllPlayersActive(bool active);
    static void SetAllPlayersJoined(bool joined);
    // Every slot neither active, joined nor on the pitch, no ghost shown (a
    // new match); the loaded assets stay.
    static void ResetAllSlots();

    // The receive sound at the player, in 3D at the in-game volume; silent
    // during replay playback and on re-simulated frames.
    static void PlayStealSound(int32_t team, int32_t player);

    // Where the player's last step takes him in that many frames. The height
    // is the step's alone: the body's own height is not added.
    static void PredictPosition(QvVec3& out, int32_t team, int32_t player, int32_t frames);

    // The x direction of the opponents' goal.
    static QvVec3 AttackingDirection(int32_t team);

    // Sprinting drains stamina and an exhausted sprinter runs; the other
    // gaits recover it.
    static void UpdateStamina();
    // Active players closer than 120 units are pushed apart, pair by pair in
    // slot order, each pair seeing the corrections of the earlier ones.
    static void SeparatePlayers();
    // Each active player's collision meshes follow his skeleton's bones.
    static void UpdateCollision();
    // For tests: the bodies rebuilt every frame rather than when a query
    // comes near, so that the two paths' answers can be compared.
    static inline bool s_bEagerCollision = false;

    static void Write(CRobustSnapshot& snapshot);
    static void Read(CRobustSnapshot& snapshot);
    static bool Compare(CRobustSnapshot& snapshot, const char* prefix);
};

extern CPlayer Players[2][5];

// The slot's record; slot (0, 0) for indices out of range (reported).
CPlayer& PlayerSlot(int32_t team, int32_t player);
bool IsPlayerActive(int32_t team, int32_t player);

