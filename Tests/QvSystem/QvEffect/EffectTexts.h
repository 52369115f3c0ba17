#pragma once
// Effect texts the tests write into the asset tree.
#include <filesystem>
#include <fstream>
#include <string>

namespace EffectTexts {

// One technique of one pass with shaders that use none of the engine's parameters.
inline const char* const c_szPlain = R"(ZentroEffect 1
# a colour of its own
parameter vec4 g_vTint
vertexshader Plain
in vec3 iPosition;
void main() { gl_Position = vec4(iPosition, 1.0); }
end
fragmentshader Plain
out vec4 oColor;
void main() { oColor = g_vTint; }
end
technique EffectTechnique
pass Only
vertexshader Plain
fragmentshader Plain
end
end
)";

// Two passes, the second additive, over the engine's camera and material parameters.
inline const char* const c_szTwoPass = R"(ZentroEffect 1
parameter mat4 g_mObjectWorld
parameter mat4 g_mCameraViewProj
parameter vec4 g_vMaterialDiffuseCol
parameter vec4 g_vWorldAmbientCol
parameter float g_fMaterialAlphaValue
parameter texture g_Texture0
parameter texture g_Texture1
vertexshader Base
in vec3 iPosition;
in vec2 iTexCoord0;
out vec2 vUV;
void main() {
  vUV = iTexCoord0;
  gl_Position = g_mCameraViewProj * (g_mObjectWorld * vec4(iPosition, 1.0));
}
end
fragmentshader Base
in vec2 vUV;
out vec4 oColor;
void main() { oColor = texture(g_Texture0, vUV) * g_vMaterialDiffuseCol; }
end
fragmentshader Glow
in vec2 vUV;
out vec4 oColor;
void main() { oColor = texture(g_Texture1, vUV) * g_vWorldAmbientCol; }
end
technique EffectTechnique
pass Base
vertexshader Base
fragmentshader Base
state AlphaBlendEnable 0
end
pass Glow
vertexshader Base
fragmentshader Glow
state AlphaBlendEnable 1
state SrcBlend 2
state DestBlend 2
end
end
technique EffectShadowTechnique
pass Depth
vertexshader Base
fragmentshader Base
end
end
)";

inline void Write(const std::string& name, const std::string& text, const char* ext = ".fx") {
    std::filesystem::create_directories("Assets/Effect");
    std::ofstream(std::string("Assets/Effect/") + name + ext, std::ios::binary) << text;
}

} // namespace EffectTexts
