/*
 * Makes, locks and frees device vertex buffers, each held by one listed Inst. CreateInst stores
 * the vertex count and stride before it calls CreateBufferData, which takes the byte length from
 * them; Lock and Unlock then work on that buffer until the Inst's destructor releases it.
 */
#include "QvSystem/QvVertBuf/QvVertBuf.h"

#include "QvSystem/QvGraph9/QvGraph9.h"

using namespace Platform::Graphics;

QvVertBufSystem QvVertBuf;
QV_REGISTER_LEAK_DUMP(QvVertBuf, QvLeakOrder_Device + 10);

QvVertBufInst::~QvVertBufInst() {
    if (m_pVertBuf) m_pVertBuf->Release();
}

bool QvVertBufInst::CreateBufferData(uint32_t fvf, uint32_t usage, Pool pool) {
    Device* device = QvGraph9.m_pD3DDevice;
    // Multiplied in 64 bits so that an oversized request is refused: 268435457 vertices of 16
    // bytes would wrap to a length of 16 in 32 bits.
    uint64_t length = (uint64_t)m_uVertexCount * m_uStride;
    if (!device || length == 0 || length > 0xFFFFFFFFu ||
        Failed(device->CreateVertexBuffer((uint32_t)length, usage, fvf, pool, &m_pVertBuf))) {
        // Null marks an Inst without a buffer, which Lock, Unlock and the destructor test for.
        m_pVertBuf = nullptr;
        QvDebug.Message("[QvVertBuf] (Inst CreateBufferData) 'CreateVertexBuffer' (for Inst \"%s\") failed!", m_szName);
        return false;
    }
    return true;
}

bool QvVertBufInst::Lock(void*& data, uint32_t flags) {
    data = nullptr;
    if (!m_pVertBuf || Failed(m_pVertBuf->Lock(0, 0, &data, flags))) {
        data = nullptr;
        QvDebug.Message("[QvVertBuf] (Inst Lock) 'VertBuf->Lock' (for Inst \"%s\") failed!", m_szName);
        return false;
    }
    return true;
}

bool QvVertBufInst::Unlock() {
    if (!m_pVertBuf || Failed(m_pVertBuf->Unlock())) {
        QvDebug.Message("[QvVertBuf] (Inst Unlock) 'VertBuf->Unlock' (for Inst \"%s\") failed!", m_szName);
        return false;
    }
    return true;
}

bool QvVertBufSystem::CreateInst(QvVertBufInst*& out, uint32_t vertexCount, uint32_t stride, uint32_t fvf,
                                 uint32_t usage, Pool pool, const char* name) {
    if (!QvKindSystem::CreateInst(out, name)) return false;
    out->m_uVertexCount = vertexCount;
    out->m_uStride = stride;
    return out->CreateBufferData(fvf, usage, pool);
}
