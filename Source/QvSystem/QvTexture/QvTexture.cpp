/*
 * Fills texture Types from TGA, DDS and JPEG files, makes render targets and writable textures,
 * and turns height images into bump or normal maps. A load reads the header through one of the
 * shared file objects, weighs the pixel data it promises against the file's length, and only then
 * lets the decoder open the file. The creation calls first make the Type with its flags, then fill
 * it, since the filling step reads those flags. Render targets live in the default pool and are
 * released and remade around a device reset; loaded and write textures are managed and stay. A
 * conversion builds a second texture and swaps it in only once it is complete.
 */
#include "QvSystem/QvTexture/QvTexture.h"

#include <cmath>
#include <cstring>
#include <string>

#include "Platform/Files/FileLookup.h"
#include "Platform/Graphics/Image/ImageFile.h"
#include "QvSystem/QvGraph9/QvGraph9.h"

using namespace Platform::Graphics;

QvTextureSystem QvTexture;
// One shared object per format, holding the fields of the last header read, so a caller takes what
// it needs before the next read.
QvTGAFileSystem QvTGAFile;
QvDDSFileSystem QvDDSFile;
QvJPGFileSystem QvJPGFile;
QV_REGISTER_LEAK_DUMP(QvTexture, QvLeakOrder_Device + 15);

namespace {

// Values are put together from single bytes, so neither the host's byte order nor the alignment of
// the pointer matters. TGA and DDS store the low byte first, JPEG the high byte first.
uint16_t Le16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) { return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24); }
uint16_t Be16(const uint8_t* p) { return (uint16_t)((p[0] << 8) | p[1]); }
void PutLe16(uint8_t* p, uint16_t v) {
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}
void PutLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = (uint8_t)(v >> (8 * i));
}

// Compares only the tail of the text, so "wall.TGA" ends with ".tga"; a text shorter than the
// ending never matches.
bool EndsWithNoCase(const std::string& text, const char* ending) {
    size_t n = std::strlen(ending);
    if (text.size() < n) return false;
    return QvNamesEqualNoCase(text.c_str() + text.size() - n, ending);
}

// A size a header may give: 1 to the largest texture side any device takes.
bool IsImageSide(uint32_t side) { return side >= 1 && side <= 16384; }

// Leaves the position at the end of the file, so a caller must seek before it reads. A failed seek
// or tell gives a negative size.
long FileSize(FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    return std::ftell(file);
}

// The pixel data a TGA header promises: its colour map, then every pixel.
// Run-length data is refused: the decoder reads past its buffer on it even
// when the packets cover the image exactly, and our textures are raw.
bool TgaPixelsPresent(const QvTGAFileSystem& h, uint64_t fileSize) {
    const uint32_t type = h.m_uImageType, base = type, depth = h.m_uPixelDepth;
    // Types 1, 2 and 3 are colour-mapped, true colour and grey. The run-length forms are 9 to 11
    // and fall outside the range.
    if (base < 1 || base > 3 || h.m_uColourMapType > 1) return false;
    uint64_t mapBytes = 0;
    if (base == 1) {
        // An 8-bit pixel can index 256 entries at most, so first plus length must stay within
        // that. Entry sizes round up to whole bytes: 15 bits take (15 + 7) / 8 = 2.
        const uint32_t entry = h.m_uColourMapEntrySize;
        if (h.m_uColourMapType != 1 || depth != 8 || h.m_uColourMapLength == 0 ||
            h.m_uColourMapFirst + h.m_uColourMapLength > 256 || (entry != 15 && entry != 16 && entry != 24 && entry != 32))
            return false;
        mapBytes = (uint64_t)h.m_uColourMapLength * ((entry + 7) / 8);
    } else if (h.m_uColourMapType != 0 || h.m_uColourMapLength != 0 || (base == 3 && depth != 8) ||
               (base == 2 && depth != 15 && depth != 16 && depth != 24 && depth != 32)) {
        return false;
    }
    // Done in 64 bits because the sides have not been range-checked yet and two 16-bit sides times
    // the pixel size can pass 32 bits. A 256 x 128 image at 24 bits needs 32768 * 3 = 98304 bytes
    // after the header, identifier and colour map.
    const uint64_t pixels = (uint64_t)h.m_uWidth * h.m_uHeight, bytesPerPixel = (depth + 7) / 8;
    return (uint64_t)QvTGAFileSystem::c_iHeaderSize + h.m_uIDLength + mapBytes + pixels * bytesPerPixel <= fileSize;
}

