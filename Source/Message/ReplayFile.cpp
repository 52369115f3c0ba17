// Replay files, goal markers, per-frame checks, names and the upload.
#include "Message/Replay.h"

// SKELETON: every body below is filled by the replay file's issue work.
void CReplay::RecordGoalMarker(int32_t) {}
void CReplay::RecordFrameCheck() {}
uint8_t CReplay::ComputeFrameCheck() { return 0; }
void CReplay::CopyPlayerNames() {}
void CReplay::BuildDescription() {}
bool CReplay::WriteReplayFile(const char16_t*, bool) { return false; }
bool CReplay::ReadReplayFile(const char16_t*) { return false; }
bool CReplay::DeleteReplayFile(const char16_t*) { return false; }
bool CReplay::WriteReplayFileAt(const std::string&, bool) { return false; }
bool CReplay::ReadReplayFileAt(const std::string&) { return false; }
void CReplay::EndOfOnlineMatch(uint32_t) {}
void CReplay::UploadToServer(uint32_t, uint32_t, bool, bool) {}
