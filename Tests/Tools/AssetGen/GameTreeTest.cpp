// The game tree the build wrote, read back through the real loaders as the
// match will read it.
#include <gtest/gtest.h>

#include <FreeImage.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "AnimDataExpected.h"
#include "Application/Startup/Startup.h"
#include "AssetGen.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "Player/AnimDataChecksum.h"
#include "Player/PlayerAnimTable.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvAssetData/AssetFixture.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvGraph9/QvVertDecl/QvVertDecl.h"
#include "QvSystem/QvLight/QvLight.h"
#include "QvSystem/QvLocal/QvLocal.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSkin/QvSkin.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvTexture/QvTexture.h"

namespace {

using namespace PlayerAnimTable;

// Fixture for reading the written tree back. SetUp authors the whole asset set again in memory
// from the text sources, so each test holds two versions of the same data: the recipes in m_Src
// and the authored results in m_Set on one side, and what the loaders produce from disk on the
// other. Tests whose kinds need a graphics or sound device call StartDevices first; the others run
// without one.
class GameTreeTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        // Set after the base SetUp, so this is the read path that stands when the test body loads
        // anything.
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
        AssetGen::SSourceTexts texts;
        AssetGen::SSources src;
        std::string err;
        // The steps are chained with &&, so the first one that fails stops the rest and its reason
        // is the one printed from err. A fatal failure here makes gtest skip the test body, but
        // TearDown still runs.
        ASSERT_TRUE(AssetGen::ReadSourceTexts(std::string(ZENTRO_SOURCE_DIR) + "/Tools/AssetGen/Sources", texts, err) &&
                    AssetGen::ParseSources(texts, m_Src, err) && AssetGen::Author(m_Src, m_Set, err))
            << err;
    }
    // The Qv managers are globals that outlive the test, so everything loaded must go here, also
    // after a test stopped at a failed assert. The two flags are put back to true because some
    // tests clear them to keep arrays in memory. Types are released before the graphics and sound
    // systems, as they may hold device resources.
    void TearDown() override {
        QvMesh.m_bDiscardArrays = true;
        QvSkinMesh.m_bFreeFaces = true;
        QvAnim.ReleaseAllTypes();
        QvSkin.ReleaseAllTypes();
        QvSkinMesh.ReleaseAllTypes();
        QvSkel.ReleaseAllTypes();
        QvCollMesh.ReleaseAllTypes();
        QvModel.ReleaseAllTypes();
        QvMesh.ReleaseAllTypes();
        QvLight.ReleaseAllInsts();
        QvTexture.ReleaseAllTypes();
        QvEffect.ReleaseAllTypes();
        QvLocal.ReleaseAllTypes();
        // Set only when StartDevices brought the graphics system up, so tests without a device
        // don't release one.
        if (m_bDevice) {
            QvGraph9.ReleaseSystem();
            QvVertDecl.ReleaseAllTypes();
        }
        if (m_bSound) {
            QvSound.ReleaseAllTypes();
            QvSound.ReleaseSystem();
            // Puts back the backend that StartDevices saved before it switched to the null one.
            Platform::SetAudioBackend(m_eAudio);
        }
        AssetFixture::TearDown();
    }
    // The null graphics device and the null audio backend, for the kinds
    // that make device resources as they load.
    void StartDevices() {
        // The backend has to be chosen before InitSystem below, and the system object is replaced
        // by a fresh one so that no state carries over from an earlier test in the same process.
        Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
        Platform::Graphics::ResetNullSettings();
        QvGraph9 = QvGraph9System();
        // The assignment inside the assert is meant: the result is kept so that TearDown knows
        // what to release. ASSERT_TRUE returns from the function on failure, which is why this one
        // must return void.
        ASSERT_TRUE(m_bDevice = QvGraph9.InitSystem());
        m_eAudio = Platform::CurrentAudioBackend();
        Platform::SetAudioBackend(Platform::AudioBackend::Null);
        ASSERT_TRUE(m_bSound = QvSound.InitSystem());
    }

    // Compares raw bytes, which is stricter than comparing floats: 0.0f and -0.0f differ here, and
    // a rounding error in the last bit counts as a difference. Both sides must have n readable
    // bytes.
    static bool SameBits(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

    // Loads a clip as the footballers and the ball do and compares it with
    // what was authored.
    QvAnimType* LoadClip(const AssetGen::SAnimType& authored, QvSkelType* skel, bool auxiliary) {
        // Only EXPECT checks are used, since gtest's fatal asserts can't be used in a function
        // that returns a value. The pointer is handed back even when it is null or not loaded, so
        // callers must assert on it before reading keys.
        QvAnimType* t = nullptr;
        EXPECT_TRUE(QvAnim.LoadType(t, authored.strName.c_str(), skel)) << authored.strName;
        if (!t || !t->m_bLoaded) return t;
        if (auxiliary) {
            // The auxiliary keys come in by a second call after the clip itself, and only for
            // clips whose table row asks for them.
            EXPECT_TRUE(t->LoadAuxiliary()) << authored.strName;
        }
        EXPECT_EQ(t->m_fFrameRate, 25.0f);
        EXPECT_EQ(t->m_iNumBones, authored.iNumBones) << authored.strName;
        EXPECT_EQ(t->m_iNumFrames, authored.iNumFrames) << authored.strName;
        // The byte count below comes from the authored keys, so both dimensions must agree first;
        // otherwise the comparison could read past the loaded array.
        if (t->m_iNumBones == authored.iNumBones && t->m_iNumFrames == authored.iNumFrames) {
            EXPECT_TRUE(SameBits(t->m_pBoneKeys, authored.Keys.data(), authored.Keys.size() * sizeof(QvAnimBoneKey)))
                << authored.strName;
        }
        if (auxiliary) {
            EXPECT_EQ(t->m_iNumSoundKeys, 0);
            EXPECT_EQ(t->m_iNumAuxKeys, static_cast<int32_t>(authored.AuxKeys.size())) << authored.strName;
            // Runs to the smaller of the two counts: with 2 loaded keys and 3 authored ones the
            // count check above reports the mismatch and only keys 0 and 1 are compared.
            for (int32_t i = 0; i < t->m_iNumAuxKeys && i < static_cast<int32_t>(authored.AuxKeys.size()); ++i)
                EXPECT_TRUE(SameBits(&t->m_pAuxKeys[i], &authored.AuxKeys[i], sizeof(QvAnimAuxKey)))
                    << authored.strName;
        }
        return t;
    }

    // The parsed recipes: names, sizes and lists of what the tree should contain.
    AssetGen::SSources m_Src;
    // The binary data authored from m_Src, which loaded bones, keys and collision meshes are
    // compared with.
    AssetGen::SAssetSet m_Set;
    // What StartDevices managed to start, and so what TearDown has to shut down.
    bool m_bDevice = false, m_bSound = false;
    Platform::AudioBackend m_eAudio = Platform::AudioBackend::Null;
};

