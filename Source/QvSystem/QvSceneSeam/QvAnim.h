#pragma once
// Skeletal animation kind: a Type is a clip of key frames for every bone of one
// skeleton Type; an Inst plays one Type on one skeleton Inst and holds the
// model's world position, its last root motion, rotation and scale.
//
// The pose steps an owner calls after it has advanced the frame are here
// (root height, bones, bone matrices, world matrix). Types are filled in code
// (AllocateKeys and Key), LoadType finds them by name; the clip files, the
// auxiliary keys and Advance arrive with the full kind.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvSceneSeam/QvSeamList.h"

struct QvSkelType;
struct QvSkelInst;
struct QvAnimInst;

struct QvAnimBoneKey {
    QvVec3 m_vPos; // local, relative to the parent bone
    QvQuat m_qRot;
};

struct QvAnimType {
    char m_szName[c_iQvSeamNameSize] = {};
    bool m_bLoaded = false;
    int32_t m_iRefs = 1;
    float m_fFrameRate = 0.0f;
    float m_fFrameStep = 0.0f; // key frames per game frame
    int32_t m_iNumFrames = 0;  // F, keys per bone
    int32_t m_iNumBones = 0;
    QvAnimBoneKey* m_pBoneKeys = nullptr; // bone-major: bone b, frame k at b * F + k
    bool m_bMirrored = false;
    bool m_bLooping = true;
    bool m_bInterruptible = true;
    QvSkelType* m_pSkelType = nullptr; // holds one reference
    int32_t m_iInsts = 0;
    QvAnimType* m_pNext = nullptr;

    // Zeroed keys (identity rotations) for that many bones and frames; the
    // frame step follows from the configured frames per second. Clips of fewer
    // than two frames are refused. Marks the Type loaded.
    bool AllocateKeys(int32_t numBones, int32_t numFrames, float frameRate);
    QvAnimBoneKey& Key(int32_t bone, int32_t frame) { return m_pBoneKeys[bone * m_iNumFrames + frame]; }

    void SetSkelType(QvSkelType* skelType);
    // Runs UpdateBones once, so the skeleton Inst holds frame 0's pose.
    bool CreateInst(QvAnimInst*& out, const char* name, QvSkelInst* skelInst);
    bool Release();
};

struct QvAnimInst {
    char m_szName[c_iQvSeamNameSize] = {};
    bool m_bLoaded = false;
    QvAnimType* m_pType = nullptr;
    QvAnimType* m_pNextType = nullptr;
    float m_fSpeed = 1.0f;
    float m_fFrame = 0.0f;
    QvVec3 m_vPos = {0.0f, 0.0f, 0.0f}; // world position; z is the root height
    QvVec3 m_vVel = {0.0f, 0.0f, 0.0f}; // root motion of the last step
    QvQuat m_qRot = {0.0f, 0.0f, 0.0f, 1.0f};
    QvVec3 m_vScale = {1.0f, 1.0f, 1.0f};
    int32_t m_iBlendFrames = 0;
    int32_t m_iBlendFramesLeft = 0;
    QvSkelInst* m_pSkelInst = nullptr; // not owned
    QvAnimInst* m_pNext = nullptr;

    // Moves the Insts count; frame and blend are left alone.
    void SetAnimType(QvAnimType* type);
    void UpdateRootHeight();
    void UpdateBones();
    void UpdateBoneMatrices();
    void UpdateSkelMatrix();
    bool Release();
};

struct QvAnimSystem {
    QvSeamList<QvAnimType> m_Types;
    QvSeamList<QvAnimInst> m_Insts;

    // The Type of that name with Refs + 1; false when it is missing, not loaded
    // or made for another skeleton Type (the reference stays counted).
    bool LoadType(QvAnimType*& out, const char* name, QvSkelType* skelType);
    bool CreateType(QvAnimType*& out, const char* name, QvSkelType* skelType);
};

extern QvAnimSystem QvAnim;
