// The OpenGL 3.3 core device. Everything is drawn into textures of our own
// with the picture's top row first in memory (clip-space y is negated), so
// textures, render targets, viewports and scissor rectangles keep the
// engine's top-down numbers; Present turns the back buffer the right way up
// into the window, copying the frame once: the back buffer's texture becomes
// the front one, and the new back buffer gets the frame copied in only when
// something other than a full clear touches it first. A multisampled back
// buffer is drawn into renderbuffers and resolved at present. Depth runs from 0 to 1 (glClipControl, or a remap in the
// shaders where it is missing), flat shading takes the first vertex, and
// pixel centres lie on whole numbers as the engine's coordinates expect.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "Platform/Graphics/Device/Effect.h"
#include "Platform/Graphics/GL/GLDevice.h"
#include "Platform/Graphics/GL/GLFixedFunction.h"
#include "Platform/Window/VideoDriver.h"

namespace Platform::Graphics {

namespace {

using namespace GL;

// Describes one engine format to GL: how it is stored, how its texels lie in our memory, and which
// stored channels a shader sees as red, green, blue and alpha. Compressed formats have no texel
// layout, so their eFormat and eType are 0.
struct FormatInfo {
    GLenum eInternal, eFormat, eType;
    GLint Swizzle[4];
    bool bCompressed;
};

// Fills *out and returns true, or returns false and leaves *out as it was when the format has no
// entry. Callers must therefore test the result or supply a fallback before they read the info.
bool FormatOf(Format format, FormatInfo* out) {
    const GLint id[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    auto set = [&](GLenum internal, GLenum fmt, GLenum type, const GLint* swizzle = nullptr, bool compressed = false) {
        out->eInternal = internal;
        out->eFormat = fmt;
        out->eType = type;
        std::memcpy(out->Swizzle, swizzle ? swizzle : id, sizeof out->Swizzle);
        out->bCompressed = compressed;
        return true;
    };
    static const GLint noAlpha[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ONE};
    // The core profile has no alpha or luminance formats, so such textures are stored in red, or
    // red and green, and spread out on sampling. An FMT_A8 texel of 255 reads as (0, 0, 0, 1), an
    // FMT_L8 one as (1, 1, 1, 1).
    static const GLint alphaOnly[4] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
    static const GLint luminance[4] = {GL_RED, GL_RED, GL_RED, GL_ONE};
    static const GLint luminanceAlpha[4] = {GL_RED, GL_RED, GL_RED, GL_GREEN};
    static const GLint twoChannels[4] = {GL_RED, GL_GREEN, GL_ONE, GL_ONE};
    static const GLint oneChannel[4] = {GL_RED, GL_ONE, GL_ONE, GL_ONE};
    switch (format) {
    case FMT_A8R8G8B8:
        return set(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE);
    case FMT_X8R8G8B8:
        // The fourth byte of an X8 texel may hold anything; the swizzle makes shaders see an alpha
        // of 1 regardless.
        return set(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, noAlpha);
    case FMT_R5G6B5:
        return set(GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
    case FMT_X1R5G5B5:
        return set(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, noAlpha);
    case FMT_A1R5G5B5:
        return set(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV);
    case FMT_A4R4G4B4:
        // The REV types put the first named channel in the lowest bits, so BGRA leaves alpha on
        // top, as the engine's format does. The texel 0xF00A has alpha 15, red and green 0, and
        // blue 10.
        return set(GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV);
    case FMT_A8:
        return set(GL_R8, GL_RED, GL_UNSIGNED_BYTE, alphaOnly);
    case FMT_L8:
        return set(GL_R8, GL_RED, GL_UNSIGNED_BYTE, luminance);
    case FMT_A8L8:
        return set(GL_RG8, GL_RG, GL_UNSIGNED_BYTE, luminanceAlpha);
    case FMT_V8U8:
        return set(GL_RG8_SNORM, GL_RG, GL_BYTE, twoChannels);
    case FMT_R32F:
        return set(GL_R32F, GL_RED, GL_FLOAT, oneChannel);
    case FMT_A16B16G16R16F:
        return set(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT);
    case FMT_DXT1:
        return set(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, nullptr, true);
    case FMT_DXT3:
        return set(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, nullptr, true);
    case FMT_DXT5:
        return set(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, nullptr, true);
    default:
        return false;
    }
}

// The wrappers from here on own their GL names and delete them when the engine's resource dies.
// That needs a current context, which is why the device tears its resources down before it deletes
// the context.
struct GLTextureObject final : BackendObject {
    GLuint uName = 0;
    ~GLTextureObject() override {
        if (uName) glDeleteTextures(1, &uName);
    }
};
struct GLRenderbufferObject final : BackendObject {
    GLuint uName = 0;
    ~GLRenderbufferObject() override {
        if (uName) glDeleteRenderbuffers(1, &uName);
    }
};
struct GLBufferObject final : BackendObject {
    GLuint uName = 0;
    ~GLBufferObject() override {
        if (uName) glDeleteBuffers(1, &uName);
    }
};
// An occlusion query uses uName and an event query uses pFence; the other member stays empty. The
// fence is made anew at each issue, not at creation.
struct GLQueryObject final : BackendObject {
    GLuint uName = 0;
    GLsync pFence = nullptr;
    ~GLQueryObject() override {
        if (uName) glDeleteQueries(1, &uName);
        if (pFence) glDeleteSync(pFence);
    }
};

// An effect's linked passes: one program per pair of shaders.
struct GLEffectProgram {
    GLuint uProgram = 0;
    // A location of -1 means the linked program has no such uniform. GL ignores writes to -1, so
    // UseEffectPass sets them all without testing, including those the linker dropped as unused.
    GLint iFlipY = -1, iHalfPixel = -1, iDepthFromOneToOne = -1, iAlphaFunc = -1, iAlphaRef = -1;
    GLint iPointSize = -1, iPointSprite = -1;
    std::vector<GLint> Locations; // per parameter
};
struct GLEffectObject final : BackendObject {
    // Passes with the same pair of shaders share an entry here; PassPrograms holds indices into
    // this vector, so its order must not change once they are stored.
    std::vector<GLEffectProgram> Programs;
    std::vector<std::vector<uint32_t>> PassPrograms; // [technique][pass]
    ~GLEffectObject() override {
        for (GLEffectProgram& p : Programs)
            if (p.uProgram) glDeleteProgram(p.uProgram);
    }
};

// Vertex inputs of effect shaders by name, at the locations the fixed-function
// programs use for the same elements.
struct EffectInput {
    const char* szName;
    GLuint uLocation;
};
// Because names are tied to the fixed-function locations before linking, the vertex setup in
// OnDraw serves both kinds of program without asking the program for anything. An input a shader
// does not declare is simply ignored by GL.
const EffectInput c_EffectInputs[] = {
    {"iPosition", c_uAttribPosition},      {"iBlendWeight", c_uAttribBlendWeight},
    {"iBlendIndices", c_uAttribBlendIndices}, {"iNormal", c_uAttribNormal},
    {"iPSize", c_uAttribPSize},            {"iColor0", c_uAttribColor0},
    {"iColor1", c_uAttribColor1},          {"iTexCoord0", c_uAttribTexCoord0},
    {"iTexCoord1", c_uAttribTexCoord0 + 1}, {"iTexCoord2", c_uAttribTexCoord0 + 2},
    {"iTexCoord3", c_uAttribTexCoord0 + 3}, {"iTexCoord4", c_uAttribTexCoord0 + 4},
    {"iTexCoord5", c_uAttribTexCoord0 + 5}, {"iTangent", c_uAttribTangent},
    {"iBinormal", c_uAttribBinormal},      {"iFog", c_uAttribFog},
};

const char* GLSLType(EffectParameterType type) {
    switch (type) {
    case EffectParameterType::Float:
        return "float";
    case EffectParameterType::Vec2:
        return "vec2";
    case EffectParameterType::Vec3:
        return "vec3";
    case EffectParameterType::Vec4:
        return "vec4";
    case EffectParameterType::Mat4:
        return "mat4";
    default:
        return "sampler2D";
    }
}

// The shader as GL compiles it: the version, the parameters as uniforms, the
// shared code and the shader's own; a vertex shader's main is wrapped so that
// its position reaches our targets the right way up, on the pixel centres the
// fixed-function draws use, and in GL's depth range, and points take the
// device's point size unless the shader sets its own.
std::string EffectShaderSource(const EffectDesc& desc, const EffectShaderDesc& shader) {
    // GLSL wants the version line before any other code, so the uniforms and the shared text have
    // to follow it.
    std::string s = "#version 330 core\n";
    for (const EffectParameterDesc& p : desc.Parameters)
        s += std::string("uniform ") + GLSLType(p.eType) + " " + p.strName + ";\n";
    if (!shader.bFragment)
        s += "uniform float zx_FlipY;\nuniform vec2 zx_HalfPixel;\nuniform float zx_DepthFromOneToOne;\n"
             "uniform vec3 zx_PointSize;\n";
    else
        s += "uniform int zx_AlphaFunc;\nuniform float zx_AlphaRef;\nuniform bool zx_PointSprite;\n"
             "vec2 zx_SpriteCoord(vec2 uv) { return zx_PointSprite ? gl_PointCoord : uv; }\n";
    // The #line directives make compile errors carry the line numbers of the effect's own text
    // instead of those of this assembled string.
    if (!desc.strShared.empty())
        s += "#line " + std::to_string(desc.uSharedFirstLine) + "\n" + desc.strShared;
    // The macro renames the shader's main, so that the one appended below can call it and then
    // adjust what it wrote. It is undefined again before that second main, which must keep its
    // real name.
    s += "#define main zx_EffectMain\n";
    s += "#line " + std::to_string(shader.uFirstLine) + "\n" + shader.strSource;
    s += "\n#undef main\n";
    // This is a plain text search over shared and own code together, so any mention of
    // gl_PointSize in the shared part also turns the device's size off, for every shader of the
    // effect.
    const bool ownSize = (desc.strShared + shader.strSource).find("gl_PointSize") != std::string::npos;
    // Offsets are multiplied by w because GL divides by w afterwards, which leaves an even shift
    // over the screen. The depth line turns the range 0..w into -w..w: with w = 1, a z of 0.25
    // becomes -0.5, which GL's default mapping brings back to 0.25.
    if (!shader.bFragment)
        s += std::string("void main() {\n"
                         "  zx_EffectMain();\n"
                         "  gl_Position.y *= zx_FlipY;\n"
                         "  gl_Position.xy += zx_HalfPixel * gl_Position.w;\n"
                         "  if (zx_DepthFromOneToOne != 0.0) gl_Position.z = gl_Position.z * 2.0 - gl_Position.w;\n") +
             // Sizes are pixels here, unscaled by distance: the world-space
             // particles' sizes, under one, stay the one pixel they drew.
             (ownSize ? "" : "  gl_PointSize = max(clamp(zx_PointSize.x, zx_PointSize.y, zx_PointSize.z), 1.0);\n") +
             "}\n";
    else // the device's alpha test applies to what the shader writes, as it does to the fixed stages
        s += "void main() {\n"
             "  zx_EffectMain();\n"
             "  float a = floor(oColor.a * 255.0 + 0.5);\n"
             "  int f = zx_AlphaFunc;\n"
             "  if (f == 1 || (f == 2 && !(a < zx_AlphaRef)) || (f == 3 && a != zx_AlphaRef) ||\n"
             "      (f == 4 && !(a <= zx_AlphaRef)) || (f == 5 && !(a > zx_AlphaRef)) || (f == 6 && a == zx_AlphaRef) ||\n"
             "      (f == 7 && !(a >= zx_AlphaRef)))\n"
             "    discard;\n"
             "}\n";
    return s;
}

// Returns the compile or link messages, empty when there are none. Shaders and programs have
// separate query calls in GL, hence the flag. The reported length counts the closing zero, which
// is trimmed along with trailing newlines.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) return {};
    std::string log((size_t)length, '\0');
    if (program) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// Gives 0 for a null resource, for one without a backend object, and for one backed by something
// else such as a renderbuffer. Binding or attaching 0 means no texture in GL, so callers may pass
// the result on.
GLuint TextureName(const Resource* r) {
    auto* t = r ? dynamic_cast<GLTextureObject*>(r->m_pBackend.get()) : nullptr;
    return t ? t->uName : 0;
}

// The texture and level a colour surface lives in.
bool ColourAttachment(const Surface* s, GLuint* texture, GLint* level) {
    if (!s) return false;
    // A mip level has no GL texture of its own. It is reached through its container's name and its
    // level number; a lone surface is level 0 of its own texture.
    if (const Texture* container = s->GetContainerTexture()) {
        *texture = TextureName(container);
        *level = (GLint)s->GetLevel();
    } else {
        *texture = TextureName(s);
        *level = 0;
    }
    return *texture != 0;
}

// The counterpart of TextureName for depth surfaces, which live in renderbuffers; 0 when there is
// none.
GLuint RenderbufferName(const Surface* s) {
    auto* r = s ? dynamic_cast<GLRenderbufferObject*>(s->m_pBackend.get()) : nullptr;
    return r ? r->uName : 0;
}

// Values without a case of their own compare as always passing.
GLenum CompareOf(uint32_t f) {
    switch (f) {
    case CMP_NEVER:
        return GL_NEVER;
    case CMP_LESS:
        return GL_LESS;
    case CMP_EQUAL:
        return GL_EQUAL;
    case CMP_LESSEQUAL:
        return GL_LEQUAL;
    case CMP_GREATER:
        return GL_GREATER;
    case CMP_NOTEQUAL:
        return GL_NOTEQUAL;
    case CMP_GREATEREQUAL:
        return GL_GEQUAL;
    default:
        return GL_ALWAYS;
    }
}

// The two BOTH modes have no case here and would come out as GL_ONE; ApplyRasterStates replaces
// both factors for them after calling this.
GLenum BlendOf(uint32_t b) {
    switch (b) {
    case BLEND_ZERO:
        return GL_ZERO;
    case BLEND_ONE:
        return GL_ONE;
    case BLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case BLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case BLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case BLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case BLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case BLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case BLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case BLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    case BLEND_BLENDFACTOR:
        return GL_CONSTANT_COLOR;
    case BLEND_INVBLENDFACTOR:
        return GL_ONE_MINUS_CONSTANT_COLOR;
    default:
        return GL_ONE;
    }
}

GLenum BlendOpOf(uint32_t op) {
    switch (op) {
    case BLENDOP_SUBTRACT:
        return GL_FUNC_SUBTRACT;
    case BLENDOP_REVSUBTRACT:
        return GL_FUNC_REVERSE_SUBTRACT;
    case BLENDOP_MIN:
        return GL_MIN;
    case BLENDOP_MAX:
        return GL_MAX;
    default:
        return GL_FUNC_ADD;
    }
}

// The saturating operations are GL's plain ones and the plain ones are GL's wrapping ones. At 255,
// INCRSAT stays at 255 while INCR goes on to 0.
GLenum StencilOpOf(uint32_t op) {
    switch (op) {
    case STENCILOP_ZERO:
        return GL_ZERO;
    case STENCILOP_REPLACE:
        return GL_REPLACE;
    case STENCILOP_INCRSAT:
        return GL_INCR;
    case STENCILOP_DECRSAT:
        return GL_DECR;
    case STENCILOP_INVERT:
        return GL_INVERT;
    case STENCILOP_INCR:
        return GL_INCR_WRAP;
    case STENCILOP_DECR:
        return GL_DECR_WRAP;
    default:
        return GL_KEEP;
    }
}

// Mirroring once needs a newer GL or an extension. Without it the repeating mirror stands in,
// which gives the same picture for coordinates from -1 to 1 and differs beyond.
GLenum AddressOf(uint32_t a, bool mirrorClamp) {
    switch (a) {
    case TADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case TADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    case TADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    case TADDRESS_MIRRORONCE:
        return mirrorClamp ? GL_MIRROR_CLAMP_TO_EDGE : GL_MIRRORED_REPEAT;
    default:
        return GL_REPEAT;
    }
}

GLenum ModeOf(PrimitiveType type) {
    switch (type) {
    case PT_POINTLIST:
        return GL_POINTS;
    case PT_LINELIST:
        return GL_LINES;
    case PT_LINESTRIP:
        return GL_LINE_STRIP;
    case PT_TRIANGLESTRIP:
        return GL_TRIANGLE_STRIP;
    case PT_TRIANGLEFAN:
        return GL_TRIANGLE_FAN;
    default:
        return GL_TRIANGLES;
    }
}

// The arguments glVertexAttribPointer needs for one element type. iSize is a component count or,
// for colours, the constant GL_BGRA.
struct AttribFormat {
    GLint iSize;
    GLenum eType;
    GLboolean bNormalized;
};

AttribFormat AttribOf(uint8_t type) {
    switch (type) {
    case DECLTYPE_FLOAT1:
        return {1, GL_FLOAT, GL_FALSE};
    case DECLTYPE_FLOAT2:
        return {2, GL_FLOAT, GL_FALSE};
    case DECLTYPE_FLOAT3:
        return {3, GL_FLOAT, GL_FALSE};
    case DECLTYPE_FLOAT4:
        return {4, GL_FLOAT, GL_FALSE};
    case DECLTYPE_D3DCOLOR:
        // The engine's colours lie in memory as blue, green, red, alpha. GL_BGRA in place of a
        // count swaps them into order, and GL accepts it for normalized data alone.
        return {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE};
    case DECLTYPE_UBYTE4:
        return {4, GL_UNSIGNED_BYTE, GL_FALSE};
    case DECLTYPE_UBYTE4N:
        return {4, GL_UNSIGNED_BYTE, GL_TRUE};
    case DECLTYPE_SHORT2:
        return {2, GL_SHORT, GL_FALSE};
    case DECLTYPE_SHORT4:
        return {4, GL_SHORT, GL_FALSE};
    case DECLTYPE_SHORT2N:
        return {2, GL_SHORT, GL_TRUE};
    case DECLTYPE_SHORT4N:
        return {4, GL_SHORT, GL_TRUE};
    case DECLTYPE_USHORT2N:
        return {2, GL_UNSIGNED_SHORT, GL_TRUE};
    case DECLTYPE_USHORT4N:
        return {4, GL_UNSIGNED_SHORT, GL_TRUE};
    case DECLTYPE_UDEC3:
        // GL's packed 10-10-10-2 types must be declared with four components, so the shader also
        // receives the two top bits as a fourth value.
        return {4, GL_UNSIGNED_INT_2_10_10_10_REV, GL_FALSE};
    case DECLTYPE_DEC3N:
        return {4, GL_INT_2_10_10_10_REV, GL_TRUE};
    case DECLTYPE_FLOAT16_2:
        return {2, GL_HALF_FLOAT, GL_FALSE};
    default:
        return {4, GL_HALF_FLOAT, GL_FALSE};
    }
}

// Splits a packed colour with alpha in the top byte into red, green, blue, alpha from 0 to 1.
// 0x80FF0000 becomes {1, 0, 0, 0.502}.
void ColourToFloats(Colour c, float out[4]) {
    out[0] = (float)((c >> 16) & 0xFF) / 255.0f;
    out[1] = (float)((c >> 8) & 0xFF) / 255.0f;
    out[2] = (float)(c & 0xFF) / 255.0f;
    out[3] = (float)((c >> 24) & 0xFF) / 255.0f;
}

// ---------------------------------------------------------------------------
class GLDevice final : public Device {
public:
    // No GL is touched here; Open makes the context and may fail, after which the destructor has
    // to cope with whatever exists by then.
    explicit GLDevice(const Caps& caps) : Device(caps) {}
    ~GLDevice() override;

    Result Open(SDL_Window* window, const PresentParameters& parameters);

protected:
    Result OnCreateSurface(Surface* surface) override;
    Result OnCreateTexture(Texture* texture) override;
    Result OnCreateBuffer(Buffer* buffer) override;
    Result OnCreateQuery(Query* query) override;
    Result OnCreateEffect(Effect* effect, std::string* errors) override;
    bool SupportsQuery(QueryType type) const override {
        return type == QUERYTYPE_OCCLUSION || type == QUERYTYPE_EVENT;
    }
    // A count of 0 means no multisampling and is fine. Negative counts and a count of 1 are
    // refused, as is anything above what the context reported in Open.
    bool AcceptsMultiSample(MultiSampleType type, uint32_t quality) const override {
        const int32_t samples = MultiSampleCount(type, quality);
        return samples == 0 || (samples > 1 && samples <= m_iMaxSamples);
    }
    // Block-compressed textures depend on an extension of the driver, so they are turned down here
    // before the shared rules are asked.
    bool SupportsTextureFormat(Format format, uint32_t usage) const override {
        if (IsBlockCompressed(format) && !m_bS3TC) return false;
        return Device::SupportsTextureFormat(format, usage);
    }
    void OnSurfaceUnlocked(Surface* surface, const Rect& area) override;
    void OnBufferUnlocked(Buffer* buffer, uint32_t offset, uint32_t size, uint32_t flags) override;
    void OnGenerateMips(Texture* texture) override;
    Result OnClear(uint32_t flags, Colour colour, float z, uint32_t stencil, const Rect& area) override;
    Result OnDraw(const DrawCall& call, const VertexLayout& layout) override;
    Result OnPresent() override;
    Result OnReset(const PresentParameters& parameters) override;
    Result OnReadRenderTarget(Surface* source, Surface* destination) override;
    Result OnReadFrontBuffer(Surface* destination) override;
    Result OnStretchRect(Surface* source, const Rect& sourceRect, Surface* destination, const Rect& destRect,
                         StretchFilter filter) override;
    Result OnColorFill(Surface* surface, const Rect& rect, Colour colour) override;
    Result OnQueryIssue(Query* query, uint32_t flags) override;
    Result OnQueryGetData(Query* query, uint32_t flags) override;
    void OnSetCursorProperties(uint32_t x, uint32_t y, Surface* image) override;
    void OnSetCursorPosition(int32_t x, int32_t y) override;
    void OnShowCursor(bool show) override;

private:
    // GL calls act on whichever context is current, so the hooks that use GL begin with this. The
    // comparison avoids a needless switch, which can be costly.
    void MakeCurrent() {
        if (SDL_GL_GetCurrentContext() != m_Context) SDL_GL_MakeCurrent(m_pWindow, m_Context);
    }
    bool BindTarget(GLenum target, GLuint framebuffer, Surface* colour, Surface* depth);
    void ApplyRasterStates();
    void BindTextures(bool (&present)[MaxTextureStages]);
    bool BindUnit(uint32_t unit, Texture* texture);
    // The program of the effect pass begun, its uniforms set for drawing this
    // primitive and its textures bound.
    Result UseEffectPass(Effect* effect, PrimitiveType type);
    void ApplyWindowMode(const PresentParameters& parameters);
    void MakeFrontBuffer(const PresentParameters& parameters);
    bool MakeMultiSampleBuffers(const PresentParameters& parameters);
    // Blits a whole back-buffer-sized colour image between two attachments on
    // the copy framebuffers, leaving the bound framebuffers as they were.
    void CopyColour(GLuint fromTexture, GLuint fromRenderbuffer, GLuint toTexture);
    // The back buffer's texture holds the current frame: copied back after a
    // present, or resolved from the samples.
    void PrepareBackBufferTexture();
    Result ReadPixels(GLuint texture, GLint level, uint32_t width, uint32_t height, Format format, Surface* destination);

    SDL_Window* m_pWindow = nullptr;
    bool m_bOwnsWindow = false;
    SDL_GLContext m_Context = nullptr;
    bool m_bClipControl = false, m_bS3TC = false, m_bAnisotropy = false, m_bMirrorClamp = false;
    // The core profile refuses to draw without a vertex array object. This one is refilled at each
    // draw instead of keeping one per layout.
    GLuint m_uDrawFBO = 0, m_uReadFBO = 0, m_uVAO = 0;
    // Scratch buffers for draws whose vertices or indices come from the caller's memory; core GL
    // cannot read client memory directly.
    GLuint m_uUPVertices = 0, m_uUPIndices = 0;
    GLuint m_Samplers[MaxTextureStages] = {};
    GLuint m_uFrontTexture = 0;
    uint32_t m_uFrontWidth = 0, m_uFrontHeight = 0;
    bool m_bBackStale = false; // the back buffer's texture holds an older frame than the front one
    // The first is for reading and the second for writing. They are separate from m_uDrawFBO and
    // m_uReadFBO so that a copy in the middle of setting up a target does not disturb its
    // attachments.
    GLuint m_CopyFBOs[2] = {};
    GLint m_iMaxSamples = 0;
    int32_t m_iSamples = 0; // of the back buffer; 0 without multisampling
    GLuint m_uMSColour = 0, m_uMSDepth = 0;
    bool m_bShowsWindows = true; // else the window is drawn for nobody, and is not
    // The name of the occlusion query now counting, or 0. GL allows one at a time per target.
    GLuint m_uActiveQuery = 0;
    FixedProgramCache m_Programs;
    SDL_Cursor* m_pCursor = nullptr;
};

// Order matters: resources go while the context is current, then the device's own names, then the
// context. The cursor and window belong to SDL and come last, since the context still refers to
// the window.
GLDevice::~GLDevice() {
    if (m_Context) {
        MakeCurrent();
        Shutdown();
        m_Programs.Clear();
        // GL ignores the name 0 in its delete calls, so a device whose Open stopped early passes
        // through here as well.
        glDeleteFramebuffers(1, &m_uDrawFBO);
        glDeleteFramebuffers(1, &m_uReadFBO);
        glDeleteFramebuffers(2, m_CopyFBOs);
        glDeleteRenderbuffers(1, &m_uMSColour);
        glDeleteRenderbuffers(1, &m_uMSDepth);
        glDeleteVertexArrays(1, &m_uVAO);
        glDeleteBuffers(1, &m_uUPVertices);
        glDeleteBuffers(1, &m_uUPIndices);
        glDeleteSamplers(MaxTextureStages, m_Samplers);
        if (m_uFrontTexture) glDeleteTextures(1, &m_uFrontTexture);
        SDL_GL_MakeCurrent(m_pWindow, nullptr);
        SDL_GL_DeleteContext(m_Context);
    } else {
        Shutdown();
    }
    if (m_pCursor) SDL_FreeCursor(m_pCursor);
    // A window handed in by the caller stays open; the hidden one made in Open is ours to destroy.
    if (m_bOwnsWindow && m_pWindow) SDL_DestroyWindow(m_pWindow);
}

// Makes the context, finds out what the driver offers, creates the device's shared GL objects, and
// then sets up the back buffer and front texture. A failure returns at once without cleaning up;
// the caller drops the device and its destructor does the rest.
Result GLDevice::Open(SDL_Window* window, const PresentParameters& parameters) {
    if (!window) {
        window = SDL_CreateWindow("Zentro", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  (int)parameters.BackBufferWidth, (int)parameters.BackBufferHeight,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return GFXERR_NOTAVAILABLE;
        m_bOwnsWindow = true;
    }
    m_pWindow = window;
    m_bShowsWindows = VideoDriverShowsWindows();
    // SDL takes this flag when a window is created, so a window passed in must already have been
    // made with it.
    if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) {
        std::fprintf(stderr, "[GL] the window was not made for OpenGL\n");
        return GFXERR_NOTAVAILABLE;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    m_Context = SDL_GL_CreateContext(window);
    if (!m_Context) {
        std::fprintf(stderr, "[GL] no OpenGL 3.3 core context: %s\n", SDL_GetError());
        return GFXERR_NOTAVAILABLE;
    }
    MakeCurrent();
    if (epoxy_gl_version() < 33) return GFXERR_NOTAVAILABLE;
    // Each feature counts as present either through the GL version that took it in or through its
    // extension, since older drivers may offer only the latter.
    m_bClipControl = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
    m_bS3TC = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    m_bAnisotropy = epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                    epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
    // Mesa's software rasterisers filter anisotropically by walking the whole
    // texel footprint at the level they clamp to: on a texture without coarser
    // levels (the painted player textures) or a tiled surface seen edge-on, a
    // pixel reads thousands of texels and one small draw takes a second. There
    // the trilinear filter stands in.
    const char* renderer = (const char*)glGetString(GL_RENDERER);
    if (renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"))) m_bAnisotropy = false;
    m_bMirrorClamp = epoxy_gl_version() >= 44 || epoxy_has_gl_extension("GL_ARB_texture_mirror_clamp_to_edge");
    // Clip space then has depth from 0 to 1 directly, so the shaders skip their remap. The
    // lower-left origin is GL's default; the vertical flip stays with the shaders.
    if (m_bClipControl) glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    // Without this GL ignores the gl_PointSize that the shaders write and uses a fixed size.
    glEnable(GL_PROGRAM_POINT_SIZE);
    // Rows are top-down in our targets, so the sprite origin is the lower one.
    glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);
    // GL's default rounds each row up to 4 bytes. A row of three 1-byte texels would then be taken
    // as 4 bytes and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The starting value stands if the query gives nothing, and the result is capped at 8192
    // whatever the driver allows. Point sizes below are treated alike, with a cap of 256.
    GLint maxSize = 4096;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    m_Caps.MaxTextureWidth = m_Caps.MaxTextureHeight = (uint32_t)std::min(maxSize, 8192);
    GLfloat pointRange[2] = {1.0f, 64.0f};
    glGetFloatv(GL_POINT_SIZE_RANGE, pointRange);
    m_Caps.MaxPointSize = std::min(pointRange[1], 256.0f);
    glGenFramebuffers(1, &m_uDrawFBO);
    glGenFramebuffers(1, &m_uReadFBO);
    glGenFramebuffers(2, m_CopyFBOs);
    glGetIntegerv(GL_MAX_SAMPLES, &m_iMaxSamples);
    glGenVertexArrays(1, &m_uVAO);
    glGenBuffers(1, &m_uUPVertices);
    glGenBuffers(1, &m_uUPIndices);
    glGenSamplers(MaxTextureStages, m_Samplers);
    ApplyWindowMode(parameters);
    Result result = Initialise(parameters);
    if (Failed(result)) return result;
    // The samples and the front texture are built after Initialise and from m_Present, so that
    // they match the parameters the device has settled on.
    if (!MakeMultiSampleBuffers(m_Present)) return GFXERR_NOTAVAILABLE;
    MakeFrontBuffer(m_Present);
    return GFX_OK;
}

// Windowed mode leaves the window's size alone. Full screen looks for the display mode nearest to
// the back buffer's size and rate; if SDL finds none, the window's earlier display mode stays in
// force.
void GLDevice::ApplyWindowMode(const PresentParameters& p) {
    if (p.Windowed) {
        SDL_SetWindowFullscreen(m_pWindow, 0);
    } else {
        SDL_DisplayMode want{SDL_PIXELFORMAT_RGB888, (int)p.BackBufferWidth, (int)p.BackBufferHeight,
                             (int)p.FullScreen_RefreshRateInHz, nullptr};
        SDL_DisplayMode closest;
        // SDL answers with a negative index on error; the first display is used then.
        int display = SDL_GetWindowDisplayIndex(m_pWindow);
        if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &want, &closest)) SDL_SetWindowDisplayMode(m_pWindow, &closest);
        SDL_SetWindowFullscreen(m_pWindow, SDL_WINDOW_FULLSCREEN);
    }
    // Any interval other than the immediate one waits for a single refresh. SDL applies this to
    // the current context, so it must be current when this method runs.
    SDL_GL_SetSwapInterval(p.PresentationInterval == PRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
}

// The front texture is made as the back buffer's own, so the two can trade
// places at every present.
void GLDevice::MakeFrontBuffer(const PresentParameters& p) {
    FormatInfo info;
    // A back-buffer format without an entry falls back to X8R8G8B8, so info is filled either way.
    if (!FormatOf(p.BackBufferFormat, &info)) FormatOf(FMT_X8R8G8B8, &info);
    // The name survives a reset and its storage is respecified, so the texture is made once per
    // device.
    if (!m_uFrontTexture) glGenTextures(1, &m_uFrontTexture);
    glBindTexture(GL_TEXTURE_2D, m_uFrontTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, (GLint)info.eInternal, (GLsizei)p.BackBufferWidth, (GLsizei)p.BackBufferHeight, 0,
                 info.eFormat, info.eType, nullptr);
    // Limiting the texture to its one level keeps it complete; GL's default expects a full chain
    // of smaller levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, info.Swizzle);
    m_uFrontWidth = p.BackBufferWidth;
    m_uFrontHeight = p.BackBufferHeight;
    // The new front texture holds no frame yet, so nothing may be copied from it into the back
    // buffer.
    m_bBackStale = false;
    // The first frame shows black.
    BindTarget(GL_DRAW_FRAMEBUFFER, m_uDrawFBO, nullptr, nullptr);
    // BindTarget with no surfaces has just emptied the framebuffer's attachments; the front
    // texture is then attached by hand, as it has no Surface.
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_uFrontTexture, 0);
    // A GL clear obeys the scissor and the colour mask, so settings left by the last draw would
    // otherwise leave part of the texture unset.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Replaces the multisampled colour and depth buffers at open and at reset. Asking for no samples
// succeeds with m_iSamples at 0; a negative count fails. On failure nothing is kept and m_iSamples
// remains 0.
bool GLDevice::MakeMultiSampleBuffers(const PresentParameters& p) {
    glDeleteRenderbuffers(1, &m_uMSColour);
    glDeleteRenderbuffers(1, &m_uMSDepth);
    m_uMSColour = m_uMSDepth = 0;
    m_iSamples = 0;
    const int32_t samples = MultiSampleCount(p.MultiSampleType, p.MultiSampleQuality);
    if (samples <= 0) return samples == 0;
    FormatInfo info;
    if (!FormatOf(p.BackBufferFormat, &info) || info.bCompressed) return false;
    glGenRenderbuffers(1, &m_uMSColour);
    glBindRenderbuffer(GL_RENDERBUFFER, m_uMSColour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, info.eInternal, (GLsizei)p.BackBufferWidth,
                                     (GLsizei)p.BackBufferHeight);
    // D16 and D32 carry depth alone. The other formats are stored packed with stencil and need the
    // combined attachment point.
    const bool packed = p.AutoDepthStencilFormat != FMT_D16 && p.AutoDepthStencilFormat != FMT_D32;
    if (p.EnableAutoDepthStencil) {
        const GLenum internal = p.AutoDepthStencilFormat == FMT_D16   ? GL_DEPTH_COMPONENT16
                                : p.AutoDepthStencilFormat == FMT_D32 ? GL_DEPTH_COMPONENT32
                                                                      : GL_DEPTH24_STENCIL8;
        glGenRenderbuffers(1, &m_uMSDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_uMSDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, internal, (GLsizei)p.BackBufferWidth,
                                         (GLsizei)p.BackBufferHeight);
    }
    // The new buffers are attached once to learn whether the driver accepts the combination, then
    // detached again so that CopyColour finds this framebuffer without leftover depth.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_CopyFBOs[1]);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_uMSColour);
    // When no automatic depth was asked for, m_uMSDepth is 0 and this line attaches nothing.
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, packed ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, m_uMSDepth);
    const bool complete = glGetError() == GL_NO_ERROR &&
                          glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (!complete) {
        glDeleteRenderbuffers(1, &m_uMSColour);
        glDeleteRenderbuffers(1, &m_uMSDepth);
        m_uMSColour = m_uMSDepth = 0;
        return false;
    }
    // Set once the buffers are known to work, because the rest of the device takes a nonzero count
    // as proof that they exist.
    m_iSamples = samples;
    // The samples are cleared as the back buffer's texture was.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_CopyFBOs[1]);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_uMSColour);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    return true;
}

// Copies from the renderbuffer if one is named, else from the texture. A multisampled source is
// averaged down to one sample per pixel by the blit, so this is also the resolve step.
void GLDevice::CopyColour(GLuint fromTexture, GLuint fromRenderbuffer, GLuint toTexture) {
    GLint read = 0, draw = 0;
    // BindTarget and the read and unlock paths may call this amid their own work, so the
    // framebuffers they had bound are put back at the end.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_CopyFBOs[0]);
    if (fromRenderbuffer) {
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fromRenderbuffer);
    } else {
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fromTexture, 0);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_CopyFBOs[1]);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, toTexture, 0);
    // The scissor would cut the blit. Neither it nor the colour mask is restored, so callers have
    // to set both after the copy; drawing and clearing do so after BindTarget.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const GLint w = (GLint)m_Present.BackBufferWidth, h = (GLint)m_Present.BackBufferHeight;
    // GL 3.3 demands equal rectangle sizes and matching formats when it resolves samples. Both
    // images are made from the same back-buffer format and size, so this holds.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)read);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, (GLuint)draw);
}

