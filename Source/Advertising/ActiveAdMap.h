#pragma once
// The active-ads map: slot name to ad id, ordered by the bytes of the names,
// with a ready flag. The ad updater's job rewrites it on a worker thread
// while the main thread looks slots up, so the map and its flag sit behind
// one lock; every operation here takes it.
//
// Only the fourteen slots of the table below ever enter the map, and paths
// are built from the table's own names, never from text read elsewhere.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SAdSlot {
    const char* szName;
    int32_t iDefaultAdId;
};

constexpr int32_t ActiveAdMap_c_iNumSlots = 14;
// In byte order of the names, with the defaults the updater starts from.
constexpr SAdSlot ActiveAdMap_c_aSlots[ActiveAdMap_c_iNumSlots] = {
    {"AdBoard01", 297},     {"AdBoard02", 296}, {"AdBoard03", 295},  {"AdBoard04", 294},    {"AdBoard05", 293},
    {"AdBoard06", 292},     {"AdBoard07", 291}, {"AdBoard08", 290},  {"Banner", 289},       {"FullTimeMovie", 288},
    {"HalfTimeMovie", 287}, {"Pitch", 286},     {"ScoreBoard", 285}, {"SplashScreen", 284},
};

// The table's entry of that name (exact bytes), or null.
const SAdSlot* FindAdSlot(std::string_view name);

class CActiveAdMap {
public:
    enum class ELookUp { NotReady, Found, Unknown };

    // Not ready: readers are told so while the map is rebuilt.
    void ClearReady();
    void SetReady();
    bool IsReady() const;

    // Empties the map and puts in the table's defaults.
    void ResetToDefaults();
    // False (nothing changed) for a name outside the table.
    bool Set(std::string_view slot, int32_t adId);
    // The entry's id, made 0 first when the slot is not in the map; false for
    // a name outside the table.
    bool GetOrCreate(std::string_view slot, int32_t& adId);

    // The id of a slot while ready; the number of entries comes back with an
    // unknown name.
    ELookUp LookUp(std::string_view slot, int32_t& adId, size_t& entries) const;
    // Every entry in map order.
    std::vector<std::pair<std::string, int32_t>> Entries() const;

    // Empty and not ready, as at start (tests).
    void Clear();

private:
    mutable std::mutex m_Lock;
    std::map<std::string, int32_t, std::less<>> m_Map;
    bool m_bReady = false;
};

extern CActiveAdMap ActiveAdMap;
