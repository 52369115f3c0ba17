/*
 * Keeps the lists of model Types and their placed Insts and controls how long each lives. A Type
 * starts with one reference, LoadType adds one per successful lookup, and CreateInst raises a
 * separate Inst count that Inst Release lowers again. The last reference can only go once that
 * count is zero, so Insts have to be released before their Type.
 */
#include "QvSystem/QvSceneSeam/QvModel.h"

#include <cstdio>
#include <new>

#include "QvSystem/QvDebug/QvDebug.h"

QvModelSystem QvModel;

bool QvModelSystem::LoadType(QvModelType*& out, const char* name) {
    out = m_Types.Find(name);
    if (!out) {
        QvDebug.Message("[QvModel] (Type Load) Type \"%s\" load failed!", name);
        return false;
    }
    // The reference is taken even when the Type is not loaded, so a false answer with out set
    // still has to be matched by a Release.
    ++out->m_iRefs;
    return out->m_bLoaded;
}

bool QvModelSystem::CreateType(QvModelType*& out, const char* name, int32_t numMeshes) {
    out = new (std::nothrow) QvModelType();
    if (!out) {
        QvDebug.Message("[QvModel] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    QvSeamCopyName(out->m_szName, name);
    out->m_iNumMeshes = numMeshes > 0 ? numMeshes : 0;
    out->m_bLoaded = true;
    m_Types.Append(out);
    return true;
}

bool QvModelType::CreateInst(QvModelInst*& out, const char* name) {
    out = new (std::nothrow) QvModelInst();
    if (out && m_iNumMeshes > 0) {
        out->m_pMeshInsts = new (std::nothrow) QvMeshInst[m_iNumMeshes]();
        if (!out->m_pMeshInsts) {
            // The Inst is neither listed nor counted yet, so a plain delete undoes it completely.
            delete out;
            out = nullptr;
        }
    }
    if (!out) {
        QvDebug.Message("[QvModel] (Type CreateInst) Inst \"%s\" (of Type \"%s\") creation failed!", name, m_szName);
        return false;
    }
    QvSeamCopyName(out->m_szName, name);
    out->m_pType = this;
    QvMat4Identity(out->m_Matrix);
    for (int32_t i = 0; i < m_iNumMeshes; ++i) {
        QvMeshInst& m = out->m_pMeshInsts[i];
        char name[2 * c_iQvSeamNameSize];
        // The buffer is twice the name size because the text adds words around an Inst name of up
        // to 255 characters; QvSeamCopyName then cuts the result to 255.
        std::snprintf(name, sizeof name, "Mesh %d (for QvModel Inst \"%s\")", (int)i, out->m_szName);
        QvSeamCopyName(m.m_szName, name);
        QvMat4Identity(m.m_WorldMatrix);
        m.m_aRenderFlags[QvRenderFlag_Visible] = 1;
    }
    QvModel.m_Insts.Append(out);
    ++m_iInsts;
    return true;
}

bool QvModelType::Release() {
    // Tested before the count drops, so a refused call leaves the last reference in place and can
    // be repeated later. With 3 references and 2 Insts the call succeeds and leaves 2.
    if (m_iRefs <= 1 && m_iInsts > 0) {
        QvDebug.Message("[QvModel] (Type Release) Type \"%s\" still has %d instances! - Release failed!", m_szName,
                        m_iInsts);
        return false;
    }
    if (--m_iRefs > 0) return true;
    if (!QvModel.m_Types.Unlink(this)) {
        QvDebug.Message("[QvModel] (Type Release) Release failed (with address 0x%08llX)!",
                        (unsigned long long)(uintptr_t)this);
        return false;
    }
    delete this;
    return true;
}

bool QvModelInst::Release() {
    if (!QvModel.m_Insts.Unlink(this)) {
        QvDebug.Message("[QvModel] (Inst Release) Release failed (with address 0x%08llX)!",
                        (unsigned long long)(uintptr_t)this);
        return false;
    }
    // Without this the Type's last Release would be refused for good.
    if (m_pType) --m_pType->m_iInsts;
    delete[] m_pMeshInsts;
    delete this;
    return true;
}
