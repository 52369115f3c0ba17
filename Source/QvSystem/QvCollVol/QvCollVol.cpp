/*
 * Keeps a list of meshes and a box around them for each volume, and answers segment and sphere
 * queries by testing the box before any mesh. Queries come in three forms: the first hit in list
 * order, the nearest hit, and collecting contacts into the caller's array. The system's methods
 * run the same forms over the volumes of the current physics scene, through the same walking
 * templates. The box can be put off: DeferBounds stores a loose box and marks the exact one stale,
 * and Settle computes it later. Adding or removing a mesh leaves the box as it was, so the caller
 * must update it afterwards.
 */
#include "QvSystem/QvCollVol/QvCollVol.h"

#include <new>

#include "QvSystem/QvPhysics/QvPhysicsScene.h"

QvCollVolSystem QvCollVol;

QV_REGISTER_LEAK_DUMP(QvCollVol, QvLeakOrder_Physics + 2);

namespace {

using MeshSegment = QvCollMeshInst* (QvCollMeshInst::*)(QvCollMeshSegmentHit&, const QvVec3&, const QvVec3&);
using MeshTouch = QvCollMeshInst* (QvCollMeshInst::*)(QvCollMeshContact&, const QvVec3&, float);
using MeshCollect = void (QvCollMeshInst::*)(QvCollMeshContact*, int32_t&, int32_t, const QvVec3&, float);
using VolTouch = QvCollMeshInst* (QvCollVolInst::*)(QvCollMeshContact&, const QvVec3&, float);
using VolCollect = void (QvCollVolInst::*)(QvCollMeshContact*, int32_t&, int32_t, const QvVec3&, float);

float Axis(const QvVec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// Visits the volume's meshes in list order until visit answers true.
template <class F>
void ForEachMesh(const QvCollVolInst& v, F&& visit) {
    // The next link is read after the visit, so a visit must not remove the mesh it is looking at.
    // Nodes with a null mesh, which AddCollMeshInst accepts, are passed over.
    for (const QvCollVolNode* n = v.m_pMeshList; n; n = n->m_pNext)
        if (n->m_pCollMeshInst && visit(*n->m_pCollMeshInst)) return;
}

// Visits the current physics scene's volumes in list order until visit
// answers true; nothing without a current scene.
template <class F>
void ForEachSceneVolume(F&& visit) {
    // The scene's list is walked the same way, so a visit must not take the current volume out of
    // the scene.
    const QvPhysicsSceneType* scene = QvPhysicsScene.m_pCurrentType;
    if (!scene) return;
    for (const auto* n = scene->m_CollVolList.m_pHead; n; n = n->m_pNext)
        if (n->m_pInst && visit(*n->m_pInst)) return;
}

// The first hit of `query` over the elements `each` visits.
template <class FEach, class FQuery>
QvCollMeshInst* FirstOf(FEach&& each, FQuery&& query) {
    QvCollMeshInst* hit = nullptr;
    // The assignment inside the test both keeps the pointer and stops the walk at the first
    // non-null one. List order therefore decides, not distance.
    each([&](auto& e) { return (hit = query(e)) != nullptr; });
    return hit;
}

// The strictly nearest record of `query` over the elements `each` visits;
// `none` when there is none.
template <class TRecord, class FEach, class FQuery>
QvCollMeshInst* NearestOf(TRecord& out, const TRecord& none, FEach&& each, FQuery&& query) {
    // `none` also sets the distance to beat, so a record that is not nearer than it is never
    // taken. The visit answers false each time so that the walk reaches every element. With
    // distances 3, 2 and 2 the second record wins, since an equal distance does not replace an
    // earlier one.
    out = none;
    TRecord scratch;
    each([&](auto& e) {
        if (query(e, scratch) && scratch.m_fDistance < out.m_fDistance) out = scratch;
        return false;
    });
    return out.m_pInst;
}

// Faces, then edges and vertices each taken when strictly nearer.
template <class FNearest>
QvCollMeshInst* NearestOfThree(QvCollMeshContact& out, FNearest&& faces, FNearest&& edges, FNearest&& vertices) {
    // The answer can be ignored because the nearest queries write their "none" record to out even
    // when they find nothing. On equal distances the face stays ahead of the edge and the edge
    // ahead of the vertex: 2, 2 and 1.5 give the vertex, 2, 2 and 2 the face.
    faces(out);
    QvCollMeshContact scratch;
    if (edges(scratch) && scratch.m_fDistance < out.m_fDistance) out = scratch;
    if (vertices(scratch) && scratch.m_fDistance < out.m_fDistance) out = scratch;
    return out.m_pInst;
}

} // namespace

// ----------------------------------------------------------------- the Inst

QvCollVolInst::~QvCollVolInst() {
    // The volume owns the nodes only; the meshes they point to are left alone.
    while (QvCollVolNode* n = m_pMeshList) {
        m_pMeshList = n->m_pNext;
        delete n;
    }
}

// Appends at the tail, so list order is the order of adding, which decides the first-hit queries
// and equal distances in the nearest ones. There is no check for duplicates: a mesh added twice
// has two nodes and is visited twice.
bool QvCollVolInst::AddCollMeshInst(QvCollMeshInst* mesh) {
    QvCollVolNode* node = new (std::nothrow) QvCollVolNode{mesh, nullptr};
    if (!node) {
        QvDebug.Message("[QvCollVol] (Inst AddCollMeshInst) Adding QvCollMesh \"%s\" to QvCollVol \"%s\" failed!",
                        mesh ? mesh->m_szName : "", m_szName);
        return false;
    }
    QvCollVolNode** tail = &m_pMeshList;
    while (*tail) tail = &(*tail)->m_pNext;
    *tail = node;
    ++m_iNumMeshes;
    return true;
}

bool QvCollVolInst::RemoveCollMeshInst(QvCollMeshInst* mesh) {
    // link is the address of the pointer that leads to the node, so the head and a later node are
    // unlinked in the same way. Only the first node for the mesh goes.
    for (QvCollVolNode** link = &m_pMeshList; *link; link = &(*link)->m_pNext) {
        if ((*link)->m_pCollMeshInst != mesh) continue;
        QvCollVolNode* node = *link;
        *link = node->m_pNext;
        delete node;
        --m_iNumMeshes;
        return true;
    }
    QvDebug.Message("[QvCollVol] (Inst RemoveCollMeshInst) failed!");
    return false;
}

namespace {

// The box of the vertices of the meshes `counts` takes, widened by the margin.
template <class F>
void BoxOfMeshes(QvCollVolInst& v, F&& counts) {
    // The box starts inside out, so the first vertex sets both corners. Vertices at x = 2 and x =
    // 5 with a margin of 1 give 1 to 6. With no vertex to count the box stays inside out, and the
    // box and sphere tests then find nothing at ordinary coordinates.
    QvVec3 mn = {1e38f, 1e38f, 1e38f};
    QvVec3 mx = {-1e38f, -1e38f, -1e38f};
    ForEachMesh(v, [&](const QvCollMeshInst& m) {
        // Refreshed before its vertices are read, and also when counts then leaves the mesh out.
        m.Refresh();
        if (!counts(m) || !m.m_pType) return false;
        for (int32_t i = 0; i < m.m_pType->m_iNumVerts; ++i) {
            QvVec3MinimizeInPlace(mn, m.m_pVerts[i]);
            QvVec3MaximizeInPlace(mx, m.m_pVerts[i]);
        }
        return false;
    });
    v.m_vMin = mn - v.m_vMargin;
    v.m_vMax = mx + v.m_vMargin;
}

} // namespace

void QvCollVolInst::UpdateBounds() {
    // A disabled volume keeps its old box and stale flag, so after enabling it the box needs a new
    // update.
    if (!m_bEnabled) return;
    // An exact box made now replaces a deferred one that was still waiting.
    m_bStale = false;
    BoxOfMeshes(*this, [](const QvCollMeshInst& m) { return m.m_bEnabled; });
}

// Puts off the walk over all vertices. Each mesh is marked as counted or not at this moment, and
// the loose box is joined from the rough bounds the meshes give; a mesh whose LooseBounds answers
// false adds nothing to it.
void QvCollVolInst::DeferBounds() {
    if (!m_bEnabled) return;
    QvVec3 mn = {1e38f, 1e38f, 1e38f};
    QvVec3 mx = {-1e38f, -1e38f, -1e38f};
    ForEachMesh(*this, [&](QvCollMeshInst& m) {
        m.m_bInDeferredBounds = m.m_bEnabled && m.m_pType;
        QvVec3 lo, hi;
        if (m.LooseBounds(lo, hi)) {
            QvVec3MinimizeInPlace(mn, lo);
            QvVec3MaximizeInPlace(mx, hi);
        }
        return false;
    });
    // The exact box is widened by the margin in f32 too; rounding keeps the order.
    m_vLooseMin = mn - m_vMargin;
    m_vLooseMax = mx + m_vMargin;
    // From here until Settle, m_vMin and m_vMax still hold the earlier box, so the tests call
    // Refresh before reading them.
    m_bStale = true;
}

// For a caller that already knows a box round the meshes. It must hold every vertex of the meshes
// marked here, because PassesSphereGate turns spheres away on it without computing the exact box.
// The margin is added here and should not be in it already: 0 to 4 with a margin of 0.5 becomes
// -0.5 to 4.5.
void QvCollVolInst::DeferBounds(const QvVec3& looseMin, const QvVec3& looseMax) {
    if (!m_bEnabled) return;
    ForEachMesh(*this, [](QvCollMeshInst& m) {
        m.m_bInDeferredBounds = m.m_bEnabled && m.m_pType;
        return false;
    });
    m_vLooseMin = looseMin - m_vMargin;
    m_vLooseMax = looseMax + m_vMargin;
    m_bStale = true;
}

// The box UpdateBounds would have made when DeferBounds was called: of the
// meshes enabled then, whatever they are now.
void QvCollVolInst::Settle() {
    // Unlike UpdateBounds this does not look at the volume's m_bEnabled, so a volume disabled
    // after DeferBounds still gets its exact box.
    m_bStale = false;
    BoxOfMeshes(*this, [](const QvCollMeshInst& m) { return m.m_bInDeferredBounds; });
}

// Boxes that only touch do not intersect: 0 to 2 against 2 to 4 answers false. Whether the volume
// is enabled plays no part here; callers that care check it themselves.
bool QvCollVolInst::IntersectBox(const QvVec3& min, const QvVec3& max) const {
    Refresh();
    for (int i = 0; i < 3; ++i)
        if (Axis(m_vMin, i) >= Axis(max, i) || Axis(min, i) >= Axis(m_vMax, i)) return false;
    return true;
}

// Works in three steps: turn away a segment with both ends on or beyond the same side, accept one
// with an end strictly inside, then look for a crossing point within one of the six sides. In a
// box from 0 to 2 on each axis, the segment from (-1, 1, 1) to (3, 1, 1) meets the plane x = 0 at
// t = 0.25, where y and z are both 1, so it passes.
bool QvCollVolInst::IntersectSegmentBounds(const QvVec3& a, const QvVec3& b) const {
    Refresh();
    for (int i = 0; i < 3; ++i) {
        const float lo = Axis(m_vMin, i), hi = Axis(m_vMax, i);
        if ((Axis(a, i) <= lo && Axis(b, i) <= lo) || (Axis(a, i) >= hi && Axis(b, i) >= hi)) return false;
    }
    auto inside = [this](const QvVec3& p) {
        return m_vMin.x < p.x && p.x < m_vMax.x && m_vMin.y < p.y && p.y < m_vMax.y && m_vMin.z < p.z && p.z < m_vMax.z;
    };
    if (inside(a) || inside(b)) return true;
    const QvVec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        // t is not checked against 0 to 1. A line that meets the box only past an end of the
        // segment has both ends on or beyond one side, and the first loop has already turned that
        // away.
        for (float plane : {Axis(m_vMin, i), Axis(m_vMax, i)}) {
            // Parallel to the plane: an infinite or undefined t fails every test below.
            const float t = (plane - Axis(a, i)) / Axis(d, i);
            const int u = (i + 1) % 3, w = (i + 2) % 3;
            const float pu = Axis(a, u) + Axis(d, u) * t, pw = Axis(a, w) + Axis(d, w) * t;
            if (Axis(m_vMin, u) < pu && pu < Axis(m_vMax, u) && Axis(m_vMin, w) < pw && pw < Axis(m_vMax, w))
                return true;
        }
    }
    return false;
}

