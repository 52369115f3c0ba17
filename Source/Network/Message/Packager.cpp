/*
 * Packs fields of 1 to 32 bits into a word buffer, lowest bits first, and reads them back. Both
 * directions work on one current word and a bit position in it; the buffer is touched only when a
 * field crosses into another word, or when a writer closes. A field that does not fit is refused
 * whole and sets an overrun flag that lasts until the next open, so a caller can run through many
 * fields and check once.
 */
#include "Network/Message/Packager.h"

#include "MatchCore/MatchState/GameAssert.h"

namespace {

constexpr const char* c_szFile = "Source\\Network\\Message\\Packager";
constexpr uint32_t c_uiGuard = 0xFDFDFDFDu;

// Shifting a 32-bit value by 32 is undefined, so a full-width field is returned as it is.
uint32_t LowBits(uint32_t value, int32_t n) { return n >= 32 ? value : value & ((1u << n) - 1u); }

// The words are little-endian on the wire whatever the host's order.
uint32_t LoadLE(const uint32_t* word) {
    const uint8_t* b = reinterpret_cast<const uint8_t*>(word);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void StoreLE(uint32_t* word, uint32_t value) {
    uint8_t* b = reinterpret_cast<uint8_t*>(word);
    for (int i = 0; i < 4; ++i) b[i] = uint8_t(value >> (8 * i));
}

} // namespace

CPackager::CPackager()
    : m_uiGuard1(c_uiGuard), m_bIsOpen(false), m_bReading(false), m_bOverrun(false), m_pWrite(nullptr),
      m_pRead(nullptr), m_iMaxBits(0), m_iBitsUsed(0), m_iBitPosition(0), m_uiCurrentWord(0), m_iWordIndex(0),
      m_uiGuard2(c_uiGuard) {}

void CPackager::Open(bool reading, int32_t sizeBytes) {
    GAME_ASSERT(!m_bIsOpen, c_szFile, "m_bIsOpen = %d", m_bIsOpen);
    m_bIsOpen = true;
    m_bReading = reading;
    m_bOverrun = false;
    // Counted in bytes, not words, so a reader stops at the stream's own end even inside a padded
    // last word.
    m_iMaxBits = sizeBytes > 0 ? sizeBytes * 8 : 0;
    m_iBitsUsed = 0;
    m_iWordIndex = 0;
    m_uiCurrentWord = 0;
    // Reading starts with an empty current word, so the first field loads one.
    m_iBitPosition = reading ? 32 : 0;
}

void CPackager::OpenForWrite(uint32_t* words, int32_t sizeBytes) {
    GAME_ASSERT((sizeBytes & 3) == 0, c_szFile, "m_bIsOpen = %d, iMaxBitSize = %d", m_bIsOpen, sizeBytes * 8);
    // A size that is no whole number of words is cut to the words it holds.
    Open(false, sizeBytes & ~3);
    m_pWrite = words;
    m_pRead = nullptr;
}

void CPackager::OpenForRead(const uint32_t* words, int32_t sizeBytes) {
    Open(true, sizeBytes);
    m_pRead = words;
    m_pWrite = nullptr;
}

void CPackager::StoreWord() {
    StoreLE(m_pWrite + m_iWordIndex, m_uiCurrentWord);
    ++m_iWordIndex;
}

void CPackager::WriteBits(uint32_t value, int32_t n) {
    // A refused field moves nothing, so a later, shorter one may still fit while the flag stays
    // set.
    if (!m_bIsOpen || m_bReading || n < 1 || n > 32 || m_iBitsUsed + n > m_iMaxBits) {
        m_bOverrun = true;
        return;
    }
    value = LowBits(value, n);
    const int32_t fit = 32 - m_iBitPosition;
    if (n <= fit) {
        m_uiCurrentWord |= value << m_iBitPosition;
        m_iBitPosition += n;
    } else {
        // fit is 0 when the current word is full: shifting by 32 is undefined.
        if (fit > 0) m_uiCurrentWord |= value << m_iBitPosition;
        StoreWord();
        // With 30 bits used, a 5-bit field puts its low 2 bits on top of the stored word and its
        // other 3 at the bottom of the new one, leaving the position at 3.
        m_uiCurrentWord = value >> fit;
        m_iBitPosition = n - fit;
    }
    m_iBitsUsed += n;
}

uint32_t CPackager::ReadBits(int32_t n) {
    if (!m_bIsOpen || !m_bReading || n < 1 || n > 32 || m_iBitsUsed + n > m_iMaxBits) {
        m_bOverrun = true;
        return 0;
    }
    // The current word holds its unread bits shifted down to bit 0.
    const int32_t left = 32 - m_iBitPosition;
    uint32_t value;
    if (n <= left) {
        value = m_uiCurrentWord;
        m_uiCurrentWord = n >= 32 ? 0 : m_uiCurrentWord >> n;
        m_iBitPosition += n;
    } else {
        const uint32_t next = LoadLE(m_pRead + m_iWordIndex);
        ++m_iWordIndex;
        // With 2 bits left, a 5-bit read takes those as its low bits and 3 from the next word. The
        // shift stays below 32, as this branch needs n above left.
        value = m_uiCurrentWord | next << left;
        const int32_t taken = n - left;
        m_uiCurrentWord = taken >= 32 ? 0 : next >> taken;
        m_iBitPosition = taken;
    }
    m_iBitsUsed += n;
    return LowBits(value, n);
}

int32_t CPackager::Close() {
    GAME_ASSERT(m_bIsOpen, c_szFile, "m_bIsOpen = %d", m_bIsOpen);
    if (!m_bIsOpen) return 0;
    // A word filled exactly is still pending too, since WriteBits stores it only when the next
    // field arrives. Position 0 means nothing was written.
    if (!m_bReading && m_iBitPosition > 0) StoreWord();
    m_bIsOpen = false;
    // Used bits rounded up to bytes: 33 bits answer 5, although a writer has stored two whole
    // words.
    return (m_iBitsUsed + 7) / 8;
}
