#pragma once
// Collision mesh kind: a Type is a list of vertices and of convex planar faces
// (triangles and quads, each with a material number); an Inst places it with
// its own matrix, keeps its transformed vertices and one plane per face, and
// answers segment and sphere queries against faces, edges and vertices.
//
// A face's plane comes from its first three vertices: n = normalise((p2 - p1)
// x (p1 - p0)), d = -n . p0; a point P is in front when n . P + d > 0.
//
// Everything here runs inside the lock-step match: fixed walk orders, roots in
// double rounded to float. Main thread only.
#include <cstddef>
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvCollMeshSystem;
extern QvCollMeshSystem QvCollMesh;
struct QvCollMeshType;
struct QvCollMeshInst;

struct QvCollMeshFace {
    int32_t m_iNumVerts; // 3 or 4
    uint16_t m_auIndices[4]; // the fourth 0 for a triangle
    int32_t m_iMaterial;
};
static_assert(sizeof(QvCollMeshFace) == 16);

// What the nearest forms answer when nothing was hit.
inline constexpr float c_fQvCollNoHitDistance = 1.0e38f;

// Segment hit: t along the segment from A, the point, the face plane.
struct QvCollMeshSegmentHit {
    float m_fDistance;
    QvVec3 m_vPoint;
    QvVec4 m_vPlane; // normal x, y, z and d
    int32_t m_iMaterial;
    QvCollMeshInst* m_pInst;
};

// The contact normal points from the touched feature towards the centre.
struct QvCollMeshContact {
    float m_fDistance; // centre to the face plane (signed), edge or vertex
    QvVec3 m_vPoint;
    QvVec3 m_vNormal;
    int32_t m_iMaterial;
    QvCollMeshInst* m_pInst;
};

// The record of "no hit": distance 1e38, every other field zero.
QvCollMeshSegmentHit QvCollMeshNoSegmentHit();
QvCollMeshContact QvCollMeshNoContact();

// Whoever owes collision mesh Insts their matrices (SetMatrixOwed): asked
// once per owed matrix, at the Inst's first read after it was owed.
struct QvCollMatrixSource {
    virtual void OwedMatrix(int32_t key, QvMat4& out) = 0;

protected:
    ~QvCollMatrixSource() = default;
};

struct QvCollMeshType : QvTypeRecord<QvCollMeshType, QvCollMeshInst, QvCollMeshSystem, QvCollMesh> {
    QvMat4 m_LocalMatrix = IdentityMatrix(); // copied into every new Inst
    QvVec3* m_pVerts = nullptr;
    QvCollMeshFace* m_pFaces = nullptr;
    int32_t m_iMaxVerts = 0, m_iMaxFaces = 0; // allocated
    int32_t m_iNumVerts = 0, m_iNumFaces = 0; // in use
    // Settings of the last Optimise.
    float m_fWeldDistance = 0.0f;
    float m_fCoplanarCosine = 0.0f;
    float m_fCornerCosine = 0.0f;
    // Counts the changes of the vertices made here, so that Insts know when
    // their cached bounding sphere is out of date.
    uint32_t m_uRevision = 0;

    QvCollMeshType() = default;
    QvCollMeshType(const QvCollMeshType&) = delete;
    QvCollMeshType& operator=(const QvCollMeshType&) = delete;
    ~QvCollMeshType();

    // The ".clm" file. A face with an index at or above the vertex count, or
    // a negative count, fails the load.
    bool Load();
    bool Save() const;
    // The file's fields at the current read (write) position, for kinds that
    // keep a collision mesh inside their own file.
    bool ReadFields();
    bool WriteFields() const;

    // Room for that many vertices and faces, all in use, zeroed.
    bool Allocate(int32_t numVerts, int32_t numFaces);
    // A face with 3 or 4 corners, all below the vertex count.
    bool IsFaceValid(const QvCollMeshFace& f) const;
    // The normal of the face's first three Type vertices.
    QvVec3 FaceNormal(int32_t face) const;

