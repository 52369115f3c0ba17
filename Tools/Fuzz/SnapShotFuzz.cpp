// The snapshot store's byte image as it comes from a file or a peer (late
// join, replays), read back value by value to past its counts.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "MatchCore/MatchState/GameAssert.h"
#include "QvSystem/QvMaths/QvMaths.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetGameAssertSink([](const char*, void*) {}, nullptr);
    SetSnapShotCompareSink([](const char*, void*) {}, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CRobustSnapshot store;
    uint8_t image[sizeof(CRobustSnapshot)] = {};
    std::memcpy(image, data, size < sizeof image ? size : sizeof image);
    std::memcpy((void*)&store, image, sizeof image);
    store.ResetReadPosition();
    const uint8_t op = size > sizeof image ? data[sizeof image] : 0;
    try {
        int32_t i = 0;
        float f = 0.0f;
        bool b = false;
        QvVec3 v;
        for (int n = 0; n < 600; ++n) {
            switch ((op + n) % 6) {
            case 0: store.ReadInt(i); break;
            case 1: store.ReadFloat(f); break;
            case 2: store.ReadBool(b); break;
            case 3: store.ReadVec3(v); break;
            case 4: CompareSnapShotFloat(store, f, "p", "l", "s"); break;
            default: CompareSnapShotBool(store, b, nullptr, "l") && CompareSnapShotInt(store, i, "", "l"); break;
            }
        }
        store.ReadEndMarker();
    } catch (const std::runtime_error&) {
        // A read past a bound is the store's documented answer.
    }
    return 0;
}
