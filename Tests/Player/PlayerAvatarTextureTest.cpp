// The avatar manager's pixel operations on write targets of the null device:
// each operation's channel rule (integer tint, shading halved towards zero,
// blends truncated towards zero, the alpha each leaves), the source read from
// its origin, clipping to both surfaces, and the lock failures.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Player/PlayerAvatar.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvTexture/QvTexture.h"

using namespace Platform::Graphics;

namespace {

// Runs the manager's static pixel operations on two small write targets and compares single pixels
// with values worked out by hand. Fill and Put set up the surfaces, an operation paints a
// rectangle, and At reads the result. The source is 4 x 4 and the target 8 x 8, so a rectangle can
// leave the source while it is still inside the target. Each helper locks and unlocks on its own,
// so none may be called on a texture that is already locked.
class PlayerAvatarTextureTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(Init());
        ASSERT_TRUE(QvTexture.CreateWriteTargetType(m_pTarget, "Target", 8, 8, FMT_A8R8G8B8, false));
        ASSERT_TRUE(QvTexture.CreateWriteTargetType(m_pSource, "Source", 4, 4, FMT_A8R8G8B8, false));
    }
    void TearDown() override {
        // Frees both textures, and the extra one a test may add, before the base class takes the
        // graphics down.
        QvTexture.ReleaseAllTypes();
        GraphicsFixture::TearDown();
    }
    // Covers the whole surface, using the surface size and the byte pitch. A failed ASSERT in here
    // leaves only this helper, not the test that called it.
    static void Fill(QvTextureType* t, uint32_t argb) {
        void* bits = nullptr;
        ASSERT_TRUE(t->Lock(bits, 0));
        for (uint32_t y = 0; y < t->m_uSurfaceHeight; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(bits) + y * t->m_iPitch);
            for (uint32_t x = 0; x < t->m_uSurfaceWidth; ++x) row[x] = argb;
        }
        ASSERT_TRUE(t->Unlock());
    }
    static void Put(QvTextureType* t, uint32_t x, uint32_t y, uint32_t argb) {
        void* bits = nullptr;
        ASSERT_TRUE(t->Lock(bits, 0));
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(bits) + y * t->m_iPitch)[x] = argb;
        ASSERT_TRUE(t->Unlock());
    }
    // Cannot use ASSERT, which needs a void function, so a refused lock is reported as 0xDEADBEEF,
    // a value no test expects.
    static uint32_t At(QvTextureType* t, uint32_t x, uint32_t y) {
        void* bits = nullptr;
        if (!t->Lock(bits, LOCK_READONLY)) return 0xDEADBEEF;
        const uint32_t v = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(bits) + y * t->m_iPitch)[x];
        t->Unlock();
        return v;
    }

    QvTextureType* m_pTarget = nullptr;
    QvTextureType* m_pSource = nullptr;
};

using Op = bool (*)(QvTextureType*, QvTextureType*, uint32_t, int32_t, int32_t, int32_t, int32_t);

// uTarget is both the colour before the operation and the one expected outside the rectangle
// afterwards.
struct SPixelCase {
    const char* szName;
    Op pfnOp;
    uint32_t uTarget, uSource, uColour, uExpected;
};

