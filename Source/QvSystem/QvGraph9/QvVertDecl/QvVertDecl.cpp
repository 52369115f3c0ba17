/*
 * Builds device vertex declarations from constant element tables and lets them survive a device
 * reset. Each type keeps a pointer to its table beside the device object, so Invalidate can drop
 * the object and Restore can make it again from the same table. The common layouts go through the
 * same CreateType path, with one index selecting the name, the table and the type slot. The device
 * is read from QvGraph9 at each use, so it must exist before a declaration can be created or set.
 */
#include "QvSystem/QvGraph9/QvVertDecl/QvVertDecl.h"

#include "QvSystem/QvGraph9/QvGraph9.h"

using namespace Platform::Graphics;

QvVertDeclSystem QvVertDecl;
QvCommonVertDeclSystem QvCommonVertDecl;
QV_REGISTER_LEAK_DUMP(QvVertDecl, QvLeakOrder_Device + 12);

namespace {

// Each row gives stream, byte offset, type, method, usage and usage index. Offsets are running
// sums: the four-float position takes 16 bytes, so the colour starts at 16 and the vertex ends at
// 20.
constexpr VertexElement c_PosRHWCol[] = {
    {0, 0, DECLTYPE_FLOAT4, DECLMETHOD_DEFAULT, DECLUSAGE_POSITIONT, 0},
    {0, 16, DECLTYPE_D3DCOLOR, DECLMETHOD_DEFAULT, DECLUSAGE_COLOR, 0},
    DECL_END,
};
constexpr VertexElement c_PosRHWTex1[] = {
    {0, 0, DECLTYPE_FLOAT4, DECLMETHOD_DEFAULT, DECLUSAGE_POSITIONT, 0},
    {0, 16, DECLTYPE_FLOAT2, DECLMETHOD_DEFAULT, DECLUSAGE_TEXCOORD, 0},
    DECL_END,
};
constexpr VertexElement c_PosRHWColTex1[] = {
    {0, 0, DECLTYPE_FLOAT4, DECLMETHOD_DEFAULT, DECLUSAGE_POSITIONT, 0},
    {0, 16, DECLTYPE_D3DCOLOR, DECLMETHOD_DEFAULT, DECLUSAGE_COLOR, 0},
    {0, 20, DECLTYPE_FLOAT2, DECLMETHOD_DEFAULT, DECLUSAGE_TEXCOORD, 0},
    DECL_END,
};
constexpr VertexElement c_PosCol[] = {
    {0, 0, DECLTYPE_FLOAT3, DECLMETHOD_DEFAULT, DECLUSAGE_POSITION, 0},
    {0, 12, DECLTYPE_D3DCOLOR, DECLMETHOD_DEFAULT, DECLUSAGE_COLOR, 0},
    DECL_END,
};
constexpr VertexElement c_PosColTex1[] = {
    {0, 0, DECLTYPE_FLOAT3, DECLMETHOD_DEFAULT, DECLUSAGE_POSITION, 0},
    {0, 12, DECLTYPE_D3DCOLOR, DECLMETHOD_DEFAULT, DECLUSAGE_COLOR, 0},
    {0, 16, DECLTYPE_FLOAT2, DECLMETHOD_DEFAULT, DECLUSAGE_TEXCOORD, 0},
    DECL_END,
};
constexpr VertexElement c_PosNormColTex1[] = {
    {0, 0, DECLTYPE_FLOAT3, DECLMETHOD_DEFAULT, DECLUSAGE_POSITION, 0},
    {0, 12, DECLTYPE_FLOAT3, DECLMETHOD_DEFAULT, DECLUSAGE_NORMAL, 0},
    {0, 24, DECLTYPE_D3DCOLOR, DECLMETHOD_DEFAULT, DECLUSAGE_COLOR, 0},
    {0, 28, DECLTYPE_FLOAT2, DECLMETHOD_DEFAULT, DECLUSAGE_TEXCOORD, 0},
    DECL_END,
};
// Uses two vertex streams: stream 0 ends at 44 + 8 = 52 bytes, while tangent and binormal restart
// at offset 0 in stream 1 and take 24 bytes.
constexpr VertexElement c_PosNormColTex3_TangBinorm[] = {
    {0, 0, DECLTYPE_FLOAT3, DECLMETHOD_DEFAULT, DECLUSAGE_POSITION, 0},
    {0, 12, DECLTYPE_FLOAT3, DECLMETHOD_DEFAULT, DECLUSAGE_NORMAL, 0},
    {0, 24, DECLTYPE_D3DCOLOR, DECLMETHOD_DEFAULT, DECLUSAGE_COLOR, 0},
    {0, 28, DECLTYPE_FLOAT2, DECLMETHOD_DEFAULT, DECLUSAGE_TEXCOORD, 0},
    {0, 36, DECLTYPE_FLOAT2, DECLMETHOD_DEFAULT, DECLUSAGE_TEXCOORD, 1},
    {0, 44, DECLTYPE_FLOAT2, DECLMETHOD_DEFAULT, DECLUSAGE_TEXCOORD, 2},
    {1, 0, DECLTYPE_FLOAT3, DECLMETHOD_DEFAULT, DECLUSAGE_TANGENT, 0},
    {1, 12, DECLTYPE_FLOAT3, DECLMETHOD_DEFAULT, DECLUSAGE_BINORMAL, 0},
    DECL_END,
};

constexpr const char* c_szCommonNames[QvCommonVertDecl_Count] = {
    "QvVertDecl Type (for QvCommonVertDecl PosRHWCol)",
    "QvVertDecl Type (for QvCommonVertDecl PosRHWTex1)",
    "QvVertDecl Type (for QvCommonVertDecl PosRHWColTex1)",
    "QvVertDecl Type (for QvCommonVertDecl PosCol)",
    "QvVertDecl Type (for QvCommonVertDecl PosColTex1)",
    "QvVertDecl Type (for QvCommonVertDecl PosNormColTex1)",
    "QvVertDecl Type (for QvCommonVertDecl PosNormColTex3_TangBinorm)",
};

} // namespace

