// The procedural shapes a dynamic mesh Type can append to its arrays.
#include <cstdint>
#include <initializer_list>

#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

namespace {

constexpr uint32_t c_uWhite = 0xFFFFFFFFu;

// How a grid cell's two triangles run, with B the cell's lower row and A the
// row above it, k and k + 1 its columns.
enum class Winding { W1, W2, W3, W4 };

// out moves on by two faces per call, so successive cells fill the array without gaps. With
// columns running right and rows up, W1 and W3 turn counterclockwise, W2 and W4 clockwise; W2
// splits the cell along b0-a1, the others along b1-a0. The 16-bit casts keep an index whole only
// because RoomFor has bounded the vertex total first.
void CellFaces(QvDynMeshFace*& out, Winding w, int32_t b0, int32_t b1, int32_t a0, int32_t a1) {
    auto face = [&out](int32_t i, int32_t j, int32_t k) { *out++ = {{(uint16_t)i, (uint16_t)j, (uint16_t)k}}; };
    switch (w) {
    case Winding::W1: face(b0, b1, a0), face(b1, a1, a0); break;
    case Winding::W2: face(a0, a1, b0), face(a1, b1, b0); break;
    case Winding::W3: face(a1, a0, b1), face(a0, b0, b1); break;
    case Winding::W4: face(a0, b1, b0), face(a0, a1, b1); break;
    }
}

// Sets only these four; whatever else the slot holds stays as it was.
void SetVertex(QvDynMeshVertex& v, const QvVec3& pos, const QvVec3& normal, const QvVec2& uv) {
    v.m_vPos = pos;
    v.m_vNormal = normal;
    v.m_uColour = c_uWhite;
    v.m_aTex[0] = uv;
}

// Appends a grid of rows 0..R and columns 0..K (the seam column duplicated)
// after the counts in use; fill(row, column, vertex) sets what the shape
// decides, and the counts grow by the grid's totals.
template <class FFill>
void AppendGrid(QvDynMeshType& t, int32_t rows, int32_t columns, Winding w, FFill&& fill) {
    // v0 is read before the counts grow, so a second grid lands right behind the first. With v0 =
    // 10, 2 rows and 3 columns the stride is 4, and the last cell uses 16, 17, 20 and 21, the last
    // of the 12 new vertices. Room is not checked here; the caller must have done it.
    const int32_t v0 = t.m_iNumVerts, stride = columns + 1;
    for (int32_t r = 0; r <= rows; ++r)
        for (int32_t c = 0; c <= columns; ++c) fill(r, c, t.m_pVerts[v0 + r * stride + c]);
    QvDynMeshFace* out = t.m_pFaces + t.m_iNumFaces;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t k = 0; k < columns; ++k) {
            const int32_t b = v0 + r * stride + k;
            CellFaces(out, w, b, b + 1, b + stride, b + stride + 1);
        }
    t.m_iNumVerts += (rows + 1) * stride;
    t.m_iNumFaces += 2 * rows * columns;
}

// The W1 cells between two rings of K vertices without a seam duplicate.
void RingFaces(QvDynMeshFace*& out, int32_t inner, int32_t outer, int32_t segments) {
    for (int32_t k = 0; k < segments; ++k) {
        // The remainder closes the ring: with 8 segments, column 7 joins back to column 0.
        const int32_t k1 = (k + 1) % segments;
        CellFaces(out, Winding::W1, inner + k, inner + k1, outer + k, outer + k1);
    }
}

// A division count the builders accept: at least 1, and no more than the
// 16-bit indices could address (so the totals below stay far from overflow).
bool DivisionsFit(const QvDynMeshType& t, const char* builder, std::initializer_list<int32_t> divisions) {
    for (int32_t d : divisions)
        if (d < 1 || d > c_iQvMeshMaxVerts) {
            QvDebug.Message("[QvDynMesh] (Type %s) Type \"%s\" division count %d is out of range!", builder,
                            t.m_szName, d);
            return false;
        }
    return true;
}

