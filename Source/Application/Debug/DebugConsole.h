#pragma once
// The developer console: "DebugLog.txt" and a scrolling window of the lines
// written to it. The client never opens it. There is no second window on
// this platform layer yet; the window is kept as the state its procedure
// works on (lines, scroll position, line height), so the console can be
// driven and drawn by whatever shows it.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

class CDebugConsole {
public:
    // The message that a line was added.
    static constexpr uint32_t DebugConsole_c_uLineAddedMessage = 1056;
    enum EScroll { Scroll_LineUp, Scroll_LineDown, Scroll_PageUp, Scroll_PageDown, Scroll_Thumb };

    // Opens "DebugLog.txt" for writing; false when it cannot.
    bool Create();
    void Close();
    bool IsOpen() const { return m_File.is_open() && !m_bClosed; }

    // Writes the line to the file and the window.
    void AddLine(const std::string& line);

    // The window procedure's part.
    void SetFontMetrics(int32_t height, int32_t externalLeading);
    void SetClientHeight(int32_t pixels);
    void Scroll(EScroll how, int32_t thumbPosition = 0);
    // Escape closes the window.
    void KeyDown(uint32_t virtualKey);
    void HandleMessage(uint32_t message);
    // The lines a paint shows, from the scroll position.
    std::vector<std::string> VisibleLines() const;

    int32_t GetScrollPosition() const { return m_iScrollPosition; }
    int32_t GetScrollRange() const { return m_iScrollRange; }
    int32_t GetLineHeight() const { return m_iLineHeight; }
    int32_t GetRepaints() const { return m_iRepaints; }

private:
    int32_t PageLines() const;

    std::ofstream m_File;
    bool m_bClosed = true;
    std::vector<std::string> m_Lines;
    int32_t m_iLineHeight = 16;
    int32_t m_iClientHeight = 400;
    int32_t m_iScrollPosition = 0;
    int32_t m_iScrollRange = 0;
    int32_t m_iRepaints = 0;
};

extern CDebugConsole DebugConsole;

// Opens the console; false when it could not be made.
bool CreateDebugConsole();
