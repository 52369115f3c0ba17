/*
 * Checks the mesh helpers on one unit quad whose tangent frame, radius and box can be worked out
 * by hand. A test takes a fresh copy from Quad, changes the fields it is about, calls the helper
 * and compares the vertices or outputs, so no test sees another's changes.
 */
#include "QvSystem/QvMeshData/QvMeshData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A unit quad in the xy plane facing +z, u along +x and v along +y.
std::vector<QvMeshVertex> Quad() {
    std::vector<QvMeshVertex> v(4);
    const QvVec3 pos[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const QvVec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        // Fields not set below start at zero, so a later non-zero value can only come from the
        // test or the helper.
        std::memset(&v[i], 0, sizeof v[i]);
        v[i].m_vPos = pos[i];
        v[i].m_vNormal = {0, 0, 1};
        v[i].m_aTex[0] = uv[i];
    }
    return v;
}

// Two triangles sharing the diagonal 0-2, both counter-clockwise seen from +z.
const uint16_t c_aQuadFaces[6] = {0, 1, 2, 0, 2, 3};

TEST(QvMeshData, TangentsFollowTheTextureAxes) {
    auto v = Quad();
    QvCalcMeshTangents(v.data(), 4, c_aQuadFaces, 2);
    for (const QvMeshVertex& x : v) {
        EXPECT_EQ(x.m_vTangent, (QvVec3{1, 0, 0}));
        EXPECT_EQ(x.m_vBinormal, (QvVec3{0, 1, 0}));
    }
}

TEST(QvMeshData, FacesThatCannotGiveATangentAddNothing) {
    struct Case {
        const char* what;
        uint16_t faces[3];
        bool collapseUv;
    } cases[] = {
        {"texture coordinates of no area", {0, 1, 2}, true},
        {"an index beyond the vertices", {0, 1, 4}, false},
    };
    // Equal uv at the three corners makes both uv edges zero, so solving for a tangent would
    // divide by zero. Index 4 is one past the last vertex, and vertices 0 and 1 of that face must
    // stay at zero too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto v = Quad();
        if (c.collapseUv)
            for (QvMeshVertex& x : v) x.m_aTex[0] = {0.5f, 0.5f};
        QvCalcMeshTangents(v.data(), 4, c.faces, 1);
        for (const QvMeshVertex& x : v) {
            EXPECT_EQ(x.m_vTangent, (QvVec3{0, 0, 0}));
            EXPECT_EQ(x.m_vBinormal, (QvVec3{0, 0, 0}));
        }
    }
}

TEST(QvMeshData, TangentsAreMadeOrthogonalToTheNormal) {
    auto v = Quad();
    // The tilted normal is (0, 0.707, 0.707). The tangent +x is already at right angles to it, but
    // the raw binormal +y is not: their dot product is 0.707.
    for (QvMeshVertex& x : v) QvVec3Normalize(x.m_vNormal, QvVec3{0, 1, 1});
    QvCalcMeshTangents(v.data(), 4, c_aQuadFaces, 2);
    for (const QvMeshVertex& x : v) {
        EXPECT_NEAR(QvVec3Dot(x.m_vTangent, x.m_vNormal), 0.0f, 1e-6f);
        EXPECT_NEAR(QvVec3Dot(x.m_vBinormal, x.m_vNormal), 0.0f, 1e-6f);
        // Taking the normal's part out of +y leaves (0, 0.5, -0.5) of length 0.707, so length 1
        // shows a rescale as well.
        EXPECT_NEAR(QvVec3Length(x.m_vBinormal), 1.0f, 1e-6f);
    }
}

TEST(QvMeshData, RadiusAndBoxThroughTheMatrix) {
    auto v = Quad();
    // Measured from the origin, not the quad's centre: the far corner (1, 1, 0) gives the square
    // root of 2.
    EXPECT_FLOAT_EQ(QvCalcMeshRadius(v.data(), 4), 1.41421356f);
    EXPECT_EQ(QvCalcMeshRadius(v.data(), 0), 0.0f);
    QvMat4 m;
    QvMat4Translation(m, 10, 20, 30);
    QvVec3 lo, hi;
    QvCalcMeshBox(lo, hi, v.data(), 4, m);
    EXPECT_EQ(lo, (QvVec3{10, 20, 30}));
    EXPECT_EQ(hi, (QvVec3{11, 21, 30}));
    QvCalcMeshBox(lo, hi, v.data(), 0, m);
    // With no vertices the box stays inside out, low above high.
    EXPECT_EQ(lo.x, 1.0e38f);
    EXPECT_EQ(hi.x, -1.0e38f);
}

TEST(QvMeshData, StreamsWriteOnlyTheTextureSetsInUse) {
    auto v = Quad();
    v[0].m_uColour = 0xFF102030u;
    v[0].m_aTex[1] = {7, 8};
    v[0].m_vTangent = {1, 2, 3};
    for (int sets : {0, 2}) {
        SCOPED_TRACE(sets);
        // The 0xAB fill marks bytes the writer did not touch.
        std::vector<unsigned char> s0(c_uQvMeshStream0Stride * 4, 0xAB), s1(c_uQvMeshStream1Stride * 4, 0xAB);
        QvWriteMeshStreams(s0.data(), s1.data(), v.data(), 4, sets);
        uint32_t colour;
        // Colour sits at byte 24, and the 8-byte texture sets follow at 28, 36 and 44.
        std::memcpy(&colour, &s0[24], 4);
        EXPECT_EQ(colour, 0xFF102030u);
        QvVec2 tex1;
        std::memcpy(&tex1, &s0[36], 8);
        if (sets == 2)
            EXPECT_EQ(tex1, (QvVec2{7, 8}));
        else
            EXPECT_EQ(s0[28], 0xAB);
        EXPECT_EQ(s0[44], 0xAB); // set 2 never written
        QvVec3 t;
        std::memcpy(&t, &s1[0], 12);
        EXPECT_EQ(t, (QvVec3{1, 2, 3}));
    }
}

} // namespace
