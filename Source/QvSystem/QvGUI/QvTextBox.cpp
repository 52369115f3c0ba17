#include "QvSystem/QvGUI/QvTextBox.h"

#include <algorithm>

#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvGUIWrap.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvSprite/QvSprite.h"

QvTextBoxSystem QvTextBox;
QV_REGISTER_LEAK_DUMP(QvTextBox, QvLeakOrder_GUI + 27);

// ---------------------------------------------------------------- Type

bool QvTextBoxType::CreateInst(QvTextBoxInst*& out, const char* name, int32_t capacity) {
    return QvGUICreateTextInst(QvTextBox, this, out, name, capacity);
}

bool QvTextBoxType::Load() {
    return QvTextBox.LoadTypeFile(
        *this, [this] { return ReadTextLook() && QvGUIReadSlots(m_aTextures) && QvGUIReadSlots(m_aSounds); });
}

bool QvTextBoxType::Save() const {
    return QvTextBox.SaveTypeFile(
        *this, [this] { return WriteTextLook() && QvGUIWriteSlots(m_aTextures) && QvGUIWriteSlots(m_aSounds); });
}

bool QvTextBoxType::LoadTextureTypes(const char* normal, const char* mouseOver, const char* pressed,
                                     const char* inactive) {
    return QvGUILoadSlots(m_aTextures, {normal, mouseOver, pressed, inactive});
}

bool QvTextBoxType::LoadSoundTypes(const char* mouseOver, const char* press, const char* release) {
    return QvGUILoadSlots(m_aSounds, {mouseOver, press, release});
}

void QvTextBoxType::ReleaseTextureType(Texture texture) {
    m_aTextures[texture].Release(QvGUISpritesOf(QvTextBox, this, &QvTextBoxInst::m_pSprite));
}

// ---------------------------------------------------------------- Inst

QvTextBoxInst::~QvTextBoxInst() {
    QvGUIReleaseSprite(m_pSprite);
    delete[] m_pText;
}

bool QvTextBoxInst::Init() {
    if (m_pType) m_Settings.Copy(m_pType->m_Settings);
    return QvGUICreateSprite(m_pSprite, "", "QvTextBox Inst", m_szName, 9);
}

bool QvTextBoxInst::Allocate(int32_t capacity) {
    return QvGUIAllocateText(m_pText, m_iCapacity, capacity, c_iMaxCapacity);
}

void QvTextBoxInst::SetText(const char16_t* text) { QvGUICopyText(m_pText, m_iCapacity, text); }

bool QvTextBoxInst::Load() {
    return QvTextBox.LoadInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.ReadBool(IsVisible) && a.ReadBool(IsActive) && a.ReadBool(IsEnabled) && a.ReadBool(HasFrame) &&
                  a.ReadBool(TextIsVisible) && a.ReadBool(Wraps);
        ok = ok && a.ReadFontFormatModeLabel(m_iFormat) && a.ReadFontStyleModeLabel(m_iStyle);
        int32_t capacity = 0;
        ok = ok && a.ReadVec2(m_Position) && a.ReadVec2(m_Size) && a.ReadCol(m_uColour) && a.ReadInt(capacity);
        if (ok && !Allocate(capacity)) {
            QvDebug.Message("[QvTextBox] (Inst Load) Inst \"%s\" has a capacity of %d, outside 0 to %d!", m_szName,
                            capacity, c_iMaxCapacity);
            return false;
        }
        if (!ok) return false;
        if (m_pText) {
            ok = a.ReadQuotedStringX(m_pText, m_iCapacity);
            m_pText[m_iCapacity - 1] = 0;
            return ok;
        }
        char16_t discarded[2];
        return a.ReadQuotedStringX(discarded, 2);
    });
}

bool QvTextBoxInst::Save() const {
    return QvTextBox.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = true;
        for (bool b : {IsVisible, IsActive, IsEnabled, HasFrame, TextIsVisible, Wraps})
            ok = ok && a.WriteBool(b) && a.WriteNewLine();
        ok = ok && a.WriteFontFormatModeLabel(m_iFormat) && a.WriteNewLine() && a.WriteFontStyleModeLabel(m_iStyle) &&
             a.WriteNewLine();
        ok = ok && a.WriteVec2(m_Position, 0, 1) && a.WriteSpace() && a.WriteVec2(m_Size, 0, 1) && a.WriteNewLine();
        ok = ok && a.WriteCol(m_uColour) && a.WriteNewLine() && a.WriteInt(m_iCapacity) && a.WriteNewLine();
        return ok && a.WriteQuotedStringX(m_pText ? m_pText : u"", m_iCapacity) && a.WriteNewLine();
    });
}

