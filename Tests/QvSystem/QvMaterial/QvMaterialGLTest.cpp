// Materials on the OpenGL backend under SDL's offscreen driver: a lit,
// textured, fogged quad drawn through a material, once with the fixed-function
// states and once with an effect, each compared with a picture computed here;
// and a shader that does not compile, whose compiler text is the message.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "QvSystem/QvEffect/EffectTexts.h"
#include "QvSystem/QvGraph9/GLFixture.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvScene/QvSceneView.h"
#include "QvSystem/QvScene/SceneKinds.h"
#include "QvSystem/QvTexture/TextureFiles.h"

using namespace Platform::Graphics;

namespace {

// Read as 0xAARRGGBB: red 16, green 32, blue 48. Compare expects this colour wherever the quad
// does not reach, so it has to stay different from the lit colours of both texels.
constexpr uint32_t c_uClear = 0xFF102030;
// The quad spans world x and y from -5 to 5 at depth 10 under a 90-degree
// camera at the origin: pixels 32 to 96 on both axes.
constexpr float c_fHalf = 5.0f, c_fDepth = 10.0f;
// The quad's depth of 10 lies midway, so the fog factor is (15 - 10) / (15 - 5) = 0.5 and an error
// in either distance shifts the blend.
constexpr float c_fFogStart = 5.0f, c_fFogEnd = 15.0f;
constexpr uint32_t c_uFogColour = 0xFF0000FF;
// The checker's two texels: 0xRRGGBB.
constexpr uint32_t c_uTexelA = 0xFFFFFF, c_uTexelB = 0x4080FF;

// The lit and fogged colour of a texel (channels 0 to 1) as both pipelines compute it.
void ExpectedColour(uint32_t texel, float out[3]) {
    const float ambient = 0.2f;               // global ambient x material ambient (1)
    const float diffuse[3] = {0.8f, 0.6f, 0.4f};
    // Scene's direction (0, 0.6, 0.8) has length 1; against a normal of (0, 0, -1) the dot product
    // is 0.8.
    const float lambert = 0.8f;               // the light's direction against the normal
    const float fog = (c_fFogEnd - c_fDepth) / (c_fFogEnd - c_fFogStart);
    const float fogColour[3] = {0.0f, 0.0f, 1.0f};
    for (int c = 0; c < 3; ++c) {
        // Shifts of 16, 8 and 0 pick red, green and blue in turn.
        float t = (float)((texel >> (16 - 8 * c)) & 0xFF) / 255.0f;
        // The light is capped at 1 before the texel multiplies it, the same order as in the
        // effect's vertex shader.
        float lit = std::min(1.0f, ambient + diffuse[c] * lambert) * t;
        out[c] = fog * lit + (1.0f - fog) * fogColour[c];
    }
}

// The vertex shader repeats the lighting of ExpectedColour and the fragment shader its fog. The
// fog's distances come from the first two data values, but its blue is written into the text, so
// it must follow c_uFogColour by hand. The depth is a plain difference in world z, which equals
// the view depth only while the camera looks straight along z.
const char* const c_szLitEffect = R"(ZentroEffect 1
parameter mat4 g_mObjectWorld
parameter mat4 g_mCameraViewProj
parameter vec4 g_vCameraWorldPos
parameter vec4 g_vWorldAmbientCol
parameter vec4 g_vMaterialAmbientCol
parameter vec4 g_vMaterialDiffuseCol
parameter vec4 g_vLightWorldDir0
parameter vec4 g_vLightCol0
parameter vec4 g_vDataValues
parameter texture g_Texture0
vertexshader Lit
in vec3 iPosition;
in vec3 iNormal;
in vec2 iTexCoord0;
out vec2 vUV;
out vec3 vLight;
out float vDepth;
void main() {
  vec4 world = g_mObjectWorld * vec4(iPosition, 1.0);
  vec3 n = normalize((g_mObjectWorld * vec4(iNormal, 0.0)).xyz);
  float lambert = max(dot(n, -normalize(g_vLightWorldDir0.xyz)), 0.0);
  vLight = min(g_vWorldAmbientCol.rgb * g_vMaterialAmbientCol.rgb + g_vMaterialDiffuseCol.rgb * g_vLightCol0.rgb * lambert, 1.0);
  vUV = iTexCoord0;
  vDepth = world.z - g_vCameraWorldPos.z;
  gl_Position = g_mCameraViewProj * world;
}
end
fragmentshader Lit
in vec2 vUV;
in vec3 vLight;
in float vDepth;
out vec4 oColor;
void main() {
  // Linear fog from the data values: start, end; the fog is blue.
  float fog = clamp((g_vDataValues.y - vDepth) / (g_vDataValues.y - g_vDataValues.x), 0.0, 1.0);
  vec3 lit = vLight * texture(g_Texture0, vUV).rgb;
  oColor = vec4(mix(vec3(0.0, 0.0, 1.0), lit, fog), 1.0);
}
end
technique EffectTechnique
pass Lit
vertexshader Lit
fragmentshader Lit
end
end
)";

