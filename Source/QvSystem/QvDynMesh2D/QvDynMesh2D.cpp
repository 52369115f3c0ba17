// The least 2D dynamic mesh the shirt icons draw through; see the header.
#include "QvSystem/QvDynMesh2D/QvDynMesh2D.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using namespace Platform::Graphics;

QvDynMesh2DSystem QvDynMesh2D;
QV_REGISTER_LEAK_DUMP(QvDynMesh2D, QvLeakOrder_2D + 3);

namespace {

bool InvalidateDynMesh2DTypes() { return QvDynMesh2D.InvalidateTypes(); }
bool RestoreDynMesh2DTypes() { return QvDynMesh2D.RestoreTypes(); }

void ReleaseVertBuf(QvVertBufInst*& buffer) {
    if (buffer) buffer->Release();
    buffer = nullptr;
}

using LongName = char[c_iQvNameSize + 64];

} // namespace

QvDynMesh2DType::~QvDynMesh2DType() {
    delete[] m_pVerts;
    delete[] m_pFaces;
}

bool QvDynMesh2DType::Allocate(int32_t maxVerts, int32_t maxFaces) {
    if (maxVerts < 1 || maxVerts > c_iMaxVerts || maxFaces < 1 || maxFaces > c_iMaxFaces || m_pVerts) return false;
    m_pVerts = new (std::nothrow) QvDynMesh2DVertex[(size_t)maxVerts]();
    m_pFaces = new (std::nothrow) QvDynMesh2DFace[(size_t)maxFaces]();
    if (!m_pVerts || !m_pFaces) return false;
    m_iMaxVerts = maxVerts;
    m_iMaxFaces = maxFaces;
    if (!CreateVertBuf()) return false;
    LongName name;
    std::snprintf(name, sizeof name, "QvIndBuf Inst (for QvDynMesh2D Type \"%s\")", m_szName);
    return QvIndBuf.CreateInst(m_pIndBuf, 3u * (uint32_t)maxFaces, USAGE_WRITEONLY, POOL_MANAGED, name);
}

bool QvDynMesh2DType::CreateVertBuf() {
    LongName name;
    std::snprintf(name, sizeof name, "QvVertBuf Inst (for QvDynMesh2D Type \"%s\")", m_szName);
    return QvVertBuf.CreateInst(m_pVertBuf, (uint32_t)m_iMaxVerts, c_uQvStride_PosRHWColTex1, c_uQvFVF_PosRHWColTex1,
                                USAGE_DYNAMIC | USAGE_WRITEONLY, POOL_DEFAULT, name);
}

bool QvDynMesh2DType::UpdateVertBuf() {
    const int32_t n = UsedVerts();
    if (n < 1) return true;
    void* data = nullptr;
    if (!m_pVertBuf || !m_pVertBuf->Lock(data, LOCK_DISCARD)) return false;
    QvScreenVertex2D* out = static_cast<QvScreenVertex2D*>(data);
    for (int32_t i = 0; i < n; ++i) {
        const QvDynMesh2DVertex& v = m_pVerts[i];
        out[i] = QvVirtualToScreenVertex2D(v.x, v.y, v.colour, v.u, v.v);
    }
    return m_pVertBuf->Unlock();
}

bool QvDynMesh2DType::FillIndBuf() {
    const int32_t n = UsedFaces();
    if (n < 1) return true;
    void* data = nullptr;
    if (!m_pIndBuf || !m_pIndBuf->Lock(data, 0)) return false;
    std::memcpy(data, m_pFaces, sizeof(QvDynMesh2DFace) * (size_t)n);
    return m_pIndBuf->Unlock();
}

void QvDynMesh2DType::Render(const QvMat4& matrix) {
    RenderTriangles(matrix, (uint32_t)UsedVerts(), (uint32_t)UsedFaces(), TADDRESS_CLAMP, TADDRESS_CLAMP,
                    BLEND_INVSRCALPHA, m_szName);
}

bool QvDynMesh2DType::Invalidate() {
    ReleaseVertBuf(m_pVertBuf);
    return true;
}

bool QvDynMesh2DType::Restore() {
    ReleaseVertBuf(m_pVertBuf);
    return m_iMaxVerts < 1 || (CreateVertBuf() && UpdateVertBuf());
}

bool QvDynMesh2DSystem::CreateType(QvDynMesh2DType*& out, const char* name, int32_t maxVerts, int32_t maxFaces) {
    QvGraph9.SetResetWalkers(QvGraph9Reset_DynMesh2D, &InvalidateDynMesh2DTypes, &RestoreDynMesh2DTypes);
    if (!QvKindSystem::CreateType(out, name)) return false;
    if (out->Allocate(maxVerts, maxFaces)) return true;
    out->Release();
    out = nullptr;
    QvDebug.Message("[QvDynMesh2D] (CreateType) Type \"%s\" creation failed!", name);
    return false;
}
