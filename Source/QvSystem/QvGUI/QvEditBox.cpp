#include "QvSystem/QvGUI/QvEditBox.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvCursor.h"
#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvRichEditBox.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvSprite/QvSprite.h"

QvEditBoxSystem QvEditBox;
QV_REGISTER_LEAK_DUMP(QvEditBox, QvLeakOrder_GUI + 26);

namespace {

constexpr uint32_t c_uKeyBackspace = 8, c_uKeyEnd = 35, c_uKeyHome = 36, c_uKeyLeft = 37, c_uKeyRight = 39,
                   c_uKeyDelete = 46;

} // namespace

bool QvEditBoxSystem::CreateCaret() {
    ReleaseCaret();
    QvCursorType* caret = nullptr;
    if (!QvCursor.CreateType(caret, "Cursor")) return false;
    caret->SetSize(2, 20, 40);
    QvGUI.m_pCaret = caret;
    return caret->LoadTextureType("UI/TextCursor");
}

void QvEditBoxSystem::ReleaseCaret() {
    if (QvGUI.m_pCaret) QvGUI.m_pCaret->Release();
    QvGUI.m_pCaret = nullptr;
}

void QvEditBoxSystem::ClearFocus() {
    for (QvEditBoxInst* i = m_pInstHead; i; i = i->m_pNext) i->HasFocus = false;
}

// ---------------------------------------------------------------- Type

bool QvEditBoxType::CreateInst(QvEditBoxInst*& out, const char* name, int32_t capacity) {
    if (!QvEditBox.CreateInst(this, out, name)) return false;
    if (out->Allocate(capacity)) return true;
    QvDebug.Message("[QvEditBox] (Type CreateInst) Inst \"%s\" (of Type \"%s\") creation failed!", name, m_szName);
    out->Release();
    out = nullptr;
    return false;
}

bool QvEditBoxType::Read() {
    return ReadTextLook() && QvGUIReadSlots(m_aTextures) && QvGUIReadSlots(m_aSounds) && ReadLabel();
}

bool QvEditBoxType::Write() const {
    return WriteTextLook() && QvGUIWriteSlots(m_aTextures) && QvGUIWriteSlots(m_aSounds) && WriteLabel();
}

bool QvEditBoxType::Load() {
    return QvEditBox.LoadTypeFile(*this, [this] { return Read(); });
}

bool QvEditBoxType::Save() const {
    return QvEditBox.SaveTypeFile(*this, [this] { return Write(); });
}

bool QvEditBoxType::LoadTextureTypes(const char* normal, const char* mouseOver, const char* selected,
                                     const char* inactive) {
    return QvGUILoadSlots(m_aTextures, {normal, mouseOver, selected, inactive});
}

bool QvEditBoxType::LoadSoundTypes(const char* mouseOver, const char* press, const char* typed, const char* moved,
                                   const char* atLimit) {
    return QvGUILoadSlots(m_aSounds, {mouseOver, press, typed, moved, atLimit});
}

void QvEditBoxType::ReleaseTextureType(Texture texture) {
    m_aTextures[texture].Release(QvGUISpritesOf(QvEditBox, this, &QvEditBoxInst::m_pSprite));
}

// ---------------------------------------------------------------- Inst

QvEditBoxInst::~QvEditBoxInst() {
    if (m_pLabel) m_pLabel->Release();
    QvGUIReleaseSprite(m_pSprite);
    delete[] m_pText;
}

bool QvEditBoxInst::Init() {
    if (m_pType) m_Settings.Copy(m_pType->m_Settings);
    if (!QvGUICreateSprite(m_pSprite, "", "QvEditBox Inst", m_szName, 9)) return false;
    char part[c_iQvNameSize + 64];
    std::snprintf(part, sizeof part, "Label QvStaticText Inst (for QvEditBox Inst \"%s\")", m_szName);
    return QvStaticText.CreateInst(m_pType ? m_pType->m_pLabelType : nullptr, m_pLabel, part);
}

