/*
 * Creates skeleton Types and the Insts posed from them, and keeps both in lists that own their
 * lifetime. A Type counts references and Insts separately: LoadType raises the first, CreateInst
 * the second, and the Type can't be freed while Insts remain. Records join their list only once
 * their bone arrays exist, so a lookup never meets a half-built one.
 */
#include "QvSystem/QvSceneSeam/QvSkel.h"

#include <new>

#include "QvSystem/QvDebug/QvDebug.h"

QvSkelSystem QvSkel;

bool QvSkelSystem::LoadType(QvSkelType*& out, const char* name) {
    out = m_Types.Find(name);
    if (!out) {
        QvDebug.Message("[QvSkel] (Type Load) Type \"%s\" load failed!", name);
        return false;
    }
    // Counted before the loaded flag is answered, so a false return with out set still holds a
    // reference.
    ++out->m_iRefs;
    return out->m_bLoaded;
}

bool QvSkelSystem::CreateType(QvSkelType*& out, const char* name, int32_t numBones) {
    out = nullptr;
    QvSkelType* t = new (std::nothrow) QvSkelType();
    if (t && numBones > 0) {
        t->m_pBones = new (std::nothrow) QvSkelBone[numBones]();
        if (!t->m_pBones) {
            delete t;
            t = nullptr;
        }
    }
    if (!t) {
        QvDebug.Message("[QvSkel] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    QvSeamCopyName(t->m_szName, name);
    t->m_iNumBones = numBones > 0 ? numBones : 0;
    // The bones start zeroed, which would make bone 0 everyone's parent and leave quaternions that
    // are no rotation.
    for (int32_t i = 0; i < t->m_iNumBones; ++i) {
        t->m_pBones[i].m_iParent = -1;
        t->m_pBones[i].m_iMirrorBone = i;
        QvQuatIdentity(t->m_pBones[i].m_qRot);
    }
    m_Types.Append(t);
    out = t;
    return true;
}

bool QvSkelType::CreateInst(QvSkelInst*& out, const char* name) {
    out = nullptr;
    QvSkelInst* inst = new (std::nothrow) QvSkelInst();
    if (!inst) {
        QvDebug.Message("[QvSkel] (Type CreateInst) Inst \"%s\" (of Type \"%s\") creation failed!", name, m_szName);
        return false;
    }
    if (m_iNumBones > 0) {
        // Sized from the Type's bone count at this moment, so the Type's bones must not be resized
        // while Insts exist.
        inst->m_pBones = new (std::nothrow) QvSkelInstBone[m_iNumBones]();
        if (!inst->m_pBones) {
            delete inst;
            return false;
        }
    }
    QvSeamCopyName(inst->m_szName, name);
    inst->m_pType = this;
    QvMat4Identity(inst->m_WorldMatrix);
    QvSkel.m_Insts.Append(inst);
    ++m_iInsts;
    out = inst;
    return true;
}

bool QvSkelType::Release() {
    // Checked before the decrement, so a refusal leaves the reference count unchanged and the Type
    // usable.
    if (m_iRefs <= 1 && m_iInsts > 0) {
        QvDebug.Message("[QvSkel] (Type Release) Type \"%s\" still has %d instances! - Release failed!", m_szName,
                        m_iInsts);
        return false;
    }
    if (--m_iRefs > 0) return true;
    if (!QvSkel.m_Types.Unlink(this)) {
        QvDebug.Message("[QvSkel] (Type Release) Release failed (with address 0x%08llX)!",
                        (unsigned long long)(uintptr_t)this);
        return false;
    }
    delete[] m_pBones;
    delete this;
    return true;
}

bool QvSkelInst::Release() {
    if (!QvSkel.m_Insts.Unlink(this)) {
        QvDebug.Message("[QvSkel] (Inst Release) Release failed (with address 0x%08llX)!",
                        (unsigned long long)(uintptr_t)this);
        return false;
    }
    // Gives back the count taken in CreateInst, which is what lets the Type's last Release go
    // through.
    if (m_pType) --m_pType->m_iInsts;
    delete[] m_pBones;
    delete this;
    return true;
}

void QvSkelSystem::BuildBoneMatrix(QvMat4& out, const QvVec3& p, const QvQuat& q) {
    QvMat4 r;
    QvMat4RotationQuat(r, q);
    // The transpose fills the whole matrix, so the translation has to be written after it. A
    // position of (1, 2, 3) gives the last row 1, 2, 3, 1.
    QvMat4Transpose(out, r);
    out.m[3][0] = p.x;
    out.m[3][1] = p.y;
    out.m[3][2] = p.z;
    out.m[3][3] = 1.0f;
}