// Must run before the back buffer's texture is read or partly drawn over. With multisampling each
// call resolves again, as nothing records whether the samples changed; otherwise the copy is made
// once per present at most.
void GLDevice::PrepareBackBufferTexture() {
    const GLuint back = TextureName(m_pBackBuffer);
    if (!back) return;
    if (m_iSamples) {
        CopyColour(0, m_uMSColour, back);
    } else if (m_bBackStale) {
        CopyColour(m_uFrontTexture, 0, back);
        m_bBackStale = false;
    }
}

// ------------------------------------------------------------------ resources

Result GLDevice::OnCreateSurface(Surface* surface) {
    MakeCurrent();
    if (surface->GetUsage() & USAGE_DEPTHSTENCIL) {
        auto rb = std::make_unique<GLRenderbufferObject>();
        glGenRenderbuffers(1, &rb->uName);
        glBindRenderbuffer(GL_RENDERBUFFER, rb->uName);
        // Formats other than D16 and D32 are given 24 bits of depth with 8 of stencil, in
        // agreement with how BindTarget chooses the attachment point.
        GLenum internal = surface->m_eFormat == FMT_D16 ? GL_DEPTH_COMPONENT16
                          : surface->m_eFormat == FMT_D32 ? GL_DEPTH_COMPONENT32
                                                          : GL_DEPTH24_STENCIL8;
        glRenderbufferStorage(GL_RENDERBUFFER, internal, (GLsizei)surface->m_uWidth, (GLsizei)surface->m_uHeight);
        surface->m_pBackend = std::move(rb);
        return glGetError() == GL_NO_ERROR ? GFX_OK : GFXERR_OUTOFVIDEOMEMORY;
    }
    // Such a surface lives in m_Bits alone. TextureName answers 0 for it, so its unlocks upload
    // nothing.
    if (!(surface->GetUsage() & USAGE_RENDERTARGET) && surface->GetPool() != POOL_DEFAULT) return GFX_OK;
    FormatInfo info;
    // GL cannot render into block-compressed images, so they are refused as lone surfaces.
    if (!FormatOf(surface->m_eFormat, &info) || info.bCompressed) return GFXERR_INVALIDCALL;
    auto tex = std::make_unique<GLTextureObject>();
    glGenTextures(1, &tex->uName);
    glBindTexture(GL_TEXTURE_2D, tex->uName);
    glTexImage2D(GL_TEXTURE_2D, 0, (GLint)info.eInternal, (GLsizei)surface->m_uWidth, (GLsizei)surface->m_uHeight, 0,
                 info.eFormat, info.eType, surface->m_Bits.empty() ? nullptr : surface->m_Bits.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, info.Swizzle);
    surface->m_pBackend = std::move(tex);
    return glGetError() == GL_NO_ERROR ? GFX_OK : GFXERR_OUTOFVIDEOMEMORY;
}

