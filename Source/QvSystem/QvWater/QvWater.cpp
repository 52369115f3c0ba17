/*
 * Loads, saves and steps rectangular grids of spring-joined water nodes. A Type supplies the rest
 * shape, the link lengths and the tuning; an Inst holds the nodes that move. StepAll drives the
 * motion: ApplySprings turns length differences into velocity changes, then Integrate turns
 * velocity into movement. Loading a Type leaves its link lengths at zero, so SetRestLengths has to
 * run before the springs have a shape to pull toward.
 */
#include "QvSystem/QvWater/QvWater.h"

#include <algorithm>
#include <memory>

#include "QvSystem/QvCloth/QvParticleNet.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"

QvWaterSystem QvWater;

QV_REGISTER_LEAK_DUMP(QvWater, QvLeakOrder_Physics + 9);

namespace {

// Every rest position takes at least this much of the file in either form.
constexpr size_t c_uNodeBinaryBytes = 12;
// A floor for checking a claimed grid size against the file: by this figure 60 bytes of text hold
// at most 10 nodes.
constexpr size_t c_uNodeTextBytes = 6;

// Returns a reference so that SetRestLengths can write and ApplySprings read through one mapping.
// The node must be the link's holder as the grid walk names it; the default case is the
// anti-diagonal.
float& LinkLength(QvWaterTypeNode& n, QvGridLink l) {
    switch (l) {
    case QvGridLink::Right: return n.m_fRightLen;
    case QvGridLink::Down: return n.m_fDownLen;
    case QvGridLink::Diagonal: return n.m_fDiagLen;
    default: return n.m_fAntiDiagLen;
    }
}

} // namespace

// ---------------------------------------------------------------- the Type

bool QvWaterType::Load() {
    return QvLoadRecordFile(QvWater, *this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        float stiffness = 0, damping = 0;
        bool diagonal = false;
        int32_t width = 0, height = 0;
        std::unique_ptr<QvWaterTypeNode[]> nodes;
        if (!a.ReadFloat(stiffness) || !a.ReadFloat(damping) || !a.ReadBool(diagonal) ||
            !QvReadRestGrid(width, height, nodes, c_uNodeBinaryBytes, c_uNodeTextBytes))
            return false;
        // Handed over only after every read has succeeded, so a failed load leaves the Type
        // untouched.
        TakeGrid(nodes, width, height);
        m_fStiffness = stiffness;
        m_fDamping = damping;
        m_bDiagonal = diagonal;
        return true;
    });
}

bool QvWaterType::Save() const {
    return QvSaveGridType(QvWater, *this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteFloat(m_fStiffness, 8, 4) && a.WriteNewLine();
        // The trailing ok keeps an earlier failure while still attempting this write. The order
        // must match the reads in Load.
        ok = a.WriteFloat(m_fDamping, 8, 4) && a.WriteNewLine() && ok;
        ok = a.WriteBool(m_bDiagonal) && a.WriteDoubleNewLine() && ok;
        return ok;
    });
}

// Measures the diagonals even when m_bDiagonal is off, so the flag can be switched on later
// without measuring again. Nodes 2 apart with factor 0.5 get length 1. A grid that does not fit
// keeps its old lengths.
void QvWaterType::SetRestLengths(float factor) {
    if (!GridFits(m_iMaxNodes)) return;
    QvForEachGridLink(m_iWidth, m_iHeight, true, [&](int32_t a, int32_t b, int32_t holder, QvGridLink link) {
        LinkLength(m_pNodes[holder], link) = QvVec3Distance(m_pNodes[a].m_vRestPos, m_pNodes[b].m_vRestPos) * factor;
    });
}

// ---------------------------------------------------------------- the Inst

bool QvWaterInst::Load() {
    return QvLoadRecordFile(QvWater, *this, [this] {
        // The count comes from the Inst, not from the file.
        return QvReadNodesInto(m_pNodes, NumNodes(), [](QvWaterNode& n) {
            QvAssetDataSystem& a = QvAssetData;
            return a.ReadVec3(n.m_vPos) && a.ReadVec3(n.m_vVel) && a.ReadBool(n.m_bPinned);
        });
    });
}

bool QvWaterInst::Save() const {
    return QvWater.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = true;
        const int32_t count = NumNodes();
        for (int32_t i = 0; i < count; ++i) {
            const QvWaterNode& n = m_pNodes[i];
            ok = a.WriteVec3(n.m_vPos, 12, 4) && a.WriteSpace() && ok;
            ok = a.WriteVec3(n.m_vVel, 12, 4) && a.WriteSpace() && ok;
            ok = a.WriteBool(n.m_bPinned) && a.WriteNewLine() && ok;
        }
        return ok;
    });
}

void QvWaterInst::ClearVelocities() {
    const int32_t count = NumNodes();
    for (int32_t i = 0; i < count; ++i) m_pNodes[i].m_vVel = {0.0f, 0.0f, 0.0f};
}

void QvWaterInst::ApplySprings() {
    QvWaterType* type = m_pType;
    // One index reaches into both arrays, so the smaller capacity decides: a 10 x 10 grid with
    // room for 100 nodes in the Type but 64 in the Inst gets no springs.
    if (!type || !type->GridFits(std::min(type->m_iMaxNodes, m_iMaxNodes))) return;
    const float k = type->m_fStiffness;
    QvForEachGridLink(
        type->m_iWidth, type->m_iHeight, type->m_bDiagonal, [&](int32_t a, int32_t b, int32_t holder, QvGridLink link) {
            // A spring is a link whose two bounds are its length.
            const float len = LinkLength(type->m_pNodes[holder], link);
            QvWaterNode &na = m_pNodes[a], &nb = m_pNodes[b];
            QvCorrectLink(na.m_vPos, nb.m_vPos, na.m_bPinned, nb.m_bPinned, na.m_vVel, nb.m_vVel, len, len, k);
        });
}

void QvWaterInst::Integrate() {
    const int32_t count = NumNodes();
    if (count == 0) return;
    const float damping = m_pType->m_fDamping;
    for (int32_t i = 0; i < count; ++i) {
        QvWaterNode& n = m_pNodes[i];
        // Moves by the undamped velocity first: velocity 2 with damping 0.5 moves the node 2 now
        // and 1 on the next step, springs aside.
        n.m_vPos += n.m_vVel;
        n.m_vVel *= damping;
    }
}

// -------------------------------------------------------------- the system

void QvWaterSystem::StepAll() {
    const QvPhysicsSceneType* scene = QvPhysicsScene.m_pCurrentType;
    if (!scene) return;
    scene->m_WaterList.ForEach([](QvWaterInst* water) {
        if (!water) return;
        water->ApplySprings();
        water->Integrate();
    });
}