void QvTextBoxInst::Update() {
    using T = QvTextBoxType;
    const bool input = QvGUIBeginInput(*this);
    const bool wasOver = IsMouseOver, wasPressed = IsPressed;
    IsMouseOver = false;
    IsPressed = false;
    int texture = T::Inactive;
    if (IsEnabled) {
        IsMouseOver = QvGUIMouseInside(*this, input);
        texture = T::Normal;
        if (IsMouseOver) {
            texture = T::MouseOver;
            // Held is enough: a press that began outside counts once the mouse is in.
            if (QvGUI.m_pMouse->m_abHeld[0]) texture = T::Pressed, IsPressed = true;
        }
    }
    PickColours(IsPressed);
    if (m_pSprite) m_pSprite->SetTextureType(m_pType ? m_pType->m_aTextures[texture].m_pType : nullptr);

    if (!IsEnabled || !m_pType) return;
    const QvGUISound* sound = nullptr;
    if (wasPressed) {
        if (!IsPressed) sound = &m_pType->m_aSounds[T::ReleaseSound];
    } else if (IsPressed) {
        sound = &m_pType->m_aSounds[T::PressSound];
    } else if (IsMouseOver && !wasOver) {
        sound = &m_pType->m_aSounds[T::MouseOverSound];
    }
    if (sound) sound->Play(QvGUI.SoundVolume);
}

void QvTextBoxInst::Render() {
    if (!m_bShown) return;
    const QvTextBoxType* t = m_pType;
    RenderTextFrame(t, t ? t->m_aTextures[QvTextBoxType::Normal].m_pType : nullptr);
    const float left = m_ScreenPos.x + (t ? t->m_fMarginLeft : 0.0f),
                top = m_ScreenPos.y + (t ? t->m_fMarginTop : 0.0f);
    const float width = m_Size.x - (t ? t->m_fMarginLeft + t->m_fMarginRight : 0.0f);
    const float height = m_Size.y - (t ? t->m_fMarginTop + t->m_fMarginBottom : 0.0f);
    m_iLineCount = 0;
    QvGlyphFontInst* font = QvGUIFontFor(m_Settings, m_uScreenTextColour, m_uScreenShadowColour);
    if (!font) return;
    if (TextIsVisible) {
        QvGraph9.SetScissorRect(left, top, left + width, top + height);
        QvGraph9.EnableScissorTest();
    }
    if (m_pText) {
        if (Wraps)
            LayOutWrapped(left, top, width);
        else
            LayOutLines(left, top, width);
    }
    if (TextIsVisible) {
        QvGUIFlushFont(font);
        QvGraph9.DisableScissorTest();
    }
}

void QvTextBoxInst::LayOutLines(float left, float top, float width) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    char16_t line[c_iLineChars + 1];
    const char16_t* p = m_pText;
    for (;;) {
        int32_t n = 0;
        while (*p && *p != QvGUI.LineSeparator && n < c_iLineChars) line[n++] = *p++;
        line[n] = 0;
        if (TextIsVisible)
            font->RenderText(left, top + (float)m_iLineCount * m_Settings.m_fLineSpacing, width, line, m_iFormat,
                             m_iStyle, true);
        ++m_iLineCount;
        if (*p == QvGUI.LineSeparator)
            ++p;
        else if (!*p)
            break;
    }
}

void QvTextBoxInst::LayOutWrapped(float left, float top, float width) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    font->DetermineCharacterPlacement(m_pText);
    const int32_t count = std::clamp(font->m_iGlyphCount, 0, c_iQvGlyphFontMaxLineChars);
    // Copies: drawing a line places glyphs again.
    static QvGlyphKey s_aGlyphs[c_iQvGlyphFontMaxLineChars];
    static int32_t s_aAdvances[c_iQvGlyphFontMaxLineChars];
    std::copy(font->m_auGlyphs, font->m_auGlyphs + count, s_aGlyphs);
    std::copy(font->m_aiAdvances, font->m_aiAdvances + count, s_aAdvances);
    const bool rightToLeft = font->m_bRightToLeft;
    if (rightToLeft) {
        std::reverse(s_aGlyphs, s_aGlyphs + count);
        std::reverse(s_aAdvances, s_aAdvances + count);
    }
    const QvGlyphKey space = font->m_pType->GetGlyphIndex(u' ');
    const QvGlyphKey marker = font->m_pType->GetGlyphIndex(QvGUI.LineSeparator);
    const float scale = m_Settings.m_fCharWidth / font->m_pType->FontPixelHeight();

    QvGlyphKey lineGlyphs[c_iLineChars];
    int32_t lineAdvances[c_iLineChars];
    auto draw = [&](int32_t start, int32_t n) {
        if (TextIsVisible) {
            std::copy(s_aGlyphs + start, s_aGlyphs + start + n, lineGlyphs);
            std::copy(s_aAdvances + start, s_aAdvances + start + n, lineAdvances);
            if (rightToLeft) {
                std::reverse(lineGlyphs, lineGlyphs + n);
                std::reverse(lineAdvances, lineAdvances + n);
            }
            font->RenderChars(left, top + (float)m_iLineCount * m_Settings.m_fLineSpacing, width, lineGlyphs,
                              lineAdvances, n, m_iFormat, m_iStyle, true);
        }
        ++m_iLineCount;
    };
    auto kindOf = [&](int32_t i) {
        return s_aGlyphs[i] == marker  ? QvGUIWrapChar::Break
               : s_aGlyphs[i] == space ? QvGUIWrapChar::Space
                                       : QvGUIWrapChar::Other;
    };
    auto widthOf = [&](int32_t i) { return (float)s_aAdvances[i] * scale; };
    QvGUIWrapLines(count, width, false, kindOf, widthOf, draw);
}