// The DDS kinds the decoder reads (DXT1, DXT3, DXT5 in whole blocks; 16, 24
// or 32-bit pixels), with level 0 present in full after the 128-byte header.
bool DdsPixelsPresent(FILE* file, uint32_t width, uint32_t height, uint64_t fileSize) {
    // The 128 bytes include the four of the magic, so the offsets below count from the start of
    // the file. Both sides must be at least 1 on entry, or height - 1 further down would wrap.
    constexpr uint32_t c_uHeaderBytes = 128, c_uPitchFlag = 0x8, c_uFourCCFlag = 0x4, c_uRGBFlag = 0x40;
    uint8_t b[c_uHeaderBytes];
    // Seeks back to the start because the header reader has already moved the position.
    if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(b, 1, sizeof b, file) != sizeof b) return false;
    const uint32_t flags = Le32(b + 8), pitch = Le32(b + 20), formatFlags = Le32(b + 80), bits = Le32(b + 88);
    uint64_t bytes = 0;
    if (formatFlags & c_uFourCCFlag) {
        const uint32_t fourCC = Le32(b + 84);
        // Bytes per 4 x 4 block: 8 for DXT1, 16 for DXT3 and DXT5. Zero marks any other code and
        // is refused below.
        const uint32_t block = fourCC == Le32((const uint8_t*)"DXT1") ? 8
                               : fourCC == Le32((const uint8_t*)"DXT3") || fourCC == Le32((const uint8_t*)"DXT5") ? 16
                                                                                                               : 0;
        if (block == 0 || width % 4 != 0 || height % 4 != 0) return false;
        // A 256 x 256 DXT1 image has 64 * 64 blocks of 8 bytes, so 32768 bytes must follow the
        // header.
        bytes = (uint64_t)(width / 4) * (height / 4) * block;
    } else if (formatFlags & c_uRGBFlag) {
        if (bits != 16 && bits != 24 && bits != 32) return false;
        const uint64_t line = (uint64_t)width * (bits / 8);
        // The header's pitch counts only when its flag is set; otherwise rows are taken as tightly
        // packed. A pitch shorter than a row of pixels is refused.
        const uint64_t step = (flags & c_uPitchFlag) ? pitch : line;
        if (step < line) return false;
        // The last row needs its pixels but no padding. Ten 24-bit pixels a row, pitch 32 and
        // height 4 give 3 * 32 + 30 = 126 bytes.
        bytes = (height - 1) * step + line;
    } else {
        return false;
    }
    return c_uHeaderBytes + bytes <= fileSize;
}

// At least two bits (a DC code and an end of block) per 8 x 8 block of the
// first component of a baseline JPEG.
bool JpegPixelsPresent(uint32_t width, uint32_t height, uint64_t fileSize) {
    // Two bits a block means four blocks to a byte. A 1024 x 768 image has 128 * 96 = 12288 blocks
    // and so needs a file of at least 3072 bytes. It is a lower bound only; a file that passes may
    // still be cut short.
    return (uint64_t)((width + 7) / 8) * ((height + 7) / 8) <= fileSize * 4;
}

// Called from CreateType, so the reset walkers are set before a Type made there can own a device
// object.
void RegisterWalkers() { QvGraph9.SetResetWalkers(QvGraph9Reset_Texture, &QvTexture_InvalidateTypes, &QvTexture_RestoreTypes); }

} // namespace

// Plain functions around the member calls, because the reset walkers are handed over as function
// addresses.
bool QvTexture_InvalidateTypes() { return QvTexture.InvalidateTypes(); }
bool QvTexture_RestoreTypes() { return QvTexture.RestoreTypes(); }

// ---------------------------------------------------------------------------
// Headers.

bool QvTGAFileSystem::ReadHeader(FILE* file) {
    // Reads from the current position, so the caller must have the file at its start. A null file
    // or short read returns before any field changes.
    uint8_t b[c_iHeaderSize];
    if (!file || std::fread(b, 1, sizeof b, file) != sizeof b) return false;
    m_uIDLength = b[0];
    m_uColourMapType = b[1];
    m_uImageType = b[2];
    m_uColourMapFirst = Le16(b + 3);
    m_uColourMapLength = Le16(b + 5);
    m_uColourMapEntrySize = b[7];
    m_uXOrigin = Le16(b + 8);
    m_uYOrigin = Le16(b + 10);
    m_uWidth = Le16(b + 12);
    m_uHeight = Le16(b + 14);
    m_uPixelDepth = b[16];
    m_uImageDescriptor = b[17];
    return true;
}

