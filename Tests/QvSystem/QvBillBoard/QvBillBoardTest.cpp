// Billboards on the null device: boards turned to the camera by their angle,
// the index pattern, the reflection buffer and its technique, the capacity
// the 16-bit indices allow and the Type file's angles in both forms.
#include "QvSystem/QvParticle/BatchKinds.h"

#include "QvSystem/QvCamera/QvCamera.h"

using namespace Platform::Graphics;
using namespace BatchTest;

namespace {

// Reads the boards back as raw bytes from the null device's buffers, so the tests see what
// FaceCamera and FaceMatrix wrote and not the board data they started from.
class QvBillBoardTest : public BatchFixture {
protected:
    // A camera whose right axis is +y, up +z and forward +x.
    void TurnCamera() {
        QvCameraInst* c = QvCamera.m_pCurrentInst;
        ASSERT_NE(c, nullptr);
        // The rows are right, up, forward and position. The position is not zero on purpose: none
        // of the expected corners contains the 5, so a camera translation that slipped into the
        // boards would show.
        c->m_CameraMatrix = {{{0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}, {5, 5, 5, 1}}};
    }
    static QvVec3 VertexPos(const QvVertBufInst* buffer, int32_t vertex) {
        QvVec3 p;
        // A vertex takes 24 bytes: 12 of position, 4 of colour and 8 of texture coordinates.
        // Vertex 4, the first of the second board, thus starts at byte 96.
        std::memcpy(&p, buffer->m_pVertBuf->m_Data.data() + (size_t)vertex * 24, 12);
        return p;
    }
    static void ExpectNear(const QvVec3& a, const QvVec3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-5f);
        EXPECT_NEAR(a.y, b.y, 1e-5f);
        EXPECT_NEAR(a.z, b.z, 1e-5f);
    }
};

