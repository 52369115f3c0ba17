// zentro-match: plays a whole local match headless and prints the final score
// and the comparison digest of the final state record.
#include <cstdio>
#include <exception>
#include <string>

#include "MatchCore/MatchState/GameState.h"
#include "MatchRunner.h"
#include "PowerUpMatch.h"
#include "ScriptedHumans.h"
#include "StandInPlayers.h"

int main(int argc, char** argv) {
    SMatchOptions options;
    bool help = false;
    std::string error;
    ScriptedHumans::SOptions humans;
    PowerUpMatch::SOptions powerups;
    if (!ScriptedHumans::TakeOptions(argc, argv, humans, error) ||
        !PowerUpMatch::TakeOptions(argc, argv, powerups, error) ||
        !ParseMatchOptions(argc, argv, options, help, error)) {
        std::fprintf(stderr, "zentro-match: %s\n%s%s%s", error.c_str(), MatchUsage(), ScriptedHumans::Usage(),
                     PowerUpMatch::Usage());
        return 2;
    }
    if (help) {
        std::fputs(MatchUsage(), stdout);
        std::fputs(ScriptedHumans::Usage(), stdout);
        std::fputs(PowerUpMatch::Usage(), stdout);
        return 0;
    }
    try {
        humans.pOut = stdout;
        ScriptedHumans::Install(humans);
        PowerUpMatch::Install(powerups, options.bTrace, stdout,
                              ScriptedHumans::IsActive(humans) ? ScriptedHumans::Decide : StandInPlayers::Decide);
        const SMatchResult r = RunMatch(options, stdout);
        PowerUpMatch::PrintSummary(stdout);
        PowerUpMatch::Uninstall();
        ScriptedHumans::PrintShootoutResult(stdout);
        ScriptedHumans::Uninstall();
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
