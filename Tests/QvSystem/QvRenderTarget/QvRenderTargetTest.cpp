// The render-to-texture kinds on the null device: formats, listing, the order
// of the scene walks, the light matrices and the back buffer afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvRenderTarget/QvRenderTarget.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvScene/SceneKinds.h"

using namespace Platform::Graphics;

namespace {

// Walkers append here while a pass renders. It lives at file scope because the lambdas registered
// below capture nothing and could not reach a fixture member.
std::vector<std::string> g_Walks;

// Gives every case a current scene and a recording walker for each walk the cases look at. A case
// renders a target and compares g_Walks with an exact list, so a walk that is missing, extra or
// out of order fails it.
class QvRenderTargetTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(Init());
        ResetSceneKinds();
        ASSERT_TRUE(QvScene.CreateType(m_pScene, "Scene"));
        // Render takes no scene argument, so the passes find the scene through this current type.
        // Its settings, such as m_bFogEnable, can therefore be changed through m_pScene.
        QvScene.SetCurrentType(m_pScene);
        g_Walks.clear();
        // Each walk records its name and whether depth writes and the depth test are on.
#define QV_RECORD_WALK(walk, kind)                                                                      \
    QvScene.SetWalker(walk, kind, [] {                                                                  \
        g_Walks.push_back(std::string(#walk) + (QvGraph9.GetZWriteEnable() ? "" : " nowrite") +        \
                          (QvGraph9.GetZEnable() ? "" : " notest") + (QvGraph9.GetFogEnable() ? " fog" : "")); \
    });
        // The shadow and reflection walks are recorded along with those of the scene pass, so a
        // pass that ran another pass's walk would show up in the list. The suffixes are read at
        // the moment of the walk: a bare name means depth writes and the depth test on and fog
        // off.
        QV_RECORD_WALK(QvSceneWalk_GlareVisibility, QvSceneKind_LightGlare)
        QV_RECORD_WALK(QvSceneWalk_GlareFirstQuery, QvSceneKind_LightGlare)
        QV_RECORD_WALK(QvSceneWalk_BeamVisibility, QvSceneKind_LightBeam)
        QV_RECORD_WALK(QvSceneWalk_Solids, QvSceneKind_Mesh)
        QV_RECORD_WALK(QvSceneWalk_Lines, QvSceneKind_Line)
        QV_RECORD_WALK(QvSceneWalk_GlareSecondQuery, QvSceneKind_LightGlare)
        QV_RECORD_WALK(QvSceneWalk_Translucents, QvSceneKind_Particle)
        QV_RECORD_WALK(QvSceneWalk_Glares, QvSceneKind_LightGlare)
        QV_RECORD_WALK(QvSceneWalk_Beams, QvSceneKind_LightBeam)
        QV_RECORD_WALK(QvSceneWalk_ShadowSolids, QvSceneKind_Mesh)
        QV_RECORD_WALK(QvSceneWalk_ReflectionSolids, QvSceneKind_Mesh)
        QV_RECORD_WALK(QvSceneWalk_ReflectionTranslucents, QvSceneKind_Particle)
#undef QV_RECORD_WALK
        m_Messages.clear();
    }
    void TearDown() override {
        // The target kinds go before QvTexture because each of their types may hold a texture
        // type, which it gives up on its own release.
        QvSceneTexture.ReleaseAllTypes();
        QvBlackTexture.ReleaseAllTypes();
        QvUnlitTexture.ReleaseAllTypes();
        QvShadowTexture.ReleaseAllTypes();
        QvProjectionTexture.ReleaseAllTypes();
        QvReflectionTexture.ReleaseAllTypes();
        QvRefractionTexture.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        ResetSceneKinds();
        GraphicsFixture::TearDown();
    }
    QvSceneType* m_pScene = nullptr;
};

