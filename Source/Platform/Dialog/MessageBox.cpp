#include "Platform/Dialog/MessageBox.h"
#include "Platform/Text/Utf.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

namespace Platform {

namespace {
const std::thread::id g_MainThread = std::this_thread::get_id();
std::atomic<bool> g_bDisplayAvailable{false};
std::mutex g_ObserverLock;
std::function<void(const MessageBoxRecord&)> g_Observer;

} // namespace

void SetDisplayAvailable(bool available) { g_bDisplayAvailable = available; }
bool IsDisplayAvailable() { return g_bDisplayAvailable; }
bool IsMainThread() { return std::this_thread::get_id() == g_MainThread; }

void SetMessageBoxObserver(std::function<void(const MessageBoxRecord&)> observer) {
    std::lock_guard<std::mutex> lock(g_ObserverLock);
    g_Observer = std::move(observer);
}

void ShowMessageBox(const std::string& title, const std::string& text, MessageBoxIcon icon) {
    bool shown = false;
    if (g_bDisplayAvailable && IsMainThread()) {
        Uint32 flags = icon == MessageBoxIcon::Error     ? SDL_MESSAGEBOX_ERROR
                       : icon == MessageBoxIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                         : SDL_MESSAGEBOX_INFORMATION;
        shown = SDL_ShowSimpleMessageBox(flags, title.c_str(), text.c_str(), nullptr) == 0;
    }
    if (!shown) std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
    std::lock_guard<std::mutex> lock(g_ObserverLock);
    if (g_Observer) g_Observer(MessageBoxRecord{title, text, icon, shown});
}

void ShowMessageBox(const std::u16string& title, const std::u16string& text, MessageBoxIcon icon) {
    ShowMessageBox(Utf16ToUtf8(title), Utf16ToUtf8(text), icon);
}

void DebuggerOutput(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
}

} // namespace Platform
