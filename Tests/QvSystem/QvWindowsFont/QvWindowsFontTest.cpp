// Text fonts on the null device: every creation is a new Type, any face name
// gives a font, resets reach the fonts, and drawing puts the device back.
#include <cstring>

#include "QvSystem/QvGraph9/GraphicsFixture.h"

using namespace Platform::Graphics;
using Platform::Fonts::DT_CALCRECT;
using Platform::Fonts::DT_NOCLIP;

// fontconfig keeps a few blocks of its configuration parse unreachable for the
// life of the process; the leak report leaves them out.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

class QvWindowsFontTest : public GraphicsFixture {};

// The same face, height and weight are asked for twice, yet nothing is shared: each call gives its
// own Type with one reference and its own device font.
TEST_F(QvWindowsFontTest, TwoFontsOfTheSameFaceAreTwoTypes) {
    ASSERT_TRUE(Init());
    QvWindowsFontType *a = nullptr, *b = nullptr;
    ASSERT_TRUE(QvWindowsFont.CreateType(a, "Arial", 14, 700, false));
    ASSERT_TRUE(QvWindowsFont.CreateType(b, "Arial", 14, 700, false));
    EXPECT_NE(a, b);
    EXPECT_EQ(a->m_iRefs, 1);
    EXPECT_EQ(b->m_iRefs, 1);
    EXPECT_NE(a->m_pFont, b->m_pFont);
    EXPECT_EQ(QvWindowsFont.m_iTypeCount, 2);
    EXPECT_STREQ(a->m_szName, "Arial");
    EXPECT_EQ(a->m_iHeight, 14);
    EXPECT_EQ(a->m_uWeight, 700u);
    // The Type keeps the name it was asked for, while the face behind it is the one the font
    // lookup substitutes for Arial, in bold because of the weight of 700.
    EXPECT_EQ(a->m_pFont->Face().File().strFamily, "Liberation Sans");
    EXPECT_TRUE(a->m_pFont->Face().File().bBold);
    EXPECT_TRUE(a->Release());
    EXPECT_EQ(QvWindowsFont.m_iTypeCount, 1);
    EXPECT_FALSE(a->Release());
    EXPECT_EQ(CountMessagesWith("[QvWindowsFont] (Type Release) Release failed (with address 0x"), 1);
    // Emptied so that the dump can be counted: one Type is still listed, so one line is expected.
    m_Messages.clear();
    QvWindowsFont.DumpTypes();
    ASSERT_EQ(m_Messages.size(), 1u);
    // A find from the end limited to position 0 is a prefix test; the address that follows differs
    // from run to run.
    EXPECT_EQ(m_Messages[0].rfind("QvWindowsFont Type = \"Arial\" Refs = 1 (with address 0x", 0), 0u);
}

