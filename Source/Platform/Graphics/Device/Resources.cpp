// Resource objects: reference counts, locking and the checks every backend shares.
#include <cstring>

#include "Platform/Graphics/Device/Device.h"

namespace Platform::Graphics {

// ---------------------------------------------------------------------------
Resource::Resource(Device* device, ResourceKind kind, Pool pool, uint32_t usage)
    : m_pDevice(device), m_eKind(kind), m_ePool(pool), m_uUsage(usage), m_uRefs(1), m_pContainer(nullptr),
      m_pPrevLive(nullptr), m_pNextLive(nullptr) {}

// Leaves the device's live list through Untrack. Texture clears m_pDevice on its levels before
// deleting them, so for those this step is skipped.
Resource::~Resource() {
    if (m_pDevice) m_pDevice->Untrack(this);
}

// A mip level shares its texture's count: holding a level keeps the whole texture alive, and
// m_uRefs of the level itself stays unused while m_pContainer is set.
uint32_t Resource::AddRef() {
    if (m_pContainer) return m_pContainer->AddRef();
    return ++m_uRefs;
}

uint32_t Resource::Release() {
    if (m_pContainer) return m_pContainer->Release();
    // A count already at zero stays there; decrementing it would wrap to 4294967295.
    if (m_uRefs == 0) return 0;
    if (--m_uRefs == 0) {
        delete this;
        return 0;
    }
    return m_uRefs;
}

uint32_t Resource::RefCount() const { return m_pContainer ? m_pContainer->RefCount() : m_uRefs; }

// ---------------------------------------------------------------------------
Surface::Surface(Device* device, Pool pool, uint32_t usage, Format format, uint32_t width, uint32_t height)
    : Resource(device, ResourceKind::Surface, pool, usage), m_eFormat(format), m_uWidth(width), m_uHeight(height),
      m_uLevel(0), m_bLockable(false), m_bImplicit(false), m_uPitch(RowPitch(format, width)), m_bLocked(false),
      m_LockedArea{0, 0, 0, 0}, m_uLockFlags(0) {}

Result Surface::GetDesc(SurfaceDesc* desc) const {
    if (!desc) return GFXERR_INVALIDCALL;
    desc->Format = m_eFormat;
    desc->Type = RTYPE_SURFACE;
    desc->Usage = m_uUsage;
    desc->Pool = m_ePool;
    desc->MultiSampleType = MULTISAMPLE_NONE;
    desc->MultiSampleQuality = 0;
    desc->Width = m_uWidth;
    desc->Height = m_uHeight;
    return GFX_OK;
}

// Hands out a pointer straight into m_Bits, the copy in ordinary memory. The backend hears of the
// change at UnlockRect, so the area and flags are kept until then. One lock at a time is allowed,
// and a surface with no bits cannot be locked.
Result Surface::LockRect(LockedRect* locked, const Rect* rect, uint32_t flags) {
    if (!locked || !m_pDevice || !m_bLockable || m_bLocked || m_Bits.empty()) return GFXERR_INVALIDCALL;
    Rect area = rect ? *rect : Rect{0, 0, (int32_t)m_uWidth, (int32_t)m_uHeight};
    // Negative and empty rectangles are refused first, so the casts to unsigned below compare true
    // positive numbers.
    if (area.left < 0 || area.top < 0 || area.left >= area.right || area.top >= area.bottom ||
        (uint32_t)area.right > m_uWidth || (uint32_t)area.bottom > m_uHeight)
        return GFXERR_INVALIDCALL;
    size_t offset;
    if (IsBlockCompressed(m_eFormat)) {
        // Blocks are 4x4 texels, so the pointer can start at a block corner and nowhere else.
        // Right and bottom are not tested for this, which lets levels smaller than a block be
        // locked.
        if ((area.left & 3) || (area.top & 3)) return GFXERR_INVALIDCALL;
        // Pitch counts one row of blocks here. For DXT1 with left 8 and top 4, the offset is 1 *
        // pitch + 2 * 8 bytes.
        offset = (size_t)(area.top / 4) * m_uPitch + (size_t)(area.left / 4) * (m_eFormat == FMT_DXT1 ? 8 : 16);
    } else {
        offset = (size_t)area.top * m_uPitch + (size_t)area.left * BytesPerPixel(m_eFormat);
    }
    m_bLocked = true;
    m_LockedArea = area;
    m_uLockFlags = flags;
    locked->Pitch = (int32_t)m_uPitch;
    locked->pBits = m_Bits.data() + offset;
    return GFX_OK;
}

Result Surface::UnlockRect() {
    if (!m_bLocked) return GFXERR_INVALIDCALL;
    m_bLocked = false;
    // A read-only lock changed nothing, so the backend's upload is skipped.
    if (m_pDevice && !(m_uLockFlags & LOCK_READONLY)) m_pDevice->OnSurfaceUnlocked(this, m_LockedArea);
    return GFX_OK;
}

// Null for a surface that stands alone. The cast relies on containers being textures and nothing
// else.
Texture* Surface::GetContainerTexture() const { return static_cast<Texture*>(m_pContainer); }

// ---------------------------------------------------------------------------
Texture::Texture(Device* device, Pool pool, uint32_t usage, Format format, uint32_t width, uint32_t height)
    : Resource(device, ResourceKind::Texture, pool, usage), m_eFormat(format), m_uWidth(width), m_uHeight(height) {}

Texture::~Texture() {
    for (Surface* level : m_Levels) {
        level->m_pContainer = nullptr;
        level->m_pDevice = nullptr; // never tracked on its own
        delete level;
    }
}

Result Texture::GetLevelDesc(uint32_t level, SurfaceDesc* desc) const {
    if (level >= m_Levels.size()) return GFXERR_INVALIDCALL;
    return m_Levels[level]->GetDesc(desc);
}

Result Texture::GetSurfaceLevel(uint32_t level, Surface** surface) {
    if (!surface || level >= m_Levels.size()) return GFXERR_INVALIDCALL;
    // The reference is taken on the texture because Release on the returned level is forwarded
    // there; the two calls balance.
    AddRef();
    *surface = m_Levels[level];
    return GFX_OK;
}

Result Texture::LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) {
    if (level >= m_Levels.size()) return GFXERR_INVALIDCALL;
    return m_Levels[level]->LockRect(locked, rect, flags);
}

