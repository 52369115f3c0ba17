// The shirt icons on the null device: what Load makes, the draws that render
// a kit's shirts into the button textures (targets, meshes in pixels,
// depth test, the virtual screen put back), the silhouette table, and an
// icon drawn on the screen.
#include "Player/PlayerShirtIcon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "MatchCore/MatchState/GameAssert.h"
#include "Player/PlayerKit.h"
#include "QvSystem/QvBatch2D/ScreenVertices.h"
#include "QvSystem/QvDynMesh2D/QvDynMesh2D.h"
#include "QvSystem/QvEffect/EffectTexts.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using namespace Platform::Graphics;

namespace {

using EButton = CPlayerShirtIcon::EButton;

// Matches the sink's plain callback form, so the list to fill comes in through the context
// pointer. Each reported text is copied into a string of its own there, in the order of the
// reports.
void CollectAsserts(const char* text, void* context) { static_cast<std::vector<std::string>*>(context)->push_back(text); }

QvScreenVertex2D VertexOf(const QvVertBufInst* buffer, int i) { return ScreenVertexAt(buffer, i); }

// Puts the null device, the assert list and the shifted design screen in place, but leaves Load to
// each test, since the tests look at Load's own calls and clear its draws at a point of their
// choosing.
class PlayerShirtIconTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(Init());
        SetGameAssertSink(CollectAsserts, &m_Asserts);
        EffectTexts::Write("SM2_2D_VertCol_BaseTex", EffectTexts::c_szPlain);
        // Both texts must be there before Load: the shirt mesh draws with the textured effect and
        // the circle mesh with the untextured one. They are written anew for each test, which lets
        // a test delete one.
        EffectTexts::Write("SM2_2D_VertCol", EffectTexts::c_szPlain);
        // A design screen of half the back buffer, shifted: the button
        // pictures must not see either.
        UseHalfSizeDesignScreen();
        // Together with the scale of 2 this makes a wrong mapping visible: x 20 lands on (20 + 12)
        // * 2 = 64, not on 20 or 40.
        QvConfig.VirtualScreenOffsetX = 12.0f;
    }
    void TearDown() override {
        // Also runs after a test that has already released the icons and then failed a second
        // Load, so Release has to cope with being called again on a half-loaded object.
        PlayerShirtIcon.Release();
        QvSprite.ReleaseAllTypes();
        QvDynMesh2D.ReleaseAllTypes();
        QvEffect.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        QvVertBuf.ReleaseAllInsts();
        QvIndBuf.ReleaseAllInsts();
        // The sink holds the address of m_Asserts, which dies with the fixture, so it is taken out
        // before then.
        SetGameAssertSink(nullptr, nullptr);
        GraphicsFixture::TearDown();
    }
    static Surface* Target(int32_t team, EButton button) {
        return PlayerShirtIcon.ButtonTexture(team, button)->m_pTargetSurface;
    }
    static Surface* Generated() { return PlayerShirtIcon.GeneratedTexture()->m_pTargetSurface; }
    // Compares the whole recorded text, arguments included, so a clear with another colour or
    // other flags does not count.
    int CountCalls(const std::string& call) const {
        int n = 0;
        for (const std::string& c : Null()->Calls()) n += c == call;
        return n;
    }

    std::vector<std::string> m_Asserts;
};

