#pragma once
// Collision mesh kind: a Type is a list of vertices and of convex planar faces
// (triangles and quads, each with a material number); an Inst places it with
// its own matrix, keeps its transformed vertices and one plane per face, and
// answers sphere contact queries against faces, edges and vertices.
//
// Types are made in code; the ".clm" files, the segment queries, the
// collecting and nearest forms and the offline optimiser arrive with the full
// kind.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvSceneSeam/QvSeamList.h"

struct QvCollMeshInst;

struct QvCollMeshFace {
    int32_t m_iNumVerts;       // 3 or 4
    uint16_t m_auIndices[4];   // the fourth 0 for a triangle
    int32_t m_iMaterial;
};
static_assert(sizeof(QvCollMeshFace) == 16);

// The contact normal points from the touched feature towards the centre.
struct QvCollMeshContact {
    float m_fDistance; // centre to the face plane (signed), edge or vertex
    QvVec3 m_vPoint;
    QvVec3 m_vNormal;
    int32_t m_iMaterial;
    QvCollMeshInst* m_pInst;
};

struct QvCollMeshType {
    char m_szName[c_iQvSeamNameSize] = {};
    bool m_bLoaded = false;
    int32_t m_iRefs = 1;
    QvMat4 m_LocalMatrix;
    QvVec3* m_pVerts = nullptr;
    QvCollMeshFace* m_pFaces = nullptr;
    int32_t m_iMaxVerts = 0, m_iMaxFaces = 0;
    int32_t m_iNumVerts = 0, m_iNumFaces = 0;
    int32_t m_iInsts = 0;
    QvCollMeshType* m_pNext = nullptr;

    // Vertices and planes computed at once.
    bool CreateInst(QvCollMeshInst*& out, const char* name);
    bool Release();
    // A face with 3 or 4 corners, all below the vertex count.
    bool IsFaceValid(const QvCollMeshFace& f) const;
};

struct QvCollMeshInst {
    char m_szName[c_iQvSeamNameSize] = {};
    bool m_bLoaded = false;
    QvCollMeshType* m_pType = nullptr;
    QvVec3* m_pVerts = nullptr;      // the Type's vertices through m_Matrix
    QvVec4* m_pFacePlanes = nullptr; // normal x, y, z and d per face
    QvMat4 m_Matrix;
    bool m_bEnabled = true;
    QvCollMeshInst* m_pNext = nullptr;

    // In this order after the matrix changed; nothing while disabled.
    void UpdateVertices();
    void UpdateFacePlanes();

    // First contact of each test in face order; null when none (or disabled).
    QvCollMeshInst* TouchSphereFaces(QvCollMeshContact& out, const QvVec3& centre, float radius);
    QvCollMeshInst* TouchSphereEdges(QvCollMeshContact& out, const QvVec3& centre, float radius);
    QvCollMeshInst* TouchSphereVertices(QvCollMeshContact& out, const QvVec3& centre, float radius);
    // Faces, then edges, then vertices.
    QvCollMeshInst* IntersectSphere(QvCollMeshContact& out, const QvVec3& centre, float radius);

    bool Release();
};

struct QvCollMeshSystem {
    QvSeamList<QvCollMeshType> m_Types;
    QvSeamList<QvCollMeshInst> m_Insts;

    // A loaded Type with room for that many vertices and faces (all in use).
    bool CreateType(QvCollMeshType*& out, const char* name, int32_t numVerts, int32_t numFaces);
    // A Type of an axis-aligned box from min to max: six outward quads.
    bool CreateBoxType(QvCollMeshType*& out, const char* name, const QvVec3& min, const QvVec3& max,
                       int32_t material);
};

extern QvCollMeshSystem QvCollMesh;
