#pragma once
// Opening a web page in the user's browser. The opener program ("xdg-open"
// unless a setting or the environment names another) is started directly with
// the URL as its only argument, never through a shell, and only for plain
// http and https addresses.
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

// Names the opener program when the setting is empty.
constexpr const char* Shell_c_szOpenerVariable = "ZENTRO_URL_OPENER";
constexpr const char* Shell_c_szDefaultOpener = "xdg-open";

// The opener program: the setting when it is not empty, else the environment
// variable, else "xdg-open" (searched in PATH when it holds no '/').
void SetURLOpener(const std::string& program);
std::string GetURLOpener();

// "http://" or "https://" (scheme in any case) with a host, and nothing but
// printable ASCII that no shell or opener script gives a meaning to: no
// blanks, control characters, quotes, '`', '$', ';', '|', '<', '>', '\\',
// '{', '}' or '^'. Other text must be percent-encoded first.
bool IsOpenableURL(std::string_view url);

struct SOpenURLResult {
    bool bStarted = false;   // the opener program was started
    int32_t iError = 0;      // errno when it could not be started
    bool bFinished = false;  // it ended within the wait
    int32_t iExitStatus = -1; // its exit status (a signal gives 128 + signal)
};

// Starts the opener for an openable URL and waits up to waitMs for it to end;
// one that is still running then is reaped in the background. A refused URL
// starts nothing (bStarted false, iError EINVAL). Safe from any thread.
SOpenURLResult OpenURL(const std::string& url, uint32_t waitMs = 5000);

} // namespace Platform
