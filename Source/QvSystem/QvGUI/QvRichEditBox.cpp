/*
 * Edits and draws text wrapped to the box's width, with a scroll bar and a label as parts. The
 * wrapped lines are not stored: LayOut works them out anew for each use, and drawing, placing the
 * caret and turning a point into a text index all go through it, so they agree. Update takes the
 * key, then the click, scrolls the caret into view and trades the first line with the scroll bar.
 * Render counts the lines, and the next Update scrolls by that count.
 */
#include "QvSystem/QvGUI/QvRichEditBox.h"

#include <algorithm>

#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvCursor.h"
#include "QvSystem/QvGUI/QvGUIWrap.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvSprite/QvSprite.h"

QvRichEditBoxSystem QvRichEditBox;
QV_REGISTER_LEAK_DUMP(QvRichEditBox, QvLeakOrder_GUI + 36);

namespace {

constexpr uint32_t c_uKeyEnd = 35, c_uKeyHome = 36, c_uKeyUp = 38, c_uKeyDown = 40;
// Up, Down and a click aim a little right of the point, so a caret lands
// on the place nearest to it rather than the one before.
constexpr float c_fAimRight = 0.35f;

} // namespace

bool QvRichEditBoxSystem::CreateType(QvRichEditBoxType*& out, const char* name, int32_t labelMaximumLength) {
    if (!QvGUICreateLabelledType(*this, out, name, labelMaximumLength)) return false;
    char part[c_iQvNameSize + 64];
    std::snprintf(part, sizeof part, "QvVertScrollBarType (for QvRichEditBox Type \"%s\")", out->m_szName);
    if (QvVertScrollBar.CreateType(out->m_pScrollBarType, part)) return true;
    // The Type itself exists by now, so it is released again, and out is cleared so that the
    // caller is not left with a dead pointer.
    ReleaseType(out);
    out = nullptr;
    QvDebug.Message("[QvRichEditBox] (CreateType) Type \"%s\" creation failed!", name);
    return false;
}

void QvRichEditBoxSystem::ClearFocus() {
    for (QvRichEditBoxInst* i = m_pInstHead; i; i = i->m_pNext) i->HasFocus = false;
}

// ---------------------------------------------------------------- Type

QvRichEditBoxType::~QvRichEditBoxType() {
    ReleaseLabel();
    // Can be null: CreateType also releases a Type whose scroll bar Type could not be made.
    if (m_pScrollBarType) m_pScrollBarType->Release();
}

bool QvRichEditBoxType::CreateInst(QvRichEditBoxInst*& out, const char* name, int32_t capacity) {
    return QvGUICreateTextInst(QvRichEditBox, this, out, name, capacity);
}

// The scroll bar's look and the label's fields lie inside this Type's own file, in this order;
// Save must write the same sequence.
bool QvRichEditBoxType::Load() {
    return QvRichEditBox.LoadTypeFile(
        *this, [this] { return ReadEditLook() && m_pScrollBarType && m_pScrollBarType->ReadLook() && ReadLabel(); });
}

bool QvRichEditBoxType::Save() const {
    return QvRichEditBox.SaveTypeFile(
        *this, [this] { return WriteEditLook() && m_pScrollBarType && m_pScrollBarType->WriteLook() && WriteLabel(); });
}

void QvRichEditBoxType::ReleaseTextureType(Texture texture) {
    m_aTextures[texture].Release(QvGUISpritesOf(QvRichEditBox, this, &QvRichEditBoxInst::m_pSprite));
}

// ---------------------------------------------------------------- Inst

QvRichEditBoxInst::~QvRichEditBoxInst() {
    if (m_pScrollBar) m_pScrollBar->Release();
}

