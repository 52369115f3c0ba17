// Collision mesh Types and Insts: the segment and sphere queries, mesh
// against mesh, the files, the copies from a mesh and the optimiser.
#include <cmath>
#include <cstring>
#include <string>

#include "QvSystem/QvCollMesh/CollMeshFixture.h"

namespace {

class QvCollMeshTest : public CollMeshFixture {};

void ExpectVec(const QvVec3& a, const QvVec3& b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// ------------------------------------------------------------------ segments

TEST_F(QvCollMeshTest, SegmentAgainstOneSquare) {
    QvCollMeshInst* m = Place(MakeSquare("Square", 1.0f));
    struct Case {
        const char* what;
        QvVec3 a, b;
        bool hit;
        float t;
    };
    const Case cases[] = {
        {"down through the middle", {0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, -1.0f}, true, 1.0f},
        {"starting on the plane", {0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, -1.0f}, false, 0},
        {"ending on the plane", {0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 0.0f}, false, 0},
        {"from behind", {0.5f, 0.5f, -1.0f}, {0.5f, 0.5f, 1.0f}, false, 0},
        {"beside the face", {2.0f, 0.5f, 1.0f}, {2.0f, 0.5f, -1.0f}, false, 0},
        {"exactly on an edge", {1.0f, 0.5f, 1.0f}, {1.0f, 0.5f, -1.0f}, true, 1.0f},
        {"exactly on a corner", {1.0f, 1.0f, 2.0f}, {1.0f, 1.0f, -2.0f}, true, 2.0f},
        {"slanting in", {0.0f, 0.0f, 1.0f}, {0.5f, 0.5f, -1.0f}, true, 0.0f},
        {"A = B on the plane", {0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, false, 0},
        {"A = B above the plane", {0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 1.0f}, false, 0},
    };
    for (const Case& c : cases) {
        QvCollMeshSegmentHit first;
        std::memset(&first, 0xAB, sizeof first);
        EXPECT_EQ(m->IntersectSegment(first, c.a, c.b), c.hit) << c.what;
        QvCollMeshSegmentHit nearest;
        QvCollMeshInst* found = m->IntersectSegmentNearest(nearest, c.a, c.b);
        EXPECT_EQ(found, c.hit ? m : nullptr) << c.what;
        if (!c.hit) {
            EXPECT_EQ(nearest.m_fDistance, 1.0e38f) << c.what;
            EXPECT_EQ(nearest.m_pInst, nullptr) << c.what;
            EXPECT_EQ(nearest.m_iMaterial, 0) << c.what;
            continue;
        }
        const QvVec3 dir = c.b - c.a;
        const float t = c.t > 0.0f ? c.t : QvVec3Length(dir) * 0.5f;
        EXPECT_NEAR(first.m_fDistance, t, 1e-5f) << c.what;
        EXPECT_NEAR(first.m_vPoint.z, 0.0f, 1e-6f) << c.what;
        EXPECT_EQ(first.m_vPlane.z, 1.0f) << c.what;
        EXPECT_EQ(first.m_fDistance, nearest.m_fDistance) << c.what;
        EXPECT_TRUE(first.m_vPoint == nearest.m_vPoint) << c.what;
        EXPECT_EQ(first.m_iMaterial, nearest.m_iMaterial) << c.what;
        EXPECT_EQ(first.m_pInst, nearest.m_pInst) << c.what;
    }
}

TEST_F(QvCollMeshTest, FirstHitTakesFaceOrderAndNearestTakesSmallestT) {
    // Face 0 at height 0, face 1 at height 5, both facing up.
    QvCollMeshType* t = MakeType("Two",
                                 {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 5}, {0, 1, 5}, {1, 1, 5}, {1, 0, 5}},
                                 {{0, 1, 2, 3}, {4, 5, 6, 7}});
    QvCollMeshInst* m = Place(t);
    QvCollMeshSegmentHit hit;
    ASSERT_TRUE(m->IntersectSegment(hit, {0.5f, 0.5f, 10.0f}, {0.5f, 0.5f, -1.0f}));
    EXPECT_EQ(hit.m_iMaterial, 0);
    EXPECT_FLOAT_EQ(hit.m_fDistance, 10.0f);
    ASSERT_EQ(m->IntersectSegmentNearest(hit, {0.5f, 0.5f, 10.0f}, {0.5f, 0.5f, -1.0f}), m);
    EXPECT_EQ(hit.m_iMaterial, 1);
    EXPECT_FLOAT_EQ(hit.m_fDistance, 5.0f);
    EXPECT_EQ(hit.m_pInst, m);
}

TEST_F(QvCollMeshTest, DisabledOrMovedInstsAnswerFromTheirOwnVertices) {
    QvCollMeshInst* m = Place(MakeSquare("Square", 1.0f));
    QvCollMeshSegmentHit hit;
    const QvVec3 a = {0.5f, 0.5f, 1.0f}, b = {0.5f, 0.5f, -1.0f};
    m->m_bEnabled = false;
    EXPECT_FALSE(m->IntersectSegment(hit, a, b));
    QvCollMeshContact contact;
    EXPECT_EQ(m->IntersectSphere(contact, {0.5f, 0.5f, 0.1f}, 1.0f), nullptr);
    m->m_bEnabled = true;
    // Moved 10 along x: the old place misses, the new one hits.
    QvMat4Translation(m->m_Matrix, 10.0f, 0.0f, 0.0f);
    m->UpdateVertices();
    m->UpdateFacePlanes();
    EXPECT_FALSE(m->IntersectSegment(hit, a, b));
    ASSERT_TRUE(m->IntersectSegment(hit, {10.5f, 0.5f, 1.0f}, {10.5f, 0.5f, -1.0f}));
    ExpectVec(hit.m_vPoint, {10.5f, 0.5f, 0.0f}, 1e-6f, "moved");
    // The Type's own vertices stay where they were.
    EXPECT_EQ(m->m_pType->m_pVerts[2].x, 1.0f);
}

// ------------------------------------------------------------------- spheres

TEST_F(QvCollMeshTest, SphereAgainstOneSquare) {
    QvCollMeshInst* m = Place(MakeSquare("Square", 10.0f));
    enum Kind { None, Face, Edge, Vertex };
    struct Case {
        const char* what;
        QvVec3 centre;
        Kind kind;
        float distance;
        QvVec3 point;
    };
    const float edgeDist = std::sqrt(0.25f + 0.04f), cornerDist = std::sqrt(0.25f + 0.25f + 0.04f);
    const Case cases[] = {
        {"above within r", {5, 5, 0.5f}, Face, 0.5f, {5, 5, 0}},
        {"exactly at r", {5, 5, 1.0f}, None, 0, {}},
        {"behind within r", {5, 5, -0.5f}, Face, -0.5f, {5, 5, 0}},
        {"beside an edge", {10.5f, 5, 0.2f}, Edge, edgeDist, {10, 5, 0}},
        {"beside a corner", {10.5f, 10.5f, 0.2f}, Vertex, cornerDist, {10, 10, 0}},
        {"far beside", {12, 5, 0.2f}, None, 0, {}},
    };
    for (const Case& c : cases) {
        QvCollMeshContact contact;
        QvCollMeshInst* found = m->IntersectSphere(contact, c.centre, 1.0f);
        ASSERT_EQ(found, c.kind == None ? nullptr : m) << c.what;
        QvCollMeshContact faces, edges, vertices;
        EXPECT_EQ(m->TouchSphereFaces(faces, c.centre, 1.0f) != nullptr, c.kind == Face) << c.what;
        EXPECT_EQ(m->TouchSphereEdges(edges, c.centre, 1.0f) != nullptr, c.kind == Edge) << c.what;
        EXPECT_EQ(m->TouchSphereVertices(vertices, c.centre, 1.0f) != nullptr, c.kind == Vertex) << c.what;
        if (c.kind == None) continue;
        EXPECT_NEAR(contact.m_fDistance, c.distance, 1e-5f) << c.what;
        ExpectVec(contact.m_vPoint, c.point, 1e-5f, c.what);
        // The normal points from the touched feature towards the centre
        // (for a face: the face normal, whichever side the centre is on).
        const QvVec3 towards = c.kind == Face ? QvVec3{0, 0, 1} : (c.centre - c.point) / c.distance;
        ExpectVec(contact.m_vNormal, towards, 1e-5f, c.what);
        EXPECT_EQ(contact.m_pInst, m) << c.what;
    }
}

TEST_F(QvCollMeshTest, CollectingAppendsFacesThenEdgesThenVerticesUpToTheCapacity) {
    QvCollMeshInst* m = Place(MakeSquare("Square", 1.0f));
    // Above the middle of a unit square with r 2: one face, four edges (the
    // nearest points of all four lie inside them), four vertices.
    const QvVec3 c = {0.5f, 0.5f, 0.3f};
    QvCollMeshContact contacts[16];
    int32_t count = 0;
    m->CollectSphereContacts(contacts, count, 0, c, 2.0f);
    EXPECT_EQ(count, 0);
    m->CollectSphereContacts(contacts, count, 16, c, 2.0f);
    ASSERT_EQ(count, 9);
    EXPECT_NEAR(contacts[0].m_fDistance, 0.3f, 1e-6f);
    for (int i = 1; i < 5; ++i) EXPECT_NEAR(contacts[i].m_fDistance, std::sqrt(0.25f + 0.09f), 1e-5f) << i;
    for (int i = 5; i < 9; ++i) EXPECT_NEAR(contacts[i].m_fDistance, std::sqrt(0.5f + 0.09f), 1e-5f) << i;
    // A full array drops the rest; the count goes on from where it was.
    count = 14;
    m->CollectSphereContacts(contacts, count, 16, c, 2.0f);
    EXPECT_EQ(count, 16);
    EXPECT_NEAR(contacts[15].m_fDistance, std::sqrt(0.25f + 0.09f), 1e-5f);
}

TEST_F(QvCollMeshTest, NearestContactTakesTheSmallestSignedDistance) {
    // Face 0 at height 0 facing up, face 1 at height 0.5 facing up.
    QvCollMeshType* t = MakeType(
        "Two", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0.5f}, {0, 1, 0.5f}, {1, 1, 0.5f}, {1, 0, 0.5f}},
        {{0, 1, 2, 3}, {4, 5, 6, 7}});
    QvCollMeshInst* m = Place(t);
    QvCollMeshContact c;
    // Centre 0.3 above face 0 and 0.2 below face 1: face 1's -0.2 wins.
    ASSERT_EQ(m->FindNearestSphereContact(c, {0.5f, 0.5f, 0.3f}, 1.0f), m);
    EXPECT_EQ(c.m_iMaterial, 1);
    EXPECT_NEAR(c.m_fDistance, -0.2f, 1e-6f);
    // First contact in face order is face 0 instead.
    ASSERT_EQ(m->IntersectSphere(c, {0.5f, 0.5f, 0.3f}, 1.0f), m);
    EXPECT_EQ(c.m_iMaterial, 0);
    // Beside the faces, the vertex wins over the edge when nearer.
    ASSERT_EQ(m->FindNearestSphereContact(c, {1.2f, 1.2f, 0.5f}, 1.0f), m);
    ExpectVec(c.m_vPoint, {1, 1, 0.5f}, 1e-6f, "vertex");
    const QvVec3 kept = c.m_vPoint;
    EXPECT_EQ(m->FindNearestSphereContact(c, {5, 5, 5}, 1.0f), nullptr);
    EXPECT_TRUE(c.m_vPoint == kept);
}

