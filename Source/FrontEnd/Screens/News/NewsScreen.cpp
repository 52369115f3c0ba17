/*
 * Shows a cached text file as wrapped, scrollable lines on a dialog that slides in from the left.
 * Show starts the slide and calls Load, which cuts the file into the fixed buffers of m_aszLines
 * and sets m_iNumLines. On each frame Animate copies the transition's place and alpha to the
 * dialog, UpdateWidgets gives the scroll bar the line count, and Render draws the dialog and then
 * the lines from the scroll bar's first row. Create has to come first; the frame methods do
 * nothing while m_pDialog is null.
 */
#include "FrontEnd/Screens/News/NewsScreen.h"

#include <algorithm>
#include <cstdio>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Bars/LanguageBar.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Network/News/LatestNews.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"

CNewsScreen NewsScreen;

namespace {
namespace SC = ScreenContract;
constexpr uint32_t c_uTextColour = 0xFFFFFF;

// One unit of the file, little-endian; false at its end.
bool ReadUnit(FILE* file, char16_t& unit) {
    // The unit is put together from single bytes, so the result does not depend on the machine's
    // byte order: 0x41 0x00 gives 0x0041. A lone last byte counts as the end of the file.
    unsigned char bytes[2];
    if (std::fread(bytes, 1, 2, file) != 2) return false;
    unit = char16_t(bytes[0] | (bytes[1] << 8));
    return true;
}

template <class T>
void ReleaseInst(T*& p) {
    // Clearing the pointer lets Destroy run twice and makes the null tests in the frame methods
    // hold afterwards.
    if (p) p->Release();
    p = nullptr;
}
} // namespace

bool CNewsScreen::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkGreenTransparentDialogBox(m_pDialog, SC::c_fNewsHiddenX, SC::c_fNewsY, c_fWidth, c_fHeight, 9,
                                               &m_pHeading))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    const bool ok = f.CreateBluePanel(d, c_fPanelX, c_fPanelY, c_fPanelW, c_fPanelH, m_pPanel) &&
                    f.CreatePlayer04Pictorial(d, 16, 52, 200, 392, m_pPictorial) &&
                    f.CreateDarkBlueVertScrollBar(d, c_fPanelX + c_fPanelW + 4, c_fPanelY, 32, c_fPanelH, m_pScrollBar);
    // A failure leaves the parts made so far in their members, where Destroy can release them.
    if (!ok) return false;
    m_pPanel->m_uColour = c_uPanelColour;
    m_Transition.Set(SC::c_fNewsHiddenX, SC::c_fNewsY, 255);
    return true;
}

void CNewsScreen::Destroy() {
    // The parts go in the reverse of the order Create made them, the dialog they were created on
    // last.
    ReleaseInst(m_pScrollBar);
    ReleaseInst(m_pPictorial);
    ReleaseInst(m_pPanel);
    ReleaseInst(m_pHeading);
    ReleaseInst(m_pDialog);
}

// Puts the dialog at its hidden place at once, which gives the slide in Show its starting point.
void CNewsScreen::FadeIn() { m_Transition.Set(SC::c_fNewsHiddenX, SC::c_fNewsY, 255); }

void CNewsScreen::Show() {
    m_Transition.Start(SC::c_iDelay, SC::c_iSteps, SC::c_fShownX, SC::c_fNewsY, 255);
    // The result is not used: when the file cannot be read, the lines of an earlier Show stay on
    // the page.
    Load(LatestNews_c_szCacheFile);
}

void CNewsScreen::Hide() {
    m_Transition.Start(SC::c_iDelay, SC::c_iSteps, SC::c_fNewsHiddenX, m_Transition.m_fTargetY, 255);
}

void CNewsScreen::Deactivate() { SC::DeactivateScreen(m_Transition); }
void CNewsScreen::Reactivate() { SC::ReactivateScreen(m_Transition); }

void CNewsScreen::Localise() {
    if (m_pHeading && m_pHeading->m_pText) m_pHeading->m_pText->SetText(MainFastFindString(u"NSSTLN"));
}

