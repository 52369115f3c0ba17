/*
 * Creates, locks and releases device buffers of 16-bit indices. CreateInst lists the Inst first
 * and then asks CreateBufferData for the buffer, so an Inst can exist without one; Lock and Unlock
 * check for that and answer false.
 */
#include "QvSystem/QvIndBuf/QvIndBuf.h"

#include "QvSystem/QvGraph9/QvGraph9.h"

using namespace Platform::Graphics;

QvIndBufSystem QvIndBuf;
QV_REGISTER_LEAK_DUMP(QvIndBuf, QvLeakOrder_Device + 11);

QvIndBufInst::~QvIndBufInst() {
    if (m_pIndBuf) m_pIndBuf->Release();
}

bool QvIndBufInst::CreateBufferData(uint32_t usage, Pool pool) {
    Device* device = QvGraph9.m_pD3DDevice;
    // The product is taken in 64 bits so that it cannot wrap: 0x80000000 indices make 0x100000000
    // bytes, which is refused here, where 32 bits would have given 0.
    uint64_t length = (uint64_t)m_uIndexCount * m_uBytesPerIndex;
    if (!device || length == 0 || length > 0xFFFFFFFFu ||
        Failed(device->CreateIndexBuffer((uint32_t)length, usage, FMT_INDEX16, pool, &m_pIndBuf))) {
        m_pIndBuf = nullptr;
        QvDebug.Message("[QvIndBuf] (Inst CreateBufferData) 'CreateIndexBuffer' (for Inst \"%s\") failed!", m_szName);
        return false;
    }
    return true;
}

bool QvIndBufInst::Lock(void*& data, uint32_t flags) {
    data = nullptr;
    // Offset 0 with size 0 locks the whole buffer.
    if (!m_pIndBuf || Failed(m_pIndBuf->Lock(0, 0, &data, flags))) {
        data = nullptr;
        QvDebug.Message("[QvIndBuf] (Inst Lock) 'IndBuf->Lock' (for Inst \"%s\") failed!", m_szName);
        return false;
    }
    return true;
}

bool QvIndBufInst::Unlock() {
    if (!m_pIndBuf || Failed(m_pIndBuf->Unlock())) {
        QvDebug.Message("[QvIndBuf] (Inst Unlock) 'IndBuf->Unlock' (for Inst \"%s\") failed!", m_szName);
        return false;
    }
    return true;
}

bool QvIndBufSystem::CreateInst(QvIndBufInst*& out, uint32_t indexCount, uint32_t usage, Pool pool, const char* name) {
    if (!QvKindSystem::CreateInst(out, name)) return false;
    out->m_uIndexCount = indexCount;
    out->m_uBytesPerIndex = 2;
    return out->CreateBufferData(usage, pool);
}
