// A box volume as the ball meets the goal frames, boards and shields: sphere
// contacts against faces, edges and vertices, and the gate before them.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "QvSystem/QvCollVol/QvCollVol.h"

namespace {

// Each test gets a fresh cube 100 units wide, one mesh Inst of it and one volume listing that
// Inst. The tests change matrices, flags and faces directly, so each must call the update or defer
// methods itself before it queries the volume.
class QvCollVolBox : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QvCollMesh.CreateBoxType(m_pType, "Box", {0.0f, 0.0f, 0.0f}, {100.0f, 100.0f, 100.0f}, 1));
        ASSERT_TRUE(m_pType->CreateInst(m_pMesh, "Box"));
        ASSERT_TRUE(QvCollVol.CreateInst(m_pVol, "Vol"));
        ASSERT_TRUE(m_pVol->AddCollMeshInst(m_pMesh));
        // The box is derived from the listed meshes, so this comes after the add. Without a
        // current box the gate would turn spheres away before any face is looked at.
        m_pVol->UpdateBounds();
    }
    // Released in the reverse order of creation: the volume lists the mesh, and the mesh uses the
    // Type.
    void TearDown() override {
        m_pVol->Release();
        m_pMesh->Release();
        m_pType->Release();
    }
    QvCollMeshType* m_pType = nullptr;
    QvCollMeshInst* m_pMesh = nullptr;
    QvCollVolInst* m_pVol = nullptr;
    QvCollMeshContact m_Contact = {};
};

// The planes come in the order -x, +x, -y, +y, -z, +z. FacesWithBadIndicesAreSkipped relies on it
// when it takes face 5 as the top.
TEST_F(QvCollVolBox, BoxFacesPointOutwards) {
    const QvVec3 normals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(m_pMesh->m_pFacePlanes[f].x, normals[f].x) << f;
        EXPECT_EQ(m_pMesh->m_pFacePlanes[f].y, normals[f].y) << f;
        EXPECT_EQ(m_pMesh->m_pFacePlanes[f].z, normals[f].z) << f;
    }
    EXPECT_EQ(m_pVol->m_vMin, (QvVec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(m_pVol->m_vMax, (QvVec3{100.0f, 100.0f, 100.0f}));
}

TEST_F(QvCollVolBox, SphereTouchesFacesThenEdgesThenVertices) {
    // Distances are signed and measured from the centre to the surface. The edge case lies 10 past
    // x and 10 past z, giving sqrt(100 + 100), about 14.14, and a normal of 10 / 14.14 on both
    // axes. The vertex case is off by (6, 6, 7), so its length is sqrt(121) = 11. The centre at z
    // 95 is 5 behind the top and keeps the outward normal.
    struct {
        const char* what;
        QvVec3 centre;
        float distance;
        QvVec3 normal;
    } cases[] = {
        {"face", {50.0f, 50.0f, 110.0f}, 10.0f, {0.0f, 0.0f, 1.0f}},
        {"face from behind", {50.0f, 50.0f, 95.0f}, -5.0f, {0.0f, 0.0f, 1.0f}},
        {"edge", {110.0f, 50.0f, 110.0f}, std::sqrt(200.0f), {0.70710677f, 0.0f, 0.70710677f}},
        {"vertex",
         {106.0f, 106.0f, 107.0f},
         std::sqrt(36.0f + 36.0f + 49.0f),
         {6.0f / 11.0f, 6.0f / 11.0f, 7.0f / 11.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Radius 24 is larger than every distance in the table, yet smaller than the 50 units to
        // the side faces in the face cases, so just one feature can answer there.
        ASSERT_EQ(m_pVol->TouchSphere(m_Contact, c.centre, 24.0f), m_pMesh);
        EXPECT_NEAR(m_Contact.m_fDistance, c.distance, 1e-4f);
        EXPECT_NEAR(m_Contact.m_vNormal.x, c.normal.x, 1e-5f);
        EXPECT_NEAR(m_Contact.m_vNormal.y, c.normal.y, 1e-5f);
        EXPECT_NEAR(m_Contact.m_vNormal.z, c.normal.z, 1e-5f);
        EXPECT_EQ(m_Contact.m_iMaterial, 1);
    }
}

TEST_F(QvCollVolBox, ContactTestsAreStrictAndGated) {
    // The contact test is strict, 24 < 24 being false, while the gate below is inclusive: it
    // accepts a centre at 100 + 24 = 124 and refuses one at 150.
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {50.0f, 50.0f, 124.0f}, 24.0f), nullptr) << "exactly r away";
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {150.0f, 50.0f, 50.0f}, 24.0f), nullptr) << "outside the grown box";
    EXPECT_TRUE(m_pVol->PassesSphereGate({124.0f, 50.0f, 50.0f}, 24.0f)) << "the box bound itself passes";
    m_pVol->m_bEnabled = false;
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {50.0f, 50.0f, 110.0f}, 24.0f), nullptr);
    // Switched back on so that the mesh's own flag is the sole reason for the next miss.
    m_pVol->m_bEnabled = true;
    m_pMesh->m_bEnabled = false;
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {50.0f, 50.0f, 110.0f}, 24.0f), nullptr);
}

