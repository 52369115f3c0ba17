// Face lookup by Windows face name and FreeType rasterising.
#include <gtest/gtest.h>

#include "Platform/Fonts/FontFace.h"

using namespace Platform::Fonts;

// fontconfig keeps a few blocks of its configuration parse unreachable for the
// life of the process; the leak report leaves them out.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

TEST(FontFaceTest, WindowsFaceNamesResolveToInstalledFaces) {
    // The first three fields are the request, the last three the face expected for it. The rows
    // need the Liberation fonts to be installed.
    struct Case {
        const char* szName;
        uint32_t uWeight;
        bool bItalic;
        const char* szFamily;
        bool bBold, bItalicFile;
    };
    const Case cases[] = {
        {"Arial", 400, false, "Liberation Sans", false, false},
        {"Arial", 700, false, "Liberation Sans", true, false},
        {"Times New Roman", 400, true, "Liberation Serif", false, true},
        {"Courier New", 400, false, "Liberation Mono", false, false},
    };
    for (const Case& c : cases) {
        FaceFile face;
        ASSERT_TRUE(FindFace(c.szName, c.uWeight, c.bItalic, &face)) << c.szName;
        EXPECT_EQ(face.strFamily, c.szFamily) << c.szName;
        EXPECT_EQ(face.bBold, c.bBold) << c.szName;
        EXPECT_EQ(face.bItalic, c.bItalicFile) << c.szName;
        EXPECT_FALSE(face.strPath.empty());
    }
}

TEST(FontFaceTest, AnyFaceNameGivesAFont) {
    for (const char* name : {"Tahoma", "No Such Face Anywhere", ""}) {
        std::unique_ptr<FontFace> face = FontFace::Open(name, 20, 400, false);
        ASSERT_NE(face, nullptr) << name;
        // Glyph 0 stands for a missing character, so a non-zero index proves that the substitute
        // face can really draw an A.
        EXPECT_NE(face->GlyphIndex(U'A'), 0u) << name;
    }
}

TEST(FontFaceTest, APositiveHeightIsTheCellHeight) {
    for (int32_t height : {14, 20, 64}) {
        std::unique_ptr<FontFace> face = FontFace::Open("Arial", height, 400, false);
        ASSERT_NE(face, nullptr);
        EXPECT_LE(face->Height(), height);
        // Scaling to whole pixels may lose one pixel of the requested cell, but must not exceed
        // it.
        EXPECT_GE(face->Height(), height - 1);
        EXPECT_GT(face->Ascent(), face->Descent());
    }
    std::unique_ptr<FontFace> em = FontFace::Open("Arial", -20, 400, false);
    EXPECT_GT(em->Height(), 20) << "a negative height is the character height, the cell is taller";
}

TEST(FontFaceTest, GlyphsHaveInkAdvancesAndWidths) {
    std::unique_ptr<FontFace> face = FontFace::Open("Arial", 32, 400, false);
    uint32_t a = face->GlyphIndex(U'A');
    GlyphImage image;
    ASSERT_TRUE(face->Render(a, &image));
    EXPECT_GT(image.iWidth, 10);
    EXPECT_GT(image.iHeight, 10);
    int lit = 0;
    // Coverage holds one byte per pixel; counting those above 128 tells solid strokes from faint
    // edge smoothing.
    for (uint8_t c : image.Coverage) lit += c > 128;
    EXPECT_GT(lit, 20);
    AbcWidths abc = face->Abc(a);
    // The space before the ink, the ink and the space after it add up to the advance; one pixel is
    // allowed for rounding.
    EXPECT_NEAR(abc.fA + abc.fB + abc.fC, (float)face->Advance(a), 1.0f);
    EXPECT_EQ(face->GlyphIndex(U'\U0010FFFD'), 0u) << "a character the face lacks";
    uint32_t space = face->GlyphIndex(U' ');
    ASSERT_TRUE(face->Render(space, &image));
    // A space renders successfully with an empty image, so callers must cope with zero width or
    // height while still moving on by the advance.
    EXPECT_EQ(image.iWidth * image.iHeight, 0);
    EXPECT_GT(image.iAdvance, 0);

    const char16_t text[] = u"AA\U0001F600";
    std::vector<uint32_t> glyphs;
    std::vector<int32_t> advances;
    // Four UTF-16 units go in: two letters and the two halves of one pair.
    face->Place(text, 4, &glyphs, &advances);
    ASSERT_EQ(glyphs.size(), 3u) << "a surrogate pair is one character";
    EXPECT_EQ(face->TextWidth(text, 2), 2 * face->Advance(a));

    // Bold strokes carry more ink.
    auto ink = [](FontFace& f) {
        // Sums the coverage instead of counting pixels, so partly covered edges weigh in. Bold
        // must exceed the regular W by more than a quarter.
        GlyphImage w;
        f.Render(f.GlyphIndex(U'W'), &w);
        long sum = 0;
        for (uint8_t c : w.Coverage) sum += c;
        return sum;
    };
    std::unique_ptr<FontFace> bold = FontFace::Open("Arial", 32, 700, false);
    EXPECT_GT(ink(*bold), ink(*face) * 5 / 4);
}

