/*
 * Simulates strands as nodes joined by struts with a least and a greatest length. The Type holds
 * the rest nodes, the struts and the coefficients; an Inst holds the moving nodes, which the
 * struts name by index. StepAll visits the strands of the current physics scene: ApplyStruts
 * gathers corrections in m_vCorr, then Integrate adds gravity and turns them into velocity and
 * motion. Strut limits are not in the Type file, so SetStrutLengths has to run after a load or a
 * change of rest positions.
 */
#include "QvSystem/QvStrand/QvStrand.h"

#include <memory>

#include "QvSystem/QvCloth/QvParticleNet.h"
#include "QvSystem/QvPhysics/QvPhysics.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"

QvStrandSystem QvStrand;

QV_REGISTER_LEAK_DUMP(QvStrand, QvLeakOrder_Physics + 8);

namespace {

// The least a node and a strut take of the file in either form (numbers
// after a blank each in text).
constexpr size_t c_uNodeBinaryBytes = 16;
// Four numbers, the position and the value, of one blank and one digit each; in binary they are
// four 4-byte floats.
constexpr size_t c_uNodeTextBytes = 8;
constexpr size_t c_uStrutBinaryBytes = 8;
constexpr size_t c_uStrutTextBytes = 4;

bool Names(int32_t node, int32_t nodes) { return node >= 0 && node < nodes; }

} // namespace

// ---------------------------------------------------------------- the Type

QvStrandType::~QvStrandType() { delete[] m_pStruts; }

bool QvStrandType::Allocate(int32_t nodes, int32_t struts) {
    if (struts < 0) return false;
    // The new struts are held apart until the nodes are allocated too, so a failure of either
    // leaves the old struts and their count. Getting no array is an error only when struts were
    // asked for.
    std::unique_ptr<QvStrandStrut[]> s(QvNewNodes<QvStrandStrut>(struts));
    if ((struts > 0 && !s) || !QvParticleTypeNodes::Allocate(nodes)) return false;
    delete[] m_pStruts;
    m_pStruts = s.release();
    m_iMaxStruts = struts;
    m_iNumStruts = 0;
    return true;
}

int32_t QvStrandType::NodesInUse() const { return QvNodesInUse(m_iNumNodes, m_iMaxNodes, m_iMaxNodes); }
int32_t QvStrandType::StrutsInUse() const { return QvNodesInUse(m_iNumStruts, m_iMaxStruts, m_iMaxStruts); }

bool QvStrandType::Load() {
    return QvLoadRecordFile(QvStrand, *this, [this] { return LoadData(); });
}

bool QvStrandType::LoadData() {
    // Everything is read into locals and taken over after the last check, so a damaged file leaves
    // the Type as it was.
    QvAssetDataSystem& a = QvAssetData;
    float stiffness = 0, damping = 0, radius = 0;
    bool collide = false;
    int32_t nodeCount = 0, strutCount = 0;
    if (!a.ReadFloat(stiffness) || !a.ReadFloat(damping) || !a.ReadFloat(radius) || !a.ReadBool(collide) ||
        !QvReadCount(nodeCount, c_uNodeBinaryBytes, c_uNodeTextBytes))
        return false;
    std::unique_ptr<QvStrandTypeNode[]> nodes(QvNewNodes<QvStrandTypeNode>(nodeCount));
    if (nodeCount > 0 && !nodes) return false;
    for (int32_t i = 0; i < nodeCount; ++i)
        if (!a.ReadVec3(nodes[i].m_vRestPos) || !a.ReadFloat(nodes[i].m_fValue)) return false;
    if (!QvReadCount(strutCount, c_uStrutBinaryBytes, c_uStrutTextBytes)) return false;
    std::unique_ptr<QvStrandStrut[]> struts(QvNewNodes<QvStrandStrut>(strutCount));
    if (strutCount > 0 && !struts) return false;
    for (int32_t i = 0; i < strutCount; ++i) {
        QvStrandStrut& s = struts[i];
        // Checked against the count just read, not the Type's present nodes, which this file is
        // about to replace.
        if (!a.ReadInt(s.m_iNodeA) || !a.ReadInt(s.m_iNodeB) || !Names(s.m_iNodeA, nodeCount) ||
            !Names(s.m_iNodeB, nodeCount))
            return false;
    }
    TakeNodes(nodes, nodeCount);
    delete[] m_pStruts;
    m_pStruts = struts.release();
    m_iMaxStruts = m_iNumStruts = strutCount;
    m_fStiffness = stiffness;
    m_fDamping = damping;
    m_fCollisionRadius = radius;
    m_bCollideWithVolumes = collide;
    return true;
}

