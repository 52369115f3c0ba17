/*
 * Binds vertex and index buffers to the device for the effect and fixed-function pipelines, and
 * runs effect techniques around a draw. A drawing kind first calls the SetInputBuffers method of
 * its vertex format, then a Render method, which draws from whatever is bound. The format methods
 * pick constants and pass them to EffectInput or FixedInput, except the two-stream tangent one,
 * which binds step by step; the Render methods hand their draw to RunTechnique as a lambda.
 * Nothing is kept here between calls: the bindings live on the device, and a failed step comes
 * back as false.
 */
#include "QvSystem/QvRender/QvRender.h"

#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvGraph9/QvVertDecl/QvVertDecl.h"

using namespace Platform::Graphics;

QvRenderSystem QvRender;
// ---------------------------------------------------------------------------
// Input buffers.

namespace {

// Read afresh at each use rather than cached, so the helpers see the device QvGraph9 holds at that
// moment; it can be null, hence their tests.
Device* D3D() { return QvGraph9.m_pD3DDevice; }

// A missing device, a null buffer Inst and a refused call all give the same message. Reading
// starts at byte 0, so vertex n lies at n x stride: vertex 3 of a 16-byte format is at byte 48.
bool SetStream(const char* operation, const char* streamText, uint32_t stream, QvVertBufInst* vertices, uint32_t stride) {
    if (!D3D() || !vertices || Failed(D3D()->SetStreamSource(stream, vertices->m_pVertBuf, 0, stride))) {
        QvDebug.Message("[QvRender] (%s) 'SetStreamSource'%s failed!", operation, streamText);
        return false;
    }
    return true;
}

bool SetIndices(const char* operation, QvIndBufInst* indices) {
    // No index buffer counts as success and leaves the device's former indices bound, which suits
    // non-indexed draws, as they don't read them.
    if (!indices) return true;
    if (!D3D() || Failed(D3D()->SetIndices(indices->m_pIndBuf))) {
        QvDebug.Message("[QvRender] (%s) 'SetIndices' failed!", operation);
        return false;
    }
    return true;
}

// The index isn't range-checked, so it has to be one of the QvCommonVertDecl constants, as the
// callers here pass. A null entry is reported here; a failure inside Set is only passed on.
bool SetDeclaration(int index) {
    QvVertDeclType* declaration = QvCommonVertDecl[index];
    if (!declaration) {
        QvDebug.Message("[QvVertDecl] (Type Set) 'SetVertexDeclaration' failed!");
        return false;
    }
    return declaration->Set();
}

// The chain stops at the first failure, but what was bound before it stays on the device, so a
// caller that gets false should skip its draw.
bool EffectInput(const char* operation, int declaration, uint32_t stride, QvVertBufInst* vertices, QvIndBufInst* indices) {
    return SetDeclaration(declaration) && SetStream(operation, "", 0, vertices, stride) && SetIndices(operation, indices);
}

// In Direct3D 9 an FVF code and a vertex declaration replace each other as the vertex layout, so
// one of them is set, chosen from QvConfig at each call. Either must agree with the stride: 16
// bytes for PosCol, 24 for PosColTex1, the 8 more being the texture coordinate pair.
bool FixedInput(const char* operation, uint32_t fvf, int declaration, uint32_t stride, QvVertBufInst* vertices,
                QvIndBufInst* indices) {
    if (QvConfig.VertexDeclaration) {
        if (!SetDeclaration(declaration)) return false;
    } else if (!D3D() || Failed(D3D()->SetFVF(fvf))) {
        QvDebug.Message("[QvRender] (%s) 'SetFVF' failed!", operation);
        return false;
    }
    return SetStream(operation, "", 0, vertices, stride) && SetIndices(operation, indices);
}

} // namespace

