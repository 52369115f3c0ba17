#pragma once
// The machine's adapter hardware addresses, gathered once per process, with
// the one chosen to identify the machine: the adapter carrying the host's
// primary IPv4 address, else the last one listed.
#include "Platform/NetAdapters/NetAdapters.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CNetworkAdapterList {
public:
    // The first call gathers; the list is never refreshed.
    static CNetworkAdapterList& GetInstance();

    // A list from adapters already read (one entry per adapter address).
    CNetworkAdapterList(const std::vector<Platform::NetworkAdapter>& adapters, uint32_t primaryAddress);

    // Six zero bytes when nothing is selected.
    void GetSelectedMac(uint8_t out[6]) const;
    const uint8_t* GetSelectedMacBytes() const;
    // Empty when there is no such entry.
    std::string GetMacText(uint32_t index) const;
    std::string GetSelectedMacText() const;

    int32_t GetSelectedIndex() const { return m_iSelected; }
    bool WasFound() const { return m_bFound; }
    uint32_t GetCount() const { return (uint32_t)m_MacTexts.size(); }

    // "%x.%x.%x.%x.%x.%x": lower-case, no leading zeros.
    static std::string FormatMac(const uint8_t mac[6]);

private:
    CNetworkAdapterList();
    bool Gather();
    void Collect(const std::vector<Platform::NetworkAdapter>& adapters, uint32_t primaryAddress);

    std::vector<std::string> m_MacTexts;
    std::vector<std::array<uint8_t, 6>> m_MacBytes;
    int32_t m_iSelected = -1;
    bool m_bFound = false;
};
