// Meshes and models on the null device: the four file kinds in both forms,
// the buffers a load fills, refused files, empty model slots, the Insts and
// their levels of detail, and what every pass and walker draws.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvEffect/EffectTexts.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvMesh/MeshFiles.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvScene/SceneKinds.h"
#include "QvSystem/QvTexture/TextureFiles.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using namespace Platform::Graphics;
using namespace MeshFiles;

namespace {

// One technique per mesh pass, in this order in the file.
const char* const c_aTechniques[] = {"EffectTechnique",      "EffectReflectionTechnique", "EffectRefractionTechnique",
                                     "EffectShadowTechnique", "EffectUnlitTechnique",      "EffectBlackTechnique"};

// The six techniques share one vertex and one fragment shader, so nothing but the technique index
// recorded with a draw tells the passes apart.
std::string PassEffect() {
    std::string text = "ZentroEffect 1\nparameter mat4 g_mObjectWorld\nvertexshader V\nin vec3 iPosition;\n"
                       "void main() { gl_Position = g_mObjectWorld * vec4(iPosition, 1.0); }\nend\n"
                       "fragmentshader F\nout vec4 oColor;\nvoid main() { oColor = vec4(1.0); }\nend\n";
    // The loop order fixes each technique's index in the effect. PassCase::iTechnique counts on
    // it, for example 1 for EffectReflectionTechnique and 5 for EffectBlackTechnique, so
    // reordering c_aTechniques means renumbering the cases.
    for (const char* t : c_aTechniques) text += std::string("technique ") + t + "\npass P\nvertexshader V\nfragmentshader F\nend\nend\n";
    return text;
}

// Matrices here hold their translation in row 3, not in column 3.
QvVec3 Translation(const QvMat4& m) { return {m.m[3][0], m.m[3][1], m.m[3][2]}; }

// Every test starts with a current scene, a current camera at the origin and an open device scene,
// so a test only has to add meshes or models and call a walk.
class QvMeshTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so the bodies can use m_pScene
        // and m_pCamera without checking them. TearDown still runs then.
        ASSERT_TRUE(Init());
        ResetSceneKinds();
        ASSERT_TRUE(QvScene.CreateType(m_pScene, "Scene"));
        m_pScene->m_fViewDistance = 10000.0f;
        // The walks, matrix updates and level selections that the tests call take no scene
        // argument; they work on the scene made current here.
        QvScene.SetCurrentType(m_pScene);
        ASSERT_TRUE(QvCamera.CreateInst(m_pCamera, "Main"));
        m_pCamera->m_iMode = QvCameraMode_Free; // at the origin looking along +z
        m_pCamera->m_fFOV = 1.0f;
        m_pCamera->m_fAspect = 1.0f;
        m_pCamera->m_fNear = 1.0f;
        m_pCamera->m_fFar = 5000.0f;
        // Comes after the mode and lens fields are set, so that the camera is worked out from
        // these values.
        m_pCamera->Update();
        QvCamera.SetCurrentInst(m_pCamera);
        QvGraph9.BeginScene(); // the device draws only inside a scene
        // Some tests expect m_Messages to be empty at their end, so whatever the set-up logged
        // must not count.
        m_Messages.clear();
    }
    // Holders go before what they hold: meshes and their materials first, then the effects and
    // textures the materials refer to, then the vertex and index buffers, and the device fixture
    // last.
    void TearDown() override {
        QvGraph9.EndScene();
        ReleaseMeshKinds();
        QvEffect.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        ResetSceneKinds();
        QvVertBuf.ReleaseAllInsts();
        QvIndBuf.ReleaseAllInsts();
        GraphicsFixture::TearDown();
    }

    // Sets reading and writing together, so that a file is read back in the form it was saved in.
    // The setting lasts until the next call.
    static void SetBinary(bool binary) { QvConfig.ReadBinaryAssetData = QvConfig.WriteBinaryAssetData = binary; }

    // A mesh Type loaded from its own file, arrays kept.
    QvMeshType* LoadMesh(const char* name, const std::string& text) {
        // The discard flag stays off for later loads in the same test too. A failed load is
        // recorded but does not end the test, because ASSERT cannot be used in a function that
        // returns a value; callers check the pointer themselves.
        WriteMesh(name, text);
        QvMesh.m_bDiscardArrays = false;
        QvMeshType* t = nullptr;
        EXPECT_TRUE(QvMesh.LoadType(t, name)) << AllMessages();
        return t;
    }
    // A model of two triangles placed at (0, 0, 100) and (10, 0, 100).
    QvModelInst* TwoMeshModel(const char* name, const std::string& material = MaterialText()) {
        // The x offsets 0 and 10 come from the meshes' local matrices and the z offset 100 from
        // the model Inst's matrix, so a draw at (10, 0, 100) shows that both were combined.
        const std::string tri = Triangle();
        WriteModel(name, "2\nLeft\n" + Body(tri, c_szOneFace, MatrixText(0, 0, 0), material) + "Right\n" +
                             Body(tri, c_szOneFace, MatrixText(10, 0, 0), material));
        QvModelType* type = nullptr;
        EXPECT_TRUE(QvModel.LoadType(type, name)) << AllMessages();
        QvModelInst* inst = nullptr;
        // The check of type comes first, so a failed load is reported as a failure instead of
        // calling through a null pointer.
        EXPECT_TRUE(type && type->CreateInst(inst, name));
        if (!inst) return nullptr;
        inst->m_Matrix.m[3][2] = 100.0f;
        // The mesh Insts have world matrices of their own, which do not follow m_Matrix by
        // themselves. Several tests walk the scene straight after this call and rely on them being
        // up to date.
        inst->UpdateMeshMatrices();
        // From here the scene refers to the Inst, so a test that releases it calls RemoveModelInst
        // first.
        EXPECT_TRUE(m_pScene->AddModelInst(inst));
        return inst;
    }

    QvSceneType* m_pScene = nullptr;
    QvCameraInst* m_pCamera = nullptr;
};

// ------------------------------------------------------------------ loading

// The buffers of the triangle: positions, normals and colour in the 52-byte
// stream with only the texture pairs the file has, the tangent frame of the
// swapped texture axes in the 24-byte stream, the faces as they are.
class QvMeshTexSetsTest : public QvMeshTest, public ::testing::WithParamInterface<int> {};

