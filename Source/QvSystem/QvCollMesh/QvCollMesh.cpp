/*
 * Stores collision meshes as shared Types of vertices and faces, and places them in the world as
 * Insts that hold transformed vertices and one plane per face. A matrix change leads to
 * TransformVertices and then BuildFacePlanes, at once through the Update methods or later through
 * SetMatrixDeferred and Rebuild. Segment and sphere queries then walk the faces in order, using
 * the Type's indices with the Inst's vertices and planes. A Type's revision number tells an Inst
 * when the bounding sphere it has cached for LooseBounds is out of date.
 */
#include "QvSystem/QvCollMesh/QvCollMesh.h"

#include <cstring>
#include <memory>
#include <new>

QvCollMeshSystem QvCollMesh;

QV_REGISTER_LEAK_DUMP(QvCollMesh, QvLeakOrder_Physics + 1);

namespace {

// Indices are 16 bits wide, so a file may hold no more vertices than that.
constexpr int32_t c_iMaxFileVerts = 65536;

const QvVec3& Corner(const QvCollMeshInst& m, const QvCollMeshFace& f, int32_t k) {
    return m.m_pVerts[f.m_auIndices[k]];
}
// The modulo joins the last corner to the first: for a triangle, k = 2 gives corner 0.
const QvVec3& NextCorner(const QvCollMeshInst& m, const QvCollMeshFace& f, int32_t k) {
    return m.m_pVerts[f.m_auIndices[(k + 1) % f.m_iNumVerts]];
}

// Visits every contact of one test in face order until visit answers true.
template <class FTest, class FVisit>
void ForEachContact(QvCollMeshInst& m, FTest&& test, FVisit&& visit) {
    QvCollMeshContact c;
    const QvCollMeshType& t = *m.m_pType;
    for (int32_t f = 0; f < t.m_iNumFaces; ++f)
        for (int32_t k = 0; k < t.m_pFaces[f].m_iNumVerts; ++k)
            if (test(f, k, c) && visit(c)) return;
}

} // namespace

// The hit distance starts at the no-hit value so that a nearer real hit replaces it, and the null
// m_pInst left by the memset is what IntersectSegmentNearest returns when nothing was hit.
QvCollMeshSegmentHit QvCollMeshNoSegmentHit() {
    QvCollMeshSegmentHit h;
    std::memset(&h, 0, sizeof h);
    h.m_fDistance = c_fQvCollNoHitDistance;
    return h;
}

QvCollMeshContact QvCollMeshNoContact() {
    QvCollMeshContact c;
    std::memset(&c, 0, sizeof c);
    c.m_fDistance = c_fQvCollNoHitDistance;
    return c;
}

// ---------------------------------------------------------------------- Types

