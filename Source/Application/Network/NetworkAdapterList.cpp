#include "Application/Network/NetworkAdapterList.h"

#include <cstdio>
#include <cstring>

CNetworkAdapterList& CNetworkAdapterList::GetInstance() {
    static CNetworkAdapterList s_List;
    return s_List;
}

CNetworkAdapterList::CNetworkAdapterList() { Gather(); }

CNetworkAdapterList::CNetworkAdapterList(const std::vector<Platform::NetworkAdapter>& adapters, uint32_t primaryAddress) {
    Collect(adapters, primaryAddress);
}

bool CNetworkAdapterList::Gather() {
    m_MacTexts.clear();
    m_MacBytes.clear();
    m_iSelected = -1;
    m_bFound = false;
    uint32_t primary = 0;
    std::vector<Platform::NetworkAdapter> adapters;
    if (!Platform::IsNetworkAvailable() || !Platform::GetPrimaryIPv4Address(primary) ||
        !Platform::GetNetworkAdapters(adapters))
        return false;
    Collect(adapters, primary);
    return m_bFound;
}

void CNetworkAdapterList::Collect(const std::vector<Platform::NetworkAdapter>& adapters, uint32_t primaryAddress) {
    for (const Platform::NetworkAdapter& adapter : adapters) {
        for (uint32_t address : adapter.Ipv4Addresses) {
            if (!m_bFound) ++m_iSelected;
            m_MacTexts.push_back(FormatMac(adapter.aMac));
            std::array<uint8_t, 6> copy;
            memcpy(copy.data(), adapter.aMac, 6);
            m_MacBytes.push_back(copy);
            if (address == primaryAddress) m_bFound = true;
        }
    }
}

std::string CNetworkAdapterList::FormatMac(const uint8_t mac[6]) {
    char text[24];
    snprintf(text, sizeof text, "%x.%x.%x.%x.%x.%x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}

void CNetworkAdapterList::GetSelectedMac(uint8_t out[6]) const {
    memset(out, 0, 6);
    if (const uint8_t* mac = GetSelectedMacBytes()) memcpy(out, mac, 6);
}

const uint8_t* CNetworkAdapterList::GetSelectedMacBytes() const {
    if (m_iSelected < 0 || (size_t)m_iSelected >= m_MacBytes.size()) return nullptr;
    return m_MacBytes[(size_t)m_iSelected].data();
}

std::string CNetworkAdapterList::GetMacText(uint32_t index) const {
    if (index >= m_MacTexts.size()) return std::string();
    return m_MacTexts[index];
}

std::string CNetworkAdapterList::GetSelectedMacText() const {
    if (m_iSelected < 0 || (size_t)m_iSelected >= m_MacTexts.size()) return "Failed to get mac";
    return m_MacTexts[(size_t)m_iSelected];
}
