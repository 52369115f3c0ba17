/*
 * Imitates a fixed-function graphics pipeline by writing GLSL 3.30 shaders as text. MakeFixedKey
 * boils device state, vertex layout and primitive type down to a FixedKey; FixedProgramCache::Get
 * looks that key up by its raw bytes and, on a miss, compiles and links what VertexShaderSource
 * and FragmentShaderSource build from it. SetFixedUniforms then uploads values the key leaves out,
 * such as matrices, colours and light parameters, into the program, which must be current. Light
 * order, stage numbers and uniform names have to match across the key, the shader text and the
 * uploads.
 */
#include "Platform/Graphics/GL/GLFixedFunction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Platform::Graphics::GL {

namespace {

std::string Num(int i) { return std::to_string(i); }

// Number of coordinates a vertex element type supplies, kept in TexSize. Unlisted types count as
// 4, so the result is never zero and a zero TexSize can mean that the set is absent.
uint8_t Components(uint8_t type) {
    switch (type) {
    case DECLTYPE_FLOAT1:
        return 1;
    case DECLTYPE_FLOAT2:
    case DECLTYPE_SHORT2:
    case DECLTYPE_SHORT2N:
    case DECLTYPE_USHORT2N:
    case DECLTYPE_FLOAT16_2:
        return 2;
    case DECLTYPE_FLOAT3:
    case DECLTYPE_UDEC3:
    case DECLTYPE_DEC3N:
        return 3;
    default:
        return 4;
    }
}

// Falls back to the material when the vertex lacks the colour asked for. The shader declares
// aColor0 and aColor1 only when the layout has them, so without the fallback it could name an
// undeclared input and fail to compile.
uint8_t SourceFor(uint32_t source, bool colorVertex, bool color0, bool color1) {
    if (!colorVertex) return MCS_MATERIAL;
    if (source == MCS_COLOR1 && color0) return MCS_COLOR1;
    if (source == MCS_COLOR2 && color1) return MCS_COLOR2;
    return MCS_MATERIAL;
}

// Follows the row-vector convention: v * Multiply(a, b) applies a first, then b.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

// Transpose of the inverse of the upper 3 x 3 (identity when singular).
void NormalMatrix(const Matrix& m, float out[9]) {
    // The result is laid out by rows for use as n * out. Scaling x by 2 gives A = 1 and det = 2,
    // so the first entry is 0.5: normals shrink where positions stretch and stay perpendicular to
    // the surface.
    float a = m.m[0][0], b = m.m[0][1], c = m.m[0][2];
    float d = m.m[1][0], e = m.m[1][1], f = m.m[1][2];
    float g = m.m[2][0], h = m.m[2][1], i = m.m[2][2];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    if (std::fabs(det) < 1e-30f) {
        const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        std::memcpy(out, identity, sizeof identity);
        return;
    }
    float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
    float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
    // inverse = adjugate / det; its transpose is the cofactor matrix / det.
    float cof[9] = {A, B, C, D, E, F, G, H, I};
    for (int k = 0; k < 9; ++k) out[k] = cof[k] / det;
}

// The last component decides whether row 3, the translation, takes part: 1 for positions, 0 for
// directions.
void Transform(const float v[4], const Matrix& m, float out[4]) {
    for (int j = 0; j < 4; ++j) out[j] = v[0] * m.m[0][j] + v[1] * m.m[1][j] + v[2] * m.m[2][j] + v[3] * m.m[3][j];
}

// Alpha sits in the top byte, then red, green and blue: 0xFF804020 becomes about (0.502, 0.251,
// 0.125, 1.0).
void ColourToVec4(uint32_t c, float out[4]) {
    out[0] = (float)((c >> 16) & 0xFF) / 255.0f;
    out[1] = (float)((c >> 8) & 0xFF) / 255.0f;
    out[2] = (float)(c & 0xFF) / 255.0f;
    out[3] = (float)((c >> 24) & 0xFF) / 255.0f;
}

// ---------------------------------------------------------------- fragment code

std::string Source(uint32_t arg, int stage) {
    // The mask drops the modifier bits, which Arg applies afterwards. The names returned are
    // variables of the generated fragment shader, so they must be in scope inside a stage's block.
    switch (arg & TA_SELECTMASK) {
    case TA_DIFFUSE:
        return "vDiffuse";
    case TA_CURRENT:
        return "current";
    case TA_TEXTURE:
        return "tex";
    case TA_TFACTOR:
        return "uTextureFactor";
    case TA_SPECULAR:
        return "vSpecular";
    case TA_TEMP:
        return "temp";
    case TA_CONSTANT:
        return "uStageConstant" + Num(stage);
    default:
        return "current";
    }
}

// The argument as a vec4 with its modifiers.
std::string Arg(uint32_t arg, int stage) {
    std::string s = Source(arg, stage);
    // The complement comes before the alpha replicate, so with both bits set a texture argument
    // yields 1 - tex.a in all four channels.
    if (arg & TA_COMPLEMENT) s = "(vec4(1.0) - " + s + ")";
    if (arg & TA_ALPHAREPLICATE) s = "vec4((" + s + ").a)";
    return s;
}

// The colour (".rgb") or alpha (".a") result of an operation.
std::string Operation(uint32_t op, const std::string& a0, const std::string& a1, const std::string& a2,
                      const std::string& a1Alpha, const char* c, bool alpha) {
    // Arguments arrive as whole vec4 expressions and c picks the channels. The text returned has
    // no outer parentheses, so it has to stand as the entire right side of an assignment. a1Alpha
    // is separate because some colour operations need the alpha of argument 1 while c is ".rgb".
    std::string x0 = "(" + a0 + ")" + c, x1 = "(" + a1 + ")" + c, x2 = "(" + a2 + ")" + c;
    std::string one = alpha ? "1.0" : "vec3(1.0)";
    switch (op) {
    case TOP_SELECTARG1:
    case TOP_PREMODULATE:
        return x1;
    case TOP_SELECTARG2:
        return x2;
    case TOP_MODULATE:
        return x1 + " * " + x2;
    case TOP_MODULATE2X:
        return x1 + " * " + x2 + " * 2.0";
    case TOP_MODULATE4X:
        return x1 + " * " + x2 + " * 4.0";
    case TOP_ADD:
        return x1 + " + " + x2;
    case TOP_ADDSIGNED:
        // An argument of 0.5 is neutral here: 0.7 + 0.5 - 0.5 leaves 0.7, and smaller values
        // darken.
        return x1 + " + " + x2 + " - 0.5";
    case TOP_ADDSIGNED2X:
        return "(" + x1 + " + " + x2 + " - 0.5) * 2.0";
    case TOP_SUBTRACT:
        return x1 + " - " + x2;
    case TOP_ADDSMOOTH:
        // The product is taken off so that the sum cannot pass 1 for inputs in 0..1: 0.5 and 0.5
        // give 0.75.
        return x1 + " + " + x2 + " - " + x1 + " * " + x2;
    case TOP_BLENDDIFFUSEALPHA:
        // mix(x2, x1, f) is x1 * f + x2 * (1 - f), so argument 1 shows fully at alpha 1. The other
        // blends keep this order.
        return "mix(" + x2 + ", " + x1 + ", vDiffuse.a)";
    case TOP_BLENDTEXTUREALPHA:
        return "mix(" + x2 + ", " + x1 + ", tex.a)";
    case TOP_BLENDFACTORALPHA:
        return "mix(" + x2 + ", " + x1 + ", uTextureFactor.a)";
    case TOP_BLENDTEXTUREALPHAPM:
        // Argument 1 is taken as already multiplied by its alpha, so only argument 2 is weighted.
        return x1 + " + " + x2 + " * (1.0 - tex.a)";
    case TOP_BLENDCURRENTALPHA:
        return "mix(" + x2 + ", " + x1 + ", current.a)";
    case TOP_MODULATEALPHA_ADDCOLOR:
        return alpha ? x1 + " * " + x2 : x1 + " + " + a1Alpha + " * " + x2;
    case TOP_MODULATECOLOR_ADDALPHA:
        return alpha ? x1 + " * " + x2 : x1 + " * " + x2 + " + " + a1Alpha;
    case TOP_MODULATEINVALPHA_ADDCOLOR:
        return alpha ? x1 + " * " + x2 : "(1.0 - " + a1Alpha + ") * " + x2 + " + " + x1;
    case TOP_MODULATEINVCOLOR_ADDALPHA:
        return alpha ? x1 + " * " + x2 : "(" + one + " - " + x1 + ") * " + x2 + " + " + a1Alpha;
    case TOP_DOTPRODUCT3: {
        // Both arguments are unpacked from 0..1 to -1..1 before the dot product; a channel of 0.5
        // stands for 0. The scalar result is spread over the channels asked for.
        std::string d = "clamp(dot((" + a1 + ").rgb * 2.0 - 1.0, (" + a2 + ").rgb * 2.0 - 1.0), 0.0, 1.0)";
        return alpha ? d : "vec3(" + d + ")";
    }
    case TOP_MULTIPLYADD:
        return x0 + " + " + x1 + " * " + x2;
    case TOP_LERP:
        return "mix(" + x2 + ", " + x1 + ", " + x0 + ")";
    default: // the bump stages leave the colour alone
        return std::string("current") + c;
    }
}

} // namespace