TEST_F(PlayerAvatarTextureTest, EachOperationComputesItsChannelsAndAlpha) {
    // The tinted blend, followed through for red: the source 200 is tinted to 200 * 128 / 255 =
    // 100, then 10 + (100 - 10) * 100 / 255 moves the target by 35.29, cut to 35, and gives 45 or
    // 0x2D. The shaded blend starts from 100 + 36 = 136 and moves 10 by 49, giving 59 or 0x3B.
    const SPixelCase cases[] = {
        // s * c / 255 in integers; alpha 255 whatever the source's.
        {"tinted", &CPlayerAvatar::CopyTinted, 0xFF000000, 0x80C86432, 0xFF808080, 0xFF643219},
        {"tinted by white is a copy", &CPlayerAvatar::CopyTinted, 0x00000000, 0x10C86432, 0xFFFFFFFF, 0xFFC86432},
        // 100 + (200 - 128) / 2 = 136, 100 + (0 - 128) / 2 = 36; the source's alpha stays.
        {"shaded", &CPlayerAvatar::CopyShaded, 0xFF000000, 0x40C80000, 0xFF646464, 0x40882424},
        // (127 - 128) / 2 is 0 towards zero, not -1; both ends clamp.
        {"shaded halves towards zero and clamps", &CPlayerAvatar::CopyShaded, 0xFF000000, 0xFF7FFF00, 0xFF64FA0A,
         0xFF64FF00},
        // d + trunc((v - d) * a): +74.5 gives +74 and -74.5 gives -74.
        {"blend tinted by white", &CPlayerAvatar::BlendTinted, 0xFF0AC864, 0x64C80A64, 0xFFFFFFFF, 0xFF547E64},
        {"blend tinted", &CPlayerAvatar::BlendTinted, 0xFF0AC864, 0x64C80A64, 0xFF808080, 0xFF2D7C51},
        {"blend of a clear source leaves the colour", &CPlayerAvatar::BlendTinted, 0x200AC864, 0x00FFFFFF,
         0xFFFFFFFF, 0xFF0AC864},
        {"blend of an opaque source is the source", &CPlayerAvatar::BlendTinted, 0xFF0AC864, 0xFF123456, 0xFFFFFFFF,
         0xFF123456},
        {"blend shaded", &CPlayerAvatar::BlendShaded, 0xFF0AC864, 0x64C8007F, 0xFF646464, 0xFF3B8864},
        // The red channel is the weight, not the alpha (0 here).
        {"blend by red", &CPlayerAvatar::BlendTintedByRed, 0xFF0AC864, 0x00C80A64, 0xFFFFFFFF, 0xFF9F3364},
    };
    for (const SPixelCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Fill(m_pTarget, c.uTarget);
        Fill(m_pSource, c.uSource);
        ASSERT_TRUE(c.pfnOp(m_pTarget, m_pSource, c.uColour, 0, 0, 4, 4));
        EXPECT_EQ(At(m_pTarget, 0, 0), c.uExpected) << std::hex << At(m_pTarget, 0, 0);
        // The last pixel inside the 4 x 4 rectangle; (4, 4) below is the first one diagonally
        // outside it.
        EXPECT_EQ(At(m_pTarget, 3, 3), c.uExpected);
        EXPECT_EQ(At(m_pTarget, 4, 4), c.uTarget) << "outside the rectangle";
    }
}

TEST_F(PlayerAvatarTextureTest, FillRectWritesAllFourBytesOnlyInsideTheRectangle) {
    Fill(m_pTarget, 0xFF000000);
    // Starts at column 2, row 3 and is 3 wide and 2 high, so it covers columns 2 to 4 and rows 3
    // to 4. The alpha 0x12 is stored as given, whereas a tinted copy would set it to 255.
    ASSERT_TRUE(CPlayerAvatar::FillRect(m_pTarget, 0x12345678, 2, 3, 3, 2));
    EXPECT_EQ(At(m_pTarget, 2, 3), 0x12345678u);
    EXPECT_EQ(At(m_pTarget, 4, 4), 0x12345678u);
    EXPECT_EQ(At(m_pTarget, 5, 4), 0xFF000000u);
    EXPECT_EQ(At(m_pTarget, 2, 5), 0xFF000000u);
    EXPECT_EQ(At(m_pTarget, 1, 3), 0xFF000000u);
}

TEST_F(PlayerAvatarTextureTest, ALayerAtAnOffsetReadsItsSourceFromTheOrigin) {
    Fill(m_pTarget, 0xFF000000);
    Fill(m_pSource, 0xFF101010);
    Put(m_pSource, 0, 0, 0xFFAA0000);
    Put(m_pSource, 1, 1, 0xFF00BB00);
    // The offset applies to the target only: (5, 2) takes source (0, 0) and (6, 3) takes (1, 1).
    // Read at the target's own coordinates, column 5 would lie beyond the 4-pixel source.
    ASSERT_TRUE(CPlayerAvatar::CopyTinted(m_pTarget, m_pSource, 0xFFFFFFFF, 5, 2, 2, 2));
    EXPECT_EQ(At(m_pTarget, 5, 2), 0xFFAA0000u);
    EXPECT_EQ(At(m_pTarget, 6, 3), 0xFF00BB00u);
    EXPECT_EQ(At(m_pTarget, 6, 2), 0xFF101010u);
    EXPECT_EQ(At(m_pTarget, 7, 2), 0xFF000000u);
}

