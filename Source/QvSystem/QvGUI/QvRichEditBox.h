#pragma once
// Several lines of editable text in a frame: words wrapped to the text area,
// carriage returns (typed with Enter) starting new lines, the shared
// blinking caret moved by character, by line and by click, a vertical
// scroll bar of its own that follows the caret, twelve ranges of accepted
// characters and a static-text label. Focus, sounds and editing keys are
// the edit box's; the caller reads text, length, caret and focus back.
//
// Lines are laid out by each Render, which counts them; Update scrolls with
// that count. A box without a buffer takes no keys and lays out one empty
// line.
//
// Type files "GUI/<name>.reb": the text settings, the text margins (left,
// right, top, bottom), the horizontal and vertical frames, four texture
// names (normal, mouse-over, selected, inactive), five sound names
// (mouse-over, press, typed, moved, at limit), the scroll bar's vertical
// scroll bar Type fields, the label's static text Type fields. Inst files
// ".rebi": visible, active, enabled, focus, frame, text visible; the format
// and style words; position, size; colour; capacity; twelve low and high
// character codes; the scroll bar's Inst fields; the label's static text
// Inst fields.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUIEdit.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvRichEditBoxSystem;
extern QvRichEditBoxSystem QvRichEditBox;
struct QvRichEditBoxInst;
struct QvVertScrollBarType;
struct QvVertScrollBarInst;

struct QvRichEditBoxType : QvTypeRecord<QvRichEditBoxType, QvRichEditBoxInst, QvRichEditBoxSystem, QvRichEditBox>,
                           QvGUILabelType,
                           QvGUIEditLook {
    QvVertScrollBarType* m_pScrollBarType = nullptr; // owned

    ~QvRichEditBoxType();
    // With a text buffer of that capacity (0 to 16384).
    bool CreateInst(QvRichEditBoxInst*& out, const char* name, int32_t capacity);
    using QvTypeRecord::CreateInst;
    bool Load();
    bool Save() const;

    void SetFont(float charWidth, float charHeight, float lineSpacing, uint32_t normal, uint32_t mouseOver,
                 uint32_t selected, uint32_t inactive) {
        m_Settings.SetFont(charWidth, charHeight, lineSpacing, normal, mouseOver, selected, inactive);
    }
    // Insts showing the texture lose it first.
    void ReleaseTextureType(Texture texture);
};

struct QvRichEditBoxInst : QvInstRecord<QvRichEditBoxInst, QvRichEditBoxType, QvRichEditBoxSystem, QvRichEditBox>,
                           QvGUIEditState {
    static constexpr char16_t c_cReturn = 13;

    bool TextIsVisible = true; // false: only the frame is drawn
    int32_t m_iLineCount = 0; // of the last Render
    int32_t m_iFirstLine = 0; // the top visible line
    QvVertScrollBarInst* m_pScrollBar = nullptr; // owned; the owner places it

    QvRichEditBoxInst() : QvGUIEditState({{c_cReturn, c_cReturn}, {32, 0xFFFF}}) {}
    ~QvRichEditBoxInst();
    bool Init();
    bool Load();
    bool Save() const;

    void SetRect(float x, float y, float width, float height) { QvGUITextState::SetRect(x, y, width, height); }

    void Update();
    void Render();

private:
    // The caret's place for a text index: after the characters before it on
    // its line, at the top of that line; the line is the last one starting
    // at or before the index. The GUI font must be at the box's size.
    QvVec2 PlaceOf(int32_t index);
    // The cursor moved to the last place on the line under (x, y) at or left
    // of x; left alone when no line is there (the empty line after a final
    // carriage return counts as none) or x is left of the text.
    void MoveCursorTo(float x, float y);

    float TextLeft() const;
    float TextWidth() const;
    // Every line in order: its text start, length and top on the screen.
    template <class FLine>
    void LayOut(FLine&& line);
    void Edit(QvGUIEdits& edits);
    void ScrollToCaret(QvCursorType* caret, QvVec2& caretPos, float caretHeight);
    void SyncScrollBar();
};

struct QvRichEditBoxSystem : QvKindSystem<QvRichEditBoxSystem, QvRichEditBoxType, QvRichEditBoxInst> {
    static constexpr const char* c_szKind = "QvRichEditBox";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::RichEditBoxTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::RichEditBoxTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::RichEditBoxInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::RichEditBoxInstExt;
    static constexpr int32_t c_iDefaultLength = 64;

    using Inst = QvRichEditBoxInst;

    // With its scroll bar Type and its label static text Type of that
    // capacity (1 to 16384); none at all when either cannot be made.
    bool CreateType(QvRichEditBoxType*& out, const char* name, int32_t labelMaximumLength);
    bool LoadType(QvRichEditBoxType*& out, const char* name) {
        return QvGUILoadType(*this, out, name, c_iDefaultLength);
    }
    // No rich edit box keeps the focus.
    void ClearFocus();
};
