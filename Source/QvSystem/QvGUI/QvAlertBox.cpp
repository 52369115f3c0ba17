/*
 * Builds message dialogs out of smaller GUI records and boils the state of their buttons down to
 * one result number. CreateType or a Type load prepares the sub-Types, Init makes an Inst's parts
 * at the Type's counts, and Open picks how many of those parts are shown and works out their
 * rectangles. Update and Render then walk the shown parts, so a box has nothing but its empty
 * frame, sign and heading until Open has run. Owned pointers start null and are released through
 * Drop, which accepts null, so a creation that stops half way leaves a state the destructors can
 * clear. While its parts update, a box lends its position and base colour to the shared QvGUI
 * state.
 */
#include "QvSystem/QvGUI/QvAlertBox.h"

#include <algorithm>
#include <new>

#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvDialogSign.h"
#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

QvAlertBoxSystem QvAlertBox;
QV_REGISTER_LEAK_DUMP(QvAlertBox, QvLeakOrder_GUI + 53);

namespace {

using PartNameBuffer = char[c_iQvNameSize + 96];

// "<part> (for <owner> "<name>")"
void PartName(PartNameBuffer& out, const char* part, const char* owner, const char* name) {
    // The size limit cuts an overlong name instead of running past the buffer.
    std::snprintf(out, sizeof out, "%s (for %s \"%s\")", part, owner, name);
}

// Takes the pointer by reference and nulls it, so a second Drop of the same slot does nothing and
// a slot can be refilled afterwards.
template <class T>
void Drop(T*& record) {
    if (record) record->Release();
    record = nullptr;
}

void CopyLineInto(QvStaticTextInst* text, const char16_t* message, int32_t line) {
    QvGUI.CopyLine(text->m_pText, text->m_iCapacity, message, line);
}

} // namespace

// ---------------------------------------------------------------- message windows

QvGUIMessageParts::~QvGUIMessageParts() {
    // Needs m_iLineCount to match the array. CreateParts sets the count after the array is
    // complete, and a failed QvGUICreateLines has already released its lines and nulled the
    // pointer.
    QvGUIReleaseLines(m_ppLines, m_iLineCount);
    Drop(m_pHeading);
    Drop(m_pSign);
    Drop(m_pDialog);
}

// Stops at the first part that fails and leaves the earlier ones in their members, where the
// destructor releases them. ReadParts, WriteParts and the update and render walks use the pointers
// unchecked, so they need a call that returned true.
bool QvGUIMessageParts::CreateParts(const char* owner, const char* name, QvDialogBoxType* dialogType,
                                    QvDialogSignType* signType, QvIconTextType* headingType, QvStaticTextType* lineType,
                                    int32_t lineCount) {
    PartNameBuffer part;
    PartName(part, "QvDialogBox Inst", owner, name);
    if (!QvDialogBox.CreateInst(dialogType, m_pDialog, part)) return false;
    m_pDialog->IsDraggable = true;
    PartName(part, "QvDialogSign Inst", owner, name);
    if (!QvDialogSign.CreateInst(signType, m_pSign, part)) return false;
    PartName(part, "Heading QvIconText Inst", owner, name);
    if (!QvIconText.CreateInst(headingType, m_pHeading, part)) return false;
    PartName(part, "QvStaticText Inst", owner, name);
    if (!QvGUICreateLines(m_ppLines, lineCount, lineType, part)) return false;
    m_iLineCount = lineCount;
    return true;
}

// Must read in the order WriteParts writes. It goes through all m_iLineCount lines, not the shown
// ones, so a file fits an Inst made with the same line count.
bool QvGUIMessageParts::ReadParts() {
    bool ok = m_pDialog->Read() && m_pSign->Read() && m_pHeading->Read();
    for (int32_t i = 0; ok && i < m_iLineCount; ++i) ok = m_ppLines[i]->Read();
    return ok;
}

bool QvGUIMessageParts::WriteParts() const {
    bool ok = m_pDialog->Write() && m_pSign->Write() && m_pHeading->Write();
    for (int32_t i = 0; ok && i < m_iLineCount; ++i) ok = m_ppLines[i]->Write();
    return ok;
}