TEST_P(QvMeshTexSetsTest, ALoadFillsTheStreamsWithTheSetsTheFileHas) {
    const int sets = GetParam();
    // The offset (1, 2, 3) differs on each axis, so a box that ignored the local matrix or mixed
    // up its axes would not match below.
    QvMeshType* t = LoadMesh("Tri", Body(Triangle(sets), c_szOneFace, MatrixText(1, 2, 3)));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_iNumVerts, 3);
    EXPECT_EQ(t->m_iNumTexSets, sets);
    ASSERT_EQ(t->m_iNumFaces, 1) << "the faces follow exactly the sets given";
    // The radius is measured from the mesh's own origin, before the local matrix: the vertex at
    // (4, 0, 0) gives 4, although the offset places it at (5, 2, 3), about 6.2 from the model's
    // origin.
    EXPECT_FLOAT_EQ(t->m_fRadius, 4.0f);
    EXPECT_EQ(t->m_vBoxMin, (QvVec3{1, 2, 3}));
    EXPECT_EQ(t->m_vBoxMax, (QvVec3{5, 5, 3})) << "the box is taken through the local matrix";

    ASSERT_TRUE(t->HasBuffers());
    const std::vector<uint8_t>& s0 = t->m_pVertBuf->m_pVertBuf->m_Data;
    const std::vector<uint8_t>& s1 = t->m_pTangBuf->m_pVertBuf->m_Data;
    // A vertex is 13 four-byte values: position 3, normal 3, colour 1 and three texture pairs 6,
    // which makes 52 bytes whatever number of sets the file has. The second stream holds tangent
    // and binormal, 6 floats or 24 bytes.
    ASSERT_EQ(s0.size(), 3u * 52);
    ASSERT_EQ(s1.size(), 3u * 24);
    EXPECT_EQ(t->m_pVertBuf->m_pVertBuf->m_uFVF, c_uQvFVF_PosNormColTex3_TangBinorm);
    float f[13];
    // Starts 52 bytes in to read vertex 1, whose x of 4 is not zero. Then f[0] to f[2] are its
    // position, f[3] to f[5] its normal and f[6] the place of its colour.
    std::memcpy(f, s0.data() + 52, 52);
    EXPECT_EQ(f[0], 4.0f);
    EXPECT_EQ(f[5], -1.0f);
    uint32_t colour;
    // The colour follows six floats, at byte 24, and is copied as an integer because its bits are
    // not a meaningful float.
    std::memcpy(&colour, s0.data() + 52 + 24, 4);
    EXPECT_EQ(colour, 0xFF804020u);
    // The texture pairs of vertex 1 for sets 0, 1 and 2. They differ from each other, so a set
    // written to the wrong place is noticed.
    const float pairs[3][2] = {{0, 1}, {0.5f, 0.5f}, {1, 1}};
    for (int p = 0; p < 3; ++p) {
        // Pair p starts at f[7 + 2p], behind position, normal and colour; pair 2 ends at f[12],
        // the last value of the vertex. Pairs the file lacks must be zero, not left over memory.
        EXPECT_EQ(f[7 + 2 * p], p < sets ? pairs[p][0] : 0.0f) << "pair " << p;
        EXPECT_EQ(f[8 + 2 * p], p < sets ? pairs[p][1] : 0.0f) << "pair " << p;
    }
    for (int v = 0; v < 3; ++v) {
        float frame[6];
        std::memcpy(frame, s1.data() + 24 * v, 24);
        // Without texture coordinates there is no direction to derive a tangent from, and the
        // stream holds zeros instead of the NaN a division by a zero area would give.
        if (sets == 0) {
            for (float x : frame) EXPECT_EQ(x, 0.0f) << "no texture area, no tangent frame";
            continue;
        }
        // Vertex 1 lies along +x from the origin and has the pair (0, 1), so v grows with x and u
        // with y. Hence the tangent is the y axis and the binormal the x axis.
        EXPECT_EQ((QvVec3{frame[0], frame[1], frame[2]}), (QvVec3{0, 1, 0})) << "tangent of vertex " << v;
        EXPECT_EQ((QvVec3{frame[3], frame[4], frame[5]}), (QvVec3{1, 0, 0})) << "binormal of vertex " << v;
    }
    const std::vector<uint8_t>& indices = t->m_pIndBuf->m_pIndBuf->m_Data;
    ASSERT_EQ(indices.size(), 6u);
    uint16_t face[3];
    std::memcpy(face, indices.data(), 6);
    // Weighting the indices by 1, 10 and 100 checks all three and their order at once: 0 1 2 gives
    // 0 + 10 + 200 = 210, while the reversed face would give 12.
    EXPECT_EQ(face[0] + 10 * face[1] + 100 * face[2], 210);
}

// Covers no sets, which leaves the tangent frame empty, up to the three that fit the vertex
// record. Four are refused by a test below.
INSTANTIATE_TEST_SUITE_P(Sets, QvMeshTexSetsTest, ::testing::Values(0, 1, 2, 3));

// Loads through QvMesh directly, since LoadMesh would switch the discarding off.
TEST_F(QvMeshTest, TheDiscardFlagFreesTheArraysAfterUploadAndASaveThenFails) {
    WriteMesh("Tri", Body(Triangle(), c_szOneFace));
    QvMeshType* t = nullptr;
    ASSERT_TRUE(QvMesh.LoadType(t, "Tri"));
    EXPECT_EQ(t->m_pVerts, nullptr);
    EXPECT_EQ(t->m_pFaces, nullptr);
    EXPECT_TRUE(t->HasBuffers());
    EXPECT_FALSE(t->Save());
    // The Type still has the name it was loaded under, so Save aims at the very file it came from.
    // It has to notice the missing arrays before it opens that file for writing, or the mesh on
    // disk would be lost.
    EXPECT_EQ(TestSupport::ReadFileBytes("Assets/Mesh/Tri.msh"), Body(Triangle(), c_szOneFace)) << "the file is untouched";
}

// Files that would index outside the buffers or the vertex record fail their load.
struct RefusedFile {
    // Becomes the end of the gtest name, so it may hold only letters, digits and underscores, and
    // each case needs a different one.
    const char* szCase;
    // A mesh body without a name line, so that the same text serves as a mesh file and as one slot
    // of a model file.
    std::string strText;
};

