/*
 * Asks the system's socket, resolver and interface calls about the network and copies the answers
 * into plain values. The three functions share no state, and each frees the descriptor or list it
 * obtained before returning.
 */
#include "Platform/NetAdapters/NetAdapters.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

// Nothing is sent: success shows that the IPv4 stack accepts a socket, not that another machine
// can be reached.
bool IsNetworkAvailable() {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const int on = 1;
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    any.sin_port = 0;
    const bool ok = setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
                    bind(fd, (const sockaddr*)&any, sizeof any) == 0;
    close(fd);
    return ok;
}

bool GetPrimaryIPv4Address(uint32_t& address) {
    char host[129] = {};
    // The array is one byte longer than the size passed, so a name that fills all 128 bytes still
    // ends in a zero.
    if (gethostname(host, 128) != 0) return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* results = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &results) != 0 || !results) return false;
    bool found = false;
    for (const addrinfo* r = results; r; r = r->ai_next) {
        if (r->ai_family != AF_INET || !r->ai_addr || r->ai_addrlen < sizeof(sockaddr_in)) continue;
        address = ((const sockaddr_in*)r->ai_addr)->sin_addr.s_addr;
        found = true;
        break;
    }
    freeaddrinfo(results);
    return found;
}

// The system lists one entry per interface and address, so entries are merged by name: a
// link-layer entry and two IPv4 entries for one interface give one adapter with two addresses.
bool GetNetworkAdapters(std::vector<NetworkAdapter>& adapters) {
    adapters.clear();
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;

    auto adapterFor = [&](const ifaddrs* entry) -> NetworkAdapter* {
        if (!entry->ifa_name || (entry->ifa_flags & IFF_LOOPBACK)) return nullptr;
        for (NetworkAdapter& a : adapters)
            if (a.strName == entry->ifa_name) return &a;
        NetworkAdapter added;
        added.strName = entry->ifa_name;
        added.uiIndex = if_nametoindex(entry->ifa_name);
        adapters.push_back(added);
        // Valid only until the next push_back, so the pointer is used within one loop pass.
        return &adapters.back();
    };

    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // Looked up before the address check, so an interface without an address is still listed.
        NetworkAdapter* adapter = adapterFor(entry);
        if (!adapter || !entry->ifa_addr) continue;
        if (entry->ifa_addr->sa_family == AF_PACKET) {
            const sockaddr_ll* link = (const sockaddr_ll*)entry->ifa_addr;
            // A 20-byte link address is cut to its first 6 bytes; a shorter one is padded with
            // zeros.
            const size_t n = std::min<size_t>(link->sll_halen, sizeof adapter->aMac);
            memset(adapter->aMac, 0, sizeof adapter->aMac);
            memcpy(adapter->aMac, link->sll_addr, n);
        } else if (entry->ifa_addr->sa_family == AF_INET) {
            adapter->Ipv4Addresses.push_back(((const sockaddr_in*)entry->ifa_addr)->sin_addr.s_addr);
        }
    }
    freeifaddrs(list);

    for (NetworkAdapter& a : adapters)
        if (a.Ipv4Addresses.empty()) a.Ipv4Addresses.push_back(0);
    std::stable_sort(adapters.begin(), adapters.end(),
                     [](const NetworkAdapter& l, const NetworkAdapter& r) { return l.uiIndex < r.uiIndex; });
    return true;
}

} // namespace Platform
