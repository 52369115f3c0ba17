// Lens flares on the null device: where the quads go and how they fade for a
// light at a screen position, the light at the centre, the quarters of the
// texture each quad shows, the double draw, and the Type file in both forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "QvSystem/QvEffect/EffectTexts.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvLensFlare/QvLensFlare.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using namespace Platform::Graphics;

namespace {

// Two flares (at the light's mirror point and half-way to the centre), then A, B and C.
const char* const c_szFlare = "     40.0000 0x00FF0000\n"
                              "     10.0000 0x0000FF00\n"
                              "     20.0000 0x000000FF\n"
                              "\n"
                              "2\n"
                              "      2.0000       8.0000 0x00102030\n"
                              "      0.5000       4.0000 0x00405060\n"
                              "\n"
                              "NULL\n"
                              "NULL\n";

// Puts the screen centre at (512, 384), which the expected positions and fades in the tests are
// worked out from. The scene stays open from SetUp to TearDown so that a test may render at any
// point.
class QvLensFlareTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        // Virtual and real screen get the same size, and the derived constants are recalculated
        // afterwards because they depend on these fields.
        QvConfig.VirtualScreenWidth = 1024;
        QvConfig.VirtualScreenHeight = 768;
        QvConfig.ScreenWidth = 1024;
        QvConfig.ScreenHeight = 768;
        QvConfig.CalcVirtualScreenConstants();
        ASSERT_TRUE(Init());
        QvGraph9.BeginScene();
        std::filesystem::create_directories("Assets/LensFlare");
        // Drops whatever initialisation reported, so a test can demand that the list is empty at
        // its end.
        m_Messages.clear();
    }
    // The switches reset first are globals that one test changes. Flares go before sprites, and
    // sprites before effects and textures, because each holds references to the next; the buffers
    // follow once nothing draws from them.
    void TearDown() override {
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = false;
        QvTexture.m_bLoadEnable = true;
        QvLensFlare.ReleaseAllTypes();
        QvSprite.ReleaseAllTypes();
        QvEffect.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        QvVertBuf.ReleaseAllInsts();
        QvIndBuf.ReleaseAllInsts();
        QvGraph9.EndScene();
        GraphicsFixture::TearDown();
    }

    static void WriteFile(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Writes the text as Sun.len and loads it through the normal path. The EXPECT does not stop
    // the test, so callers check the pointer before using it.
    QvLensFlareType* LoadFlare(const char* text = c_szFlare) {
        WriteFile("Assets/LensFlare/Sun.len", text);
        QvLensFlareType* t = nullptr;
        EXPECT_TRUE(QvLensFlare.LoadType(t, "Sun")) << AllMessages();
        return t;
    }
    // Quads are stored with the flares first and A, B and C behind them: with two flares, 0 and 1
    // are flares, 2 is A, 3 is B and 4 is C.
    static const QvSpriteQuad& Quad(const QvLensFlareType* t, int i) { return t->m_pSprite->m_pQuads[i]; }
    // Alpha is the top byte of the colour; corner 0 speaks for the whole quad.
    static uint32_t Alpha(const QvSpriteQuad& q) { return q.m_aCorners[0].colour >> 24; }
    static void ExpectCorner(const QvSpriteCorner& c, float x, float y, const char* what) {
        EXPECT_NEAR(c.x, x, 1e-3f) << what;
        EXPECT_NEAR(c.y, y, 1e-3f) << what;
    }
};