// The dialog box is left out: the caller updates it first and publishes its position and colour in
// QvGUI before calling this.
void QvGUIMessageParts::UpdateParts() {
    m_pHeading->Update();
    m_pSign->Update();
    for (int32_t i = 0; i < m_iShownLines; ++i) m_ppLines[i]->Update();
}

void QvGUIMessageParts::RenderParts() {
    m_pSign->Render();
    m_pHeading->Render();
    for (int32_t i = 0; i < m_iShownLines; ++i) m_ppLines[i]->Render();
}

float QvGUIMessageWidth(const QvGUIFontSettings& settings, const char16_t* message) {
    // GetWidestLineWidth is handed neither font nor settings, so this call has to come before it
    // for the measurement to use them.
    QvGlyphFontInst* font = QvGUIFontFor(settings, settings.m_auTextCol[QvGUIFontSettings::Normal],
                                         settings.m_auShadowCol[QvGUIFontSettings::Normal]);
    return font ? QvGUI.GetWidestLineWidth(message) : 0.0f;
}

float QvGUIHeadingWidth(const QvIconTextInst* heading, const char16_t* text) {
    const QvGUIFontSettings& settings = heading->m_pText->m_Settings;
    QvGlyphFontInst* font = QvGUIFontFor(settings, settings.m_auTextCol[QvGUIFontSettings::Normal],
                                         settings.m_auShadowCol[QvGUIFontSettings::Normal]);
    // A missing font or text counts as width 0, yet the icon and gap are still added. A text of
    // 120 with an icon of 32 and a gap of 8 gives 160.
    const float width = font && text ? font->GetTextWidth(text) : 0.0f;
    return width + heading->m_pIcon->m_Size.x + (heading->m_pType ? heading->m_pType->m_fIconGap : 0.0f);
}

void QvGUIFillLines(QvStaticTextInst* const* lines, int32_t count, const char16_t* message) {
    for (int32_t i = 0; i < count; ++i) CopyLineInto(lines[i], message, i);
}

bool QvGUICreateLines(QvStaticTextInst**& lines, int32_t count, QvStaticTextType* type, const char* name) {
    lines = nullptr;
    // Zero lines is a success with a null array; a negative count is a failure.
    if (count <= 0) return count == 0;
    // The trailing parentheses null every slot. If the third of five lines fails, the release
    // below can therefore walk all five and skip those not reached.
    lines = new (std::nothrow) QvStaticTextInst*[(size_t)count]();
    if (!lines) return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!QvStaticText.CreateInst(type, lines[i], name)) {
            QvGUIReleaseLines(lines, count);
            return false;
        }
    }
    return true;
}

// Accepts a null array, and nulls the pointer at the end so that a repeated call has no effect.
void QvGUIReleaseLines(QvStaticTextInst**& lines, int32_t count) {
    for (int32_t i = 0; lines && i < count; ++i) Drop(lines[i]);
    delete[] lines;
    lines = nullptr;
}

bool QvGUICreateHeadingType(QvIconTextType*& slot, int32_t length, const char* owner, const char* name) {
    // The old sub-Type has to go before CreateType writes a new pointer into the slot, or its
    // reference would be lost.
    Drop(slot);
    PartNameBuffer part;
    PartName(part, "Heading QvIconText Type", owner, name);
    return QvIconText.CreateType(slot, part, length > 0 ? length : QvIconTextSystem::c_iDefaultLength);
}

bool QvGUICreateLineType(QvStaticTextType*& slot, int32_t length, const char* owner, const char* name) {
    Drop(slot);
    PartNameBuffer part;
    PartName(part, "Message QvStaticText Type", owner, name);
    return QvStaticText.CreateType(slot, part, length > 0 ? length : QvStaticTextSystem::c_iDefaultLength);
}

// ---------------------------------------------------------------- Type

