#pragma once
// What the edit box and the rich edit box share: their Types' textures and
// sounds; of their Insts the text with its caret and accepted ranges, the
// label, the focus (held by one box of either kind at a time) and the keys
// that edit a line of text alike in both.
//
// Main thread only.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "QvSystem/QvGUI/QvGUIInput.h"

struct QvCursorType;
struct QvStaticTextType;
struct QvStaticTextInst;

struct QvGUIEditLook : QvGUITextLook {
    enum Texture { Normal, MouseOver, Selected, Inactive, c_iTextures };
    enum Sound { MouseOverSound, PressSound, TypedSound, MovedSound, AtLimitSound, c_iSounds };

    QvGUITexture m_aTextures[c_iTextures];
    QvGUISound m_aSounds[c_iSounds];

    // Each name optional.
    bool LoadTextureTypes(const char* normal, const char* mouseOver, const char* selected, const char* inactive);
    bool LoadSoundTypes(const char* mouseOver, const char* press, const char* typed, const char* moved,
                        const char* atLimit);
    // The text look, then the texture and the sound names.
    bool ReadEditLook();
    bool WriteEditLook() const;
};

// What one frame's editing did, for its sounds.
struct QvGUIEdits {
    bool typed = false, moved = false, atLimit = false;
};

struct QvGUIEditState : QvGUITextState {
    static constexpr int32_t c_iRanges = 12;
    static constexpr int32_t c_iMaxCapacity = 16384;

    bool HasFocus = false;
    int32_t m_iLength = 0;
    int32_t m_iCursor = 0; // 0 .. length
    char16_t m_aRanges[c_iRanges][2];
    QvStaticTextInst* m_pLabel = nullptr; // owned

    // The label, the sprite and the text go with the box.
    ~QvGUIEditState();

    // A buffer of that many characters (0 to 16384), zero-filled, in place of
    // the old one; the text is then empty.
    bool Allocate(int32_t capacity);
    // Cut to capacity - 1 characters, caret at the end; nothing without a buffer.
    void SetText(const char16_t* text);
    bool Accepts(char16_t c) const;

protected:
    // The first ranges given; the rest accept nothing (0xFFFF to 0xFFFF).
    explicit QvGUIEditState(std::initializer_list<std::pair<char16_t, char16_t>> ranges);

    // The sprite and the label of an Inst of that kind.
    bool CreateParts(const char* kind, const char* name, QvStaticTextType* labelType);
    // The format and style words, position, size, colour and capacity (the
    // buffer made to it), then after what the kind keeps there the twelve
    // ranges.
    bool ReadBody(const char* kind, const char* name);
    bool WriteBody() const;
    bool ReadRanges();
    bool WriteRanges() const;

    // The start of the update: mouse-over, the focus (a click on the box takes
    // it from every other box and is left for the caret), the colours, the
    // texture and the mouse-over and press sounds.
    void UpdateFocus(const QvGUIEditLook* look, bool input);
    // Whether the box edits this frame (shown, taking input, focused, with a
    // buffer); if so the caret is restarted by a key, shown at the text's
    // height, the GUI font set to the box's size and the text and caret held
    // within the buffer.
    bool StartEditing(QvCursorType* caret, bool input);
    // Left, Right, Backspace, Delete and an accepted character, one a frame;
    // the key is consumed, the character too (with its key when
    // consumeKeyWithChar: Enter typed as a carriage return). Anything else is
    // left pending.
    void EditText(QvGUIEdits& edits, bool consumeKeyWithChar);
    // A click on the focused box: the caret restarted and the click taken;
    // the caller then places the caret at the mouse.
    bool TakeClick(QvCursorType* caret, QvGUIEdits& edits);
    // The caret's blink and the sounds of the edits.
    void FinishEditing(QvCursorType* caret, const QvGUIEdits& edits, const QvGUIEditLook* look);
    // The label's states follow the box's.
    void UpdateLabel();
};
