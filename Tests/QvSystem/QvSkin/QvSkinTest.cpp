// Skins and skinned meshes on the null device: the four files in both forms,
// what a load puts into bone space and the buffers, refused files, empty
// slots, skinning, culling, levels of detail, slot swaps and every pass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvEffect/EffectTexts.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvScene/SceneKinds.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSkin/QvSkin.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

namespace {

// The order matters: PassEffect writes the techniques in this order, and PassCase::iTechnique is
// an index into this array that is compared with the index the draw reports. Index 3, for example,
// is EffectShadowTechnique.
const char* const c_aTechniques[] = {"EffectTechnique",       "EffectReflectionTechnique", "EffectRefractionTechnique",
                                     "EffectShadowTechnique", "EffectUnlitTechnique",      "EffectBlackTechnique",
                                     "EffectProjectionTechnique"};

// Builds an effect whose seven techniques share one vertex and one fragment shader, so a draw can
// be told apart only by its technique index.
std::string PassEffect() {
    std::string text = "ZentroEffect 1\nparameter mat4 g_mObjectWorld\nvertexshader V\nin vec3 iPosition;\n"
                       "void main() { gl_Position = g_mObjectWorld * vec4(iPosition, 1.0); }\nend\n"
                       "fragmentshader F\nout vec4 oColor;\nvoid main() { oColor = vec4(1.0); }\nend\n";
    for (const char* t : c_aTechniques)
        text += std::string("technique ") + t + "\npass P\nvertexshader V\nfragmentshader F\nend\nend\n";
    return text;
}

// The material block opens a mesh body and also follows the level distances in an Inst file. The
// effect name comes last, and NULL stands for no effect.
std::string MaterialText(const std::string& effect = "NULL") {
    return "True\nFalse False\nFalse False 0\n\n1 0 0 0\n1 1 1 1\n1 1 1 1\n1 0 0 0 0\n\n0\n\n0\n\n" + effect + "\n";
}

// Three vertices, the third moved a quarter by bone 0 and three quarters by
// bone 1; the last influence of each vertex gives its colour and texture pairs.
const char* const c_szTriRaw = "3 4 1\n"
                               "0 0 1      0 0 0     0 0 1  0xFF102030  0 0\n"
                               "1 1 1      10 0 10   0 0 1  0xFF405060  1 0\n"
                               "2 0 0.25   0 10 10   0 0 1  0xFF000000  0.5 0.5\n"
                               "2 1 0.75   0 10 10   0 0 1  0xFF708090  0 1\n";
// A face count, then three vertex indices a face.
const char* const c_szOneFace = "1\n0 1 2\n";
// The positions that c_szTriRaw should blend to. Both influences of vertex 2 give the same point
// and their weights add up to 1, so its bind position is that point, (0, 10, 10).
const QvVec3 c_aTriPos[3] = {{0, 0, 0}, {10, 0, 10}, {0, 10, 10}};

// Joins the three parts in the order the mesh reader takes them. The raw part starts with the
// counts of vertices, raw influences and texture sets. Each influence is then a vertex, a bone, a
// weight, a model-space position, a normal, a colour and one coordinate pair for each set.
std::string Body(const std::string& raw = c_szTriRaw, const std::string& faces = c_szOneFace,
                 const std::string& material = MaterialText()) {
    return material + raw + faces;
}

void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    TestSupport::WriteFileBytes(path, text);
}

// The 52-byte vertex v of a buffer.
struct Vertex {
    // Position and normal take 24 bytes, the colour 4 and three texture pairs 24, which makes 52.
    // The three pairs are there even when the mesh has fewer sets. Padding would make the copy in
    // VertexOf read the wrong fields, hence the assertion below.
    QvVec3 pos, normal;
    uint32_t colour;
    QvVec2 tex[3];
};
static_assert(sizeof(Vertex) == 52);
// Copies the bytes out instead of casting, because the null device keeps the buffer as a plain
// byte vector. The index is not checked, so v must be below the buffer's vertex count.
Vertex VertexOf(const QvVertBufInst* buf, int v) {
    Vertex out{};
    std::memcpy(&out, buf->m_pVertBuf->m_Data.data() + 52 * v, 52);
    return out;
}

// Compares with a tolerance, since positions that pass through bone 1's quarter turn and back pick
// up rounding errors.
void ExpectNear(const QvVec3& got, const QvVec3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// The fixture gives a test a current scene and camera, a two-bone skeleton named Body and an open
// scene on the device. The systems are globals that outlive a test, so whatever a test loads,
// places or switches on has to be undone in TearDown.
class QvSkinTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(Init());
        ResetSceneKinds();
        ASSERT_TRUE(QvScene.CreateType(m_pScene, "Scene"));
        // Far beyond the 100 units at which the tests place their skins, so the view distance does
        // not cull them.
        m_pScene->m_fViewDistance = 10000.0f;
        QvScene.SetCurrentType(m_pScene);
        ASSERT_NE(m_pCamera = MakeCurrentFreeCamera(), nullptr); // at the origin looking along +z
        // Bone 1 stands 10 above the root, turned a quarter about z.
        ASSERT_TRUE(QvSkel.CreateType(m_pSkel, "Body", 2));
        // The bones are filled in first, then the bind matrices are computed from them, and then
        // the inverses, which must undo those matrices. The skeleton has no file, so m_bLoaded is
        // set by hand; skin files refer to it by its name, Body.
        m_pSkel->m_pBones[1].m_iParent = 0;
        m_pSkel->m_pBones[1].m_vPos = {0, 0, 10};
        QvQuatRotationAxis(m_pSkel->m_pBones[1].m_qRot, {0, 0, 1}, 1.5707963f);
        m_pSkel->CalcBindMatrices();
        m_pSkel->CalcInverseBindMatrices();
        m_pSkel->m_bLoaded = true;
        QvGraph9.BeginScene();
        // Many tests end by expecting no messages at all, so those from the setup are dropped
        // here.
        m_Messages.clear();
    }
    // Goes from users to used: Insts before Types, skins before the meshes they hold, and
    // skeletons after both, because skins and meshes keep references to them. The face flag and
    // the two binary flags are put back because some tests change them and they would carry over
    // into the next test.
    void TearDown() override {
        QvGraph9.EndScene();
        QvSkin.ReleaseAllInsts();
        QvSkinMesh.ReleaseAllInsts();
        QvSkin.ReleaseAllTypes();
        QvSkinMesh.ReleaseAllTypes();
        QvSkinMesh.m_bFreeFaces = true;
        QvSkel.ReleaseAllInsts();
        QvSkel.ReleaseAllTypes();
        QvMaterial.ReleaseAllInsts();
        QvEffect.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        ResetSceneKinds();
        QvVertBuf.ReleaseAllInsts();
        QvIndBuf.ReleaseAllInsts();
        QvConfig.ReadBinaryAssetData = QvConfig.WriteBinaryAssetData = false;
        GraphicsFixture::TearDown();
    }

    // Writes the body as a .skm file and loads it against the fixture's skeleton. The reference it
    // returns is counted, so a mesh later put into a skin slot shows 2 references.
    QvSkinMeshType* LoadMesh(const char* name, const std::string& text) {
        Write(std::string("Assets/SkinMesh/") + name + ".skm", text);
        QvSkinMeshType* t = nullptr;
        EXPECT_TRUE(QvSkinMesh.LoadType(t, name, m_pSkel)) << AllMessages();
        return t;
    }
    // A skin of the Body skeleton: slot 0 the triangle, slot 1 empty, slot 2
    // a second triangle twice as far out.
    QvSkinType* LoadSkin(const char* name, const std::string& material = MaterialText()) {
        // Three influences, each with the full weight on bone 0, at (0, 0, 0), (20, 0, 20) and (0,
        // 20, 20). The farthest lies sqrt(800) from the origin against sqrt(200) for the first
        // triangle, so the skin's bounds show which mesh they came from.
        const std::string far = "3 3 1\n0 0 1 0 0 0 0 0 1 0xFF000000 0 0\n1 0 1 20 0 20 0 0 1 0xFF000000 1 0\n"
                                "2 0 1 0 20 20 0 0 1 0xFF000000 0 1\n";
        // A skin file is the skeleton's name, the slot count and then a name and a mesh body for
        // each slot. The name null marks an empty slot and has no body after it.
        Write(std::string("Assets/Skin/") + name + ".skn",
              "Body\n\n3\n\nTri\n\n" + Body(c_szTriRaw, c_szOneFace, material) + "\nnull\n\n\nFar\n\n" +
                  Body(far, c_szOneFace, material));
        QvSkinType* t = nullptr;
        EXPECT_TRUE(QvSkin.LoadType(t, name)) << AllMessages();
        return t;
    }
    // Makes an Inst ready to draw. Nothing animates the skeleton here, so the bind pose is set by
    // hand, and the world translation moves the skin along z. The camera looks along +z from the
    // origin, so the default of 100 is in view and a negative z is behind it. Returns null if the
    // Inst could not be made.
    QvSkinInst* PlaceSkin(QvSkinType* type, const char* name, float z = 100.0f) {
        QvSkinInst* inst = nullptr;
        EXPECT_TRUE(type->CreateInst(inst, name)) << AllMessages();
        if (!inst) return nullptr;
        Rest(inst->m_pSkelInst);
        inst->m_pSkelInst->m_WorldMatrix.m[3][2] = z;
        EXPECT_TRUE(m_pScene->AddSkinInst(inst));
        return inst;
    }
    // Bone matrices of the bind pose.
    void Rest(QvSkelInst* s) const {
        // With the bind matrices as bone matrices, skinning gives back the bind pose. The whole
        // matrix is overwritten, so a call also clears any offset an earlier case added.
        for (int b = 0; b < m_pSkel->m_iNumBones; ++b) s->m_pBones[b].m_BoneMatrix = m_pSkel->m_pBones[b].m_BindMatrix;
    }

    QvSceneType* m_pScene = nullptr;
    QvCameraInst* m_pCamera = nullptr;
    QvSkelType* m_pSkel = nullptr;
};