// Scene prepares everything a draw needs and returns the material; the test then draws, and
// Compare reads the target back and checks it. The device, its buffers and the message list come
// from GLFixture.
class QvMaterialGLTest : public GLFixture {
protected:
    void SetUp() override {
        ResetSceneKinds();
        GLFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a device that reports less
        // than pixel shader 2.0 stops here rather than in the effect draws.
        ASSERT_GE(QvGraph9.m_D3DCaps.PixelShaderVersion, PixelShaderVersion(2, 0));
    }
    void TearDown() override {
        // Materials hold counted references to textures and effects, so they go first, then the
        // types, and the device last.
        QvMaterial.ReleaseAllInsts();
        ResetSceneKinds();
        QvEffect.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        GLFixture::TearDown();
    }

    // The checker texture, the quad's buffers, the camera, the light and the fog.
    QvMaterialInst* Scene() {
        // A 4 x 4 checker written as a TGA, top row first.
        FILE* file = (std::filesystem::create_directories("Assets/Texture"), std::fopen("Assets/Texture/Check.tga", "wb"));
        QvTGAFileSystem tga;
        tga.m_uImageType = 2;
        tga.m_uWidth = tga.m_uHeight = 4;
        tga.m_uPixelDepth = 24;
        // This bit marks the first stored row as the top one. Read bottom-up, row y would become 3
        // - y, which changes the parity of x + y and so swaps the two colours of the whole
        // checker.
        tga.m_uImageDescriptor = 0x20;
        tga.WriteHeader(file);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                uint32_t c = ((x + y) & 1) ? c_uTexelB : c_uTexelA;
                // TGA stores blue first: 0x4080FF is written as FF, 80, 40.
                uint8_t bgr[3] = {(uint8_t)c, (uint8_t)(c >> 8), (uint8_t)(c >> 16)};
                std::fwrite(bgr, 1, 3, file);
            }
        tga.WriteFooter(file);
        // Closing flushes the bytes, so it has to come before the material loads the texture.
        std::fclose(file);

