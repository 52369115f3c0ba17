#pragma once
// STAND-IN: the least of the 2D dynamic mesh, only what the shirt icons draw
// through; the 2D graphics kinds replace it (no file, no Insts, no bounds).
//
// A Type owns fixed-capacity arrays of screen-space vertices (virtual-screen
// pixels) and faces of three 16-bit indices, and the 2D kinds' buffers,
// texture and effect (QvBatch2D). Its user writes the arrays and both counts,
// then UpdateVertBuf, FillIndBuf and Render. The virtual-screen offset and
// scale are applied when the vertices are written, as for the sprites. A
// device reset drops the vertex buffer and makes it again from the array.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvDynMesh2DSystem;
extern QvDynMesh2DSystem QvDynMesh2D;

struct QvDynMesh2DVertex {
    float x, y;
    uint32_t colour; // ARGB
    float u, v;
};
static_assert(sizeof(QvDynMesh2DVertex) == 20);

struct QvDynMesh2DFace {
    uint16_t m_auIndices[3];
};
static_assert(sizeof(QvDynMesh2DFace) == 6);

struct QvDynMesh2DType : QvTypeRecord<QvDynMesh2DType, QvNoInst, QvDynMesh2DSystem, QvDynMesh2D>, QvBatch2D {
    static constexpr int32_t c_iMaxVerts = 65536; // addressed by 16-bit indices
    static constexpr int32_t c_iMaxFaces = 65536;

    QvDynMesh2DVertex* m_pVerts = nullptr;
    QvDynMesh2DFace* m_pFaces = nullptr;
    int32_t m_iMaxVerts = 0, m_iMaxFaces = 0;
    int32_t m_iNumVerts = 0, m_iNumFaces = 0; // in use; at most the capacities are read

    QvDynMesh2DType() = default;
    QvDynMesh2DType(const QvDynMesh2DType&) = delete;
    QvDynMesh2DType& operator=(const QvDynMesh2DType&) = delete;
    ~QvDynMesh2DType();

    // Zeroed arrays and both buffers of these capacities (1 to the maxima).
    bool Allocate(int32_t maxVerts, int32_t maxFaces);

    int32_t UsedVerts() const { return m_iNumVerts < 0 ? 0 : m_iNumVerts > m_iMaxVerts ? m_iMaxVerts : m_iNumVerts; }
    int32_t UsedFaces() const { return m_iNumFaces < 0 ? 0 : m_iNumFaces > m_iMaxFaces ? m_iMaxFaces : m_iNumFaces; }

    // The vertices in use into the vertex buffer through a discard lock.
    bool UpdateVertBuf();
    // The faces in use into the index buffer.
    bool FillIndBuf();
    // Draws the faces in use with the world matrix.
    void Render(const QvMat4& matrix);

    bool Invalidate();
    bool Restore();

private:
    bool CreateVertBuf();
};

struct QvDynMesh2DSystem : QvKindSystem<QvDynMesh2DSystem, QvDynMesh2DType> {
    static constexpr const char* c_szKind = "QvDynMesh2D";

    // False, with the Type gone, when the arrays or buffers cannot be made.
    bool CreateType(QvDynMesh2DType*& out, const char* name, int32_t maxVerts, int32_t maxFaces);
};
