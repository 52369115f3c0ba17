#pragma once
// A copy of the game tree pointed at servers on loopback: its Game.set's
// master and chat ports become the given ones.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Platform/Text/Utf.h"

namespace TestSupport {

// False when the file is missing or lacks either key.
inline bool PointTreeAt(const std::filesystem::path& tree, uint16_t master, uint16_t chat) {
    const std::filesystem::path p = tree / "Game.set";
    std::string bytes;
    {
        std::ifstream f(p, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(f), {});
    }
    if (bytes.size() < 2) return false;
    std::u16string text(reinterpret_cast<const char16_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    const auto replace = [&](const std::u16string& key, uint16_t port) {
        const size_t at = text.find(key);
        if (at == std::u16string::npos) return false;
        const size_t end = text.find(u'\n', at);
        text.replace(at, end - at,
                     key + u" " + Platform::Utf8ToUtf16(std::to_string(port).c_str()) +
                         (text[end - 1] == u'\r' ? u"\r" : u""));
        return true;
    };
    if (!replace(u"MasterServerPort", master) || !replace(u"ChatServerPort", chat)) return false;
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), 2);
    out.write(reinterpret_cast<const char*>(text.data()), (std::streamsize)(text.size() * 2));
    return bool(out);
}

} // namespace TestSupport
