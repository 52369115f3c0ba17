/*
 * Shows a framed block of text lines near the mouse once a countdown has run out. A Type owns one
 * message static text Type, and each Inst owns an array of line Insts made from it, sized once in
 * Init. SetText measures the text, sizes the box, fills the lines and starts the countdown; Update
 * counts down, places the box once and updates the lines; Render draws nothing until the countdown
 * is over. SetText therefore has to be followed by an Update in each frame for the tip to appear.
 * Measuring and line updates go through state shared in QvGUI, namely its font Inst and its dialog
 * position and colour.
 */
#include "QvSystem/QvGUI/QvToolTip.h"

#include <algorithm>
#include <new>

#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvSprite/QvSprite.h"

QvToolTipSystem QvToolTip;
QV_REGISTER_LEAK_DUMP(QvToolTip, QvLeakOrder_GUI + 44);

namespace {

// Both ends are allowed. Zero lines or zero length is valid and gives a tip with a frame and
// margins but no text.
bool CountsFit(int32_t lines, int32_t length) {
    return lines >= 0 && lines <= QvToolTipType::c_iMaxLines && length >= 0 && length <= QvStaticTextType::c_iMaxLength;
}

} // namespace

bool QvToolTipSystem::CreateType(QvToolTipType*& out, const char* name, int32_t maximumLines, int32_t lineLength) {
    out = nullptr;
    QvToolTipType* type = nullptr;
    // Tested before the record exists, so a refused count leaves nothing to release.
    if (!CountsFit(maximumLines, lineLength)) {
        QvDebug.Message("[QvToolTip] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    if (!QvKindSystem::CreateType(type, name)) return false;
    type->m_iMaxLines = maximumLines;
    type->m_iLineLength = lineLength;
    if (!type->MakeMessageType()) {
        ReleaseType(type);
        QvDebug.Message("[QvToolTip] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    out = type;
    return true;
}

// ---------------------------------------------------------------- Type

QvToolTipType::~QvToolTipType() {
    if (m_pMessageType) m_pMessageType->Release();
}

bool QvToolTipType::MakeMessageType() {
    // Having nothing to make counts as success. An existing message Type is kept, so calling this
    // again is harmless.
    if (m_pMessageType || m_iMaxLines < 1 || m_iLineLength < 1) return true;
    char part[c_iQvNameSize + 64];
    std::snprintf(part, sizeof part, "Message QvStaticText Type (for QvToolTip Type \"%s\")", m_szName);
    return QvStaticText.CreateType(m_pMessageType, part, m_iLineLength);
}

bool QvToolTipType::Load() {
    return QvToolTip.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        int32_t lines = 0, length = 0;
        bool ok = a.ReadFloat(m_fMarginLeft) && a.ReadFloat(m_fMarginRight) && a.ReadFloat(m_fMarginTop) &&
                  a.ReadFloat(m_fMarginBottom) && m_HorizFrame.Read() && m_VertFrame.Read() && a.ReadInt(lines) &&
                  a.ReadInt(length);
        ok = ok && a.ReadFloat(m_MouseOffset.x) && a.ReadFloat(m_MouseOffset.y) && a.ReadFloat(m_fFlipOffset) &&
             a.ReadFloat(m_fLineSpacing) && a.ReadInt(m_iShowDelay) && m_Texture.Read();
        if (!ok) return false;
        // Tested on locals, so a refused file leaves the Type's line count and length as they
        // were.
        if (!CountsFit(lines, length)) {
            QvDebug.Message("[QvToolTip] (Type Load) Type \"%s\" has %d lines of %d characters, outside 0 to %d and 0 "
                            "to %d!",
                            m_szName, lines, length, c_iMaxLines, QvStaticTextType::c_iMaxLength);
            return false;
        }
        m_iMaxLines = lines, m_iLineLength = length;
        if (lines < 1 || length < 1) {
            // No Inst of it lives (the load waits for them), so none has lines of it.
            if (m_pMessageType) m_pMessageType->Release();
            m_pMessageType = nullptr;
            return true;
        }
        if (!MakeMessageType() || !m_pMessageType->Read()) return false;
        // The message Type's record has a length of its own, and that one wins over the number
        // read earlier. Taking it over keeps both equal for the next Save.
        m_iLineLength = m_pMessageType->m_iMaxLength;
        return true;
    });
}

bool QvToolTipType::Save() const {
    return QvToolTip.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = true;
        for (float f : {m_fMarginLeft, m_fMarginRight, m_fMarginTop, m_fMarginBottom})
            ok = ok && a.WriteFloat(f) && a.WriteSpace();
        ok = ok && a.WriteNewLine() && m_HorizFrame.Write() && m_VertFrame.Write();
        ok = ok && a.WriteInt(m_iMaxLines) && a.WriteSpace() && a.WriteInt(m_iLineLength) && a.WriteNewLine();
        for (float f : {m_MouseOffset.x, m_MouseOffset.y, m_fFlipOffset, m_fLineSpacing})
            ok = ok && a.WriteFloat(f) && a.WriteSpace();
        ok = ok && a.WriteNewLine() && a.WriteInt(m_iShowDelay) && a.WriteNewLine() && m_Texture.Write();
        return ok && (!m_pMessageType || m_pMessageType->Write());
    });
}