// ------------------------------------------------------------------ loading

TEST_F(QvSkinTest, ALoadKeepsTheInfluencesInBoneSpaceAndFillsTheBindPose) {
    QvSkinMeshType* t = LoadMesh("Tri", Body());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_iNumVerts, 3);
    EXPECT_EQ(t->m_iNumRawVerts, 4);
    EXPECT_EQ(t->m_iNumFaces, 1);
    EXPECT_EQ(t->m_pFaces, nullptr) << "the faces are freed once the index buffer holds them";
    EXPECT_EQ(t->m_pSkelType, m_pSkel);
    // One reference is the fixture's own and the other is the mesh's.
    EXPECT_EQ(m_pSkel->m_iRefs, 2);

    // The influence of bone 1 is stored relative to bone 1.
    QvVec3 back;
    QvVec3TransformPoint(back, t->m_pRawVerts[1].m_vPos, m_pSkel->m_pBones[1].m_BindMatrix);
    ExpectNear(back, c_aTriPos[1], "bone space undone");
    // Vertex 1 at (10, 0, 10) lies (10, 0, 0) from bone 1, which stands at (0, 0, 10). The inverse
    // bind turn takes that offset to (0, 10, 0); a turn the other way would give (0, -10, 0).
    ExpectNear(t->m_pRawVerts[1].m_vPos, {0, 10, 0}, "a quarter turn about bone 1");
    ExpectNear(t->m_pRawVerts[0].m_vPos, c_aTriPos[0], "the root's space is model space");

    ASSERT_TRUE(t->HasBuffers());
    // The buffers hold one entry for each of the 3 vertices, not for each of the 4 influences. A
    // tangent entry is two vectors of 12 bytes, the tangent and the binormal.
    ASSERT_EQ(t->m_pVertBuf->m_pVertBuf->m_Data.size(), 3u * 52);
    ASSERT_EQ(t->m_pTangBuf->m_pVertBuf->m_Data.size(), 3u * 24);
    for (int v = 0; v < 3; ++v) {
        const Vertex x = VertexOf(t->m_pVertBuf, v);
        ExpectNear(x.pos, c_aTriPos[v], "bind pose of " + std::to_string(v));
        ExpectNear(x.normal, {0, 0, 1}, "normal of " + std::to_string(v));
        // From vertex 0 to vertex 1 u grows by 1 along (10, 0, 10), and to vertex 2 v grows by 1
        // along (0, 10, 10). Taking out the part along the normal (0, 0, 1) and scaling to length
        // 1 leaves (1, 0, 0) and (0, 1, 0).
        float frame[6];
        std::memcpy(frame, t->m_pTangBuf->m_pVertBuf->m_Data.data() + 24 * v, 24);
        ExpectNear({frame[0], frame[1], frame[2]}, {1, 0, 0}, "tangent along u, made orthogonal to the normal");
        ExpectNear({frame[3], frame[4], frame[5]}, {0, 1, 0}, "binormal along v");
    }
    const Vertex last = VertexOf(t->m_pVertBuf, 2);
    EXPECT_EQ(last.colour, 0xFF708090u) << "the vertex keeps its last influence's colour";
    EXPECT_EQ(last.tex[0].x, 0.0f);
    EXPECT_EQ(last.tex[0].y, 1.0f);
    // Vertices 1 and 2 are the farthest from the origin, at sqrt(10 * 10 + 10 * 10).
    EXPECT_FLOAT_EQ(t->m_fRadius, std::sqrt(200.0f));
    EXPECT_EQ(t->m_vBoxMin.x, 0.0f);
    EXPECT_NEAR(t->m_vBoxMax.y, 10.0f, 1e-4f);
    uint16_t idx[3];
    // Three indices of 16 bits make the 6 bytes.
    std::memcpy(idx, t->m_pIndBuf->m_pIndBuf->m_Data.data(), 6);
    EXPECT_EQ(idx[0], 0);
    EXPECT_EQ(idx[2], 2);
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

TEST_F(QvSkinTest, FacesWithoutTextureAreaAddNoTangentFrame) {
    // No texture set at all, and a second face whose coordinates all coincide.
    for (const char* raw : {"3 3 0\n0 0 1 0 0 0 0 0 1 0xFF000000\n1 0 1 4 0 0 0 0 1 0xFF000000\n"
                            "2 0 1 0 3 0 0 0 1 0xFF000000\n",
                            "3 3 1\n0 0 1 0 0 0 0 0 1 0xFF000000 0.5 0.5\n1 0 1 4 0 0 0 0 1 0xFF000000 0.5 0.5\n"
                            "2 0 1 0 3 0 0 0 1 0xFF000000 0.5 0.5\n"}) {
        QvSkinMeshType* t = nullptr;
        // Both rounds use the name Flat, so the Type is released at the end of a round; otherwise
        // the second load would share the first one's Type and not read the new file. The second
        // face is the first with its winding reversed.
        Write("Assets/SkinMesh/Flat.skm", Body(raw, "2\n0 1 2\n2 1 0\n"));
        ASSERT_TRUE(QvSkinMesh.LoadType(t, "Flat", m_pSkel)) << AllMessages();
        const std::vector<uint8_t>& frames = t->m_pTangBuf->m_pVertBuf->m_Data;
        ASSERT_EQ(frames.size(), 3u * 24);
        float f[18];
        std::memcpy(f, frames.data(), sizeof f);
        // An exact comparison with zero also catches a division by the zero texture area, because
        // a NaN equals nothing.
        for (float x : f) EXPECT_EQ(x, 0.0f) << raw;
        ASSERT_TRUE(t->Release());
    }
}