    // Every Type vertex through the bone's inverse bind matrix (one matrix
    // per bone of the skeleton); false for a bone outside the table.
    bool TransformByBoneMatrix(const QvMat4* inverseBindMatrices, int32_t numBones, int32_t bone);
    // The positions (a QvVec3 at the start of every `stride` bytes) and the
    // triangles (three indices each) of a mesh, every face a triangle of
    // material 0. Refused, changing nothing, when the Type lacks the room or
    // an index is not below the vertex count.
    bool CopyFromMesh(const void* positions, size_t stride, int32_t numVerts, const uint16_t* indices,
                      int32_t numTriangles);

    // The offline clean-up: weld close vertices, merge coplanar neighbours of
    // one material, drop unreferenced vertices. Angles in degrees. Insts made
    // before keep their arrays, so optimise before instancing.
    void Optimise(float weldDistance, float coplanarAngle, float cornerAngle);

private:
    static QvMat4 IdentityMatrix() {
        QvMat4 m;
        QvMat4Identity(m);
        return m;
    }
};

struct QvCollMeshInst : QvInstRecord<QvCollMeshInst, QvCollMeshType, QvCollMeshSystem, QvCollMesh> {
    QvVec3* m_pVerts = nullptr; // the Type's vertices through m_Matrix
    QvVec4* m_pFacePlanes = nullptr; // normal x, y, z and d per face
    int32_t m_iMaxVerts = 0, m_iMaxFaces = 0;
    QvMat4 m_Matrix;
    bool m_bEnabled = true; // a disabled Inst updates nothing and hits nothing

    QvCollMeshInst() = default;
    QvCollMeshInst(const QvCollMeshInst&) = delete;
    QvCollMeshInst& operator=(const QvCollMeshInst&) = delete;
    ~QvCollMeshInst();

    // Arrays for the Type's room, the Type's matrix, vertices and planes.
    bool Init();
    // The ".clmi" file: the matrix; vertices and planes follow it.
    bool Load();
    bool Save() const;

    // Moves the Inst to another Type; the arrays grow when the new Type needs
    // more room (false, with the Inst left on its old Type, when they cannot).
    bool SetCollMeshType(QvCollMeshType* type);

    // In this order after the matrix changed; nothing while disabled.
    void UpdateVertices();
    void UpdateFacePlanes();

    // The deferred form of the matrix change and the two updates: vertices
    // and planes are computed, exactly as the updates would have computed
    // them now, only when something reads them (a query, Refresh).
    void SetMatrixDeferred(const QvMat4& matrix);
    // SetMatrixDeferred of a matrix the source gives, keyed, only when the
    // Inst is first read: the source must then give the matrix it would have
    // given now. m_Matrix is the owed one after Refresh; writing it directly
    // replaces an owed one only through SetMatrixDeferred.
    void SetMatrixOwed(QvCollMatrixSource* source, int32_t key) {
        m_pMatrixSource = source;
        m_iMatrixKey = key;
        m_bStale = m_bEnabled && m_pType;
    }
    void Refresh() const {
        if (m_bStale || m_pMatrixSource) const_cast<QvCollMeshInst*>(this)->Rebuild();
    }
    bool IsStale() const { return m_bStale; }
    // Set by a volume that defers its box: this Inst counts in it (it was
    // enabled and had a Type when the box was due).
    bool m_bInDeferredBounds = false;
    // A box that holds every vertex the matrix gives, from a sphere around
    // the Type's vertices; false (box untouched) for a disabled or empty Inst.
    bool LooseBounds(QvVec3& min, QvVec3& max);

    static float PlaneDistance(const QvVec4& plane, const QvVec3& p);

    // Segment from A to B. A segment starting or ending on a plane does not
    // hit that face; points on an edge count; A = B hits nothing.
    // First hit in face order (the record is written only on a hit).
    bool IntersectSegment(QvCollMeshSegmentHit& out, const QvVec3& a, const QvVec3& b);
    // Smallest t; the record is always written (QvCollMeshNoSegmentHit when
    // nothing is hit).
    QvCollMeshInst* IntersectSegmentNearest(QvCollMeshSegmentHit& out, const QvVec3& a, const QvVec3& b);

