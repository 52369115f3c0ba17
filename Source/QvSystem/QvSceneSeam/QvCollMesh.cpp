/*
 * Builds collision meshes and tests spheres against them. A Type holds the local vertices and
 * faces; each Inst holds its own transformed copy of the vertices and one plane per face, and the
 * sphere tests read only that copy. After an Inst's matrix changes, UpdateVertices and then
 * UpdateFacePlanes must run before the next test. IntersectSphere tries faces, then edges, then
 * vertices, and the first hit fills the contact.
 */
#include "QvSystem/QvSceneSeam/QvCollMesh.h"

#include <cmath>
#include <new>

#include "QvSystem/QvDebug/QvDebug.h"

QvCollMeshSystem QvCollMesh;

bool QvCollMeshSystem::CreateType(QvCollMeshType*& out, const char* name, int32_t numVerts, int32_t numFaces) {
    out = nullptr;
    QvCollMeshType* t = new (std::nothrow) QvCollMeshType();
    // Arrays are made only for positive counts. If any allocation fails, whatever was obtained is
    // freed below and out stays null.
    if (t && numVerts > 0) t->m_pVerts = new (std::nothrow) QvVec3[numVerts]();
    if (t && numFaces > 0) t->m_pFaces = new (std::nothrow) QvCollMeshFace[numFaces]();
    if (!t || (numVerts > 0 && !t->m_pVerts) || (numFaces > 0 && !t->m_pFaces)) {
        if (t) {
            delete[] t->m_pVerts;
            delete[] t->m_pFaces;
            delete t;
        }
        QvDebug.Message("[QvCollMesh] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    QvSeamCopyName(t->m_szName, name);
    QvMat4Identity(t->m_LocalMatrix);
    t->m_iMaxVerts = t->m_iNumVerts = numVerts > 0 ? numVerts : 0;
    t->m_iMaxFaces = t->m_iNumFaces = numFaces > 0 ? numFaces : 0;
    t->m_bLoaded = true;
    m_Types.Append(t);
    out = t;
    return true;
}

bool QvCollMeshSystem::CreateBoxType(QvCollMeshType*& out, const char* name, const QvVec3& min, const QvVec3& max,
                                     int32_t material) {
    // min must lie below max on each axis, since swapping one axis would turn the normals inwards.
    // Vertex 5 (binary 101), for example, is max.x, min.y, max.z.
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
    for (int32_t f = 0; f < 6; ++f) {
        QvCollMeshFace& face = out->m_pFaces[f];
        face.m_iNumVerts = 4;
        for (int32_t k = 0; k < 4; ++k) face.m_auIndices[k] = quads[f][k];
        face.m_iMaterial = material;
    }
    return true;
}

// Guards the loops that index vertices through a face: it must be a triangle or a quad, and each
// index it uses must lie within the Type's vertices.
bool QvCollMeshType::IsFaceValid(const QvCollMeshFace& f) const {
    if (f.m_iNumVerts != 3 && f.m_iNumVerts != 4) return false;
    for (int32_t k = 0; k < f.m_iNumVerts; ++k)
        if (f.m_auIndices[k] >= m_iNumVerts) return false;
    return true;
}

bool QvCollMeshType::CreateInst(QvCollMeshInst*& out, const char* name) {
    out = new (std::nothrow) QvCollMeshInst();
    // Sized by the Type's maximum counts, while the update and test loops run over its current
    // counts, which must therefore not exceed the maximum.
    if (out && m_iMaxVerts > 0) out->m_pVerts = new (std::nothrow) QvVec3[m_iMaxVerts]();
    if (out && m_iMaxFaces > 0) out->m_pFacePlanes = new (std::nothrow) QvVec4[m_iMaxFaces]();
    if (!out || (m_iMaxVerts > 0 && !out->m_pVerts) || (m_iMaxFaces > 0 && !out->m_pFacePlanes)) {
        if (out) {
            delete[] out->m_pVerts;
            delete[] out->m_pFacePlanes;
            delete out;
            out = nullptr;
        }
        QvDebug.Message("[QvCollMesh] (Type CreateInst) Inst \"%s\" (of Type \"%s\") creation failed!", name,
                        m_szName);
        return false;
    }
    QvSeamCopyName(out->m_szName, name);
    out->m_pType = this;
    out->m_Matrix = m_LocalMatrix;
    // The planes are computed from the transformed vertices, so the vertices come first.
    out->UpdateVertices();
    out->UpdateFacePlanes();
    QvCollMesh.m_Insts.Append(out);
    ++m_iInsts;
    return true;
}

bool QvCollMeshType::Release() {
    // Instances read the Type's faces and vertices through m_pType, so the last reference is
    // refused while any of them lives.
    if (m_iRefs <= 1 && m_iInsts > 0) {
        QvDebug.Message("[QvCollMesh] (Type Release) Type \"%s\" still has %d instances! - Release failed!",
                        m_szName, m_iInsts);
        return false;
    }
    if (--m_iRefs > 0) return true;
    if (!QvCollMesh.m_Types.Unlink(this)) {
        QvDebug.Message("[QvCollMesh] (Type Release) Release failed (with address 0x%08llX)!",
                        (unsigned long long)(uintptr_t)this);
        return false;
    }
    delete[] m_pVerts;
    delete[] m_pFaces;
    delete this;
    return true;
}

bool QvCollMeshInst::Release() {
    if (!QvCollMesh.m_Insts.Unlink(this)) {
        QvDebug.Message("[QvCollMesh] (Inst Release) Release failed (with address 0x%08llX)!",
                        (unsigned long long)(uintptr_t)this);
        return false;
    }
    // Lowering the count is what lets the Type's last reference go later.
    if (m_pType) --m_pType->m_iInsts;
    delete[] m_pVerts;
    delete[] m_pFacePlanes;
    delete this;
    return true;
}

void QvCollMeshInst::UpdateVertices() {
    // A disabled Inst keeps its old vertices, and its planes likewise, so both need an update
    // after it is enabled again.
    if (!m_bEnabled || !m_pType) return;
    for (int32_t i = 0; i < m_pType->m_iNumVerts; ++i) QvVec3TransformPoint(m_pVerts[i], m_pType->m_pVerts[i], m_Matrix);
}

void QvCollMeshInst::UpdateFacePlanes() {
    if (!m_bEnabled || !m_pType) return;
    for (int32_t f = 0; f < m_pType->m_iNumFaces; ++f) {
        const QvCollMeshFace& face = m_pType->m_pFaces[f];
        if (!m_pType->IsFaceValid(face)) {
            // The slot is still written so that plane f always belongs to face f; the sphere tests
            // skip such faces by the same validity check.
            m_pFacePlanes[f] = {0.0f, 0.0f, 0.0f, 0.0f};
            continue;
        }
        const QvVec3& p0 = m_pVerts[face.m_auIndices[0]];
        const QvVec3& p1 = m_pVerts[face.m_auIndices[1]];
        const QvVec3& p2 = m_pVerts[face.m_auIndices[2]];
        QvVec3 n;
        QvVec3Cross(n, p2 - p1, p1 - p0);
        QvVec3Normalize(n, n);
        // The plane stores the unit normal and -n.p0, so n.p + w is the signed distance of p,
        // positive on the side the normal points to. A top face at z = 1 gives {0, 0, 1, -1}, and
        // a point at z = 1.2 is 0.2 away.
        m_pFacePlanes[f] = {n.x, n.y, n.z, -QvVec3Dot(n, p0)};
    }
}

namespace {

float PlaneDistance(const QvVec4& plane, const QvVec3& p) {
    QvVec3 n = {plane.x, plane.y, plane.z};
    return QvVec3Dot(n, p) + plane.w;
}

} // namespace

// Returns the first touching face in index order, not the deepest one. The distance in the contact
// is signed and is negative when the centre has gone behind the face.
QvCollMeshInst* QvCollMeshInst::TouchSphereFaces(QvCollMeshContact& out, const QvVec3& c, float r) {
    if (!m_bEnabled || !m_pType) return nullptr;
    for (int32_t f = 0; f < m_pType->m_iNumFaces; ++f) {
        const QvCollMeshFace& face = m_pType->m_pFaces[f];
        if (!m_pType->IsFaceValid(face)) continue;
        const QvVec4& pl = m_pFacePlanes[f];
        float s = PlaneDistance(pl, c);
        // The limits are strict, so a sphere that just grazes the plane does not touch. Written as
        // a negated test, it also rejects a NaN distance.
        if (!(-r < s && s < r)) continue;
        QvVec3 n = {pl.x, pl.y, pl.z};
        // The centre projected onto the plane; it becomes the contact point if it lies within the
        // face.
        QvVec3 p = c - n * s;
        bool inside = true;
        for (int32_t k = 0; k < face.m_iNumVerts && inside; ++k) {
            const QvVec3& vk = m_pVerts[face.m_auIndices[k]];
            const QvVec3& vk1 = m_pVerts[face.m_auIndices[(k + 1) % face.m_iNumVerts]];
            QvVec3 cr;
            // For the winding the normals are built from, this product points along n when p is on
            // the inner side of the edge. One edge that fails rules the point out, which holds for
            // convex faces. A point exactly on an edge counts as outside and is left to the edge
            // test.
            QvVec3Cross(cr, vk1 - p, vk - p);
            if (QvVec3Dot(n, cr) <= 0.0f) inside = false;
        }
        if (!inside) continue;
        out = {s, p, n, face.m_iMaterial, this};
        return this;
    }
    return nullptr;
}

QvCollMeshInst* QvCollMeshInst::TouchSphereEdges(QvCollMeshContact& out, const QvVec3& c, float r) {
    if (!m_bEnabled || !m_pType) return nullptr;
    for (int32_t f = 0; f < m_pType->m_iNumFaces; ++f) {
        const QvCollMeshFace& face = m_pType->m_pFaces[f];
        if (!m_pType->IsFaceValid(face)) continue;
        float s = PlaneDistance(m_pFacePlanes[f], c);
        // No edge of the face can be nearer than its plane, so a face whose plane is out of reach
        // is skipped whole.
        if (!(-r < s && s < r)) continue;
        for (int32_t k = 0; k < face.m_iNumVerts; ++k) {
            const QvVec3& a = m_pVerts[face.m_auIndices[k]];
            const QvVec3& b = m_pVerts[face.m_auIndices[(k + 1) % face.m_iNumVerts]];
            QvVec3 e = b - a;
            float len = QvVec3Length(e);
            // Two corners in the same place give an edge without direction, and dividing by its
            // length would fail.
            if (!(len > 0.0f)) continue;
            QvVec3 eh = e / len;
            QvVec3 ac = a - c;
            float q = -QvVec3Dot(ac, eh);
            // q is how far along the edge from a the nearest point lies. Points at or beyond
            // either end are left to the vertex test.
            if (!(0.0f < q && q < len)) continue;
            QvVec3 qp = a + eh * q;
            QvVec3 w = qp - c;
            float wl = QvVec3Length(w);
            // A centre exactly on the edge gives no direction to push along.
            if (!(wl > 0.0f)) continue;
            QvVec3 wh = w / wl;
            // w is at right angles to the edge, so this equals the distance from the centre to the
            // edge. With a = (0,0,0), b = (4,0,0) and c = (1,0,2), q is 1, h is 2 and the contact
            // normal is (0,0,1), from the edge towards the centre.
            float h = QvVec3Dot(ac, wh);
            if (h < r) {
                out = {h, qp, -wh, face.m_iMaterial, this};
                return this;
            }
        }
    }
    return nullptr;
}

// Needs no plane check, as the distance to the corner decides alone. A corner shared by several
// faces reports the material of the first face that lists it.
QvCollMeshInst* QvCollMeshInst::TouchSphereVertices(QvCollMeshContact& out, const QvVec3& c, float r) {
    if (!m_bEnabled || !m_pType) return nullptr;
    for (int32_t f = 0; f < m_pType->m_iNumFaces; ++f) {
        const QvCollMeshFace& face = m_pType->m_pFaces[f];
        if (!m_pType->IsFaceValid(face)) continue;
        for (int32_t k = 0; k < face.m_iNumVerts; ++k) {
            const QvVec3& v = m_pVerts[face.m_auIndices[k]];
            QvVec3 d = c - v;
            float dist = QvVec3Length(d);
            // A centre exactly on the vertex has no direction to push along.
            if (dist < r && dist > 0.0f) {
                out = {dist, v, d / dist, face.m_iMaterial, this};
                return this;
            }
        }
    }
    return nullptr;
}

// All faces are tried before any edge, so a sphere resting on a face gets that face's normal and
// not a slanted one from a nearby edge or corner. On a miss, out is left unwritten and the result
// is null.
QvCollMeshInst* QvCollMeshInst::IntersectSphere(QvCollMeshContact& out, const QvVec3& c, float r) {
    if (QvCollMeshInst* hit = TouchSphereFaces(out, c, r)) return hit;
    if (QvCollMeshInst* hit = TouchSphereEdges(out, c, r)) return hit;
    return TouchSphereVertices(out, c, r);
}