Result Texture::UnlockRect(uint32_t level) {
    if (level >= m_Levels.size()) return GFXERR_INVALIDCALL;
    return m_Levels[level]->UnlockRect();
}

void Texture::GenerateMipSubLevels() {
    if (m_pDevice && (m_uUsage & USAGE_AUTOGENMIPMAP)) m_pDevice->OnGenerateMips(this);
}

// ---------------------------------------------------------------------------
Buffer::Buffer(Device* device, ResourceKind kind, Pool pool, uint32_t usage, uint32_t size)
    : Resource(device, kind, pool, usage), m_Data(size, 0), m_eFormat(FMT_UNKNOWN), m_uFVF(0), m_bLocked(false),
      m_uLockOffset(0), m_uLockSize(0), m_uLockFlags(0) {}

// A size of 0 means everything from the offset to the end: with 100 bytes and offset 40 the lock
// covers 60. The offset and resolved size are remembered for Unlock, which passes them to the
// backend.
Result Buffer::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) {
    if (!data || !m_pDevice || m_bLocked) return GFXERR_INVALIDCALL;
    uint32_t total = (uint32_t)m_Data.size();
    if (offset > total) return GFXERR_INVALIDCALL;
    if (size == 0) size = total - offset;
    // Comparing with total - offset avoids the sum offset + size, which could wrap in 32 bits. The
    // check above keeps the subtraction from going below zero.
    if (size > total - offset) return GFXERR_INVALIDCALL;
    m_bLocked = true;
    m_uLockOffset = offset;
    m_uLockSize = size;
    m_uLockFlags = flags;
    *data = m_Data.data() + offset;
    return GFX_OK;
}

Result Buffer::Unlock() {
    if (!m_bLocked) return GFXERR_INVALIDCALL;
    m_bLocked = false;
    if (m_pDevice && !(m_uLockFlags & LOCK_READONLY))
        m_pDevice->OnBufferUnlocked(this, m_uLockOffset, m_uLockSize, m_uLockFlags);
    return GFX_OK;
}

Result Buffer::GetDesc(BufferDesc* desc) const {
    if (!desc) return GFXERR_INVALIDCALL;
    desc->Format = m_eFormat;
    desc->Type = m_eKind == ResourceKind::VertexBuffer ? RTYPE_VERTEXBUFFER : RTYPE_INDEXBUFFER;
    desc->Usage = m_uUsage;
    desc->Pool = m_ePool;
    desc->Size = (uint32_t)m_Data.size();
    desc->FVF = m_uFVF;
    return GFX_OK;
}

