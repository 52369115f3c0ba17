#include "QvSystem/QvGUI/QvEditBox.h"

#include <algorithm>
#include <cmath>

#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvCursor.h"
#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvSprite/QvSprite.h"

QvEditBoxSystem QvEditBox;
QV_REGISTER_LEAK_DUMP(QvEditBox, QvLeakOrder_GUI + 26);

namespace {

constexpr uint32_t c_uKeyEnd = 35, c_uKeyHome = 36;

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
    return QvGUICreateTextInst(QvEditBox, this, out, name, capacity);
}

bool QvEditBoxType::Read() { return ReadEditLook() && ReadLabel(); }

bool QvEditBoxType::Write() const { return WriteEditLook() && WriteLabel(); }

bool QvEditBoxType::Load() {
    return QvEditBox.LoadTypeFile(*this, [this] { return Read(); });
}

bool QvEditBoxType::Save() const {
    return QvEditBox.SaveTypeFile(*this, [this] { return Write(); });
}

void QvEditBoxType::ReleaseTextureType(Texture texture) {
    m_aTextures[texture].Release(QvGUISpritesOf(QvEditBox, this, &QvEditBoxInst::m_pSprite));
}

// ---------------------------------------------------------------- Inst

bool QvEditBoxInst::Init() {
    if (m_pType) m_Settings.Copy(m_pType->m_Settings);
    return CreateParts("QvEditBox", m_szName, m_pType ? m_pType->m_pLabelType : nullptr);
}

bool QvEditBoxInst::Read() {
    QvAssetDataSystem& a = QvAssetData;
    int32_t mask = 0;
    const bool ok = a.ReadBool(IsVisible) && a.ReadBool(IsActive) && a.ReadBool(IsEnabled) && a.ReadBool(HasFocus) &&
                    a.ReadBool(IsPassword) && a.ReadBool(HasFrame) && ReadBody("QvEditBox", m_szName) &&
                    a.ReadInt(mask);
    m_cMask = (char16_t)mask;
    return ok && ReadRanges() && m_pLabel->Read();
}

bool QvEditBoxInst::Write() const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = true;
    for (bool b : {IsVisible, IsActive, IsEnabled, HasFocus, IsPassword, HasFrame})
        ok = ok && a.WriteBool(b) && a.WriteNewLine();
    return ok && WriteBody() && a.WriteInt(m_cMask) && a.WriteNewLine() && WriteRanges() && m_pLabel->Write();
}

bool QvEditBoxInst::Load() {
    return QvEditBox.LoadInstFile(*this, [this] { return Read(); });
}

bool QvEditBoxInst::Save() const {
    return QvEditBox.SaveInstFile(*this, [this] { return Write(); });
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

// One key, or the frame's characters.
void QvEditBoxInst::Edit(QvGUIEdits& edits) {
    switch (QvGUI.LastKey) {
    case c_uKeyHome:
        QvGUI.LastKey = 0;
        m_iCursor = 0;
        edits.moved = true;
        break;
    case c_uKeyEnd:
        QvGUI.LastKey = 0;
        m_iCursor = m_iLength;
        edits.moved = true;
        break;
    default: EditText(edits, false);
    }
}

void QvEditBoxInst::Update() {
    const bool input = QvGUIBeginInput(*this);
    UpdateFocus(m_pType, input);

    QvCursorType* caret = QvGUI.m_pCaret;
    if (StartEditing(caret, input)) {
        QvGUIEdits edits;
        Edit(edits);
        int32_t shownLength = 0;
        const char16_t* shown = ShownText(shownLength);
        // A password places its caret within what is masked.
        const float caretX = CaretX(shown, std::min(m_iCursor, shownLength));
        const float w = m_Size.x, mL = m_pType ? m_pType->m_fMarginLeft : 0.0f;
        const float mT = m_pType ? m_pType->m_fMarginTop : 0.0f;
        if (w * 0.5f > m_fScroll + mL + caretX) m_fScroll = w * 0.5f - mL - caretX;
        const float mR = m_fTextMargin > 0.0f ? m_fTextMargin : mL;
        if (m_fScroll + mL + caretX > w - mR) m_fScroll = w - mR - mL - caretX;
        if (m_fScroll > 0.0f) m_fScroll = 0.0f;
        if (caret) caret->m_Position = {m_ScreenPos.x + mL + m_fScroll + caretX, m_ScreenPos.y + mT};

        if (TakeClick(caret, edits)) {
            // The nearest caret place; the left one of two as near.
            const float mouseX = QvGUI.m_pMouse->m_Position.x;
            int32_t best = 0;
            float bestDistance = 1e38f;
            for (int32_t i = 0; i <= shownLength; ++i) {
                const float d = std::abs(m_ScreenPos.x + mL + m_fScroll + CaretX(shown, i) - mouseX);
                if (d < bestDistance) bestDistance = d, best = i;
            }
            m_iCursor = best;
        }
        FinishEditing(caret, edits, m_pType);
    }
    UpdateLabel();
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
