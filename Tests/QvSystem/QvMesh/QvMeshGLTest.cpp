// A model on the OpenGL backend under SDL's offscreen driver: a textured quad
// mesh, its light and its camera all loaded from files the test writes, placed
// by the mesh's local matrix and the model Inst's matrix, drawn by the model
// walkers in the match's frame order; the read-back pixels are compared with
// colours computed here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "QvSystem/QvGraph9/GLFixture.h"
#include "QvSystem/QvMesh/MeshFiles.h"
#include "QvSystem/QvScene/SceneKinds.h"
#include "QvSystem/QvTexture/QvTexture.h"

using namespace Platform::Graphics;

namespace {

constexpr uint32_t c_uClear = 0xFF102030;
// A 4 x 4 checker of these two texels (0xRRGGBB).
constexpr uint32_t c_uTexelA = 0xFFFFFF, c_uTexelB = 0x4080FF;

// A white directional light along (0, 3, 4), normalised on load.
const char* const c_szSun = "Directional Fixed\n0 0 0 0\n1 1 1 1\n0 0 0 0\n0 0 0\n0 3 4\n0 1 0 0\n0 0\n0\nTrue\n";
// A 90-degree camera at the origin looking along +z.
const char* const c_szMain = "Free\n90 1 1 100\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0 0 0 0\n17 31 30 32 16 18\n";

// The quad spans x and y from -5 to 5 around its mesh origin, facing -z, with
// texture coordinates 0 to 1 from its top left. Its local matrix moves it by
// +1 in x; the model Inst takes it back and 10 away from the camera, so that
// it covers pixels 32 to 96 on both axes.
std::string QuadModel(const char* effect) {
    const std::string vertices = "4 1\n"
                                 "-5  5 0  0 0 -1  0xFFFFFFFF  0 0\n"
                                 " 5  5 0  0 0 -1  0xFFFFFFFF  1 0\n"
                                 "-5 -5 0  0 0 -1  0xFFFFFFFF  0 1\n"
                                 " 5 -5 0  0 0 -1  0xFFFFFFFF  1 1\n";
    return "1\nQuad\n" + MeshFiles::Body(vertices, "2\n0 1 2\n2 1 3\n", MeshFiles::MatrixText(1, 0, 0),
                                          MeshFiles::MaterialText("Check", effect, "1 0.8 0.6 0.4"));
}

void WriteChecker() {
    std::filesystem::create_directories("Assets/Texture");
    FILE* file = std::fopen("Assets/Texture/Check.tga", "wb");
    QvTGAFileSystem tga;
    tga.m_uImageType = 2;
    tga.m_uWidth = tga.m_uHeight = 4;
    tga.m_uPixelDepth = 24;
    tga.m_uImageDescriptor = 0x20; // top row first
    tga.WriteHeader(file);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const uint32_t c = ((x + y) & 1) ? c_uTexelB : c_uTexelA;
            const uint8_t bgr[3] = {(uint8_t)c, (uint8_t)(c >> 8), (uint8_t)(c >> 16)};
            std::fwrite(bgr, 1, 3, file);
        }
    tga.WriteFooter(file);
    std::fclose(file);
}

// Global ambient 0.2 x material ambient 1 plus the material's diffuse times
// the light's angle against the normal (0.8), times the texel.
void Expected(uint32_t texel, float out[3]) {
    const float diffuse[3] = {0.8f, 0.6f, 0.4f};
    for (int c = 0; c < 3; ++c) {
        const float t = (float)((texel >> (16 - 8 * c)) & 0xFF) / 255.0f;
        out[c] = std::min(1.0f, 0.2f + diffuse[c] * 0.8f) * t;
    }
}

// The lighting of the fixed-function pipeline for one directional light; the
// tangent frame scales it by tangent.x x -binormal.y, which is 1 only when
// the tangent stream reaches the shader.
const char* const c_szLitEffect = R"(ZentroEffect 1
parameter mat4 g_mObjectWorld
parameter mat4 g_mCameraViewProj
parameter vec4 g_vWorldAmbientCol
parameter vec4 g_vMaterialAmbientCol
parameter vec4 g_vMaterialDiffuseCol
parameter vec4 g_vLightWorldDir0
parameter vec4 g_vLightCol0
parameter texture g_Texture0
vertexshader Lit
in vec3 iPosition;
in vec3 iNormal;
in vec3 iTangent;
in vec3 iBinormal;
in vec2 iTexCoord0;
out vec2 vUV;
out vec3 vLight;
void main() {
  vec4 world = g_mObjectWorld * vec4(iPosition, 1.0);
  vec3 n = normalize((g_mObjectWorld * vec4(iNormal, 0.0)).xyz);
  float lambert = max(dot(n, -normalize(g_vLightWorldDir0.xyz)), 0.0);
  vec3 lit = min(g_vWorldAmbientCol.rgb * g_vMaterialAmbientCol.rgb + g_vMaterialDiffuseCol.rgb * g_vLightCol0.rgb * lambert, 1.0);
  vLight = lit * iTangent.x * -iBinormal.y;
  vUV = iTexCoord0;
  gl_Position = g_mCameraViewProj * world;
}
end
fragmentshader Lit
in vec2 vUV;
in vec3 vLight;
out vec4 oColor;
void main() { oColor = vec4(vLight * texture(g_Texture0, vUV).rgb, 1.0); }
end
technique EffectTechnique
pass Lit
vertexshader Lit
fragmentshader Lit
end
end
)";

