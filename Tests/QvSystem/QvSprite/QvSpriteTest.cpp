// The sprite batch on the null device: its index pattern, a full design
// screen on a back buffer twice its size, the capacities and files that 16-bit
// indices cannot address, the bounds, the text file's layout and an Inst's draw.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QvSystem/QvBatch2D/Batch2DKinds.h"

using namespace Platform::Graphics;

namespace {

class QvSpriteTest : public Batch2DTest::Batch2DFixture {
protected:
    // Returns null when creation fails, since EXPECT_TRUE records the failure without stopping the
    // test.
    QvSpriteType* Make(int32_t capacity, const char* name = "Batch") {
        QvSpriteType* t = nullptr;
        EXPECT_TRUE(QvSprite.CreateType(t, name, capacity)) << AllMessages();
        return t;
    }
    // Corners run around the quad from (x0, y0), the order the index pattern counts on. Only the
    // quad array is written: the caller keeps i below the capacity, sets m_iCount, and calls
    // UpdateVertBuf before the vertex buffer is read or drawn.
    static void SetQuad(QvSpriteType* t, int32_t i, float x0, float y0, float x1, float y1) {
        QvSpriteCorner* c = t->m_pQuads[i].m_aCorners;
        c[0] = {x0, y0, 0xFF102030u, 0, 0};
        c[1] = {x1, y0, 0xFF102030u, 1, 0};
        c[2] = {x1, y1, 0xFF102030u, 1, 1};
        c[3] = {x0, y1, 0xFF102030u, 0, 1};
    }
};

TEST_F(QvSpriteTest, EachQuadIsTwoTrianglesOfItsFourCornersInAManagedIndexBuffer) {
    QvSpriteType* t = Make(3);
    const std::vector<uint8_t>& bytes = t->m_pIndBuf->m_pIndBuf->m_Data;
    // 3 quads x 6 indices x 2 bytes = 36.
    ASSERT_EQ(bytes.size(), 36u);
    uint16_t indices[18];
    std::memcpy(indices, bytes.data(), sizeof indices);
    // Both triangles share the diagonal from corner 1 to corner 3, and each further quad adds 4 to
    // the indices: 0 1 3 becomes 4 5 7.
    const uint16_t expected[18] = {0, 1, 3, 1, 2, 3, 4, 5, 7, 5, 6, 7, 8, 9, 11, 9, 10, 11};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(indices[i], expected[i]) << i;
    EXPECT_EQ(t->m_pIndBuf->m_pIndBuf->GetPool(), POOL_MANAGED);
    // The same pointer after the reset shows that the buffer was kept, not made anew.
    QvIndBufInst* before = t->m_pIndBuf;
    Null()->LoseDevice(true);
    ASSERT_TRUE(QvGraph9.ResetSystem()) << AllMessages();
    EXPECT_EQ(t->m_pIndBuf, before) << "the managed indices outlive a reset";
}

TEST_F(QvSpriteTest, AFullDesignScreenQuadCoversTheBackBuffer) {
    // The running scene and system are taken down first, so that Init builds the device with the
    // half-size design screen in force.
    QvGraph9.EndScene();
    QvGraph9.ReleaseSystem();
    UseHalfSizeDesignScreen();
    ASSERT_TRUE(Init());
    QvGraph9.BeginScene();
    const PresentParameters& p = QvGraph9.m_pD3DDevice->GetPresentParameters();
    ASSERT_EQ(p.BackBufferWidth, 1600u);
    ASSERT_EQ(p.BackBufferHeight, 1200u);
    QvSpriteType* t = Make(1);
    SetQuad(t, 0, 0, 0, 800, 600);
    t->m_iCount = 1;
    // UpdateVertBuf scales design units to back buffer pixels, here by 1600 / 800 = 2 and 1200 /
    // 600 = 2, so corner (800, 600) lands on (1600, 1200).
    ASSERT_TRUE(t->UpdateVertBuf());
    const float corners[4][2] = {{0, 0}, {1600, 0}, {1600, 1200}, {0, 1200}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(ScreenVertexAt(t->m_pVertBuf, k).x, corners[k][0]) << k;
        EXPECT_EQ(ScreenVertexAt(t->m_pVertBuf, k).y, corners[k][1]) << k;
    }
}

// Four vertices per quad must stay addressable by 16-bit indices.
TEST_F(QvSpriteTest, CapacitiesAndFilesBeyondWhatTheIndicesAddressAreRefused) {
    struct Case {
        int32_t iCapacity;
        bool bMade;
    };
    // 16384 quads x 4 corners = 65536 vertices, the last at index 65535, the highest a 16-bit
    // index can hold. One more quad would need index 65539. An empty batch is allowed.
    for (const Case& c : {Case{0, true}, Case{16384, true}, Case{16385, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.iCapacity);
        m_Messages.clear();
        QvSpriteType* t = nullptr;
        EXPECT_EQ(QvSprite.CreateType(t, "Sized", c.iCapacity), c.bMade);
        // A refused CreateType leaves the pointer null, whereas the failed LoadType below hands
        // back a type that has to be released.
        EXPECT_EQ(t != nullptr, c.bMade);
        EXPECT_EQ(HasMessage("[QvSprite] (CreateType) Type \"Sized\" creation failed!"), !c.bMade) << AllMessages();
        if (t) {
            EXPECT_EQ(t->m_iCapacity, c.iCapacity);
            EXPECT_TRUE(t->Release());
        }
        EXPECT_EQ(QvSprite.m_iTypeCount, 0);
    }

    struct FileCase {
        const char* szName;
        const char* szText;
        const char* szWhy; // in the refusal; null: a read failure
    };
    // The first two are refused for their count alone. "Short" has a valid count of 2, which calls
    // for eight corners, but the file ends after one line of them.
    const FileCase files[] = {
        {"Huge", "NULL NULL Clamp Clamp InvSrcAlpha 16385\n", "quad count 16385 is not 0 to 16384"},
        {"Negative", "NULL NULL Clamp Clamp InvSrcAlpha -1\n", "quad count -1 is not 0 to 16384"},
        {"Short", "NULL NULL Clamp Clamp InvSrcAlpha 2\n0 0 0 0 0xFF000000\n", nullptr},
    };
    for (const FileCase& f : files) {
        SCOPED_TRACE(f.szName);
        m_Messages.clear();
        TestSupport::WriteFileBytes(std::string("Assets/Sprite/") + f.szName + ".spr", f.szText);
        QvSpriteType* t = nullptr;
        EXPECT_FALSE(QvSprite.LoadType(t, f.szName));
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->m_bLoaded);
        EXPECT_EQ(t->m_pQuads, nullptr) << "nothing was made for the count";
        const std::string path = std::string("Assets/Sprite/") + f.szName + ".spr";
        if (f.szWhy) {
            EXPECT_TRUE(HasMessageWith({"[QvSprite] (Type Load)", path, f.szWhy})) << AllMessages();
            EXPECT_TRUE(HasMessage(std::string("[QvSprite] (Type Load) Type \"") + f.szName + "\" load failed!"));
        } else {
            EXPECT_TRUE(HasMessageWith({"read failed", path})) << AllMessages();
        }
        EXPECT_TRUE(t->Release());
    }
}

TEST_F(QvSpriteTest, TheBoundsSpanTheCornersOfTheQuadsInUse) {
    QvSpriteType* t = Make(3);
    SetQuad(t, 0, -30, 10, 40, 20);
    SetQuad(t, 1, 5, -50, 6, 60);
    SetQuad(t, 2, 900, 900, 901, 901); // not in use
    struct Case {
        int32_t iCount;
        float box[4];
        float fRadius;
    };
    // With no quads in use the box stays inside out, minimum at 1e38 and maximum at -1e38, so code
    // that reads it must expect this for an empty batch. The radius is 0.
    const float none = 1.0e38f;
    // The radius is the distance from the origin to the farthest corner in use: sqrt(40^2 + 20^2)
    // = 44.72 for one quad, and sqrt(6^2 + 60^2) = 60.30 for two. It is not taken from the box,
    // whose corner (40, 60) would give 72.11.
    for (const Case& c : {Case{0, {none, none, -none, -none}, 0.0f}, Case{1, {-30, 10, 40, 20}, 44.72136f},
                          Case{2, {-30, -50, 40, 60}, 60.299254f}}) {
        SCOPED_TRACE(c.iCount);
        t->m_iCount = c.iCount;
        t->CalcBoundingBox();
        t->CalcBoundingRadius();
        for (int k = 0; k < 4; ++k) EXPECT_EQ(t->m_afBoundingBox[k], c.box[k]) << k;
        EXPECT_FLOAT_EQ(t->m_fBoundingRadius, c.fRadius);
    }
}

TEST_F(QvSpriteTest, TheTextFileHoldsTheFieldsInTheirOrderOneCornerALine) {
    QvSpriteType* t = Make(1, "Laid");
    // Four different coordinates, so a swapped column or corner shows in the file. The colour
    // comes before the texture coordinates in QvSpriteCorner but last on the line.
    SetQuad(t, 0, 1.5f, 2, 3, 4.25f);
    t->m_iCount = 1;
    ASSERT_TRUE(t->LoadEffectType("Plain"));
    ASSERT_TRUE(t->LoadTextureType("Glow"));
    // Only U is changed; V stays at Clamp, which tells the two address fields apart in the file.
    t->m_uAddressU = TADDRESS_WRAP;
    t->m_uDestBlend = BLEND_ONE;
    ASSERT_TRUE(t->Save());
    const std::string expected = "Plain\n\n"
                                 "Glow\n"
                                 "Wrap Clamp\n"
                                 "One\n\n"
                                 "1\n"
                                 "      1.5000       2.0000   0.0000   0.0000 0xFF102030\n"
                                 "      3.0000       2.0000   1.0000   0.0000 0xFF102030\n"
                                 "      3.0000       4.2500   1.0000   1.0000 0xFF102030\n"
                                 "      1.5000       4.2500   0.0000   1.0000 0xFF102030\n";
    std::string file = TestSupport::ReadFileBytes("Assets/Sprite/Laid.spr");
    // Carriage returns are dropped so that the expected text can use plain newlines.
    std::erase(file, '\r');
    EXPECT_EQ(file, expected);
}

TEST_F(QvSpriteTest, AnInstDrawsItsTypeAtItsTransform) {
    QvSpriteType* t = Make(1);
    SetQuad(t, 0, 0, 0, 10, 10);
    t->m_iCount = 1;
    ASSERT_TRUE(t->UpdateVertBuf());
    QvSpriteInst* inst = nullptr;
    ASSERT_TRUE(t->CreateInst(inst, "Placed"));
    // The caller owns this one reference and gives it back with the Release at the end.
    EXPECT_EQ(inst->m_iRefs, 1);
    // Row 3 of the matrix holds the translation, so this moves the Inst by 7 along x.
    inst->m_Matrix.m[3][0] = 7.0f;
    // Earlier draws are forgotten, so the count of 1 below belongs to this Render alone.
    Null()->ClearDraws();
    inst->Render();
    ASSERT_EQ(Null()->Draws().size(), 1u);
    EXPECT_EQ(Null()->Draws()[0].World.m[3][0], 7.0f);
    EXPECT_TRUE(inst->Release());
}

} // namespace