Result GLDevice::OnCreateTexture(Texture* texture) {
    MakeCurrent();
    FormatInfo info;
    if (!FormatOf(texture->m_eFormat, &info)) return GFXERR_INVALIDCALL;
    auto tex = std::make_unique<GLTextureObject>();
    glGenTextures(1, &tex->uName);
    glBindTexture(GL_TEXTURE_2D, tex->uName);
    bool autogen = (texture->GetUsage() & USAGE_AUTOGENMIPMAP) != 0;
    // 1000 is GL's own default and lets glGenerateMipmap build the chain down to 1x1. Otherwise
    // the last level present is named, since a texture with missing levels counts as incomplete
    // and samples as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, autogen ? 1000 : (GLint)texture->GetLevelCount() - 1);
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, info.Swizzle);
    for (Surface* level : texture->m_Levels) {
        const void* data = level->m_Bits.empty() ? nullptr : level->m_Bits.data();
        if (info.bCompressed) {
            // The size passed here is the level's byte count; GL checks it against the block size
            // and dimensions.
            glCompressedTexImage2D(GL_TEXTURE_2D, (GLint)level->GetLevel(), info.eInternal, (GLsizei)level->m_uWidth,
                                   (GLsizei)level->m_uHeight, 0, (GLsizei)level->m_Bits.size(), data);
        } else {
            glTexImage2D(GL_TEXTURE_2D, (GLint)level->GetLevel(), (GLint)info.eInternal, (GLsizei)level->m_uWidth,
                         (GLsizei)level->m_uHeight, 0, info.eFormat, info.eType, data);
        }
    }
    // The chain is derived from level 0, so this has to wait until the levels above are uploaded.
    if (autogen) glGenerateMipmap(GL_TEXTURE_2D);
    texture->m_pBackend = std::move(tex);
    return glGetError() == GL_NO_ERROR ? GFX_OK : GFXERR_OUTOFVIDEOMEMORY;
}

