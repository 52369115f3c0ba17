// Particles, billboards and lines on the OpenGL backend under SDL's offscreen
// driver, drawn through the scene's walks in the order a match frame draws
// them, under a camera that looks at the origin from an angle, in linear fog:
// point sprites of a Type loaded from its file (sized by distance, clamped to
// the Type's minimum and maximum, added to what lies below them under black
// fog), camera-facing boards turned by their angles over them, and lines of an
// Inst placed by its matrix. Every piece is textured with four coloured
// quarters so that a mirrored or turned texture shows. Boards and lines are
// drawn once through the fixed-function pipeline and once through effects of
// their own (without fog); the points always take the fixed-function path.
// The read-back pixels are compared with colours computed here from the
// camera's axes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "QvSystem/QvBillBoard/QvBillBoard.h"
#include "QvSystem/QvEffect/EffectTexts.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/GLFixture.h"
#include "QvSystem/QvLine/QvLine.h"
#include "QvSystem/QvParticle/QvParticle.h"
#include "QvSystem/QvScene/SceneKinds.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvTexture/TextureFiles.h"

using namespace Platform::Graphics;

namespace {

constexpr uint32_t c_uFog = 0xFF604830; // the scene's fog colour, also the clear
constexpr float c_fFogEnd = 50.0f;      // linear fog from the eye (start 0)
constexpr uint32_t c_uTexels = 8;

// The boards' effect: texture 0 x vertex colour, tinted by the scene's
// ambient colour and the Type's data values. The lines' effect leaves the tint out.
std::string BatchEffect(bool tinted) {
    std::string tint = tinted ? " * vec4(g_vWorldAmbientCol.rgb * g_vDataValues.rgb, 1.0)" : "";
    return "ZentroEffect 1\n"
           "parameter mat4 g_mObjectWorld\nparameter mat4 g_mCameraViewProj\n"
           "parameter vec4 g_vWorldAmbientCol\nparameter vec4 g_vDataValues\nparameter texture g_Texture0\n"
           "vertexshader Batch\nin vec3 iPosition;\nin vec4 iColor0;\nin vec2 iTexCoord0;\n"
           "out vec4 vColour;\nout vec2 vUV;\nvoid main() {\n  vColour = iColor0" + tint + ";\n  vUV = iTexCoord0;\n"
           "  gl_Position = g_mCameraViewProj * (g_mObjectWorld * vec4(iPosition, 1.0));\n}\nend\n"
           "fragmentshader Batch\nin vec4 vColour;\nin vec2 vUV;\nout vec4 oColor;\n"
           "void main() { oColor = texture(g_Texture0, vUV) * vColour; }\nend\n"
           "technique EffectTechnique\npass Only\nvertexshader Batch\nfragmentshader Batch\nend\nend\n";
}

// 0xRRGGBB of the quarters of the 8 x 8 texture.
uint32_t QuarterColour(bool right, bool bottom) {
    return TextureFiles::PatternColour(right ? c_uTexels - 1 : 0, bottom ? c_uTexels - 1 : 0, c_uTexels, c_uTexels);
}

// The quarter colour at (u, v) under bilinear filtering with wrapping; false
// where the filter reaches into another quarter.
bool QuarterAt(float u, float v, uint32_t& rgb) {
    auto certain = [](float t) {
        const float s = t * (float)c_uTexels, m = 0.2f;
        return (s > 0.5f + m && s < 3.5f - m) || (s > 4.5f + m && s < 7.5f - m);
    };
    if (!certain(u) || !certain(v)) return false;
    rgb = QuarterColour(u > 0.5f, v > 0.5f);
    return true;
}

float Channel(uint32_t colour, int k) { return (float)((colour >> (16 - 8 * k)) & 0xFF); }

// The camera: at the eye, looking at the origin, the scene's up (+z) above.
struct View {
    QvVec3 vEye, vRight, vUp, vForward;

