#pragma once
// STAND-IN: the late join of a networked match node, in place of the online
// match driver's join step (until it exists). A client that finds the host
// already in play once its clock is synchronised waits for the state record:
// after the request countdown it asks for it (210), receives it in blocks,
// restores it, simulates up to the frame it arrived at and plays on in
// lock-step from there. A transfer that stalls is asked for again.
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

// The host has sent the first half: the host status that tells a joiner the
// match is in play.
void OnFirstHalfSent();
// Every frame of a client after the game peer's update.
void ClientFrame();
// The first frame whose record this node can compare: 0 when it has joined
// at the start, -1 while a late join is under way.
int32_t FirstComparableFrame();

} // namespace MatchNodeLateJoin
