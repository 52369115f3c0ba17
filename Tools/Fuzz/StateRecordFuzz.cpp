// A state record from outside (late join, replay, integrity file) restored,
// then two simulated frames of the match. The input is a list of patches to a
// record of a match in play: per patch a 16-bit offset into the record's
// bytes and the 4 bytes put there, so the fuzzer reaches any value of any
// field (the store's counts included).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzMatch.h"
#include "Game/Game/Message/Message.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::StartMatch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SSnapShot record = Fuzz::StartMatch();
    uint8_t* image = record.Bytes();
    constexpr size_t c_uImageSize = sizeof(SSnapShot), c_uPatchSize = 6;
    for (size_t at = 0; at + c_uPatchSize <= size; at += c_uPatchSize) {
        const size_t offset = (size_t)(data[at] | data[at + 1] << 8) % (c_uImageSize - 3);
        std::memcpy(image + offset, data + at + 2, 4);
    }
    if (RestoreSnapShotFromOutside(record)) {
        Fuzz::StepFrame();
        Fuzz::StepFrame();
    }
    Message.Reset();
    Fuzz::RewindMatch();
    return 0;
}