bool QvRichEditBoxInst::Init() {
    // The inst gets its own copy of the settings and works from that afterwards; without a Type it
    // keeps its defaults.
    if (m_pType) m_Settings.Copy(m_pType->m_Settings);
    if (!CreateParts("QvRichEditBox", m_szName, m_pType ? m_pType->m_pLabelType : nullptr)) return false;
    char part[c_iQvNameSize + 64];
    std::snprintf(part, sizeof part, "QvVertScrollBarInst (for QvRichEditBox Inst \"%s\")", m_szName);
    return QvVertScrollBar.CreateInst(m_pType ? m_pType->m_pScrollBarType : nullptr, m_pScrollBar, part);
}

bool QvRichEditBoxInst::Load() {
    return QvRichEditBox.LoadInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        const bool ok = a.ReadBool(IsVisible) && a.ReadBool(IsActive) && a.ReadBool(IsEnabled) &&
                        a.ReadBool(HasFocus) && a.ReadBool(HasFrame) && a.ReadBool(TextIsVisible) &&
                        ReadBody("QvRichEditBox", m_szName);
        return ok && ReadRanges() && m_pScrollBar->ReadScroll() && m_pLabel->Read();
    });
}

bool QvRichEditBoxInst::Save() const {
    return QvRichEditBox.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = true;
        // Same order as the reads in Load. After a failed write, ok stops the rest.
        for (bool b : {IsVisible, IsActive, IsEnabled, HasFocus, HasFrame, TextIsVisible})
            ok = ok && a.WriteBool(b) && a.WriteNewLine();
        return ok && WriteBody() && WriteRanges() && m_pScrollBar->WriteScroll() && m_pLabel->Write();
    });
}

float QvRichEditBoxInst::TextLeft() const { return m_ScreenPos.x + (m_pType ? m_pType->m_fMarginLeft : 0.0f); }

float QvRichEditBoxInst::TextWidth() const {
    return m_Size.x - (m_pType ? m_pType->m_fMarginLeft + m_pType->m_fMarginRight : 0.0f);
}

template <class FLine>
void QvRichEditBoxInst::LayOut(FLine&& line) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    const float spacing = m_Settings.m_fLineSpacing;
    float top = m_ScreenPos.y + (m_pType ? m_pType->m_fMarginTop : 0.0f) - (float)m_iFirstLine * spacing;
    const char16_t* text = m_pText ? m_pText : u"";
    const int32_t length = m_pText ? m_iLength : 0;
    QvGUIWrapLines(
        length, TextWidth(), true,
        [text](int32_t i) {
            return text[i] == c_cReturn ? QvGUIWrapChar::Break
                   : text[i] == u' '    ? QvGUIWrapChar::Space
                                        : QvGUIWrapChar::Other;
        },
        [text, font](int32_t i) { return font ? font->GetCharacterWidth(text[i]) : 0.0f; },
        [&](int32_t start, int32_t n) {
            line(start, n, top);
            top += spacing;
        });
}

// Screen place of the caret before character index. The last line that starts at or before index
// wins, so with lines starting at 0 and 6, index 6 is at the left of the second line, not at the
// end of the first. The sum stops at the line's end, so characters that wrapping left out of the
// line add no width.
QvVec2 QvRichEditBoxInst::PlaceOf(int32_t index) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    int32_t lineStart = 0, lineEnd = 0;
    float lineTop = 0.0f;
    bool found = false;
    LayOut([&](int32_t start, int32_t n, float top) {
        if (start > index && found) return;
        lineStart = start, lineEnd = start + n, lineTop = top, found = true;
    });
    float x = TextLeft();
    for (int32_t i = lineStart; i < std::min(index, lineEnd); ++i)
        x += font ? font->GetCharacterWidth(m_pText[i]) : 0.0f;
    return {x, lineTop};
}

// Puts the cursor after the last character whose right edge is not past x, on the line that holds
// y. A line owns its top but not its bottom, so neighbours never both match. When y is on no line,
// or x is left of the text, the cursor stays as it was.
void QvRichEditBoxInst::MoveCursorTo(float x, float y) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    const float spacing = m_Settings.m_fLineSpacing, left = TextLeft();
    const int32_t length = m_pText ? m_iLength : 0;
    LayOut([&](int32_t start, int32_t n, float top) {
        if (y < top || y >= top + spacing) return;
        if (n == 0 && start == length) return; // the empty line after a final carriage return
        float at = left;
        if (at > x) return;
        int32_t best = start;
        for (int32_t i = start; i < start + n; ++i) {
            at += font ? font->GetCharacterWidth(m_pText[i]) : 0.0f;
            if (at > x) break;
            best = i + 1;
        }
        m_iCursor = best;
    });
}

