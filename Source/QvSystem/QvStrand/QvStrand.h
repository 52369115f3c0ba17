#pragma once
// Strand kind: a network of particles joined by struts, distance links
// between any two nodes that act only outside their bounds (as the cloth's
// links do between grid neighbours). A Type holds the rest shape and the
// struts, an Inst the moving nodes. Ragdolls build on strand Types.
//
// Strut corrections and gravity gather in each node's correction, which the
// next Integrate adds to the velocity. Integrate tests the volumes of the
// current physics scene before it moves a node, pushing pinned nodes out too;
// a pinned node is neither moved nor damped and keeps its velocity.
//
// The passes walk only the nodes both the Inst's array and its Type's hold,
// and skip struts naming a node outside them, so a Type filled in code or an
// Inst switched to a larger Type never reads or writes past an array.
//
// Runs inside the lock-step match: fixed walk orders, engine maths only.
// Main thread only.
#include <cstdint>
#include <type_traits>

#include "QvSystem/QvCloth/QvParticleNet.h"
#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvStrandSystem;
extern QvStrandSystem QvStrand;

struct QvStrandInst;

struct QvStrandTypeNode {
    QvVec3 m_vRestPos; // in the Type's own space
    float m_fValue; // stored and set; no step reads it
};
static_assert(sizeof(QvStrandTypeNode) == 16 && std::is_trivially_copyable_v<QvStrandTypeNode>);

struct QvStrandStrut {
    int32_t m_iNodeA, m_iNodeB;
    float m_fMin, m_fMax;
};
static_assert(sizeof(QvStrandStrut) == 16 && std::is_trivially_copyable_v<QvStrandStrut>);

struct QvStrandNode {
    QvVec3 m_vPos; // world
    QvVec3 m_vVel; // units per step
    QvVec3 m_vCorr; // gathered for the next Integrate
    bool m_bPinned;
    uint8_t m_auPad[3];
};
static_assert(sizeof(QvStrandNode) == 40 && std::is_trivially_copyable_v<QvStrandNode>);

// The rest nodes: capacity m_iMaxNodes, m_iNumNodes in use.
struct QvStrandType : QvTypeRecord<QvStrandType, QvStrandInst, QvStrandSystem, QvStrand>,
                      QvParticleTypeNodes<QvStrandTypeNode> {
    QvStrandStrut* m_pStruts = nullptr; // m_iMaxStruts records, owned
    int32_t m_iMaxStruts = 0; // allocated
    int32_t m_iNumStruts = 0; // in use
    float m_fStiffness = 0.0f; // fraction of a strut violation corrected per pass
    float m_fDamping = 0.0f; // velocity factor after every Integrate
    float m_fCollisionRadius = 0.0f; // of every node against the volumes
    bool m_bCollideWithVolumes = false;
    int32_t m_iReserved = 0;

    QvStrandType() = default;
    ~QvStrandType();

    // Zeroed arrays of those capacities, none in use.
    bool Allocate(int32_t nodes, int32_t struts);
    // The ".str" file: capacities and counts become the file's. A negative
    // count, more records than the file holds or a strut naming a node
    // outside the node count fails the load, the Type keeping what it had.
    // All strut bounds are zero afterwards.
    bool Load();
    bool Save() const;
    // The same fields at the current position of the open asset file, for
    // the kinds whose files hold a strand block.
    bool LoadData();
    bool SaveData() const;

    // Every strut's bounds from the rest shape: rest length times each factor.
    void SetStrutLengths(float lowerFactor, float upperFactor);
    void SetNodeValues(float value);

    // The nodes and struts in use, within the arrays.
    int32_t NodesInUse() const;
    int32_t StrutsInUse() const;
};

// The moving nodes (m_pNodes, m_iMaxNodes: the Type's capacity at creation),
// with Init, NumNodes and PlaceNodes.
struct QvStrandInst : QvInstRecord<QvStrandInst, QvStrandType, QvStrandSystem, QvStrand>,
                      QvParticleInstNodes<QvStrandInst, QvStrandNode> {
    int32_t m_iReserved = 0;

    // The ".stri" file: position, velocity, correction and pinned of every
    // node; a failed read leaves the nodes as they were.
    bool Load();
    bool Save() const;

    // Velocity and correction of every node zero.
    void ClearMotion();
    // One pass over the struts in order.
    void ApplyStruts();
    // Per node: gravity into the correction (free nodes), push-out of the
    // first touched volume (all nodes, before moving), then for free nodes
    // the correction into the velocity, motion and damping.
    void Integrate();
};

struct QvStrandSystem : QvKindSystem<QvStrandSystem, QvStrandType, QvStrandInst> {
    static constexpr const char* c_szKind = "QvStrand";
    static constexpr auto c_pTypeDir = &QvConfigSystem::StrandTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::StrandTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::StrandInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::StrandInstExt;

    using QvKindSystem::CreateType;
    // With arrays of those capacities; when they cannot be had the Type is
    // released again and the answer is false.
    bool CreateType(QvStrandType*& out, const char* name, int32_t nodes, int32_t struts);

    // ApplyStruts then Integrate for every strand Inst of the current physics
    // scene, in list order; nothing without a current scene.
    void StepAll();
};
