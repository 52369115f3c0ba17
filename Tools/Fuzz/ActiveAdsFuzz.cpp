// The active-ads list: read into a map of the known slots, written out, and
// read again, which must give the same map.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Advertising/ActiveAdMap.h"
#include "Advertising/AdUpdater.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CActiveAdMap s_Map, s_Again;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    s_Map.ResetToDefaults();
    ReadActiveAdsList(text, [](std::string_view slot, int32_t adId) {
        if (adId <= 0) std::abort();
        s_Map.Set(slot, adId);
    });
    const auto entries = s_Map.Entries();
    s_Again.Clear();
    ReadActiveAdsList(WriteActiveAdsList(entries), [](std::string_view slot, int32_t adId) {
        if (!s_Again.Set(slot, adId)) std::abort();
    });
    if (s_Again.Entries() != entries) std::abort();
    return 0;
}