// The flare alpha is the number of whole pixels between the light and the circle, capped at 63. A
// gets twice and B and C four times that, so the cap keeps them within a byte: 4 * 63 = 252. At
// (400, 300) the light is 140 from the centre and 372 inside, hence 63; at (0.5, 384) it is half a
// pixel inside, which counts as 0, and nothing is drawn.
TEST_F(QvLensFlareTest, TheFadeFollowsTheDistanceInsideTheHalfWidthCircle) {
    // The screen centre is (512, 384); the circle's radius is 512.
    struct Case {
        const char* szWhat;
        float x, y, depth;
        int32_t iAlpha; // of the flares; -1: nothing drawn
    };
    // Every ordered comparison with NaN is false, so a check that only rejects values that are too
    // small would let it through. Both the depth and the position are tried for that reason.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"on the circle", 0.0f, 384.0f, 1.0f, -1},
        {"beyond it", -200.0f, 384.0f, 1.0f, -1},
        {"less than a pixel inside", 0.5f, 384.0f, 1.0f, -1},
        {"10 pixels inside", 10.0f, 384.0f, 1.0f, 10},
        {"10 pixels inside, below the centre", 512.0f, 384.0f + 502.0f, 1.0f, 10},
        {"63 pixels inside", 63.0f, 384.0f, 1.0f, 63},
        {"far inside", 400.0f, 300.0f, 1.0f, 63},
        {"in front at the centre", 512.0f, 384.0f, 0.001f, 63},
        {"depth 0 at the centre", 512.0f, 384.0f, 0.0f, -1},
        {"behind the camera at the centre", 512.0f, 384.0f, -5.0f, -1},
        {"a depth that is not a number", 512.0f, 384.0f, nan, -1},
        {"a position that is not a number", nan, 384.0f, 1.0f, -1},
        {"far off", 1e30f, -1e30f, 1.0f, -1},
    };
    QvLensFlareType* t = LoadFlare();
    ASSERT_NE(t, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        t->m_pSprite->m_iCount = 99; // only an update that clears it shows
        t->Update(c.x, c.y, c.depth);
        // Leaves only the draws of this case's Render to be counted.
        Null()->ClearDraws();
        t->Render();
        // A hidden light must empty the batch itself, not just skip the drawing, or the quads of
        // the previous update would still be there to draw.
        if (c.iAlpha < 0) {
            EXPECT_EQ(t->m_pSprite->m_iCount, 0);
            EXPECT_TRUE(Null()->Draws().empty());
            continue;
        }
        ASSERT_EQ(t->m_pSprite->m_iCount, 5);
        const uint32_t a = (uint32_t)c.iAlpha;
        // A different corner is read from quad to quad, so a colour written to corner 0 alone
        // would not pass.
        EXPECT_EQ(Quad(t, 0).m_aCorners[3].colour, 0x00102030u | (a << 24)) << "flare";
        EXPECT_EQ(Quad(t, 1).m_aCorners[1].colour, 0x00405060u | (a << 24)) << "flare";
        // The product is formed before the shift: for a = 10 the alpha byte is 20, and 40 for B
        // and C.
        EXPECT_EQ(Quad(t, 2).m_aCorners[2].colour, 0x00FF0000u | (2 * a << 24)) << "A";
        EXPECT_EQ(Quad(t, 3).m_aCorners[0].colour, 0x0000FF00u | (4 * a << 24)) << "B";
        EXPECT_EQ(Quad(t, 4).m_aCorners[3].colour, 0x000000FFu | (4 * a << 24)) << "C";
        EXPECT_EQ(Null()->Draws().size(), 2u);
    }
}