bool QvEditBoxInst::Allocate(int32_t capacity) {
    m_iLength = m_iCursor = 0;
    return QvGUIAllocateText(m_pText, m_iCapacity, capacity, c_iMaxCapacity);
}

bool QvEditBoxInst::Read() {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = a.ReadBool(IsVisible) && a.ReadBool(IsActive) && a.ReadBool(IsEnabled) && a.ReadBool(HasFocus) &&
              a.ReadBool(IsPassword) && a.ReadBool(HasFrame);
    ok = ok && a.ReadFontFormatModeLabel(m_iFormat) && a.ReadFontStyleModeLabel(m_iStyle);
    int32_t capacity = 0, mask = 0;
    ok = ok && a.ReadVec2(m_Position) && a.ReadVec2(m_Size) && a.ReadCol(m_uColour) && a.ReadInt(capacity);
    if (ok && !Allocate(capacity)) {
        QvDebug.Message("[QvEditBox] (Inst Load) Inst \"%s\" has a capacity of %d, outside 0 to %d!", m_szName,
                        capacity, c_iMaxCapacity);
        return false;
    }
    ok = ok && a.ReadInt(mask);
    m_cMask = (char16_t)mask;
    for (auto& range : m_aRanges) {
        int32_t low = 0, high = 0;
        ok = ok && a.ReadInt(low) && a.ReadInt(high);
        range[0] = (char16_t)low, range[1] = (char16_t)high;
    }
    return ok && m_pLabel->Read();
}

bool QvEditBoxInst::Write() const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = true;
    for (bool b : {IsVisible, IsActive, IsEnabled, HasFocus, IsPassword, HasFrame})
        ok = ok && a.WriteBool(b) && a.WriteNewLine();
    ok = ok && a.WriteFontFormatModeLabel(m_iFormat) && a.WriteNewLine() && a.WriteFontStyleModeLabel(m_iStyle) &&
         a.WriteNewLine();
    ok = ok && a.WriteVec2(m_Position, 0, 1) && a.WriteSpace() && a.WriteVec2(m_Size, 0, 1) && a.WriteNewLine();
    ok = ok && a.WriteCol(m_uColour) && a.WriteNewLine() && a.WriteInt(m_iCapacity) && a.WriteNewLine() &&
         a.WriteInt(m_cMask) && a.WriteNewLine();
    for (const auto& range : m_aRanges)
        ok = ok && a.WriteInt(range[0]) && a.WriteSpace() && a.WriteInt(range[1]) && a.WriteNewLine();
    return ok && m_pLabel->Write();
}

bool QvEditBoxInst::Load() {
    return QvEditBox.LoadInstFile(*this, [this] { return Read(); });
}

bool QvEditBoxInst::Save() const {
    return QvEditBox.SaveInstFile(*this, [this] { return Write(); });
}

void QvEditBoxInst::SetText(const char16_t* text) {
    if (!m_pText) return;
    m_iLength = m_iCursor = QvGUICopyText(m_pText, m_iCapacity, text);
}

bool QvEditBoxInst::Accepts(char16_t c) const {
    for (const auto& range : m_aRanges)
        if (range[0] <= c && c <= range[1]) return true;
    return false;
}

const char16_t* QvEditBoxInst::ShownText(int32_t& length) {
    if (!IsPassword) {
        length = m_iLength;
        return m_pText;
    }
    length = std::min(m_iLength, c_iMaskedChars);
    std::fill(m_aMasked, m_aMasked + length, m_cMask);
    m_aMasked[length] = 0;
    return m_aMasked;
}

float QvEditBoxInst::CaretX(const char16_t* shown, int32_t index) const {
    return QvGUI.m_pFontInst ? QvGUI.m_pFontInst->GetCursorPosition(shown, index) : 0.0f;
}

