#pragma once
// The fixed-function pipeline the engine draws with, as GLSL programs generated
// from the device state that changes the code (vertex layout, lighting, texture
// stages, fog, points, shading); everything else is a uniform. Programs are
// kept by that key.
#include <epoxy/gl.h>

#include <map>
#include <string>

#include "Platform/Graphics/Device/Device.h"

namespace Platform::Graphics::GL {

// Attribute locations by vertex-element usage; effect programs use the same.
inline constexpr GLuint c_uAttribPosition = 0;
inline constexpr GLuint c_uAttribBlendWeight = 1;
inline constexpr GLuint c_uAttribBlendIndices = 2;
inline constexpr GLuint c_uAttribNormal = 3;
inline constexpr GLuint c_uAttribPSize = 4;
inline constexpr GLuint c_uAttribColor0 = 5;
inline constexpr GLuint c_uAttribColor1 = 6;
inline constexpr GLuint c_uAttribTexCoord0 = 7; // sets 0 to 5
inline constexpr GLuint c_uMaxTexCoordSets = 6;
inline constexpr GLuint c_uAttribTangent = 13;
inline constexpr GLuint c_uAttribBinormal = 14;
inline constexpr GLuint c_uAttribFog = 15;
// The location of an element, or -1 when it has none.
int AttributeLocation(uint8_t usage, uint8_t usageIndex);

// Every field is a byte so the key compares and hashes as plain bytes.
struct FixedStage {
    uint8_t uColorOp, uColorArg0, uColorArg1, uColorArg2;
    uint8_t uAlphaOp, uAlphaArg0, uAlphaArg1, uAlphaArg2;
    uint8_t bResultTemp;
    uint8_t uTexSet, uTexGen, uTransformCount, bProjected;
    uint8_t bTexture;
    uint8_t bBumpSource; // the previous stage was a bump-environment map
};

struct FixedKey {
    uint8_t bPositionT, bNormal, bColor0, bColor1, bPSize;
    uint8_t TexSize[8]; // components of each coordinate set, 0 when absent
    uint8_t bLighting, uLightCount, LightTypes[MaxActiveLights];
    uint8_t bSpecular, bLocalViewer, bNormalize;
    uint8_t uDiffuseSource, uAmbientSource, uSpecularSource, uEmissiveSource;
    uint8_t uFogMode;   // 0 none, else the fog formula
    uint8_t bFogTable;  // per pixel from the depth (else per vertex)
    uint8_t bFogFromSpecular;
    uint8_t bPoints, bPointSprite, bPointScale;
    uint8_t bFlat, bAlphaTest;
    uint8_t uStageCount;
    FixedStage Stages[MaxTextureStages];
};

struct FixedProgram {
    GLuint uProgram = 0;
    GLint iWorldView = -1, iProjection = -1, iNormalMatrix = -1;
    GLint iViewport = -1, iHalfPixel = -1, iFlipY = -1, iDepthFromOneToOne = -1;
    GLint iMatDiffuse = -1, iMatAmbient = -1, iMatSpecular = -1, iMatEmissive = -1, iMatPower = -1;
    GLint iGlobalAmbient = -1;
    GLint iLightDiffuse = -1, iLightSpecular = -1, iLightAmbient = -1, iLightPosition = -1, iLightDirection = -1;
    GLint iLightAttenuation = -1, iLightSpot = -1;
    GLint iFog = -1, iFogColor = -1;
    GLint iPointSize = -1, iPointScale = -1;
    GLint iTextureFactor = -1, iAlphaRef = -1, iAlphaFunc = -1;
    GLint iTexMatrix[MaxTextureStages] = {-1, -1, -1, -1, -1, -1, -1, -1};
    GLint iBumpMatrix[MaxTextureStages] = {-1, -1, -1, -1, -1, -1, -1, -1};
    GLint iStageConstant[MaxTextureStages] = {-1, -1, -1, -1, -1, -1, -1, -1};
    GLint iSampler[MaxTextureStages] = {-1, -1, -1, -1, -1, -1, -1, -1};
};

// Builds the key of a draw from the device's state.
FixedKey MakeFixedKey(const Device& device, const VertexLayout& layout, PrimitiveType type,
                      const bool (&texturePresent)[MaxTextureStages]);

// GLSL of a key (for the cache and for tests).
std::string VertexShaderSource(const FixedKey& key);
std::string FragmentShaderSource(const FixedKey& key);

class FixedProgramCache {
public:
    ~FixedProgramCache();
    // Null when the program does not compile (its log goes to stderr once).
    const FixedProgram* Get(const FixedKey& key);
    void Clear();
    size_t Size() const { return m_Programs.size(); }

private:
    std::map<std::string, FixedProgram> m_Programs;
};

// Sets every uniform of the program from the device's state for a target of
// the given size.
void SetFixedUniforms(const FixedProgram& program, const FixedKey& key, const Device& device, bool depthZeroToOne);

// The device's point size, its minimum and its maximum (within what GL can
// draw) into a vec3 uniform.
void SetPointSizeUniform(GLint location, const Device& device);

} // namespace Platform::Graphics::GL
