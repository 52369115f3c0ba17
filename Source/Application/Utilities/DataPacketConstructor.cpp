/*
 * Keeps one zero-filled heap block and a read position stored twice, as an offset and as a pointer
 * into the block. SetData fills the block and rewinds, and ReadBytes moves offset and pointer
 * together. Code that replaces the block must recompute the pointer from the offset, as Grow does.
 */
#include "Application/Utilities/DataPacketConstructor.h"

#include <cstring>

CDataPacketConstructor::CDataPacketConstructor(uint32_t capacity)
    : m_uiCapacity(0), m_uiSize(DataPacketConstructor_c_uiHeaderSize), m_pCursor(nullptr),
      m_uiReadOffset(DataPacketConstructor_c_uiHeaderSize), m_uiGrowCount(0) {
    // Tested by subtraction because the sum below could wrap: a capacity of 0xFFFFFFFC plus 4
    // would give 0.
    if (capacity > UINT32_MAX - DataPacketConstructor_c_uiHeaderSize)
        throw std::length_error("CDataPacketConstructor capacity too large");
    m_uiCapacity = capacity + DataPacketConstructor_c_uiHeaderSize;
    m_pData.reset(new uint8_t[m_uiCapacity]());
    m_pCursor = m_pData.get() + m_uiReadOffset;
}

void CDataPacketConstructor::Grow(uint32_t newCapacity) {
    if (newCapacity <= m_uiCapacity) return;
    std::unique_ptr<uint8_t[]> storage(new uint8_t[newCapacity]());
    memcpy(storage.get(), m_pData.get(), m_uiCapacity);
    // This frees the old block, so the copy has to come first and m_pCursor dangles until it is
    // reset below.
    m_pData = std::move(storage);
    m_uiCapacity = newCapacity;
    m_pCursor = m_pData.get() + m_uiReadOffset;
    ++m_uiGrowCount;
}

void CDataPacketConstructor::SetData(const void* bytes, uint32_t length) {
    if (!bytes) length = 0;
    if (length > m_uiCapacity) Grow(length);
    if (length) memcpy(m_pData.get(), bytes, length);
    m_uiSize = length;
    m_uiReadOffset = DataPacketConstructor_c_uiHeaderSize;
    // A packet shorter than its header leaves nothing to read; the cursor
    // still points inside the storage.
    m_pCursor = m_pData.get() + m_uiReadOffset;
}

void CDataPacketConstructor::ReadBytes(void* out, uint32_t n) {
    if (!CanRead(n)) throw Error();
    if (n) memcpy(out, m_pCursor, n);
    m_pCursor += n;
    m_uiReadOffset += n;
}