TEST_F(PlayerAvatarTextureTest, RectanglesBeyondEitherSurfaceAreClipped) {
    // A layer wider than its 4 x 4 source and running off the 8 x 8 target at
    // both corners: what lies inside both is painted, nothing else is touched.
    Fill(m_pTarget, 0xFF000000);
    Fill(m_pSource, 0xFFFFFFFF);
    // Only the 2 x 2 corner from (6, 6) to (7, 7) lies on the target, however large the rectangle
    // claims to be.
    EXPECT_TRUE(CPlayerAvatar::CopyTinted(m_pTarget, m_pSource, 0xFFFFFFFF, 6, 6, 256, 64));
    EXPECT_EQ(At(m_pTarget, 7, 7), 0xFFFFFFFFu);
    EXPECT_EQ(At(m_pTarget, 5, 7), 0xFF000000u);
    Fill(m_pTarget, 0xFF000000);
    // A negative origin also moves the start in the source. Two columns and one row of it remain,
    // so just (0, 0) and (1, 0) are painted.
    EXPECT_TRUE(CPlayerAvatar::CopyTinted(m_pTarget, m_pSource, 0xFFFFFFFF, -2, -3, 256, 256));
    // Target (0, 0) takes source (2, 3); source column 4 does not exist.
    EXPECT_EQ(At(m_pTarget, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(At(m_pTarget, 1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(At(m_pTarget, 2, 0), 0xFF000000u);
    EXPECT_EQ(At(m_pTarget, 0, 1), 0xFF000000u);
    // Runs over on three sides: the columns shrink to the full width and the rows to row 7 alone.
    EXPECT_TRUE(CPlayerAvatar::FillRect(m_pTarget, 0xFF00FF00, -100, 7, 1000, 1000));
    EXPECT_EQ(At(m_pTarget, 7, 7), 0xFF00FF00u);
    EXPECT_EQ(At(m_pTarget, 7, 6), 0xFF000000u);
    EXPECT_TRUE(CPlayerAvatar::FillRect(m_pTarget, 0xFF00FF00, 3, 3, 0, -5)) << "an empty rectangle paints nothing";
}

TEST_F(PlayerAvatarTextureTest, ATextureThatCannotBeLockedFailsTheOperationAndLeavesNoLock) {
    Fill(m_pTarget, 0xFF000000);
    Fill(m_pSource, 0xFFFFFFFF);
    void* bits = nullptr;
    // Holding the lock here makes the operation's own lock fail, as a texture cannot be locked
    // twice.
    ASSERT_TRUE(m_pSource->Lock(bits, 0));
    EXPECT_FALSE(CPlayerAvatar::CopyTinted(m_pTarget, m_pSource, 0xFFFFFFFF, 0, 0, 4, 4));
    ASSERT_TRUE(m_pSource->Unlock());
    // This read also proves the unlock: with the target still locked, At would return 0xDEADBEEF.
    EXPECT_EQ(At(m_pTarget, 0, 0), 0xFF000000u) << "the target was unlocked and left as it was";

    // Now the target is the one held. The operation must give back any lock it took on the source,
    // which the later lock on it checks.
    ASSERT_TRUE(m_pTarget->Lock(bits, 0));
    EXPECT_FALSE(CPlayerAvatar::BlendShaded(m_pTarget, m_pSource, 0xFFFFFFFF, 0, 0, 4, 4));
    EXPECT_FALSE(CPlayerAvatar::FillRect(m_pTarget, 0xFFFFFFFF, 0, 0, 4, 4));
    ASSERT_TRUE(m_pTarget->Unlock());
    ASSERT_TRUE(m_pSource->Lock(bits, 0)) << "the source was not left locked";
    ASSERT_TRUE(m_pSource->Unlock());

    // A null texture on either side is a plain failure, not a crash.
    EXPECT_FALSE(CPlayerAvatar::CopyTinted(m_pTarget, nullptr, 0xFFFFFFFF, 0, 0, 4, 4));
    EXPECT_FALSE(CPlayerAvatar::FillRect(nullptr, 0xFFFFFFFF, 0, 0, 4, 4));
    // A texture of another pixel size is refused rather than walked as 32-bit.
    QvTextureType* narrow = nullptr;
    ASSERT_TRUE(QvTexture.CreateWriteTargetType(narrow, "Narrow", 8, 8, FMT_R5G6B5, false));
    EXPECT_FALSE(CPlayerAvatar::CopyTinted(narrow, m_pSource, 0xFFFFFFFF, 0, 0, 4, 4));
}

} // namespace
