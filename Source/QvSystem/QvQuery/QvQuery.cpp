/*
 * Wraps a device query so that its record outlives a device reset: the walkers registered by
 * CreateType drop the device objects and make them again from the stored m_eType. Callers put
 * Issue around the drawing and then collect the answer with GetData, which blocks.
 */
#include "QvSystem/QvQuery/QvQuery.h"

#include "QvSystem/QvGraph9/QvGraph9.h"

using namespace Platform::Graphics;

QvQuerySystem QvQuery;
QV_REGISTER_LEAK_DUMP(QvQuery, QvLeakOrder_Device + 13);

QvQueryType::~QvQueryType() {
    if (m_pQuery) m_pQuery->Release();
}

bool QvQueryType::CreateQueryData() {
    // The old query is released first, so a repeated call does not leak it.
    if (m_pQuery) {
        m_pQuery->Release();
        m_pQuery = nullptr;
    }
    Device* device = QvGraph9.m_pD3DDevice;
    if (!device || Failed(device->CreateQuery(m_eType, &m_pQuery))) {
        m_pQuery = nullptr;
        return false;
    }
    return true;
}

bool QvQueryType::Issue(uint32_t flags) { return m_pQuery && Succeeded(m_pQuery->Issue(flags)); }

bool QvQueryType::GetData(void* data, uint32_t size) {
    if (!m_pQuery) return false;
    Result result;
    // GFX_S_FALSE means the answer is not ready yet. The loop holds the calling thread until a
    // result or an error arrives, and the flush sends queued commands to the device so that the
    // answer can come.
    do {
        result = m_pQuery->GetData(data, size, GETDATA_FLUSH);
    } while (result == GFX_S_FALSE);
    return result == GFX_OK;
}

bool QvQueryType::Invalidate() {
    if (m_pQuery) m_pQuery->Release();
    m_pQuery = nullptr;
    return true;
}

bool QvQueryType::Restore() { return CreateQueryData(); }

namespace {
bool InvalidateQueries() { return QvQuery.InvalidateTypes(); }
bool RestoreQueries() { return QvQuery.RestoreTypes(); }
} // namespace

bool QvQuerySystem::CreateType(QvQueryType*& out, const char* name, QueryType type) {
    QvGraph9.SetResetWalkers(QvGraph9Reset_Query, &InvalidateQueries, &RestoreQueries);
    if (!QvKindSystem::CreateType(out, name)) return false;
    // Must precede CreateQueryData, which hands m_eType to the device.
    out->m_eType = type;
    if (!out->CreateQueryData()) {
        ReleaseType(out);
        out = nullptr;
        return false;
    }
    return true;
}
