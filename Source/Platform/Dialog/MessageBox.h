#pragma once
// Modal message boxes and the debugger output stream. A real box appears only
// when a display is up and the caller is the main thread; everywhere else the
// text is logged to stderr and the call returns at once, so a headless or CI
// run never blocks on a dialog. The box is drawn by a program of its own
// ("zentro-box" beside this one), started with default signal handling in a
// process group of its own, so the waiting client still hears its end signals.
#include <functional>
#include <string>

namespace Platform {

enum class MessageBoxIcon { Error, Warning, Information };

struct MessageBoxRecord {
    std::string strTitle;
    std::string strText;
    MessageBoxIcon eIcon;
    bool bShown; // a real box was shown (and closed by the user)
    bool bRetryCancel = false; // the box offered Retry and Cancel, not OK
};

enum class MessageBoxButtons { Ok, RetryCancel };
enum class MessageBoxAnswer { Ok, Retry, Cancel };

// Shows or logs a box; text and title are UTF-8.
void ShowMessageBox(const std::string& title, const std::string& text, MessageBoxIcon icon);
void ShowMessageBox(const std::u16string& title, const std::u16string& text, MessageBoxIcon icon);

// Shows or logs a box with buttons and answers the one pressed. A box that
// is only logged answers Ok, or Cancel when it offers Retry: nobody can
// retry.
MessageBoxAnswer AskMessageBox(const std::u16string& title, const std::u16string& text, MessageBoxIcon icon,
                               MessageBoxButtons buttons);
// Tests: every later AskMessageBox is answered by this function instead of
// being shown (the observer still sees it); an empty function ends that.
void SetMessageBoxAnswerForTest(std::function<MessageBoxAnswer(const MessageBoxRecord&)> answer);

// The window layer says whether a real display is up (off by default).
void SetDisplayAvailable(bool available);
bool IsDisplayAvailable();

// Closes the box being shown and logs, instead of showing, every later one:
// the client is ending. Safe to call from a signal handler.
void CloseMessageBoxes();
// Tests only: boxes show again after CloseMessageBoxes.
void ReopenMessageBoxesForTest();

// The program that draws the boxes (default: "zentro-box" in the folder of
// the running program). Tests that run elsewhere point it at the built one.
void SetMessageBoxProgram(const std::string& path);

// True on the thread that ran the program's static initialisation.
bool IsMainThread();

// Observes every box (tests); pass an empty function to stop.
void SetMessageBoxObserver(std::function<void(const MessageBoxRecord&)> observer);

// The debugger output stream: one line to stderr.
void DebuggerOutput(const std::string& text);

} // namespace Platform
