#pragma once
// Skeletons. A Type is a named bone hierarchy in its bind pose, parents
// before children, read from Skel/<name>.skl; at load it derives every bone's
// bind world matrix and its inverse, and the skeleton's radius and box. An
// Inst is one posed copy: per bone the previous and current local position
// and rotation and the current bone matrix, and one world matrix. Animation
// Insts write the Inst's bones every frame; skinned meshes and collision
// meshes read the bind matrices.
//
// Row-vector matrices (p maps to p * M); quaternions x, y, z, w. Main thread
// only.
#include <cstddef>
#include <cstdint>
#include <xmmintrin.h>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvSkelSystem;
extern QvSkelSystem QvSkel;

struct QvSkelInst;
struct QvLineType;

struct QvSkelBone {
    char m_szName[c_iQvNameSize];
    int32_t m_iParent; // -1 for a root; always below the bone's own index
    int32_t m_iMirrorBone; // the bone a mirrored clip poses in its place; its own index after load
    QvVec3 m_vPos; // bind-pose local position (relative to the parent)
    QvQuat m_qRot; // bind-pose local rotation
    QvMat4 m_BindMatrix; // bind world matrix (model space)
    QvMat4 m_InvBindMatrix;
};

struct QvSkelType : QvTypeRecord<QvSkelType, QvSkelInst, QvSkelSystem, QvSkel> {
    int32_t m_iNumBones = 0;
    QvSkelBone* m_pBones = nullptr; // owned
    float m_fRadius = 0.0f; // largest distance of a bind position from the origin
    QvVec3 m_vBoxMin = {0.0f, 0.0f, 0.0f};
    QvVec3 m_vBoxMax = {0.0f, 0.0f, 0.0f};

    QvSkelType() = default;
    QvSkelType(const QvSkelType&) = delete;
    QvSkelType& operator=(const QvSkelType&) = delete;
    ~QvSkelType() { delete[] m_pBones; }

    // Bones for CreateType with a count: roots (parent -1) at the origin with
    // identity rotations and bind matrices, each its own mirror bone.
    bool Allocate(int32_t numBones);
    bool Load();
    bool Save() const;

    // The steps Load runs after reading the bones, in this order; code-made
    // skeletons call them once their bones are set.
    void CalcBindMatrices();
    void CalcInverseBindMatrices();
    void CalcRadius();
    void CalcBoundingBox();

    QvSkelBone* GetBone(int32_t i) { return (i >= 0 && i < m_iNumBones) ? &m_pBones[i] : nullptr; }
    QvMat4* GetBoneBindMatrix(int32_t i) { return (i >= 0 && i < m_iNumBones) ? &m_pBones[i].m_BindMatrix : nullptr; }
    QvMat4* GetBoneInverseBindMatrix(int32_t i) {
        return (i >= 0 && i < m_iNumBones) ? &m_pBones[i].m_InvBindMatrix : nullptr;
    }

    // Debugging aid: four short lines from each parent's bind position to its
    // child, drawn through the viewer's line Type with the given matrix.
    // Nothing without QvSkel.InitSystem's line Type.
    void RenderViewer(const QvMat4& matrix) const;
};

struct QvSkelInstBone {
    QvVec3 m_vPrevPos;
    QvQuat m_qPrevRot;
    QvVec3 m_vPos;
    QvQuat m_qRot;
    QvMat4 m_BoneMatrix; // model space
};

struct QvSkelInst : QvInstRecord<QvSkelInst, QvSkelType, QvSkelSystem, QvSkel> {
    QvSkelInstBone* m_pBones = nullptr; // the Type's bone count, zeroed at creation; owned
    QvMat4 m_WorldMatrix;
    // The first this many bone matrices are owed: built from the bones'
    // positions and rotations at their first read (a restored pose is mostly
    // posed anew before anything reads it).
    mutable int32_t m_iOwedBoneMatrices = 0;

    // Bone b's matrix of the current pose; reads go through here.
    const QvMat4& BoneMatrix(int32_t b) const {
        if (m_iOwedBoneMatrices > 0) BuildBoneMatrices(m_iOwedBoneMatrices);
        return m_pBones[b].m_BoneMatrix;
    }
    // The first `bones` matrices, parents first, from the bones' positions
    // and rotations; nothing is owed afterwards. Bad parents are taken as roots.
    void BuildBoneMatrices(int32_t bones) const;
    // BuildBoneMatrices' matrices of the first `bones` bones of a Type, from
    // a copy of their positions and rotations, into out: the same bits.
    static void BuildPoseMatrices(const QvSkelType& type, int32_t bones, const QvVec3* pos, const QvQuat* rot,
                                  QvMat4* out);
    // Builds what is owed now, before the pose it is owed for changes.
    void SettleBoneMatrices() const {
        if (m_iOwedBoneMatrices > 0) BuildBoneMatrices(m_iOwedBoneMatrices);
    }

