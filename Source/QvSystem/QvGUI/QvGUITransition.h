#pragma once
// The slide-and-fade state screens keep beside their dialogs: after a delay
// of whole frames, x offset, y offset and alpha move to their targets in
// equal steps, one a frame; the alpha is also kept as alpha bits (the alpha
// in the top byte of a colour) for the Apply operations, which put it into
// a widget's colours or the GUI font's.
//
// Alpha bits are of the alpha held to 0..255, so an alpha that overshoots
// never wraps round into a transparent or garbled colour.
//
// Main thread only.
#include <cstdint>

struct QvDialogBoxInst;
struct QvStaticGraphInst;
struct QvTextButtonInst;

struct QvGUITransition {
    int32_t m_iDelayFrames = 0;
    int32_t m_iStepsLeft = 0;
    float m_fX = 0.0f, m_fTargetX = 0.0f, m_fStepX = 0.0f;
    float m_fY = 0.0f, m_fTargetY = 0.0f, m_fStepY = 0.0f;
    float m_fAlpha = 0.0f, m_fTargetAlpha = 0.0f, m_fStepAlpha = 0.0f;
    uint32_t m_uAlphaBits = 0;

    // From the current values; with no steps (0 or fewer) nothing moves.
    void Start(int32_t delayFrames, int32_t steps, float targetX, float targetY, float targetAlpha);
    void Set(float x, float y, float alpha);
    // A frame of the delay, else a step while steps are left; then the alpha bits.
    void Update();

    // The alpha of the colours replaced by the alpha bits.
    void ApplyToDialogBoxInst(QvDialogBoxInst* dialog) const;
    void ApplyToStaticGraphInst(QvStaticGraphInst* graph) const;
    // The button's colour, its label's icon colour and text colours.
    void ApplyToTextButtonInst(QvTextButtonInst* button) const;
    // The GUI font's character size and colour, or its shadow offset and
    // shadow colour; nothing without a font.
    void ApplyToFont(float charWidth, float charHeight, uint32_t colour) const;
    void ApplyToFontShadow(float offsetX, float offsetY, uint32_t colour) const;
};
