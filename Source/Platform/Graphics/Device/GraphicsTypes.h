/*
 * Fixes the numbers, flag bits and plain records that the device layer passes around, with small
 * inline helpers to build and read them. Some groups name one choice out of several, while others
 * are bits to be ORed together and travel as uint32_t in the records. States are numbered with
 * gaps and serve directly as table indices, with a Count constant bounding each table. A vertex
 * layout is either a packed FVF code or a list of VertexElement, and the functions declared near
 * the end turn the first into the second.
 */
#pragma once
// Values and records of the graphics device layer. The numbers are the ones the
// engine stores in its asset files and tables (blend modes, address modes,
// compare functions, formats ...), so every enumerator keeps its numeric value.
#include <cstddef>
#include <cstdint>

namespace Platform::Graphics {

// ---------------------------------------------------------------------------
// Results: 0 success, 1 "not yet", negative values are failures.
using Result = int32_t;
inline constexpr Result GFX_OK = 0;
inline constexpr Result GFX_S_FALSE = 1;
// The failure codes have the top bit set, so the cast to the signed Result makes them negative,
// which is what Succeeded and Failed test.
inline constexpr Result GFXERR_OUTOFVIDEOMEMORY = (Result)0x8876017C;
inline constexpr Result GFXERR_WRONGTEXTUREFORMAT = (Result)0x88760818;
inline constexpr Result GFXERR_UNSUPPORTEDCOLOROPERATION = (Result)0x88760819;
inline constexpr Result GFXERR_DRIVERINTERNALERROR = (Result)0x88760827;
inline constexpr Result GFXERR_NOTFOUND = (Result)0x88760866;
inline constexpr Result GFXERR_MOREDATA = (Result)0x88760867;
inline constexpr Result GFXERR_DEVICELOST = (Result)0x88760868;
inline constexpr Result GFXERR_DEVICENOTRESET = (Result)0x88760869;
inline constexpr Result GFXERR_NOTAVAILABLE = (Result)0x8876086A;
inline constexpr Result GFXERR_INVALIDDEVICE = (Result)0x8876086B;
inline constexpr Result GFXERR_INVALIDCALL = (Result)0x8876086C;
inline constexpr Result GFXERR_OUTOFMEMORY = (Result)0x8007000E;
inline constexpr Result GFXERR_FAIL = (Result)0x80004005;

// GFX_S_FALSE passes as a success. Code that must tell "done" from "not yet" has to compare with
// GFX_OK itself.
inline constexpr bool Succeeded(Result r) { return r >= 0; }
inline constexpr bool Failed(Result r) { return r < 0; }

// ---------------------------------------------------------------------------
enum Format : uint32_t {
    FMT_UNKNOWN = 0,
    FMT_R8G8B8 = 20,
    // Channel names run from the highest bits to the lowest, so blue is the low byte here, as in
    // Colour; FMT_A8B8G8R8 has red there instead.
    FMT_A8R8G8B8 = 21,
    FMT_X8R8G8B8 = 22,
    FMT_R5G6B5 = 23,
    FMT_X1R5G5B5 = 24,
    FMT_A1R5G5B5 = 25,
    FMT_A4R4G4B4 = 26,
    FMT_A8 = 28,
    FMT_A8B8G8R8 = 32,
    FMT_X8B8G8R8 = 33,
    FMT_L8 = 50,
    FMT_A8L8 = 51,
    FMT_V8U8 = 60,
    FMT_D32 = 71,
    FMT_D24S8 = 75,
    FMT_D24X8 = 77,
    FMT_D16 = 80,
    FMT_INDEX16 = 101,
    FMT_INDEX32 = 102,
    FMT_R16F = 111,
    FMT_G16R16F = 112,
    FMT_R32F = 114,
    FMT_A16B16G16R16F = 116, // the value the engine uses for its high-precision targets
    // The characters are packed low byte first, 'D' being 0x44, so the three DXT codes differ only
    // in their top byte. They lie far outside the range of the other formats, so a table indexed
    // by Format is not practical.
    FMT_DXT1 = 0x31545844,   // 'D' 'X' 'T' '1'
    FMT_DXT3 = 0x33545844,
    FMT_DXT5 = 0x35545844,
};

enum Pool : uint32_t { POOL_DEFAULT = 0, POOL_MANAGED = 1, POOL_SYSTEMMEM = 2, POOL_SCRATCH = 3 };

// These are bits to combine. ORing two of them yields a uint32_t and not a Usage, which is why the
// descriptions below store the field as uint32_t.
enum Usage : uint32_t {
    USAGE_RENDERTARGET = 0x1,
    USAGE_DEPTHSTENCIL = 0x2,
    USAGE_WRITEONLY = 0x8,
    USAGE_SOFTWAREPROCESSING = 0x10,
    USAGE_DONOTCLIP = 0x20,
    USAGE_POINTS = 0x40,
    USAGE_DYNAMIC = 0x200,
    USAGE_AUTOGENMIPMAP = 0x400,
};

enum LockFlags : uint32_t {
    LOCK_READONLY = 0x10,
    LOCK_NOSYSLOCK = 0x800,
    LOCK_NOOVERWRITE = 0x1000,
    LOCK_DISCARD = 0x2000,
    LOCK_DONOTWAIT = 0x4000,
    LOCK_NO_DIRTY_UPDATE = 0x8000,
};

enum ResourceType : uint32_t {
    RTYPE_SURFACE = 1,
    RTYPE_TEXTURE = 3,
    RTYPE_VERTEXBUFFER = 6,
    RTYPE_INDEXBUFFER = 7,
};

// 2 to 16 name that many samples; NONMASKABLE takes its count from the
// quality level (level q: 2 << q samples).
enum MultiSampleType : uint32_t { MULTISAMPLE_NONE = 0, MULTISAMPLE_NONMASKABLE = 1, MULTISAMPLE_16_SAMPLES = 16 };
// The samples a type and quality ask for; 0 for none, -1 for no such type.
inline int32_t MultiSampleCount(MultiSampleType type, uint32_t quality) {
    // No multisampling with a non-zero quality is a contradictory request and is refused, not
    // treated as none.
    if (type == MULTISAMPLE_NONE) return quality == 0 ? 0 : -1;
    // The bound also keeps the shift small: qualities 0 to 3 give 2, 4, 8 and 16 samples.
    if (type == MULTISAMPLE_NONMASKABLE) return quality < 4 ? 2 << quality : -1;
    // NONE and NONMASKABLE are dealt with above, so the type here is its own sample count, from 2
    // to 16. Counts such as 3 or 5 pass too; whether a device offers them is a separate question.
    return type <= MULTISAMPLE_16_SAMPLES && quality == 0 ? (int32_t)type : -1;
}

enum DeviceType : uint32_t { DEVTYPE_HAL = 1, DEVTYPE_REF = 2, DEVTYPE_SW = 3, DEVTYPE_NULLREF = 4 };

enum SwapEffect : uint32_t { SWAPEFFECT_DISCARD = 1, SWAPEFFECT_FLIP = 2, SWAPEFFECT_COPY = 3 };

inline constexpr uint32_t PRESENT_INTERVAL_DEFAULT = 0;
inline constexpr uint32_t PRESENT_INTERVAL_ONE = 1;
// A marker in the top bit, not a number of intervals, so compare it for equality before treating
// the value as a count.
inline constexpr uint32_t PRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

// Device creation behaviour.
inline constexpr uint32_t CREATE_FPU_PRESERVE = 0x2;
inline constexpr uint32_t CREATE_MULTITHREADED = 0x4;
inline constexpr uint32_t CREATE_PUREDEVICE = 0x10;
inline constexpr uint32_t CREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
inline constexpr uint32_t CREATE_HARDWARE_VERTEXPROCESSING = 0x40;
inline constexpr uint32_t CREATE_MIXED_VERTEXPROCESSING = 0x80;

inline constexpr uint32_t DEVCAPS_HWTRANSFORMANDLIGHT = 0x10000;

// Shader versions as the capabilities report them.
inline constexpr uint32_t VertexShaderVersion(uint32_t major, uint32_t minor) { return 0xFFFE0000u | (major << 8) | minor; }
// Versions of one kind compare correctly as plain numbers because major sits above minor: 3.0 is
// 0xFFFF0300 and 2.0 is 0xFFFF0200. The upper half differs between vertex and pixel versions, so
// the two kinds must not be compared with each other. Minor has to stay below 256 or it spills
// into major.
inline constexpr uint32_t PixelShaderVersion(uint32_t major, uint32_t minor) { return 0xFFFF0000u | (major << 8) | minor; }

// Clear flags.
inline constexpr uint32_t CLEAR_TARGET = 0x1;
inline constexpr uint32_t CLEAR_ZBUFFER = 0x2;
inline constexpr uint32_t CLEAR_STENCIL = 0x4;

// ---------------------------------------------------------------------------
// Render states.
enum RenderState : uint32_t {
    RS_ZENABLE = 7,
    RS_FILLMODE = 8,
    RS_SHADEMODE = 9,
    RS_ZWRITEENABLE = 14,
    RS_ALPHATESTENABLE = 15,
    RS_LASTPIXEL = 16,
    RS_SRCBLEND = 19,
    RS_DESTBLEND = 20,
    RS_CULLMODE = 22,
    RS_ZFUNC = 23,
    RS_ALPHAREF = 24,
    RS_ALPHAFUNC = 25,
    RS_DITHERENABLE = 26,
    RS_ALPHABLENDENABLE = 27,
    RS_FOGENABLE = 28,
    RS_SPECULARENABLE = 29,
    RS_FOGCOLOR = 34,
    RS_FOGTABLEMODE = 35,
    RS_FOGSTART = 36,
    RS_FOGEND = 37,
    RS_FOGDENSITY = 38,
    RS_RANGEFOGENABLE = 48,
    RS_STENCILENABLE = 52,
    RS_STENCILFAIL = 53,
    RS_STENCILZFAIL = 54,
    RS_STENCILPASS = 55,
    RS_STENCILFUNC = 56,
    RS_STENCILREF = 57,
    RS_STENCILMASK = 58,
    RS_STENCILWRITEMASK = 59,
    RS_TEXTUREFACTOR = 60,
    RS_WRAP0 = 128,
    RS_CLIPPING = 136,
    RS_LIGHTING = 137,
    RS_AMBIENT = 139,
    RS_FOGVERTEXMODE = 140,
    RS_COLORVERTEX = 141,
    RS_LOCALVIEWER = 142,
    RS_NORMALIZENORMALS = 143,
    RS_DIFFUSEMATERIALSOURCE = 145,
    RS_SPECULARMATERIALSOURCE = 146,
    RS_AMBIENTMATERIALSOURCE = 147,
    RS_EMISSIVEMATERIALSOURCE = 148,
    RS_VERTEXBLEND = 151,
    RS_CLIPPLANEENABLE = 152,
    RS_POINTSIZE = 154,
    RS_POINTSIZE_MIN = 155,
    RS_POINTSPRITEENABLE = 156,
    RS_POINTSCALEENABLE = 157,
    RS_POINTSCALE_A = 158,
    RS_POINTSCALE_B = 159,
    RS_POINTSCALE_C = 160,
    RS_MULTISAMPLEANTIALIAS = 161,
    RS_MULTISAMPLEMASK = 162,
    RS_POINTSIZE_MAX = 166,
    RS_INDEXEDVERTEXBLENDENABLE = 167,
    RS_COLORWRITEENABLE = 168,
    RS_TWEENFACTOR = 170,
    RS_BLENDOP = 171,
    RS_SCISSORTESTENABLE = 174,
    RS_SLOPESCALEDEPTHBIAS = 175,
    RS_ANTIALIASEDLINEENABLE = 176,
    RS_TWOSIDEDSTENCILMODE = 185,
    RS_CCW_STENCILFAIL = 186,
    RS_CCW_STENCILZFAIL = 187,
    RS_CCW_STENCILPASS = 188,
    RS_CCW_STENCILFUNC = 189,
    // The masks for the further render targets do not follow RS_COLORWRITEENABLE. Adding a target
    // index to 168 would reach unrelated states, such as RS_TWEENFACTOR at 170.
    RS_COLORWRITEENABLE1 = 190,
    RS_COLORWRITEENABLE2 = 191,
    RS_COLORWRITEENABLE3 = 192,
    RS_BLENDFACTOR = 193,
    RS_SRGBWRITEENABLE = 194,
    RS_DEPTHBIAS = 195,
    RS_SEPARATEALPHABLENDENABLE = 206,
    RS_SRCBLENDALPHA = 207,
    RS_DESTBLENDALPHA = 208,
    RS_BLENDOPALPHA = 209,
};
// The highest state listed is 209. A new state numbered 256 or more would not fit a table of this
// size.
inline constexpr uint32_t RenderStateCount = 256; // states are stored by number below this

enum FillMode : uint32_t { FILL_POINT = 1, FILL_WIREFRAME = 2, FILL_SOLID = 3 };
enum ShadeMode : uint32_t { SHADE_FLAT = 1, SHADE_GOURAUD = 2, SHADE_PHONG = 3 };
// The mode names the winding that is thrown away, not the one that is kept.
enum CullMode : uint32_t { CULL_NONE = 1, CULL_CW = 2, CULL_CCW = 3 };
// Less one, the value is a mask of the outcomes that pass: 1 less, 2 equal, 4 greater.
// CMP_LESSEQUAL is 4, and 4 - 1 = 3 is less or equal. Zero is no comparison at all, so zeroed
// state memory is not a usable default.
enum CompareFunc : uint32_t {
    CMP_NEVER = 1,
    CMP_LESS = 2,
    CMP_EQUAL = 3,
    CMP_LESSEQUAL = 4,
    CMP_GREATER = 5,
    CMP_NOTEQUAL = 6,
    CMP_GREATEREQUAL = 7,
    CMP_ALWAYS = 8,
};
enum Blend : uint32_t {
    BLEND_ZERO = 1,
    BLEND_ONE = 2,
    BLEND_SRCCOLOR = 3,
    BLEND_INVSRCCOLOR = 4,
    BLEND_SRCALPHA = 5,
    BLEND_INVSRCALPHA = 6,
    BLEND_DESTALPHA = 7,
    BLEND_INVDESTALPHA = 8,
    BLEND_DESTCOLOR = 9,
    BLEND_INVDESTCOLOR = 10,
    BLEND_SRCALPHASAT = 11,
    BLEND_BOTHSRCALPHA = 12,
    BLEND_BOTHINVSRCALPHA = 13,
    BLEND_BLENDFACTOR = 14,
    BLEND_INVBLENDFACTOR = 15,
};
enum BlendOp : uint32_t { BLENDOP_ADD = 1, BLENDOP_SUBTRACT = 2, BLENDOP_REVSUBTRACT = 3, BLENDOP_MIN = 4, BLENDOP_MAX = 5 };
enum StencilOp : uint32_t {
    STENCILOP_KEEP = 1,
    STENCILOP_ZERO = 2,
    STENCILOP_REPLACE = 3,
    // The SAT pair stops at the ends of the range, while INCR and DECR wrap around, for instance
    // from 255 to 0 in an 8-bit stencil.
    STENCILOP_INCRSAT = 4,
    STENCILOP_DECRSAT = 5,
    STENCILOP_INVERT = 6,
    STENCILOP_INCR = 7,
    STENCILOP_DECR = 8,
};
enum FogMode : uint32_t { FOG_NONE = 0, FOG_EXP = 1, FOG_EXP2 = 2, FOG_LINEAR = 3 };
enum MaterialColorSource : uint32_t { MCS_MATERIAL = 0, MCS_COLOR1 = 1, MCS_COLOR2 = 2 };
enum VertexBlendFlags : uint32_t {
    VBF_DISABLE = 0,
    VBF_1WEIGHTS = 1,
    VBF_2WEIGHTS = 2,
    VBF_3WEIGHTS = 3,
    VBF_TWEENING = 255,
    // Zero is already taken by VBF_DISABLE, so this needs a number of its own. The value therefore
    // cannot be used as a weight count without a check for the special cases.
    VBF_0WEIGHTS = 256,
};
enum ZBufferType : uint32_t { ZB_FALSE = 0, ZB_TRUE = 1, ZB_USEW = 2 };

// ---------------------------------------------------------------------------
// Texture-stage states.
enum TextureStageState : uint32_t {
    TSS_COLOROP = 1,
    TSS_COLORARG1 = 2,
    TSS_COLORARG2 = 3,
    TSS_ALPHAOP = 4,
    TSS_ALPHAARG1 = 5,
    TSS_ALPHAARG2 = 6,
    TSS_BUMPENVMAT00 = 7,
    TSS_BUMPENVMAT01 = 8,
    TSS_BUMPENVMAT10 = 9,
    TSS_BUMPENVMAT11 = 10,
    TSS_TEXCOORDINDEX = 11,
    TSS_BUMPENVLSCALE = 22,
    TSS_BUMPENVLOFFSET = 23,
    TSS_TEXTURETRANSFORMFLAGS = 24,
    TSS_COLORARG0 = 26,
    TSS_ALPHAARG0 = 27,
    TSS_RESULTARG = 28,
    TSS_CONSTANT = 32,
};
// One more than TSS_CONSTANT, the highest state, so that a state can index a table directly. It
// has to grow if a higher state is added.
inline constexpr uint32_t TextureStageStateCount = 33;
// The same limit shows in the eight matrices from TS_TEXTURE0 to TS_TEXTURE7 and the eight
// coordinate sets of an FVF code. Effects also take it as their limit of textures, although
// MaxSamplers is larger.
inline constexpr uint32_t MaxTextureStages = 8;

enum TextureOp : uint32_t {
    TOP_DISABLE = 1,
    TOP_SELECTARG1 = 2,
    TOP_SELECTARG2 = 3,
    TOP_MODULATE = 4,
    TOP_MODULATE2X = 5,
    TOP_MODULATE4X = 6,
    TOP_ADD = 7,
    TOP_ADDSIGNED = 8,
    TOP_ADDSIGNED2X = 9,
    TOP_SUBTRACT = 10,
    TOP_ADDSMOOTH = 11,
    TOP_BLENDDIFFUSEALPHA = 12,
    TOP_BLENDTEXTUREALPHA = 13,
    TOP_BLENDFACTORALPHA = 14,
    TOP_BLENDTEXTUREALPHAPM = 15,
    TOP_BLENDCURRENTALPHA = 16,
    TOP_PREMODULATE = 17,
    TOP_MODULATEALPHA_ADDCOLOR = 18,
    TOP_MODULATECOLOR_ADDALPHA = 19,
    TOP_MODULATEINVALPHA_ADDCOLOR = 20,
    TOP_MODULATEINVCOLOR_ADDALPHA = 21,
    TOP_BUMPENVMAP = 22,
    TOP_BUMPENVMAPLUMINANCE = 23,
    TOP_DOTPRODUCT3 = 24,
    TOP_MULTIPLYADD = 25,
    TOP_LERP = 26,
};

// Texture-stage arguments (a source and optional modifiers).
inline constexpr uint32_t TA_SELECTMASK = 0x0F;
// Sources are values within TA_SELECTMASK, not bits, and this one is 0. Mask first and then
// compare: TA_TEXTURE | TA_COMPLEMENT is 0x12, whose source is 0x12 & 0x0F = 2.
inline constexpr uint32_t TA_DIFFUSE = 0x0;
inline constexpr uint32_t TA_CURRENT = 0x1;
inline constexpr uint32_t TA_TEXTURE = 0x2;
inline constexpr uint32_t TA_TFACTOR = 0x3;
inline constexpr uint32_t TA_SPECULAR = 0x4;
inline constexpr uint32_t TA_TEMP = 0x5;
inline constexpr uint32_t TA_CONSTANT = 0x6;
// Modifiers sit above the select mask, so they can be added to a source without changing it.
inline constexpr uint32_t TA_COMPLEMENT = 0x10;
inline constexpr uint32_t TA_ALPHAREPLICATE = 0x20;

// Texture-coordinate index: low bits the set, high bits the generation mode.
inline constexpr uint32_t TSS_TCI_PASSTHRU = 0x00000;
// The modes are successive values, not separate bits: the reflection mode 0x30000 contains both
// this one and the position mode. Compare the whole upper part. 0x20001 means camera-space
// position with set 1.
inline constexpr uint32_t TSS_TCI_CAMERASPACENORMAL = 0x10000;
inline constexpr uint32_t TSS_TCI_CAMERASPACEPOSITION = 0x20000;
inline constexpr uint32_t TSS_TCI_CAMERASPACEREFLECTIONVECTOR = 0x30000;
inline constexpr uint32_t TSS_TCI_SPHEREMAP = 0x40000;

enum TextureTransformFlags : uint32_t {
    TTFF_DISABLE = 0,
    TTFF_COUNT1 = 1,
    TTFF_COUNT2 = 2,
    TTFF_COUNT3 = 3,
    TTFF_COUNT4 = 4,
    // A bit added to a count, as in TTFF_COUNT3 | TTFF_PROJECTED = 259. It must be masked off
    // before the rest is read as a number of coordinates.
    TTFF_PROJECTED = 256,
};

// ---------------------------------------------------------------------------
// Sampler states.
enum SamplerState : uint32_t {
    SAMP_ADDRESSU = 1,
    SAMP_ADDRESSV = 2,
    SAMP_ADDRESSW = 3,
    SAMP_BORDERCOLOR = 4,
    SAMP_MAGFILTER = 5,
    SAMP_MINFILTER = 6,
    SAMP_MIPFILTER = 7,
    SAMP_MIPMAPLODBIAS = 8,
    SAMP_MAXMIPLEVEL = 9,
    SAMP_MAXANISOTROPY = 10,
    SAMP_SRGBTEXTURE = 11,
    SAMP_ELEMENTINDEX = 12,
    SAMP_DMAPOFFSET = 13,
};
// One past SAMP_DMAPOFFSET, so every sampler state can index a table directly; slot 0 belongs to
// no state.
inline constexpr uint32_t SamplerStateCount = 14;
inline constexpr uint32_t MaxSamplers = 16;

enum TextureFilter : uint32_t { TEXF_NONE = 0, TEXF_POINT = 1, TEXF_LINEAR = 2, TEXF_ANISOTROPIC = 3 };
enum TextureAddress : uint32_t {
    TADDRESS_WRAP = 1,
    TADDRESS_MIRROR = 2,
    TADDRESS_CLAMP = 3,
    TADDRESS_BORDER = 4,
    TADDRESS_MIRRORONCE = 5,
};

// ---------------------------------------------------------------------------
// Transforms.
enum TransformState : uint32_t {
    TS_VIEW = 2,
    TS_PROJECTION = 3,
    TS_TEXTURE0 = 16,
    TS_TEXTURE7 = 23,
    TS_WORLD = 256,
};
// Index 0 is TS_WORLD itself. The result is a plain uint32_t, so passing it as a TransformState
// needs a cast.
inline constexpr uint32_t TS_WORLDMATRIX(uint32_t index) { return 256 + index; }
// With this limit the world matrices take the numbers 256 to 511, and a table indexed by transform
// number needs 512 entries.
inline constexpr uint32_t MaxWorldMatrices = 256;

// ---------------------------------------------------------------------------
enum PrimitiveType : uint32_t {
    PT_POINTLIST = 1,
    PT_LINELIST = 2,
    PT_LINESTRIP = 3,
    PT_TRIANGLELIST = 4,
    PT_TRIANGLESTRIP = 5,
    PT_TRIANGLEFAN = 6,
};

// Flexible vertex format codes.
inline constexpr uint32_t FVF_POSITION_MASK = 0x400E;
// The position codes are values of one field, not flags: FVF_XYZB1 has the bits of both FVF_XYZ
// and FVF_XYZRHW. Apply FVF_POSITION_MASK and compare the result.
inline constexpr uint32_t FVF_XYZ = 0x002;
inline constexpr uint32_t FVF_XYZRHW = 0x004;
// FVFToElements computes the number of betas from the even spacing of these five codes above
// FVF_XYZRHW, so they cannot be renumbered freely.
inline constexpr uint32_t FVF_XYZB1 = 0x006;
inline constexpr uint32_t FVF_XYZB2 = 0x008;
inline constexpr uint32_t FVF_XYZB3 = 0x00A;
inline constexpr uint32_t FVF_XYZB4 = 0x00C;
inline constexpr uint32_t FVF_XYZB5 = 0x00E;
// Shares its low bits with FVF_XYZ; only the 0x4000 bit, which the position mask includes, tells
// them apart.
inline constexpr uint32_t FVF_XYZW = 0x4002;
inline constexpr uint32_t FVF_NORMAL = 0x010;
inline constexpr uint32_t FVF_PSIZE = 0x020;
inline constexpr uint32_t FVF_DIFFUSE = 0x040;
inline constexpr uint32_t FVF_SPECULAR = 0x080;
// Holds a number, not one bit per set: 0x300 means three sets.
inline constexpr uint32_t FVF_TEXCOUNT_MASK = 0xF00;
inline constexpr uint32_t FVF_TEXCOUNT_SHIFT = 8;
inline constexpr uint32_t FVF_TEX0 = 0x000;
inline constexpr uint32_t FVF_TEX1 = 0x100;
inline constexpr uint32_t FVF_TEX2 = 0x200;
inline constexpr uint32_t FVF_TEX3 = 0x300;
inline constexpr uint32_t FVF_TEX4 = 0x400;
inline constexpr uint32_t FVF_TEX8 = 0x800;
// This and the next flag matter only with a beta position code; FVFToElements ignores them
// otherwise, and this one wins if both are set.
inline constexpr uint32_t FVF_LASTBETA_UBYTE4 = 0x1000;
inline constexpr uint32_t FVF_LASTBETA_D3DCOLOR = 0x8000;
// Coordinate size of set i (2 floats when not given).
inline constexpr uint32_t FVF_TEXCOORDSIZE1(uint32_t i) { return 3u << (i * 2 + 16); }
// Two floats is code 0, so there is nothing to shift; the function lets a layout spell out every
// set in the same way.
inline constexpr uint32_t FVF_TEXCOORDSIZE2(uint32_t) { return 0; }
// The set must be below 8, since a shift by 32 is undefined. For set 1 this gives 0x40000, from
// which the FVF reader gets three floats.
inline constexpr uint32_t FVF_TEXCOORDSIZE3(uint32_t i) { return 1u << (i * 2 + 16); }
inline constexpr uint32_t FVF_TEXCOORDSIZE4(uint32_t i) { return 2u << (i * 2 + 16); }

// Vertex declarations.
enum DeclType : uint8_t {
    // The four float types must stay consecutive, because FVFToElements adds the component count
    // less one to this value: three floats are 0 + 2, DECLTYPE_FLOAT3.
    DECLTYPE_FLOAT1 = 0,
    DECLTYPE_FLOAT2 = 1,
    DECLTYPE_FLOAT3 = 2,
    DECLTYPE_FLOAT4 = 3,
    DECLTYPE_D3DCOLOR = 4,
    // Bytes reach the shader as whole numbers from 0 to 255, which suits blend indices; the types
    // ending in N are scaled to a unit range instead.
    DECLTYPE_UBYTE4 = 5,
    DECLTYPE_SHORT2 = 6,
    DECLTYPE_SHORT4 = 7,
    DECLTYPE_UBYTE4N = 8,
    DECLTYPE_SHORT2N = 9,
    DECLTYPE_SHORT4N = 10,
    DECLTYPE_USHORT2N = 11,
    DECLTYPE_USHORT4N = 12,
    DECLTYPE_UDEC3 = 13,
    DECLTYPE_DEC3N = 14,
    DECLTYPE_FLOAT16_2 = 15,
    DECLTYPE_FLOAT16_4 = 16,
    DECLTYPE_UNUSED = 17,
};
enum DeclMethod : uint8_t { DECLMETHOD_DEFAULT = 0 };
enum DeclUsage : uint8_t {
    DECLUSAGE_POSITION = 0,
    DECLUSAGE_BLENDWEIGHT = 1,
    DECLUSAGE_BLENDINDICES = 2,
    DECLUSAGE_NORMAL = 3,
    DECLUSAGE_PSIZE = 4,
    DECLUSAGE_TEXCOORD = 5,
    DECLUSAGE_TANGENT = 6,
    DECLUSAGE_BINORMAL = 7,
    DECLUSAGE_TESSFACTOR = 8,
    // Marks a position that is already in screen space. FVFToElements uses it for FVF_XYZRHW,
    // while the other position codes give DECLUSAGE_POSITION.
    DECLUSAGE_POSITIONT = 9,
    DECLUSAGE_COLOR = 10,
    DECLUSAGE_FOG = 11,
    DECLUSAGE_DEPTH = 12,
    DECLUSAGE_SAMPLE = 13,
};

// Usage and UsageIndex together name a vertex input: an FVF diffuse colour is DECLUSAGE_COLOR 0
// and its specular colour is DECLUSAGE_COLOR 1.
struct VertexElement {
    uint16_t Stream; // 0xFF ends the list
    // Bytes from the start of the vertex within its own stream.
    uint16_t Offset;
    uint8_t Type;
    uint8_t Method;
    uint8_t Usage;
    uint8_t UsageIndex;
};
// Two 16-bit and four 8-bit fields fill 8 bytes with no padding, so element lists have one fixed
// byte layout.
static_assert(sizeof(VertexElement) == 8);
// The end mark 0xFF cannot clash with a real stream, because stream numbers stay below MaxStreams.
inline constexpr VertexElement DECL_END = {0xFF, 0, DECLTYPE_UNUSED, 0, 0, 0};
// An FVF code expands to at most 15 elements: position, weights, indices, normal, point size, two
// colours and eight coordinate sets. That is why FVFToElements can write without a bounds check;
// keep this at 15 or more.
inline constexpr uint32_t MaxVertexElements = 64;
inline constexpr uint32_t MaxStreams = 16;

// Queries.
enum QueryType : uint32_t {
    QUERYTYPE_VCACHE = 4,
    QUERYTYPE_EVENT = 8,
    QUERYTYPE_OCCLUSION = 9,
    QUERYTYPE_TIMESTAMP = 10,
};
inline constexpr uint32_t ISSUE_END = 0x1;
inline constexpr uint32_t ISSUE_BEGIN = 0x2;
inline constexpr uint32_t GETDATA_FLUSH = 0x1;

// Lights.
enum LightType : uint32_t { LIGHT_POINT = 1, LIGHT_SPOT = 2, LIGHT_DIRECTIONAL = 3 };
inline constexpr uint32_t MaxActiveLights = 8;

// Texture filter for surface copies.
enum StretchFilter : uint32_t { STRETCH_NONE = 0, STRETCH_POINT = 1, STRETCH_LINEAR = 2 };

// ---------------------------------------------------------------------------
// Records.

// 0xAARRGGBB.
using Colour = uint32_t;
// Each channel is cut to its low 8 bits, not clamped, so 256 becomes 0 and callers must limit the
// range first. MakeColour(255, 255, 128, 0) is 0xFFFF8000.
inline constexpr Colour MakeColour(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return ((a & 0xFF) << 24) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

// Alpha comes last here, but is the top byte of a Colour and the first argument of MakeColour, so
// convert by name and not by position.
struct ColourValue {
    float r, g, b, a;
};
struct Vector3 {
    float x, y, z;
};

// Row-major, row vectors: p' = p * M, translation in row 4.
struct Matrix {
    // Indexed as m[row][column]: a move of 5 along x is m[3][0] = 5. With row vectors, applying A
    // and then B is the product A * B, in that order.
    float m[4][4];
};
inline constexpr Matrix IdentityMatrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

struct Light {
    uint32_t Type; // LightType
    ColourValue Diffuse;
    ColourValue Specular;
    ColourValue Ambient;
    Vector3 Position;
    Vector3 Direction;
    float Range;
    float Falloff;
    float Attenuation0;
    float Attenuation1;
    float Attenuation2;
    float Theta;
    float Phi;
};
// The sum is 4 for the type, 48 for three colours, 24 for two vectors and 28 for seven floats.
// Adding or resizing a field stops the build here.
static_assert(sizeof(Light) == 104);

// Ambient comes before Specular here but after it in Light, so the colours cannot be copied
// between the two as one block.
struct Material {
    ColourValue Diffuse;
    ColourValue Ambient;
    ColourValue Specular;
    ColourValue Emissive;
    float Power;
};
static_assert(sizeof(Material) == 68);

// MinZ and MaxZ are the depths that clip-space 0 and 1 map to; 0 and 1 leave depth as it is.
struct Viewport {
    uint32_t X, Y, Width, Height;
    float MinZ, MaxZ;
};

struct Rect {
    int32_t left, top, right, bottom;
};

// A field that shares its name with its type needs the type written with its full namespace, since
// C++ does not allow a name to change meaning within a class. The records below do the same.
struct DisplayMode {
    uint32_t Width;
    uint32_t Height;
    uint32_t RefreshRate;
    ::Platform::Graphics::Format Format;
};

struct PresentParameters {
    uint32_t BackBufferWidth;
    uint32_t BackBufferHeight;
    Format BackBufferFormat;
    uint32_t BackBufferCount;
    ::Platform::Graphics::MultiSampleType MultiSampleType;
    // Read together with the type: MultiSampleCount returns -1 for pairs that do not belong
    // together.
    uint32_t MultiSampleQuality;
    ::Platform::Graphics::SwapEffect SwapEffect;
    // An untyped pointer keeps the window library's headers out of this one, so the backend must
    // cast it to the right type.
    void* hDeviceWindow; // the window layer's native window (an SDL_Window* for the GL backend)
    int32_t Windowed;
    int32_t EnableAutoDepthStencil;
    Format AutoDepthStencilFormat;
    uint32_t Flags;
    uint32_t FullScreen_RefreshRateInHz;
    uint32_t PresentationInterval;
};

struct AdapterIdentifier {
    // Fixed arrays, so a string copied in has to be cut to 511 characters to leave room for the
    // terminator; DeviceName holds just 31.
    char Driver[512];
    char Description[512];
    char DeviceName[32];
    uint32_t DriverVersionLow;
    uint32_t DriverVersionHigh;
    uint32_t VendorId;
    uint32_t DeviceId;
    uint32_t SubSysId;
    uint32_t Revision;
    uint8_t DeviceIdentifier[16];
    uint32_t WHQLLevel;
};

struct Caps {
    ::Platform::Graphics::DeviceType DeviceType;
    uint32_t AdapterOrdinal;
    uint32_t DevCaps;
    uint32_t MaxTextureWidth;
    uint32_t MaxTextureHeight;
    uint32_t MaxTextureAspectRatio;
    uint32_t MaxAnisotropy;
    uint32_t MaxTextureBlendStages;
    uint32_t MaxSimultaneousTextures;
    uint32_t MaxActiveLights;
    uint32_t MaxUserClipPlanes;
    uint32_t MaxVertexBlendMatrices;
    uint32_t MaxVertexBlendMatrixIndex;
    float MaxPointSize;
    uint32_t MaxPrimitiveCount;
    uint32_t MaxVertexIndex;
    uint32_t MaxStreams;
    uint32_t MaxStreamStride;
    // Encoded as the function of the same name builds it, so a test for 3.0 is
    // caps.VertexShaderVersion >= VertexShaderVersion(3, 0). Inside this struct the field hides
    // the function.
    uint32_t VertexShaderVersion;
    uint32_t MaxVertexShaderConst;
    uint32_t PixelShaderVersion;
    uint32_t NumSimultaneousRTs;
};

struct SurfaceDesc {
    ::Platform::Graphics::Format Format;
    ResourceType Type;
    uint32_t Usage;
    ::Platform::Graphics::Pool Pool;
    ::Platform::Graphics::MultiSampleType MultiSampleType;
    uint32_t MultiSampleQuality;
    uint32_t Width;
    uint32_t Height;
};

struct LockedRect {
    // Bytes from one row to the next, to be added to a byte pointer. Use this and not RowPitch to
    // step, as the two need not be equal. For DXT data a row is a row of blocks.
    int32_t Pitch;
    void* pBits;
};

struct BufferDesc {
    ::Platform::Graphics::Format Format; // FMT_UNKNOWN for vertex buffers ("vertex data")
    ResourceType Type;
    uint32_t Usage;
    ::Platform::Graphics::Pool Pool;
    // In bytes. For an index buffer, divide by BytesPerPixel of its format to get the index count:
    // 600 bytes of FMT_INDEX16 hold 300.
    uint32_t Size;
    uint32_t FVF; // vertex buffers only
};

// ---------------------------------------------------------------------------
// Helpers over the values above.

// Bytes per pixel, 0 for block-compressed and unknown formats.
uint32_t BytesPerPixel(Format format);
bool IsBlockCompressed(Format format);
bool IsDepthFormat(Format format);
// True for FMT_D24S8 alone; FMT_D24X8 has the same size, but its spare 8 bits are not stencil.
bool HasStencil(Format format);
// Row pitch and row count of one level in the format's memory layout.
uint32_t RowPitch(Format format, uint32_t width);
// Counts rows of blocks for compressed formats, so RowPitch times RowCount is the size of a level.
// For 10 x 10 in DXT1 that is 3 blocks x 8 bytes x 3 rows = 72 bytes.
uint32_t RowCount(Format format, uint32_t height);
// Stride of an FVF code, 0 when the code is not valid.
uint32_t FVFStride(uint32_t fvf);
// Bytes of one declaration element type, 0 for unknown.
uint32_t DeclTypeSize(uint8_t type);
// Element list of an FVF code (stream 0); false when the code is not valid.
bool FVFToElements(uint32_t fvf, VertexElement (&out)[MaxVertexElements], uint32_t* count);
// Vertices a primitive count needs.
uint32_t VertexCountOf(PrimitiveType type, uint32_t primitives);

// Keeps the bit pattern where a cast would convert the value: 1.0f becomes 0x3F800000, not 1. This
// lets a float pass through a uint32_t slot such as a render state value.
inline uint32_t FloatBits(float f) {
    uint32_t u;
    // Copying the bytes avoids the undefined behaviour of reading a float through a uint32_t
    // pointer.
    __builtin_memcpy(&u, &f, 4);
    return u;
}
// The exact inverse of FloatBits; a value stored by one must be read back by the other.
inline float BitsFloat(uint32_t u) {
    float f;
    __builtin_memcpy(&f, &u, 4);
    return f;
}

} // namespace Platform::Graphics
