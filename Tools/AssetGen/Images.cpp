/*
 * Turns parsed recipes and sample data into finished bytes in memory. DrawTexture and
 * DrawBitmapFont return 32-bit pixels, alpha in the top byte, row by row from the top, while the
 * encoders return whole file images built field by field through Put16 and Put32. The functions
 * share no state and can run in any order. They divide and index by recipe values without range
 * checks, so sizes must be above zero and a digit must lie in 0 to 9 before a recipe gets here.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "AssetGen.h"
#include "Platform/Fonts/FontFace.h"
#include "QvSystem/QvFont/QvFontRaster.h"
#include "QvSystem/QvFont/QvGlyphFont.h"

namespace AssetGen {

namespace {

// Low byte first, as BMP, WAVE and the settings text need, whatever the byte order of the host;
// bits above 16 are dropped.
void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// Blends the four 8-bit channels apart, so no carry crosses between them. Step 0 gives a and step
// n - 1 gives exactly b: from 0 to 255 with n = 5, step 2 is 255 * 2 / 4 = 127. The channels are
// signed because cb - ca may be negative, and n = 1 would divide by zero, so it yields a.
uint32_t Lerp(uint32_t a, uint32_t b, int32_t i, int32_t n) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int32_t ca = static_cast<int32_t>((a >> shift) & 0xFF), cb = static_cast<int32_t>((b >> shift) & 0xFF);
        const int32_t c = n > 1 ? ca + (cb - ca) * i / (n - 1) : ca;
        out |= static_cast<uint32_t>(c) << shift;
    }
    return out;
}

// Whether a stripe `width` wide every `period` from `first` (count of them,
// 0 for no end) covers v.
bool InStripe(int32_t v, int32_t first, int32_t width, int32_t period, int32_t count) {
    // Values before the first stripe must go here, since division and remainder of a negative
    // number round towards zero. With first 4, width 2, period 8 and count 3 the stripes are 4-5,
    // 12-13 and 20-21; 28 gives k = 3 and is off.
    if (v < first) return false;
    const int32_t k = (v - first) / period;
    return (count == 0 || k < count) && (v - first) % period < width;
}

// The shapes add up: one that covers the pixel is enough, and a recipe without shapes covers
// nothing. bInvert is left to DrawTexture.
bool MaskCovers(const STextureRecipe& r, int32_t x, int32_t y) {
    for (const SMaskShape& s : r.Shapes) {
        const int32_t* a = s.aiArgs;
        // From the centre, in half pixels, for the bands.
        const int32_t dx = 2 * x + 1 - r.iWidth, dy = 2 * y + 1 - r.iHeight;
        bool on = false;
        if (s.strKind == "rect")
            on = x >= a[0] && x < a[0] + a[2] && y >= a[1] && y < a[1] + a[3];
        else if (s.strKind == "cols")
            on = InStripe(x, a[0], a[1], a[2], a[3]);
        else if (s.strKind == "rows")
            on = InStripe(y, a[0], a[1], a[2], a[3]);
        else if (s.strKind == "checks")
            on = (x / a[0] + y / a[0]) % 2 != 0;
        else if (s.strKind == "diag")
            on = std::abs(dx - dy) < a[0];
        else if (s.strKind == "antidiag")
            on = std::abs(dx + dy) < a[0];
        if (on) return true;
    }
    return false;
}

// Figures of five by seven cells, top row first, the leftmost cell in bit 4.
constexpr uint8_t c_aDigitRows[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
};

// The figure as large as the picture holds with a cell of margin round it, centred.
bool DigitCovers(const STextureRecipe& r, int32_t x, int32_t y) {
    // A 64 by 64 picture gives min(9, 7) = 7 pixels a cell, so left is 14 and top is 7. The floor
    // of 1 keeps the divisions below valid for tiny pictures, where the figure is cut off.
    const int32_t cell = std::max(1, std::min(r.iWidth / 7, r.iHeight / 9));
    const int32_t left = (r.iWidth - 5 * cell) / 2, top = (r.iHeight - 7 * cell) / 2;
    // Without this test a pixel just left of or above the figure would round to column or row 0
    // and widen the figure.
    if (x < left || y < top) return false;
    const int32_t column = (x - left) / cell, row = (y - top) / cell;
    return column < 5 && row < 7 && (c_aDigitRows[r.iDigit][row] >> (4 - column)) & 1;
}

} // namespace

// Colours each pixel on its own from its coordinates. "solid", like any pattern without a branch,
// keeps uColour.
std::vector<uint32_t> DrawTexture(const STextureRecipe& r) {
    std::vector<uint32_t> px(static_cast<size_t>(r.iWidth) * r.iHeight);
    // A period left out of the recipe counts as 1, which also keeps the divisions below from
    // dividing by zero.
    const int32_t period = r.iPeriod > 0 ? r.iPeriod : 1;
    for (int32_t y = 0; y < r.iHeight; ++y)
        for (int32_t x = 0; x < r.iWidth; ++x) {
            uint32_t c = r.uColour;
            if (r.strPattern == "checker")
                c = (x / period + y / period) % 2 ? r.uColour2 : r.uColour;
            else if (r.strPattern == "stripes")
                c = (y / period) % 2 ? r.uColour2 : r.uColour;
            else if (r.strPattern == "diagonal")
                c = ((x + y) / period) % 2 ? r.uColour2 : r.uColour;
            else if (r.strPattern == "gradient")
                c = Lerp(r.uColour, r.uColour2, y, r.iHeight);
            else if (r.strPattern == "mask")
                c = MaskCovers(r, x, y) != r.bInvert ? 0xFFFFFFFFu : 0xFF000000u;
            else if (r.strPattern == "frame") {
                const int32_t* e = r.aiEdges;
                // The sides are tested before top and bottom, so the corners take the left and
                // right bands.
                c = x < e[0]                ? r.auBands[0]
                    : x >= r.iWidth - e[2]  ? r.auBands[2]
                    : y < e[1]              ? r.auBands[1]
                    : y >= r.iHeight - e[3] ? r.auBands[3]
                                            : r.uColour;
            } else if (r.strPattern == "digit")
                c = DigitCovers(r, x, y) ? r.uColour : r.uColour & 0x00FFFFFFu;
            else if (r.strPattern == "disc") {
                // The largest disc the picture holds, on the second colour.
                const int32_t dx = 2 * x + 1 - r.iWidth, dy = 2 * y + 1 - r.iHeight;
                // Distances are doubled to stay in whole numbers at pixel centres. In a 4 by 4
                // picture d * d is 16: the corner gives 9 + 9 = 18 and is outside, its neighbour 1
                // + 9 = 10 is inside.
                const int32_t d = r.iWidth < r.iHeight ? r.iWidth : r.iHeight;
                c = dx * dx + dy * dy < d * d ? r.uColour : r.uColour2;
            }
            px[static_cast<size_t>(y) * r.iWidth + x] = c;
        }
    return px;
}

// A 24-bit BMP, white on black; any shape but "hand" draws the arrow, a triangle of 20 rows.
std::string EncodeCursorBmp(const std::string& shape) {
    constexpr int32_t size = 32;
    // 96 bytes a row is already a multiple of four, so the rows need no padding; another size
    // might.
    constexpr uint32_t rowBytes = size * 3, imageBytes = rowBytes * size;
    std::string s = "BM";
    // The pixels follow 14 bytes of file header and 40 of info header, hence 54 here and as the
    // offset below.
    Put32(s, 54 + imageBytes);
    Put32(s, 0);
    Put32(s, 54);
    Put32(s, 40);
    Put32(s, size);
    Put32(s, size);
    Put16(s, 1);
    Put16(s, 24);
    Put32(s, 0);
    Put32(s, imageBytes);
    Put32(s, 2835);
    Put32(s, 2835);
    Put32(s, 0);
    Put32(s, 0);
    for (int32_t row = size - 1; row >= 0; --row) // bottom row first
        for (int32_t x = 0; x < size; ++x) {
            const bool on = shape == "hand" ? (x >= 6 && x < 10 && row < 12) || (x >= 2 && x < 18 && row >= 12 && row < 24)
                                            : x <= row / 2 && row < 20;
            s += std::string(3, on ? static_cast<char>(0xFF) : '\0');
        }
    return s;
}

std::string EncodeWave(uint32_t rate, const std::vector<int16_t>& samples) {
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::string s = "RIFF";
    // The RIFF size leaves out its own 8 bytes: "WAVE", the format chunk with its header, and the
    // data chunk with its header.
    Put32(s, 4 + 8 + 16 + 8 + bytes);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1); // PCM
    Put16(s, 1); // mono
    Put32(s, rate);
    Put32(s, rate * 2);
    Put16(s, 2);
    Put16(s, 16);
    s += "data";
    Put32(s, bytes);
    for (int16_t v : samples) Put16(s, static_cast<uint16_t>(v));
    return s;
}

// Writes UTF-16, low byte first, behind a byte order mark. Carriage returns are dropped and one is
// put before each line feed, so LF and CRLF sources give the same result. Each byte becomes one
// unit, which is right for ASCII only; ParseSources refuses anything else.
std::string EncodeSettings(const std::string& ascii) {
    std::string s = "\xFF\xFE";
    for (char c : ascii) {
        if (c == '\r') continue;
        if (c == '\n') Put16(s, '\r');
        Put16(s, static_cast<unsigned char>(c));
    }
    return s;
}

std::string ToneWave() {
    constexpr uint32_t rate = 22050;
    constexpr double tone = 440.0, amplitude = 2000.0; // about -24 dB
    // A tenth of a second is 2205 samples and holds 44 whole cycles of the tone, so the wave stops
    // close to zero.
    std::vector<int16_t> samples(rate / 10);
    for (uint32_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * 3.14159265358979323846 * tone * i / rate)));
    return EncodeWave(rate, samples);
}

// Draws characters 32 to 255, as far as the grid reaches, each in the cell of its own code. With
// 16 cells across of 32 pixels, code 65 lands in column 1, row 4, at pixel 32,128. Widths are
// fractions of a cell; unused cells keep 0.
std::vector<uint32_t> DrawBitmapFont(const SBitmapFontRecipe& r, std::vector<float>& widths) {
    const int32_t width = r.iAcross * r.iCell, height = r.iDown * r.iCell, cells = r.iAcross * r.iDown;
    std::vector<uint32_t> px((size_t)width * height, 0x00FFFFFFu);
    widths.assign((size_t)cells, 0.0f);
    std::unique_ptr<Platform::Fonts::FontFace> face =
        Platform::Fonts::FontFace::Open(c_szQvDefaultGUIFontFace, r.iCell, 700, false);
    // Without the face the sheet stays transparent white and the widths zero; the caller gets no
    // other sign.
    if (!face) return px;
    QvFontSuperImage image;
    for (int32_t c = 32; c < 256 && c < cells; ++c) {
        QvFontRasterise(face.get(), face->GlyphIndex((char32_t)c), r.iCell, 0, 0, image);
        QvFontWriteCell(image, r.iCell, true, reinterpret_cast<uint8_t*>(px.data()), width * 4,
                        (c % r.iAcross) * r.iCell, (c / r.iAcross) * r.iCell);
        widths[(size_t)c] = Quantise((float)image.iAdvance / (float)r.iCell);
    }
    return px;
}

} // namespace AssetGen
