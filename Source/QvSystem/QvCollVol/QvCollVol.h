#pragma once
// Collision volume kind (Insts only): collision mesh Insts grouped under one
// axis-aligned box, so that a query tests the box first and only then the
// meshes. Volumes are the static world: the current physics scene lists the
// ones every moving kind collides with, and the match queries volumes
// directly for goal frames, goal mouths, boards, shields and bodies.
//
// The nearest forms keep the smallest distance, start at 1e38 and take a
// later record only when strictly nearer, so of equal distances the earlier
// mesh (volume) wins; with no hit their record is QvCollMeshNoSegmentHit /
// QvCollMeshNoContact and they answer null. Queries never log.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvCollVolSystem;
extern QvCollVolSystem QvCollVol;

struct QvCollVolNode {
    QvCollMeshInst* m_pCollMeshInst;
    QvCollVolNode* m_pNext;
};

struct QvCollVolInst : QvInstRecord<QvCollVolInst, QvNoType, QvCollVolSystem, QvCollVol> {
    QvCollVolNode* m_pMeshList = nullptr; // nodes owned, meshes not
    int32_t m_iNumMeshes = 0;
    QvVec3 m_vMin = {0.0f, 0.0f, 0.0f}; // all zero until UpdateBounds
    QvVec3 m_vMax = {0.0f, 0.0f, 0.0f};
    QvVec3 m_vMargin = {0.0f, 0.0f, 0.0f};
    bool m_bEnabled = true; // a disabled volume passes no query and keeps its box
    int32_t m_iReserved = 0;

    QvCollVolInst() = default;
    QvCollVolInst(const QvCollVolInst&) = delete;
    QvCollVolInst& operator=(const QvCollVolInst&) = delete;
    ~QvCollVolInst();

    bool AddCollMeshInst(QvCollMeshInst* mesh);
    // The first node holding the mesh.
    bool RemoveCollMeshInst(QvCollMeshInst* mesh);

    // The enabled meshes' vertices, widened by the margin; nothing while
    // disabled. With no enabled mesh the box is inverted and passes nothing.
    void UpdateBounds();
    // The deferred form of UpdateBounds, for meshes given their matrices by
    // SetMatrixDeferred: a loose box that holds the exact one is kept, and
    // the meshes and the box are brought up to date only when a query's gate
    // passes the loose box, so every answer is the one the eager updates give.
    void DeferBounds();
    // DeferBounds with the loose box given by the caller, who vouches that it
    // holds every vertex of the meshes (the margin is added here).
    void DeferBounds(const QvVec3& looseMin, const QvVec3& looseMax);
    // Brings the meshes and the box up to date now.
    void Refresh() const {
        if (m_bStale) const_cast<QvCollVolInst*>(this)->Settle();
    }

    // Overlap with positive volume; touching boxes do not overlap.
    bool IntersectBox(const QvVec3& min, const QvVec3& max) const;
    // Whether the segment can meet the box.
    bool IntersectSegmentBounds(const QvVec3& a, const QvVec3& b) const;
    // Enabled, and the centre within the box grown by the radius (bounds included).
    bool PassesSphereGate(const QvVec3& centre, float radius) const;

    // First mesh in list order that the segment hits.
    QvCollMeshInst* IntersectSegment(QvCollMeshSegmentHit& out, const QvVec3& a, const QvVec3& b);
    QvCollMeshInst* IntersectSegmentNearest(QvCollMeshSegmentHit& out, const QvVec3& a, const QvVec3& b);

    // First mesh in list order whose faces (edges, vertices) the sphere touches.
    QvCollMeshInst* TouchSphereFaces(QvCollMeshContact& out, const QvVec3& centre, float radius);
    QvCollMeshInst* TouchSphereEdges(QvCollMeshContact& out, const QvVec3& centre, float radius);
    QvCollMeshInst* TouchSphereVertices(QvCollMeshContact& out, const QvVec3& centre, float radius);
    // Faces over all meshes, then edges, then vertices.
    QvCollMeshInst* TouchSphere(QvCollMeshContact& out, const QvVec3& centre, float radius);

    // Every mesh's contacts appended while count < capacity; the caller
    // zeroes the count.
    void CollectSphereVertexContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity,
                                     const QvVec3& centre, float radius);
    void CollectSphereEdgeContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity, const QvVec3& centre,
                                   float radius);
    void CollectSphereFaceContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity, const QvVec3& centre,
                                   float radius);
    // Vertices, then edges, then faces: with a small capacity vertices win.
    void CollectSphereContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity, const QvVec3& centre,
                               float radius);

    QvCollMeshInst* NearestSphereFaceContact(QvCollMeshContact& out, const QvVec3& centre, float radius);
    QvCollMeshInst* NearestSphereEdgeContact(QvCollMeshContact& out, const QvVec3& centre, float radius);
    QvCollMeshInst* NearestSphereVertexContact(QvCollMeshContact& out, const QvVec3& centre, float radius);
    // Faces, then edges, then vertices, keeping the nearest.
    QvCollMeshInst* NearestSphereContact(QvCollMeshContact& out, const QvVec3& centre, float radius);

private:
    void Settle();

    bool m_bStale = false;
    QvVec3 m_vLooseMin = {0.0f, 0.0f, 0.0f};
    QvVec3 m_vLooseMax = {0.0f, 0.0f, 0.0f};
};

// The scene-level queries walk the current physics scene's volumes in list
// order; with no current scene they find nothing.
struct QvCollVolSystem : QvKindSystem<QvCollVolSystem, QvNoType, QvCollVolInst> {
    static constexpr const char* c_szKind = "QvCollVol";

    QvCollMeshInst* IntersectSegment(QvCollMeshSegmentHit& out, const QvVec3& a, const QvVec3& b);
    QvCollMeshInst* IntersectSegmentNearest(QvCollMeshSegmentHit& out, const QvVec3& a, const QvVec3& b);

    QvCollMeshInst* TouchSphereFaces(QvCollMeshContact& out, const QvVec3& centre, float radius);
    QvCollMeshInst* TouchSphereEdges(QvCollMeshContact& out, const QvVec3& centre, float radius);
    QvCollMeshInst* TouchSphereVertices(QvCollMeshContact& out, const QvVec3& centre, float radius);
    // Faces over all volumes, then edges, then vertices.
    QvCollMeshInst* TouchSphere(QvCollMeshContact& out, const QvVec3& centre, float radius);
    // The first volume in list order that the sphere touches (faces, edges,
    // vertices within it): the particle kinds answer one volume per step.
    QvCollMeshInst* TouchSphereFirstVolume(QvCollMeshContact& out, const QvVec3& centre, float radius);

    void CollectSphereVertexContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity,
                                     const QvVec3& centre, float radius);
    void CollectSphereEdgeContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity, const QvVec3& centre,
                                   float radius);
    void CollectSphereFaceContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity, const QvVec3& centre,
                                   float radius);
    // Vertices over all volumes, then edges, then faces.
    void CollectSphereContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity, const QvVec3& centre,
                               float radius);

    QvCollMeshInst* NearestSphereFaceContact(QvCollMeshContact& out, const QvVec3& centre, float radius);
    QvCollMeshInst* NearestSphereEdgeContact(QvCollMeshContact& out, const QvVec3& centre, float radius);
    QvCollMeshInst* NearestSphereVertexContact(QvCollMeshContact& out, const QvVec3& centre, float radius);
    QvCollMeshInst* NearestSphereContact(QvCollMeshContact& out, const QvVec3& centre, float radius);
};