TEST_F(QvSkinTest, TheBindPoseIsRecomputedFromTheRawInfluences) {
    QvSkinType* skin = LoadSkin("Player");
    QvSkinMeshType* tri = skin->m_ppMeshTypes[0];
    std::vector<uint8_t>& data = tri->m_pVertBuf->m_pVertBuf->m_Data;
    const std::vector<uint8_t> loaded = data;
    // The buffer is filled with a byte pattern first, so a vertex the recalculation left out could
    // not pass with the values of the load. The faces are already freed at this point, so the work
    // has to come from the raw influences alone.
    std::fill(data.begin(), data.end(), uint8_t{0xEE});
    skin->CalcBindPoses();
    for (int v = 0; v < 3; ++v) {
        const Vertex x = VertexOf(tri->m_pVertBuf, v);
        ExpectNear(x.pos, c_aTriPos[v], "vertex " + std::to_string(v));
        ExpectNear(x.normal, {0, 0, 1}, "normal " + std::to_string(v));
    }
    EXPECT_EQ(VertexOf(tri->m_pVertBuf, 2).colour, 0xFF708090u);
    // The first 28 bytes are the position, normal and colour of vertex 0.
    EXPECT_EQ(std::memcmp(data.data(), loaded.data(), 28), 0) << "the load's own bind pose, bit for bit";
}

TEST_F(QvSkinTest, AnInstFileWithMoreLevelsThanTheInstHoldsFailsTheLoad) {
    QvSkinType* skin = LoadSkin("Player");
    // A mesh Inst file holds the level count, that many distances and a material. Seven is more
    // than an Inst has room for, so the count must be refused before the distances are stored.
    Write("Assets/SkinMesh/Tri.skmi", "7\n1\n2\n3\n4\n5\n6\n7\n\n" + MaterialText());
    QvSkinMeshInst* single = nullptr;
    EXPECT_FALSE(QvSkinMesh.LoadInst(skin->m_ppMeshTypes[0], single, "Tri"));
    EXPECT_TRUE(HasMessage("[QvSkinMesh] (Inst Load) Inst \"Tri\" load failed!")) << AllMessages();
    ASSERT_NE(single, nullptr);
    // The Inst exists after the failed load but keeps no levels, so the refused count cannot be
    // used later as a loop bound.
    EXPECT_EQ(single->m_iNumLevels, 0);
    // The file has one block for each filled slot and then the shown flag. Slot 0's block is good,
    // and the -1 in the block of slot 2 makes the whole skin Inst fail.
    Write("Assets/Skin/Striker.skni", "0\n\n" + MaterialText() + "-1\n\n" + MaterialText() + "True\n");
    QvSkinInst* inst = nullptr;
    EXPECT_FALSE(skin->LoadInst(inst, "Striker"));
    EXPECT_TRUE(HasMessage("[QvSkin] (Inst Load) Inst \"Striker\" load failed!")) << AllMessages();
    QvSkinInst* missing = nullptr;
    m_Messages.clear();
    EXPECT_FALSE(skin->LoadInst(missing, "Nobody"));
    EXPECT_TRUE(HasMessage("[QvSkin] (Inst Load) Inst \"Nobody\" load failed!")) << AllMessages();
}

TEST_F(QvSkinTest, BadCountsAndIndicesFailTheLoad) {
    struct Case {
        const char* szWhat;
        std::string strBody;
    };
    // Valid indices run from 0 to the count less one, so with one vertex the index 1 is already
    // refused, as is bone 2 of a two-bone skeleton. An index of 16 bits reaches 65536 vertices,
    // which makes 65537 the first bad count. The two oversized counts claim far more lines than
    // the file has, so a load has to notice the missing data and fail.
    const Case cases[] = {
        {"a raw vertex index at the vertex count", Body("1 1 0\n1 0 1 0 0 0 0 0 1 0xFF000000\n", "0\n")},
        {"a negative raw vertex index", Body("1 1 0\n-1 0 1 0 0 0 0 0 1 0xFF000000\n", "0\n")},
        {"a bone index at the skeleton's bone count", Body("1 1 0\n0 2 1 0 0 0 0 0 1 0xFF000000\n", "0\n")},
        {"a negative bone index", Body("1 1 0\n0 -1 1 0 0 0 0 0 1 0xFF000000\n", "0\n")},
        {"a face index at the vertex count", Body(c_szTriRaw, "1\n0 1 3\n")},
        {"a negative face index", Body(c_szTriRaw, "1\n0 -1 2\n")},
        {"four texture sets", Body("1 1 4\n0 0 1 0 0 0 0 0 1 0xFF000000 0 0 0 0 0 0 0 0\n", "0\n")},
        {"a negative texture set count", Body("1 1 -1\n0 0 1 0 0 0 0 0 1 0xFF000000\n", "0\n")},
        {"more vertices than 16-bit indices reach", Body("65537 0 0\n", "0\n")},
        {"a negative raw count", Body("1 -1 0\n", "0\n")},
        {"more raw vertices than the file holds", Body("1 1000000 0\n0 0 1 0 0 0 0 0 1 0xFF000000\n", "0\n")},
        {"a negative face count", Body(c_szTriRaw, "-1\n")},
        {"more faces than the file holds", Body(c_szTriRaw, "99999999\n0 1 2\n")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        m_Messages.clear();
        // A failed Type is not released here and stays in the system until TearDown, so each case
        // gets a name of its own and is read from its own file.
        const std::string name = "Bad" + std::to_string(n++);
        Write("Assets/SkinMesh/" + name + ".skm", c.strBody);
        QvSkinMeshType* t = nullptr;
        EXPECT_FALSE(QvSkinMesh.LoadType(t, name.c_str(), m_pSkel));
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->m_bLoaded);
        EXPECT_FALSE(t->HasBuffers());
        EXPECT_TRUE(HasMessage("[QvSkinMesh] (Type Load) Type \"" + name + "\" load failed!")) << AllMessages();
    }
    // The same refusal inside a skin file fails the skin.
    Write("Assets/Skin/BadSkin.skn", "Body\n1\nTri\n" + Body("1 1 0\n0 5 1 0 0 0 0 0 1 0xFF000000\n", "0\n"));
    QvSkinType* skin = nullptr;
    EXPECT_FALSE(QvSkin.LoadType(skin, "BadSkin"));
    EXPECT_TRUE(HasMessage("[QvSkinMesh] (Type Load) Type \"Tri\" load failed!")) << AllMessages();
    QvSkinMeshType* missing = nullptr;
    EXPECT_FALSE(QvSkinMesh.LoadType(missing, "NotThere", m_pSkel));
    EXPECT_TRUE(HasMessage("[QvSkinMesh] (Type Load) Type \"NotThere\" load failed!"));
}

