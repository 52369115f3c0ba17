/*
 * Creates, finds and frees animation clips and their playing instances, and turns an instance's
 * current frame into a skeleton pose. UpdateRootHeight and UpdateBones sample the two keys around
 * the frame, UpdateBoneMatrices chains the sampled local poses down the skeleton, and
 * UpdateSkelMatrix places the model in the world. Bones must be sampled before their matrices are
 * built. UpdateBones also counts the blend down, so UpdateRootHeight goes before it to use the
 * same blend weight. Types are counted twice over, by references and by living instances.
 */
#include "QvSystem/QvSceneSeam/QvAnim.h"

#include <new>

#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvDebug/QvDebug.h"
#include "QvSystem/QvSceneSeam/QvSkel.h"

QvAnimSystem QvAnim;

bool QvAnimSystem::LoadType(QvAnimType*& out, const char* name, QvSkelType* skelType) {
    out = m_Types.Find(name);
    if (!out) {
        QvDebug.Message("[QvAnim] (Type Load) Type \"%s\" load failed!", name);
        return false;
    }
    // Counted before the checks below, so a false result with a non-null out still leaves the
    // caller one reference to release.
    ++out->m_iRefs;
    if (out->m_pSkelType != skelType) {
        QvDebug.Message(
            "[QvAnim] (LoadType) Type \"%s\" has differing request for skeleton type! (Existing SkelType = \"%s\" "
            "Requested SkelType = \"%s\")",
            name, out->m_pSkelType ? out->m_pSkelType->m_szName : "", skelType ? skelType->m_szName : "");
        return false;
    }
    return out->m_bLoaded;
}

