// The offline clean-up of a collision mesh Type: no screen of the client runs
// it; the asset tools do before a mesh is saved.
#include "QvSystem/QvCollMesh/QvCollMesh.h"

#include "QvSystem/QvMaths/QvMathsFunc.h"

namespace {

constexpr float c_fDegToRad = QvPi / 180.0f;

// A face as a corner cycle of up to six corners while two faces are merged.
struct Cycle {
    int32_t n = 0;
    uint16_t v[6] = {};
    void DropAt(int32_t k) {
        for (int32_t i = k; i + 1 < n; ++i) v[i] = v[i + 1];
        --n;
    }
};

class Optimiser {
public:
    explicit Optimiser(QvCollMeshType& t) : m_T(t) {}

    bool WeldPass() {
        bool changed = false;
        for (int32_t i = 0; i < m_T.m_iNumVerts; ++i) {
            for (int32_t j = i + 1; j < m_T.m_iNumVerts;) {
                if (!(QvVec3Distance(m_T.m_pVerts[i], m_T.m_pVerts[j]) < m_T.m_fWeldDistance)) {
                    ++j;
                    continue;
                }
                m_T.m_pVerts[i] = (m_T.m_pVerts[i] + m_T.m_pVerts[j]) * 0.5f;
                RemoveVertex(j, (uint16_t)i);
                changed = true;
            }
        }
        return changed;
    }

    bool MergePass() {
        bool changed = false;
        for (int32_t i = 0; i < m_T.m_iNumFaces; ++i) {
            QvCollMeshFace& fi = m_T.m_pFaces[i];
            if (fi.m_iNumVerts == 4) {
                Cycle c = CycleOf(fi);
                for (int32_t k = 0; k < 4; ++k) {
                    if (!IsStraight(c, k)) continue;
                    c.DropAt(k);
                    SetFace(fi, c);
                    changed = true;
                    break;
                }
            }
            for (int32_t j = i + 1; j < m_T.m_iNumFaces;) {
                if (TryMerge(i, j)) {
                    RemoveFace(j);
                    changed = true;
                } else {
                    ++j;
                }
            }
        }
        return changed;
    }

    bool RemoveUnreferencedPass() {
        bool changed = false;
        for (int32_t v = 0; v < m_T.m_iNumVerts;) {
            if (IsReferenced(v)) {
                ++v;
                continue;
            }
            RemoveVertex(v, 0);
            changed = true;
        }
        return changed;
    }

private:
    QvCollMeshType& m_T;

    // Removes vertex j: later vertices move down; indices of j become
    // `replacement`, indices above j decrease by 1.
    void RemoveVertex(int32_t j, uint16_t replacement) {
        for (int32_t k = j; k + 1 < m_T.m_iNumVerts; ++k) m_T.m_pVerts[k] = m_T.m_pVerts[k + 1];
        --m_T.m_iNumVerts;
        for (int32_t f = 0; f < m_T.m_iNumFaces; ++f) {
            QvCollMeshFace& face = m_T.m_pFaces[f];
            for (int32_t k = 0; k < face.m_iNumVerts; ++k) {
                uint16_t& idx = face.m_auIndices[k];
                if (idx == j)
                    idx = replacement;
                else if (idx > j)
                    --idx;
            }
        }
    }

    void RemoveFace(int32_t j) {
        for (int32_t k = j; k + 1 < m_T.m_iNumFaces; ++k) m_T.m_pFaces[k] = m_T.m_pFaces[k + 1];
        --m_T.m_iNumFaces;
    }

    bool IsReferenced(int32_t v) const {
        for (int32_t f = 0; f < m_T.m_iNumFaces; ++f)
            for (int32_t k = 0; k < m_T.m_pFaces[f].m_iNumVerts; ++k)
                if (m_T.m_pFaces[f].m_auIndices[k] == v) return true;
        return false;
    }

    static Cycle CycleOf(const QvCollMeshFace& f) {
        Cycle c;
        c.n = f.m_iNumVerts;
        for (int32_t k = 0; k < c.n; ++k) c.v[k] = f.m_auIndices[k];
        return c;
    }
    static void SetFace(QvCollMeshFace& f, const Cycle& c) {
        f.m_iNumVerts = c.n;
        for (int32_t k = 0; k < 4; ++k) f.m_auIndices[k] = k < c.n ? c.v[k] : 0;
    }

