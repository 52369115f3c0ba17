#pragma once
// Fills the records of the menu bar, the language bar, the country flags
// and the level badges, and the entries of the front end and the online
// services they answer.
void InstallBars();
