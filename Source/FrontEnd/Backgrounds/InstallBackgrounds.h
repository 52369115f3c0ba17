#pragma once
// Fills the front-end loop's and the match renderer's entries the menu
// backgrounds, the football and the sparkles answer.
void InstallBackgrounds();
