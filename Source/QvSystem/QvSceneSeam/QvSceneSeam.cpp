// Dynamic meshes: the small kind.
#include <new>

#include "QvSystem/QvDebug/QvDebug.h"
#include "QvSystem/QvSceneSeam/QvDynMesh.h"

QvDynMeshSystem QvDynMesh;

namespace {

unsigned long long AddressOf(const void* p) { return (unsigned long long)(uintptr_t)p; }

} // namespace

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
