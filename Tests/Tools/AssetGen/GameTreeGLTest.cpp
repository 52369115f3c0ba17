// The game tree the build wrote, on the OpenGL backend under SDL's offscreen
// driver: every effect compiles and links, every model and skin makes its
// buffers, and the ball drawn through its material shows its texture.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "AssetGen.h"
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
    QvScene.SetCurrentType(scene);
    scene->SetLights();
    QvCamera.SetTransforms();
    QvGraph9.BeginScene();
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, c_uClear);
    QvModel.UpdateSceneInstMatrices();
    QvScene.Walk(QvSceneWalk_Solids);
    QvGraph9.EndScene();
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

} // namespace