bool QvAnimSystem::CreateType(QvAnimType*& out, const char* name, QvSkelType* skelType) {
    out = new (std::nothrow) QvAnimType();
    if (!out) {
        QvDebug.Message("[QvAnim] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    QvSeamCopyName(out->m_szName, name);
    // Goes through SetSkelType so that the new Type takes its own reference on the skeleton Type.
    // The creator holds the Type's initial reference.
    out->SetSkelType(skelType);
    m_Types.Append(out);
    return true;
}

bool QvAnimType::AllocateKeys(int32_t numBones, int32_t numFrames, float frameRate) {
    if (numBones < 1 || numFrames < 2) return false;
    // The new array is obtained before the old one is freed, so a refused or failed call leaves
    // the existing clip usable.
    QvAnimBoneKey* keys = new (std::nothrow) QvAnimBoneKey[(size_t)numBones * (size_t)numFrames]();
    if (!keys) return false;
    delete[] m_pBoneKeys;
    m_pBoneKeys = keys;
    m_iNumBones = numBones;
    m_iNumFrames = numFrames;
    // The array starts out zeroed, and an all-zero quaternion is not a rotation, so each key gets
    // the identity.
    for (int32_t i = 0; i < numBones * numFrames; ++i) QvQuatIdentity(m_pBoneKeys[i].m_qRot);
    m_fFrameRate = frameRate;
    int32_t fps = QvConfig.DesiredFPS > 0 ? QvConfig.DesiredFPS : 50;
    // A clip of 25 keys per second in a game at 50 frames per second steps 0.5 keys per game
    // frame. The step is worked out only here, so a later change of DesiredFPS does not reach
    // clips already allocated.
    m_fFrameStep = frameRate / (float)fps;
    m_bLoaded = true;
    return true;
}

void QvAnimType::SetSkelType(QvSkelType* skelType) {
    if (m_pSkelType == skelType) return;
    if (m_pSkelType) m_pSkelType->Release();
    m_pSkelType = skelType;
    if (m_pSkelType) ++m_pSkelType->m_iRefs;
}

bool QvAnimType::CreateInst(QvAnimInst*& out, const char* name, QvSkelInst* skelInst) {
    out = new (std::nothrow) QvAnimInst();
    if (!out) {
        QvDebug.Message("[QvAnim] (Type CreateInst) Inst \"%s\" (of Type \"%s\") creation failed!", name, m_szName);
        return false;
    }
    QvSeamCopyName(out->m_szName, name);
    out->m_pType = this;
    out->m_pSkelInst = skelInst;
    // The new Inst has no blend frames left, so the pose is written outright instead of being
    // mixed with what the skeleton Inst held. A Type without keys leaves the skeleton untouched.
    out->UpdateBones();
    QvAnim.m_Insts.Append(out);
    ++m_iInsts;
    return true;
}

bool QvAnimType::Release() {
    // The last reference cannot go while instances still point at this Type. Earlier references
    // can be dropped even with instances alive.
    if (m_iRefs <= 1 && m_iInsts > 0) {
        QvDebug.Message("[QvAnim] (Type Release) Type \"%s\" still has %d instances! - Release failed!", m_szName,
                        m_iInsts);
        return false;
    }
    if (--m_iRefs > 0) return true;
    if (!QvAnim.m_Types.Unlink(this)) {
        QvDebug.Message("[QvAnim] (Type Release) Release failed (with address 0x%08llX)!",
                        (unsigned long long)(uintptr_t)this);
        return false;
    }
    delete[] m_pBoneKeys;
    if (m_pSkelType) m_pSkelType->Release();
    delete this;
    return true;
}

void QvAnimInst::SetAnimType(QvAnimType* type) {
    if (m_pType == type) return;
    // Keeps both instance counts true, since Type Release relies on them to refuse deletion. The
    // reference counts are not touched.
    if (m_pType) --m_pType->m_iInsts;
    m_pType = type;
    if (m_pType) ++m_pType->m_iInsts;
}

bool QvAnimInst::Release() {
    if (!QvAnim.m_Insts.Unlink(this)) {
        QvDebug.Message("[QvAnim] (Inst Release) Release failed (with address 0x%08llX)!",
                        (unsigned long long)(uintptr_t)this);
        return false;
    }
    if (m_pType) --m_pType->m_iInsts;
    delete this;
    return true;
}

namespace {

// The key pair a frame lies between: keys i and i + 1 with the fraction a.
// Frames outside the clip are held to its first and last interval so that no
// key outside the array is read.
bool KeyInterval(const QvAnimType* t, float frame, int32_t& i, float& a) {
    if (!t || !t->m_pBoneKeys || t->m_iNumFrames < 2) return false;
    i = (int32_t)frame;
    if (!(frame >= 0.0f)) i = 0; // also NaN
    // Key i + 1 is read too, so the last usable i is two below the count. With 10 keys, frame 8.25
    // gives i = 8 and a = 0.25, and frame 9 gives i = 8 and a = 1, which is exactly the last key.
    if (i > t->m_iNumFrames - 2) i = t->m_iNumFrames - 2;
    a = frame - (float)i;
    return true;
}

} // namespace

void QvAnimInst::UpdateRootHeight() {
    int32_t i;
    float a;
    if (!KeyInterval(m_pType, m_fFrame, i, a)) return;
    float z0 = m_pType->Key(0, i).m_vPos.z;
    float z1 = m_pType->Key(0, i + 1).m_vPos.z;
    float h = z0 + (z1 - z0) * a;
    // Bone 0's key height is in model units, so it takes the Inst's z scale before it becomes a
    // world height.
    float v = h * m_vScale.z;
    if (m_iBlendFramesLeft < 1)
        m_vPos.z = v;
    else
        m_vPos.z = (m_vPos.z - v) * ((float)m_iBlendFramesLeft / (float)m_iBlendFrames) + v;
}

void QvAnimInst::UpdateBones() {
    int32_t i;
    float a;
    if (!KeyInterval(m_pType, m_fFrame, i, a) || !m_pSkelInst || !m_pSkelInst->m_pType) return;
    const QvAnimType* t = m_pType;
    QvSkelType* st = m_pSkelInst->m_pType;
    // The clip and the skeleton may differ in bone count; only the bones both have are sampled.
    int32_t bones = t->m_iNumBones < st->m_iNumBones ? t->m_iNumBones : st->m_iNumBones;
    bool blending = m_iBlendFramesLeft > 0;
    float bt = blending ? (float)m_iBlendFramesLeft / (float)m_iBlendFrames : 0.0f;
    for (int32_t b = 0; b < bones; ++b) {
        const QvAnimBoneKey& k0 = t->m_pBoneKeys[b * t->m_iNumFrames + i];
        const QvAnimBoneKey& k1 = t->m_pBoneKeys[b * t->m_iNumFrames + i + 1];
        QvQuat r;
        QvQuatSlerp(r, k0.m_qRot, k1.m_qRot, a);
        QvVec3 p = {0.0f, 0.0f, 0.0f};
        // The root keeps a zero local position because its height goes into the Inst's world
        // position through UpdateRootHeight; using it here as well would lift the model twice.
        if (b > 0) QvVec3Lerp(p, k0.m_vPos, k1.m_vPos, a);
        int32_t d = b;
        if (t->m_bMirrored) {
            if (b == 0) {
                // The z mirror used for the other bones, combined with a half turn about y. An
                // identity root {0, 0, 0, 1} becomes {0, -1, 0, 0}, which is that half turn alone.
                r = {r.z, -r.w, r.x, -r.y};
            } else {
                p.z = -p.z;
                // Mirroring across the z = 0 plane flips the position's z and, for the rotation,
                // the x and y parts of the quaternion.
                r = {-r.x, -r.y, r.z, r.w};
            }
            // The mirrored pose belongs to the opposite bone, such as left for right. A bone with
            // no valid partner keeps its own pose.
            d = st->m_pBones[b].m_iMirrorBone;
            if (d < 0 || d >= st->m_iNumBones) d = b;
        }
        QvSkelInstBone& ib = m_pSkelInst->m_pBones[d];
        // The previous pose is saved before the overwrite, because the blend below starts from it.
        ib.m_vPrevPos = ib.m_vPos;
        ib.m_qPrevRot = ib.m_qRot;
        if (blending) {
            ib.m_vPos = p + (ib.m_vPrevPos - p) * bt;
            QvQuatSlerp(ib.m_qRot, r, ib.m_qPrevRot, bt);
        } else {
            ib.m_vPos = p;
            ib.m_qRot = r;
        }
    }
    if (m_iBlendFramesLeft > 0) --m_iBlendFramesLeft;
}

void QvAnimInst::UpdateBoneMatrices() {
    if (!m_pType || !m_pSkelInst || !m_pSkelInst->m_pType) return;
    QvSkelType* st = m_pSkelInst->m_pType;
    int32_t bones = m_pType->m_iNumBones < st->m_iNumBones ? m_pType->m_iNumBones : st->m_iNumBones;
    for (int32_t b = 0; b < bones; ++b) {
        QvSkelInstBone& ib = m_pSkelInst->m_pBones[b];
        QvSkelSystem::BuildBoneMatrix(ib.m_BoneMatrix, ib.m_vPos, ib.m_qRot);
        int32_t parent = st->m_pBones[b].m_iParent;
        // Bones are built in index order, so only a parent with a lower index already has its
        // finished matrix. A bone without such a parent keeps its local matrix.
        if (parent >= 0 && parent < b)
            QvMat4Multiply(ib.m_BoneMatrix, ib.m_BoneMatrix, m_pSkelInst->m_pBones[parent].m_BoneMatrix);
    }
}

void QvAnimInst::UpdateSkelMatrix() {
    if (!m_pSkelInst) return;
    QvMat4 r, s;
    QvMat4RotationQuat(r, m_qRot);
    QvMat4Scaling(s, m_vScale.x, m_vScale.y, m_vScale.z);
    QvMat4Multiply(m_pSkelInst->m_WorldMatrix, r, s);
    // The translation is written after the product, so the scale does not move the model's
    // position.
    m_pSkelInst->m_WorldMatrix.m[3][0] = m_vPos.x;
    m_pSkelInst->m_WorldMatrix.m[3][1] = m_vPos.y;
    m_pSkelInst->m_WorldMatrix.m[3][2] = m_vPos.z;
}
