#pragma once
// A read-only panel of text in an optional frame, clipped to its text area:
// explicit lines split at the GUI's line separator, or words wrapped to the
// area's width on the glyph placement (a right-to-left font Inst keeps its
// visual order). It shows mouse-over and pressed states like a button
// without a result, and counts the lines its last draw laid out, also while
// its text is hidden. A box without a buffer lays nothing out.
//
// Type files "GUI/<name>.tbx": the text settings, the text margins (left,
// right, top, bottom), the horizontal and vertical frames, four texture
// names (normal, mouse-over, pressed, inactive), three sound names
// (mouse-over, press, release). Inst files ".tbxi": visible, active,
// enabled, frame, text visible, wrap; the format and style words; position,
// size, colour; capacity; the text quoted.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvGUI/QvGUIWrap.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvTextBoxSystem;
extern QvTextBoxSystem QvTextBox;
struct QvTextBoxInst;

struct QvTextBoxType : QvTypeRecord<QvTextBoxType, QvTextBoxInst, QvTextBoxSystem, QvTextBox>, QvGUITextLook {
    enum Texture { Normal, MouseOver, Pressed, Inactive, c_iTextures };
    enum Sound { MouseOverSound, PressSound, ReleaseSound, c_iSounds };

    QvGUITexture m_aTextures[c_iTextures];
    QvGUISound m_aSounds[c_iSounds];

    // With a text buffer of that capacity (0 to 16384).
    bool CreateInst(QvTextBoxInst*& out, const char* name, int32_t capacity);
    using QvTypeRecord::CreateInst;
    bool Load();
    bool Save() const;

    void SetFont(float charWidth, float charHeight, float lineSpacing, uint32_t normal, uint32_t mouseOver,
                 uint32_t pressed, uint32_t inactive) {
        m_Settings.SetFont(charWidth, charHeight, lineSpacing, normal, mouseOver, pressed, inactive);
    }
    bool LoadTextureTypes(const char* normal, const char* mouseOver, const char* pressed, const char* inactive);
    bool LoadSoundTypes(const char* mouseOver, const char* press, const char* release);
    // Insts showing the texture lose it first.
    void ReleaseTextureType(Texture texture);
};

struct QvTextBoxInst : QvInstRecord<QvTextBoxInst, QvTextBoxType, QvTextBoxSystem, QvTextBox>, QvGUITextState {
    static constexpr int32_t c_iMaxCapacity = 16384;
    static constexpr int32_t c_iLineChars = c_iQvGUIWrapLineChars;

    bool IsPressed = false;
    bool TextIsVisible = true;
    bool Wraps = true;
    int32_t m_iLineCount = 0; // of the last Render

    ~QvTextBoxInst();
    bool Init();
    bool Load();
    bool Save() const;

    // A zero-filled buffer of that many characters (0 to 16384) in place of the old one.
    bool Allocate(int32_t capacity);
    // Cut to capacity - 1 characters, the rest of the buffer cleared; nothing without a buffer.
    void SetText(const char16_t* text);
    void SetRect(float x, float y, float width, float height) { QvGUITextState::SetRect(x, y, width, height); }

    void Update();
    void Render();

private:
    void LayOutLines(float left, float top, float width);
    void LayOutWrapped(float left, float top, float width);
};

struct QvTextBoxSystem : QvKindSystem<QvTextBoxSystem, QvTextBoxType, QvTextBoxInst> {
    static constexpr const char* c_szKind = "QvTextBox";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::TextBoxTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::TextBoxTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::TextBoxInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::TextBoxInstExt;
};
