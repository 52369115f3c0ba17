#pragma once
// Fragments: a batch of independent textured triangles, each with its own
// three corners and one normal, kept in a fixed-capacity array and copied into
// one dynamic vertex buffer that draws as a single non-indexed triangle list
// with the Type's material and destination blend. Insts place a Type with
// their world matrix; the scene's walkers cull and draw them among the
// translucent kinds. A device reset makes the buffer again from the array.
//
// Main thread only.
#include <cstddef>
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvFragmentSystem;
extern QvFragmentSystem QvFragment;

struct QvFragmentInst;
struct QvMaterialInst;
struct QvVertBufInst;

struct QvFragmentCorner {
    QvVec3 m_vPos;
    uint32_t m_uColour; // ARGB
    QvVec2 m_vTex;
};

struct QvFragmentFrag {
    QvFragmentCorner m_aCorners[3];
    QvVec3 m_vNormal; // shared by the three corners
};
static_assert(sizeof(QvFragmentCorner) == 24 && sizeof(QvFragmentFrag) == 84);
static_assert(offsetof(QvFragmentFrag, m_aCorners[1]) == 24 && offsetof(QvFragmentFrag, m_vNormal) == 72);

// The Direct3D destination blends the kind compares against.
inline constexpr int32_t c_iQvBlendOne = 2;
inline constexpr int32_t c_iQvBlendInvSrcAlpha = 6;

struct QvFragmentType : QvTypeRecord<QvFragmentType, QvFragmentInst, QvFragmentSystem, QvFragment> {
    QvVertBufInst* m_pVertBuf = nullptr;   // capacity x 3 vertices of 36 bytes
    QvMaterialInst* m_pMaterial = nullptr; // owned
    QvFragmentFrag* m_pFrags = nullptr;    // capacity records, zeroed; owned
    int32_t m_iCapacity = 0;
    int32_t m_iCount = 0; // in use; clamped to the capacity wherever it is read
    int32_t m_iDestBlend = c_iQvBlendInvSrcAlpha;
    float m_fRadius = 0.0f;
    QvVec3 m_vBoxMin = {0, 0, 0}, m_vBoxMax = {0, 0, 0};

    QvFragmentType() = default;
    QvFragmentType(const QvFragmentType&) = delete;
    QvFragmentType& operator=(const QvFragmentType&) = delete;
    ~QvFragmentType();

    // The material, a zeroed array of the capacity and its buffer (count 0
    // in use). False when one of them could not be made.
    bool Allocate(int32_t capacity);
    bool Load();
    bool Save() const;

    int32_t UsedFrags() const;
    // Writes the fragments in use into the buffer through one discard lock.
    bool UpdateVertBuf();
    void Render(const QvMat4& matrix) const;
    void CalcRadius();
    void CalcBoundingBox();

    bool Invalidate();
    bool Restore();

private:
    bool CreateMaterial();
    bool CreateVertBuf();
};

struct QvFragmentInst : QvInstRecord<QvFragmentInst, QvFragmentType, QvFragmentSystem, QvFragment> {
    QvMat4 m_WorldMatrix = QvSceneSystem::c_Identity;
    bool m_abRenderFlags[QvRenderFlag_Count] = {true};
    bool m_bShown = true;

    bool Init();
    bool Load();
    bool Save() const;

    void Cull();
    void Render() const;
    void RenderReflection() const;
    void RenderRefraction() const;
    void RenderStencilShadow() const;

private:
    bool Drawn(QvRenderFlag flag) const {
        return m_pType && m_abRenderFlags[QvRenderFlag_Visible] && m_abRenderFlags[flag];
    }
};

struct QvFragmentSystem : QvKindSystem<QvFragmentSystem, QvFragmentType, QvFragmentInst> {
    static constexpr const char* c_szKind = "QvFragment";
    static constexpr auto c_pTypeDir = &QvConfigSystem::FragmentTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::FragmentTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::FragmentInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::FragmentInstExt;

    // A Type of the capacity with its array and buffer filled once. On a
    // failed array or buffer the answer is false and out still points to
    // the listed Type, for its owner to release.
    bool CreateType(QvFragmentType*& out, const char* name, int32_t capacity);
    bool LoadType(QvFragmentType*& out, const char* name);

    // The device reset walkers and the scene walkers; made again by every
    // Type and Inst (cheap, and a test may have cleared them).
    static void RegisterWalkers();

    // Walkers over the current scene's fragment Insts.
    static void CullSceneInsts();
    static void RenderSceneInsts();
    static void RenderSceneInstsReflection();
    static void RenderSceneInstsRefraction();
    static void RenderSceneInstsStencilShadow();
};