    // Sphere queries. First contact of one test in face order; the record is
    // written only on a contact.
    QvCollMeshInst* TouchSphereFaces(QvCollMeshContact& out, const QvVec3& centre, float radius);
    QvCollMeshInst* TouchSphereEdges(QvCollMeshContact& out, const QvVec3& centre, float radius);
    QvCollMeshInst* TouchSphereVertices(QvCollMeshContact& out, const QvVec3& centre, float radius);
    // Faces, then edges, then vertices.
    QvCollMeshInst* IntersectSphere(QvCollMeshContact& out, const QvVec3& centre, float radius);

    // Every contact of one test appended while count < capacity.
    void CollectSphereFaceContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity, const QvVec3& centre,
                                   float radius);
    void CollectSphereEdgeContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity, const QvVec3& centre,
                                   float radius);
    void CollectSphereVertexContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity,
                                     const QvVec3& centre, float radius);
    // Faces, then edges, then vertices.
    void CollectSphereContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity, const QvVec3& centre,
                               float radius);

    // The contact of the smallest distance of one test (signed for faces);
    // the record is written only on a contact.
    QvCollMeshInst* NearestSphereFaceContact(QvCollMeshContact& out, const QvVec3& centre, float radius);
    QvCollMeshInst* NearestSphereEdgeContact(QvCollMeshContact& out, const QvVec3& centre, float radius);
    QvCollMeshInst* NearestSphereVertexContact(QvCollMeshContact& out, const QvVec3& centre, float radius);
    // The nearest face contact, then the nearest edge and vertex contacts each
    // replacing it when strictly nearer; this Inst when one of them hit (the
    // record is left as it came otherwise).
    QvCollMeshInst* FindNearestSphereContact(QvCollMeshContact& inOut, const QvVec3& centre, float radius);

    // This Inst's face edges as segments against the other Inst: the mean
    // depth of the edge ends behind the hit faces, the mean hit point and the
    // normalised sum of the hit normals. The Inst field stays null.
    bool IntersectCollMeshInst(QvCollMeshContact& out, QvCollMeshInst* other);

    // One face (its edge k, its corner k) against the sphere; the record is
    // written only on a contact.
    bool FaceContact(int32_t face, const QvVec3& centre, float radius, QvCollMeshContact& out);
    bool EdgeContact(int32_t face, int32_t edge, const QvVec3& centre, float radius, QvCollMeshContact& out);
    bool VertexContact(int32_t face, int32_t corner, const QvVec3& centre, float radius, QvCollMeshContact& out);

private:
    bool Usable() const {
        Refresh();
        return m_bEnabled && m_pType;
    }
    void TransformVertices();
    void BuildFacePlanes();
    void SettleMatrix();
    void Rebuild();

    bool m_bStale = false;
    QvCollMatrixSource* m_pMatrixSource = nullptr; // the matrix is owed while set
    int32_t m_iMatrixKey = 0;
    // The Type's vertices' bounding sphere, for the Type and revision named.
    const QvCollMeshType* m_pSphereType = nullptr;
    uint32_t m_uSphereRevision = 0;
    int32_t m_iSphereVerts = 0;
    QvVec3 m_vSphereCentre = {0.0f, 0.0f, 0.0f};
    float m_fSphereRadius = 0.0f;
    bool SegmentHit(int32_t face, const QvVec3& a, const QvVec3& dir, float len, QvCollMeshSegmentHit& out) const;
};

struct QvCollMeshSystem : QvKindSystem<QvCollMeshSystem, QvCollMeshType, QvCollMeshInst> {
    static constexpr const char* c_szKind = "QvCollMesh";
    static constexpr auto c_pTypeDir = &QvConfigSystem::CollMeshTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::CollMeshTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::CollMeshInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::CollMeshInstExt;
    static constexpr bool c_bLoadWaitsForInsts = true;

    using QvKindSystem::CreateType;
    // A loaded Type with room for that many vertices and faces (all in use).
    bool CreateType(QvCollMeshType*& out, const char* name, int32_t numVerts, int32_t numFaces);
    // A Type of an axis-aligned box from min to max: six outward quads.
    bool CreateBoxType(QvCollMeshType*& out, const char* name, const QvVec3& min, const QvVec3& max, int32_t material);
};