// Maps a vertex element to its attribute location, or -1 when there is none for that usage and
// index. VertexShaderSource writes its locations as literals (0 position, 3 normal, 4 point size,
// 5 and 6 colours, 7 onwards texture coordinates), so the constants used here must agree with
// those numbers.
int AttributeLocation(uint8_t usage, uint8_t index) {
    switch (usage) {
    case DECLUSAGE_POSITION:
    case DECLUSAGE_POSITIONT:
        return index == 0 ? (int)c_uAttribPosition : -1;
    case DECLUSAGE_BLENDWEIGHT:
        return index == 0 ? (int)c_uAttribBlendWeight : -1;
    case DECLUSAGE_BLENDINDICES:
        return index == 0 ? (int)c_uAttribBlendIndices : -1;
    case DECLUSAGE_NORMAL:
        return index == 0 ? (int)c_uAttribNormal : -1;
    case DECLUSAGE_PSIZE:
        return index == 0 ? (int)c_uAttribPSize : -1;
    case DECLUSAGE_COLOR:
        return index == 0 ? (int)c_uAttribColor0 : index == 1 ? (int)c_uAttribColor1 : -1;
    case DECLUSAGE_TEXCOORD:
        return index < c_uMaxTexCoordSets ? (int)(c_uAttribTexCoord0 + index) : -1;
    case DECLUSAGE_TANGENT:
        return index == 0 ? (int)c_uAttribTangent : -1;
    case DECLUSAGE_BINORMAL:
        return index == 0 ? (int)c_uAttribBinormal : -1;
    case DECLUSAGE_FOG:
        return index == 0 ? (int)c_uAttribFog : -1;
    default:
        return -1;
    }
}

