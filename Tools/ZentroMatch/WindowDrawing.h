#pragma once
// The drawn match in a window (--window): an SDL window of 1024 x 768 on the
// GL backend, every frame drawn as fast as it can be (--real-time: 50 a
// second). Escape or closing the window ends the match; in a replay the
// arrows step the view selector. --screenshot F=FILE.png keeps the picture
// frame F starts from (the one --screen-points F describes).
#include <cstdint>
#include <string>
#include <vector>

namespace WindowDrawing {

struct SShot {
    int64_t iFrame = 0;
    std::string strFile;
};
struct SOptions {
    bool bWindow = false;
    bool bRealTime = false;
    // --radar-main-camera: the HUD's radar as the main game camera sees it.
    bool bRadarFromMainCamera = false;
    std::vector<SShot> aShots;
};

// Takes --window, --real-time, --radar-main-camera and --screenshot out of
// the arguments; false with a message in error for a bad value, or for
// screenshots, real time or the radar's camera without a window.
bool TakeOptions(int& argc, char** argv, SOptions& options, std::string& error);
const char* Usage();

// Opens the window and the device on it; false with a message in error.
bool Open(const SOptions& options, std::string& error);
// Releases what Open made (after the match modules are released).
void Close();
bool IsOpen();
// The match's after-present service: keeps the screenshots, takes the
// window's events and keeps the pace.
void AfterPresent(void* context);
// In a replay, the viewer's next arrow key (0: none).
uint32_t TakeKey();
// The GUI's pointer put where the window's cursor is, with its buttons.
void FollowMouse();
// Screenshots that could not be written or whose frame was never drawn (each
// named on stderr); called once, before Close.
int32_t FailedShots();

} // namespace WindowDrawing
