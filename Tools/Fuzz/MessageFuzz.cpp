// In-match messages as they arrive from peers: each 8-byte header (object
// id, due frame offset, type, data size) with the data that follows it is
// received into the pool, then two frames apply what is due.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzMatch.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Game/Game/Message/Message.h"

namespace {
int32_t Le32(const uint8_t* p) { return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24); }
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::StartMatch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::StartMatch();
    size_t at = 0;
    while (at + 8 <= size) {
        const int32_t objectId = data[at] % 24;
        // Due frames near now (late ones rewind the match), or any value.
        const int32_t due = data[at + 1] & 0x80 ? Le32(data + at + 4) : FrameNumber - 8 + (data[at + 1] & 0x1F);
        const int32_t type = data[at + 2];
        const int32_t dataSize = data[at + 3] % (Message_c_iMaxDataBufferSize + 2);
        at += 8;
        uint8_t payload[Message_c_iMaxDataBufferSize + 1] = {};
        const size_t available = size - at < (size_t)dataSize ? size - at : (size_t)dataSize;
        std::memcpy(payload, data + at, available);
        at += available;
        Message.Receive(objectId, due, type, dataSize, payload);
    }
    Fuzz::StepFrame();
    Fuzz::StepFrame();
    Message.Reset();
    Fuzz::RewindMatch();
    return 0;
}
