/*
 * Loads, saves and steps cloth. A Type's rest grid supplies the bounds of the links and the
 * coefficients, and an Inst's nodes carry the motion. SetConstraintLengths and ApplyConstraints
 * walk the grid through the same QvForEachGridLink, so the node that holds a link's bounds is the
 * same when they are written and when they are read. In each step the links correct velocities
 * before Integrate moves the nodes by them.
 */
#include "QvSystem/QvCloth/QvCloth.h"

#include <algorithm>
#include <memory>

#include "QvSystem/QvCloth/QvParticleNet.h"
#include "QvSystem/QvPhysics/QvPhysics.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"

QvClothSystem QvCloth;

QV_REGISTER_LEAK_DUMP(QvCloth, QvLeakOrder_Physics + 4);

namespace {

// Every rest position takes at least this much of the file in either form
// (three numbers, each after a blank in text).
constexpr size_t c_uNodeBinaryBytes = 12;
constexpr size_t c_uNodeTextBytes = 6;

using Link = QvGridLink;

// Returns a reference, so SetConstraintLengths can write through it and ApplyConstraints read. The
// anti-diagonal is the default case, as in LinkMax.
float& LinkMin(QvClothTypeNode& n, Link l) {
    switch (l) {
    case Link::Right: return n.m_fRightMin;
    case Link::Down: return n.m_fDownMin;
    case Link::Diagonal: return n.m_fDiagMin;
    default: return n.m_fAntiDiagMin;
    }
}
float& LinkMax(QvClothTypeNode& n, Link l) {
    switch (l) {
    case Link::Right: return n.m_fRightMax;
    case Link::Down: return n.m_fDownMax;
    case Link::Diagonal: return n.m_fDiagMax;
    default: return n.m_fAntiDiagMax;
    }
}

} // namespace

// ---------------------------------------------------------------- the Type

bool QvClothType::Load() {
    return QvLoadRecordFile(QvCloth, *this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        // Everything is read into locals and handed over only when all reads have succeeded, so a
        // bad file cannot leave the Type half changed.
        float stiffness = 0, damping = 0, reserved = 0, radius = 0;
        bool diagonal = false, collide = false;
        int32_t width = 0, height = 0;
        std::unique_ptr<QvClothTypeNode[]> nodes;
        if (!a.ReadFloat(stiffness) || !a.ReadFloat(damping) || !a.ReadFloat(reserved) || !a.ReadFloat(radius) ||
            !a.ReadBool(diagonal) || !a.ReadBool(collide) ||
            !QvReadRestGrid(width, height, nodes, c_uNodeBinaryBytes, c_uNodeTextBytes))
            return false;
        TakeGrid(nodes, width, height);
        m_fStiffness = stiffness;
        m_fDamping = damping;
        m_fReserved = reserved;
        m_fCollisionRadius = radius;
        m_bDiagonal = diagonal;
        m_bCollideWithVolumes = collide;
        return true;
    });
}

bool QvClothType::Save() const {
    return QvSaveGridType(QvCloth, *this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteFloat(m_fStiffness, 8, 4) && a.WriteSpace();
        ok = a.WriteFloat(m_fDamping, 8, 4) && a.WriteSpace() && ok;
        // No calculation uses this value, but Load reads by position, so it must stay between
        // damping and radius.
        ok = a.WriteFloat(m_fReserved, 12, 4) && a.WriteSpace() && ok;
        ok = a.WriteFloat(m_fCollisionRadius, 12, 4) && a.WriteSpace() && ok;
        ok = a.WriteBool(m_bDiagonal) && a.WriteSpace() && ok;
        ok = a.WriteBool(m_bCollideWithVolumes) && a.WriteDoubleNewLine() && ok;
        return ok;
    });
}

void QvClothType::SetConstraintLengths(float lowerFactor, float upperFactor) {
    if (!GridFits(m_iMaxNodes)) return;
    // The true walks the diagonals even when m_bDiagonal is off, so their bounds are ready if it
    // is switched on later. A link of rest length 2 with factors 0.5 and 1.1 gets the bounds 1 and
    // 2.2.
    QvForEachGridLink(m_iWidth, m_iHeight, true, [&](int32_t a, int32_t b, int32_t holder, Link link) {
        const float len = QvVec3Distance(m_pNodes[a].m_vRestPos, m_pNodes[b].m_vRestPos);
        LinkMin(m_pNodes[holder], link) = len * lowerFactor;
        LinkMax(m_pNodes[holder], link) = len * upperFactor;
    });
}

