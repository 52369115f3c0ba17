#pragma once
// UTF-8 <-> UTF-16 for the platform layers (window titles, text input, boxes).
// Lenient by design: malformed input becomes U+FFFD rather than an error, since
// these texts go to the screen, never into files or the network.
#include <string>

namespace Platform {

std::u16string Utf8ToUtf16(const char* text);
std::string Utf16ToUtf8(const std::u16string& text);

} // namespace Platform