VertexBuffer::VertexBuffer(Device* device, Pool pool, uint32_t usage, uint32_t size, uint32_t fvf)
    : Buffer(device, ResourceKind::VertexBuffer, pool, usage, size) {
    m_uFVF = fvf;
}

IndexBuffer::IndexBuffer(Device* device, Pool pool, uint32_t usage, uint32_t size, Format format)
    : Buffer(device, ResourceKind::IndexBuffer, pool, usage, size) {
    m_eFormat = format;
}

// ---------------------------------------------------------------------------
VertexDeclaration::VertexDeclaration(Device* device)
    : Resource(device, ResourceKind::VertexDeclaration, POOL_MANAGED, 0) {}

// The count includes the closing DECL_END: three stored elements give n = 4, with the end mark at
// index 3. Passing null for elements asks for the count alone.
Result VertexDeclaration::GetDeclaration(VertexElement* elements, uint32_t* count) const {
    if (!count) return GFXERR_INVALIDCALL;
    uint32_t n = (uint32_t)m_Elements.size() + 1;
    if (elements) {
        if (*count != 0 && *count < n) return GFXERR_INVALIDCALL;
        std::memcpy(elements, m_Elements.data(), m_Elements.size() * sizeof(VertexElement));
        elements[n - 1] = DECL_END;
    }
    *count = n;
    return GFX_OK;
}

// ---------------------------------------------------------------------------
Query::Query(Device* device, QueryType type)
    : Resource(device, ResourceKind::Query, POOL_DEFAULT, 0), m_eType(type), m_eState(State::Fresh),
      m_uResetEpoch(0), m_uResult(0) {}

uint32_t Query::GetDataSize() const {
    switch (m_eType) {
    case QUERYTYPE_OCCLUSION:
    case QUERYTYPE_EVENT:
        return 4;
    case QUERYTYPE_TIMESTAMP:
        return 8;
    default:
        return 0;
    }
}

// Exactly one of begin and end must be given. An occlusion query goes from Building to Issued;
// other types accept the end alone and go straight to Issued.
Result Query::Issue(uint32_t flags) {
    if (!m_pDevice) return GFXERR_DEVICELOST;
    bool begin = (flags & ISSUE_BEGIN) != 0;
    bool end = (flags & ISSUE_END) != 0;
    if (begin == end) return GFXERR_INVALIDCALL;
    if (begin) {
        if (m_eType != QUERYTYPE_OCCLUSION) return GFXERR_INVALIDCALL;
    } else if (m_eType == QUERYTYPE_OCCLUSION &&
               (m_eState != State::Building || m_uResetEpoch != m_pDevice->m_uResetCount)) {
        return GFXERR_INVALIDCALL;
    }
    // State and epoch change after the backend has accepted the call, so a refused one leaves the
    // query as it was.
    Result result = m_pDevice->OnQueryIssue(this, flags);
    if (Failed(result)) return result;
    m_eState = begin ? State::Building : State::Issued;
    m_uResetEpoch = m_pDevice->m_uResetCount;
    return GFX_OK;
}

Result Query::GetData(void* data, uint32_t size, uint32_t flags) {
    if (!m_pDevice) return GFXERR_DEVICELOST;
    if (m_eState != State::Issued) return GFXERR_INVALIDCALL;
    // A device reset since the issue makes the result unreachable, so this is reported as a lost
    // device and not as a wrong call.
    if (m_uResetEpoch != m_pDevice->m_uResetCount) return GFXERR_DEVICELOST;
    if (size != 0 && (size < GetDataSize() || !data)) return GFXERR_INVALIDCALL;
    Result result = m_pDevice->OnQueryGetData(this, flags);
    // GFX_S_FALSE, meaning not ready yet, also leaves here, with the caller's memory untouched. A
    // size of 0 therefore polls without fetching anything.
    if (result != GFX_OK) return result;
    if (size != 0) {
        if (GetDataSize() == 8) {
            std::memcpy(data, &m_uResult, 8);
        } else {
            // Four-byte results are narrowed through a 32-bit variable first, so the copied bytes
            // do not depend on the byte order of the wider field.
            uint32_t value = (uint32_t)m_uResult;
            std::memcpy(data, &value, 4);
        }
    }
    return GFX_OK;
}

} // namespace Platform::Graphics
