// The dynamic mesh's shape builders on the null device: exact grids and
// windings, totals, appending after what is in use, refused calls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvScene/SceneKindFixture.h"

namespace {

// Indices are held as int although the mesh stores 16-bit ones, so expected faces can be written
// as sums such as v0 + 2 without a narrowing conversion inside braces. The defaulted comparison is
// what lets whole vectors of faces be compared in one check.
struct Face {
    int a, b, c;
    bool operator==(const Face&) const = default;
};

// The tolerance is absolute, which suits coordinates of a few units. A failure is reported at
// these lines and not at the caller's, so the text passed in, with any SCOPED_TRACE around the
// call, is what identifies the check.
void ExpectNear(const QvVec3& a, const QvVec3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

// One builder call and what it appends on an empty Type.
struct Shape {
    const char* szName;
    std::function<bool(QvDynMeshType&)> add;
    // A closed grid repeats its seam column, so K = 5 and R = 3 give (3 + 1) * (5 + 1) = 24
    // vertices and 2 * 3 * 5 = 30 faces. Disc and ring wrap their indices instead: the ring has 4
    // * 5 = 20 vertices, the disc one centre and 3 * 5 more. The box adds up three pairs of sides,
    // 48 + 36 + 24 = 108 vertices.
    int32_t iVerts, iFaces;
};

// K = 5 segments (or x divisions), R = 3 rings (or y divisions), nz = 2.
const Shape c_aShapes[] = {
    {"cone", [](QvDynMeshType& t) { return t.AddCone(2, 4, 5, 3, 0.1f, 0.2f, 1, 1); }, 4 * 6, 2 * 3 * 5},
    {"cylinder", [](QvDynMeshType& t) { return t.AddCylinder(2, 4, 5, 3, 0, 0.3f, 2, 1); }, 4 * 6, 2 * 3 * 5},
    {"frustum", [](QvDynMeshType& t) { return t.AddFrustum(1, 3, 4, 5, 3, 0, 0, 1, 1); }, 4 * 6, 2 * 3 * 5},
    {"tube", [](QvDynMeshType& t) { return t.AddTube(1, 2, 4, 5, 3, 0, 0, 1, 1); }, 2 * 4 * 6, 2 * 2 * 3 * 5},
    {"sphere", [](QvDynMeshType& t) { return t.AddSphere(2, 5, 3, 0, 1, 1); }, 4 * 6, 2 * 3 * 5},
    {"torus", [](QvDynMeshType& t) { return t.AddTorus(3, 1, 5, 3, 0, 0, 1, 1); }, 4 * 6, 2 * 3 * 5},
    {"plane", [](QvDynMeshType& t) { return t.AddPlane(4, 2, 5, 3); }, 4 * 6, 2 * 3 * 5},
    {"box", [](QvDynMeshType& t) { return t.AddBox(2, 4, 6, 5, 2, 3); },
     2 * 6 * 4 + 2 * 6 * 3 + 2 * 3 * 4, 4 * (5 * 3 + 5 * 2 + 2 * 3)},
    {"disc", [](QvDynMeshType& t) { return t.AddDisc(2, 5, 3); }, 1 + 3 * 5, 5 * (2 * 3 - 1)},
    {"ring", [](QvDynMeshType& t) { return t.AddRing(3, 1, 5, 3); }, 4 * 5, 2 * 3 * 5},
};

class QvDynMeshShapesTest : public SceneKindFixture {
protected:
    void SetUp() override { SetUpKind({}); }
    // Several tests end without releasing their Type; the ones left over go here.
    void ReleaseKind() override { QvDynMesh.ReleaseAllTypes(); }
    // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value. After
    // a failed creation the caller still gets whatever pointer CreateType left. The default
    // capacities hold the largest entry of the table, the box with 108 vertices and 124 faces.
    QvDynMeshType* Make(int32_t maxVerts = 400, int32_t maxFaces = 400) {
        QvDynMeshType* t = nullptr;
        EXPECT_TRUE(QvDynMesh.CreateType(t, "Shape", maxVerts, maxFaces)) << AllMessages();
        return t;
    }
    // Starts at the given face and stops at the count in use, not at the capacity, so a start at
    // or past the count gives an empty list.
    static std::vector<Face> Faces(const QvDynMeshType& t, int32_t from = 0) {
        std::vector<Face> out;
        for (int32_t f = from; f < t.m_iNumFaces; ++f) {
            const uint16_t* i = t.m_pFaces[f].m_auIndices;
            out.push_back({i[0], i[1], i[2]});
        }
        return out;
    }
};

TEST_F(QvDynMeshShapesTest, TheSmallestPlaneIsExactlyFourCornersAndTwoFaces) {
    QvDynMeshType* t = Make(8, 4);
    t->m_pVerts[1].m_aTex[1] = {7, 8}; // the other texture pairs are left alone
    ASSERT_TRUE(t->AddPlane(2, 2, 1, 1)) << AllMessages();
    ASSERT_EQ(t->m_iNumVerts, 4);
    ASSERT_EQ(t->m_iNumFaces, 2);
    // The plane is centred on the origin, so size 2 spans -1 to 1. Vertices run along x first and
    // then y: vertex 1 is the +x neighbour of vertex 0, and vertex 2 starts the next row. u and v
    // grow with x and y from 0 to 1.
    const QvVec3 corners[] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
    const QvVec2 uvs[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QvDynMeshVertex& v = t->m_pVerts[i];
        ExpectNear(v.m_vPos, corners[i], "position");
        ExpectNear(v.m_vNormal, {0, 0, 1}, "normal");
        EXPECT_EQ(v.m_uColour, 0xFFFFFFFFu);
        EXPECT_EQ(v.m_aTex[0].x, uvs[i].x);
        EXPECT_EQ(v.m_aTex[0].y, uvs[i].y);
        ExpectNear(v.m_vTangent, {1, 0, 0}, "tangents made");
    }
    EXPECT_EQ(t->m_pVerts[1].m_aTex[1].x, 7.0f);
    EXPECT_EQ(Faces(*t), (std::vector<Face>{{2, 3, 0}, {3, 1, 0}}));
    // No calculation is called by the test, so the radius, the box and the tangents checked above
    // must all come from AddPlane itself. The farthest corner is (1, 1, 0), hence the root of 2.
    EXPECT_FLOAT_EQ(t->m_fRadius, std::sqrt(2.0f));
    ExpectNear(t->m_vBoxMin, {-1, -1, 0}, "box min");
    ExpectNear(t->m_vBoxMax, {1, 1, 0}, "box max");
}

TEST_F(QvDynMeshShapesTest, EveryBuilderAppendsItsTotalsOfWhiteVerticesAndFacesWithinThem) {
    for (const Shape& s : c_aShapes) {
        SCOPED_TRACE(s.szName);
        QvDynMeshType* t = Make();
        ASSERT_TRUE(s.add(*t)) << AllMessages();
        EXPECT_EQ(t->m_iNumVerts, s.iVerts);
        EXPECT_EQ(t->m_iNumFaces, s.iFaces);
        for (int32_t i = 0; i < t->m_iNumVerts; ++i) ASSERT_EQ(t->m_pVerts[i].m_uColour, 0xFFFFFFFFu) << i;
        for (const Face& f : Faces(*t)) {
            // Upper bounds are enough, since the values were widened from unsigned 16-bit indices
            // and cannot be negative.
            EXPECT_TRUE(f.a < s.iVerts && f.b < s.iVerts && f.c < s.iVerts);
            // Compares indices, not positions. A face at a cone's tip may have two corners on one
            // point and still pass, because the repeated points are separate vertices.
            EXPECT_TRUE(f.a != f.b && f.b != f.c && f.a != f.c) << "a face names a vertex twice";
        }
        // Vertices never written keep colour 0 while the builders write white, so the colour alone
        // shows whether a vertex was touched. For the plane this checks vertices 24 to 399.
        for (int32_t i = t->m_iNumVerts; i < t->m_iMaxVerts; ++i)
            ASSERT_EQ(t->m_pVerts[i].m_uColour, 0u) << "written past the totals at " << i;
        EXPECT_GT(t->m_fRadius, 0.0f) << "radius made";
        EXPECT_TRUE(t->Release());
    }
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

// The windings of the box, plane, disc, ring, cylinder and sphere make every
// face turn the way its vertices' normals point.
TEST_F(QvDynMeshShapesTest, FacesTurnTheWayTheNormalsPoint) {
    for (const char* name : {"box", "plane", "disc", "ring", "cylinder", "sphere", "frustum"}) {
        SCOPED_TRACE(name);
        // Stays null if no table entry matches, and is dereferenced below, so each name in the
        // list above must be spelled exactly as in c_aShapes.
        const Shape* s = nullptr;
        for (const Shape& c : c_aShapes)
            if (std::string(c.szName) == name) s = &c;
        QvDynMeshType* t = Make();
        ASSERT_TRUE(s->add(*t));
        for (int32_t f = 0; f < t->m_iNumFaces; ++f) {
            const uint16_t* i = t->m_pFaces[f].m_auIndices;
            const QvDynMeshVertex &a = t->m_pVerts[i[0]], &b = t->m_pVerts[i[1]], &c = t->m_pVerts[i[2]];
            // The turn CalcFaceNormals takes, before normalising.
            QvVec3 turn;
            // Example from the smallest plane, face {2, 3, 0}: a = (-1, 1, 0), b = (1, 1, 0), c =
            // (-1, -1, 0). Then a - c = (0, 2, 0) and a - b = (-2, 0, 0), whose cross product is
            // (0, 0, 4), along the plane's +z normal. Swapping the two operands would flip the
            // sign and with it the meaning of the test.
            QvVec3Cross(turn, a.m_vPos - c.m_vPos, a.m_vPos - b.m_vPos);
            if (QvVec3LengthSq(turn) < 1e-6f) continue; // a cell collapsed at a pole
            // The three normals are summed because on a curved surface they differ from corner to
            // corner; only their common direction has to agree with the turn.
            EXPECT_GT(QvVec3Dot(a.m_vNormal + b.m_vNormal + c.m_vNormal, turn), 0.0f) << "face " << f;
        }
        EXPECT_TRUE(t->Release());
    }
}

TEST_F(QvDynMeshShapesTest, EachGridTakesTheWindingOfItsShape) {
    // K = 2, R = 1: a row is 3 vertices; the first cell's two faces.
    struct Case {
        const char* szWhat;
        std::function<bool(QvDynMeshType&)> add;
        // Skips the faces of earlier parts. The tube's outer wall has 2 rows of 3 vertices and 2
        // cells of 2 faces, so its inner wall begins at face 4 with vertex 6. The box's bottom
        // also begins at face 4 and vertex 6, after one side of the same grid.
        int32_t iFirstFace;
        // The wrapping cases look at the last cell, where indices return to the start of their
        // row. With 3 segments and 2 rings the disc has centre 0, inner ring 1 to 3 and outer ring
        // 4 to 6. Three fan faces and two cells of two faces precede face 7, and the last cell
        // joins 3 back to 1 and 6 back to 4.
        std::vector<Face> faces;
    };
    const Case cases[] = {
        {"cone W1", [](QvDynMeshType& t) { return t.AddCone(1, 1, 2, 1, 0, 0, 1, 1); }, 0, {{0, 1, 3}, {1, 4, 3}}},
        {"tube outer W4", [](QvDynMeshType& t) { return t.AddTube(1, 2, 1, 2, 1, 0, 0, 1, 1); }, 0,
         {{3, 1, 0}, {3, 4, 1}}},
        {"tube inner W1 after the outer", [](QvDynMeshType& t) { return t.AddTube(1, 2, 1, 2, 1, 0, 0, 1, 1); }, 4,
         {{6, 7, 9}, {7, 10, 9}}},
        {"torus W2", [](QvDynMeshType& t) { return t.AddTorus(3, 1, 2, 1, 0, 0, 1, 1); }, 0, {{3, 4, 0}, {4, 1, 0}}},
        {"box bottom W3", [](QvDynMeshType& t) { return t.AddBox(1, 1, 1, 2, 1, 1); }, 4, {{10, 9, 7}, {9, 6, 7}}},
        {"disc fan", [](QvDynMeshType& t) { return t.AddDisc(1, 3, 2); }, 0, {{0, 2, 1}, {0, 3, 2}, {0, 1, 3}}},
        {"disc outer cells wrap", [](QvDynMeshType& t) { return t.AddDisc(1, 3, 2); }, 7, {{3, 1, 6}, {1, 4, 6}}},
        {"ring wraps", [](QvDynMeshType& t) { return t.AddRing(2, 1, 3, 1); }, 4, {{2, 0, 5}, {0, 3, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        QvDynMeshType* t = Make();
        ASSERT_TRUE(c.add(*t));
        std::vector<Face> got = Faces(*t, c.iFirstFace);
        // Cuts the list down to the faces the case names. If the builder made too few, the padding
        // is {0, 0, 0}, which matches no expected face.
        got.resize(c.faces.size());
        EXPECT_EQ(got, c.faces);
        EXPECT_TRUE(t->Release());
    }
}

TEST_F(QvDynMeshShapesTest, ASecondShapeFollowsTheFirstAndLeavesItAsItWas) {
    QvDynMeshType* t = Make();
    ASSERT_TRUE(t->AddBox(2, 2, 2, 1, 1, 1));
    const int32_t v0 = t->m_iNumVerts, f0 = t->m_iNumFaces;
    ASSERT_EQ(v0, 24);
    std::vector<QvVec3> firstPositions;
    for (int32_t i = 0; i < v0; ++i) firstPositions.push_back(t->m_pVerts[i].m_vPos);
    const std::vector<Face> firstFaces = Faces(*t);

    ASSERT_TRUE(t->AddPlane(10, 10, 1, 1));
    EXPECT_EQ(t->m_iNumVerts, v0 + 4);
    EXPECT_EQ(t->m_iNumFaces, f0 + 2);
    // The plane's own indices are shifted by the 24 vertices already there, giving {26, 27, 24}
    // and {27, 25, 24}. Without the shift its faces would be drawn from the box's corners.
    EXPECT_EQ(Faces(*t, f0), (std::vector<Face>{{v0 + 2, v0 + 3, v0}, {v0 + 3, v0 + 1, v0}}));
    ExpectNear(t->m_pVerts[v0].m_vPos, {-5, -5, 0}, "the plane's first corner");
    // Exact equality is meant: appending must not move or recompute the earlier positions, not
    // even by a rounding step.
    for (int32_t i = 0; i < v0; ++i) ASSERT_EQ(t->m_pVerts[i].m_vPos, firstPositions[(size_t)i]) << i;
    std::vector<Face> kept = Faces(*t);
    kept.resize(firstFaces.size());
    EXPECT_EQ(kept, firstFaces);
    EXPECT_FLOAT_EQ(t->m_fRadius, std::sqrt(50.0f)) << "radius over both shapes";
    // The x and y limits come from the plane and the z limits from the box, so bounds taken over
    // just one of the shapes would fail here.
    ExpectNear(t->m_vBoxMin, {-5, -5, -1}, "box over both");
    ExpectNear(t->m_vBoxMax, {5, 5, 1}, "box over both");
}

TEST_F(QvDynMeshShapesTest, AConesTopRowIsOnePointRepeated) {
    QvDynMeshType* t = Make();
    ASSERT_TRUE(t->AddCone(2, 4, 6, 2, 0.25f, 0, 1, 1));
    // Six segments make rows of 7 vertices, so the top row is 0 to 6 at half the height of 4, and
    // the bottom row of the two rings begins at 2 * 7 = 14.
    for (int32_t c = 0; c <= 6; ++c) ExpectNear(t->m_pVerts[c].m_vPos, {0, 0, 2}, "top row");
    // The seam columns coincide in space but keep their own u.
    ExpectNear(t->m_pVerts[2 * 7].m_vPos, t->m_pVerts[2 * 7 + 6].m_vPos, "seam");
    // u is the angle divided by pi, with the start angle included. It runs from about 0.08 at the
    // first column to about 2.08 at the last, which is why the seam needs two vertices at one
    // place.
    EXPECT_NEAR(t->m_pVerts[2 * 7].m_aTex[0].x, 0.25f / QvPi, 1e-6f);
    EXPECT_NEAR(t->m_pVerts[2 * 7 + 6].m_aTex[0].x, (QvTwoPi + 0.25f) / QvPi, 1e-5f);
    ExpectNear(t->m_pVerts[2 * 7].m_vPos, {2 * std::cos(0.25f), 2 * std::sin(0.25f), -2}, "bottom row");
    EXPECT_FLOAT_EQ(t->m_pVerts[2 * 7].m_aTex[0].y, 1.0f);
}

TEST_F(QvDynMeshShapesTest, CallsWithoutDivisionsOrRoomAreRefusedAndChangeNothing) {
    struct Case {
        const char* szWhat;
        // Each room case is short on one side to show which limit refuses. The tube needs 4
        // vertices per wall, so a capacity of 7 would hold the first wall; the message naming 8
        // shows that both walls are counted before anything is written.
        int32_t iMaxVerts, iMaxFaces;
        std::function<bool(QvDynMeshType&)> add;
        const char* szMessage;
    };
    const Case cases[] = {
        {"no segments", 99, 99, [](QvDynMeshType& t) { return t.AddCone(1, 1, 0, 2, 0, 0, 1, 1); },
         "[QvDynMesh] (Type AddCone) Type \"Shape\" division count 0 is out of range!"},
        {"no rings", 99, 99, [](QvDynMeshType& t) { return t.AddSphere(1, 4, 0, 0, 1, 1); },
         "[QvDynMesh] (Type AddSphere) Type \"Shape\" division count 0 is out of range!"},
        {"negative box divisions", 99, 99, [](QvDynMeshType& t) { return t.AddBox(1, 1, 1, 1, -1, 1); },
         "[QvDynMesh] (Type AddBox) Type \"Shape\" division count -1 is out of range!"},
        {"a disc of no ring", 99, 99, [](QvDynMeshType& t) { return t.AddDisc(1, 4, 0); },
         "[QvDynMesh] (Type AddDisc) Type \"Shape\" division count 0 is out of range!"},
        {"one vertex short", 3, 99, [](QvDynMeshType& t) { return t.AddPlane(1, 1, 1, 1); },
         "[QvDynMesh] (Type AddPlane) Type \"Shape\" has no room for 4 vertices and 2 faces!"},
        {"one face short", 99, 1, [](QvDynMeshType& t) { return t.AddPlane(1, 1, 1, 1); },
         "[QvDynMesh] (Type AddPlane) Type \"Shape\" has no room for 4 vertices and 2 faces!"},
        {"the tube's second wall", 7, 99, [](QvDynMeshType& t) { return t.AddTube(1, 2, 1, 1, 1, 0, 0, 1, 1); },
         "[QvDynMesh] (Type AddTube) Type \"Shape\" has no room for 8 vertices and 4 faces!"},
        {"no arrays at all", 0, 0, [](QvDynMeshType& t) { return t.AddRing(2, 1, 3, 1); },
         "[QvDynMesh] (Type AddRing) Type \"Shape\" has no room for 6 vertices and 6 faces!"},
        {"beyond 16-bit indices", 70000, 140000, [](QvDynMeshType& t) { return t.AddPlane(1, 1, 65536, 1); },
         "[QvDynMesh] (Type AddPlane) Type \"Shape\" has no room for 131074 vertices and 131072 faces!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        m_Messages.clear();
        QvDynMeshType* t = Make(c.iMaxVerts, c.iMaxFaces);
        EXPECT_FALSE(c.add(*t));
        EXPECT_EQ(t->m_iNumVerts, 0);
        EXPECT_EQ(t->m_iNumFaces, 0);
        // With a capacity of 0 there is no vertex array, and the loop does not run.
        for (int32_t i = 0; i < t->m_iMaxVerts; ++i) ASSERT_EQ(t->m_pVerts[i].m_uColour, 0u) << i;
        EXPECT_TRUE(HasMessage(c.szMessage)) << AllMessages();
        EXPECT_TRUE(t->Release());
    }
    // Room for the first shape only: the second is refused after it.
    QvDynMeshType* t = Make(6, 4);
    // The first plane takes 4 of 6 vertices and 2 of 4 faces. The second would fit by faces but
    // needs 8 vertices, and the counts must stay at the first plane's.
    ASSERT_TRUE(t->AddPlane(1, 1, 1, 1));
    EXPECT_FALSE(t->AddPlane(1, 1, 1, 1));
    EXPECT_EQ(t->m_iNumVerts, 4);
    EXPECT_EQ(t->m_iNumFaces, 2);
}

} // namespace
