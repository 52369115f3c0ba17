#pragma once
// Skeletal animation. A Type is a clip of key frames for every bone of one
// skeleton Type (Anim/<name>.anm), with optional sound keys and auxiliary
// points (Anim/<name>.aux, loaded on request). An Inst plays one Type on one
// skeleton Inst: every game frame it advances its fractional frame, moves its
// position by the root bone's motion, hands over to the requested next Type
// with a blend-in, and poses the skeleton Inst.
//
// Calling order per game frame: set the rotation, Advance, UpdateRootHeight,
// UpdateBones, UpdateBoneMatrices, UpdateSkelMatrix; auxiliary points and
// passing tests are read after that. Advance and UpdateRootHeight read the
// blend counter that UpdateBones then counts down.
//
// Row-vector matrices, quaternions x, y, z, w. Main thread only.
#include <cstdint>
#include <memory>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvAnimSystem;
extern QvAnimSystem QvAnim;

struct QvAnimInst;
struct QvSkelType;
struct QvSkelInst;
struct QvSoundType;

struct QvAnimBoneKey {
    QvVec3 m_vPos; // local, relative to the parent bone
    QvQuat m_qRot;
};

struct QvAnimSoundKey {
    float m_fFrame;
    QvSoundType* m_pSoundType; // null for "NULL"
};

struct QvAnimAuxKey {
    float m_fFrame;
    QvVec3 m_vPoint; // model space
};

struct QvAnimType : QvTypeRecord<QvAnimType, QvAnimInst, QvAnimSystem, QvAnim> {
    float m_fFrameRate = 0.0f;
    float m_fFrameStep = 0.0f; // key frames per game frame
    int32_t m_iNumFrames = 0; // F, keys per bone; at least 2 once loaded
    int32_t m_iNumBones = 0;
    QvAnimBoneKey* m_pBoneKeys = nullptr; // bone-major: bone b, frame k at b * F + k; in m_BoneKeyStore
    bool m_bMirrored = false;
    bool m_bLooping = true;
    bool m_bInterruptible = true;
    // Where a user's table of clips last placed this Type (-1: none), a hint
    // its look-ups check against the table.
    int32_t m_iTableRow = -1;
    int32_t m_iNumSoundKeys = 0;
    QvAnimSoundKey* m_pSoundKeys = nullptr; // owned, with one reference per sound Type
    int32_t m_iNumAuxKeys = 0;
    QvAnimAuxKey* m_pAuxKeys = nullptr; // owned
    QvSkelType* m_pSkelType = nullptr; // holds one reference
    // The keys are shared by a clip and its clones: the last of them to let
    // go frees them, so each Type lives on its own and a clone keeps playing
    // when its source reads its file again.
    std::shared_ptr<QvAnimBoneKey[]> m_BoneKeyStore;
    // A clone's sound keys point to its source's sound Types without
    // references of their own.
    bool m_bSoundTypesBorrowed = false;

    QvAnimType() = default;
    QvAnimType(const QvAnimType&) = delete;
    QvAnimType& operator=(const QvAnimType&) = delete;
    // Releases the sound Types and the skeleton Type, frees the keys.
    ~QvAnimType();

    // Zeroed keys (identity rotations) for that many bones and frames, for
    // clips made in code; the frame step follows from the configured frames
    // per second. Fewer than one bone or two frames are refused. Marks the
    // Type loaded.
    bool AllocateKeys(int32_t numBones, int32_t numFrames, float frameRate);
    QvAnimBoneKey& Key(int32_t bone, int32_t frame) { return m_pBoneKeys[bone * m_iNumFrames + frame]; }
    const QvAnimBoneKey& Key(int32_t bone, int32_t frame) const { return m_pBoneKeys[bone * m_iNumFrames + frame]; }
    // The slerp ends of bone b between keys i and i + 1, prepared once and
    // kept with the two rotations they came from: a key changed in place
    // since is seen and prepared again.
    const QvQuatSlerpEnds& KeySlerpEnds(int32_t bone, int32_t frame) const;

    bool Load();
    bool Save() const;
    bool LoadAuxiliary();
    bool SaveAuxiliary() const;