bool CNewsScreen::Load(const char* path) {
    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    // Both refusals come before any line is cleared, which is what keeps the old text after a
    // failure.
    if (!QvReadUnicodeMarker(file)) {
        std::fclose(file);
        return false;
    }
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    // Widths depend on the style set on the shared font, so it is set before the first
    // measurement. All lines are measured at the body size, the headlines too, though those are
    // drawn larger.
    if (font) SetUIGlyphFontStyle(c_fTextSize, c_fTextSize, 0xFFFFFFFFu);
    // Without a font no line is too wide, and lines then end only at line feeds, at a zero unit or
    // at the end of the file.
    const auto tooWide = [font](const char16_t* line) { return font && font->GetTextWidth(line) > c_fWrapWidth; };

    for (auto& line : m_aszLines) line[0] = 0;
    int32_t count = 0, length = 0, wordStart = 0;
    char16_t* line = m_aszLines[0];
    // After the last buffer line becomes null, so nothing may be written through it until count
    // has been compared with c_iMaxLines again.
    const auto endLine = [&] {
        line[length] = 0;
        ++count;
        line = count < c_iMaxLines ? m_aszLines[count] : nullptr;
        length = wordStart = 0;
    };
    // The file's size is never trusted: at most 160 lines of 80 units are kept.
    char16_t unit = 0;
    while (count < c_iMaxLines && ReadUnit(file, unit)) {
        if (unit == 10 || unit == 0) {
            endLine();
            if (unit == 0) break;
            continue;
        }
        if (length >= c_iMaxLineUnits) continue; // a line keeps its first 80
        line[length++] = unit;
        line[length] = 0;
        // The last buffer has no successor to take a moved word, so it is never wrapped and is cut
        // by the unit limit alone.
        if (count < c_iMaxLines - 1 && tooWide(line)) {
            char16_t* next = m_aszLines[count + 1];
            // The word moves on, or when it fills the line alone, its last
            // character does: the word is broken rather than leaving blank lines.
            const int32_t cut = wordStart > 0 ? wordStart : length - 1;
            // If "good news" grows too wide at its last letter, length is 9 and wordStart 5: cut
            // is 5, four units move on, and the line keeps "good " with its space. A lone word of
            // 12 units has cut 11 and moves one unit. A single unit that is too wide has cut 0 and
            // stays.
            if (cut > 0) {
                const int32_t moved = length - cut;
                std::copy(line + cut, line + length, next);
                next[moved] = 0;
                length = cut;
                endLine();
                // endLine has set length to 0, so the count of moved units is put back after it;
                // otherwise the next unit would overwrite the moved word.
                length = moved;
                wordStart = 0;
            }
        }
        // This comes after the wrapping, so the start is an index into the line that now holds the
        // space.
        if (unit == u' ') wordStart = length;
    }
    // A last line the file's end cuts off is shown too.
    if (count < c_iMaxLines && length > 0) endLine();
    m_iNumLines = count;
    std::fclose(file);
    return true;
}

void CNewsScreen::Animate() {
    m_Transition.Update();
    if (!m_pDialog) return;
    m_pDialog->m_Position = {m_Transition.m_fX, m_Transition.m_fY};
    // The clamp keeps the alpha within the top byte: 255 gives 0xFFFFFFFF and 0 gives 0x00FFFFFF.
    m_pDialog->BaseCol = (uint32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu;
}

void CNewsScreen::UpdateWidgets() {
    if (!m_pDialog || !SC::IsOnScreen(m_Transition, SC::c_fNewsHiddenX)) return;
    const bool active = SC::IsScreenPanelActive(CScreenManager::eScreen_News);
    m_pDialog->IsActive = active;
    QvGUI.HandleScrollInput(m_pScrollBar, active && m_pDialog->IsMouseOver, c_iVisibleLines, m_iNumLines);
    m_pDialog->Update();
}

void CNewsScreen::QueueLines(float x, float y, int32_t first, bool rightToLeft, int32_t alpha) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font) return;
    // A scroll position left from a longer text is pulled back: 100 with 30 lines becomes 29. With
    // no lines it becomes 0 and the loop draws nothing.
    first = std::clamp(first, 0, std::max(0, m_iNumLines - 1));
    float lineY = y + c_fTextTop;
    const float left = x + c_fTextX, right = x + c_fRightToLeftX;
    for (int32_t i = first; i < m_iNumLines && i < first + c_iVisibleLines; ++i) {
        // The server's text is drawn as it stands, never as a format.
        const char16_t* text = m_aszLines[i];
        // The headline test uses the index in the text, not the row on the page, so headlines
        // scroll away. From the top, 2 x 24 + 17 x 20 = 388 units fit in the panel's 392.
        if (i < c_iHeadlineLines) {
            SetUIGlyphFontStyle(c_fHeadlineSize, c_fHeadlineSize, ColourAtAlpha(c_uTextColour, alpha));
            // The fitted calls take the left edge and a width in both directions, while the plain
            // right-justified call takes the right edge, 236 + 450 = 686.
            if (rightToLeft)
                font->RenderTextFitted_RightJustified_Bordered(left, lineY, c_fWrapWidth, text);
            else
                font->RenderTextFitted_LeftJustified_Bordered(left, lineY, c_fWrapWidth, text);
            lineY += c_fHeadlineSize;
        } else {
            SetUIGlyphFontStyle(c_fTextSize, c_fTextSize, ColourAtAlpha(c_uTextColour, alpha));
            if (rightToLeft)
                font->RenderText_RightJustified_Shadowed(right, lineY, text);
            else
                font->RenderText_LeftJustified_Shadowed(left, lineY, text);
            lineY += c_fTextSize;
        }
    }
}

void CNewsScreen::Render() {
    if (!m_pDialog || m_Transition.m_fX <= SC::c_fNewsHiddenX + 1.0f) return;
    m_pDialog->Render();
    const int32_t alpha = int32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f));
    // The lines use the dialog's own position and alpha, so they move and fade with it. They are
    // queued and drawn after the dialog, which would otherwise cover them.
    QueueLines(m_pDialog->m_Position.x, m_pDialog->m_Position.y, m_pScrollBar ? m_pScrollBar->m_iFirst : 0,
               LanguageBar.CurrentLanguageIndex() == CLanguageBar::c_iRightToLeft, alpha);
    RenderUIFontText();
}

void InstallNewsScreen() {
    FillScreenRecord(FrontEnd_NewsScreen, NewsScreen);
    SFrontEndRecord& r = FrontEndObjects[FrontEnd_NewsScreen];
    r.Roles[FrontEndRole_Deactivate] = [] { NewsScreen.Deactivate(); };
    r.Roles[FrontEndRole_Reactivate] = [] { NewsScreen.Reactivate(); };
}