// One key or one character a frame; the key is consumed, an accepted
// character too.
void QvEditBoxInst::Edit(bool& typed, bool& moved, bool& atLimit) {
    // The owner may have set these; the edits below move within them.
    m_iLength = std::clamp(m_iLength, 0, m_iCapacity - 1);
    m_iCursor = std::clamp(m_iCursor, 0, m_iLength);
    const uint32_t key = QvGUI.LastKey;
    auto consume = [] { QvGUI.LastKey = 0; };
    switch (key) {
    case c_uKeyBackspace:
        consume();
        if (m_iCursor == 0) {
            atLimit = true;
            break;
        }
        std::memmove(m_pText + m_iCursor - 1, m_pText + m_iCursor, sizeof(char16_t) * (size_t)(m_iLength - m_iCursor + 1));
        --m_iCursor, --m_iLength;
        typed = true;
        break;
    case c_uKeyDelete:
        consume();
        if (m_iCursor >= m_iLength) {
            atLimit = true;
            break;
        }
        std::memmove(m_pText + m_iCursor, m_pText + m_iCursor + 1, sizeof(char16_t) * (size_t)(m_iLength - m_iCursor));
        --m_iLength;
        typed = true;
        break;
    case c_uKeyHome:
        consume();
        m_iCursor = 0;
        moved = true;
        break;
    case c_uKeyEnd:
        consume();
        m_iCursor = m_iLength;
        moved = true;
        break;
    case c_uKeyLeft:
        consume();
        if (m_iCursor > 0) --m_iCursor, moved = true;
        else atLimit = true;
        break;
    case c_uKeyRight:
        consume();
        if (m_iCursor < m_iLength) ++m_iCursor, moved = true;
        else atLimit = true;
        break;
    default: {
        if (!QvGUI.LastChar || QvGUI.LastChar > 0xFFFF) break;
        const char16_t c = (char16_t)QvGUI.LastChar;
        if (!Accepts(c)) break; // refused silently, left pending
        if (m_iLength >= m_iCapacity - 1) {
            atLimit = true;
            break;
        }
        std::memmove(m_pText + m_iCursor + 1, m_pText + m_iCursor, sizeof(char16_t) * (size_t)(m_iLength - m_iCursor + 1));
        m_pText[m_iCursor] = c;
        ++m_iCursor, ++m_iLength;
        QvGUI.LastChar = 0;
        typed = true;
        break;
    }
    }
}

