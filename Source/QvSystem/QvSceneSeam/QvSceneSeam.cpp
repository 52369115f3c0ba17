// Lines: the small kind.
#include <new>

#include "QvSystem/QvDebug/QvDebug.h"
#include "QvSystem/QvSceneSeam/QvLine.h"

QvLineSystem QvLine;

namespace {

// Widens a pointer to the type that the %llX format expects.
unsigned long long AddressOf(const void* p) { return (unsigned long long)(uintptr_t)p; }

} // namespace

// Room for 10 lines means 20 vertices; the count is widened before doubling so that it can't
// overflow 32 bits. A zero or negative maximum gives a Type without a vertex array. The Type is
// listed only after its allocations succeeded.
bool QvLineSystem::CreateType(QvLineType*& out, const char* name, int32_t maxLines) {
    out = new (std::nothrow) QvLineType();
    if (out && maxLines > 0) {
        out->m_pVerts = new (std::nothrow) QvLineVertex[(size_t)maxLines * 2]();
        if (!out->m_pVerts) {
            delete out;
            out = nullptr;
        }
    }
    if (!out) {
        QvDebug.Message("[QvLine] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    QvSeamCopyName(out->m_szName, name);
    out->m_iMaxLines = maxLines > 0 ? maxLines : 0;
    QvMat4Identity(out->m_LastRenderMatrix);
    out->m_bLoaded = true;
    m_Types.Append(out);
    return true;
}

// Frees the vertices and the record when the last reference goes.
bool QvLineType::Release() {
    if (--m_iRefs > 0) return true;
    if (!QvLine.m_Types.Unlink(this)) {
        QvDebug.Message("[QvLine] (Type Release) Release failed (with address 0x%08llX)!", AddressOf(this));
        return false;
    }
    delete[] m_pVerts;
    delete this;
    return true;
}
