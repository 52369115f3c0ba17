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

// The radar's 3D view drawn from the main game camera whatever camera the
// match has current (the shoulder camera while the user plays a slot, when
// the radar draws nothing), so one picture can hold every overlay. Only the
// radar's draw borrows the camera: the match and the other overlays keep
// their own.
void DrawRadarFromMainCamera();

} // namespace WindowHud
