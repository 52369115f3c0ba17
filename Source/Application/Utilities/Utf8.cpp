/*
 * Converts between UTF-8 and UTF-16 with strict checks, and offers looser temporary conversions
 * that work unit by unit. StringFromUTF8 and StringToUTF8 return pointers into buffers of a slot
 * that the calling thread claims on first use and gives back when it ends. WStringToUTF8 returns
 * an owned string and needs no slot, while the temporary conversions use small per-thread rings of
 * their own. Returned pointers are therefore short-lived and must be copied to be kept.
 */
#include "Application/Utilities/Utf8.h"

#include "Application/Logging/CriticalSection.h"
#include "Application/Logging/ProcessLog.h"

#include <cstring>
#include <stdexcept>

namespace {

// Strict UTF-8 to UTF-16; `capacity` counts units including the terminator.
bool DecodeUTF8(const char* in, size_t length, char16_t* out, size_t capacity) {
    const unsigned char* p = (const unsigned char*)in;
    const unsigned char* const end = p + length;
    size_t used = 0;
    while (p < end) {
        const unsigned char lead = *p;
        uint32_t code;
        int more;
        unsigned char low = 0x80, high = 0xBF; // bounds of the first continuation byte
        // The lead byte fixes the sequence length. 0xC0 and 0xC1 could only start overlong forms,
        // and 0xF5 and up would pass U+10FFFF, so they fail, as does a stray continuation byte.
        if (lead < 0x80) { code = lead; more = 0; }
        else if (lead >= 0xC2 && lead <= 0xDF) { code = lead & 0x1F; more = 1; }
        else if (lead >= 0xE0 && lead <= 0xEF) {
            code = lead & 0x0F; more = 2;
            if (lead == 0xE0) low = 0xA0;       // overlong
            else if (lead == 0xED) high = 0x9F; // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            code = lead & 0x07; more = 3;
            if (lead == 0xF0) low = 0x90;       // overlong
            else if (lead == 0xF4) high = 0x8F; // past U+10FFFF
        } else return false;
        // The distance to the end counts the lead byte, so it must exceed the number of
        // continuation bytes; a cut-off sequence fails here before it is read.
        if (end - p <= more) return false;
        for (int i = 1; i <= more; ++i) {
            const unsigned char c = p[i];
            if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
            code = (code << 6) | (c & 0x3F);
        }
        p += more + 1;
        const size_t units = code >= 0x10000 ? 2 : 1;
        // Equality fails too, which keeps one unit for the terminator.
        if (used + units >= capacity) return false;
        if (units == 2) {
            // U+1F600 leaves 0xF600, whose upper bits give 0xD83D and lower ten bits 0xDE00.
            code -= 0x10000;
            out[used++] = (char16_t)(0xD800 + (code >> 10));
            out[used++] = (char16_t)(0xDC00 + (code & 0x3FF));
        } else {
            out[used++] = (char16_t)code;
        }
    }
    out[used] = 0;
    return true;
}

// Strict UTF-16 to UTF-8; `capacity` counts bytes including the terminator.
bool EncodeUTF8(const char16_t* in, size_t length, char* out, size_t capacity) {
    size_t used = 0;
    for (size_t i = 0; i < length; ++i) {
        uint32_t code = in[i];
        if (code >= 0xD800 && code <= 0xDBFF) {
            // A high surrogate must be followed at once by a low one; a lone half of either kind
            // fails the whole text.
            if (i + 1 >= length || in[i + 1] < 0xDC00 || in[i + 1] > 0xDFFF) return false;
            // The increment consumes the low half, so the loop goes on after the pair.
            code = 0x10000 + ((code - 0xD800) << 10) + (in[++i] - 0xDC00);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return false;
        }
        unsigned char bytes[4];
        size_t count;
        // The shortest form is chosen by value: U+00E9 takes two bytes, 0xC3 and 0xA9.
        if (code < 0x80) { bytes[0] = (unsigned char)code; count = 1; }
        else if (code < 0x800) { bytes[0] = (unsigned char)(0xC0 | (code >> 6)); bytes[1] = (unsigned char)(0x80 | (code & 0x3F)); count = 2; }
        else if (code < 0x10000) {
            bytes[0] = (unsigned char)(0xE0 | (code >> 12));
            bytes[1] = (unsigned char)(0x80 | ((code >> 6) & 0x3F));
            bytes[2] = (unsigned char)(0x80 | (code & 0x3F));
            count = 3;
        } else {
            bytes[0] = (unsigned char)(0xF0 | (code >> 18));
            bytes[1] = (unsigned char)(0x80 | ((code >> 12) & 0x3F));
            bytes[2] = (unsigned char)(0x80 | ((code >> 6) & 0x3F));
            bytes[3] = (unsigned char)(0x80 | (code & 0x3F));
            count = 4;
        }
        if (used + count >= capacity) return false;
        memcpy(out + used, bytes, count);
        used += count;
    }
    out[used] = 0;
    return true;
}

// Length up to `limit` units (the limit itself when no terminator comes first).
size_t BoundedLength(const char16_t* text, size_t limit) {
    // The limit is tested before the unit is read, so an unterminated text is not read past it.
    // Callers take a result equal to the limit as too long.
    size_t n = 0;
    while (n < limit && text[n]) ++n;
    return n;
}

// The lock guards claiming and releasing slots. The buffers are filled without it, since a claimed
// slot belongs to one thread.
struct SSlotTable {
    CCriticalSection Lock;
    SUTF8ThreadData aSlots[UTF8_c_iMaxThreadSlots];
};

SSlotTable& Slots() {
    // Never deleted, so a thread ending late in process shutdown still finds the table and its
    // lock in SSlotHolder's destructor.
    static SSlotTable* const s_pTable = new SSlotTable;
    return *s_pTable;
}

// Gives the slot back when its thread ends, so short-lived threads never use
// the table up.
struct SSlotHolder {
    SUTF8ThreadData* pSlot = nullptr;
    ~SSlotHolder() {
        if (!pSlot) return;
        SSlotTable& table = Slots();
        CScopedLock guard(table.Lock);
        pSlot->m_uiThreadId = 0;
        pSlot->m_iNextBuffer = 0;
        // From here another thread may claim the slot and overwrite its buffers, so pointers
        // obtained by the ending thread must not outlive it.
        pSlot->m_bIsFree = true;
    }
};
thread_local SSlotHolder t_Slot;

// Both conversion directions draw from this one ring. A result lasts until the same thread has
// made UTF8_c_iBuffersPerSlot further conversions.
SUTF8ThreadData::SBuffer& NextBuffer(SUTF8ThreadData& slot) {
    SUTF8ThreadData::SBuffer& buffer = slot.m_aBuffers[slot.m_iNextBuffer];
    slot.m_iNextBuffer = (slot.m_iNextBuffer + 1) % UTF8_c_iBuffersPerSlot;
    return buffer;
}

constexpr int TempString_c_iBuffers = 8;
constexpr int TempString_c_iUnits = 1024;

} // namespace

