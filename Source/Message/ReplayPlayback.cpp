// Playing a replay back, and re-simulating frames from the recording.
#include "Message/Replay.h"

// SKELETON: every body below is filled by the playback's issue work.
void CReplay::StartPlayback() {}
void CReplay::UpdateControls() {}
void CReplay::PlayMessages() {}
void CReplay::Resimulate(int32_t, int32_t) {}
void CReplay::ResetEffectsForSeek() {}
bool CReplay::IsFrameCheckOK() const { return true; }