// The totals fit after what is in use, within the capacities and the indices.
bool RoomFor(const QvDynMeshType& t, const char* builder, int64_t verts, int64_t faces) {
    // The sums are 64-bit, so a large request cannot wrap round and seem to fit. The raw counts
    // are tested, not the clamped ones, because a negative count would place new vertices before
    // the array. An exact fit passes: 60 in use plus 40 new in a capacity of 100.
    const int64_t v = (int64_t)t.m_iNumVerts + verts, f = (int64_t)t.m_iNumFaces + faces;
    if (t.m_iNumVerts >= 0 && t.m_iNumFaces >= 0 && v <= t.m_iMaxVerts && v <= c_iQvMeshMaxVerts &&
        f <= t.m_iMaxFaces)
        return true;
    QvDebug.Message("[QvDynMesh] (Type %s) Type \"%s\" has no room for %lld vertices and %lld faces!", builder,
                    t.m_szName, (long long)verts, (long long)faces);
    return false;
}

bool GridFits(const QvDynMeshType& t, const char* builder, int32_t segments, int32_t rings, int64_t grids) {
    if (!DivisionsFit(t, builder, {segments, rings})) return false;
    // grids is 64-bit and leads both products, so they are computed in 64 bits. With 8 segments
    // and 1 ring a grid needs 2 * 9 = 18 vertices and 16 faces; two grids need 36 and 32.
    return RoomFor(t, builder, grids * (rings + 1) * (segments + 1), grids * 2 * rings * segments);
}

// Radius, box and tangents over everything in use, as after every builder.
bool Finish(QvDynMeshType& t) {
    // The counts must already include the new shape, since these calculations cover only what is
    // in use.
    t.CalcRadius();
    t.CalcBoundingBox();
    t.CalcTangents();
    return true;
}

float Fraction(int32_t i, int32_t n) { return (float)i / (float)n; }

// The wall shared by the cone, cylinder, frustum and tube: row r at radius
// rho(r), from height / 2 down to -height / 2, turned by the twist.
template <class FRadius>
void AppendWall(QvDynMeshType& t, FRadius&& rho, float height, int32_t segments, int32_t rings, float startAngle,
                float twist, float uScale, float vScale, Winding w) {
    AppendGrid(t, rings, segments, w, [&](int32_t r, int32_t c, QvDynMeshVertex& v) {
        // The twist is spread evenly over the rows: none at the top, all of it at the bottom. It
        // also shifts u, as the start angle does; with both 0, u runs from 0 to 2 * uScale.
        const float theta = (float)c * QvTwoPi / (float)segments + startAngle + (float)r * twist / (float)rings;
        // Depth below the top edge: height 4 with 2 rings gives 0, 2 and 4, so z is 2, 0 and -2.
        // The height must not be 0, as v divides by it.
        const float d = (float)r * height / (float)rings;
        float s, co;
        QvSinCos(theta, s, co);
        const float radius = rho(r);
        SetVertex(v, {co * radius, s * radius, height / 2 - d}, {co, s, 0}, {theta * uScale / QvPi, d * vScale / height});
    });
}

} // namespace

bool QvDynMeshType::AddCone(float radius, float height, int32_t segments, int32_t rings, float startAngle,
                            float twist, float uScale, float vScale) {
    if (!GridFits(*this, "AddCone", segments, rings, 1)) return false;
    // Radius 0 in row 0 puts the apex at +height / 2 as segments + 1 coinciding vertices, so the
    // first triangle of each top cell has no area. The base stays open.
    AppendWall(*this, [&](int32_t r) { return (float)r * radius / (float)rings; }, height, segments, rings,
               startAngle, twist, uScale, vScale, Winding::W1);
    return Finish(*this);
}