bool QvAlertBoxSystem::CreateType(QvAlertBoxType*& out, const char* name, int32_t headingLength, int32_t messageLines,
                                  int32_t messageLineLength, int32_t buttonCount, int32_t buttonLabelLength) {
    // Cleared before the checks, so a failed call leaves the caller with null, not an old pointer.
    out = nullptr;
    if (messageLines < 0 || messageLines > QvAlertBoxType::c_iMaxLines || buttonCount < 0 ||
        buttonCount > QvAlertBoxType::c_iMaxButtons) {
        QvDebug.Message("[QvAlertBox] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    QvAlertBoxType* type = nullptr;
    if (!QvKindSystem::CreateType(type, name)) return false;
    // The counts and lengths are stored as given even where no sub-Type follows from them. With 3
    // message lines of length 0 there is no message Type, but Init still makes 3 line Insts, with
    // a null Type.
    QvAlertBoxType& t = *type;
    t.m_iHeadingLength = headingLength;
    t.m_iMessageLines = messageLines;
    t.m_iMessageLineLength = messageLineLength;
    t.m_iButtonCount = buttonCount;
    t.m_iButtonLabelLength = buttonLabelLength;
    const char* owner = "QvAlertBox Type";
    PartNameBuffer part;
    PartName(part, "QvDialogBox Type", owner, t.m_szName);
    bool ok = QvDialogBox.CreateType(t.m_pDialogType, part);
    PartName(part, "QvDialogSign Type", owner, t.m_szName);
    ok = ok && QvDialogSign.CreateType(t.m_pSignType, part);
    if (ok && headingLength > 0) ok = QvGUICreateHeadingType(t.m_pHeadingType, headingLength, owner, t.m_szName);
    if (ok && messageLines >= 1 && messageLineLength >= 1)
        ok = QvGUICreateLineType(t.m_pMessageType, messageLineLength, owner, t.m_szName);
    PartName(part, "Close QvGraphButton Type", owner, t.m_szName);
    ok = ok && QvGraphButton.CreateType(t.m_pCloseType, part);
    if (ok && buttonCount >= 1 && buttonLabelLength >= 1) ok = t.CreateButtonType(buttonLabelLength);
    if (!ok) {
        // The sub-Types made so far hang on this Type, and its destructor drops them; the null
        // ones are skipped.
        ReleaseType(type);
        QvDebug.Message("[QvAlertBox] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    out = type;
    return true;
}

QvAlertBoxType::~QvAlertBoxType() {
    Drop(m_pButtonType);
    Drop(m_pCloseType);
    Drop(m_pMessageType);
    Drop(m_pHeadingType);
    Drop(m_pSignType);
    Drop(m_pDialogType);
}

bool QvAlertBoxType::CreateButtonType(int32_t labelLength) {
    Drop(m_pButtonType);
    PartNameBuffer part;
    PartName(part, "QvTextButton Type", "QvAlertBox Type", m_szName);
    return QvTextButton.CreateType(m_pButtonType, part,
                                   labelLength > 0 ? labelLength : QvTextButtonSystem::c_iDefaultLength);
}

// Stores the numbers and moves nothing: a box already laid out keeps its rectangles until its next
// Open reads these fields.
void QvAlertBoxType::SetLayout(float headingHeight, float edgeMargin, float spacing, float headingTopOffset,
                               float signWidth, float signHeight, float lineSpacing, float buttonWidth,
                               float buttonHeight, float closeWidth, float closeHeight) {
    m_fHeadingHeight = headingHeight, m_fEdgeMargin = edgeMargin, m_fSpacing = spacing;
    m_fHeadingTopOffset = headingTopOffset;
    m_SignSize = {signWidth, signHeight};
    m_fLineSpacing = lineSpacing;
    m_ButtonSize = {buttonWidth, buttonHeight};
    m_CloseSize = {closeWidth, closeHeight};
}

// Reads in exactly the order Save writes. The dialog, sign and close Types must already exist from
// CreateType and are read in place, while the heading, message and button Types are replaced.
// After LoadType the held lengths are 0, so those three start at their kinds' default lengths.
bool QvAlertBoxType::Load() {
    return QvAlertBox.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        const char* owner = "QvAlertBox Type";
        bool ok = a.ReadFloat(m_fHeadingHeight) && a.ReadFloat(m_fEdgeMargin) && a.ReadFloat(m_fSpacing) &&
                  a.ReadFloat(m_fHeadingTopOffset) && a.ReadVec2(m_SignSize) && a.ReadFloat(m_fLineSpacing) &&
                  a.ReadVec2(m_ButtonSize) && a.ReadVec2(m_CloseSize);
        ok = ok && m_pDialogType && m_pDialogType->Read() && m_pSignType && m_pSignType->Read();
        // Each length-sized sub-Type is made anew (the old one would leak)
        // with the length held so far; its own fields then size it.
        ok = ok && QvGUICreateHeadingType(m_pHeadingType, m_iHeadingLength, owner, m_szName) &&
             a.ReadInt(m_iHeadingLength) && m_pHeadingType->Read();
        ok = ok && a.ReadInt(m_iMessageLines) &&
             QvGUICreateLineType(m_pMessageType, m_iMessageLineLength, owner, m_szName) &&
             a.ReadInt(m_iMessageLineLength) && m_pMessageType->Read();
        ok = ok && m_pCloseType && m_pCloseType->Read() && a.ReadInt(m_iButtonCount) &&
             CreateButtonType(m_iButtonLabelLength) && a.ReadInt(m_iButtonLabelLength) && m_pButtonType->Read();
        // Insts are made for these counts: a file's count beyond them is kept
        // within them and the load fails.
        const bool counts = m_iMessageLines >= 0 && m_iMessageLines <= c_iMaxLines && m_iButtonCount >= 0 &&
                            m_iButtonCount <= c_iMaxButtons;
        // Runs even when reading failed, so the counts stay usable for Init either way. A file
        // with 300 message lines leaves 256 here and the load still returns false.
        m_iMessageLines = std::clamp(m_iMessageLines, 0, c_iMaxLines);
        m_iButtonCount = std::clamp(m_iButtonCount, 0, c_iMaxButtons);
        // Reported when everything else was read; after a failed read the counts may not come from
        // the file at all.
        if (ok && !counts)
            QvDebug.Message("[QvAlertBox] (Type Load) Type \"%s\" has line or button counts outside 0 to %d and 0 to "
                            "%d!",
                            m_szName, c_iMaxLines, c_iMaxButtons);
        return ok && counts;
    });
}

// Each write hangs on ok, so the first failure stops the rest. All sub-Types must be present: a
// Type created with a zero length lacks the matching one, and the save returns false. A change of
// field order here needs the same change in Load.
bool QvAlertBoxType::Save() const {
    return QvAlertBox.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = true;
        for (float f : {m_fHeadingHeight, m_fEdgeMargin, m_fSpacing, m_fHeadingTopOffset})
            ok = ok && a.WriteFloat(f) && a.WriteSpace();
        ok = ok && a.WriteNewLine() && a.WriteVec2(m_SignSize) && a.WriteNewLine() && a.WriteFloat(m_fLineSpacing) &&
             a.WriteNewLine() && a.WriteVec2(m_ButtonSize) && a.WriteNewLine() && a.WriteVec2(m_CloseSize) &&
             a.WriteNewLine();
        ok = ok && m_pDialogType && m_pDialogType->Write() && m_pSignType && m_pSignType->Write();
        ok = ok && a.WriteInt(m_iHeadingLength) && a.WriteNewLine() && m_pHeadingType && m_pHeadingType->Write();
        ok = ok && a.WriteInt(m_iMessageLines) && a.WriteNewLine() && a.WriteInt(m_iMessageLineLength) &&
             a.WriteNewLine() && m_pMessageType && m_pMessageType->Write();
        ok = ok && m_pCloseType && m_pCloseType->Write() && a.WriteInt(m_iButtonCount) && a.WriteNewLine() &&
             a.WriteInt(m_iButtonLabelLength) && a.WriteNewLine();
        return ok && m_pButtonType && m_pButtonType->Write();
    });
}

