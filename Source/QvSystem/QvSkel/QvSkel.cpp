/*
 * Reads and writes skeleton Types and Insts, and turns local bone positions and rotations into
 * matrices. Files hold only the local bind pose; Load derives the bind matrices, their inverses,
 * the radius and the box from it. All matrix passes go upwards through the bone index and rely on
 * a parent standing before its children, a rule Load enforces on what it reads. Posing an Inst
 * follows the same walk with the Inst's own positions and rotations in place of the Type's.
 */
#include "QvSystem/QvSkel/QvSkel.h"

#include <new>

// Initialised at compile time, so it is ready before any dynamic initialiser runs.
constinit QvSkelSystem QvSkel;
QV_REGISTER_LEAK_DUMP(QvSkel, QvLeakOrder_Scene + 10);

namespace {

// Smallest stored bone: an empty name, the parent, 3 + 4 floats.
constexpr size_t c_uBoneBinaryBytes = 1 + 4 + 12 + 16;
// The nine are the name, the parent, three position and four rotation values, which makes 18
// bytes.
constexpr size_t c_uBoneTextBytes = 9 * 2; // nine one-character tokens and their separators

void InitBone(QvSkelBone& b, int32_t index) {
    b = QvSkelBone{};
    b.m_iParent = -1;
    b.m_iMirrorBone = index;
    QvQuatIdentity(b.m_qRot);
    QvMat4Identity(b.m_BindMatrix);
    QvMat4Identity(b.m_InvBindMatrix);
}

} // namespace

// Checks a count read from the file against the bytes left, before anything is allocated for it.
// With 660 bytes left and 33 per binary bone, 20 bones pass and 21 do not. Dividing the rest,
// instead of multiplying the count, avoids overflow.
bool QvReadFileCanHold(int64_t count, size_t binaryBytes, size_t textBytes) {
    if (count < 0) return false;
    const size_t at = QvAssetData.TellRead(), size = QvAssetData.ReadFileSize();
    // A read position at or past the end leaves 0 bytes, so that the subtraction can't wrap round.
    const size_t rest = at < size ? size - at : 0;
    const size_t each = QvConfig.ReadBinaryAssetData ? binaryBytes : textBytes;
    return each == 0 || (uint64_t)count <= rest / each;
}

// Replaces all bones with fresh ones. The new array is complete before the old one is deleted, so
// a failure leaves the Type unchanged; a count of 0 simply clears it. Pointers to the old bones
// are invalid afterwards.
bool QvSkelType::Allocate(int32_t numBones) {
    if (numBones < 0) return false;
    QvSkelBone* bones = nullptr;
    if (numBones > 0) {
        bones = new (std::nothrow) QvSkelBone[(size_t)numBones];
        if (!bones) return false;
        for (int32_t i = 0; i < numBones; ++i) InitBone(bones[i], i);
    }
    delete[] m_pBones;
    m_pBones = bones;
    m_iNumBones = numBones;
    return true;
}

bool QvSkelType::Load() {
    return QvSkel.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        int32_t count = 0;
        bool ok = a.ReadInt(count);
        // A bone whose parent is not below it would read a bind matrix not yet
        // computed, and one out of range reads outside the array.
        bool bad = !QvReadFileCanHold(count, c_uBoneBinaryBytes, c_uBoneTextBytes);
        if (!bad) {
            if (!Allocate(count)) return false;
            for (int32_t i = 0; i < count; ++i) {
                QvSkelBone& b = m_pBones[i];
                // Each read stands before "&& ok", so it runs even after an earlier failure and
                // the fields are still consumed in order.
                ok = a.ReadString(b.m_szName, c_iQvNameSize) && ok;
                ok = a.ReadInt(b.m_iParent) && ok;
                ok = a.ReadVec3(b.m_vPos) && ok;
                ok = a.ReadQuat(b.m_qRot) && ok;
                // Bone 3 may have parent -1, 0, 1 or 2.
                if (b.m_iParent < -1 || b.m_iParent >= i) bad = true;
            }
        }
        if (bad) {
            // Drops the partly read bones so that no later pass walks a broken hierarchy.
            Allocate(0);
            QvDebug.Message("[QvSkel] (Type Load) Type \"%s\" load failed!", m_szName);
            return false;
        }
        // The radius and the box read the bind matrices, so these come first.
        CalcBindMatrices();
        CalcInverseBindMatrices();
        CalcRadius();
        CalcBoundingBox();
        return ok;
    });
}