class QvMeshRefusedTest : public QvMeshTest, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(QvMeshRefusedTest, FailsWithTheLoadFailedMessage) {
    WriteMesh("Bad", GetParam().strText);
    QvMeshType* t = nullptr;
    EXPECT_FALSE(QvMesh.LoadType(t, "Bad"));
    EXPECT_TRUE(HasMessage("[QvMesh] (Type Load) Type \"Bad\" load failed!")) << AllMessages();
    // A failed load still hands back the Type it created. Callers therefore have to go by the
    // returned bool, not by the pointer.
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->HasBuffers());

    // The same body inside a model fails the model.
    WriteModel("Bad", "1\nBad\n" + GetParam().strText);
    QvModelType* m = nullptr;
    EXPECT_FALSE(QvModel.LoadType(m, "Bad"));
    EXPECT_TRUE(HasMessage("[QvModel] (Type Load) Type \"Bad\" load failed!")) << AllMessages();
}

// Vertices without texture sets: the header gives the count and 0 sets, and each line has
// position, normal and colour. They are all alike, since only their number matters.
std::string Vertices(int count) {
    std::string text = std::to_string(count) + " 0\n";
    for (int i = 0; i < count; ++i) text += "0 0 0 0 0 1 0\n";
    return text;
}

// Each case sits just past a limit where it can: index 3 is the first one outside three vertices,
// and 65537 vertices is one more than 16-bit indices can address. The texture case changes only
// the header's set count from 3 to 4. The large face count, with a single face behind it, must
// fail rather than read past the end of the text.
INSTANTIATE_TEST_SUITE_P(Files, QvMeshRefusedTest,
                         ::testing::Values(RefusedFile{"IndexAtVertexCount", Body(Triangle(), "1\n0 1 3\n")},
                                           RefusedFile{"NegativeIndex", Body(Triangle(), "1\n0 -1 2\n")},
                                           RefusedFile{"FourTextureSets", Body(Triangle(3).replace(2, 1, "4"), c_szOneFace)},
                                           RefusedFile{"NegativeVertexCount", Body("-1 0\n", "0\n")},
                                           RefusedFile{"FaceCountBeyondTheFile", Body(Triangle(), "100000000\n0 1 2\n")},
                                           RefusedFile{"MoreVerticesThan16BitIndices", Body(Vertices(65537), c_szOneFace)}),
                         [](const auto& info) { return std::string(info.param.szCase); });

// The accepted side of the limit: 16-bit indices run from 0 to 65535, so 65536 vertices are the
// most they can address, and the face uses the last one.
TEST_F(QvMeshTest, AMeshOfAsManyVerticesAs16BitIndicesReachLoads) {
    QvMeshType* t = LoadMesh("Big", Body(Vertices(65536), "1\n0 65535 2\n"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_iNumVerts, 65536);
    // m_pFaces is a flat array with three indices per face, so element 1 is the second corner of
    // face 0.
    EXPECT_EQ(t->m_pFaces[1], 65535);
}

// ------------------------------------------------------------ round trips

class QvMeshFormTest : public QvMeshTest, public ::testing::WithParamInterface<bool> {
protected:
    // What a matrix reads back as: the binary form keeps rows 1 to 3 only.
    static QvMat4 AsStored(QvMat4 m) {
        // The parameter is true for the binary form. There a placement of (7.5, -2.25, 100) comes
        // back as (0, 0, 0), while the rotation survives.
        if (GetParam()) m.m[3][0] = m.m[3][1] = m.m[3][2] = 0.0f;
        return m;
    }
    static QvMat4 Placed() {
        QvMat4 m;
        // The cosine of this float is about -0.00000004, not 0. The text form would give it back
        // as 0 and ExpectEqual would fail, so the two cosines are set to 0 by hand.
        QvMat4RotationZ(m, 1.5707964f);
        m.m[0][0] = 0.0f; // exactly representable in four decimals
        m.m[1][1] = 0.0f;
        m.m[3][0] = 7.5f, m.m[3][1] = -2.25f, m.m[3][2] = 100.0f;
        return m;
    }
    static void ExpectEqual(const QvMat4& a, const QvMat4& b) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(a.m[r][c], b.m[r][c]) << r << ", " << c;
    }
    // The first mesh is the one in memory and the second the one read from the file; only the
    // first one's matrix is passed through AsStored. Both need their vertex and face arrays, so
    // the discard flag must be off when they are loaded.
    static void ExpectSameMesh(const QvMeshType* a, const QvMeshType* b) {
        ASSERT_EQ(a->m_iNumVerts, b->m_iNumVerts);
        ASSERT_EQ(a->m_iNumTexSets, b->m_iNumTexSets);
        ASSERT_EQ(a->m_iNumFaces, b->m_iNumFaces);
        ExpectEqual(b->m_LocalMatrix, AsStored(a->m_LocalMatrix));
        for (int i = 0; i < a->m_iNumVerts; ++i) {
            const QvMeshVertex &x = a->m_pVerts[i], &y = b->m_pVerts[i];
            EXPECT_EQ(x.m_vPos, y.m_vPos);
            EXPECT_EQ(x.m_vNormal, y.m_vNormal);
            EXPECT_EQ(x.m_uColour, y.m_uColour);
            // Only the sets the mesh has are compared, as the others are not part of the file.
            for (int s = 0; s < a->m_iNumTexSets; ++s) EXPECT_EQ(x.m_aTex[s], y.m_aTex[s]);
        }
        // A face is three 16-bit indices, 6 bytes.
        EXPECT_EQ(0, std::memcmp(a->m_pFaces, b->m_pFaces, (size_t)a->m_iNumFaces * 6));
        EXPECT_EQ(a->m_pMaterial->m_Material.Diffuse.g, b->m_pMaterial->m_Material.Diffuse.g);
        // Compares pointers: two materials that name the same texture share one texture Type.
        EXPECT_EQ(a->m_pMaterial->m_pTextures[0], b->m_pMaterial->m_pTextures[0]);
    }
    // A mesh Inst's saved fields: levels, matrices, material.
    void FillInst(QvMeshInst* m) {
        // The distances and colours are binary fractions with few decimals, so they come through
        // the text form exactly and can be compared with EXPECT_EQ and memcmp.
        m->m_iNumLevels = 3;
        m->m_afLevelDistances[0] = 100.0f;
        m->m_afLevelDistances[1] = 250.5f;
        m->m_afLevelDistances[2] = 1000.0f;
        m->m_LocalMatrix = Placed();
        m->m_WorldMatrix = Placed();
        // Gives the world matrix a different z from the local one, so that in the text form a
        // reader that swapped the two would be caught.
        m->m_WorldMatrix.m[3][2] = -3.0f;
        m->m_pMaterial->m_Material.Diffuse = {0.25f, 0.5f, 0.75f, 1.0f};
    }
    void ExpectSameInst(const QvMeshInst* a, const QvMeshInst* b) {
        EXPECT_EQ(b->m_iNumLevels, a->m_iNumLevels);
        for (int i = 0; i < a->m_iNumLevels; ++i) EXPECT_EQ(b->m_afLevelDistances[i], a->m_afLevelDistances[i]);
        ExpectEqual(b->m_LocalMatrix, AsStored(a->m_LocalMatrix));
        ExpectEqual(b->m_WorldMatrix, AsStored(a->m_WorldMatrix));
        EXPECT_EQ(0, std::memcmp(&a->m_pMaterial->m_Material, &b->m_pMaterial->m_Material, sizeof a->m_pMaterial->m_Material));
    }
};