// Tests the centre against the box grown by r on each side, limits included. It is a coarse test:
// with a box from 0 to 2 and r = 1, a centre at (2.9, 2.9, 2.9) passes although the corner is
// about 1.56 away. The meshes settle the rest.
bool QvCollVolInst::PassesSphereGate(const QvVec3& c, float r) const {
    if (!m_bEnabled) return false;
    if (m_bStale) {
        // The loose box holds the exact one: what it turns away the exact
        // box would turn away too.
        if (!(m_vLooseMin.x - r <= c.x && c.x <= m_vLooseMax.x + r && m_vLooseMin.y - r <= c.y &&
              c.y <= m_vLooseMax.y + r && m_vLooseMin.z - r <= c.z && c.z <= m_vLooseMax.z + r))
            return false;
        // The exact box is worked out only for a sphere that got past the loose one, which is what
        // makes deferring pay.
        Refresh();
    }
    return m_vMin.x - r <= c.x && c.x <= m_vMax.x + r && m_vMin.y - r <= c.y && c.y <= m_vMax.y + r &&
           m_vMin.z - r <= c.z && c.z <= m_vMax.z + r;
}

QvCollMeshInst* QvCollVolInst::IntersectSegment(QvCollMeshSegmentHit& out, const QvVec3& a, const QvVec3& b) {
    // The enabled flag is tested first, so a disabled volume does not have its box refreshed. When
    // the gate fails, out is left untouched.
    if (!m_bEnabled || !IntersectSegmentBounds(a, b)) return nullptr;
    return FirstOf([this](auto&& f) { ForEachMesh(*this, f); },
                   [&](QvCollMeshInst& m) { return m.IntersectSegment(out, a, b) ? &m : nullptr; });
}

