#pragma once
// What the engine's 2D batch kinds (sprites, 2D lines, 2D particles and 2D
// dynamic meshes) share. A Type owns an array its users fill, a count, a
// texture, an optional effect and the device buffers that draw them. Users
// write the array and the count, upload and draw in one call; the draw order
// on screen is the call order. Positions are virtual-screen pixels, mapped to
// the back buffer when a Type is uploaded (x' = (x + offset x) * scale x,
// likewise y), so a change of the mapping shows from the next upload.
//
// A draw takes the effect's "EffectTechnique" under the programmable pipeline
// (nothing without an effect) and the fixed-function pipeline otherwise, sets
// what it needs first and leaves what every other drawer expects: sampler 0
// on Wrap and Wrap (the kinds that address textures), the destination blend
// on InvSrcAlpha, and after points, point sprites off and point scaling on.
// Counts outside 0 .. capacity are read as the nearest of the two.
//
// The kinds' Type and Inst files come from outside: every count and index is
// checked before use, and a file refused for what it holds is named.
//
// Main thread only.
#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvEffectType;
struct QvTextureType;
struct QvVertBufInst;
struct QvIndBufInst;

inline constexpr QvMat4 c_QvBatch2DIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// The device values the kinds default to and put back.
inline constexpr uint32_t c_uQvBatch2DWrap = 1;
inline constexpr uint32_t c_uQvBatch2DClamp = 3;
inline constexpr uint32_t c_uQvBatch2DInvSrcAlpha = 6;

// A corner of a quad, an end of a line or a vertex of a mesh.
struct QvBatch2DVertex {
    float x, y;      // virtual-screen pixels
    uint32_t colour; // ARGB
    float u, v;
};
static_assert(sizeof(QvBatch2DVertex) == 20);

// A virtual-screen point as the pre-transformed vertex the device draws:
// XYZRHW | DIFFUSE | TEX1, z and rhw 1.
struct QvScreenVertex2D {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(QvScreenVertex2D) == 28);

// A particle on the device: XYZRHW | DIFFUSE.
struct QvScreenPoint2D {
    float x, y, z, rhw;
    uint32_t colour;
};
static_assert(sizeof(QvScreenPoint2D) == 20);

QvScreenVertex2D QvVirtualToScreenVertex2D(const QvBatch2DVertex& v);
QvScreenPoint2D QvVirtualToScreenPoint2D(float x, float y, uint32_t colour);

inline int32_t QvBatch2DClamp(int32_t count, int32_t capacity) {
    return count < 0 ? 0 : count > capacity ? capacity : count;
}

// A zeroed array of `size` records in place of the old one (none for a size
// below 1); the capacity follows, the count becomes 0. False above the
// maximum or without memory, with no array left.
template <class TRecord>
bool QvBatch2DAllocateArray(TRecord*& array, int32_t& capacity, int32_t& count, int32_t size, int32_t maximum) {
    delete[] array;
    array = nullptr;
    capacity = count = 0;
    if (size < 1) return true;
    if (size > maximum) return false;
    array = new (std::nothrow) TRecord[(size_t)size]();
    if (!array) return false;
    capacity = size;
    return true;
}

// A dynamic, write-only default-pool vertex buffer named "QvVertBuf Inst (for
// <kind> Type "<name>")"; usage adds to dynamic | write-only.
bool QvBatch2DCreateVertBuf(QvVertBufInst*& out, const char* kind, const char* name, uint32_t vertices,
                            uint32_t stride, uint32_t fvf, uint32_t usage);
// 16-bit indices named "QvIndBuf Inst (for <kind> Type "<name>")".
bool QvBatch2DCreateIndBuf(QvIndBufInst*& out, const char* kind, const char* name, uint32_t indices, uint32_t usage,
                           Platform::Graphics::Pool pool);
bool QvBatch2DLock(QvVertBufInst* buffer, void*& data);
bool QvBatch2DUnlock(QvVertBufInst* buffer);