// The mirror of ReadHeader: each field goes to the same offset, at the current position of the
// file.
bool QvTGAFileSystem::WriteHeader(FILE* file) const {
    uint8_t b[c_iHeaderSize];
    b[0] = m_uIDLength;
    b[1] = m_uColourMapType;
    b[2] = m_uImageType;
    PutLe16(b + 3, m_uColourMapFirst);
    PutLe16(b + 5, m_uColourMapLength);
    b[7] = m_uColourMapEntrySize;
    PutLe16(b + 8, m_uXOrigin);
    PutLe16(b + 10, m_uYOrigin);
    PutLe16(b + 12, m_uWidth);
    PutLe16(b + 14, m_uHeight);
    b[16] = m_uPixelDepth;
    b[17] = m_uImageDescriptor;
    return file && std::fwrite(b, 1, sizeof b, file) == sizeof b;
}

bool QvTGAFileSystem::WriteFooter(FILE* file) {
    // Zero offsets say that the file has no extension area and no developer area.
    m_uExtensionOffset = 0;
    m_uDeveloperOffset = 0;
    std::memcpy(m_szSignature, "TRUEVISION-XFILE.", sizeof m_szSignature);
    uint8_t b[c_iFooterSize];
    PutLe32(b, m_uExtensionOffset);
    PutLe32(b + 4, m_uDeveloperOffset);
    std::memcpy(b + 8, m_szSignature, sizeof m_szSignature);
    return file && std::fwrite(b, 1, sizeof b, file) == sizeof b;
}

// Takes only the leading fields, from the current position. Height comes before width in this
// format, and the magic is stored here without being judged.
bool QvDDSFileSystem::ReadHeader(FILE* file) {
    uint8_t b[c_iHeaderSize];
    if (!file || std::fread(b, 1, sizeof b, file) != sizeof b) return false;
    m_uMagic = Le32(b);
    m_uSize = Le32(b + 4);
    m_uFlags = Le32(b + 8);
    m_uHeight = Le32(b + 12);
    m_uWidth = Le32(b + 16);
    return true;
}

bool QvDDSFileSystem::WriteHeader(FILE* file) const {
    uint8_t b[c_iHeaderSize];
    PutLe32(b, m_uMagic);
    PutLe32(b + 4, m_uSize);
    PutLe32(b + 8, m_uFlags);
    PutLe32(b + 12, m_uHeight);
    PutLe32(b + 16, m_uWidth);
    return file && std::fwrite(b, 1, sizeof b, file) == sizeof b;
}

// Walks the segments from marker to marker until it meets a baseline frame, which holds the image
// size. Positions are absolute, so it does not matter where the file stood on entry. The fields
// change only when such a frame is found.
bool QvJPGFileSystem::ReadHeader(FILE* file) {
    if (!file || std::fseek(file, 0, SEEK_END) != 0) return false;
    long size = std::ftell(file);
    long position = 2; // after the start of image
    while (size > 0 && position + 4 <= size) {
        uint8_t b[4];
        if (std::fseek(file, position, SEEK_SET) != 0 || std::fread(b, 1, 4, file) != 4) break;
        if (b[0] != 0xFF) {
            QvDebug.Message("[QvJPGFile] (ReadHeader) Invalid block encountered!");
            return false;
        }
        uint8_t code = b[1];
        // Steps one byte, not two, since the second 0xFF may itself start the real marker.
        if (code == 0xFF) { // fill byte before a marker
            position += 1;
            continue;
        }
        if (code == 0xD9) break; // end of image
        if (code == 0x01 || code == 0xD8 || (code >= 0xD0 && code <= 0xD7)) {
            position += 2; // markers without a length
            continue;
        }
        // The length counts its own two bytes but not the marker, so a value below 2 cannot
        // describe a segment.
        uint32_t length = Be16(b + 2);
        if (length < 2) {
            QvDebug.Message("[QvJPGFile] (ReadHeader) Invalid block encountered!");
            return false;
        }
        // Only the baseline frame is taken. Other frame kinds, such as progressive 0xC2, are
        // stepped over like any segment, and the walk then ends at the scan without a size.
        if (code == 0xC0) {
            uint8_t f[c_iFrameSize];
            // Seven is what the length must cover to reach the end of the width: itself 2,
            // precision 1, height 2, width 2. The frame is read again from its marker, so the
            // offsets below start at the 0xFF.
            if (length < 7 || std::fseek(file, position, SEEK_SET) != 0 || std::fread(f, 1, sizeof f, file) != sizeof f) {
                QvDebug.Message("[QvJPGFile] (ReadHeader) Invalid block encountered!");
                return false;
            }
            m_uMarker = f[0];
            m_uCode = f[1];
            m_uLength = Be16(f + 2);
            m_uPrecision = f[4];
            m_uHeight = Be16(f + 5);
            m_uWidth = Be16(f + 7);
            return true;
        }
        // The scan's coded data follows; a baseline frame would have come before it.
        if (code == 0xDA) break;
        // A segment at position 2 with length 16 puts the next marker at 2 + 16 + 2 = 20.
        position += (long)length + 2;
    }
    QvDebug.Message("[QvJPGFile] (ReadHeader) No SOF0 block encountered!");
    return false;
}