bool QvStrandType::Save() const {
    return QvStrand.SaveTypeFile(*this, [this] { return SaveData(); });
}

bool QvStrandType::SaveData() const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = a.WriteFloat(m_fStiffness, 8, 4) && a.WriteNewLine();
    ok = a.WriteFloat(m_fDamping, 8, 4) && a.WriteNewLine() && ok;
    ok = a.WriteFloat(m_fCollisionRadius, 12, 4) && a.WriteNewLine() && ok;
    ok = a.WriteBool(m_bCollideWithVolumes) && a.WriteDoubleNewLine() && ok;
    const int32_t nodes = NodesInUse(), struts = StrutsInUse();
    ok = a.WriteInt(nodes, 1) && a.WriteNewLine() && ok;
    for (int32_t i = 0; i < nodes; ++i) {
        ok = a.WriteVec3(m_pNodes[i].m_vRestPos, 12, 4) && a.WriteSpace() && ok;
        ok = a.WriteFloat(m_pNodes[i].m_fValue, 12, 4) && a.WriteNewLine() && ok;
    }
    ok = a.WriteNewLine() && ok;
    ok = a.WriteInt(struts, 1) && a.WriteNewLine() && ok;
    for (int32_t i = 0; i < struts; ++i) {
        ok = a.WriteInt(m_pStruts[i].m_iNodeA, 5) && a.WriteSpace() && ok;
        ok = a.WriteInt(m_pStruts[i].m_iNodeB, 5) && a.WriteNewLine() && ok;
    }
    return ok;
}

void QvStrandType::SetStrutLengths(float lowerFactor, float upperFactor) {
    const int32_t nodes = NodesInUse(), struts = StrutsInUse();
    for (int32_t i = 0; i < struts; ++i) {
        QvStrandStrut& s = m_pStruts[i];
        // A strut that names a node outside those in use keeps its former limits.
        if (!Names(s.m_iNodeA, nodes) || !Names(s.m_iNodeB, nodes)) continue;
        const float len = QvVec3Distance(m_pNodes[s.m_iNodeA].m_vRestPos, m_pNodes[s.m_iNodeB].m_vRestPos);
        // A rest distance of 2 with factors 0.9 and 1.1 allows lengths from 1.8 to 2.2.
        s.m_fMin = len * lowerFactor;
        s.m_fMax = len * upperFactor;
    }
}

void QvStrandType::SetNodeValues(float value) {
    const int32_t nodes = NodesInUse();
    for (int32_t i = 0; i < nodes; ++i) m_pNodes[i].m_fValue = value;
}

// ---------------------------------------------------------------- the Inst

bool QvStrandInst::Load() {
    return QvLoadRecordFile(QvStrand, *this, [this] {
        // The file carries no node count: the Inst's own count sets how many are read, so a file
        // fits only an Inst with as many nodes as the one saved.
        return QvReadNodesInto(m_pNodes, NumNodes(), [](QvStrandNode& n) {
            QvAssetDataSystem& a = QvAssetData;
            return a.ReadVec3(n.m_vPos) && a.ReadVec3(n.m_vVel) && a.ReadVec3(n.m_vCorr) && a.ReadBool(n.m_bPinned);
        });
    });
}