// One key a frame: the keys of the table are consumed, and the key that
// brought a character typed; other keys stay for the owner.
void QvRichEditBoxInst::Edit(QvGUIEdits& edits) {
    const float charWidth = m_Settings.m_fCharWidth, spacing = m_Settings.m_fLineSpacing;
    // With fromLeft, dx is a screen x, otherwise an offset from the caret; dy is an offset in both
    // cases. Up on the first line aims above the text, so the cursor stays, yet the key is still
    // consumed and moved still set.
    auto aimFromCaret = [&](float dx, float dy, bool fromLeft) {
        QvGUI.LastKey = 0;
        const QvVec2 caret = PlaceOf(m_iCursor);
        MoveCursorTo(fromLeft ? dx : caret.x + dx, caret.y + dy);
        edits.moved = true;
    };
    switch (QvGUI.LastKey) {
    case c_uKeyUp: aimFromCaret(c_fAimRight * charWidth, -spacing, false); break;
    case c_uKeyDown: aimFromCaret(c_fAimRight * charWidth, spacing, false); break;
    case c_uKeyHome: aimFromCaret(TextLeft(), 0.0f, true); break;
    case c_uKeyEnd:
        aimFromCaret(m_ScreenPos.x + m_Size.x - (m_pType ? m_pType->m_fMarginRight : 0.0f), 0.0f, true);
        break;
    default: EditText(edits, true);
    }
}

// Whole lines, so that the caret's line comes into view; the count is the
// last Render's. Without a line spacing there are no lines to scroll by.
void QvRichEditBoxInst::ScrollToCaret(QvCursorType* caret, QvVec2& caretPos, float caretHeight) {
    const float spacing = m_Settings.m_fLineSpacing;
    if (spacing <= 0.0f) return;
    const float top = m_ScreenPos.y + (m_pType ? m_pType->m_fMarginTop : 0.0f);
    const float bottom = m_ScreenPos.y + m_Size.y - (m_pType ? m_pType->m_fMarginBottom : 0.0f);
    if (caretPos.y < top) {
        int32_t n = (int32_t)((top - caretPos.y) / spacing);
        n = std::min(n, m_iFirstLine);
        m_iFirstLine -= n;
        caretPos.y += (float)n * spacing;
    }
    if (caretPos.y + caretHeight > bottom) {
        // The extra line makes up for the cast rounding down: with spacing and caret height 16,
        // bottom 100 and the caret at 96, 12 are hidden, n is 1 and the caret ends at 80 to 96.
        int32_t n = (int32_t)((caretPos.y + caretHeight - bottom) / spacing) + 1;
        // Leaves at least the last counted line in view; the outer max covers a count still at 0,
        // where the limit would be negative.
        n = std::max(std::min(n, m_iLineCount - 1 - m_iFirstLine), 0);
        m_iFirstLine += n;
        caretPos.y -= (float)n * spacing;
    }
    if (caret) caret->m_Position = caretPos;
}

void QvRichEditBoxInst::SyncScrollBar() {
    const float spacing = m_Settings.m_fLineSpacing;
    const float height = m_Size.y - (m_pType ? m_pType->m_fMarginTop + m_pType->m_fMarginBottom : 0.0f);
    // Only whole lines count as visible. The cap keeps a tiny spacing from overflowing the cast.
    const int32_t visible = spacing > 0.0f && height > 0.0f ? (int32_t)std::min(height / spacing, 1e6f) : 0;
    QvVertScrollBarInst* bar = m_pScrollBar;
    // The last page stays full: with 30 lines and 10 visible, a first line of 25 becomes 20. The
    // bar's Update may then move it, so the value is read back below.
    bar->m_iFirst = std::max(std::min(m_iFirstLine, m_iLineCount - visible), 0);
    bar->m_iTotal = std::max(m_iLineCount, visible);
    bar->m_iPage = visible;
    bar->Update();
    m_iFirstLine = bar->m_iFirst;
}

