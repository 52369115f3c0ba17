#pragma once
// What the particle, line and billboard kinds share. A Type owns a
// fixed-capacity array its users fill, an active count (the first records of
// the array are drawn), a dynamic default-pool vertex buffer, a texture, an
// effect and a destination blend, and draws the active records in one call
// at a world matrix. Insts place a Type in the current scene with a matrix
// and take part in the scene's passes through the kind's walkers.
//
// Active counts outside 0 .. capacity are cut to it whenever a buffer is
// refilled, and every draw reads at most the capacity.
//
// Main thread only.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <type_traits>
#include <vector>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvEffectType;
struct QvTextureType;
struct QvVertBufInst;
enum QvSceneKind : int;
enum QvSceneWalk : int;

// The render flags of a drawable Inst (QvRenderFlag_Count of the scene kind,
// whose header the kinds' users need not include).
inline constexpr int c_iQvBatchRenderFlags = 13;

// The device blend values the batch kinds use.
inline constexpr uint32_t c_uQvBlendOne = 2;
inline constexpr uint32_t c_uQvBlendInvSrcAlpha = 6;

inline constexpr QvMat4 c_QvBatchIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

inline int32_t QvBatchClamp(int32_t count, int32_t capacity) {
    return count < 0 ? 0 : count > capacity ? capacity : count;
}

// The slot takes the loaded (or created) Type in place of the one it held;
// the answer is the load's. Textures are loaded with MIP maps.
bool QvBatchLoadEffect(QvEffectType*& slot, const char* name);
bool QvBatchLoadTexture(QvTextureType*& slot, const char* name);
bool QvBatchCreateEffect(QvEffectType*& slot, const char* name);
bool QvBatchCreateTexture(QvTextureType*& slot, const char* name);
void QvBatchReleaseEffect(QvEffectType*& slot);
void QvBatchReleaseTexture(QvTextureType*& slot);
void QvBatchReleaseVertBuf(QvVertBufInst*& slot);

// A dynamic, write-only default-pool vertex buffer of the kind's format.
bool QvBatchCreateVertBuf(QvVertBufInst*& out, uint32_t vertices, uint32_t stride, uint32_t fvf, uint32_t usage,
                          const char* name);
// Copies bytes into the whole buffer through a discard lock.
bool QvBatchFillVertBuf(QvVertBufInst* buffer, const void* data, uint32_t bytes);

// An additive glow must not add the fog colour: the fog is black while the
// destination blend is One, else the current scene's. The end puts the
// scene's fog colour and the default destination blend back.
uint32_t QvBatchSceneFogColour();
void QvBatchBeginFog(uint32_t destBlend);
void QvBatchEndDraw();
// The effect's object world and camera view-projection from the device's
// world, view and projection transforms.
void QvBatchSetEffectMatrices(QvEffectType* effect);

// A Type's texture and effect slots, each holding one counted reference
// (the batch kinds, the light glares and beams).
struct QvTextureEffectSlots {
    QvTextureType* m_pTexture = nullptr;
    QvEffectType* m_pEffect = nullptr;

    QvTextureEffectSlots() = default;
    QvTextureEffectSlots(const QvTextureEffectSlots&) = delete;
    QvTextureEffectSlots& operator=(const QvTextureEffectSlots&) = delete;
    ~QvTextureEffectSlots() {
        QvBatchReleaseEffect(m_pEffect);
        QvBatchReleaseTexture(m_pTexture);
    }

    bool LoadEffectType(const char* name) { return QvBatchLoadEffect(m_pEffect, name); }
    bool LoadTextureType(const char* name) { return QvBatchLoadTexture(m_pTexture, name); }
    bool CreateEffectType(const char* name) { return QvBatchCreateEffect(m_pEffect, name); }
    bool CreateTextureType(const char* name) { return QvBatchCreateTexture(m_pTexture, name); }
    void SetEffectType(QvEffectType* type);
    void SetTextureType(QvTextureType* type);
};

// The Type fields and operations of the three kinds.
template <class TType, class TInst, class TSystem, TSystem& System>
struct QvBatchTypeRecord : QvTypeRecord<TType, TInst, TSystem, System>, QvTextureEffectSlots {
    QvVertBufInst* m_pVertBuf = nullptr;
    int32_t m_iCapacity = 0;
    int32_t m_iActive = 0; // the users set it, never above the capacity
    uint32_t m_uDestBlend = c_uQvBlendInvSrcAlpha;
    float m_fRadius = 0.0f;
    QvVec3 m_vBoxMin = {0, 0, 0}, m_vBoxMax = {0, 0, 0};