FixedKey MakeFixedKey(const Device& device, const VertexLayout& layout, PrimitiveType type,
                      const bool (&texturePresent)[MaxTextureStages]) {
    FixedKey k;
    // The cache compares keys as raw bytes, so padding and unused entries must be zero too;
    // otherwise equal states could miss each other and compile twice. Fields skipped below stay
    // zero, which keeps light settings from splitting programs while lighting is off.
    std::memset(&k, 0, sizeof k);
    for (uint32_t i = 0; i < layout.uCount; ++i) {
        const VertexElement& e = layout.Elements[i];
        switch (e.Usage) {
        case DECLUSAGE_POSITIONT:
            k.bPositionT = 1;
            break;
        case DECLUSAGE_NORMAL:
            if (e.UsageIndex == 0) k.bNormal = 1;
            break;
        case DECLUSAGE_COLOR:
            if (e.UsageIndex == 0) k.bColor0 = 1;
            if (e.UsageIndex == 1) k.bColor1 = 1;
            break;
        case DECLUSAGE_PSIZE:
            k.bPSize = 1;
            break;
        case DECLUSAGE_TEXCOORD:
            if (e.UsageIndex < c_uMaxTexCoordSets) k.TexSize[e.UsageIndex] = Components(e.Type);
            break;
        default:
            break;
        }
    }
    auto rs = [&](RenderState s) { return device.RenderStateValue(s); };
    // Pretransformed vertices are already in screen space, with no eye-space position to light, so
    // they skip lighting, vertex fog modes and point scaling.
    k.bLighting = rs(RS_LIGHTING) && !k.bPositionT;
    k.bSpecular = rs(RS_SPECULARENABLE) != 0;
    if (k.bLighting) {
        // Packs the enabled lights in slot order, up to MaxActiveLights. With slots 0 and 3
        // enabled, they become shader lights 0 and 1. SetFixedUniforms walks the slots the same
        // way, and both loops must keep that order or a light's values would meet another light's
        // type.
        for (uint32_t i = 0; i < device.LightSlotCount() && k.uLightCount < MaxActiveLights; ++i)
            if (device.IsLightEnabled(i)) k.LightTypes[k.uLightCount++] = (uint8_t)device.LightValue(i)->Type;
        k.bLocalViewer = rs(RS_LOCALVIEWER) != 0;
        k.bNormalize = rs(RS_NORMALIZENORMALS) != 0;
        bool colorVertex = rs(RS_COLORVERTEX) != 0;
        k.uDiffuseSource = SourceFor(rs(RS_DIFFUSEMATERIALSOURCE), colorVertex, k.bColor0, k.bColor1);
        k.uAmbientSource = SourceFor(rs(RS_AMBIENTMATERIALSOURCE), colorVertex, k.bColor0, k.bColor1);
        k.uSpecularSource = SourceFor(rs(RS_SPECULARMATERIALSOURCE), colorVertex, k.bColor0, k.bColor1);
        k.uEmissiveSource = SourceFor(rs(RS_EMISSIVEMATERIALSOURCE), colorVertex, k.bColor0, k.bColor1);
    }
    // A table mode wins over a vertex mode and moves the fog calculation to the fragment shader.
    // With neither usable, the factor comes from the alpha of the second vertex colour, and
    // without that colour no fog is applied.
    if (rs(RS_FOGENABLE)) {
        uint32_t table = rs(RS_FOGTABLEMODE), vertex = rs(RS_FOGVERTEXMODE);
        if (table >= FOG_EXP && table <= FOG_LINEAR) {
            k.uFogMode = (uint8_t)table;
            k.bFogTable = 1;
        } else if (vertex >= FOG_EXP && vertex <= FOG_LINEAR && !k.bPositionT) {
            k.uFogMode = (uint8_t)vertex;
        } else {
            k.bFogFromSpecular = k.bColor1;
        }
    }
    k.bPoints = type == PT_POINTLIST;
    k.bPointSprite = k.bPoints && rs(RS_POINTSPRITEENABLE) != 0;
    k.bPointScale = k.bPoints && rs(RS_POINTSCALEENABLE) != 0 && !k.bPositionT;
    k.bFlat = rs(RS_SHADEMODE) == SHADE_FLAT;
    k.bAlphaTest = rs(RS_ALPHATESTENABLE) != 0;
    // Declared outside the loop because its final value is the stage count. The lambda in the loop
    // reads the current s by reference.
    uint32_t s = 0;
    for (; s < MaxTextureStages; ++s) {
        auto ts = [&](TextureStageState state) { return device.TextureStageValue(s, state); };
        uint32_t op = ts(TSS_COLOROP);
        // The first disabled or unknown colour operation ends the chain, even if later stages are
        // set up: modulate, disable, add gives a count of 1.
        if (op == TOP_DISABLE || op > TOP_LERP || op == 0) break;
        FixedStage& st = k.Stages[s];
        st.uColorOp = (uint8_t)op;
        st.uColorArg0 = (uint8_t)ts(TSS_COLORARG0);
        st.uColorArg1 = (uint8_t)ts(TSS_COLORARG1);
        st.uColorArg2 = (uint8_t)ts(TSS_COLORARG2);
        uint32_t alphaOp = ts(TSS_ALPHAOP);
        // An alpha operation out of range is stored as disabled, which makes the stage pass the
        // current alpha through.
        st.uAlphaOp = (uint8_t)(alphaOp > TOP_LERP ? TOP_DISABLE : alphaOp);
        st.uAlphaArg0 = (uint8_t)ts(TSS_ALPHAARG0);
        st.uAlphaArg1 = (uint8_t)ts(TSS_ALPHAARG1);
        st.uAlphaArg2 = (uint8_t)ts(TSS_ALPHAARG2);
        st.bResultTemp = ts(TSS_RESULTARG) == TA_TEMP;
        uint32_t index = ts(TSS_TEXCOORDINDEX);
        // One state value holds two things: the low three bits choose the coordinate set and bits
        // 16 to 19 the generation mode. 0x20001 means set 1, mode 2.
        st.uTexSet = (uint8_t)(index & 7);
        st.uTexGen = (uint8_t)((index >> 16) & 0xF);
        uint32_t flags = ts(TSS_TEXTURETRANSFORMFLAGS);
        // The low byte is the number of transformed coordinates, capped at 4. Projection divides
        // by the last of them, so it needs at least two.
        st.uTransformCount = (uint8_t)std::min<uint32_t>(flags & 0xFF, 4);
        st.bProjected = (flags & TTFF_PROJECTED) != 0 && st.uTransformCount > 1;
        st.bTexture = texturePresent[s];
        // A bump stage disturbs the coordinates of the stage right after it, so each stage looks
        // back at its predecessor; stage 0 has none.
        st.bBumpSource = s > 0 && (k.Stages[s - 1].uColorOp == TOP_BUMPENVMAP ||
                                   k.Stages[s - 1].uColorOp == TOP_BUMPENVMAPLUMINANCE);
    }
    k.uStageCount = (uint8_t)s;
    return k;
}

