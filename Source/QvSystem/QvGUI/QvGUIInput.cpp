/*
 * Gives input widgets their common steps: placing and hit-testing a widget, setting up the shared
 * font, keeping a text buffer, picking colours, reading and writing looks and states, and handling
 * a pair of arrow buttons. QvGUIBeginInput has to run before QvGUIMouseInside, which reads the
 * shown flag and screen place it stores. Text drawing is bracketed by QvGUIFontFor and
 * QvGUIFlushFont. Read and write functions come in pairs that must keep the same field order.
 */
#include "QvSystem/QvGUI/QvGUIInput.h"

#include <algorithm>
#include <new>

#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvSprite/QvSprite.h"

bool QvGUIBeginInput(QvGUIWidgetState& widget) {
    // Being shown and taking input are separate: a hidden widget can still return true here, and
    // QvGUIMouseInside tests m_bShown as well.
    widget.m_bShown = QvGUI.DialogIsVisible && widget.IsVisible;
    widget.m_ScreenPos = {widget.m_Position.x + QvGUI.DialogPos.x, widget.m_Position.y + QvGUI.DialogPos.y};
    return QvGUI.DialogIsActive && widget.IsActive;
}

bool QvGUIMouseInside(const QvGUIWidgetState& widget, bool input) {
    const QvMouseType* mouse = QvGUI.m_pMouse;
    // Callers use the current mouse without a null check once this function has returned true, so
    // the test for a mouse must stay.
    if (!widget.m_bShown || !input || !mouse || !QvGUISystem::WindowHasFocus()) return false;
    const QvVec2 at = mouse->m_Position, p = widget.m_ScreenPos, s = widget.m_Size;
    // The right and bottom edges are left out: at x 10 with width 20 a widget takes 10 up to but
    // not including 30, so a neighbour starting at 30 never shares a hit. A size of 0 is never
    // hit.
    return at.x >= p.x && at.x < p.x + s.x && at.y >= p.y && at.y < p.y + s.y;
}

QvGlyphFontInst* QvGUIFontFor(const QvGUIFontSettings& settings, uint32_t textColour, uint32_t shadowColour) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    // A null result means that no text can be drawn; it must not be passed on to QvGUIFlushFont,
    // which does not test for it.
    if (!font || !font->m_pSprite) return nullptr;
    // Starts an empty batch, so that quads left by an earlier widget are not drawn again.
    font->m_pSprite->m_iCount = 0;
    font->m_fCharacterWidth = settings.m_fCharWidth;
    font->m_fCharacterHeight = settings.m_fCharHeight;
    font->m_uColour = textColour;
    font->m_fShadowOffsetX = settings.m_fShadowOffsetX;
    font->m_fShadowOffsetY = settings.m_fShadowOffsetY;
    font->m_uShadowColour = shadowColour;
    return font;
}

void QvGUIFlushFont(QvGlyphFontInst* font) {
    // The quads are uploaded before the draw that uses them.
    font->m_pSprite->UpdateVertBuf();
    font->m_pSprite->Render(c_QvBatch2DIdentity);
}

bool QvGUIAllocateText(char16_t*& text, int32_t& capacity, int32_t newCapacity, int32_t maximum) {
    // The old text goes first, so on any failure the caller holds a null text with capacity 0 and
    // never a pair that disagrees. The text passed in must be null or come from new[].
    delete[] text;
    text = nullptr;
    capacity = 0;
    if (newCapacity < 0 || newCapacity > maximum) return false;
    // A capacity of 0 succeeds without a buffer, so success does not mean that text is non-null.
    if (newCapacity == 0) return true;
    // The trailing parentheses zero-fill the array, which makes it an empty terminated text at
    // once.
    text = new (std::nothrow) char16_t[(size_t)newCapacity]();
    if (!text) return false;
    capacity = newCapacity;
    return true;
}

int32_t QvGUICopyText(char16_t* text, int32_t capacity, const char16_t* source) {
    // Without a buffer the length is 0, which callers can store as it is.
    if (!text || capacity < 1) return 0;
    int32_t n = 0;
    // Stops one short of the capacity: with 4 and "abcdef", "abc" is copied and 3 returned. A null
    // source copies nothing.
    for (; source && source[n] && n < capacity - 1; ++n) text[n] = source[n];
    // At least one unit is left to fill here, so the text is always terminated, and nothing of a
    // longer old text remains behind it.
    std::fill(text + n, text + capacity, u'\0');
    return n;
}

