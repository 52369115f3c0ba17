#pragma once
// Skeleton kind: a Type is a named bone hierarchy in its bind pose (parents
// before children), an Inst one posed copy with a bone matrix per bone and one
// world matrix. Animation Insts write the Inst's bones every frame.
//
// Only what the match needs so far: Types are made in code (CreateType and the
// bone records), LoadType finds them by name. Reading ".skl" files, the bind
// and inverse bind matrices and the bounds arrive with the full kind.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvSceneSeam/QvSeamList.h"

struct QvSkelInst;

struct QvSkelBone {
    char m_szName[c_iQvSeamNameSize];
    int32_t m_iParent;     // -1 for a root; always before the bone
    int32_t m_iMirrorBone; // the bone's own index unless set otherwise
    QvVec3 m_vPos;         // bind-pose local position
    QvQuat m_qRot;         // bind-pose local rotation
};

struct QvSkelType {
    char m_szName[c_iQvSeamNameSize] = {};
    bool m_bLoaded = false;
    int32_t m_iRefs = 1;
    int32_t m_iNumBones = 0;
    QvSkelBone* m_pBones = nullptr;
    int32_t m_iInsts = 0;
    QvSkelType* m_pNext = nullptr;

    bool CreateInst(QvSkelInst*& out, const char* name);
    // Refs - 1, freed at 0; refused while Insts remain.
    bool Release();
    QvSkelBone* GetBone(int32_t i) { return (i >= 0 && i < m_iNumBones) ? &m_pBones[i] : nullptr; }
};

struct QvSkelInstBone {
    QvVec3 m_vPrevPos;
    QvQuat m_qPrevRot;
    QvVec3 m_vPos;
    QvQuat m_qRot;
    QvMat4 m_BoneMatrix; // model space
};

struct QvSkelInst {
    char m_szName[c_iQvSeamNameSize] = {};
    bool m_bLoaded = false;
    QvSkelType* m_pType = nullptr;
    QvSkelInstBone* m_pBones = nullptr; // the Type's bone count, zeroed at creation
    QvMat4 m_WorldMatrix;
    QvSkelInst* m_pNext = nullptr;

    bool Release();
};

struct QvSkelSystem {
    QvSeamList<QvSkelType> m_Types;
    QvSeamList<QvSkelInst> m_Insts;

    // The Type of that name (ASCII case ignored) with Refs + 1; true when it is
    // loaded. Without such a Type: "[QvSkel] (Type Load) Type ... load failed!".
    bool LoadType(QvSkelType*& out, const char* name);
    // A Type with that many bones: identity rotations, parents -1, mirror bones
    // their own index.
    bool CreateType(QvSkelType*& out, const char* name, int32_t numBones);

    // The rotation matrix of q transposed, translation row p.
    static void BuildBoneMatrix(QvMat4& out, const QvVec3& p, const QvQuat& q);
};

extern QvSkelSystem QvSkel;