TEST_F(QvSkinTest, LoadingByNameSharesTheTypeAndRefusesAnotherSkeleton) {
    QvSkinType* a = LoadSkin("Player");
    QvSkinType* b = nullptr;
    // The lookup ignores case, so PLAYER finds the Type loaded as Player and adds a reference to
    // it.
    EXPECT_TRUE(QvSkin.LoadType(b, "PLAYER"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->m_iRefs, 2);

    QvSkinMeshType* shirt = LoadMesh("Shirt", Body());
    QvSkelType* other = nullptr;
    // The second skeleton has the same number of bones, which shows that the skeleton itself is
    // compared and not just its size.
    ASSERT_TRUE(QvSkel.CreateType(other, "Keeper", 2));
    QvSkinMeshType* again = nullptr;
    // The refusal still sets the pointer and counts the reference, so the caller has to release
    // the Type even after a false return.
    EXPECT_FALSE(QvSkinMesh.LoadType(again, "Shirt", other));
    EXPECT_EQ(again, shirt);
    EXPECT_EQ(shirt->m_iRefs, 2) << "the reference stays counted";
    EXPECT_TRUE(HasMessage("[QvSkinMesh] (LoadType) Type \"Shirt\" has differing request for skeleton type! "
                           "(Existing SkelType = \"Body\" Requested SkelType = \"Keeper\")"))
        << AllMessages();
}

// --------------------------------------------------------------- round trips

class QvSkinFileTest : public QvSkinTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QvSkinFileTest, EveryFileReadsBackWhatWasSaved) {
    const bool binary = GetParam();
    QvSkinMesh.m_bFreeFaces = false; // saving needs them
    QvSkinType* skin = LoadSkin("Player");
    // Two texture sets, two faces and normals that differ between influences, so a mixed-up column
    // or a dropped set shows. The numbers are fractions such as 0.25 and 0.125 that survive both
    // four decimals and a float, which allows exact comparisons below.
    QvSkinMeshType* tri = LoadMesh("Tri", Body("3 4 2\n"
                                               "0 0 1      0 0 0     0 0 1  0xFF102030  0 0  0.25 0.5\n"
                                               "1 1 1      10 0 10   0 1 0  0xFF405060  1 0  0.5 0.75\n"
                                               "2 0 0.25   0 10 10   0 0 1  0xFF000000  0.5 0.5  1 1\n"
                                               "2 1 0.75   0 10 10   1 0 0  0xFF708090  0 1  0 0.125\n",
                                               "2\n0 1 2\n2 1 0\n"));
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(tri, nullptr);
    // The flags change only now, because LoadSkin and LoadMesh write text and need it read as
    // text.
    QvConfig.ReadBinaryAssetData = QvConfig.WriteBinaryAssetData = binary;
    // With the hand-written files gone, the loads further down can only read what the two saves
    // produced.
    std::filesystem::remove_all("Assets/Skin");
    std::filesystem::remove_all("Assets/SkinMesh");
    std::filesystem::create_directories("Assets/Skin");
    std::filesystem::create_directories("Assets/SkinMesh");
    ASSERT_TRUE(tri->Save()) << AllMessages();
    ASSERT_TRUE(skin->Save()) << AllMessages();
    // Loading by name shares a Type that is already there. Under their new names the originals are
    // not found, so the loads below go to the files, while the originals remain for the
    // comparison.
    QvCopyName(tri->m_szName, "Old Tri");
    QvCopyName(skin->m_szName, "Old Player");

    // Compares the original a with the reloaded b. An ASSERT in here leaves the lambda only, and
    // the test goes on after it.
    auto expectSameMesh = [](const QvSkinMeshType* a, const QvSkinMeshType* b) {
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->m_bLoaded);
        EXPECT_EQ(a->m_iNumVerts, b->m_iNumVerts);
        EXPECT_EQ(a->m_iNumTexSets, b->m_iNumTexSets);
        ASSERT_EQ(a->m_iNumRawVerts, b->m_iNumRawVerts);
        for (int i = 0; i < a->m_iNumRawVerts; ++i) {
            const QvSkinMeshRawVertex &x = a->m_pRawVerts[i], &y = b->m_pRawVerts[i];
            EXPECT_EQ(x.m_iVertex, y.m_iVertex) << i;
            EXPECT_EQ(x.m_iBone, y.m_iBone) << i;
            EXPECT_EQ(x.m_fWeight, y.m_fWeight) << i;
            // Positions and normals are compared with a tolerance because the file holds them in
            // model space: the save takes them out of bone space and the load puts them back. The
            // weight, colour and texture values are not transformed and must match exactly.
            ExpectNear(y.m_vPos, x.m_vPos, "position " + std::to_string(i) + ", in bone space again");
            ExpectNear(y.m_vNormal, x.m_vNormal, "normal " + std::to_string(i));
            EXPECT_EQ(x.m_uColour, y.m_uColour) << i;
            // Goes over all three pairs although the files hold fewer sets, so pairs that were not
            // read must match too.
            for (int s = 0; s < 3; ++s) {
                EXPECT_EQ(x.m_aTex[s].x, y.m_aTex[s].x) << i << " pair " << s;
                EXPECT_EQ(x.m_aTex[s].y, y.m_aTex[s].y) << i << " pair " << s;
            }
        }
        ASSERT_EQ(a->m_iNumFaces, b->m_iNumFaces);
        // A face is three 16-bit indices, 6 bytes.
        EXPECT_EQ(0, std::memcmp(a->m_pFaces, b->m_pFaces, 6u * a->m_iNumFaces));
        EXPECT_EQ(a->m_pVertBuf->m_pVertBuf->m_Data.size(), b->m_pVertBuf->m_pVertBuf->m_Data.size());
    };

    QvSkinMeshType* tri2 = nullptr;
    ASSERT_TRUE(QvSkinMesh.LoadType(tri2, "Tri", m_pSkel)) << AllMessages();
    expectSameMesh(tri, tri2);
    QvSkinType* skin2 = nullptr;
    ASSERT_TRUE(QvSkin.LoadType(skin2, "Player")) << AllMessages();
    EXPECT_EQ(skin2->m_pSkelType, m_pSkel);
    ASSERT_EQ(skin2->m_iNumMeshes, 3);
    EXPECT_EQ(skin2->m_ppMeshTypes[1], nullptr) << "the empty slot stays empty";
    expectSameMesh(skin->m_ppMeshTypes[0], skin2->m_ppMeshTypes[0]);
    expectSameMesh(skin->m_ppMeshTypes[2], skin2->m_ppMeshTypes[2]);
    EXPECT_EQ(skin2->m_fRadius, skin->m_fRadius);

    // The Inst files: levels and material of each mesh Inst, then the shown flag.
    QvSkinInst* inst = nullptr;
    ASSERT_TRUE(skin2->CreateInst(inst, "Striker"));
    // Slot 0 and slot 2 get different changes, so settings read into the wrong mesh Inst would be
    // noticed. Slot 1 is empty and has no mesh Inst to save.
    QvSkinMeshInst* m0 = inst->m_ppMeshInsts[0];
    m0->m_iNumLevels = 2;
    m0->m_afLevelDistances[0] = 12.5f;
    m0->m_afLevelDistances[1] = 400.25f;
    m0->m_pMaterial->m_uAlphaRef = 77;
    inst->m_ppMeshInsts[2]->m_pMaterial->m_bTwoSided = true;
    inst->m_bShown = false;
    ASSERT_TRUE(inst->Save()) << AllMessages();
    ASSERT_TRUE(m0->Save()) << AllMessages();
    QvSkinInst* inst2 = nullptr;
    ASSERT_TRUE(skin2->LoadInst(inst2, "Striker")) << AllMessages();
    EXPECT_FALSE(inst2->m_bShown);
    EXPECT_EQ(inst2->m_ppMeshInsts[0]->m_iNumLevels, 2);
    EXPECT_EQ(inst2->m_ppMeshInsts[0]->m_afLevelDistances[1], 400.25f);
    EXPECT_EQ(inst2->m_ppMeshInsts[0]->m_pMaterial->m_uAlphaRef, 77);
    EXPECT_TRUE(inst2->m_ppMeshInsts[2]->m_pMaterial->m_bTwoSided);
    EXPECT_EQ(inst2->m_ppMeshInsts[0]->m_apLevelTypes[0], nullptr) << "no file sets the level Types";
    // The mesh Inst was also saved by itself, under the name it shares with the skin Inst, and
    // loads again without any skin.
    QvSkinMeshInst* single = nullptr;
    ASSERT_TRUE(QvSkinMesh.LoadInst(skin2->m_ppMeshTypes[0], single, "Striker")) << AllMessages();
    EXPECT_EQ(single->m_iNumLevels, 2);
    EXPECT_EQ(single->m_afLevelDistances[0], 12.5f);
    EXPECT_EQ(single->m_pMaterial->m_uAlphaRef, 77);
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

