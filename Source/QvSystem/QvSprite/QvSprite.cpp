// The least sprite batch the lens flare draws through; see the header.
#include "QvSystem/QvSprite/QvSprite.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using namespace Platform::Graphics;

QvSpriteSystem QvSprite;
QV_REGISTER_LEAK_DUMP(QvSprite, QvLeakOrder_2D + 0);

namespace {

using Vertex = QvScreenVertex2D;
static_assert(sizeof(Vertex) == c_uQvStride_PosRHWColTex1);

bool InvalidateSpriteTypes() { return QvSprite.InvalidateTypes(); }
bool RestoreSpriteTypes() { return QvSprite.RestoreTypes(); }

template <class TRecord>
void ReleaseRecord(TRecord*& record) {
    if (record) record->Release();
    record = nullptr;
}

using LongName = char[c_iQvNameSize + 64];

} // namespace

QvBatch2D::~QvBatch2D() {
    ReleaseRecord(m_pEffect);
    ReleaseRecord(m_pTexture);
    ReleaseRecord(m_pVertBuf);
    ReleaseRecord(m_pIndBuf);
}

bool QvBatch2D::LoadEffectType(const char* name) {
    ReleaseRecord(m_pEffect);
    return QvEffect.LoadType(m_pEffect, name);
}

void QvBatch2D::SetTextureType(QvTextureType* texture) {
    if (texture) ++texture->m_iRefs;
    ReleaseRecord(m_pTexture);
    m_pTexture = texture;
}

QvSpriteType::~QvSpriteType() { delete[] m_pQuads; }

bool QvSpriteType::Allocate(int32_t capacity) {
    if (capacity < 1 || capacity > c_iMaxQuads || m_pQuads) return false;
    m_pQuads = new (std::nothrow) QvSpriteQuad[(size_t)capacity]();
    if (!m_pQuads) return false;
    m_iCapacity = capacity;
    if (!CreateVertBuf()) return false;
    LongName name;
    std::snprintf(name, sizeof name, "QvIndBuf Inst (for QvSprite Type \"%s\")", m_szName);
    const uint32_t indices = 6u * (uint32_t)capacity;
    void* data = nullptr;
    if (!QvIndBuf.CreateInst(m_pIndBuf, indices, USAGE_WRITEONLY, POOL_MANAGED, name) || !m_pIndBuf->Lock(data, 0))
        return false;
    uint16_t* index = static_cast<uint16_t*>(data);
    for (int32_t q = 0; q < capacity; ++q) {
        const uint16_t b = (uint16_t)(4 * q);
        const uint16_t pattern[6] = {b, (uint16_t)(b + 1), (uint16_t)(b + 3), (uint16_t)(b + 1), (uint16_t)(b + 2),
                                     (uint16_t)(b + 3)};
        std::memcpy(index + 6 * q, pattern, sizeof pattern);
    }
    return m_pIndBuf->Unlock();
}

bool QvSpriteType::CreateVertBuf() {
    LongName name;
    std::snprintf(name, sizeof name, "QvVertBuf Inst (for QvSprite Type \"%s\")", m_szName);
    if (!QvVertBuf.CreateInst(m_pVertBuf, 4u * (uint32_t)m_iCapacity, c_uQvStride_PosRHWColTex1,
                              c_uQvFVF_PosRHWColTex1, USAGE_DYNAMIC | USAGE_WRITEONLY, POOL_DEFAULT, name))
        return false;
    return UpdateVertBuf();
}

bool QvSpriteType::LoadTextureType(const char* name) {
    ReleaseRecord(m_pTexture);
    return QvTexture.LoadType(m_pTexture, name, true);
}

QvScreenVertex2D QvVirtualToScreenVertex2D(float x, float y, uint32_t colour, float u, float v) {
    return {QvConfig.VirtualToScreenX(x), QvConfig.VirtualToScreenY(y), 1.0f, 1.0f, colour, u, v};
}

