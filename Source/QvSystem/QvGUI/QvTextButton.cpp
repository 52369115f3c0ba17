/*
 * Builds a push button from two parts: the shared button look and state, and an owned icon-text
 * label with a Type and an Inst of its own. The button's Type owns the label Type and its Inst
 * owns the label Inst, so each pair is created, read, written and released together. Each frame
 * Update runs the button logic first, then hands the resulting flags and a rectangle to the
 * label's text before updating the label. Render draws the button, then the label.
 */
#include "QvSystem/QvGUI/QvTextButton.h"

#include <algorithm>

#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticText.h"

QvTextButtonSystem QvTextButton;
QV_REGISTER_LEAK_DUMP(QvTextButton, QvLeakOrder_GUI + 21);

// Out stays null unless both Types are made: if the label Type fails, the half-built button Type
// is released again.
bool QvTextButtonSystem::CreateType(QvTextButtonType*& out, const char* name, int32_t labelMaximumLength) {
    out = nullptr;
    QvTextButtonType* type = nullptr;
    if (!QvKindSystem::CreateType(type, name)) return false;
    char part[c_iQvNameSize + 64];
    std::snprintf(part, sizeof part, "QvIconText Type (for QvTextButton Type \"%s\")", type->m_szName);
    if (!QvIconText.CreateType(type->m_pLabelType, part, labelMaximumLength)) {
        ReleaseType(type);
        QvDebug.Message("[QvTextButton] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    type->m_iLabelMaxLength = labelMaximumLength;
    out = type;
    return true;
}

// Clears the whole group, including the button that caused the call, so a button meant to stay
// selected must be set after this returns.
void QvTextButtonSystem::DeselectRadioGroup(int32_t group) {
    for (QvTextButtonInst* i = QvTextButton.m_pInstHead; i; i = i->m_pNext)
        if (i->m_iRadioGroup == group) i->IsSelected = false;
}

QvTextButtonType::~QvTextButtonType() {
    if (m_pLabelType) m_pLabelType->Release();
}

// The order of the reads is the file layout and must match Write. Reading stops at the first
// failure, and fields read before it keep their new values.
bool QvTextButtonType::Read() {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = ReadDelays() && a.ReadFloat(m_fMarginLeft) && a.ReadFloat(m_fMarginRight) && a.ReadFloat(m_fMarginTop) &&
              a.ReadFloat(m_fMarginBottom);
    ok = ok && a.ReadVec2(m_NormalTextOffset) && a.ReadVec2(m_PressedTextOffset) && ReadLook();
    ok = ok && m_pLabelType && m_pLabelType->Read();
    // The label's own record carries its length, which replaces the one given at creation.
    if (ok) m_iLabelMaxLength = m_pLabelType->m_iMaxLength;
    return ok;
}

bool QvTextButtonType::Write() const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = WriteDelays();
    for (float m : {m_fMarginLeft, m_fMarginRight, m_fMarginTop, m_fMarginBottom})
        ok = ok && a.WriteFloat(m) && a.WriteSpace();
    ok = ok && a.WriteNewLine() && a.WriteVec2(m_NormalTextOffset) && a.WriteSpace() &&
         a.WriteVec2(m_PressedTextOffset) && a.WriteNewLine();
    return ok && WriteLook() && m_pLabelType && m_pLabelType->Write();
}

bool QvTextButtonType::Load() {
    return QvTextButton.LoadTypeFile(*this, [this] { return Read(); });
}

bool QvTextButtonType::Save() const {
    return QvTextButton.SaveTypeFile(*this, [this] { return Write(); });
}

void QvTextButtonType::SetTextMargins(float left, float right, float top, float bottom) {
    m_fMarginLeft = left, m_fMarginRight = right, m_fMarginTop = top, m_fMarginBottom = bottom;
}

void QvTextButtonType::SetTextOffsets(float normalX, float normalY, float pressedX, float pressedY) {
    m_NormalTextOffset = {normalX, normalY};
    m_PressedTextOffset = {pressedX, pressedY};
}

QvTextButtonInst::~QvTextButtonInst() {
    if (m_pLabel) m_pLabel->Release();
    QvGUIReleaseSprite(m_pSprite);
}

bool QvTextButtonInst::Init() {
    if (!QvGUICreateSprite(m_pSprite, "", "QvTextButton Inst", m_szName, 9)) return false;
    char part[c_iQvNameSize + 64];
    std::snprintf(part, sizeof part, "QvIconText Inst (for QvTextButton Inst \"%s\")", m_szName);
    if (!QvIconText.CreateInst(m_pType ? m_pType->m_pLabelType : nullptr, m_pLabel, part)) return false;
    m_pLabel->m_pText->m_iFormat = QvFontFormat_Centred;
    return true;
}

// The label is used without a null test, so Init must have succeeded before.
bool QvTextButtonInst::Read() { return ReadButton() && m_pLabel->Read(); }

bool QvTextButtonInst::Write() const { return WriteButton() && m_pLabel->Write(); }

bool QvTextButtonInst::Load() {
    return QvTextButton.LoadInstFile(*this, [this] { return Read(); });
}

bool QvTextButtonInst::Save() const {
    return QvTextButton.SaveInstFile(*this, [this] { return Write(); });
}

void QvTextButtonInst::Update() {
    // Must come first, because the flags copied below are the button's state.
    UpdateButton(m_pType, &QvTextButtonSystem::DeselectRadioGroup);
    QvStaticTextInst* text = m_pLabel->m_pText;
    text->IsActive = IsEnabled;
    text->IsMouseOver = IsMouseOver;
    text->IsSelected = IsSelected;
    if (m_pType) {
        const QvTextButtonType& t = *m_pType;
        // With a height of 40 and margins of 4 and 4, the room is 32. Characters 24 high then
        // start 4 + (32 - 24) / 2 = 8 below the button's top, while characters 48 high are cut to
        // 32 and start at 4.
        const float room = m_Size.y - t.m_fMarginTop - t.m_fMarginBottom;
        const float height = std::min(text->m_Settings.m_fCharHeight, room);
        const QvVec2 offset = IsSelected ? t.m_PressedTextOffset : t.m_NormalTextOffset;
        text->SetRect(m_Position.x + t.m_fMarginLeft + offset.x,
                      m_Position.y + t.m_fMarginTop + (room - height) * 0.5f + offset.y,
                      m_Size.x - t.m_fMarginLeft - t.m_fMarginRight, height);
    }
    // Comes last so that the label works with this frame's flags and rectangle.
    m_pLabel->Update();
}

void QvTextButtonInst::Render() {
    if (!m_bShown) return;
    RenderButton(m_pType);
    m_pLabel->Render();
}