// ---------------------------------------------------------------- Inst

QvAlertBoxInst::~QvAlertBoxInst() {
    // Buttons and the close button go here; the QvGUIMessageParts destructor runs afterwards and
    // releases the lines, heading, sign and dialog box.
    for (int32_t k = 0; m_ppButtons && k < m_iButtonInsts; ++k) Drop(m_ppButtons[k]);
    delete[] m_ppButtons;
    Drop(m_pClose);
}

// Also works without a Type: the parts are then made with null Types, and there are no message
// lines or buttons.
bool QvAlertBoxInst::Init() {
    const QvAlertBoxType* t = m_pType;
    const char* owner = "QvAlertBox Inst";
    if (!CreateParts(owner, m_szName, t ? t->m_pDialogType : nullptr, t ? t->m_pSignType : nullptr,
                     t ? t->m_pHeadingType : nullptr, t ? t->m_pMessageType : nullptr, t ? t->m_iMessageLines : 0))
        return false;
    PartNameBuffer part;
    PartName(part, "Close QvGraphButton Inst", owner, m_szName);
    if (!QvGraphButton.CreateInst(t ? t->m_pCloseType : nullptr, m_pClose, part)) return false;
    m_pClose->m_iMode = QvButtonMode_Transient;
    const int32_t buttons = t ? t->m_iButtonCount : 0;
    if (buttons > 0) {
        m_ppButtons = new (std::nothrow) QvTextButtonInst*[(size_t)buttons]();
        if (!m_ppButtons) return false;
        // Set before the buttons are made, so that if one fails the destructor still walks the
        // array and releases the earlier ones.
        m_iButtonInsts = buttons;
        PartName(part, "QvTextButton Inst", owner, m_szName);
        for (int32_t k = 0; k < buttons; ++k) {
            if (!QvTextButton.CreateInst(t->m_pButtonType, m_ppButtons[k], part)) return false;
            m_ppButtons[k]->m_iMode = QvButtonMode_Transient;
        }
    }
    return true;
}

