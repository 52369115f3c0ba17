/*
 * Checks the marks and pictures laid on the pitch by running a match on the null graphics device
 * and reading the geometry and draws it keeps. Skid marks are added directly or through the
 * match's services and then looked up in the decal's ring of slots. The zone overlay and the
 * advert are made from real textures and effects, placed, and judged by their mesh corners and by
 * the number of draws one render makes. In both fixtures the graphics system has to be up before
 * anything is created, and is released after the things made on it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "AI/zones/ZoneNeighbours.h"
#include "Game/Game/AdvertisingServices.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/PitchOverlays/AdPitchOverlay.h"
#include "Game/Game/PitchOverlays/PitchOverlay.h"
#include "Game/Game/PitchOverlays/SkidMarks.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "Player/PlayerActionNeighbours.h"
#include "QvSystem/QvDecal/QvDecal.h"
#include "MatchCore/Pitch/Pitch.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvTexture/QvTexture.h"

namespace {

// A headless match whose marks are kept in a decal on the null device, as a
// drawn match keeps them (without the material's assets).
class SkidMarksTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // The backend has to be chosen before InitSystem, and the decal needs the started system.
        Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
        Platform::Graphics::ResetNullSettings();
        ASSERT_TRUE(QvGraph9.InitSystem());
        ASSERT_TRUE(SkidMarks.CreateDecal());
    }
    void TearDown() override {
        // The decal goes before the graphics system that it was made on.
        SkidMarks.Release();
        Replay.SetResimulating(false);
        QvGraph9.ReleaseSystem();
        MatchFixture::TearDown();
    }
    // Looks into the decal's own array, so a slot number is a position in the ring and not the age
    // of a mark.
    static const QvDecalMark& Mark(int32_t slot) { return SkidMarks.m_pDecal->m_pMarks[slot]; }
    // Counts slots with life left; unused, expired and reset slots have none.
    static int32_t LiveMarks() {
        int32_t n = 0;
        for (int32_t m = 0; m < SkidMarks.m_pDecal->m_iCapacity; ++m) n += Mark(m).m_iLife > 0;
        return n;
    }
    static void ExpectCorner(const QvDecalMark& mark, int32_t k, const QvVec3& want) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(mark.m_aCorners[k].m_vPos.x, want.x);
        EXPECT_FLOAT_EQ(mark.m_aCorners[k].m_vPos.y, want.y);
        EXPECT_FLOAT_EQ(mark.m_aCorners[k].m_vPos.z, want.z);
    }
};

TEST_F(SkidMarksTest, AStripFromWhereTheFootWasToWhereItIs) {
    struct SCase {
        const char* szName;
        QvVec3 vMove;
        QvVec3 aCorners[4];
    } const cases[] = {
        {"along x",
         {40.0f, 0.0f, 0.0f},
         {{100.0f, 207.5f, 5.0f}, {100.0f, 192.5f, 5.0f}, {60.0f, 192.5f, 5.0f}, {60.0f, 207.5f, 5.0f}}},
        {"along -y",
         {0.0f, -20.0f, 0.0f},
         {{107.5f, 200.0f, 5.0f}, {92.5f, 200.0f, 5.0f}, {92.5f, 220.0f, 5.0f}, {107.5f, 220.0f, 5.0f}}},
        // No movement: all four corners at the foot.
        {"standing",
         {0.0f, 0.0f, 0.0f},
         {{100.0f, 200.0f, 5.0f}, {100.0f, 200.0f, 5.0f}, {100.0f, 200.0f, 5.0f}, {100.0f, 200.0f, 5.0f}}},
    };
    // The strip runs from the foot back by the movement and reaches 7.5 to each side. With the
    // foot at (100, 200) and a move of 40 along x, corners 0 and 1 lie at x = 100 with y = 207.5
    // and 192.5, and corners 2 and 3 at x = 60. A zero move has no direction to take a side from,
    // so the strip has no width either.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // After a reset the next mark goes to slot 0, which is where the case looks for it.
        SkidMarks.Reset();
        SkidMarks.AddMark({100.0f, 200.0f, 5.0f}, c.vMove);
        const QvDecalMark& m = Mark(0);
        for (int32_t k = 0; k < 4; ++k) ExpectCorner(m, k, c.aCorners[k]);
        EXPECT_EQ(m.m_aCorners[2].m_vTex.x, 1.0f);
        EXPECT_EQ(m.m_aCorners[2].m_vTex.y, 1.0f);
        EXPECT_EQ(m.m_uColour, 0x00FFFFFFu);
        EXPECT_EQ(m.m_iLife, CSkidMarks::c_iLifeSteps);
    }
}

TEST_F(SkidMarksTest, TheRingOverwritesTheOldestAndResetClears) {
    // Each mark carries its number as x, which later tells which slot was overwritten.
    for (int32_t i = 0; i < CSkidMarks::c_iCapacity; ++i) SkidMarks.AddMark({(float)i, 0.0f, 5.0f}, {});
    EXPECT_EQ(LiveMarks(), CSkidMarks::c_iCapacity);
    // One mark beyond the capacity goes to slot 0, the oldest. The live count stays the same and
    // slot 1 keeps its x of 1.
    SkidMarks.AddMark({-1.0f, 0.0f, 5.0f}, {});
    EXPECT_EQ(LiveMarks(), CSkidMarks::c_iCapacity);
    EXPECT_EQ(Mark(0).m_aCorners[0].m_vPos.x, -1.0f);
    EXPECT_EQ(Mark(1).m_aCorners[0].m_vPos.x, 1.0f);
    // One update takes one step of life from a mark.
    SkidMarks.Update();
    EXPECT_EQ(Mark(1).m_iLife, CSkidMarks::c_iLifeSteps - 1);
    SkidMarks.Reset();
    EXPECT_EQ(LiveMarks(), 0);
}

// The sliding tackle reaches the marks through the match: a frame played
// again for a rollback or a seek made its mark the first time.
TEST_F(SkidMarksTest, NoMarkOnAReSimulatedFrame) {
    Replay.SetResimulating(true);
    PlayerActionNeighbours.AddSkidMark(1.0f, 2.0f, 5.0f, 10.0f, 0.0f, 0.0f);
    EXPECT_EQ(LiveMarks(), 0);
    Replay.SetResimulating(false);
    // The same call with the same numbers now leaves a mark, so it was the re-simulation flag that
    // held the first one back.
    PlayerActionNeighbours.AddSkidMark(1.0f, 2.0f, 5.0f, 10.0f, 0.0f, 0.0f);
    EXPECT_EQ(LiveMarks(), 1);
    // The reset is called through the replay's service, which shows that the match has connected
    // it to these marks.
    ReplayServices.ResetSkidMarks();
    EXPECT_EQ(LiveMarks(), 0);
}

// The overlays made as a drawn match makes them, from the game tree's
// textures and effects, on the null device.
class PitchOverlayTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // The texture and effect folders lie beside the sounds in the game tree. They are linked
        // into the fixture's own asset root, where the overlays then find their files.
        const std::filesystem::path tree = HeardSounds::GameTreeSounds().parent_path();
        for (const char* folder : {"Texture", "Effect"})
            std::filesystem::create_directory_symlink(tree / folder, sounds->Root() / "Assets" / folder);
        Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
        Platform::Graphics::ResetNullSettings();
        ASSERT_TRUE(QvGraph9.InitSystem());
        // The scene stays open for the whole test, so that Render can be called at any point;
        // TearDown closes it before the system is released.
        QvGraph9.BeginScene();
    }
    void TearDown() override {
        PitchOverlay.Release();
        // Released while the advertising hooks are still set, because giving back the content goes
        // through one of them.
        AdPitchOverlay.Release();
        AdvertisingServices.LoadAdContent = nullptr;
        AdvertisingServices.ReleaseAdContent = nullptr;
        AdvertisingServices.SurfaceTexture = nullptr;
        AdvertisingServices.GetActiveAdIDForSlot = nullptr;
        // The texture is released after the overlay that may still be using it, and before the
        // graphics system.
        if (m_pAdvert) m_pAdvert->Release();
        QvGraph9.EndScene();
        QvGraph9.ReleaseSystem();
        MatchFixture::TearDown();
    }
    static size_t DrawsOf(void (*render)()) {
        Platform::Graphics::NullDevice* device = Platform::Graphics::NullDevice::Current();
        // Clearing first leaves just the draws of this one render in the count.
        device->ClearDraws();
        render();
        return device->Draws().size();
    }
    static const QvDynMeshVertex& Vert(int32_t i) { return PitchOverlay.m_pMesh->m_pVerts[i]; }
    // Made by the advert test alone and released in TearDown; null in the other tests.
    QvTextureType* m_pAdvert = nullptr;
};

// The zone's square clamped to the play area, its picture measured in the
// whole square: a zone cut by a line shows that part of its picture.
TEST_F(PitchOverlayTest, TheOverlayStaysOnThePitchAndShowsTheMatchingPartOfItsPicture) {
    ASSERT_TRUE(PitchOverlay.Init());
    const QvVec2 lo = Pitch.PlayAreaMinPos(), hi = Pitch.PlayAreaMaxPos();
    struct SCase {
        const char* szName;
        bool bCircle;
        QvVec2 vMin, vMax; // the zone's square
        QvVec2 vC1, vC2; // the corners drawn
        QvVec2 vUV1, vUV2; // their texture coordinates
    } const cases[] = {
        {"a circle 100 inside the touch line",
         true,
         {-300.0f, hi.y - 400.0f},
         {300.0f, hi.y + 200.0f},
         {-300.0f, hi.y - 400.0f},
         {300.0f, hi.y},
         {0.0f, 0.0f},
         {1.0f, 400.0f / 600.0f}},
        {"a rectangle over the goal line",
         false,
         {lo.x - 200.0f, -100.0f},
         {lo.x + 200.0f, 100.0f},
         {lo.x, -100.0f},
         {lo.x + 200.0f, 100.0f},
         {0.5f, 0.0f},
         {1.0f, 1.0f}},
        {"a rectangle on the pitch",
         false,
         {-50.0f, -20.0f},
         {50.0f, 20.0f},
         {-50.0f, -20.0f},
         {50.0f, 20.0f},
         {0.0f, 0.0f},
         {1.0f, 1.0f}},
    };
    // The circle's square is 600 high and 200 of it lie beyond the line, so 400 / 600 of the
    // picture remains. The rectangle over the goal line loses its left half, so its u starts at
    // 200 / 400 = 0.5.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The circle call takes a centre and a radius, which are worked out from the square: its
        // middle and half its width.
        if (c.bCircle)
            ZoneNeighbours.DrawPitchOverlayCircle({(c.vMin.x + c.vMax.x) / 2, (c.vMin.y + c.vMax.y) / 2, 0.0f},
                                                  (c.vMax.x - c.vMin.x) / 2);
        else
            ZoneNeighbours.DrawPitchOverlayRect(c.vMin, c.vMax);
        // The corners go round the rectangle from its minimum, and the texture coordinates follow
        // in the same order.
        const QvVec2 corners[4] = {{c.vC1.x, c.vC1.y}, {c.vC2.x, c.vC1.y}, {c.vC2.x, c.vC2.y}, {c.vC1.x, c.vC2.y}};
        const QvVec2 uvs[4] = {{c.vUV1.x, c.vUV1.y}, {c.vUV2.x, c.vUV1.y}, {c.vUV2.x, c.vUV2.y}, {c.vUV1.x, c.vUV2.y}};
        for (int32_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            EXPECT_FLOAT_EQ(Vert(k).m_vPos.x, corners[k].x);
            EXPECT_FLOAT_EQ(Vert(k).m_vPos.y, corners[k].y);
            EXPECT_EQ(Vert(k).m_vPos.z, CPitchOverlay::c_fHeight);
            EXPECT_NEAR(Vert(k).m_aTex[0].x, uvs[k].x, 1e-4f);
            EXPECT_NEAR(Vert(k).m_aTex[0].y, uvs[k].y, 1e-4f);
        }
        // Both shapes use one mesh and one material, so each call also has to put its own picture
        // in.
        EXPECT_EQ(PitchOverlay.m_pMesh->m_pMaterial->m_pTextures[0],
                  c.bCircle ? PitchOverlay.m_pCircleTexture : PitchOverlay.m_pRectangleTexture);
    }
}

// Shown by a zone until the match's reset; drawn only while shown.
TEST_F(PitchOverlayTest, ResetHidesTheOverlayUntilAZoneShowsItAgain) {
    ASSERT_TRUE(PitchOverlay.Init());
    // A new overlay is hidden, so rendering it makes no draw.
    EXPECT_EQ(DrawsOf([] { PitchOverlay.Render(); }), 0u);
    ZoneNeighbours.DrawPitchOverlayCircle({0.0f, 0.0f, 0.0f}, 200.0f);
    ZoneNeighbours.SetPitchOverlayShown(true);
    EXPECT_EQ(DrawsOf([] { PitchOverlay.Render(); }), 1u);
    Game.Reset(false);
    EXPECT_EQ(PitchOverlay.m_bShown, 0);
    EXPECT_EQ(DrawsOf([] { PitchOverlay.Render(); }), 0u);
    // Showing it again is enough for a draw; the placing from before the reset is not repeated.
    ZoneNeighbours.SetPitchOverlayShown(true);
    EXPECT_EQ(DrawsOf([] { PitchOverlay.Render(); }), 1u);
}

// The advert square is made either way; it is drawn, at 37.5 %, only with
// the "Pitch" surface's content, which its release gives back.
TEST_F(PitchOverlayTest, ThePitchAdvertIsDrawnOnlyWithContent) {
    // Init succeeds without any content. Then there is no advert and nothing is drawn.
    ASSERT_TRUE(AdPitchOverlay.Init());
    EXPECT_FALSE(AdPitchOverlay.HasAdvert());
    EXPECT_EQ(DrawsOf([] { AdPitchOverlay.Render(); }), 0u);

    ASSERT_TRUE(QvTexture.CreateType(m_pAdvert, "PitchAdvert", false, false));
    // The service hooks cannot capture, so the texture and the release count are static, and both
    // are set anew for each run.
    static QvTextureType* s_pAdvert;
    static int32_t s_iReleased;
    s_pAdvert = m_pAdvert;
    s_iReleased = 0;
    AdvertisingServices.LoadAdContent = [](const char* slot) { return std::strcmp(slot, "Pitch") == 0; };
    AdvertisingServices.SurfaceTexture = [](const char*) { return s_pAdvert; };
    AdvertisingServices.GetActiveAdIDForSlot = [](const char*) { return 42; };
    AdvertisingServices.ReleaseAdContent = [](const char* slot) { s_iReleased += std::strcmp(slot, "Pitch") == 0; };
    // Content is looked up during Init, so a second Init is needed after the hooks are set.
    ASSERT_TRUE(AdPitchOverlay.Init());
    EXPECT_TRUE(AdPitchOverlay.HasAdvert());
    EXPECT_EQ(AdPitchOverlay.m_iActiveAdID, 42);
    const QvMaterialInst* material = AdPitchOverlay.m_pMesh->m_pMaterial;
    EXPECT_EQ(material->m_pTextures[0], m_pAdvert);
    EXPECT_EQ(material->m_Material.Ambient.a, 0.375f);
    const QvDynMeshVertex* v = AdPitchOverlay.m_pMesh->m_pVerts;
    // The square reaches from -500 to 500 around the pitch centre, and vertex 2 is the corner
    // opposite vertex 0.
    EXPECT_EQ(v[0].m_vPos.x, -500.0f);
    EXPECT_EQ(v[2].m_vPos.y, 500.0f);
    EXPECT_EQ(v[2].m_aTex[0].x, 1.0f);
    EXPECT_EQ(DrawsOf([] { AdPitchOverlay.Render(); }), 1u);
    AdPitchOverlay.Release();
    // The content is given back exactly once, and a render after the release draws nothing.
    EXPECT_EQ(s_iReleased, 1);
    EXPECT_EQ(DrawsOf([] { AdPitchOverlay.Render(); }), 0u);
}

} // namespace
