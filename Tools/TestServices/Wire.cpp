/*
 * Writes and reads the byte layouts of the messages, with the low byte first. CWriter appends to a
 * growing buffer and returns itself for chaining, while CReader looks at given offsets and keeps
 * no position. Reads past the end give zeros or shorter text instead of failing.
 */
#include "Wire.h"

namespace TestServices {

CWriter& CWriter::U8(uint32_t v) {
    m_Bytes.push_back(static_cast<uint8_t>(v));
    return *this;
}

// U8 keeps the low eight bits, so no masking is needed: 0x1234 is written as 34 12.
CWriter& CWriter::U16(uint32_t v) { return U8(v).U8(v >> 8); }

CWriter& CWriter::U32(uint32_t v) { return U16(v).U16(v >> 16); }

CWriter& CWriter::Zero(size_t count) {
    m_Bytes.insert(m_Bytes.end(), count, 0);
    return *this;
}

CWriter& CWriter::Bytes(const void* data, size_t count) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    m_Bytes.insert(m_Bytes.end(), p, p + count);
    return *this;
}

CWriter& CWriter::WideField(const std::u16string& text, size_t units) {
    // The last unit is always zero, so text is cut to units - 1: "abc" in 3 units becomes a, b, 0.
    for (size_t i = 0; i < units; ++i) U16(i + 1 < units && i < text.size() ? text[i] : 0);
    return *this;
}

CWriter& CWriter::WideText(const std::u16string& text) {
    for (char16_t c : text) U16(c);
    return U16(0);
}

CWriter& CWriter::NarrowField(const std::string& text, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) U8(i + 1 < bytes && i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    return *this;
}

CWriter& CWriter::NarrowText(const std::string& text) { return Bytes(text.data(), text.size()).U8(0); }

void CWriter::PatchU16(size_t at, uint32_t v) {
    // A patch that does not fit entirely within the bytes written so far is ignored; the buffer
    // never grows here.
    if (at + 2 > m_Bytes.size()) return;
    m_Bytes[at] = static_cast<uint8_t>(v);
    m_Bytes[at + 1] = static_cast<uint8_t>(v >> 8);
}

uint8_t CReader::U8(size_t at) const { return at < m_uLength ? m_pData[at] : 0; }

uint16_t CReader::U16(size_t at) const { return static_cast<uint16_t>(U8(at) | U8(at + 1) << 8); }

// Widened before the shift, so a high half of 0x8000 or more does not run into an int's sign bit.
uint32_t CReader::U32(size_t at) const { return uint32_t(U16(at)) | uint32_t(U16(at + 2)) << 16; }

std::u16string CReader::WideField(size_t at, size_t units) const {
    std::u16string out;
    // Both bytes of a unit must be present, so an odd last byte is dropped. Text without a
    // terminator is accepted.
    for (size_t i = 0; i < units && at + 2 * i + 1 < m_uLength; ++i) {
        const char16_t c = U16(at + 2 * i);
        if (c == 0) break;
        out.push_back(c);
    }
    return out;
}

std::string CReader::NarrowField(size_t at, size_t bytes) const {
    std::string out;
    for (size_t i = 0; i < bytes && at + i < m_uLength; ++i) {
        const char c = static_cast<char>(U8(at + i));
        if (c == 0) break;
        out.push_back(c);
    }
    return out;
}

// Returns the length without the terminator, so n units occupy 2 * (n + 1) bytes. Empty text gives
// 0; a missing terminator gives -1 and clears the text.
int CReader::WideTerminated(size_t at, size_t maxUnits, std::u16string& text) const {
    text.clear();
    for (size_t i = 0; i < maxUnits && at + 2 * i + 1 < m_uLength; ++i) {
        const char16_t c = U16(at + 2 * i);
        if (c == 0) return static_cast<int>(i);
        text.push_back(c);
    }
    text.clear();
    return -1;
}

int CReader::NarrowTerminated(size_t at, size_t maxBytes, std::string& text) const {
    text.clear();
    // maxBytes includes the terminator: a limit of 4 accepts at most 3 characters.
    for (size_t i = 0; i < maxBytes && at + i < m_uLength; ++i) {
        const char c = static_cast<char>(U8(at + i));
        if (c == 0) return static_cast<int>(i);
        text.push_back(c);
    }
    text.clear();
    return -1;
}

} // namespace TestServices
