#pragma once
// The drawn match without a display (--draw-null): the graphics device on its
// null backend, a free camera over the pitch, and a frame that draws the
// ball's model and trail and presents. A match given this frame loads its
// drawing assets (models, textures, effects, the trail) as a drawn match
// does, and must play exactly as a headless one.
#include <cstdint>
#include <string>

namespace NullDrawing {

// Starts the device and the camera; false with a message in error.
bool Open(std::string& error);
// Releases what Open made (after the match modules are released).
void Close();
bool IsOpen();
// The match's RenderFrame service; the context is not used.
void RenderFrame(void* context);
// Frames drawn and draw calls made since Open.
int64_t FramesDrawn();
int64_t DrawCalls();

} // namespace NullDrawing