bool QvDynMeshType::AddCylinder(float radius, float height, int32_t segments, int32_t rings, float startAngle,
                                float twist, float uScale, float vScale) {
    if (!GridFits(*this, "AddCylinder", segments, rings, 1)) return false;
    AppendWall(*this, [&](int32_t) { return radius; }, height, segments, rings, startAngle, twist, uScale, vScale,
               Winding::W1);
    return Finish(*this);
}

bool QvDynMeshType::AddFrustum(float topRadius, float bottomRadius, float height, int32_t segments, int32_t rings,
                               float startAngle, float twist, float uScale, float vScale) {
    if (!GridFits(*this, "AddFrustum", segments, rings, 1)) return false;
    // Linear from top to bottom: radii 1 and 3 with 2 rings give rows at 1, 2 and 3.
    AppendWall(*this, [&](int32_t r) { return topRadius + (float)r * (bottomRadius - topRadius) / (float)rings; },
               height, segments, rings, startAngle, twist, uScale, vScale, Winding::W1);
    return Finish(*this);
}

bool QvDynMeshType::AddTube(float radius1, float radius2, float height, int32_t segments, int32_t rings,
                            float startAngle, float twist, float uScale, float vScale) {
    // Room for both walls is checked at once, so a tube of which only one wall would fit is
    // refused before anything is written.
    if (!GridFits(*this, "AddTube", segments, rings, 2)) return false;
    AppendWall(*this, [&](int32_t) { return radius2; }, height, segments, rings, startAngle, twist, uScale, vScale,
               Winding::W4);
    AppendWall(*this, [&](int32_t) { return radius1; }, height, segments, rings, startAngle, twist, 1.0f, 1.0f,
               Winding::W1);
    return Finish(*this);
}

bool QvDynMeshType::AddSphere(float radius, int32_t segments, int32_t rings, float startAngle, float uScale,
                              float vScale) {
    if (!GridFits(*this, "AddSphere", segments, rings, 1)) return false;
    AppendGrid(*this, rings, segments, Winding::W1, [&](int32_t r, int32_t c, QvDynMeshVertex& v) {
        // Rows go from the pole at +z to the one at -z. Each pole is a whole row of vertices that
        // coincide, up to rounding, and differ in u. 8 segments and 4 rings make 5 * 9 = 45
        // vertices and 64 faces.
        const float phi = (float)r * QvPi / (float)rings;
        const float theta = (float)c * QvTwoPi / (float)segments + startAngle;
        float sp, cp, st, ct;
        QvSinCos(phi, sp, cp);
        QvSinCos(theta, st, ct);
        // The unit direction is position / radius for every radius but 0.
        const QvVec3 dir = {ct * sp, st * sp, cp};
        SetVertex(v, dir * radius, dir, {theta * uScale / QvPi, phi * vScale / QvPi});
    });
    return Finish(*this);
}

bool QvDynMeshType::AddTorus(float outerRadius, float innerRadius, int32_t segments, int32_t rings,
                             float thetaOffset, float phiOffset, float uScale, float vScale) {
    if (!GridFits(*this, "AddTorus", segments, rings, 1)) return false;
    // The radii are the nearest and farthest reach from the z axis: outer 5 and inner 3 give a
    // tube of radius 1 around a centre circle of radius 4.
    const float centre = (outerRadius + innerRadius) / 2, tube = (outerRadius - innerRadius) / 2;
    AppendGrid(*this, rings, segments, Winding::W2, [&](int32_t r, int32_t c, QvDynMeshVertex& v) {
        // Rows go full circle too, round the tube, so the last row repeats the first one's
        // positions with v higher by vScale, just as the last column repeats the first with u
        // higher by 2 * uScale.
        const float phi = (float)r * QvTwoPi / (float)rings + phiOffset;
        const float theta = (float)c * QvTwoPi / (float)segments + thetaOffset;
        float sp, cp, st, ct;
        QvSinCos(phi, sp, cp);
        QvSinCos(theta, st, ct);
        const float ring = tube * cp + centre;
        SetVertex(v, {ring * ct, ring * st, tube * sp}, {ct * cp, st * cp, sp},
                  {theta * uScale / QvPi, phi * vScale / QvTwoPi});
    });
    return Finish(*this);
}