// Device vertices 0 .. count - 1, each map(i), into the buffer under a
// discard lock; true at once for none. False when the lock fails (the buffer
// is left as it was).
template <class TOut, class FMap>
bool QvBatch2DUpload(QvVertBufInst* buffer, int32_t count, FMap&& map) {
    if (count < 1) return true;
    void* data = nullptr;
    if (!QvBatch2DLock(buffer, data)) return false;
    TOut* out = static_cast<TOut*>(data);
    for (int32_t i = 0; i < count; ++i) out[i] = map(i);
    return QvBatch2DUnlock(buffer);
}

// The file being read by a Load, kept at its start (a texture named in it
// moves the reader's path to the texture's file). Its refusals name it.
class QvBatch2DFile {
public:
    // operation as "Type Load", role "Type" or "Inst"; the last message of a
    // refusal is "[kind] (operation) role "name" failed!", failed being
    // "load failed" unless given.
    QvBatch2DFile(const char* kind, const char* operation, const char* role, const char* name,
                  const char* failed = "load failed");

    // Reports what is wrong with the file, naming it, then the kind's load
    // message; answers false.
    bool Refuse(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    // A count of records (what, as "quad count") read and checked against
    // minimum .. maximum.
    bool ReadCount(int32_t& count, int32_t minimum, int32_t maximum, const char* what) const;
    // The count, then each record by read(record) -> bool into out. Nothing
    // is allocated for the count itself: a count the file cannot back fails
    // at its end.
    template <class TRecord, class FRead>
    bool ReadRecords(std::vector<TRecord>& out, int32_t minimum, int32_t maximum, const char* what,
                     FRead&& read) const {
        int32_t count = 0;
        if (!ReadCount(count, minimum, maximum, what)) return false;
        out.clear();
        for (int32_t i = 0; i < count; ++i) {
            TRecord r{};
            if (!read(r)) return false;
            out.push_back(r);
        }
        return true;
    }
    template <class TRecord, class FRead>
    bool ReadRecords(std::vector<TRecord>& out, int32_t maximum, const char* what, FRead&& read) const {
        return ReadRecords(out, 0, maximum, what, read);
    }
    const char* Path() const { return m_szPath; }

private:
    const char* m_szKind;
    const char* m_szOperation;
    const char* m_szRole;
    const char* m_szName;
    const char* m_szFailed;
    char m_szPath[512];
};

// One vertex as the sprites and lines store it: position, texture
// coordinates, colour (text: position 12.4, coordinates 8.4, colour).
bool QvBatch2DReadPosTexCol(QvBatch2DVertex& v);
bool QvBatch2DWritePosTexCol(const QvBatch2DVertex& v);

// How a draw goes: the primitive, its counts, the sampler addressing (none
// for lines and points) and the point size on the device.
struct QvBatch2DDraw {
    enum Primitive { Triangles, Lines, Points } ePrimitive;
    uint32_t uVertices, uPrimitives;
    bool bAddressing = false;
    uint32_t uAddressU = c_uQvBatch2DWrap, uAddressV = c_uQvBatch2DWrap;
    float fPointSize = 0.0f;
    bool bFixedFunctionOnly = false;
};

// What every 2D Type holds besides its own arrays: the device buffers, a
// texture and an effect (one counted reference each), the destination blend
// and the bounds. Released with the Type.
struct QvBatch2DSlots {
    QvVertBufInst* m_pVertBuf = nullptr;
    QvIndBufInst* m_pIndBuf = nullptr;   // the kinds that draw indexed
    QvTextureType* m_pTexture = nullptr; // may be null
    QvEffectType* m_pEffect = nullptr;   // may be null
    uint32_t m_uDestBlend = c_uQvBatch2DInvSrcAlpha;
    float m_fBoundingRadius = 0.0f;
    float m_afBoundingBox[4] = {0, 0, 0, 0}; // min x, min y, max x, max y

    QvBatch2DSlots() = default;
    QvBatch2DSlots(const QvBatch2DSlots&) = delete;
    QvBatch2DSlots& operator=(const QvBatch2DSlots&) = delete;
    ~QvBatch2DSlots();

