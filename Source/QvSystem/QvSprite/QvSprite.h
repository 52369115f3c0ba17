#pragma once
// STAND-IN: the least of the 2D sprite batch, only what the lens flare and
// the shirt icons draw through; the 2D graphics kinds replace it (no Sprite
// file, no Insts, no bounds).
//
// A sprite Type owns a fixed-capacity array of screen-space quads in
// virtual-screen pixels, a texture, an optional effect and the device buffers
// that draw them. Its user writes quads 0 to count - 1, sets the count, then
// UpdateVertBuf and Render. Corners run top-left, top-right, bottom-right,
// bottom-left. The virtual-screen offset and scale are applied when the
// vertices are written, so a change to them shows from the next upload.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvSpriteSystem;
extern QvSpriteSystem QvSprite;

struct QvEffectType;
struct QvTextureType;
struct QvVertBufInst;
struct QvIndBufInst;

struct QvSpriteCorner {
    float x, y;
    uint32_t colour; // ARGB
    float u, v;
};
static_assert(sizeof(QvSpriteCorner) == 20);

struct QvSpriteQuad {
    QvSpriteCorner m_aCorners[4];
};

// Shared by the 2D kinds: a virtual-screen point as the pre-transformed
// vertex the device draws.
struct QvScreenVertex2D {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
QvScreenVertex2D QvVirtualToScreenVertex2D(float x, float y, uint32_t colour, float u, float v);

// What a 2D kind's Type holds besides its own arrays: the device buffers, a
// texture and an effect (counted references), and the draw of its indexed
// triangles, through the effect on the programmable pipeline (nothing
// without one) and the texture on the fixed-function one. A draw sets
// sampler 0's addressing and the destination blend and leaves them on Wrap
// and InvSrcAlpha.
struct QvBatch2D {
    QvVertBufInst* m_pVertBuf = nullptr; // 28-byte pre-transformed vertices, default pool
    QvIndBufInst* m_pIndBuf = nullptr;   // 16-bit indices, managed pool
    QvTextureType* m_pTexture = nullptr; // may be null
    QvEffectType* m_pEffect = nullptr;

    QvBatch2D() = default;
    QvBatch2D(const QvBatch2D&) = delete;
    QvBatch2D& operator=(const QvBatch2D&) = delete;
    ~QvBatch2D();

    // Into the slot, whose old Type loses its reference; true when loaded.
    bool LoadEffectType(const char* name);
    // A Type made elsewhere (a render or write target), one more reference.
    void SetTextureType(QvTextureType* texture);
    void RenderTriangles(const QvMat4& matrix, uint32_t vertices, uint32_t triangles, uint32_t addressU,
                         uint32_t addressV, uint32_t destBlend, const char* object);
};

struct QvSpriteType : QvTypeRecord<QvSpriteType, QvNoInst, QvSpriteSystem, QvSprite>, QvBatch2D {
    // Four vertices per quad address 16-bit indices.
    static constexpr int32_t c_iMaxQuads = 16384;

    QvSpriteQuad* m_pQuads = nullptr; // 6 indices each in the index buffer
    int32_t m_iCapacity = 0;
    int32_t m_iCount = 0; // quads uploaded and drawn; at most the capacity is used
    uint32_t m_uAddressU = 3, m_uAddressV = 3; // Clamp
    uint32_t m_uDestBlend = 6;                 // InvSrcAlpha

    QvSpriteType() = default;
    QvSpriteType(const QvSpriteType&) = delete;
    QvSpriteType& operator=(const QvSpriteType&) = delete;
    ~QvSpriteType();

    // Zeroed quads and both buffers for this many quads (1 to c_iMaxQuads).
    bool Allocate(int32_t capacity);

    // Into the texture slot, whose old Type loses its reference; true when
    // loaded with MIP maps.
    bool LoadTextureType(const char* name);

    int32_t UsedQuads() const { return m_iCount < 0 ? 0 : m_iCount > m_iCapacity ? m_iCapacity : m_iCount; }

    // The quads in use into the vertex buffer through a discard lock; true
    // with none in use. False when the lock failed.
    bool UpdateVertBuf();
    // Draws the quads in use with the world matrix; leaves sampler 0 on Wrap
    // and the destination blend on InvSrcAlpha.
    void Render(const QvMat4& matrix);

    bool Invalidate(); // the default-pool vertex buffer goes
    bool Restore();    // and comes back from the quads

private:
    bool CreateVertBuf();
};

struct QvSpriteSystem : QvKindSystem<QvSpriteSystem, QvSpriteType> {
    static constexpr const char* c_szKind = "QvSprite";

    // A batch of that many quads (none for 0). On a failed buffer the answer
    // is false and the Type is gone.
    bool CreateType(QvSpriteType*& out, const char* name, int32_t quadCount);
};
