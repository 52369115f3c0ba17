// The head of the patch server's HTTP response.
#include <cstddef>
#include <cstdint>

#include "Network/AutoPatcher/AutoPatcher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SPatchResponseHeader head = CAutoPatcher::ParseHeader(data, size);
    // Its promise: the body starts inside the chunk.
    if (head.bHasBody && head.uiBodyOffset > size) __builtin_trap();
    return 0;
}
