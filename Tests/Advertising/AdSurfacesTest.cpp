// The advert surfaces on the null graphics device: texture fitting, the
// boards' faces, the visibility measures and the reload at a match's start.
#include "Advertising/AdSurfaces.h"
#include "AdReports.h"
#include "Advertising/ActiveAdMap.h"
#include "Advertising/AdReporter.h"
#include "Application/Debug/DebugDraw.h"
#include "Application/Debug/DebugDrawBackend.h"
#include "Application/Debug/DebugServices.h"
#include "Platform/Files/FileLookup.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Image/ImageFile.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "TestSupport/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;
using AdvertisingTest::CAdReports;

// Runs the global advert surfaces on the null graphics device and reads their textures back texel
// by texel. The fixture writes PNG files of one colour into a scratch folder; a test then creates
// a surface's texture, loads its content and fits it, so the colour found tells which image
// arrived, and 0 that none did. The board finder and the screen measures are fed made-up vertices
// and corners instead. Since surfaces, ad map and graphics system are globals shared by the tests,
// SetUp resets the map and the reports, and TearDown releases whatever a test loaded.
class AdSurfacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        QvConfig.SetDefaults();
        // The backend is chosen before InitSystem, so that the graphics system comes up on the
        // null device and no real one is needed.
        Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
        Platform::Graphics::ResetNullSettings();
        ASSERT_TRUE(QvGraph9.InitSystem());
        fs::create_directories(m_Dir / "Advertising");
        // An empty map is not ready, so content loaded now gets ad id 0. The forgotten reports
        // matter too: a size message is given once, and one left from an earlier test would
        // suppress the one a test counts.
        ActiveAdMap.Clear();
        ForgetAdSurfaceReports();
        Platform::ForgetDirectoryListings();
    }
    void TearDown() override {
        // Content and textures are released for every surface, whether or not the test used it,
        // and before ReleaseSystem shuts down the graphics system that the textures were created
        // on.
        ReleaseAdContent(BannerAd.m_Content);
        BannerAd.ReleaseTexture();
        PitchAd.ReleaseContent();
        PitchAd.ReleaseTexture();
        ScoreBoardAd.ReleaseContent();
        ScoreBoardAd.ReleaseTexture();
        AdBoards.Release();
        ActiveAdMap.Clear();
        QvGraph9.ReleaseSystem();
    }

    void WritePng(const std::string& name, uint32_t width, uint32_t height, uint32_t colour) {
        const std::vector<uint32_t> pixels((size_t)width * height, colour);
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on
        // without the image.
        ASSERT_TRUE(Platform::Graphics::SaveImageFile((m_Dir / "Advertising" / name).c_str(), width, height,
                                                      pixels.data(), Platform::Graphics::ImageSaveKind::Png));
        // Listings taken before the write do not hold the new file, so they are dropped for the
        // next look-up.
        Platform::ForgetDirectoryListings();
    }
    // The texel of level 0 at (x, y).
    static uint32_t Texel(QvTextureType* texture, uint32_t x, uint32_t y) {
        void* bits = nullptr;
        // EXPECT is used because ASSERT cannot return from a function with a value. A failed lock
        // yields 0, the same as an unfitted texture, but the test is already marked as failed by
        // then.
        EXPECT_TRUE(texture->Lock(bits, 0));
        if (!bits) return 0;
        uint32_t texel = 0;
        // Rows are m_iPitch bytes apart, which may be more than width * 4. With a pitch of 2048,
        // texel (511, 63) of a banner lies at 63 * 2048 + 511 * 4 = 131068, the last four bytes of
        // its 131072.
        std::memcpy(&texel, static_cast<uint8_t*>(bits) + (size_t)texture->m_iPitch * y + x * 4, 4);
        texture->Unlock();
        return texel;
    }

    // Members are destroyed after TearDown, so the folder and the report collector are still there
    // while the surfaces are released.
    TestSupport::ScratchDir m_Dir;
    CAdReports m_Reports;
};

