#pragma once
// Named vertex buffers, one Inst per buffer; the kinds that draw own them and
// make their default-pool buffers again after a device reset themselves.
#include "Platform/Graphics/Device/Device.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvVertBufSystem;
extern QvVertBufSystem QvVertBuf;

struct QvVertBufInst : QvInstRecord<QvVertBufInst, QvNoType, QvVertBufSystem, QvVertBuf> {
    Platform::Graphics::VertexBuffer* m_pVertBuf = nullptr;
    uint32_t m_uVertexCount = 0;
    uint32_t m_uStride = 0;

    ~QvVertBufInst();
    bool CreateBufferData(uint32_t fvf, uint32_t usage, Platform::Graphics::Pool pool);
    bool Lock(void*& data, uint32_t flags);
    bool Unlock();
};

struct QvVertBufSystem : QvKindSystem<QvVertBufSystem, QvNoType, QvVertBufInst> {
    static constexpr const char* c_szKind = "QvVertBuf";

    // A buffer of count x stride bytes. When the device refuses the buffer the
    // Inst stays listed without one (out is set, so its owner releases it as
    // usual) and the answer is false.
    bool CreateInst(QvVertBufInst*& out, uint32_t vertexCount, uint32_t stride, uint32_t fvf, uint32_t usage,
                    Platform::Graphics::Pool pool, const char* name);
};
