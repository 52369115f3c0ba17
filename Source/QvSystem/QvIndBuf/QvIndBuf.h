#pragma once
// Named 16-bit index buffers, one Inst per buffer; owned like vertex buffers.
#include "Platform/Graphics/Device/Device.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvIndBufSystem;
extern QvIndBufSystem QvIndBuf;

struct QvIndBufInst : QvInstRecord<QvIndBufInst, QvNoType, QvIndBufSystem, QvIndBuf> {
    Platform::Graphics::IndexBuffer* m_pIndBuf = nullptr;
    uint32_t m_uIndexCount = 0;
    uint32_t m_uBytesPerIndex = 2;

    ~QvIndBufInst();
    bool CreateBufferData(uint32_t usage, Platform::Graphics::Pool pool);
    bool Lock(void*& data, uint32_t flags);
    bool Unlock();
};

struct QvIndBufSystem : QvKindSystem<QvIndBufSystem, QvNoType, QvIndBufInst> {
    static constexpr const char* c_szKind = "QvIndBuf";

    // A buffer of count 16-bit indices; a refused buffer leaves the Inst listed
    // without one (out set) and answers false.
    bool CreateInst(QvIndBufInst*& out, uint32_t indexCount, uint32_t usage, Platform::Graphics::Pool pool,
                    const char* name);
};
