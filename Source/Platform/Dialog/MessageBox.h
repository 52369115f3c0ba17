#pragma once
// Modal message boxes and the debugger output stream. A real box appears only
// when a display is up and the caller is the main thread; everywhere else the
// text is logged to stderr and the call returns at once, so a headless or CI
// run never blocks on a dialog.
#include <functional>
#include <string>

namespace Platform {

enum class MessageBoxIcon { Error, Warning, Information };

struct MessageBoxRecord {
    std::string strTitle;
    std::string strText;
    MessageBoxIcon eIcon;
    bool bShown; // a real box was shown (and closed by the user)
};

// Shows or logs a box; text and title are UTF-8.
void ShowMessageBox(const std::string& title, const std::string& text, MessageBoxIcon icon);
void ShowMessageBox(const std::u16string& title, const std::u16string& text, MessageBoxIcon icon);

// The window layer says whether a real display is up (off by default).
void SetDisplayAvailable(bool available);
bool IsDisplayAvailable();

// True on the thread that ran the program's static initialisation.
bool IsMainThread();

// Observes every box (tests); pass an empty function to stop.
void SetMessageBoxObserver(std::function<void(const MessageBoxRecord&)> observer);

// The debugger output stream: one line to stderr.
void DebuggerOutput(const std::string& text);

} // namespace Platform
