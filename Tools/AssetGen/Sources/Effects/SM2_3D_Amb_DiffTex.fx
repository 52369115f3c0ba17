ZentroEffect 1
# Unlit, the material's ambient colour over the diffuse texture (the
# stadiums' ground, stands and boards).
parameter mat4 g_mObjectWorld
parameter mat4 g_mCameraViewProj
parameter vec4 g_vMaterialAmbientCol
parameter texture g_Texture0
vertexshader AmbTex
in vec3 iPosition;
in vec2 iTexCoord0;
out vec2 vUV;
void main() {
  vUV = iTexCoord0;
  gl_Position = g_mCameraViewProj * (g_mObjectWorld * vec4(iPosition, 1.0));
}
end
fragmentshader AmbTex
in vec2 vUV;
out vec4 oColor;
void main() {
  oColor = g_vMaterialAmbientCol * texture(g_Texture0, vUV);
}
end
technique EffectTechnique
pass Base
vertexshader AmbTex
fragmentshader AmbTex
end
end