// ---------------------------------------------------------------- Inst

QvToolTipInst::~QvToolTipInst() {
    // Entries may be null when Init stopped partway.
    for (int32_t i = 0; i < m_iLineCapacity; ++i)
        if (m_ppLines[i]) m_ppLines[i]->Release();
    delete[] m_ppLines;
    QvGUIReleaseSprite(m_pSprite);
}

bool QvToolTipInst::Init() {
    if (!QvGUICreateSprite(m_pSprite, "", "QvToolTip Inst", m_szName, 9)) return false;
    QvStaticTextType* message = m_pType ? m_pType->m_pMessageType : nullptr;
    if (!message) return true;
    const int32_t lines = m_pType->m_iMaxLines;
    // The trailing parentheses zero the array, which lets the destructor tell made lines from
    // missing ones.
    m_ppLines = new (std::nothrow) QvStaticTextInst*[(size_t)lines]();
    if (!m_ppLines) return false;
    // Set before the lines are made, so that the destructor also reaches those created ahead of a
    // failure.
    m_iLineCapacity = lines;
    char part[c_iQvNameSize + 64];
    std::snprintf(part, sizeof part, "QvStaticText Inst (for QvToolTip Inst \"%s\")", m_szName);
    for (int32_t i = 0; i < lines; ++i)
        if (!message->CreateInst(m_ppLines[i], part)) return false;
    return true;
}

bool QvToolTipInst::Load() {
    return QvToolTip.LoadInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.ReadBool(IsVisible) && a.ReadVec2(m_Position) && a.ReadVec2(m_Size) && a.ReadCol(m_uColour);
        // The file holds no line count. The Inst reads as many records as it has lines, so its
        // Type must allow the same number as when the file was saved.
        for (int32_t i = 0; ok && i < m_iLineCapacity; ++i) ok = m_ppLines[i]->Read();
        return ok;
    });
}

bool QvToolTipInst::Save() const {
    return QvToolTip.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteBool(IsVisible) && a.WriteNewLine() && a.WriteVec2(m_Position, 0, 1) && a.WriteSpace() &&
                  a.WriteVec2(m_Size, 0, 1) && a.WriteNewLine() && a.WriteCol(m_uColour) && a.WriteNewLine();
        for (int32_t i = 0; ok && i < m_iLineCapacity; ++i) ok = m_ppLines[i]->Write();
        return ok;
    });
}