QvCollMeshInst* QvCollVolInst::IntersectSegmentNearest(QvCollMeshSegmentHit& out, const QvVec3& a, const QvVec3& b) {
    // The gate only decides whether meshes are walked. NearestOf runs either way, so that out is
    // reset to the no-hit record instead of keeping old contents.
    const bool pass = m_bEnabled && IntersectSegmentBounds(a, b);
    return NearestOf(
        out, QvCollMeshNoSegmentHit(),
        [&](auto&& f) {
            if (pass) ForEachMesh(*this, f);
        },
        [&](QvCollMeshInst& m, QvCollMeshSegmentHit& s) { return m.IntersectSegmentNearest(s, a, b) != nullptr; });
}

namespace {

// The member pointer chooses faces, edges or vertices, so the gate and the walk are written once
// for all three.
QvCollMeshInst* TouchMeshes(QvCollVolInst& v, MeshTouch test, QvCollMeshContact& out, const QvVec3& c, float r) {
    if (!v.PassesSphereGate(c, r)) return nullptr;
    return FirstOf([&](auto&& f) { ForEachMesh(v, f); }, [&](QvCollMeshInst& m) { return (m.*test)(out, c, r); });
}

// count is a running total that the caller sets before the first call, and capacity is the size of
// the whole array: with count 6 and capacity 8 there is room for two more.
void CollectMeshes(QvCollVolInst& v, MeshCollect test, QvCollMeshContact* contacts, int32_t& count, int32_t capacity,
                   const QvVec3& c, float r) {
    if (!v.PassesSphereGate(c, r)) return;
    ForEachMesh(v, [&](QvCollMeshInst& m) {
        (m.*test)(contacts, count, capacity, c, r);
        // Checked after the call, so a full array still reaches one mesh; the mesh gets capacity
        // as well in order to keep to it.
        return count >= capacity;
    });
}

QvCollMeshInst* NearestMeshes(QvCollVolInst& v, MeshTouch test, QvCollMeshContact& out, const QvVec3& c, float r) {
    const bool pass = v.PassesSphereGate(c, r);
    return NearestOf(
        out, QvCollMeshNoContact(),
        [&](auto&& f) {
            if (pass) ForEachMesh(v, f);
        },
        [&](QvCollMeshInst& m, QvCollMeshContact& s) { return (m.*test)(s, c, r) != nullptr; });
}

} // namespace

