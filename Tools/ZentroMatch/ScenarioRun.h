#pragma once
// --ai-scenarios: the match runs the developer's AI scenarios in place of
// the AI step, stepped through by the keys of the input files; each
// scenario's title is printed as the debug display first shows it, and the
// run ends when the last one shows its closing text.
#include <cstdint>
#include <cstdio>
#include <string>

struct SMatchOptions;

namespace ScenarioRun {

// A run without the closing text stops after this many frames.
constexpr int64_t c_iDefaultMaxFrames = 50000;

// Takes "--ai-scenarios" out of the command line.
void TakeOptions(int& argc, char** argv, bool& enabled);
// False with a message for options that do not go with the scenarios.
bool CheckOptions(const SMatchOptions& options, std::string& error);
const char* Usage();

// Fills the scenarios' neighbours and the options' AI step; titles go to out.
void Install(SMatchOptions& options, std::FILE* out);
void Uninstall();
// The last scenario showed its closing text.
bool Completed();

} // namespace ScenarioRun
