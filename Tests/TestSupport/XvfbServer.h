#pragma once
// A virtual X display for tests that need a real one (boxes, windows seen
// by a window system). Started on a free display number; stopped with the
// object.
#include <string>
#include <sys/types.h>
#include <vector>

namespace TestSupport {

class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // False when Xvfb is not installed or did not come up.
    bool IsUp() const { return !m_strDisplay.empty(); }
    // The value for $DISPLAY, such as ":5".
    const std::string& Display() const { return m_strDisplay; }

private:
    pid_t m_Pid = -1;
    std::string m_strDisplay;
};

// Points this process's SDL at the server: $DISPLAY, the X11 video driver
// and the dummy audio one.
void UseDisplayForSdl(const XvfbServer& server);

// True once no process of the group is left (within the time given).
bool ProcessGroupEnds(pid_t group, int timeoutMs = 1000);

// The processes whose parent is `parent` and whose command name is `name`.
std::vector<pid_t> ChildProcesses(pid_t parent, const std::string& name);

} // namespace TestSupport