TEST_F(PlayerShirtIconTest, LoadMakesItsTargetsMeshesAndSpritesAndClearsTheButtons) {
    ASSERT_TRUE(PlayerShirtIcon.Load()) << AllMessages();
    const QvTextureType* kit = PlayerShirtIcon.PlayerKitTexture();
    EXPECT_STREQ(kit->m_szName, "PlayerShirtIcon PlayerKit");
    EXPECT_FALSE(kit->IsRenderTarget()) << "the kit manager paints it through a lock";
    EXPECT_EQ(kit->m_uWidth, 256u);
    EXPECT_EQ(kit->m_eFormat, FMT_A8R8G8B8);
    EXPECT_TRUE(PlayerShirtIcon.GeneratedTexture()->IsRenderTarget());
    EXPECT_EQ(PlayerShirtIcon.GeneratedTexture()->m_uHeight, 256u);
    const QvDynMesh2DType* shirt = PlayerShirtIcon.ShirtMesh();
    // 96 vertices are three layers of the 32 outline points, for the shadow, the rim and the
    // shirt, and the 96 faces are the same three layers of 32 triangles.
    EXPECT_EQ(shirt->m_iMaxVerts, 96);
    EXPECT_EQ(shirt->m_iMaxFaces, 96);
    EXPECT_STREQ(shirt->m_pEffect->m_szName, "SM2_2D_VertCol_BaseTex");
    EXPECT_EQ(shirt->m_pTexture, kit);
    const QvDynMesh2DType* circle = PlayerShirtIcon.CircleMesh();
    // Two discs of 30 vertices each, the black rim and the white badge. A disc of 30 corners
    // splits into 28 triangles, and twice that is 56.
    EXPECT_EQ(circle->m_iMaxVerts, 60);
    EXPECT_EQ(circle->m_iMaxFaces, 56);
    EXPECT_STREQ(circle->m_pEffect->m_szName, "SM2_2D_VertCol");
    // In the order of the EButton values, because the loop casts its index to the enum.
    const char* names[4] = {"PlayerShirtIcon Keeper", "PlayerShirtIcon PlayerNormal", "PlayerShirtIcon PlayerHovered",
                            "PlayerShirtIcon PlayerPressed"};
    for (int32_t t = 0; t < 2; ++t)
        for (int b = 0; b < 4; ++b) {
            const QvTextureType* button = PlayerShirtIcon.ButtonTexture(t, (EButton)b);
            ASSERT_NE(button, nullptr);
            EXPECT_STREQ(button->m_szName, names[b]);
            EXPECT_TRUE(button->IsRenderTarget());
            EXPECT_EQ(button->m_uWidth, 128u);
            // The two teams' textures carry the same names, so only comparing the pointers shows
            // that they are not shared.
            EXPECT_NE(button, PlayerShirtIcon.ButtonTexture(1 - t, (EButton)b)) << "each team has its own";
        }
    EXPECT_EQ(CountCalls("Clear 3 0x00000000"), 8) << "the eight buttons start transparent";

    PlayerShirtIcon.Release();
    EXPECT_EQ(QvTexture.m_iTypeCount, 0);
    EXPECT_EQ(QvDynMesh2D.m_iTypeCount, 0);
    EXPECT_EQ(QvSprite.m_iTypeCount, 0);
    // Release leaves the effects loaded. They are dropped here so that the next Load has to go
    // back to the files and meets the missing one.
    QvEffect.ReleaseAllTypes();
    std::filesystem::remove("Assets/Effect/SM2_2D_VertCol.fx");
    EXPECT_FALSE(PlayerShirtIcon.Load()) << "the circle's effect is missing";
}