Result GLDevice::OnCreateBuffer(Buffer* buffer) {
    MakeCurrent();
    auto b = std::make_unique<GLBufferObject>();
    glGenBuffers(1, &b->uName);
    // The copy target is used because nothing draws from it. Binding as an element buffer would
    // instead alter the bound vertex array object.
    glBindBuffer(GL_COPY_WRITE_BUFFER, b->uName);
    glBufferData(GL_COPY_WRITE_BUFFER, (GLsizeiptr)buffer->Size(), buffer->m_Data.data(),
                 (buffer->GetUsage() & USAGE_DYNAMIC) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    buffer->m_pBackend = std::move(b);
    return glGetError() == GL_NO_ERROR ? GFX_OK : GFXERR_OUTOFVIDEOMEMORY;
}

Result GLDevice::OnCreateQuery(Query* query) {
    MakeCurrent();
    auto q = std::make_unique<GLQueryObject>();
    if (query->GetType() == QUERYTYPE_OCCLUSION) glGenQueries(1, &q->uName);
    query->m_pBackend = std::move(q);
    return GFX_OK;
}

// Works in two stages: every shader is compiled, then each distinct pair used by a pass is linked
// into a program. Messages are appended to *errors if given. The effect receives its backend
// object at the very end, so a failure leaves it without one.
Result GLDevice::OnCreateEffect(Effect* effect, std::string* errors) {
    MakeCurrent();
    const EffectDesc& desc = effect->Desc();
    auto report = [&](const std::string& text) {
        if (errors) *errors += text + "\n";
    };
    std::vector<GLuint> shaders(desc.Shaders.size(), 0);
    auto freeShaders = [&] {
        for (GLuint name : shaders)
            if (name) glDeleteShader(name);
    };
    bool ok = true;
    for (size_t i = 0; i < desc.Shaders.size(); ++i) {
        const EffectShaderDesc& shader = desc.Shaders[i];
        std::string source = EffectShaderSource(desc, shader);
        GLuint name = glCreateShader(shader.bFragment ? GL_FRAGMENT_SHADER : GL_VERTEX_SHADER);
        const char* text = source.c_str();
        glShaderSource(name, 1, &text, nullptr);
        glCompileShader(name);
        shaders[i] = name;
        GLint compiled = GL_FALSE;
        glGetShaderiv(name, GL_COMPILE_STATUS, &compiled);
        if (!compiled) {
            report(std::string(shader.bFragment ? "fragmentshader" : "vertexshader") + " " + shader.strName + ":\n" +
                   InfoLog(name, false));
            // The loop goes on after a failure so that one attempt reports all the shaders that do
            // not compile.
            ok = false;
        }
    }
    if (!ok) {
        freeShaders();
        return GFXERR_INVALIDCALL;
    }
    auto object = std::make_unique<GLEffectObject>();
    // Entry i names the shaders of Programs[i]; both vectors grow together. Passes using (0, 1),
    // (0, 2) and (0, 1) again give two programs and the pass indices 0, 1, 0.
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const EffectTechniqueDesc& technique : desc.Techniques) {
        std::vector<uint32_t> passes;
        for (const EffectPassDesc& pass : technique.Passes) {
            std::pair<int32_t, int32_t> key{pass.iVertexShader, pass.iFragmentShader};
            size_t index = 0;
            while (index < pairs.size() && pairs[index] != key) ++index;
            if (index == pairs.size()) {
                GLuint program = glCreateProgram();
                glAttachShader(program, shaders[(size_t)pass.iVertexShader]);
                glAttachShader(program, shaders[(size_t)pass.iFragmentShader]);
                // Locations take effect at linking, so they must be bound before glLinkProgram.
                for (const EffectInput& input : c_EffectInputs) glBindAttribLocation(program, input.uLocation, input.szName);
                glBindFragDataLocation(program, 0, "oColor");
                glLinkProgram(program);
                GLint linked = GL_FALSE;
                glGetProgramiv(program, GL_LINK_STATUS, &linked);
                GLEffectProgram p;
                p.uProgram = program;
                object->Programs.push_back(p); // freed with the object from here on
                if (!linked) {
                    report("technique " + technique.strName + " pass " + pass.strName + ":\n" + InfoLog(program, true));
                    freeShaders();
                    return GFXERR_INVALIDCALL;
                }
                // push_back stored a copy, so the locations are written to the stored entry and
                // not to p.
                GLEffectProgram& added = object->Programs.back();
                added.iFlipY = glGetUniformLocation(program, "zx_FlipY");
                added.iHalfPixel = glGetUniformLocation(program, "zx_HalfPixel");
                added.iDepthFromOneToOne = glGetUniformLocation(program, "zx_DepthFromOneToOne");
                added.iAlphaFunc = glGetUniformLocation(program, "zx_AlphaFunc");
                added.iAlphaRef = glGetUniformLocation(program, "zx_AlphaRef");
                added.iPointSize = glGetUniformLocation(program, "zx_PointSize");
                added.iPointSprite = glGetUniformLocation(program, "zx_PointSprite");
                for (const EffectParameterDesc& parameter : desc.Parameters)
                    added.Locations.push_back(glGetUniformLocation(program, parameter.strName.c_str()));
                pairs.push_back(key);
            }
            passes.push_back((uint32_t)index);
        }
        object->PassPrograms.push_back(std::move(passes));
    }
    // Programs keep the shaders attached to them; GL holds back the real deletion until those
    // programs are gone.
    freeShaders();
    effect->m_pBackend = std::move(object);
    return glGetError() == GL_NO_ERROR ? GFX_OK : GFXERR_DRIVERINTERNALERROR;
}