bool QvStrandInst::Save() const {
    return QvStrand.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = true;
        const int32_t count = NumNodes();
        for (int32_t i = 0; i < count; ++i) {
            const QvStrandNode& n = m_pNodes[i];
            ok = a.WriteVec3(n.m_vPos, 12, 4) && a.WriteSpace() && ok;
            ok = a.WriteVec3(n.m_vVel, 12, 4) && a.WriteSpace() && ok;
            ok = a.WriteVec3(n.m_vCorr, 12, 4) && a.WriteSpace() && ok;
            ok = a.WriteBool(n.m_bPinned) && a.WriteNewLine() && ok;
        }
        return ok;
    });
}

void QvStrandInst::ClearMotion() {
    const int32_t count = NumNodes();
    for (int32_t i = 0; i < count; ++i) {
        m_pNodes[i].m_vVel = {0.0f, 0.0f, 0.0f};
        // A correction left here would turn into velocity at the next Integrate.
        m_pNodes[i].m_vCorr = {0.0f, 0.0f, 0.0f};
    }
}

void QvStrandInst::ApplyStruts() {
    const int32_t nodes = NumNodes();
    if (nodes == 0) return;
    const QvStrandType& type = *m_pType;
    const int32_t struts = type.StrutsInUse();
    for (int32_t i = 0; i < struts; ++i) {
        const QvStrandStrut& s = type.m_pStruts[i];
        // The Type's struts index this Inst's nodes, so they are checked against its own count
        // before any access.
        if (!Names(s.m_iNodeA, nodes) || !Names(s.m_iNodeB, nodes)) continue;
        QvStrandNode &a = m_pNodes[s.m_iNodeA], &b = m_pNodes[s.m_iNodeB];
        QvCorrectLink(a.m_vPos, b.m_vPos, a.m_bPinned, b.m_bPinned, a.m_vCorr, b.m_vCorr, s.m_fMin, s.m_fMax,
                      type.m_fStiffness);
    }
}

void QvStrandInst::Integrate() {
    const int32_t count = NumNodes();
    if (count == 0) return;
    const QvStrandType& type = *m_pType;
    const float gravity = QvPhysics.m_fGravityPerIteration;
    for (int32_t i = 0; i < count; ++i) {
        QvStrandNode& n = m_pNodes[i];
        // Gravity and velocity are both amounts per step, which is why no time factor appears
        // below.
        if (!n.m_bPinned) n.m_vCorr.z -= gravity;
        // Stands before the pinned test, so pinned nodes are passed to it as well, and before the
        // move, so a node carried into a volume by this step is handled in the next one.
        if (type.m_bCollideWithVolumes) QvPushOutOfSceneVolumes(n.m_vPos, n.m_vVel, type.m_fCollisionRadius);
        if (n.m_bPinned) continue;
        // Velocity changes before the position uses it and is damped after. From rest, with
        // gravity 0.01 and damping 0.9, z falls by 0.01 and a velocity of -0.009 is kept.
        n.m_vVel += n.m_vCorr;
        n.m_vPos += n.m_vVel;
        n.m_vVel *= type.m_fDamping;
        n.m_vCorr = {0.0f, 0.0f, 0.0f};
    }
}

// -------------------------------------------------------------- the system

bool QvStrandSystem::CreateType(QvStrandType*& out, const char* name, int32_t nodes, int32_t struts) {
    if (!QvKindSystem::CreateType(out, name)) return false;
    if (out->Allocate(nodes, struts)) return true;
    QvDebug.Message("[QvStrand] (CreateType) Type \"%s\" creation failed!", name);
    // The base has already made the Type, so a failed allocation has to release it; the caller
    // gets null.
    ReleaseType(out);
    out = nullptr;
    return false;
}

void QvStrandSystem::StepAll() {
    const QvPhysicsSceneType* scene = QvPhysicsScene.m_pCurrentType;
    if (!scene) return;
    scene->m_StrandList.ForEach([](QvStrandInst* strand) {
        if (!strand) return;
        // Struts go first because Integrate uses up the corrections they gather; the other order
        // would delay them by a step.
        strand->ApplyStruts();
        strand->Integrate();
    });
}