bool QvCollMeshSystem::CreateType(QvCollMeshType*& out, const char* name, int32_t numVerts, int32_t numFaces) {
    if (!CreateType(out, name)) return false;
    // The Type already exists when its arrays are allocated, so a failure has to release it and
    // clear out, or the caller would be left with a pointer to it.
    if (!out->Allocate(numVerts, numFaces)) {
        ReleaseType(out);
        out = nullptr;
        QvDebug.Message("[QvCollMesh] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    out->m_bLoaded = true;
    return true;
}

bool QvCollMeshSystem::CreateBoxType(QvCollMeshType*& out, const char* name, const QvVec3& min, const QvVec3& max,
                                     int32_t material) {
    if (!CreateType(out, name, 8, 6)) return false;
    // Vertex i has x from bit 0, y from bit 1, z from bit 2 (0 min, 1 max).
    for (int32_t i = 0; i < 8; ++i)
        out->m_pVerts[i] = {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
    // Corner orders chosen so that (p2 - p1) x (p1 - p0) points outwards.
    static const uint16_t quads[6][4] = {
        {0, 2, 6, 4}, // -x
        {1, 5, 7, 3}, // +x
        {0, 4, 5, 1}, // -y
        {2, 3, 7, 6}, // +y
        {0, 1, 3, 2}, // -z
        {4, 6, 7, 5}, // +z
    };
    // For face -x of a unit box the corners 0, 2, 6 are (0,0,0), (0,1,0), (0,1,1); (p2 - p1) x (p1
    // - p0) is then (0,0,1) x (0,1,0) = (-1,0,0), which points out of the box.
    for (int32_t f = 0; f < 6; ++f) {
        QvCollMeshFace& face = out->m_pFaces[f];
        face.m_iNumVerts = 4;
        for (int32_t k = 0; k < 4; ++k) face.m_auIndices[k] = quads[f][k];
        face.m_iMaterial = material;
    }
    return true;
}

QvCollMeshType::~QvCollMeshType() {
    delete[] m_pVerts;
    delete[] m_pFaces;
}

// Both new arrays are obtained before either old one is deleted, so running out of memory leaves
// the Type as it was. Negative counts are taken as zero, and a zero count leaves a null pointer.
bool QvCollMeshType::Allocate(int32_t numVerts, int32_t numFaces) {
    numVerts = numVerts > 0 ? numVerts : 0;
    numFaces = numFaces > 0 ? numFaces : 0;
    QvVec3* verts = numVerts > 0 ? new (std::nothrow) QvVec3[numVerts]() : nullptr;
    QvCollMeshFace* faces = numFaces > 0 ? new (std::nothrow) QvCollMeshFace[numFaces]() : nullptr;
    if ((numVerts > 0 && !verts) || (numFaces > 0 && !faces)) {
        delete[] verts;
        delete[] faces;
        return false;
    }
    delete[] m_pVerts;
    delete[] m_pFaces;
    m_pVerts = verts;
    m_pFaces = faces;
    m_iMaxVerts = m_iNumVerts = numVerts;
    // Any code that rewrites m_pVerts has to raise the revision; otherwise LooseBounds goes on
    // using a sphere measured from the old vertices.
    ++m_uRevision;
    m_iMaxFaces = m_iNumFaces = numFaces;
    return true;
}

// The queries index m_pVerts through these corners without further checks, so each of them asks
// this first.
bool QvCollMeshType::IsFaceValid(const QvCollMeshFace& f) const {
    if (f.m_iNumVerts != 3 && f.m_iNumVerts != 4) return false;
    for (int32_t k = 0; k < f.m_iNumVerts; ++k)
        if (f.m_auIndices[k] >= m_iNumVerts) return false;
    return true;
}

QvVec3 QvCollMeshType::FaceNormal(int32_t face) const {
    QvVec3 n = {0.0f, 0.0f, 0.0f};
    if (face < 0 || face >= m_iNumFaces || !IsFaceValid(m_pFaces[face])) return n;
    const QvCollMeshFace& f = m_pFaces[face];
    const QvVec3& p0 = m_pVerts[f.m_auIndices[0]];
    const QvVec3& p1 = m_pVerts[f.m_auIndices[1]];
    const QvVec3& p2 = m_pVerts[f.m_auIndices[2]];
    // The edge order must match BuildFacePlanes, or the Type's normals and the Inst's planes would
    // point to opposite sides.
    QvVec3Cross(n, p2 - p1, p1 - p0);
    QvVec3Normalize(n, n);
    return n;
}

// Reads the matrix, the vertices, the two face counts and the faces into local storage, and
// replaces the Type's data only after all of it was read. A file that breaks off or holds a bad
// index therefore leaves the Type unchanged.
bool QvCollMeshType::ReadFields() {
    QvMat4 local;
    bool read = QvAssetData.ReadMat4(local);
    int32_t numVerts = 0;
    read = read && QvAssetData.ReadInt(numVerts);
    if (!read || numVerts < 0 || numVerts > c_iMaxFileVerts) return false;
    std::unique_ptr<QvVec3[]> verts(numVerts > 0 ? new (std::nothrow) QvVec3[numVerts]() : nullptr);
    if (numVerts > 0 && !verts) return false;
    for (int32_t i = 0; i < numVerts && read; ++i) read = QvAssetData.ReadVec3(verts[i]);
    int32_t numTris = 0, numQuads = 0;
    read = read && QvAssetData.ReadInt(numTris) && QvAssetData.ReadInt(numQuads);
    // Every face takes more than four bytes of the file in either form.
    if (!read || numTris < 0 || numQuads < 0 || (uint64_t)numTris + (uint64_t)numQuads > QvAssetData.ReadFileSize() / 4)
        return false;
    const int32_t numFaces = numTris + numQuads;
    std::unique_ptr<QvCollMeshFace[]> faces(numFaces > 0 ? new (std::nothrow) QvCollMeshFace[numFaces]() : nullptr);
    if (numFaces > 0 && !faces) return false;
    for (int32_t f = 0; f < numFaces && read; ++f) {
        QvCollMeshFace& face = faces[f];
        // The file does not store a corner count per face; it follows from the position, the
        // triangles coming first. With 2 triangles and 3 quads, faces 0 and 1 have three corners
        // and faces 2 to 4 have four.
        face.m_iNumVerts = f < numTris ? 3 : 4;
        for (int32_t k = 0; k < face.m_iNumVerts && read; ++k) {
            int32_t index = -1;
            // The index is checked at full width before it is narrowed. As numVerts is at most
            // 65536, an accepted index fits 16 bits.
            read = QvAssetData.ReadInt(index) && index >= 0 && index < numVerts;
            face.m_auIndices[k] = (uint16_t)(read ? index : 0);
        }
        read = read && QvAssetData.ReadInt(face.m_iMaterial);
    }
    if (!read) return false;
    delete[] m_pVerts;
    delete[] m_pFaces;
    m_LocalMatrix = local;
    m_pVerts = verts.release();
    m_pFaces = faces.release();
    m_iMaxVerts = m_iNumVerts = numVerts;
    ++m_uRevision;
    m_iMaxFaces = m_iNumFaces = numFaces;
    return true;
}

bool QvCollMeshType::Load() {
    bool opened = false;
    const bool ok = QvCollMesh.LoadTypeFile(*this, [this, &opened] {
        opened = true;
        return ReadFields();
    });
    // A failed open has been reported by the file helper already.
    if (!ok && opened) QvDebug.Message("[QvCollMesh] (Type Load) Type \"%s\" load failed!", m_szName);
    return ok;
}

// Writes in the order ReadFields expects, triangles before quads. A Type that mixes the two can
// therefore come back with its faces in another order, which matters to anything that keeps face
// numbers. Writing goes on after a failure, and ok remembers it.
bool QvCollMeshType::WriteFields() const {
    bool ok = QvAssetData.WriteMat4(m_LocalMatrix, 9, 6, 12, 4) && QvAssetData.WriteDoubleNewLine();
    ok = QvAssetData.WriteInt(m_iNumVerts) && QvAssetData.WriteNewLine() && ok;
    for (int32_t i = 0; i < m_iNumVerts; ++i)
        ok = QvAssetData.WriteVec3(m_pVerts[i], 12, 4) && QvAssetData.WriteNewLine() && ok;
    int32_t numTris = 0, numQuads = 0;
    // Whatever does not have three corners counts as a quad, the same split the loop below uses,
    // so the counts agree with the lines that follow.
    for (int32_t f = 0; f < m_iNumFaces; ++f) (m_pFaces[f].m_iNumVerts == 3 ? numTris : numQuads)++;
    ok = QvAssetData.WriteNewLine() && QvAssetData.WriteInt(numTris) && QvAssetData.WriteSpace() &&
         QvAssetData.WriteInt(numQuads) && QvAssetData.WriteNewLine() && ok;
    for (int32_t corners = 3; corners <= 4; ++corners) {
        for (int32_t f = 0; f < m_iNumFaces; ++f) {
            const QvCollMeshFace& face = m_pFaces[f];
            if ((face.m_iNumVerts == 3) != (corners == 3)) continue;
            for (int32_t k = 0; k < corners; ++k)
                ok = QvAssetData.WriteInt(face.m_auIndices[k], 5) && QvAssetData.WriteSpace() && ok;
            ok = QvAssetData.WriteInt(face.m_iMaterial, 3) && QvAssetData.WriteNewLine() && ok;
        }
    }
    return ok;
}

bool QvCollMeshType::Save() const {
    return QvCollMesh.SaveTypeFile(*this, [this] { return WriteFields(); });
}

// Moves the stored vertices themselves, so a second call applies the matrix on top of the first.
// Insts keep their own transformed copies until they are updated again.
bool QvCollMeshType::TransformByBoneMatrix(const QvMat4* inverseBindMatrices, int32_t numBones, int32_t bone) {
    if (!inverseBindMatrices || bone < 0 || bone >= numBones) return false;
    const QvMat4& m = inverseBindMatrices[bone];
    for (int32_t i = 0; i < m_iNumVerts; ++i) QvVec3TransformPoint(m_pVerts[i], m_pVerts[i], m);
    ++m_uRevision;
    return true;
}

bool QvCollMeshType::CopyFromMesh(const void* positions, size_t stride, int32_t numVerts, const uint16_t* indices,
                                  int32_t numTriangles) {
    // The copy goes into the existing arrays and does not grow them, so the Type must have been
    // created with enough room. This and the checks below run before the first write, so a refused
    // call changes nothing.
    if (numVerts < 0 || numTriangles < 0 || numVerts > m_iMaxVerts || numTriangles > m_iMaxFaces) return false;
    if ((numVerts > 0 && !positions) || (numTriangles > 0 && !indices) || stride < sizeof(QvVec3)) return false;
    for (int32_t i = 0; i < numTriangles * 3; ++i)
        if (indices[i] >= numVerts) return false;
    const unsigned char* p = static_cast<const unsigned char*>(positions);
    // The stride steps over whatever else the source vertex holds, and memcpy puts no alignment
    // demand on the source.
    for (int32_t i = 0; i < numVerts; ++i) std::memcpy(&m_pVerts[i], p + (size_t)i * stride, sizeof(QvVec3));
    // Every copied face is a triangle with material 0; the fourth index is unused and set to 0.
    for (int32_t f = 0; f < numTriangles; ++f)
        m_pFaces[f] = {3, {indices[f * 3], indices[f * 3 + 1], indices[f * 3 + 2], 0}, 0};
    // The counts may now be below the capacities, which stay as allocated so that a later copy can
    // use the full room.
    m_iNumVerts = numVerts;
    m_iNumFaces = numTriangles;
    ++m_uRevision;
    return true;
}

// ---------------------------------------------------------------------- Insts

QvCollMeshInst::~QvCollMeshInst() {
    delete[] m_pVerts;
    delete[] m_pFacePlanes;
}

// Sizes the arrays by the Type's capacities and not by its current counts, so a later CopyFromMesh
// on the same Type still fits. If one allocation fails, the other array is left for the
// destructor.
bool QvCollMeshInst::Init() {
    if (!m_pType) return false;
    m_iMaxVerts = m_pType->m_iMaxVerts;
    m_iMaxFaces = m_pType->m_iMaxFaces;
    if (m_iMaxVerts > 0) m_pVerts = new (std::nothrow) QvVec3[m_iMaxVerts]();
    if (m_iMaxFaces > 0) m_pFacePlanes = new (std::nothrow) QvVec4[m_iMaxFaces]();
    if ((m_iMaxVerts > 0 && !m_pVerts) || (m_iMaxFaces > 0 && !m_pFacePlanes)) return false;
    m_Matrix = m_pType->m_LocalMatrix;
    UpdateVertices();
    UpdateFacePlanes();
    return true;
}

bool QvCollMeshInst::Load() {
    // Dropped before the read, or the matrix still owed by the source would replace the loaded one
    // at the next SettleMatrix.
    m_pMatrixSource = nullptr;
    const bool ok = QvCollMesh.LoadInstFile(*this, [this] { return QvAssetData.ReadMat4(m_Matrix); });
    // Runs after a failed load too, so the vertices and planes follow whatever m_Matrix now holds.
    UpdateVertices();
    UpdateFacePlanes();
    return ok;
}

bool QvCollMeshInst::Save() const {
    // A matrix still owed by a source has to be fetched first, or the file would get the old one.
    // That changes the Inst, hence the cast in a const method.
    const_cast<QvCollMeshInst*>(this)->SettleMatrix();
    return QvCollMesh.SaveInstFile(*this, [this] { return QvAssetData.WriteMat4(m_Matrix, 9, 6, 12, 4); });
}

bool QvCollMeshInst::SetCollMeshType(QvCollMeshType* type) {
    if (type == m_pType) return true;
    const int32_t maxVerts = type ? type->m_iMaxVerts : 0, maxFaces = type ? type->m_iMaxFaces : 0;
    // The arrays grow but do not shrink, so moving to a smaller or null Type needs no memory and
    // cannot fail here.
    if (maxVerts > m_iMaxVerts) {
        QvVec3* verts = new (std::nothrow) QvVec3[maxVerts]();
        if (!verts) return false;
        delete[] m_pVerts;
        m_pVerts = verts;
        m_iMaxVerts = maxVerts;
    }
    if (maxFaces > m_iMaxFaces) {
        QvVec4* planes = new (std::nothrow) QvVec4[maxFaces]();
        if (!planes) return false;
        delete[] m_pFacePlanes;
        m_pFacePlanes = planes;
        m_iMaxFaces = maxFaces;
    }
    SetType(type);
    return true;
}

// Clears the stale flag although it renews only the vertices, so a call to UpdateFacePlanes has to
// follow, as in Init and Load. Without it the planes would stay at the old pose and Rebuild would
// see nothing to do.
void QvCollMeshInst::UpdateVertices() {
    SettleMatrix();
    m_bStale = false;
    if (!Usable()) return;
    TransformVertices();
}

// Builds the planes from the transformed vertices, so it must come after UpdateVertices.
void QvCollMeshInst::UpdateFacePlanes() {
    SettleMatrix();
    m_bStale = false;
    if (!Usable()) return;
    BuildFacePlanes();
}

// Stores the matrix and leaves the vertex work to Rebuild, so several moves in a row cost one
// transform. A matrix owed by a source is dropped because this newer one replaces it.
void QvCollMeshInst::SetMatrixDeferred(const QvMat4& matrix) {
    m_Matrix = matrix;
    m_pMatrixSource = nullptr;
    // Whether the updates would do anything is decided now, as it would be.
    m_bStale = m_bEnabled && m_pType;
}

void QvCollMeshInst::SettleMatrix() {
    if (QvCollMatrixSource* source = m_pMatrixSource) {
        // Cleared before the call, so the source is asked once and a nested SettleMatrix finds
        // nothing to do.
        m_pMatrixSource = nullptr;
        source->OwedMatrix(m_iMatrixKey, m_Matrix);
    }
}

// The flag was set only for an enabled Inst with a Type, so neither is tested again here. The
// planes come second because they are computed from the new vertices.
void QvCollMeshInst::Rebuild() {
    SettleMatrix();
    if (!m_bStale) return;
    m_bStale = false;
    TransformVertices();
    BuildFacePlanes();
}

// Gives a box that encloses the mesh at its current matrix without transforming its vertices, so a
// broad test need not force a Rebuild. It moves a sphere measured once in the Type's own space.
// False for a disabled Inst or one without vertices.
bool QvCollMeshInst::LooseBounds(QvVec3& min, QvVec3& max) {
    if (!m_bEnabled || !m_pType || m_pType->m_iNumVerts <= 0) return false;
    SettleMatrix();
    const QvCollMeshType& t = *m_pType;
    // The sphere is measured again when the Type, its revision or its vertex count differs from
    // what was cached. The pointer alone would miss a Type whose vertices were rewritten in place.
    if (m_pSphereType != &t || m_uSphereRevision != t.m_uRevision || m_iSphereVerts != t.m_iNumVerts) {
        QvVec3 lo = t.m_pVerts[0], hi = t.m_pVerts[0];
        for (int32_t i = 1; i < t.m_iNumVerts; ++i) {
            QvVec3MinimizeInPlace(lo, t.m_pVerts[i]);
            QvVec3MaximizeInPlace(hi, t.m_pVerts[i]);
        }
        // The centre is the middle of the vertices' box and the radius reaches the farthest
        // vertex. This is not the smallest sphere, but it contains every vertex.
        const QvVec3 c = (lo + hi) * 0.5f;
        double r2 = 0.0;
        for (int32_t i = 0; i < t.m_iNumVerts; ++i) {
            const double dx = (double)t.m_pVerts[i].x - c.x, dy = (double)t.m_pVerts[i].y - c.y,
                         dz = (double)t.m_pVerts[i].z - c.z;
            const double d2 = dx * dx + dy * dy + dz * dz;
            if (d2 > r2) r2 = d2;
        }
        m_pSphereType = &t;
        m_uSphereRevision = t.m_uRevision;
        m_iSphereVerts = t.m_iNumVerts;
        m_vSphereCentre = c;
        // Widened by a thousandth and a small constant, so rounding cannot leave a vertex outside,
        // even when all vertices coincide and r2 is 0.
        m_fSphereRadius = (float)(QvSqrtDouble((float)r2) * 1.001) + 1e-3f;
    }
    // |v M - c M| <= |v - c| times the Frobenius norm of M's upper 3x3; the
    // slack covers the rounding of the exact transform and of this one.
    const auto& m = m_Matrix.m;
    // A pure rotation gives f2 = 3 and a factor of about 1.73, a uniform scale of 2 gives f2 = 12
    // and about 3.46. The box is looser than needed, but skewed and uneven scales are covered as
    // well.
    float f2 = 0.0f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) f2 = f2 + m[i][j] * m[i][j];
    QvVec3 c;
    QvVec3TransformPoint(c, m_vSphereCentre, m_Matrix);
    const float magnitude = (__builtin_fabsf(c.x) + __builtin_fabsf(c.y)) + __builtin_fabsf(c.z) +
                            (__builtin_fabsf(m[3][0]) + __builtin_fabsf(m[3][1])) + __builtin_fabsf(m[3][2]);
    const float r = m_fSphereRadius * QvSqrt(f2) * 1.001f;
    // The slack grows with the distance from the origin, as float rounding does: r = 1 and
    // magnitude = 1000 give e = 1 + 0.1001 + 0.001 = 1.1011.
    const float e = r + (r + magnitude) * 1e-4f + 1e-3f;
    min = {c.x - e, c.y - e, c.z - e};
    max = {c.x + e, c.y + e, c.z + e};
    return true;
}

void QvCollMeshInst::TransformVertices() {
    for (int32_t i = 0; i < m_pType->m_iNumVerts; ++i)
        QvVec3TransformPoint(m_pVerts[i], m_pType->m_pVerts[i], m_Matrix);
}

void QvCollMeshInst::BuildFacePlanes() {
    for (int32_t f = 0; f < m_pType->m_iNumFaces; ++f) {
        const QvCollMeshFace& face = m_pType->m_pFaces[f];
        if (!m_pType->IsFaceValid(face)) {
            // The entry is still written, because plane f must belong to face f. The queries skip
            // such a face through their own IsFaceValid test.
            m_pFacePlanes[f] = {0.0f, 0.0f, 0.0f, 0.0f};
            continue;
        }
        const QvVec3& p0 = m_pVerts[face.m_auIndices[0]];
        const QvVec3& p1 = m_pVerts[face.m_auIndices[1]];
        const QvVec3& p2 = m_pVerts[face.m_auIndices[2]];
        QvVec3 n;
        QvVec3Cross(n, p2 - p1, p1 - p0);
        QvVec3Normalize(n, n);
        // The fourth value makes the plane equation zero on the face. A face at y = 2 facing up
        // gets (0, 1, 0, -2), and a point at y = 5 then has the distance 5 - 2 = 3.
        m_pFacePlanes[f] = {n.x, n.y, n.z, -QvVec3Dot(n, p0)};
    }
}

float QvCollMeshInst::PlaneDistance(const QvVec4& plane, const QvVec3& p) {
    QvVec3 n = {plane.x, plane.y, plane.z};
    return QvVec3Dot(n, p) + plane.w;
}

// ------------------------------------------------------------------ segments

bool QvCollMeshInst::SegmentHit(int32_t f, const QvVec3& a, const QvVec3& dir, float len,
                                QvCollMeshSegmentHit& out) const {
    const QvCollMeshFace& face = m_pType->m_pFaces[f];
    if (!m_pType->IsFaceValid(face)) return false;
    const QvVec4& pl = m_pFacePlanes[f];
    const QvVec3 n = {pl.x, pl.y, pl.z};
    const float den = QvVec3Dot(dir, n);
    // Only a segment running against the normal can hit, so faces are one-sided. Parallel segments
    // and NaN are refused too, which keeps the division below valid.
    if (!(den < 0.0f)) return false;
    // As dir has unit length, t is a distance. From y = 5 straight down to a face at y = 2, den is
    // -1 and t = -3 / -1 = 3.
    const float t = -QvVec3Dot(a - Corner(*this, face, 0), n) / den;
    // Both ends are excluded: a segment that starts or stops exactly on the plane does not hit.
    if (!(0.0f < t && t < len)) return false;
    const QvVec3 p = a + dir * t;
    for (int32_t k = 0; k < face.m_iNumVerts; ++k) {
        QvVec3 c;
        QvVec3Cross(c, Corner(*this, face, k) - p, NextCorner(*this, face, k) - p);
        // The point must lie on the inner side of every edge. Zero passes, so a point on an edge
        // shared by two faces is not lost between them.
        if (QvVec3Dot(dir, c) < 0.0f) return false;
    }
    out = {t, p, pl, face.m_iMaterial, const_cast<QvCollMeshInst*>(this)};
    return true;
}

namespace {

// The unit direction and length of A to B; false when they coincide.
bool SegmentDirection(const QvVec3& a, const QvVec3& b, QvVec3& dir, float& len) {
    dir = b - a;
    len = QvVec3Length(dir);
    if (!(len > 0.0f)) return false;
    dir = dir / len;
    return true;
}

} // namespace

// Returns the first hit in face order, which need not be the nearest; IntersectSegmentNearest
// compares them all.
bool QvCollMeshInst::IntersectSegment(QvCollMeshSegmentHit& out, const QvVec3& a, const QvVec3& b) {
    QvVec3 dir;
    float len;
    if (!Usable() || !SegmentDirection(a, b, dir, len)) return false;
    for (int32_t f = 0; f < m_pType->m_iNumFaces; ++f)
        if (SegmentHit(f, a, dir, len, out)) return true;
    return false;
}

QvCollMeshInst* QvCollMeshInst::IntersectSegmentNearest(QvCollMeshSegmentHit& out, const QvVec3& a, const QvVec3& b) {
    // Reset before the early return, so out holds the no-hit value even when the Inst cannot be
    // tested.
    out = QvCollMeshNoSegmentHit();
    QvVec3 dir;
    float len;
    if (!Usable() || !SegmentDirection(a, b, dir, len)) return nullptr;
    QvCollMeshSegmentHit hit;
    for (int32_t f = 0; f < m_pType->m_iNumFaces; ++f)
        if (SegmentHit(f, a, dir, len, hit) && hit.m_fDistance < out.m_fDistance) out = hit;
    return out.m_pInst;
}

// ------------------------------------------------------------------- spheres

bool QvCollMeshInst::FaceContact(int32_t f, const QvVec3& c, float r, QvCollMeshContact& out) {
    Refresh();
    const QvCollMeshFace& face = m_pType->m_pFaces[f];
    if (!m_pType->IsFaceValid(face)) return false;
    const QvVec4& pl = m_pFacePlanes[f];
    float s = PlaneDistance(pl, c);
    // The distance is signed and both sides count, so a sphere whose centre has sunk behind the
    // face by less than r still touches it.
    if (!(-r < s && s < r)) return false;
    QvVec3 n = {pl.x, pl.y, pl.z};
    QvVec3 p = c - n * s;
    for (int32_t k = 0; k < face.m_iNumVerts; ++k) {
        QvVec3 cr;
        QvVec3Cross(cr, NextCorner(*this, face, k) - p, Corner(*this, face, k) - p);
        // The cross product takes the corners in the reverse order of SegmentHit because it is
        // compared with the normal, not with a direction running against it. A projection exactly
        // on the border is refused here; borders are the business of the edge and vertex tests.
        if (QvVec3Dot(n, cr) <= 0.0f) return false;
    }
    // The distance keeps its sign and the normal keeps the face's side. With r = 1 and s = -0.25,
    // moving by r - s = 1.25 along n brings the centre back out to 1 in front of the face.
    out = {s, p, n, face.m_iMaterial, this};
    return true;
}

bool QvCollMeshInst::EdgeContact(int32_t f, int32_t k, const QvVec3& c, float r, QvCollMeshContact& out) {
    Refresh();
    const QvCollMeshFace& face = m_pType->m_pFaces[f];
    if (!m_pType->IsFaceValid(face)) return false;
    float s = PlaneDistance(m_pFacePlanes[f], c);
    // The face's plane serves as a cheap early refusal, since a sphere that does not reach the
    // plane cannot reach an edge lying in it.
    if (!(-r < s && s < r)) return false;
    const QvVec3& a = Corner(*this, face, k);
    const QvVec3& b = NextCorner(*this, face, k);
    QvVec3 e = b - a;
    float len = QvVec3Length(e);
    if (!(len > 0.0f)) return false;
    QvVec3 eh = e / len;
    QvVec3 ac = a - c;
    float q = -QvVec3Dot(ac, eh);
    // q is how far along the edge the centre projects. Both ends are excluded, as the corners
    // belong to VertexContact.
    if (!(0.0f < q && q < len)) return false;
    QvVec3 qp = a + eh * q;
    QvVec3 w = qp - c;
    float wl = QvVec3Length(w);
    // A centre exactly on the edge gives no direction to push along and would divide by zero.
    if (!(wl > 0.0f)) return false;
    QvVec3 wh = w / wl;
    // The part of ac along the edge is perpendicular to wh and drops out, so h is the centre's
    // distance from the edge. For an edge from (0,0,0) to (4,0,0) and a centre at (1,0.5,0), q is
    // 1 and h is 0.5.
    float h = QvVec3Dot(ac, wh);
    if (!(h < r)) return false;
    // wh points from the centre to the edge, so it is negated to push the sphere away. An edge
    // shared by two faces can be reported once for each of them.
    out = {h, qp, -wh, face.m_iMaterial, this};
    return true;
}

bool QvCollMeshInst::VertexContact(int32_t f, int32_t k, const QvVec3& c, float r, QvCollMeshContact& out) {
    Refresh();
    const QvCollMeshFace& face = m_pType->m_pFaces[f];
    if (!m_pType->IsFaceValid(face)) return false;
    const QvVec3& v = Corner(*this, face, k);
    QvVec3 d = c - v;
    float dist = QvVec3Length(d);
    // A centre exactly on the vertex has no direction to push along.
    if (!(dist < r && dist > 0.0f)) return false;
    out = {dist, v, d / dist, face.m_iMaterial, this};
    return true;
}

namespace {

// The three tests as (mesh, face, corner or edge, centre, radius, out).
using ContactTest = bool (*)(QvCollMeshInst&, int32_t, int32_t, const QvVec3&, float, QvCollMeshContact&);

namespace FeatureTest {
bool Face(QvCollMeshInst& m, int32_t f, int32_t k, const QvVec3& c, float r, QvCollMeshContact& out) {
    // Once per face, not once per corner.
    return k == 0 && m.FaceContact(f, c, r, out);
}
bool Edge(QvCollMeshInst& m, int32_t f, int32_t k, const QvVec3& c, float r, QvCollMeshContact& out) {
    return m.EdgeContact(f, k, c, r, out);
}
bool Vertex(QvCollMeshInst& m, int32_t f, int32_t k, const QvVec3& c, float r, QvCollMeshContact& out) {
    return m.VertexContact(f, k, c, r, out);
}
} // namespace FeatureTest

// Stops at the first contact by answering true; out is left alone when there is none.
QvCollMeshInst* First(QvCollMeshInst& m, ContactTest test, QvCollMeshContact& out, const QvVec3& c, float r) {
    QvCollMeshInst* hit = nullptr;
    ForEachContact(
        m, [&](int32_t f, int32_t k, QvCollMeshContact& cc) { return test(m, f, k, c, r, cc); },
        [&](const QvCollMeshContact& cc) {
            out = cc;
            hit = &m;
            return true;
        });
    return hit;
}

// Appends behind the contacts already counted, so several meshes or tests can share one array. A
// full array is refused before the walk, because the visitor stores first and compares with the
// capacity afterwards.
void Collect(QvCollMeshInst& m, ContactTest test, QvCollMeshContact* contacts, int32_t& count, int32_t capacity,
             const QvVec3& c, float r) {
    if (!contacts || count >= capacity) return;
    ForEachContact(
        m, [&](int32_t f, int32_t k, QvCollMeshContact& cc) { return test(m, f, k, c, r, cc); },
        [&](const QvCollMeshContact& cc) {
            contacts[count++] = cc;
            return count >= capacity;
        });
}

// Visits every contact by answering false throughout. Of equal distances the earlier one is kept,
// and out is written only when something was found.
QvCollMeshInst* Nearest(QvCollMeshInst& m, ContactTest test, QvCollMeshContact& out, const QvVec3& c, float r) {
    QvCollMeshContact best = QvCollMeshNoContact();
    ForEachContact(
        m, [&](int32_t f, int32_t k, QvCollMeshContact& cc) { return test(m, f, k, c, r, cc); },
        [&](const QvCollMeshContact& cc) {
            if (cc.m_fDistance < best.m_fDistance) best = cc;
            return false;
        });
    if (!best.m_pInst) return nullptr;
    out = best;
    return &m;
}

} // namespace

QvCollMeshInst* QvCollMeshInst::TouchSphereFaces(QvCollMeshContact& out, const QvVec3& c, float r) {
    return Usable() ? First(*this, FeatureTest::Face, out, c, r) : nullptr;
}
QvCollMeshInst* QvCollMeshInst::TouchSphereEdges(QvCollMeshContact& out, const QvVec3& c, float r) {
    return Usable() ? First(*this, FeatureTest::Edge, out, c, r) : nullptr;
}
QvCollMeshInst* QvCollMeshInst::TouchSphereVertices(QvCollMeshContact& out, const QvVec3& c, float r) {
    return Usable() ? First(*this, FeatureTest::Vertex, out, c, r) : nullptr;
}

// The order of the kinds decides, not the distance: a face contact is returned even if an edge is
// nearer. Faces come first because their normal is that of the surface.
QvCollMeshInst* QvCollMeshInst::IntersectSphere(QvCollMeshContact& out, const QvVec3& c, float r) {
    if (QvCollMeshInst* hit = TouchSphereFaces(out, c, r)) return hit;
    if (QvCollMeshInst* hit = TouchSphereEdges(out, c, r)) return hit;
    return TouchSphereVertices(out, c, r);
}

void QvCollMeshInst::CollectSphereFaceContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity,
                                               const QvVec3& c, float r) {
    if (Usable()) Collect(*this, FeatureTest::Face, contacts, count, capacity, c, r);
}
void QvCollMeshInst::CollectSphereEdgeContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity,
                                               const QvVec3& c, float r) {
    if (Usable()) Collect(*this, FeatureTest::Edge, contacts, count, capacity, c, r);
}
void QvCollMeshInst::CollectSphereVertexContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity,
                                                 const QvVec3& c, float r) {
    if (Usable()) Collect(*this, FeatureTest::Vertex, contacts, count, capacity, c, r);
}

