#include "Platform/Dialog/MessageBox.h"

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

std::string Utf16ToUtf8(const std::u16string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD; // lone surrogate
        }
        if (c < 0x80) {
            out += (char)c;
        } else if (c < 0x800) {
            out += (char)(0xC0 | (c >> 6));
            out += (char)(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += (char)(0xE0 | (c >> 12));
            out += (char)(0x80 | ((c >> 6) & 0x3F));
            out += (char)(0x80 | (c & 0x3F));
        } else {
            out += (char)(0xF0 | (c >> 18));
            out += (char)(0x80 | ((c >> 12) & 0x3F));
            out += (char)(0x80 | ((c >> 6) & 0x3F));
            out += (char)(0x80 | (c & 0x3F));
        }
    }
    return out;
}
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
