#pragma once
// Starting another program: always from an argument vector (no shell ever
// sees it), detached from this process (its own session; this process may
// end at once and the program goes on), in the current folder with this
// process's environment.
#include <string>
#include <sys/types.h>
#include <vector>

namespace Platform {

struct SStartProgramResult {
    bool bStarted = false; // the program is running (its exec succeeded)
    int iError = 0;        // errno of the step that failed
};

// Runs the program file open at `fd`, so the file that was checked is the one
// that runs, whatever happens to its name meanwhile. argv[0] is the name the
// program sees; an empty argv gives it an empty name. The descriptor stays
// open and owned by the caller. The call returns once the program runs or
// has failed to start; its exit is never waited for (nor left as a zombie).
SStartProgramResult StartProgramFromFile(int fd, const std::vector<std::string>& argv);

} // namespace Platform