TEST_F(AdSurfacesTest, ABannerOfTheWrongSizeIsNotFittedAndReportedOnce) {
    WritePng("Banner.png", 512, 65, 0xFF102030u);
    ASSERT_TRUE(BannerAd.CreateTexture());
    ASSERT_TRUE(LoadAdContent(BannerAd.m_Content, "Banner", AdSurfaces_c_iBannerProvisionalId));
    // The height is one row too many. The image is neither cropped nor scaled: each call fails and
    // the texture keeps its zeros, while the second call adds no second message.
    EXPECT_FALSE(BannerAd.FillTexture());
    EXPECT_FALSE(BannerAd.FillTexture());
    const std::string text = "Banner Billboard problem!\n\nSize Required = 512 by 64\nSize Received = 512 by 65\n";
    EXPECT_EQ(m_Reports.All(), std::vector<std::string>{text});
    EXPECT_EQ(Texel(BannerAd.m_pTexture, 0, 0), 0u);
}

TEST_F(AdSurfacesTest, TheBannerIsShownOpaqueAndThePitchLogoKeepsItsAlpha) {
    WritePng("Banner.png", 512, 64, 0x00336699u);
    WritePng("Pitch.png", 256, 256, 0x40336699u);
    WritePng("ScoreBoard.png", 64, 64, 0xFF336699u);
    ASSERT_TRUE(BannerAd.CreateTexture());
    ASSERT_TRUE(LoadAdContent(BannerAd.m_Content, "Banner", AdSurfaces_c_iBannerProvisionalId));
    EXPECT_TRUE(BannerAd.FillTexture());
    // The file's alpha is 00, yet the banner's texel has FF: the colour is kept and the alpha
    // forced to opaque. The last texel is read to show that the copy reaches the far corner.
    EXPECT_EQ(Texel(BannerAd.m_pTexture, 511, 63), 0xFF336699u);
    ASSERT_TRUE(PitchAd.CreateTexture());
    EXPECT_TRUE(PitchAd.LoadContent());
    EXPECT_EQ(Texel(PitchAd.m_pTexture, 255, 255), 0x40336699u);
    EXPECT_EQ(PitchAd.m_Content.m_iAdId, 0); // the map is not ready
    // The scoreboard logo's size message goes to the message call only.
    ASSERT_TRUE(ScoreBoardAd.CreateTexture());
    // Loading does not check the size, so a 64 by 64 image loads and only the fitting turns it
    // down. The collector stays empty here, unlike for the banner.
    EXPECT_TRUE(ScoreBoardAd.LoadContent());
    EXPECT_FALSE(ScoreBoardAd.FillTexture());
    EXPECT_EQ(Texel(ScoreBoardAd.m_pTexture, 0, 0), 0u);
    EXPECT_TRUE(m_Reports.All().empty());
}

// Vertices of 52 bytes, the position first.
struct SMesh {
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
    void Vertex(const QvVec3& p) {
        // The old size is taken first, as the resize moves the end. The resize fills the new 52
        // bytes with zeros, so everything after the position is 0.
        const size_t at = vertices.size();
        vertices.resize(at + CAdBoards::c_uVertexStride);
        std::memcpy(&vertices[at], &p, sizeof p);
    }
    uint32_t Count() const { return (uint32_t)(vertices.size() / CAdBoards::c_uVertexStride); }
};

// A board face at x 1000 whose front looks towards the pitch's centre: a, b,
// c, d round its edge, (b - a) x (c - a) its front as the generated meshes
// have it.
const QvVec3 c_aFace[4] = {{1000, -100, 0}, {1000, -100, 100}, {1000, 100, 100}, {1000, 100, 0}};

TEST_F(AdSurfacesTest, BoardFacesComeOutInPerimeterOrderAndOnlyFacingThePitch) {
    QvMat4 identity;
    QvMat4Identity(identity);
    struct SCase {
        const char* szName;
        std::vector<uint16_t> indices;
        std::vector<int> corners; // of c_aFace; empty: no instance
    } const cases[] = {
        {"(a, b, c), (a, c, d)", {0, 1, 2, 0, 2, 3}, {0, 1, 2, 3}},
        {"(a, b, c), (b, d, c)", {0, 1, 2, 1, 3, 2}, {0, 1, 3, 2}},
        {"the back of the board", {0, 3, 2, 0, 2, 1}, {}},
        {"an index past the vertices", {0, 1, 2, 0, 2, 9}, {}},
        {"a degenerate pair", {0, 1, 2, 3, 3, 3}, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        SMesh mesh;
        for (const QvVec3& p : c_aFace) mesh.Vertex(p);
        // Instances add up over calls, so each case starts from none; otherwise the count and the
        // id 1 below would not hold.
        AdBoards.ClearInstances();
        AdBoards.FindInstancesInMesh(2, mesh.vertices.data(), mesh.Count(), CAdBoards::c_uVertexStride,
                                     c.indices.data(), (uint32_t)c.indices.size(), 2, identity);
        ASSERT_EQ(AdBoards.m_iNumInstances, c.corners.empty() ? 0 : 1);
        if (c.corners.empty()) continue;
        const SAdBoardInstance& inst = AdBoards.m_aInstances[0];
        EXPECT_EQ(inst.m_iBoard, 2);
        EXPECT_EQ(inst.m_iInstanceId, 1);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(inst.m_avCorners[k].y, c_aFace[c.corners[k]].y) << k;
            EXPECT_EQ(inst.m_avCorners[k].z, c_aFace[c.corners[k]].z) << k;
        }
        // The centre lies halfway between the corners, with z between 0 and 100 giving 50, and the
        // normal has unit length.
        EXPECT_FLOAT_EQ(inst.m_vCentre.x, 1000.0f);
        EXPECT_FLOAT_EQ(inst.m_vCentre.z, 50.0f);
        EXPECT_FLOAT_EQ(inst.m_vNormal.x, -1.0f);
    }
}