TEST_P(QvMeshFormTest, MeshAndMeshInstFilesRoundTrip) {
    // The source files are written as text in both runs; the parameter only decides the form of
    // the files that are saved and read back.
    SetBinary(false);
    // The mesh's material names this texture, so its file has to exist before the mesh is loaded.
    TextureFiles::WriteTGA("Assets/Texture/Grass.tga", 4, 4);
    QvMeshType* a = LoadMesh("Tri", Body(Triangle(2), "2\n0 1 2\n2 1 0\n", MatrixText(0, 0, 0),
                                         MaterialText("Grass", "NULL", "1 0.5 0.25 1")));
    ASSERT_NE(a, nullptr);
    a->m_LocalMatrix = Placed();
    SetBinary(GetParam());
    // Save takes the file name from m_szName, so the Type is renamed for the call. The old name
    // must be back before the load: otherwise "Saved" would already be the name of a living Type,
    // and the comparison could be of a mesh with itself.
    QvCopyName(a->m_szName, "Saved");
    ASSERT_TRUE(a->Save()) << AllMessages();
    QvCopyName(a->m_szName, "Tri");
    QvMeshType* b = nullptr;
    ASSERT_TRUE(QvMesh.LoadType(b, "Saved")) << AllMessages();
    ASSERT_NE(a, b);
    ExpectSameMesh(a, b);
    EXPECT_EQ(a->m_pMaterial->m_pTextures[0]->m_iRefs, 2) << "one texture Type held by both materials";

    QvMeshInst* m = nullptr;
    ASSERT_TRUE(a->CreateInst(m, "Placed"));
    FillInst(m);
    ASSERT_TRUE(m->Save());
    QvMeshInst* n = nullptr;
    // LoadInst makes a second Inst although one named "Placed" is alive, so the file's values are
    // not read over the ones they are compared with.
    ASSERT_TRUE(a->LoadInst(n, "Placed")) << AllMessages();
    ExpectSameInst(m, n);
    EXPECT_EQ(n->m_apLevelTypes[0], nullptr) << "level Types are not in the file";
    EXPECT_EQ(a->m_iInsts, 2);
}

TEST_P(QvMeshFormTest, ModelAndModelInstFilesRoundTripWithAnEmptySlot) {
    SetBinary(false);
    QvMesh.m_bDiscardArrays = false;
    // The middle slot is the word null in place of a name and has no body. It still counts among
    // the three, so the indices of the later meshes do not shift.
    WriteModel("Goal", "3\nPost\n" + Body(Triangle(1), c_szOneFace, MatrixText(3, 4, 0)) + "null\nBar\n" +
                           Body(Triangle(0), c_szOneFace, MatrixText(0, 0, -10)));
    QvModelType* a = nullptr;
    ASSERT_TRUE(QvModel.LoadType(a, "Goal")) << AllMessages();
    ASSERT_EQ(a->m_iNumMeshes, 3);
    EXPECT_EQ(a->m_ppMeshTypes[1], nullptr);
    EXPECT_STREQ(a->m_ppMeshTypes[2]->m_szName, "Bar");
    EXPECT_TRUE(a->m_ppMeshTypes[2]->m_bLoaded);
    // The mesh at (3, 4, 0) is 5 away and reaches 5 + 4 = 9; the one at (0, 0, -10) reaches 10 + 4
    // = 14, which wins.
    EXPECT_FLOAT_EQ(a->m_fRadius, 14.0f) << "the farthest mesh: 10 away with radius 4";
    // The union of the two placed boxes: (3, 4, 0) to (7, 7, 0) and (0, 0, -10) to (4, 3, -10).
    // The empty slot adds nothing to it.
    EXPECT_EQ(a->m_vBoxMin, (QvVec3{0, 0, -10}));
    EXPECT_EQ(a->m_vBoxMax, (QvVec3{7, 7, 0}));
    // Set after the load, so that the model's save has a rotated mesh matrix to write as well as
    // plain offsets.
    a->m_ppMeshTypes[0]->m_LocalMatrix = Placed();

    SetBinary(GetParam());
    QvCopyName(a->m_szName, "Saved");
    ASSERT_TRUE(a->Save()) << AllMessages();
    QvCopyName(a->m_szName, "Goal");
    QvModelType* b = nullptr;
    ASSERT_TRUE(QvModel.LoadType(b, "Saved")) << AllMessages();
    ASSERT_EQ(b->m_iNumMeshes, 3);
    EXPECT_EQ(b->m_ppMeshTypes[1], nullptr);
    ExpectSameMesh(a->m_ppMeshTypes[0], b->m_ppMeshTypes[0]);
    ExpectSameMesh(a->m_ppMeshTypes[2], b->m_ppMeshTypes[2]);

    QvModelInst* m = nullptr;
    ASSERT_TRUE(b->CreateInst(m, "Home"));
    ASSERT_EQ(m->m_iNumMeshInsts, 3);
    EXPECT_EQ(m->m_pMeshInsts[1], nullptr);
    EXPECT_STREQ(m->m_pMeshInsts[2]->m_szName, "Bar (for QvModel Inst \"Home\")");
    FillInst(m->m_pMeshInsts[0]);
    FillInst(m->m_pMeshInsts[2]);
    // The two mesh Insts now have different level counts, 3 and 1, so a reader that did not follow
    // each one's own count would lose its place in the file.
    m->m_pMeshInsts[2]->m_iNumLevels = 1;
    m->m_Matrix = Placed();
    // Other tests draw a new model Inst without touching this flag, so false can only have come
    // from the file.
    m->m_bShown = false;
    ASSERT_TRUE(m->Save());
    QvModelInst* n = nullptr;
    ASSERT_TRUE(b->LoadInst(n, "Home")) << AllMessages();
    ExpectSameInst(m->m_pMeshInsts[0], n->m_pMeshInsts[0]);
    ExpectSameInst(m->m_pMeshInsts[2], n->m_pMeshInsts[2]);
    ExpectEqual(n->m_Matrix, AsStored(m->m_Matrix));
    EXPECT_FALSE(n->m_bShown);
}