QvCollMeshInst* QvCollVolInst::TouchSphereFaces(QvCollMeshContact& out, const QvVec3& c, float r) {
    return TouchMeshes(*this, &QvCollMeshInst::TouchSphereFaces, out, c, r);
}
QvCollMeshInst* QvCollVolInst::TouchSphereEdges(QvCollMeshContact& out, const QvVec3& c, float r) {
    return TouchMeshes(*this, &QvCollMeshInst::TouchSphereEdges, out, c, r);
}
QvCollMeshInst* QvCollVolInst::TouchSphereVertices(QvCollMeshContact& out, const QvVec3& c, float r) {
    return TouchMeshes(*this, &QvCollMeshInst::TouchSphereVertices, out, c, r);
}

// Every mesh's faces are tried before the edges of any. If the first mesh is touched on an edge
// and the second on a face, the second is returned.
QvCollMeshInst* QvCollVolInst::TouchSphere(QvCollMeshContact& out, const QvVec3& c, float r) {
    if (QvCollMeshInst* hit = TouchSphereFaces(out, c, r)) return hit;
    if (QvCollMeshInst* hit = TouchSphereEdges(out, c, r)) return hit;
    return TouchSphereVertices(out, c, r);
}

void QvCollVolInst::CollectSphereVertexContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity,
                                                const QvVec3& c, float r) {
    CollectMeshes(*this, &QvCollMeshInst::CollectSphereVertexContacts, contacts, count, capacity, c, r);
}
void QvCollVolInst::CollectSphereEdgeContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity,
                                              const QvVec3& c, float r) {
    CollectMeshes(*this, &QvCollMeshInst::CollectSphereEdgeContacts, contacts, count, capacity, c, r);
}
void QvCollVolInst::CollectSphereFaceContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity,
                                              const QvVec3& c, float r) {
    CollectMeshes(*this, &QvCollMeshInst::CollectSphereFaceContacts, contacts, count, capacity, c, r);
}

