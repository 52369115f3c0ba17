#pragma once
// Bit packing: fields of 1 to 32 bits, least significant bit first, into a
// run of 32-bit little-endian words (bit k of the stream is bit k mod 8 of
// byte k / 8). Used for the message batches and other bit-packed records.
//
// Neither direction ever touches memory past its buffer: a write that would
// pass the size given at opening, or a read past the bits given, is not done
// and marks the packager as overrun instead (a read then answers 0).
#include <cstdint>

class CPackager {
public:
    CPackager();

    // words: room for sizeBytes bytes, a multiple of 4.
    void OpenForWrite(uint32_t* words, int32_t sizeBytes);
    // Reads at most 8 × sizeBytes bits; words holds (sizeBytes + 3) / 4 whole
    // words, the bytes past sizeBytes being zero.
    void OpenForRead(const uint32_t* words, int32_t sizeBytes);
    void WriteBits(uint32_t value, int32_t n);
    uint32_t ReadBits(int32_t n);
    // Writing: stores the word being filled. Answers the bytes used,
    // (bits used + 7) / 8.
    int32_t Close();

    bool IsOpen() const { return m_bIsOpen; }
    bool HasOverrun() const { return m_bOverrun; }
    int32_t BitsUsed() const { return m_iBitsUsed; }

private:
    void Open(bool reading, int32_t sizeBytes);
    void StoreWord();

    uint32_t m_uiGuard1;
    bool m_bIsOpen;
    bool m_bReading;
    bool m_bOverrun;
    uint32_t* m_pWrite;
    const uint32_t* m_pRead;
    int32_t m_iMaxBits;
    int32_t m_iBitsUsed;
    int32_t m_iBitPosition; // bits used of the current word, 0 to 32
    uint32_t m_uiCurrentWord;
    int32_t m_iWordIndex;
    uint32_t m_uiGuard2;
};
