// The game tree the build wrote, on the OpenGL backend under SDL's offscreen
// driver: every effect compiles and links, every model and skin makes its
// buffers, the ball drawn through its material shows its texture, and ten
// footballers posed by the standing cycle stand where they project on the
// pitch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "AssetGen.h"
#include "PitchScene.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/GLFixture.h"
#include "QvSystem/QvMesh/MeshFiles.h"
#include "QvSystem/QvScene/SceneKinds.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSkin/QvSkin.h"
#include "QvSystem/QvTexture/QvTexture.h"

using namespace Platform::Graphics;

namespace {

constexpr uint32_t c_uClear = 0xFF102030;

class GameTreeGLTest : public GLFixture {
protected:
    void SetUp() override {
        ResetSceneKinds();
        GLFixture::SetUp();
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
        AssetGen::SSourceTexts texts;
        std::string err;
        ASSERT_TRUE(AssetGen::ReadSourceTexts(std::string(ZENTRO_SOURCE_DIR) + "/Tools/AssetGen/Sources", texts, err) &&
                    AssetGen::ParseSources(texts, m_Src, err))
            << err;
    }
    void TearDown() override {
        QvAnim.ReleaseAllInsts();
        QvAnim.ReleaseAllTypes();
        QvSkin.ReleaseAllInsts();
        QvSkinMesh.ReleaseAllInsts();
        QvSkin.ReleaseAllTypes();
        QvSkinMesh.ReleaseAllTypes();
        QvSkel.ReleaseAllTypes();
        MeshFiles::ReleaseMeshKinds();
        ResetSceneKinds();
        QvTexture.ReleaseAllTypes();
        QvEffect.ReleaseAllTypes();
        GLFixture::TearDown();
    }

    AssetGen::SSources m_Src;
};

TEST_F(GameTreeGLTest, EveryEffectModelAndSkinLoadsOnTheRealDevice) {
    ASSERT_FALSE(m_Src.Tree.Effects.empty());
    for (const char* ext : {".fx", ".fxo"}) {
        std::snprintf(QvConfig.EffectTypeExt, sizeof QvConfig.EffectTypeExt, "%s", ext);
        for (const std::string& e : m_Src.Tree.Effects) {
            QvEffectType* t = nullptr;
            EXPECT_TRUE(QvEffect.LoadType(t, e.c_str())) << e << ext << "\n" << All();
        }
        QvEffect.ReleaseAllTypes();
    }
    std::map<std::string, int> models;
    for (const AssetGen::SMeshRecipe& m : m_Src.Tree.Meshes) ++models[m.strModel];
    for (const auto& [name, meshes] : models) {
        QvModelType* t = nullptr;
        ASSERT_TRUE(QvModel.LoadType(t, name.c_str())) << name << "\n" << All();
        for (int32_t i = 0; i < t->m_iNumMeshes; ++i) EXPECT_TRUE(t->MeshType(i)->HasBuffers()) << name;
    }
    for (const AssetGen::SSkinRecipe& s : m_Src.Tree.Skins) {
        QvSkinType* t = nullptr;
        ASSERT_TRUE(QvSkin.LoadType(t, s.strName.c_str())) << s.strName << "\n" << All();
        for (int32_t i = 0; i < t->m_iNumMeshes; ++i) EXPECT_TRUE(t->m_ppMeshTypes[i]->HasBuffers()) << s.strName;
    }
    EXPECT_TRUE(m_Messages.empty()) << All();
}

TEST_F(GameTreeGLTest, TheBallDrawnThroughItsEffectShowsBothSquaresOfItsTexture) {
    QvConfig.ProgrammablePipeline = true;
    QvCameraInst* camera = MakeCurrentFreeCamera();
    ASSERT_NE(camera, nullptr);
    QvLightInst* sun = nullptr;
    ASSERT_TRUE(QvLight.LoadInst(sun, "Game/Sun")) << All();
    QvModelType* type = nullptr;
    ASSERT_TRUE(QvModel.LoadType(type, "Game/Football")) << All();
    QvModelInst* ball = nullptr;
    ASSERT_TRUE(type->CreateInst(ball, "Ball"));
    ball->m_Matrix.m[3][2] = 40.0f; // 40 ahead of the camera: some 35 pixels across its radius

    QvSceneType* scene = nullptr;
    ASSERT_TRUE(QvScene.CreateType(scene, "Scene"));
    ASSERT_TRUE(scene->AddLightInst(sun));
    ASSERT_TRUE(scene->AddModelInst(ball));
    scene->m_AmbientCol = {1.0f, 1.0f, 1.0f, 1.0f};
    scene->m_fViewDistance = 1000.0f;
    DrawSolidsFrame(scene, c_uClear);
    ASSERT_TRUE(ReadBack());

    // Inside the disc: no clear colour, and the light and the dark squares
    // both.
    int light = 0, dark = 0, clear = 0;
    for (uint32_t y = 44; y < 84; ++y)
        for (uint32_t x = 44; x < 84; ++x) {
            const uint32_t c = ReadPixel(m_pCopy, x, y) & 0xFFFFFF;
            const int g = (int)((c >> 8) & 0xFF);
            if (c == (c_uClear & 0xFFFFFF)) ++clear;
            if (g > 90) ++light;
            if (g < 40) ++dark;
        }
    EXPECT_EQ(clear, 0);
    EXPECT_GT(light, 100);
    EXPECT_GT(dark, 100);
    EXPECT_TRUE(m_Messages.empty()) << All();
}

constexpr int c_iPlayers = 10;
constexpr const char* c_szSkin = "PlayerAvatar/MalePlayer_LOD0";
constexpr const char* c_szStand = "Game/Player/NoBall/Stand/StandCycle";

// A two-three formation in each half about the centre spot, closed up so
// that a footballer spans some pixels; the first five face +x, the others -x.
constexpr float c_afPitch[c_iPlayers][2] = {
    {-160, -130}, {-160, 130}, {-380, -260}, {-380, 0}, {-380, 260},
    {160, -130},  {160, 130},  {380, -260},  {380, 0},  {380, 260},
};

struct SRGB {
    int r, g, b;
};

SRGB Split(uint32_t c) { return {(int)((c >> 16) & 0xFF), (int)((c >> 8) & 0xFF), (int)(c & 0xFF)}; }

// The grass's stripes are both green well above red and blue; the kit's
// light and dark squares (and the clear colour) are not.
bool IsGrass(const SRGB& c) { return c.g - std::max(c.r, c.b) > 20; }

// Ten footballers standing on the pitch, drawn as the match draws them: each
// skin Inst posed by its own animation Inst of the standing cycle at its first
// key, the pitch and the skins through the scene's solids walk under the sun.
class PlayersOnPitchGLTest : public GameTreeGLTest {
protected:
    static constexpr uint32_t c_uW = 256, c_uH = 192;

