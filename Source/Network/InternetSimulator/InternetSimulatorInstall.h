#pragma once
// Points the game peer's reset of the internet simulator at it and gives the
// simulator the match's running flag and last key. Start-up calls it once.
void InstallInternetSimulator();
