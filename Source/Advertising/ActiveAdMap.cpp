/*
 * Holds the current ad id of each slot behind one lock, with a flag that tells readers whether the
 * ids may be used. ResetToDefaults and Set leave that flag alone, so a rebuild runs ClearReady,
 * ResetToDefaults, Set and then SetReady.
 */
#include "Advertising/ActiveAdMap.h"

CActiveAdMap ActiveAdMap;

const SAdSlot* FindAdSlot(std::string_view name) {
    for (const SAdSlot& slot : ActiveAdMap_c_aSlots)
        if (name == slot.szName) return &slot;
    return nullptr;
}

void CActiveAdMap::ClearReady() {
    std::lock_guard<std::mutex> hold(m_Lock);
    m_bReady = false;
}

void CActiveAdMap::SetReady() {
    std::lock_guard<std::mutex> hold(m_Lock);
    m_bReady = true;
}

bool CActiveAdMap::IsReady() const {
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_bReady;
}

void CActiveAdMap::ResetToDefaults() {
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Map.clear();
    for (const SAdSlot& slot : ActiveAdMap_c_aSlots) m_Map[slot.szName] = slot.iDefaultAdId;
}

bool CActiveAdMap::Set(std::string_view slot, int32_t adId) {
    const SAdSlot* known = FindAdSlot(slot);
    if (!known) return false;
    std::lock_guard<std::mutex> hold(m_Lock);
    // The key comes from the table, not from the caller's text.
    m_Map[known->szName] = adId;
    return true;
}

bool CActiveAdMap::GetOrCreate(std::string_view slot, int32_t& adId) {
    const SAdSlot* known = FindAdSlot(slot);
    if (!known) return false;
    std::lock_guard<std::mutex> hold(m_Lock);
    // try_emplace keeps an id that is already there and inserts 0 only for a missing slot.
    adId = m_Map.try_emplace(known->szName, 0).first->second;
    return true;
}

CActiveAdMap::ELookUp CActiveAdMap::LookUp(std::string_view slot, int32_t& adId, size_t& entries) const {
    std::lock_guard<std::mutex> hold(m_Lock);
    // Both outputs are set before any test, so a caller that ignores the result gets id 0 unless
    // the slot was found.
    adId = 0;
    entries = m_Map.size();
    if (!m_bReady) return ELookUp::NotReady;
    auto it = m_Map.find(slot);
    if (it == m_Map.end()) return ELookUp::Unknown;
    adId = it->second;
    return ELookUp::Found;
}

std::vector<std::pair<std::string, int32_t>> CActiveAdMap::Entries() const {
    std::lock_guard<std::mutex> hold(m_Lock);
    return {m_Map.begin(), m_Map.end()};
}

void CActiveAdMap::Clear() {
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Map.clear();
    m_bReady = false;
}
