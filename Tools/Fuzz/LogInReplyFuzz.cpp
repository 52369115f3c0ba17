// Log-in replies as the master server (or anyone on its link) may send
// them, each in an allocation of exactly its size, to the log-in's reply
// handler and to the silent log-in's: every text taken is terminated within
// its field and nothing is read past the reply.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "Network/LogIn/LogIn.h"
#include "Network/Session/Session.h"

namespace {

bool FixedMac(uint8_t out[6]) {
    std::memset(out, 0x02, 6);
    return true;
}

void Setup() {
    // The session's cache files go to a folder of this run.
    char pattern[] = "/tmp/fuzz-loginreply.XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) std::abort();
    LogIn.SetMacSource(&FixedMac);
}

void CheckTerminated(const char* text, size_t size) {
    if (std::memchr(text, 0, size) == nullptr) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    if (size > 4096) return 0;
    const std::vector<uint8_t> reply(data, data + size);
    Session.Reset();
    LogIn.Clear();
    LogIn.OnLogInReply(reply.data(), uint32_t(reply.size()));
    CheckTerminated(LogIn.GetRedirectionAddress(), 256);
    if (std::char_traits<char16_t>::length(LogIn.GetUserName()) > 15) std::abort();
    if (std::char_traits<char16_t>::length(Session.GetPlayerName()) > 15) std::abort();
    Session.End(false);
    LogIn.OnSilentLogInReply(reply.data(), uint32_t(reply.size()));
    return 0;
}