INSTANTIATE_TEST_SUITE_P(Forms, QvMeshFormTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Binary" : "Text"; });

TEST_F(QvMeshTest, InstFilesWithMoreThanSixLevelsFailTheirLoad) {
    QvMeshType* t = LoadMesh("Tri", Body(Triangle(), c_szOneFace));
    ASSERT_NE(t, nullptr);
    // The layout of a mesh Inst file: level count, distances, local matrix, world matrix and
    // material. Apart from the count of seven the text is well formed, so the count is the reason
    // it is refused.
    const std::string seven = "7\n1 2 3 4 5 6 7\n" + MatrixText(0, 0, 0) + MatrixText(0, 0, 0) + MaterialText();
    Write("Assets/Mesh/Far.mshi", seven);
    QvMeshInst* m = nullptr;
    EXPECT_FALSE(t->LoadInst(m, "Far"));
    EXPECT_TRUE(HasMessage("[QvMesh] (Inst Load) Inst \"Far\" load failed!")) << AllMessages();
    // The refused count must not stay in the Inst, or later loops over its levels would run past
    // the six distances it has room for.
    EXPECT_EQ(m->m_iNumLevels, 0);

    WriteModel("One", "1\nTri\n" + Body(Triangle(), c_szOneFace));
    QvModelType* model = nullptr;
    ASSERT_TRUE(QvModel.LoadType(model, "One"));
    // A model Inst file holds one such record per mesh, then the model's matrix and its shown
    // flag. The model has one mesh, so the bad record comes first and its failure has to fail the
    // whole model Inst.
    Write("Assets/Model/Far.mdli", seven + MatrixText(0, 0, 0) + "True\n");
    QvModelInst* inst = nullptr;
    EXPECT_FALSE(model->LoadInst(inst, "Far"));
    EXPECT_TRUE(HasMessage("[QvModel] (Inst Load) Inst \"Far\" load failed!")) << AllMessages();
}

// ------------------------------------------------------------------ Types

TEST_F(QvMeshTest, OneMeshNameInTwoModelsGivesTwoMeshTypes) {
    const std::string model = "1\nShared\n" + Body(Triangle(), c_szOneFace);
    WriteModel("Home", model);
    WriteModel("Away", model);
    QvModelType *home = nullptr, *away = nullptr;
    ASSERT_TRUE(QvModel.LoadType(home, "Home"));
    ASSERT_TRUE(QvModel.LoadType(away, "Away"));
    // Meshes inside models are not shared by name as textures are: each model gets its own Type,
    // even where name and data agree.
    EXPECT_EQ(QvMesh.m_iTypeCount, 2);
    EXPECT_NE(home->m_ppMeshTypes[0], away->m_ppMeshTypes[0]);
    EXPECT_STREQ(away->m_ppMeshTypes[0]->m_szName, "Shared");
    EXPECT_EQ(away->m_ppMeshTypes[0]->m_iRefs, 1);
    EXPECT_TRUE(home->Release());
    EXPECT_EQ(QvMesh.m_iTypeCount, 1) << "a model frees its meshes with itself";
}

TEST_F(QvMeshTest, ReleasingATypeThatStillHasInstsIsRefused) {
    QvMeshType* mesh = LoadMesh("Tri", Body(Triangle(), c_szOneFace));
    QvMeshInst* mi = nullptr;
    ASSERT_TRUE(mesh->CreateInst(mi, "Lone"));
    EXPECT_FALSE(mesh->Release());
    EXPECT_TRUE(HasMessage("[QvMesh] (Type Release) Type \"Tri\" still has 1 instances! - Release failed!"))
        << AllMessages();
    // A refused release changes nothing, and the Type can still be found by its name.
    EXPECT_EQ(QvMesh.FindType("Tri"), mesh);

    QvModelInst* model = TwoMeshModel("Goal");
    QvModelType* type = model->m_pType;
    EXPECT_FALSE(type->Release());
    EXPECT_TRUE(HasMessage("[QvModel] (Type Release) Type \"Goal\" still has 1 instances! - Release failed!"))
        << AllMessages();
    EXPECT_EQ(type->m_ppMeshTypes[0]->m_iInsts, 1);
    // The order matters: the Inst leaves the scene, then it is released, and only then has the
    // Type no Insts left and can be released.
    EXPECT_TRUE(m_pScene->RemoveModelInst(model));
    EXPECT_TRUE(model->Release());
    EXPECT_EQ(type->m_ppMeshTypes[0]->m_iInsts, 0) << "the model Inst's mesh Insts go with it";
    // Counted after the model Inst is gone, because its mesh Insts have materials of their own.
    // The drop of 2 is then exactly the materials of the two mesh Types.
    const int materials = QvMaterial.m_iInstCount;
    EXPECT_TRUE(QvModel.ReleaseType(type));
    EXPECT_EQ(QvMaterial.m_iInstCount, materials - 2) << "the mesh Types' materials go with them";
}

TEST_F(QvMeshTest, AnInstCopiesItsTypesMaterialAndSetMeshTypeMovesItsCount) {
    // The red part is the second number of the colour text, so the diffuse red is 0.5 for A and
    // 0.25 for B.
    QvMeshType* a = LoadMesh("A", Body(Triangle(), c_szOneFace, MatrixText(1, 0, 0), MaterialText("", "NULL", "1 0.5 0.5 0.5")));
    QvMeshType* b = LoadMesh("B", Body(Triangle(), c_szOneFace, MatrixText(0, 0, 0), MaterialText("", "NULL", "1 0.25 0.25 0.25")));
    QvMeshInst* m = nullptr;
    ASSERT_TRUE(a->CreateInst(m, "Prop"));
    EXPECT_STREQ(m->m_pMaterial->m_szName, "QvMaterial Inst (for QvMesh Inst \"Prop\")");
    EXPECT_NE(m->m_pMaterial, a->m_pMaterial);
    EXPECT_EQ(m->m_pMaterial->m_Material.Diffuse.r, 0.5f);
    EXPECT_EQ(m->m_LocalMatrix.m[3][0], 1.0f);
    // With true the Inst changes its mesh but keeps its own material; with false it copies the new
    // Type's material. Either way the instance count moves from the old Type to the new one.
    m->SetMeshType(b, true);
    EXPECT_EQ(a->m_iInsts, 0);
    EXPECT_EQ(b->m_iInsts, 1);
    EXPECT_EQ(m->m_pMaterial->m_Material.Diffuse.r, 0.5f) << "kept";
    // Goes back to A first, so that the next call is a real change of Type, and the step from 0.5
    // to 0.25 shows the copy.
    m->SetMeshType(a, false);
    EXPECT_EQ(m->m_pType, a);
    m->SetMeshType(b, false);
    EXPECT_EQ(m->m_pMaterial->m_Material.Diffuse.r, 0.25f) << "copied from the new Type";
}

TEST_F(QvMeshTest, TheLeakReportNamesTheLiveMeshesThenTheModels) {
    QvModelInst* model = TwoMeshModel("Goal");
    QvMeshInst* left = model->m_pMeshInsts[0];
    QvConfig.DebugAssert = true;
    m_Messages.clear();
    QvDebug.ReportLeaks();
    char lines[4][600];
    // The expected lines contain the addresses of the live objects, so they are built while the
    // model still exists.
    std::snprintf(lines[0], sizeof lines[0], "QvMesh Inst \"Left (for QvModel Inst \"Goal\")\" (with address 0x%08llX)",
                  QvAddressOf(left));
    std::snprintf(lines[1], sizeof lines[1], "QvMesh Type = \"Left\" Insts = 1 Refs = 1 (with address 0x%08llX)",
                  QvAddressOf(left->m_pType));
    std::snprintf(lines[2], sizeof lines[2], "QvModel Inst \"Goal\" (with address 0x%08llX)", QvAddressOf(model));
    std::snprintf(lines[3], sizeof lines[3], "QvModel Type = \"Goal\" Insts = 1 Refs = 1 (with address 0x%08llX)",
                  QvAddressOf(model->m_pType));
    // The position is not reset between lines, so each one is searched for from where the last was
    // found. Other messages may stand between them, but a wrong order fails, and after one missing
    // line the rest fail too.
    size_t at = 0;
    for (const char* line : lines) {
        while (at < m_Messages.size() && m_Messages[at] != line) ++at;
        EXPECT_LT(at, m_Messages.size()) << line << " in order in\n" << AllMessages();
    }
}

// ------------------------------------------------------------------ drawing

TEST_F(QvMeshTest, TheModelWalkersDrawEveryMeshAtItsPlaceThroughTheFixedFunctionStates) {
    QvModelInst* model = TwoMeshModel("Goal");
    model->m_Matrix.m[3][0] = 5.0f;
    // The mesh Insts take up the changed model matrix here; the second one ends at 5 + 10 = 15 in
    // x.
    QvModel.UpdateSceneInstMatrices();
    EXPECT_EQ(Translation(model->m_pMeshInsts[1]->m_WorldMatrix), (QvVec3{15, 0, 100}));
    Null()->ClearDraws();
    QvScene.Walk(QvSceneWalk_Solids);
    const auto& draws = Null()->Draws();
    ASSERT_EQ(draws.size(), 2u) << AllMessages();
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(draws[i].Call.eKind, DrawCall::Kind::IndexedPrimitive);
        EXPECT_EQ(draws[i].Call.uPrimitiveCount, 1u);
        EXPECT_EQ(draws[i].Call.uNumVertices, 3u);
        EXPECT_EQ(draws[i].uFVF, c_uQvFVF_PosNormColTex3_TangBinorm);
        EXPECT_EQ(draws[i].pEffect, nullptr);
        EXPECT_EQ(draws[i].World.m[3][0], i ? 15.0f : 5.0f);
    }
    EXPECT_FALSE(QvGraph9.GetLighting()) << "the fixed-function states are reset after the draw";

    model->m_bShown = false;
    Null()->ClearDraws();
    QvScene.Walk(QvSceneWalk_Solids);
    EXPECT_TRUE(Null()->Draws().empty());
    EXPECT_EQ(model->m_pMeshInsts[0]->m_aRenderFlags[QvRenderFlag_Visible], 0) << "a hidden model's meshes are culled";
    EXPECT_EQ(model->m_pMeshInsts[1]->m_aRenderFlags[QvRenderFlag_Visible], 0);

    model->m_bShown = true;
    // The camera is at the origin and looks along +z, so this takes both meshes out of view while
    // the model stays shown.
    model->m_Matrix.m[3][2] = -100.0f; // behind the camera
    QvModel.UpdateSceneInstMatrices();
    Null()->ClearDraws();
    QvScene.Walk(QvSceneWalk_Solids);
    EXPECT_TRUE(Null()->Draws().empty());
}