// ---------------------------------------------------------------------------
// The kind.

bool QvTextureSystem::CreateType(QvTextureType*& out, const char* name, bool mipMap, bool depthStencil) {
    RegisterWalkers();
    if (!QvKindSystem::CreateType(out, name)) return false;
    // Set before any texture exists, because Load, CreateWriteTarget and CreateRenderTarget choose
    // levels and depth surface from these flags.
    out->m_bMIPMap = mipMap;
    out->m_bDepthStencil = depthStencil;
    return true;
}

// Shares an existing Type of that name or creates and loads a new one. On a MIP mismatch the
// answer is false, yet the reference is already counted and out already points to the existing
// Type, whose own flag stays as it was. A found Type is not loaded again; its loaded state is the
// answer.
bool QvTextureSystem::LoadType(QvTextureType*& out, const char* name, bool mipMap) {
    if (QvTextureType* found = FindType(name)) {
        ++found->m_iRefs;
        out = found;
        if (found->m_bMIPMap != mipMap) {
            QvDebug.Message("[QvTexture] (LoadType) Type \"%s\" has differing request for MIP mapping! (Existing MIPMap "
                            "= %d Requested MIPMap = %d)",
                            name, (int)found->m_bMIPMap, (int)mipMap);
            return false;
        }
        return found->m_bLoaded;
    }
    if (!CreateType(out, name, mipMap, false)) return false;
    return out->Load();
}

// Makes the Type without a texture; its m_bLoaded is not touched here, and a later Load or
// CreateWriteTarget can fill it.
bool QvTextureSystem::CreateUnloadedType(QvTextureType*& out, const char* name, bool mipMap) {
    return CreateType(out, name, mipMap, false);
}

bool QvTextureSystem::CreateRenderTargetType(QvTextureType*& out, const char* name, uint32_t width, uint32_t height,
                                             Format format, bool depthStencil) {
    // Targets are made without MIP levels. If the second step fails, out still points to the new
    // Type.
    if (!CreateType(out, name, false, depthStencil)) return false;
    return out->CreateRenderTarget(width, height, format);
}

bool QvTextureSystem::CreateWriteTargetType(QvTextureType*& out, const char* name, uint32_t width, uint32_t height,
                                            Format format, bool mipMap) {
    if (!CreateType(out, name, mipMap, false)) return false;
    return out->CreateWriteTarget(width, height, format);
}

// ---------------------------------------------------------------------------
// Types.

QvTextureType::~QvTextureType() { ReleaseDeviceObjects(); }

// Serves both the destructor and Invalidate. Clearing the pointers makes a second call harmless
// and lets BeginScene, Lock and Invalidate see that nothing is held.
void QvTextureType::ReleaseDeviceObjects() {
    if (m_pTargetSurface) m_pTargetSurface->Release();
    if (m_pDepthStencilSurface) m_pDepthStencilSurface->Release();
    if (m_pTex) m_pTex->Release();
    m_pTargetSurface = nullptr;
    m_pDepthStencilSurface = nullptr;
    m_pTex = nullptr;
}

