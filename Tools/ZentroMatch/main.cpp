// zentro-match: plays a whole local match headless and prints the final score
// and the CRC-32 of the final match state.
#include <cstdio>
#include <exception>
#include <string>

#include "Game/GameState/GameState.h"
#include "MatchRunner.h"

int main(int argc, char** argv) {
    SMatchOptions options;
    bool help = false;
    std::string error;
    if (!ParseMatchOptions(argc, argv, options, help, error)) {
        std::fprintf(stderr, "zentro-match: %s\n%s", error.c_str(), MatchUsage());
        return 2;
    }
    if (help) {
        std::fputs(MatchUsage(), stdout);
        return 0;
    }
    try {
        const SMatchResult r = RunMatch(options, stdout);
        if (options.iRollbackEvery > 0)
            std::fprintf(stderr, "zentro-match: %d rollbacks, %d refused, %lld frames re-simulated\n", r.iRollbacks,
                         r.iFailedRollbacks, (long long)r.iResimulatedFrames);
        std::printf("final: frame %d, %s, score %d-%d, state crc %08x\n", r.iFrames, GetGameStateName(r.iFinalPhase),
                    r.iHomeGoals, r.iAwayGoals, r.uStateCrc);
        if (options.iMaxFrames == 0 && !r.bReachedEnd) {
            std::fprintf(stderr, "zentro-match: the match did not reach its end\n");
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zentro-match: %s\n", e.what());
        return 1;
    }
    return 0;
}
