// A ring of decal marks on the OpenGL backend under SDL's offscreen driver:
// four squares about the view's centre, one overwritten by a later mark whose
// owner then moved, one dead, the others faded by their life, drawn through
// an effect of the vertex colours over a black clear. The read-back pixels
// are compared with colours computed here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QvSystem/QvDecal/QvDecal.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvEffect/EffectTexts.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/GLFixture.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvScene/SceneKinds.h"

using namespace Platform::Graphics;

namespace {

const char* const c_szVertexColour = R"(ZentroEffect 1
parameter mat4 g_mObjectWorld
parameter mat4 g_mCameraViewProj
vertexshader VertCol
in vec3 iPosition;
in vec4 iColor0;
out vec4 vColour;
void main() {
  vColour = iColor0;
  gl_Position = g_mCameraViewProj * (g_mObjectWorld * vec4(iPosition, 1.0));
}
end
fragmentshader VertCol
in vec4 vColour;
out vec4 oColor;
void main() { oColor = vColour; }
end
technique EffectTechnique
pass Only
vertexshader VertCol
fragmentshader VertCol
end
end
)";

// The marks lie in the plane z = 10 under a 90-degree view from the origin:
// 6.4 pixels per unit about pixel 64.
constexpr float c_fDepth = 10.0f;

struct Mark {
    float x0, y0; // world corner of the unit-3 square, lower left
    uint32_t colour;
    int32_t life;
};

class QvDecalGLTest : public GLFixture {
protected:
    void SetUp() override {
        ResetSceneKinds();
        GLFixture::SetUp();
    }
    void TearDown() override {
        QvDecal.ReleaseAllTypes();
        QvDynMesh.ReleaseAllTypes();
        QvMaterial.ReleaseAllInsts();
        QvEffect.ReleaseAllTypes();
        ResetSceneKinds();
        GLFixture::TearDown();
    }
    static void Add(QvDecalType* t, const QvMat4* owner, const Mark& m) {
        const QvVec3 p[4] = {{m.x0, m.y0 + 3, c_fDepth}, {m.x0 + 3, m.y0 + 3, c_fDepth}, {m.x0 + 3, m.y0, c_fDepth},
                             {m.x0, m.y0, c_fDepth}};
        const QvVec3 n[4] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
        const QvVec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        t->AddMark(owner, p, n, uv, m.colour, m.life);
    }
};

TEST_F(QvDecalGLTest, TheLiveMarksOfTheRingAreDrawnFadedByTheirLife) {
    QvConfig.ProgrammablePipeline = true;
    EffectTexts::Write("VertCol", c_szVertexColour);
    QvDecalType* decal = nullptr;
    ASSERT_TRUE(QvDecal.CreateType(decal, "SkidMark", 4)) << All();
    ASSERT_TRUE(decal->m_pDynMesh->CreateMaterialInst("SkidMark"));
    QvMaterialInst* material = decal->m_pDynMesh->m_pMaterial;
    material->m_bTwoSided = true;
    material->m_bAlphaBlend = true;
    ASSERT_TRUE(material->LoadEffectType("VertCol")) << All();

    QvMat4 owner, identity;
    QvMat4Identity(owner);
    QvMat4Identity(identity);
    Add(decal, &identity, {-4, 1, 0x00FF0000, 300}); // overwritten below
    Add(decal, &identity, {1, 1, 0x0000FF00, 129});
    Add(decal, &identity, {1, -4, 0x000000FF, 65});
    Add(decal, &identity, {-4, -4, 0x00FFFFFF, 1});
    Add(decal, &owner, {-4, 1, 0x00FFFF00, 201}); // slot 0 again
    QvMat4Translation(owner, 0, 1, 0);                // its owner moves up one unit
    decal->AgeMarks();                                  // the white mark dies
    decal->RebuildMesh();
    // What is drawn, in world units: the moved yellow mark and the faded two.
    const Mark drawn[] = {{-4, 2, 0x00FFFF00, 200}, {1, 1, 0x0000FF00, 128}, {1, -4, 0x000000FF, 64}};

    QvMat4 projection;
    QvMat4PerspectiveFovLH(projection, 1.5707963f, 1.0f, 1.0f, 100.0f);
    QvGraph9.SetViewTransform(identity);
    QvGraph9.SetProjectionTransform(projection);
    QvGraph9.BeginScene();
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000);
    decal->Render(identity);
    QvGraph9.EndScene();
    ASSERT_TRUE(ReadBack());

    int compared = 0, wrong = 0, marked = 0;
    for (uint32_t y = 0; y < c_uSize; ++y)
        for (uint32_t x = 0; x < c_uSize; ++x) {
            const float px = (float)x + 0.5f, py = (float)y + 0.5f;
            bool nearEdge = false;
            int expected[3] = {0, 0, 0};
            for (const Mark& m : drawn) {
                const float left = 64.0f + 6.4f * m.x0, right = left + 6.4f * 3;
                const float top = 64.0f - 6.4f * (m.y0 + 3), bottom = top + 6.4f * 3;
                nearEdge = nearEdge || ((std::fabs(px - left) < 1.5f || std::fabs(px - right) < 1.5f) &&
                                        py > top - 1.5f && py < bottom + 1.5f) ||
                           ((std::fabs(py - top) < 1.5f || std::fabs(py - bottom) < 1.5f) && px > left - 1.5f &&
                            px < right + 1.5f);
                if (px > left && px < right && py > top && py < bottom) {
                    ++marked;
                    for (int k = 0; k < 3; ++k)
                        expected[k] = (int)std::lround((float)((m.colour >> (16 - 8 * k)) & 0xFF) * (float)m.life / 255.0f);
                }
            }
            if (nearEdge) continue;
            ++compared;
            ExpectPixel(x, y, expected, wrong);
        }
    EXPECT_GT(compared, 14000);
    EXPECT_GT(marked, 800);
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(m_Messages.empty()) << All();
}

} // namespace
