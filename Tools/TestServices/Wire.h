#pragma once
// Little-endian message bytes, built field by field and read back within the
// packet: a read past the end gives 0 or an empty text, never a byte beyond it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace TestServices {

class CWriter {
public:
    CWriter() = default;
    explicit CWriter(uint8_t id) { U8(id); }

    CWriter& U8(uint32_t v);
    CWriter& U16(uint32_t v);
    CWriter& U32(uint32_t v);
    CWriter& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    CWriter& Zero(size_t count);
    CWriter& Bytes(const void* data, size_t count);
    CWriter& Bytes(const std::vector<uint8_t>& bytes) { return Bytes(bytes.data(), bytes.size()); }
    // A fixed field of `units` UTF-16 units: at most units - 1 of the text, a
    // terminator, the rest 0.
    CWriter& WideField(const std::u16string& text, size_t units);
    // The text and its terminator.
    CWriter& WideText(const std::u16string& text);
    CWriter& NarrowField(const std::string& text, size_t bytes);
    CWriter& NarrowText(const std::string& text);
    // Overwrites a 16-bit field already written.
    void PatchU16(size_t at, uint32_t v);

    size_t Size() const { return m_Bytes.size(); }
    const std::vector<uint8_t>& Data() const { return m_Bytes; }
    std::vector<uint8_t> Take() { return std::move(m_Bytes); }

private:
    std::vector<uint8_t> m_Bytes;
};

class CReader {
public:
    CReader(const uint8_t* data, size_t length) : m_pData(data), m_uLength(length) {}

    const uint8_t* Data() const { return m_pData; }
    size_t Length() const { return m_uLength; }
    uint8_t U8(size_t at) const;
    uint16_t U16(size_t at) const;
    uint32_t U32(size_t at) const;
    int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
    // A fixed field: the units up to the first 0 or the field's end.
    std::u16string WideField(size_t at, size_t units) const;
    std::string NarrowField(size_t at, size_t bytes) const;
    // A terminated text of at most maxUnits units with its terminator: the
    // units before the terminator, or -1 when none lies within the limit and
    // the packet.
    int WideTerminated(size_t at, size_t maxUnits, std::u16string& text) const;
    int NarrowTerminated(size_t at, size_t maxBytes, std::string& text) const;

private:
    const uint8_t* m_pData;
    size_t m_uLength;
};

} // namespace TestServices
