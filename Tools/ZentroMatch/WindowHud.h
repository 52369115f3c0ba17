#pragma once
// The heads-up display over the match drawn in a window: the UI font, the
// widget templates and the language table it draws with, and the overlays
// built so far behind the match's presentation services.
#include <string>

namespace WindowHud {

// After the window is open, from the game tree the match reads (empty: the
// build's); false with the reason when a part is missing.
bool Open(const std::string& gameTree, std::string& error);
// After the matches (their release has let go of the overlays' own parts).
void Close();

} // namespace WindowHud