        QvMaterialInst* m = nullptr;
        EXPECT_TRUE(QvMaterial.CreateInst(m, "Quad"));
        EXPECT_TRUE(m->LoadTexture0Type("Check")) << All();
        m->m_Material.Diffuse = {0.8f, 0.6f, 0.4f, 1.0f};
        m->m_Material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};

        MakeQuad(c_fHalf, c_fDepth);

        QvMat4 identity, projection;
        QvMat4Identity(identity);
        // The angle is a quarter turn, whose half has tangent 1: at depth 10 the view reaches 10
        // to each side, so the quad's edge at 5 falls halfway between the centre and the border.
        QvMat4PerspectiveFovLH(projection, 1.5707963f, 1.0f, 1.0f, 100.0f);
        QvGraph9.SetWorldTransform(identity);
        QvGraph9.SetViewTransform(identity);
        QvGraph9.SetProjectionTransform(projection);
        m_Light = Light{};
        m_Light.Type = LIGHT_DIRECTIONAL;
        m_Light.Diffuse = {1, 1, 1, 1};
        m_Light.Direction = {0.0f, 0.6f, 0.8f};
        QvLightInst* light = nullptr;
        EXPECT_TRUE(QvLight.CreateInst(light, "Sun"));
        light->m_Light = m_Light;
        EXPECT_TRUE(light->SetLight(0));
        // 0x33 is 51, and 51 / 255 = 0.2. The fixed-function path takes its ambient light from the
        // device and the effect from the current scene, so this value and m_AmbientCol below must
        // agree.
        QvGraph9.SetAmbient(0xFF333333);
        QvSceneType* scene = nullptr;
        EXPECT_TRUE(QvScene.CreateType(scene, "Quad"));
        scene->m_AmbientCol = {0.2f, 0.2f, 0.2f, 1.0f};
        scene->m_bFogEnable = true;
        scene->m_uFogCol = c_uFogColour;
        scene->m_fFogEnd = c_fFogEnd;
        QvScene.SetCurrentType(scene);
        QvScene.m_uCullMode = CULL_CCW;
        // Point sampling keeps a texel one flat colour over its 16 pixels; a linear filter would
        // blend neighbours and the computed picture would no longer hold.
        for (uint32_t s : {0u}) {
            QvGraph9.SetMinFilter(s, TEXF_POINT);
            QvGraph9.SetMagFilter(s, TEXF_POINT);
            QvGraph9.SetMipFilter(s, TEXF_NONE);
        }
        return m;
    }

    // Every pixel against the computed picture, away from the checker's edges;
    // answers the number of pixels compared. Saves both when asked to.
    int Compare(const char* what) {
        EXPECT_TRUE(ReadBack());
        int compared = 0, wrong = 0;
        for (uint32_t y = 0; y < c_uSize; ++y)
            for (uint32_t x = 0; x < c_uSize; ++x) {
                // Texture coordinates of the pixel centre; 16 pixels per texel.
                float u = ((float)x + 0.5f - 32.0f) / 64.0f, v = ((float)y + 0.5f - 32.0f) / 64.0f;
                // The fraction within a texel: pixel x = 40 has u = 8.5 / 64 = 0.133, so u x 4 =
                // 0.53, about the middle of texel 0.
                float fu = u * 4.0f - std::floor(u * 4.0f), fv = v * 4.0f - std::floor(v * 4.0f);
                bool inside = u > 0.0f && u < 1.0f && v > 0.0f && v < 1.0f;
                // A margin of 0.07 texel is 1.12 pixels, so the first and last of a texel's 16
                // pixels drop out and 14 stay. Around the quad's outline the columns and rows 31,
                // 32, 95 and 96 are skipped across the whole picture.
                bool nearEdge = (inside && (fu < 0.07f || fu > 0.93f || fv < 0.07f || fv > 0.93f)) ||
                                std::fabs((float)x + 0.5f - 32.0f) < 1.5f || std::fabs((float)x + 0.5f - 96.0f) < 1.5f ||
                                std::fabs((float)y + 0.5f - 32.0f) < 1.5f || std::fabs((float)y + 0.5f - 96.0f) < 1.5f;
                if (nearEdge) continue;
                float expected[3];
                if (inside) {
                    // The casts truncate; with u and v strictly between 0 and 1 the indices stay
                    // within 0 to 3.
                    int tx = (int)(u * 4.0f), ty = (int)(v * 4.0f);
                    ExpectedColour(((tx + ty) & 1) ? c_uTexelB : c_uTexelA, expected);
                } else {
                    for (int c = 0; c < 3; ++c) expected[c] = (float)((c_uClear >> (16 - 8 * c)) & 0xFF) / 255.0f;
                }
                Colour got = ReadPixel(m_pCopy, x, y);
                ++compared;
                for (int c = 0; c < 3; ++c) {
                    int g = (int)((got >> (16 - 8 * c)) & 0xFF), e = (int)std::lround(expected[c] * 255.0f);
                    // Up to three steps of 255 are allowed, to absorb rounding in the rasteriser
                    // and the target.
                    if (std::abs(g - e) > 3) {
                        // The count goes up for every wrong channel but only the first five are
                        // printed, so a wholly wrong picture does not flood the log; the total is
                        // checked after the loops.
                        if (++wrong <= 5)
                            ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") channel " << c << " is " << g
                                          << ", expected " << e;
                    }
                }
            }
        EXPECT_EQ(wrong, 0) << what;
        if (const char* keep = std::getenv("ZENTRO_KEEP_TEST_IMAGES")) Save(std::string(keep) + "/" + what + ".png");
        return compared;
    }

    void Save(const std::string& path) {
        FIBITMAP* bitmap = FreeImage_Allocate((int)c_uSize, (int)c_uSize, 24);
        for (uint32_t y = 0; y < c_uSize; ++y) {
            // FreeImage keeps the bottom row as scanline 0, so the rows are written in reverse.
            uint8_t* row = FreeImage_GetScanLine(bitmap, (int)(c_uSize - 1 - y));
            for (uint32_t x = 0; x < c_uSize; ++x) {
                Colour c = ReadPixel(m_pCopy, x, y);
                // The FI_RGBA constants give the byte positions, which differ between platforms.
                row[x * 3 + FI_RGBA_RED] = (uint8_t)(c >> 16);
                row[x * 3 + FI_RGBA_GREEN] = (uint8_t)(c >> 8);
                row[x * 3 + FI_RGBA_BLUE] = (uint8_t)c;
            }
        }
        FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0);
        FreeImage_Unload(bitmap);
    }

    Light m_Light{};
};

