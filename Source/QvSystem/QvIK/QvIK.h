#pragma once
// Inverse kinematics: an IK Inst is a chain of nodes on the bones of a
// skeleton Inst, node 0 at the chain's root, which each frame reaches for a
// target point by a backward and a forward pass and then turns the link bones
// so that each bone's x axis lies along its link. The owner fills every
// node's bone and offset, sets the target and reach, calls Solve once per
// frame after the animation has posed the skeleton and rebuilds the bone
// matrices afterwards (QvAnimInst::UpdateBoneMatrices), since Solve changes
// the bones' current rotations.
//
// A new target takes two calls to start: the first only counts down, the
// second reads the chain from the skeleton and solves. A target out of reach
// leaves the chain on the animation, and the bones fade back to it over the
// blend-out frames the last solving call set. Clearing the target re-arms the
// start. The kind has Insts only. Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvIKSystem;
extern QvIKSystem QvIK;

struct QvSkelInst;

struct QvIKNode {
    int32_t m_iBone;    // in the skeleton Inst
    QvVec3 m_vOffset;   // in the bone's space
    QvVec3 m_vWorldPos;
    float m_fLength;    // to the next node
    QvQuat m_qRot;      // the bone's local rotation
};
static_assert(sizeof(QvIKNode) == 48);

struct QvIKInst : QvInstRecord<QvIKInst, QvNoType, QvIKSystem, QvIK> {
    static constexpr int32_t c_iStartCalls = 2;

    int32_t m_iStartCountdown = c_iStartCalls;
    int32_t m_iNumNodes = 0;
    int32_t m_iNumLinks = 0;
    QvIKNode* m_pNodes = nullptr;        // m_iNumNodes records, zeroed at creation; owned
    QvSkelInst* m_pSkelInst = nullptr;   // not owned
    const QvVec3* m_pTarget = nullptr;   // world position; null switches the solver off
    float m_fReach = 0.0f;               // solved only while the target is at most this far from node 0
    int32_t m_iBlendOutFrames = 0;

    QvIKInst() = default;
    QvIKInst(const QvIKInst&) = delete;
    QvIKInst& operator=(const QvIKInst&) = delete;
    ~QvIKInst() { delete[] m_pNodes; }

    // Every node's world position from its bone, and every link's length
    // and rotation from the skeleton Inst as it is posed.
    void InitNodes();
    // One frame's step, t in (0, 1] the fraction of the way to the target.
    // Nothing while the chain names no skeleton Inst or a bone outside it.
    void Solve(float t);

private:
    bool ChainValid() const;
    // The node's bone matrix x the skeleton Inst's world matrix.
    QvMat4 BoneWorld(const QvIKNode& node) const;
    QvVec3 NodeWorldPos(const QvIKNode& node) const;
};

struct QvIKSystem : QvKindSystem<QvIKSystem, QvNoType, QvIKInst> {
    static constexpr const char* c_szKind = "QvIK";

    // An Inst of that many zeroed nodes (at least one) on the skeleton Inst.
    bool CreateInst(QvIKInst*& out, const char* name, int32_t numNodes, QvSkelInst* skelInst);
};
