#pragma once
// A copy of the game tree pointed at servers on loopback: its Game.set's
// settings rewritten, the master and chat ports among them.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Platform/Text/Utf.h"

namespace TestSupport {

// Game.set's key set to the value: its line replaced, or added at the top
// of its section. False when the file is missing or has no such section.
inline bool SetGameSetting(const std::filesystem::path& tree, const std::string& section, const std::string& key,
                           const std::string& value) {
    const std::filesystem::path p = tree / "Game.set";
    std::string bytes;
    {
        std::ifstream f(p, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(f), {});
    }
    if (bytes.size() < 2) return false;
    std::u16string text(reinterpret_cast<const char16_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    const std::u16string k = Platform::Utf8ToUtf16(key.c_str());
    const std::u16string line = k + u" " + Platform::Utf8ToUtf16(value.c_str());
    size_t at = text.find(u"\n" + k + u" ");
    if (at != std::u16string::npos) {
        ++at;
        const size_t end = text.find(u'\n', at);
        const bool cr = end != std::u16string::npos && end > at && text[end - 1] == u'\r';
        text.replace(at, (end == std::u16string::npos ? text.size() : end) - at, line + (cr ? u"\r" : u""));
    } else {
        const size_t head = text.find(Platform::Utf8ToUtf16(("[" + section + "]").c_str()));
        if (head == std::u16string::npos) return false;
        const size_t end = text.find(u'\n', head);
        if (end == std::u16string::npos) return false;
        const bool cr = end > head && text[end - 1] == u'\r';
        text.insert(end + 1, line + (cr ? u"\r\n" : u"\n"));
    }
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), 2);
    out.write(reinterpret_cast<const char*>(text.data()), (std::streamsize)(text.size() * 2));
    return bool(out);
}

// The tree's master and chat ports become the given ones.
inline bool PointTreeAt(const std::filesystem::path& tree, uint16_t master, uint16_t chat) {
    return SetGameSetting(tree, "NETWORK OPTIONS", "MasterServerPort", std::to_string(master)) &&
           SetGameSetting(tree, "NETWORK OPTIONS", "ChatServerPort", std::to_string(chat));
}

// A UDP port nobody holds on 127.0.0.1 just now; 0 when none.
inline uint16_t FreeUdpPort() {
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    uint16_t port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

} // namespace TestSupport