    static QvVec3 Normalised(const QvVec3& v) {
        const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return {v.x / l, v.y / l, v.z / l};
    }
    static QvVec3 Cross(const QvVec3& a, const QvVec3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    explicit View(const QvVec3& eye) : vEye(eye) {
        vForward = Normalised({-eye.x, -eye.y, -eye.z});
        vRight = Normalised(Cross({0, 0, 1}, vForward));
        vUp = Cross(vForward, vRight);
    }
    // The world point at camera-space (x right, y up, z ahead).
    QvVec3 World(float x, float y, float z) const {
        return {vEye.x + vRight.x * x + vUp.x * y + vForward.x * z, vEye.y + vRight.y * x + vUp.y * y + vForward.y * z,
                vEye.z + vRight.z * x + vUp.z * y + vForward.z * z};
    }
    // A quarter-turn field of view on the 128-pixel square: pixel centres
    // lie on whole screen coordinates.
    static float ScreenX(float x, float z) { return 64.0f + 64.0f * x / z; }
    static float ScreenY(float y, float z) { return 64.0f - 64.0f * y / z; }
};

float FogFactor(float z) { return (c_fFogEnd - z) / c_fFogEnd; }

// One drawn piece as the pixels see it: whether it covers a pixel centre (1),
// not (0) or cannot be told there (-1), with its texel x vertex colour.
struct Piece {
    std::function<int(float x, float y, float rgba[4])> Cover;
    bool bAdditive;
    float fFog;
};

// A textured square point sprite of that size about the screen point.
Piece Sprite(float cx, float cy, float size, uint32_t colour, float fog) {
    return {[=](float x, float y, float rgba[4]) {
                const float h = size * 0.5f, far = std::max(std::fabs(x - cx), std::fabs(y - cy));
                if (far > h + 0.6f) return 0;
                uint32_t texel = 0;
                if (far > h - 0.6f || !QuarterAt((x - cx + h) / size, (y - cy + h) / size, texel)) return -1;
                for (int k = 0; k < 3; ++k) rgba[k] = Channel(texel, k) * Channel(colour, k) / 255.0f;
                rgba[3] = (float)(colour >> 24);
                return 1;
            },
            true, fog};
}

// A textured board of half sizes (hx, hy) about the screen point, k pixels
// to the unit, turned by the angle: its (u, v) run from the top left
// (-hx, hy) to the bottom right before the turn. The tint scales the colour.
Piece Board(float cx, float cy, float k, float angle, float hx, float hy, uint32_t colour, float fog,
            const float (&tint)[3]) {
    return {[=](float x, float y, float rgba[4]) {
                const float c = std::cos(angle), s = std::sin(angle);
                const float tx = (x - cx) / k, ty = (cy - y) / k;
                const float bx = tx * c - ty * s, by = tx * s + ty * c;
                const float m = 0.6f / k;
                if (std::fabs(bx) > hx + m || std::fabs(by) > hy + m) return 0;
                uint32_t texel = 0;
                if (std::fabs(bx) > hx - m || std::fabs(by) > hy - m ||
                    !QuarterAt((bx + hx) / (2 * hx), (hy - by) / (2 * hy), texel))
                    return -1;
                for (int i = 0; i < 3; ++i) rgba[i] = Channel(texel, i) * Channel(colour, i) / 255.0f * tint[i];
                rgba[3] = (float)(colour >> 24);
                return 1;
            },
            false, fog};
}

// A one-pixel line between two screen points, both ends at one texel; its
// last pixels and the pixels half-way between rows (or columns) cannot be told.
Piece Line(float x0, float y0, float x1, float y1, uint32_t texel, uint32_t colour, float fog) {
    return {[=](float x, float y, float rgba[4]) {
                const bool xMajor = std::fabs(x1 - x0) >= std::fabs(y1 - y0);
                const float a = xMajor ? x : y, a0 = xMajor ? x0 : y0, a1 = xMajor ? x1 : y1;
                const float b = xMajor ? y : x, b0 = xMajor ? y0 : x0, b1 = xMajor ? y1 : x1;
                const float off = std::fabs(b - (b0 + (a - a0) / (a1 - a0) * (b1 - b0)));
                const float lo = std::min(a0, a1), hi = std::max(a0, a1);
                if (a < lo - 1.5f || a > hi + 1.5f || off > 1.5f) return 0;
                if (a < lo + 1.5f || a > hi - 1.5f) return -1;
                if (off > 0.6f) return 0;
                if (off > 0.4f) return -1;
                for (int k = 0; k < 3; ++k) rgba[k] = Channel(texel, k) * Channel(colour, k) / 255.0f;
                rgba[3] = (float)(colour >> 24);
                return 1;
            },
            false, fog};
}

class QvBatchKindsGLTest : public GLFixture {
protected:
    void SetUp() override {
        ResetSceneKinds();
        GLFixture::SetUp();
    }
    void TearDown() override {
        QvParticle.ReleaseAllInsts();
        QvParticle.ReleaseAllTypes();
        QvBillBoard.ReleaseAllInsts();
        QvBillBoard.ReleaseAllTypes();
        QvLine.ReleaseAllInsts();
        QvLine.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        QvEffect.ReleaseAllTypes();
        ResetSceneKinds();
        GLFixture::TearDown();
    }