    // Into the slot, whose old Type is released; true when loaded. Textures
    // are loaded with MIP maps.
    bool LoadEffectType(const char* name);
    bool LoadTextureType(const char* name);
    // An unloaded Type of that name into the slot.
    bool CreateEffectType(const char* name);
    bool CreateTextureType(const char* name);
    // Reference-moving: the held Type's Refs - 1 (not released), the new
    // one's + 1; nothing when it is the held one.
    void SetEffectType(QvEffectType* type);
    void SetTextureType(QvTextureType* type);

    void ReleaseVertBuf();
    void ReleaseIndBuf();

    // The draw of the Type's buffers with the world matrix; see the header.
    void Draw(const QvMat4& world, const QvBatch2DDraw& draw, const char* object);

    // The head of a Type file: effect and texture names ("NULL" for none;
    // one that cannot be loaded fails the load), the two address labels
    // where the kind has them, the destination blend label.
    bool ReadHead(uint32_t* addressU = nullptr, uint32_t* addressV = nullptr);
    // Its text form: effect, blank line, texture, new line, the address
    // labels with a space between and a new line, the blend label.
    bool WriteHead(const uint32_t* addressU = nullptr, const uint32_t* addressV = nullptr) const;

    // From forEach(visit(x, y)): min and max of x and y, starting from 1e38
    // and -1e38; the square root of the largest x * x + y * y (0 for none).
    template <class FForEach>
    void SetBoundingBox(FForEach&& forEach) {
        float* b = m_afBoundingBox;
        b[0] = b[1] = 1.0e38f;
        b[2] = b[3] = -1.0e38f;
        forEach([b](float x, float y) {
            if (x < b[0]) b[0] = x;
            if (y < b[1]) b[1] = y;
            if (x > b[2]) b[2] = x;
            if (y > b[3]) b[3] = y;
        });
    }
    template <class FForEach>
    void SetBoundingRadius(FForEach&& forEach) {
        float largest = 0.0f;
        forEach([&largest](float x, float y) {
            const float l = x * x + y * y;
            if (l > largest) largest = l;
        });
        m_fBoundingRadius = QvSqrt(largest);
    }
};

template <class TType, class TInst, class TSystem, TSystem& System>
struct QvBatch2DTypeRecord : QvTypeRecord<TType, TInst, TSystem, System>, QvBatch2DSlots {};

// The Type of the kinds with one array of records (quads, lines, particles)
// and one default-pool vertex buffer of c_uVertsPerRecord vertices a record.
// The kind gives the record limit c_iMaxRecords, the vertex format
// (c_uStride, c_uFVF, c_uUsage), UpdateVertBuf and ForEachPoint(visit(x, y))
// over the records in use.
template <class TType, class TInst, class TSystem, TSystem& System>
struct QvBatch2DArrayType : QvBatch2DTypeRecord<TType, TInst, TSystem, System> {
    int32_t m_iCapacity = 0;
    int32_t m_iCount = 0; // records uploaded and drawn

    int32_t Used() const { return QvBatch2DClamp(m_iCount, m_iCapacity); }

    void CalcBoundingBox() {
        this->SetBoundingBox([this](auto&& visit) { Self().ForEachPoint(visit); });
    }
    void CalcBoundingRadius() {
        this->SetBoundingRadius([this](auto&& visit) { Self().ForEachPoint(visit); });
    }

