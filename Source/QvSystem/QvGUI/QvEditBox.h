#pragma once
// One line of editable text in a frame, with the shared blinking caret,
// keyboard editing (one edit a frame), twelve ranges of accepted
// characters, an optional password mask, horizontal scrolling that keeps
// the caret in view, and a static-text label. A click gives the box the
// focus and places the caret; the caller reads text, length, caret and
// focus back, and acts on Enter itself.
//
// The text never holds more than capacity - 1 characters and stays
// terminated inside its buffer, whether typed or set; a box without a
// buffer takes no keys and draws no text.
//
// Type files "GUI/<name>.ebx": the text settings, the text margins (left,
// right, top, bottom), the horizontal and vertical frames, four texture
// names (normal, mouse-over, selected, inactive), five sound names
// (mouse-over, press, typed, moved, at limit), the label's static text Type
// fields. Inst files ".ebxi": visible, active, enabled, focus, password,
// frame; the format and style words; position, size; colour; capacity; the
// mask character; twelve low and high character codes; the label's static
// text Inst fields.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUIEdit.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvEditBoxSystem;
extern QvEditBoxSystem QvEditBox;
struct QvEditBoxInst;

struct QvEditBoxType : QvTypeRecord<QvEditBoxType, QvEditBoxInst, QvEditBoxSystem, QvEditBox>,
                       QvGUILabelType,
                       QvGUIEditLook {
    ~QvEditBoxType() { ReleaseLabel(); }
    // With a text buffer of that capacity (0 to 16384).
    bool CreateInst(QvEditBoxInst*& out, const char* name, int32_t capacity);
    using QvTypeRecord::CreateInst;
    bool Load();
    bool Save() const;
    // The fields alone, inside a file another kind has open (a spinner's).
    bool Read();
    bool Write() const;

    // Line spacing 0.
    void SetFont(float charWidth, float charHeight, uint32_t normal, uint32_t mouseOver, uint32_t selected,
                 uint32_t inactive) {
        m_Settings.SetFont(charWidth, charHeight, 0.0f, normal, mouseOver, selected, inactive);
    }
    // Insts showing the texture lose it first.
    void ReleaseTextureType(Texture texture);
};

struct QvEditBoxInst : QvInstRecord<QvEditBoxInst, QvEditBoxType, QvEditBoxSystem, QvEditBox>, QvGUIEditState {
    static constexpr int32_t c_iMaskedChars = 128; // a password shows and measures no more

    bool IsPassword = false;
    float m_fScroll = 0.0f; // at most 0
    char16_t m_cMask = u'*';
    // The room kept right of the caret as the text scrolls; 0: the left margin.
    float m_fTextMargin = 0.0f;

    QvEditBoxInst() : QvGUIEditState({{32, 0xFFFF}}) {}
    bool Init();
    bool Load();
    bool Save() const;
    bool Read();
    bool Write() const;

    void SetRect(float x, float y, float width, float height) { QvGUITextState::SetRect(x, y, width, height); }

    void Update();
    void Render();

private:
    // The text as drawn and measured (masked for a password) and its length.
    const char16_t* ShownText(int32_t& length);
    float CaretX(const char16_t* shown, int32_t index) const;
    void Edit(QvGUIEdits& edits);
    char16_t m_aMasked[c_iMaskedChars + 1] = {};
};

struct QvEditBoxSystem : QvKindSystem<QvEditBoxSystem, QvEditBoxType, QvEditBoxInst> {
    static constexpr const char* c_szKind = "QvEditBox";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::EditBoxTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::EditBoxTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::EditBoxInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::EditBoxInstExt;
    static constexpr int32_t c_iDefaultLength = 64;

    using Inst = QvEditBoxInst;

    // With its label static text Type of that capacity (1 to 16384).
    bool CreateType(QvEditBoxType*& out, const char* name, int32_t labelMaximumLength) {
        return QvGUICreateLabelledType(*this, out, name, labelMaximumLength);
    }
    bool LoadType(QvEditBoxType*& out, const char* name) { return QvGUILoadType(*this, out, name, c_iDefaultLength); }
    // No edit box keeps the focus.
    void ClearFocus();
    // The caret the edit boxes share, the GUI's: "Cursor", 2 x 20 pixels of
    // "UI/TextCursor" blinking every 40 frames. False when its texture is
    // missing (the caret is there, drawn without it).
    static bool CreateCaret();
    static void ReleaseCaret();
};