    // A Type of that name for the skeleton Type that plays this Type's keys
    // (shared, not copied) with copies of its sound and auxiliary keys (the
    // sound Types without references of their own); this Type's Refs + 1.
    bool CreateClone(QvAnimType*& clone, const char* name, QvSkelType* skelType);
    // This Type's Refs - 1; empties the clone of what it borrowed, then
    // releases it.
    bool ReleaseClone(QvAnimType* clone);

    // The old skeleton Type loses its reference, the new one gains one.
    void SetSkelType(QvSkelType* skelType);
    // Runs UpdateBones once, so the skeleton Inst holds frame 0's pose.
    bool CreateInst(QvAnimInst*& out, const char* name, QvSkelInst* skelInst);

private:
    friend struct QvAnimInst;
    struct SKeySlerp;
    // KeySlerpEnds in two parts, for a caller that reads many: the table
    // sized once, then each entry checked against its two rotations and
    // prepared. Bone b's entry for key i lies at b * F + i, as its keys do.
    void SizeKeySlerps() const;
    static const QvQuatSlerpEnds& CheckedKeySlerpEnds(SKeySlerp& e, const QvQuat& a, const QvQuat& b);

    void FreeSoundKeys();
    void SetBoneKeys(std::shared_ptr<QvAnimBoneKey[]> keys, int32_t numBones, int32_t numFrames);

    // One cache line each.
    struct alignas(64) SKeySlerp {
        QvQuat a, b;
        QvQuatSlerpEnds ends;
        bool bReady;
    };
    mutable std::unique_ptr<SKeySlerp[]> m_pKeySlerps;
    mutable int32_t m_iNumKeySlerps = 0;
};

struct QvAnimInst : QvInstRecord<QvAnimInst, QvAnimType, QvAnimSystem, QvAnim> {
    QvAnimType* m_pNextType = nullptr; // the first Advance sets it to the Type
    float m_fSpeed = 1.0f;
    float m_fFrame = 0.0f;
    QvVec3 m_vPos = {0.0f, 0.0f, 0.0f}; // world position; z is the root height
    QvVec3 m_vVel = {0.0f, 0.0f, 0.0f}; // root delta: what the last Advance added to the position
    QvQuat m_qRot = {0.0f, 0.0f, 0.0f, 1.0f};
    QvVec3 m_vScale = {1.0f, 1.0f, 1.0f};
    int32_t m_iBlendFrames = 0; // length of a blend-in in UpdateBones calls
    int32_t m_iBlendFramesLeft = 0;
    QvSkelInst* m_pSkelInst = nullptr; // not owned

    bool Load();
    bool Save() const;

    // Moves the Insts count; frame and blend are left alone.
    void SetAnimType(QvAnimType* type) { SetType(type); }
    void Advance();
    void UpdateRootHeight();
    void UpdateBones();
    void UpdateBoneMatrices();
    // UpdateBoneMatrices left to the first read of a bone matrix.
    void OweBoneMatrices();
    void UpdateSkelMatrix();

    // Auxiliary point `index` by the skeleton Inst's world matrix; false (out
    // untouched) when the Type has no such point.
    bool GetAuxiliaryWorldPos(QvVec3& out, int32_t index) const;
    // True when key frame f falls within the step the next Advance makes.
    bool IsPassingFrame(float f) const;
    // Plays, at the position, every sound key whose frame is passing.
    void PlaySounds() const;

private:
    // The bones the Type and the skeleton have both; 0 without either.
    int32_t PosedBones() const;
};

struct QvAnimSystem : QvKindSystem<QvAnimSystem, QvAnimType, QvAnimInst> {
    static constexpr const char* c_szKind = "QvAnim";
    static constexpr auto c_pTypeDir = &QvConfigSystem::AnimTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::AnimTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::AnimInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::AnimInstExt;
    static constexpr bool c_bLoadWaitsForInsts = true;

    // The Type of that name (case ignored) with Refs + 1, or a new one loaded
    // for the skeleton Type. A Type found for another skeleton Type answers
    // false, the reference staying counted.
    bool LoadType(QvAnimType*& out, const char* name, QvSkelType* skelType);
    bool CreateType(QvAnimType*& out, const char* name, QvSkelType* skelType);
};