// Builds the vertex shader from the key alone, so that equal keys always give equal text.
// Lighting, fog and coordinate generation are worked out in eye space.
std::string VertexShaderSource(const FixedKey& k) {
    std::string s = "#version 330 core\n";
    const char* flat = k.bFlat ? "flat " : "";
    s += "layout(location = 0) in vec4 aPosition;\n";
    if (k.bNormal) s += "layout(location = 3) in vec3 aNormal;\n";
    if (k.bPSize) s += "layout(location = 4) in float aPSize;\n";
    if (k.bColor0) s += "layout(location = 5) in vec4 aColor0;\n";
    if (k.bColor1) s += "layout(location = 6) in vec4 aColor1;\n";
    for (int i = 0; i < (int)c_uMaxTexCoordSets; ++i)
        if (k.TexSize[i]) s += "layout(location = " + Num(7 + i) + ") in vec4 aTex" + Num(i) + ";\n";
    // These are declared whether or not main uses them. The GLSL compiler may drop unused ones,
    // whose location is then -1.
    s += "uniform mat4 uWorldView;\nuniform mat4 uProjection;\nuniform mat3 uNormalMatrix;\n"
         "uniform vec4 uViewport;\nuniform vec2 uHalfPixel;\nuniform float uFlipY;\nuniform float uDepthFromOneToOne;\n"
         "uniform vec3 uFog;\nuniform vec3 uPointSize;\nuniform vec3 uPointScale;\n";
    if (k.bLighting) {
        s += "uniform vec4 uMatDiffuse, uMatAmbient, uMatSpecular, uMatEmissive;\nuniform float uMatPower;\n"
             "uniform vec4 uGlobalAmbient;\n";
        if (k.uLightCount) {
            std::string n = Num(k.uLightCount);
            s += "uniform vec4 uLightDiffuse[" + n + "], uLightSpecular[" + n + "], uLightAmbient[" + n + "];\n";
            s += "uniform vec3 uLightPosition[" + n + "], uLightDirection[" + n + "], uLightSpot[" + n + "];\n";
            s += "uniform vec4 uLightAttenuation[" + n + "];\n";
        }
    }
    for (int i = 0; i < k.uStageCount; ++i) {
        if (k.Stages[i].uTransformCount) s += "uniform mat4 uTexMatrix" + Num(i) + ";\n";
        // The fragment shader declares the same vTex names from the same stage count; the two
        // loops must stay in step or the program will not link.
        s += "out vec4 vTex" + Num(i) + ";\n";
    }
    // The flat qualifier must be the same in both shaders, which is why each derives it from
    // bFlat.
    s += std::string(flat) + "out vec4 vDiffuse;\n" + flat + "out vec4 vSpecular;\nout float vFogDepth;\nout float vFog;\n";
    // uFog holds start, end and density. Linear fog from 10 to 50 at depth 20 gives (50 - 20) / 40
    // = 0.75, where 1 means no fog. Equal start and end would divide by zero, so that case becomes
    // a hard step at the end distance.
    if (k.uFogMode && !k.bFogTable) {
        s += "float FogFactor(float d) {\n";
        if (k.uFogMode == FOG_LINEAR)
            s += "  float range = uFog.y - uFog.x;\n"
                 "  return range == 0.0 ? (d <= uFog.y ? 1.0 : 0.0) : clamp((uFog.y - d) / range, 0.0, 1.0);\n";
        else if (k.uFogMode == FOG_EXP)
            s += "  return clamp(exp(-d * uFog.z), 0.0, 1.0);\n";
        else
            s += "  return clamp(exp(-(d * uFog.z) * (d * uFog.z)), 0.0, 1.0);\n";
        s += "}\n";
    }
    s += "void main() {\n  vec3 P = vec3(0.0);\n  vec3 N = vec3(0.0, 0.0, 1.0);\n";
    // aPosition.w is the reciprocal of clip w. Multiplying by w cancels the later perspective
    // divide while keeping varyings perspective correct; a zero counts as w = 1. In a viewport 640
    // wide starting at 0, x = 0 maps to 0.5 / 640 * 2 - 1, about -0.998, the centre of the first
    // pixel.
    if (k.bPositionT) {
        // Screen pixels; their centres lie on whole numbers.
        s += "  float w = aPosition.w != 0.0 ? 1.0 / aPosition.w : 1.0;\n"
             "  vec2 ndc = (aPosition.xy + vec2(0.5) - uViewport.xy) / uViewport.zw * 2.0 - 1.0;\n"
             "  float z = uDepthFromOneToOne != 0.0 ? aPosition.z * 2.0 - 1.0 : aPosition.z;\n"
             "  gl_Position = vec4(ndc * w, z * w, w);\n"
             "  P = aPosition.xyz;\n";
    } else {
        // The half-pixel shift is scaled by clip.w so that it survives the perspective divide as a
        // constant offset. It comes after the flip, so uFlipY does not reverse it. The depth line
        // stretches 0..w to -w..w: z = 0.25 with w = 1 becomes -0.5.
        s += "  vec4 eye = uWorldView * vec4(aPosition.xyz, 1.0);\n"
             "  P = eye.xyz;\n"
             "  vec4 clip = uProjection * eye;\n"
             "  clip.y *= uFlipY;\n"
             "  clip.xy += uHalfPixel * clip.w;\n"
             "  if (uDepthFromOneToOne != 0.0) clip.z = clip.z * 2.0 - clip.w;\n"
             "  gl_Position = clip;\n";
        if (k.bNormal) {
            s += "  N = uNormalMatrix * aNormal;\n";
            if (k.bNormalize) s += "  N = normalize(N);\n";
        }
    }
    // The attribute names are valid here because SourceFor chose a vertex colour only when the
    // layout has it.
    auto colourOf = [&](uint8_t source, const char* material) -> std::string {
        if (source == MCS_COLOR1) return "aColor0";
        if (source == MCS_COLOR2) return "aColor1";
        return material;
    };
    if (k.bLighting) {
        s += "  vec4 md = " + colourOf(k.uDiffuseSource, "uMatDiffuse") + ";\n";
        s += "  vec4 ma = " + colourOf(k.uAmbientSource, "uMatAmbient") + ";\n";
        s += "  vec4 ms = " + colourOf(k.uSpecularSource, "uMatSpecular") + ";\n";
        s += "  vec4 me = " + colourOf(k.uEmissiveSource, "uMatEmissive") + ";\n";
        s += "  vec3 amb = vec3(0.0), dif = vec3(0.0), spe = vec3(0.0);\n";
        // The eye is the origin of eye space, so -P points to the viewer. Without a local viewer
        // one constant direction serves all vertices, which saves a normalize per vertex.
        s += k.bLocalViewer ? "  vec3 V = normalize(-P);\n" : "  vec3 V = vec3(0.0, 0.0, -1.0);\n";
        for (int i = 0; i < k.uLightCount; ++i) {
            std::string n = "[" + Num(i) + "]";
            s += "  {\n";
            if (k.LightTypes[i] == LIGHT_DIRECTIONAL) {
                s += "    vec3 L = -uLightDirection" + n + ";\n    float att = 1.0;\n";
            } else {
                // a holds the three attenuation factors and, in w, the range, beyond which the
                // light adds nothing. Factors (1, 0, 0.25) at distance 2 give 1 / (1 + 1) = 0.5.
                // The small floors avoid dividing by zero when the vertex lies on the light or all
                // factors are zero.
                s += "    vec3 d = uLightPosition" + n + " - P;\n    float dist = length(d);\n"
                     "    vec3 L = d / max(dist, 1e-20);\n"
                     "    vec4 a = uLightAttenuation" + n + ";\n"
                     "    float att = dist <= a.w ? 1.0 / max(a.x + a.y * dist + a.z * dist * dist, 1e-20) : 0.0;\n";
                // sp holds the cosines of the inner and outer half angles and the falloff
                // exponent. Cosines shrink as angles grow, so rho above sp.x is inside the inner
                // cone. With 0.9, 0.8 and falloff 1, rho = 0.85 gives half strength.
                if (k.LightTypes[i] == LIGHT_SPOT)
                    s += "    vec3 sp = uLightSpot" + n + ";\n"
                         "    float rho = dot(-L, uLightDirection" + n + ");\n"
                         "    att *= rho > sp.x ? 1.0 : (rho <= sp.y ? 0.0 : "
                         "pow(clamp((rho - sp.y) / max(sp.x - sp.y, 1e-20), 0.0, 1.0), sp.z));\n";
            }
            // Ambient light is attenuated but ignores the normal; diffuse also scales with the
            // angle to the light.
            s += "    amb += uLightAmbient" + n + ".rgb * att;\n"
                 "    float ndl = max(dot(N, L), 0.0);\n"
                 "    dif += uLightDiffuse" + n + ".rgb * ndl * att;\n";
            // The ndl test keeps highlights off surfaces facing away from the light. The 1e-8
            // floor keeps the base of pow positive, since GLSL leaves pow undefined for a negative
            // base, or for zero with an exponent of zero or less.
            if (k.bSpecular)
                s += "    if (ndl > 0.0) spe += uLightSpecular" + n +
                     ".rgb * pow(max(dot(N, normalize(L + V)), 1e-8), uMatPower) * att;\n";
            s += "  }\n";
        }
        // Alpha comes from the diffuse source alone; the lights do not change it.
        s += "  vDiffuse = clamp(vec4(me.rgb + ma.rgb * (uGlobalAmbient.rgb + amb) + md.rgb * dif, md.a), 0.0, 1.0);\n";
        s += "  vSpecular = vec4(clamp(ms.rgb * spe, 0.0, 1.0), 0.0);\n";
    } else {
        // Unlit vertices without colours default to white diffuse and black specular, the neutral
        // values for modulating and adding.
        s += k.bColor0 ? "  vDiffuse = aColor0;\n" : "  vDiffuse = vec4(1.0);\n";
        s += k.bColor1 ? "  vSpecular = aColor1;\n" : "  vSpecular = vec4(0.0);\n";
    }
    for (int i = 0; i < k.uStageCount; ++i) {
        const FixedStage& st = k.Stages[i];
        std::string tc;
        switch (st.uTexGen) {
        case TSS_TCI_CAMERASPACENORMAL >> 16:
            tc = "vec4(N, 1.0)";
            break;
        case TSS_TCI_CAMERASPACEPOSITION >> 16:
            tc = "vec4(P, 1.0)";
            break;
        case TSS_TCI_CAMERASPACEREFLECTIONVECTOR >> 16:
            tc = "vec4(reflect(normalize(P), N), 1.0)";
            break;
        case TSS_TCI_SPHEREMAP >> 16:
            // Sphere mapping divides the reflection's x and y by twice the length of (r + (0, 0,
            // 1)) and adds 0.5 to land in 0..1. The tiny addend avoids a zero divisor when r
            // points straight along -z.
            tc = "vec4(reflect(normalize(P), N).xy / (2.0 * sqrt(dot(reflect(normalize(P), N) + vec3(0, 0, 1), "
                 "reflect(normalize(P), N) + vec3(0, 0, 1))) + 1e-20) + 0.5, 0.0, 1.0)";
            break;
        default:
            // A coordinate set the layout lacks reads as the origin, since its aTex input is not
            // declared. With the (u, v, 1, 0) form below, row 2 of the matrix acts as the 2D
            // translation: u' = u * m[0][0] + v * m[1][0] + m[2][0].
            if (st.uTexSet < c_uMaxTexCoordSets && k.TexSize[st.uTexSet]) {
                tc = "aTex" + Num(st.uTexSet);
                // Two coordinates meet a texture matrix as (u, v, 1, 0).
                if (st.uTransformCount && k.TexSize[st.uTexSet] == 2) tc = "vec4(" + tc + ".xy, 1.0, 0.0)";
            } else {
                tc = "vec4(0.0, 0.0, 0.0, 1.0)";
            }
            break;
        }
        if (st.uTransformCount) tc = "uTexMatrix" + Num(i) + " * " + tc;
        s += "  vTex" + Num(i) + " = " + tc + ";\n";
    }
    if (k.bPoints) {
        s += k.bPSize ? "  float size = aPSize;\n" : "  float size = uPointSize.x;\n";
        // Sizes are scaled by viewport height and fall with distance. Size 1, height 600, factors
        // (0, 0, 1) and distance 10 give 600 * sqrt(1 / 100) = 60 pixels.
        if (k.bPointScale) {
            s += "  float pd = length(P);\n"
                 "  size = uViewport.w * size * sqrt(1.0 / max(uPointScale.x + uPointScale.y * pd + uPointScale.z * pd * "
                 "pd, 1e-20));\n";
        }
        // uPointSize holds size, minimum and maximum. GL heeds gl_PointSize only while
        // GL_PROGRAM_POINT_SIZE is enabled.
        s += "  gl_PointSize = clamp(size, uPointSize.y, uPointSize.z);\n";
    }
    s += "  vFogDepth = " + std::string(k.bPositionT ? "aPosition.z" : "P.z") + ";\n";
    // Mode-based vertex fog takes precedence over the factor stored in the vertex colour; 1.0
    // means no fog.
    if (k.uFogMode && !k.bFogTable) s += "  vFog = FogFactor(abs(P.z));\n";
    else if (k.bFogFromSpecular) s += "  vFog = aColor1.a;\n";
    else s += "  vFog = 1.0;\n";
    s += "}\n";
    return s;
}