// A flare sits at light + factor * (centre - light). Factor 2 gives (482 + 60, 344 + 80) = (542,
// 424), the light mirrored in the centre, and factor 0.5 gives (497, 364). A and C stay upright
// about the light with half-sizes 40 and 20.
TEST_F(QvLensFlareTest, FlaresLieOnTheLineThroughTheCentreAndBIsTurnedAlongIt) {
    QvLensFlareType* t = LoadFlare();
    ASSERT_NE(t, nullptr);
    // From the light at (482, 344) the centre lies (30, 40) away.
    t->Update(482.0f, 344.0f, 1.0f);
    // Corners run clockwise on the screen from the top left: 0 top left, 1 top right, 2 bottom
    // right, 3 bottom left.
    ExpectCorner(Quad(t, 0).m_aCorners[0], 542.0f - 8.0f, 424.0f - 8.0f, "flare 0 at the mirror point, top left");
    ExpectCorner(Quad(t, 0).m_aCorners[2], 542.0f + 8.0f, 424.0f + 8.0f, "flare 0 bottom right");
    ExpectCorner(Quad(t, 1).m_aCorners[1], 497.0f + 4.0f, 364.0f - 4.0f, "flare 1 half-way, top right");
    ExpectCorner(Quad(t, 1).m_aCorners[3], 497.0f - 4.0f, 364.0f + 4.0f, "flare 1 bottom left");
    ExpectCorner(Quad(t, 2).m_aCorners[0], 442.0f, 304.0f, "A about the light");
    ExpectCorner(Quad(t, 2).m_aCorners[2], 522.0f, 384.0f, "A");
    // q = (6, 8) along the axis at half-size 10, q-perp = (8, -6).
    ExpectCorner(Quad(t, 3).m_aCorners[0], 484.0f, 330.0f, "B 0");
    // The unit axis (0.6, 0.8) times 10 is q. The corners are the light -q +perp, +q +perp, +q
    // -perp and -q -perp, so corner 1 is (482 + 6 + 8, 344 + 8 - 6) = (496, 346).
    ExpectCorner(Quad(t, 3).m_aCorners[1], 496.0f, 346.0f, "B 1");
    ExpectCorner(Quad(t, 3).m_aCorners[2], 480.0f, 358.0f, "B 2");
    ExpectCorner(Quad(t, 3).m_aCorners[3], 468.0f, 342.0f, "B 3");
    ExpectCorner(Quad(t, 4).m_aCorners[1], 502.0f, 324.0f, "C");
    ExpectCorner(Quad(t, 4).m_aCorners[3], 462.0f, 364.0f, "C");
}

// Here the axis from the light to the centre has length zero and gives B no direction to turn
// along. B must collapse to a point instead of taking in the result of a division by zero.
TEST_F(QvLensFlareTest, ALightAtTheCentreGivesBNoSizeAndTheRestFullStrength) {
    QvLensFlareType* t = LoadFlare();
    ASSERT_NE(t, nullptr);
    t->Update(512.0f, 384.0f, 1.0f);
    ASSERT_EQ(t->m_pSprite->m_iCount, 5);
    for (const QvSpriteCorner& c : Quad(t, 3).m_aCorners) ExpectCorner(c, 512.0f, 384.0f, "B shrinks to the light");
    // B still carries its full alpha, 4 * 63, although it covers no area.
    EXPECT_EQ(Alpha(Quad(t, 3)), 252u);
    ExpectCorner(Quad(t, 0).m_aCorners[0], 504.0f, 376.0f, "the flares sit on the light");
    ExpectCorner(Quad(t, 2).m_aCorners[2], 552.0f, 424.0f, "A keeps its size");
    // What reached the vertex buffer is finite too.
    const std::vector<uint8_t>& bytes = t->m_pSprite->m_pVertBuf->m_pVertBuf->m_Data;
    // Five quads of four vertices, 28 bytes apart: a four-float position, a colour and one pair of
    // texture coordinates. Only x and y, the first two floats, are examined.
    for (size_t i = 0; i < 5 * 4; ++i) {
        float xy[2];
        // Copied out because the buffer is a plain byte array and should not be read through a
        // float pointer.
        std::memcpy(xy, bytes.data() + 28 * i, sizeof xy);
        EXPECT_TRUE(std::isfinite(xy[0]) && std::isfinite(xy[1])) << "vertex " << i;
    }
}

