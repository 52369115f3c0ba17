#include "QvSystem/QvCloth/QvCloth.h"

#include <memory>
#include <new>

#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvPhysics/QvPhysics.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"
#include "QvSystem/QvSkel/QvSkel.h" // QvReadFileCanHold

QvClothSystem QvCloth;

QV_REGISTER_LEAK_DUMP(QvCloth, QvLeakOrder_Physics + 4);

namespace {

constexpr float c_fNoTarget = -1.0e38f;
constexpr float c_fFriction = 1.0f;
constexpr float c_fBounce = 0.1f;

// Every rest position takes at least this much of the file in either form
// (three numbers, each after a blank in text).
constexpr size_t c_uNodeBinaryBytes = 12;
constexpr size_t c_uNodeTextBytes = 6;

int32_t Smaller(int32_t a, int32_t b) { return a < b ? a : b; }

// One link: a velocity change along it when its length is outside the
// bounds (the upper bound wins when both are broken); positions untouched.
void CorrectLink(QvClothNode& a, QvClothNode& b, float min, float max, float stiffness) {
    const QvVec3 d = b.m_vPos - a.m_vPos;
    const float len = QvVec3Length(d);
    if (!(len > 0.0f)) return;
    float target = c_fNoTarget;
    if (min > len) target = min;
    if (len > max) target = max;
    if (target == c_fNoTarget) return;
    const QvVec3 corr = d * (1.0f - target / len) * stiffness;
    if (!a.m_bPinned) a.m_vVel += corr;
    if (!b.m_bPinned) b.m_vVel -= corr;
}

// The visits of one grid in pass order: right links, down links, then the
// two diagonals of every cell. visit(a, b, node holding the bounds, link).
enum class Link { Right, Down, Diagonal, AntiDiagonal };

template <class F>
void ForEachLink(int32_t width, int32_t height, bool diagonal, F&& visit) {
    for (int32_t r = 0; r < height; ++r)
        for (int32_t c = 0; c + 1 < width; ++c) {
            const int32_t a = r * width + c;
            visit(a, a + 1, a, Link::Right);
        }
    for (int32_t r = 0; r + 1 < height; ++r)
        for (int32_t c = 0; c < width; ++c) {
            const int32_t a = r * width + c;
            visit(a, a + width, a, Link::Down);
        }
    if (!diagonal) return;
    for (int32_t r = 0; r + 1 < height; ++r)
        for (int32_t c = 0; c + 1 < width; ++c) {
            const int32_t a = r * width + c;
            visit(a, a + width + 1, a, Link::Diagonal);
            visit(a + width, a + 1, a + width, Link::AntiDiagonal);
        }
}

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

QvClothType::~QvClothType() { delete[] m_pNodes; }

bool QvClothType::Allocate(int32_t capacity) {
    if (capacity < 0) return false;
    QvClothTypeNode* nodes = nullptr;
    if (capacity > 0) {
        nodes = new (std::nothrow) QvClothTypeNode[(size_t)capacity]();
        if (!nodes) return false;
    }
    delete[] m_pNodes;
    m_pNodes = nodes;
    m_iMaxNodes = capacity;
    m_iNumNodes = 0;
    return true;
}

bool QvClothType::GridFits(int32_t nodes) const {
    return m_iWidth >= 1 && m_iHeight >= 1 && (int64_t)m_iWidth * m_iHeight <= nodes;
}

bool QvClothType::Load() {
    bool opened = false;
    const bool ok = QvCloth.LoadTypeFile(*this, [this, &opened] {
        opened = true;
        QvAssetDataSystem& a = QvAssetData;
        float stiffness = 0, damping = 0, reserved = 0, radius = 0;
        bool diagonal = false, collide = false;
        int32_t width = 0, height = 0;
        bool read = a.ReadFloat(stiffness) && a.ReadFloat(damping) && a.ReadFloat(reserved) &&
                    a.ReadFloat(radius) && a.ReadBool(diagonal) && a.ReadBool(collide) && a.ReadInt(width) &&
                    a.ReadInt(height);
        const int64_t count = (int64_t)width * height;
        if (!read || width < 1 || height < 1 || count > INT32_MAX ||
            !QvReadFileCanHold(count, c_uNodeBinaryBytes, c_uNodeTextBytes))
            return false;
        std::unique_ptr<QvClothTypeNode[]> nodes(new (std::nothrow) QvClothTypeNode[(size_t)count]());
        if (!nodes) return false;
        for (int64_t i = 0; i < count && read; ++i) read = a.ReadVec3(nodes[i].m_vRestPos);
        if (!read) return false;
        delete[] m_pNodes;
        m_pNodes = nodes.release();
        m_iMaxNodes = m_iNumNodes = (int32_t)count;
        m_iWidth = width;
        m_iHeight = height;
        m_fStiffness = stiffness;
        m_fDamping = damping;
        m_fReserved = reserved;
        m_fCollisionRadius = radius;
        m_bDiagonal = diagonal;
        m_bCollideWithVolumes = collide;
        return true;
    });
    // A failed open has been reported by the file helper already.
    if (!ok && opened) QvDebug.Message("[QvCloth] (Type Load) Type \"%s\" load failed!", m_szName);
    return ok;
}

bool QvClothType::Save() const {
    if (!GridFits(m_iMaxNodes)) {
        QvDebug.Message("[QvCloth] (Type Save) Type \"%s\" save failed!", m_szName);
        return false;
    }
    return QvCloth.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteFloat(m_fStiffness, 8, 4) && a.WriteSpace();
        ok = a.WriteFloat(m_fDamping, 8, 4) && a.WriteSpace() && ok;
        ok = a.WriteFloat(m_fReserved, 12, 4) && a.WriteSpace() && ok;
        ok = a.WriteFloat(m_fCollisionRadius, 12, 4) && a.WriteSpace() && ok;
        ok = a.WriteBool(m_bDiagonal) && a.WriteSpace() && ok;
        ok = a.WriteBool(m_bCollideWithVolumes) && a.WriteDoubleNewLine() && ok;
        ok = a.WriteInt(m_iWidth, 1) && a.WriteSpace() && ok;
        ok = a.WriteInt(m_iHeight, 1) && a.WriteNewLine() && ok;
        const int32_t count = m_iWidth * m_iHeight;
        for (int32_t i = 0; i < count; ++i)
            ok = a.WriteVec3(m_pNodes[i].m_vRestPos, 12, 4) && a.WriteNewLine() && ok;
        return ok;
    });
}