// Builds the fragment shader: the texture stages in order, then specular, fog and the alpha test.
// The order matters, as specular is added after texturing but is still fogged.
std::string FragmentShaderSource(const FixedKey& k) {
    std::string s = "#version 330 core\n";
    const char* flat = k.bFlat ? "flat " : "";
    s += std::string(flat) + "in vec4 vDiffuse;\n" + flat + "in vec4 vSpecular;\nin float vFogDepth;\nin float vFog;\n";
    for (int i = 0; i < k.uStageCount; ++i) {
        const FixedStage& st = k.Stages[i];
        s += "in vec4 vTex" + Num(i) + ";\n";
        if (st.bTexture) s += "uniform sampler2D uSampler" + Num(i) + ";\n";
        if (st.uColorOp == TOP_BUMPENVMAP || st.uColorOp == TOP_BUMPENVMAPLUMINANCE)
            s += "uniform mat2 uBumpMatrix" + Num(i) + ";\n";
        s += "uniform vec4 uStageConstant" + Num(i) + ";\n";
    }
    s += "uniform vec4 uTextureFactor;\nuniform float uAlphaRef;\nuniform int uAlphaFunc;\nuniform vec4 uFogColor;\n"
         "uniform vec3 uFog;\nout vec4 oColor;\n";
    // f is the raw RS_ALPHAFUNC value; numbers outside 1 to 7 let the fragment pass.
    s += "bool AlphaPasses(float a, float r, int f) {\n"
         "  if (f == 1) return false;\n  if (f == 2) return a < r;\n  if (f == 3) return a == r;\n"
         "  if (f == 4) return a <= r;\n  if (f == 5) return a > r;\n  if (f == 6) return a != r;\n"
         "  if (f == 7) return a >= r;\n  return true;\n}\n";
    // current carries the result from stage to stage and starts as the diffuse colour. temp and
    // bump also live outside the stage blocks so that later stages can read them, while the braces
    // let each stage reuse the names uv, tex, rc and ra.
    s += "void main() {\n  vec4 current = vDiffuse;\n  vec4 temp = vec4(0.0);\n  vec2 bump = vec2(0.0);\n";
    for (int i = 0; i < k.uStageCount; ++i) {
        const FixedStage& st = k.Stages[i];
        s += "  {\n";
        std::string uv;
        // Point sprites take the position within the point as coordinates in every stage,
        // overriding what the vertex shader passed.
        if (k.bPointSprite) {
            uv = "gl_PointCoord";
        } else if (st.bProjected) {
            // The divisor is the last transformed coordinate: z for a count of 3, w for 4.
            const char* last = st.uTransformCount == 4 ? "w" : st.uTransformCount == 3 ? "z" : "y";
            uv = "(vTex" + Num(i) + ".xy / vTex" + Num(i) + "." + last + ")";
        } else {
            uv = "vTex" + Num(i) + ".xy";
        }
        s += "    vec2 uv = " + uv + ";\n";
        if (st.bBumpSource) s += "    uv += bump;\n";
        // A stage without a texture reads opaque white.
        s += st.bTexture ? "    vec4 tex = texture(uSampler" + Num(i) + ", uv);\n" : "    vec4 tex = vec4(1.0);\n";
        std::string c0 = Arg(st.uColorArg0, i), c1 = Arg(st.uColorArg1, i), c2 = Arg(st.uColorArg2, i);
        std::string a0 = Arg(st.uAlphaArg0, i), a1 = Arg(st.uAlphaArg1, i), a2 = Arg(st.uAlphaArg2, i);
        // rc and ra are both computed before the result is written, so the alpha operation still
        // sees the previous stage's current. A dot product overrides the alpha operation and fills
        // alpha as well.
        s += "    vec3 rc = " + Operation(st.uColorOp, c0, c1, c2, "(" + c1 + ").a", ".rgb", false) + ";\n";
        if (st.uColorOp == TOP_DOTPRODUCT3)
            s += "    float ra = rc.r;\n";
        else if (st.uAlphaOp == TOP_DISABLE || st.uAlphaOp == 0)
            s += "    float ra = current.a;\n";
        else
            s += "    float ra = " + Operation(st.uAlphaOp, a0, a1, a2, "(" + a1 + ").a", ".a", true) + ";\n";
        if (st.uColorOp == TOP_BUMPENVMAP || st.uColorOp == TOP_BUMPENVMAPLUMINANCE)
            s += "    bump = uBumpMatrix" + Num(i) + " * tex.xy;\n";
        // Clamping after each stage means overshoot is lost at once: 0.5 * 0.75 * 4 = 1.5 reaches
        // the next stage as 1.0.
        s += std::string("    ") + (st.bResultTemp ? "temp" : "current") + " = clamp(vec4(rc, ra), 0.0, 1.0);\n";
        s += "  }\n";
    }
    if (k.bSpecular) s += "  current.rgb = clamp(current.rgb + vSpecular.rgb, 0.0, 1.0);\n";
    // Table fog is evaluated per fragment from the interpolated depth, using the same formulas as
    // FogFactor in the vertex shader; a change to one belongs in the other too.
    if (k.uFogMode && k.bFogTable) {
        s += "  float d = abs(vFogDepth);\n  float f;\n";
        if (k.uFogMode == FOG_LINEAR)
            s += "  float range = uFog.y - uFog.x;\n"
                 "  f = range == 0.0 ? (d <= uFog.y ? 1.0 : 0.0) : clamp((uFog.y - d) / range, 0.0, 1.0);\n";
        else if (k.uFogMode == FOG_EXP)
            s += "  f = clamp(exp(-d * uFog.z), 0.0, 1.0);\n";
        else
            s += "  f = clamp(exp(-(d * uFog.z) * (d * uFog.z)), 0.0, 1.0);\n";
        s += "  current.rgb = mix(uFogColor.rgb, current.rgb, f);\n";
    } else if (k.uFogMode || k.bFogFromSpecular) {
        s += "  current.rgb = mix(uFogColor.rgb, current.rgb, clamp(vFog, 0.0, 1.0));\n";
    }
    // Alpha is rounded to a whole number from 0 to 255 so that equality tests against the 8-bit
    // reference are exact: 0.5 becomes floor(128.0) = 128. Fog and specular have changed only rgb
    // by now.
    if (k.bAlphaTest)
        s += "  if (!AlphaPasses(floor(current.a * 255.0 + 0.5), uAlphaRef, uAlphaFunc)) discard;\n";
    s += "  oColor = current;\n}\n";
    return s;
}

