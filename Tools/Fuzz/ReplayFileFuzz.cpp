// A replay file from outside (another player's, a download, a damaged disk):
// the reader takes it whole or not at all. What it accepts, written again,
// reads back and writes the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Game/Game/Message/Replay.h"
#include "QvSystem/QvConfig/QvConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QvConfig.DebugOutput = QvConfig.DebugMessage = QvConfig.DebugAssert = QvConfig.DebugString = false;
    if (!Replay.Init()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!Replay.ReadReplayFileBytes(data, size)) return 0;
    std::vector<uint8_t> written;
    Replay.BuildReplayFileBytes(written);
    if (!Replay.ReadReplayFileBytes(written.data(), written.size())) std::abort();
    std::vector<uint8_t> again;
    Replay.BuildReplayFileBytes(again);
    if (again != written) std::abort();
    return 0;
}