TEST_F(AdSurfacesTest, AtMostThirtyFacesAreKeptAndTrianglesBeyondTheIndicesAreNeverRead) {
    QvMat4 identity;
    QvMat4Identity(identity);
    SMesh mesh;
    for (int q = 0; q < 31; ++q) {
        const uint16_t base = (uint16_t)mesh.Count();
        // The faces are 200 wide and set 300 apart, so neighbouring quads share no vertex or edge
        // and each is a face of its own.
        for (const QvVec3& p : c_aFace) mesh.Vertex({p.x, p.y + 300.0f * (float)q, p.z});
        for (uint16_t i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back((uint16_t)(base + i));
    }
    AdBoards.ClearInstances();
    // Twenty quads on board 0, then the rest of the mesh claimed by board 1
    // with far more triangles than it has indices.
    AdBoards.FindInstancesInMesh(0, mesh.vertices.data(), mesh.Count(), CAdBoards::c_uVertexStride, mesh.indices.data(),
                                 120, 40, identity);
    ASSERT_EQ(AdBoards.m_iNumInstances, 20);
    AdBoards.FindInstancesInMesh(1, mesh.vertices.data(), mesh.Count(), CAdBoards::c_uVertexStride, mesh.indices.data(),
                                 (uint32_t)mesh.indices.size(), 100000, identity);
    // The mesh has 186 indices, hence 62 triangles and 31 quads, however many triangles are
    // claimed. Only 10 of them fit beside the 20 already kept, as the limit is for all boards
    // together.
    ASSERT_EQ(AdBoards.m_iNumInstances, CAdBoards::c_iMaxInstances);
    // Instance ids count from 1 within one board, so entry 19 is the 20th of board 0, and entry 20
    // starts again at 1 for board 1.
    EXPECT_EQ(AdBoards.m_aInstances[19].m_iInstanceId, 20);
    EXPECT_EQ(AdBoards.m_aInstances[20].m_iBoard, 1);
    EXPECT_EQ(AdBoards.m_aInstances[20].m_iInstanceId, 1);
    EXPECT_EQ(AdBoards.m_aInstances[29].m_iInstanceId, 10);
}

TEST_F(AdSurfacesTest, AFaceCountsOnlyWithEveryCornerOnTheScreen) {
    struct SCase {
        const char* szName;
        // Corners are in screen pixels, with the depth as z. The range is 0 up to but not
        // including 1024 and 768, and the depth has to be above 0; a single corner outside rules
        // out the whole face.
        QvVec3 corners[4];
        bool bOnScreen;
        float fArea;
    } const cases[] = {
        {"inside", {{100, 100, 5}, {300, 100, 5}, {300, 150, 5}, {100, 150, 5}}, true, 10000.0f},
        {"a corner at x 1024", {{100, 100, 5}, {1024, 100, 5}, {1024, 150, 5}, {100, 150, 5}}, false, 0},
        {"a corner at y 768", {{100, 100, 5}, {300, 100, 5}, {300, 768, 5}, {100, 768, 5}}, false, 0},
        {"up to the last pixel", {{0, 0, 5}, {1023.5f, 0, 5}, {1023.5f, 767.5f, 5}, {0, 767.5f, 5}}, true, 785536.25f},
        {"a corner behind the camera", {{100, 100, 5}, {300, 100, 0}, {300, 150, 5}, {100, 150, 5}}, false, 0},
        {"a corner left of the screen", {{-0.5f, 100, 5}, {300, 100, 5}, {300, 150, 5}, {100, 150, 5}}, false, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(AdQuadOnScreen(c.corners), c.bOnScreen);
        if (c.bOnScreen) {
            // The area is in square pixels: 200 * 50 = 10000 for the first case and 1023.5 * 767.5
            // = 785536.25 for the nearly full screen. The tolerance grows with the area because of
            // float rounding.
            EXPECT_NEAR(AdQuadScreenArea(c.corners), c.fArea, c.fArea * 1e-4f);
        }
    }
}

TEST_F(AdSurfacesTest, TheViewingCosineIsNearZeroEdgeOnAndOneHeadOn) {
    const QvVec3 centre = {1000, 0, 50}, normal = {-1, 0, 0};
    EXPECT_FLOAT_EQ(AdViewingCosine({0, 0, 50}, centre, normal), 1.0f);
    // From here the line to the centre is (-0.5, 3000, 0), so the cosine is about 0.5 / 3000 =
    // 0.00017.
    EXPECT_LT(AdViewingCosine({1000.5f, -3000, 50}, centre, normal), 0.01f);
    // Seen from behind it is the same face.
    EXPECT_FLOAT_EQ(AdViewingCosine({2000, 0, 50}, centre, normal), 1.0f);
}

TEST_F(AdSurfacesTest, AMatchStartAfterTheMapIsReadyReloadsABoardWithItsNewId) {
    WritePng("AdBoard01.png", 512, 64, 0xFFAA0000u);
    WritePng("Pitch.png", 256, 256, 0x8000AA00u);
    ASSERT_TRUE(AdBoards.Init());
    ASSERT_TRUE(PitchAd.CreateTexture());
    // The map is not ready yet. The images are loaded all the same, but with id 0, which differs
    // from every default id and so causes the reload below.
    PitchAd.LoadContent();
    AdBoards.FillTextures();
    EXPECT_EQ(AdBoards.m_aBoards[0].m_Content.m_iAdId, 0);
    EXPECT_EQ(Texel(AdBoards.m_aBoards[0].m_pTexture, 3, 3), 0xFFAA0000u);
    // The updater has run meanwhile; the user's folder may hold a new image.
    WritePng("AdBoard01.png", 512, 64, 0xFF0000BBu);
    ActiveAdMap.ResetToDefaults();
    ActiveAdMap.SetReady();
    ReloadChangedMatchSurfaces();
    // Reloading replaces the content only; the texture shows the new image once it is fitted
    // again.
    AdBoards.FillTextures();
    EXPECT_EQ(AdBoards.m_aBoards[0].m_Content.m_iAdId, 297);
    // Board 1 has no image file in this test and still takes its id from the map.
    EXPECT_EQ(AdBoards.m_aBoards[1].m_Content.m_iAdId, 296);
    EXPECT_EQ(PitchAd.m_Content.m_iAdId, 286);
    EXPECT_EQ(Texel(AdBoards.m_aBoards[0].m_pTexture, 3, 3), 0xFF0000BBu);
    // Unchanged ids: nothing is loaded again.
    WritePng("AdBoard01.png", 512, 64, 0xFF00CC00u);
    ReloadChangedMatchSurfaces();
    AdBoards.FillTextures();
    // The green image on disk is ignored because the ids still match, so the blue of the first
    // reload remains.
    EXPECT_EQ(Texel(AdBoards.m_aBoards[0].m_pTexture, 3, 3), 0xFF0000BBu);
}

TEST_F(AdSurfacesTest, BoardsAreFittedInOrderUpToTheFirstFailure) {
    WritePng("AdBoard01.png", 512, 64, 0xFF111111u);
    WritePng("AdBoard02.png", 512, 60, 0xFF222222u);
    WritePng("AdBoard03.png", 512, 64, 0xFF333333u);
    ASSERT_TRUE(AdBoards.Init());
    AdBoards.FillTextures();
    EXPECT_EQ(Texel(AdBoards.m_aBoards[0].m_pTexture, 0, 0), 0xFF111111u);
    // The second board's image is 60 high and stops the pass, so the third board stays at 0
    // although its image has the right size.
    EXPECT_EQ(Texel(AdBoards.m_aBoards[2].m_pTexture, 0, 0), 0u);
    AdBoards.FillTextures();
    EXPECT_EQ(m_Reports.Count("AdBoard Billboard problem!\n\nSize Required = 512 by 64\nSize Received = 512 by 60\n"),
              1);
}

// The texts the debug overlays draw.
class CTextsBackend : public IDebugDrawBackend {
public:
    struct SText {
        float fX, fY;
        uint32_t uColour;
        std::string strText;
        // Lets EXPECT_EQ compare whole lists of texts, including their order, positions and
        // colours.
        bool operator==(const SText&) const = default;
    };
    bool CreateFont() override { return true; }
    bool CreateLineTypes(int32_t, int32_t) override { return true; }
    void ReleaseAssets() override {}
    void UpdateLines(const SDebugLine2D*, int32_t, const SDebugLine3D*, int32_t) override {}
    void RenderLines() override {}
    void DrawText(float x, float y, float, uint32_t colour, const std::string& text, bool) override {
        m_Texts.push_back({x, y, colour, text});
    }
    std::vector<SText> m_Texts;
};

TEST_F(AdSurfacesTest, TheDebugOverlaysNameTheAdvertItsCoverAngleAndWhetherItIsReported) {
    CTextsBackend backend;
    DebugDraw.SetBackend(&backend);
    DebugDraw.SetEnabled(true);
    // World points land on the screen at their x and z, in front.
    DebugServices.Project = [](const QvVec3& world, QvVec2& screen, float& depth) {
        screen = {world.x, world.z};
        depth = 1.0f;
        return true;
    };
    ScoreBoardAd.m_Content.m_iAdId = 285;
    ScoreBoardAd.m_Content.m_bIsDefault = false;
    // The cover has to be measured first, since RenderDebug prints the stored result. The
    // percentage is of 1024 * 768 = 786432 pixels.
    ScoreBoardAd.MeasureVisibility();
    ScoreBoardAd.RenderDebug();
    using T = CTextsBackend::SText;
    EXPECT_EQ(backend.m_Texts, (std::vector<T>{{80, 12, 0xFFFFFFFF, "AdSpotID = 285"},
                                               {80, 36, 0xFFFFFF00, "Cover = 1.04%"},
                                               {80, 60, 0xFF00FFFF, "Vonra (Reported)"}}));
    backend.m_Texts.clear();
    // One face seen, one not: only the seen one is named.
    AdBoards.m_iNumBoards = CAdBoards::c_iNumBoards;
    AdBoards.m_aBoards[4].m_Content.m_iAdId = 293;
    AdBoards.m_aBoards[4].m_Content.m_bIsDefault = true;
    AdBoards.m_iNumInstances = 2;
    AdBoards.m_aInstances[0] = {};
    AdBoards.m_aInstances[0].m_iBoard = 4;
    AdBoards.m_aInstances[0].m_iInstanceId = 2;
    AdBoards.m_aInstances[0].m_vCentre = {300, 0, 500};
    AdBoards.m_aInstances[0].m_fCoveredPixels = 78643.2f;
    AdBoards.m_aInstances[0].m_fCosine = 0.5f;
    // The second face is a copy that differs only in its cover of 0, so nothing else can be the
    // reason that its texts are missing.
    AdBoards.m_aInstances[1] = AdBoards.m_aInstances[0];
    AdBoards.m_aInstances[1].m_fCoveredPixels = 0.0f;
    AdBoards.RenderDebug();
    // The centre's z of 500 is the height of the middle line, and the others are 120 apart.
    // 78643.2 of 786432 pixels are 10 percent, and a cosine of 0.5 is an angle of 60 degrees. The
    // default advert is named as not reported.
    EXPECT_EQ(backend.m_Texts, (std::vector<T>{{300, 740, 0xFFFFFFFF, "AdSpotID = 293"},
                                               {300, 620, 0xFFFFFFFF, "InstanceID = 2"},
                                               {300, 500, 0xFFFFFF00, "Cover = 10.00%"},
                                               {300, 380, 0xFFFFFF00, "Angle = 60.00\u00B0"},
                                               {300, 260, 0xFF00FFFF, "Default (Not Reported)"}}));
    // The backend is a local object, so the global pointer to it has to be cleared before the test
    // returns. The checks above are EXPECTs, which do not skip this.
    DebugServices.Project = nullptr;
    DebugDraw.SetEnabled(false);
    DebugDraw.SetBackend(nullptr);
}

} // namespace