    QvVec3 Dir(uint16_t from, uint16_t to) const {
        QvVec3 d = m_T.m_pVerts[to] - m_T.m_pVerts[from];
        QvVec3Normalize(d, d);
        return d;
    }
    // The incoming and outgoing edge directions at corner k.
    void CornerDirs(const Cycle& c, int32_t k, QvVec3& in, QvVec3& out) const {
        const uint16_t a = c.v[(k + c.n - 1) % c.n], b = c.v[k], d = c.v[(k + 1) % c.n];
        in = Dir(a, b);
        out = Dir(b, d);
    }
    bool IsStraight(const Cycle& c, int32_t k) const {
        QvVec3 in, out;
        CornerDirs(c, k, in, out);
        return QvVec3Dot(in, out) > m_T.m_fCornerCosine;
    }
    QvVec3 Turn(const Cycle& c, int32_t k) const {
        QvVec3 in, out, t;
        CornerDirs(c, k, in, out);
        QvVec3Cross(t, in, out);
        return t;
    }
    bool ConvexTogether(const Cycle& c, int32_t k1, int32_t k2) const {
        return QvVec3Dot(Turn(c, k1), Turn(c, k2)) >= 0.0f;
    }
    // A corner turning the way the face's own corners turn: (p2 - p1) x
    // (p1 - p0) is the normal, so a convex corner's turn runs against it.
    bool IsConvex(const Cycle& c, int32_t k, const QvVec3& normal) const {
        return QvVec3Dot(Turn(c, k), normal) <= 0.0f;
    }

    static bool SameTriangle(const QvCollMeshFace& a, const QvCollMeshFace& b) {
        if (a.m_iNumVerts != 3 || b.m_iNumVerts != 3) return false;
        for (int32_t r = 0; r < 3; ++r)
            if (a.m_auIndices[0] == b.m_auIndices[r] && a.m_auIndices[1] == b.m_auIndices[(r + 1) % 3] &&
                a.m_auIndices[2] == b.m_auIndices[(r + 2) % 3])
                return true;
        return false;
    }

    // Faces i and j of one material and plane, sharing an edge: face i
    // becomes their union when one of the pair rules allows it.
    bool TryMerge(int32_t i, int32_t j) {
        QvCollMeshFace& fi = m_T.m_pFaces[i];
        const QvCollMeshFace& fj = m_T.m_pFaces[j];
        if (fi.m_iMaterial != fj.m_iMaterial) return false;
        const QvVec3 ni = m_T.FaceNormal(i);
        if (!(QvVec3Dot(ni, m_T.FaceNormal(j)) > m_T.m_fCoplanarCosine)) return false;
        if (SameTriangle(fi, fj)) return true;

        // The shared edge runs a -> b in face i and b -> a in face j.
        const Cycle ci = CycleOf(fi), cj = CycleOf(fj);
        int32_t ki = -1, kj = -1;
        for (int32_t p = 0; p < ci.n && ki < 0; ++p)
            for (int32_t q = 0; q < cj.n; ++q)
                if (ci.v[p] == cj.v[(q + 1) % cj.n] && ci.v[(p + 1) % ci.n] == cj.v[q]) {
                    ki = p;
                    kj = q;
                    break;
                }
        if (ki < 0) return false;

        // The union from b round face i to a, then round face j back to b:
        // b sits at 0 and a at ci.n - 1.
        Cycle u;
        for (int32_t s = 0; s < ci.n; ++s) u.v[u.n++] = ci.v[(ki + 1 + s) % ci.n];
        for (int32_t s = 2; s < cj.n; ++s) u.v[u.n++] = cj.v[(kj + s) % cj.n];
        const int32_t kb = 0, ka = ci.n - 1;
        const bool straightA = IsStraight(u, ka), straightB = IsStraight(u, kb);

        Cycle merged = u;
        if (fi.m_iNumVerts == 3 && fj.m_iNumVerts == 3) {
            if (straightA)
                merged.DropAt(ka);
            else if (straightB)
                merged.DropAt(kb);
            else if (!ConvexTogether(u, ka, kb))
                return false;
        } else if (fi.m_iNumVerts + fj.m_iNumVerts == 7) {
            if (straightA && straightB) {
                merged.DropAt(ka);
                merged.DropAt(kb);
            } else if (straightA && IsConvex(u, kb, ni)) {
                merged.DropAt(ka);
            } else if (straightB && IsConvex(u, ka, ni)) {
                merged.DropAt(kb);
            } else {
                return false;
            }
        } else {
            if (!(straightA && straightB)) return false;
            merged.DropAt(ka);
            merged.DropAt(kb);
        }
        if (merged.n < 3 || merged.n > 4) return false;
        SetFace(fi, merged);
        return true;
    }
};

} // namespace

void QvCollMeshType::Optimise(float weldDistance, float coplanarAngle, float cornerAngle) {
    m_fWeldDistance = weldDistance;
    m_fCoplanarCosine = QvCos(coplanarAngle * c_fDegToRad);
    m_fCornerCosine = QvCos(cornerAngle * c_fDegToRad);
    Optimiser o(*this);
    while (o.WeldPass()) {
    }
    while (o.MergePass()) {
    }
    while (o.RemoveUnreferencedPass()) {
    }
    ++m_uRevision;
}
