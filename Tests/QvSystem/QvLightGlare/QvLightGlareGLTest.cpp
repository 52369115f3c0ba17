// A light glare on the OpenGL backend under SDL's offscreen driver: a square
// light source straight ahead, a wall in front of it hiding its left half or
// nothing, and the glare's white board off to the side. The scene's full
// render measures the source in the first frame and draws the board with
// that measurement in the second; the board's pixels over the black clear
// show its alpha.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "QvSystem/QvBillBoard/QvBillBoard.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvGraph9/GLFixture.h"
#include "QvSystem/QvLightGlare/QvLightGlare.h"
#include "QvSystem/QvMesh/MeshFiles.h"
#include "QvSystem/QvQuery/QvQuery.h"
#include "QvSystem/QvScene/SceneKinds.h"

using namespace Platform::Graphics;

namespace {

constexpr float c_fMaxAlpha = 200.0f;

// A square of that half size about its origin in the z = 0 plane, facing -z.
std::string Square(int half) {
    const std::string h = std::to_string(half), m = "-" + h;
    const std::string vertices = "4 0\n" + m + " " + h + " 0  0 0 -1  0xFFFFFFFF\n" + h + " " + h +
                                 " 0  0 0 -1  0xFFFFFFFF\n" + m + " " + m + " 0  0 0 -1  0xFFFFFFFF\n" + h + " " + m +
                                 " 0  0 0 -1  0xFFFFFFFF\n";
    return MeshFiles::Body(vertices, "2\n0 1 2\n2 1 3\n");
}

class QvLightGlareGLTest : public GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        QvConfig.VirtualScreenWidth = QvConfig.VirtualScreenHeight = (int32_t)c_uSize;
        QvConfig.CalcVirtualScreenConstants();
        ResetSceneKinds();
    }
    void TearDown() override {
        QvLightGlare.ReleaseAllInsts();
        QvLightGlare.ReleaseAllTypes();
        QvBillBoard.ReleaseAllTypes();
        QvQuery.ReleaseAllTypes();
        MeshFiles::ReleaseMeshKinds();
        ResetSceneKinds();
        GLFixture::TearDown();
    }
};

TEST_F(QvLightGlareGLTest, AHalfHiddenSourceDrawsTheBoardAtAboutHalfItsAlpha) {
    // The camera at the origin looks along +z: the source (half size 20 at
    // 100) covers some 47 pixels square about the centre; the wall (half
    // size 30, moved 30 left, at 50) ends on the centre column; the board
    // (half size 8, turned towards the centre) stands up and to the right.
    MeshFiles::WriteMesh("Source", Square(20));
    MeshFiles::WriteMesh("Wall", Square(30));
    MeshFiles::Write("Assets/LightGlare/Floodlight.lgl", "Source\nNULL\nNULL\n");
    struct Case {
        const char* szWhat;
        bool bWall;
        float fShareSeen, fTolerance;
    };
    const Case cases[] = {
        {"fully visible", false, 1.0f, 0.0f},
        {"half hidden", true, 0.5f, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        QvSceneType* scene = nullptr;
        ASSERT_TRUE(QvScene.CreateType(scene, "Scene"));
        scene->m_fViewDistance = 1000.0f;
        QvScene.SetCurrentType(scene);
        ASSERT_NE(MakeCurrentFreeCamera(), nullptr);
        QvCamera.SetTransforms();

        QvLightGlareType* type = nullptr;
        ASSERT_TRUE(QvLightGlare.LoadType(type, "Floodlight")) << All();
        QvLightGlareInst* glare = nullptr;
        ASSERT_TRUE(type->CreateInst(glare, "Glare")) << All();
        QvMat4Translation(glare->m_pLightSource->m_WorldMatrix, 0, 0, 100);
        glare->m_vPosition = {40, 30, 100};
        glare->m_fSize = 8.0f;
        glare->m_fMaxAlpha = c_fMaxAlpha;
        glare->m_uColour = 0x00FFFFFF;
        ASSERT_TRUE(scene->AddLightGlareInst(glare));
        QvMeshType* wallType = nullptr;
        QvMeshInst* wall = nullptr;
        if (c.bWall) {
            ASSERT_TRUE(QvMesh.LoadType(wallType, "Wall")) << All();
            ASSERT_TRUE(wallType->CreateInst(wall, "Wall"));
            QvMat4Translation(wall->m_WorldMatrix, -30, 0, 50);
            ASSERT_TRUE(scene->AddMeshInst(wall));
        }

        for (int frame = 0; frame < 2; ++frame) {
            glare->UpdateGlare(); // the last frame's measurement
            QvGraph9.BeginScene();
            QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000);
            scene->Render();
            QvGraph9.EndScene();
        }
        ASSERT_TRUE(ReadBack());

        ASSERT_GT(glare->m_uUnoccludedCount, 1500u);
        const float seen = (float)glare->m_uVisibleCount / (float)glare->m_uUnoccludedCount;
        EXPECT_NEAR(seen, c.fShareSeen, c.fTolerance);
        const int alpha = (int)(c_fMaxAlpha * seen);
        const int expected[3] = {alpha, alpha, alpha};
        // The board's centre on the screen, and the circle inside the square
        // whatever it is turned by.
        const float focal = (float)c_uSize * 0.5f / std::tan(0.5f);
        const float cx = (float)c_uSize * 0.5f + 40.0f * focal / 100.0f;
        const float cy = (float)c_uSize * 0.5f - 30.0f * focal / 100.0f;
        const float inside = 8.0f * focal / 100.0f - 1.5f;
        int wrong = 0, compared = 0;
        for (uint32_t y = 0; y < c_uSize; ++y)
            for (uint32_t x = 0; x < c_uSize; ++x) {
                const float px = (float)x + 0.5f - cx, py = (float)y + 0.5f - cy;
                if (px * px + py * py >= inside * inside) continue;
                ExpectPixel(x, y, expected, wrong);
                ++compared;
            }
        EXPECT_GT(compared, 150);
        EXPECT_EQ(wrong, 0);
        const int black[3] = {0, 0, 0};
        ExpectPixel((uint32_t)(cx - 2.0f * inside), (uint32_t)cy, black, wrong);
        EXPECT_EQ(wrong, 0) << "nothing beside the board";

        if (wall) {
            ASSERT_TRUE(scene->RemoveMeshInst(wall));
            ASSERT_TRUE(wall->Release());
            ASSERT_TRUE(wallType->Release());
        }
        ASSERT_TRUE(glare->Release());
        ASSERT_TRUE(type->Release());
        ResetSceneKinds();
    }
    EXPECT_TRUE(m_Messages.empty()) << All();
}

} // namespace
