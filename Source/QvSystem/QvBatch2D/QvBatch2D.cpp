/*
 * Turns virtual-screen records into device vertices, makes and locks the buffers that hold them,
 * and draws them with one shared routine. The header's templates supply the flow around it:
 * allocate an array, create a buffer, lock, fill and unlock it, then call Draw with the counts.
 * Loading runs beside that, with QvBatch2DFile checking counts and ReadHead filling the slots a
 * draw later uses. The device and the asset reader are globals, so the order of calls matters:
 * Draw puts back the states it changes, and each read or write continues where the last one
 * stopped.
 */
#include "QvSystem/QvBatch2D/QvBatch2D.h"

#include <cstdarg>
#include <cstdio>

#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using namespace Platform::Graphics;

namespace {

// Taking the pointer by reference lets the slot be cleared here, so a second release of the same
// slot does nothing.
template <class TRecord>
void ReleaseSlot(TRecord*& slot) {
    if (slot) slot->Release();
    slot = nullptr;
}

using LongName = char[c_iQvNameSize + 64];

} // namespace

// The device does not transform XYZRHW vertices, so the mapping to the back buffer has to be
// finished here, before upload.
QvScreenVertex2D QvVirtualToScreenVertex2D(const QvBatch2DVertex& v) {
    return {QvConfig.VirtualToScreenX(v.x), QvConfig.VirtualToScreenY(v.y), 1.0f, 1.0f, v.colour, v.u, v.v};
}

QvScreenPoint2D QvVirtualToScreenPoint2D(float x, float y, uint32_t colour) {
    return {QvConfig.VirtualToScreenX(x), QvConfig.VirtualToScreenY(y), 1.0f, 1.0f, colour};
}

bool QvBatch2DCreateVertBuf(QvVertBufInst*& out, const char* kind, const char* name, uint32_t vertices,
                            uint32_t stride, uint32_t fvf, uint32_t usage) {
    LongName label;
    std::snprintf(label, sizeof label, "QvVertBuf Inst (for %s Type \"%s\")", kind, name);
    // Dynamic usage is what permits the discard lock in QvBatch2DLock. Direct3D 9 refuses dynamic
    // buffers in the managed pool, hence the default pool, whose buffers must be released before a
    // device reset and made again after it.
    return QvVertBuf.CreateInst(out, vertices, stride, fvf, usage | USAGE_DYNAMIC | USAGE_WRITEONLY, POOL_DEFAULT,
                                label);
}

bool QvBatch2DCreateIndBuf(QvIndBufInst*& out, const char* kind, const char* name, uint32_t indices, uint32_t usage,
                           Pool pool) {
    LongName label;
    std::snprintf(label, sizeof label, "QvIndBuf Inst (for %s Type \"%s\")", kind, name);
    return QvIndBuf.CreateInst(out, indices, usage, pool, label);
}

// A missing buffer counts as a failed lock, so QvBatch2DUpload returns before it writes through
// the pointer.
bool QvBatch2DLock(QvVertBufInst* buffer, void*& data) { return buffer && buffer->Lock(data, LOCK_DISCARD); }
// Has no null test: call it only after QvBatch2DLock succeeded on the same buffer.
bool QvBatch2DUnlock(QvVertBufInst* buffer) { return buffer->Unlock(); }

// ---------------------------------------------------------------------------

QvBatch2DFile::QvBatch2DFile(const char* kind, const char* operation, const char* role, const char* name,
                             const char* failed)
    : m_szKind(kind), m_szOperation(operation), m_szRole(role), m_szName(name), m_szFailed(failed) {
    // The path is copied, cut at 511 characters. The other strings are kept as pointers and must
    // outlive this object.
    std::snprintf(m_szPath, sizeof m_szPath, "%s", QvAssetData.m_szReadPath);
}

