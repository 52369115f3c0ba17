/*
 * Builds, loads, saves and draws 2D skeletons, and gives each Inst a zeroed block of state per
 * bone. Load reads the bones into a temporary list, moves them into the Type's array and derives
 * the bind matrices, which are not stored in the file. Both the derivation and the viewer take a
 * parent only when its index is below the bone's own, so one pass in array order is enough. The
 * viewer shares a single line Type held by the system, so InitSystem has to run before Render
 * draws anything.
 */
#include "QvSystem/QvSkel2D/QvSkel2D.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "QvSystem/QvBatch2D/QvBatch2D.h"
#include "QvSystem/QvLine2D/QvLine2D.h"

QvSkel2DSystem QvSkel2D;
QV_REGISTER_LEAK_DUMP(QvSkel2D, QvLeakOrder_2D + 5);

namespace {

// Keeps the array's byte size within an int32_t: at 416 bytes a bone this is 5162220 bones.
constexpr int32_t c_iMaxBones = std::numeric_limits<int32_t>::max() / (int32_t)sizeof(QvSkel2DBone);

// (x, y) through the matrix's upper two rows and its translation.
QvVec2 Apply(const QvMat4& m, float x, float y) {
    // The point's z counts as 0, so the matrix's third row drops out.
    return {x * m.m[0][0] + y * m.m[1][0] + m.m[3][0], x * m.m[0][1] + y * m.m[1][1] + m.m[3][1]};
}

void BoneRotation(QvMat4& out, const QvQuat& q) {
    QvMat4 r;
    QvMat4RotationQuat(r, q);
    QvMat4Transpose(out, r);
}

} // namespace

QvSkel2DType::~QvSkel2DType() { delete[] m_pBones; }

// The old bones go first, so a refused count or a failed allocation leaves the Type empty. A count
// below 1 succeeds with no array. New bones are zeroed, parent included: bone 0 then counts as a
// root, as 0 is not below its own index, and the others hang from bone 0 until their parents are
// set.
bool QvSkel2DType::Allocate(int32_t count) {
    delete[] m_pBones;
    m_pBones = nullptr;
    m_iNumBones = 0;
    if (count < 1) return true;
    if (count > c_iMaxBones) return false;
    m_pBones = new (std::nothrow) QvSkel2DBone[(size_t)count]();
    if (!m_pBones) return false;
    m_iNumBones = count;
    for (int32_t i = 0; i < count; ++i) m_pBones[i].m_iIndex = i;
    return true;
}

// For bone 2 under bone 1 under root 0 the bind matrix is R2 * R1 * R0, where the parent's matrix
// already holds R1 * R0. That is why a parent must come earlier in the array. The inverse is built
// from the single rotations as R0' * R1' * R2', each step up the chain multiplying on the left.
void QvSkel2DType::CalcBindMatrices() {
    for (int32_t i = 0; i < m_iNumBones; ++i) {
        QvSkel2DBone& b = m_pBones[i];
        BoneRotation(b.m_BindMatrix, b.m_qRot);
        if (b.m_iParent >= 0 && b.m_iParent < i) {
            QvMat4 product;
            QvMat4Multiply(product, b.m_BindMatrix, m_pBones[b.m_iParent].m_BindMatrix);
            b.m_BindMatrix = product;
        }
        QvMat4Identity(b.m_InvBindMatrix);
        for (int32_t j = i; j >= 0;) {
            QvMat4 rotation, inverse, product;
            BoneRotation(rotation, m_pBones[j].m_qRot);
            // A matrix that cannot be inverted counts as the identity, so that bone drops out of
            // the product.
            if (!QvMat4Inverse(inverse, rotation)) QvMat4Identity(inverse);
            QvMat4Multiply(product, inverse, b.m_InvBindMatrix);
            b.m_InvBindMatrix = product;
            // Parents come first, so the walk ends.
            const int32_t parent = m_pBones[j].m_iParent;
            // Any parent not below j ends the walk, the same test the bind matrix uses, so both
            // cover the same chain.
            j = parent < j ? parent : -1;
        }
    }
}

bool QvSkel2DType::Load() {
    return QvSkel2D.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        const QvBatch2DFile file(QvSkel2D.c_szKind, "Type Load", "Type", m_szName);
        std::vector<QvSkel2DBone> bones;
        const bool read = file.ReadRecords(bones, c_iMaxBones, "bone count", [&](QvSkel2DBone& b) {
            b.m_iIndex = (int32_t)bones.size();
            if (!a.ReadString(b.m_szName, c_iQvNameSize) || !a.ReadInt(b.m_iParent) || !a.ReadVec2(b.m_vPos) ||
                !a.ReadQuat(b.m_qRot))
                return false;
            // CalcBindMatrices needs parents first: bone 3 may name -1 or 0 to 2, while 3 or more
            // fails the load.
            if (b.m_iParent >= b.m_iIndex)
                return file.Refuse("bone %d has the parent %d, not one before it", b.m_iIndex, b.m_iParent);
            return true;
        });
        // The Type's present bones are replaced only once every record has been read, so a failed
        // read leaves them as they were.
        if (!read || !Allocate((int32_t)bones.size())) return false;
        std::copy(bones.begin(), bones.end(), m_pBones);
        CalcBindMatrices();
        return true;
    });
}

