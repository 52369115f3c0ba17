#pragma once
// The engine's 2D quad batch, through which everything flat on the screen is
// drawn. A sprite Type owns a fixed-capacity array of quads, a texture, an
// optional effect and the device buffers (QvBatch2D); its user writes quads
// 0 to count - 1, sets the count, then UpdateVertBuf and Render. Corners run
// top-left, top-right, bottom-right, bottom-left; each quad is the triangles
// 0-1-3 and 1-2-3. Insts only carry a transform.
//
// Type files "Sprite/<name>.spr": effect, texture, address U and V, blend,
// the quad count (capacity and count), then per corner position, texture
// coordinates and colour. Inst files ".spri": the transform.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvBatch2D/QvBatch2D.h"

struct QvSpriteSystem;
extern QvSpriteSystem QvSprite;

struct QvSpriteInst;

using QvSpriteCorner = QvBatch2DVertex;

struct QvSpriteQuad {
    QvSpriteCorner m_aCorners[4];
};

struct QvSpriteType : QvBatch2DArrayType<QvSpriteType, QvSpriteInst, QvSpriteSystem, QvSprite> {
    // Four vertices per quad stay addressable by 16-bit indices.
    static constexpr int32_t c_iMaxQuads = 16384;
    static constexpr int32_t c_iMaxRecords = c_iMaxQuads;
    static constexpr uint32_t c_uVertsPerRecord = 4, c_uStride = c_uQvStride_PosRHWColTex1,
                              c_uFVF = c_uQvFVF_PosRHWColTex1, c_uUsage = 0;

    QvSpriteQuad* m_pQuads = nullptr;
    uint32_t m_uAddressU = c_uQvBatch2DClamp, m_uAddressV = c_uQvBatch2DClamp;

    ~QvSpriteType();

    // Zeroed quads and both buffers for this many quads (1 to c_iMaxQuads)
    // in place of the old ones; count 0. The indices are in the managed pool
    // and outlive a device reset.
    bool Allocate(int32_t capacity) { return CreateQuadData(capacity); }
    bool CreateQuadData(int32_t capacity);

    bool Load();
    bool Save() const;

    // The quads in use into the vertex buffer through a discard lock; true
    // at once with none. False when the lock failed.
    bool UpdateVertBuf();
    // Draws the quads in use with the world matrix; nothing with none.
    void Render(const QvMat4& matrix);

    template <class F>
    void ForEachPoint(F&& visit) const {
        for (int32_t q = 0; q < Used(); ++q)
            for (const QvSpriteCorner& c : m_pQuads[q].m_aCorners) visit(c.x, c.y);
    }
};

struct QvSpriteInst : QvBatch2DInstRecord<QvSpriteInst, QvSpriteType, QvSpriteSystem, QvSprite> {};

struct QvSpriteSystem : QvBatch2DKindSystem<QvSpriteSystem, QvSprite, QvSpriteType, QvSpriteInst> {
    static constexpr const char* c_szKind = "QvSprite";
    static constexpr QvGraph9ResetKind c_eResetKind = QvGraph9Reset_Sprite;
    static constexpr auto c_pTypeDir = &QvConfigSystem::SpriteTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::SpriteTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::SpriteInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::SpriteInstExt;

    // A batch of that many quads (none for 0). A capacity outside 0 to
    // c_iMaxQuads, or buffers that cannot be made, fail with the creation
    // message and leave no Type.
    bool CreateType(QvSpriteType*& out, const char* name, int32_t capacity) {
        return CreateCheckedType(out, name, capacity, QvSpriteType::c_iMaxQuads);
    }
};