TEST_F(QvMeshTest, UnderTheProgrammablePipelineAMaterialWithoutAnEffectDrawsNothing) {
    QvConfig.ProgrammablePipeline = true;
    QvModelInst* model = TwoMeshModel("Goal");
    Null()->ClearDraws();
    QvScene.Walk(QvSceneWalk_Solids);
    EXPECT_TRUE(Null()->Draws().empty());
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
    // The meshes passed the culling, so it is the missing effect that stops the draw, and it does
    // so without a message.
    EXPECT_EQ(model->m_pMeshInsts[0]->m_aRenderFlags[QvRenderFlag_Visible], 1);
}

// The model Inst serves only to reach its Type. Render combines the given matrix with each mesh's
// local one, so the second mesh gets x 10 from its own matrix and y 2 from the argument.
TEST_F(QvMeshTest, AModelTypeDrawsWithoutAnInstAtEachMeshsPlace) {
    QvModelInst* model = TwoMeshModel("Goal");
    QvMat4 at;
    QvMat4Identity(at);
    at.m[3][1] = 2.0f;
    Null()->ClearDraws();
    model->m_pType->Render(at);
    ASSERT_EQ(Null()->Draws().size(), 2u);
    EXPECT_EQ(Null()->Draws()[1].World.m[3][0], 10.0f);
    EXPECT_EQ(Null()->Draws()[1].World.m[3][1], 2.0f);
}