bool QvTextureType::Load() {
    std::string path = std::string(QvConfig.ApplicationReadPath) + QvConfig.AssetDir + QvConfig.TextureTypeDir +
                       m_szName + QvConfig.TextureTypeExt;
    // With loading switched off the Type counts as loaded but has no texture from here, so
    // m_bLoaded does not promise that m_pTex is set.
    if (!QvTexture.m_bLoadEnable) {
        m_bLoaded = true;
        return true;
    }
    std::string resolved;
    FILE* file = Platform::ResolvePathNoCase(path, resolved) ? std::fopen(resolved.c_str(), "rb") : nullptr;
    if (!file) {
        QvDebug.Message("[QvTexture] (Type Load) Type \"%s\" load failed!", m_szName);
        return false;
    }
    // Cleared before the header is judged, so a refused file leaves a size of zero and not that of
    // an earlier load.
    m_uWidth = m_uHeight = 0;
    // The decoder sees only a file whose header it can be held to: a size the
    // device takes and the pixel data present; it is told the kind, so it
    // never guesses another from the content.
    Device* device = QvGraph9.m_pD3DDevice;
    Caps caps{};
    if (device) device->GetDeviceCaps(&caps);
    const long size = FileSize(file);
    // A failed size becomes 0, against which no image with real sides passes its presence test.
    const uint64_t fileSize = size > 0 ? (uint64_t)size : 0;
    // FileSize left the position at the end, and the TGA and DDS readers start from where the file
    // stands.
    std::fseek(file, 0, SEEK_SET);
    // Stays Any when the extension is none of the three, which the check after the branches
    // refuses.
    ImageFileKind kind = ImageFileKind::Any;
    uint32_t width = 0, height = 0;
    bool present = false;
    if (EndsWithNoCase(path, ".tga")) {
        kind = ImageFileKind::Tga;
        if (QvTGAFile.ReadHeader(file)) {
            width = QvTGAFile.m_uWidth;
            height = QvTGAFile.m_uHeight;
            present = TgaPixelsPresent(QvTGAFile, fileSize);
        }
    } else if (EndsWithNoCase(path, ".dds")) {
        kind = ImageFileKind::Dds;
        if (QvDDSFile.ReadHeader(file) && QvDDSFile.IsValid()) {
            width = QvDDSFile.m_uWidth;
            height = QvDDSFile.m_uHeight;
            // The sides are checked first here because DdsPixelsPresent relies on a height of at
            // least 1. The other two kinds have their sides checked after the branches.
            present = IsImageSide(width) && IsImageSide(height) && DdsPixelsPresent(file, width, height, fileSize);
        }
    } else if (EndsWithNoCase(path, ".jpg")) {
        kind = ImageFileKind::Jpeg;
        if (QvJPGFile.ReadHeader(file)) {
            width = QvJPGFile.m_uWidth;
            height = QvJPGFile.m_uHeight;
            present = JpegPixelsPresent(width, height, fileSize);
        }
    }
    std::fclose(file);
    // The one gate for all kinds: past it there is a device, a known kind, pixel data in the file,
    // and sides within both the fixed range and the device's limits.
    if (!device || kind == ImageFileKind::Any || !present || !IsImageSide(width) || !IsImageSide(height) ||
        width > caps.MaxTextureWidth || height > caps.MaxTextureHeight) {
        QvDebug.Message("[QvTexture] (Type Load) Type \"%s\" load failed!", m_szName);
        return false;
    }
    m_uWidth = width;
    m_uHeight = height;

    // Zero levels asks for the full MIP chain, 1 for the top level only. A managed texture
    // survives a device reset, so Invalidate has nothing to do for it.
    if (Failed(CreateTextureFromFile(device, resolved.c_str(), m_bMIPMap ? 0 : 1, 0, FMT_UNKNOWN, POOL_MANAGED, 0,
                                     &m_pTex, nullptr, nullptr, kind))) {
        QvDebug.Message("[QvTexture] (Type Load) 'D3DXCreateTextureFromFileEx' (for Type \"%s\") failed!", m_szName);
        return false;
    }
    // FMT_UNKNOWN leaves the format to the loader, so the format and surface size are asked back
    // from level 0 and kept apart from the header's size.
    SurfaceDesc desc;
    if (Failed(m_pTex->GetLevelDesc(0, &desc))) {
        QvDebug.Message("[QvTexture] (Type Load) 'GetLevelDesc' (for Type \"%s\") failed!", m_szName);
        return false;
    }
    m_uSurfaceWidth = desc.Width;
    m_uSurfaceHeight = desc.Height;
    m_eFormat = desc.Format;
    LockedRect locked;
    // Locked only to learn the pitch; no pixel is read.
    if (Failed(m_pTex->LockRect(0, &locked, nullptr, LOCK_READONLY))) {
        QvDebug.Message("[QvTexture] (Type Load) 'LockRect' (for Type \"%s\") failed!", m_szName);
        return false;
    }
    m_iPitch = locked.Pitch;
    if (Failed(m_pTex->UnlockRect(0))) {
        QvDebug.Message("[QvTexture] (Type Load) 'UnlockRect' (for Type \"%s\") failed!", m_szName);
        return false;
    }
    m_bLoaded = true;
    return true;
}