bool QvGUITextLook::ReadTextLook() {
    QvAssetDataSystem& a = QvAssetData;
    // After a failed read the fields that follow keep their former values.
    return m_Settings.Load() && a.ReadFloat(m_fMarginLeft) && a.ReadFloat(m_fMarginRight) &&
           a.ReadFloat(m_fMarginTop) && a.ReadFloat(m_fMarginBottom) && m_HorizFrame.Read() && m_VertFrame.Read();
}

bool QvGUITextLook::WriteTextLook() const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = m_Settings.Save();
    // Left, right, top, bottom, as ReadTextLook expects them.
    for (float m : {m_fMarginLeft, m_fMarginRight, m_fMarginTop, m_fMarginBottom})
        ok = ok && a.WriteFloat(m) && a.WriteSpace();
    return ok && a.WriteNewLine() && m_HorizFrame.Write() && m_VertFrame.Write();
}

void QvGUITextState::PickColours(bool selected) {
    m_uScreenColour = QvGUI.ModulateCol(QvGUI.DialogBaseCol, m_uColour);
    // The state comes from IsEnabled, not IsActive, and from IsMouseOver, which the caller must
    // have settled for this frame.
    const QvGUIFontSettings::State state = QvGUIFontSettings::Pick(IsEnabled, selected, IsMouseOver);
    m_uScreenTextColour = QvGUI.ModulateCol(QvGUI.DialogBaseCol, m_Settings.m_auTextCol[state]);
    m_uScreenShadowColour = QvGUI.ModulateCol(QvGUI.DialogBaseCol, m_Settings.m_auShadowCol[state]);
}

void QvGUITextState::RenderTextFrame(const QvGUITextLook* look, const QvTextureType* normal) {
    // The layout is measured on the normal texture whichever texture the sprite shows, so the
    // borders do not shift when the widget's state changes.
    if (HasFrame && look)
        QvGUI.RenderFrame(m_pSprite, normal, look->m_HorizFrame, look->m_VertFrame, m_ScreenPos.x, m_ScreenPos.y,
                          m_Size.x, m_Size.y, m_uScreenColour);
}

bool QvGUIFrameLook::LoadTextureTypes(const char* normal, const char* mouseOver, const char* inactive) {
    // In the order of the enum by which UpdateFrame picks the slot.
    return QvGUILoadSlots(m_aTextures, {normal, mouseOver, inactive});
}

bool QvGUIFrameLook::ReadFrameSlots() { return QvGUIReadSlots(m_aTextures) && m_MouseOverSound.Read(); }

bool QvGUIFrameLook::WriteFrameSlots() const { return QvGUIWriteSlots(m_aTextures) && m_MouseOverSound.Write(); }

bool QvGUIFrameState::ReadFrameState() {
    QvAssetDataSystem& a = QvAssetData;
    return a.ReadBool(IsVisible) && a.ReadBool(IsActive) && a.ReadBool(IsEnabled) && a.ReadVec2(m_Position) &&
           a.ReadVec2(m_Size) && a.ReadCol(m_uColour);
}

bool QvGUIFrameState::WriteFrameState() const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = true;
    // One flag a line, in the order ReadFrameState reads them.
    for (bool b : {IsVisible, IsActive, IsEnabled}) ok = ok && a.WriteBool(b) && a.WriteNewLine();
    ok = ok && a.WriteVec2(m_Position, 0, 1) && a.WriteSpace() && a.WriteVec2(m_Size, 0, 1) && a.WriteNewLine();
    return ok && a.WriteCol(m_uColour) && a.WriteNewLine();
}

