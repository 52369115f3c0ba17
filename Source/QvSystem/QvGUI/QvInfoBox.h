#pragma once
// A self-sizing message window: a draggable dialog box holding an icon-text
// heading, a dialog sign on the left and up to the Type's line count of
// message lines. Open lays everything out around the text and centres the
// window on the virtual screen; the owner shows and hides it.
//
// The heading and line Types are sized by the lengths given to CreateType
// (none where a length is 0); a Type file makes them anew, sized by its own
// fields. An Inst is made with the Type's line count; a Type is not
// reloaded under its Insts, which hold that count.
//
// Type files "GUI/<name>.ibx": heading height, outer margin, inner margin,
// heading y offset, sign size, line spacing, the dialog box and dialog sign
// Types' fields, the heading text length and the heading Type's fields, the
// line count, the line text length and the line Type's fields. Inst files
// ".ibxi": the dialog box, sign, heading and each line.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvAlertBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvInfoBoxSystem;
extern QvInfoBoxSystem QvInfoBox;
struct QvInfoBoxInst;
struct QvDialogBoxType;
struct QvDialogBoxInst;
struct QvDialogSignType;
struct QvDialogSignInst;
struct QvIconTextType;
struct QvIconTextInst;
struct QvStaticTextType;
struct QvStaticTextInst;

struct QvInfoBoxType : QvTypeRecord<QvInfoBoxType, QvInfoBoxInst, QvInfoBoxSystem, QvInfoBox> {
    static constexpr int32_t c_iMaxLines = 256;

    QvDialogBoxType* m_pDialogType = nullptr; // all owned
    QvDialogSignType* m_pSignType = nullptr;
    int32_t m_iHeadingTextLength = 0;
    int32_t m_iLineCount = 0;
    int32_t m_iLineTextLength = 0;
    QvIconTextType* m_pHeadingType = nullptr;
    QvStaticTextType* m_pLineType = nullptr;
    float m_fHeadingHeight = 0.0f, m_fOuterMargin = 0.0f, m_fInnerMargin = 0.0f, m_fHeadingYOffset = 0.0f;
    QvVec2 m_SignSize = {0.0f, 0.0f};
    float m_fLineSpacing = 64.0f;

    ~QvInfoBoxType();
    bool Load();
    bool Save() const;

    void SetLayout(float headingHeight, float outerMargin, float innerMargin, float headingYOffset, float signWidth,
                   float signHeight, float lineSpacing);
};

struct QvInfoBoxInst : QvInstRecord<QvInfoBoxInst, QvInfoBoxType, QvInfoBoxSystem, QvInfoBox>, QvGUIMessageParts {
    bool Init();
    bool Load();
    bool Save() const;

    // message is a multi-line text.
    void Open(const char16_t* heading, int32_t signIndex, const char16_t* message);
    void Update();
    void Render();
};

struct QvInfoBoxSystem : QvKindSystem<QvInfoBoxSystem, QvInfoBoxType, QvInfoBoxInst> {
    static constexpr const char* c_szKind = "QvInfoBox";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr bool c_bLoadWaitsForInsts = true;
    static constexpr auto c_pTypeDir = &QvConfigSystem::InfoBoxTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::InfoBoxTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::InfoBoxInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::InfoBoxInstExt;

    // A line count within 0 .. c_iMaxLines; none at all when a part cannot
    // be made.
    bool CreateType(QvInfoBoxType*& out, const char* name, int32_t headingTextLength, int32_t lineCount,
                    int32_t lineTextLength);
    bool LoadType(QvInfoBoxType*& out, const char* name) { return QvGUILoadType(*this, out, name, 0, 0, 0); }
};