void QvBatch2D::RenderTriangles(const QvMat4& matrix, uint32_t vertices, uint32_t triangles, uint32_t addressU,
                                uint32_t addressV, uint32_t destBlend, const char* object) {
    if (triangles < 1 || !m_pVertBuf || !m_pIndBuf) return;
    QvGraph9.SetWorldTransform(matrix);
    const bool effect = QvConfig.ProgrammablePipeline;
    if (effect && !QvRender.HasEffect(m_pEffect)) return;
    Texture* texture = m_pTexture ? m_pTexture->m_pTex : nullptr;
    QvGraph9.SetAddressU(0, addressU);
    QvGraph9.SetAddressV(0, addressV);
    QvGraph9.SetDestBlend(destBlend);
    if (effect) {
        m_pEffect->SetTexture(0, texture);
        Viewport viewport{};
        if (QvGraph9.m_pD3DDevice && !Failed(QvGraph9.m_pD3DDevice->GetViewport(&viewport)))
            m_pEffect->SetScreenSize({(float)viewport.Width, (float)viewport.Height, (float)viewport.X, (float)viewport.Y});
        if (QvRender.Effect9_SetInputBuffers_PosRHWColTex1(m_pVertBuf, m_pIndBuf))
            QvRender.Effect9_RenderIndexedTriangleList(m_pEffect, c_szQvEffectTechnique, object, vertices, triangles);
    } else {
        QvGraph9.SetTexture(0, texture);
        if (QvRender.FixedFunction_SetInputBuffers_PosRHWColTex1(m_pVertBuf, m_pIndBuf))
            QvGraph9.DrawIndexedTriangleList(vertices, triangles);
    }
    QvGraph9.SetAddressU(0, TADDRESS_WRAP);
    QvGraph9.SetAddressV(0, TADDRESS_WRAP);
    QvGraph9.SetDestBlend(BLEND_INVSRCALPHA);
}

bool QvSpriteType::UpdateVertBuf() {
    const int32_t n = UsedQuads();
    if (n < 1) return true;
    void* data = nullptr;
    if (!m_pVertBuf || !m_pVertBuf->Lock(data, LOCK_DISCARD)) return false;
    Vertex* out = static_cast<Vertex*>(data);
    for (int32_t q = 0; q < n; ++q)
        for (const QvSpriteCorner& c : m_pQuads[q].m_aCorners)
            *out++ = QvVirtualToScreenVertex2D(c.x, c.y, c.colour, c.u, c.v);
    return m_pVertBuf->Unlock();
}

void QvSpriteType::Render(const QvMat4& matrix) {
    const uint32_t n = (uint32_t)UsedQuads();
    RenderTriangles(matrix, 4u * n, 2u * n, m_uAddressU, m_uAddressV, m_uDestBlend, m_szName);
}

bool QvSpriteType::Invalidate() {
    ReleaseRecord(m_pVertBuf);
    return true;
}

bool QvSpriteType::Restore() {
    ReleaseRecord(m_pVertBuf);
    return m_iCapacity < 1 || CreateVertBuf();
}

bool QvSpriteSystem::CreateType(QvSpriteType*& out, const char* name, int32_t quadCount) {
    QvGraph9.SetResetWalkers(QvGraph9Reset_Sprite, &InvalidateSpriteTypes, &RestoreSpriteTypes);
    return QvKindSystem::CreateType(out, name, quadCount);
}

// ---------------------------------------------------------------------------
// The asset reader's sprite references.

bool QvAssetDataSystem::ReadSpriteEffectType(QvSpriteType* sprite) {
    return ReadTypeReference("ReadSpriteEffectType", [sprite](const char* name) { return sprite->LoadEffectType(name); });
}

bool QvAssetDataSystem::ReadSpriteTextureType(QvSpriteType* sprite) {
    return ReadTypeReference("ReadSpriteTextureType",
                             [sprite](const char* name) { return sprite->LoadTextureType(name); });
}

bool QvAssetDataSystem::WriteSpriteEffectType(const QvSpriteType* sprite) {
    return WriteTypeReference("WriteSpriteEffectType", sprite ? sprite->m_pEffect : nullptr);
}

bool QvAssetDataSystem::WriteSpriteTextureType(const QvSpriteType* sprite) {
    return WriteTypeReference("WriteSpriteTextureType", sprite ? sprite->m_pTexture : nullptr);
}