bool QvRenderSystem::Effect9_SetInputBuffers_PosCol(QvVertBufInst* v, QvIndBufInst* i) {
    return EffectInput("Effect9_SetInputBuffers_PosCol", QvCommonVertDecl_PosCol, c_uQvStride_PosCol, v, i);
}
bool QvRenderSystem::Effect9_SetInputBuffers_PosColTex1(QvVertBufInst* v, QvIndBufInst* i) {
    return EffectInput("Effect9_SetInputBuffers_PosColTex1", QvCommonVertDecl_PosColTex1, c_uQvStride_PosColTex1, v, i);
}
bool QvRenderSystem::Effect9_SetInputBuffers_PosNormColTex1(QvVertBufInst* v, QvIndBufInst* i) {
    return EffectInput("Effect9_SetInputBuffers_PosNormColTex1", QvCommonVertDecl_PosNormColTex1,
                       c_uQvStride_PosNormColTex1, v, i);
}
// Vertices go to stream 0 in steps of 52 bytes and tangents to stream 1 in steps of 24. A draw
// reads both with the same index, so vertex 10 comes from bytes 520 and 240; the two buffers must
// keep their entries in the same order.
bool QvRenderSystem::Effect9_SetInputBuffers_PosNormColTex3_TangBinorm(QvVertBufInst* v, QvVertBufInst* t,
                                                                       QvIndBufInst* i) {
    const char* operation = "Effect9_SetInputBuffers_PosNormColTex3_TangBinorm";
    if (!SetDeclaration(QvCommonVertDecl_PosNormColTex3_TangBinorm)) return false;
    if (!SetStream(operation, " (for stream 0)", 0, v, c_uQvStride_PosNormColTex3_TangBinorm)) return false;
    if (!SetStream(operation, " (for stream 1)", 1, t, c_uQvStride_TangBinorm)) return false;
    // The SetIndices helper would accept null, so the test is made here instead. By this point the
    // declaration and both streams are already bound.
    if (!i || !D3D() || Failed(D3D()->SetIndices(i->m_pIndBuf))) {
        QvDebug.Message("[QvRender] (%s) 'SetIndices' failed!", operation);
        return false;
    }
    return true;
}
bool QvRenderSystem::Effect9_SetInputBuffers_PosRHWCol(QvVertBufInst* v, QvIndBufInst* i) {
    return EffectInput("Effect9_SetInputBuffers_PosRHWCol", QvCommonVertDecl_PosRHWCol, c_uQvStride_PosRHWCol, v, i);
}
bool QvRenderSystem::Effect9_SetInputBuffers_PosRHWColTex1(QvVertBufInst* v, QvIndBufInst* i) {
    return EffectInput("Effect9_SetInputBuffers_PosRHWColTex1", QvCommonVertDecl_PosRHWColTex1,
                       c_uQvStride_PosRHWColTex1, v, i);
}
// This format is for the effect pipeline alone: it has a stride but no FVF code.
bool QvRenderSystem::Effect9_SetInputBuffers_PosRHWTex1(QvVertBufInst* v, QvIndBufInst* i) {
    return EffectInput("Effect9_SetInputBuffers_PosRHWTex1", QvCommonVertDecl_PosRHWTex1, c_uQvStride_PosRHWTex1, v, i);
}

bool QvRenderSystem::FixedFunction_SetInputBuffers_PosCol(QvVertBufInst* v, QvIndBufInst* i) {
    return FixedInput("FixedFunction_SetInputBuffers_PosCol", c_uQvFVF_PosCol, QvCommonVertDecl_PosCol,
                      c_uQvStride_PosCol, v, i);
}
bool QvRenderSystem::FixedFunction_SetInputBuffers_PosColTex1(QvVertBufInst* v, QvIndBufInst* i) {
    return FixedInput("FixedFunction_SetInputBuffers_PosColTex1", c_uQvFVF_PosColTex1, QvCommonVertDecl_PosColTex1,
                      c_uQvStride_PosColTex1, v, i);
}
bool QvRenderSystem::FixedFunction_SetInputBuffers_PosNormColTex1(QvVertBufInst* v, QvIndBufInst* i) {
    return FixedInput("FixedFunction_SetInputBuffers_PosNormColTex1", c_uQvFVF_PosNormColTex1,
                      QvCommonVertDecl_PosNormColTex1, c_uQvStride_PosNormColTex1, v, i);
}
bool QvRenderSystem::FixedFunction_SetInputBuffers_PosNormColTex3_TangBinorm(QvVertBufInst* v, QvIndBufInst* i) {
    return FixedInput("FixedFunction_SetInputBuffers_PosNormColTex3_TangBinorm", c_uQvFVF_PosNormColTex3_TangBinorm,
                      QvCommonVertDecl_PosNormColTex3_TangBinorm, c_uQvStride_PosNormColTex3_TangBinorm, v, i);
}
bool QvRenderSystem::FixedFunction_SetInputBuffers_PosRHWCol(QvVertBufInst* v, QvIndBufInst* i) {
    return FixedInput("FixedFunction_SetInputBuffers_PosRHWCol", c_uQvFVF_PosRHWCol, QvCommonVertDecl_PosRHWCol,
                      c_uQvStride_PosRHWCol, v, i);
}
bool QvRenderSystem::FixedFunction_SetInputBuffers_PosRHWColTex1(QvVertBufInst* v, QvIndBufInst* i) {
    return FixedInput("FixedFunction_SetInputBuffers_PosRHWColTex1", c_uQvFVF_PosRHWColTex1,
                      QvCommonVertDecl_PosRHWColTex1, c_uQvStride_PosRHWColTex1, v, i);
}