// LoadClip compares arrays of the loader's structs with arrays of the tool's structs byte by byte,
// so the two strides must be equal; a member added to one side alone stops the build here.
static_assert(sizeof(QvAnimBoneKey) == sizeof(AssetGen::SAnimBoneKey));
static_assert(sizeof(QvAnimAuxKey) == sizeof(AssetGen::SAnimAuxKey));

TEST_F(GameTreeTest, EverythingLoadsBackAsAuthoredAndSumsToTheCompiledInChecksum) {
    // The skeletons are loaded first because every clip below is loaded against one.
    QvSkelType* player = nullptr;
    QvSkelType* ball = nullptr;
    ASSERT_TRUE(QvSkel.LoadType(player, "PlayerAvatar/MalePlayer_LOD0"));
    ASSERT_TRUE(QvSkel.LoadType(ball, "Game/Football"));
    // Fatal, because the loop below indexes both bone arrays up to 22.
    ASSERT_EQ(player->m_iNumBones, 23);
    ASSERT_EQ(ball->m_iNumBones, 1);
    for (int32_t b = 0; b < 23; ++b) {
        EXPECT_STREQ(player->m_pBones[b].m_szName, m_Set.PlayerSkeleton.Bones[b].strName.c_str());
        EXPECT_EQ(player->m_pBones[b].m_iParent, m_Set.PlayerSkeleton.Bones[b].iParent);
        EXPECT_TRUE(SameBits(&player->m_pBones[b].m_vPos, &m_Set.PlayerSkeleton.Bones[b].vPos, sizeof(QvVec3)));
    }
    // The root stands about 90 high in the bind pose.
    EXPECT_NEAR(player->m_pBones[0].m_BindMatrix.m[3][2], 90.0f, 10.0f);

    // As the match start sums them: root keys raised after loading.
    CAnimDataChecksum sum;
    QvAnimType* clips[c_iNumAnims] = {};
    for (int32_t r = 0; r < c_iNumAnims; ++r) {
        // The row number r indexes the authored clips, the animation table and the checksum alike,
        // so all three must keep the same order. LoadClip compares the keys as they came from the
        // file, which is why the raise follows it.
        clips[r] = LoadClip(m_Set.PlayerClips[r], player, c_aAnimTable[r].m_bAuxiliary);
        ASSERT_TRUE(clips[r] && clips[r]->m_bLoaded) << r;
        // Bone 0 is the root. Its z is raised in each frame, and this must happen before AddAnim,
        // as the expected checksum covers the raised keys.
        for (int32_t k = 0; k < clips[r]->m_iNumFrames; ++k) clips[r]->Key(0, k).m_vPos.z += c_fRootKeyRaise;
        // The key count is bones times frames, so a 23-bone clip of 40 frames feeds 920 keys. The
        // cast widens the product before the multiplication.
        sum.AddAnim(r, clips[r]->m_iNumFrames, clips[r]->m_pBoneKeys,
                    static_cast<size_t>(clips[r]->m_iNumBones) * clips[r]->m_iNumFrames);
    }
    // If every clip matched its authored keys and only this fails, the files are read correctly
    // but the authored data, the raise or the clip order no longer agrees with the compiled-in
    // constant.
    EXPECT_EQ(sum.Value(), c_uExpectedAnimDataChecksum);

    QvAnimType* ballClips[c_iNumBallAnims] = {};
    for (int32_t b = 0; b < c_iNumBallAnims; ++b) {
        ballClips[b] = LoadClip(m_Set.BallClips[b], ball, false);
        ASSERT_TRUE(ballClips[b] && ballClips[b]->m_bLoaded) << b;
        // The ball's keys get the same raise as the footballers', so it cancels out in the offsets
        // taken below.
        for (int32_t k = 0; k < ballClips[b]->m_iNumFrames; ++k) ballClips[b]->Key(0, k).m_vPos.z += c_fRootKeyRaise;
    }
    // What the footballers rewrite point 0 of the contact rows with at load
    // is what the files hold.
    for (const SContactFrame& c : c_aContactFrames) {
        // Both lookups rest on the asserts in the loops above: no entry of either array is null by
        // now. The ball clip is found through the player clip's index.
        const QvAnimType* p = clips[c.m_iAnim];
        const QvAnimType* b = ballClips[c_aiBallAnimIndex[c.m_iAnim]];
        ASSERT_GE(p->m_iNumAuxKeys, 1);
        // The ball's position relative to the player's root at the contact frame. With the root at
        // z 90 and the ball at z 11, both raised by the same h, the offset is (11 + h) - (90 + h)
        // = -79, whatever h is. The small tolerance below covers the rounding the raise adds.
        const QvVec3 o = b->Key(0, c.m_iFrame).m_vPos - p->Key(0, c.m_iFrame).m_vPos;
        // Exact comparison works because small whole numbers convert to float without loss.
        EXPECT_EQ(p->m_pAuxKeys[0].m_fFrame, static_cast<float>(c.m_iFrame)) << c.m_iAnim;
        EXPECT_NEAR(p->m_pAuxKeys[0].m_vPoint.x, o.x, 1e-4f) << c.m_iAnim;
        EXPECT_NEAR(p->m_pAuxKeys[0].m_vPoint.y, o.y, 1e-4f) << c.m_iAnim;
        EXPECT_NEAR(p->m_pAuxKeys[0].m_vPoint.z, o.z, 1e-4f) << c.m_iAnim;
    }
    EXPECT_EQ(CountMessagesWith("load failed"), 0);
    EXPECT_EQ(CountMessagesWith("read failed"), 0);
    // The streamed front() is evaluated only when the check fails, which is just when the list has
    // an element to show.
    EXPECT_TRUE(m_Messages.empty()) << m_Messages.front();
}