void QvClothType::SetConstraintLengths(float lowerFactor, float upperFactor) {
    if (!GridFits(m_iMaxNodes)) return;
    ForEachLink(m_iWidth, m_iHeight, true, [&](int32_t a, int32_t b, int32_t holder, Link link) {
        const float len = QvVec3Distance(m_pNodes[a].m_vRestPos, m_pNodes[b].m_vRestPos);
        LinkMin(m_pNodes[holder], link) = len * lowerFactor;
        LinkMax(m_pNodes[holder], link) = len * upperFactor;
    });
}

// ---------------------------------------------------------------- the Inst

QvClothInst::~QvClothInst() { delete[] m_pNodes; }

bool QvClothInst::Init() {
    const int32_t capacity = m_pType ? m_pType->m_iMaxNodes : 0;
    if (capacity > 0) {
        m_pNodes = new (std::nothrow) QvClothNode[(size_t)capacity]();
        if (!m_pNodes) return false;
    }
    m_iMaxNodes = capacity;
    return true;
}

int32_t QvClothInst::NumNodes() const {
    if (!m_pType) return 0;
    const int32_t n = Smaller(m_pType->m_iNumNodes, Smaller(m_pType->m_iMaxNodes, m_iMaxNodes));
    return n > 0 ? n : 0;
}

bool QvClothInst::Load() {
    bool opened = false;
    const bool ok = QvCloth.LoadInstFile(*this, [this, &opened] {
        opened = true;
        const int32_t count = NumNodes();
        std::unique_ptr<QvClothNode[]> nodes(count > 0 ? new (std::nothrow) QvClothNode[(size_t)count]() : nullptr);
        if (count > 0 && !nodes) return false;
        QvAssetDataSystem& a = QvAssetData;
        bool read = true;
        for (int32_t i = 0; i < count && read; ++i) {
            QvClothNode& n = nodes[i];
            read = a.ReadVec3(n.m_vPos) && a.ReadVec3(n.m_vVel) && a.ReadVec3(n.m_vReserved) &&
                   a.ReadBool(n.m_bPinned);
        }
        if (!read) return false;
        for (int32_t i = 0; i < count; ++i) m_pNodes[i] = nodes[i];
        return true;
    });
    if (!ok && opened) QvDebug.Message("[QvCloth] (Inst Load) Inst \"%s\" load failed!", m_szName);
    return ok;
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

void QvClothInst::PlaceNodes(const QvMat4& matrix) {
    const int32_t count = NumNodes();
    for (int32_t i = 0; i < count; ++i) QvVec3TransformPoint(m_pNodes[i].m_vPos, m_pType->m_pNodes[i].m_vRestPos, matrix);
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
    if (!type || !type->GridFits(Smaller(type->m_iMaxNodes, m_iMaxNodes))) return;
    const float k = type->m_fStiffness;
    ForEachLink(type->m_iWidth, type->m_iHeight, type->m_bDiagonal, [&](int32_t a, int32_t b, int32_t holder, Link link) {
        QvClothTypeNode& bounds = type->m_pNodes[holder];
        CorrectLink(m_pNodes[a], m_pNodes[b], LinkMin(bounds, link), LinkMax(bounds, link), k);
    });
}

void QvClothInst::Integrate() {
    const int32_t count = NumNodes();
    if (count == 0) return;
    const QvClothType& type = *m_pType;
    const float gravity = QvPhysics.m_fGravityPerIteration;
    const float radius = type.m_fCollisionRadius;
    const QvPhysicsSceneType* scene = QvPhysicsScene.m_pCurrentType;
    const auto* volumes = type.m_bCollideWithVolumes && scene ? scene->m_CollVolList.m_pHead : nullptr;
    for (int32_t i = 0; i < count; ++i) {
        QvClothNode& n = m_pNodes[i];
        if (!n.m_bPinned) {
            n.m_vVel.z -= gravity;
            n.m_vPos += n.m_vVel;
        }
        for (const auto* v = volumes; v; v = v->m_pNext) {
            QvCollMeshContact contact;
            if (!v->m_pInst || !v->m_pInst->TouchSphere(contact, n.m_vPos, radius)) continue;
            n.m_vPos += contact.m_vNormal * (radius - contact.m_fDistance);
            QvVec3ApplyFriction(n.m_vVel, contact.m_vNormal, c_fFriction);
            QvVec3ApplyBounce(n.m_vVel, contact.m_vNormal, c_fBounce);
            break;
        }
        n.m_vVel *= type.m_fDamping;
    }
}

// -------------------------------------------------------------- the system

void QvClothSystem::StepAll() {
    const QvPhysicsSceneType* scene = QvPhysicsScene.m_pCurrentType;
    if (!scene) return;
    scene->m_ClothList.ForEach([](QvClothInst* cloth) {
        if (!cloth) return;
        cloth->ApplyConstraints();
        cloth->Integrate();
    });
}