    QvBatchTypeRecord() = default;
    QvBatchTypeRecord(const QvBatchTypeRecord&) = delete;
    QvBatchTypeRecord& operator=(const QvBatchTypeRecord&) = delete;
    ~QvBatchTypeRecord() { QvBatchReleaseVertBuf(m_pVertBuf); }

    int32_t Active() const { return QvBatchClamp(m_iActive, m_iCapacity); }
    // The refill's cut of the active count.
    int32_t CutActive() { return m_iActive = Active(); }

    // Device loss and reset: the default-pool buffers go (the kind's
    // Invalidate where it has more than one), then come back refilled from
    // the array by the kind's CreateBuffers.
    bool Invalidate() {
        QvBatchReleaseVertBuf(m_pVertBuf);
        return true;
    }
    bool Restore() {
        TType& self = *static_cast<TType*>(this);
        self.Invalidate();
        return self.CreateBuffers();
    }

    // Bounding radius: the longest distance of the kind's points
    // (ForEachPoint) from the origin. Box: their per-component minimum and
    // maximum, from +1.0e38 and -1.0e38; nothing else fills it.
    void CalcRadius() {
        float largest = 0.0f;
        static_cast<TType*>(this)->ForEachPoint([&](const QvVec3& p) {
            const float l = QvVec3LengthSq(p);
            if (l > largest) largest = l;
        });
        m_fRadius = QvSqrt(largest);
    }
    void CalcBox() {
        m_vBoxMin = {1.0e38f, 1.0e38f, 1.0e38f};
        m_vBoxMax = {-1.0e38f, -1.0e38f, -1.0e38f};
        static_cast<TType*>(this)->ForEachPoint([&](const QvVec3& p) {
            QvVec3MinimizeInPlace(m_vBoxMin, p);
            QvVec3MaximizeInPlace(m_vBoxMax, p);
        });
    }

    // The head of the kind's Type file: effect and texture names ("NULL" for
    // none; one that cannot be loaded fails the load), the second texture
    // where the kind has one, then the destination blend label.
    bool ReadHead(QvTextureType** second = nullptr) {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.ReadEffectType(m_pEffect);
        ok = a.ReadTextureType(m_pTexture) && ok;
        if (second) ok = a.ReadTextureType(*second) && ok;
        int32_t blend = 0;
        ok = a.ReadAlphaBlendModeLabel(blend) && ok;
        m_uDestBlend = (uint32_t)blend;
        return ok;
    }
    bool WriteHead(const QvTextureType* const* second = nullptr) const {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteEffectType(m_pEffect) && a.WriteNewLine();
        ok = a.WriteTextureType(m_pTexture) && a.WriteNewLine() && ok;
        if (second) ok = a.WriteTextureType(*second) && a.WriteNewLine() && ok;
        return a.WriteAlphaBlendModeLabel((int32_t)m_uDestBlend) && a.WriteNewLine() && ok;
    }
    // The record count (capacity and active count), then the records, each
    // read by read(record) -> bool. The records are read before the room is
    // made, so a count the file cannot back costs no memory.
    template <class TRecord, class FRead>
    bool ReadRecords(TRecord*& array, FRead&& read) {
        int32_t count = 0;
        if (!QvAssetData.ReadInt(count)) return false;
        if (count < 0 || count > TType::c_iMaxCapacity) {
            QvDebug.Message("[%s] (Type Load) Type \"%s\" count %d is out of range!", TSystem::c_szKind, this->m_szName,
                            count);
            return false;
        }
        std::vector<TRecord> records;
        for (int32_t i = 0; i < count; ++i) {
            TRecord r{};
            if (!read(r)) return false;
            records.push_back(r);
        }
        if (!static_cast<TType*>(this)->Allocate(count)) return false;
        std::copy(records.begin(), records.end(), array);
        m_iActive = count;
        return true;
    }
    // The active count, then each active record through write(record) -> bool.
    template <class TRecord, class FWrite>
    bool WriteRecords(const TRecord* array, FWrite&& write) const {
        const int32_t n = Active();
        bool ok = QvAssetData.WriteInt(n, 1) && QvAssetData.WriteNewLine();
        for (int32_t i = 0; i < n; ++i) ok = write(array[i]) && ok;
        return ok;
    }

protected:
    // A zeroed array of that capacity in place of the old one and the
    // buffers (the kind's Invalidate); active count 0. False above the
    // kind's c_iMaxCapacity or without memory; the kind then makes its
    // buffers.
    template <class TRecord>
    bool AllocateRecords(TRecord*& array, int32_t capacity) {
        static_cast<TType*>(this)->Invalidate();
        delete[] array;
        array = nullptr;
        m_iCapacity = m_iActive = 0;
        if (capacity <= 0) return true;
        if (capacity > TType::c_iMaxCapacity) {
            QvDebug.Message("[%s] (Type Allocate) Type \"%s\" capacity %d is above %d!", TSystem::c_szKind,
                            this->m_szName, capacity, TType::c_iMaxCapacity);
            return false;
        }
        array = new (std::nothrow) TRecord[(size_t)capacity]();
        if (!array) return false;
        m_iCapacity = capacity;
        return true;
    }
    // A vertex buffer of vertsPerRecord vertices per record, named
    // "<prefix>QvVertBuf Inst (for <kind> Type "<name>")".
    bool CreateVertBuf(QvVertBufInst*& out, const char* prefix, uint32_t vertsPerRecord, uint32_t stride,
                       uint32_t fvf, uint32_t usage) {
        char name[c_iQvNameSize + 96];
        std::snprintf(name, sizeof name, "%sQvVertBuf Inst (for %s Type \"%s\")", prefix, TSystem::c_szKind,
                      this->m_szName);
        return QvBatchCreateVertBuf(out, vertsPerRecord * (uint32_t)m_iCapacity, stride, fvf, usage, name);
    }
    // The active records as they are into the vertex buffer (records laid
    // out as its vertices).
    template <class TRecord>
    bool FillVertBuf(const TRecord* array) {
        const int32_t n = CutActive();
        if (n < 1) return true;
        return QvBatchFillVertBuf(m_pVertBuf, array, (uint32_t)n * sizeof(TRecord));
    }
};