// ---------------------------------------------------------------- programs

namespace {

// Returns a shader the caller must delete, or 0 after printing the log and the source to stderr.
GLuint Compile(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[4096];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "[GL] shader does not compile:\n%s\n%s\n", log, text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

FixedProgramCache::~FixedProgramCache() { Clear(); }

// Deletes GL programs, so the context must still be current, also when the destructor calls this.
// Pointers handed out by Get dangle afterwards.
void FixedProgramCache::Clear() {
    for (auto& [key, program] : m_Programs)
        if (program.uProgram) glDeleteProgram(program.uProgram);
    m_Programs.clear();
}

// Returns the program for a key, building it on first use, or null if it could not be built. The
// entry belongs to the cache.
const FixedProgram* FixedProgramCache::Get(const FixedKey& key) {
    std::string bytes((const char*)&key, sizeof key);
    auto found = m_Programs.find(bytes);
    if (found != m_Programs.end()) return found->second.uProgram ? &found->second : nullptr;
    // The entry is inserted before compiling, so that an early return leaves it without a program;
    // later calls then return null at once instead of compiling and logging again on each draw.
    FixedProgram& p = m_Programs[bytes]; // a failed program is remembered as such
    GLuint vs = Compile(GL_VERTEX_SHADER, VertexShaderSource(key));
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, FragmentShaderSource(key)) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindFragDataLocation(program, 0, "oColor");
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go away with the program, so this holds
    // for a failed link too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        std::fprintf(stderr, "[GL] program does not link:\n%s\n", log);
        glDeleteProgram(program);
        return nullptr;
    }
    p.uProgram = program;
    // A uniform that is not declared or was dropped gives -1, which the glUniform calls silently
    // ignore. That is why most uploads need no check.
    auto loc = [program](const std::string& name) { return glGetUniformLocation(program, name.c_str()); };
    p.iWorldView = loc("uWorldView");
    p.iProjection = loc("uProjection");
    p.iNormalMatrix = loc("uNormalMatrix");
    p.iViewport = loc("uViewport");
    p.iHalfPixel = loc("uHalfPixel");
    p.iFlipY = loc("uFlipY");
    p.iDepthFromOneToOne = loc("uDepthFromOneToOne");
    p.iMatDiffuse = loc("uMatDiffuse");
    p.iMatAmbient = loc("uMatAmbient");
    p.iMatSpecular = loc("uMatSpecular");
    p.iMatEmissive = loc("uMatEmissive");
    p.iMatPower = loc("uMatPower");
    p.iGlobalAmbient = loc("uGlobalAmbient");
    p.iLightDiffuse = loc("uLightDiffuse");
    p.iLightSpecular = loc("uLightSpecular");
    p.iLightAmbient = loc("uLightAmbient");
    p.iLightPosition = loc("uLightPosition");
    p.iLightDirection = loc("uLightDirection");
    p.iLightAttenuation = loc("uLightAttenuation");
    p.iLightSpot = loc("uLightSpot");
    p.iFog = loc("uFog");
    p.iFogColor = loc("uFogColor");
    p.iPointSize = loc("uPointSize");
    p.iPointScale = loc("uPointScale");
    p.iTextureFactor = loc("uTextureFactor");
    p.iAlphaRef = loc("uAlphaRef");
    p.iAlphaFunc = loc("uAlphaFunc");
    for (int i = 0; i < (int)MaxTextureStages; ++i) {
        p.iTexMatrix[i] = loc("uTexMatrix" + Num(i));
        p.iBumpMatrix[i] = loc("uBumpMatrix" + Num(i));
        p.iStageConstant[i] = loc("uStageConstant" + Num(i));
        p.iSampler[i] = loc("uSampler" + Num(i));
    }
    return &p;
}

