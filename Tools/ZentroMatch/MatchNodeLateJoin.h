#pragma once
// The late join of a networked match node as the match driver takes it
// (CGame::UpdateLateJoin): a client that finds the host already in play once
// its clock is synchronised waits for the state record, asks for it (210)
// after the countdown, receives it in blocks, restores it, simulates up to
// the frame it arrived at and plays on in lock-step; a stalled transfer is
// asked for again. Here: the host's test options and the lines.
//
// Output: "node late join at frame F: host status S", "node requested
// snapshot at frame F", "node snapshot stalled at frame F", "node snapshot: N
// blocks of S bytes", "node restored frame R, caught up to frame A"; every
// line of the block-transfer log as "block transfer at frame F: LINE" and
// every report of the game peer as "report CATEGORY: TEXT".
#include <cstdint>
#include <cstdio>
#include <string>

namespace MatchNodeLateJoin {

// One of the node's command-line options at argv[i]: 0 not one of them,
// 1 taken (i moved past its value), -1 bad (error set).
int32_t TakeOption(int argc, char** argv, int& i, std::string& error);
// The options given need a host; false with the reason.
bool CheckOptions(bool host, int32_t nodes, std::string& error);
const char* Usage();

// The clients the host does not wait for before the first half.
int32_t LateJoiners();

// After the game peer is installed: the node's watch of the transfer and of
// the reports. Uninstall undoes it.
void Install(bool host, int32_t node, std::FILE* out);
void Uninstall();

// Each step of the match driver's late join, printed as it is taken.
void OnLateJoinStep(int32_t step);
// The first frame whose record this node can compare: 0 when it has joined
// at the start, -1 while a late join is under way or not yet decided.
int32_t FirstComparableFrame();

} // namespace MatchNodeLateJoin
