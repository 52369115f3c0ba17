#pragma once
// The player-data record the server sends with the log-in reply and the
// client keeps and sends back (145): 16 bytes of bit-packed fields, kept
// between runs in "Cache/<user>_data.dat" with their CRC-32. The client
// reads none of the values; values 1 and 2 are held masked.
#include <cstdint>
#include <memory>

#include "Network/Session/Session.h"

// A field's place in the packed record of a version: first bit and width.
struct SPlayerDataField {
    int32_t iBit;
    int32_t iBits;
};

class CPlayerDataCache {
public:
    static constexpr uint32_t c_uFileBytes = Session_c_uPlayerDataBytes + 4;
    static constexpr int32_t c_iNumValues = 16;
    static constexpr uint8_t c_uVersion = 2;

    CPlayerDataCache();
    void Clear();

    // True when the file was there, of 20 bytes, its CRC right: then decoded
    // and deleted. Anything else leaves the file as it is.
    bool Load();
    void Decode(const uint8_t* bytes);
    // Version 2 and the fields, in the packed form held here.
    const uint8_t* Encode();
    // Writes the file when the record is valid.
    void Save();
    bool Send();
    int32_t GetResult() const { return m_bReceived ? m_iResult : 3; }

    bool IsValid() const { return m_bValid; }
    bool FlagA() const { return m_bFlagA; }
    bool FlagB() const { return m_bFlagB; }
    // Values 1 to 16.
    uint32_t GetValue(int32_t n) const;
    void SetValue(int32_t n, uint32_t value);
    // The word that holds value 1 or 2 as it is kept (tests).
    uint32_t HeldWord(int32_t n) const { return n == 1 ? *m_pValue1 : *m_pValue2; }
    void SetFlags(bool a, bool b) {
        m_bFlagA = a;
        m_bFlagB = b;
    }

    // The layout of a version (1 or 2): version, flag A, values 1 to 16 and
    // flag B in their stream order.
    static void Layout(int32_t version, SPlayerDataField (&out)[19]);

private:
    static void OnSent(const uint8_t* answer, uint32_t length, void* context);

    bool m_bValid = false;
    uint8_t m_abPacked[32] = {};
    bool m_bFlagA = false;
    std::unique_ptr<uint32_t> m_pValue1;
    std::unique_ptr<uint32_t> m_pValue2;
    int32_t m_aiValues[c_iNumValues + 1] = {}; // 3 to 16 used
    bool m_bFlagB = false;
    bool m_bReceived = false;
    int32_t m_iResult = 2;
};
extern CPlayerDataCache PlayerDataCache;