void QvToolTipInst::SetText(uint32_t ownerId, const char16_t* text) {
    IsVisible = true;
    // Id 0 stands for no owner, so a caller passing 0 to a tip without an owner returns here with
    // nothing laid out. Callers need a nonzero id. New text under an unchanged id is ignored as
    // well.
    if (ownerId == m_uOwnerId) return;
    m_uOwnerId = ownerId;
    const QvToolTipType* t = m_pType;
    // Without a message Type the capacity is 0, so no line is touched below.
    m_iLineCount = std::min(QvGUI.CountLines(text), m_iLineCapacity);
    const QvGUIFontSettings* settings = t && t->m_pMessageType ? &t->m_pMessageType->m_Settings : nullptr;
    // The font Inst is shared by the GUI and may still hold another control's sizes. It has to
    // take this Type's before the width is measured.
    if (QvGUI.m_pFontInst && settings) {
        QvGUI.m_pFontInst->m_fCharacterWidth = settings->m_fCharWidth;
        QvGUI.m_pFontInst->m_fCharacterHeight = settings->m_fCharHeight;
        QvGUI.m_pFontInst->m_uColour = settings->m_auTextCol[QvGUIFontSettings::Normal];
    }
    const float w = settings ? QvGUI.GetWidestLineWidth(text) : 0.0f;
    const float left = t ? t->m_fMarginLeft : 0.0f, top = t ? t->m_fMarginTop : 0.0f;
    const float spacing = t ? t->m_fLineSpacing : 0.0f;
    // For example, a widest line of 100 with side margins of 8 gives a width of 116, and 3 lines
    // at a spacing of 20 with margins of 4 above and below give a height of 68.
    m_Size = {left + w + (t ? t->m_fMarginRight : 0.0f),
              top + (float)m_iLineCount * spacing + (t ? t->m_fMarginBottom : 0.0f)};
    for (int32_t i = 0; i < m_iLineCount; ++i) {
        QvStaticTextInst* line = m_ppLines[i];
        // Relative to the tip's corner, because the position is not known yet. Update supplies it
        // through DialogPos.
        line->SetRect(left, top + (float)i * spacing, w, (settings ? settings : &line->m_Settings)->m_fCharHeight);
        QvGUI.CopyLine(line->m_pText, line->m_iCapacity, text, i);
    }
    m_iCountdown = t ? t->m_iShowDelay : 0;
    // A tip without a delay is placed by its next update all the same.
    m_bPlacePending = true;
}

void QvToolTipInst::Update() {
    if (!IsVisible) {
        // Forgetting the owner makes the same id lay the text out and wait again the next time it
        // is shown.
        m_uOwnerId = 0;
        return;
    }
    // Counted down before the test, so a delay of 3 places the tip in the third Update after
    // SetText.
    if (m_iCountdown > 0) --m_iCountdown;
    if (m_iCountdown <= 0 && m_bPlacePending) {
        m_bPlacePending = false;
        const QvVec2 mouse = QvGUI.m_pMouse ? QvGUI.m_pMouse->m_Position : QvVec2{0.0f, 0.0f};
        const QvVec2 offset = m_pType ? m_pType->m_MouseOffset : QvVec2{0.0f, 0.0f};
        m_Position = {std::max(mouse.x + offset.x, 0.0f), std::max(mouse.y + offset.y, 0.0f)};
        const float screenWidth = (float)QvConfig.VirtualScreenWidth;
        const float screenHeight = (float)QvConfig.VirtualScreenHeight;
        // On a screen 1920 wide, a tip 100 wide at x = 1900 sticks out by 80 and moves to 1820.
        if (m_Position.x + m_Size.x > screenWidth) m_Position.x -= m_Position.x + m_Size.x - screenWidth;
        // Measured from the mouse, not from the clamped position: with the mouse at y = 1000, a
        // flip offset of -10 and a height of 60, the top lands at 930.
        if (m_Position.y + m_Size.y > screenHeight)
            m_Position.y = mouse.y + (m_pType ? m_pType->m_fFlipOffset : 0.0f) - m_Size.y;
    }
    if (m_pSprite) m_pSprite->SetTextureType(m_pType ? m_pType->m_Texture.m_pType : nullptr);
    // The lines read their origin and base colour from the GUI while they update, so both are lent
    // here and must be put back after the loop, or controls updated later would inherit them.
    QvGUI.DialogPos = m_Position;
    QvGUI.DialogBaseCol = m_uColour;
    for (int32_t i = 0; i < m_iLineCount; ++i) m_ppLines[i]->Update();
    QvGUI.DialogPos = {0.0f, 0.0f};
    QvGUI.DialogBaseCol = 0xFFFFFFFF;
}

void QvToolTipInst::Render() {
    // Until the countdown ends the position is still that of the previous showing, so drawing
    // earlier would flash the tip in the wrong place.
    if (!IsVisible || m_iCountdown > 0 || !m_pType) return;
    QvGUI.RenderFrame(m_pSprite, m_pType->m_Texture.m_pType, m_pType->m_HorizFrame, m_pType->m_VertFrame, m_Position.x,
                      m_Position.y, m_Size.x, m_Size.y, m_uColour);
    for (int32_t i = 0; i < m_iLineCount; ++i) m_ppLines[i]->Render();
}
