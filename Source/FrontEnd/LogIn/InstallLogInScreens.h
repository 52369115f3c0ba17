#pragma once
// Fills the records of the log-in screen and the three account overlays,
// and the online services' entries they answer.
void InstallLogInScreens();