    // Device loss and reset: the vertex buffer goes, then comes back filled
    // from the array.
    bool Invalidate() {
        this->ReleaseVertBuf();
        return true;
    }
    bool Restore() {
        this->ReleaseVertBuf();
        if (m_iCapacity < 1) return true;
        return QvBatch2DCreateVertBuf(this->m_pVertBuf, TSystem::c_szKind, this->m_szName,
                                      TType::c_uVertsPerRecord * (uint32_t)m_iCapacity, TType::c_uStride,
                                      TType::c_uFVF, TType::c_uUsage) &&
               Self().UpdateVertBuf();
    }

protected:
    // A zeroed array of that capacity and a fresh vertex buffer in place of
    // the old ones; count 0.
    template <class TRecord>
    bool AllocateRecords(TRecord*& array, int32_t capacity) {
        this->ReleaseVertBuf();
        return QvBatch2DAllocateArray(array, m_iCapacity, m_iCount, capacity, TType::c_iMaxRecords) && Restore();
    }
    // The Type file's records after its head: their count (capacity and
    // count), then each by read(record); made, copied and uploaded once all
    // are read.
    template <class TRecord, class FRead>
    bool LoadRecords(const QvBatch2DFile& file, TRecord*& array, const char* what, FRead&& read) {
        std::vector<TRecord> records;
        if (!file.ReadRecords(records, TType::c_iMaxRecords, what, read) || !Self().Allocate((int32_t)records.size()))
            return false;
        std::copy(records.begin(), records.end(), array);
        m_iCount = m_iCapacity;
        return Self().UpdateVertBuf();
    }
    // The count in use, then each record by write(record), one a line.
    template <class TRecord, class FWrite>
    bool SaveRecords(const TRecord* array, FWrite&& write) const {
        QvAssetDataSystem& a = QvAssetData;
        const int32_t n = Used();
        bool ok = a.WriteInt(n) && a.WriteNewLine();
        for (int32_t i = 0; i < n; ++i) ok = write(array[i]) && a.WriteNewLine() && ok;
        return ok;
    }

private:
    TType& Self() { return *static_cast<TType*>(this); }
};

// The Inst of the sprites, lines and particles: a transform its draw uses
// as the world matrix, and a reference count.
template <class TInst, class TType, class TSystem, TSystem& System>
struct QvBatch2DInstRecord : QvInstRecord<TInst, TType, TSystem, System> {
    QvMat4 m_Matrix = c_QvBatch2DIdentity;
    int32_t m_iRefs = 1;

    // The Inst file: the transform.
    bool Load() {
        return System.LoadInstFile(*static_cast<TInst*>(this), [this] { return QvAssetData.ReadMat4(m_Matrix); });
    }
    bool Save() const {
        return System.SaveInstFile(*static_cast<const TInst*>(this), [this] {
            return QvAssetData.WriteMat4(m_Matrix, 7, 4, 12, 4) && QvAssetData.WriteDoubleNewLine();
        });
    }
    void Render() {
        if (this->m_pType) this->m_pType->Render(m_Matrix);
    }
};

// The system operations of the kinds: every Type or Inst made puts the
// kind's reset walkers (TSystem::c_eResetKind) in place, cheap, and a test
// may have cleared them. Before a reset every Type's default-pool buffers
// go; after it they come back refilled from the arrays.
template <class TSystem, TSystem& System, class TType, class TInst>
struct QvBatch2DKindSystem : QvKindSystem<TSystem, TType, TInst> {
    using Base = QvKindSystem<TSystem, TType, TInst>;

    static bool InvalidateAll() { return System.InvalidateTypes(); }
    static bool RestoreAll() { return System.RestoreTypes(); }
    static void RegisterWalkers() { QvGraph9.SetResetWalkers(TSystem::c_eResetKind, &InvalidateAll, &RestoreAll); }

    bool CreateType(TType*& out, const char* name, int32_t capacity = 0) {
        RegisterWalkers();
        return Base::CreateType(out, name, capacity);
    }
    bool LoadType(TType*& out, const char* name) {
        RegisterWalkers();
        return Base::LoadType(out, name);
    }
    bool CreateInst(TType* type, TInst*& out, const char* name) {
        RegisterWalkers();
        return Base::CreateInst(type, out, name);
    }
    bool LoadInst(TType* type, TInst*& out, const char* name) { return CreateInst(type, out, name) && out->Load(); }

protected:
    // CreateType for a capacity the kind checked: outside 0 .. maximum it is
    // refused with the creation message.
    bool CreateCheckedType(TType*& out, const char* name, int32_t capacity, int32_t maximum) {
        out = nullptr;
        if (capacity < 0 || capacity > maximum) {
            QvDebug.Message("[%s] (CreateType) Type \"%s\" creation failed!", TSystem::c_szKind, name);
            return false;
        }
        return CreateType(out, name, capacity);
    }
};