// The order must match c_szCommonNames, since CreateTypes reads both with the same index.
const VertexElement* const c_QvCommonVertDeclElements[QvCommonVertDecl_Count] = {
    c_PosRHWCol, c_PosRHWTex1, c_PosRHWColTex1, c_PosCol, c_PosColTex1, c_PosNormColTex1, c_PosNormColTex3_TangBinorm,
};

QvVertDeclType::~QvVertDeclType() {
    if (m_pVertDecl) m_pVertDecl->Release();
}

// An existing declaration is released first, so a repeated call does not leak it.
bool QvVertDeclType::CreateVertDeclData() {
    if (m_pVertDecl) {
        m_pVertDecl->Release();
        m_pVertDecl = nullptr;
    }
    Device* device = QvGraph9.m_pD3DDevice;
    if (!device || Failed(device->CreateVertexDeclaration(m_pElements, &m_pVertDecl))) {
        m_pVertDecl = nullptr;
        QvDebug.Message("[QvVertDecl] (Type CreateVertDeclData) 'CreateVertexDeclaration' failed!");
        return false;
    }
    return true;
}

bool QvVertDeclType::Set() {
    Device* device = QvGraph9.m_pD3DDevice;
    if (!device || !m_pVertDecl || Failed(device->SetVertexDeclaration(m_pVertDecl))) {
        QvDebug.Message("[QvVertDecl] (Type Set) 'SetVertexDeclaration' (for Type \"%s\") failed!", m_szName);
        return false;
    }
    return true;
}

// Clearing the pointer keeps the destructor and the next CreateVertDeclData from releasing the
// object twice. m_pElements stays, as Restore needs it.
bool QvVertDeclType::Invalidate() {
    if (m_pVertDecl) m_pVertDecl->Release();
    m_pVertDecl = nullptr;
    return true;
}

bool QvVertDeclType::Restore() { return CreateVertDeclData(); }

// Only the pointer to the elements is kept, so the array must outlive the type.
bool QvVertDeclSystem::CreateType(QvVertDeclType*& out, const char* name, const VertexElement* elements) {
    if (!QvKindSystem::CreateType(out, name)) return false;
    out->m_pElements = elements;
    if (!out->CreateVertDeclData()) {
        ReleaseType(out); // never listed for the caller
        out = nullptr;
        return false;
    }
    return true;
}

// Stops at the first failure and leaves the types made before it in their slots, for ReleaseTypes
// to free.
bool QvCommonVertDeclSystem::CreateTypes() {
    for (int i = 0; i < QvCommonVertDecl_Count; ++i) {
        if (!QvVertDecl.CreateType(m_pTypes[i], c_szCommonNames[i], c_QvCommonVertDeclElements[i])) {
            m_pTypes[i] = nullptr;
            return false;
        }
    }
    return true;
}

// Empty slots are skipped and freed ones cleared, so this also works after a partial CreateTypes
// or when called twice.
void QvCommonVertDeclSystem::ReleaseTypes() {
    for (QvVertDeclType*& type : m_pTypes) {
        if (type) type->Release();
        type = nullptr;
    }
}