// The order decides who gets the places when the array is short: with capacity 4 and three vertex
// contacts, one place is left for edges and faces together.
void QvCollVolInst::CollectSphereContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity,
                                          const QvVec3& c, float r) {
    CollectSphereVertexContacts(contacts, count, capacity, c, r);
    CollectSphereEdgeContacts(contacts, count, capacity, c, r);
    CollectSphereFaceContacts(contacts, count, capacity, c, r);
}

QvCollMeshInst* QvCollVolInst::NearestSphereFaceContact(QvCollMeshContact& out, const QvVec3& c, float r) {
    return NearestMeshes(*this, &QvCollMeshInst::NearestSphereFaceContact, out, c, r);
}
QvCollMeshInst* QvCollVolInst::NearestSphereEdgeContact(QvCollMeshContact& out, const QvVec3& c, float r) {
    return NearestMeshes(*this, &QvCollMeshInst::NearestSphereEdgeContact, out, c, r);
}
QvCollMeshInst* QvCollVolInst::NearestSphereVertexContact(QvCollMeshContact& out, const QvVec3& c, float r) {
    return NearestMeshes(*this, &QvCollMeshInst::NearestSphereVertexContact, out, c, r);
}

QvCollMeshInst* QvCollVolInst::NearestSphereContact(QvCollMeshContact& out, const QvVec3& c, float r) {
    // Returns the same closure type for all three queries, with the member pointer as captured
    // data; NearestOfThree takes its three arguments as one template type and would not compile
    // with three separate lambdas.
    auto form = [&](VolTouch nearest) {
        return [this, nearest, &c, r](QvCollMeshContact& o) { return (this->*nearest)(o, c, r) != nullptr; };
    };
    return NearestOfThree(out, form(&QvCollVolInst::NearestSphereFaceContact),
                          form(&QvCollVolInst::NearestSphereEdgeContact),
                          form(&QvCollVolInst::NearestSphereVertexContact));
}