SUTF8ThreadData* UTF8_GetThreadData() {
    // Needs no lock, as t_Slot belongs to the calling thread; only the first call of a thread
    // searches the table.
    if (t_Slot.pSlot) return t_Slot.pSlot;
    SSlotTable& table = Slots();
    {
        // The inner scope releases the lock before the failure is logged.
        CScopedLock guard(table.Lock);
        for (SUTF8ThreadData& slot : table.aSlots) {
            if (!slot.m_bIsFree) continue;
            slot.m_bIsFree = false;
            slot.m_uiThreadId = CCriticalSection::CurrentThreadId();
            slot.m_iNextBuffer = 0;
            t_Slot.pSlot = &slot;
            return &slot;
        }
    }
    ProcessLogPrintf("[UTF8_GetThreadData] failed to find free slot. Returning NULL");
    return nullptr;
}

const char16_t* StringFromUTF8(const char* utf8) {
    // The limit applies to input bytes, so a long text is refused even if it would decode to fewer
    // units.
    const size_t length = utf8 ? strnlen(utf8, UTF8_c_iMaxOutputCharacters) : 0;
    if (length >= (size_t)UTF8_c_iMaxOutputCharacters)
        throw std::runtime_error("exception in StringFromUTF8 : psUTF8String length > UTF8_c_iMaxOutputCharacters");
    SUTF8ThreadData* slot = UTF8_GetThreadData();
    if (!slot) throw std::runtime_error("exception in StringFromUTF8 : UTF8_GetThreadData returns NULL");
    char16_t* out = NextBuffer(*slot).aWide;
    // Null or malformed input gives an empty string, not an exception. Clearing the first unit
    // also hides whatever was decoded before the error.
    if (!utf8 || !DecodeUTF8(utf8, length, out, UTF8_c_iMaxOutputCharacters)) out[0] = 0;
    return out;
}