void QvCollMeshInst::CollectSphereContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity,
                                           const QvVec3& c, float r) {
    // The three calls share count, so face contacts fill the array first and vertex contacts are
    // the first to be dropped when it runs out of room.
    CollectSphereFaceContacts(contacts, count, capacity, c, r);
    CollectSphereEdgeContacts(contacts, count, capacity, c, r);
    CollectSphereVertexContacts(contacts, count, capacity, c, r);
}

QvCollMeshInst* QvCollMeshInst::NearestSphereFaceContact(QvCollMeshContact& out, const QvVec3& c, float r) {
    return Usable() ? Nearest(*this, FeatureTest::Face, out, c, r) : nullptr;
}
QvCollMeshInst* QvCollMeshInst::NearestSphereEdgeContact(QvCollMeshContact& out, const QvVec3& c, float r) {
    return Usable() ? Nearest(*this, FeatureTest::Edge, out, c, r) : nullptr;
}
QvCollMeshInst* QvCollMeshInst::NearestSphereVertexContact(QvCollMeshContact& out, const QvVec3& c, float r) {
    return Usable() ? Nearest(*this, FeatureTest::Vertex, out, c, r) : nullptr;
}

// Takes the best of each kind and compares the three. The distances are signed, so a face contact
// at -0.2 wins over an edge contact at 0.1. The comparisons are strict, so on a tie a face is kept
// before an edge and an edge before a vertex.
QvCollMeshInst* QvCollMeshInst::FindNearestSphereContact(QvCollMeshContact& inOut, const QvVec3& c, float r) {
    QvCollMeshInst* found = NearestSphereFaceContact(inOut, c, r);
    QvCollMeshContact scratch;
    if (NearestSphereEdgeContact(scratch, c, r) && (!found || scratch.m_fDistance < inOut.m_fDistance)) {
        inOut = scratch;
        found = this;
    }
    if (NearestSphereVertexContact(scratch, c, r) && (!found || scratch.m_fDistance < inOut.m_fDistance)) {
        inOut = scratch;
        found = this;
    }
    return found;
}