// Answers false in every case so that a caller can report and fail in one statement. The detail is
// cut at 255 characters.
bool QvBatch2DFile::Refuse(const char* format, ...) const {
    char what[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(what, sizeof what, format, args);
    va_end(args);
    QvDebug.Message("[%s] (%s) %s \"%s\" (file \"%s\"): %s!", m_szKind, m_szOperation, m_szRole, m_szName, m_szPath,
                    what);
    QvDebug.Message("[%s] (%s) %s \"%s\" %s!", m_szKind, m_szOperation, m_szRole, m_szName, m_szFailed);
    return false;
}

// Both limits are allowed values. With limits 0 and 100, a stored 101 gives "quad count 101 is not
// 0 to 100" and leaves count at 0, so a caller that ignores the result still loops over nothing. A
// read that fails outright returns false with no message from here.
bool QvBatch2DFile::ReadCount(int32_t& count, int32_t minimum, int32_t maximum, const char* what) const {
    count = 0;
    if (!QvAssetData.ReadInt(count)) return false;
    if (count >= minimum && count <= maximum) return true;
    const int32_t bad = count;
    count = 0;
    return Refuse("%s %d is not %d to %d", what, bad, minimum, maximum);
}

// The reads follow the file order and stop at the first failure. On false the vertex must be
// dropped, as ReadRecords does by returning before it stores the record.
bool QvBatch2DReadPosTexCol(QvBatch2DVertex& v) {
    QvAssetDataSystem& a = QvAssetData;
    QvVec2 p, t;
    const bool ok = a.ReadVec2(p) && a.ReadVec2(t) && a.ReadCol(v.colour);
    v.x = p.x, v.y = p.y, v.u = t.x, v.v = t.y;
    return ok;
}

bool QvBatch2DWritePosTexCol(const QvBatch2DVertex& v) {
    QvAssetDataSystem& a = QvAssetData;
    return a.WriteVec2(v.x, v.y, 12, 4) && a.WriteSpace() && a.WriteVec2(v.u, v.v, 8, 4) && a.WriteSpace() &&
           a.WriteCol(v.colour, 8);
}

// ---------------------------------------------------------------------------

QvBatch2DSlots::~QvBatch2DSlots() {
    ReleaseSlot(m_pEffect);
    ReleaseSlot(m_pTexture);
    ReleaseSlot(m_pVertBuf);
    ReleaseSlot(m_pIndBuf);
}

// The old reference is given up before the load, so a failed load does not bring the former effect
// back. The three methods below work the same way.
bool QvBatch2DSlots::LoadEffectType(const char* name) {
    ReleaseSlot(m_pEffect);
    return QvEffect.LoadType(m_pEffect, name);
}

bool QvBatch2DSlots::LoadTextureType(const char* name) {
    ReleaseSlot(m_pTexture);
    return QvTexture.LoadType(m_pTexture, name, true);
}

bool QvBatch2DSlots::CreateEffectType(const char* name) {
    ReleaseSlot(m_pEffect);
    return QvEffect.CreateType(m_pEffect, name);
}

bool QvBatch2DSlots::CreateTextureType(const char* name) {
    ReleaseSlot(m_pTexture);
    return QvTexture.CreateUnloadedType(m_pTexture, name, true);
}

void QvBatch2DSlots::SetEffectType(QvEffectType* type) { QvSetTypeRef(m_pEffect, type); }
void QvBatch2DSlots::SetTextureType(QvTextureType* type) { QvSetTypeRef(m_pTexture, type); }
void QvBatch2DSlots::ReleaseVertBuf() { ReleaseSlot(m_pVertBuf); }
void QvBatch2DSlots::ReleaseIndBuf() { ReleaseSlot(m_pIndBuf); }

// Checks first, then sets states, draws, and restores. The early returns all come before the
// sampler, point and blend states are touched, so they have nothing to put back; a new return
// further down would leak those states into other drawers.
void QvBatch2DSlots::Draw(const QvMat4& world, const QvBatch2DDraw& d, const char* object) {
    const bool indexed = d.ePrimitive == QvBatch2DDraw::Triangles;
    if (d.uPrimitives < 1 || !m_pVertBuf || (indexed && !m_pIndBuf)) return;
    QvGraph9.SetWorldTransform(world);
    // A kind marked fixed-function only takes the other branch even when the programmable pipeline
    // is on, and so needs no effect.
    const bool effect = QvConfig.ProgrammablePipeline && !d.bFixedFunctionOnly;
    if (effect && !QvRender.HasEffect(m_pEffect)) return;
    Texture* texture = m_pTexture ? m_pTexture->m_pTex : nullptr;
    if (d.bAddressing) {
        QvGraph9.SetAddressU(0, d.uAddressU);
        QvGraph9.SetAddressV(0, d.uAddressV);
    }
    const bool points = d.ePrimitive == QvBatch2DDraw::Points;
    if (points) {
        QvGraph9.SetPointSpriteEnable(true);
        // With scaling off the point size is in screen pixels and does not shrink with distance.
        QvGraph9.SetPointScaleEnable(false);
        QvGraph9.SetPointSize(d.fPointSize);
    }
    QvGraph9.SetDestBlend(m_uDestBlend);
    if (effect) {
        m_pEffect->SetTexture(0, texture);
        Viewport viewport{};
        // If there is no device or the query fails, the screen size is not set at all, rather than
        // set to the zeroes of the empty viewport.
        if (QvGraph9.m_pD3DDevice && !Failed(QvGraph9.m_pD3DDevice->GetViewport(&viewport)))
            m_pEffect->SetScreenSize({(float)viewport.Width, (float)viewport.Height, (float)viewport.X, (float)viewport.Y});
        switch (d.ePrimitive) {
        case QvBatch2DDraw::Triangles:
            // A draw is issued only if its buffers could be set. A failure skips just the draw
            // call and still reaches the restoring code below.
            if (QvRender.Effect9_SetInputBuffers_PosRHWColTex1(m_pVertBuf, m_pIndBuf))
                QvRender.Effect9_RenderIndexedTriangleList(m_pEffect, c_szQvEffectTechnique, object, d.uVertices,
                                                           d.uPrimitives);
            break;
        case QvBatch2DDraw::Lines:
            if (QvRender.Effect9_SetInputBuffers_PosRHWColTex1(m_pVertBuf, nullptr))
                QvRender.Effect9_RenderLineList(m_pEffect, c_szQvEffectTechnique, object, d.uPrimitives);
            break;
        case QvBatch2DDraw::Points:
            // Points use the layout without texture coordinates, matching QvScreenPoint2D; point
            // sprites generate the coordinates on the device.
            if (QvRender.Effect9_SetInputBuffers_PosRHWCol(m_pVertBuf, nullptr))
                QvRender.Effect9_RenderPointList(m_pEffect, c_szQvEffectTechnique, object, d.uPrimitives);
            break;
        }
    } else {
        QvGraph9.SetTexture(0, texture);
        switch (d.ePrimitive) {
        case QvBatch2DDraw::Triangles:
            if (QvRender.FixedFunction_SetInputBuffers_PosRHWColTex1(m_pVertBuf, m_pIndBuf))
                QvGraph9.DrawIndexedTriangleList(d.uVertices, d.uPrimitives);
            break;
        case QvBatch2DDraw::Lines:
            if (QvRender.FixedFunction_SetInputBuffers_PosRHWColTex1(m_pVertBuf, nullptr))
                QvGraph9.DrawLineList(d.uPrimitives);
            break;
        case QvBatch2DDraw::Points:
            if (QvRender.FixedFunction_SetInputBuffers_PosRHWCol(m_pVertBuf, nullptr))
                QvGraph9.DrawPointList(d.uPrimitives);
            break;
        }
    }
    if (d.bAddressing) {
        QvGraph9.SetAddressU(0, c_uQvBatch2DWrap);
        QvGraph9.SetAddressV(0, c_uQvBatch2DWrap);
    }
    if (points) {
        // The state the 3D particles draw with.
        QvGraph9.SetPointSpriteEnable(false);
        QvGraph9.SetPointScaleEnable(true);
    }
    QvGraph9.SetDestBlend(c_uQvBatch2DInvSrcAlpha);
}

// Each read stands to the left of "&& ok", so it runs even after an earlier one failed and every
// field is still visited in file order.
bool QvBatch2DSlots::ReadHead(uint32_t* addressU, uint32_t* addressV) {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = a.ReadEffectType(m_pEffect);
    ok = a.ReadTextureType(m_pTexture) && ok;
    for (uint32_t* address : {addressU, addressV}) {
        // A null pointer means the kind's file has no such label, so nothing is read for it.
        if (!address) continue;
        int32_t mode = 0;
        ok = a.ReadTextureAddressModeLabel(mode) && ok;
        *address = (uint32_t)mode;
    }
    int32_t blend = 0;
    ok = a.ReadAlphaBlendModeLabel(blend) && ok;
    m_uDestBlend = (uint32_t)blend;
    return ok;
}

// A failed group does not stop the groups after it, but the result stays false.
bool QvBatch2DSlots::WriteHead(const uint32_t* addressU, const uint32_t* addressV) const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = a.WriteEffectType(m_pEffect) && a.WriteDoubleNewLine();
    ok = a.WriteTextureType(m_pTexture) && a.WriteNewLine() && ok;
    // The labels are written only when both pointers are given, while ReadHead takes each one
    // singly. Pass both or neither, or the text will not read back.
    if (addressU && addressV)
        ok = a.WriteTextureAddressModeLabel((int32_t)*addressU) && a.WriteSpace() &&
             a.WriteTextureAddressModeLabel((int32_t)*addressV) && a.WriteNewLine() && ok;
    return a.WriteAlphaBlendModeLabel((int32_t)m_uDestBlend) && ok;
}