// Outfield kit: three pictures into PlayerNormal, PlayerHovered and
// PlayerPressed; keeper kit: one into Keeper. Each picture is the shirt and
// the circle into Generated, then Generated shrunk into the button.
TEST_F(PlayerShirtIconTest, AKitRendersItsShirtsIntoItsButtonsWithoutTheDepthTestInPixels) {
    ASSERT_TRUE(PlayerShirtIcon.Load()) << AllMessages();
    struct Case {
        int32_t iTeam, eKitType;
        std::vector<EButton> buttons;
    };
    // The two cases differ in team as well as kit type, so a team index that was ignored would
    // send a picture to the wrong target.
    for (const Case& c : {Case{1, 1, {CPlayerShirtIcon::eButton_PlayerNormal, CPlayerShirtIcon::eButton_PlayerHovered,
                                      CPlayerShirtIcon::eButton_PlayerPressed}},
                          Case{0, 0, {CPlayerShirtIcon::eButton_Keeper}}}) {
        SCOPED_TRACE(c.eKitType);
        Null()->ClearDraws();
        PlayerShirtIcon.GenerateShirtButtonTextures(c.iTeam, c.eKitType);
        const std::vector<NullDrawRecord>& draws = Null()->Draws();
        // Three draws to a picture: nine for the outfield kit, three for the keeper's.
        ASSERT_EQ(draws.size(), 3 * c.buttons.size());
        for (size_t i = 0; i < c.buttons.size(); ++i) {
            SCOPED_TRACE(i);
            // The first of this picture's three draws; the third picture, i = 2, starts at draw 6.
            const NullDrawRecord* d = &draws[3 * i];
            EXPECT_EQ(d[0].pRenderTarget, Generated());
            EXPECT_EQ(d[0].Call.uPrimitiveCount, 96u);
            EXPECT_EQ(d[0].pTextures[0], PlayerShirtIcon.PlayerKitTexture()->m_pTex);
            EXPECT_EQ(d[1].pRenderTarget, Generated());
            EXPECT_EQ(d[1].Call.uPrimitiveCount, 56u);
            EXPECT_EQ(d[2].pRenderTarget, Target(c.iTeam, c.buttons[i]));
            EXPECT_EQ(d[2].Call.uPrimitiveCount, 2u);
            EXPECT_EQ(d[2].pTextures[0], PlayerShirtIcon.GeneratedTexture()->m_pTex);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(d[k].RenderStates[RS_ZENABLE], 0u) << k;
        }
    }
    EXPECT_TRUE(QvGraph9.GetZEnable());
    // Rendering a picture needs a virtual screen of its own. Left in place, it would shift and
    // scale whatever 2D drawing comes next.
    EXPECT_EQ(QvConfig.VirtualScreenOffsetX, 12.0f) << "the virtual screen is put back";
    EXPECT_EQ(QvConfig.VirtualScreenScaleX, 2.0f);

    // Pixels of the 256 x 256 picture: the shadow, the rim and the shirt,
    // then the badge on the chest; the sprite fills 128 x 128.
    const CPlayerShirtIcon::SOutlinePoint& p = CPlayerShirtIcon::c_aOutline[5];
    QvVertBufInst* shirt = PlayerShirtIcon.ShirtMesh()->m_pVertBuf;
    // The same outline point in each layer: 5, 5 + 32 and 5 + 64. The layers lie in drawing order,
    // which without a depth test is what puts the shirt over its rim and the rim over the shadow.
    const QvScreenVertex2D shadow = VertexOf(shirt, 5), rim = VertexOf(shirt, 37), top = VertexOf(shirt, 69);
    EXPECT_EQ(shadow.x, p.x + 10.0f);
    EXPECT_EQ(shadow.y, p.y + 20.0f);
    EXPECT_EQ(shadow.colour, 0xC0000000u);
    // The rim is the outline grown by 6 percent about a point near the middle of the shirt, so it
    // sticks out on both sides: x 50 moves to 45.25 and x 200 to 204.25.
    EXPECT_FLOAT_EQ(rim.x, p.x * 1.06f - 7.75f);
    EXPECT_FLOAT_EQ(rim.y, p.y * 1.06f - 6.5f);
    EXPECT_EQ(rim.colour, 0xFF000000u);
    EXPECT_EQ(top.x, p.x);
    EXPECT_EQ(top.u, p.u);
    EXPECT_EQ(top.v, p.v);
    EXPECT_EQ(top.colour, 0xFFFFFFFFu);
    uint16_t face[3];
    // A face is three 16-bit indices, 6 bytes. Face 32 + 7 is triangle 7 of the second layer,
    // whose indices must be raised by 32 to reach the rim's vertices.
    std::memcpy(face, PlayerShirtIcon.ShirtMesh()->m_pIndBuf->m_pIndBuf->m_Data.data() + 6 * (32 + 7), sizeof face);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(face[k], CPlayerShirtIcon::c_aOutlineTriangles[7][k] + 32) << k;
    QvVertBufInst* circle = PlayerShirtIcon.CircleMesh()->m_pVertBuf;
    EXPECT_FLOAT_EQ(VertexOf(circle, 0).y, 175.0f);
    EXPECT_EQ(VertexOf(circle, 0).colour, 0xFF000000u);
    EXPECT_FLOAT_EQ(VertexOf(circle, 30).y, 169.0f);
    EXPECT_NEAR(VertexOf(circle, 45).x, 133.0f, 1e-4f);
    // Vertex 45 is half a turn on from vertex 30, so 169 and 87 give the badge a centre at y 128
    // and a radius of 41. The rim, starting at 175, has a radius of 47.
    EXPECT_FLOAT_EQ(VertexOf(circle, 45).y, 87.0f);
    EXPECT_EQ(VertexOf(circle, 45).colour, 0xFFFFFFFFu);
    // The sprite's vertex buffer belongs to the stand-in batch; its corner 2.
    QvSpriteType* sprite = QvSprite.FindType("PlayerShirtIcon Generated");
    ASSERT_NE(sprite, nullptr);
    // Corners run clockwise from the top left, so corner 2 is the bottom right one and carries the
    // full size.
    EXPECT_EQ(VertexOf(sprite->m_pVertBuf, 2).x, 128.0f);
    EXPECT_EQ(VertexOf(sprite->m_pVertBuf, 2).y, 128.0f);
}

