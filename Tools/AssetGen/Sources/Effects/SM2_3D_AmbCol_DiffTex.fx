ZentroEffect 1
# Unlit, the material's ambient colour with its alpha and the vertex colour
# over the diffuse texture (the pitch advertisement).
parameter mat4 g_mObjectWorld
parameter mat4 g_mCameraViewProj
parameter vec4 g_vMaterialAmbientCol
parameter texture g_Texture0
vertexshader AmbColTex
in vec3 iPosition;
in vec4 iColor0;
in vec2 iTexCoord0;
out vec4 vColour;
out vec2 vUV;
void main() {
  vColour = iColor0 * g_vMaterialAmbientCol;
  vUV = iTexCoord0;
  gl_Position = g_mCameraViewProj * (g_mObjectWorld * vec4(iPosition, 1.0));
}
end
fragmentshader AmbColTex
in vec4 vColour;
in vec2 vUV;
out vec4 oColor;
void main() {
  oColor = vColour * texture(g_Texture0, vUV);
}
end
technique EffectTechnique
pass Base
vertexshader AmbColTex
fragmentshader AmbColTex
end
end