// Flares show the bottom right quarter and C the bottom left. A and B are centred on a texture
// corner or edge, so their coordinates run below 0 or above 1 and depend on mirror addressing to
// repeat the quarter outwards.
TEST_F(QvLensFlareTest, EachQuadShowsItsQuarterOfTheTextureWithMirroring) {
    QvLensFlareType* t = LoadFlare();
    ASSERT_NE(t, nullptr);
    const QvSpriteType* s = t->m_pSprite;
    EXPECT_STREQ(s->m_szName, "QvSprite Type (for QvLensFlare Type \"Sun\")");
    // Two flares plus A, B and C.
    EXPECT_EQ(s->m_iCapacity, 5);
    EXPECT_EQ(s->m_uAddressU, (uint32_t)TADDRESS_MIRROR);
    EXPECT_EQ(s->m_uAddressV, (uint32_t)TADDRESS_MIRROR);
    struct Case {
        int iQuad;
        float afUV[8]; // corners 0 to 3: u, v
    };
    const Case cases[] = {
        {0, {0.5f, 0.5f, 1.0f, 0.5f, 1.0f, 1.0f, 0.5f, 1.0f}},
        {1, {0.5f, 0.5f, 1.0f, 0.5f, 1.0f, 1.0f, 0.5f, 1.0f}},
        {2, {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f}},
        {3, {0.5f, -0.5f, 1.5f, -0.5f, 1.5f, 0.5f, 0.5f, 0.5f}},
        {4, {0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f}},
    };
    t->Update(300.0f, 200.0f, 1.0f); // an update moves the corners only
    for (const Case& c : cases)
        for (int k = 0; k < 4; ++k) {
            // Exact comparison is fine, as halves and whole numbers have exact float values.
            // Corner k keeps u at 2k and v at 2k + 1.
            EXPECT_EQ(Quad(t, c.iQuad).m_aCorners[k].u, c.afUV[2 * k]) << "quad " << c.iQuad << " corner " << k;
            EXPECT_EQ(Quad(t, c.iQuad).m_aCorners[k].v, c.afUV[2 * k + 1]) << "quad " << c.iQuad << " corner " << k;
        }
}

