#pragma once
// What the input widgets share of their update and drawing.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUISlot.h"

struct QvGlyphFontInst;
struct QvGraphButtonType;
struct QvGraphButtonInst;

// What the edit box and text box Types share: the text settings, the text
// margins and the frame, read and written in that order.
struct QvGUITextLook {
    QvGUIFontSettings m_Settings;
    float m_fMarginLeft = 0.0f, m_fMarginRight = 0.0f, m_fMarginTop = 0.0f, m_fMarginBottom = 0.0f;
    QvGUIFrame m_HorizFrame, m_VertFrame;

    void SetFontShadow(float offsetX, float offsetY, uint32_t normal, uint32_t mouseOver, uint32_t selected,
                       uint32_t inactive) {
        m_Settings.SetShadow(offsetX, offsetY, normal, mouseOver, selected, inactive);
    }
    void SetTextMargins(float left, float right, float top, float bottom) {
        m_fMarginLeft = left, m_fMarginRight = right, m_fMarginTop = top, m_fMarginBottom = bottom;
    }
    void SetHorizFrameValues(int32_t a, int32_t b, int32_t c, int32_t d) { m_HorizFrame.Set(a, b, c, d); }
    void SetVertFrameValues(int32_t a, int32_t b, int32_t c, int32_t d) { m_VertFrame.Set(a, b, c, d); }
    bool ReadTextLook();
    bool WriteTextLook() const;
};

// What the edit box and text box Insts share: the enabled and mouse-over
// state, the frame, the text settings and modes, the colours and the
// sprite, and the text buffer.
struct QvGUITextState : QvGUIWidgetState {
    bool IsEnabled = true;
    bool IsMouseOver = false;
    bool HasFrame = true;
    QvGUIFontSettings m_Settings; // copied from the Type
    int32_t m_iFormat = 1, m_iStyle = 1;
    uint32_t m_uColour = 0xFFFFFFFF;
    uint32_t m_uScreenColour = 0, m_uScreenTextColour = 0, m_uScreenShadowColour = 0;
    QvSpriteType* m_pSprite = nullptr; // 9 quads
    int32_t m_iCapacity = 0; // terminator included
    char16_t* m_pText = nullptr;

    // The screen colours for the state: inactive, selected (focused or
    // pressed), mouse-over or normal.
    void PickColours(bool selected);
    // The frame over the screen rectangle, while it has one.
    void RenderTextFrame(const QvGUITextLook* look, const QvTextureType* normal);
};

// What the group box and the tab menu Types share: a frame with a normal,
// a mouse-over and an inactive texture, and a mouse-over sound.
struct QvGUIFrameLook {
    enum Texture { Normal, MouseOver, Inactive, c_iTextures };

    QvGUIFrame m_HorizFrame, m_VertFrame;
    QvGUITexture m_aTextures[c_iTextures];
    QvGUISound m_MouseOverSound;

    void SetHorizFrameValues(int32_t a, int32_t b, int32_t c, int32_t d) { m_HorizFrame.Set(a, b, c, d); }
    void SetVertFrameValues(int32_t a, int32_t b, int32_t c, int32_t d) { m_VertFrame.Set(a, b, c, d); }
    // Each name optional.
    bool LoadTextureTypes(const char* normal, const char* mouseOver, const char* inactive);
    bool LoadSoundType(const char* mouseOver) { return m_MouseOverSound.Load(mouseOver); }
    bool CreateTextureType(Texture slot, const char* name) { return m_aTextures[slot].Create(name); }
    bool LoadTextureType(Texture slot, const char* name) { return m_aTextures[slot].Load(name); }
    QvTextureType* SetTextureType(Texture slot, QvTextureType* type) { return m_aTextures[slot].Set(type); }
    bool CreateSoundType(const char* name) { return m_MouseOverSound.Create(name); }
    QvSoundType* SetSoundType(QvSoundType* type) { return m_MouseOverSound.Set(type); }
    // The texture names, then the sound's.
    bool ReadFrameSlots();
    bool WriteFrameSlots() const;
};