TEST_F(QvCollMeshTest, MeshAgainstMeshAveragesTheEdgesThatCrossTheOther) {
    QvCollMeshInst* ground = Place(MakeSquare("Ground", 10.0f));
    // A standing square 1 wide reaching from z = -0.5 to z = 0.5 across x.
    QvCollMeshInst* blade =
        Place(MakeType("Blade", {{4, 5, -0.5f}, {4, 5, 0.5f}, {5, 5, 0.5f}, {5, 5, -0.5f}}, {{0, 1, 2, 3}}));
    QvCollMeshContact c;
    std::memset(&c, 0xCD, sizeof c);
    ASSERT_TRUE(blade->IntersectCollMeshInst(c, ground));
    // Only the edge from (5, 5, 0.5) down to (5, 5, -0.5) runs against the
    // ground's normal; its end lies 0.5 behind the ground.
    EXPECT_FLOAT_EQ(c.m_fDistance, -0.5f);
    ExpectVec(c.m_vPoint, {5, 5, 0}, 1e-6f, "point");
    ExpectVec(c.m_vNormal, {0, 0, 1}, 1e-6f, "normal");
    EXPECT_EQ(c.m_pInst, nullptr);
    // Lifted clear of the ground: nothing, and the record is cleared.
    QvMat4Translation(blade->m_Matrix, 0, 0, 2);
    blade->UpdateVertices();
    blade->UpdateFacePlanes();
    EXPECT_FALSE(blade->IntersectCollMeshInst(c, ground));
    EXPECT_EQ(c.m_fDistance, 0.0f);
}

