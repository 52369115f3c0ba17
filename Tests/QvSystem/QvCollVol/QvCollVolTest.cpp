// Collision volumes: bounds, the box gates, the per-volume queries in their
// orders and the scene-level queries over the current physics scene.
#include <cmath>
#include <string>

#include "QvSystem/QvCollMesh/CollMeshFixture.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"

namespace {

// Helpers place meshes, list them in volumes and list volumes in a current physics scene. The
// per-volume queries need current bounds, and the scene-level ones on the QvCollVol manager also
// need m_pCurrentType to be set.
class QvCollVolTest : public CollMeshFixture {
protected:
    // The current scene is cleared first so that the pointer never refers to a released Type.
    // Scenes list volumes and volumes list meshes, so they go in that order, with the base fixture
    // last.
    void TearDown() override {
        QvPhysicsScene.m_pCurrentType = nullptr;
        QvPhysicsScene.ReleaseAllTypes();
        QvCollVol.ReleaseAllInsts();
        CollMeshFixture::TearDown();
    }
    // Keeps the order of the given meshes, which decides first hits and ties. The bounds are
    // computed once here, so a test that later changes the margin, a mesh's flag or its place has
    // to call UpdateBounds again.
    static QvCollVolInst* Volume(std::initializer_list<QvCollMeshInst*> meshes, const char* name = "Volume") {
        QvCollVolInst* v = nullptr;
        EXPECT_TRUE(QvCollVol.CreateInst(v, name));
        for (QvCollMeshInst* m : meshes) EXPECT_TRUE(v->AddCollMeshInst(m));
        v->UpdateBounds();
        return v;
    }
    static QvCollMeshInst* Box(const char* name, const QvVec3& min, const QvVec3& max) {
        QvCollMeshType* t = nullptr;
        EXPECT_TRUE(QvCollMesh.CreateBoxType(t, name, min, max, 0));
        return Place(t, name);
    }
    // Sets an absolute place, not a step from the last one, and leaves the volume's bounds as they
    // were. BoundsWithMarginAndTheSphereGate depends on those old bounds.
    static void Move(QvCollMeshInst* m, float x, float y, float z) {
        QvMat4Translation(m->m_Matrix, x, y, z);
        m->UpdateVertices();
        m->UpdateFacePlanes();
    }
    // The no-contact value: a distance of 1.0e38, larger than real ones so that any contact counts
    // as nearer, and zero or null elsewhere.
    static void ExpectNoHit(const QvCollMeshContact& c, const char* what) {
        EXPECT_EQ(c.m_fDistance, 1.0e38f) << what;
        EXPECT_TRUE(c.m_vPoint == (QvVec3{0, 0, 0})) << what;
        EXPECT_TRUE(c.m_vNormal == (QvVec3{0, 0, 0})) << what;
        EXPECT_EQ(c.m_iMaterial, 0) << what;
        EXPECT_EQ(c.m_pInst, nullptr) << what;
    }
    // Makes the new scene the one the scene-level queries walk. The order of the volumes is kept
    // and decides which of them answers first.
    static QvPhysicsSceneType* CurrentScene(std::initializer_list<QvCollVolInst*> volumes) {
        QvPhysicsSceneType* s = nullptr;
        EXPECT_TRUE(QvPhysicsScene.CreateType(s, "World"));
        for (QvCollVolInst* v : volumes) EXPECT_TRUE(s->AddCollVolInst(v));
        QvPhysicsScene.m_pCurrentType = s;
        return s;
    }
};

TEST_F(QvCollVolTest, BoundsWithMarginAndTheSphereGate) {
    QvCollMeshInst* m = Box("Box", {0, 0, 0}, {10, 10, 10});
    QvCollVolInst* v = nullptr;
    ASSERT_TRUE(QvCollVol.CreateInst(v, "Volume"));
    EXPECT_TRUE(v->m_vMax == (QvVec3{0, 0, 0})); // nothing until UpdateBounds
    v->AddCollMeshInst(m);
    v->m_vMargin = {1, 2, 3};
    // The margin widens the box on both sides of each axis: z runs from 0 - 3 to 10 + 3.
    v->UpdateBounds();
    EXPECT_TRUE(v->m_vMin == (QvVec3{-1, -2, -3}));
    EXPECT_TRUE(v->m_vMax == (QvVec3{11, 12, 13}));
    v->m_vMargin = {0, 0, 0};
    v->UpdateBounds();

    // The mesh moved half a unit without new bounds: a sphere centred exactly
    // at max + r still reaches the mesh, a hair beyond it does not.
    Move(m, 0.5f, 0, 0);
    QvCollMeshContact c;
    // The gate still uses the old maximum, 10 + 1 = 11, and includes it. The moved mesh now ends
    // at x 10.5, which gives the distance 0.5 below.
    EXPECT_TRUE(v->PassesSphereGate({11, 5, 5}, 1.0f));
    ASSERT_EQ(v->TouchSphere(c, {11, 5, 5}, 1.0f), m);
    EXPECT_FLOAT_EQ(c.m_fDistance, 0.5f);
    EXPECT_FALSE(v->PassesSphereGate({11.001f, 5, 5}, 1.0f));
    // The mesh is only about 0.501 away, well within the radius, but the outdated box refuses the
    // sphere first. Moving a mesh without UpdateBounds can lose contacts.
    EXPECT_EQ(v->TouchSphere(c, {11.001f, 5, 5}, 1.0f), nullptr);
}

TEST_F(QvCollVolTest, BoxAndSegmentGates) {
    QvCollVolInst* v = Volume({Box("Box", {0, 0, 0}, {10, 10, 10})});
    struct Case {
        const char* what;
        QvVec3 a, b;
        bool passes;
    };
    // Touching the surface is not enough. The last segment keeps x + y = -5, so it never enters
    // the box, although its range overlaps the box on each axis; comparing the ranges alone would
    // wrongly accept it.
    const Case segments[] = {
        {"lying on a face", {0, 2, 2}, {0, 8, 8}, false},
        {"beyond the top face", {2, 2, 10}, {8, 8, 12}, false},
        {"one end inside, short", {5, 5, 5}, {5, 5, 5.1f}, true},
        {"the other end inside", {50, 50, 50}, {9.9f, 9.9f, 9.9f}, true},
        {"through, parallel to four faces", {-5, 5, 5}, {15, 5, 5}, true},
        {"through slanting", {-5, -5, 5}, {5, 15, 5}, true},
        {"passing a corner outside", {-10, 5, 5}, {5, -10, 5}, false},
    };
    for (const Case& c : segments) {
        EXPECT_EQ(v->IntersectSegmentBounds(c.a, c.b), c.passes) << c.what;
        // The same answer is required with the ends swapped, so neither end may be treated as
        // special.
        EXPECT_EQ(v->IntersectSegmentBounds(c.b, c.a), c.passes) << c.what << " reversed";
    }
    struct BoxCase {
        const char* what;
        QvVec3 min, max;
        bool overlaps;
    };
    // Overlap is strict on every axis: a box starting at x 10 against a maximum of 10 only touches
    // and does not count.
    const BoxCase boxes[] = {
        {"inside", {1, 1, 1}, {2, 2, 2}, true},
        {"around", {-1, -1, -1}, {20, 20, 20}, true},
        {"touching a face", {10, 0, 0}, {20, 10, 10}, false},
        {"touching below", {0, 0, -5}, {10, 10, 0}, false},
        {"overlapping a corner", {9, 9, 9}, {11, 11, 11}, true},
    };
    for (const BoxCase& c : boxes) EXPECT_EQ(v->IntersectBox(c.min, c.max), c.overlaps) << c.what;
}

TEST_F(QvCollVolTest, FirstHitGoesByListOrderAndNearestKeepsTheEarlierOfEqualDistances) {
    QvCollMeshType* square = MakeSquare("Square", 1.0f);
    QvCollMeshInst* low = Place(square, "Low");
    QvCollMeshInst* high = Place(MakeSquare("High", 1.0f, 5.0f), "High");
    QvCollMeshInst* twin = Place(square, "Twin"); // where Low is
    // High is listed between the two squares at z 0, so list order and distance give different
    // answers: from z 10, Low is 10 away and High 5.
    QvCollVolInst* v = Volume({low, high, twin});
    const QvVec3 a = {0.5f, 0.5f, 10}, b = {0.5f, 0.5f, -1};
    QvCollMeshSegmentHit hit;
    EXPECT_EQ(v->IntersectSegment(hit, a, b), low);
    EXPECT_EQ(v->IntersectSegmentNearest(hit, a, b), high);
    EXPECT_FLOAT_EQ(hit.m_fDistance, 5.0f);
    EXPECT_EQ(hit.m_pInst, high);

    // Low and Twin at the same distance from below High.
    const QvVec3 below = {0.5f, 0.5f, 4}, under = {0.5f, 0.5f, -1};
    // Starting at z 4 leaves High above the segment. Low and Twin are both 4 away, and a later
    // mesh replaces an earlier one only if it is strictly nearer.
    EXPECT_EQ(v->IntersectSegmentNearest(hit, below, under), low);
    QvCollMeshContact c;
    EXPECT_EQ(v->NearestSphereFaceContact(c, {0.5f, 0.5f, 0.25f}, 1.0f), low);
    EXPECT_EQ(v->NearestSphereContact(c, {0.5f, 0.5f, 0.25f}, 1.0f), low);
    // The nearest corner, (1, 1, 0), is 0.3 away on both squares, so the tie rule holds for
    // vertices too.
    EXPECT_EQ(v->NearestSphereVertexContact(c, {1.2f, 1.2f, 0.1f}, 1.0f), low);
    ASSERT_TRUE(v->RemoveCollMeshInst(low));
    // With Low gone, Twin wins the same query, which shows that it was a real candidate before.
    EXPECT_EQ(v->NearestSphereFaceContact(c, {0.5f, 0.5f, 0.25f}, 1.0f), twin);
    EXPECT_EQ(v->m_iNumMeshes, 2);
    // Removing a mesh that is not listed returns false and logs one message; the list stays as it
    // is.
    EXPECT_FALSE(v->RemoveCollMeshInst(low));
    EXPECT_EQ(CountMessagesWith("[QvCollVol] (Inst RemoveCollMeshInst) failed!"), 1);
}

TEST_F(QvCollVolTest, NearestContactTakesAnEdgeOrVertexOnlyWhenStrictlyNearer) {
    QvCollMeshInst* m = Place(MakeSquare("Square", 1.0f));
    QvCollVolInst* v = Volume({m});
    v->m_vMargin = {2, 2, 2};
    v->UpdateBounds();
    QvCollMeshContact c;
    // Beside the edge x = 1: no face contact; the edge is nearer than the corners.
    ASSERT_EQ(v->NearestSphereContact(c, {1.5f, 0.5f, 0.2f}, 1.0f), m);
    // The edge is about 0.54 away and the corners about 0.73, so the edge is kept.
    EXPECT_NEAR(c.m_fDistance, std::sqrt(0.25f + 0.04f), 1e-6f);
    ASSERT_EQ(v->TouchSphere(c, {1.5f, 0.5f, 0.2f}, 1.0f), m);
    // The point keeps the centre's y of 0.5, so it lies on the edge itself and not at a corner.
    EXPECT_NEAR(c.m_vPoint.y, 0.5f, 1e-6f);
    // Above the face, near its edge: the face (0.1) beats the edge.
    ASSERT_EQ(v->NearestSphereContact(c, {0.95f, 0.5f, 0.1f}, 1.0f), m);
    // The edge is sqrt(0.05² + 0.1²), about 0.112 away, just more than the face's 0.1, so it does
    // not replace the face.
    EXPECT_NEAR(c.m_fDistance, 0.1f, 1e-6f);
}

TEST_F(QvCollVolTest, DisabledVolumesAnswerNothing) {
    QvCollMeshInst* m = Place(MakeSquare("Square", 1.0f));
    QvCollVolInst* v = Volume({m});
    // Switched off after the bounds were built, so the box would let the sphere through and the
    // flag alone explains the misses.
    v->m_bEnabled = false;
    const QvVec3 centre = {0.5f, 0.5f, 0.1f};
    QvCollMeshContact c;
    EXPECT_EQ(v->TouchSphere(c, centre, 1.0f), nullptr);
    EXPECT_EQ(v->TouchSphereFaces(c, centre, 1.0f), nullptr);
    EXPECT_EQ(v->TouchSphereEdges(c, centre, 1.0f), nullptr);
    EXPECT_EQ(v->TouchSphereVertices(c, centre, 1.0f), nullptr);
    for (auto nearest : {&QvCollVolInst::NearestSphereContact, &QvCollVolInst::NearestSphereFaceContact,
                         &QvCollVolInst::NearestSphereEdgeContact, &QvCollVolInst::NearestSphereVertexContact}) {
        // Filled with junk first: the nearest queries must reset their output even when the volume
        // is off, so that a caller never reads an earlier contact.
        c = {1, {1, 2, 3}, {4, 5, 6}, 7, m};
        EXPECT_EQ((v->*nearest)(c, centre, 1.0f), nullptr);
        ExpectNoHit(c, "nearest sphere");
    }
    QvCollMeshContact contacts[4];
    int32_t count = 0;
    v->CollectSphereContacts(contacts, count, 4, centre, 1.0f);
    EXPECT_EQ(count, 0);
    QvCollMeshSegmentHit hit = {1, {1, 1, 1}, {1, 1, 1, 1}, 3, m};
    EXPECT_EQ(v->IntersectSegment(hit, {0.5f, 0.5f, 1}, {0.5f, 0.5f, -1}), nullptr);
    EXPECT_EQ(v->IntersectSegmentNearest(hit, {0.5f, 0.5f, 1}, {0.5f, 0.5f, -1}), nullptr);
    // The hit was filled beforehand as well, so these values show that the segment queries cleared
    // it.
    EXPECT_EQ(hit.m_fDistance, 1.0e38f);
    EXPECT_EQ(hit.m_pInst, nullptr);
    EXPECT_EQ(hit.m_vPlane.z, 0.0f);
    // Its box stays as it was.
    const QvVec3 max = v->m_vMax;
    v->UpdateBounds();
    EXPECT_TRUE(v->m_vMax == max);
}

TEST_F(QvCollVolTest, AVolumeOfDisabledMeshesRejectsEverything) {
    QvCollMeshInst* m = Place(MakeSquare("Square", 1.0f));
    m->m_bEnabled = false;
    QvCollVolInst* v = Volume({m});
    // With no enabled mesh to grow it, the box stays inverted, its minimum above its maximum.
    // Every gate fails on it, even with a radius of 1e30, which is negligible beside 1e38.
    EXPECT_EQ(v->m_vMin.x, 1e38f);
    EXPECT_EQ(v->m_vMax.x, -1e38f);
    EXPECT_FALSE(v->PassesSphereGate({0.5f, 0.5f, 0}, 1e30f));
    EXPECT_FALSE(v->IntersectSegmentBounds({-1e30f, 0, 0}, {1e30f, 0, 0}));
    EXPECT_FALSE(v->IntersectBox({-1e30f, -1e30f, -1e30f}, {1e30f, 1e30f, 1e30f}));
    // Enabled again the mesh still hides behind the inverted box until new bounds.
    m->m_bEnabled = true;
    QvCollMeshContact c;
    EXPECT_EQ(v->TouchSphere(c, {0.5f, 0.5f, 0.1f}, 1.0f), nullptr);
    v->UpdateBounds();
    EXPECT_EQ(v->TouchSphere(c, {0.5f, 0.5f, 0.1f}, 1.0f), m);
}

TEST_F(QvCollVolTest, CollectingTakesVerticesFirst) {
    // Five tiny squares around the origin: twenty corners within the sphere.
    std::vector<QvCollMeshInst*> meshes;
    QvCollVolInst* v = nullptr;
    ASSERT_TRUE(QvCollVol.CreateInst(v, "Volume"));
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Tiny" + std::to_string(i);
        // The squares are 0.1 wide and start at x -0.5, -0.3, -0.1, 0.1 and 0.3. The farthest
        // corner is about 0.71 from the centre, inside the radius of 1.
        QvCollMeshInst* m = Place(MakeSquare(name.c_str(), 0.1f, 0.0f, 0.2f * (float)i - 0.5f, -0.05f));
        meshes.push_back(m);
        v->AddCollMeshInst(m);
    }
    v->UpdateBounds();
    const QvVec3 centre = {0, 0, 0.5f};
    QvCollMeshContact contacts[64];
    int32_t count = 0;
    v->CollectSphereContacts(contacts, count, 16, centre, 1.0f);
    // The limit stops the collection after four corners from each of the first four squares; the
    // fifth square, the edges and the faces get no room.
    ASSERT_EQ(count, 16);
    for (int i = 0; i < 16; ++i) {
        // A vertex contact's point is a corner and its distance that corner's.
        EXPECT_NEAR(contacts[i].m_fDistance, QvVec3Distance(contacts[i].m_vPoint, centre), 1e-6f) << i;
        // All the squares lie 0.5 below the centre, so a face contact would report exactly 0.5,
        // while a corner is always farther.
        EXPECT_NE(contacts[i].m_fDistance, 0.5f) << i;
        // Contacts follow the mesh list, four per square, so entry 5 belongs to mesh 5 / 4 = 1.
        EXPECT_EQ(contacts[i].m_pInst, meshes[(size_t)i / 4]) << i;
    }
    count = 0;
    v->CollectSphereContacts(contacts, count, 64, centre, 1.0f);
    EXPECT_GT(count, 20); // faces and edges after the twenty corners
    int32_t vertices = 0;
    v->CollectSphereVertexContacts(contacts, vertices, 64, centre, 1.0f);
    EXPECT_EQ(vertices, 20);
    int32_t faces = 0;
    v->CollectSphereFaceContacts(contacts, faces, 64, centre, 1.0f);
    EXPECT_EQ(faces, 1); // only the middle square lies under the centre
}