TEST_F(QvBillBoardTest, BoardsFaceTheCameraTurnedByTheirAngle) {
    TurnCamera();
    QvBillBoardType* t = nullptr;
    ASSERT_TRUE(QvBillBoard.CreateType(t, "Flashes", 1));
    QvBoard& b = t->m_pBoards[0];
    b.m_vCentre = {100, 200, 300};
    b.m_aCorners[1].m_uColour = 0x11223344u;
    b.m_aCorners[1].m_vTex = {0.25f, 0.75f};
    t->m_iActive = 1;
    const float pi = 3.14159265f;
    struct Case {
        const char* szWhat;
        float fAngle;
        QvVec3 vOffset;
        QvVec3 vLands; // from the centre
    };
    // The angle turns a corner clockwise as the camera sees it: x cos + y sin goes along its right
    // axis and y cos - x sin along its up axis. At 90 degrees (1, 0) becomes 0 right and -1 up,
    // which is (0, 0, -1) in the world with this camera.
    const Case cases[] = {
        {"angle 0: x along the camera's right", 0.0f, {1, 0, 0}, {0, 1, 0}},
        {"angle 90: x onto the camera's down", pi / 2, {1, 0, 0}, {0, 0, -1}},
        {"angle 90: y onto the camera's right", pi / 2, {0, 1, 0}, {0, 1, 0}},
        {"angle 180: x onto the camera's left", pi, {2, 0, 0}, {0, -2, 0}},
        {"z goes along the camera's forward axis", 0.3f, {0, 0, 4}, {4, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        b.m_fAngle = c.fAngle;
        // Only corner 1 gets an offset. Corner 0 keeps none, so vertex 0 has to stay on the centre
        // at every angle.
        b.m_aCorners[1].m_vOffset = c.vOffset;
        ASSERT_TRUE(t->FaceCamera());
        ExpectNear(VertexPos(t->m_pVertBuf, 1), b.m_vCentre + c.vLands);
        ExpectNear(VertexPos(t->m_pVertBuf, 0), b.m_vCentre);
    }
    uint32_t colour;
    float uv[2];
    // Vertex 1 starts at byte 24, with its colour 12 bytes in and its texture coordinates 16 bytes
    // in. They pass through the turn unchanged.
    std::memcpy(&colour, t->m_pVertBuf->m_pVertBuf->m_Data.data() + 24 + 12, 4);
    std::memcpy(uv, t->m_pVertBuf->m_pVertBuf->m_Data.data() + 24 + 16, 8);
    EXPECT_EQ(colour, 0x11223344u);
    EXPECT_EQ(uv[1], 0.75f);
    {
        SCOPED_TRACE("FaceCamera leaves the reflection buffer alone");
        ExpectNear(VertexPos(t->m_pReflectionVertBuf, 1), {0, 0, 0});
    }

    QvCamera.SetCurrentInst(nullptr);
    EXPECT_FALSE(t->FaceCamera()) << "no camera to face";
}

TEST_F(QvBillBoardTest, TheIndexBufferHoldsTwoTrianglesPerBoardAndOutlivesResets) {
    QvBillBoardType* t = nullptr;
    ASSERT_TRUE(QvBillBoard.CreateType(t, "Quads", 3));
    ASSERT_NE(t->m_pIndBuf, nullptr);
    // A managed buffer survives a device reset, which is why the same pointer and the same
    // contents are expected after the reset below.
    EXPECT_EQ(t->m_pIndBuf->m_pIndBuf->GetPool(), POOL_MANAGED);
    EXPECT_STREQ(t->m_pIndBuf->m_szName, "QvIndBuf Inst (for QvBillBoard Type \"Quads\")");
    EXPECT_STREQ(t->m_pReflectionVertBuf->m_szName, "Reflection QvVertBuf Inst (for QvBillBoard Type \"Quads\")");
    // Board k uses 4k plus 0, 1, 3 and 1, 2, 3, two triangles that share the diagonal from corner
    // 1 to corner 3. Board 2 therefore has 8, 9, 11 and 9, 10, 11.
    const uint16_t expected[] = {0, 1, 3, 1, 2, 3, 4, 5, 7, 5, 6, 7, 8, 9, 11, 9, 10, 11};
    ASSERT_EQ(t->m_pIndBuf->m_pIndBuf->Size(), sizeof expected);
    EXPECT_EQ(std::memcmp(t->m_pIndBuf->m_pIndBuf->m_Data.data(), expected, sizeof expected), 0);
    // Two boards of three are active, so the draw covers 2 * 4 = 8 vertices and 2 * 2 = 4
    // triangles although the index buffer serves all three.
    t->m_iActive = 2;
    ASSERT_TRUE(t->FaceMatrix(c_QvBatchIdentity));
    Null()->ClearDraws();
    t->Render(c_QvBatchIdentity);
    ASSERT_EQ(Null()->Draws().size(), 1u) << AllMessages();
    EXPECT_EQ(Null()->Draws()[0].Call.eType, PT_TRIANGLELIST);
    EXPECT_EQ(Null()->Draws()[0].Call.uNumVertices, 8u);
    EXPECT_EQ(Null()->Draws()[0].Call.uPrimitiveCount, 4u);

    const QvIndBufInst* before = t->m_pIndBuf;
    Null()->LoseDevice(true);
    ASSERT_TRUE(QvGraph9.ResetSystem()) << AllMessages();
    EXPECT_EQ(t->m_pIndBuf, before);
    EXPECT_EQ(std::memcmp(t->m_pIndBuf->m_pIndBuf->m_Data.data(), expected, sizeof expected), 0);
    ASSERT_NE(t->m_pReflectionVertBuf, nullptr);

    // Indices of a 16385th board would wrap round to the first boards.
    QvBillBoardType* tooMany = nullptr;
    // 16384 boards of four vertices use the indices 0 to 65535, the whole range of 16 bits. The
    // next board would start at 65536, which is stored as 0.
    EXPECT_FALSE(QvBillBoard.CreateType(tooMany, "TooMany", QvBillBoardType::c_iMaxCapacity + 1));
    EXPECT_EQ(CountMessagesWith("capacity 16385 is above 16384"), 1) << AllMessages();
}

TEST_F(QvBillBoardTest, TheReflectionPassDrawsTheReflectionBufferThroughItsTechnique) {
    QvBillBoardType* t = nullptr;
    ASSERT_TRUE(QvBillBoard.CreateType(t, "Mirrored", 1));
    ASSERT_TRUE(t->LoadEffectType("TwoTechniques"));
    t->m_pBoards[0].m_vCentre = {0, 0, 7};
    t->m_iActive = 1;
    QvMat4 mirror = c_QvBatchIdentity;
    // Flips z. The centre at z = 7 would land at -7 if it went through the matrix; the corners
    // have no offset, so vertex 0 shows the centre itself.
    mirror.m[2][2] = -1;
    ASSERT_TRUE(t->FaceMatrix(c_QvBatchIdentity));
    ASSERT_TRUE(t->FaceMatrixReflection(mirror));
    EXPECT_EQ(VertexPos(t->m_pVertBuf, 0).z, 7.0f);
    EXPECT_EQ(VertexPos(t->m_pReflectionVertBuf, 0).z, 7.0f) << "the centre replaces the translation only";
    QvConfig.ProgrammablePipeline = true;
    Null()->ClearDraws();
    t->Render(c_QvBatchIdentity);
    t->RenderReflection(c_QvBatchIdentity);
    // Switched off before the assertions, because a failing ASSERT leaves the test at once and
    // would skip it.
    QvConfig.ProgrammablePipeline = false;
    ASSERT_EQ(Null()->Draws().size(), 2u);
    EXPECT_EQ(Null()->Draws()[0].iTechnique, 0);
    EXPECT_EQ(Null()->Draws()[1].iTechnique, 1);
    EXPECT_EQ(Null()->Draws()[0].Streams[0].pBuffer, t->m_pVertBuf->m_pVertBuf);
    EXPECT_EQ(Null()->Draws()[1].Streams[0].pBuffer, t->m_pReflectionVertBuf->m_pVertBuf);
}

TEST_F(QvBillBoardTest, AnglesSurviveSaveAndLoadAsDegreesInTheFile) {
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before LoadType opens it. Each board is a line with centre and angle in degrees, followed by
    // its four corners with offset, texture coordinates and colour.
    std::ofstream("Assets/BillBoard/Markers.bbd", std::ios::binary)
        << "NULL\nNULL\nNULL\nOne\n2\n"
           "0 0 10   90\n"
           "-1 -1 0  0 0  0xFFFFFFFF\n 1 -1 0  1 0  0xFFFFFFFF\n 1 1 0  1 1  0xFFFFFFFF\n -1 1 0  0 1  0x80FFFFFF\n\n"
           "30 40 0  -45.5\n"
           "0 0 0  0 0  0\n 0 0 0  0 0  0\n 0 0 0  0 0  0\n 0 0 0  0 0  0x01020304\n\n";
    QvBillBoardType* t = nullptr;
    ASSERT_TRUE(QvBillBoard.LoadType(t, "Markers")) << AllMessages();
    ASSERT_EQ(t->m_iActive, 2);
    EXPECT_NEAR(t->m_pBoards[0].m_fAngle, 1.5707964f, 1e-6f) << "radians in memory";
    EXPECT_NEAR(t->m_pBoards[1].m_fAngle, -0.7941248f, 1e-6f);
    EXPECT_EQ(t->m_pBoards[1].m_aCorners[3].m_uColour, 0x01020304u);
    // The centres lie 10 and sqrt(30 * 30 + 40 * 40) = 50 from the origin.
    EXPECT_FLOAT_EQ(t->m_fRadius, 50.0f) << "the farthest centre; corners do not count";
    EXPECT_EQ(VertexPos(t->m_pVertBuf, 4).x, 30.0f) << "both buffers face the identity after the load";
    EXPECT_EQ(VertexPos(t->m_pReflectionVertBuf, 4).y, 40.0f);

    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        // Renaming the Type changes the file it saves to, so each form writes its own and the
        // source file stays as it is.
        QvCopyName(t->m_szName, binary ? "MarkersBinary" : "MarkersText");
        ASSERT_TRUE(t->Save()) << AllMessages();
        if (!binary) {
            std::ifstream in("Assets/BillBoard/MarkersText.bbd");
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The leading blanks belong to the check: the angle is written ten characters wide
            // with four decimals.
            EXPECT_NE(text.find("   90.0000"), std::string::npos) << text;
            EXPECT_NE(text.find("  -45.5000"), std::string::npos) << text;
        }
        QvBillBoardType* back = nullptr;
        ASSERT_TRUE(QvBillBoard.LoadType(back, t->m_szName)) << AllMessages();
        ASSERT_EQ(back->m_iActive, 2);
        for (int i = 0; i < 2; ++i) {
            // The angle goes from radians to degrees and back, so it is compared with a tolerance.
            // Centres and corners are not converted and have to match exactly.
            EXPECT_NEAR(back->m_pBoards[i].m_fAngle, t->m_pBoards[i].m_fAngle, 1e-6f) << i;
            EXPECT_EQ(back->m_pBoards[i].m_vCentre, t->m_pBoards[i].m_vCentre) << i;
            EXPECT_EQ(std::memcmp(back->m_pBoards[i].m_aCorners, t->m_pBoards[i].m_aCorners,
                                  sizeof t->m_pBoards[i].m_aCorners),
                      0)
                << i;
        }
    }
}

} // namespace
