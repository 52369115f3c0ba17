/*
 * Groups collision mesh Insts under one box and answers sphere queries in two stages, the box
 * first and then the meshes in list order. AddCollMeshInst fills the list, and UpdateBounds takes
 * the box from the meshes' already transformed vertices, so it has to run after their
 * UpdateVertices and again whenever a mesh moves, is added or is switched on or off. Queries only
 * read that stored box, and a stale one makes them miss contacts.
 */
#include "QvSystem/QvSceneSeam/QvCollVol.h"

#include <new>

#include "QvSystem/QvDebug/QvDebug.h"

QvCollVolSystem QvCollVol;

bool QvCollVolSystem::CreateInst(QvCollVolInst*& out, const char* name) {
    out = new (std::nothrow) QvCollVolInst();
    if (!out) {
        QvDebug.Message("[QvCollVol] (CreateInst) Inst \"%s\" creation failed!", name);
        return false;
    }
    QvSeamCopyName(out->m_szName, name);
    m_Insts.Append(out);
    return true;
}

// The node stores just the pointer, so the mesh must outlive the volume. Null and duplicates are
// accepted; the walks below skip a null mesh.
bool QvCollVolInst::AddCollMeshInst(QvCollMeshInst* mesh) {
    QvCollVolNode* node = new (std::nothrow) QvCollVolNode{mesh, nullptr};
    if (!node) {
        QvDebug.Message("[QvCollVol] (Inst AddCollMeshInst) Adding QvCollMesh \"%s\" to QvCollVol \"%s\" failed!",
                        mesh ? mesh->m_szName : "", m_szName);
        return false;
    }
    // Appending at the tail keeps the order of adding, which decides which mesh a query reports
    // first.
    QvCollVolNode** tail = &m_pMeshList;
    while (*tail) tail = &(*tail)->m_pNext;
    *tail = node;
    ++m_iNumMeshes;
    return true;
}

bool QvCollVolInst::Release() {
    // Unlink compares addresses without reading the record, so a volume that is not listed is
    // refused before any of its members are touched.
    if (!QvCollVol.m_Insts.Unlink(this)) {
        QvDebug.Message("[QvCollVol] (Inst Release) Release failed (with address 0x%08llX)!",
                        (unsigned long long)(uintptr_t)this);
        return false;
    }
    for (QvCollVolNode* n = m_pMeshList; n;) {
        // The link is read before its node is deleted.
        QvCollVolNode* next = n->m_pNext;
        delete n;
        n = next;
    }
    delete this;
    return true;
}

void QvCollVolInst::UpdateBounds() {
    if (!m_bEnabled) return;
    // With no usable mesh the box stays inverted, from about 1e38 down to -1e38, and the gate then
    // refuses spheres of ordinary size.
    QvVec3 mn = {1e38f, 1e38f, 1e38f};
    QvVec3 mx = {-1e38f, -1e38f, -1e38f};
    for (QvCollVolNode* n = m_pMeshList; n; n = n->m_pNext) {
        QvCollMeshInst* m = n->m_pCollMeshInst;
        if (!m || !m->m_bEnabled || !m->m_pType) continue;
        for (int32_t i = 0; i < m->m_pType->m_iNumVerts; ++i) {
            QvVec3MinimizeInPlace(mn, m->m_pVerts[i]);
            QvVec3MaximizeInPlace(mx, m->m_pVerts[i]);
        }
    }
    m_vMin = mn - m_vMargin;
    m_vMax = mx + m_vMargin;
}

// A box from -1 to 1 on x with radius 0.5 admits centres from -1.5 to 1.5. Corners are not
// rounded, so a sphere near one may pass without touching anything; the mesh tests decide.
bool QvCollVolInst::PassesSphereGate(const QvVec3& c, float r) const {
    return m_bEnabled && m_vMin.x - r <= c.x && c.x <= m_vMax.x + r && m_vMin.y - r <= c.y &&
           c.y <= m_vMax.y + r && m_vMin.z - r <= c.z && c.z <= m_vMax.z + r;
}

QvCollMeshInst* QvCollVolInst::TouchSphereFaces(QvCollMeshContact& out, const QvVec3& c, float r) {
    if (!PassesSphereGate(c, r)) return nullptr;
    for (QvCollVolNode* n = m_pMeshList; n; n = n->m_pNext)
        if (n->m_pCollMeshInst)
            if (QvCollMeshInst* hit = n->m_pCollMeshInst->TouchSphereFaces(out, c, r)) return hit;
    return nullptr;
}

QvCollMeshInst* QvCollVolInst::TouchSphereEdges(QvCollMeshContact& out, const QvVec3& c, float r) {
    if (!PassesSphereGate(c, r)) return nullptr;
    for (QvCollVolNode* n = m_pMeshList; n; n = n->m_pNext)
        if (n->m_pCollMeshInst)
            if (QvCollMeshInst* hit = n->m_pCollMeshInst->TouchSphereEdges(out, c, r)) return hit;
    return nullptr;
}

QvCollMeshInst* QvCollVolInst::TouchSphereVertices(QvCollMeshContact& out, const QvVec3& c, float r) {
    if (!PassesSphereGate(c, r)) return nullptr;
    for (QvCollVolNode* n = m_pMeshList; n; n = n->m_pNext)
        if (n->m_pCollMeshInst)
            if (QvCollMeshInst* hit = n->m_pCollMeshInst->TouchSphereVertices(out, c, r)) return hit;
    return nullptr;
}

// A face on the last mesh wins over an edge on the first, since each pass covers the whole list
// before the next begins.
QvCollMeshInst* QvCollVolInst::TouchSphere(QvCollMeshContact& out, const QvVec3& c, float r) {
    if (QvCollMeshInst* hit = TouchSphereFaces(out, c, r)) return hit;
    if (QvCollMeshInst* hit = TouchSphereEdges(out, c, r)) return hit;
    return TouchSphereVertices(out, c, r);
}
