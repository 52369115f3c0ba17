/*
 * Turns format codes, packed vertex codes and primitive counts into byte sizes and counts, with
 * functions that keep no state. FVFToElements does the most: it walks the code in a fixed field
 * order and measures each element with DeclTypeSize, and FVFStride reads its answer off the end of
 * that list. Codes that are not recognised give 0 or false, so a caller has to test a result
 * before dividing by it or sizing memory with it.
 */
#include "Platform/Graphics/Device/GraphicsTypes.h"

namespace Platform::Graphics {

// DXT formats land in the default and give 0, because a DXT1 pixel takes half a byte; RowPitch
// handles them by block instead.
uint32_t BytesPerPixel(Format format) {
    switch (format) {
    case FMT_A8R8G8B8:
    case FMT_X8R8G8B8:
    case FMT_A8B8G8R8:
    case FMT_X8B8G8R8:
    case FMT_D32:
    case FMT_D24S8:
    case FMT_D24X8:
    case FMT_R32F:
    case FMT_G16R16F:
    case FMT_INDEX32:
        return 4;
    case FMT_R8G8B8:
        return 3;
    case FMT_R5G6B5:
    case FMT_X1R5G5B5:
    case FMT_A1R5G5B5:
    case FMT_A4R4G4B4:
    case FMT_A8L8:
    case FMT_V8U8:
    case FMT_D16:
    case FMT_R16F:
    case FMT_INDEX16:
        return 2;
    case FMT_A8:
    case FMT_L8:
        return 1;
    case FMT_A16B16G16R16F:
        return 8;
    default:
        return 0;
    }
}

bool IsBlockCompressed(Format format) { return format == FMT_DXT1 || format == FMT_DXT3 || format == FMT_DXT5; }

bool IsDepthFormat(Format format) {
    return format == FMT_D16 || format == FMT_D24S8 || format == FMT_D24X8 || format == FMT_D32;
}

bool HasStencil(Format format) { return format == FMT_D24S8; }

// Compressed widths round up to whole 4-pixel blocks: a DXT1 row 5 pixels wide is 2 blocks, 16
// bytes, and a 1-pixel level still takes 8. Other rows get no alignment padding, so 3 pixels of
// R8G8B8 are 9 bytes.
uint32_t RowPitch(Format format, uint32_t width) {
    if (IsBlockCompressed(format)) {
        uint32_t blocks = (width + 3) / 4;
        return blocks * (format == FMT_DXT1 ? 8u : 16u);
    }
    return width * BytesPerPixel(format);
}

uint32_t RowCount(Format format, uint32_t height) { return IsBlockCompressed(format) ? (height + 3) / 4 : height; }

namespace {

// Each set has a two-bit code from bit 16 up. The codes are not in size order: 0 is the two-float
// default and 3 is one float.
uint32_t TexCoordSize(uint32_t fvf, uint32_t set) {
    switch ((fvf >> (set * 2 + 16)) & 3) {
    case 0:
        return 2;
    case 1:
        return 3;
    case 2:
        return 4;
    default:
        return 1;
    }
}

} // namespace

// Elements are packed without gaps in the order of the calls below. On false, count is untouched
// although out may be partly filled; no DECL_END is appended.
bool FVFToElements(uint32_t fvf, VertexElement (&out)[MaxVertexElements], uint32_t* count) {
    uint32_t n = 0;
    uint16_t offset = 0;
    auto add = [&](uint8_t type, uint8_t usage, uint8_t index) {
        out[n++] = VertexElement{0, offset, type, DECLMETHOD_DEFAULT, usage, index};
        offset = (uint16_t)(offset + DeclTypeSize(type));
    };
    uint32_t position = fvf & FVF_POSITION_MASK;
    uint32_t betas = 0;
    if (fvf & 0x1) return false; // reserved
    switch (position) {
    case FVF_XYZ:
        add(DECLTYPE_FLOAT3, DECLUSAGE_POSITION, 0);
        break;
    case FVF_XYZRHW:
        add(DECLTYPE_FLOAT4, DECLUSAGE_POSITIONT, 0);
        break;
    case FVF_XYZW:
        add(DECLTYPE_FLOAT4, DECLUSAGE_POSITION, 0);
        break;
    case FVF_XYZB1:
    case FVF_XYZB2:
    case FVF_XYZB3:
    case FVF_XYZB4:
    case FVF_XYZB5:
        add(DECLTYPE_FLOAT3, DECLUSAGE_POSITION, 0);
        // The beta codes step by 2 from FVF_XYZRHW: FVF_XYZB3 gives (0x00A - 0x004) / 2 = 3.
        betas = (position - FVF_XYZRHW) / 2;
        break;
    default:
        return false;
    }
    if (betas > 0) {
        // The last beta may hold four packed bytes of indices instead of a weight. FVF_XYZB4 with
        // FVF_LASTBETA_UBYTE4 becomes FLOAT3 weights and UBYTE4 indices; FVF_XYZB1 with it has
        // indices only.
        bool lastIsIndices = (fvf & (FVF_LASTBETA_UBYTE4 | FVF_LASTBETA_D3DCOLOR)) != 0;
        uint32_t weights = lastIsIndices ? betas - 1 : betas;
        if (weights > 0) add((uint8_t)(DECLTYPE_FLOAT1 + (weights - 1)), DECLUSAGE_BLENDWEIGHT, 0);
        if (lastIsIndices)
            add((fvf & FVF_LASTBETA_UBYTE4) ? DECLTYPE_UBYTE4 : DECLTYPE_D3DCOLOR, DECLUSAGE_BLENDINDICES, 0);
    }
    if (fvf & FVF_NORMAL) add(DECLTYPE_FLOAT3, DECLUSAGE_NORMAL, 0);
    if (fvf & FVF_PSIZE) add(DECLTYPE_FLOAT1, DECLUSAGE_PSIZE, 0);
    if (fvf & FVF_DIFFUSE) add(DECLTYPE_D3DCOLOR, DECLUSAGE_COLOR, 0);
    if (fvf & FVF_SPECULAR) add(DECLTYPE_D3DCOLOR, DECLUSAGE_COLOR, 1);
    uint32_t sets = (fvf & FVF_TEXCOUNT_MASK) >> FVF_TEXCOUNT_SHIFT;
    // The count field can hold up to 15, but the size codes in bits 16 to 31 have room for eight
    // sets.
    if (sets > 8) return false;
    for (uint32_t i = 0; i < sets; ++i)
        add((uint8_t)(DECLTYPE_FLOAT1 + (TexCoordSize(fvf, i) - 1)), DECLUSAGE_TEXCOORD, (uint8_t)i);
    *count = n;
    return true;
}

// Offsets only grow, so the last element's end is the stride: FVF_XYZ | FVF_NORMAL | FVF_TEX1
// gives 12 + 12 + 8 = 32.
uint32_t FVFStride(uint32_t fvf) {
    VertexElement elements[MaxVertexElements];
    uint32_t count = 0;
    if (!FVFToElements(fvf, elements, &count) || count == 0) return 0;
    const VertexElement& last = elements[count - 1];
    return last.Offset + DeclTypeSize(last.Type);
}

uint32_t DeclTypeSize(uint8_t type) {
    switch (type) {
    case DECLTYPE_FLOAT1:
        return 4;
    case DECLTYPE_FLOAT2:
        return 8;
    case DECLTYPE_FLOAT3:
        return 12;
    case DECLTYPE_FLOAT4:
        return 16;
    case DECLTYPE_D3DCOLOR:
    case DECLTYPE_UBYTE4:
    case DECLTYPE_UBYTE4N:
    case DECLTYPE_SHORT2:
    case DECLTYPE_SHORT2N:
    case DECLTYPE_USHORT2N:
    case DECLTYPE_UDEC3:
    case DECLTYPE_DEC3N:
    case DECLTYPE_FLOAT16_2:
        return 4;
    case DECLTYPE_SHORT4:
    case DECLTYPE_SHORT4N:
    case DECLTYPE_USHORT4N:
    case DECLTYPE_FLOAT16_4:
        return 8;
    default:
        return 0;
    }
}

uint32_t VertexCountOf(PrimitiveType type, uint32_t primitives) {
    // Must come first, or a strip or fan of no primitives would ask for 1 or 2 vertices.
    if (primitives == 0) return 0;
    switch (type) {
    case PT_POINTLIST:
        return primitives;
    case PT_LINELIST:
        return primitives * 2;
    case PT_LINESTRIP:
        return primitives + 1;
    case PT_TRIANGLELIST:
        return primitives * 3;
    case PT_TRIANGLESTRIP:
    case PT_TRIANGLEFAN:
        return primitives + 2;
    default:
        return 0;
    }
}

} // namespace Platform::Graphics