// --------------------------------------------------------------- code-made

TEST_F(QvCollMeshTest, BoxTypeFacesPointOutwards) {
    QvCollMeshType* t = nullptr;
    ASSERT_TRUE(QvCollMesh.CreateBoxType(t, "Box", {-1, -2, 0}, {1, 2, 3}, 7));
    const QvVec3 outwards[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int f = 0; f < 6; ++f) ExpectVec(t->FaceNormal(f), outwards[f], 0.0f, "face " + std::to_string(f));
    QvCollMeshInst* m = Place(t);
    QvCollMeshContact c;
    ASSERT_EQ(m->IntersectSphere(c, {0, 0, 3.5f}, 1.0f), m);
    EXPECT_EQ(c.m_iMaterial, 7);
    EXPECT_EQ(t->m_iInsts, 1);
    EXPECT_FALSE(t->Release()); // an Inst remains
    EXPECT_TRUE(m->Release());
}

TEST_F(QvCollMeshTest, FacesMadeInCodeOutsideTheVerticesAreSkipped) {
    QvCollMeshType* t = MakeSquare("Square", 1.0f);
    t->m_pFaces[0].m_auIndices[3] = 4; // past the four vertices
    EXPECT_FALSE(t->IsFaceValid(t->m_pFaces[0]));
    QvCollMeshInst* m = Place(t);
    QvCollMeshSegmentHit hit;
    EXPECT_FALSE(m->IntersectSegment(hit, {0.5f, 0.5f, 1}, {0.5f, 0.5f, -1}));
    QvCollMeshContact c;
    EXPECT_EQ(m->IntersectSphere(c, {0.5f, 0.5f, 0.1f}, 1.0f), nullptr);
}