    // The read-back pixels against the pieces, in drawing order, over the
    // clear: fogged towards the scene's colour, or towards black under an
    // additive blend, then blended. Pixels any piece cannot tell are skipped.
    void Compare(const std::vector<Piece>& pieces) {
        std::vector<int> inside(pieces.size(), 0);
        int compared = 0, wrong = 0;
        for (uint32_t y = 0; y < c_uSize; ++y)
            for (uint32_t x = 0; x < c_uSize; ++x) {
                float expected[3];
                for (int k = 0; k < 3; ++k) expected[k] = Channel(c_uFog, k);
                bool certain = true;
                std::vector<size_t> in;
                for (size_t i = 0; i < pieces.size() && certain; ++i) {
                    const Piece& p = pieces[i];
                    float rgba[4];
                    const int c = p.Cover((float)x, (float)y, rgba);
                    certain = c >= 0;
                    if (c != 1) continue;
                    in.push_back(i);
                    const float a = rgba[3] / 255.0f;
                    for (int k = 0; k < 3; ++k) {
                        const float fog = p.bAdditive ? 0.0f : Channel(c_uFog, k);
                        const float src = rgba[k] * p.fFog + fog * (1 - p.fFog);
                        expected[k] = std::round(std::min(255.0f, src * a + expected[k] * (p.bAdditive ? 1 : 1 - a)));
                    }
                }
                if (!certain) continue;
                for (size_t i : in) ++inside[i];
                const int want[3] = {(int)expected[0], (int)expected[1], (int)expected[2]};
                ++compared;
                ExpectPixel(x, y, want, wrong);
            }
        for (size_t i = 0; i < pieces.size(); ++i) EXPECT_GT(inside[i], 10) << "piece " << i << " is compared inside";
        EXPECT_GT(compared, 12000);
        EXPECT_EQ(wrong, 0);
    }
};

TEST_F(QvBatchKindsGLTest, SpritesBoardsAndLinesLandWhereTheCameraSeesThemInTheirColours) {
    TextureFiles::WriteTGA("Assets/Texture/Quarters.tga", c_uTexels, c_uTexels);
    EffectTexts::Write("BoardTint", BatchEffect(true));
    EffectTexts::Write("LineTex", BatchEffect(false));
    const View view({-6.0f, -8.0f, 0.0f}); // right (-0.8, 0.6, 0), up +z

    // Point sprites of 128 x 0.2 / sqrt(0.5 + 0.1 d + 0.01 d^2) pixels at eye
    // distance d, kept within 10 and 20.
    struct Point {
        float x, y, z; // camera space
        uint32_t uColour;
        float Size() const {
            const float d = std::sqrt(x * x + y * y + z * z);
            return std::clamp(128.0f * 0.2f / std::sqrt(0.5f + 0.1f * d + 0.01f * d * d), 10.0f, 20.0f);
        }
    };
    const Point points[] = {{-4.0f, 3.0f, 10.0f, 0x80FFFFFF},     // 15.1 pixels
                            {-0.9f, -0.9f, 3.0f, 0x6080C0FF},     // 26.5, kept to the maximum
                            {5.625f, -3.75f, 30.0f, 0xC0FFC080}}; // 7.2, kept to the minimum; under a board
    std::string file = "NULL\nQuarters\nOne\n10.0 20.0 0.2 0.5 0.1 0.01\n3\n";
    for (const Point& p : points) {
        const QvVec3 w = view.World(p.x, p.y, p.z);
        char line[128];
        std::snprintf(line, sizeof line, "%.5f %.5f %.5f 0x%08X\n", w.x, w.y, w.z, p.uColour);
        file += line;
    }
    std::filesystem::create_directories("Assets/Particle");
    std::ofstream("Assets/Particle/Glow.prt", std::ios::binary) << file;
    QvParticleType* glow = nullptr;
    ASSERT_TRUE(QvParticle.LoadType(glow, "Glow")) << All();

    // Boards at camera depths 10, 12 and 10, turned by 0, 90 and 30 degrees.
    struct Flash {
        float x, y, z, fAngle, fHalfX, fHalfY;
        uint32_t uColour;
    };
    const Flash flashes[] = {{2.5f, 3.0f, 10.0f, 0.0f, 1.5f, 1.5f, 0xC0FFFFFF},
                             {3.0f, -3.0f, 12.0f, 1.5707963f, 2.0f, 1.0f, 0xA0FFE0C0},
                             {5.5f, 0.5f, 10.0f, 0.5235988f, 1.2f, 1.2f, 0xE0C0FFFF}};
    QvBillBoardType* boards = nullptr;
    ASSERT_TRUE(QvBillBoard.CreateType(boards, "Flash", 3)) << All();
    ASSERT_TRUE(boards->LoadTextureType("Quarters")) << All();
    ASSERT_TRUE(boards->LoadEffectType("BoardTint")) << All();
    boards->m_vDataValues = {0.5f, 1.0f, 0.75f, 1.0f};
    for (int b = 0; b < 3; ++b) {
        const Flash& f = flashes[b];
        QvBoard& board = boards->m_pBoards[b];
        board.m_vCentre = view.World(f.x, f.y, f.z);
        board.m_fAngle = f.fAngle;
        const float corners[4][4] = {{-1, 1, 0, 0}, {1, 1, 1, 0}, {1, -1, 1, 1}, {-1, -1, 0, 1}}; // x, y, u, v
        for (int k = 0; k < 4; ++k)
            board.m_aCorners[k] = {{corners[k][0] * f.fHalfX, corners[k][1] * f.fHalfY, 0},
                                   {corners[k][2], corners[k][3]},
                                   f.uColour};
    }
    boards->m_iActive = 3;

    // Lines in the plane of the Inst, which faces the camera 12 units ahead:
    // 64 / 12 pixels to the unit, ends on pixel centres; each line reads
    // one quarter of the texture.
    struct Segment {
        float x0, y0, x1, y1; // screen
        float u, v;
        uint32_t uColour;
    };
    const Segment segments[] = {{10, 110, 60, 110, 0.2f, 0.2f, 0xFFFFFFFF},
                                {8, 20, 8, 100, 0.2f, 0.8f, 0xFFC0FFFF},
                                {88, 100, 124, 118, 0.8f, 0.2f, 0xC0FFFFFF}};
    QvLineType* path = nullptr;
    ASSERT_TRUE(QvLine.CreateType(path, "Path", 3)) << All();
    ASSERT_TRUE(path->LoadTextureType("Quarters")) << All();
    ASSERT_TRUE(path->LoadEffectType("LineTex")) << All();
    auto local = [](float sx, float sy) { return QvVec3{(sx - 64.0f) * 12.0f / 64.0f, (64.0f - sy) * 12.0f / 64.0f, 0}; };
    for (int i = 0; i < 3; ++i) {
        const Segment& s = segments[i];
        path->m_pLines[i] = {{local(s.x0, s.y0), s.uColour, {s.u, s.v}}, {local(s.x1, s.y1), s.uColour, {s.u, s.v}}};
    }
    path->m_iActive = 3;
    ASSERT_TRUE(path->UpdateVertBuf());

    QvSceneType* scene = nullptr;
    ASSERT_TRUE(QvScene.CreateType(scene, "Scene"));
    scene->m_fViewDistance = 100.0f;
    scene->m_bFogEnable = true;
    scene->m_uFogCol = c_uFog;
    scene->m_fFogEnd = c_fFogEnd;
    scene->m_AmbientCol = {1.0f, 0.5f, 1.0f, 1.0f};
    QvParticleInst* shown = nullptr;
    QvParticleInst* hidden = nullptr;
    QvBillBoardInst* flash = nullptr;
    QvLineInst* placed = nullptr;
    ASSERT_TRUE(glow->CreateInst(shown, "Shown"));
    ASSERT_TRUE(glow->CreateInst(hidden, "Hidden"));
    hidden->m_bShown = false; // its sprites would lie three units to the right
    QvMat4Translation(hidden->m_Matrix, view.vRight.x * 3, view.vRight.y * 3, view.vRight.z * 3);
    ASSERT_TRUE(boards->CreateInst(flash, "Flash"));
    ASSERT_TRUE(path->CreateInst(placed, "Path"));
    const QvVec3 origin = view.World(0, 0, 12);
    placed->m_Matrix = {{{view.vRight.x, view.vRight.y, view.vRight.z, 0},
                         {view.vUp.x, view.vUp.y, view.vUp.z, 0},
                         {view.vForward.x, view.vForward.y, view.vForward.z, 0},
                         {origin.x, origin.y, origin.z, 1}}};
    ASSERT_TRUE(scene->AddParticleInst(shown) && scene->AddParticleInst(hidden));
    ASSERT_TRUE(scene->AddBillBoardInst(flash) && scene->AddLineInst(placed));
    QvScene.SetCurrentType(scene);

    QvCameraInst* camera = nullptr;
    ASSERT_TRUE(QvCamera.CreateInst(camera, "Match"));
    const QvVec3 target = {0, 0, 0};
    camera->m_iMode = QvCameraMode_Targeted;
    camera->m_fFOV = 1.5707963f;
    camera->m_fAspect = 1.0f;
    camera->m_fNear = 1.0f;
    camera->m_fFar = 1000.0f;
    camera->m_vPos = view.vEye;
    camera->m_pTarget = &target;
    camera->m_fLookLag = 1.0f;
    camera->Update();
    QvCamera.SetCurrentInst(camera);

    for (bool programmable : {false, true}) {
        SCOPED_TRACE(programmable ? "boards and lines through their effects" : "fixed function");
        QvConfig.ProgrammablePipeline = programmable;
        // A match frame.
        scene->SetLights();
        QvCamera.SetTransforms();
        QvGraph9.BeginScene();
        QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, scene->m_uFogCol);
        QvScene.SetFogStates();
        QvScene.Walk(QvSceneWalk_Lines);
        QvGraph9.SetZWriteEnable(false);
        ASSERT_TRUE(boards->FaceCamera());
        QvScene.Walk(QvSceneWalk_Translucents);
        QvGraph9.SetZWriteEnable(true);
        QvScene.ClearFogStates();
        QvGraph9.EndScene();
        ASSERT_TRUE(ReadBack());

        // In drawing order: lines, then the translucent kinds, particles
        // before boards. The effects know no fog; the boards' one tints by
        // the ambient colour x the data values.
        const float none[3] = {1, 1, 1}, tint[3] = {0.5f, 0.5f, 0.75f};
        std::vector<Piece> pieces;
        for (const Segment& s : segments) {
            uint32_t texel = 0;
            ASSERT_TRUE(QuarterAt(s.u, s.v, texel));
            pieces.push_back(Line(s.x0, s.y0, s.x1, s.y1, texel, s.uColour, programmable ? 1.0f : FogFactor(12.0f)));
        }
        for (const Point& p : points)
            pieces.push_back(
                Sprite(View::ScreenX(p.x, p.z), View::ScreenY(p.y, p.z), p.Size(), p.uColour, FogFactor(p.z)));
        for (const Flash& f : flashes)
            pieces.push_back(Board(View::ScreenX(f.x, f.z), View::ScreenY(f.y, f.z), 64.0f / f.z, f.fAngle, f.fHalfX,
                                   f.fHalfY, f.uColour, programmable ? 1.0f : FogFactor(f.z),
                                   programmable ? tint : none));
        Compare(pieces);
    }
    EXPECT_TRUE(m_Messages.empty()) << All();
}

} // namespace
