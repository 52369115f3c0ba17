#pragma once
// UTF-8 <-> UTF-16 for network messages and web forms, and the plain 8-bit <->
// 16-bit widening used for keys and paths.
//
// The thread-slot converters hand back text in the calling thread's own
// scratch buffers: a result stays valid until that thread has made eight more
// of these conversions. Conversions are strict: malformed UTF-8 (overlong
// forms, encoded surrogates, values past U+10FFFF, cut sequences) and unpaired
// UTF-16 surrogates give an empty text.
#include <cstdint>
#include <string>

constexpr int UTF8_c_iMaxOutputCharacters = 2048;
constexpr int UTF8_c_iMaxThreadSlots = 32;
constexpr int UTF8_c_iBuffersPerSlot = 8;

struct SUTF8ThreadData {
    union SBuffer {
        char16_t aWide[UTF8_c_iMaxOutputCharacters];
        char aNarrow[UTF8_c_iMaxOutputCharacters * 2];
    };
    bool m_bIsFree = true;
    uint32_t m_uiThreadId = 0;
    SBuffer m_aBuffers[UTF8_c_iBuffersPerSlot];
    int32_t m_iNextBuffer = 0;
};

// The calling thread's slot, taken on first use and given back when the
// thread ends; nullptr (with a process-log line) while all 32 are in use.
SUTF8ThreadData* UTF8_GetThreadData();

// Throws std::runtime_error for input of 2048 bytes or more, or when no slot is
// left. Null input gives an empty text.
const char16_t* StringFromUTF8(const char* utf8);
// Throws std::runtime_error for input of 2048 units or more, or when no slot is
// left. A result that would need more than 2047 bytes gives an empty text.
const char* StringToUTF8(const char16_t* text);
// Owned result; empty when the conversion fails or needs more than 2047 bytes.
std::string WStringToUTF8(const char16_t* text);

// Each byte widened as a signed value (0x80..0xFF give U+FF80..U+FFFF) and
// back (the low byte of each unit); at most 1023 characters. The results live
// in per-thread rings of eight buffers.
const char16_t* ToWideTempString(const char* text);
const char* ToNarrowTempString(const char16_t* text);