bool QvTextureType::CreateRenderTarget(uint32_t width, uint32_t height, Format format) {
    Device* device = QvGraph9.m_pD3DDevice;
    // A render target has to be in the default pool, whose resources must be released before a
    // device reset. That is why Invalidate and Restore exist.
    if (!device || Failed(device->CreateTexture(width, height, 1, USAGE_RENDERTARGET, format, POOL_DEFAULT, &m_pTex))) {
        QvDebug.Message("[QvTexture] (Type CreateRenderTarget) 'D3DXCreateTexture' (for Type \"%s\") failed!", m_szName);
        return false;
    }
    // Holding this surface is what marks the Type as a render target: BeginScene binds it and
    // Invalidate tests for it.
    if (Failed(m_pTex->GetSurfaceLevel(0, &m_pTargetSurface))) {
        m_pTargetSurface = nullptr;
        QvDebug.Message("[QvTexture] (Type CreateRenderTarget) 'GetSurfaceLevel' (for Type \"%s\") failed!", m_szName);
        return false;
    }
    SurfaceDesc desc;
    if (Failed(m_pTargetSurface->GetDesc(&desc))) {
        QvDebug.Message("[QvTexture] (Type CreateRenderTarget) 'GetDesc' (for Type \"%s\") failed!", m_szName);
        return false;
    }
    // Sized from the colour surface, as the device wants a depth surface at least as large as its
    // target.
    if (m_bDepthStencil && Failed(device->CreateDepthStencilSurface(desc.Width, desc.Height, FMT_D24S8,
                                                                    MULTISAMPLE_NONE, 0, true, &m_pDepthStencilSurface))) {
        m_pDepthStencilSurface = nullptr;
        QvDebug.Message("[QvTexture] (Type CreateRenderTarget) 'CreateDepthStencilSurface' (for Type \"%s\") failed!",
                        m_szName);
        return false;
    }
    // Restore passes this size and format back in after a reset, so they must outlive the
    // surfaces. Clearing the flag here means that a failed attempt leaves it set and a later
    // Restore tries again.
    m_uWidth = width;
    m_uHeight = height;
    m_uSurfaceWidth = desc.Width;
    m_uSurfaceHeight = desc.Height;
    m_eFormat = format;
    m_bTargetInvalidated = false;
    return true;
}

bool QvTextureType::CreateWriteTarget(uint32_t width, uint32_t height, Format format) {
    Device* device = QvGraph9.m_pD3DDevice;
    // With MIP mapping the device derives the lower levels itself, so writers fill level 0 only. A
    // missing device is turned into a failed result to share the error path below.
    Result result = device ? device->CreateTexture(width, height, m_bMIPMap ? 0 : 1, m_bMIPMap ? (uint32_t)USAGE_AUTOGENMIPMAP : 0u,
                                                   format, POOL_MANAGED, &m_pTex)
                           : GFXERR_INVALIDCALL;
    if (Failed(result)) {
        m_pTex = nullptr;
        QvDebug.Message("[QvTexture] (Type CreateWriteTarget) 'D3DXCreateTexture' (for Type \"%s\") failed!", m_szName);
        return false;
    }
    SurfaceDesc desc;
    if (Failed(m_pTex->GetLevelDesc(0, &desc))) {
        QvDebug.Message("[QvTexture] (Type CreateWriteTarget) 'GetLevelDesc' (for Type \"%s\") failed!", m_szName);
        return false;
    }
    m_uWidth = width;
    m_uHeight = height;
    m_uSurfaceWidth = desc.Width;
    m_uSurfaceHeight = desc.Height;
    LockedRect locked;
    if (Failed(m_pTex->LockRect(0, &locked, nullptr, LOCK_READONLY))) {
        QvDebug.Message("[QvTexture] (Type CreateWriteTarget) 'LockRect' (for Type \"%s\") failed!", m_szName);
        return false;
    }
    m_iPitch = locked.Pitch;
    if (Failed(m_pTex->UnlockRect(0))) {
        QvDebug.Message("[QvTexture] (Type CreateWriteTarget) 'UnlockRect' (for Type \"%s\") failed!", m_szName);
        return false;
    }
    m_eFormat = format;
    return true;
}

