#pragma once
// Shared device queries (the light glares measure visibility with occlusion
// queries). A device reset drops each query and makes it again.
#include "Platform/Graphics/Device/Device.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvQuerySystem;
extern QvQuerySystem QvQuery;

struct QvQueryType : QvTypeRecord<QvQueryType, QvNoInst, QvQuerySystem, QvQuery> {
    Platform::Graphics::Query* m_pQuery = nullptr;
    Platform::Graphics::QueryType m_eType = Platform::Graphics::QUERYTYPE_OCCLUSION;

    ~QvQueryType();
    bool CreateQueryData();
    // Issue(begin) before the drawing to measure, Issue(end) after it.
    bool Issue(uint32_t flags);
    // Waits for the answer, flushing on every try; false when there is none to
    // wait for (never issued, or issued before a reset).
    bool GetData(void* data, uint32_t size);
    bool Invalidate();
    bool Restore();
};

struct QvQuerySystem : QvKindSystem<QvQuerySystem, QvQueryType> {
    static constexpr const char* c_szKind = "QvQuery";

    // Listed only when the device made the query.
    bool CreateType(QvQueryType*& out, const char* name, Platform::Graphics::QueryType type);
};
