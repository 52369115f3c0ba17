// The inventory, items-for-sale and purchase replies, and the inventory cache
// file: the first byte picks the reader, the rest is the packet (in an
// allocation of exactly its size) or the file's bytes. Counts never pass the
// tables nor the entries the bytes hold.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "Network/Inventory/Inventory.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

const std::u16string& Folder() {
    static const std::u16string folder = [] {
        char pattern[] = "/tmp/fuzz-inventory.XXXXXX";
        const char* made = mkdtemp(pattern);
        const std::string path = made ? made : "/tmp";
        return std::u16string(path.begin(), path.end());
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<uint8_t> packet(data + 1, data + size);
    const uint8_t* p = packet.empty() ? nullptr : packet.data();
    const uint32_t n = uint32_t(packet.size());
    CPlayerInventory& inventory = data[0] & 1 ? TeamInventory : PlayerInventory;
    switch ((data[0] >> 1) % 4) {
    case 0: {
        inventory.OnInventoryReply(p, n);
        const int32_t count = inventory.GetItemCount();
        Check(count >= 0 && count <= CPlayerInventory::c_iMaxItems);
        if (n > 2 && p[2] == 2) Check(count == 0 || size_t(count) * 8 <= n - 15);
        break;
    }
    case 1: {
        CAvailableItems& items = data[0] & 1 ? AvailableTeamItems : AvailableItems;
        items.OnListReply(p, n);
        const int32_t count = items.GetNumItems();
        Check(count >= 0 && count <= CAvailableItems::c_iMaxItems);
        if (n > 2 && p[2] == 2) Check(count == 0 || size_t(count) * 9 <= n - 5);
        break;
    }
    case 2: (data[0] & 1 ? AvailableTeamItems : AvailableItems).OnPurchaseReply(p, n); break;
    default: {
        const std::string path = inventory.CacheFileName(Folder().c_str(), u"fuzz");
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return 0;
        if (n) std::fwrite(p, 1, n, file);
        std::fclose(file);
        inventory.ReadCacheFile(Folder().c_str(), u"fuzz");
        const int32_t count = inventory.GetItemCount();
        Check(count >= 0 && count <= CPlayerInventory::c_iMaxItems);
        Check(n < 12 ? count == 0 : size_t(count) * 5 <= n - 12);
        break;
    }
    }
    return 0;
}