TEST_F(PlayerShirtIconTest, OutOfRangeTeamsAndKitTypesAreReportedAndDrawNothing) {
    ASSERT_TRUE(PlayerShirtIcon.Load()) << AllMessages();
    Null()->ClearDraws();
    // Team and kit type both run from 0 to 1, so 2 is the first value past the end.
    PlayerShirtIcon.GenerateShirtButtonTextures(2, 1);
    PlayerShirtIcon.GenerateShirtButtonTextures(0, 2);
    PlayerShirtIcon.RenderShirtIcon(0, 0, 10, 10, 0xFFFFFFFF, -1);
    EXPECT_TRUE(Null()->Draws().empty());
    // Exactly one report for each bad call, in call order, which the indices below rely on.
    ASSERT_EQ(m_Asserts.size(), 3u);
    EXPECT_NE(m_Asserts[0].find("[CPlayerShirtIcon::GenerateShirtButtonTextures] iTeam = 2 out of range!"),
              std::string::npos);
    EXPECT_NE(m_Asserts[1].find("[CPlayerShirtIcon::GenerateShirtButtonTextures] eKitType = 2 out of range!"),
              std::string::npos);
    EXPECT_NE(m_Asserts[2].find("Team index -1 out of range!"), std::string::npos);

    PlayerShirtIcon.GenerateAllShirtButtonTextures();
    // Two teams, four pictures each, three draws a picture. Team 1 starts at draw 12, so its
    // keeper button is filled by draw 14 and its last outfield button by draw 23.
    ASSERT_EQ(Null()->Draws().size(), 24u) << "keeper then outfield, team 0 then team 1";
    EXPECT_EQ(Null()->Draws()[2].pRenderTarget, Target(0, CPlayerShirtIcon::eButton_Keeper));
    EXPECT_EQ(Null()->Draws()[14].pRenderTarget, Target(1, CPlayerShirtIcon::eButton_Keeper));
    EXPECT_EQ(Null()->Draws()[23].pRenderTarget, Target(1, CPlayerShirtIcon::eButton_PlayerPressed));
}