Result GLDevice::UseEffectPass(Effect* effect, PrimitiveType type) {
    auto* object = dynamic_cast<GLEffectObject*>(effect->m_pBackend.get());
    int32_t technique = effect->CurrentTechniqueIndex(), pass = effect->CurrentPassIndex();
    // The indices are negative when no technique or pass is chosen. They are tested before the
    // casts to size_t, which would turn -1 into a huge number.
    if (!object || technique < 0 || pass < 0 || (size_t)technique >= object->PassPrograms.size() ||
        (size_t)pass >= object->PassPrograms[(size_t)technique].size())
        return GFXERR_INVALIDCALL;
    const GLEffectProgram& program = object->Programs[object->PassPrograms[(size_t)technique][(size_t)pass]];
    glUseProgram(program.uProgram);
    // Row 0 of our targets is the picture's top while GL's is the bottom, so y is negated for each
    // effect draw.
    glUniform1f(program.iFlipY, -1.0f);
    const Viewport& viewport = ViewportValue();
    // Clip space is 2 wide over the viewport, so half a pixel is 1 / width: at 800 pixels, a pixel
    // is 0.0025 and this shift 0.00125.
    glUniform2f(program.iHalfPixel, 1.0f / (float)viewport.Width, 1.0f / (float)viewport.Height);
    glUniform1f(program.iDepthFromOneToOne, m_bClipControl ? 0.0f : 1.0f);
    // No test in the shader matches 0, so 0 switches the alpha test off. The shader scales alpha
    // to 0..255 and rounds it, to compare whole numbers with the reference: an alpha of 0.5
    // becomes 128.
    glUniform1i(program.iAlphaFunc, RenderStateValue(RS_ALPHATESTENABLE) ? (GLint)RenderStateValue(RS_ALPHAFUNC) : 0);
    glUniform1f(program.iAlphaRef, (float)(RenderStateValue(RS_ALPHAREF) & 0xFF));
    SetPointSizeUniform(program.iPointSize, *this);
    glUniform1i(program.iPointSprite, type == PT_POINTLIST && RenderStateValue(RS_POINTSPRITEENABLE) != 0);
    const EffectDesc& desc = effect->Desc();
    // Units that no parameter claims stay null here and are unbound below, so a texture of an
    // earlier draw cannot linger.
    Texture* units[MaxTextureStages] = {};
    for (size_t i = 0; i < desc.Parameters.size(); ++i) {
        const EffectParameterDesc& parameter = desc.Parameters[i];
        const Effect::ParameterValue& value = effect->Value((uint32_t)i);
        // Locations was filled in the order of desc.Parameters, so one index serves the parameter,
        // its value and its location.
        GLint location = program.Locations[i];
        switch (parameter.eType) {
        case EffectParameterType::Float:
            glUniform1f(location, value.f[0]);
            break;
        case EffectParameterType::Vec2:
            glUniform2fv(location, 1, value.f);
            break;
        case EffectParameterType::Vec3:
            glUniform3fv(location, 1, value.f);
            break;
        case EffectParameterType::Vec4:
            glUniform4fv(location, 1, value.f);
            break;
        case EffectParameterType::Mat4:
            // Our rows are GL's columns: M * v in the shader is the engine's v x M.
            glUniformMatrix4fv(location, 1, GL_FALSE, value.f);
            break;
        case EffectParameterType::Texture:
            glUniform1i(location, parameter.iTextureUnit);
            units[parameter.iTextureUnit] = value.pTexture;
            break;
        }
    }
    for (uint32_t unit = 0; unit < MaxTextureStages; ++unit) BindUnit(unit, units[unit]);
    glActiveTexture(GL_TEXTURE0);
    return GFX_OK;
}

void GLDevice::OnSurfaceUnlocked(Surface* surface, const Rect& area) {
    MakeCurrent();
    // The texture must hold the current frame before a part of it is overwritten, or an older
    // frame would show around the changed area.
    if (surface == m_pBackBuffer) PrepareBackBufferTexture();
    GLuint name;
    GLint level;
    if (!ColourAttachment(surface, &name, &level)) return;
    FormatInfo info;
    if (!FormatOf(surface->m_eFormat, &info)) return;
    glBindTexture(GL_TEXTURE_2D, name);
    if (info.bCompressed) {
        // Compressed surfaces are sent whole, whatever area was locked, which avoids working out
        // block-aligned parts.
        glCompressedTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, (GLsizei)surface->m_uWidth, (GLsizei)surface->m_uHeight,
                                  info.eInternal, (GLsizei)surface->m_Bits.size(), surface->m_Bits.data());
    } else {
        uint32_t bpp = BytesPerPixel(surface->m_eFormat);
        // GL wants the row length in texels: a pitch of 1024 bytes at 4 bytes per texel gives 256.
        // With it GL steps over the texels outside the area. It goes back to 0 afterwards because
        // the other uploads count on rows of the image's own width.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, (GLint)(surface->m_uPitch / bpp));
        const uint8_t* first = surface->m_Bits.data() + (size_t)area.top * surface->m_uPitch + (size_t)area.left * bpp;
        glTexSubImage2D(GL_TEXTURE_2D, level, area.left, area.top, area.right - area.left, area.bottom - area.top,
                        info.eFormat, info.eType, first);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    Texture* container = surface->GetContainerTexture();
    // The smaller levels derive from level 0, so unlocking another level does not rebuild them.
    if (container && level == 0 && (container->GetUsage() & USAGE_AUTOGENMIPMAP)) glGenerateMipmap(GL_TEXTURE_2D);
}

