#pragma once
// Water grid kind: a rectangular grid of particles joined by springs toward
// exact rest lengths, a surface in the cloth's manner but pulled or pushed
// toward its lengths on every pass, with no gravity and no collision. A Type
// holds the rest shape and the link lengths, an Inst the moving particles.
// Node (row r, column c) is record r * width + c.
//
// Springs change velocities, not positions; Integrate moves every node,
// pinned or not, and damps it. A pinned node is only spared the springs.
//
// The passes walk only the nodes both the Inst's array and its Type's hold;
// a grid larger than the arrays has no springs.
//
// Runs inside the lock-step match: fixed walk orders, engine maths only.
// Main thread only.
#include <cstdint>
#include <type_traits>

#include "QvSystem/QvCloth/QvParticleNet.h"
#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvWaterSystem;
extern QvWaterSystem QvWater;

struct QvWaterInst;

// The lengths of the links a node starts, as the cloth keeps its bounds:
// right to (r, c + 1), down to (r + 1, c), diagonal to (r + 1, c + 1); the
// anti-diagonal kept on node (r + 1, c) is its link to (r, c + 1).
struct QvWaterTypeNode {
    QvVec3 m_vRestPos; // in the Type's own space
    float m_fRightLen, m_fDownLen, m_fDiagLen, m_fAntiDiagLen;
};
static_assert(sizeof(QvWaterTypeNode) == 28 && std::is_trivially_copyable_v<QvWaterTypeNode>);

struct QvWaterNode {
    QvVec3 m_vPos; // world
    QvVec3 m_vVel; // units per step
    bool m_bPinned;
    uint8_t m_auPad[3];
};
static_assert(sizeof(QvWaterNode) == 28 && std::is_trivially_copyable_v<QvWaterNode>);

// The grid's rest nodes: capacity m_iMaxNodes, m_iNumNodes in use (Integrate
// and PlaceNodes walk this many), m_iWidth nodes per row, m_iHeight rows;
// Allocate is CreateType's with a capacity.
struct QvWaterType : QvTypeRecord<QvWaterType, QvWaterInst, QvWaterSystem, QvWater>,
                     QvParticleGridNodes<QvWaterTypeNode> {
    float m_fStiffness = 0.0f; // fraction of a length difference corrected per pass
    float m_fDamping = 0.0f; // velocity factor after every Integrate
    bool m_bDiagonal = false; // also spring the two diagonals of every cell
    int32_t m_iReserved = 0;

    // The ".wat" file: capacity and node count become width * height. A
    // width * height that is not positive, overflows or is more than the file
    // holds fails the load, the Type keeping what it had. All lengths are
    // zero afterwards.
    bool Load();
    bool Save() const;

    // Every link's length from the rest shape times the factor.
    void SetRestLengths(float factor);
};

// The moving nodes (m_pNodes, m_iMaxNodes: the Type's capacity at creation),
// with Init, NumNodes and PlaceNodes.
struct QvWaterInst : QvInstRecord<QvWaterInst, QvWaterType, QvWaterSystem, QvWater>,
                     QvParticleInstNodes<QvWaterInst, QvWaterNode> {
    int32_t m_iReserved = 0;

    // The ".wati" file: position, velocity and pinned of every node; a
    // failed read leaves the nodes as they were.
    bool Load();
    bool Save() const;

    void ClearVelocities();
    // Right links, then down links, then (with the Type's Diagonal) the
    // diagonal and anti-diagonal of every cell, each in row order.
    void ApplySprings();
    // Every node: position += velocity, velocity x= damping.
    void Integrate();
};

struct QvWaterSystem : QvKindSystem<QvWaterSystem, QvWaterType, QvWaterInst> {
    static constexpr const char* c_szKind = "QvWater";
    static constexpr auto c_pTypeDir = &QvConfigSystem::WaterTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::WaterTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::WaterInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::WaterInstExt;

    // ApplySprings then Integrate for every water Inst of the current
    // physics scene, in list order; nothing without a current scene.
    void StepAll();
};
