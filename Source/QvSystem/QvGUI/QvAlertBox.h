#pragma once
// The ready-made message dialog: a draggable dialog box with a heading and a
// close button in its heading bar, a sign, up to the Type's message lines
// and a centred row of text buttons. Open fills and lays it out centred on
// the virtual screen; each frame Update leaves in m_iResult which button was
// pressed: -2 none, -1 the close button, k the button k from the left (the
// highest pressed index wins).
//
// The Type owns the sub-Types; the heading, message and button Types are
// sized by the lengths given to CreateType (none where a length is 0), and
// a Type file makes them anew, sized by its own fields. An Inst is made
// with every part at the Type's counts; a Type is not reloaded under its
// Insts, which hold those counts.
//
// Type files "GUI/<name>.abx": the layout (heading height, edge margin,
// spacing, heading top offset, sign size, line spacing, button size, close
// button size), the dialog box and dialog sign Types' fields, the heading
// length and the heading Type's fields, the message lines, the message line
// length and the message Type's fields, the close button Type's fields, the
// button count, the button label length and the button Type's fields. Inst
// files ".abxi": the dialog box, sign, heading, each message line, the close
// button and each button.
//
// What the info box shares of it is below: the parts both hold, measuring a
// message and heading, and filling message lines. Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvAlertBoxSystem;
extern QvAlertBoxSystem QvAlertBox;
struct QvAlertBoxInst;
struct QvDialogBoxType;
struct QvDialogBoxInst;
struct QvDialogSignType;
struct QvDialogSignInst;
struct QvIconTextType;
struct QvIconTextInst;
struct QvStaticTextType;
struct QvStaticTextInst;
struct QvGraphButtonType;
struct QvGraphButtonInst;
struct QvTextButtonType;
struct QvTextButtonInst;

// ------------------------------------------------------------ message windows

// The widest line of the message with the GUI font at the settings' size
// and normal colour; 0 without a font.
float QvGUIMessageWidth(const QvGUIFontSettings& settings, const char16_t* message);
// The heading's text width at its own settings, plus its icon's width and
// the Type's icon gap.
float QvGUIHeadingWidth(const QvIconTextInst* heading, const char16_t* text);
// Lines 0 .. count - 1 of the message into the line Insts (each cut by its
// own capacity).
void QvGUIFillLines(QvStaticTextInst* const* lines, int32_t count, const char16_t* message);
// An array of count static text Insts of the Type (which may be none); all
// or nothing.
bool QvGUICreateLines(QvStaticTextInst**& lines, int32_t count, QvStaticTextType* type, const char* name);
void QvGUIReleaseLines(QvStaticTextInst**& lines, int32_t count);
// A sub-Type of a message window made anew, sized by length (the kind's
// default when length is not above 0, as a Type file sizes it afterwards).
bool QvGUICreateHeadingType(QvIconTextType*& slot, int32_t length, const char* owner, const char* name);
bool QvGUICreateLineType(QvStaticTextType*& slot, int32_t length, const char* owner, const char* name);

// The parts both message windows hold: a draggable dialog box with a sign,
// a heading and m_iLineCount message lines, m_iShownLines of them shown.
// Released lines first, the dialog box last.
struct QvGUIMessageParts {
    QvDialogBoxInst* m_pDialog = nullptr; // all owned
    QvDialogSignInst* m_pSign = nullptr;
    QvIconTextInst* m_pHeading = nullptr;
    QvStaticTextInst** m_ppLines = nullptr; // m_iLineCount
    int32_t m_iLineCount = 0;
    int32_t m_iShownLines = 0;

    ~QvGUIMessageParts();
    // Each part of its Type (which may be none), named for owner (the
    // window's kind and "Inst") and name; false at the first that fails.
    bool CreateParts(const char* owner, const char* name, QvDialogBoxType* dialogType, QvDialogSignType* signType,
                     QvIconTextType* headingType, QvStaticTextType* lineType, int32_t lineCount);
    bool ReadParts();
    bool WriteParts() const;
    // Within the dialog's context: the heading, sign and shown lines.
    void UpdateParts();
    void RenderParts();
};

// ------------------------------------------------------------ alert box

struct QvAlertBoxType : QvTypeRecord<QvAlertBoxType, QvAlertBoxInst, QvAlertBoxSystem, QvAlertBox> {
    static constexpr int32_t c_iMaxLines = 256, c_iMaxButtons = 64;

    QvDialogBoxType* m_pDialogType = nullptr; // all owned
    QvDialogSignType* m_pSignType = nullptr;
    int32_t m_iHeadingLength = 0;
    int32_t m_iMessageLines = 0;
    int32_t m_iMessageLineLength = 0;
    int32_t m_iButtonCount = 0;
    int32_t m_iButtonLabelLength = 0;
    QvIconTextType* m_pHeadingType = nullptr;
    QvStaticTextType* m_pMessageType = nullptr;
    QvGraphButtonType* m_pCloseType = nullptr;
    QvTextButtonType* m_pButtonType = nullptr;
    float m_fHeadingHeight = 0.0f, m_fEdgeMargin = 0.0f, m_fSpacing = 0.0f, m_fHeadingTopOffset = 0.0f;
    QvVec2 m_SignSize = {0.0f, 0.0f};
    float m_fLineSpacing = 64.0f;
    QvVec2 m_ButtonSize = {0.0f, 0.0f};
    QvVec2 m_CloseSize = {0.0f, 0.0f};

    ~QvAlertBoxType();
    bool Load();
    bool Save() const;

    void SetLayout(float headingHeight, float edgeMargin, float spacing, float headingTopOffset, float signWidth,
                   float signHeight, float lineSpacing, float buttonWidth, float buttonHeight, float closeWidth,
                   float closeHeight);
    bool CreateButtonType(int32_t labelLength);
};

struct QvAlertBoxInst : QvInstRecord<QvAlertBoxInst, QvAlertBoxType, QvAlertBoxSystem, QvAlertBox>, QvGUIMessageParts {
    QvGraphButtonInst* m_pClose = nullptr; // owned
    QvTextButtonInst** m_ppButtons = nullptr; // m_iButtonInsts
    int32_t m_iButtonInsts = 0;
    int32_t m_iShownButtons = 0;
    int32_t m_iResult = -2;

    ~QvAlertBoxInst();
    bool Init();
    bool Load();
    bool Save() const;

    // message and buttonLabels are multi-line texts; one button per label line.
    void Open(const char16_t* heading, int32_t signIndex, const char16_t* message, const char16_t* buttonLabels);
    void Update();
    void Render();
};

struct QvAlertBoxSystem : QvKindSystem<QvAlertBoxSystem, QvAlertBoxType, QvAlertBoxInst> {
    static constexpr const char* c_szKind = "QvAlertBox";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr bool c_bLoadWaitsForInsts = true;
    static constexpr auto c_pTypeDir = &QvConfigSystem::AlertBoxTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::AlertBoxTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::AlertBoxInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::AlertBoxInstExt;

    // Counts within 0 .. c_iMaxLines and 0 .. c_iMaxButtons; none at all when
    // a part cannot be made.
    bool CreateType(QvAlertBoxType*& out, const char* name, int32_t headingLength, int32_t messageLines,
                    int32_t messageLineLength, int32_t buttonCount, int32_t buttonLabelLength);
    bool LoadType(QvAlertBoxType*& out, const char* name) { return QvGUILoadType(*this, out, name, 0, 0, 0, 0, 0); }
};