// ---------------------------------------------------------------- the Inst

bool QvClothInst::Load() {
    return QvLoadRecordFile(QvCloth, *this, [this] {
        // NumNodes decides how many records are read, so the file must come from an Inst with the
        // same number of nodes.
        return QvReadNodesInto(m_pNodes, NumNodes(), [](QvClothNode& n) {
            QvAssetDataSystem& a = QvAssetData;
            return a.ReadVec3(n.m_vPos) && a.ReadVec3(n.m_vVel) && a.ReadVec3(n.m_vReserved) && a.ReadBool(n.m_bPinned);
        });
    });
}

bool QvClothInst::Save() const {
    return QvCloth.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = true;
        const int32_t count = NumNodes();
        for (int32_t i = 0; i < count; ++i) {
            const QvClothNode& n = m_pNodes[i];
            ok = a.WriteVec3(n.m_vPos, 12, 4) && a.WriteSpace() && ok;
            ok = a.WriteVec3(n.m_vVel, 12, 4) && a.WriteSpace() && ok;
            ok = a.WriteVec3(n.m_vReserved, 12, 4) && a.WriteSpace() && ok;
            ok = a.WriteBool(n.m_bPinned) && a.WriteNewLine() && ok;
        }
        return ok;
    });
}

void QvClothInst::ClearMotion() {
    const int32_t count = NumNodes();
    for (int32_t i = 0; i < count; ++i) {
        m_pNodes[i].m_vVel = {0.0f, 0.0f, 0.0f};
        m_pNodes[i].m_vReserved = {0.0f, 0.0f, 0.0f};
    }
}

void QvClothInst::UnpinAll() {
    const int32_t count = NumNodes();
    for (int32_t i = 0; i < count; ++i) m_pNodes[i].m_bPinned = false;
}

void QvClothInst::ApplyConstraints() {
    QvClothType* type = m_pType;
    // Links index the Type's array through holder and the Inst's through a and b, so the grid has
    // to fit the smaller of the two.
    if (!type || !type->GridFits(std::min(type->m_iMaxNodes, m_iMaxNodes))) return;
    const float k = type->m_fStiffness;
    QvForEachGridLink(type->m_iWidth, type->m_iHeight, type->m_bDiagonal,
                      [&](int32_t a, int32_t b, int32_t holder, Link link) {
                          QvClothTypeNode& bounds = type->m_pNodes[holder];
                          QvClothNode &na = m_pNodes[a], &nb = m_pNodes[b];
                          // Corrections act at once: a later link sees the velocities left by
                          // earlier ones, so changing the walk order changes the result.
                          QvCorrectLink(na.m_vPos, nb.m_vPos, na.m_bPinned, nb.m_bPinned, na.m_vVel, nb.m_vVel,
                                        LinkMin(bounds, link), LinkMax(bounds, link), k);
                      });
}

void QvClothInst::Integrate() {
    const int32_t count = NumNodes();
    if (count == 0) return;
    const QvClothType& type = *m_pType;
    const float gravity = QvPhysics.m_fGravityPerIteration;
    const float radius = type.m_fCollisionRadius;
    const bool collide = type.m_bCollideWithVolumes;
    for (int32_t i = 0; i < count; ++i) {
        QvClothNode& n = m_pNodes[i];
        if (!n.m_bPinned) {
            // Velocity changes before position, so gravity acts in the same step. A node at rest
            // at z = 5 with gravity 0.01 moves to 4.99 and, touching no volume and with a damping
            // of 0.5, keeps a velocity of -0.005.
            n.m_vVel.z -= gravity;
            n.m_vPos += n.m_vVel;
        }
        if (collide) QvPushOutOfSceneVolumes(n.m_vPos, n.m_vVel, radius);
        n.m_vVel *= type.m_fDamping;
    }
}

// -------------------------------------------------------------- the system

void QvClothSystem::StepAll() {
    const QvPhysicsSceneType* scene = QvPhysicsScene.m_pCurrentType;
    if (!scene) return;
    scene->m_ClothList.ForEach([](QvClothInst* cloth) {
        if (!cloth) return;
        // The links go first so that their corrections move the nodes in this step; after
        // Integrate they would wait until the next one.
        cloth->ApplyConstraints();
        cloth->Integrate();
    });
}