// What their Insts share: the enabled and mouse-over state, the colour and
// the frame's sprite.
struct QvGUIFrameState : QvGUIWidgetState {
    bool IsEnabled = true;
    bool IsMouseOver = false;
    uint32_t m_uColour = 0xFFFFFFFF, m_uScreenColour = 0xFFFFFFFF;
    QvSpriteType* m_pSprite = nullptr; // the frame's quads

    // Visible, active, enabled, position, size, colour.
    bool ReadFrameState();
    bool WriteFrameState() const;
    // The start of the update: shown, screen place and colour, mouse-over,
    // the texture and the mouse-over sound.
    void UpdateFrame(const QvGUIFrameLook* look);
};

// The two arrow buttons a spinner or a scroll bar steps with, each named
// "<arrow> QvGraphButton Type (for <kind> Type "<name>")", Inst likewise.
struct QvGUIArrowTypes {
    QvGraphButtonType* m_pFirstArrowType = nullptr; // owned
    QvGraphButtonType* m_pSecondArrowType = nullptr;

    bool CreateArrowTypes(const char* kind, const char* firstArrow, const char* secondArrow, const char* name);
    void ReleaseArrowTypes();
    // False while either is missing.
    bool ReadArrowTypes();
    bool WriteArrowTypes() const;
};

struct QvGUIArrows {
    QvGraphButtonInst* m_pFirstArrow = nullptr; // owned; AutoRepeat at creation
    QvGraphButtonInst* m_pSecondArrow = nullptr;

    // Of the given Types (none: Type-less Insts).
    bool CreateArrows(const char* kind, const char* firstArrow, const char* secondArrow, const char* name,
                      const QvGUIArrowTypes* types);
    void ReleaseArrows();
    bool ReadArrows();
    bool WriteArrows() const;
    void RenderArrows();
};

// The start of an input widget's update: shown while the dialog and the
// widget are visible, the screen place from the dialog's; the answer is
// whether it takes input (dialog and widget active).
bool QvGUIBeginInput(QvGUIWidgetState& widget);
// The mouse within [x, x + width) x [y, y + height) of the screen place,
// while the widget is shown, takes input and the window has the focus.
bool QvGUIMouseInside(const QvGUIWidgetState& widget, bool input);
// The GUI font set for a widget's text: the settings' size and shadow
// offset, the widget's current colours; its quads emptied.
QvGlyphFontInst* QvGUIFontFor(const QvGUIFontSettings& settings, uint32_t textColour, uint32_t shadowColour);
// The GUI font's quads drawn.
void QvGUIFlushFont(QvGlyphFontInst* font);

// A zero-filled text buffer of capacity characters (0 to maximum; none for
// 0) in place of the old one; false, and no buffer, outside that or when
// memory runs out.
bool QvGUIAllocateText(char16_t*& text, int32_t& capacity, int32_t newCapacity, int32_t maximum);
// Type CreateInst of the text kinds: the Inst with a buffer of capacity
// characters, or none at all.
template <class TSystem, class TType, class TInst>
bool QvGUICreateTextInst(TSystem& system, TType* type, TInst*& out, const char* name, int32_t capacity) {
    if (!system.CreateInst(type, out, name)) return false;
    if (out->Allocate(capacity)) return true;
    QvDebug.Message("[%s] (Type CreateInst) Inst \"%s\" (of Type \"%s\") creation failed!", TSystem::c_szKind, name,
                    type->m_szName);
    out->Release();
    out = nullptr;
    return false;
}
// At most capacity - 1 characters of source (null is empty) into the
// buffer, the rest of it cleared; the answer is the length copied.
int32_t QvGUICopyText(char16_t* text, int32_t capacity, const char16_t* source);

// The sprites (members of the Insts) of a Type's Insts, for a texture
// slot's Release.
template <class TSystem, class TType, class... TSprites>
auto QvGUISpritesOf(TSystem& system, const TType* type, TSprites... sprites) {
    return [&system, type, sprites...](auto&& visit) {
        for (auto* i = system.m_pInstHead; i; i = i->m_pNext)
            if (i->m_pType == type) (visit(i->*sprites), ...);
    };
}
