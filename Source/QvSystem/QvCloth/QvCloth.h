#pragma once
// Cloth kind: a rectangular grid of particles held by distance links that act
// only outside their bounds, so a cloth hangs slack and resists only being
// stretched (or squashed) beyond set limits. A Type holds the rest shape and
// the per-link bounds, an Inst the moving particles. Node (row r, column c)
// is record r * width + c. The kind draws nothing: its owner copies the
// positions into a dynamic mesh of its own (QvClothMesh.h).
//
// Link corrections change velocities, not positions; Integrate moves the
// nodes, pushes them out of the current physics scene's volumes and damps.
// Velocities are per step. A pinned node is not moved by links, gravity or
// its velocity, but volumes still push it and damping still acts on it.
// Pinning is the owner writing m_bPinned.
//
// The passes walk only the nodes both the Inst's array and its Type's hold,
// so an Inst switched to a larger Type (its array stays as it was) never
// reads or writes past its array. A grid larger than the arrays has no links.
//
// Runs inside the lock-step match: fixed walk orders, engine maths only.
// Main thread only.
#include <cstdint>
#include <type_traits>

#include "QvSystem/QvCloth/QvParticleNet.h"
#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvClothSystem;
extern QvClothSystem QvCloth;

struct QvClothInst;

// The bounds of the links a node starts: right to (r, c + 1), down to
// (r + 1, c), diagonal to (r + 1, c + 1); the anti-diagonal kept on node
// (r + 1, c) is its link to (r, c + 1).
struct QvClothTypeNode {
    QvVec3 m_vRestPos; // in the Type's own space
    float m_fRightMin, m_fRightMax;
    float m_fDownMin, m_fDownMax;
    float m_fDiagMin, m_fDiagMax;
    float m_fAntiDiagMin, m_fAntiDiagMax;
};
static_assert(sizeof(QvClothTypeNode) == 44 && std::is_trivially_copyable_v<QvClothTypeNode>);

struct QvClothNode {
    QvVec3 m_vPos; // world
    QvVec3 m_vVel; // units per step
    QvVec3 m_vReserved; // stored and cleared with the motion; nothing reads it
    bool m_bPinned;
    uint8_t m_auPad[3];
};
static_assert(sizeof(QvClothNode) == 40 && std::is_trivially_copyable_v<QvClothNode>);

// The grid's rest nodes: capacity m_iMaxNodes, m_iNumNodes in use (Integrate
// and PlaceNodes walk this many), m_iWidth nodes per row, m_iHeight rows.
struct QvClothType : QvTypeRecord<QvClothType, QvClothInst, QvClothSystem, QvCloth>,
                     QvParticleGridNodes<QvClothTypeNode> {
    float m_fStiffness = 0.0f; // fraction of a bound violation corrected per pass
    float m_fDamping = 0.0f; // velocity factor after every Integrate (1 keeps all)
    float m_fReserved = 0.0f; // stored in the file; nothing reads it
    float m_fCollisionRadius = 0.0f; // of every particle against the volumes
    bool m_bDiagonal = false; // also link the two diagonals of every cell
    bool m_bCollideWithVolumes = false;
    int32_t m_iReserved = 0;

    // Allocate (CreateType with a capacity): that many zeroed nodes, none in
    // use. The owner then sets width, height, node count, coefficients and
    // rest shape.

    // The ".clo" file: capacity and node count become width * height. A
    // width * height that is not positive, overflows or is more than the file
    // holds fails the load, the Type keeping what it had. All link bounds
    // are zero afterwards.
    bool Load();
    bool Save() const;

    // Every link's bounds from the rest shape: rest length times each factor.
    void SetConstraintLengths(float lowerFactor, float upperFactor);
};

// The moving nodes (m_pNodes, m_iMaxNodes: the Type's capacity at creation),
// with Init, NumNodes and PlaceNodes.
struct QvClothInst : QvInstRecord<QvClothInst, QvClothType, QvClothSystem, QvCloth>,
                     QvParticleInstNodes<QvClothInst, QvClothNode> {
    int32_t m_iReserved = 0;

    // The ".cloi" file: position, velocity, reserved vector and pinned of
    // every node; a failed read leaves the nodes as they were.
    bool Load();
    bool Save() const;

    // Velocity and reserved vector of every node zero.
    void ClearMotion();
    void UnpinAll();

    // Right links, then down links, then (with the Type's Diagonal) the
    // diagonal and anti-diagonal of every cell, each in row order.
    void ApplyConstraints();
    // Gravity and motion of the free nodes, push-out of the first touched
    // volume of the current physics scene (all nodes), damping (all nodes).
    void Integrate();
};

struct QvClothSystem : QvKindSystem<QvClothSystem, QvClothType, QvClothInst> {
    static constexpr const char* c_szKind = "QvCloth";
    static constexpr auto c_pTypeDir = &QvConfigSystem::ClothTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::ClothTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::ClothInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::ClothInstExt;

    // ApplyConstraints then Integrate for every cloth Inst of the current
    // physics scene, in list order; nothing without a current scene.
    void StepAll();
};
