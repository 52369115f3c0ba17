/*
 * Converts the player-data record between its packed 16 bytes and separate fields, and moves it
 * between the log-in reply, a cache file and the server. Session.Start fills it through Load or,
 * failing that, Decode; Session.End writes it back through Save. Save and Send both pack through
 * Encode, which shares one buffer in the object. Send's outcome comes back through OnSent and is
 * read by polling GetResult.
 */
#include "Network/Session/PlayerDataCache.h"

#include <cstdio>
#include <cstring>

#include "Network/Message/Packager.h"
#include "Platform/Paths/Paths.h"
#include "Shared/Utilities/Crc32.h"

CPlayerDataCache PlayerDataCache;

namespace {

// XORed onto values 1 and 2 in memory only; Encode goes through GetValue, so the mask never
// reaches the file or the server.
constexpr uint32_t c_uValueMask = 0x5A3C96E1u;
// Stream order: version, flag A, values 1 to 8, flag B, values 9 to 16.
constexpr int32_t c_aiWidths[19] = {8, 1, 24, 10, 5, 8, 8, 8, 7, 7, 1, 3, 8, 3, 4, 4, 4, 4, 4};
// Flag B sits between values 8 and 9, so value 8 is field 9 but value 9 is field 11.
constexpr int32_t c_iFlagA = 1, c_iFlagB = 10;

// The field index of value n in the stream order.
int32_t FieldOfValue(int32_t n) { return n <= 8 ? n + 1 : n + 2; }

std::string DataFileName() { return SessionCacheFileName(SessionNeighbours.CacheUserName(), "_data.dat"); }

uint32_t FileCrc(const uint8_t* bytes) { return CCrc32::Calculate(bytes, int32_t(Session_c_uPlayerDataBytes), 0); }

} // namespace

// The bare mask is the held form of 0, so both values start as 0.
CPlayerDataCache::CPlayerDataCache()
    : m_pValue1(std::make_unique<uint32_t>(c_uValueMask)), m_pValue2(std::make_unique<uint32_t>(c_uValueMask)) {}

void CPlayerDataCache::Clear() {
    m_bValid = false;
    std::memset(m_abPacked, 0, sizeof m_abPacked);
    m_bFlagA = m_bFlagB = false;
    for (int32_t n = 1; n <= c_iNumValues; ++n) SetValue(n, 0);
    m_bReceived = false;
    m_iResult = 2;
}

void CPlayerDataCache::Layout(int32_t version, SPlayerDataField (&out)[19]) {
    int32_t bit = 0;
    for (int i = 0; i < 19; ++i) {
        // Version 1 has a value 1 that is 4 bits narrower, which moves every later field: value 2
        // starts at bit 29 there and at bit 33 in version 2. The totals are 117 and 121 bits, both
        // within the record's 128.
        const int32_t width = (version == 1 && i == 2) ? 20 : c_aiWidths[i];
        out[i] = {bit, width};
        bit += width;
    }
}

uint32_t CPlayerDataCache::GetValue(int32_t n) const {
    if (n == 1) return *m_pValue1 ^ c_uValueMask;
    if (n == 2) return *m_pValue2 ^ c_uValueMask;
    return n >= 3 && n <= c_iNumValues ? uint32_t(m_aiValues[n]) : 0;
}

void CPlayerDataCache::SetValue(int32_t n, uint32_t value) {
    if (n == 1)
        *m_pValue1 = value ^ c_uValueMask;
    else if (n == 2)
        *m_pValue2 = value ^ c_uValueMask;
    else if (n >= 3 && n <= c_iNumValues)
        m_aiValues[n] = int32_t(value);
}

