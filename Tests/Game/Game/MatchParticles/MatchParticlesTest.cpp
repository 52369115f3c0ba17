/*
 * Checks the four particle systems of a match against the null graphics device: how far each
 * emission moves the shared random seed, what it writes into its ring of records, and what reaches
 * the engine when the ring is drawn. Each test starts from freshly initialised global systems
 * inside an open scene. The usual path is Emit into the ring, Update to move and fade the records,
 * then Render to copy the live ones to the engine type and issue a draw. Because the systems, the
 * seed and the camera are globals, teardown has to undo them before the next test.
 */
#include "Game/Game/MatchParticles/MatchParticles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "Game/Game/PowerUps/PowerUpTestSupport.h"
#include "QvSystem/QvBillBoard/QvBillBoard.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvEffect/NullEffects.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvParticle/QvParticle.h"
#include "QvSystem/QvTexture/TextureFiles.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"
#include "TestSupport/ScratchDir.h"

using PowerUpTest::DrawsBetween;

namespace {

// The null device with the particles' effects and textures in a scratch
// asset tree, and the four systems made for a drawn match.
class MatchParticlesTest : public ::testing::Test {
protected:
    // The order matters: the device and the texture files must be there before Init(true), which
    // creates the engine types that use them. The seed is set last, so nothing done during setup
    // can shift the numbers a test starts from.
    void SetUp() override {
        QvConfig.DebugOutput = QvConfig.DebugMessage = false;
        m_pDevice = std::make_unique<NullEffects>(
            std::initializer_list<const char*>{"SM2_3D_VertCol_Emis_DiffTex", "SM2_3D_VertCol_Amb_DiffTex"});
        for (const char* t : {"GenPart", "Dust", "GoldenGlitterStar"})
            TextureFiles::WriteTGA(std::string("Assets/Texture/Game/Particle/") + t + ".tga", 4, 4);
        QvGraph9.BeginScene();
        ASSERT_TRUE(BlobParticles.Init(true));
        ASSERT_TRUE(DustParticles.Init(true));
        ASSERT_TRUE(FireParticles.Init(true));
        ASSERT_TRUE(GoldenGlitterParticles.Init(true));
        RndSeed = 12345;
    }
    // Two tests call this themselves in mid-test and the framework then calls it again, so it has
    // to work twice in a row. The device pointer, null after the first pass, keeps EndScene from
    // being called without an open scene.
    void TearDown() override {
        BlobParticles.Release();
        DustParticles.Release();
        FireParticles.Release();
        GoldenGlitterParticles.Release();
        QvCamera.SetCurrentInst(nullptr);
        QvCamera.ReleaseAllInsts();
        QvTexture.ReleaseAllTypes();
        if (m_pDevice) QvGraph9.EndScene();
        m_pDevice.reset();
    }
    static Platform::Graphics::NullDevice* Null() { return Platform::Graphics::NullDevice::Current(); }