TEST_F(QvMaterialGLTest, ALitTexturedFoggedQuadThroughTheFixedFunctionStatesMatchesTheComputedPicture) {
    QvMaterialInst* m = Scene();
    QvGraph9.BeginScene();
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, c_uClear);
    QvSceneView.SetFogStates();
    // It must follow SetFogStates to have the last word: with a start of 0 the fog factor would be
    // 5 / 15 = 0.33 instead of 0.5.
    QvGraph9.SetFogStart(c_fFogStart); // scenes leave the start at 0
    m->SetFixedFunctionStates();
    ASSERT_TRUE(QvRender.FixedFunction_SetInputBuffers_PosNormColTex1(m_pVertices, m_pIndices));
    QvGraph9.DrawIndexedTriangleList(4, 2);
    QvMaterial.ResetFixedFunctionStates();
    QvSceneView.ClearFogStates();
    QvGraph9.EndScene();
    EXPECT_GT(Compare("FixedFunction"), 10000);
    EXPECT_TRUE(m_Messages.empty()) << All();
}

TEST_F(QvMaterialGLTest, TheSameQuadThroughAnEffectMatchesTheComputedPicture) {
    QvMaterialInst* m = Scene();
    EffectTexts::Write("Lit", c_szLitEffect);
    ASSERT_TRUE(m->LoadEffectType("Lit")) << All();
    // The shader reads these as g_vDataValues.x and .y, start before end. No fog states are set in
    // this test, as the shader does the fog itself.
    m->m_iDataCount = 2;
    m->m_fDataValues[0] = c_fFogStart;
    m->m_fDataValues[1] = c_fFogEnd;
    ASSERT_TRUE(QvRender.HasEffect(m->m_pEffect));
    QvGraph9.BeginScene();
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, c_uClear);
    m->SetEffectParameters();
    ASSERT_TRUE(QvRender.Effect9_SetInputBuffers_PosNormColTex1(m_pVertices, m_pIndices));
    EXPECT_TRUE(QvRender.Effect9_RenderIndexedTriangleList(m->m_pEffect, c_szQvEffectTechnique, "Quad", 4, 2)) << All();
    QvMaterial.ResetEffectStates();
    QvGraph9.EndScene();
    EXPECT_GT(Compare("Effect"), 10000);
    EXPECT_TRUE(m_Messages.empty()) << All();
}

