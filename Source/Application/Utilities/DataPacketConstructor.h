#pragma once
// The growable byte buffer through which received master-server and cache
// data are read field by field. The first 4 bytes are a header that reading
// skips. Every read is checked against the valid size first, without any sum
// that could wrap, and throws CDataPacketConstructor::Error when too few
// bytes remain.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>

class CDataPacketConstructor {
public:
    static constexpr uint32_t DataPacketConstructor_c_uiHeaderSize = 4;

    class Error : public std::runtime_error {
    public:
        Error() : std::runtime_error("attempting to read when no data remaining") {}
    };

    // Room for `capacity` bytes after the header, zero-filled; throws
    // std::length_error when that cannot be counted in 32 bits.
    explicit CDataPacketConstructor(uint32_t capacity);
    CDataPacketConstructor(const CDataPacketConstructor&) = delete;
    CDataPacketConstructor& operator=(const CDataPacketConstructor&) = delete;

    // Copies a whole packet (header included), growing to exactly `length`
    // when needed, and puts the read position after the header.
    void SetData(const void* bytes, uint32_t length);
    // Enlarges the storage; smaller or equal capacities change nothing.
    void Grow(uint32_t newCapacity);

    // Copies `n` bytes from the read position, or throws Error and moves nothing.
    void ReadBytes(void* out, uint32_t n);

    template <typename T>
    void Read(T& out) {
        static_assert(std::is_trivially_copyable_v<T>, "only plain records are read byte for byte");
        ReadBytes(&out, (uint32_t)sizeof(T));
    }
    template <typename T>
    T Read() {
        T value;
        Read(value);
        return value;
    }
    uint8_t ReadUInt8() { return Read<uint8_t>(); }
    uint16_t ReadUInt16() { return Read<uint16_t>(); }
    uint32_t ReadUInt32() { return Read<uint32_t>(); }
    int32_t ReadInt32() { return Read<int32_t>(); }
    float ReadFloat() { return Read<float>(); }

    // Whether `n` more bytes can be read.
    bool CanRead(uint32_t n) const { return m_uiReadOffset <= m_uiSize && n <= m_uiSize - m_uiReadOffset; }
    uint32_t GetRemaining() const { return m_uiReadOffset <= m_uiSize ? m_uiSize - m_uiReadOffset : 0; }

    uint32_t GetCapacity() const { return m_uiCapacity; }
    uint32_t GetSize() const { return m_uiSize; }
    uint32_t GetReadOffset() const { return m_uiReadOffset; }
    uint32_t GetGrowCount() const { return m_uiGrowCount; }
    const uint8_t* GetData() const { return m_pData.get(); }
    const uint8_t* GetCursor() const { return m_pCursor; }

private:
    uint32_t m_uiCapacity;
    uint32_t m_uiSize;
    std::unique_ptr<uint8_t[]> m_pData;
    const uint8_t* m_pCursor;
    uint32_t m_uiReadOffset;
    uint32_t m_uiGrowCount;
};

// The name other parts of the client use for the same reader.
using CByteBuffer = CDataPacketConstructor;