void QvRichEditBoxInst::Update() {
    const bool input = QvGUIBeginInput(*this);
    UpdateFocus(m_pType, input);

    QvCursorType* caret = QvGUI.m_pCaret;
    if (StartEditing(caret, input)) {
        QvGUIEdits edits;
        Edit(edits);
        // After the key, so that a click on a line decides the cursor when both come in one frame,
        // and before PlaceOf, which needs the final index.
        if (TakeClick(caret, edits)) {
            const QvVec2 mouse = QvGUI.m_pMouse->m_Position;
            // With characters 20 wide the aim is 7 to the right: a click 14 into a character lands
            // after it, one 12 into it lands before.
            MoveCursorTo(mouse.x + c_fAimRight * m_Settings.m_fCharWidth, mouse.y);
        }
        QvVec2 caretPos = PlaceOf(m_iCursor);
        // Needed besides the same step in ScrollToCaret, which returns early when the line spacing
        // is not positive.
        if (caret) caret->m_Position = caretPos;
        ScrollToCaret(caret, caretPos, m_Settings.m_fCharHeight);
        FinishEditing(caret, edits, m_pType);
    }

    // Follows the editing, so that the bar starts from the line ScrollToCaret chose.
    if (m_bShown) SyncScrollBar();
    UpdateLabel();
}

void QvRichEditBoxInst::Render() {
    if (!m_bShown) return;
    const QvRichEditBoxType* t = m_pType;
    RenderTextFrame(t, t ? t->m_aTextures[QvRichEditBoxType::Normal].m_pType : nullptr);
    const float mT = t ? t->m_fMarginTop : 0.0f, mB = t ? t->m_fMarginBottom : 0.0f;
    const float left = TextLeft(), top = m_ScreenPos.y + mT;
    const float right = left + TextWidth(), bottom = m_ScreenPos.y + m_Size.y - mB;
    QvGlyphFontInst* font = QvGUIFontFor(m_Settings, m_uScreenTextColour, m_uScreenShadowColour);
    if (TextIsVisible && font) {
        QvGraph9.SetScissorRect(left, top, right, bottom);
        QvGraph9.EnableScissorTest();
    }
    // Counted afresh even when the text is hidden or there is no font, because SyncScrollBar and
    // ScrollToCaret depend on it.
    m_iLineCount = 0;
    // Room for the longest wrapped line and its terminator; a line from LayOut must not exceed
    // c_iQvGUIWrapLineChars.
    char16_t line[c_iQvGUIWrapLineChars + 1];
    LayOut([&](int32_t start, int32_t n, float lineTop) {
        ++m_iLineCount;
        if (!TextIsVisible || !font || n == 0) return;
        std::copy(m_pText + start, m_pText + start + n, line);
        line[n] = 0;
        font->RenderText(left, lineTop, m_Size.x, line, m_iFormat, m_iStyle, true);
    });
    if (!TextIsVisible) return;
    if (font) {
        // Flushed before the scissor changes, so that the text is cut by its own rectangle and not
        // the caret's wider one.
        QvGUIFlushFont(font);
        // Only the focused box placed the caret this frame.
        QvCursorType* caret = QvGUI.m_pCaret;
        if (caret && HasFocus) {
            // Wider by the caret's width, so that a caret after a full line still shows.
            QvGraph9.SetScissorRect(left, top, right + caret->m_Size.x, bottom);
            caret->Render();
        }
        // Turned off before the scroll bar and label, which may lie outside the text area.
        QvGraph9.DisableScissorTest();
    }
    m_pScrollBar->Render();
    if (m_pLabel) m_pLabel->Render();
}