// ------------------------------------------------------- the current scene

namespace {

// Stops at the first volume that answers, in scene list order. Without a current scene the walk is
// empty and the result is null.
QvCollMeshInst* TouchScene(VolTouch test, QvCollMeshContact& out, const QvVec3& c, float r) {
    return FirstOf([](auto&& f) { ForEachSceneVolume(f); }, [&](QvCollVolInst& v) { return (v.*test)(out, c, r); });
}

// The same count runs on from volume to volume, and the walk ends once the array is full.
void CollectScene(VolCollect test, QvCollMeshContact* contacts, int32_t& count, int32_t capacity, const QvVec3& c,
                  float r) {
    ForEachSceneVolume([&](QvCollVolInst& v) {
        (v.*test)(contacts, count, capacity, c, r);
        return count >= capacity;
    });
}

// Each volume reports its own nearest contact into the scratch record, and the nearest of those is
// kept. Without a current scene out still becomes the no-contact record.
QvCollMeshInst* NearestScene(VolTouch test, QvCollMeshContact& out, const QvVec3& c, float r) {
    return NearestOf(
        out, QvCollMeshNoContact(), [](auto&& f) { ForEachSceneVolume(f); },
        [&](QvCollVolInst& v, QvCollMeshContact& s) { return (v.*test)(s, c, r) != nullptr; });
}

} // namespace

QvCollMeshInst* QvCollVolSystem::IntersectSegment(QvCollMeshSegmentHit& out, const QvVec3& a, const QvVec3& b) {
    return FirstOf([](auto&& f) { ForEachSceneVolume(f); },
                   [&](QvCollVolInst& v) { return v.IntersectSegment(out, a, b); });
}

// Goes through all the volumes even after a hit, as a later one in the list may hold a nearer
// mesh; IntersectSegment above stops at the first.
QvCollMeshInst* QvCollVolSystem::IntersectSegmentNearest(QvCollMeshSegmentHit& out, const QvVec3& a, const QvVec3& b) {
    return NearestOf(
        out, QvCollMeshNoSegmentHit(), [](auto&& f) { ForEachSceneVolume(f); },
        [&](QvCollVolInst& v, QvCollMeshSegmentHit& s) { return v.IntersectSegmentNearest(s, a, b) != nullptr; });
}

QvCollMeshInst* QvCollVolSystem::TouchSphereFaces(QvCollMeshContact& out, const QvVec3& c, float r) {
    return TouchScene(&QvCollVolInst::TouchSphereFaces, out, c, r);
}
QvCollMeshInst* QvCollVolSystem::TouchSphereEdges(QvCollMeshContact& out, const QvVec3& c, float r) {
    return TouchScene(&QvCollVolInst::TouchSphereEdges, out, c, r);
}
QvCollMeshInst* QvCollVolSystem::TouchSphereVertices(QvCollMeshContact& out, const QvVec3& c, float r) {
    return TouchScene(&QvCollVolInst::TouchSphereVertices, out, c, r);
}