// ---------------------------------------------------------------------------
// Techniques.

namespace {

// SetTechnique, Begin, then per pass BeginPass, the draw, EndPass; then End.
// The first failing call is reported and the effect left where it stopped.
template <class FDraw>
bool RunTechnique(const char* operation, QvEffectType* effect, const char* technique, const char* object,
                  FDraw&& draw) {
    // Null strings become empty for the message alone, since null for %s is undefined; the
    // technique itself is still tested below.
    const char* t = technique ? technique : "";
    const char* o = object ? object : "";
    auto fail = [&](const char* call) {
        QvDebug.Message("[QvRender] (%s) Technique \"%s\" '%s' (for \"%s\") failed!", operation, t, call, o);
        return false;
    };
    // A null effect, an effect Type without m_pEffect and a null technique are all reported as a
    // 'SetTechnique' failure, before anything is called on the effect.
    Effect* e = effect ? effect->m_pEffect : nullptr;
    if (!e || !technique || Failed(e->SetTechnique(technique))) return fail("SetTechnique");
    uint32_t passes = 0;
    if (Failed(e->Begin(&passes, 0))) return fail("Begin");
    // Begin fills in the pass count, and each pass repeats the whole draw: 2 passes over 12
    // triangles submit 24. A count of 0 draws nothing and still returns true.
    for (uint32_t pass = 0; pass < passes; ++pass) {
        if (Failed(e->BeginPass(pass))) return fail("BeginPass");
        // The draw has to sit between BeginPass and EndPass, where the pass's states are in force.
        // Its outcome isn't looked at, so true speaks for the effect calls only.
        draw();
        if (Failed(e->EndPass())) return fail("EndPass");
    }
    if (Failed(e->End())) return fail("End");
    return true;
}

} // namespace

// Needs an index buffer bound beforehand. The lambda may capture by reference because RunTechnique
// calls it only before returning.
bool QvRenderSystem::Effect9_RenderIndexedTriangleList(QvEffectType* effect, const char* technique,
                                                       const char* object, uint32_t vertexCount,
                                                       uint32_t primitiveCount) {
    return RunTechnique("Effect9_RenderIndexedTriangleList", effect, technique, object,
                        [&] { QvGraph9.DrawIndexedTriangleList(vertexCount, primitiveCount); });
}

// Three vertices are read per triangle, without indices, so 4 triangles need 12 vertices.
bool QvRenderSystem::Effect9_RenderTriangleList(QvEffectType* effect, const char* technique, const char* object,
                                                uint32_t primitiveCount) {
    return RunTechnique("Effect9_RenderTriangleList", effect, technique, object,
                        [&] { QvGraph9.DrawTriangleList(primitiveCount); });
}

// Each triangle after the first reuses two vertices, so n triangles take n + 2: a quad is 4
// vertices and a count of 2.
bool QvRenderSystem::Effect9_RenderTriangleStrip(QvEffectType* effect, const char* technique, const char* object,
                                                 uint32_t primitiveCount) {
    return RunTechnique("Effect9_RenderTriangleStrip", effect, technique, object,
                        [&] { QvGraph9.DrawTriangleStrip(primitiveCount); });
}

// The count is of lines, not vertices: 5 separate lines read 10 vertices.
bool QvRenderSystem::Effect9_RenderLineList(QvEffectType* effect, const char* technique, const char* object,
                                            uint32_t primitiveCount) {
    return RunTechnique("Effect9_RenderLineList", effect, technique, object,
                        [&] { QvGraph9.DrawLineList(primitiveCount); });
}

// One vertex per point, so here the primitive count equals the vertex count.
bool QvRenderSystem::Effect9_RenderPointList(QvEffectType* effect, const char* technique, const char* object,
                                             uint32_t primitiveCount) {
    return RunTechnique("Effect9_RenderPointList", effect, technique, object,
                        [&] { QvGraph9.DrawPointList(primitiveCount); });
}