// The file holds no counts; how many lines and buttons are read comes from Init, so it must match
// the Inst that was saved.
bool QvAlertBoxInst::Load() {
    return QvAlertBox.LoadInstFile(*this, [this] {
        bool ok = ReadParts() && m_pClose->Read();
        for (int32_t k = 0; ok && k < m_iButtonInsts; ++k) ok = m_ppButtons[k]->Read();
        return ok;
    });
}

bool QvAlertBoxInst::Save() const {
    return QvAlertBox.SaveInstFile(*this, [this] {
        bool ok = WriteParts() && m_pClose->Write();
        for (int32_t k = 0; ok && k < m_iButtonInsts; ++k) ok = m_ppButtons[k]->Write();
        return ok;
    });
}

void QvAlertBoxInst::Open(const char16_t* heading, int32_t signIndex, const char16_t* message,
                          const char16_t* buttonLabels) {
    // Stands in when the Inst has no Type, giving sizes of 0 and the default line spacing.
    const QvAlertBoxType empty;
    const QvAlertBoxType& t = m_pType ? *m_pType : empty;
    const float H = t.m_fHeadingHeight, M = t.m_fEdgeMargin, S = t.m_fSpacing, T = t.m_fHeadingTopOffset;
    const float SW = t.m_SignSize.x, SH = t.m_SignSize.y, LS = t.m_fLineSpacing;
    const float BW = t.m_ButtonSize.x, BH = t.m_ButtonSize.y, CW = t.m_CloseSize.x, CH = t.m_CloseSize.y;

    // Text lines beyond the line Insts made by Init are not shown.
    m_iShownLines = std::min(QvGUI.CountLines(message), m_iLineCount);
    // The conditional yields a temporary copy of the settings, and binding it to a const reference
    // keeps it alive to the end of Open. Without line Insts the default settings are used.
    const QvGUIFontSettings& lineLook = m_iLineCount > 0 ? m_ppLines[0]->m_Settings : QvGUIFontSettings();
    const float mw = QvGUIMessageWidth(lineLook, message);
    const float mh = (float)m_iShownLines * LS;
    const float bw = SW + S + mw, bh = std::max(SH, mh);
    m_iShownButtons = std::min(QvGUI.CountLines(buttonLabels), m_iButtonInsts);
    // A row of n buttons has n - 1 gaps, hence the spacing taken off: three buttons of 80 with
    // spacing 10 give 260. With no buttons this is -S, which loses to the other widths in the max
    // below.
    const float rw = (BW + S) * (float)m_iShownButtons - S;
    const float hw = QvGUIHeadingWidth(m_pHeading, heading);
    // The widest of heading, body and button row decides. With margin 4, spacing 10, a heading of
    // 200, a body of 300 and a row of 260, W is 28 + 300 = 328.
    const float W = 2 * (M + S) + std::max({hw, bw, rw});
    // From the top: heading bar, gap, body, gap, buttons, gap, margin. A bar of 30, a body of 64
    // and buttons of 24 give 152 with the same margin and spacing.
    const float Ht = H + bh + BH + 3 * S + M;

    m_pDialog->SetRect(((float)QvConfig.VirtualScreenWidth - W) / 2 - QvConfig.VirtualScreenOffsetX,
                       ((float)QvConfig.VirtualScreenHeight - Ht) / 2, W, Ht);
    // The drag area ends left of the close button, so the two don't overlap. At W 328 with a close
    // width of 16 and a top offset of 2, it ends at 306 and the button starts at 308.
    m_pDialog->SetDragArea(0, 0, W - T - CW - M, H);
    // From here on rectangles are measured from the dialog box's own corner; its screen position
    // is not added.
    m_pClose->SetRect(W - CW - M, (H - CH) / 2 + T, CW, CH);
    m_pClose->IsSelected = false;

    QvStaticTextInst* title = m_pHeading->m_pText;
    const float c = title->m_Settings.m_fCharHeight;
    // The width leaves one spacing free before the close button: in the same example the title
    // runs from 4 to 298.
    title->SetRect(M, (H - c) / 2 + T, W - 2 * M - CW - S, c);
    title->SetText(heading);

    QvStaticGraphInst* sign = m_pSign->m_pGraph;
    sign->SetRect((W - bw) / 2, (bh - SH) / 2 + H + S, SW, SH);
    sign->m_uColour = m_pDialog->BaseCol;
    // The sign Inst keeps its own position, size and colour beside those of its graph, so they are
    // copied after the graph has been set.
    m_pSign->m_Position = sign->m_Position;
    m_pSign->m_Size = sign->m_Size;
    m_pSign->m_uColour = sign->m_uColour;
    m_pSign->m_iSignIndex = signIndex;

    // The lines start right of the sign and are centred as a block against the body height. In the
    // example they sit at x 88, and at y 52 and 72.
    for (int32_t i = 0; i < m_iShownLines; ++i)
        m_ppLines[i]->SetRect((W - bw) / 2 + SW + S, (bh - mh) / 2 + H + S + (float)i * LS, mw,
                              m_ppLines[i]->m_Settings.m_fCharHeight);
    QvGUIFillLines(m_ppLines, m_iShownLines, message);

    for (int32_t k = 0; k < m_iShownButtons; ++k) {
        QvTextButtonInst* button = m_ppButtons[k];
        // The row is centred as a whole. The three buttons of the example start at x 34, 124 and
        // 214, at y 114, and end at 138, which leaves the spacing and margin below them.
        button->SetRect((W - rw) / 2 + (BW + S) * (float)k, H + S + bh + S, BW, BH);
        CopyLineInto(button->m_pLabel->m_pText, buttonLabels, k);
        // Clears a selection left from an earlier opening, which Update could otherwise report as
        // a press.
        button->IsSelected = false;
    }
    // Drops the previous answer, so code that reads the result before the first Update sees no
    // press.
    m_iResult = -2;
}

