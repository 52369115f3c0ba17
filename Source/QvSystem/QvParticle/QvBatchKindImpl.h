/*
 * Carries a scene walk down to the draw of each placed batch Type. A walker visits the current
 * scene's Insts of its kind, each Inst tests its render flags in Passes, and those that pass draw
 * their Type at their own matrix. Cull writes the Visible flag that every pass reads, so the
 * normal walk culls before it draws. Register hands these walkers, with the device-reset pair, to
 * the graphics and scene systems.
 */
#pragma once
// The Inst passes and the scene walkers of the batch kinds; included by the
// kinds' source files only, which instantiate them for their records.
#include "QvSystem/QvParticle/QvBatchKind.h"
#include "QvSystem/QvScene/QvScene.h"

// The header spells the count out as 13 to avoid including the scene kind. The flag array is
// indexed by QvRenderFlag values, so a flag added there must be matched here.
static_assert(c_iQvBatchRenderFlags == QvRenderFlag_Count);

// The callback reads just the matrix; the render flags and m_bShown are not touched by it.
template <class TInst, class TType, class TSystem, TSystem& System>
bool QvBatchInstRecord<TInst, TType, TSystem, System>::Load() {
    return System.LoadInstFile(*static_cast<TInst*>(this), [this] { return QvAssetData.ReadMat4(m_Matrix); });
}

template <class TInst, class TType, class TSystem, TSystem& System>
bool QvBatchInstRecord<TInst, TType, TSystem, System>::Save() const {
    return System.SaveInstFile(*static_cast<const TInst*>(this), [this] {
        return QvAssetData.WriteMat4(m_Matrix, 7, 4, 12, 4) && QvAssetData.WriteDoubleNewLine();
    });
}

// A negative flag asks for visibility alone, as the normal pass does; any other flag must be set
// as well as Visible. An Inst without a Type fails here, which lets the passes use m_pType
// unchecked.
template <class TInst, class TType, class TSystem, TSystem& System>
bool QvBatchInstRecord<TInst, TType, TSystem, System>::Passes(int flag) const {
    if (!this->m_pType || !m_abRenderFlags[QvRenderFlag_Visible]) return false;
    return flag < 0 || m_abRenderFlags[flag];
}

template <class TInst, class TType, class TSystem, TSystem& System>
void QvBatchInstRecord<TInst, TType, TSystem, System>::Render() {
    if (Passes(-1)) this->m_pType->Render(m_Matrix);
}

template <class TInst, class TType, class TSystem, TSystem& System>
void QvBatchInstRecord<TInst, TType, TSystem, System>::RenderReflection() {
    if (!Passes(QvRenderFlag_Reflection)) return;
    // Decided at compile time for each kind: QvParticleType has no RenderReflection, so its
    // reflection is its ordinary Render.
    if constexpr (requires(TType& t, const QvMat4& m) { t.RenderReflection(m); })
        this->m_pType->RenderReflection(m_Matrix);
    else
        this->m_pType->Render(m_Matrix);
}

template <class TInst, class TType, class TSystem, TSystem& System>
void QvBatchInstRecord<TInst, TType, TSystem, System>::RenderRefraction() {
    if (Passes(QvRenderFlag_Refraction)) this->m_pType->Render(m_Matrix);
}

// The shadow pass draws the Type's ordinary Render and sets no shadow state of its own.
template <class TInst, class TType, class TSystem, TSystem& System>
void QvBatchInstRecord<TInst, TType, TSystem, System>::RenderShadow() {
    if (Passes(QvRenderFlag_Shadow)) this->m_pType->Render(m_Matrix);
}

// The Type is tested before its radius is read. That radius is what CalcRadius last left: moving
// points or refilling the buffer does not update it, so points that travel outwards need a new
// CalcRadius or the Inst may be culled while still in view.
template <class TInst, class TType, class TSystem, TSystem& System>
void QvBatchInstRecord<TInst, TType, TSystem, System>::Cull() {
    m_abRenderFlags[QvRenderFlag_Visible] =
        m_bShown && this->m_pType && QvScene.IsSphereInView(m_Matrix, this->m_pType->m_fRadius);
}

template <class TSystem, TSystem& System, class TType, class TInst>
template <class F>
void QvBatchKindSystem<TSystem, System, TType, TInst>::ForEachSceneInst(F&& visit) {
    QvForEachSceneInst<TInst>(TSystem::SceneKind(), visit);
}

template <class TSystem, TSystem& System, class TType, class TInst>
void QvBatchKindSystem<TSystem, System, TType, TInst>::CullSceneInsts() {
    ForEachSceneInst([](TInst& i) { i.Cull(); });
}
template <class TSystem, TSystem& System, class TType, class TInst>
void QvBatchKindSystem<TSystem, System, TType, TInst>::RenderSceneInsts() {
    ForEachSceneInst([](TInst& i) { i.Render(); });
}
template <class TSystem, TSystem& System, class TType, class TInst>
void QvBatchKindSystem<TSystem, System, TType, TInst>::RenderSceneInstsReflection() {
    ForEachSceneInst([](TInst& i) { i.RenderReflection(); });
}
template <class TSystem, TSystem& System, class TType, class TInst>
void QvBatchKindSystem<TSystem, System, TType, TInst>::RenderSceneInstsRefraction() {
    ForEachSceneInst([](TInst& i) { i.RenderRefraction(); });
}
template <class TSystem, TSystem& System, class TType, class TInst>
void QvBatchKindSystem<TSystem, System, TType, TInst>::RenderSceneInstsStencilShadow() {
    ForEachSceneInst([](TInst& i) { i.RenderShadow(); });
}
// Drawing first would use the visibility of an earlier walk. The reflection, refraction and shadow
// walkers do not cull and go by the flag the last Cull left.
template <class TSystem, TSystem& System, class TType, class TInst>
void QvBatchKindSystem<TSystem, System, TType, TInst>::CullAndRenderSceneInsts() {
    CullSceneInsts();
    RenderSceneInsts();
}

template <class TSystem, TSystem& System, class TType, class TInst>
void QvBatchKindSystem<TSystem, System, TType, TInst>::Register(int reset, QvSceneWalk normal,
                                                                QvSceneWalk reflection, QvSceneWalk refraction) {
    QvBatchRegister(reset, &InvalidateAll, &RestoreAll, TSystem::SceneKind(), normal, &CullAndRenderSceneInsts,
                    reflection, &RenderSceneInstsReflection, refraction, &RenderSceneInstsRefraction,
                    &RenderSceneInstsStencilShadow);
}
