// Lines and dynamic meshes: the small kinds.
#include <new>

#include "QvSystem/QvDebug/QvDebug.h"
#include "QvSystem/QvSceneSeam/QvDynMesh.h"
#include "QvSystem/QvSceneSeam/QvLine.h"

QvLineSystem QvLine;
QvDynMeshSystem QvDynMesh;

namespace {

unsigned long long AddressOf(const void* p) { return (unsigned long long)(uintptr_t)p; }

} // namespace

bool QvLineSystem::CreateType(QvLineType*& out, const char* name, int32_t maxLines) {
    out = new (std::nothrow) QvLineType();
    if (out && maxLines > 0) {
        out->m_pVerts = new (std::nothrow) QvLineVertex[(size_t)maxLines * 2]();
        if (!out->m_pVerts) {
            delete out;
            out = nullptr;
        }
    }
    if (!out) {
        QvDebug.Message("[QvLine] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    QvSeamCopyName(out->m_szName, name);
    out->m_iMaxLines = maxLines > 0 ? maxLines : 0;
    QvMat4Identity(out->m_LastRenderMatrix);
    out->m_bLoaded = true;
    m_Types.Append(out);
    return true;
}

bool QvLineType::Release() {
    if (--m_iRefs > 0) return true;
    if (!QvLine.m_Types.Unlink(this)) {
        QvDebug.Message("[QvLine] (Type Release) Release failed (with address 0x%08llX)!", AddressOf(this));
        return false;
    }
    delete[] m_pVerts;
    delete this;
    return true;
}

bool QvDynMeshSystem::CreateType(QvDynMeshType*& out, const char* name, int32_t maxVerts, int32_t maxFaces) {
    out = new (std::nothrow) QvDynMeshType();
    if (out && maxVerts > 0) out->m_pVerts = new (std::nothrow) QvDynMeshVertex[maxVerts]();
    if (out && maxFaces > 0) out->m_pFaces = new (std::nothrow) QvDynMeshFace[maxFaces]();
    if (!out || (maxVerts > 0 && !out->m_pVerts) || (maxFaces > 0 && !out->m_pFaces)) {
        if (out) {
            delete[] out->m_pVerts;
            delete[] out->m_pFaces;
            delete out;
            out = nullptr;
        }
        QvDebug.Message("[QvDynMesh] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    QvSeamCopyName(out->m_szName, name);
    out->m_iMaxVerts = maxVerts > 0 ? maxVerts : 0;
    out->m_iMaxFaces = maxFaces > 0 ? maxFaces : 0;
    out->m_bLoaded = true;
    m_Types.Append(out);
    return true;
}

bool QvDynMeshType::Release() {
    if (--m_iRefs > 0) return true;
    if (!QvDynMesh.m_Types.Unlink(this)) {
        QvDebug.Message("[QvDynMesh] (Type Release) Release failed (with address 0x%08llX)!", AddressOf(this));
        return false;
    }
    delete[] m_pVerts;
    delete[] m_pFaces;
    delete this;
    return true;
}