bool QvDynMeshType::AddPlane(float sizeX, float sizeY, int32_t divisionsX, int32_t divisionsY) {
    if (!GridFits(*this, "AddPlane", divisionsX, divisionsY, 1)) return false;
    // Rows follow y and columns x, hence divisionsY first. A sizeX of 4 in 2 divisions gives x =
    // -2, 0 and 2.
    AppendGrid(*this, divisionsY, divisionsX, Winding::W2, [&](int32_t r, int32_t c, QvDynMeshVertex& v) {
        SetVertex(v, {(float)c * sizeX / (float)divisionsX - sizeX / 2, (float)r * sizeY / (float)divisionsY - sizeY / 2, 0},
                  {0, 0, 1}, {Fraction(c, divisionsX), Fraction(r, divisionsY)});
    });
    return Finish(*this);
}

bool QvDynMeshType::AddBox(float sizeX, float sizeZ, float sizeY, int32_t divisionsX, int32_t divisionsZ,
                           int32_t divisionsY) {
    if (!DivisionsFit(*this, "AddBox", {divisionsX, divisionsZ, divisionsY})) return false;
    const int64_t nx = divisionsX, ny = divisionsY, nz = divisionsZ;
    // All six sides are totalled before the first is written, so a refusal changes nothing. One
    // division each way makes 24 vertices and 12 faces: the sides share no vertices, because a
    // corner needs a different normal on each.
    if (!RoomFor(*this, "AddBox", 2 * (nx + 1) * (ny + 1) + 2 * (nx + 1) * (nz + 1) + 2 * (nz + 1) * (ny + 1),
                 4 * (nx * ny + nx * nz + nz * ny)))
        return false;
    // Coordinate i of n divisions across a size, centred on the origin.
    auto at = [](int32_t i, int32_t n, float size) { return (float)i * size / (float)n - size / 2; };
    // Opposite sides use the same row and column directions, so one of them needs the reverse
    // winding to face outwards.
    for (float side : {1.0f, -1.0f}) // top, then bottom
        AppendGrid(*this, divisionsY, divisionsX, side > 0 ? Winding::W2 : Winding::W3,
                   [&](int32_t r, int32_t c, QvDynMeshVertex& v) {
                       SetVertex(v, {at(c, divisionsX, sizeX), at(r, divisionsY, sizeY), side * sizeZ / 2},
                                 {0, 0, side}, {Fraction(c, divisionsX), Fraction(r, divisionsY)});
                   });
    // The windings swap against the first pair: x columns with z rows turn towards -y, whereas x
    // with y turns towards +z. The last pair, z columns with y rows, turns towards -x and so also
    // gives its positive side W3.
    for (float side : {1.0f, -1.0f}) // +y, then -y
        AppendGrid(*this, divisionsZ, divisionsX, side > 0 ? Winding::W3 : Winding::W2,
                   [&](int32_t r, int32_t c, QvDynMeshVertex& v) {
                       SetVertex(v, {at(c, divisionsX, sizeX), side * sizeY / 2, at(r, divisionsZ, sizeZ)},
                                 {0, side, 0}, {Fraction(c, divisionsX), Fraction(r, divisionsZ)});
                   });
    for (float side : {-1.0f, 1.0f}) // -x, then +x
        AppendGrid(*this, divisionsY, divisionsZ, side < 0 ? Winding::W2 : Winding::W3,
                   [&](int32_t r, int32_t c, QvDynMeshVertex& v) {
                       SetVertex(v, {side * sizeX / 2, at(r, divisionsY, sizeY), at(c, divisionsZ, sizeZ)},
                                 {side, 0, 0}, {Fraction(c, divisionsZ), Fraction(r, divisionsY)});
                   });
    return Finish(*this);
}