// HarfBuzz on the face: kerning, runs the face lacks on the fallback face,
// right-to-left runs in visual order, carets per character, and output that
// stops at its capacity.
TEST(FontFaceTest, ShapingKernsFallsBackReordersAndStopsAtItsCapacity) {
    std::unique_ptr<FontFace> face = FontFace::Open("Liberation Sans", 64, 400, false);
    std::unique_ptr<FontFace> fallback = FontFace::Open("DejaVu Sans", 64, 400, false);
    ASSERT_TRUE(face && fallback);
    uint32_t glyphs[16];
    int32_t advances[16], carets[16];
    // One set of buffers serves all the calls that pass out, so each block of checks must read its
    // results before the next Shape overwrites them.
    const FontFace::ShapeOut out{glyphs, advances, 16, carets};

    ASSERT_EQ(face->Shape(u"AV", 2, false, nullptr, out), 2);
    EXPECT_LT(advances[0], face->Advance(face->GlyphIndex(U'A'))) << "A and V kerned";
    EXPECT_EQ(carets[0], 0);
    // The second caret lies at the kerned advance, not at the plain width of A.
    EXPECT_EQ(carets[1], advances[0]);

    // beh, space, "ab" in a left-to-right line: the Arabic from the fallback face.
    const char16_t mixed[] = u"\u0628 ab";
    ASSERT_EQ(face->Shape(mixed, 4, false, fallback.get(), out), 4);
    // The upper 16 bits of a glyph value tell the face, 1 for the fallback, and the lower 16 hold
    // the index in that face. Comparing glyphs[2] whole therefore also proves that its upper half
    // is 0, the main face.
    EXPECT_EQ(glyphs[0] >> 16, 1u);
    EXPECT_EQ(glyphs[0] & 0xFFFF, fallback->GlyphIndex(U'\u0628'));
    EXPECT_EQ(glyphs[2], face->GlyphIndex(U'a'));
    // Without a fallback the face's missing glyph stands in.
    ASSERT_EQ(face->Shape(mixed, 4, false, nullptr, out), 4);
    EXPECT_EQ(glyphs[0], 0u);

    // Right to left: kaf teh beh drawn beh first; kaf's caret is the right end.
    const char16_t word[] = u"\u0643\u062A\u0628";
    ASSERT_EQ(fallback->Shape(word, 3, true, nullptr, out), 3);
    // The expected glyphs are the joined forms, the final form of beh and the initial form of kaf,
    // so letters shaped in isolation would fail here. Carets stay in text order and so fall from
    // right to left.
    EXPECT_EQ(glyphs[0], fallback->GlyphIndex(U'\uFE90'));
    EXPECT_EQ(glyphs[2], fallback->GlyphIndex(U'\uFEDB'));
    EXPECT_EQ(carets[0], advances[0] + advances[1] + advances[2]);
    EXPECT_GT(carets[0], carets[1]);
    EXPECT_GT(carets[1], carets[2]);

    int32_t few[3] = {};
    // Ten letters into room for three: the return value is the number written, and a null caret
    // pointer is accepted.
    EXPECT_EQ(face->Shape(u"abcdefghij", 10, false, nullptr, FontFace::ShapeOut{glyphs, few, 3, nullptr}), 3);
    EXPECT_EQ(face->Shape(u"", 0, false, nullptr, out), 0);
}

TEST(FontFaceTest, LoneSurrogatesReadAsReplacementCharacters) {
    const char16_t text[] = {0xD800, u'x', 0xDC00};
    // Passed by reference and moved on by NextCodePoint. A lone half uses up one unit, so three
    // calls reach 3 and the x between the halves is not swallowed.
    int32_t i = 0;
    EXPECT_EQ(NextCodePoint(text, 3, i), U'\uFFFD');
    EXPECT_EQ(NextCodePoint(text, 3, i), U'x');
    EXPECT_EQ(NextCodePoint(text, 3, i), U'\uFFFD');
    EXPECT_EQ(i, 3);
}

} // namespace
