#pragma once
// Collision volume kind (Insts only): collision mesh Insts grouped under one
// axis-aligned box, so that a query tests the box first and only then the
// meshes. The match queries volumes directly for goal frames, boards, shields
// and the players' bodies.
//
// The sphere queries the match needs so far are here; the segment queries,
// the collecting and nearest forms and the physics scene's list arrive with
// the full kind.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvSceneSeam/QvCollMesh.h"
#include "QvSystem/QvSceneSeam/QvSeamList.h"

struct QvCollVolNode {
    QvCollMeshInst* m_pCollMeshInst;
    QvCollVolNode* m_pNext;
};

struct QvCollVolInst {
    char m_szName[c_iQvSeamNameSize] = {};
    bool m_bLoaded = false;
    QvCollVolNode* m_pMeshList = nullptr; // nodes owned, meshes not
    int32_t m_iNumMeshes = 0;
    QvVec3 m_vMin = {0.0f, 0.0f, 0.0f};
    QvVec3 m_vMax = {0.0f, 0.0f, 0.0f};
    QvVec3 m_vMargin = {0.0f, 0.0f, 0.0f};
    bool m_bEnabled = true;
    int32_t m_iReserved = 0;
    QvCollVolInst* m_pNext = nullptr;

    bool AddCollMeshInst(QvCollMeshInst* mesh);
    // The enabled meshes' vertices, widened by the margin; nothing while disabled.
    void UpdateBounds();
    // Enabled, and the centre within the box grown by the radius (bounds included).
    bool PassesSphereGate(const QvVec3& centre, float radius) const;
    // First mesh in list order whose faces (edges, vertices) the sphere touches.
    QvCollMeshInst* TouchSphereFaces(QvCollMeshContact& out, const QvVec3& centre, float radius);
    QvCollMeshInst* TouchSphereEdges(QvCollMeshContact& out, const QvVec3& centre, float radius);
    QvCollMeshInst* TouchSphereVertices(QvCollMeshContact& out, const QvVec3& centre, float radius);
    // Faces over all meshes, then edges, then vertices.
    QvCollMeshInst* TouchSphere(QvCollMeshContact& out, const QvVec3& centre, float radius);

    bool Release();
};

struct QvCollVolSystem {
    QvSeamList<QvCollVolInst> m_Insts;
    bool CreateInst(QvCollVolInst*& out, const char* name);
};

extern QvCollVolSystem QvCollVol;