    void SetUp() override {
        m_uWidth = c_uW;
        m_uHeight = c_uH;
        GameTreeGLTest::SetUp();
    }

    // The world point to its pixel through the current camera's view and the
    // projection the camera kind hands the device; false behind the camera
    // or off the frame.
    bool Project(const QvVec3& world, int& x, int& y) const {
        const QvCameraInst* c = QvCamera.m_pCurrentInst;
        QvMat4 projection;
        QvMat4PerspectiveFovLH(projection, c->m_fFOV, c->m_fAspect, c->m_fNear, c->m_fFar);
        QvVec3 v;
        QvVec3TransformPoint(v, world, c->m_ViewMatrix);
        if (!(v.z > 0.0f)) return false;
        const float nx = v.x * projection.m[0][0] / v.z, ny = v.y * projection.m[1][1] / v.z;
        x = (int)std::floor((nx + 1.0f) * 0.5f * (float)c_uW);
        y = (int)std::floor((1.0f - ny) * 0.5f * (float)c_uH);
        return x >= 0 && y >= 0 && x < (int)c_uW && y < (int)c_uH;
    }

    SRGB Pixel(int x, int y) const { return Split(ReadPixel(m_pCopy, (uint32_t)x, (uint32_t)y)); }
};

TEST_F(PlayersOnPitchGLTest, TenStandingFootballersShowAtTheirProjectedTorsosOnTheGrass) {
    QvConfig.ProgrammablePipeline = true;

    // Where the torso projects: the middle of the upper chest's box, in the
    // space of its bone.
    const AssetGen::SCollisionBox* chest = nullptr;
    for (const AssetGen::SCollisionBox& b : m_Src.Boxes)
        if (b.strName == "Spine2") chest = &b;
    ASSERT_NE(chest, nullptr);
    const QvVec3 chestCentre = (chest->vMin + chest->vMax) * 0.5f;

    // Looking down on the centre spot from the touchline the sun shines from.
    SPitchScene pitch;
    pitch.Make((float)c_uW / (float)c_uH, 600.0f, 1000.0f);
    if (HasFatalFailure()) return;
    QvSceneType* scene = pitch.pScene;
    const QvVec3& spot = pitch.vSpot;

    QvSkinType* skin = nullptr;
    ASSERT_TRUE(QvSkin.LoadType(skin, c_szSkin)) << All();
    ASSERT_TRUE(chest->iBone >= 0 && chest->iBone < skin->m_pSkelType->m_iNumBones);
    QvAnimType* stand = nullptr;
    ASSERT_TRUE(QvAnim.LoadType(stand, c_szStand, skin->m_pSkelType)) << All();

    QvVec3 torso[c_iPlayers];
    for (int i = 0; i < c_iPlayers; ++i) {
        const std::string name = "Player" + std::to_string(i);
        QvSkinInst* player = nullptr;
        ASSERT_TRUE(skin->CreateInst(player, name.c_str())) << All();
        ASSERT_TRUE(scene->AddSkinInst(player));
        QvAnimInst* anim = nullptr;
        ASSERT_TRUE(stand->CreateInst(anim, name.c_str(), player->m_pSkelInst)) << All();
        // Held at the first key: the frame step is spent at speed 0.
        anim->m_fSpeed = 0.0f;
        anim->m_vPos = {c_afPitch[i][0], c_afPitch[i][1], 0.0f};
        QvQuatRotationAxis(anim->m_qRot, {0.0f, 0.0f, 1.0f}, i < 5 ? 1.5707964f : -1.5707964f);
        anim->Advance();
        anim->UpdateRootHeight();
        anim->UpdateBones();
        anim->UpdateBoneMatrices();
        anim->UpdateSkelMatrix();
        ASSERT_EQ(anim->m_fFrame, 0.0f);

        QvVec3 model;
        QvVec3TransformPoint(model, chestCentre, player->m_pSkelInst->m_pBones[chest->iBone].m_BoneMatrix);
        QvVec3TransformPoint(torso[i], model, player->m_pSkelInst->m_WorldMatrix);
        // Standing: the chest well above the grass, over the player's spot.
        EXPECT_GT(torso[i].z, 100.0f) << i;
        EXPECT_NEAR(torso[i].x, c_afPitch[i][0], 30.0f) << i;
        EXPECT_NEAR(torso[i].y, c_afPitch[i][1], 30.0f) << i;
    }

    DrawSolidsFrame(scene, c_uClear);
    ASSERT_TRUE(ReadBack());

    // The grass on the centre line between the two fronts, and beside them.
    const SRGB clear = Split(c_uClear);
    for (const QvVec3& p : {QvVec3{0.0f, 0.0f, 0.0f}, QvVec3{0.0f, 260.0f, 0.0f}, QvVec3{-270.0f, -130.0f, 0.0f}}) {
        int x = 0, y = 0;
        ASSERT_TRUE(Project(p, x, y)) << p.x << ", " << p.y;
        const SRGB c = Pixel(x, y);
        EXPECT_TRUE(IsGrass(c)) << "grass at (" << p.x << ", " << p.y << ") is " << c.r << " " << c.g << " " << c.b;
    }
    int gx = 0, gy = 0;
    ASSERT_TRUE(Project(spot, gx, gy));
    const SRGB grass = Pixel(gx, gy);
    // The kit's lightest channel under the ambient light alone: every torso
    // is seen from the sun's side, so the sun lights it beyond that.
    int kit = 0;
    for (const AssetGen::STextureRecipe& t : m_Src.Tree.Textures)
        if (t.strName == "PlayerAvatar/Kit")
            for (uint32_t c : {t.uColour, t.uColour2}) kit = std::max({kit, Split(c).r, Split(c).g, Split(c).b});
    ASSERT_GT(kit, 0);
    const Platform::Graphics::ColourValue& ambient = skin->m_ppMeshTypes[0]->m_pMaterial->m_Material.Ambient;
    const int ambientOnly = (int)((float)kit * std::max({ambient.r, ambient.g, ambient.b}) * scene->m_AmbientCol.x);

    for (int i = 0; i < c_iPlayers; ++i) {
        int x = 0, y = 0;
        ASSERT_TRUE(Project(torso[i], x, y)) << i;
        const SRGB c = Pixel(x, y);
        const int away = std::abs(c.r - grass.r) + std::abs(c.g - grass.g) + std::abs(c.b - grass.b);
        EXPECT_FALSE(IsGrass(c)) << "player " << i << " at (" << x << ", " << y << ") is " << c.r << " " << c.g << " "
                                 << c.b;
        EXPECT_GT(away, 60) << "player " << i;
        EXPECT_GT(std::max({c.r, c.g, c.b}), ambientOnly + 20) << "player " << i << " unlit";
        EXPECT_FALSE(c.r == clear.r && c.g == clear.g && c.b == clear.b) << "player " << i;
    }
    EXPECT_TRUE(m_Messages.empty()) << All();
}

} // namespace