// Gives access to level 0 until Unlock. The pitch is taken anew at each lock, and rows must be
// stepped by m_iPitch rather than by width. On failure bits is null.
bool QvTextureType::Lock(void*& bits, uint32_t flags) {
    bits = nullptr;
    LockedRect locked;
    if (!m_pTex || Failed(m_pTex->LockRect(0, &locked, nullptr, flags))) {
        QvDebug.Message("[QvTexture] (Type Lock) 'Tex->LockRect' (for Type \"%s\") failed!", m_szName);
        return false;
    }
    bits = locked.pBits;
    m_iPitch = locked.Pitch;
    return true;
}

bool QvTextureType::Unlock() {
    if (!m_pTex || Failed(m_pTex->UnlockRect(0))) {
        QvDebug.Message("[QvTexture] (Type Unlock) 'Tex->UnlockRect' (for Type \"%s\") failed!", m_szName);
        return false;
    }
    return true;
}

// Binds the colour surface, then the depth surface, then opens the scene; a failure on the way
// returns with the scene unopened. A Type without a depth surface passes null, which unbinds depth
// for the pass.
void QvTextureType::BeginScene() {
    Device* device = QvGraph9.m_pD3DDevice;
    if (!device || !m_pTargetSurface || Failed(device->SetRenderTarget(0, m_pTargetSurface))) {
        QvDebug.Message("[QvTexture] (Type BeginScene) 'SetRenderTarget' (for type \"%s\") failed!", m_szName);
        return;
    }
    if (Failed(device->SetDepthStencilSurface(m_pDepthStencilSurface))) {
        QvDebug.Message("[QvTexture] (Type BeginScene) 'SetDepthStencilSurface' (for type \"%s\") failed!", m_szName);
        return;
    }
    device->BeginScene();
}

// Closes the scene before the back buffer is bound again, so drawing after it no longer lands in
// the texture.
void QvTextureType::EndScene() {
    if (QvGraph9.m_pD3DDevice) QvGraph9.m_pD3DDevice->EndScene();
    QvGraph9.SetBackBufferRenderTarget();
}

// Only render targets are dropped. The flag records that there was one, since the surface pointer
// is gone afterwards.
bool QvTextureType::Invalidate() {
    if (!m_pTargetSurface) return true;
    ReleaseDeviceObjects();
    m_bTargetInvalidated = true;
    return true;
}

bool QvTextureType::Restore() {
    if (!m_bTargetInvalidated) return true;
    CreateRenderTarget(m_uWidth, m_uHeight, m_eFormat);
    return true;
}

namespace {

// Level 0 of the source and of a new texture of the given format, both locked.
struct ConversionFrame {
    // The source is borrowed from the Type; the target belongs to the frame until End hands it out
    // or releases it.
    Texture* pSource = nullptr;
    Texture* pTarget = nullptr;
    LockedRect Source{}, Target{};
    uint32_t uWidth = 0, uHeight = 0;
    // These tell End what to undo when Begin stopped halfway.
    bool bSourceLocked = false, bTargetLocked = false;

    // Accepts only sources of 4 bytes a texel, because Height steps by 4. After a false answer End
    // must still be called, as the source may be locked and the target created.
    bool Begin(Texture* source, Format format) {
        SurfaceDesc desc;
        Device* device = QvGraph9.m_pD3DDevice;
        if (!source || !device || Failed(source->GetLevelDesc(0, &desc)) || BytesPerPixel(desc.Format) != 4) return false;
        pSource = source;
        uWidth = desc.Width;
        uHeight = desc.Height;
        if (Failed(device->CreateTexture(uWidth, uHeight, 1, 0, format, POOL_MANAGED, &pTarget))) {
            pTarget = nullptr;
            return false;
        }
        bSourceLocked = Succeeded(pSource->LockRect(0, &Source, nullptr, LOCK_READONLY));
        bTargetLocked = bSourceLocked && Succeeded(pTarget->LockRect(0, &Target, nullptr, 0));
        return bTargetLocked;
    }
    // Byte 0 of the texel, the coordinates wrapping at the edges.
    int Height(int32_t x, int32_t y) const {
        // Adding the width first keeps the remainder from going negative: x = -1 at width 256
        // gives 255. It holds for coordinates no further than one width below zero, and the
        // converters go only one texel back.
        uint32_t wx = (uint32_t)((x + (int32_t)uWidth) % (int32_t)uWidth);
        uint32_t wy = (uint32_t)((y + (int32_t)uHeight) % (int32_t)uHeight);
        return ((const uint8_t*)Source.pBits)[(size_t)wy * (size_t)Source.Pitch + (size_t)wx * 4];
    }
    // Unlocks both; on success the target is the answer, else it is released.
    Texture* End(bool ok) {
        // A failed unlock also spoils the result, so a caller never receives a texture still
        // marked as locked.
        if (bTargetLocked && Failed(pTarget->UnlockRect(0))) ok = false;
        if (bSourceLocked && Failed(pSource->UnlockRect(0))) ok = false;
        ok = ok && bTargetLocked;
        if (!ok && pTarget) pTarget->Release();
        return ok ? pTarget : nullptr;
    }
};

} // namespace

