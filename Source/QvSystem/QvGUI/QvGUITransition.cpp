/*
 * Moves an x offset, a y offset and an alpha by fixed steps, one per Update, once a frame delay
 * has run out, and puts the alpha into widget and font colours. Start works out the steps from the
 * values held at that moment, so a Set that gives the starting point has to come before it. The
 * Apply operations read only the alpha bits, which Update alone refreshes, so a new alpha reaches
 * the colours after the next Update.
 */
#include "QvSystem/QvGUI/QvGUITransition.h"

#include <algorithm>

#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

void QvGUITransition::Start(int32_t delayFrames, int32_t steps, float targetX, float targetY, float targetAlpha) {
    m_iDelayFrames = delayFrames;
    m_iStepsLeft = steps;
    m_fTargetX = targetX, m_fTargetY = targetY, m_fTargetAlpha = targetAlpha;
    // Update takes no step without steps left, so none is divided by them.
    const float n = (float)steps;
    // From x 0 to 100 in 4 steps this is 25 a frame.
    m_fStepX = steps > 0 ? (targetX - m_fX) / n : 0.0f;
    m_fStepY = steps > 0 ? (targetY - m_fY) / n : 0.0f;
    m_fStepAlpha = steps > 0 ? (targetAlpha - m_fAlpha) / n : 0.0f;
}

void QvGUITransition::Set(float x, float y, float alpha) { m_fX = x, m_fY = y, m_fAlpha = alpha; }

void QvGUITransition::Update() {
    // A delay of 2 uses up two calls; the third takes the first step. The end is found by counting
    // steps, so float rounding can leave a value slightly off its target.
    if (m_iDelayFrames >= 1) {
        --m_iDelayFrames;
    } else if (m_iStepsLeft > 0) {
        --m_iStepsLeft;
        m_fX += m_fStepX;
        m_fY += m_fStepY;
        m_fAlpha += m_fStepAlpha;
    }
    // Also a NaN alpha ends up in range (as 0).
    const float alpha = m_fAlpha >= 0.0f ? std::min(m_fAlpha, 255.0f) : 0.0f;
    // The cast drops the fraction: 127.5 gives 127 and the bits 0x7F000000.
    m_uAlphaBits = (uint32_t)alpha << 24;
}

void QvGUITransition::ApplyToDialogBoxInst(QvDialogBoxInst* dialog) const {
    if (dialog) dialog->BaseCol = QvGUI.MakeAlphaCol(m_uAlphaBits, dialog->BaseCol);
}

void QvGUITransition::ApplyToStaticGraphInst(QvStaticGraphInst* graph) const {
    if (graph) graph->m_uColour = QvGUI.MakeAlphaCol(m_uAlphaBits, graph->m_uColour);
}

void QvGUITransition::ApplyToTextButtonInst(QvTextButtonInst* button) const {
    if (!button) return;
    button->m_uColour = QvGUI.MakeAlphaCol(m_uAlphaBits, button->m_uColour);
    if (!button->m_pLabel) return;
    ApplyToStaticGraphInst(button->m_pLabel->m_pIcon);
    if (QvStaticTextInst* text = button->m_pLabel->m_pText)
        for (uint32_t& c : text->m_Settings.m_auTextCol) c = QvGUI.MakeAlphaCol(m_uAlphaBits, c);
}

// The font is shared through QvGUI, so these values stay on it until something sets them again.
void QvGUITransition::ApplyToFont(float charWidth, float charHeight, uint32_t colour) const {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font) return;
    font->m_fCharacterWidth = charWidth;
    font->m_fCharacterHeight = charHeight;
    font->m_uColour = QvGUI.MakeAlphaCol(m_uAlphaBits, colour);
}

void QvGUITransition::ApplyToFontShadow(float offsetX, float offsetY, uint32_t colour) const {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font) return;
    font->m_fShadowOffsetX = offsetX;
    font->m_fShadowOffsetY = offsetY;
    font->m_uShadowColour = QvGUI.MakeAlphaCol(m_uAlphaBits, colour);
}
