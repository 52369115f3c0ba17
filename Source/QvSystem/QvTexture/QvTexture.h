#pragma once
// The engine's texture kind: named, reference-counted Types wrapping one device
// texture each, made in one of three ways: loaded from an image of the asset
// tree (shared by name, with or without a MIP chain), a render target the game
// draws into, or a write target whose pixels the game fills through a lock.
// A loaded Type keeps the image's own size (from the file's header) apart from
// the size of the device texture, which is rounded up to powers of two: the 2D
// kinds divide texel positions by the image size.
//
// Main thread only.
#include <cstdint>
#include <cstdio>

#include "Platform/Graphics/Device/Device.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvTextureSystem;
extern QvTextureSystem QvTexture;

struct QvTextureType : QvTypeRecord<QvTextureType, QvNoInst, QvTextureSystem, QvTexture> {
    uint32_t m_uWidth = 0, m_uHeight = 0;               // image size (loaded) or requested size (targets)
    uint32_t m_uSurfaceWidth = 0, m_uSurfaceHeight = 0; // level 0 of the device texture
    int32_t m_iPitch = 0;                               // bytes per row of level 0
    Platform::Graphics::Format m_eFormat = Platform::Graphics::FMT_UNKNOWN;
    bool m_bMIPMap = false;
    bool m_bDepthStencil = false;
    Platform::Graphics::Texture* m_pTex = nullptr;
    Platform::Graphics::Surface* m_pTargetSurface = nullptr;       // level 0 of a render target
    Platform::Graphics::Surface* m_pDepthStencilSurface = nullptr; // a render target's own depth buffer
    // A render target released for a device reset, made again on restore.
    bool m_bTargetInvalidated = false;

    ~QvTextureType();
    bool Load();
    bool CreateRenderTarget(uint32_t width, uint32_t height, Platform::Graphics::Format format);
    bool CreateWriteTarget(uint32_t width, uint32_t height, Platform::Graphics::Format format);
    // Level 0, whole; the row pitch is m_iPitch.
    bool Lock(void*& bits, uint32_t flags);
    bool Unlock();
    // Drawing into a render target: its surface and depth-stencil surface
    // (none: no depth test) become current; EndScene gives the back buffer back.
    void BeginScene();
    void EndScene();
    bool Invalidate();
    bool Restore();
    // A V8U8 offset map, and an A8R8G8B8 normal map with the height in alpha,
    // from the height in byte 0 of each 32-bit texel of level 0.
    bool ConvertToBumpMap();
    bool ConvertToNormalMap(float scale);
    bool IsRenderTarget() const { return m_pTargetSurface != nullptr || m_bTargetInvalidated; }

private:
    void ReleaseDeviceObjects();
};

struct QvTextureSystem : QvKindSystem<QvTextureSystem, QvTextureType> {
    static constexpr const char* c_szKind = "QvTexture";
    static constexpr auto c_pTypeDir = &QvConfigSystem::TextureTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::TextureTypeExt;

    // While false, a Load marks its Type loaded without reading or making anything.
    bool m_bLoadEnable = true;

    bool CreateType(QvTextureType*& out, const char* name, bool mipMap, bool depthStencil);
    // An existing Type of that name gets Refs + 1; a differing MIP-map request
    // is reported and answered false (out is set and counted all the same).
    bool LoadType(QvTextureType*& out, const char* name, bool mipMap);
    bool CreateUnloadedType(QvTextureType*& out, const char* name, bool mipMap);
    bool CreateRenderTargetType(QvTextureType*& out, const char* name, uint32_t width, uint32_t height,
                                Platform::Graphics::Format format, bool depthStencil);
    bool CreateWriteTargetType(QvTextureType*& out, const char* name, uint32_t width, uint32_t height,
                               Platform::Graphics::Format format, bool mipMap);
};

// The device-reset walkers QvGraph9 calls for this kind.
bool QvTexture_InvalidateTypes();
bool QvTexture_RestoreTypes();

// ---------------------------------------------------------------------------
// Image headers, read and written field by field (little-endian unless noted).

struct QvTGAFileSystem {
    static constexpr int c_iHeaderSize = 18;
    static constexpr int c_iFooterSize = 26;
    uint8_t m_uIDLength = 0, m_uColourMapType = 0, m_uImageType = 0;
    uint16_t m_uColourMapFirst = 0, m_uColourMapLength = 0;
    uint8_t m_uColourMapEntrySize = 0;
    uint16_t m_uXOrigin = 0, m_uYOrigin = 0, m_uWidth = 0, m_uHeight = 0;
    uint8_t m_uPixelDepth = 0, m_uImageDescriptor = 0;
    uint32_t m_uExtensionOffset = 0, m_uDeveloperOffset = 0;
    char m_szSignature[18] = {}; // "TRUEVISION-XFILE." and its zero

    bool ReadHeader(FILE* file);
    bool WriteHeader(FILE* file) const;
    bool WriteFooter(FILE* file);
};

struct QvDDSFileSystem {
    static constexpr int c_iHeaderSize = 20;
    static constexpr uint32_t c_uMagic = 0x20534444; // "DDS "
    static constexpr uint32_t c_uDescSize = 124;      // the size every DDS header gives
    uint32_t m_uMagic = 0, m_uSize = 0, m_uFlags = 0, m_uHeight = 0, m_uWidth = 0;

    bool ReadHeader(FILE* file);
    bool WriteHeader(FILE* file) const;
    // A DDS header: the magic and the description size as a DDS file has them.
    bool IsValid() const { return m_uMagic == c_uMagic && m_uSize == c_uDescSize; }
};

struct QvJPGFileSystem {
    static constexpr int c_iFrameSize = 9;
    uint8_t m_uMarker = 0, m_uCode = 0;
    uint16_t m_uLength = 0; // big-endian in the file, as are the sizes
    uint8_t m_uPrecision = 0;
    uint16_t m_uHeight = 0, m_uWidth = 0;

    // Walks the segments to the baseline start of frame (0xFF 0xC0).
    bool ReadHeader(FILE* file);
};

extern QvTGAFileSystem QvTGAFile;
extern QvDDSFileSystem QvDDSFile;
extern QvJPGFileSystem QvJPGFile;
