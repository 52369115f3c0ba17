#pragma once
// The graph button with a centred icon-text label, placed inside the
// button's text margins, shrunk to the room left by the top and bottom
// margins, and moved by the normal or pressed text offset. The label shows
// the button's state colours.
//
// Type files "GUI/<name>.tbt": first repeat delay, repeat interval, text
// margins (left, right, top, bottom), normal and pressed text offsets, the
// frames, five texture and three sound names as for the graph button, then
// the label's icon text Type fields. Inst files ".tbti": the graph button's
// Inst fields, then the label's icon text Inst fields.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGraphButton.h"

struct QvTextButtonSystem;
extern QvTextButtonSystem QvTextButton;
struct QvTextButtonInst;
struct QvIconTextType;
struct QvIconTextInst;

struct QvTextButtonType : QvTypeRecord<QvTextButtonType, QvTextButtonInst, QvTextButtonSystem, QvTextButton>,
                          QvGUIButtonLook {
    float m_fMarginLeft = 0.0f, m_fMarginRight = 0.0f, m_fMarginTop = 0.0f, m_fMarginBottom = 0.0f;
    QvVec2 m_NormalTextOffset = {0.0f, 0.0f}, m_PressedTextOffset = {0.0f, 0.0f};
    int32_t m_iLabelMaxLength = 64;
    QvIconTextType* m_pLabelType = nullptr; // owned

    ~QvTextButtonType();
    bool Load();
    bool Save() const;
    // The fields alone, inside a file another kind has open (a tab menu's).
    bool Read();
    bool Write() const;

    void SetTextMargins(float left, float right, float top, float bottom);
    void SetTextOffsets(float normalX, float normalY, float pressedX, float pressedY);
};

struct QvTextButtonInst : QvInstRecord<QvTextButtonInst, QvTextButtonType, QvTextButtonSystem, QvTextButton>,
                          QvGUIButtonState {
    QvIconTextInst* m_pLabel = nullptr; // owned

    ~QvTextButtonInst();
    bool Init();
    bool Load();
    bool Save() const;
    bool Read();
    bool Write() const;

    void Update();
    void Render();
};

struct QvTextButtonSystem : QvKindSystem<QvTextButtonSystem, QvTextButtonType, QvTextButtonInst> {
    static constexpr const char* c_szKind = "QvTextButton";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::TextButtonTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::TextButtonTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::TextButtonInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::TextButtonInstExt;
    static constexpr int32_t c_iDefaultLength = 64;

    // With its label icon text Type of that capacity (1 to 16384).
    bool CreateType(QvTextButtonType*& out, const char* name, int32_t labelMaximumLength);
    // A new Type's label has room for 64 characters until its file says otherwise.
    bool LoadType(QvTextButtonType*& out, const char* name) {
        return QvGUILoadType(*this, out, name, c_iDefaultLength);
    }
    // IsSelected false on every text button of the group.
    static void DeselectRadioGroup(int32_t group);
};
