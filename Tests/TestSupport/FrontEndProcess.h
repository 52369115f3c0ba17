#pragma once
// One zentro-frontend run as a process of its own, so that several clients
// (each with its own tree and user folders) run side by side: its script
// and its printed lines kept in files of a folder the caller gives.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

class CFrontEndProcess {
public:
    CFrontEndProcess() = default;
    ~CFrontEndProcess(); // a run still going is killed
    CFrontEndProcess(const CFrontEndProcess&) = delete;
    CFrontEndProcess& operator=(const CFrontEndProcess&) = delete;

    // Starts the program with the arguments and, when not empty, the script
    // (written to DIR/script.txt); prints go to DIR/out.txt and DIR/err.txt.
    bool Start(const std::filesystem::path& program, const std::filesystem::path& dir,
               const std::vector<std::string>& arguments, const std::string& script);
    // Waits up to the seconds for the exit; its code, -1 when it was killed
    // for running over or ended by a signal.
    int Wait(int32_t seconds);

    // What the run printed: the harness's lines (those led by a frame) and
    // its error stream.
    std::vector<std::string> Lines() const;
    // Those lines as one text, a line each (as DrawnTexts reads them).
    std::string Printed() const;
    std::string Errors() const;
    bool Has(const std::string& line) const;
    // The frame of the first line whose text after its frame begins with
    // `text`, -1 for none; and how many lines so begin.
    int32_t FrameOf(const std::string& text) const;
    int32_t Count(const std::string& text) const;

private:
    pid_t m_Pid = -1;
    std::filesystem::path m_Dir;
};

} // namespace TestSupport