TEST_F(GameTreeTest, CollisionMeshesLoadInTheSpaceOfTheirBones) {
    ASSERT_EQ(m_Set.CollMeshes.size(), 15u);
    for (const AssetGen::SCollMeshType& m : m_Set.CollMeshes) {
        QvCollMeshType* t = nullptr;
        ASSERT_TRUE(QvCollMesh.LoadType(t, m.strName.c_str())) << m.strName;
        // The vertices are stored relative to a bone, so the local matrix has to match as well as
        // the points.
        EXPECT_TRUE(SameBits(&t->m_LocalMatrix, &m.LocalMatrix, sizeof(QvMat4))) << m.strName;
        ASSERT_EQ(t->m_iNumVerts, static_cast<int32_t>(m.Verts.size())) << m.strName;
        ASSERT_EQ(t->m_iNumFaces, static_cast<int32_t>(m.Faces.size())) << m.strName;
        EXPECT_TRUE(SameBits(t->m_pVerts, m.Verts.data(), m.Verts.size() * sizeof(QvVec3))) << m.strName;
        // The vertices were compared as one block, but the faces go member by member, because the
        // loaded and authored face types are separate structs with their own index arrays.
        for (size_t f = 0; f < m.Faces.size(); ++f) {
            EXPECT_EQ(t->m_pFaces[f].m_iNumVerts, m.Faces[f].iNumVerts) << m.strName;
            for (int k = 0; k < m.Faces[f].iNumVerts; ++k)
                EXPECT_EQ(t->m_pFaces[f].m_auIndices[k], m.Faces[f].aiVerts[k]) << m.strName << " face " << f;
        }
    }
    EXPECT_EQ(CountMessagesWith("load failed"), 0);
    EXPECT_EQ(CountMessagesWith("read failed"), 0);
    EXPECT_TRUE(m_Messages.empty()) << m_Messages.front();
}