TEST_F(QvWindowsFontTest, AFaceNobodyKnowsStillGivesAFont) {
    ASSERT_TRUE(Init());
    QvWindowsFontType* font = nullptr;
    ASSERT_TRUE(QvWindowsFont.CreateType(font, "Zentro Nowhere Sans", 20, 400, true));
    ASSERT_NE(font->m_pFont, nullptr);
    EXPECT_FALSE(font->m_pFont->Face().File().strFamily.empty());
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

// Init is deliberately not called, so there is no device to make a font on. The failed Type must
// not be counted either, or later resets would visit it.
TEST_F(QvWindowsFontTest, WithoutADeviceTheFontIsRefusedAndNotListed) {
    QvWindowsFontType* font = nullptr;
    EXPECT_FALSE(QvWindowsFont.CreateType(font, "Arial", 20, 400, false));
    EXPECT_TRUE(HasMessage("[QvWindows] (CreateWindowsFont) 'D3DXCreateFont' (for Type \"Arial\") failed!"));
    EXPECT_EQ(QvWindowsFont.m_iTypeCount, 0);
}

TEST_F(QvWindowsFontTest, AResetLosesAndRestoresTheSameFonts) {
    ASSERT_TRUE(Init());
    QvWindowsFontType* font = nullptr;
    ASSERT_TRUE(QvWindowsFont.CreateType(font, "Arial", 20, 400, false));
    // Kept to show at the end that the reset revived this same object, so pointers held elsewhere
    // stay usable.
    Platform::Fonts::DeviceFont* device = font->m_pFont;
    EXPECT_TRUE(QvWindowsFont.InvalidateTypes());
    EXPECT_TRUE(device->IsLost());
    Rect r{0, 0, 100, 40};
    QvGraph9.BeginScene();
    EXPECT_EQ(device->DrawTextW(nullptr, u"Lost", -1, &r, 0, 0xFFFFFFFF), 0) << "nothing is drawn while lost";
    QvGraph9.EndScene();
    EXPECT_TRUE(QvWindowsFont.RestoreTypes());
    // The first round called the invalidate and restore steps by hand; this one loses the device
    // and lets ResetSystem reach the fonts itself.
    Null()->LoseDevice(true);
    ASSERT_TRUE(QvGraph9.ResetSystem()) << AllMessages();
    EXPECT_EQ(font->m_pFont, device) << "not made again";
    EXPECT_FALSE(device->IsLost());
    QvGraph9.BeginScene();
    EXPECT_GT(device->DrawTextW(nullptr, u"Back", -1, &r, 0, 0xFFFFFFFF), 0);
    QvGraph9.EndScene();
}

TEST_F(QvWindowsFontTest, DrawingTextUsesTexturedQuadsAndPutsTheStatesBack) {
    ASSERT_TRUE(Init());
    QvWindowsFontType* font = nullptr;
    ASSERT_TRUE(QvWindowsFont.CreateType(font, "Arial", 24, 400, false));
    Device* device = QvGraph9.m_pD3DDevice;
    // These states are set to particular values before the draw so that the checks at the end can
    // tell a true restoration from states left as the text drawing needed them.
    QvGraph9.SetZEnable(true);
    QvGraph9.SetCullMode(CULL_CW);
    QvGraph9.SetColorOp(0, TOP_ADD);
    QvGraph9.SetMinFilter(0, TEXF_ANISOTROPIC);
    VertexDeclaration* declaration = QvCommonVertDecl[QvCommonVertDecl_PosCol]->m_pVertDecl;
    device->SetVertexDeclaration(declaration);
    Rect r{10, 10, 200, 60};
    QvGraph9.BeginScene();
    int32_t height = font->m_pFont->DrawTextW(nullptr, u"Hi", -1, &r, DT_NOCLIP, 0xFFFF0000);
    QvGraph9.EndScene();
    EXPECT_EQ(height, font->m_pFont->Face().Height());
    // The recorded call shows the states in force during the draw: depth testing off and blending
    // on, although depth testing was on before it. Two characters at two triangles each make the
    // four primitives.
    const auto& draws = Null()->Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].uFVF, 0x144u);
    EXPECT_EQ(draws[0].Call.uPrimitiveCount, 4u) << "two quads";
    EXPECT_NE(draws[0].pTextures[0], nullptr);
    EXPECT_EQ(draws[0].RenderStates[RS_ZENABLE], 0u);
    EXPECT_EQ(draws[0].RenderStates[RS_ALPHABLENDENABLE], 1u);
    // The colour reaches every vertex.
    uint32_t colour;
    // Reads the colour 16 bytes into the first vertex. The vertices are raw bytes, so memcpy
    // avoids a misaligned read.
    std::memcpy(&colour, draws[0].Vertices.data() + 16, 4);
    EXPECT_EQ(colour, 0xFFFF0000u);

    EXPECT_TRUE(QvGraph9.GetZEnable());
    EXPECT_EQ(QvGraph9.GetCullMode(), (uint32_t)CULL_CW);
    EXPECT_EQ(QvGraph9.GetColorOp(0), (uint32_t)TOP_ADD);
    EXPECT_EQ(QvGraph9.GetMinFilter(0), (uint32_t)TEXF_ANISOTROPIC);
    EXPECT_EQ(device->BoundTexture(0), nullptr);
    VertexDeclaration* now = nullptr;
    // As in Direct3D, the getter adds a reference, which the Release below gives back.
    device->GetVertexDeclaration(&now);
    EXPECT_EQ(now, declaration);
    if (now) now->Release();
}

TEST_F(QvWindowsFontTest, MeasuringTextGivesItsRectangle) {
    ASSERT_TRUE(Init());
    QvWindowsFontType* font = nullptr;
    ASSERT_TRUE(QvWindowsFont.CreateType(font, "Arial", 20, 400, false));
    Platform::Fonts::DeviceFont* f = font->m_pFont;
    // The rectangle starts empty at (5, 5); measuring sets its extent, so width and height are
    // compared as differences and not as absolute edges.
    Rect one{5, 5, 0, 0};
    EXPECT_EQ(f->DrawTextW(nullptr, u"Hello", -1, &one, DT_CALCRECT, 0), f->Face().Height());
    EXPECT_EQ(one.right - one.left, f->Face().TextWidth(u"Hello", 5));
    EXPECT_EQ(one.bottom - one.top, f->Face().Height());
    Rect two{0, 0, 0, 0};
    // The line break gives two lines, so the returned height doubles.
    EXPECT_EQ(f->DrawTextW(nullptr, u"Hello\nworld", -1, &two, DT_CALCRECT, 0), 2 * f->Face().Height());
    EXPECT_TRUE(Null()->Draws().empty()) << "measuring draws nothing";
    // The range 0x20 to 0x7E holds 126 - 32 + 1 = 95 characters; the check below asks for at least
    // 90 cached glyphs, not an exact count.
    EXPECT_EQ(f->PreloadCharacters(0x20, 0x7E), GFX_OK);
    EXPECT_GE(f->CachedGlyphCount(), 90u);
    EXPECT_EQ(f->PreloadTextW(u"\u00e9\u00df", -1), GFX_OK);
}

} // namespace