// The Inst fields, file and passes of the three kinds. The reflection pass
// draws through the Type's RenderReflection where it has one. (Defined in
// QvBatchKindImpl.h and instantiated by each kind's source file.)
template <class TInst, class TType, class TSystem, TSystem& System>
struct QvBatchInstRecord : QvInstRecord<TInst, TType, TSystem, System> {
    QvMat4 m_Matrix = c_QvBatchIdentity;
    bool m_abRenderFlags[c_iQvBatchRenderFlags] = {true};
    bool m_bShown = true;

    bool Load();
    bool Save() const;

    void Render();
    void RenderReflection();
    void RenderRefraction();
    void RenderShadow();
    // Visible := shown and the Type's bounding sphere at the matrix is in view.
    void Cull();

private:
    bool Passes(int flag) const;
};

// Puts a kind's reset walkers and scene walkers in place.
void QvBatchRegister(int reset, bool (*invalidate)(), bool (*restore)(), QvSceneKind kind, QvSceneWalk normal,
                     void (*normalWalker)(), QvSceneWalk reflection, void (*reflectionWalker)(),
                     QvSceneWalk refraction, void (*refractionWalker)(), void (*shadowWalker)());

// The system operations of the three kinds: every Type or Inst made puts the
// kind's device-reset and scene walkers in place (cheap, and a test may have
// cleared them). The kind gives RegisterWalkers() and SceneKind().
template <class TSystem, TSystem& System, class TType, class TInst>
struct QvBatchKindSystem : QvKindSystem<TSystem, TType, TInst> {
    using Base = QvKindSystem<TSystem, TType, TInst>;

    // With a capacity above 0 the array and the buffers too; a failure of
    // either frees the Type.
    bool CreateType(TType*& out, const char* name, int32_t capacity = 0) {
        TSystem::RegisterWalkers();
        return Base::CreateType(out, name, capacity);
    }
    bool LoadType(TType*& out, const char* name) {
        TSystem::RegisterWalkers();
        if (TType* found = this->FindType(name)) {
            ++found->m_iRefs;
            out = found;
            return found->m_bLoaded;
        }
        if (!CreateType(out, name, 0)) return false;
        return out->Load();
    }
    bool CreateInst(TType* type, TInst*& out, const char* name) {
        TSystem::RegisterWalkers();
        return Base::CreateInst(type, out, name);
    }
    bool LoadInst(TType* type, TInst*& out, const char* name) {
        if (!CreateInst(type, out, name)) return false;
        return out->Load();
    }

    // Around a device reset: every Type's default-pool buffers go, then come
    // back refilled from the arrays.
    static bool InvalidateAll() { return System.InvalidateTypes(); }
    static bool RestoreAll() { return System.RestoreTypes(); }

    // The walkers over the current scene's list of the kind.
    static void CullSceneInsts();
    static void RenderSceneInsts();
    static void RenderSceneInstsReflection();
    static void RenderSceneInstsRefraction();
    static void RenderSceneInstsStencilShadow();
    // The normal walk: visibility, then drawing.
    static void CullAndRenderSceneInsts();

protected:
    // The reset walkers (reset: the kind's QvGraph9ResetKind) and the walks
    // the kind takes part in; every kind casts planar shadows.
    static void Register(int reset, QvSceneWalk normal, QvSceneWalk reflection, QvSceneWalk refraction);

private:
    template <class F>
    static void ForEachSceneInst(F&& visit);
};
