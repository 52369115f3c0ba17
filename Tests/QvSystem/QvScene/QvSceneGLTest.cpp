// A frame on the OpenGL backend under SDL's offscreen driver, in the match's
// order: a light from a ".lit" file and a camera from a ".cam" file, the
// scene's fog, and a quad lit through a material's fixed-function states. The
// read-back pixels are compared with colours computed here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include "QvSystem/QvGraph9/GLFixture.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvScene/QvSceneView.h"
#include "QvSystem/QvScene/SceneKinds.h"

using namespace Platform::Graphics;

namespace {

constexpr uint32_t c_uFogColour = 0xFF2040C0;
constexpr float c_fFogEnd = 40.0f;
// The quad spans x and y from -5 to 5 at depth 10 under the file's 90-degree
// camera at the origin: pixels 32 to 96 on both axes.
constexpr float c_fHalf = 5.0f, c_fDepth = 10.0f;

// Diffuse alpha 1, red 0.5, green 1, blue 0.75; the direction is normalised on load.
const char* const c_szSun = "Directional Fixed\n"
                            "0 0 0 0\n"
                            "1 0.5 1 0.75\n"
                            "0 0 0 0\n"
                            "0 0 0\n"
                            "0 3 4\n"
                            "0 1 0 0\n"
                            "0 0\n"
                            "0\n"
                            "True\n";
const char* const c_szMain = "Free\n"
                             "90 1 1 100\n"
                             "0 0 0\n"
                             "0 0 0\n"
                             "0 0 0\n"
                             "0 0 0\n"
                             "0 0 0 0 0 0\n"
                             "17 31 30 32 16 18\n";

// Channels 0 to 1: red, green, blue.
void Channels(uint32_t c, float out[3]) {
    for (int k = 0; k < 3; ++k) out[k] = (float)((c >> (16 - 8 * k)) & 0xFF) / 255.0f;
}

// Global ambient 0.2 x material ambient 1, plus the material's diffuse times
// the file's diffuse times the light's angle (0.8), then linear fog from 0 to
// the scene's fog end.
void LitAndFogged(float out[3]) {
    const float material[3] = {0.8f, 0.6f, 0.4f};
    const float light[3] = {0.5f, 1.0f, 0.75f};
    float fogColour[3];
    Channels(c_uFogColour, fogColour);
    const float fog = (c_fFogEnd - c_fDepth) / c_fFogEnd;
    for (int k = 0; k < 3; ++k) {
        const float lit = std::min(1.0f, 0.2f + material[k] * light[k] * 0.8f);
        out[k] = fog * lit + (1.0f - fog) * fogColour[k];
    }
}

void WriteAsset(const std::string& path, const char* text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class QvSceneGLTest : public GLFixture {
protected:
    void SetUp() override {
        ResetSceneKinds();
        GLFixture::SetUp();
    }
    void TearDown() override {
        QvMaterial.ReleaseAllInsts();
        ResetSceneKinds();
        GLFixture::TearDown();
    }
};

TEST_F(QvSceneGLTest, ALitQuadUnderTheFileCameraAndLightIsFoggedOverTheFogColourClear) {
    WriteAsset("Assets/Light/Sun.lit", c_szSun);
    WriteAsset("Assets/Camera/Main.cam", c_szMain);
    QvLightInst* sun = nullptr;
    QvCameraInst* camera = nullptr;
    ASSERT_TRUE(QvLight.LoadInst(sun, "Sun")) << All();
    ASSERT_TRUE(QvCamera.LoadInst(camera, "Main")) << All();
    camera->Update();
    QvCamera.SetCurrentInst(camera);

    QvSceneType* scene = nullptr;
    ASSERT_TRUE(QvScene.CreateType(scene, "Scene"));
    ASSERT_TRUE(scene->AddLightInst(sun));
    scene->m_uFixedFunctionAmbient = 0xFF333333;
    scene->m_bFogEnable = true;
    scene->m_uFogCol = c_uFogColour;
    scene->m_fFogEnd = c_fFogEnd;

    QvMaterialInst* material = nullptr;
    ASSERT_TRUE(QvMaterial.CreateInst(material, "Quad"));
    material->m_bTwoSided = true;
    material->m_Material.Diffuse = {0.8f, 0.6f, 0.4f, 1.0f};
    material->m_Material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    MakeQuad(c_fHalf, c_fDepth);
    QvMat4 identity;
    QvMat4Identity(identity);
    QvGraph9.SetWorldTransform(identity);

    // The match's frame order.
    QvScene.SetCurrentType(scene);
    QvGraph9.SetAmbient(scene->m_uFixedFunctionAmbient);
    scene->SetLights();
    QvCamera.SetTransforms();
    QvGraph9.BeginScene();
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, scene->m_uFogCol);
    QvScene.SetFogStates();
    material->SetFixedFunctionStates();
    ASSERT_TRUE(QvRender.FixedFunction_SetInputBuffers_PosNormColTex1(m_pVertices, m_pIndices));
    QvGraph9.DrawIndexedTriangleList(4, 2);
    QvMaterial.ResetFixedFunctionStates();
    QvScene.ClearFogStates();
    QvGraph9.EndScene();
    EXPECT_EQ(sun->m_iSlot, 0);

    ASSERT_TRUE(ReadBack());
    float lit[3], clear[3];
    LitAndFogged(lit);
    Channels(c_uFogColour, clear);
    int compared = 0, wrong = 0;
    for (uint32_t y = 0; y < c_uSize; ++y)
        for (uint32_t x = 0; x < c_uSize; ++x) {
            const float px = (float)x + 0.5f, py = (float)y + 0.5f;
            const bool nearEdge = std::fabs(px - 32.0f) < 1.5f || std::fabs(px - 96.0f) < 1.5f ||
                                  std::fabs(py - 32.0f) < 1.5f || std::fabs(py - 96.0f) < 1.5f;
            if (nearEdge) continue;
            const bool inside = px > 32.0f && px < 96.0f && py > 32.0f && py < 96.0f;
            const float* expected = inside ? lit : clear;
            float got[3];
            Channels(ReadPixel(m_pCopy, x, y), got);
            ++compared;
            for (int k = 0; k < 3; ++k) {
                const int g = (int)std::lround(got[k] * 255.0f), e = (int)std::lround(expected[k] * 255.0f);
                if (std::abs(g - e) > 3 && ++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << k << " is " << g << ", expected " << e;
            }
        }
    EXPECT_GT(compared, 15000);
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(m_Messages.empty()) << All();
}

} // namespace