TEST_F(QvCollMeshTest, SwitchingToALargerTypeGrowsTheInstArrays) {
    QvCollMeshType* small = MakeSquare("Small", 1.0f);
    QvCollMeshType* box = nullptr;
    ASSERT_TRUE(QvCollMesh.CreateBoxType(box, "Box", {0, 0, 0}, {1, 1, 1}, 0));
    QvCollMeshInst* m = Place(small);
    ASSERT_TRUE(m->SetCollMeshType(box));
    EXPECT_EQ(small->m_iInsts, 0);
    EXPECT_EQ(box->m_iInsts, 1);
    EXPECT_GE(m->m_iMaxVerts, 8);
    m->UpdateVertices();
    m->UpdateFacePlanes();
    QvCollMeshSegmentHit hit;
    ASSERT_TRUE(m->IntersectSegment(hit, {0.5f, 0.5f, 2}, {0.5f, 0.5f, -2}));
    EXPECT_FLOAT_EQ(hit.m_vPoint.z, 1.0f);
}

TEST_F(QvCollMeshTest, BoneMatrixAndMeshCopy) {
    QvCollMeshType* t = nullptr;
    ASSERT_TRUE(QvCollMesh.CreateType(t, "Copy", 4, 2));
    struct Vertex {
        QvVec3 pos;
        float normal[3];
        uint32_t colour;
    };
    const Vertex verts[4] = {{{0, 0, 0}, {}, 0}, {{0, 1, 0}, {}, 0}, {{1, 1, 0}, {}, 0}, {{1, 0, 0}, {}, 0}};
    const uint16_t tris[6] = {0, 1, 2, 0, 2, 3};
    const uint16_t badTris[3] = {0, 1, 4};
    const Vertex five[5] = {};
    // Refused, changing nothing: more vertices or faces than the room, an
    // index past the vertices.
    EXPECT_FALSE(t->CopyFromMesh(five, sizeof(Vertex), 5, tris, 2));
    EXPECT_FALSE(t->CopyFromMesh(verts, sizeof(Vertex), 4, tris, 3));
    EXPECT_FALSE(t->CopyFromMesh(verts, sizeof(Vertex), 4, badTris, 1));
    EXPECT_EQ(t->m_pFaces[0].m_iNumVerts, 0);
    ASSERT_TRUE(t->CopyFromMesh(verts, sizeof(Vertex), 4, tris, 2));
    EXPECT_EQ(t->m_iNumVerts, 4);
    EXPECT_EQ(t->m_iNumFaces, 2);
    EXPECT_EQ(t->m_pFaces[1].m_iNumVerts, 3);
    EXPECT_EQ(t->m_pFaces[1].m_auIndices[2], 3);
    EXPECT_EQ(t->m_pFaces[1].m_iMaterial, 0);
    ExpectVec(t->m_pVerts[2], {1, 1, 0}, 0.0f, "copied");

    QvMat4 bones[2];
    QvMat4Identity(bones[0]);
    QvMat4Translation(bones[1], 0, 0, -3);
    EXPECT_FALSE(t->TransformByBoneMatrix(bones, 2, 2));
    ASSERT_TRUE(t->TransformByBoneMatrix(bones, 2, 1));
    ExpectVec(t->m_pVerts[2], {1, 1, -3}, 0.0f, "moved by the bone");
}

