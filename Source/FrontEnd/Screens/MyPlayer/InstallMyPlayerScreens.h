#pragma once
// Fills the my player screen's record; the log-in's reset of it.
#include <cstdint>

void InstallMyPlayerScreens();
// A log-in opens the screen on General and stamps the premium badge again.
void ResetMyPlayerScreenAfterLogIn(int32_t badgeFrames);