    // Being a member, the scratch directory exists before SetUp writes textures, and as the first
    // one declared it outlives the device.
    TestSupport::ScratchDir m_Dir;
    std::unique_ptr<NullEffects> m_pDevice;
};

struct SEmission {
    const char* name;
    std::function<void(int32_t)> emit; // emits that many particles
    // Steps of the random sequence per particle, not draw calls.
    int drawsPerParticle;
};

// The counts add up from the values each particle takes: a blob uses three for colour, three for
// velocity and one for fade, making 7; dust uses three for velocity, one for spin and one for
// fade, making 5; fire uses three for velocity and one for fade, making 4. Blobs are emitted
// singly, hence the loop.
const SEmission c_aEmissions[] = {
    {"blob",
     [](int32_t n) {
         for (int32_t i = 0; i < n; ++i) BlobParticles.Emit({1, 2, 3});
     },
     7},
    {"dust",
     [](int32_t n) {
         DustParticles.Emit({1, 2, 3}, n);
     },
     5},
    {"fire",
     [](int32_t n) {
         FireParticles.Emit({1, 2, 3}, n);
     },
     4},
    {"glitter",
     [](int32_t n) {
         GoldenGlitterParticles.Emit({1, 2, 3}, n);
     },
     4},
};

// Every peer must advance the sequence by exactly these counts, also with no
// records to write to.
TEST_F(MatchParticlesTest, EachEmissionDrawsAFixedNumberOfRandomNumbersPerParticle) {
    for (const SEmission& e : c_aEmissions) {
        // Zero must leave the seed untouched, while 15 blobs must move it by 105 steps.
        for (int32_t n : {0, 1, 15}) {
            const uint32_t before = RndSeed;
            e.emit(n);
            EXPECT_EQ(DrawsBetween(before, RndSeed), e.drawsPerParticle * n) << e.name << " x " << n;
        }
    }
    // With the rings released, an emission has nowhere to store a particle but must still consume
    // its numbers; otherwise a peer without records would drift away from the others.
    TearDown(); // no records at all
    for (const SEmission& e : c_aEmissions) {
        const uint32_t before = RndSeed;
        e.emit(3);
        EXPECT_EQ(DrawsBetween(before, RndSeed), e.drawsPerParticle * 3) << e.name << " without records";
    }
}

// The values come from the draws in the listed order (replayed here from the
// same seed).
TEST_F(MatchParticlesTest, ParticlesTakeTheirDrawsInTheListedOrder) {
    // Setting the same seed before the emission and again before the replay makes both read the
    // same numbers, so exact float comparison is valid.
    RndSeed = 777;
    BlobParticles.Emit({10, 20, 30});
    RndSeed = 777;
    // Separate declarators run from left to right. Moving these calls into the arguments of one
    // function call would leave their order unspecified and could swap the values.
    const uint32_t r = (uint32_t)QvRndInt(256), g = (uint32_t)QvRndInt(256), b = (uint32_t)QvRndInt(256);
    const float vx = QvRndFloatRange(-0.75f, 0.75f), vy = QvRndFloatRange(-0.75f, 0.75f),
                vz = QvRndFloatRange(-0.75f, 0.75f), fade = QvRndFloatRange(2.0f, 3.0f);
    const CBlobParticles::SParticle& blob = BlobParticles.Ring().Records()[0];
    EXPECT_EQ(blob.uColour, r << 16 | g << 8 | b);
    EXPECT_EQ(blob.vPos, (QvVec3{10, 20, 30}));
    EXPECT_EQ(blob.vVel, (QvVec3{vx, vy, vz}));
    EXPECT_EQ(blob.fAlpha, 255.0f);
    EXPECT_EQ(blob.fFade, fade);

    RndSeed = 4242;
    DustParticles.Emit({0, 0, 0}, 1);
    RndSeed = 4242;
    const float dx = QvRndFloatRange(-1, 1), dy = QvRndFloatRange(-1, 1), dz = QvRndFloat(4);
    // The spin is drawn in degrees and stored in radians: 2 degrees is about 0.0349, just inside
    // the 0.035 bound below. Comparing squares covers both signs.
    const float spin = QvRndFloatRange(-2, 2) * 0.017453292f, dfade = QvRndFloatRange(0.5f, 1.0f);
    const CDustParticles::SParticle& dust = DustParticles.Ring().Records()[0];
    EXPECT_EQ(dust.vVel, (QvVec3{dx, dy, dz}));
    EXPECT_EQ(dust.fSpin, spin);
    EXPECT_EQ(dust.fAngle, 0.0f);
    EXPECT_EQ(dust.fAlpha, 160.0f);
    EXPECT_EQ(dust.fFade, dfade);
    EXPECT_LE(dust.fSpin * dust.fSpin, 0.035f * 0.035f); // at most two degrees

    RndSeed = 99;
    FireParticles.Emit({0, 0, 0}, 1);
    RndSeed = 99;
    const float fx = QvRndFloatRange(-1, 1), fy = QvRndFloatRange(-1, 1), fz = QvRndFloatRange(-1, 3),
                ffade = QvRndFloatRange(3, 6);
    const SPointParticle& fire = FireParticles.Ring().Records()[0];
    EXPECT_EQ(fire.vVel, (QvVec3{fx, fy, fz}));
    EXPECT_EQ(fire.fFade, ffade);
}

TEST_F(MatchParticlesTest, MoreEmissionsThanCapacityOverwriteTheOldestAndNothingGrows) {
    const int32_t cap = CDustParticles::c_iCapacity;
    // The x position carries the emission number, so a record shows which emission filled it. With
    // 128 slots, emissions 0 to 130 wrap once: slots 0 to 2 end up with 128 to 130, and slot 3
    // still holds number 3.
    for (int32_t i = 0; i < cap + 3; ++i) DustParticles.Emit({(float)i, 0, 0}, 1);
    EXPECT_EQ(DustParticles.Ring().Capacity(), cap);
    EXPECT_EQ(DustParticles.Ring().Next(), 3);
    EXPECT_EQ(DustParticles.NumAlive(), cap);
    EXPECT_EQ(DustParticles.Ring().Records()[0].vPos.x, (float)cap); // the newest
    EXPECT_EQ(DustParticles.Ring().Records()[2].vPos.x, (float)cap + 2);
    EXPECT_EQ(DustParticles.Ring().Records()[3].vPos.x, 3.0f); // the oldest left
    DustParticles.Render();
    EXPECT_EQ(DustParticles.EngineType()->m_iActive, cap);
}

TEST_F(MatchParticlesTest, AParticleFadedToZeroIsNotDrawnAgain) {
    FireParticles.Emit({0, 0, 100}, 2);
    // The ring hands out read-only records; the cast lets the test replace the random fades with
    // values whose result is known.
    SPointParticle* r = const_cast<SPointParticle*>(FireParticles.Ring().Records());
    r[0].fFade = 255.0f; // gone after one update
    r[1].fFade = 100.0f;
    const QvVec3 vel = r[1].vVel;
    FireParticles.Update();
    EXPECT_EQ(r[0].fAlpha, 0.0f);
    EXPECT_EQ(r[1].vPos, (QvVec3{vel.x, vel.y, 100.0f + vel.z}));
    Null()->ClearDraws();
    FireParticles.Render();
    QvParticleType* type = FireParticles.EngineType();
    ASSERT_EQ(type->m_iActive, 1);
    // The live particle sits in ring slot 1 but comes first in the engine's array, as the dead one
    // is skipped. Its alpha is 255 - 100 = 155, packed into the top byte above the colour.
    EXPECT_EQ(type->m_pParticles[0].m_uColour, 155u << 24 | CFireParticles::c_uColour);
    ASSERT_EQ(Null()->Draws().size(), 1u);
    EXPECT_EQ(Null()->Draws()[0].Call.uPrimitiveCount, 1u);
    // A dead record is not moved any more.
    const QvVec3 last = r[0].vPos;
    FireParticles.Update();
    EXPECT_EQ(r[0].vPos, last);
}

TEST_F(MatchParticlesTest, DustBoardsGrowAsTheyFadeAndTurnWithTheirAngle) {
    // Boards are turned to the current camera, so one must be set before Render. An identity
    // matrix keeps the board in the xy plane, which is why the corner's z stays at 300 below.
    QvCameraInst* camera = nullptr;
    ASSERT_TRUE(QvCamera.CreateInst(camera, "Main")); // camera matrix: the identity
    QvCamera.SetCurrentInst(camera);
    DustParticles.Emit({100, 200, 300}, 1);
    CDustParticles::SParticle* r = const_cast<CDustParticles::SParticle*>(DustParticles.Ring().Records());
    r[0].fAlpha = 150.0f;
    r[0].fAngle = 0.25f;
    Null()->ClearDraws();
    DustParticles.Render();
    QvBillBoardType* type = DustParticles.EngineType();
    ASSERT_EQ(type->m_iActive, 1);
    const QvBoard& board = type->m_pBoards[0];
    // Half the board's side is 192 minus alpha: 32 at the starting alpha of 160, 42 here at 150,
    // so it widens as it fades.
    const float h = 192.0f - 150.0f;
    EXPECT_EQ(board.m_vCentre, (QvVec3{100, 200, 300}));
    EXPECT_EQ(board.m_fAngle, 0.25f);
    EXPECT_EQ(board.m_aCorners[0].m_vOffset, (QvVec3{-h, -h, 0}));
    EXPECT_EQ(board.m_aCorners[2].m_vOffset, (QvVec3{h, h, 0}));
    EXPECT_EQ(board.m_aCorners[1].m_uColour, 150u << 24 | 0xFFFFFFu);
    EXPECT_EQ(board.m_aCorners[1].m_vTex.x, 1.0f);
    EXPECT_EQ(board.m_aCorners[2].m_vTex.y, 1.0f);
    // Turned to the camera before the draw: corner 0 turned by the angle about the centre.
    float s, c;
    QvSinCos(0.25f, s, c);
    QvVec3 corner0;
    // The vertex buffer is raw bytes; the first 12 are the three position floats of corner 0.
    std::memcpy(&corner0, type->m_pVertBuf->m_pVertBuf->m_Data.data(), 12);
    // With h = 42 and an angle of 0.25 the corner lands near (48.9, 169.7). The tolerance allows
    // for rounding in the rotation.
    EXPECT_NEAR(corner0.x, 100 + (-h * c + -h * s), 1e-3f);
    EXPECT_NEAR(corner0.y, 200 + (-h * c - -h * s), 1e-3f);
    EXPECT_EQ(corner0.z, 300.0f);
    ASSERT_EQ(Null()->Draws().size(), 1u);
    EXPECT_EQ(Null()->Draws()[0].Call.uPrimitiveCount, 2u);
}

TEST_F(MatchParticlesTest, ResetClearsMotionAndOnlyTheGlitterKeepsItsPlaceInTheRing) {
    // Different counts leave each ring at a different non-zero place, so a Next of 0 after the
    // reset can only come from the reset, and the glitter's 4 shows its place was kept.
    BlobParticles.Emit({1, 1, 1});
    DustParticles.Emit({1, 1, 1}, 2);
    FireParticles.Emit({1, 1, 1}, 3);
    GoldenGlitterParticles.Emit({1, 1, 1}, 4);
    BlobParticles.Reset();
    DustParticles.Reset();
    FireParticles.Reset();
    GoldenGlitterParticles.Reset();
    EXPECT_EQ(BlobParticles.Ring().Next(), 0);
    EXPECT_EQ(DustParticles.Ring().Next(), 0);
    EXPECT_EQ(FireParticles.Ring().Next(), 0);
    EXPECT_EQ(GoldenGlitterParticles.Ring().Next(), 4);
    EXPECT_EQ(BlobParticles.NumAlive() + DustParticles.NumAlive() + FireParticles.NumAlive() +
                  GoldenGlitterParticles.NumAlive(),
              0);
    EXPECT_EQ(GoldenGlitterParticles.Ring().Records()[0].vPos, (QvVec3{0, 0, 0}));
}

TEST_F(MatchParticlesTest, TheEngineTypesCarryTheDrawingValuesAndOnlyADrawnMatchMakesThem) {
    // Dust is checked apart from these rows because its engine type is a billboard, not a point
    // particle. The pointers held here belong to the drawn setup and must not be read after the
    // TearDown below.
    struct {
        QvParticleType* type;
        const char* name;
        int32_t capacity;
        float size, minSize;
        const char* texture;
    } rows[] = {
        {BlobParticles.EngineType(), "Blob", 256, 0.1f, 1.0f, "Game/Particle/GenPart"},
        {FireParticles.EngineType(), "Fire", 1024, 0.3f, 0.0f, "Game/Particle/GenPart"},
        {GoldenGlitterParticles.EngineType(), "GoldenGlitter", 1024, 0.125f, 1.0f, "Game/Particle/GoldenGlitterStar"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(r.type, nullptr);
        EXPECT_STREQ(r.type->m_szName, r.name);
        EXPECT_EQ(r.type->m_iCapacity, r.capacity);
        EXPECT_EQ(r.type->m_fPointSize, r.size);
        EXPECT_EQ(r.type->m_fMinPointSize, r.minSize);
        EXPECT_EQ(r.type->m_uDestBlend, c_uQvBlendOne);
        ASSERT_NE(r.type->m_pTexture, nullptr);
        EXPECT_STREQ(r.type->m_pTexture->m_szName, r.texture);
        ASSERT_NE(r.type->m_pEffect, nullptr);
        EXPECT_STREQ(r.type->m_pEffect->m_szName, "SM2_3D_VertCol_Emis_DiffTex");
    }
    ASSERT_NE(DustParticles.EngineType(), nullptr);
    EXPECT_EQ(DustParticles.EngineType()->m_iCapacity, 128);
    EXPECT_STREQ(DustParticles.EngineType()->m_pEffect->m_szName, "SM2_3D_VertCol_Amb_DiffTex");
    EXPECT_STREQ(DustParticles.EngineType()->m_pTexture->m_szName, "Game/Particle/Dust");
    TearDown();
    EXPECT_EQ(QvParticle.m_iTypeCount, 0);
    EXPECT_EQ(QvBillBoard.m_iTypeCount, 0);

    // A headless match has no device: the records, no Types.
    ASSERT_TRUE(BlobParticles.Init(false));
    // The rings get their full capacity even without a device, so emission and its random draws go
    // on as in a drawn match.
    ASSERT_TRUE(DustParticles.Init(false));
    ASSERT_TRUE(FireParticles.Init(false));
    ASSERT_TRUE(GoldenGlitterParticles.Init(false));
    EXPECT_EQ(QvParticle.m_iTypeCount + QvBillBoard.m_iTypeCount, 0);
    EXPECT_EQ(DustParticles.Ring().Capacity(), 128);
    EXPECT_EQ(GoldenGlitterParticles.Ring().Capacity(), 1024);
    DustParticles.Emit({0, 0, 0}, 1);
    DustParticles.Render(); // nothing to draw with
}

} // namespace