TEST_F(PlayerShirtIconTest, AnIconShowsTheTeamsNormalButtonWithOnlyTheColoursAlpha) {
    ASSERT_TRUE(PlayerShirtIcon.Load()) << AllMessages();
    Null()->ClearDraws();
    QvGraph9.BeginScene();
    PlayerShirtIcon.RenderShirtIcon(20.0f, 30.0f, 40.0f, 50.0f, 0x80123456, 1);
    QvGraph9.EndScene();
    ASSERT_EQ(Null()->Draws().size(), 1u);
    const NullDrawRecord& d = Null()->Draws()[0];
    EXPECT_EQ(d.pTextures[0], PlayerShirtIcon.ButtonTexture(1, CPlayerShirtIcon::eButton_PlayerNormal)->m_pTex);
    EXPECT_EQ(d.pRenderTarget, QvGraph9.m_pBackBuffer);
    QvSpriteType* sprite = QvSprite.FindType("PlayerShirtIcon ShirtIcon");
    ASSERT_NE(sprite, nullptr);
    const float xs[4] = {20, 60, 60, 20}, ys[4] = {30, 30, 80, 80};
    for (int k = 0; k < 4; ++k) {
        const QvScreenVertex2D v = VertexOf(sprite->m_pVertBuf, k);
        EXPECT_EQ(v.x, (xs[k] + 12.0f) * 2.0f) << k; // on the virtual screen
        EXPECT_EQ(v.y, ys[k] * 2.0f) << k;
        // The red, green and blue of 0x80123456 are replaced by white, so the shirt keeps its own
        // colours and only fades.
        EXPECT_EQ(v.colour, 0x80FFFFFFu) << k;
    }
}

// The silhouette stays in its square, and no two of its triangles cover the
// same pixel (the see-through shadow would darken twice there).
TEST(PlayerShirtIconOutline, TrianglesStayInTheSquareAndNeverOverlap) {
    const auto& pts = CPlayerShirtIcon::c_aOutline;
    for (const auto& p : pts) {
        EXPECT_GE(p.x, 5.0f);
        EXPECT_LE(p.x, 237.0f);
        // The limits on the right and at the bottom leave room for the shadow, which lies 10
        // further right and 20 lower: 237 becomes 247 and 228 becomes 248, still inside 256.
        EXPECT_GE(p.y, 6.0f);
        EXPECT_LE(p.y, 228.0f);
        // Exact comparison works because dividing by 256, a power of two, loses nothing in a
        // float.
        EXPECT_EQ(p.u, p.x / 256.0f);
        EXPECT_EQ(p.v, p.y / 256.0f);
    }
    // The sign tells on which side of the line from a to b the point lies; zero means on the line.
    auto cross = [](float ax, float ay, float bx, float by, float px, float py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    int covered = 0;
    // One sample for each pixel of the 256 x 256 picture.
    for (float y = 0.25f; y < 256.0f; y += 1.0f)
        for (float x = 0.25f; x < 256.0f; x += 1.0f) {
            int n = 0;
            for (const auto& t : CPlayerShirtIcon::c_aOutlineTriangles) {
                const auto &a = pts[t[0]], &b = pts[t[1]], &c = pts[t[2]];
                const float d1 = cross(a.x, a.y, b.x, b.y, x, y), d2 = cross(b.x, b.y, c.x, c.y, x, y),
                            d3 = cross(c.x, c.y, a.x, a.y, x, y);
                // Inside means on the same side of all three edges, whichever way round the
                // triangle is wound. A sample exactly on an edge counts for neither neighbour, so
                // shared edges are not taken for overlaps.
                n += (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
            }
            EXPECT_LE(n, 1) << "at " << x << ", " << y;
            // With at most one triangle to a sample, the sum is the silhouette's area in pixels.
            // It has to exceed the body's 21594, so the sleeves must be covered too.
            covered += n;
        }
    // The body alone is 118 x 183 pixels.
    EXPECT_GT(covered, 118 * 183);
    // A triangle with its corners in one line covers no sample, so the scan above would not notice
    // it.
    for (const auto& t : CPlayerShirtIcon::c_aOutlineTriangles) {
        const auto &a = pts[t[0]], &b = pts[t[1]], &c = pts[t[2]];
        EXPECT_NE(cross(a.x, a.y, b.x, b.y, c.x, c.y), 0.0f) << t[0] << " " << t[1] << " " << t[2];
    }
}

} // namespace