// Tries the faces of the whole scene before any edge, so a face in the last volume is preferred to
// an edge in the first.
QvCollMeshInst* QvCollVolSystem::TouchSphere(QvCollMeshContact& out, const QvVec3& c, float r) {
    if (QvCollMeshInst* hit = TouchSphereFaces(out, c, r)) return hit;
    if (QvCollMeshInst* hit = TouchSphereEdges(out, c, r)) return hit;
    return TouchSphereVertices(out, c, r);
}

// Here the volumes come first: each is asked for faces, edges and vertices before the next is
// looked at. An edge touched in the first volume therefore beats a face in the second, the reverse
// of TouchSphere.
QvCollMeshInst* QvCollVolSystem::TouchSphereFirstVolume(QvCollMeshContact& out, const QvVec3& c, float r) {
    return TouchScene(&QvCollVolInst::TouchSphere, out, c, r);
}

void QvCollVolSystem::CollectSphereVertexContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity,
                                                  const QvVec3& c, float r) {
    CollectScene(&QvCollVolInst::CollectSphereVertexContacts, contacts, count, capacity, c, r);
}
void QvCollVolSystem::CollectSphereEdgeContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity,
                                                const QvVec3& c, float r) {
    CollectScene(&QvCollVolInst::CollectSphereEdgeContacts, contacts, count, capacity, c, r);
}
void QvCollVolSystem::CollectSphereFaceContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity,
                                                const QvVec3& c, float r) {
    CollectScene(&QvCollVolInst::CollectSphereFaceContacts, contacts, count, capacity, c, r);
}

// Fills by kind across the whole scene, so vertex contacts of the last volume take places before
// edge contacts of the first.
void QvCollVolSystem::CollectSphereContacts(QvCollMeshContact* contacts, int32_t& count, int32_t capacity,
                                            const QvVec3& c, float r) {
    CollectSphereVertexContacts(contacts, count, capacity, c, r);
    CollectSphereEdgeContacts(contacts, count, capacity, c, r);
    CollectSphereFaceContacts(contacts, count, capacity, c, r);
}

QvCollMeshInst* QvCollVolSystem::NearestSphereFaceContact(QvCollMeshContact& out, const QvVec3& c, float r) {
    return NearestScene(&QvCollVolInst::NearestSphereFaceContact, out, c, r);
}
QvCollMeshInst* QvCollVolSystem::NearestSphereEdgeContact(QvCollMeshContact& out, const QvVec3& c, float r) {
    return NearestScene(&QvCollVolInst::NearestSphereEdgeContact, out, c, r);
}
QvCollMeshInst* QvCollVolSystem::NearestSphereVertexContact(QvCollMeshContact& out, const QvVec3& c, float r) {
    return NearestScene(&QvCollVolInst::NearestSphereVertexContact, out, c, r);
}

// Makes three walks over the scene, one for each kind, and compares their winners by the same rule
// on equal distances as the volume's own version.
QvCollMeshInst* QvCollVolSystem::NearestSphereContact(QvCollMeshContact& out, const QvVec3& c, float r) {
    using SceneNearest = QvCollMeshInst* (QvCollVolSystem::*)(QvCollMeshContact&, const QvVec3&, float);
    auto form = [&](SceneNearest nearest) {
        return [this, nearest, &c, r](QvCollMeshContact& o) { return (this->*nearest)(o, c, r) != nullptr; };
    };
    return NearestOfThree(out, form(&QvCollVolSystem::NearestSphereFaceContact),
                          form(&QvCollVolSystem::NearestSphereEdgeContact),
                          form(&QvCollVolSystem::NearestSphereVertexContact));
}
