// A lens flare on the OpenGL backend under SDL's offscreen driver: the quads
// around a light left of the centre and a flare beyond it, each showing its
// quarter of a four-colour texture, blended once normally and once
// additively over a clear. The read-back pixels are compared with colours
// computed here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "QvSystem/QvGraph9/GLFixture.h"
#include "QvSystem/QvLensFlare/QvLensFlare.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvTexture/TextureFiles.h"

using namespace Platform::Graphics;

namespace {

constexpr uint32_t c_uClear = 0xFF202020;

// The light at (34, 64) lies 30 pixels left of the centre of the 128-pixel
// screen, 34 inside the circle: alpha 34 for the flare, 68 for A, 136 for B
// and C. B, turned along the horizontal axis, is a plain square here. The
// flare at factor 2 sits at (94, 64).
const char* const c_szFlare = "10 0x00FF00FF\n"
                              "6 0x00FFFFFF\n"
                              "3 0x0000FFFF\n"
                              "1\n"
                              "2 8 0x00FFFFFF\n"
                              "NULL Quarters\n";

struct Square {
    float x, y, half;
    uint32_t colour; // RGB
    uint32_t alpha;
    uint32_t texel; // the texture quarter it shows
    bool Covers(float px, float py) const { return std::fabs(px - x) < half && std::fabs(py - y) < half; }
    bool NearEdge(float px, float py) const {
        const float dx = std::fabs(px - x), dy = std::fabs(py - y);
        return dx < half + 1.5f && dy < half + 1.5f && (dx > half - 1.5f || dy > half - 1.5f);
    }
};

class QvLensFlareGLTest : public GLFixture {
protected:
    void TearDown() override {
        QvLensFlare.ReleaseAllTypes();
        QvSprite.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        GLFixture::TearDown();
    }
};

TEST_F(QvLensFlareGLTest, TheFlareIsDrawnNormallyThenAdditivelyOverTheClear) {
    QvConfig.VirtualScreenWidth = QvConfig.VirtualScreenHeight = (int32_t)c_uSize;
    QvConfig.CalcVirtualScreenConstants();
    // Quarters (0xRRGGBB): top left FFFF40, top right 00FF40, bottom left FF0040, bottom right 000040.
    TextureFiles::WriteTGA("Assets/Texture/Quarters.tga", 8, 8);
    std::filesystem::create_directories("Assets/LensFlare");
    std::ofstream("Assets/LensFlare/Sun.len", std::ios::binary) << c_szFlare;
    QvLensFlareType* flare = nullptr;
    ASSERT_TRUE(QvLensFlare.LoadType(flare, "Sun")) << All();

    QvGraph9.BeginScene();
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, c_uClear);
    QvGraph9.SetZEnable(false);
    flare->Update(34.0f, 64.0f, 1.0f);
    flare->Render();
    QvGraph9.SetZEnable(true);
    QvGraph9.EndScene();
    ASSERT_TRUE(ReadBack());

    // Drawn in this order: the flare, A (top-left quarter mirrored), B
    // (top-right mirrored), C (bottom left).
    const Square squares[] = {{94, 64, 8, 0xFFFFFF, 34, 0x000040},
                              {34, 64, 10, 0xFF00FF, 68, 0xFFFF40},
                              {34, 64, 6, 0xFFFFFF, 136, 0x00FF40},
                              {34, 64, 3, 0x00FFFF, 136, 0xFF0040}};
    int compared = 0, wrong = 0;
    for (uint32_t y = 0; y < c_uSize; ++y)
        for (uint32_t x = 0; x < c_uSize; ++x) {
            const float px = (float)x, py = (float)y;
            bool skip = false;
            for (const Square& s : squares) skip = skip || s.NearEdge(px, py);
            if (skip) continue;
            int expected[3];
            for (int k = 0; k < 3; ++k) expected[k] = (int)((c_uClear >> (16 - 8 * k)) & 0xFF);
            for (bool additive : {false, true})
                for (const Square& s : squares) {
                    if (!s.Covers(px, py)) continue;
                    const float a = (float)s.alpha / 255.0f;
                    for (int k = 0; k < 3; ++k) {
                        const float src = (float)((s.colour >> (16 - 8 * k)) & 0xFF) *
                                          (float)((s.texel >> (16 - 8 * k)) & 0xFF) / 255.0f;
                        const float dst = (float)expected[k];
                        const float out = src * a + dst * (additive ? 1.0f : 1.0f - a);
                        expected[k] = std::min(255, (int)std::lround(out));
                    }
                }
            ++compared;
            ExpectPixel(x, y, expected, wrong);
        }
    EXPECT_GT(compared, 15000);
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(m_Messages.empty()) << All();
}

} // namespace
