/*
 * Builds, loads, lays out and draws a message window made of a dialog box, a sign, a heading and
 * message lines. The Type holds the part Types and the layout sizes, and Init passes them to the
 * inherited CreateParts. Open turns the heading and message into a window size and into part
 * rectangles relative to the window. Update then lends the window's position and colour to the
 * parts through the shared QvGUI state, so the parts follow the window when it moves.
 */
#include "QvSystem/QvGUI/QvInfoBox.h"

#include <algorithm>
#include <cstring>

#include "QvSystem/QvGUI/QvAlertBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvDialogSign.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"

QvInfoBoxSystem QvInfoBox;
QV_REGISTER_LEAK_DUMP(QvInfoBox, QvLeakOrder_GUI + 54);

namespace {

using PartNameBuffer = char[c_iQvNameSize + 96];

void PartName(PartNameBuffer& out, const char* part, const char* name) {
    std::snprintf(out, sizeof out, "%s (for QvInfoBox %s \"%s\")", part, std::strstr(part, "Inst") ? "Inst" : "Type",
                  name);
}

// Clears the pointer after the release, so dropping the same part again does nothing.
template <class T>
void Drop(T*& record) {
    if (record) record->Release();
    record = nullptr;
}

} // namespace

// ---------------------------------------------------------------- Type

bool QvInfoBoxSystem::CreateType(QvInfoBoxType*& out, const char* name, int32_t headingTextLength, int32_t lineCount,
                                 int32_t lineTextLength) {
    out = nullptr;
    // Tested before anything is made, so a refused count leaves nothing to release.
    if (lineCount < 0 || lineCount > QvInfoBoxType::c_iMaxLines) {
        QvDebug.Message("[QvInfoBox] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    QvInfoBoxType* type = nullptr;
    if (!QvKindSystem::CreateType(type, name)) return false;
    QvInfoBoxType& t = *type;
    // Kept even when they are 0, because Load makes the heading and line Types from the held
    // lengths before it reads the new ones.
    t.m_iHeadingTextLength = headingTextLength;
    t.m_iLineCount = lineCount;
    t.m_iLineTextLength = lineTextLength;
    PartNameBuffer part;
    PartName(part, "QvDialogBox Type", t.m_szName);
    bool ok = QvDialogBox.CreateType(t.m_pDialogType, part);
    PartName(part, "QvDialogSign Type", t.m_szName);
    ok = ok && QvDialogSign.CreateType(t.m_pSignType, part);
    // A heading length of 0, or a line count or line length below 1, leaves that part Type null
    // without failing. LoadType relies on this: it passes zeros and lets Load make both.
    if (ok && headingTextLength > 0)
        ok = QvGUICreateHeadingType(t.m_pHeadingType, headingTextLength, "QvInfoBox Type", t.m_szName);
    if (ok && lineCount >= 1 && lineTextLength >= 1)
        ok = QvGUICreateLineType(t.m_pLineType, lineTextLength, "QvInfoBox Type", t.m_szName);
    if (!ok) {
        ReleaseType(type);
        QvDebug.Message("[QvInfoBox] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    out = type;
    return true;
}

QvInfoBoxType::~QvInfoBoxType() {
    Drop(m_pLineType);
    Drop(m_pHeadingType);
    Drop(m_pSignType);
    Drop(m_pDialogType);
}

// Open reads these sizes, so a window already laid out keeps its rectangles until the next Open.
void QvInfoBoxType::SetLayout(float headingHeight, float outerMargin, float innerMargin, float headingYOffset,
                              float signWidth, float signHeight, float lineSpacing) {
    m_fHeadingHeight = headingHeight, m_fOuterMargin = outerMargin, m_fInnerMargin = innerMargin;
    m_fHeadingYOffset = headingYOffset;
    m_SignSize = {signWidth, signHeight};
    m_fLineSpacing = lineSpacing;
}

bool QvInfoBoxType::Load() {
    return QvInfoBox.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.ReadFloat(m_fHeadingHeight) && a.ReadFloat(m_fOuterMargin) && a.ReadFloat(m_fInnerMargin) &&
                  a.ReadFloat(m_fHeadingYOffset) && a.ReadVec2(m_SignSize) && a.ReadFloat(m_fLineSpacing);
        ok = ok && m_pDialogType && m_pDialogType->Read() && m_pSignType && m_pSignType->Read();
        // The heading and line Types are made anew, releasing any made with
        // lengths at creation (they would leak), with the lengths held so
        // far; their own fields then size them.
        ok = ok && QvGUICreateHeadingType(m_pHeadingType, m_iHeadingTextLength, "QvInfoBox Type", m_szName) &&
             a.ReadInt(m_iHeadingTextLength) && m_pHeadingType->Read();
        ok = ok && a.ReadInt(m_iLineCount) &&
             QvGUICreateLineType(m_pLineType, m_iLineTextLength, "QvInfoBox Type", m_szName) &&
             a.ReadInt(m_iLineTextLength) && m_pLineType->Read();
        // Insts are made for the line count: one beyond the limit is kept
        // within it and the load fails.
        const bool count = m_iLineCount >= 0 && m_iLineCount <= c_iMaxLines;
        // A count of 300 becomes 256 and one of -1 becomes 0, and Load still returns false for
        // both.
        m_iLineCount = std::clamp(m_iLineCount, 0, c_iMaxLines);
        if (ok && !count)
            QvDebug.Message("[QvInfoBox] (Type Load) Type \"%s\" has a line count outside 0 to %d!", m_szName,
                            c_iMaxLines);
        return ok && count;
    });
}

// Writes the fields in the order Load reads them, and writes nothing more after the first failure.
// All four part Types must exist, so a Type without a heading or line Type is not saved
// successfully.
bool QvInfoBoxType::Save() const {
    return QvInfoBox.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = true;
        for (float f : {m_fHeadingHeight, m_fOuterMargin, m_fInnerMargin, m_fHeadingYOffset})
            ok = ok && a.WriteFloat(f) && a.WriteSpace();
        ok = ok && a.WriteNewLine() && a.WriteVec2(m_SignSize) && a.WriteNewLine() && a.WriteFloat(m_fLineSpacing) &&
             a.WriteNewLine();
        ok = ok && m_pDialogType && m_pDialogType->Write() && m_pSignType && m_pSignType->Write();
        ok = ok && a.WriteInt(m_iHeadingTextLength) && a.WriteNewLine() && m_pHeadingType && m_pHeadingType->Write();
        ok = ok && a.WriteInt(m_iLineCount) && a.WriteNewLine() && a.WriteInt(m_iLineTextLength) && a.WriteNewLine();
        return ok && m_pLineType && m_pLineType->Write();
    });
}