void CPlayerDataCache::Decode(const uint8_t* bytes) {
    uint32_t words[Session_c_uPlayerDataBytes / 4];
    // Copied into words first, as the caller's bytes may not be aligned for 32-bit access.
    std::memcpy(words, bytes, sizeof words);
    CPackager in;
    in.OpenForRead(words, int32_t(sizeof words));
    const uint32_t version = in.ReadBits(8);
    // Version 0 stands for an empty record: all fields become 0 and it still counts as valid.
    if (version == 0) {
        m_bFlagA = m_bFlagB = false;
        for (int32_t n = 1; n <= c_iNumValues; ++n) SetValue(n, 0);
    } else if (version <= c_uVersion) {
        SPlayerDataField layout[19];
        Layout(int32_t(version), layout);
        for (int i = 1; i < 19; ++i) {
            const uint32_t v = in.ReadBits(layout[i].iBits);
            if (i == c_iFlagA)
                m_bFlagA = v != 0;
            else if (i == c_iFlagB)
                m_bFlagB = v != 0;
            else
                SetValue(i <= 9 ? i - 1 : i - 2, v);
        }
    }
    in.Close();
    m_bValid = true;
}

// Always writes version 2, so a record read as version 1 is widened on its way out. The result
// points into this object and is overwritten by the next call.
const uint8_t* CPlayerDataCache::Encode() {
    uint32_t words[8] = {};
    CPackager out;
    out.OpenForWrite(words, int32_t(sizeof words));
    out.WriteBits(c_uVersion, 8);
    out.WriteBits(m_bFlagA ? 1 : 0, 1);
    for (int32_t n = 1; n <= c_iNumValues; ++n) {
        const int32_t width = c_aiWidths[FieldOfValue(n)];
        // Cuts a value to its field so that it can't spill into its neighbours: value 3 has 5
        // bits, so 40 goes out as 8.
        out.WriteBits(GetValue(n) & (width >= 32 ? ~0u : (1u << width) - 1u), width);
        if (n == 8) out.WriteBits(m_bFlagB ? 1 : 0, 1);
    }
    out.Close();
    std::memcpy(m_abPacked, words, sizeof m_abPacked);
    return m_abPacked;
}

bool CPlayerDataCache::Load() {
    const std::string name = DataFileName();
    FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) return false;
    // One byte more than the file should have, so a longer file reads as 21 bytes and is refused.
    uint8_t bytes[c_uFileBytes + 1];
    const size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    if (got != c_uFileBytes) return false;
    const uint32_t stored =
        uint32_t(bytes[16]) | uint32_t(bytes[17]) << 8 | uint32_t(bytes[18]) << 16 | uint32_t(bytes[19]) << 24;
    if (FileCrc(bytes) != stored) return false;
    Decode(bytes);
    // The file serves one Load only; the next Save creates it anew.
    std::remove(name.c_str());
    return true;
}

void CPlayerDataCache::Save() {
    if (!m_bValid) return;
    uint8_t bytes[c_uFileBytes];
    std::memcpy(bytes, Encode(), Session_c_uPlayerDataBytes);
    const uint32_t crc = FileCrc(bytes);
    // Low byte first, as Load puts it together: 0x12345678 is stored as 78 56 34 12.
    for (int i = 0; i < 4; ++i) bytes[16 + i] = uint8_t(crc >> (8 * i));
    Platform::MakeDirectory("Cache", 0700);
    Platform::WriteFileAtomically(DataFileName(), bytes, sizeof bytes, 0600);
}

bool CPlayerDataCache::Send() {
    if (Session.SessionID() == -1) return false;
    SessionNeighbours.SendPlayerData(Encode(), uint8_t(Session_c_uPlayerDataBytes), &OnSent, this);
    // Reset after the request is handed over, so the answer has to come later, not from inside
    // SendPlayerData. Until then GetResult gives 3.
    m_bReceived = false;
    m_iResult = 2;
    return true;
}

void CPlayerDataCache::OnSent(const uint8_t* answer, uint32_t length, void* context) {
    auto* self = static_cast<CPlayerDataCache*>(context);
    self->m_bReceived = true;
    // A missing or short answer leaves the result at 2; otherwise byte 2 of the answer is the
    // result.
    if (answer != nullptr && length >= 3) self->m_iResult = answer[2];
}
