/*
 * Gives the batch-kind templates plain functions for reaching the effect, texture, vertex buffer,
 * graphics and scene systems, so their header needs only forward declarations. A slot owns one
 * counted reference: loads and creates go in through Take, and Release drops the reference and
 * nulls the slot. A draw runs between QvBatchBeginFog and QvBatchEndDraw, with the effect's
 * matrices set in between. The vertex buffers sit in the default pool, so QvBatchRegister hooks a
 * kind into the device reset as well as the scene walks.
 */
#include "QvSystem/QvParticle/QvBatchKind.h"

#include <cstring>

#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using namespace Platform::Graphics;

namespace {

template <class TType>
void Release(TType*& slot) {
    if (slot) slot->Release();
    slot = nullptr;
}

// The slot takes what the load gave, even a Type whose load failed: the
// reference is the slot's to release.
template <class TType, class FLoad>
bool Take(TType*& slot, FLoad&& load) {
    TType* loaded = nullptr;
    const bool ok = load(loaded);
    // With nothing loaded the slot keeps its old Type. The new reference is in hand before the old
    // one goes, so loading the name already held does not drop its last reference in between.
    if (loaded) {
        Release(slot);
        slot = loaded;
    }
    return ok;
}

} // namespace

bool QvBatchLoadEffect(QvEffectType*& slot, const char* name) {
    return Take(slot, [name](QvEffectType*& out) { return QvEffect.LoadType(out, name); });
}

bool QvBatchLoadTexture(QvTextureType*& slot, const char* name) {
    return Take(slot, [name](QvTextureType*& out) { return QvTexture.LoadType(out, name, true); });
}

bool QvBatchCreateEffect(QvEffectType*& slot, const char* name) {
    return Take(slot, [name](QvEffectType*& out) { return QvEffect.CreateType(out, name); });
}

bool QvBatchCreateTexture(QvTextureType*& slot, const char* name) {
    return Take(slot, [name](QvTextureType*& out) { return QvTexture.CreateUnloadedType(out, name, true); });
}

void QvTextureEffectSlots::SetEffectType(QvEffectType* type) { QvSetTypeRef(m_pEffect, type); }
void QvTextureEffectSlots::SetTextureType(QvTextureType* type) { QvSetTypeRef(m_pTexture, type); }

void QvBatchReleaseEffect(QvEffectType*& slot) { Release(slot); }
void QvBatchReleaseTexture(QvTextureType*& slot) { Release(slot); }
void QvBatchReleaseVertBuf(QvVertBufInst*& slot) { Release(slot); }

bool QvBatchCreateVertBuf(QvVertBufInst*& out, uint32_t vertices, uint32_t stride, uint32_t fvf, uint32_t usage,
                          const char* name) {
    // Discard locks need a dynamic buffer, so that flag is added whatever usage the kind asks for.
    return QvVertBuf.CreateInst(out, vertices, stride, fvf, usage | USAGE_DYNAMIC | USAGE_WRITEONLY, POOL_DEFAULT,
                                name);
}

// The caller keeps bytes within the buffer; FillVertBuf does so by cutting the active count to the
// capacity first. The discard drops the old contents, so vertices past bytes are undefined until a
// later fill writes them.
bool QvBatchFillVertBuf(QvVertBufInst* buffer, const void* data, uint32_t bytes) {
    void* target = nullptr;
    if (!buffer || !buffer->Lock(target, LOCK_DISCARD)) return false;
    std::memcpy(target, data, bytes);
    return buffer->Unlock();
}

uint32_t QvBatchSceneFogColour() { return QvScene.m_pCurrentType ? QvScene.m_pCurrentType->m_uFogCol : 0u; }

void QvBatchBeginFog(uint32_t destBlend) {
    QvGraph9.SetFogColor(destBlend == c_uQvBlendOne ? 0u : QvBatchSceneFogColour());
}

void QvBatchEndDraw() {
    // Fixed defaults go back here, not the values from before the draw.
    QvGraph9.SetFogColor(QvBatchSceneFogColour());
    QvGraph9.SetDestBlend(c_uQvBlendInvSrcAlpha);
}

// Reads the world transform back from the device, so the draw must have set it first. effect must
// not be null.
void QvBatchSetEffectMatrices(QvEffectType* effect) {
    QvMat4 world, view, projection, viewProjection;
    QvGraph9.GetWorldTransform(world);
    QvGraph9.GetViewTransform(view);
    QvGraph9.GetProjectionTransform(projection);
    QvMat4Multiply(viewProjection, view, projection);
    effect->SetObjectWorld(world);
    effect->SetCameraViewProj(viewProjection);
}

void QvBatchRegister(int reset, bool (*invalidate)(), bool (*restore)(), QvSceneKind kind, QvSceneWalk normal,
                     void (*normalWalker)(), QvSceneWalk reflection, void (*reflectionWalker)(),
                     QvSceneWalk refraction, void (*refractionWalker)(), void (*shadowWalker)()) {
    QvGraph9.SetResetWalkers((QvGraph9ResetKind)reset, invalidate, restore);
    QvScene.SetWalker(normal, kind, normalWalker);
    QvScene.SetWalker(reflection, kind, reflectionWalker);
    QvScene.SetWalker(refraction, kind, refractionWalker);
    QvScene.SetWalker(QvSceneWalk_StencilShadow, kind, shadowWalker);
}
