/*
 * Bends a chain of skeleton bones towards a target point, a step on each call. Solve takes the
 * root from the posed skeleton and works on the world positions the other nodes kept from the call
 * before: it moves the end node, restores the link lengths in two passes, then turns the bone of
 * each link. InitNodes gives those positions, lengths and rotations their starting values, so it
 * has to run before the passes. Solve writes the bones' m_qRot and leaves their matrices alone.
 */
#include "QvSystem/QvIK/QvIK.h"

#include <new>

#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvSkel/QvSkel.h"

QvIKSystem QvIK;
QV_REGISTER_LEAK_DUMP(QvIK, QvLeakOrder_Scene + 15);

namespace {

// Moves `moved` along v so that the link keeps its length; a link whose two
// nodes coincide gives no direction and so no correction.
void KeepLength(QvVec3& moved, const QvVec3& v, float length, float sign) {
    const float d = QvVec3Length(v);
    if (!(d > 0.0f)) return;
    // With length 2 and d 5 the factor is 0.6, so the node moves 3 units along v and 2 remain. A
    // link that has become too short gives a negative factor and is pushed apart.
    moved += v * (sign * (1.0f - length / d));
}

} // namespace

bool QvIKSystem::CreateInst(QvIKInst*& out, const char* name, int32_t numNodes, QvSkelInst* skelInst) {
    out = nullptr;
    QvIKNode* nodes = numNodes > 0 ? new (std::nothrow) QvIKNode[(size_t)numNodes]() : nullptr;
    if (!nodes) {
        QvDebug.Message("[QvIK] (CreateInst) Inst \"%s\" creation failed!", name);
        return false;
    }
    // The nodes are allocated first so that a failed allocation leaves no Inst behind; until the
    // Inst takes them over they must be freed by hand.
    if (!QvKindSystem::CreateInst(out, name)) {
        delete[] nodes;
        return false;
    }
    out->m_pNodes = nodes;
    out->m_iNumNodes = numNodes;
    out->m_iNumLinks = numNodes - 1;
    out->m_pSkelInst = skelInst;
    return true;
}

bool QvIKInst::ChainValid() const {
    if (!m_pNodes || m_iNumNodes < 1 || !m_pSkelInst || !m_pSkelInst->m_pBones || !m_pSkelInst->m_pType) return false;
    for (int32_t i = 0; i < m_iNumNodes; ++i)
        if (m_pNodes[i].m_iBone < 0 || m_pNodes[i].m_iBone >= m_pSkelInst->m_pType->m_iNumBones) return false;
    return true;
}

QvMat4 QvIKInst::BoneWorld(const QvIKNode& node) const {
    QvMat4 m;
    QvMat4Multiply(m, m_pSkelInst->BoneMatrix(node.m_iBone), m_pSkelInst->m_WorldMatrix);
    return m;
}

QvVec3 QvIKInst::NodeWorldPos(const QvIKNode& node) const {
    QvVec3 p;
    QvVec3TransformPoint(p, node.m_vOffset, BoneWorld(node));
    return p;
}

void QvIKInst::InitNodes() {
    if (!ChainValid()) return;
    for (int32_t i = 0; i < m_iNumNodes; ++i) m_pNodes[i].m_vWorldPos = NodeWorldPos(m_pNodes[i]);
    for (int32_t i = 0; i < m_iNumLinks; ++i) {
        QvIKNode& n = m_pNodes[i];
        n.m_fLength = QvVec3Distance(n.m_vWorldPos, m_pNodes[i + 1].m_vWorldPos);
        n.m_qRot = m_pSkelInst->m_pBones[n.m_iBone].m_qRot;
    }
}

void QvIKInst::Solve(float t) {
    if (!m_pTarget) {
        m_iStartCountdown = c_iStartCalls;
        return;
    }
    if (m_iStartCountdown > 0) {
        if (--m_iStartCountdown == 1) return;
        if (m_iStartCountdown == 0) InitNodes();
    }
    if (!ChainValid()) return;
    QvIKNode* nodes = m_pNodes;
    const int32_t last = m_iNumNodes - 1;
    nodes[0].m_vWorldPos = NodeWorldPos(nodes[0]);
    const QvVec3 target = *m_pTarget;

    if (QvVec3Distance(nodes[0].m_vWorldPos, target) > m_fReach) {
        // This stores the animated rotations in the nodes before the fade below alters the bones,
        // so solving later resumes from the animation's pose.
        InitNodes();
        if (m_iBlendOutFrames > 0) {
            for (int32_t i = 0; i < m_iNumLinks; ++i) {
                QvSkelInstBone& bone = m_pSkelInst->m_pBones[nodes[i].m_iBone];
                QvQuatSlerp(bone.m_qRot, bone.m_qPrevRot, bone.m_qRot, 1.5f * t);
            }
            --m_iBlendOutFrames;
        }
        return;
    }

    nodes[last].m_vWorldPos += (target - nodes[last].m_vWorldPos) * t;
    // Backward pass, from the end towards the root. Node 0 is left out because the skeleton fixes
    // its place; the forward pass then measures outwards from it.
    for (int32_t i = last - 1; i >= 1; --i)
        KeepLength(nodes[i].m_vWorldPos, nodes[i + 1].m_vWorldPos - nodes[i].m_vWorldPos, nodes[i].m_fLength, 1.0f);
    for (int32_t i = 0; i < m_iNumLinks; ++i)
        KeepLength(nodes[i + 1].m_vWorldPos, nodes[i + 1].m_vWorldPos - nodes[i].m_vWorldPos, nodes[i].m_fLength,
                   -1.0f);

    for (int32_t i = 0; i < m_iNumLinks; ++i) {
        QvIKNode& n = nodes[i];
        const QvMat4 m = BoneWorld(n);
        QvVec3 a, b, axis;
        QvVec3TransformNormal(a, QvVec3{1, 0, 0}, m);
        QvVec3Normalize(b, nodes[i + 1].m_vWorldPos - n.m_vWorldPos);
        QvVec3Cross(axis, a, b);
        // A link of no length, or one along the bone already, has no axis to
        // turn about: the bone keeps its rotation.
        if (!(QvVec3LengthSq(b) > 0.0f) || !(QvVec3LengthSq(axis) > 0.0f)) {
            m_pSkelInst->m_pBones[n.m_iBone].m_qRot = n.m_qRot;
            continue;
        }
        QvVec3Normalize(axis, axis);
        QvMat4 back;
        QvMat4Transpose(back, m);
        // The axis was found in world space but the turn applies in the bone's own space; for a
        // pure rotation the transpose is the inverse.
        QvVec3TransformNormal(axis, axis, back);
        float cosine = QvVec3Dot(a, b);
        // Rounding can carry the dot product just past 1, outside the arc cosine's domain.
        cosine = cosine < -1.0f ? -1.0f : cosine > 1.0f ? 1.0f : cosine;
        QvQuat turn;
        QvQuatRotationAxis(turn, axis, -QvAcos(cosine));
        QvQuatMultiply(n.m_qRot, n.m_qRot, turn);
        m_pSkelInst->m_pBones[n.m_iBone].m_qRot = n.m_qRot;
    }
    // A t of 0.25 sets 6 frames, and each fading call then slerps by 0.375.
    m_iBlendOutFrames = (int32_t)(1.5f / t);
}