// The stadiums' boards and the corner flags: runs of boxes, each face
// turned away from its own box's centre, of the run's material.
TEST_F(GameTreeTest, StadiumCollisionMeshesAreBoxesFacingOutwards) {
    // One row per mesh: how many boxes it is made of, the material each face must carry, and where
    // its first box sits.
    struct SCase {
        const char* szName;
        int32_t iBoxes, iMaterial;
        QvVec3 vFirstCentre;
    } const cases[] = {
        {"Game/Stadium1/AdBoard", 4, 1, {-5100.0f, 0.0f, 50.0f}},
        {"Game/Stadium4/AdBoard", 4, 1, {-5100.0f, 0.0f, 50.0f}},
        {"Game/CornerFlag/HomeNear", 1, 2, {-4400.0f, 2926.0f, 75.0f}},
        {"Game/CornerFlag/AwayFar", 1, 2, {4400.0f, -2926.0f, 75.0f}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        QvCollMeshType* t = nullptr;
        ASSERT_TRUE(QvCollMesh.LoadType(t, c.szName));
        // Each box brings its own 8 corners and 6 faces, so a run of 4 boxes has 32 vertices and
        // 24 faces. The index arithmetic below relies on these counts, hence the fatal asserts.
        ASSERT_EQ(t->m_iNumVerts, 8 * c.iBoxes);
        ASSERT_EQ(t->m_iNumFaces, 6 * c.iBoxes);
        for (int32_t b = 0; b < c.iBoxes; ++b) {
            QvVec3 centre = {0.0f, 0.0f, 0.0f};
            // An eighth of each of the 8 corners adds up to their mean, which is the box's centre.
            for (int32_t v = 0; v < 8; ++v) centre += t->m_pVerts[8 * b + v] * 0.125f;
            // Only the first box has a listed position; the later ones are checked for structure,
            // material and facing.
            if (b == 0) {
                EXPECT_NEAR(centre.x, c.vFirstCentre.x, 0.01f);
                EXPECT_NEAR(centre.y, c.vFirstCentre.y, 0.01f);
                EXPECT_NEAR(centre.z, c.vFirstCentre.z, 0.01f);
            }
            for (int32_t f = 6 * b; f < 6 * b + 6; ++f) {
                const QvCollMeshFace& face = t->m_pFaces[f];
                EXPECT_EQ(face.m_iMaterial, c.iMaterial);
                for (int32_t k = 0; k < 4; ++k) {
                    // Box b owns vertices 8b to 8b + 7, so the faces of box 1 may use 8 to 15
                    // only. A face that borrowed a corner from a neighbour would be measured from
                    // the wrong centre below.
                    EXPECT_GE(face.m_auIndices[k], 8 * b);
                    EXPECT_LT(face.m_auIndices[k], 8 * b + 8);
                }
                // The vector from the centre to a corner has a positive part along the normal only
                // if the face looks outwards. One corner is enough, since all corners of a flat
                // face lie equally far along its normal. For a face at x = +1 the normal (1, 0, 0)
                // gives 1, and the reversed one gives -1.
                EXPECT_GT(QvVec3Dot(t->FaceNormal(f), t->m_pVerts[face.m_auIndices[0]] - centre), 0.0f) << "face " << f;
            }
        }
    }
    EXPECT_EQ(CountMessagesWith("load failed"), 0);
}

TEST_F(GameTreeTest, ModelsLoadWithTheirMaterialsTexturesAndEffectsAtTheirSizes) {
    StartDevices();
    QvMesh.m_bDiscardArrays = false;
    std::map<std::string, std::vector<const AssetGen::SMeshRecipe*>> models;
    // Groups the recipes by model and keeps their order, since mesh i of a loaded model is
    // compared with the i-th recipe of that name. The pointers stay valid because m_Src isn't
    // changed during the test.
    for (const AssetGen::SMeshRecipe& m : m_Src.Tree.Meshes) models[m.strModel].push_back(&m);
    // What the match and the power-ups load by name.
    for (const char* name : {"Game/Football", "Game/GoalShield", "Game/PowerUp/CustardPot", "Game/PowerUp/CannonBall",
                             "Game/PowerUp/GoalShield", "Game/PowerUp/ShockWave", "Game/PowerUp/SpeedBoots"})
        EXPECT_TRUE(models.count(name)) << name;
    for (const auto& [name, meshes] : models) {
        QvModelType* model = nullptr;
        ASSERT_TRUE(QvModel.LoadType(model, name.c_str())) << name;
        ASSERT_EQ(model->m_iNumMeshes, static_cast<int32_t>(meshes.size())) << name;
        for (size_t i = 0; i < meshes.size(); ++i) {
            const AssetGen::SMeshRecipe& r = *meshes[i];
            const QvMeshType* mesh = model->MeshType(static_cast<int32_t>(i));
            ASSERT_NE(mesh, nullptr) << name;
            EXPECT_STREQ(mesh->m_szName, r.strMesh.c_str());
            EXPECT_TRUE(mesh->HasBuffers()) << r.strMesh;
            // The box is the recipe's size about its position.
            const float* lo = &mesh->m_vBoxMin.x;
            const float* hi = &mesh->m_vBoxMax.x;
            // The axes are walked by index from x, which relies on x, y and z lying next to each
            // other as floats.
            const float* size = &r.vSize.x;
            const float* at = &r.vAt.x;
            for (int a = 0; a < 3; ++a) {
                // The tolerance grows with the size: a side of 100 may be off by 0.01 + 0.1 =
                // 0.11, while the midpoint below is held to 0.01 throughout.
                EXPECT_NEAR(hi[a] - lo[a], size[a], 0.01f + size[a] * 1e-3f) << r.strMesh << " axis " << a;
                EXPECT_NEAR((hi[a] + lo[a]) / 2, at[a], 0.01f) << r.strMesh << " axis " << a;
            }
            const QvMaterialInst* mat = mesh->m_pMaterial;
            ASSERT_NE(mat, nullptr);
            // The pointers are asserted before their names are read, and the loaded flag is
            // checked separately, because an object carrying the right name doesn't yet prove that
            // its file was read.
            ASSERT_NE(mat->m_pTextures[0], nullptr) << r.strMesh;
            EXPECT_STREQ(mat->m_pTextures[0]->m_szName, r.strTexture.c_str());
            EXPECT_TRUE(mat->m_pTextures[0]->m_bLoaded) << r.strTexture;
            ASSERT_NE(mat->m_pEffect, nullptr) << r.strMesh;
            EXPECT_STREQ(mat->m_pEffect->m_szName, r.strEffect.c_str());
            EXPECT_TRUE(mat->m_pEffect->m_bLoaded) << r.strEffect;
        }
    }
    // A ball of the footballer's scale, and the pitch under the goal mouths.
    QvModelType* ball = QvModel.FindType("Game/Football");
    ASSERT_NE(ball, nullptr);
    // Accepts a radius from 10.5 to 11.5.
    EXPECT_NEAR(ball->m_fRadius, 11.0f, 0.5f);
    EXPECT_EQ(CountMessagesWith("load failed"), 0);
    EXPECT_EQ(CountMessagesWith("read failed"), 0);
    EXPECT_TRUE(m_Messages.empty()) << m_Messages.front();
}

TEST_F(GameTreeTest, TexturesEffectsLightLanguageAndSoundsLoadThroughTheirKinds) {
    StartDevices();
    for (const AssetGen::STextureRecipe& r : m_Src.Tree.Textures) {
        QvTextureType* t = nullptr;
        // A JPEG (the splash) loads under its own extension, as the front end loads it.
        std::snprintf(QvConfig.TextureTypeExt, sizeof QvConfig.TextureTypeExt, "%s", r.bJpeg ? ".jpg" : ".tga");
        // The extension is a global setting, so the result is kept and the setting put back before
        // the assert. A failed load then can't leave ".jpg" behind for whatever loads next.
        const bool loaded = QvTexture.LoadType(t, r.strName.c_str(), true);
        std::snprintf(QvConfig.TextureTypeExt, sizeof QvConfig.TextureTypeExt, ".tga");
        ASSERT_TRUE(loaded) << r.strName;
        EXPECT_EQ(t->m_uWidth, static_cast<uint32_t>(r.iWidth)) << r.strName;
        EXPECT_EQ(t->m_uHeight, static_cast<uint32_t>(r.iHeight)) << r.strName;
    }
    // Under the engine's extension and under the client's.
    for (const char* ext : {".fx", ".fxo"}) {
        // Both passes ask for the same effect names and differ only in the file extension.
        std::snprintf(QvConfig.EffectTypeExt, sizeof QvConfig.EffectTypeExt, "%s", ext);
        for (const std::string& e : m_Src.Tree.Effects) {
            QvEffectType* t = nullptr;
            ASSERT_TRUE(QvEffect.LoadType(t, e.c_str())) << e << ext;
            // The 2-D effects place screen pixels in the viewport; the others
            // place an object in the world.
            if (e.rfind("SM2_2D_", 0) == 0)
                EXPECT_NE(t->m_hScreenSize, 0) << e;
            else
                EXPECT_NE(t->m_hObjectWorld, 0) << e;
            // A textured effect says so at the end of its name ("..._DiffTex").
            const bool textured = e.size() > 3 && e.compare(e.size() - 3, 3, "Tex") == 0;
            // Checked both ways: a name ending in "Tex" must have a texture handle and any other
            // name must have none. The length test before it keeps size() - 3 from wrapping round
            // on very short names.
            EXPECT_EQ(t->m_hTexture[0] != 0, textured) << e;
        }
        // Dropped between the passes so that no effect loaded under the first extension is still
        // held when the second pass asks for the same name.
        QvEffect.ReleaseAllTypes();
    }
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(m_Src.Tree.Lights.empty());
    for (const AssetGen::SLightRecipe& r : m_Src.Tree.Lights) {
        QvLightInst* l = nullptr;
        ASSERT_TRUE(QvLight.LoadInst(l, r.strName.c_str())) << r.strName;
        EXPECT_EQ(l->m_Light.Type, static_cast<uint32_t>(Platform::Graphics::LIGHT_DIRECTIONAL));
        const auto& d = l->m_Light.Direction;
        // This is the squared length, which is 1 exactly when the length is 1, so no root is
        // needed.
        EXPECT_NEAR(d.x * d.x + d.y * d.y + d.z * d.z, 1.0f, 1e-3f) << r.strName;
        // Heights run along +z, so a light from above has a negative z.
        EXPECT_LT(d.z, 0.0f) << "shines down";
    }
    QvLocalType* english = nullptr;
    ASSERT_TRUE(QvLocal.LoadType(english, "English"));
    for (const char* key : {"MATFSAR", "APTEVF", "APTECU", "APTELP", "APDTDU"}) {
        // Widens the key one char at a time to UTF-16, which is correct because the keys are plain
        // ASCII.
        const std::u16string wide(key, key + std::strlen(key));
        EXPECT_NE(english->FindString(wide.c_str()), nullptr) << key;
    }
    for (const std::string& name : m_Src.Tree.Sounds) {
        QvSoundType* t = nullptr;
        EXPECT_TRUE(QvSound.LoadType(t, name.c_str())) << name;
    }
    // The patcher dialog's cursors, as the picture library reads them.
    for (const auto& [name, shape] : m_Src.Tree.Cursors) {
        const std::string path = std::string(ZENTRO_BINARY_DIR) + "/GameTree/Assets/Texture/" + name + ".bmp";
        // Read straight from the disk by full path, not through QvTexture, so the read path and
        // the texture extension play no part here.
        FIBITMAP* image = FreeImage_Load(FIF_BMP, path.c_str(), 0);
        ASSERT_NE(image, nullptr) << path;
        EXPECT_EQ(FreeImage_GetWidth(image), 32u);
        FreeImage_Unload(image);
    }
    EXPECT_EQ(CountMessagesWith("load failed"), 0);
    EXPECT_EQ(CountMessagesWith("read failed"), 0);
    EXPECT_TRUE(m_Messages.empty()) << m_Messages.front();
}

TEST_F(GameTreeTest, EachLevelOfTheFootballersSkinHasAPartAroundEveryCollisionBox) {
    StartDevices();
    for (const char* name : {"PlayerAvatar/MalePlayer_LOD0", "PlayerAvatar/MalePlayer_LOD1",
                             "PlayerAvatar/MalePlayer_LOD2", "PlayerAvatar/MalePlayer_LOD3"}) {
        QvSkinType* skin = nullptr;
        ASSERT_TRUE(QvSkin.LoadType(skin, name)) << name;
        ASSERT_NE(skin->m_pSkelType, nullptr);
        // All four levels of detail hang on the one LOD0 skeleton, so the same bones drive
        // whichever level is shown.
        EXPECT_STREQ(skin->m_pSkelType->m_szName, "PlayerAvatar/MalePlayer_LOD0");
        // Slot i of the skin is paired with collision mesh i below, so the counts must be equal
        // and the two orders must agree.
        ASSERT_EQ(skin->m_iNumMeshes, static_cast<int32_t>(m_Set.CollMeshes.size())) << name;
        for (int32_t i = 0; i < skin->m_iNumMeshes; ++i) {
            const QvSkinMeshType* part = skin->m_ppMeshTypes[i];
            const AssetGen::SCollMeshType& box = m_Set.CollMeshes[i];
            ASSERT_NE(part, nullptr) << name << " slot " << i;
            EXPECT_TRUE(part->HasBuffers()) << part->m_szName;
            // Back in the space of its bone after the load, the part is the box.
            QvVec3 lo = {1e9f, 1e9f, 1e9f}, hi = {-1e9f, -1e9f, -1e9f}, blo = lo, bhi = hi;
            for (int32_t v = 0; v < part->m_iNumRawVerts; ++v) {
                const QvSkinMeshRawVertex& r = part->m_pRawVerts[v];
                // Each vertex hangs on the box's own bone with full weight, so a part moves
                // rigidly with its collision box.
                EXPECT_EQ(r.m_iBone, box.iBone) << part->m_szName;
                EXPECT_EQ(r.m_fWeight, 1.0f);
                QvVec3MinimizeInPlace(lo, r.m_vPos);
                QvVec3MaximizeInPlace(hi, r.m_vPos);
            }
            for (const QvVec3& v : box.Verts) {
                QvVec3MinimizeInPlace(blo, v);
                QvVec3MaximizeInPlace(bhi, v);
            }
            // Only the extents are compared, so a part may have more vertices than its box as long
            // as it fills the same space.
            for (int a = 0; a < 3; ++a) {
                EXPECT_NEAR((&lo.x)[a], (&blo.x)[a], 1e-3f) << part->m_szName << " axis " << a;
                EXPECT_NEAR((&hi.x)[a], (&bhi.x)[a], 1e-3f) << part->m_szName << " axis " << a;
            }
        }
        // Standing in the bind pose: feet on the ground, head at a man's height.
        EXPECT_NEAR(skin->m_vBoxMin.z, 0.0f, 10.0f) << name;
        EXPECT_GT(skin->m_vBoxMax.z, 150.0f) << name;
        EXPECT_LT(skin->m_vBoxMax.z, 210.0f) << name;
    }
    EXPECT_EQ(CountMessagesWith("load failed"), 0);
    EXPECT_EQ(CountMessagesWith("read failed"), 0);
    EXPECT_TRUE(m_Messages.empty()) << m_Messages.front();
}

// The effects light a back face with its normal turned round, so a face
// wound against its normals is lit from behind: every face must run its
// corners so that (p1 - p0) x (p2 - p0) points along the normals of all three
// (faces of no area, at the poles of a sphere, aside).
TEST_F(GameTreeTest, EveryFaceOfTheModelsAndSkinsIsWoundTowardsItsNormals) {
    StartDevices();
    // The face check reads vertices and indices after the load, so both loaders are told to keep
    // them. TearDown sets the flags back.
    QvMesh.m_bDiscardArrays = false;
    QvSkinMesh.m_bFreeFaces = false;
    // Returns how many faces are wound against at least one of their corner normals; 0 means all
    // agree. Indices come three to a face, so face 2 starts at index 6.
    const auto countAgainst = [](const QvVec3* pos, const QvVec3* normal, const uint16_t* faces, int32_t numFaces) {
        int against = 0;
        for (int32_t f = 0; f < numFaces; ++f) {
            const uint16_t* i = faces + 3 * f;
            QvVec3 n;
            // For corners (0,0,0), (1,0,0), (0,1,0) the product is (0,0,1), which agrees with
            // normals pointing up; swapping the last two corners gives (0,0,-1), and the face is
            // counted.
            QvVec3Cross(n, pos[i[1]] - pos[i[0]], pos[i[2]] - pos[i[0]]);
            // The length is twice the triangle's area. A face this small has no dependable
            // direction.
            if (QvVec3Length(n) < 1e-4f) continue;
            // The test is written as not greater than zero, so a normal at right angles to the
            // face, a zero normal and a NaN count as wrong too.
            for (int k = 0; k < 3; ++k)
                if (!(QvVec3Dot(n, normal[i[k]]) > 0.0f)) {
                    ++against;
                    // One bad corner condemns the face, and leaving here keeps it from being
                    // counted up to three times.
                    break;
                }
        }
        return against;
    };
    // Several recipes can share a model, so the set makes sure each one is loaded once.
    std::set<std::string> models;
    for (const AssetGen::SMeshRecipe& m : m_Src.Tree.Meshes) models.insert(m.strModel);
    for (const std::string& name : models) {
        QvModelType* model = nullptr;
        ASSERT_TRUE(QvModel.LoadType(model, name.c_str())) << name;
        for (int32_t m = 0; m < model->m_iNumMeshes; ++m) {
            const QvMeshType* mesh = model->MeshType(m);
            ASSERT_TRUE(mesh && mesh->m_pVerts && mesh->m_pFaces) << name;
            // The loaded vertices hold position and normal together, while the lambda wants two
            // separate arrays under the same indices.
            std::vector<QvVec3> pos, normal;
            for (int32_t v = 0; v < mesh->m_iNumVerts; ++v) {
                pos.push_back(mesh->m_pVerts[v].m_vPos);
                normal.push_back(mesh->m_pVerts[v].m_vNormal);
            }
            EXPECT_EQ(countAgainst(pos.data(), normal.data(), mesh->m_pFaces, mesh->m_iNumFaces), 0)
                << name << " mesh " << mesh->m_szName << " of " << mesh->m_iNumFaces << " faces";
        }
    }
    for (const AssetGen::SSkinRecipe& r : m_Src.Tree.Skins) {
        QvSkinType* skin = nullptr;
        ASSERT_TRUE(QvSkin.LoadType(skin, r.strName.c_str())) << r.strName;
        for (int32_t m = 0; m < skin->m_iNumMeshes; ++m) {
            const QvSkinMeshType* part = skin->m_ppMeshTypes[m];
            ASSERT_TRUE(part && part->m_pFaces) << r.strName;
            // Each part follows one bone, so its space is as good as the model's.
            std::vector<QvVec3> pos(part->m_iNumVerts), normal(part->m_iNumVerts);
            for (int32_t v = 0; v < part->m_iNumRawVerts; ++v) {
                const QvSkinMeshRawVertex& raw = part->m_pRawVerts[v];
                // Raw vertices carry the index of the vertex they belong to, and the faces index
                // those vertices, so the values are put in place by m_iVertex and not by the order
                // of the raw list.
                pos[raw.m_iVertex] = raw.m_vPos;
                normal[raw.m_iVertex] = raw.m_vNormal;
            }
            EXPECT_EQ(countAgainst(pos.data(), normal.data(), part->m_pFaces, part->m_iNumFaces), 0)
                << r.strName << " part " << part->m_szName << " of " << part->m_iNumFaces << " faces";
        }
    }
    EXPECT_TRUE(m_Messages.empty()) << m_Messages.front();
}

TEST_F(GameTreeTest, TheAssetVersionIsTheOneThisBuildAccepts) {
    // Read as the start-up reads it: hexadecimal.
    FILE* file = std::fopen((std::string(ZENTRO_BINARY_DIR) + "/GameTree/Assets/Version.txt").c_str(), "r");
    ASSERT_NE(file, nullptr);
    unsigned int version = 0;
    // With %x the text "10" reads as 16. If nothing can be read the result isn't 1 and version
    // keeps its 0.
    EXPECT_EQ(std::fscanf(file, "%x", &version), 1);
    std::fclose(file);
    EXPECT_EQ(version, Startup_c_uiAssetDataVersion);
}

TEST_F(GameTreeTest, TheInstalledAdvertsHaveTheirSurfacesSizesAndColoursOfTheirOwn) {
    struct SAdvert {
        const char* name;
        unsigned width, height;
    };
    // The surface names double as the file names, each with the size its picture must have.
    const SAdvert adverts[] = {
        {"Banner", 512, 64},     {"ScoreBoard", 128, 64}, {"Pitch", 256, 256},     {"AdBoard01", 512, 64},
        {"AdBoard02", 512, 64},  {"AdBoard03", 512, 64},  {"AdBoard04", 512, 64},  {"AdBoard05", 512, 64},
        {"AdBoard06", 512, 128}, {"AdBoard07", 512, 128}, {"AdBoard08", 256, 128},
    };
    const std::string folder = std::string(ZENTRO_BINARY_DIR) + "/GameTree/Advertising/";
    std::set<uint32_t> colours;
    for (const SAdvert& a : adverts) {
        SCOPED_TRACE(a.name);
        FIBITMAP* image = FreeImage_Load(FIF_PNG, (folder + a.name + ".png").c_str(), 0);
        ASSERT_NE(image, nullptr);
        // The conversion returns a new bitmap, so the first can be freed at once. At 32 bits each
        // pixel takes 4 bytes, whatever depth the PNG was stored in, and the offsets below depend
        // on that.
        FIBITMAP* pixels = FreeImage_ConvertTo32Bits(image);
        FreeImage_Unload(image);
        EXPECT_EQ(FreeImage_GetWidth(pixels), a.width);
        EXPECT_EQ(FreeImage_GetHeight(pixels), a.height);
        uint32_t centre = 0, corner = 0;
        // The middle pixel, addressed in bytes: for 512 by 64 it is row 32, byte 256 * 4 = 1024.
        // The copy avoids reading a uint32_t through a byte pointer.
        std::memcpy(&centre, FreeImage_GetScanLine(pixels, (int)a.height / 2) + a.width / 2 * 4, 4);
        std::memcpy(&corner, FreeImage_GetScanLine(pixels, 0), 4);
        // insert reports false when the colour is already in the set, so two adverts with the same
        // middle pixel fail at the second one.
        EXPECT_TRUE(colours.insert(centre).second) << std::hex << centre;
        if (std::string(a.name) == "Pitch") {
            EXPECT_EQ(corner >> 24, 0u) << "the pitch's corners are transparent";
            EXPECT_GT(centre >> 24, 0u);
        }
        FreeImage_Unload(pixels);
    }
    FILE* list = std::fopen((folder + "ActiveAds.txt").c_str(), "r");
    ASSERT_NE(list, nullptr);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, list), nullptr);
    // The buffer starts zeroed, so taking two characters is well defined even for a line shorter
    // than that.
    EXPECT_EQ(std::string(line, 2), "//");
    // fgets returns at most 255 characters, so a comment line longer than that would come back in
    // a second piece and fail here as well.
    EXPECT_EQ(std::fgets(line, sizeof line, list), nullptr) << "one comment line and nothing else";
    std::fclose(list);
}

} // namespace