void GLDevice::OnBufferUnlocked(Buffer* buffer, uint32_t offset, uint32_t size, uint32_t flags) {
    MakeCurrent();
    auto* b = dynamic_cast<GLBufferObject*>(buffer->m_pBackend.get());
    if (!b) return;
    glBindBuffer(GL_COPY_WRITE_BUFFER, b->uName);
    // Discarding gives the buffer new storage, so the driver need not wait for draws still reading
    // the old one. New storage starts without contents, hence the whole of m_Data is sent and not
    // the locked range alone.
    if (flags & LOCK_DISCARD)
        glBufferData(GL_COPY_WRITE_BUFFER, (GLsizeiptr)buffer->Size(), buffer->m_Data.data(),
                     (buffer->GetUsage() & USAGE_DYNAMIC) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    else
        glBufferSubData(GL_COPY_WRITE_BUFFER, (GLintptr)offset, (GLsizeiptr)size, buffer->m_Data.data() + offset);
}

void GLDevice::OnGenerateMips(Texture* texture) {
    MakeCurrent();
    if (GLuint name = TextureName(texture)) {
        glBindTexture(GL_TEXTURE_2D, name);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

// ------------------------------------------------------------------ targets and states

bool GLDevice::BindTarget(GLenum target, GLuint framebuffer, Surface* colour, Surface* depth) {
    // Drawing into a multisampled back buffer goes to its samples; reading
    // it, and everything on a plain one, to its texture.
    const bool back = colour && colour == m_pBackBuffer;
    const bool samples = back && m_iSamples && target == GL_DRAW_FRAMEBUFFER;
    // A stale texture is filled here before it is drawn on or read. OnClear drops the stale mark
    // beforehand when it will cover the whole target, which saves this copy.
    if (back && !samples) PrepareBackBufferTexture();
    glBindFramebuffer(target, framebuffer);
    GLuint texture = 0;
    GLint level = 0;
    if (samples) {
        glFramebufferTexture2D(target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glFramebufferRenderbuffer(target, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_uMSColour);
        // Used solely for the return value, which tells whether a colour image is attached.
        texture = m_uMSColour;
    } else {
        // The answer is not checked: with no colour surface the name stays 0, which detaches
        // whatever was there, and the method returns false.
        ColourAttachment(colour, &texture, &level);
        glFramebufferTexture2D(target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    }
    GLuint rb = RenderbufferName(depth);
    // GL wants all attachments to have the same number of samples, so the automatic depth surface
    // is swapped for its multisampled twin.
    if (samples && depth && depth == m_pAutoDepthStencil) rb = m_uMSDepth;
    bool packed = depth && depth->m_eFormat != FMT_D16 && depth->m_eFormat != FMT_D32;
    // Clearing the combined point empties both depth and stencil; a depth-only buffer attached
    // next would otherwise leave the last target's stencil in place.
    glFramebufferRenderbuffer(target, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(target, packed ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
    return texture != 0;
}

// Writes the engine's render states to GL afresh at each draw. That is why clears, copies and
// present can change the scissor, masks and depth writes without putting them back. It must follow
// BindTarget, which may change some of them itself.
void GLDevice::ApplyRasterStates() {
    auto rs = [&](RenderState s) { return RenderStateValue(s); };
    const Viewport& v = ViewportValue();
    glViewport((GLint)v.X, (GLint)v.Y, (GLsizei)v.Width, (GLsizei)v.Height);
    glDepthRange(v.MinZ, v.MaxZ);
    if (rs(RS_SCISSORTESTENABLE)) {
        const Rect& r = ScissorValue();
        glEnable(GL_SCISSOR_TEST);
        // GL counts the scissor's y from row 0, which is our top row, so the engine's top goes in
        // unchanged.
        glScissor(r.left, r.top, r.right - r.left, r.bottom - r.top);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // Our targets are the engine's clockwise as GL's counter-clockwise.
    glFrontFace(GL_CCW);
    // The mode names the winding to drop. With clockwise triangles being GL's front faces here,
    // CULL_CW removes the front and CULL_CCW the back.
    switch (rs(RS_CULLMODE)) {
    case CULL_CW:
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        break;
    case CULL_CCW:
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        break;
    default:
        glDisable(GL_CULL_FACE);
        break;
    }
    uint32_t fill = rs(RS_FILLMODE);
    glPolygonMode(GL_FRONT_AND_BACK, fill == FILL_POINT ? GL_POINT : fill == FILL_WIREFRAME ? GL_LINE : GL_FILL);

    Surface* depth = CurrentDepthStencil();
    if (depth && rs(RS_ZENABLE)) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(CompareOf(rs(RS_ZFUNC)));
        glDepthMask(rs(RS_ZWRITEENABLE) ? GL_TRUE : GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    }
    // Float states travel as raw bits in 32-bit integers and are turned back here, not converted
    // as numbers.
    float bias = BitsFloat(rs(RS_DEPTHBIAS)), slope = BitsFloat(rs(RS_SLOPESCALEDEPTHBIAS));
    if (depth && (bias != 0.0f || slope != 0.0f)) {
        // The engine gives the bias as a share of the depth range, GL in smallest depth steps:
        // 65536 of them for 16 bits, 16777216 for 24. A bias of 0.0001 on a 24-bit buffer is about
        // 1678 units.
        float units = bias * (depth->m_eFormat == FMT_D16 ? 65536.0f : 16777216.0f);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_POLYGON_OFFSET_LINE);
        glEnable(GL_POLYGON_OFFSET_POINT);
        glPolygonOffset(slope, units);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_POLYGON_OFFSET_LINE);
        glDisable(GL_POLYGON_OFFSET_POINT);
    }
    if (depth && HasStencil(depth->m_eFormat) && rs(RS_STENCILENABLE)) {
        glEnable(GL_STENCIL_TEST);
        GLint ref = (GLint)(rs(RS_STENCILREF) & 0xFF);
        GLuint mask = rs(RS_STENCILMASK);
        bool twoSided = rs(RS_TWOSIDEDSTENCILMODE) != 0;
        glStencilFuncSeparate(GL_FRONT, CompareOf(rs(RS_STENCILFUNC)), ref, mask);
        glStencilOpSeparate(GL_FRONT, StencilOpOf(rs(RS_STENCILFAIL)), StencilOpOf(rs(RS_STENCILZFAIL)),
                            StencilOpOf(rs(RS_STENCILPASS)));
        // Without two-sided stencil the back faces follow the same states as the front ones. With
        // it they take the CCW set, since back faces are the engine's counter-clockwise ones.
        glStencilFuncSeparate(GL_BACK, CompareOf(rs(twoSided ? RS_CCW_STENCILFUNC : RS_STENCILFUNC)), ref, mask);
        glStencilOpSeparate(GL_BACK, StencilOpOf(rs(twoSided ? RS_CCW_STENCILFAIL : RS_STENCILFAIL)),
                            StencilOpOf(rs(twoSided ? RS_CCW_STENCILZFAIL : RS_STENCILZFAIL)),
                            StencilOpOf(rs(twoSided ? RS_CCW_STENCILPASS : RS_STENCILPASS)));
        glStencilMask(rs(RS_STENCILWRITEMASK));
    } else {
        glDisable(GL_STENCIL_TEST);
    }
    if (rs(RS_ALPHABLENDENABLE)) {
        glEnable(GL_BLEND);
        GLenum src = BlendOf(rs(RS_SRCBLEND)), dst = BlendOf(rs(RS_DESTBLEND));
        // The two BOTH modes fix both factors from the source state alone, so whatever the
        // destination state says is overridden.
        if (rs(RS_SRCBLEND) == BLEND_BOTHSRCALPHA) src = GL_SRC_ALPHA, dst = GL_ONE_MINUS_SRC_ALPHA;
        if (rs(RS_SRCBLEND) == BLEND_BOTHINVSRCALPHA) src = GL_ONE_MINUS_SRC_ALPHA, dst = GL_SRC_ALPHA;
        if (rs(RS_SEPARATEALPHABLENDENABLE)) {
            glBlendFuncSeparate(src, dst, BlendOf(rs(RS_SRCBLENDALPHA)), BlendOf(rs(RS_DESTBLENDALPHA)));
            glBlendEquationSeparate(BlendOpOf(rs(RS_BLENDOP)), BlendOpOf(rs(RS_BLENDOPALPHA)));
        } else {
            glBlendFunc(src, dst);
            glBlendEquation(BlendOpOf(rs(RS_BLENDOP)));
        }
        float factor[4];
        ColourToFloats(rs(RS_BLENDFACTOR), factor);
        glBlendColor(factor[0], factor[1], factor[2], factor[3]);
    } else {
        glDisable(GL_BLEND);
    }
    uint32_t write = rs(RS_COLORWRITEENABLE);
    // Bits 0 to 3 stand for red, green, blue and alpha; a value of 7 writes the colour and keeps
    // the alpha already there.
    glColorMask((write & 1) != 0, (write & 2) != 0, (write & 4) != 0, (write & 8) != 0);
}

void GLDevice::BindTextures(bool (&present)[MaxTextureStages]) {
    // The flags record which stages really have a texture, and OnDraw passes them on when it picks
    // the fixed-function program.
    for (uint32_t s = 0; s < MaxTextureStages; ++s) present[s] = BindUnit(s, BoundTexture(s));
    // Creating and unlocking textures bind on the active unit. Going back to unit 0 keeps that
    // predictable, and what they leave there is replaced when the next draw binds its units.
    glActiveTexture(GL_TEXTURE0);
}

// The texture on a unit, sampled as the device's sampler of that number says.
bool GLDevice::BindUnit(uint32_t s, Texture* t) {
    GLuint name = TextureName(t);
    glActiveTexture(GL_TEXTURE0 + s);
    glBindTexture(GL_TEXTURE_2D, name);
    // With no texture the unit has just been emptied, and its sampler object may keep old settings
    // since nothing is sampled.
    if (!name) return false;
    auto ss = [&](SamplerState state) { return SamplerValue(s, state); };
    GLuint sampler = m_Samplers[s];
    uint32_t minf = ss(SAMP_MINFILTER), magf = ss(SAMP_MAGFILTER), mipf = ss(SAMP_MIPFILTER);
    // This relies on the filter values being ordered, with anisotropic above linear, so that it
    // counts as linear too.
    bool minLinear = minf >= TEXF_LINEAR;
    // GL packs the filter within a level and the one between levels into a single value. Without
    // mip filtering the plain modes are used, which read the base level alone.
    GLenum min = mipf == TEXF_NONE    ? (minLinear ? GL_LINEAR : GL_NEAREST)
                 : mipf == TEXF_POINT ? (minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST)
                                      : (minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, (GLint)min);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, magf >= TEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, (GLint)AddressOf(ss(SAMP_ADDRESSU), m_bMirrorClamp));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, (GLint)AddressOf(ss(SAMP_ADDRESSV), m_bMirrorClamp));
    float border[4];
    ColourToFloats(ss(SAMP_BORDERCOLOR), border);
    glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
    glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, BitsFloat(ss(SAMP_MIPMAPLODBIAS)));
    // The engine names the most detailed level allowed, which is GL's smallest level of detail. A
    // value of 2 on a 256-texel texture starts sampling at 64.
    glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, (float)ss(SAMP_MAXMIPLEVEL));
    if (m_bAnisotropy) {
        bool anisotropic = minf == TEXF_ANISOTROPIC || magf == TEXF_ANISOTROPIC;
        // The amount is written back to 1 when unused, because the sampler object would otherwise
        // keep the value of an earlier draw.
        float amount = anisotropic ? (float)std::clamp<uint32_t>(ss(SAMP_MAXANISOTROPY), 1, 16) : 1.0f;
        glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, amount);
    }
    // A bound sampler overrides the filter and wrap settings of the texture itself; the swizzle
    // and the level limit still come from the texture.
    glBindSampler(s, sampler);
    return true;
}

// ------------------------------------------------------------------ drawing

Result GLDevice::OnClear(uint32_t flags, Colour colour, float z, uint32_t stencil, const Rect& area) {
    MakeCurrent();
    // A frame that starts with a full clear needs nothing of the last one.
    if (m_bBackStale && (flags & CLEAR_TARGET) && CurrentRenderTarget() == m_pBackBuffer && area.left <= 0 &&
        area.top <= 0 && area.right >= (int32_t)m_Present.BackBufferWidth &&
        area.bottom >= (int32_t)m_Present.BackBufferHeight)
        m_bBackStale = false;
    if (!BindTarget(GL_DRAW_FRAMEBUFFER, m_uDrawFBO, CurrentRenderTarget(), CurrentDepthStencil()))
        return GFXERR_INVALIDCALL;
    // A clear of the whole target goes without the scissor, which lets the
    // driver clear it at once instead of pixel by pixel.
    Surface* target = CurrentRenderTarget();
    if (target && area.left <= 0 && area.top <= 0 && area.right >= (int32_t)target->m_uWidth &&
        area.bottom >= (int32_t)target->m_uHeight) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.left, area.top, area.right - area.left, area.bottom - area.top);
    }
    GLbitfield bits = 0;
    if (flags & CLEAR_TARGET) {
        float c[4];
        ColourToFloats(colour, c);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(c[0], c[1], c[2], c[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & CLEAR_ZBUFFER) {
        // A clear obeys the write masks, and the last draw may have turned depth writes off; the
        // stencil mask below is opened for the same reason.
        glDepthMask(GL_TRUE);
        glClearDepth(z);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & CLEAR_STENCIL) {
        glStencilMask(0xFFFFFFFFu);
        glClearStencil((GLint)(stencil & 0xFF));
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(bits);
    return GFX_OK;
}

// Binds the target, sets the states, chooses a program and its textures, points the vertex
// attributes at their buffers, and issues the call. An active effect takes the place of the
// fixed-function program; the vertex part is common to both.
Result GLDevice::OnDraw(const DrawCall& call, const VertexLayout& layout) {
    MakeCurrent();
    if (!BindTarget(GL_DRAW_FRAMEBUFFER, m_uDrawFBO, CurrentRenderTarget(), CurrentDepthStencil()))
        return GFXERR_INVALIDCALL;
    ApplyRasterStates();
    if (Effect* effect = ActiveEffect()) {
        Result result = UseEffectPass(effect, call.eType);
        if (Failed(result)) return result;
    } else {
        bool present[MaxTextureStages];
        BindTextures(present);
        // The key gathers what the generated shader depends on, and the cache returns the program
        // for it. The uniforms carry the values that vary under the same key.
        FixedKey key = MakeFixedKey(*this, layout, call.eType, present);
        const FixedProgram* program = m_Programs.Get(key);
        if (!program) return GFXERR_DRIVERINTERNALERROR;
        glUseProgram(program->uProgram);
        SetFixedUniforms(*program, key, *this, m_bClipControl);
    }

    glBindVertexArray(m_uVAO);
    // The vertex array is shared by all draws, so attributes enabled for the last layout must go,
    // or GL would read from buffers that do not belong to this one.
    for (GLuint i = 0; i < 16; ++i) glDisableVertexAttribArray(i);
    bool fromMemory = call.eKind == DrawCall::Kind::PrimitiveUP || call.eKind == DrawCall::Kind::IndexedPrimitiveUP;
    if (fromMemory) {
        // Indices count from the start of the caller's array, so vertices below the minimum index
        // are sent as well: a minimum of 10 with 20 vertices uploads 30.
        uint32_t vertices = call.eKind == DrawCall::Kind::IndexedPrimitiveUP ? call.uMinVertexIndex + call.uNumVertices
                                                                            : call.uNumVertices;
        glBindBuffer(GL_ARRAY_BUFFER, m_uUPVertices);
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)vertices * call.uVertexStride, call.pVertexData, GL_STREAM_DRAW);
    }
    for (uint32_t i = 0; i < layout.uCount; ++i) {
        const VertexElement& e = layout.Elements[i];
        int location = AttributeLocation(e.Usage, e.UsageIndex);
        // The element has a usage no program reads, so it is passed over.
        if (location < 0) continue;
        GLuint buffer;
        uint32_t stride, offset;
        if (fromMemory) {
            // Vertices from the caller's memory form a single stream, so elements of other streams
            // have no data here.
            if (e.Stream != 0) continue;
            buffer = m_uUPVertices;
            stride = call.uVertexStride;
            offset = e.Offset;
        } else {
            const StreamBinding& b = Stream(e.Stream);
            auto* object = b.pBuffer ? dynamic_cast<GLBufferObject*>(b.pBuffer->m_pBackend.get()) : nullptr;
            // The attribute stays disabled when its stream has no buffer; GL then feeds the shader
            // a constant value.
            if (!object) continue;
            buffer = object->uName;
            stride = b.uStride;
            offset = b.uOffset + e.Offset;
        }
        AttribFormat f = AttribOf(e.Type);
        // glVertexAttribPointer records the buffer bound at this moment, so the binding has to
        // come first for each element. The offset travels in the pointer argument.
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glEnableVertexAttribArray((GLuint)location);
        glVertexAttribPointer((GLuint)location, f.iSize, f.eType, f.bNormalized, (GLsizei)stride,
                              (const void*)(uintptr_t)offset);
    }
    GLenum mode = ModeOf(call.eType);
    GLsizei count = (GLsizei)VertexCountOf(call.eType, call.uPrimitiveCount);
    switch (call.eKind) {
    case DrawCall::Kind::Primitive:
        glDrawArrays(mode, (GLint)call.uStartVertex, count);
        break;
    case DrawCall::Kind::PrimitiveUP:
        glDrawArrays(mode, 0, count);
        break;
    case DrawCall::Kind::IndexedPrimitive: {
        auto* object = dynamic_cast<GLBufferObject*>(CurrentIndices()->m_pBackend.get());
        if (!object) return GFXERR_INVALIDCALL;
        uint32_t size = call.eIndexFormat == FMT_INDEX16 ? 2 : 4;
        // The vertex array stores the element buffer, so this must happen while m_uVAO is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, object->uName);
        // The start index becomes a byte offset: index 6 with 16-bit indices lies at byte 12. GL
        // adds the base vertex to each index after reading it.
        glDrawElementsBaseVertex(mode, count, size == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                 (const void*)(uintptr_t)((size_t)call.uStartIndex * size), call.iBaseVertexIndex);
        break;
    }
    case DrawCall::Kind::IndexedPrimitiveUP: {
        uint32_t size = call.eIndexFormat == FMT_INDEX16 ? 2 : 4;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uUPIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)count * size, call.pIndexData, GL_STREAM_DRAW);
        glDrawElements(mode, count, size == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr);
        break;
    }
    }
    // Unbinding keeps later element-buffer bindings from changing the shared vertex array.
    glBindVertexArray(0);
    return GFX_OK;
}