class QvMeshGLTest : public GLFixture {
protected:
    void SetUp() override {
        ResetSceneKinds();
        GLFixture::SetUp();
    }
    void TearDown() override {
        MeshFiles::ReleaseMeshKinds();
        ResetSceneKinds();
        QvTexture.ReleaseAllTypes();
        QvEffect.ReleaseAllTypes();
        GLFixture::TearDown();
    }
    // The checker, the model, its light and its camera from files, in a scene
    // drawn in the match's frame order by the model walkers.
    void DrawBoard(const char* effect) {
        WriteChecker();
        MeshFiles::WriteModel("Board", QuadModel(effect));
        MeshFiles::Write("Assets/Light/Sun.lit", c_szSun);
        MeshFiles::Write("Assets/Camera/Main.cam", c_szMain);
        QvLightInst* sun = nullptr;
        QvCameraInst* camera = nullptr;
        ASSERT_TRUE(QvLight.LoadInst(sun, "Sun")) << All();
        ASSERT_TRUE(QvCamera.LoadInst(camera, "Main")) << All();
        camera->Update();
        QvCamera.SetCurrentInst(camera);
        QvModelType* type = nullptr;
        ASSERT_TRUE(QvModel.LoadType(type, "Board")) << All();
        QvModelInst* board = nullptr;
        ASSERT_TRUE(type->CreateInst(board, "Board"));
        board->m_Matrix.m[3][0] = -1.0f;
        board->m_Matrix.m[3][2] = 10.0f;

        ASSERT_TRUE(QvScene.CreateType(m_pScene, "Scene"));
        ASSERT_TRUE(m_pScene->AddLightInst(sun));
        ASSERT_TRUE(m_pScene->AddModelInst(board));
        m_pScene->m_uFixedFunctionAmbient = 0xFF333333;
        m_pScene->m_AmbientCol = {0.2f, 0.2f, 0.2f, 1.0f};
        m_pScene->m_fViewDistance = 1000.0f;
        QvGraph9.SetMinFilter(0, TEXF_POINT);
        QvGraph9.SetMagFilter(0, TEXF_POINT);
        QvGraph9.SetMipFilter(0, TEXF_NONE);

        DrawSolidsFrame(m_pScene, c_uClear);
        EXPECT_EQ(board->m_pMeshInsts[0]->m_aRenderFlags[QvRenderFlag_Visible], 1);
    }

    // Every pixel against the computed picture, away from the checker's edges.
    void Compare() {
        ASSERT_TRUE(ReadBack());
        int compared = 0, wrong = 0;
        for (uint32_t y = 0; y < c_uSize; ++y)
            for (uint32_t x = 0; x < c_uSize; ++x) {
                // Texture coordinates of the pixel centre; 16 pixels per texel.
                const float u = ((float)x + 0.5f - 32.0f) / 64.0f, v = ((float)y + 0.5f - 32.0f) / 64.0f;
                const float fu = u * 4.0f - std::floor(u * 4.0f), fv = v * 4.0f - std::floor(v * 4.0f);
                const bool inside = u > 0.0f && u < 1.0f && v > 0.0f && v < 1.0f;
                const bool nearEdge = (inside && (fu < 0.07f || fu > 0.93f || fv < 0.07f || fv > 0.93f)) ||
                                      std::fabs((float)x + 0.5f - 32.0f) < 1.5f || std::fabs((float)x + 0.5f - 96.0f) < 1.5f ||
                                      std::fabs((float)y + 0.5f - 32.0f) < 1.5f || std::fabs((float)y + 0.5f - 96.0f) < 1.5f;
                if (nearEdge) continue;
                float expected[3];
                if (inside) {
                    const int tx = (int)(u * 4.0f), ty = (int)(v * 4.0f);
                    Expected(((tx + ty) & 1) ? c_uTexelB : c_uTexelA, expected);
                } else {
                    for (int c = 0; c < 3; ++c) expected[c] = (float)((c_uClear >> (16 - 8 * c)) & 0xFF) / 255.0f;
                }
                const Colour got = ReadPixel(m_pCopy, x, y);
                ++compared;
                for (int c = 0; c < 3; ++c) {
                    const int g = (int)((got >> (16 - 8 * c)) & 0xFF), e = (int)std::lround(expected[c] * 255.0f);
                    if (std::abs(g - e) > 3 && ++wrong <= 5)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << c << " is " << g << ", expected " << e;
                }
            }
        EXPECT_GT(compared, 10000);
        EXPECT_EQ(wrong, 0);
        EXPECT_TRUE(m_Messages.empty()) << All();
    }

    QvSceneType* m_pScene = nullptr;
};

TEST_F(QvMeshGLTest, ALitTexturedModelFromFilesThroughTheFixedFunctionStatesMatchesTheComputedPicture) {
    DrawBoard("NULL");
    Compare();
}

TEST_F(QvMeshGLTest, TheSameModelThroughItsMaterialsEffectMatchesTheComputedPicture) {
    QvConfig.ProgrammablePipeline = true;
    std::filesystem::create_directories("Assets/Effect");
    MeshFiles::Write("Assets/Effect/Lit.fx", c_szLitEffect);
    DrawBoard("Lit");
    Compare();
}

} // namespace