void QvAlertBoxInst::Update() {
    // The result lasts one frame: a press has to be read before the next Update resets it.
    m_iResult = -2;
    m_pDialog->Update();
    // Taken after the dialog's own update, so the parts get the position it has this frame,
    // including after a drag.
    QvGUI.DialogPos = m_pDialog->m_Position;
    QvGUI.DialogBaseCol = m_pDialog->BaseCol;
    m_pClose->Update();
    // Tested before the button loop, which may overwrite it: with the close button and button 1
    // both selected, the result is 1.
    if (m_pClose->IsSelected) m_iResult = -1;
    UpdateParts();
    for (int32_t k = 0; k < m_iShownButtons; ++k) {
        m_ppButtons[k]->Update();
        if (m_ppButtons[k]->IsSelected) m_iResult = k;
    }
    // Puts back opaque white and the origin, so GUI items updated after this box don't inherit its
    // colour or position.
    QvGUI.DialogBaseCol = 0xFFFFFFFF;
    QvGUI.DialogPos = {0.0f, 0.0f};
}

// The dialog box is drawn first because the other parts lie on top of it. Buttons beyond the shown
// count may still hold labels from an earlier Open and are skipped.
void QvAlertBoxInst::Render() {
    m_pDialog->Render();
    m_pClose->Render();
    RenderParts();
    for (int32_t k = 0; k < m_iShownButtons; ++k) m_ppButtons[k]->Render();
}