TEST_F(QvRenderTargetTest, EachKindMakesItsTextureInItsFormat) {
    QvSceneTextureType *scene = nullptr, *deep = nullptr;
    QvUnlitTextureType* unlit = nullptr;
    QvShadowTextureType* shadow = nullptr;
    QvReflectionTextureType* reflection = nullptr;
    // The last argument chooses the format: false gives 8 bits a channel, true the 16-bit float
    // format checked below.
    ASSERT_TRUE(QvSceneTexture.CreateType(scene, "Scene", 128, 64, false));
    ASSERT_TRUE(QvSceneTexture.CreateType(deep, "Deep", 128, 64, true));
    ASSERT_TRUE(QvUnlitTexture.CreateType(unlit, "Unlit", 32, 32));
    ASSERT_TRUE(QvShadowTexture.CreateType(shadow, "Shadow", 256, 256, false));
    ASSERT_TRUE(QvReflectionTexture.CreateType(reflection, "Water", 64, 64, false, false));
    EXPECT_EQ(scene->m_pTexture->m_eFormat, FMT_A8R8G8B8);
    EXPECT_EQ(deep->m_pTexture->m_eFormat, FMT_A16B16G16R16F);
    EXPECT_EQ(unlit->m_pTexture->m_eFormat, FMT_A8R8G8B8);
    EXPECT_EQ(shadow->m_pTexture->m_eFormat, FMT_R32F);
    EXPECT_EQ(scene->m_pTexture->m_uSurfaceWidth, 128u);
    EXPECT_NE(scene->m_pTexture->m_pDepthStencilSurface, nullptr);
    EXPECT_STREQ(scene->m_pTexture->m_szName, "QvTexture Type (for QvSceneTexture Type \"Scene\")");
    EXPECT_EQ(QvSceneTexture.m_iTypeCount, 2);
    EXPECT_EQ(scene->m_iRefs, 1);
    EXPECT_FALSE(scene->m_bLoaded);
    // One texture stands behind each of the five targets: two scene, one unlit, one shadow and one
    // reflection.
    EXPECT_EQ(QvTexture.m_iTypeCount, 5);
    // The creation reference was the only one, so this release removes the type and its texture
    // with it, taking the count from 5 to 4.
    EXPECT_TRUE(deep->Release());
    EXPECT_EQ(QvTexture.m_iTypeCount, 4);
    // The type has already left the list, so a second release is refused with a single message.
    EXPECT_FALSE(QvSceneTexture.ReleaseType(deep));
    EXPECT_EQ(CountMessagesWith("[QvSceneTexture] (Type Release) Release failed"), 1);
}

TEST_F(QvRenderTargetTest, ATypeWhoseTextureIsRefusedIsNotListed) {
    // A countdown of 1 makes the very next texture creation fail.
    NullSettings().FailCountdown[(int)NullFailure::CreateTexture] = 1;
    QvBlackTextureType* black = nullptr;
    EXPECT_FALSE(QvBlackTexture.CreateType(black, "Black", 64, 64, false));
    EXPECT_EQ(black, nullptr);
    EXPECT_EQ(QvBlackTexture.m_iTypeCount, 0);
    // The texture type made on behalf of the black texture must go too, not only its owner.
    EXPECT_EQ(QvTexture.m_iTypeCount, 0);
    EXPECT_TRUE(HasMessage("[QvTexture] (Type CreateRenderTarget) 'D3DXCreateTexture' (for Type \"QvTexture Type "
                           "(for QvBlackTexture Type \"Black\")\") failed!"))
        << AllMessages();
}

TEST_F(QvRenderTargetTest, TheScenePassWalksInFrameOrderAndGivesTheBackBufferBack) {
    QvSceneTextureType* scene = nullptr;
    ASSERT_TRUE(QvSceneTexture.CreateType(scene, "Scene", 64, 32, false));
    // With fog on in the scene, the records show where the pass switches it off: only the beams
    // walk lacks the suffix.
    m_pScene->m_bFogEnable = true;
    // Creating the target made device calls of its own. Without this, front() and [1] below would
    // not be the first calls of the pass.
    Null()->ClearCalls();
    scene->Render(0xFF336699);
    // Translucents are tested against depth but leave it unwritten. Glares drop the test, and
    // beams have it back.
    const std::vector<std::string> expected = {
        "QvSceneWalk_GlareVisibility fog", "QvSceneWalk_GlareFirstQuery fog",  "QvSceneWalk_BeamVisibility fog",
        "QvSceneWalk_Solids fog",          "QvSceneWalk_Lines fog",            "QvSceneWalk_GlareSecondQuery fog",
        "QvSceneWalk_Translucents nowrite fog", "QvSceneWalk_Glares notest fog", "QvSceneWalk_Beams",
    };
    EXPECT_EQ(g_Walks, expected);
    // The recording walkers draw nothing, so the clear colour is still there at any pixel.
    EXPECT_EQ(ReadPixel(scene->m_pTexture->m_pTargetSurface, 3, 3), 0xFF336699u);
    EXPECT_EQ(Null()->CurrentRenderTarget(), Null()->BackBuffer());
    EXPECT_EQ(Null()->CurrentDepthStencil(), QvGraph9.m_pDepthStencilSurface);
    EXPECT_EQ(Null()->Calls().front(), "BeginScene");
    EXPECT_EQ(Null()->Calls()[1], "Clear 3 0xFF336699");
    EXPECT_EQ(Null()->Calls().back(), "EndScene");
}

