#pragma once
// Fills the records of the game replays and replay integrity screens, and
// the entries they answer of the queue, the general dialog and the driver.
void InstallReplayScreens();