    QvSkelInst() { QvMat4Identity(m_WorldMatrix); }
    QvSkelInst(const QvSkelInst&) = delete;
    QvSkelInst& operator=(const QvSkelInst&) = delete;
    ~QvSkelInst() { delete[] m_pBones; }

    bool Init();
    bool Load();
    bool Save() const;
};

struct QvSkelSystem : QvKindSystem<QvSkelSystem, QvSkelType, QvSkelInst> {
    static constexpr const char* c_szKind = "QvSkel";
    static constexpr auto c_pTypeDir = &QvConfigSystem::SkelTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::SkelTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::SkelInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::SkelInstExt;
    static constexpr bool c_bLoadWaitsForInsts = true;

    QvLineType* m_pViewerLines = nullptr; // null unless the viewer is set up

    // The viewer's line Type of 4 * MaxViewerSkelBones lines (none when that
    // is not positive); ExitSystem releases it.
    bool InitSystem();
    void ExitSystem();

    // The rotation matrix of q transposed (it turns by the conjugate of q on
    // row vectors, as the asset data is authored), translation row p.
    static void BuildBoneMatrix(QvMat4& out, const QvVec3& p, const QvQuat& q) {
        __m128 r0, r1, r2, r3;
        BoneRows(r0, r1, r2, r3, p, q);
        _mm_storeu_ps(out.m[0], r0);
        _mm_storeu_ps(out.m[1], r1);
        _mm_storeu_ps(out.m[2], r2);
        _mm_storeu_ps(out.m[3], r3);
    }
    // BuildBoneMatrix's matrix times the parent's, with the products and sums
    // of QvMat4Multiply in its order, four columns at once: the local matrix
    // never passes through memory. out may be parent.
    static void BuildChildBoneMatrix(QvMat4& out, const QvVec3& p, const QvQuat& q, const QvMat4& parent) {
        __m128 r0, r1, r2, r3;
        BoneRows(r0, r1, r2, r3, p, q);
        const __m128 b0 = _mm_loadu_ps(parent.m[0]), b1 = _mm_loadu_ps(parent.m[1]);
        const __m128 b2 = _mm_loadu_ps(parent.m[2]), b3 = _mm_loadu_ps(parent.m[3]);
        const auto row = [&](__m128 a) {
            const __m128 s01 =
                _mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(a, a, 0x00), b0), _mm_mul_ps(_mm_shuffle_ps(a, a, 0x55), b1));
            const __m128 s012 = _mm_add_ps(s01, _mm_mul_ps(_mm_shuffle_ps(a, a, 0xAA), b2));
            return _mm_add_ps(s012, _mm_mul_ps(_mm_shuffle_ps(a, a, 0xFF), b3));
        };
        r0 = row(r0);
        r1 = row(r1);
        r2 = row(r2);
        r3 = row(r3);
        _mm_storeu_ps(out.m[0], r0);
        _mm_storeu_ps(out.m[1], r1);
        _mm_storeu_ps(out.m[2], r2);
        _mm_storeu_ps(out.m[3], r3);
    }

private:
    // The elements of QvMat4RotationQuat, each row of the bone matrix one
    // register.
    static void BoneRows(__m128& r0, __m128& r1, __m128& r2, __m128& r3, const QvVec3& p, const QvQuat& q) {
        float r[3][3];
        QvQuatRotationElements(r, q);
        r0 = _mm_setr_ps(r[0][0], r[1][0], r[2][0], 0.0f);
        r1 = _mm_setr_ps(r[0][1], r[1][1], r[2][1], 0.0f);
        r2 = _mm_setr_ps(r[0][2], r[1][2], r[2][2], 0.0f);
        r3 = _mm_setr_ps(p.x, p.y, p.z, 1.0f);
    }
};

// LoadType of the kinds whose Types are made for one skeleton Type (clips,
// skinned meshes): the Type of that name (case ignored) with Refs + 1, or a
// new one created for the skeleton Type and loaded. A Type found for another
// skeleton Type answers false, the reference staying counted.
template <class TSystem, class TType>
bool QvLoadTypeForSkel(TSystem& system, TType*& out, const char* name, QvSkelType* skelType) {
    if (TType* found = system.FindType(name)) {
        ++found->m_iRefs;
        out = found;
        if (found->m_pSkelType != skelType) {
            QvDebug.Message("[%s] (LoadType) Type \"%s\" has differing request for skeleton type! (Existing "
                            "SkelType = \"%s\" Requested SkelType = \"%s\")",
                            TSystem::Kind(), name, found->m_pSkelType ? found->m_pSkelType->m_szName : "",
                            skelType ? skelType->m_szName : "");
            return false;
        }
        return found->m_bLoaded;
    }
    if (!system.CreateType(out, name, skelType)) return false;
    return out->Load();
}

// True when `count` records of at least the given bytes each (in the binary or
// the text form, as the read file is) can still be in the open read file: a
// count read from a file sizes an allocation only when the file could hold it.
bool QvReadFileCanHold(int64_t count, size_t binaryBytes, size_t textBytes);