Result GLDevice::OnPresent() {
    MakeCurrent();
    uint32_t w = m_Present.BackBufferWidth, h = m_Present.BackBufferHeight;
    // The frame becomes the front buffer (screenshots read it): resolved from
    // the samples, or the back buffer's texture itself, which trades places
    // with the old front one.
    if (m_iSamples) {
        CopyColour(0, m_uMSColour, m_uFrontTexture);
    } else if (!m_bBackStale) { // else nothing was drawn since: the front one is the frame
        if (auto* back = m_pBackBuffer ? dynamic_cast<GLTextureObject*>(m_pBackBuffer->m_pBackend.get()) : nullptr) {
            // Names trade places inside the back buffer's object, so no pixels move and the
            // Surface stays the same. Framebuffers get their attachment anew at each bind, so none
            // goes on using the old name.
            std::swap(back->uName, m_uFrontTexture);
            m_bBackStale = true;
        }
    }
    // The front texture is already up to date here, so screenshots work even when no window is
    // shown.
    if (!m_bShowsWindows) return GFX_OK;
    // Shown the right way up, scaled to the window.
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(m_pWindow, &dw, &dh);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_uReadFBO);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_uFrontTexture, 0);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The destination runs from dh down to 0, which turns the picture over: our row 0, the top,
    // lands at the upper edge of the window. Equal sizes are copied exactly; otherwise the blit
    // smooths.
    glBlitFramebuffer(0, 0, (GLint)w, (GLint)h, 0, dh, dw, 0, GL_COLOR_BUFFER_BIT,
                      (dw == (int)w && dh == (int)h) ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(m_pWindow);
    return GFX_OK;
}

Result GLDevice::OnReset(const PresentParameters& parameters) {
    MakeCurrent();
    // A running occlusion query is ended here; the reset count checked in Query::GetData makes its
    // result unavailable afterwards.
    if (m_uActiveQuery) {
        glEndQuery(GL_SAMPLES_PASSED);
        m_uActiveQuery = 0;
    }
    ApplyWindowMode(parameters);
    if (!MakeMultiSampleBuffers(parameters)) return GFXERR_NOTAVAILABLE;
    MakeFrontBuffer(parameters);
    return GFX_OK;
}

// Copies a level into the destination's bits through a framebuffer. Row 0 is already the picture's
// top, so no flip is needed. The destination must have room for width by height texels of the
// given format at its own pitch.
Result GLDevice::ReadPixels(GLuint texture, GLint level, uint32_t width, uint32_t height, Format format,
                            Surface* destination) {
    FormatInfo info;
    if (!FormatOf(format, &info) || info.bCompressed) return GFXERR_INVALIDCALL;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_uReadFBO);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return GFXERR_INVALIDCALL;
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Row length is counted in destination texels, so rows land at its pitch even when it is wider
    // than the image. It is reset below because GL keeps it for later reads.
    glPixelStorei(GL_PACK_ROW_LENGTH, (GLint)(destination->m_uPitch / BytesPerPixel(destination->m_eFormat)));
    glReadPixels(0, 0, (GLsizei)width, (GLsizei)height, info.eFormat, info.eType, destination->m_Bits.data());
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    return glGetError() == GL_NO_ERROR ? GFX_OK : GFXERR_INVALIDCALL;
}

Result GLDevice::OnReadRenderTarget(Surface* source, Surface* destination) {
    MakeCurrent();
    if (source == m_pBackBuffer) PrepareBackBufferTexture();
    GLuint texture;
    GLint level;
    if (!ColourAttachment(source, &texture, &level)) return GFXERR_INVALIDCALL;
    return ReadPixels(texture, level, source->m_uWidth, source->m_uHeight, source->m_eFormat, destination);
}

Result GLDevice::OnReadFrontBuffer(Surface* destination) {
    MakeCurrent();
    // The front buffer may be smaller than the destination, so the part it does not cover is left
    // at zero.
    std::fill(destination->m_Bits.begin(), destination->m_Bits.end(), 0);
    // The read asks for A8R8G8B8 whatever the front texture's own format; GL converts on the way.
    Result result = ReadPixels(m_uFrontTexture, 0, m_uFrontWidth, m_uFrontHeight, FMT_A8R8G8B8, destination);
    if (Failed(result)) return result;
    for (uint32_t y = 0; y < m_uFrontHeight; ++y) {
        uint8_t* row = destination->m_Bits.data() + (size_t)y * destination->m_uPitch;
        // Texels lie as blue, green, red, alpha, so byte 3 is alpha. A screenshot should be opaque
        // even where drawing left other alpha values.
        for (uint32_t x = 0; x < m_uFrontWidth; ++x) row[x * 4 + 3] = 0xFF;
    }
    return GFX_OK;
}

Result GLDevice::OnStretchRect(Surface* source, const Rect& s, Surface* destination, const Rect& d,
                               StretchFilter filter) {
    MakeCurrent();
    // GL cannot blit into samples.
    if (destination == m_pBackBuffer && m_iSamples) return GFXERR_INVALIDCALL;
    // Binding the source may itself resolve or copy the back buffer; CopyColour restores the
    // framebuffers it found, so the two bindings do not disturb each other.
    if (!BindTarget(GL_READ_FRAMEBUFFER, m_uReadFBO, source, nullptr) ||
        !BindTarget(GL_DRAW_FRAMEBUFFER, m_uDrawFBO, destination, nullptr))
        return GFXERR_INVALIDCALL;
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlitFramebuffer(s.left, s.top, s.right, s.bottom, d.left, d.top, d.right, d.bottom, GL_COLOR_BUFFER_BIT,
                      filter == STRETCH_LINEAR ? GL_LINEAR : GL_NEAREST);
    return glGetError() == GL_NO_ERROR ? GFX_OK : GFXERR_INVALIDCALL;
}

