/*
 * Builds, draws and stores batches of textured screen quads. CreateQuadData makes the quad array
 * and writes the index buffer once, as the triangle pattern does not depend on where the quads
 * lie. After that a user edits corners in virtual coordinates, UpdateVertBuf converts them to
 * screen vertices, and Render draws them. The functions at the end let the asset reader and writer
 * name a sprite's effect and texture.
 */
#include "QvSystem/QvSprite/QvSprite.h"

#include <cstring>

#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvTexture/QvTexture.h"

using namespace Platform::Graphics;

QvSpriteSystem QvSprite;
QV_REGISTER_LEAK_DUMP(QvSprite, QvLeakOrder_2D + 0);

QvSpriteType::~QvSpriteType() { delete[] m_pQuads; }

bool QvSpriteType::CreateQuadData(int32_t capacity) {
    ReleaseIndBuf();
    if (!AllocateRecords(m_pQuads, capacity)) return false;
    // A batch of 0 quads succeeds without an index buffer, as the old one is already released.
    if (capacity < 1) return true;
    void* data = nullptr;
    if (!QvBatch2DCreateIndBuf(m_pIndBuf, QvSprite.c_szKind, m_szName, 6u * (uint32_t)capacity, USAGE_WRITEONLY,
                               POOL_MANAGED) ||
        !m_pIndBuf->Lock(data, 0))
        return false;
    uint16_t* index = static_cast<uint16_t*>(data);
    for (int32_t q = 0; q < capacity; ++q) {
        // Quad 1 starts at vertex 4 and gets the indices 4, 5, 7, 5, 6, 7. The largest batch,
        // 16384 quads, ends at 4 * 16383 + 3 = 65535, the last value a uint16_t holds; a higher
        // limit would wrap here.
        const uint16_t b = (uint16_t)(4 * q);
        const uint16_t pattern[6] = {b, (uint16_t)(b + 1), (uint16_t)(b + 3), (uint16_t)(b + 1), (uint16_t)(b + 2),
                                     (uint16_t)(b + 3)};
        std::memcpy(index + 6 * q, pattern, sizeof pattern);
    }
    return m_pIndBuf->Unlock();
}

bool QvSpriteType::UpdateVertBuf() {
    return QvBatch2DUpload<QvScreenVertex2D>(m_pVertBuf, 4 * Used(), [this](int32_t i) {
        // Vertex i is corner i % 4 of quad i / 4, so vertex 6 is the bottom-right corner of quad
        // 1.
        return QvVirtualToScreenVertex2D(m_pQuads[i / 4].m_aCorners[i % 4]);
    });
}

void QvSpriteType::Render(const QvMat4& matrix) {
    const uint32_t n = (uint32_t)Used();
    QvBatch2DDraw d{QvBatch2DDraw::Triangles, 4u * n, 2u * n};
    d.bAddressing = true;
    d.uAddressU = m_uAddressU;
    d.uAddressV = m_uAddressV;
    Draw(matrix, d, m_szName);
}

bool QvSpriteType::Load() {
    return QvSprite.LoadTypeFile(*this, [this] {
        const QvBatch2DFile file(QvSprite.c_szKind, "Type Load", "Type", m_szName);
        return ReadHead(&m_uAddressU, &m_uAddressV) && LoadRecords(file, m_pQuads, "quad count", [](QvSpriteQuad& q) {
                   for (QvSpriteCorner& c : q.m_aCorners)
                       if (!QvBatch2DReadPosTexCol(c)) return false;
                   return true;
               });
    });
}

bool QvSpriteType::Save() const {
    return QvSprite.SaveTypeFile(*this, [this] {
        // A failed head does not stop the records from being tried; ok carries the failure into
        // the result.
        const bool ok = WriteHead(&m_uAddressU, &m_uAddressV) && QvAssetData.WriteDoubleNewLine();
        return SaveRecords(m_pQuads, [](const QvSpriteQuad& q) {
                   bool written = true;
                   for (int k = 0; k < 4; ++k)
                       written = (k == 0 || QvAssetData.WriteNewLine()) && QvBatch2DWritePosTexCol(q.m_aCorners[k]) &&
                                 written;
                   return written;
               }) &&
               ok;
    });
}

// ---------------------------------------------------------------------------
// The asset reader's sprite references.

bool QvAssetDataSystem::ReadSpriteEffectType(QvSpriteType* sprite) {
    // The lambda loads through sprite unchecked, so it must not be null; the two writers below
    // accept null and pass a null reference on.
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
