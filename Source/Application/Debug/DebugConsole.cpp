/*
 * Stores text lines, mirrors them to a log file and works out which stretch of them a window
 * shows. AddLine passes the line-added message to HandleMessage, which sets the scroll range and
 * jumps to the end; Scroll then moves within that range and VisibleLines reads one page from the
 * position. The range is worked out only in HandleMessage, so a new client height or font size
 * changes the page at once but the range with the next line.
 */
#include "Application/Debug/DebugConsole.h"

CDebugConsole DebugConsole;

namespace {

constexpr uint32_t c_uVirtualKeyEscape = 0x1B;

} // namespace

bool CreateDebugConsole() { return DebugConsole.Create(); }

bool CDebugConsole::Create() {
    m_File.open("DebugLog.txt", std::ios::out | std::ios::trunc);
    if (!m_File.is_open()) return false;
    m_bClosed = false;
    m_Lines.clear();
    m_iScrollPosition = 0;
    m_iScrollRange = 0;
    return true;
}

void CDebugConsole::Close() {
    m_bClosed = true;
    if (m_File.is_open()) m_File.close();
}

void CDebugConsole::AddLine(const std::string& line) {
    if (m_File.is_open()) {
        m_File << line << '\n';
        m_File.flush();
    }
    m_Lines.push_back(line);
    // After Close lines are still kept in memory, but the scroll state stands still.
    if (!m_bClosed) HandleMessage(DebugConsole_c_uLineAddedMessage);
}

void CDebugConsole::SetFontMetrics(int32_t height, int32_t externalLeading) {
    int32_t h = height + externalLeading;
    // At least 1, because PageLines divides by it.
    m_iLineHeight = h > 0 ? h : 1;
}

void CDebugConsole::SetClientHeight(int32_t pixels) { m_iClientHeight = pixels > 0 ? pixels : 0; }

int32_t CDebugConsole::PageLines() const {
    int32_t n = m_iClientHeight / m_iLineHeight;
    return n > 0 ? n : 1;
}

void CDebugConsole::Scroll(EScroll how, int32_t thumbPosition) {
    int32_t p = m_iScrollPosition;
    switch (how) {
    case Scroll_LineUp: p -= 1; break;
    case Scroll_LineDown: p += 1; break;
    case Scroll_PageUp: p -= PageLines(); break;
    case Scroll_PageDown: p += PageLines(); break;
    case Scroll_Thumb: p = thumbPosition; break;
    }
    if (p > m_iScrollRange) p = m_iScrollRange;
    if (p < 0) p = 0;
    if (p != m_iScrollPosition) {
        m_iScrollPosition = p;
        ++m_iRepaints;
    }
}

void CDebugConsole::KeyDown(uint32_t virtualKey) {
    if (virtualKey == c_uVirtualKeyEscape) Close();
}

void CDebugConsole::HandleMessage(uint32_t message) {
    if (message != DebugConsole_c_uLineAddedMessage) return;
    // The last page stays in view.
    int32_t range = (int32_t)m_Lines.size() - PageLines();
    // With the default 400 pixels and 16 per line a page holds 25 lines: 30 lines give range 5,
    // showing indices 5 to 29.
    m_iScrollRange = range > 0 ? range : 0;
    m_iScrollPosition = m_iScrollRange;
    ++m_iRepaints;
}

std::vector<std::string> CDebugConsole::VisibleLines() const {
    std::vector<std::string> out;
    for (int32_t i = m_iScrollPosition; i >= 0 && i < (int32_t)m_Lines.size() && (int32_t)out.size() < PageLines(); ++i)
        out.push_back(m_Lines[i]);
    return out;
}