// Writes the fields in the order Load reads them. Mirror bones and derived values are not stored:
// after a Load each bone mirrors itself and the matrices are computed again.
bool QvSkelType::Save() const {
    return QvSkel.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteInt(m_iNumBones);
        ok = a.WriteNewLine() && ok;
        for (int32_t i = 0; i < m_iNumBones; ++i) {
            const QvSkelBone& b = m_pBones[i];
            ok = a.WritePaddedString(b.m_szName, 32) && ok;
            ok = a.WriteSpace() && ok;
            ok = a.WriteInt(b.m_iParent, 2) && ok;
            ok = a.WriteSpace() && ok;
            ok = a.WriteVec3(b.m_vPos, 12, 4) && ok;
            ok = a.WriteSpace() && ok;
            ok = a.WriteQuat(b.m_qRot, 8, 4) && ok;
            ok = a.WriteNewLine() && ok;
        }
        return ok;
    });
}

// Each bone's local matrix is combined with its parent's finished bind matrix, which is why the
// index order matters. A parent that is not below the bone is ignored and the bone is treated as a
// root.
void QvSkelType::CalcBindMatrices() {
    for (int32_t i = 0; i < m_iNumBones; ++i) {
        QvSkelBone& b = m_pBones[i];
        QvSkelSystem::BuildBoneMatrix(b.m_BindMatrix, b.m_vPos, b.m_qRot);
        if (b.m_iParent >= 0 && b.m_iParent < i)
            QvMat4Multiply(b.m_BindMatrix, b.m_BindMatrix, m_pBones[b.m_iParent].m_BindMatrix);
    }
}

// Walks from each bone up to its root and puts each inverted local matrix in front of the product
// so far. For the chain 2, 1, 0 this gives inverse 0, inverse 1, inverse 2, the reverse of the
// order in which the bind matrix was built.
void QvSkelType::CalcInverseBindMatrices() {
    for (int32_t i = 0; i < m_iNumBones; ++i) {
        QvMat4 m, local, inverse;
        QvMat4Identity(m);
        // j falls with every step, so the walk ends even on a bad parent.
        for (int32_t j = i; j >= 0 && j < m_iNumBones;) {
            QvSkelSystem::BuildBoneMatrix(local, m_pBones[j].m_vPos, m_pBones[j].m_qRot);
            QvMat4Inverse(inverse, local);
            QvMat4Multiply(m, inverse, m);
            const int32_t parent = m_pBones[j].m_iParent;
            j = parent < j ? parent : -1;
        }
        m_pBones[i].m_InvBindMatrix = m;
    }
}

void QvSkelType::CalcRadius() {
    m_fRadius = 0.0f;
    for (int32_t i = 0; i < m_iNumBones; ++i) {
        QvVec3 p;
        // The origin sent through the bind matrix is the bone's own position in model space.
        QvVec3TransformPoint(p, {0.0f, 0.0f, 0.0f}, m_pBones[i].m_BindMatrix);
        const float r = QvVec3Length(p);
        if (r > m_fRadius) m_fRadius = r;
    }
}

