#pragma once
// The machine's network adapters and its primary IPv4 address, read from the
// kernel (getifaddrs) in the shape the adapter-list code expects: adapters in
// interface-index order, loopback left out, each with its 6-byte hardware
// address and the IPv4 addresses assigned to it.
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

struct NetworkAdapter {
    std::string strName;
    uint32_t uiIndex = 0;
    // First 6 bytes of the link-layer address; zeros when it has none.
    uint8_t aMac[6] = {};
    // IPv4 addresses in network byte order, as the system lists them. An
    // adapter without any lists the single address 0.0.0.0.
    std::vector<uint32_t> Ipv4Addresses;
};

// Whether an IPv4 datagram socket can be opened, set to reuse addresses and
// bound to port 0 of any address (it is closed again at once).
bool IsNetworkAvailable();

// The first IPv4 address the host name resolves to (network byte order).
bool GetPrimaryIPv4Address(uint32_t& address);

// Every adapter except loopback; false when the system cannot be asked.
bool GetNetworkAdapters(std::vector<NetworkAdapter>& adapters);

} // namespace Platform