// The same batch is drawn twice with only the destination blend changed: first covering what lies
// behind, then adding to it.
TEST_F(QvLensFlareTest, RenderBlendsOnceNormallyThenAdditivelyAndLeavesTheDefaults) {
    QvLensFlareType* t = LoadFlare();
    ASSERT_NE(t, nullptr);
    t->Update(300.0f, 200.0f, 1.0f);
    Null()->ClearDraws();
    t->Render();
    ASSERT_EQ(Null()->Draws().size(), 2u);
    const uint32_t blends[2] = {BLEND_INVSRCALPHA, BLEND_ONE};
    for (int i = 0; i < 2; ++i) {
        const NullDrawRecord& d = Null()->Draws()[(size_t)i];
        EXPECT_EQ(d.RenderStates[RS_DESTBLEND], blends[i]) << "draw " << i;
        // Five quads make 5 * 4 = 20 vertices and 5 * 2 = 10 triangles.
        EXPECT_EQ(d.Call.uNumVertices, 20u);
        EXPECT_EQ(d.Call.uPrimitiveCount, 10u);
        EXPECT_EQ(d.uFVF, (uint32_t)c_uQvFVF_PosRHWColTex1);
    }
    // Render has to put back the blend and the addressing it changed, since later drawing relies
    // on the device defaults.
    EXPECT_EQ(QvGraph9.GetDestBlend(), (uint32_t)BLEND_INVSRCALPHA);
    EXPECT_EQ(QvGraph9.GetAddressU(0), (uint32_t)TADDRESS_WRAP);
    EXPECT_EQ(QvGraph9.GetAddressV(0), (uint32_t)TADDRESS_WRAP);
    // A Type made in code has no sprite batch until it is given flares.
    QvLensFlareType* bare = nullptr;
    ASSERT_TRUE(QvLensFlare.CreateType(bare, "Bare"));
    bare->Update(512.0f, 384.0f, 1.0f);
    bare->Render();
    // Still the two draws from before: the bare Type added none, and neither of its calls reported
    // anything.
    EXPECT_EQ(Null()->Draws().size(), 2u);
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

TEST_F(QvLensFlareTest, TheTypeFileReadsInItsOrderAndWritesBackTheSameText) {
    QvLensFlareType* t = LoadFlare();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->m_bLoaded);
    EXPECT_EQ(t->m_fSizeA, 40.0f);
    EXPECT_EQ(t->m_uColB, 0x0000FF00u);
    EXPECT_EQ(t->m_fSizeC, 20.0f);
    ASSERT_EQ(t->m_iFlareCount, 2);
    // On a flare's line come the position factor, the half-size and the colour, in that order.
    EXPECT_EQ(t->m_pFlares[1].m_fPosition, 0.5f);
    EXPECT_EQ(t->m_pFlares[1].m_fHalfSize, 4.0f);
    EXPECT_EQ(t->m_pFlares[0].m_uColour, 0x00102030u);
    // The word NULL in the file stands for no effect and no texture.
    EXPECT_EQ(t->m_pSprite->m_pEffect, nullptr);
    EXPECT_EQ(t->m_pSprite->m_pTexture, nullptr);
    ASSERT_TRUE(t->Save()) << AllMessages();
    std::ifstream in("Assets/LensFlare/Sun.len", std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string expected;
    // Loading accepts bare line feeds while Save writes a carriage return before each one, so the
    // source text is converted before comparing. The match also depends on that text already
    // having the column widths and decimals that Save produces.
    for (const char* p = c_szFlare; *p; ++p) expected += *p == '\n' ? std::string("\r\n") : std::string(1, *p);
    EXPECT_EQ(written, expected);

    QvLensFlareType* again = nullptr;
    // The name is matched without regard to case, and a Type already loaded is shared: the same
    // pointer comes back with one more reference.
    EXPECT_TRUE(QvLensFlare.LoadType(again, "SUN"));
    EXPECT_EQ(again, t);
    EXPECT_EQ(t->m_iRefs, 2);
    EXPECT_TRUE(t->Release());
    EXPECT_TRUE(t->Release());
    EXPECT_EQ(QvSprite.m_iTypeCount, 0) << "the sprite batch goes with the last reference";
    EXPECT_EQ(QvVertBuf.m_iInstCount, 0);
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

// Runs the same round trip through the text and the binary form. The fields get distinct values,
// so two that were swapped in reading or writing would show.
TEST_F(QvLensFlareTest, BothFileFormsReadBackTheFieldsAndTheSpritesReferences) {
    EffectTexts::Write("Flare", EffectTexts::c_szPlain);
    QvTexture.m_bLoadEnable = false; // a texture Type of the name, no image needed
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        // Writing and reading are switched together, because Save and Load must agree on the form.
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        const char* name = binary ? "PackedFlare" : "TextFlare";
        QvLensFlareType* t = nullptr;
        ASSERT_TRUE(QvLensFlare.CreateType(t, name, 3));
        t->m_fSizeA = 12.5f;
        t->m_uColA = 0x00ABCDEF;
        t->m_fSizeB = -3.25f;
        t->m_uColB = 0x00010203;
        t->m_fSizeC = 7.0f;
        t->m_uColC = 0x00FFFFFF;
        // The braces fill position, half-size and colour; flare 1 becomes 0.25, 3.0 and
        // 0x00100000.
        for (int i = 0; i < 3; ++i) t->m_pFlares[i] = {0.25f * (float)i, 2.0f + (float)i, 0x00100000u * (uint32_t)i};
        ASSERT_TRUE(t->m_pSprite->LoadEffectType("Flare")) << AllMessages();
        ASSERT_TRUE(t->m_pSprite->LoadTextureType("Game/Flare")) << AllMessages();
        ASSERT_TRUE(t->Save()) << AllMessages();

        // LoadType would find the Type just saved and share it, proving nothing about the file. A
        // second Type is therefore made under another name, renamed, and told to load itself.
        QvLensFlareType* back = nullptr;
        ASSERT_TRUE(QvLensFlare.CreateType(back, "Back"));
        QvCopyName(back->m_szName, name);
        ASSERT_TRUE(back->Load()) << AllMessages();
        EXPECT_EQ(back->m_fSizeA, 12.5f);
        EXPECT_EQ(back->m_uColA, 0x00ABCDEFu);
        EXPECT_EQ(back->m_fSizeB, -3.25f);
        EXPECT_EQ(back->m_uColB, 0x00010203u);
        EXPECT_EQ(back->m_fSizeC, 7.0f);
        EXPECT_EQ(back->m_uColC, 0x00FFFFFFu);
        ASSERT_EQ(back->m_iFlareCount, 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(back->m_pFlares[i].m_fPosition, t->m_pFlares[i].m_fPosition);
            EXPECT_EQ(back->m_pFlares[i].m_fHalfSize, t->m_pFlares[i].m_fHalfSize);
            EXPECT_EQ(back->m_pFlares[i].m_uColour, t->m_pFlares[i].m_uColour);
        }
        // Three flares plus A, B and C; the batch was made anew for the count found in the file,
        // as this Type was created without flares.
        EXPECT_EQ(back->m_pSprite->m_iCapacity, 6);
        // Only names are stored in the file, and resolving them must lead to the Types already in
        // memory.
        EXPECT_EQ(back->m_pSprite->m_pEffect, t->m_pSprite->m_pEffect) << "the same effect Type by name";
        EXPECT_EQ(back->m_pSprite->m_pTexture, t->m_pSprite->m_pTexture);
        EXPECT_TRUE(back->Release());
        EXPECT_TRUE(t->Release());
    }
    // Both passes released their Types, so a remaining count would mean that a batch kept its
    // effect or texture.
    EXPECT_EQ(QvEffect.m_iTypeCount, 0) << "the references went with the batches";
    EXPECT_EQ(QvTexture.m_iTypeCount, 0);
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

// The limit of 16381 leaves room for A, B and C: 16384 quads, or 65536 vertices. Cases with a null
// message check only that the load fails.
TEST_F(QvLensFlareTest, RefusedFilesFailTheLoad) {
    // Three valid size and colour lines, so each body goes wrong only in what follows them.
    const std::string head = "40 0x0\n10 0x0\n20 0x0\n";
    struct Case {
        const char* szWhat;
        std::string strBody;
        const char* szMessage;
    };
    const Case cases[] = {
        {"a negative flare count", head + "-1\nNULL NULL\n",
         "[QvLensFlare] (Type Load) Type \"Bad\" flare count -1 is not 0 to 16381!"},
        {"more flares than a batch holds", head + "16382\n",
         "[QvLensFlare] (Type Load) Type \"Bad\" flare count 16382 is not 0 to 16381!"},
        {"a flare count the file cannot back", head + "2000\n1 2 0x0\n", nullptr},
        {"an effect that does not load", head + "0\nMissingEffect NULL\n", nullptr},
        {"a texture that does not load", head + "0\nNULL MissingTexture\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        m_Messages.clear();
        WriteFile("Assets/LensFlare/Bad.len", c.strBody);
        QvLensFlareType* t = nullptr;
        EXPECT_FALSE(QvLensFlare.LoadType(t, "Bad"));
        // A failed load still hands back a Type, marked as not loaded, and the caller holds a
        // reference to it.
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->m_bLoaded);
        if (c.szMessage) {
            EXPECT_TRUE(HasMessage(c.szMessage)) << AllMessages();
        }
        // Gives up that reference, so the next case reads its own Bad.len instead of finding this
        // Type by name.
        EXPECT_TRUE(t->Release());
    }
    m_Messages.clear();
    QvLensFlareType* t = nullptr;
    EXPECT_FALSE(QvLensFlare.LoadType(t, "Missing"));
    EXPECT_TRUE(HasMessage("[QvLensFlare] (Type Load) Type \"Missing\" load failed!")) << AllMessages();
}

} // namespace
