#pragma once
// The drawn match without a display (--draw-null): the graphics device on its
// null backend. A match on it loads its drawing assets (models, textures,
// effects, the trail) and draws every frame as a drawn match does, and must
// play exactly as a headless one.
#include <cstdint>
#include <string>

namespace NullDrawing {

// Starts the device; false with a message in error.
bool Open(std::string& error);
// Releases what Open made (after the match modules are released).
void Close();
bool IsOpen();
// The match's after-present service: counts the frame and its draws and
// starts the next frame's record empty; the context is not used.
void AfterPresent(void* context);
// Frames drawn and draw calls made since Open.
int64_t FramesDrawn();
int64_t DrawCalls();

} // namespace NullDrawing