// Covers bone positions only, not any geometry around them. Without bones the box stays inverted,
// with the minimum above the maximum.
void QvSkelType::CalcBoundingBox() {
    m_vBoxMin = {1e38f, 1e38f, 1e38f};
    m_vBoxMax = {-1e38f, -1e38f, -1e38f};
    for (int32_t i = 0; i < m_iNumBones; ++i) {
        QvVec3 p;
        QvVec3TransformPoint(p, {0.0f, 0.0f, 0.0f}, m_pBones[i].m_BindMatrix);
        QvVec3MinimizeInPlace(m_vBoxMin, p);
        QvVec3MaximizeInPlace(m_vBoxMax, p);
    }
}

void QvSkelInst::BuildBoneMatrices(int32_t bones) const {
    // Cleared before the early return, so nothing stays owed even when there are no bones to
    // build.
    m_iOwedBoneMatrices = 0;
    if (!m_pType || !m_pBones) return;
    // A smaller count builds just the leading bones, and the rest keep their previous matrices.
    // Since parents come first, the leading part never needs a matrix beyond it.
    if (bones > m_pType->m_iNumBones) bones = m_pType->m_iNumBones;
    for (int32_t b = 0; b < bones; ++b) {
        QvSkelInstBone& ib = m_pBones[b];
        const int32_t parent = m_pType->m_pBones[b].m_iParent;
        if (parent >= 0 && parent < b)
            QvSkelSystem::BuildChildBoneMatrix(ib.m_BoneMatrix, ib.m_vPos, ib.m_qRot, m_pBones[parent].m_BoneMatrix);
        else
            QvSkelSystem::BuildBoneMatrix(ib.m_BoneMatrix, ib.m_vPos, ib.m_qRot);
    }
}

// The same walk on arrays supplied by the caller, leaving the Inst's bones untouched. The arrays
// pos, rot and out each need an entry for every bone built, and out also serves as the source of
// parent matrices.
void QvSkelInst::BuildPoseMatrices(const QvSkelType& type, int32_t bones, const QvVec3* pos, const QvQuat* rot,
                                   QvMat4* out) {
    if (bones > type.m_iNumBones) bones = type.m_iNumBones;
    for (int32_t b = 0; b < bones; ++b) {
        const int32_t parent = type.m_pBones[b].m_iParent;
        if (parent >= 0 && parent < b)
            QvSkelSystem::BuildChildBoneMatrix(out[b], pos[b], rot[b], out[parent]);
        else
            QvSkelSystem::BuildBoneMatrix(out[b], pos[b], rot[b]);
    }
}

// An Inst without a Type or without bones is a success with no array, a case BuildBoneMatrices
// accepts. False means that the allocation failed.
bool QvSkelInst::Init() {
    QvMat4Identity(m_WorldMatrix);
    const int32_t n = m_pType ? m_pType->m_iNumBones : 0;
    if (n <= 0) return true;
    m_pBones = new (std::nothrow) QvSkelInstBone[(size_t)n]();
    return m_pBones != nullptr;
}

// The world matrix is all that is read here; bone poses are not part of the file data.
bool QvSkelInst::Load() {
    return QvSkel.LoadInstFile(*this, [this] { return QvAssetData.ReadMat4(m_WorldMatrix); });
}

bool QvSkelInst::Save() const {
    return QvSkel.SaveInstFile(*this, [this] {
        bool ok = QvAssetData.WriteMat4(m_WorldMatrix, 7, 4, 12, 4);
        // The newline is written even if the matrix failed, and the failure is still returned.
        return QvAssetData.WriteNewLine() && ok;
    });
}

// Hands the shared reference reader a loader for this kind, so that a name met in a file goes
// through QvSkel.LoadType.
bool QvAssetDataSystem::ReadSkelType(QvSkelType*& slot) {
    return ReadTypeReference("ReadSkelType", slot,
                             [](QvSkelType*& out, const char* name) { return QvSkel.LoadType(out, name); });
}

bool QvAssetDataSystem::WriteSkelType(const QvSkelType* type) { return WriteTypeReference("WriteSkelType", type); }
