#pragma once
// Named bone hierarchies for 2D characters: each bone has a parent (before
// it in the array; none for a root), a position and a rotation, and on load
// its bind matrix and the inverse. The positions stay out of the matrices.
// An optional viewer draws the bones as line diamonds through the line Type
// "QvSkel2DViewer Lines" of 4 * MaxViewerSkel2DBones lines (none while that
// engine setting is 0, its default).
//
// Type files "Skel2D/<name>.skl2": bone count, then per bone name, parent
// index, position and rotation. Inst files ".skl2i": the transform.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvSkel2DSystem;
extern QvSkel2DSystem QvSkel2D;

struct QvSkel2DInst;
struct QvLine2DType;

struct QvSkel2DBone {
    char m_szName[c_iQvNameSize];
    int32_t m_iParent; // negative for a root
    int32_t m_iIndex;
    QvVec2 m_vPos;
    QvQuat m_qRot;
    QvMat4 m_BindMatrix;
    QvMat4 m_InvBindMatrix;
};
static_assert(sizeof(QvSkel2DBone) == 416);

// What an Inst keeps per bone; the kind itself neither reads nor writes it.
struct QvSkel2DBoneState {
    uint8_t m_aBytes[112];
};
static_assert(sizeof(QvSkel2DBoneState) == 112);

struct QvSkel2DType : QvTypeRecord<QvSkel2DType, QvSkel2DInst, QvSkel2DSystem, QvSkel2D> {
    int32_t m_iNumBones = 0;
    QvSkel2DBone* m_pBones = nullptr;

    QvSkel2DType() = default;
    QvSkel2DType(const QvSkel2DType&) = delete;
    QvSkel2DType& operator=(const QvSkel2DType&) = delete;
    ~QvSkel2DType();

    // Zeroed bones, each its own index, in place of the old ones.
    bool Allocate(int32_t count);
    // A bone whose parent is not below its own index fails the load.
    bool Load();
    bool Save() const;

    // Bind: the transposed rotation of each bone times its parent's bind;
    // the inverse walks up through the parents. Bones in array order.
    void CalcBindMatrices();
    // The viewer's lines for these bones, drawn with the matrix while the
    // budget is positive.
    void Render(const QvMat4& matrix);
};

struct QvSkel2DInst : QvInstRecord<QvSkel2DInst, QvSkel2DType, QvSkel2DSystem, QvSkel2D> {
    QvSkel2DBoneState* m_pBoneStates = nullptr; // one per bone of the Type, zeroed
    QvMat4 m_Matrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    QvSkel2DInst() = default;
    QvSkel2DInst(const QvSkel2DInst&) = delete;
    QvSkel2DInst& operator=(const QvSkel2DInst&) = delete;
    ~QvSkel2DInst() { delete[] m_pBoneStates; }

    bool Init();
    bool Load();
    bool Save() const;
    // Moves to the Type; the bone states are made again for its bones.
    void SetType(QvSkel2DType* type);
};

struct QvSkel2DSystem : QvKindSystem<QvSkel2DSystem, QvSkel2DType, QvSkel2DInst> {
    static constexpr const char* c_szKind = "QvSkel2D";
    static constexpr auto c_pTypeDir = &QvConfigSystem::Skel2DTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::Skel2DTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::Skel2DInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::Skel2DInstExt;
    // The Insts' bone states are made for their Type's bone count.
    static constexpr bool c_bLoadWaitsForInsts = true;

    QvLine2DType* m_pViewerLines = nullptr; // null unless the viewer is set up

    // The viewer's line Type (none while MaxViewerSkel2DBones is not
    // positive); ExitSystem releases it.
    bool InitSystem();
    void ExitSystem();
};