bool QvSkel2DType::Save() const {
    return QvSkel2D.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteInt(m_iNumBones) && a.WriteNewLine();
        for (int32_t i = 0; i < m_iNumBones; ++i) {
            const QvSkel2DBone& b = m_pBones[i];
            // ok comes last in the chain, so each bone is still written after an earlier failure
            // and the failure is kept.
            ok = a.WritePaddedString(b.m_szName, 32) && a.WriteSpace() && a.WriteInt(b.m_iParent, 2) &&
                 a.WriteSpace() && a.WriteVec2(b.m_vPos, 12, 4) && a.WriteSpace() && a.WriteQuat(b.m_qRot, 8, 4) &&
                 a.WriteNewLine() && ok;
        }
        return ok;
    });
}

void QvSkel2DType::Render(const QvMat4& matrix) {
    QvLine2DType* lines = QvSkel2D.m_pViewerLines;
    // The setting is read again at each call, so lowering it to 0 stops the drawing even while the
    // line Type exists.
    if (QvConfig.MaxViewerSkel2DBones <= 0 || !lines || !lines->m_pLines) return;
    int32_t used = 0;
    for (int32_t i = 1; i < m_iNumBones && used + 4 <= lines->m_iCapacity; ++i) {
        const QvSkel2DBone& child = m_pBones[i];
        // A second root has no parent to draw from.
        if (child.m_iParent < 0 || child.m_iParent >= i) continue;
        const QvVec2 p = Apply(m_pBones[child.m_iParent].m_BindMatrix, 0.0f, 0.0f);
        const QvVec2 c = Apply(child.m_BindMatrix, 0.0f, 0.0f);
        const float dx = c.x - p.x, dy = c.y - p.y;
        const float d = QvSqrt(dx * dx + dy * dy) * 0.01f;
        const QvVec2 tips[4] = {{d, 0.0f}, {-d, 0.0f}, {0.0f, d}, {0.0f, -d}};
        for (const QvVec2& tip : tips) {
            const QvVec2 end = Apply(child.m_BindMatrix, tip.x, tip.y);
            lines->m_pLines[used++] = {{{p.x, p.y, 0xFFFFFFFFu, 0.0f, 0.0f}, {end.x, end.y, 0xFFFF0000u, 0.0f, 0.0f}}};
        }
    }
    lines->m_iCount = used;
    lines->UpdateVertBuf();
    lines->Render(matrix);
}

// ---------------------------------------------------------------------------

namespace {

// Null stands both for nothing to allocate and for a failed allocation; Init tells the two apart
// by looking at the bone count.
QvSkel2DBoneState* MakeBoneStates(const QvSkel2DType* type) {
    if (!type || type->m_iNumBones < 1) return nullptr;
    return new (std::nothrow) QvSkel2DBoneState[(size_t)type->m_iNumBones]();
}

} // namespace

bool QvSkel2DInst::Init() {
    m_pBoneStates = MakeBoneStates(m_pType);
    return m_pBoneStates || !m_pType || m_pType->m_iNumBones < 1;
}

// Setting the same Type again keeps the bone states. A different one discards them, since the
// array's length follows the Type's bone count, and nothing carries over.
void QvSkel2DInst::SetType(QvSkel2DType* type) {
    if (type == m_pType) return;
    QvSwapInstType(*this, type);
    delete[] m_pBoneStates;
    m_pBoneStates = MakeBoneStates(type);
}

bool QvSkel2DInst::Load() {
    return QvSkel2D.LoadInstFile(*this, [this] { return QvAssetData.ReadMat4(m_Matrix); });
}

bool QvSkel2DInst::Save() const {
    return QvSkel2D.SaveInstFile(
        *this, [this] { return QvAssetData.WriteMat4(m_Matrix, 7, 4, 12, 4) && QvAssetData.WriteDoubleNewLine(); });
}

bool QvSkel2DSystem::InitSystem() {
    const int32_t bones = QvConfig.MaxViewerSkel2DBones;
    if (bones <= 0 || m_pViewerLines) return true;
    // Checked by division before 4 * bones is formed: if c_iMaxLines were 1000, 250 bones would
    // pass and 251 would be refused.
    if (bones > QvLine2DType::c_iMaxLines / 4) return false;
    return QvLine2D.CreateType(m_pViewerLines, "QvSkel2DViewer Lines", 4 * bones);
}

void QvSkel2DSystem::ExitSystem() {
    if (m_pViewerLines) m_pViewerLines->Release();
    m_pViewerLines = nullptr;
}
