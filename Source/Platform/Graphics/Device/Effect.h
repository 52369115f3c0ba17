#pragma once
// Effects: named parameters, GLSL shaders and techniques of passes, each pass
// one vertex and one fragment shader of the effect plus the render states it
// sets. Every backend parses the text; the GL backend also compiles and links
// the passes and draws with them between BeginPass and EndPass.
//
// The text form (line by line; outside shader blocks '#' starts a comment and
// blank lines are skipped):
//
//   ZentroEffect 1
//   parameter vec4 g_vMaterialDiffuseCol     float, vec2, vec3, vec4, mat4 or texture
//   shared                                   GLSL put before every shader
//   ...
//   end
//   vertexshader Lit                         a vertex shader named Lit
//   ...                                      GLSL; "end" alone on a line closes it
//   end
//   fragmentshader Lit
//   ...
//   end
//   technique EffectTechnique
//   pass Base
//   vertexshader Lit                         the pass's shaders
//   fragmentshader Lit
//   state AlphaBlendEnable 0                 optional render states (engine names)
//   end
//   end
//
// Shaders are GLSL 3.30 without the version line. Every parameter is declared
// to them as a uniform of its name (a texture as a sampler2D, on the texture
// units in the order the textures are declared); vertex inputs are found by
// name: iPosition, iBlendWeight, iBlendIndices, iNormal, iPSize, iColor0,
// iColor1, iTexCoord0 .. iTexCoord5, iTangent, iBinormal, iFog; a fragment
// shader writes "out vec4 oColor", which the device's alpha test sees, and
// may read zx_SpriteCoord(uv): the coordinate across a point sprite when
// point sprites are drawn, uv otherwise. Points take the device's point size
// unless a vertex shader writes gl_PointSize itself. Matrices are
// the engine's row-vector ones, so "M * v" in GLSL is the engine's v x M, and
// clip space is the engine's (depth 0 to 1, y up); the backend turns it into
// its own after main.
#include <string>
#include <vector>

#include "Platform/Graphics/Device/Device.h"

namespace Platform::Graphics {

enum class EffectParameterType : uint8_t { Float, Vec2, Vec3, Vec4, Mat4, Texture };

inline constexpr uint32_t c_uMaxEffectTextSize = 1u << 20;
inline constexpr uint32_t c_uMaxEffectParameters = 64;
inline constexpr uint32_t c_uMaxEffectTextures = MaxTextureStages;
inline constexpr uint32_t c_uMaxEffectShaders = 64;
inline constexpr uint32_t c_uMaxEffectTechniques = 32;
inline constexpr uint32_t c_uMaxEffectPasses = 16;
inline constexpr uint32_t c_uMaxEffectPassStates = 32;
inline constexpr uint32_t c_uMaxEffectNameLength = 63;

// Begin's flag that leaves the states the passes set where they are at End.
inline constexpr uint32_t EFFECT_DONOTSAVESTATE = 0x1;

struct EffectParameterDesc {
    std::string strName;
    EffectParameterType eType;
    int32_t iTextureUnit; // textures only, else -1
};

struct EffectShaderDesc {
    std::string strName;
    bool bFragment;
    std::string strSource;
    uint32_t uFirstLine; // line of the file the source starts at
};

struct EffectStateDesc {
    RenderState eState;
    uint32_t uValue;
};

struct EffectPassDesc {
    std::string strName;
    int32_t iVertexShader, iFragmentShader; // indices into the shaders
    std::vector<EffectStateDesc> States;
};

struct EffectTechniqueDesc {
    std::string strName;
    std::vector<EffectPassDesc> Passes;
};

struct EffectDesc {
    std::vector<EffectParameterDesc> Parameters;
    std::string strShared;
    uint32_t uSharedFirstLine = 0;
    std::vector<EffectShaderDesc> Shaders;
    std::vector<EffectTechniqueDesc> Techniques;
};

// Parses the text form; on failure errors gets "Effect(line): error: ..." lines.
bool ParseEffect(const char* text, size_t size, EffectDesc* out, std::string* errors);

// A parameter: its index + 1; 0 names none.
using EffectHandle = uint32_t;

class Effect : public Resource {
public:
    const EffectDesc& Desc() const { return m_Desc; }

    // 0 when the effect declares no parameter of that name (exact case).
    EffectHandle GetParameterByName(EffectHandle parent, const char* name) const;
    Result SetFloat(EffectHandle parameter, float value);
    Result SetVector(EffectHandle parameter, const float* four);
    Result SetMatrix(EffectHandle parameter, const Matrix* matrix);
    Result SetTexture(EffectHandle parameter, Texture* texture); // holds a reference
    Result GetFloat(EffectHandle parameter, float* value) const;
    Result GetVector(EffectHandle parameter, float* four) const;
    Result GetMatrix(EffectHandle parameter, Matrix* matrix) const;
    Result GetTexture(EffectHandle parameter, Texture** texture) const; // no reference added

    Result SetTechnique(const char* name);
    const char* GetCurrentTechnique() const;
    // Passes of the current technique; the states its passes set are kept to
    // be put back by End unless EFFECT_DONOTSAVESTATE.
    Result Begin(uint32_t* passes, uint32_t flags);
    // Sets the pass's states; draws until EndPass use the pass's program.
    Result BeginPass(uint32_t pass);
    Result CommitChanges();
    Result EndPass();
    Result End();
    Result OnLostDevice();
    Result OnResetDevice();

    // What the backends read when drawing.
    struct ParameterValue {
        float f[16];
        Texture* pTexture;
    };
    const ParameterValue& Value(uint32_t index) const { return m_Values[index]; }
    int32_t CurrentTechniqueIndex() const { return m_iTechnique; }
    int32_t CurrentPassIndex() const { return m_iPass; } // -1 outside a pass

private:
    friend class Device;
    Effect(Device* device, EffectDesc&& desc);
    ~Effect() override;
    ParameterValue* Find(EffectHandle parameter, EffectParameterType type);
    const ParameterValue* Find(EffectHandle parameter, EffectParameterType type) const;

    EffectDesc m_Desc;
    std::vector<ParameterValue> m_Values;
    int32_t m_iTechnique;
    bool m_bBegun;
    int32_t m_iPass;
    uint32_t m_uBeginFlags;
    std::vector<EffectStateDesc> m_Saved;
};

} // namespace Platform::Graphics