const char* StringToUTF8(const char16_t* text) {
    const size_t length = text ? BoundedLength(text, UTF8_c_iMaxOutputCharacters) : 0;
    if (length >= (size_t)UTF8_c_iMaxOutputCharacters) {
        ProcessLogPrintf("[StringToUTF8] psString length > UTF8_c_iMaxOutputCharacters");
        throw std::runtime_error("exception in StringToUTF8 : psString length > UTF8_c_iMaxOutputCharacters");
    }
    SUTF8ThreadData* slot = UTF8_GetThreadData();
    if (!slot) {
        ProcessLogPrintf("[StringToUTF8] psThreadData is NULL");
        throw std::runtime_error("exception in StringToUTF8 : UTF8_GetThreadData returns NULL");
    }
    char* out = NextBuffer(*slot).aNarrow;
    if (!text || !EncodeUTF8(text, length, out, UTF8_c_iMaxOutputCharacters)) out[0] = 0;
    return out;
}

std::string WStringToUTF8(const char16_t* text) {
    if (!text) return std::string();
    // Anything longer could never fit the 2048-byte result.
    const size_t length = BoundedLength(text, UTF8_c_iMaxOutputCharacters);
    // Unlike StringToUTF8, this reports neither overlong nor malformed text; both come back as an
    // empty string, like null.
    if (length >= (size_t)UTF8_c_iMaxOutputCharacters) return std::string();
    char out[UTF8_c_iMaxOutputCharacters];
    if (!EncodeUTF8(text, length, out, sizeof out)) return std::string();
    return std::string(out);
}

const char16_t* ToWideTempString(const char* text) {
    // Eight buffers per thread let several results be used in one expression; the eighth later
    // call on the same thread overwrites this one.
    thread_local char16_t t_aRing[TempString_c_iBuffers][TempString_c_iUnits];
    thread_local int t_iPosition = 0;
    t_iPosition = (t_iPosition + 1) % TempString_c_iBuffers;
    char16_t* out = t_aRing[t_iPosition];
    int n = 0;
    if (text) {
        // Widens with the sign, without decoding: byte 0xE9 becomes 0xFFE9, not 0x00E9. Text
        // beyond 1023 units is cut.
        for (; n < TempString_c_iUnits - 1 && text[n]; ++n) out[n] = (char16_t)(int16_t)(signed char)text[n];
    }
    out[n] = 0;
    return out;
}

const char* ToNarrowTempString(const char16_t* text) {
    thread_local char t_aRing[TempString_c_iBuffers][TempString_c_iUnits];
    thread_local int t_iPosition = 0;
    t_iPosition = (t_iPosition + 1) % TempString_c_iBuffers;
    char* out = t_aRing[t_iPosition];
    int n = 0;
    if (text) {
        // Keeps the low byte only, which turns 0xFFE9 back into 0xE9 but U+20AC into 0xAC. A unit
        // such as U+0100 becomes a zero byte and ends the result early.
        for (; n < TempString_c_iUnits - 1 && text[n]; ++n) out[n] = (char)(text[n] & 0xFF);
    }
    out[n] = 0;
    return out;
}