TEST_F(QvCollVolBox, FacesWithBadIndicesAreSkipped) {
    // The box has eight vertices, so index 99 is out of range. The face belongs to the Type, but
    // the planes are held by the Inst and have to be computed again.
    m_pType->m_pFaces[5].m_auIndices[2] = 99; // the +z face points past the vertices
    m_pMesh->UpdateFacePlanes();
    // The sphere is 10 above the top and about 51 from the nearest top edge, so with that face
    // skipped nothing else is within 24.
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {50.0f, 50.0f, 110.0f}, 24.0f), nullptr);
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {50.0f, -10.0f, 50.0f}, 24.0f), m_pMesh) << "the others still count";
}

TEST_F(QvCollVolBox, MovedMeshFollowsItsMatrix) {
    QvMat4Translation(m_pMesh->m_Matrix, 1000.0f, 0.0f, 0.0f);
    // The order matters: the vertices are placed by the matrix, and the planes and then the
    // volume's box follow from the placed vertices.
    m_pMesh->UpdateVertices();
    m_pMesh->UpdateFacePlanes();
    m_pVol->UpdateBounds();
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {50.0f, 50.0f, 110.0f}, 24.0f), nullptr);
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {1050.0f, 50.0f, 110.0f}, 24.0f), m_pMesh);
}

// Deferred: a far query is turned away by the loose box and builds nothing;
// a near one builds the box and the planes the eager updates give, from the
// meshes enabled when the box was due.
TEST_F(QvCollVolBox, ADeferredBoxAnswersAsTheEagerUpdates) {
    QvCollMeshInst* second = nullptr;
    ASSERT_TRUE(m_pType->CreateInst(second, "Second"));
    ASSERT_TRUE(m_pVol->AddCollMeshInst(second));
    QvMat4 turned, shifted;
    // The rotation leaves row 3 free for the translation, so the turned cube spans about x 470 to
    // 596 and y 0 to 125. Its middle (50, 50) lands near (533, 62), which the third case uses.
    QvMat4RotationZ(turned, 0.3f);
    turned.m[3][0] = 500.0f;
    QvMat4Translation(shifted, 0.0f, 0.0f, 300.0f);
    struct SCase {
        const char* szWhat;
        QvVec3 vCentre;
        bool bBuilds;
        bool bContact;
    } const cases[] = {
        {"far from both", {-2000.0f, 50.0f, 50.0f}, false, false},
        {"between the two, outside both", {300.0f, 50.0f, 250.0f}, true, false},
        {"on the turned one's top", {533.0f, 62.0f, 110.0f}, true, true},
        {"at the switched off one", {50.0f, 50.0f, 410.0f}, true, false},
    };
    // The joint box runs from x 0 to about 596 and z 0 to 400. The point (300, 50, 250) is inside
    // it, so the box must be built, though both meshes are more than 24 away.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        for (bool deferred : {false, true}) {
            // The previous pass left the second mesh off, and a mesh that is off when the box is
            // due would not be counted in it.
            m_pMesh->m_bEnabled = second->m_bEnabled = true;
            if (deferred) {
                m_pMesh->SetMatrixDeferred(turned);
                second->SetMatrixDeferred(shifted);
                m_pVol->DeferBounds();
            } else {
                m_pMesh->m_Matrix = turned;
                second->m_Matrix = shifted;
                for (QvCollMeshInst* m : {m_pMesh, second}) {
                    m->UpdateVertices();
                    m->UpdateFacePlanes();
                }
                m_pVol->UpdateBounds();
            }
            // Switched off after the update: it still counts in the box.
            second->m_bEnabled = false;
            // Both passes start from the same no-contact value, so the byte comparison below also
            // holds when nothing is hit.
            QvCollMeshContact contact = QvCollMeshNoContact();
            QvCollMeshInst* hit = m_pVol->TouchSphere(contact, c.vCentre, 24.0f);
            if (deferred) {
                // Read before Refresh, which would do the pending work itself and hide whether the
                // query had done it.
                EXPECT_EQ(m_pMesh->IsStale(), !c.bBuilds);
                m_pVol->Refresh();
            }
            // Static so that the results of the eager pass survive into the deferred one. The loop
            // must therefore run false before true.
            static QvCollMeshContact s_Eager;
            static QvCollMeshInst* s_pEagerHit;
            static QvVec3 s_vMin, s_vMax;
            if (!deferred) {
                s_Eager = contact, s_pEagerHit = hit, s_vMin = m_pVol->m_vMin, s_vMax = m_pVol->m_vMax;
                continue;
            }
            EXPECT_EQ(hit, s_pEagerHit);
            EXPECT_EQ(hit, c.bContact ? m_pMesh : nullptr);
            EXPECT_EQ(std::memcmp(&contact, &s_Eager, sizeof contact), 0);
            EXPECT_EQ(m_pVol->m_vMin, s_vMin);
            EXPECT_EQ(m_pVol->m_vMax, s_vMax);
        }
    }
    second->m_bEnabled = true;
    // Taken off the volume's list before its release, since TearDown releases the volume later and
    // knows only the fixture's own mesh.
    m_pVol->RemoveCollMeshInst(second);
    second->Release();
}