// Each pass under the programmable pipeline: its walk, the flag it needs and its technique.
struct PassCase {
    const char* szName;
    QvSceneWalk eWalk;
    int iFlag; // -1: the visible flag only
    // An index into c_aTechniques, or -1 where the pass draws without an effect.
    int iTechnique;
    // Whether the pass moves its meshes by QvScene.m_ShadowMatrix, which the test sees as 1000
    // added to z.
    bool bShadowMatrix;
};

class QvMeshPassTest : public QvMeshTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(QvMeshPassTest, APassDrawsTheFlaggedMeshesWithItsTechnique) {
    const PassCase& c = GetParam();
    QvConfig.ProgrammablePipeline = true;
    EffectTexts::Write("Passes", PassEffect());
    QvModelInst* model = TwoMeshModel("Goal", MaterialText("", "Passes"));
    QvMeshType* single = LoadMesh("Single", Body(Triangle(), c_szOneFace, MatrixText(0, 0, 0), MaterialText("", "Passes")));
    QvMeshInst* mesh = nullptr;
    ASSERT_TRUE(single->CreateInst(mesh, "Single"));
    mesh->m_WorldMatrix.m[3][2] = 50.0f;
    ASSERT_TRUE(m_pScene->AddMeshInst(mesh));
    // Set for every pass, so that the ones that must not use the shadow matrix are checked too.
    QvScene.m_ShadowMatrix.m[3][2] = 1000.0f;

    if (c.iFlag >= 0) {
        // The meshes stay visible, so an empty result here means that the pass asks for its own
        // flag as well.
        for (QvMeshInst* m : {model->m_pMeshInsts[0], model->m_pMeshInsts[1], mesh}) m->m_aRenderFlags[c.iFlag] = 0;
        Null()->ClearDraws();
        QvScene.Walk(c.eWalk);
        EXPECT_TRUE(Null()->Draws().empty()) << "without flag " << c.iFlag;
    }

    // Of the three meshes, the model's second one and the single one should be drawn. The model's
    // first is left out in either case, as the next line arranges.
    if (c.iFlag >= 0) model->m_pMeshInsts[1]->m_aRenderFlags[c.iFlag] = mesh->m_aRenderFlags[c.iFlag] = 1;
    // For a pass with its own flag the first mesh stays visible and lacks only that flag. For the
    // black pass, which has none, its visible flag is cleared instead.
    model->m_pMeshInsts[0]->m_aRenderFlags[QvRenderFlag_Visible] = c.iFlag >= 0;
    Null()->ClearDraws();
    QvScene.Walk(c.eWalk);
    const auto& draws = Null()->Draws();
    ASSERT_EQ(draws.size(), 2u) << AllMessages();
    // The walks take meshes before models, except the planar shadows.
    const bool modelFirst = c.eWalk == QvSceneWalk_StencilShadow;
    // The single mesh is at z 50 and the model at 100, so z tells which was drawn first. The
    // planar shadows give 1100 and then 1050.
    const float z[2] = {modelFirst ? 100.0f : 50.0f, modelFirst ? 50.0f : 100.0f};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(draws[i].World.m[3][2], z[i] + (c.bShadowMatrix ? 1000.0f : 0.0f)) << i;
        if (c.iTechnique < 0) {
            EXPECT_EQ(draws[i].pEffect, nullptr) << "a plain draw";
        } else {
            EXPECT_NE(draws[i].pEffect, nullptr);
            EXPECT_EQ(draws[i].iTechnique, c.iTechnique) << c_aTechniques[c.iTechnique];
        }
    }
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