TEST_F(QvMaterialGLTest, TheAlphaTestAppliesToWhatAnEffectWrites) {
    QvMaterialInst* m = Scene();
    EffectTexts::Write("Lit", c_szLitEffect);
    ASSERT_TRUE(m->LoadEffectType("Lit")) << All();
    m->m_bAlphaTest = true;
    m->m_uAlphaRef = 255;
    // Both functions run against the same draw: the written alpha 255 is not less than the
    // reference 255, so the first pass must leave the clear colour and the second must replace it.
    for (uint32_t func : {(uint32_t)CMP_LESS, (uint32_t)CMP_GREATEREQUAL}) {
        QvGraph9.SetAlphaFunc(func);
        QvGraph9.BeginScene();
        QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, c_uClear);
        m->SetEffectParameters();
        ASSERT_TRUE(QvRender.Effect9_SetInputBuffers_PosNormColTex1(m_pVertices, m_pIndices));
        EXPECT_TRUE(QvRender.Effect9_RenderIndexedTriangleList(m->m_pEffect, c_szQvEffectTechnique, "Quad", 4, 2));
        QvMaterial.ResetEffectStates();
        QvGraph9.EndScene();
        // The centre pixel (64, 64) falls in texel (2, 2), a white one, whose lit colour is far
        // from the clear colour.
        ASSERT_TRUE(ReadBack());
        // The shader writes alpha 1: below 255 fails, at least 255 passes.
        bool drawn = (ReadPixel(m_pCopy, 64, 64) & 0xFFFFFF) != (c_uClear & 0xFFFFFF);
        EXPECT_EQ(drawn, func == CMP_GREATEREQUAL) << func;
    }
}

TEST_F(QvMaterialGLTest, AShaderThatDoesNotCompileLogsTheCompilersText) {
    // The undeclared name stands on the eighth line of this text, the number looked for below, so
    // adding or removing a line above it changes the expected message.
    EffectTexts::Write("Broken", "ZentroEffect 1\n"
                                 "vertexshader V\n"
                                 "in vec3 iPosition;\n"
                                 "void main() { gl_Position = vec4(iPosition, 1.0); }\n"
                                 "end\n"
                                 "fragmentshader F\n"
                                 "out vec4 oColor;\n"
                                 "void main() { oColor = undeclared; }\n"
                                 "end\n"
                                 "technique EffectTechnique\npass P\nvertexshader V\nfragmentshader F\nend\nend\n");
    QvEffectType* e = nullptr;
    EXPECT_FALSE(QvEffect.LoadType(e, "Broken"));
    ASSERT_EQ(m_Messages.size(), 1u) << All();
    const std::string& text = m_Messages[0];
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the shader's kind and name.
    EXPECT_EQ(text.rfind("fragmentshader F:\n", 0), 0u) << text;
    EXPECT_NE(text.find("undeclared"), std::string::npos) << text;
    EXPECT_NE(text.find("0:8("), std::string::npos) << text; // the line of the effect file
    EXPECT_EQ(text.find("load failed"), std::string::npos);
    // A failed load still hands back the type, marked as not loaded; TearDown releases it.
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->m_bLoaded);
    // The same text parses on the null device, which compiles nothing.
    EffectDesc desc;
    std::string errors;
    std::string source = TestSupport::ReadFileBytes("Assets/Effect/Broken.fx");
    // A successful parse shows that the failure above came from the compiler and not from the
    // effect file's own grammar.
    EXPECT_TRUE(ParseEffect(source.data(), source.size(), &desc, &errors)) << errors;
}

} // namespace
