#pragma once
// A ring of marks (quads such as skid marks) that fade out over a number of
// frames. Each mark keeps its corners in the frame of a matrix it refers to
// by pointer, so marks follow a moving owner, who keeps that matrix alive
// while the marks live. Every frame the owner ages the marks and rebuilds the
// dynamic mesh from the live ones, whose alpha comes from their remaining
// life (full until the last 255 frames); the mesh draws them with its
// material. The mesh's face pattern is written once; only as many faces as
// live marks are drawn.
//
// Types only. Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvDecalSystem;
extern QvDecalSystem QvDecal;

struct QvDynMeshType;

struct QvDecalCorner {
    QvVec3 m_vPos;    // in the mark's matrix frame
    QvVec3 m_vNormal; // likewise
    QvVec2 m_vTex;
};

struct QvDecalMark {
    const QvMat4* m_pMatrix; // not owned
    QvDecalCorner m_aCorners[4];
    uint32_t m_uColour; // RGB; the life supplies the alpha
    int32_t m_iLife;    // frames left; live while above 0
};

struct QvDecalType : QvTypeRecord<QvDecalType, QvNoInst, QvDecalSystem, QvDecal> {
    // Four vertices per mark address 16-bit indices.
    static constexpr int32_t c_iMaxMarks = 16384;

    QvDynMeshType* m_pDynMesh = nullptr; // owned
    QvDecalMark* m_pMarks = nullptr;
    int32_t m_iCapacity = 0;
    int32_t m_iNextMark = 0; // the slot the next mark overwrites

    QvDecalType() = default;
    QvDecalType(const QvDecalType&) = delete;
    QvDecalType& operator=(const QvDecalType&) = delete;
    ~QvDecalType();

    // Dead marks of the identity frame and the mesh for this many, its face
    // pattern written and rebuilt empty; the caller gives the mesh a material.
    // False for a capacity outside 1 to c_iMaxMarks or a failed mesh.
    bool Allocate(int32_t capacity);

    bool Load();
    bool Save() const;

    // Overwrites the oldest slot; the corners and normals are taken into the
    // frame of the matrix (null: the identity).
    void AddMark(const QvMat4* matrix, const QvVec3 positions[4], const QvVec3 normals[4], const QvVec2 textures[4],
                 uint32_t colour, int32_t life);
    void AgeMarks();
    void ClearMarks();
    // The live marks, in slot order, through their matrices as they are now.
    void RebuildMesh();
    // Nothing without a mesh or a material.
    void Render(const QvMat4& matrix);

    // The mesh's face pattern again after a device reset (the mesh brings
    // back only the faces in use).
    bool Restore();
    bool Invalidate() { return true; }

private:
    bool CreateMesh(int32_t capacity);
};

struct QvDecalSystem : QvKindSystem<QvDecalSystem, QvDecalType> {
    static constexpr const char* c_szKind = "QvDecal";
    static constexpr auto c_pTypeDir = &QvConfigSystem::DecalTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::DecalTypeExt;

    // A Type of that many marks (none for 0). On a failure the Type is gone.
    bool CreateType(QvDecalType*& out, const char* name, int32_t capacity);
    bool LoadType(QvDecalType*& out, const char* name);
};