Result GLDevice::OnColorFill(Surface* surface, const Rect& r, Colour colour) {
    MakeCurrent();
    // Going through BindTarget means a multisampled back buffer is filled in its samples, where
    // drawing goes too.
    if (!BindTarget(GL_DRAW_FRAMEBUFFER, m_uDrawFBO, surface, nullptr)) return GFXERR_INVALIDCALL;
    float c[4];
    ColourToFloats(colour, c);
    glEnable(GL_SCISSOR_TEST);
    // The clear covers the whole target by nature; the scissor confines it to the rectangle.
    glScissor(r.left, r.top, r.right - r.left, r.bottom - r.top);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(c[0], c[1], c[2], c[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    return GFX_OK;
}

// ------------------------------------------------------------------ queries

Result GLDevice::OnQueryIssue(Query* query, uint32_t flags) {
    MakeCurrent();
    auto* q = dynamic_cast<GLQueryObject*>(query->m_pBackend.get());
    if (!q) return GFXERR_INVALIDCALL;
    // An event is a fence placed after the commands so far. Issuing again drops the old fence, so
    // the query answers for the newest issue.
    if (query->GetType() == QUERYTYPE_EVENT) {
        if (q->pFence) glDeleteSync(q->pFence);
        q->pFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        return GFX_OK;
    }
    if (flags & ISSUE_BEGIN) {
        // One occlusion query counts at a time; an open one is closed first.
        if (m_uActiveQuery) glEndQuery(GL_SAMPLES_PASSED);
        glBeginQuery(GL_SAMPLES_PASSED, q->uName);
        m_uActiveQuery = q->uName;
    } else if (m_uActiveQuery == q->uName) {
        // Reached when this query is the one counting. If another query's begin closed it earlier,
        // nothing is left to end and it keeps the count it had then.
        glEndQuery(GL_SAMPLES_PASSED);
        m_uActiveQuery = 0;
    }
    return GFX_OK;
}

Result GLDevice::OnQueryGetData(Query* query, uint32_t flags) {
    MakeCurrent();
    auto* q = dynamic_cast<GLQueryObject*>(query->m_pBackend.get());
    if (!q) return GFXERR_INVALIDCALL;
    if (query->GetType() == QUERYTYPE_EVENT) {
        if (!q->pFence) return GFXERR_INVALIDCALL;
        // With the flush flag the wait lasts up to 1000000000 nanoseconds, one second; without it
        // the fence is merely looked at. A wait that runs out is reported as not ready, not as an
        // error.
        GLenum state = glClientWaitSync(q->pFence, (flags & GETDATA_FLUSH) ? GL_SYNC_FLUSH_COMMANDS_BIT : 0,
                                        (flags & GETDATA_FLUSH) ? 1000000000ull : 0);
        if (state == GL_TIMEOUT_EXPIRED) return GFX_S_FALSE;
        if (state == GL_WAIT_FAILED) return GFXERR_INVALIDCALL;
        query->m_uResult = 1;
        return GFX_OK;
    }
    // GL gives no result for a query that is still counting.
    if (m_uActiveQuery == q->uName) return GFXERR_INVALIDCALL;
    GLuint available = 0;
    glGetQueryObjectuiv(q->uName, GL_QUERY_RESULT_AVAILABLE, &available);
    if (!available && !(flags & GETDATA_FLUSH)) return GFX_S_FALSE;
    // Asked to flush: the answer is waited for here, so callers never spin.
    GLuint samples = 0;
    glGetQueryObjectuiv(q->uName, GL_QUERY_RESULT, &samples);
    query->m_uResult = samples;
    return GFX_OK;
}

// ------------------------------------------------------------------ cursor

void GLDevice::OnSetCursorProperties(uint32_t x, uint32_t y, Surface* image) {
    // The SDL surface borrows the image's pixels without copying, so it must be gone before they
    // change or are freed. The image is read as 32-bit texels with alpha on top.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(image->m_Bits.data(), (int)image->m_uWidth,
                                                        (int)image->m_uHeight, 32, (int)image->m_uPitch,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_Cursor* cursor = SDL_CreateColorCursor(s, (int)x, (int)y);
    SDL_FreeSurface(s);
    if (!cursor) return;
    // The new cursor is put in use before the old one is freed, so SDL is not left showing a freed
    // cursor.
    SDL_SetCursor(cursor);
    if (m_pCursor) SDL_FreeCursor(m_pCursor);
    m_pCursor = cursor;
}

// The position is in desktop coordinates, not relative to the window.
void GLDevice::OnSetCursorPosition(int32_t x, int32_t y) { SDL_WarpMouseGlobal(x, y); }

void GLDevice::OnShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

// ---------------------------------------------------------------------------
class GLDriver final : public Driver {
public:
    GLDriver() = default;
    // Balances the SDL_InitSubSystem in CreateGLDriver. SDL counts these calls, so video stays up
    // while another user of it remains.
    ~GLDriver() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    Result GetAdapterIdentifier(uint32_t adapter, uint32_t, AdapterIdentifier* identifier) override {
        if (adapter != 0 || !identifier) return GFXERR_INVALIDCALL;
        *identifier = AdapterIdentifier{};
        std::snprintf(identifier->Driver, sizeof identifier->Driver, "OpenGL (%s)", SDL_GetCurrentVideoDriver());
        // GL strings can be read with a current context alone; before a device exists a fixed text
        // takes their place.
        const char* renderer = SDL_GL_GetCurrentContext() ? (const char*)glGetString(GL_RENDERER) : nullptr;
        std::snprintf(identifier->Description, sizeof identifier->Description, "%s",
                      renderer ? renderer : "OpenGL 3.3 device");
        std::snprintf(identifier->DeviceName, sizeof identifier->DeviceName, "display0");
        return GFX_OK;
    }

    // Builds the list anew at each call. The count and the lookup by index both come from here, so
    // they agree as long as the display's modes do not change between the calls.
    void Modes(Format format, std::vector<DisplayMode>* out) {
        out->clear();
        int count = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(0, i, &m) != 0 || m.w <= 0 || m.h <= 0) continue;
            int bits = SDL_BITSPERPIXEL(m.format);
            // R5G6B5 takes the 16-bit modes and any other format those of 24 bits or more. A mode
            // of unknown format counts among the latter.
            bool matches = format == FMT_R5G6B5 ? bits == 16 : (bits >= 24 || m.format == SDL_PIXELFORMAT_UNKNOWN);
            if (!matches) continue;
            // A display that reports no refresh rate is listed at 60.
            DisplayMode mode{(uint32_t)m.w, (uint32_t)m.h, (uint32_t)(m.refresh_rate > 0 ? m.refresh_rate : 60), format};
            bool seen = false;
            // SDL lists modes that differ in pixel format alone; they look the same here, since
            // the result carries the requested format.
            for (const DisplayMode& d : *out)
                seen |= d.Width == mode.Width && d.Height == mode.Height && d.RefreshRate == mode.RefreshRate;
            if (!seen) out->push_back(mode);
        }
        // A display that names no modes of its own (the offscreen driver) offers its desktop size.
        if (out->empty() && format == FMT_X8R8G8B8) {
            DisplayMode desktop;
            if (Succeeded(GetAdapterDisplayMode(0, &desktop))) out->push_back(desktop);
        }
        // Order is by width, height, then rate: 800x600 at 60, 800x600 at 75, 1024x768 at 60.
        std::sort(out->begin(), out->end(), [](const DisplayMode& a, const DisplayMode& b) {
            if (a.Width != b.Width) return a.Width < b.Width;
            if (a.Height != b.Height) return a.Height < b.Height;
            return a.RefreshRate < b.RefreshRate;
        });
    }

    uint32_t GetAdapterModeCount(uint32_t adapter, Format format) override {
        if (adapter != 0) return 0;
        std::vector<DisplayMode> modes;
        Modes(format, &modes);
        return (uint32_t)modes.size();
    }

    Result EnumAdapterModes(uint32_t adapter, Format format, uint32_t index, DisplayMode* mode) override {
        if (adapter != 0 || !mode) return GFXERR_INVALIDCALL;
        std::vector<DisplayMode> modes;
        Modes(format, &modes);
        if (index >= modes.size()) return GFXERR_INVALIDCALL;
        *mode = modes[index];
        return GFX_OK;
    }

    Result GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) override {
        if (adapter != 0 || !mode) return GFXERR_INVALIDCALL;
        SDL_DisplayMode m;
        if (SDL_GetDesktopDisplayMode(0, &m) != 0 || m.w <= 0 || m.h <= 0) return GFXERR_NOTAVAILABLE;
        *mode = DisplayMode{(uint32_t)m.w, (uint32_t)m.h, (uint32_t)(m.refresh_rate > 0 ? m.refresh_rate : 60),
                            FMT_X8R8G8B8};
        return GFX_OK;
    }

    Result GetDeviceCaps(uint32_t adapter, DeviceType type, Caps* caps) override {
        if (adapter != 0 || type != DEVTYPE_HAL || !caps) return GFXERR_INVALIDCALL;
        *caps = DefaultCaps();
        return GFX_OK;
    }

    Result CheckDeviceMultiSampleType(uint32_t adapter, DeviceType, Format, bool, MultiSampleType multiSample,
                                      uint32_t* qualityLevels) override {
        if (adapter != 0) return GFXERR_INVALIDCALL;
        if (multiSample == MULTISAMPLE_NONE) {
            if (qualityLevels) *qualityLevels = 1;
            return GFX_OK;
        }
        const int32_t most = MaxSamples();
        if (multiSample == MULTISAMPLE_NONMASKABLE) {
            // With a limit of 8 the loop passes 2, 4 and 8 and stops at three levels, of which the
            // highest valid quality is 2. Four levels, up to 16 samples, are the most offered.
            uint32_t levels = 0; // level q: 2 << q samples
            while (levels < 4 && (2 << levels) <= most) ++levels;
            if (levels == 0) return GFXERR_NOTAVAILABLE;
            if (qualityLevels) *qualityLevels = levels;
            return GFX_OK;
        }
        // Types that do not amount to at least two samples are refused along with those above the
        // limit.
        if (MultiSampleCount(multiSample, 0) > most || MultiSampleCount(multiSample, 0) < 2) return GFXERR_NOTAVAILABLE;
        if (qualityLevels) *qualityLevels = 1;
        return GFX_OK;
    }

    Result CreateDevice(uint32_t adapter, DeviceType type, void* focusWindow, uint32_t, PresentParameters* parameters,
                        Device** device) override {
        if (!device || !parameters) return GFXERR_INVALIDCALL;
        *device = nullptr;
        if (adapter != 0 || type != DEVTYPE_HAL) return GFXERR_INVALIDCALL;
        // Work is done on a copy, so the caller's parameters change on success alone, when they
        // receive the values the device settled on.
        PresentParameters p = *parameters;
        if (p.Windowed && p.BackBufferFormat == FMT_UNKNOWN) p.BackBufferFormat = FMT_X8R8G8B8;
        Result result = GLDeviceChecks(p);
        if (Failed(result)) return result;
        // The focus window is preferred over the one in the parameters. If both are null, Open
        // makes a hidden window of its own.
        SDL_Window* window = (SDL_Window*)(focusWindow ? focusWindow : p.hDeviceWindow);
        GLDevice* d = new GLDevice(DefaultCaps());
        result = d->Open(window, p);
        if (Failed(result)) {
            // Drops the only reference, so the destructor cleans up whatever Open had made.
            d->Release();
            return result;
        }
        *parameters = d->GetPresentParameters();
        *device = d;
        return GFX_OK;
    }

private:
    // The most samples a back buffer can have, asked of a context of our own
    // once.
    static int32_t MaxSamples() {
        static int32_t s_iMost = -1;
        if (s_iMost >= 0) return s_iMost;
        // Set to 0 before the attempt, so a failure is remembered as no multisampling and the
        // window is not tried again.
        s_iMost = 0;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return s_iMost;
        // Creating a context makes it current, so the caller's context is noted first and put back
        // at the end.
        SDL_Window* oldWindow = SDL_GL_GetCurrentWindow();
        SDL_GLContext oldContext = SDL_GL_GetCurrentContext();
        if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
            GLint most = 0;
            glGetIntegerv(GL_MAX_SAMPLES, &most);
            s_iMost = most;
            // The trial context is released before its deletion, and both come before the window
            // it belongs to is destroyed.
            SDL_GL_MakeCurrent(window, nullptr);
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
        if (oldContext) SDL_GL_MakeCurrent(oldWindow, oldContext);
        return s_iMost;
    }
    // What a device refuses before any window or context is touched.
    static Result GLDeviceChecks(const PresentParameters& p) {
        if (p.EnableAutoDepthStencil && !IsDepthFormat(p.AutoDepthStencilFormat)) return GFXERR_INVALIDCALL;
        // A negative count marks a type and quality that do not go together. Whether the driver
        // has enough samples is found out later, in Open.
        if (MultiSampleCount(p.MultiSampleType, p.MultiSampleQuality) < 0) return GFXERR_NOTAVAILABLE;
        if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0) return GFXERR_INVALIDCALL;
        return GFX_OK;
    }
};

} // namespace

// Starts SDL's video part and returns null if that fails. The driver belongs to the caller, and
// deleting it gives the video part back.
Driver* CreateGLDriver() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "[GL] no video: %s\n", SDL_GetError());
        return nullptr;
    }
    return new GLDriver();
}

} // namespace Platform::Graphics