namespace {

// Rings first..last of K vertices each (no seam duplicate) at radius
// rho(ring), in the z = 0 plane facing +z, textured across the scale.
template <class FRadius>
void AppendFlatRings(QvDynMeshType& t, int32_t first, int32_t last, int32_t segments, float scale, FRadius&& rho) {
    // Vertices are laid down ring by ring without gaps, which the callers' offsets of segments per
    // ring rely on. Faces are left to the callers.
    QvDynMeshVertex* v = t.m_pVerts + t.m_iNumVerts;
    for (int32_t ring = first; ring <= last; ++ring)
        for (int32_t k = 0; k < segments; ++k) {
            float s, c;
            QvSinCos((float)k * QvTwoPi / (float)segments, s, c);
            const float radius = rho(ring), x = c * radius, y = s * radius;
            // The texture pair comes from the position, -scale to scale mapping to 0 to 1, so the
            // ring closes without a seam column. scale must not be 0.
            SetVertex(*v++, {x, y, 0}, {0, 0, 1}, {x * 0.5f / scale + 0.5f, y * 0.5f / scale + 0.5f});
        }
    t.m_iNumVerts += (last - first + 1) * segments;
}

} // namespace

bool QvDynMeshType::AddDisc(float radius, int32_t segments, int32_t rings) {
    if (!DivisionsFit(*this, "AddDisc", {segments, rings})) return false;
    // A centre vertex plus the rings, and a fan of single triangles inside bands of full cells: 8
    // segments and 3 rings make 25 vertices and 8 * 5 = 40 faces.
    if (!RoomFor(*this, "AddDisc", 1 + (int64_t)rings * segments, (int64_t)segments * (2 * (int64_t)rings - 1)))
        return false;
    const int32_t centre = m_iNumVerts;
    SetVertex(m_pVerts[centre], {0, 0, 0}, {0, 0, 1}, {0.5f, 0.5f});
    // Counted before the rings are appended, as AppendFlatRings writes from the count on and would
    // otherwise overwrite the centre.
    ++m_iNumVerts;
    AppendFlatRings(*this, 1, rings, segments, radius, [&](int32_t ring) { return (float)ring * radius / (float)rings; });
    QvDynMeshFace* out = m_pFaces + m_iNumFaces;
    const int32_t ring1 = centre + 1;
    for (int32_t k = 0; k < segments; ++k)
        *out++ = {{(uint16_t)centre, (uint16_t)(ring1 + (k + 1) % segments), (uint16_t)(ring1 + k)}};
    // With a single ring this adds nothing and the fan is the whole disc.
    for (int32_t i = 1; i < rings; ++i) RingFaces(out, ring1 + (i - 1) * segments, ring1 + i * segments, segments);
    m_iNumFaces += segments * (2 * rings - 1);
    return Finish(*this);
}

bool QvDynMeshType::AddRing(float outerRadius, float innerRadius, int32_t segments, int32_t rings) {
    if (!DivisionsFit(*this, "AddRing", {segments, rings})) return false;
    // rings counts the bands, so there is one more circle of vertices: 8 segments and 2 rings make
    // 24 vertices and 32 faces.
    if (!RoomFor(*this, "AddRing", ((int64_t)rings + 1) * segments, 2 * (int64_t)rings * segments)) return false;
    // Must be read before AppendFlatRings raises the count, as the faces are numbered from it.
    const int32_t v0 = m_iNumVerts;
    AppendFlatRings(*this, 0, rings, segments, outerRadius, [&](int32_t ring) {
        return innerRadius + (float)ring * (outerRadius - innerRadius) / (float)rings;
    });
    QvDynMeshFace* out = m_pFaces + m_iNumFaces;
    for (int32_t i = 0; i < rings; ++i) RingFaces(out, v0 + i * segments, v0 + (i + 1) * segments, segments);
    m_iNumFaces += 2 * rings * segments;
    return Finish(*this);
}
