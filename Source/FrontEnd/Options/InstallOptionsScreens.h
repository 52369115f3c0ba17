#pragma once
// Fills the options screen's and the advanced graphics overlay's records
// and the dialogs' entries they answer.
void InstallOptionsScreens();