void QvEditBoxInst::Update() {
    using T = QvEditBoxType;
    const bool input = QvGUIBeginInput(*this);
    const bool wasOver = IsMouseOver, hadFocus = HasFocus;
    IsMouseOver = false;
    QvMouseType* mouse = QvGUI.m_pMouse;

    int texture = T::Inactive;
    if (IsEnabled) {
        IsMouseOver = QvGUIMouseInside(*this, input);
        if (HasFocus) {
            texture = T::Selected;
        } else if (IsMouseOver) {
            texture = T::MouseOver;
            if (mouse->IsClicked(0)) { // left for the caret placement below
                QvEditBox.ClearFocus();
                QvRichEditBox.ClearFocus();
                HasFocus = true;
                texture = T::Selected;
            }
        } else {
            texture = T::Normal;
        }
    } else {
        HasFocus = false;
    }
    PickColours(HasFocus);
    if (m_pSprite) m_pSprite->SetTextureType(m_pType ? m_pType->m_aTextures[texture].m_pType : nullptr);

    auto play = [this](T::Sound s) {
        if (m_pType) m_pType->m_aSounds[s].Play(QvGUI.SoundVolume);
    };
    if (IsEnabled && !hadFocus) {
        if (HasFocus) play(T::PressSound);
        else if (IsMouseOver && !wasOver) play(T::MouseOverSound);
    }

    QvCursorType* caret = QvGUI.m_pCaret;
    if (m_bShown && input && HasFocus && m_pText) {
        if (caret && (QvGUI.LastKey || QvGUI.LastChar)) caret->m_iBlinkCounter = 0;
        bool typed = false, moved = false, atLimit = false;
        Edit(typed, moved, atLimit);

        QvGlyphFontInst* font = QvGUI.m_pFontInst;
        if (font) {
            font->m_fCharacterWidth = m_Settings.m_fCharWidth;
            font->m_fCharacterHeight = m_Settings.m_fCharHeight;
            font->m_uColour = m_Settings.m_auTextCol[QvGUIFontSettings::Normal];
        }
        int32_t shownLength = 0;
        const char16_t* shown = ShownText(shownLength);
        // A password places its caret within what is masked.
        const float caretX = CaretX(shown, std::min(m_iCursor, shownLength));
        const float w = m_Size.x, mL = m_pType ? m_pType->m_fMarginLeft : 0.0f;
        const float mT = m_pType ? m_pType->m_fMarginTop : 0.0f;
        if (w * 0.5f > m_fScroll + mL + caretX) m_fScroll = w * 0.5f - mL - caretX;
        if (m_fScroll + mL + caretX > w - mL) m_fScroll = w - mL - mL - caretX;
        if (m_fScroll > 0.0f) m_fScroll = 0.0f;
        if (caret) {
            caret->m_bVisible = true;
            caret->m_Size.y = m_Settings.m_fCharHeight;
            caret->m_Position = {m_ScreenPos.x + mL + m_fScroll + caretX, m_ScreenPos.y + mT};
        }

        if (IsMouseOver && mouse->IsClicked(0)) {
            if (caret) caret->m_iBlinkCounter = 0;
            // The nearest caret place; the left one of two as near.
            int32_t best = 0;
            float bestDistance = 1e38f;
            for (int32_t i = 0; i <= shownLength; ++i) {
                const float d = std::abs(m_ScreenPos.x + mL + m_fScroll + CaretX(shown, i) - mouse->m_Position.x);
                if (d < bestDistance) bestDistance = d, best = i;
            }
            m_iCursor = best;
            moved = true;
            mouse->ConsumeClick(0);
        }
        if (caret) caret->Update();
        if (typed) play(T::TypedSound);
        if (moved) play(T::MovedSound);
        if (atLimit) play(T::AtLimitSound);
    }

    if (m_pLabel) {
        m_pLabel->IsActive = IsEnabled;
        m_pLabel->IsMouseOver = IsMouseOver;
        m_pLabel->IsSelected = HasFocus;
        m_pLabel->Update();
    }
}

void QvEditBoxInst::Render() {
    if (!m_bShown) return;
    const QvEditBoxType* t = m_pType;
    RenderTextFrame(t, t ? t->m_aTextures[QvEditBoxType::Normal].m_pType : nullptr);
    QvGlyphFontInst* font = m_pText ? QvGUIFontFor(m_Settings, m_uScreenTextColour, m_uScreenShadowColour) : nullptr;
    if (font) {
        const float mL = t ? t->m_fMarginLeft : 0.0f, mR = t ? t->m_fMarginRight : 0.0f;
        const float mT = t ? t->m_fMarginTop : 0.0f, mB = t ? t->m_fMarginBottom : 0.0f;
        const float left = m_ScreenPos.x + mL, top = m_ScreenPos.y + mT;
        const float right = m_ScreenPos.x + m_Size.x - mR, bottom = m_ScreenPos.y + m_Size.y - mB;
        QvGraph9.SetScissorRect(left, top, right, bottom);
        QvGraph9.EnableScissorTest();
        int32_t shownLength = 0;
        const char16_t* shown = ShownText(shownLength);
        font->RenderText(left + m_fScroll, top, right - left, shown, m_iFormat, m_iStyle, false);
        QvGUIFlushFont(font);
        if (QvCursorType* caret = QvGUI.m_pCaret) {
            QvGraph9.SetScissorRect(left, top, right + caret->m_Size.x, bottom);
            caret->Render();
        }
        QvGraph9.DisableScissorTest();
    }
    if (m_pLabel) m_pLabel->Render();
}