void SetPointSizeUniform(GLint location, const Device& device) {
    auto rs = [&](RenderState s) { return BitsFloat(device.RenderStateValue(s)); };
    Caps caps;
    device.GetDeviceCaps(&caps);
    // The order x = size, y = minimum, z = maximum is what the vertex shader expects. The maximum
    // is also held to the device's limit. The states store float bits in integers, hence
    // BitsFloat.
    glUniform3f(location, rs(RS_POINTSIZE), rs(RS_POINTSIZE_MIN), std::min(rs(RS_POINTSIZE_MAX), caps.MaxPointSize));
}

// glUniform calls act on the current program, so p must be in use already. The key must come from
// the same device state, since it decides which values are sent and how many lights there are.
void SetFixedUniforms(const FixedProgram& p, const FixedKey& k, const Device& device, bool depthZeroToOne) {
    auto rs = [&](RenderState s) { return device.RenderStateValue(s); };
    const Viewport& v = device.ViewportValue();
    const Matrix& world = device.TransformValue(TS_WORLD);
    const Matrix& view = device.TransformValue(TS_VIEW);
    Matrix worldView = Multiply(world, view);
    // Row-vector matrices go up as they are: GLSL's M * v is then v * M.
    glUniformMatrix4fv(p.iWorldView, 1, GL_FALSE, &worldView.m[0][0]);
    glUniformMatrix4fv(p.iProjection, 1, GL_FALSE, &device.TransformValue(TS_PROJECTION).m[0][0]);
    // Skips the matrix inversion when the shader does not use the normal matrix.
    if (p.iNormalMatrix >= 0) {
        float normal[9];
        NormalMatrix(worldView, normal);
        glUniformMatrix3fv(p.iNormalMatrix, 1, GL_FALSE, normal);
    }
    glUniform4f(p.iViewport, (float)v.X, (float)v.Y, (float)v.Width, (float)v.Height);
    // Normalised device coordinates span 2 units, so 1 / width is half a pixel: 1 / 640 against a
    // pixel of 2 / 640.
    glUniform2f(p.iHalfPixel, 1.0f / (float)v.Width, 1.0f / (float)v.Height);
    // Turns y over so that the top row gets the lowest GL y, matching the pretransformed path,
    // where pixel row 0 already maps near -1.
    glUniform1f(p.iFlipY, -1.0f);
    // The shader's depth stretch is needed only when clip space runs from -w to w.
    glUniform1f(p.iDepthFromOneToOne, depthZeroToOne ? 0.0f : 1.0f);
    glUniform3f(p.iFog, BitsFloat(rs(RS_FOGSTART)), BitsFloat(rs(RS_FOGEND)), BitsFloat(rs(RS_FOGDENSITY)));
    float fogColour[4];
    ColourToVec4(rs(RS_FOGCOLOR), fogColour);
    glUniform4fv(p.iFogColor, 1, fogColour);
    if (k.bPoints) {
        SetPointSizeUniform(p.iPointSize, device);
        glUniform3f(p.iPointScale, BitsFloat(rs(RS_POINTSCALE_A)), BitsFloat(rs(RS_POINTSCALE_B)),
                    BitsFloat(rs(RS_POINTSCALE_C)));
    }
    float factor[4];
    ColourToVec4(rs(RS_TEXTUREFACTOR), factor);
    glUniform4fv(p.iTextureFactor, 1, factor);
    // Kept on the 0..255 scale, as the shader compares it with alpha scaled the same way.
    glUniform1f(p.iAlphaRef, (float)(rs(RS_ALPHAREF) & 0xFF));
    glUniform1i(p.iAlphaFunc, (GLint)rs(RS_ALPHAFUNC));

    if (k.bLighting) {
        const Material& m = device.MaterialValue();
        glUniform4fv(p.iMatDiffuse, 1, &m.Diffuse.r);
        glUniform4fv(p.iMatAmbient, 1, &m.Ambient.r);
        glUniform4fv(p.iMatSpecular, 1, &m.Specular.r);
        glUniform4fv(p.iMatEmissive, 1, &m.Emissive.r);
        glUniform1f(p.iMatPower, m.Power);
        float ambient[4];
        ColourToVec4(rs(RS_AMBIENT), ambient);
        glUniform4fv(p.iGlobalAmbient, 1, ambient);
        if (k.uLightCount) {
            std::vector<float> diffuse, specular, amb, position, direction, attenuation, spot;
            // Here n counts enabled lights, not slots, to repeat the packing of MakeFixedKey. The
            // uploads below read uLightCount entries from each vector, so the loop has to find as
            // many lights as the key recorded.
            for (uint32_t i = 0, n = 0; i < device.LightSlotCount() && n < k.uLightCount; ++i) {
                if (!device.IsLightEnabled(i)) continue;
                ++n;
                const Light& l = *device.LightValue(i);
                diffuse.insert(diffuse.end(), {l.Diffuse.r, l.Diffuse.g, l.Diffuse.b, l.Diffuse.a});
                specular.insert(specular.end(), {l.Specular.r, l.Specular.g, l.Specular.b, l.Specular.a});
                amb.insert(amb.end(), {l.Ambient.r, l.Ambient.g, l.Ambient.b, l.Ambient.a});
                // Lights are given in world space but the shader lights in eye space, so positions
                // and directions go through the view matrix alone, not worldView.
                float pos[4] = {l.Position.x, l.Position.y, l.Position.z, 1.0f}, pv[4];
                Transform(pos, view, pv);
                position.insert(position.end(), {pv[0], pv[1], pv[2]});
                float dir[4] = {l.Direction.x, l.Direction.y, l.Direction.z, 0.0f}, dv[4];
                Transform(dir, view, dv);
                float len = std::sqrt(dv[0] * dv[0] + dv[1] * dv[1] + dv[2] * dv[2]);
                // The shader uses the direction as a unit vector for both ndl and the spot cone. A
                // zero direction is left as zero rather than divided into NaN.
                if (len > 0.0f) dv[0] /= len, dv[1] /= len, dv[2] /= len;
                direction.insert(direction.end(), {dv[0], dv[1], dv[2]});
                attenuation.insert(attenuation.end(), {l.Attenuation0, l.Attenuation1, l.Attenuation2, l.Range});
                // Theta and Phi are full cone angles, so they are halved before the cosine. Angles
                // of 60 and 90 degrees give about 0.866 and 0.707.
                spot.insert(spot.end(), {(float)std::cos((double)l.Theta * 0.5), (float)std::cos((double)l.Phi * 0.5),
                                         l.Falloff});
            }
            GLsizei n = (GLsizei)k.uLightCount;
            glUniform4fv(p.iLightDiffuse, n, diffuse.data());
            glUniform4fv(p.iLightSpecular, n, specular.data());
            glUniform4fv(p.iLightAmbient, n, amb.data());
            glUniform3fv(p.iLightPosition, n, position.data());
            glUniform3fv(p.iLightDirection, n, direction.data());
            glUniform4fv(p.iLightAttenuation, n, attenuation.data());
            glUniform3fv(p.iLightSpot, n, spot.data());
        }
    }
    for (int i = 0; i < k.uStageCount; ++i) {
        if (p.iTexMatrix[i] >= 0)
            glUniformMatrix4fv(p.iTexMatrix[i], 1, GL_FALSE, &device.TransformValue(TS_TEXTURE0 + i).m[0][0]);
        if (p.iBumpMatrix[i] >= 0) {
            // GLSL fills a mat2 by columns, so these pairs become columns and the shader gets u' =
            // M00 * x + M10 * y and v' = M01 * x + M11 * y.
            float bump[4] = {BitsFloat(device.TextureStageValue(i, TSS_BUMPENVMAT00)),
                             BitsFloat(device.TextureStageValue(i, TSS_BUMPENVMAT01)),
                             BitsFloat(device.TextureStageValue(i, TSS_BUMPENVMAT10)),
                             BitsFloat(device.TextureStageValue(i, TSS_BUMPENVMAT11))};
            glUniformMatrix2fv(p.iBumpMatrix[i], 1, GL_FALSE, bump);
        }
        if (p.iStageConstant[i] >= 0) {
            float constant[4];
            ColourToVec4(device.TextureStageValue(i, TSS_CONSTANT), constant);
            glUniform4fv(p.iStageConstant[i], 1, constant);
        }
        // Stage i samples from texture unit i, so its texture has to be bound to that unit.
        if (p.iSampler[i] >= 0) glUniform1i(p.iSampler[i], i);
    }
}

} // namespace Platform::Graphics::GL
