#pragma once
// Replies and pushes of the buddy system as the master server lays them out.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Buddies/BuddyList.h"

namespace BuddyTest {

using Bytes = std::vector<uint8_t>;

struct SBytes {
    Bytes b;
    SBytes& U8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    SBytes& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
    SBytes& I32(int32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    // Terminated texts.
    SBytes& Wide(const std::u16string& s) {
        for (char16_t c : s) U16(c);
        return U16(0);
    }
    SBytes& Narrow(const std::string& s) {
        for (char c : s) U8(uint8_t(c));
        return U8(0);
    }
    SBytes& Append(const Bytes& more) {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
};

struct SPlayer {
    std::u16string name;
    int32_t id;
    int8_t status = 0;
};

// A full player record of the 149 and 155 replies.
inline Bytes Record(const SPlayer& p) {
    SBytes r;
    r.Wide(p.name).I32(p.id).U8(uint8_t(p.status)).Wide(u"Lobby").Narrow("GB").I32(-1).Wide(u"").Narrow("");
    return r.b;
}

// A buddy-list reply (149) of result 2 with these records.
inline Bytes FullList(const std::vector<SPlayer>& players) {
    SBytes r;
    r.U8(149).U8(0).U8(2).U16(uint16_t(players.size()));
    for (const SPlayer& p : players) r.Append(Record(p));
    return r.b;
}

// The list as the lookups give it, in shown order.
inline std::vector<std::u16string> Names() {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < BuddyList.GetBuddyCount(); ++i) out.push_back(BuddyList.GetBuddy(i));
    return out;
}

inline void SetBuddies(const std::vector<SPlayer>& players) {
    const Bytes reply = FullList(players);
    BuddyList.OnRefreshReply(reply.data(), uint32_t(reply.size()));
}

} // namespace BuddyTest