// Stores at each texel how far its height rises from the left and the upper neighbour, as two
// signed bytes. On failure the Type keeps its old texture.
bool QvTextureType::ConvertToBumpMap() {
    ConversionFrame frame;
    bool ok = frame.Begin(m_pTex, FMT_V8U8);
    if (ok) {
        for (int32_t y = 0; y < (int32_t)frame.uHeight; ++y) {
            uint8_t* row = (uint8_t*)frame.Target.pBits + (size_t)y * (size_t)frame.Target.Pitch;
            for (int32_t x = 0; x < (int32_t)frame.uWidth; ++x) {
                int h = frame.Height(x, y);
                // The low byte is the signed difference: height 100 beside 97 stores 3, beside 110
                // it stores 246, which reads as -10.
                row[x * 2] = (uint8_t)((h - frame.Height(x - 1, y)) & 0xFF);
                row[x * 2 + 1] = (uint8_t)((h - frame.Height(x, y - 1)) & 0xFF);
            }
        }
    }
    Texture* converted = frame.End(ok);
    if (!converted) return false;
    // The old texture goes only after End has unlocked it and the new one is ready. The frame
    // still holds the pitch from its lock.
    m_pTex->Release();
    m_pTex = converted;
    m_eFormat = FMT_V8U8;
    m_iPitch = frame.Target.Pitch;
    return true;
}

// Builds a normal from the same two neighbours, with scale as its z part before normalising: a
// larger scale gives a flatter map. The height itself is kept in the alpha.
bool QvTextureType::ConvertToNormalMap(float scale) {
    ConversionFrame frame;
    bool ok = frame.Begin(m_pTex, FMT_A8R8G8B8);
    if (ok) {
        size_t pitch = (size_t)frame.Target.Pitch & ~(size_t)3;
        for (int32_t y = 0; y < (int32_t)frame.uHeight; ++y) {
            uint8_t* row = (uint8_t*)frame.Target.pBits + (size_t)y * pitch;
            for (int32_t x = 0; x < (int32_t)frame.uWidth; ++x) {
                int h = frame.Height(x, y);
                // Neighbour minus height, the opposite sign to the bump map. Height 10 with 13 on
                // the left, 10 above and scale 4 gives (3, 0, 4), length 5, so (0.6, 0, 0.8).
                double nx = frame.Height(x - 1, y) - h, ny = frame.Height(x, y - 1) - h, nz = scale;
                double length = std::sqrt(nx * nx + ny * ny + nz * nz);
                // The length is zero only on flat ground with a scale of 0; the vector then stays
                // zero and nothing is divided.
                if (length > 0.0) {
                    nx /= length;
                    ny /= length;
                    nz /= length;
                }
                uint32_t colour = QvGraph9System::PackVectorToColour((float)nx, (float)ny, (float)nz, (float)h / 255.0f);
                std::memcpy(row + (size_t)x * 4, &colour, 4);
            }
        }
    }
    Texture* converted = frame.End(ok);
    if (!converted) return false;
    m_pTex->Release();
    m_pTex = converted;
    m_eFormat = FMT_A8R8G8B8;
    m_iPitch = frame.Target.Pitch;
    return true;
}

// ---------------------------------------------------------------------------
// Texture references in asset files.

bool QvAssetDataSystem::ReadTextureType(QvTextureType*& slot) {
    // References in asset files always ask for MIP mapping, so a name already held by a Type
    // without it makes LoadType answer false.
    return ReadTypeReference("ReadTextureType", slot,
                             [](QvTextureType*& out, const char* name) { return QvTexture.LoadType(out, name, true); });
}

bool QvAssetDataSystem::WriteTextureType(const QvTextureType* type) { return WriteTypeReference("WriteTextureType", type); }