// -------------------------------------------------------------------- files

class QvCollMeshFileTest : public QvCollMeshTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QvCollMeshFileTest, TypeAndInstRoundTrip) {
    QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = GetParam();
    std::filesystem::create_directories("Assets/CollMesh");
    QvCollMeshType* t = MakeType("Goal Frame", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0.5f, 0.5f, 2.25f}},
                                 {{0, 1, 2, 3}, {0, 4, 1}, {1, 4, 2}});
    QvMat4RotationX(t->m_LocalMatrix, 0.25f);
    t->m_LocalMatrix.m[3][2] = 3.25f;
    ASSERT_TRUE(t->Save());
    QvCollMeshInst* i = Place(t, "Post");
    QvMat4RotationZ(i->m_Matrix, 0.5f);
    i->m_Matrix.m[3][0] = 40.0f;
    ASSERT_TRUE(i->Save());
    const QvMat4 instMatrix = i->m_Matrix;
    ASSERT_TRUE(i->Release());
    ASSERT_TRUE(t->Release());

    QvCollMeshType* back = nullptr;
    ASSERT_TRUE(QvCollMesh.LoadType(back, "Goal Frame"));
    EXPECT_TRUE(back->m_bLoaded);
    ASSERT_EQ(back->m_iNumVerts, 5);
    ASSERT_EQ(back->m_iNumFaces, 3);
    EXPECT_EQ(back->m_iMaxFaces, 3);
    ExpectVec(back->m_pVerts[4], {0.5f, 0.5f, 2.25f}, 0.0f, "vertex");
    // The binary matrix form holds the first three rows only, so the
    // translation comes back in the text form alone.
    const bool text = !GetParam();
    EXPECT_NEAR(back->m_LocalMatrix.m[1][2], std::sin(0.25f), 1e-6f);
    EXPECT_EQ(back->m_LocalMatrix.m[3][2], text ? 3.25f : 0.0f);
    // Triangles come first, then quads, each group in its old order.
    EXPECT_EQ(back->m_pFaces[0].m_iNumVerts, 3);
    EXPECT_EQ(back->m_pFaces[0].m_iMaterial, 1);
    EXPECT_EQ(back->m_pFaces[1].m_iMaterial, 2);
    EXPECT_EQ(back->m_pFaces[2].m_iNumVerts, 4);
    EXPECT_EQ(back->m_pFaces[2].m_auIndices[3], 3);

    QvCollMeshInst* post = nullptr;
    ASSERT_TRUE(back->LoadInst(post, "Post"));
    for (int r = 0; r < (text ? 4 : 3); ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(post->m_Matrix.m[r][c], instMatrix.m[r][c], 1e-6f) << r << c;
    // The loaded matrix places the vertices.
    QvVec3 expected;
    QvVec3TransformPoint(expected, back->m_pVerts[4], post->m_Matrix);
    ExpectVec(post->m_pVerts[4], expected, 0.0f, "placed");
}