TEST_F(QvRenderTargetTest, ShadowPassesWriteTheirMatricesIntoTheCurrentSlot) {
    QvShadowTextureType *first = nullptr, *second = nullptr, *none = nullptr;
    ASSERT_TRUE(QvShadowTexture.CreateType(first, "First", 64, 64, false));
    ASSERT_TRUE(QvShadowTexture.CreateType(second, "Second", 64, 64, false));
    // The last argument set to true makes a shadow type without a texture, which is listed and
    // counted all the same.
    ASSERT_TRUE(QvShadowTexture.CreateType(none, "None", 64, 64, true));
    EXPECT_EQ(none->m_pTexture, nullptr);
    EXPECT_EQ(QvShadowTexture.m_iTypeCount, 3);
    EXPECT_EQ(first->m_View.m[0][0], 1.0f); // identity at creation
    first->SetView({0, -10, 10}, {0, 0, 0});
    first->SetProjection(1.0f, 1.0f, 1.0f, 100.0f);
    second->SetView({10, 0, 10}, {0, 0, 0});
    second->SetProjection(0.5f, 2.0f, 1.0f, 50.0f);
    // Both passes render into slot 2, so the later one must overwrite the earlier. The two lights
    // have different views and projections, which lets the comparison tell them apart.
    QvScene.m_iCurrentLightIndex = 2;
    first->Render();
    second->Render();
    EXPECT_EQ(0, std::memcmp(&QvScene.m_LightViews[2], &second->m_View, sizeof(QvMat4)));
    EXPECT_EQ(0, std::memcmp(&QvScene.m_LightProjs[2], &second->m_Projection, sizeof(QvMat4)));
    EXPECT_EQ(QvScene.m_LightViews[1].m[0][1], 0.0f); // still the identity
    EXPECT_EQ(QvScene.m_LightViews[1].m[0][0], 1.0f);
    EXPECT_EQ(g_Walks, (std::vector<std::string>{"QvSceneWalk_ShadowSolids", "QvSceneWalk_ShadowSolids"}));
    // Without a texture nothing is drawn.
    g_Walks.clear();
    // A view unlike the second light's, so that a pass storing its matrices without a texture
    // would change slot 2 and be caught below.
    none->SetView({1, 1, 1}, {0, 0, 0});
    none->Render();
    EXPECT_TRUE(g_Walks.empty());
    EXPECT_EQ(0, std::memcmp(&QvScene.m_LightViews[2], &second->m_View, sizeof(QvMat4)));
    QvScene.m_iCurrentLightIndex = 9; // a slot outside the arrays stores nothing
    first->Render();
}

TEST_F(QvRenderTargetTest, TheReflectionPassMirrorsTheViewAndReversesTheCulling) {
    QvReflectionTextureType* water = nullptr;
    ASSERT_TRUE(QvReflectionTexture.CreateType(water, "Water", 64, 64, false, false));
    water->m_Plane = {0, 0, 1, 0};
    uint32_t cullDuringWalk = 0;
    // The walker cannot capture the local variable, but it can name a static, so the address goes
    // through this pointer. It must be set before Render runs the walk.
    static uint32_t* s_pCull;
    s_pCull = &cullDuringWalk;
    // Takes the place of the recording walker from SetUp for this walk, which is why the list at
    // the end holds only the translucents.
    QvScene.SetWalker(QvSceneWalk_ReflectionSolids, QvSceneKind_Mesh, [] { *s_pCull = QvScene.m_uCullMode; });
    water->Render(0);
    // Mirroring turns the winding of every triangle round, so culling has to be reversed during
    // the walk and put back after it.
    EXPECT_EQ(cullDuringWalk, (uint32_t)CULL_CCW);
    EXPECT_EQ(QvScene.m_uCullMode, (uint32_t)CULL_CW);
    EXPECT_EQ(QvScene.m_ReflectionPlane.z, 1.0f);
    EXPECT_EQ(g_Walks, (std::vector<std::string>{"QvSceneWalk_ReflectionTranslucents nowrite"}));
}

} // namespace
