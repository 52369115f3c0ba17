#pragma once
// Reading the chat server's records: every field is checked against the
// bytes received before it is read; texts are taken only as valid text
// within their field and the bytes left.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Application/Utilities/TextChecks.h"
#include "Network/Chat/ChatTypes.h"

namespace ChatWire {

struct SUserTail {
    int32_t iPlayerID = 0;
    char szCountry[3] = {};
    char szSponsored[3] = {};
    TeamNameAndID team;
};

class CReader {
public:
    CReader(const uint8_t* data, uint32_t length) : m_pData(data), m_uLength(length) {}

    bool U8(uint32_t at, uint8_t& out) const {
        if (!Has(at, 1)) return false;
        out = m_pData[at];
        return true;
    }
    bool U16(uint32_t at, uint16_t& out) const {
        if (!Has(at, 2)) return false;
        out = uint16_t(m_pData[at] | m_pData[at + 1] << 8);
        return true;
    }
    bool I32(uint32_t at, int32_t& out) const {
        if (!Has(at, 4)) return false;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(m_pData[at + i]) << (8 * i);
        out = int32_t(v);
        return true;
    }
    // A code of at most 2 characters, terminated within its 3 bytes.
    bool Code(uint32_t at, char (&out)[3]) const {
        if (!Has(at, 3)) return false;
        std::memcpy(out, m_pData + at, 3);
        int n = 0;
        return IsValidNarrowText(out, 3, &n);
    }
    // A text of at most fieldUnits units with its terminator, within the
    // bytes left; outUnits gets its length without the terminator.
    template <size_t N>
    bool Text(uint32_t at, uint32_t fieldUnits, char16_t (&out)[N], int* outUnits = nullptr) const {
        static_assert(N >= 1);
        if (at > m_uLength) return false;
        const uint32_t units = std::min<uint32_t>({fieldUnits, (m_uLength - at) / 2, uint32_t(N)});
        if (units == 0) return false;
        for (uint32_t i = 0; i < units; ++i) out[i] = char16_t(m_pData[at + 2 * i] | m_pData[at + 2 * i + 1] << 8);
        int withTerminator = 0;
        if (!IsValidWideText(out, int(units), &withTerminator)) return false;
        if (outUnits != nullptr) *outUnits = withTerminator - 1;
        return true;
    }
    // The 52-byte team record; its name is cut to 23 units and terminated.
    bool Team(uint32_t at, TeamNameAndID& out) const {
        if (!Has(at, sizeof(TeamNameAndID))) return false;
        I32(at, out.iTeamID);
        for (uint32_t i = 0; i < 24; ++i)
            out.szTeamName[i] = char16_t(m_pData[at + 4 + 2 * i] | m_pData[at + 5 + 2 * i] << 8);
        out.szTeamName[23] = 0;
        return true;
    }
    // The 64 bytes past a user's name and terminator in a user list: player
    // id at +2, codes at +6 and +9, team at +12. Codes that are not valid
    // are taken as none.
    bool UserTail(uint32_t at, SUserTail& out) const {
        if (!Has(at, 64)) return false;
        I32(at + 2, out.iPlayerID);
        if (!Code(at + 6, out.szCountry)) out.szCountry[0] = 0;
        if (!Code(at + 9, out.szSponsored)) out.szSponsored[0] = 0;
        Team(at + 12, out.team);
        return true;
    }
    uint32_t Length() const { return m_uLength; }

private:
    bool Has(uint32_t at, uint32_t n) const { return uint64_t(at) + n <= m_uLength; }
    const uint8_t* m_pData;
    uint32_t m_uLength;
};

} // namespace ChatWire
