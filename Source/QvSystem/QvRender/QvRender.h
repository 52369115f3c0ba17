#pragma once
// What the two drawing pipelines share between the drawing kinds: binding the
// buffers of a vertex format for either pipeline, and running an effect
// technique pass by pass around one draw call. The drawing kinds choose the
// pipeline at every draw from QvConfig.ProgrammablePipeline.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

// The vertex formats: FVF codes (fixed-function pipeline) and stream strides.
inline constexpr uint32_t c_uQvFVF_PosCol = 0x42;
inline constexpr uint32_t c_uQvFVF_PosColTex1 = 0x142;
inline constexpr uint32_t c_uQvFVF_PosNormColTex1 = 0x152;
inline constexpr uint32_t c_uQvFVF_PosNormColTex3_TangBinorm = 0x352;
inline constexpr uint32_t c_uQvFVF_PosRHWCol = 0x44;
inline constexpr uint32_t c_uQvFVF_PosRHWColTex1 = 0x144;
inline constexpr uint32_t c_uQvStride_PosCol = 16;
inline constexpr uint32_t c_uQvStride_PosColTex1 = 24;
inline constexpr uint32_t c_uQvStride_PosNormColTex1 = 36;
inline constexpr uint32_t c_uQvStride_PosNormColTex3_TangBinorm = 52;
inline constexpr uint32_t c_uQvStride_TangBinorm = 24;
inline constexpr uint32_t c_uQvStride_PosRHWCol = 20;
inline constexpr uint32_t c_uQvStride_PosRHWColTex1 = 28;
inline constexpr uint32_t c_uQvStride_PosRHWTex1 = 24;

struct QvRenderSystem {
    // Effect pipeline: the format's declaration, stream 0 (and 1), indices when given.
    bool Effect9_SetInputBuffers_PosCol(QvVertBufInst* vertices, QvIndBufInst* indices);
    bool Effect9_SetInputBuffers_PosColTex1(QvVertBufInst* vertices, QvIndBufInst* indices);
    bool Effect9_SetInputBuffers_PosNormColTex1(QvVertBufInst* vertices, QvIndBufInst* indices);
    // The index buffer is required here.
    bool Effect9_SetInputBuffers_PosNormColTex3_TangBinorm(QvVertBufInst* vertices, QvVertBufInst* tangents,
                                                           QvIndBufInst* indices);
    bool Effect9_SetInputBuffers_PosRHWCol(QvVertBufInst* vertices, QvIndBufInst* indices);
    bool Effect9_SetInputBuffers_PosRHWColTex1(QvVertBufInst* vertices, QvIndBufInst* indices);
    bool Effect9_SetInputBuffers_PosRHWTex1(QvVertBufInst* vertices, QvIndBufInst* indices);

    // Fixed-function pipeline: the FVF code, or the declaration while
    // QvConfig.VertexDeclaration is on; stream 0; indices when given.
    bool FixedFunction_SetInputBuffers_PosCol(QvVertBufInst* vertices, QvIndBufInst* indices);
    bool FixedFunction_SetInputBuffers_PosColTex1(QvVertBufInst* vertices, QvIndBufInst* indices);
    bool FixedFunction_SetInputBuffers_PosNormColTex1(QvVertBufInst* vertices, QvIndBufInst* indices);
    bool FixedFunction_SetInputBuffers_PosNormColTex3_TangBinorm(QvVertBufInst* vertices, QvIndBufInst* indices);
    bool FixedFunction_SetInputBuffers_PosRHWCol(QvVertBufInst* vertices, QvIndBufInst* indices);
    bool FixedFunction_SetInputBuffers_PosRHWColTex1(QvVertBufInst* vertices, QvIndBufInst* indices);

    // The technique's passes, one draw each; the object name is for messages.
    bool Effect9_RenderIndexedTriangleList(QvEffectType* effect, const char* technique, const char* object,
                                           uint32_t vertexCount, uint32_t primitiveCount);
    bool Effect9_RenderTriangleList(QvEffectType* effect, const char* technique, const char* object,
                                    uint32_t primitiveCount);
    bool Effect9_RenderTriangleStrip(QvEffectType* effect, const char* technique, const char* object,
                                     uint32_t primitiveCount);
    bool Effect9_RenderLineList(QvEffectType* effect, const char* technique, const char* object,
                                uint32_t primitiveCount);
    bool Effect9_RenderPointList(QvEffectType* effect, const char* technique, const char* object,
                                 uint32_t primitiveCount);

    // An effect Type is given and loaded.
    static bool HasEffect(const QvEffectType* effect) { return effect && effect->m_bLoaded && effect->m_pEffect; }
};

extern QvRenderSystem QvRender;

// The technique names the engine runs.
inline constexpr const char* c_szQvEffectTechnique = "EffectTechnique";
inline constexpr const char* c_szQvEffectReflectionTechnique = "EffectReflectionTechnique";
inline constexpr const char* c_szQvEffectRefractionTechnique = "EffectRefractionTechnique";
inline constexpr const char* c_szQvEffectShadowTechnique = "EffectShadowTechnique";
