// A lens flare on the OpenGL backend under SDL's offscreen driver: the quads
// around a light left of the centre and a flare beyond it, each showing its
// quarter of a texture (mirrored where the quad reaches past it), blended
// once normally and once additively over a clear. The read-back pixels are
// compared with colours computed here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "QvSystem/QvGraph9/GLFixture.h"
#include "QvSystem/QvLensFlare/QvLensFlare.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

using namespace Platform::Graphics;

namespace {

constexpr uint32_t c_uClear = 0xFF202020;
constexpr int c_iTexels = 8;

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

// 0xRRGGBB of texel (column, row) of the 8 x 8 texture: four quarters, the
// top-left one in two halves so that mirroring shows.
uint32_t TexelColour(int column, int row) {
    const bool left = column < c_iTexels / 2, top = row < c_iTexels / 2;
    if (top && left) return column < c_iTexels / 4 ? 0xFFFF40 : 0x8000C0;
    if (top) return 0x00FF40;
    return left ? 0xFF0040 : 0x000040;
}

void WriteQuarters(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* file = std::fopen(path.c_str(), "wb");
    QvTGAFileSystem tga;
    tga.m_uImageType = 2;
    tga.m_uWidth = tga.m_uHeight = c_iTexels;
    tga.m_uPixelDepth = 24;
    tga.m_uImageDescriptor = 0x20; // top row first
    tga.WriteHeader(file);
    for (int y = 0; y < c_iTexels; ++y)
        for (int x = 0; x < c_iTexels; ++x) {
            const uint32_t c = TexelColour(x, y);
            const uint8_t bgr[3] = {(uint8_t)c, (uint8_t)(c >> 8), (uint8_t)(c >> 16)};
            std::fwrite(bgr, 1, 3, file);
        }
    tga.WriteFooter(file);
    std::fclose(file);
}

// The texel a coordinate falls in under mirror addressing; false near a texel
// edge, where the sampled texel is not certain.
bool MirroredTexel(float t, int& texel) {
    float m = std::fmod(t, 2.0f);
    if (m < 0) m += 2.0f;
    if (m > 1.0f) m = 2.0f - m;
    const float s = m * (float)c_iTexels;
    const float frac = s - std::floor(s);
    if (frac < 0.1f || frac > 0.9f) return false;
    texel = std::min(c_iTexels - 1, (int)s);
    return true;
}

struct Square {
    float x, y, half;
    uint32_t colour; // RGB
    uint32_t alpha;
    float u0, v0, u1, v1; // corner 0 and corner 2
    bool Covers(float px, float py) const { return std::fabs(px - x) < half && std::fabs(py - y) < half; }
    bool NearEdge(float px, float py) const {
        const float dx = std::fabs(px - x), dy = std::fabs(py - y);
        return dx < half + 1.5f && dy < half + 1.5f && (dx > half - 1.5f || dy > half - 1.5f);
    }
    // The texel at a covered pixel; false where it is not certain.
    bool Texel(float px, float py, uint32_t& texel) const {
        const float u = u0 + (px - (x - half)) / (2 * half) * (u1 - u0);
        const float v = v0 + (py - (y - half)) / (2 * half) * (v1 - v0);
        int column = 0, row = 0;
        if (!MirroredTexel(u, column) || !MirroredTexel(v, row)) return false;
        texel = TexelColour(column, row);
        return true;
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
    WriteQuarters("Assets/Texture/Quarters.tga");
    std::filesystem::create_directories("Assets/LensFlare");
    std::ofstream("Assets/LensFlare/Sun.len", std::ios::binary) << c_szFlare;
    QvLensFlareType* flare = nullptr;
    ASSERT_TRUE(QvLensFlare.LoadType(flare, "Sun")) << All();

    QvGraph9.BeginScene();
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, c_uClear);
    QvGraph9.SetZEnable(false);
    QvGraph9.SetMinFilter(0, TEXF_POINT);
    QvGraph9.SetMagFilter(0, TEXF_POINT);
    QvGraph9.SetMipFilter(0, TEXF_NONE);
    flare->Update(34.0f, 64.0f, 1.0f);
    flare->Render();
    QvGraph9.SetZEnable(true);
    QvGraph9.EndScene();
    ASSERT_TRUE(ReadBack());

    // Drawn in this order: the flare (bottom-right quarter), A (the top-left
    // quarter mirrored four ways), B (the top-right one likewise), C (bottom left).
    const Square squares[] = {{94, 64, 8, 0xFFFFFF, 34, 0.5f, 0.5f, 1.0f, 1.0f},
                              {34, 64, 10, 0xFF00FF, 68, -0.5f, -0.5f, 0.5f, 0.5f},
                              {34, 64, 6, 0xFFFFFF, 136, 0.5f, -0.5f, 1.5f, 0.5f},
                              {34, 64, 3, 0x00FFFF, 136, 0.0f, 0.5f, 0.5f, 1.0f}};
    int compared = 0, wrong = 0;
    for (uint32_t y = 0; y < c_uSize; ++y)
        for (uint32_t x = 0; x < c_uSize; ++x) {
            const float px = (float)x, py = (float)y;
            bool skip = false;
            uint32_t texels[4] = {};
            for (int i = 0; i < 4; ++i) {
                const Square& s = squares[i];
                skip = skip || s.NearEdge(px, py) || (s.Covers(px, py) && !s.Texel(px, py, texels[i]));
            }
            if (skip) continue;
            int expected[3];
            for (int k = 0; k < 3; ++k) expected[k] = (int)((c_uClear >> (16 - 8 * k)) & 0xFF);
            for (bool additive : {false, true})
                for (int i = 0; i < 4; ++i) {
                    const Square& s = squares[i];
                    if (!s.Covers(px, py)) continue;
                    const float a = (float)s.alpha / 255.0f;
                    for (int k = 0; k < 3; ++k) {
                        const float src = (float)((s.colour >> (16 - 8 * k)) & 0xFF) *
                                          (float)((texels[i] >> (16 - 8 * k)) & 0xFF) / 255.0f;
                        const float out = src * a + (float)expected[k] * (additive ? 1.0f : 1.0f - a);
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
