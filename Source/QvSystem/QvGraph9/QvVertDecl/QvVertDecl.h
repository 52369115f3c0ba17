#pragma once
// Shared, reference-counted vertex declarations, among them the seven common
// ones the render pipelines set before drawing. Declarations are made from an
// element list that must outlive the Type; a device reset drops the device's
// declaration and makes it again from that list.
#include "Platform/Graphics/Device/Device.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvVertDeclSystem;
extern QvVertDeclSystem QvVertDecl;

struct QvVertDeclType : QvTypeRecord<QvVertDeclType, QvNoInst, QvVertDeclSystem, QvVertDecl> {
    const Platform::Graphics::VertexElement* m_pElements = nullptr; // ends with the end marker; not owned
    Platform::Graphics::VertexDeclaration* m_pVertDecl = nullptr;

    ~QvVertDeclType();
    bool CreateVertDeclData();
    bool Set();
    bool Invalidate();
    bool Restore();
};

struct QvVertDeclSystem : QvKindSystem<QvVertDeclSystem, QvVertDeclType> {
    static constexpr const char* c_szKind = "QvVertDecl";

    // Makes the device declaration; the Type is listed only when that succeeds.
    bool CreateType(QvVertDeclType*& out, const char* name, const Platform::Graphics::VertexElement* elements);
};

enum QvCommonVertDeclIndex : int {
    QvCommonVertDecl_PosRHWCol,
    QvCommonVertDecl_PosRHWTex1,
    QvCommonVertDecl_PosRHWColTex1,
    QvCommonVertDecl_PosCol,
    QvCommonVertDecl_PosColTex1,
    QvCommonVertDecl_PosNormColTex1,
    QvCommonVertDecl_PosNormColTex3_TangBinorm,
    QvCommonVertDecl_Count
};

struct QvCommonVertDeclSystem {
    QvVertDeclType* m_pTypes[QvCommonVertDecl_Count] = {};

    // Creates the seven Types in order; stops with false at the first failure.
    bool CreateTypes();
    // Releases every Type made and clears its entry.
    void ReleaseTypes();
    QvVertDeclType* operator[](int index) const { return m_pTypes[index]; }
};

extern QvCommonVertDeclSystem QvCommonVertDecl;

// The element lists of the common declarations.
extern const Platform::Graphics::VertexElement* const c_QvCommonVertDeclElements[QvCommonVertDecl_Count];
