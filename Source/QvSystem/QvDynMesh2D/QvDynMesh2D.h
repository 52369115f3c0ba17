#pragma once
// Indexed screen-space triangle meshes with per-vertex colour and texture
// coordinates and a transform of their own (the shirt icons). A Type owns
// fixed-capacity arrays of vertices and of faces of three 16-bit indices and
// the 2D kinds' buffers, texture and effect (QvBatch2D). Its user writes the
// arrays and both counts, then UpdateVertBuf, FillIndBuf and Render. The
// transform is not applied to the vertices: it moves only the bounding box.
//
// Type files "DynMesh2D/<name>.dym2": effect, texture, address U and V,
// blend, transform, the vertex count and per vertex position, colour and
// texture coordinates, the face count and per face three indices. Inst
// files ".dym2i": transform and flag.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvBatch2D/QvBatch2D.h"

struct QvDynMesh2DSystem;
extern QvDynMesh2DSystem QvDynMesh2D;

struct QvDynMesh2DInst;

using QvDynMesh2DVertex = QvBatch2DVertex;

struct QvDynMesh2DFace {
    uint16_t m_auIndices[3];
};
static_assert(sizeof(QvDynMesh2DFace) == 6);

struct QvDynMesh2DType : QvBatch2DTypeRecord<QvDynMesh2DType, QvDynMesh2DInst, QvDynMesh2DSystem, QvDynMesh2D> {
    static constexpr int32_t c_iMaxVerts = 65536; // addressed by 16-bit indices
    static constexpr int32_t c_iMaxFaces = (int32_t)(0xFFFFFFFFu / sizeof(QvDynMesh2DFace));

    QvMat4 m_Matrix = c_QvBatch2DIdentity;
    QvDynMesh2DVertex* m_pVerts = nullptr;
    QvDynMesh2DFace* m_pFaces = nullptr;
    int32_t m_iMaxVerts = 0, m_iMaxFaces = 0;
    int32_t m_iNumVerts = 0, m_iNumFaces = 0; // in use
    uint32_t m_uAddressU = c_uQvBatch2DWrap, m_uAddressV = c_uQvBatch2DWrap;

    ~QvDynMesh2DType();

    // Zeroed arrays and the buffers of these capacities (either may be 0)
    // in place of the old ones; counts 0.
    bool Allocate(int32_t maxVerts, int32_t maxFaces);

    bool Load();
    bool Save() const;

    int32_t UsedVerts() const { return QvBatch2DClamp(m_iNumVerts, m_iMaxVerts); }
    int32_t UsedFaces() const { return QvBatch2DClamp(m_iNumFaces, m_iMaxFaces); }

    // The vertices in use into the vertex buffer through a discard lock.
    bool UpdateVertBuf();
    // The faces in use into the index buffer through a discard lock.
    bool FillIndBuf();
    // Draws the faces in use with the world matrix; nothing without a
    // vertex or a face.
    void Render(const QvMat4& matrix);
    // The same as wire frame, always through the fixed-function pipeline.
    void RenderWireframe(const QvMat4& matrix);

    // The radius of the vertices as they are; the box of the vertices moved
    // by the transform.
    void CalcBoundingBox();
    void CalcBoundingRadius();

    bool Invalidate(); // both buffers go
    bool Restore();    // and come back refilled

private:
    void RenderFaces(const QvMat4& matrix, bool fixedFunctionOnly);
};

// A placed mesh: a transform (the Type's at creation), a flag the file keeps
// and a counted reference to a texture (the Type's at creation).
struct QvDynMesh2DInst : QvInstRecord<QvDynMesh2DInst, QvDynMesh2DType, QvDynMesh2DSystem, QvDynMesh2D> {
    QvMat4 m_Matrix = c_QvBatch2DIdentity;
    bool m_bFlag = true;
    QvTextureType* m_pTexture = nullptr;

    QvDynMesh2DInst() = default;
    QvDynMesh2DInst(const QvDynMesh2DInst&) = delete;
    QvDynMesh2DInst& operator=(const QvDynMesh2DInst&) = delete;
    ~QvDynMesh2DInst();

    bool Init();
    bool Load();
    bool Save() const;
    // Gives the texture back, moves to the Type and takes its texture.
    void SetType(QvDynMesh2DType* type);
    // Draws the Type's mesh with the Inst's transform.
    void Render();
};

struct QvDynMesh2DSystem : QvBatch2DKindSystem<QvDynMesh2DSystem, QvDynMesh2D, QvDynMesh2DType, QvDynMesh2DInst> {
    static constexpr const char* c_szKind = "QvDynMesh2D";
    static constexpr QvGraph9ResetKind c_eResetKind = QvGraph9Reset_DynMesh2D;
    static constexpr auto c_pTypeDir = &QvConfigSystem::DynMesh2DTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::DynMesh2DTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::DynMesh2DInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::DynMesh2DInstExt;

    // Capacities outside 0 to the maxima, or arrays or buffers that cannot
    // be made, fail with the creation message and leave no Type.
    bool CreateType(QvDynMesh2DType*& out, const char* name, int32_t maxVerts, int32_t maxFaces);
};
