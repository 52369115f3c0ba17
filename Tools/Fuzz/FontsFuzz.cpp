// Bitmap font Type files, and UTF-16 lines placed through the glyph font on
// the shipped faces (the input's first byte picks which: bit 0 clear a
// ".fnt" file, set a line; bit 1 the line's paragraph direction). A loaded
// font draws every byte in each format and style; a line is placed, drawn
// bordered and fitted, and its carets asked for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzGraphics.h"
#include "FuzzSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvFont/QvFont.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvSprite/QvSprite.h"

namespace {

void BitmapFont(const uint8_t* data, size_t size) {
    Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.FontTypeDir, "Fuzz", QvConfig.FontTypeExt), data, size);
    QvFontType* type = nullptr;
    if (QvFont.LoadType(type, "Fuzz")) {
        QvFontInst* inst = nullptr;
        if (type->CreateInst(inst, "Fuzz", 1024)) {
            char all[256];
            for (int i = 1; i < 256; ++i) all[i - 1] = (char)i;
            all[255] = 0;
            for (int32_t format = 1; format <= 5; ++format)
                for (int32_t style = 1; style <= 3; ++style) {
                    inst->m_pSprite->m_iCount = 0;
                    inst->RenderText(10, 10, 300, all, format, style, format & 1);
                }
            inst->m_pSprite->UpdateVertBuf();
        }
    }
    // The font's sprite, texture and effect go with it; the glyph font stays.
    QvFont.ReleaseAllInsts();
    QvFont.ReleaseAllTypes();
}

QvGlyphFontInst* GlyphFont() {
    static QvGlyphFontInst* s_pInst = [] {
        QvGlyphFontType* type = nullptr;
        QvGlyphFontInst* inst = nullptr;
        if (!QvGlyphFont.CreateType(type, c_szQvDefaultGUIFontFace, 700, false, 16, 32, 32) ||
            !type->CreateInst(inst, "Fuzz", 6144))
            std::abort();
        return inst;
    }();
    return s_pInst;
}

void Line(bool rightToLeft, const uint8_t* data, size_t size) {
    std::u16string text;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const char16_t c = (char16_t)(data[i] | data[i + 1] << 8);
        if (c) text += c;
    }
    QvGlyphFontInst* inst = GlyphFont();
    inst->m_bRightToLeft = rightToLeft;
    inst->m_pSprite->m_iCount = 0;
    inst->RenderTextFitted_Centred_Bordered(0, 0, 512, text.c_str());
    inst->RenderText_RightJustified_Shadowed(1024, 40, text.c_str());
    inst->RenderChars_PointCentred_Plain(512, 80, inst->GetGlyphIndexArray(0), inst->GetCharacterWidthArray(0),
                                         inst->m_iGlyphCount);
    for (int32_t index : {0, (int32_t)text.size() / 2, (int32_t)text.size()}) inst->GetCursorPosition(text.c_str(), index);
    inst->m_pSprite->UpdateVertBuf();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::StartNullGraphics();
    Fuzz::QuietEngine();
    if (data[0] & 1) Line((data[0] & 2) != 0, data + 1, size - 1);
    else BitmapFont(data + 1, size - 1);
    return 0;
}