// The shadow map and unlit passes share one flag and differ only in technique. The planar shadow
// expects a plain draw even though the material has an effect.
INSTANTIATE_TEST_SUITE_P(
    Passes, QvMeshPassTest,
    ::testing::Values(PassCase{"Reflection", QvSceneWalk_ReflectionSolids, QvRenderFlag_Reflection, 1, false},
                      PassCase{"Refraction", QvSceneWalk_RefractionSolids, QvRenderFlag_Refraction, 2, false},
                      PassCase{"ShadowMap", QvSceneWalk_ShadowSolids, QvRenderFlag_ShadowMapUnlit, 3, false},
                      PassCase{"Unlit", QvSceneWalk_UnlitSolids, QvRenderFlag_ShadowMapUnlit, 4, false},
                      PassCase{"Black", QvSceneWalk_BlackSolids, -1, 5, false},
                      PassCase{"StencilShadow", QvSceneWalk_StencilShadow, QvRenderFlag_Shadow, -1, true}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(QvMeshTest, UnderTheFixedFunctionPipelineTheEffectOnlyPassesDrawNothing) {
    QvModelInst* model = TwoMeshModel("Goal");
    model->m_pMeshInsts[0]->m_aRenderFlags[QvRenderFlag_ShadowMapUnlit] = 1;
    model->m_pMeshInsts[0]->m_aRenderFlags[QvRenderFlag_Reflection] = 1;
    Null()->ClearDraws();
    // The first mesh is visible and has the shadow map flag, so it is the pipeline and not a
    // missing flag that keeps these three walks empty.
    for (QvSceneWalk w : {QvSceneWalk_ShadowSolids, QvSceneWalk_UnlitSolids, QvSceneWalk_BlackSolids})
        QvScene.Walk(w);
    EXPECT_TRUE(Null()->Draws().empty());
    // Only the first mesh has the reflection flag, hence one draw and not two.
    QvScene.Walk(QvSceneWalk_ReflectionSolids);
    EXPECT_EQ(Null()->Draws().size(), 1u) << "the reflection pass draws as the normal one";
}

// ------------------------------------------------------------ level of detail

struct LevelCase {
    float fDistance;
    // The index of the level expected at that distance.
    int iLevel;
};

class QvMeshLevelTest : public QvMeshTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(QvMeshLevelTest, TheFirstLevelWhoseDistanceIsNotBelowTheCameraDistanceIsDrawn) {
    QvMeshType* levels[3];
    const char* names[3] = {"Near", "Middle", "Far"};
    for (int i = 0; i < 3; ++i) levels[i] = LoadMesh(names[i], Body(Triangle(), c_szOneFace));
    QvMeshInst* m = nullptr;
    // Starts on the middle level, so the near and far cases have to change the Type and the middle
    // one has to leave it alone.
    ASSERT_TRUE(levels[1]->CreateInst(m, "Prop"));
    m->m_iNumLevels = 3;
    m->m_afLevelDistances[0] = 100.0f;
    m->m_afLevelDistances[1] = 200.0f;
    m->m_afLevelDistances[2] = 300.0f;
    for (int i = 0; i < 3; ++i) m->m_apLevelTypes[i] = levels[i];
    // A value set on the Inst alone, so that a level change that copied the Type's material would
    // overwrite it.
    m->m_pMaterial->m_Material.Power = 7.0f;
    // Along a diagonal, so that the distance is the length and not one coordinate.
    const float d = GetParam().fDistance;
    // The factors 0.6 and 0.8 make a vector of length d. At 150 the coordinates are 90 and 120:
    // going by x alone would pick level 0, while the true distance picks level 1.
    m->m_WorldMatrix.m[3][0] = d * 0.6f;
    m->m_WorldMatrix.m[3][1] = d * 0.8f;
    ASSERT_TRUE(m_pScene->AddMeshInst(m));
    QvMesh.SelectSceneInstLODs();
    EXPECT_EQ(m->m_pType, levels[GetParam().iLevel]);
    EXPECT_EQ(levels[GetParam().iLevel]->m_iInsts, 1);
    EXPECT_EQ(m->m_pMaterial->m_Material.Power, 7.0f) << "the Inst keeps its material";

    // Without a Type for the level the mesh stays as it is.
    m->SetMeshType(levels[1], true);
    // The chosen level now has no Type to switch to, which must leave the Inst on the one it has
    // instead of setting it to null.
    m->m_apLevelTypes[GetParam().iLevel] = nullptr;
    m->UpdateLevelOfDetail();
    EXPECT_EQ(m->m_pType, levels[1]);

    // An invisible mesh keeps its level.
    m->m_apLevelTypes[GetParam().iLevel] = levels[GetParam().iLevel];
    // The level's Type is back in place, so the cleared flag is now the only thing that prevents
    // the change.
    m->m_aRenderFlags[QvRenderFlag_Visible] = 0;
    m->UpdateLevelOfDetail();
    EXPECT_EQ(m->m_pType, levels[1]);
}

// A distance of exactly 100 still belongs to level 0, as the limit is inclusive. 150 is past 100
// but within 200 and gives level 1, and 250 gives level 2.
INSTANTIATE_TEST_SUITE_P(Distances, QvMeshLevelTest,
                         ::testing::Values(LevelCase{50.0f, 0}, LevelCase{100.0f, 0}, LevelCase{150.0f, 1},
                                           LevelCase{250.0f, 2}));

TEST_F(QvMeshTest, AModelInstReleasedAfterALevelChangeGivesItsMeshTypesTheirCountsBack) {
    QvModelInst* model = TwoMeshModel("Goal");
    QvMeshType* far = LoadMesh("Far", Body(Triangle(), c_szOneFace));
    QvMeshInst* m = model->m_pMeshInsts[0];
    m->m_iNumLevels = 2;
    m->m_afLevelDistances[0] = 10.0f;
    m->m_apLevelTypes[1] = far;
    // The mesh is 100 from the camera, past the 10 of level 0, so it moves on to level 1 and its
    // count moves to that Type.
    QvModel.SelectSceneInstLODs();
    ASSERT_EQ(m->m_pType, far);
    QvModelType* type = model->m_pType;
    EXPECT_EQ(type->m_ppMeshTypes[0]->m_iInsts, 0);
    EXPECT_TRUE(m_pScene->RemoveModelInst(model));
    // The mesh Inst has to give its count back to the Type it holds now. Taking it from the
    // model's original mesh Type would bring that one to -1 and leave the far one at 1.
    EXPECT_TRUE(model->Release());
    EXPECT_EQ(far->m_iInsts, 0);
    EXPECT_EQ(type->m_ppMeshTypes[0]->m_iInsts, 0);
    EXPECT_EQ(type->m_iInsts, 0);
    EXPECT_EQ(QvMesh.m_iInstCount, 0);
}

TEST_F(QvMeshTest, SetModelTypeRebuildsTheMeshInsts) {
    QvModelInst* model = TwoMeshModel("Goal");
    WriteModel("Flag", "2\nNULL\nPole\n" + Body(Triangle(), c_szOneFace));
    QvModelType* flag = nullptr;
    ASSERT_TRUE(QvModel.LoadType(flag, "Flag"));
    QvModelType* goal = model->m_pType;
    // The old mesh Insts are released and new ones made from the new Type's slots, so pointers
    // taken from m_pMeshInsts before this call are no longer valid.
    ASSERT_TRUE(model->SetModelType(flag));
    EXPECT_EQ(goal->m_iInsts, 0);
    EXPECT_EQ(flag->m_iInsts, 1);
    EXPECT_EQ(goal->m_ppMeshTypes[0]->m_iInsts, 0);
    EXPECT_EQ(model->m_pMeshInsts[0], nullptr);
    EXPECT_EQ(model->m_pMeshInsts[1]->m_pType, flag->m_ppMeshTypes[1]);
    EXPECT_EQ(QvMesh.m_iInstCount, 1);
    Null()->ClearDraws();
    // The new mesh Insts get their world matrices from the model's matrix here, so this has to
    // come before the walk.
    QvModel.UpdateSceneInstMatrices();
    QvScene.Walk(QvSceneWalk_Solids);
    EXPECT_EQ(Null()->Draws().size(), 1u) << "the empty slot is skipped";
}

} // namespace
