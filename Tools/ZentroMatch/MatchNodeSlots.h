#pragma once
// The slots of a node's match, chosen by the shirt messages as the pre-game
// screen's shirt buttons would: once its frame clock is synchronised, a
// node's local user (its person: player id 2000 + K, name "NodeK") asks the
// host for the slot his node plays (team K % 2, outfield player 4 - K / 2);
// a client first asks for every slot chosen before it came. The host grants
// shirts with its allocation counter and every peer applies the details at
// their due frame; the other outfield slots stay bots (or empty when the
// rules allow no bots), the keepers the AI's.
//
// Output: "node granted shirt T.P at frame F" when the local user holds his
// slot; "slot T.P: KIND at frame F" for every change of a slot's kind (none,
// keeper, human, bot, dummy) the next frame finds; for a node told to leave,
// "node leaving at frame F".
#include <cstdint>
#include <cstdio>
#include <string>

namespace MatchNode {
struct SOptions;
}

namespace MatchNodeSlots {

struct SOptions {
    int32_t iLeaveAtFrame = -1; // --leave-at-frame F: a client leaves the session at frame F
    bool bNoBots = false;       // --no-bots: the rules allow no bots
};

// Takes the slot options out of the command line (argv compacted, argc
// lowered). False with a message for a bad one.
bool TakeOptions(int& argc, char** argv, SOptions& options, std::string& error);
// Whether any was given, and whether they suit the node's role.
bool AnyGiven(const SOptions& options);
bool CheckOptions(const MatchNode::SOptions& node, std::string& error);
const char* Usage();

// The local user of node K, as the log-in record would give him.
void Install(const MatchNode::SOptions& node, std::FILE* out);
void Uninstall();

// Before each frame, after the session's own work: the shirt asked for once
// synchronised, the grant printed, the node's leaving.
void BeforeFrame();

// The host: how many nodes' people have chosen their shirts (the client
// states the pre-game sends).
int32_t ShirtsChosen();

} // namespace MatchNodeSlots