TEST_F(QvCollVolTest, SceneLevelQueriesWalkTheCurrentScene) {
    // Volume A: a square beside the sphere (its edge and corners touched);
    // volume B: a square above the centre (its face touched from behind).
    QvCollMeshInst* beside = Place(MakeSquare("Beside", 1.0f));
    QvCollMeshInst* above = Place(MakeSquare("Above", 1.0f, 0.9f, 1.0f, 0.0f));
    QvCollVolInst* a = Volume({beside}, "A");
    QvCollVolInst* b = Volume({above}, "B");
    for (QvCollVolInst* v : {a, b}) {
        v->m_vMargin = {1, 1, 1};
        v->UpdateBounds();
    }
    const QvVec3 centre = {1.5f, 0.5f, 0.2f};
    QvCollMeshContact c;
    QvCollMeshContact contacts[8];
    int32_t count = 0;
    QvCollMeshSegmentHit hit;

    // No current scene: nothing at all.
    EXPECT_EQ(QvCollVol.TouchSphere(c, centre, 1.0f), nullptr);
    // Without a scene the nearest queries still reset their output, as they do for a volume that
    // is off.
    EXPECT_EQ(QvCollVol.NearestSphereContact(c, centre, 1.0f), nullptr);
    ExpectNoHit(c, "no scene");
    QvCollVol.CollectSphereContacts(contacts, count, 8, centre, 1.0f);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(QvCollVol.IntersectSegment(hit, {1.5f, 0.5f, 5}, {1.5f, 0.5f, -5}), nullptr);
    EXPECT_EQ(QvCollVol.IntersectSegmentNearest(hit, {1.5f, 0.5f, 5}, {1.5f, 0.5f, -5}), nullptr);
    EXPECT_EQ(hit.m_fDistance, 1.0e38f);

    CurrentScene({a, b});
    // Volume A alone answers with its edge; the scene tries faces over every
    // volume first and answers with B's face.
    ASSERT_EQ(a->TouchSphere(c, centre, 1.0f), beside);
    // Asking each volume in turn would have stopped at A's edge. The scene runs faces over all
    // volumes before edges, so the result differs from A's own although A is listed first.
    ASSERT_EQ(QvCollVol.TouchSphere(c, centre, 1.0f), above);
    EXPECT_NEAR(c.m_fDistance, -0.7f, 1e-6f);
    EXPECT_EQ(QvCollVol.TouchSphereEdges(c, centre, 1.0f), beside);
    // Distances are compared with their sign: B's face at 0.2 - 0.9 = -0.7 is nearer than A's edge
    // at about 0.54.
    EXPECT_EQ(QvCollVol.NearestSphereContact(c, centre, 1.0f), above);
    EXPECT_NEAR(c.m_fDistance, -0.7f, 1e-6f);
    EXPECT_EQ(QvCollVol.NearestSphereEdgeContact(c, centre, 1.0f), beside);
    // Collecting takes vertices over every volume first.
    QvCollVol.CollectSphereContacts(contacts, count, 1, centre, 1.0f);
    ASSERT_EQ(count, 1);
    // Corners of both squares are within the radius, A's at about 0.73 and B's just under 1, so
    // with room for one contact the first listed volume supplies it.
    EXPECT_EQ(contacts[0].m_pInst, beside);
    EXPECT_NEAR(contacts[0].m_fDistance, QvVec3Distance(contacts[0].m_vPoint, centre), 1e-6f);
    count = 0;
    QvCollVol.CollectSphereFaceContacts(contacts, count, 8, centre, 1.0f);
    // Only B's face counts, as x 1.5 lies beyond A's square, which ends at x 1.
    EXPECT_EQ(count, 1);
    // Segments: the first volume listed that hits, and the nearest overall.
    // This one crosses B at z 0.9 and then A at its edge x = 1.
    const QvVec3 from = {1.2f, 0.5f, 5}, to = {0.8f, 0.5f, -5};
    // A is listed first and answers, although the segment reaches B's square earlier, at about x
    // 1.04.
    EXPECT_EQ(QvCollVol.IntersectSegment(hit, from, to), beside);
    EXPECT_EQ(QvCollVol.IntersectSegmentNearest(hit, from, to), above);
    // The segment drops 10 in z and meets B after 4.1 of them, so the hit lies at 0.41 of its
    // length, about 4.10.
    EXPECT_NEAR(hit.m_fDistance, 4.1f * QvVec3Distance(from, to) / 10.0f, 1e-4f);
    // At x 0.2 the segment passes beside B, which begins at x 1, so A is the nearest hit.
    EXPECT_EQ(QvCollVol.IntersectSegmentNearest(hit, {0.2f, 0.5f, 5}, {0.2f, 0.5f, -5}), beside);
}

} // namespace