// ----------------------------------------------------------- mesh and mesh

bool QvCollMeshInst::IntersectCollMeshInst(QvCollMeshContact& out, QvCollMeshInst* other) {
    // The loop adds its hits up in out, so it has to start from zero. When nothing is hit, out
    // stays all zero and does not hold the no-hit distance.
    std::memset(&out, 0, sizeof out);
    if (!Usable() || !other) return false;
    int32_t hits = 0;
    for (int32_t f = 0; f < m_pType->m_iNumFaces; ++f) {
        const QvCollMeshFace& face = m_pType->m_pFaces[f];
        if (!m_pType->IsFaceValid(face)) continue;
        // Runs each edge of this mesh as a segment against the other mesh's faces. The other's
        // edges are not tried against this one, so swapping the two can change the answer. An edge
        // adds at most one hit, as IntersectSegment stops at its first face.
        for (int32_t k = 0; k < face.m_iNumVerts; ++k) {
            const QvVec3& from = Corner(*this, face, k);
            const QvVec3& to = NextCorner(*this, face, k);
            QvCollMeshSegmentHit hit;
            if (!other->IntersectSegment(hit, from, to)) continue;
            ++hits;
            // The segment crossed from the front, so its end lies behind the plane and the
            // distance is negative: how deep that corner has sunk in.
            out.m_fDistance += PlaneDistance(hit.m_vPlane, to);
            out.m_vPoint += hit.m_vPoint;
            out.m_vNormal += QvVec3{hit.m_vPlane.x, hit.m_vPlane.y, hit.m_vPlane.z};
            // Materials cannot be averaged, so the last hit's is kept.
            out.m_iMaterial = hit.m_iMaterial;
        }
    }
    if (hits == 0) return false;
    // Turns the sums into means: two hits at -0.2 and -0.4 give -0.3. The normal is scaled to unit
    // length instead of being divided by the count.
    out.m_fDistance /= (float)hits;
    out.m_vPoint /= (float)hits;
    QvVec3Normalize(out.m_vNormal, out.m_vNormal);
    return true;
}