INSTANTIATE_TEST_SUITE_P(TextAndBinary, QvCollMeshFileTest, ::testing::Bool());

TEST_F(QvCollMeshTest, FilesWithBadCountsOrIndicesFailToLoad) {
    const std::string matrix = "1 0 0 0\n0 1 0 0\n0 0 1 0\n";
    const std::string square = "4\n0 0 0\n0 1 0\n1 1 0\n1 0 0\n";
    struct Case {
        const char* what;
        std::string body;
        bool loads;
    };
    const Case cases[] = {
        {"a good quad", square + "0 1\n0 1 2 3 5\n", true},
        {"a good triangle", square + "1 0\n0 1 2 5\n", true},
        {"index equal to the vertex count", square + "0 1\n0 1 2 4 5\n", false},
        {"negative index", square + "1 0\n0 -1 2 5\n", false},
        {"negative vertex count", "-4\n0 1\n0 1 2 3 5\n", false},
        {"negative triangle count", square + "-1 1\n0 1 2 3 5\n", false},
        {"more faces than the file holds", square + "0 100000000\n0 1 2 3 5\n", false},
        {"a face cut short", square + "0 1\n0 1 2\n", false},
        {"no faces", square + "0 0\n", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "Mesh" + std::to_string(n++);
        PutAsset("CollMesh/" + name + ".clm", matrix + c.body);
        m_Messages.clear();
        QvCollMeshType* t = nullptr;
        EXPECT_EQ(QvCollMesh.LoadType(t, name.c_str()), c.loads) << c.what;
        ASSERT_NE(t, nullptr) << c.what;
        EXPECT_EQ(t->m_bLoaded, c.loads) << c.what;
        if (!c.loads) {
            EXPECT_EQ(CountMessagesWith("[QvCollMesh] (Type Load) Type \"" + name + "\" load failed!"), 1) << c.what;
            EXPECT_EQ(t->m_pFaces, nullptr) << c.what;
        }
    }
    m_Messages.clear();
    QvCollMeshType* missing = nullptr;
    EXPECT_FALSE(QvCollMesh.LoadType(missing, "Missing"));
    EXPECT_EQ(CountMessagesWith("[QvCollMesh] (Type Load) Type \"Missing\" load failed!"), 1);
}

// ---------------------------------------------------------------- optimiser

TEST_F(QvCollMeshTest, OptimiseWeldsThenMergesTwoTrianglesIntoTheirSquare) {
    // Two triangles of one square; the second has its own copies of the
    // shared corners, 0.001 away.
    QvCollMeshType* t = MakeType("Square",
                                 {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {0.001f, 0, 0}, {10, 10.001f, 0}, {10, 0, 0}},
                                 {{0, 1, 2}, {3, 4, 5}});
    t->m_pFaces[1].m_iMaterial = 0;
    t->Optimise(0.01f, 1.0f, 1.0f);
    EXPECT_EQ(t->m_fWeldDistance, 0.01f);
    EXPECT_NEAR(t->m_fCornerCosine, std::cos(1.0 * M_PI / 180.0), 1e-6);
    ASSERT_EQ(t->m_iNumVerts, 4);
    ExpectVec(t->m_pVerts[0], {0.0005f, 0, 0}, 1e-7f, "welded at the midpoint");
    ASSERT_EQ(t->m_iNumFaces, 1);
    const QvCollMeshFace& f = t->m_pFaces[0];
    ASSERT_EQ(f.m_iNumVerts, 4);
    EXPECT_EQ((std::vector<int>{f.m_auIndices[0], f.m_auIndices[1], f.m_auIndices[2], f.m_auIndices[3]}),
              (std::vector<int>{0, 1, 2, 3}));
    ExpectVec(t->FaceNormal(0), {0, 0, 1}, 1e-6f, "still facing up");
}

TEST_F(QvCollMeshTest, OptimiseMergeRules) {
    struct Case {
        const char* what;
        std::vector<QvVec3> verts;
        std::vector<std::vector<uint16_t>> faces;
        std::vector<int32_t> materials;
        int32_t faceCount, vertCount;
        bool flat = true;
    };
    const Case cases[] = {
        {"a quad with a straight corner becomes a triangle and drops the corner",
         {{0, 0, 0}, {0, 5, 0}, {0, 10, 0}, {10, 0, 0}}, {{0, 1, 2, 3}}, {0}, 1, 3},
        {"the same triangle twice, rotated",
         {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {1, 2, 0}}, {0, 0}, 1, 3},
        {"two triangles of different materials stay apart",
         {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, {{0, 1, 2}, {0, 2, 3}}, {0, 1}, 2, 4},
        {"two triangles at a right angle stay apart",
         {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 10, 10}}, {{0, 1, 2}, {0, 2, 3}}, {0, 0}, 2, 4, false},
        {"two triangles whose union is a triangle",
         {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {5, 5, 0}}, {{0, 1, 4}, {4, 1, 2}}, {0, 0}, 1, 3},
        {"two quads in a row become one quad",
         {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {20, 10, 0}, {20, 0, 0}},
         {{0, 1, 2, 3}, {3, 2, 4, 5}}, {0, 0}, 1, 4},
        {"two quads with only one straight end stay apart",
         {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {20, 10, 0}, {20, -5, 0}},
         {{0, 1, 2, 3}, {3, 2, 4, 5}}, {0, 0}, 2, 6},
        {"a quad and a triangle continuing it become one quad",
         {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {20, 0, 0}}, {{0, 1, 2, 3}, {3, 2, 4}}, {0, 0}, 1, 4},
    };
    int n = 0;
    for (const Case& c : cases) {
        QvCollMeshType* t = MakeType(("Merge" + std::to_string(n++)).c_str(), c.verts, c.faces);
        for (size_t f = 0; f < c.materials.size(); ++f) t->m_pFaces[f].m_iMaterial = c.materials[f];
        t->Optimise(0.001f, 1.0f, 1.0f);
        EXPECT_EQ(t->m_iNumFaces, c.faceCount) << c.what;
        EXPECT_EQ(t->m_iNumVerts, c.vertCount) << c.what;
        for (int32_t f = 0; f < t->m_iNumFaces; ++f) {
            EXPECT_TRUE(t->IsFaceValid(t->m_pFaces[f])) << c.what;
            if (c.flat) {
                EXPECT_GT(t->FaceNormal(f).z, 0.99f) << c.what << " face " << f;
            }
        }
    }
}

} // namespace
