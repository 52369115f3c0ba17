// The player-data record and its cache file. The first byte picks the form:
// even, the rest is a 16-byte record (padded with zeros) that is decoded,
// encoded and decoded again, which must give the same values; odd, the rest
// is the file "Cache/<user>_data.dat", which is loaded only when it is 20
// bytes with a matching CRC-32, and then deleted.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "Network/Session/PlayerDataCache.h"
#include "Network/Session/Session.h"
#include "Shared/Utilities/Crc32.h"

namespace {

void Setup() {
    char pattern[] = "/tmp/fuzz-playerdata.XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0 || mkdir("Cache", 0700) != 0) std::abort();
    SessionNeighbours.CacheUserName = [] { return u"fuzz"; };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    if (size == 0 || size > 64) return 0;
    PlayerDataCache.Clear();
    if ((data[0] & 1) == 0) {
        uint8_t record[Session_c_uPlayerDataBytes] = {};
        std::memcpy(record, data + 1, size - 1 < sizeof record ? size - 1 : sizeof record);
        PlayerDataCache.Decode(record);
        uint32_t values[17];
        for (int n = 1; n <= 16; ++n) values[n] = PlayerDataCache.GetValue(n);
        const bool a = PlayerDataCache.FlagA(), b = PlayerDataCache.FlagB();
        uint8_t packed[Session_c_uPlayerDataBytes];
        std::memcpy(packed, PlayerDataCache.Encode(), sizeof packed);
        PlayerDataCache.Clear();
        PlayerDataCache.Decode(packed);
        for (int n = 1; n <= 16; ++n)
            if (PlayerDataCache.GetValue(n) != values[n]) std::abort();
        if (PlayerDataCache.FlagA() != a || PlayerDataCache.FlagB() != b) std::abort();
        return 0;
    }
    FILE* file = std::fopen("Cache/fuzz_data.dat", "wb");
    if (file == nullptr) std::abort();
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);
    const bool whole = size - 1 == CPlayerDataCache::c_uFileBytes;
    const bool crcRight =
        whole && CCrc32::Calculate(data + 1, 16, 0) == (uint32_t(data[17]) | uint32_t(data[18]) << 8 |
                                                        uint32_t(data[19]) << 16 | uint32_t(data[20]) << 24);
    const bool loaded = PlayerDataCache.Load();
    const bool kept = access("Cache/fuzz_data.dat", F_OK) == 0;
    if (loaded != crcRight || loaded == kept) std::abort();
    std::remove("Cache/fuzz_data.dat");
    return 0;
}