// Owed: the matrices come from their source only when a query passes the
// box the caller gave, once each, and the answers are the eager updates'.
TEST_F(QvCollVolBox, OwedMatricesAreAskedForOnlyByANearQuery) {
    // Stands in for the owner of the matrices. The key handed to SetMatrixOwed must come back
    // unchanged, and the counter shows when the matrix was fetched.
    struct SSource final : QvCollMatrixSource {
        QvMat4 Matrix;
        int32_t iCalls = 0;
        void OwedMatrix(int32_t key, QvMat4& out) override {
            EXPECT_EQ(key, 7);
            ++iCalls;
            out = Matrix;
        }
    } source;
    QvMat4RotationZ(source.Matrix, 0.3f);
    source.Matrix.m[3][0] = 500.0f;
    struct SCase {
        const char* szWhat;
        QvVec3 vCentre;
        int32_t iCalls;
        bool bContact;
    } const cases[] = {
        {"outside the given box", {-2000.0f, 50.0f, 50.0f}, 0, false},
        {"inside the given box, off the mesh", {300.0f, 50.0f, 50.0f}, 1, false},
        {"on the mesh's top", {533.0f, 62.0f, 110.0f}, 1, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        m_pMesh->m_Matrix = source.Matrix;
        m_pMesh->UpdateVertices();
        m_pMesh->UpdateFacePlanes();
        m_pVol->UpdateBounds();
        QvCollMeshContact eager = QvCollMeshNoContact();
        QvCollMeshInst* eagerHit = m_pVol->TouchSphere(eager, c.vCentre, 24.0f);
        const QvVec3 eagerMin = m_pVol->m_vMin, eagerMax = m_pVol->m_vMax;

        // Back to identity, so that a right answer below can only come from the source's matrix
        // and not from the eager run's leftovers.
        QvMat4Identity(m_pMesh->m_Matrix);
        m_pMesh->UpdateVertices();
        m_pMesh->UpdateFacePlanes();
        source.iCalls = 0;
        m_pMesh->SetMatrixOwed(&source, 7);
        // The given box encloses the mesh's real place, about x 470 to 596, y 0 to 125 and z 0 to
        // 100. That is what allows a query outside it to be refused before the matrix is known.
        m_pVol->DeferBounds({200.0f, -200.0f, -100.0f}, {800.0f, 400.0f, 200.0f});
        QvCollMeshContact owed = QvCollMeshNoContact();
        QvCollMeshInst* hit = m_pVol->TouchSphere(owed, c.vCentre, 24.0f);
        EXPECT_EQ(source.iCalls, c.iCalls);
        EXPECT_EQ(hit, eagerHit);
        EXPECT_EQ(hit, c.bContact ? m_pMesh : nullptr);
        EXPECT_EQ(std::memcmp(&owed, &eager, sizeof owed), 0);
        m_pVol->Refresh();
        // For the far case Refresh makes the single call; for the near ones the query already made
        // it and Refresh adds none.
        EXPECT_EQ(source.iCalls, 1) << "asked once at most";
        EXPECT_EQ(m_pVol->m_vMin, eagerMin);
        EXPECT_EQ(m_pVol->m_vMax, eagerMax);
        EXPECT_EQ(std::memcmp(&m_pMesh->m_Matrix, &source.Matrix, sizeof source.Matrix), 0);
    }
    // A matrix set after the owed one replaces it: the source is not asked.
    source.iCalls = 0;
    m_pMesh->SetMatrixOwed(&source, 7);
    QvMat4 shifted;
    QvMat4Translation(shifted, 0.0f, 0.0f, 300.0f);
    m_pMesh->SetMatrixDeferred(shifted);
    m_pVol->DeferBounds();
    // The shifted top is at z 400, 10 below the centre. The source's matrix would have put the
    // mesh near x 500, out of reach.
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {50.0f, 50.0f, 410.0f}, 24.0f), m_pMesh);
    EXPECT_EQ(source.iCalls, 0);
}

} // namespace