// ---------------------------------------------------------------- Inst

bool QvInfoBoxInst::Init() {
    // Without a Type, the parts are made from null Types and there are no lines.
    const QvInfoBoxType* t = m_pType;
    return CreateParts("QvInfoBox Inst", m_szName, t ? t->m_pDialogType : nullptr, t ? t->m_pSignType : nullptr,
                       t ? t->m_pHeadingType : nullptr, t ? t->m_pLineType : nullptr, t ? t->m_iLineCount : 0);
}

bool QvInfoBoxInst::Load() {
    return QvInfoBox.LoadInstFile(*this, [this] { return ReadParts(); });
}

bool QvInfoBoxInst::Save() const {
    return QvInfoBox.SaveInstFile(*this, [this] { return WriteParts(); });
}

void QvInfoBoxInst::Open(const char16_t* heading, int32_t signIndex, const char16_t* message) {
    // With no Type, the defaults give zero sizes and a line spacing of 64.
    const QvInfoBoxType empty;
    const QvInfoBoxType& t = m_pType ? *m_pType : empty;
    const float A = t.m_fHeadingHeight, B = t.m_fOuterMargin, C = t.m_fInnerMargin, D = t.m_fHeadingYOffset;
    const float E = t.m_SignSize.x, F = t.m_SignSize.y, G = t.m_fLineSpacing;

    // Capped at the lines the Inst was made with, since the loop below indexes m_ppLines by this
    // count.
    m_iShownLines = std::min(QvGUI.CountLines(message), m_iLineCount);
    // The first line's settings measure the whole message; with no lines there is no element 0 to
    // read.
    const QvGUIFontSettings lineLook = m_iLineCount > 0 ? m_ppLines[0]->m_Settings : QvGUIFontSettings();
    const float M = QvGUIMessageWidth(lineLook, message);
    const float H = std::max(F, (float)m_iShownLines * G);
    const float T = E + C + M;
    const float headingWidth = QvGUIHeadingWidth(m_pHeading, heading);
    const float W = 2 * (B + C) + std::max(headingWidth, T);
    const float Hw = A + H + 2 * C + B;

    m_pDialog->SetRect(((float)QvConfig.VirtualScreenWidth - W) * 0.5f - QvConfig.VirtualScreenOffsetX,
                       ((float)QvConfig.VirtualScreenHeight - Hw) * 0.5f, W, Hw);
    // Only the heading band at the top of the window, A high, can be dragged.
    m_pDialog->SetDragArea(0, 0, W, A);

    QvStaticTextInst* title = m_pHeading->m_pText;
    const float c = title->m_Settings.m_fCharHeight;
    title->SetRect(B, (A - c) * 0.5f + D, W - 2 * B, c);
    title->SetText(heading);

    // Centres sign and message as one row. When a wide heading sets W, the spare width is split
    // evenly: a heading of 300 in the example above gives W 336 and X 40.
    const float X = (W - T) * 0.5f;
    m_pSign->m_pGraph->SetRect(X, (H - F) * 0.5f + A + C, E, F);
    // The sign's own rectangle is copied from its graph, so the two agree after each Open.
    m_pSign->m_Position = m_pSign->m_pGraph->m_Position;
    m_pSign->m_Size = m_pSign->m_pGraph->m_Size;
    m_pSign->m_iSignIndex = signIndex;

    for (int32_t i = 0; i < m_iShownLines; ++i)
        m_ppLines[i]->SetRect(X + E + C, (float)i * G + (H - (float)m_iShownLines * G) * 0.5f + A + C, M,
                              m_ppLines[i]->m_Settings.m_fCharHeight);
    QvGUIFillLines(m_ppLines, m_iShownLines, message);
}

void QvInfoBoxInst::Update() {
    // Comes first because a drag may move the window here; the position is copied afterwards, so
    // the parts follow in the same frame.
    m_pDialog->Update();
    // The context is borrowed for the parts, which are not components.
    QvGUI.DialogPos = m_pDialog->m_Position;
    QvGUI.DialogBaseCol = m_pDialog->BaseCol;
    UpdateParts();
    // Back to white and a zero origin, so that whatever reads this shared state next is neither
    // tinted nor shifted by this window.
    QvGUI.DialogBaseCol = 0xFFFFFFFF;
    QvGUI.DialogPos = {0.0f, 0.0f};
}

void QvInfoBoxInst::Render() {
    // Drawn before the parts, which would otherwise be covered by the window.
    m_pDialog->Render();
    RenderParts();
}