void QvGUIFrameState::UpdateFrame(const QvGUIFrameLook* look) {
    using L = QvGUIFrameLook;
    // First, because the hit test below needs this frame's screen place and shown flag.
    const bool input = QvGUIBeginInput(*this);
    m_uScreenColour = QvGUI.ModulateCol(QvGUI.DialogBaseCol, m_uColour);
    // Saved before the reset, so that the sound plays only in the frame the mouse enters.
    const bool wasOver = IsMouseOver;
    IsMouseOver = false;
    int texture = L::Inactive;
    // A disabled widget counts as not under the mouse, so enabling it beneath a resting mouse is
    // an entry and plays the sound.
    if (IsEnabled) {
        IsMouseOver = QvGUIMouseInside(*this, input);
        texture = IsMouseOver ? L::MouseOver : L::Normal;
    }
    if (look) {
        // With a look given the sprite must exist; without one it keeps the texture it had.
        m_pSprite->SetTextureType(look->m_aTextures[texture].m_pType);
        if (IsEnabled && IsMouseOver && !wasOver) look->m_MouseOverSound.Play(QvGUI.SoundVolume);
    }
}

namespace {

void ArrowName(char (&out)[c_iQvNameSize + 96], const char* arrow, const char* role, const char* kind,
               const char* name) {
    // The role appears twice: Left, Type, K and Menu give Left QvGraphButton Type (for K Type
    // "Menu"). As out is a reference to an array, sizeof is its full size, and a longer name is
    // cut.
    std::snprintf(out, sizeof out, "%s QvGraphButton %s (for %s %s \"%s\")", arrow, role, kind, role, name);
}

template <class T>
void ReleasePair(T*& first, T*& second) {
    // Goes through the addresses so that the caller's own pointers are cleared. Null ones are
    // skipped, which makes a second call, or one after a half-finished creation, harmless.
    for (T** arrow : {&first, &second}) {
        if (*arrow) (*arrow)->Release();
        *arrow = nullptr;
    }
}

} // namespace

bool QvGUIArrowTypes::CreateArrowTypes(const char* kind, const char* firstArrow, const char* secondArrow,
                                       const char* name) {
    char part[c_iQvNameSize + 96];
    ArrowName(part, firstArrow, "Type", kind, name);
    // If the second arrow fails, the first stays in its member until ReleaseArrowTypes.
    if (!QvGraphButton.CreateType(m_pFirstArrowType, part)) return false;
    ArrowName(part, secondArrow, "Type", kind, name);
    return QvGraphButton.CreateType(m_pSecondArrowType, part);
}

void QvGUIArrowTypes::ReleaseArrowTypes() { ReleasePair(m_pFirstArrowType, m_pSecondArrowType); }

bool QvGUIArrowTypes::ReadArrowTypes() {
    // A missing arrow Type counts as a failed read.
    return m_pFirstArrowType && m_pFirstArrowType->Read() && m_pSecondArrowType && m_pSecondArrowType->Read();
}

bool QvGUIArrowTypes::WriteArrowTypes() const {
    return m_pFirstArrowType && m_pFirstArrowType->Write() && m_pSecondArrowType && m_pSecondArrowType->Write();
}

bool QvGUIArrows::CreateArrows(const char* kind, const char* firstArrow, const char* secondArrow, const char* name,
                               const QvGUIArrowTypes* types) {
    char part[c_iQvNameSize + 96];
    ArrowName(part, firstArrow, "Inst", kind, name);
    if (!QvGraphButton.CreateInst(types ? types->m_pFirstArrowType : nullptr, m_pFirstArrow, part)) return false;
    ArrowName(part, secondArrow, "Inst", kind, name);
    if (!QvGraphButton.CreateInst(types ? types->m_pSecondArrowType : nullptr, m_pSecondArrow, part)) return false;
    // Set only once both exist; after a failure above, an arrow already made is left to
    // ReleaseArrows.
    m_pFirstArrow->m_iMode = m_pSecondArrow->m_iMode = QvButtonMode_AutoRepeat;
    return true;
}

void QvGUIArrows::ReleaseArrows() { ReleasePair(m_pFirstArrow, m_pSecondArrow); }

// Unlike the Types' functions, this one and the two below do not test for null: they need a
// CreateArrows that returned true and no ReleaseArrows since.
bool QvGUIArrows::ReadArrows() { return m_pFirstArrow->Read() && m_pSecondArrow->Read(); }

bool QvGUIArrows::WriteArrows() const { return m_pFirstArrow->Write() && m_pSecondArrow->Write(); }

void QvGUIArrows::RenderArrows() {
    m_pFirstArrow->Render();
    m_pSecondArrow->Render();
}
