// Decals on the null device: the ring of marks, their life and alpha, the
// packing of live marks into the mesh, the frames of their matrices, drawing
// with and without a material, a device reset, and the Type file in both
// forms.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QvSystem/QvDecal/QvDecal.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvScene/SceneKinds.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using namespace Platform::Graphics;

namespace {

const QvVec3 c_aNormals[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
const QvVec2 c_aTex[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// A copy with an address of its own. Marks made through Add point here by default, while unused
// and loaded slots point to QvDynMeshType::c_Identity, which the tests compare by address.
const QvMat4 c_Identity = QvDynMeshType::c_Identity;

// A unit square at (x, 0, 0) on the ground.
struct Square {
    // The corners go round the square from (x, 0), in the same order as the texture coordinates
    // above. Corner 2 is therefore the one opposite corner 0.
    QvVec3 p[4];
    explicit Square(float x) : p{{x, 0, 0}, {x + 1, 0, 0}, {x + 1, 1, 0}, {x, 1, 0}} {}
};

void ExpectNear(const QvVec3& a, const QvVec3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

// A material of no texture and no data, with the effect named (or NULL).
std::string MaterialText(const char* effect) {
    return std::string("False\nFalse False\nTrue False 0\n\n1 1 1 1\n1 1 1 1\n1 1 1 1\n1 1 1 1 0\n\n0\n0\n") + effect +
           "\n";
}

class QvDecalTest : public GraphicsFixture {
protected:
    // The scene is opened here and stays open for the whole test, so that tests can render at any
    // point. Messages from the start-up are dropped because several tests demand an empty list at
    // the end. The folder must exist before a test writes a Type file into it.
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(Init());
        QvGraph9.BeginScene();
        ResetSceneKinds();
        std::filesystem::create_directories("Assets/Decal");
        m_Messages.clear();
    }
    // The file-form switches are global and would change how later tests read and write. Users are
    // released before what they use: decals own meshes, and these in turn hold materials and
    // buffers.
    void TearDown() override {
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = false;
        QvDecal.ReleaseAllTypes();
        QvDynMesh.ReleaseAllTypes();
        QvMaterial.ReleaseAllInsts();
        QvEffect.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        QvVertBuf.ReleaseAllInsts();
        QvIndBuf.ReleaseAllInsts();
        ResetSceneKinds();
        QvGraph9.EndScene();
        GraphicsFixture::TearDown();
    }

    QvDecalType* Make(int32_t capacity, const char* name = "Skid") {
        QvDecalType* t = nullptr;
        // A fatal check cannot be used in a function that returns a value, so after a failure the
        // caller receives whatever CreateType left in t.
        EXPECT_TRUE(QvDecal.CreateType(t, name, capacity)) << AllMessages();
        return t;
    }
    // The square is gone when this returns, so the mark has to hold its own copy of the corners.
    // The matrix is different: it is kept by pointer and must outlive the mark.
    static void Add(QvDecalType* t, float x, uint32_t colour, int32_t life, const QvMat4* m = &c_Identity) {
        const Square s(x);
        t->AddMark(m, s.p, c_aNormals, c_aTex, colour, life);
    }
    static const QvDynMeshVertex& Vert(const QvDecalType* t, int i) { return t->m_pDynMesh->m_pVerts[i]; }
    // Reads the index buffer of the null device directly, two bytes per index. It can therefore
    // see the whole pattern, even the part beyond the faces in use.
    static std::vector<uint16_t> Indices(const QvDecalType* t, size_t count) {
        std::vector<uint16_t> out(count);
        std::memcpy(out.data(), t->m_pDynMesh->m_pIndBuf->m_pIndBuf->m_Data.data(), count * 2);
        return out;
    }
    // The indices expected for the given number of marks. Mark m uses the vertices from 4m on and
    // two triangles that share the edge between its second and fourth corner, so mark 1 gives 4,
    // 5, 7 and 5, 6, 7.
    static std::vector<uint16_t> Pattern(int marks) {
        std::vector<uint16_t> out;
        for (int m = 0; m < marks; ++m) {
            const uint16_t v = (uint16_t)(4 * m);
            for (uint16_t i : {v, (uint16_t)(v + 1), (uint16_t)(v + 3), (uint16_t)(v + 1), (uint16_t)(v + 2),
                               (uint16_t)(v + 3)})
                out.push_back(i);
        }
        return out;
    }
};

TEST_F(QvDecalTest, CreationMakesTheMeshForTheCapacityWithItsFacePatternWritten) {
    QvDecalType* t = Make(3);
    ASSERT_NE(t->m_pDynMesh, nullptr);
    EXPECT_STREQ(t->m_pDynMesh->m_szName, "QvDynMesh Type (for QvDecal Type \"Skid\")");
    // Each mark needs four vertices and two faces, so a capacity of 3 gives 12 and 6, and 18
    // indices. The indices are complete from the start although no face is in use yet.
    EXPECT_EQ(t->m_pDynMesh->m_iMaxVerts, 12);
    EXPECT_EQ(t->m_pDynMesh->m_iMaxFaces, 6);
    EXPECT_EQ(t->m_pDynMesh->m_iNumVerts, 0);
    EXPECT_EQ(t->m_pDynMesh->m_iNumFaces, 0);
    EXPECT_EQ(t->m_iNextMark, 0);
    EXPECT_EQ(Indices(t, 18), Pattern(3));
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(t->m_pMarks[m].m_iLife, 0);
        EXPECT_EQ(t->m_pMarks[m].m_pMatrix, &QvDynMeshType::c_Identity);
    }

    // No capacity: no mesh, and nothing to add to, rebuild or draw.
    QvDecalType* none = Make(0, "None");
    EXPECT_EQ(none->m_pDynMesh, nullptr);
    Add(none, 0, 0, 10);
    none->AgeMarks();
    none->RebuildMesh();
    none->Render(c_Identity);
    EXPECT_EQ(none->m_iNextMark, 0);

    QvDecalType* big = nullptr;
    // The limit follows from the 16-bit indices: 16384 marks use 65536 vertices, the most that
    // such an index can tell apart, and one more mark would go beyond it.
    EXPECT_FALSE(QvDecal.CreateType(big, "Big", 16385));
    EXPECT_TRUE(HasMessage("[QvDecal] (CreateType) Type \"Big\" capacity 16385 is not 1 to 16384!")) << AllMessages();
    EXPECT_TRUE(HasMessage("[QvDecal] (CreateType) Type \"Big\" creation failed!")) << AllMessages();
    // The two Types are Skid and None. The refused one is not kept, and neither it nor None has a
    // mesh, so releasing Skid brings the mesh count to 0.
    EXPECT_EQ(QvDecal.m_iTypeCount, 2);

    EXPECT_TRUE(t->Release());
    EXPECT_EQ(QvDynMesh.m_iTypeCount, 0) << "the mesh goes with the Type";
}

TEST_F(QvDecalTest, TheRingOverwritesTheOldestMarkFirst) {
    QvDecalType* t = Make(3);
    // Three marks fill the slots 0 to 2 and bring the next position back to 0. The fourth then
    // replaces slot 0, whether or not that mark is still alive, and leaves the others untouched.
    for (int i = 0; i < 3; ++i) Add(t, (float)i, 0x000000F0u + (uint32_t)i, 100 + i);
    EXPECT_EQ(t->m_iNextMark, 0) << "back to the start after capacity marks";
    Add(t, 9.0f, 0x00ABCDEF, 77);
    EXPECT_EQ(t->m_iNextMark, 1) << "capacity + 1 marks";
    EXPECT_EQ(t->m_pMarks[0].m_iLife, 77);
    EXPECT_EQ(t->m_pMarks[0].m_uColour, 0x00ABCDEFu);
    ExpectNear(t->m_pMarks[0].m_aCorners[0].m_vPos, {9, 0, 0}, "the first slot holds the newest");
    EXPECT_EQ(t->m_pMarks[1].m_iLife, 101) << "the second mark stays";
    EXPECT_EQ(t->m_pMarks[2].m_aCorners[3].m_vTex.y, 1.0f);
}

TEST_F(QvDecalTest, AlphaComesFromTheLifeLeft) {
    struct Case {
        int32_t iLife;
        int32_t iAlpha; // -1: not in the mesh
    };
    // Alpha is the life left, capped at 255, so a mark stays opaque until its life falls below
    // that. At zero or less the mark is left out of the mesh instead of being drawn with alpha 0.
    const Case cases[] = {{3000, 255}, {256, 255}, {255, 255}, {254, 254}, {1, 1}, {0, -1}, {-4, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "life " << c.iLife);
        QvDecalType* t = Make(1, "One");
        Add(t, 0, 0x00123456, c.iLife);
        t->RebuildMesh();
        if (c.iAlpha < 0) {
            EXPECT_EQ(t->m_pDynMesh->m_iNumVerts, 0);
            EXPECT_EQ(t->m_pDynMesh->m_iNumFaces, 0);
        } else {
            ASSERT_EQ(t->m_pDynMesh->m_iNumVerts, 4);
            // The alpha goes into the top byte above the mark's colour: life 254 gives 0xFE123456.
            for (int k = 0; k < 4; ++k) EXPECT_EQ(Vert(t, k).m_uColour, ((uint32_t)c.iAlpha << 24) | 0x00123456u);
        }
        EXPECT_TRUE(t->Release());
    }
}

TEST_F(QvDecalTest, AgeingFadesAMarkOutOfTheMeshAndLeavesDeadOnesAtZero) {
    QvDecalType* t = Make(2);
    Add(t, 0, 0x00FFFFFF, 2);
    Add(t, 1, 0x00FFFFFF, 0);
    t->AgeMarks();
    EXPECT_EQ(t->m_pMarks[0].m_iLife, 1);
    EXPECT_EQ(t->m_pMarks[1].m_iLife, 0);
    t->RebuildMesh();
    EXPECT_EQ(Vert(t, 0).m_uColour, 0x01FFFFFFu);
    // Life goes from 1 to 0 in the first step and must stay there in the second. Ageing never
    // takes a mark below zero.
    t->AgeMarks();
    t->AgeMarks();
    EXPECT_EQ(t->m_pMarks[0].m_iLife, 0);
    t->RebuildMesh();
    EXPECT_EQ(t->m_pDynMesh->m_iNumVerts, 0);
}

TEST_F(QvDecalTest, LiveMarksArePackedInSlotOrderAndOnlyTheirFacesAreDrawn) {
    QvDecalType* t = Make(4);
    // Without a material Render draws nothing, so the draw counts below need one.
    ASSERT_TRUE(t->m_pDynMesh->CreateMaterialInst("SkidMaterial"));
    // Slots 1 and 3 are dead, so slot 2 moves up to vertices 4 to 7. Its colour 0x20 and life 7
    // give 0x07000020. Vertex numbers thus do not tell the slot of a mark once an earlier one has
    // died.
    const int32_t lives[4] = {5, 0, 7, 0};
    for (int i = 0; i < 4; ++i) Add(t, 10.0f * (float)i, 0x00000010u * (uint32_t)i, lives[i]);
    t->RebuildMesh();
    EXPECT_EQ(t->m_pDynMesh->m_iNumVerts, 8);
    EXPECT_EQ(t->m_pDynMesh->m_iNumFaces, 4);
    ExpectNear(Vert(t, 0).m_vPos, {0, 0, 0}, "slot 0 first");
    ExpectNear(Vert(t, 4).m_vPos, {20, 0, 0}, "slot 2 right after it");
    ExpectNear(Vert(t, 6).m_vPos, {21, 1, 0}, "its third corner");
    EXPECT_EQ(Vert(t, 5).m_uColour, 0x07000020u);
    EXPECT_EQ(Vert(t, 5).m_aTex[0].x, 1.0f);
    ExpectNear(Vert(t, 7).m_vNormal, {0, 0, 1}, "normal");
    float x = 0;
    // Takes the x of vertex 4 from the device buffer, at 52 bytes per vertex, to show that the
    // rebuild reached the buffer and not just the mesh's own array.
    std::memcpy(&x, t->m_pDynMesh->m_pVertBuf->m_pVertBuf->m_Data.data() + 4 * 52, 4);
    EXPECT_EQ(x, 20.0f) << "the vertex buffer holds the rebuild";

    Null()->ClearDraws();
    t->Render(c_Identity);
    ASSERT_EQ(Null()->Draws().size(), 1u);
    // The draw covers the two live marks, 8 vertices and 4 triangles, although the mesh has room
    // for 16 and 8.
    EXPECT_EQ(Null()->Draws()[0].Call.uNumVertices, 8u);
    EXPECT_EQ(Null()->Draws()[0].Call.uPrimitiveCount, 4u);

    t->ClearMarks();
    EXPECT_EQ(t->m_iNextMark, 0);
    // Clearing the marks does not replace the rebuild: the mesh is brought up to date here, and
    // after that Render issues no draw call at all.
    t->RebuildMesh();
    EXPECT_EQ(t->m_pDynMesh->m_iNumVerts, 0);
    EXPECT_EQ(t->m_pDynMesh->m_iNumFaces, 0);
    Null()->ClearDraws();
    t->Render(c_Identity);
    EXPECT_TRUE(Null()->Draws().empty());
}

TEST_F(QvDecalTest, MarksAreKeptInTheirMatrixFrameAndFollowItWhenItMoves) {
    QvDecalType* t = Make(2);
    QvMat4 owner;
    QvMat4Translation(owner, 10, 0, 0);
    const Square s(10.0f); // world corners where the owner stands
    const QvVec3 normals[4] = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    t->AddMark(&owner, s.p, normals, c_aTex, 0x00FFFFFF, 300);
    EXPECT_EQ(t->m_pMarks[0].m_pMatrix, &owner) << "the matrix by pointer";
    // Corner 1 lies at (11, 0, 0) in the world and the owner stands at x = 10, so (1, 0, 0) is
    // stored. The rebuild applies the matrix again and gives the world position back.
    ExpectNear(t->m_pMarks[0].m_aCorners[1].m_vPos, {1, 0, 0}, "stored in the owner's frame");
    t->RebuildMesh();
    ExpectNear(Vert(t, 1).m_vPos, {11, 0, 0}, "drawn where it was put");

    // The owner turns a quarter about z and moves on: the mark goes with it.
    QvMat4 turn, move;
    QvMat4RotationZ(turn, QvHalfPi);
    QvMat4Translation(move, 20, 5, 0);
    // The turn is applied first and the move second: (1, 0, 0) becomes (0, 1, 0) and then (20, 6,
    // 0). Since the mark holds the matrix by pointer, changing owner is enough, but it shows only
    // after the next rebuild.
    QvMat4Multiply(owner, turn, move);
    t->RebuildMesh();
    ExpectNear(Vert(t, 1).m_vPos, {20, 6, 0}, "corner (1, 0, 0) of the frame");
    ExpectNear(Vert(t, 1).m_vNormal, {0, 1, 0}, "the normal turns, it does not move");

    // A normal given in the world is stored in the frame's directions.
    t->AddMark(&owner, s.p, normals, c_aTex, 0x00FFFFFF, 300);
    // The owner is turned by a quarter, so storing a world normal takes the turn back: +x becomes
    // -y in its frame. The rebuild turns it forward to +x again, without the owner's translation
    // entering.
    ExpectNear(t->m_pMarks[1].m_aCorners[0].m_vNormal, {0, -1, 0}, "world +x in the turned frame");
    t->RebuildMesh();
    ExpectNear(Vert(t, 4).m_vNormal, {1, 0, 0}, "and back out");
    ExpectNear(Vert(t, 4).m_vPos, {10, 0, 0}, "the second mark where it was put");
}

TEST_F(QvDecalTest, ADecalWithoutAMaterialDrawsNothing) {
    QvDecalType* t = Make(2);
    Add(t, 0, 0x00FFFFFF, 50);
    t->RebuildMesh();
    ASSERT_EQ(t->m_pDynMesh->m_pMaterial, nullptr);
    Null()->ClearDraws();
    t->Render(c_Identity);
    EXPECT_TRUE(Null()->Draws().empty());
    // Giving the mesh a material is enough for the next Render to draw. The marks need no second
    // rebuild, as the mesh was already filled.
    ASSERT_TRUE(t->m_pDynMesh->CreateMaterialInst("Given"));
    t->Render(c_Identity);
    EXPECT_EQ(Null()->Draws().size(), 1u);
}

TEST_F(QvDecalTest, AfterADeviceResetMarksAddedLaterAreStillDrawnWhole) {
    QvDecalType* t = Make(4);
    Add(t, 0, 0x00FFFFFF, 50);
    t->RebuildMesh();
    // Only one mark is in the mesh when the device is lost, so two faces are in use. If just those
    // were restored, the marks added afterwards would be drawn with missing indices, so the full
    // pattern has to be written again.
    Null()->LoseDevice(true);
    ASSERT_TRUE(QvGraph9.ResetSystem()) << AllMessages();
    // The mesh's own restore brings back the faces in use, those of one mark.
    Add(t, 1, 0x00FFFFFF, 50);
    Add(t, 2, 0x00FFFFFF, 50);
    t->RebuildMesh();
    EXPECT_EQ(t->m_pDynMesh->m_iNumFaces, 6);
    EXPECT_EQ(Indices(t, 24), Pattern(4)) << "the whole pattern is there again";
}

TEST_F(QvDecalTest, TheTypeFileReadsMarksOfTheIdentityFrameAndTheMaterial) {
    // The text form holds the capacity, then four corners of position and texture coordinates for
    // each slot, followed by its colour and life, and finally the material. The second slot is
    // unused, with life 0, yet it is still written out.
    const std::string text = "2\n"
                             "1 2 3  0 0\n4 5 6  1 0\n7 8 9  1 1\n10 11 12  0 1\n0x00FF8000 300\n"
                             "0 0 0  0.5 0.5\n0 0 0  0.5 0.5\n0 0 0  0.5 0.5\n0 0 0  0.5 0.5\n0x00000000 0\n" +
                             MaterialText("NULL");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before LoadType opens it.
    std::ofstream("Assets/Decal/Loaded.dec", std::ios::binary) << text;
    QvDecalType* t = nullptr;
    ASSERT_TRUE(QvDecal.LoadType(t, "Loaded")) << AllMessages();
    EXPECT_TRUE(t->m_bLoaded);
    EXPECT_EQ(t->m_iCapacity, 2);
    // The position in the ring is not part of the file. After a load the next mark goes to slot 0,
    // even though the mark there is alive.
    EXPECT_EQ(t->m_iNextMark, 0);
    const QvDecalMark& m = t->m_pMarks[0];
    EXPECT_EQ(m.m_pMatrix, &QvDynMeshType::c_Identity);
    ExpectNear(m.m_aCorners[3].m_vPos, {10, 11, 12}, "corner 3");
    // A loaded mark has zero normals until it is replaced by one from AddMark.
    ExpectNear(m.m_aCorners[3].m_vNormal, {0, 0, 0}, "normals are not stored");
    EXPECT_EQ(m.m_aCorners[2].m_vTex.x, 1.0f);
    EXPECT_EQ(m.m_uColour, 0x00FF8000u);
    EXPECT_EQ(m.m_iLife, 300);
    ASSERT_NE(t->m_pDynMesh, nullptr);
    EXPECT_EQ(t->m_pDynMesh->m_iMaxVerts, 8);
    ASSERT_NE(t->m_pDynMesh->m_pMaterial, nullptr);
    EXPECT_STREQ(t->m_pDynMesh->m_pMaterial->m_szName, "QvMaterial Inst (for QvDecal Type \"Loaded\")");
    EXPECT_TRUE(t->m_pDynMesh->m_pMaterial->m_bAlphaBlend);
    EXPECT_EQ(Indices(t, 12), Pattern(2));
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

TEST_F(QvDecalTest, BothFileFormsReadBackWhatWasWritten) {
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        // Both switches change together, because the file must be read in the form it was written
        // in.
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        const char* name = binary ? "PackedSkid" : "TextSkid";
        QvDecalType* t = Make(3, name);
        ASSERT_TRUE(t->m_pDynMesh->CreateMaterialInst("SkidMaterial"));
        t->m_pDynMesh->m_pMaterial->m_bTwoSided = true;
        Add(t, 1.5f, 0x00102030, 3000);
        Add(t, -2.25f, 0x00405060, 12);
        ASSERT_TRUE(t->Save()) << AllMessages();
        QvDecalType* back = nullptr;
        // The second Type starts with no capacity and takes over the name of the first, so Load
        // finds the file that Save just wrote. Load must then build marks and mesh for the
        // capacity of 3 that it reads.
        ASSERT_TRUE(QvDecal.CreateType(back, "Back", 0));
        QvCopyName(back->m_szName, name);
        ASSERT_TRUE(back->Load()) << AllMessages();
        ASSERT_EQ(back->m_iCapacity, 3);
        // All three slots are compared, including the last one, which never received a mark. It
        // has to come back dead, or the rebuild below would give 12 vertices instead of 8.
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const QvDecalMark& a = t->m_pMarks[i];
            const QvDecalMark& b = back->m_pMarks[i];
            for (int k = 0; k < 4; ++k) {
                ExpectNear(a.m_aCorners[k].m_vPos, b.m_aCorners[k].m_vPos, "position");
                EXPECT_EQ(a.m_aCorners[k].m_vTex.x, b.m_aCorners[k].m_vTex.x);
                EXPECT_EQ(a.m_aCorners[k].m_vTex.y, b.m_aCorners[k].m_vTex.y);
            }
            EXPECT_EQ(a.m_uColour, b.m_uColour);
            EXPECT_EQ(a.m_iLife, b.m_iLife);
        }
        EXPECT_TRUE(back->m_pDynMesh->m_pMaterial->m_bTwoSided);
        back->RebuildMesh();
        EXPECT_EQ(back->m_pDynMesh->m_iNumVerts, 8) << "the two live marks";
        EXPECT_TRUE(back->Release());
        EXPECT_TRUE(t->Release());

        // Made in code without a material, the file gets a neutral one.
        QvDecalType* bare = Make(1, "Bare");
        // The Type has no material when it is saved, and loading its own file gives it one. Saving
        // and loading is therefore not neutral for such a Type: afterwards it can be drawn.
        ASSERT_TRUE(bare->Save()) << AllMessages();
        ASSERT_TRUE(bare->Load()) << AllMessages();
        EXPECT_NE(bare->m_pDynMesh->m_pMaterial, nullptr);
        EXPECT_TRUE(bare->Release());
    }
    // Each pass released its Types and with them their meshes. A mesh left over from loading into
    // an existing Type would show up in this count.
    EXPECT_EQ(QvDynMesh.m_iTypeCount, 0);
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

TEST_F(QvDecalTest, RefusedFilesFailTheLoad) {
    struct Case {
        // szMessage is null where the case checks the failure alone and no particular text.
        const char* szWhat;
        std::string strBody;
        const char* szMessage;
    };
    // A capacity of 0 is valid in a file, so the last case passes the marks and fails at its
    // material. The case with 5000 marks has a capacity within the limit, but the data ends after
    // one corner.
    const Case cases[] = {
        {"a negative capacity", "-1\n", "[QvDecal] (Type Load) Type \"Bad\" capacity -1 is not 0 to 16384!"},
        {"more marks than 16-bit indices reach", "16385\n",
         "[QvDecal] (Type Load) Type \"Bad\" capacity 16385 is not 0 to 16384!"},
        {"marks the file cannot back", "5000\n0 0 0 0 0\n", nullptr},
        {"a material that does not load", "0\n" + MaterialText("MissingEffect"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        m_Messages.clear();
        std::ofstream("Assets/Decal/Bad.dec", std::ios::binary) << c.strBody;
        QvDecalType* t = nullptr;
        EXPECT_FALSE(QvDecal.LoadType(t, "Bad"));
        // A failed load still hands back a Type, with m_bLoaded false. It has to be released like
        // any other, which also frees the name for the next case.
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->m_bLoaded);
        if (c.szMessage) {
            EXPECT_TRUE(HasMessage(c.szMessage)) << AllMessages();
        }
        EXPECT_TRUE(t->Release());
    }
    m_Messages.clear();
    QvDecalType* t = nullptr;
    // A file that does not exist fails in the same way. The Type left behind here is released by
    // TearDown.
    EXPECT_FALSE(QvDecal.LoadType(t, "Missing"));
    EXPECT_TRUE(HasMessage("[QvDecal] (Type Load) Type \"Missing\" load failed!")) << AllMessages();
}

} // namespace