INSTANTIATE_TEST_SUITE_P(Forms, QvSkinFileTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Binary" : "Text"; });

TEST_F(QvSkinTest, TheTextWriterLaysOutTheMeshAsItsReaderTakesIt) {
    QvSkinMesh.m_bFreeFaces = false;
    QvSkinMeshType* t = LoadMesh("Tri", Body("2 1 1\n1 0 0.5 1.5 -2 3 0 0 1 0xFF102030 0.25 0.75\n", "1\n0 1 1\n"));
    // The input file is removed, so the bytes compared below can only come from the save.
    std::filesystem::remove("Assets/SkinMesh/Tri.skm");
    ASSERT_TRUE(t->Save());
    EXPECT_EQ(TestSupport::ReadFileBytes("Assets/SkinMesh/Tri.skm"),
              "True\r\nFalse False\r\nFalse False   0\r\n\r\n"
              "1.0000 0.0000 0.0000 0.0000\r\n1.0000 1.0000 1.0000 1.0000\r\n1.0000 1.0000 1.0000 1.0000\r\n"
              "1.0000 0.0000 0.0000 0.0000 0.00\r\n\r\n0\r\n\r\n0\r\n\r\nNULL\r\n\r\n"
              "2 1 1\r\n"
              "   1  0 0.5000       1.5000      -2.0000       3.0000   0.0000   0.0000   1.0000 0xFF102030   0.2500   "
              "0.7500\r\n\r\n"
              "1\r\n    0     1     1\r\n");
    // Saving needs the faces, which a load frees by default.
    QvSkinMesh.m_bFreeFaces = true;
    // The faces are gone after this load, so the mesh cannot be written completely. The save has
    // to refuse before it opens the file, or the good file on disk would be cut short; the last
    // check compares it with the input byte for byte.
    QvSkinMeshType* freed = LoadMesh("Freed", Body());
    EXPECT_FALSE(freed->Save());
    EXPECT_TRUE(HasMessage("[QvSkinMesh] (Type Save) Type \"Freed\" save failed: its faces are freed!"));
    EXPECT_EQ(TestSupport::ReadFileBytes("Assets/SkinMesh/Freed.skm"), Body()) << "the old file stays whole";
}

// ------------------------------------------------------------- empty slots

TEST_F(QvSkinTest, AnEmptySlotIsSkippedByBoundsInstsAndPasses) {
    QvSkinType* skin = LoadSkin("Player");
    ASSERT_NE(skin, nullptr);
    ASSERT_EQ(skin->m_iNumMeshes, 3);
    EXPECT_EQ(skin->m_ppMeshTypes[1], nullptr);
    // The far mesh reaches (20, 0, 20), so the radius is sqrt(400 + 400).
    EXPECT_FLOAT_EQ(skin->m_fRadius, std::sqrt(800.0f)) << "the larger of the two meshes";
    EXPECT_EQ(skin->m_vBoxMin.x, 0.0f);
    EXPECT_NEAR(skin->m_vBoxMax.z, 20.0f, 1e-4f);

    QvSkinInst* inst = PlaceSkin(skin, "Striker");
    ASSERT_NE(inst, nullptr);
    ASSERT_EQ(inst->m_iNumMeshInsts, 3);
    EXPECT_NE(inst->m_ppMeshInsts[0], nullptr);
    EXPECT_EQ(inst->m_ppMeshInsts[1], nullptr);
    EXPECT_NE(inst->m_ppMeshInsts[2], nullptr);
    // The skeleton, mesh and material Insts are made along with the skin Inst and take their names
    // from it, so a message or leak report can be traced back to its owner.
    EXPECT_STREQ(inst->m_pSkelInst->m_szName, "QvSkel Inst (for QvSkin Inst \"Striker\")");
    EXPECT_STREQ(inst->m_ppMeshInsts[0]->m_szName, "Striker");
    EXPECT_STREQ(inst->m_ppMeshInsts[0]->m_pMaterial->m_szName, "QvMaterial Inst (for QvSkinMesh Inst \"Striker\")");
    EXPECT_EQ(inst->m_ppMeshInsts[0]->m_pSkelInst, inst->m_pSkelInst);
    // Three slots but two mesh Insts: the empty slot keeps a null pointer in the array, and code
    // that walks the slots has to test for it.
    EXPECT_EQ(QvSkinMesh.m_iInstCount, 2);

    Null()->ClearDraws();
    QvScene.Walk(QvSceneWalk_Solids);
    EXPECT_EQ(Null()->Draws().size(), 2u) << AllMessages();
    skin->Render(QvSceneSystem::c_Identity);
    // The draws are not cleared in between, so 4 is the 2 of the walk plus the 2 of the Type.
    EXPECT_EQ(Null()->Draws().size(), 4u) << "the Type draws its two bind poses";

    // Releasing the skin Inst takes its mesh Insts and its skeleton Inst along, and releasing the
    // Type then frees its meshes and its hold on the skeleton, which leaves the fixture's own
    // reference.
    ASSERT_TRUE(inst->Release());
    EXPECT_EQ(QvSkinMesh.m_iInstCount, 0);
    EXPECT_EQ(QvSkel.m_iInstCount, 0);
    ASSERT_TRUE(skin->Release());
    EXPECT_EQ(QvSkinMesh.m_iTypeCount, 0) << "the skin's meshes go with it";
    EXPECT_EQ(m_pSkel->m_iRefs, 1);
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

TEST_F(QvSkinTest, TheLeakReportListsBothKindsInstsAndTypes) {
    QvSkinType* skin = LoadSkin("Player");
    ASSERT_NE(PlaceSkin(skin, "Striker"), nullptr);
    m_Messages.clear();
    QvSkin.DumpLeaks();
    QvSkinMesh.DumpLeaks();
    // The texts stop at the start of the address, which differs from run to run. The two mesh
    // Insts both carry the name Striker, one for each filled slot, hence the count of 2.
    EXPECT_EQ(CountMessagesWith("QvSkin Inst \"Striker\" (with address 0x"), 1) << AllMessages();
    EXPECT_EQ(CountMessagesWith("QvSkin Type = \"Player\" Insts = 1 Refs = 1 (with address 0x"), 1) << AllMessages();
    EXPECT_EQ(CountMessagesWith("QvSkinMesh Inst \"Striker\" (with address 0x"), 2) << AllMessages();
    EXPECT_EQ(CountMessagesWith("QvSkinMesh Type = \"Tri\" Insts = 1 Refs = 1 (with address 0x"), 1) << AllMessages();
    EXPECT_EQ(CountMessagesWith("QvSkinMesh Type = \"Far\" Insts = 1 Refs = 1 (with address 0x"), 1) << AllMessages();
}

// ---------------------------------------------------------------- skinning

TEST_F(QvSkinTest, SkinningFollowsTheBoneMatricesByWeight) {
    struct Case {
        const char* szWhat;
        QvVec3 vBone1Move; // added to bone 1's bind translation
        QvVec3 aPos[3];
    };
    // Vertex 1 belongs to bone 1 alone and takes the full move, vertex 2 takes three quarters of
    // it and vertex 0 none. Raised by 4, vertex 1 goes from z 10 to 14 and vertex 2 to 10 + 0.75 *
    // 4 = 13. Moved by 8 along x, they reach 18 and 0.75 * 8 = 6.
    const Case cases[] = {
        {"at rest the 0.25 and 0.75 influences end at the bind position", {0, 0, 0}, {c_aTriPos[0], c_aTriPos[1], c_aTriPos[2]}},
        {"bone 1 raised by 4", {0, 0, 4}, {{0, 0, 0}, {10, 0, 14}, {0, 10, 13}}},
        {"bone 1 moved along x", {8, 0, 0}, {{0, 0, 0}, {18, 0, 10}, {6, 10, 10}}},
    };
    QvSkinMeshType* t = LoadMesh("Tri", Body());
    QvSkelInst* skel = nullptr;
    ASSERT_TRUE(m_pSkel->CreateInst(skel, "Pose"));
    QvSkinMeshInst* inst = nullptr;
    ASSERT_TRUE(t->CreateInst(inst, "Pose", skel));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        // The moves below are added to the matrix, so each case has to start again from the bind
        // pose.
        Rest(skel);
        skel->m_pBones[1].m_BoneMatrix.m[3][0] += c.vBone1Move.x;
        skel->m_pBones[1].m_BoneMatrix.m[3][1] += c.vBone1Move.y;
        skel->m_pBones[1].m_BoneMatrix.m[3][2] += c.vBone1Move.z;
        inst->SkinVertices();
        for (int v = 0; v < 3; ++v) {
            const Vertex x = VertexOf(inst->m_pVertBuf, v);
            ExpectNear(x.pos, c.aPos[v], "vertex " + std::to_string(v));
            ExpectNear(x.normal, {0, 0, 1}, "normal " + std::to_string(v));
        }
        EXPECT_EQ(VertexOf(inst->m_pVertBuf, 1).colour, 0xFF405060u);
    }
}

TEST_F(QvSkinTest, AWeightOfZeroMovesNothingButStillGivesColourAndTexture) {
    // The last influence has the weight 0, a far-off position, another normal and another colour.
    // Only its colour and texture pair may show up in vertex 2.
    QvSkinMeshType* t = LoadMesh("Zero", Body("3 4 1\n"
                                              "0 0 1 0 0 0 0 0 1 0xFF000000 0 0\n"
                                              "1 0 1 10 0 0 0 0 1 0xFF000000 1 0\n"
                                              "2 0 1 0 10 0 0 0 1 0xFF000000 0 1\n"
                                              "2 1 0 50 50 50 1 0 0 0xFF123456 0.75 0.25\n"));
    QvSkelInst* skel = nullptr;
    ASSERT_TRUE(m_pSkel->CreateInst(skel, "Pose"));
    Rest(skel);
    // Raising bone 1 by 100 would drag vertex 2 along if the zero weight counted at all.
    skel->m_pBones[1].m_BoneMatrix.m[3][2] += 100.0f;
    QvSkinMeshInst* inst = nullptr;
    ASSERT_TRUE(t->CreateInst(inst, "Pose", skel));
    // The same checks run on the Type's bind pose and on the skinned copy. The comma operator runs
    // SkinVertices while the list is being built, so the Inst's buffer is already filled when the
    // loop looks at it.
    for (const QvVertBufInst* buf : {t->m_pVertBuf, (inst->SkinVertices(), inst->m_pVertBuf)}) {
        const Vertex x = VertexOf(buf, 2);
        ExpectNear(x.pos, {0, 10, 0}, "position");
        ExpectNear(x.normal, {0, 0, 1}, "normal");
        EXPECT_EQ(x.colour, 0xFF123456u);
        EXPECT_EQ(x.tex[0].x, 0.75f);
        EXPECT_EQ(x.tex[0].y, 0.25f);
    }
}

TEST_F(QvSkinTest, AHiddenOrCulledSkinIsNeitherSkinnedNorDrawn) {
    QvSkinType* skin = LoadSkin("Player");
    QvSkinInst* inst = PlaceSkin(skin, "Striker");
    ASSERT_NE(inst, nullptr);
    QvSkinMeshInst* m = inst->m_ppMeshInsts[0];
    struct Case {
        const char* szWhat;
        bool bShown;
        float fZ;
        bool bDrawn;
    };
    const Case cases[] = {
        {"shown, in view", true, 100.0f, true},
        {"hidden", false, 100.0f, false},
        {"behind the camera", true, -100.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        inst->m_bShown = c.bShown;
        inst->m_pSkelInst->m_WorldMatrix.m[3][2] = c.fZ;
        // The buffer is zeroed in every case, so a position found in it afterwards was written by
        // this case's walk.
        std::fill(m->m_pVertBuf->m_pVertBuf->m_Data.begin(), m->m_pVertBuf->m_pVertBuf->m_Data.end(), uint8_t{0});
        // The pose is reset before bone 1 is raised, or the 4 would add up from case to case and
        // the expected 14 would hold for the first one only.
        Rest(inst->m_pSkelInst);
        inst->m_pSkelInst->m_pBones[1].m_BoneMatrix.m[3][2] += 4.0f;
        Null()->ClearDraws();
        QvScene.Walk(QvSceneWalk_Solids);
        EXPECT_EQ(m->Flag(QvRenderFlag_Visible), c.bDrawn);
        EXPECT_EQ(Null()->Draws().size(), c.bDrawn ? 2u : 0u);
        // Vertex 1 follows bone 1 from 10 to 14. The buffer is in model space, so the distance of
        // 100 does not appear in it.
        EXPECT_EQ(VertexOf(m->m_pVertBuf, 1).pos.z, c.bDrawn ? 14.0f : 0.0f) << "skinned only when drawn";
    }
}

TEST_F(QvSkinTest, TheSkinnedMeshWalkersCullAndDrawWithoutSkinning) {
    QvSkinMeshType* t = LoadMesh("Tri", Body());
    QvSkelInst* skel = nullptr;
    ASSERT_TRUE(m_pSkel->CreateInst(skel, "Alone"));
    Rest(skel);
    QvSkinMeshInst* inst = nullptr;
    ASSERT_TRUE(t->CreateInst(inst, "Alone", skel));
    // The mesh Inst is put into the scene directly, without a skin Inst around it that would do
    // the skinning.
    ASSERT_TRUE(m_pScene->AddSkinMeshInst(inst));
    for (float z : {-100.0f, 100.0f}) {
        skel->m_WorldMatrix.m[3][2] = z;
        Null()->ClearDraws();
        // Culling sets the visible flag and the render walker reads it, so the two have to run in
        // this order.
        QvSkinMeshSystem::CullSceneInsts();
        QvSkinMeshSystem::RenderSceneInsts();
        EXPECT_EQ(inst->Flag(QvRenderFlag_Visible), z > 0.0f);
        EXPECT_EQ(Null()->Draws().size(), z > 0.0f ? 1u : 0u);
    }
    // A skinned vertex 1 would have z 10 here. Whoever adds a lone mesh Inst to the scene must
    // call SkinVertices for it.
    EXPECT_EQ(VertexOf(inst->m_pVertBuf, 1).pos.z, 0.0f) << "the vertex buffer was never skinned";
}

// ---------------------------------------------------- levels and slot swaps

TEST_F(QvSkinTest, LevelsOfDetailPickTheFirstDistanceNotExceeded) {
    // The third level has a single vertex, so going to it and back makes the Inst replace its
    // vertex buffer as well as its Type.
    QvSkinMeshType* levels[3] = {LoadMesh("LOD0", Body()), LoadMesh("LOD1", Body()),
                                 LoadMesh("LOD2", Body("1 1 0\n0 0 1 0 0 0 0 0 1 0xFF000000\n", "1\n0 0 0\n"))};
    QvSkelInst* skel = nullptr;
    ASSERT_TRUE(m_pSkel->CreateInst(skel, "Far"));
    QvSkinMeshInst* inst = nullptr;
    ASSERT_TRUE(levels[0]->CreateInst(inst, "Far", skel));
    inst->m_iNumLevels = 3;
    // Three levels need two distances, since the last level covers whatever lies beyond the
    // second.
    inst->m_afLevelDistances[0] = 10.0f;
    inst->m_afLevelDistances[1] = 20.0f;
    for (int i = 0; i < 3; ++i) inst->m_apLevelTypes[i] = levels[i];
    struct Case {
        float fDistance;
        int iLevel;
    };
    // A distance equal to the limit still belongs to the nearer level: 10 gives level 0 and 20
    // gives level 1, while 25 exceeds both and gives level 2. The closing 5 returns to level 0,
    // where the check of the invisible Inst starts.
    for (const Case& c : {Case{5, 0}, Case{15, 1}, Case{25, 2}, Case{10, 0}, Case{20, 1}, Case{5, 0}}) {
        skel->m_WorldMatrix.m[3][2] = c.fDistance;
        // No culling runs in this test, so the flag that SelectLOD depends on is set by hand.
        inst->m_aRenderFlags[QvRenderFlag_Visible] = 1;
        inst->SelectLOD();
        EXPECT_EQ(inst->m_pType, levels[c.iLevel]) << "at " << c.fDistance;
        // A switch moves the Inst count along, so exactly one of the three Types counts the Inst
        // at any time.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(levels[i]->m_iInsts, i == c.iLevel ? 1 : 0) << "at " << c.fDistance;
        EXPECT_EQ(inst->m_pVertBuf->m_uVertexCount, (uint32_t)levels[c.iLevel]->m_iNumVerts);
    }
    EXPECT_NE(inst->m_pVertBuf, nullptr);
    EXPECT_STREQ(inst->m_pMaterial->m_szName, "QvMaterial Inst (for QvSkinMesh Inst \"Far\")");
    // An invisible Inst keeps its level.
    skel->m_WorldMatrix.m[3][2] = 25.0f;
    // At 25 a visible Inst would go to level 2, so staying on level 0 shows that the flag was
    // respected.
    inst->m_aRenderFlags[QvRenderFlag_Visible] = 0;
    inst->SelectLOD();
    EXPECT_EQ(inst->m_pType, levels[0]);
}

TEST_F(QvSkinTest, ASwapRebuildsTheBufferOnlyForAnotherVertexCount) {
    QvSkinMeshType* a = LoadMesh("A", Body());
    QvSkinMeshType* same = LoadMesh("Same", Body(c_szTriRaw, c_szOneFace, MaterialText()));
    QvSkinMeshType* small = LoadMesh("Small", Body("1 1 0\n0 0 1 0 0 0 0 0 1 0xFF000000\n", "1\n0 0 0\n"));
    // Marks this Type's material, so that the checks can tell a kept material, with 0, from a
    // copied one, with 9.
    same->m_pMaterial->m_uAlphaRef = 9;
    QvSkinMeshInst* inst = nullptr;
    // The skeleton may be null here because nothing in this test skins or draws the Inst.
    ASSERT_TRUE(a->CreateInst(inst, "Swap", nullptr));
    const QvVertBufInst* buffer = inst->m_pVertBuf;
    // The second argument says whether the Inst keeps its own material. With true it stays as it
    // was; with false it becomes a copy of the new Type's.
    inst->SetSkinMeshType(same, true);
    EXPECT_EQ(inst->m_pVertBuf, buffer) << "same vertex count: the buffer is kept";
    EXPECT_EQ(inst->m_pMaterial->m_uAlphaRef, 0) << "material kept";
    // From 3 vertices to 1 the old buffer no longer fits, and the new one is 52 bytes for the one
    // vertex.
    inst->SetSkinMeshType(small, false);
    ASSERT_NE(inst->m_pVertBuf, nullptr);
    EXPECT_EQ(inst->m_pVertBuf->m_uVertexCount, 1u);
    EXPECT_EQ(inst->m_pVertBuf->m_pVertBuf->m_Data.size(), 52u);
    inst->SetSkinMeshType(same, false);
    EXPECT_EQ(inst->m_pMaterial->m_uAlphaRef, 9) << "a copy of the new Type's material";
    EXPECT_EQ(inst->m_pVertBuf->m_uVertexCount, 3u);
    EXPECT_EQ(a->m_iInsts + small->m_iInsts, 0);
    EXPECT_EQ(same->m_iInsts, 1);
}

TEST_F(QvSkinTest, ASkinInstPutsItsOwnMeshesBackBeforeRelease) {
    QvSkinType* skin = LoadSkin("Player");
    QvSkinMeshType* shirt = LoadMesh("Shirt", Body());
    QvSkinInst* inst = PlaceSkin(skin, "Striker");
    ASSERT_NE(inst, nullptr);
    // The swap goes around the skin Inst, so slot 2 now counts on shirt and no longer on the
    // skin's own mesh Type.
    inst->m_ppMeshInsts[2]->SetSkinMeshType(shirt, false);
    EXPECT_EQ(shirt->m_iInsts, 1);
    EXPECT_EQ(skin->m_ppMeshTypes[2]->m_iInsts, 0);
    ASSERT_TRUE(m_pScene->RemoveSkinInst(inst));
    // The release has to leave all the counts at zero. A count left on shirt would keep it from
    // being released below.
    ASSERT_TRUE(inst->Release());
    EXPECT_EQ(shirt->m_iInsts, 0);
    EXPECT_EQ(skin->m_ppMeshTypes[2]->m_iInsts, 0);
    EXPECT_EQ(skin->m_iInsts, 0);
    EXPECT_TRUE(shirt->Release()) << "no Inst left holds it";

    // Moving an Inst to another skin Type makes its parts anew.
    QvSkinType* other = nullptr;
    // A skin Type can also be built by hand: create it with its slot count, give it a skeleton and
    // then fill the slots. A slot takes its own reference to the mesh, which is why body has 2.
    ASSERT_TRUE(QvSkin.CreateType(other, "Keeper", 1));
    other->SetSkelType(m_pSkel);
    QvSkinMeshType* body = LoadMesh("KeeperBody", Body());
    other->SetSkinMeshType(0, body);
    EXPECT_EQ(body->m_iRefs, 2);
    ASSERT_TRUE(skin->CreateInst(inst, "Keeper"));
    EXPECT_EQ(QvSkinMesh.m_iInstCount, 2);
    // The old parts are released and new ones are made for the new Type's slots. The mesh Insts go
    // from 2 to 1, and the single skeleton Inst shows that the old one did not stay behind.
    ASSERT_TRUE(inst->SetSkinType(other));
    EXPECT_EQ(skin->m_iInsts, 0);
    EXPECT_EQ(other->m_iInsts, 1);
    ASSERT_EQ(inst->m_iNumMeshInsts, 1);
    EXPECT_EQ(inst->m_ppMeshInsts[0]->m_pType, body);
    EXPECT_EQ(QvSkinMesh.m_iInstCount, 1);
    EXPECT_EQ(QvSkel.m_iInstCount, 1);
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

// ------------------------------------------------------------------ passes

struct PassCase {
    // Also becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* szName;
    QvSceneWalk eWalk;
    int iFlag; // -1: the visible flag only
    int iTechnique; // -1: a plain draw
    // The draw's world matrix has to include the scene's shadow matrix.
    bool bShadowMatrix;
    bool bBindPose; // drawn from the Type's vertices
};

class QvSkinPassTest : public QvSkinTest, public ::testing::WithParamInterface<PassCase> {};

// Runs one scene walk and checks how many meshes it drew, which mesh, from which buffers, and with
// which technique and world matrix.
TEST_P(QvSkinPassTest, APassDrawsTheFlaggedMeshesWithItsTechnique) {
    const PassCase& c = GetParam();
    QvConfig.ProgrammablePipeline = true;
    EffectTexts::Write("Passes", PassEffect());
    QvSkinType* skin = LoadSkin("Player", MaterialText("Passes"));
    QvSkinInst* inst = PlaceSkin(skin, "Striker");
    ASSERT_NE(inst, nullptr);
    // A shift of 1000 is easy to recognise: a draw through the shadow matrix has the world z 1100,
    // and the others have 100.
    QvScene.m_ShadowMatrix.m[3][2] = 1000.0f;
    // The two filled slots, 0 and 2, with the empty slot 1 left out.
    QvSkinMeshInst* m[2] = {inst->m_ppMeshInsts[0], inst->m_ppMeshInsts[2]};
    QvScene.Walk(QvSceneWalk_Solids); // culls and skins

    if (c.iFlag >= 0) {
        // The pass runs once before the flag is set and must draw nothing, although both meshes
        // are visible. Then only the mesh of slot 2 gets the flag, so the one draw that follows
        // can be tied to that mesh.
        Null()->ClearDraws();
        QvScene.Walk(c.eWalk);
        EXPECT_TRUE(Null()->Draws().empty()) << "without flag " << c.iFlag;
        m[1]->m_aRenderFlags[c.iFlag] = 1;
    }
    Null()->ClearDraws();
    QvScene.Walk(c.eWalk);
    const auto& draws = Null()->Draws();
    ASSERT_EQ(draws.size(), c.iFlag >= 0 ? 1u : 2u) << AllMessages();
    const QvSkinMeshInst* drawn = c.iFlag >= 0 ? m[1] : m[0];
    EXPECT_EQ(draws[0].World.m[3][2], 100.0f + (c.bShadowMatrix ? 1000.0f : 0.0f));
    // The projection pass uses the Type's bind-pose vertices, and the other passes use the buffer
    // skinned for this Inst.
    const QvVertBufInst* vertices = c.bBindPose ? drawn->m_pType->m_pVertBuf : drawn->m_pVertBuf;
    EXPECT_EQ(draws[0].Streams[0].pBuffer, vertices->m_pVertBuf);
    if (c.iTechnique < 0) {
        EXPECT_EQ(draws[0].pEffect, nullptr) << "a plain draw";
    } else {
        EXPECT_NE(draws[0].pEffect, nullptr);
        EXPECT_EQ(draws[0].iTechnique, c.iTechnique) << c_aTechniques[c.iTechnique];
        // Skinning writes positions and normals but no tangents, so the second stream comes from
        // the Type in every effect pass, even when the vertices are the Inst's own.
        EXPECT_EQ(draws[0].Streams[1].pBuffer, drawn->m_pType->m_pTangBuf->m_pVertBuf) << "the bind-pose tangents";
    }
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

// ShadowMap and Unlit share one flag and differ in their technique, 3 against 4. Normal and Black
// need no flag beyond the visible one, so they draw both meshes. StencilShadow is the only plain
// draw and the only one that goes through the shadow matrix.
INSTANTIATE_TEST_SUITE_P(
    Passes, QvSkinPassTest,
    ::testing::Values(PassCase{"Normal", QvSceneWalk_Solids, -1, 0, false, false},
                      PassCase{"Reflection", QvSceneWalk_ReflectionSolids, QvRenderFlag_Reflection, 1, false, false},
                      PassCase{"Refraction", QvSceneWalk_RefractionSolids, QvRenderFlag_Refraction, 2, false, false},
                      PassCase{"ShadowMap", QvSceneWalk_ShadowSolids, QvRenderFlag_ShadowMapUnlit, 3, false, false},
                      PassCase{"Unlit", QvSceneWalk_UnlitSolids, QvRenderFlag_ShadowMapUnlit, 4, false, false},
                      PassCase{"Black", QvSceneWalk_BlackSolids, -1, 5, false, false},
                      PassCase{"Projection", QvSceneWalk_ProjectionSolids, QvRenderFlag_Projection, 6, false, true},
                      PassCase{"StencilShadow", QvSceneWalk_StencilShadow, QvRenderFlag_Shadow, -1, true, false}),
    [](const ::testing::TestParamInfo<PassCase>& i) { return std::string(i.param.szName); });

TEST_F(QvSkinTest, TheFixedFunctionPipelineDrawsOnlyTheColourPasses) {
    QvConfig.ProgrammablePipeline = false;
    QvSkinType* skin = LoadSkin("Player");
    QvSkinInst* inst = PlaceSkin(skin, "Striker");
    ASSERT_NE(inst, nullptr);
    // With every flag set, a pass that draws nothing does so because of the pipeline and not for
    // want of a flag.
    inst->ForEachMeshInst([](QvSkinMeshInst& m) { std::fill(std::begin(m.m_aRenderFlags), std::end(m.m_aRenderFlags), 1); });
    QvScene.m_ShadowMatrix.m[3][2] = 1000.0f;
    struct Case {
        QvSceneWalk eWalk;
        size_t uDraws;
    };
    // The solid walk comes first because it culls and skins for the walks after it. Four walks
    // draw both meshes without an effect, and the other four draw nothing.
    const Case cases[] = {{QvSceneWalk_Solids, 2},           {QvSceneWalk_ReflectionSolids, 2},
                          {QvSceneWalk_RefractionSolids, 2}, {QvSceneWalk_StencilShadow, 2},
                          {QvSceneWalk_ShadowSolids, 0},     {QvSceneWalk_UnlitSolids, 0},
                          {QvSceneWalk_BlackSolids, 0},      {QvSceneWalk_ProjectionSolids, 0}};
    for (const Case& c : cases) {
        Null()->ClearDraws();
        QvScene.Walk(c.eWalk);
        EXPECT_EQ(Null()->Draws().size(), c.uDraws) << "walk " << c.eWalk;
        for (const auto& d : Null()->Draws()) EXPECT_EQ(d.pEffect, nullptr);
    }
    // The shadow-map pass only leaves the shadow transform behind.
    QvScene.Walk(QvSceneWalk_ShadowSolids);
    QvMat4 world;
    QvGraph9.GetWorldTransform(world);
    // The skin's z of 100 plus the shadow matrix's 1000. The transform stays on the device after
    // the walk, so the next draw must set its own.
    EXPECT_EQ(world.m[3][2], 1100.0f);
}

} // namespace
