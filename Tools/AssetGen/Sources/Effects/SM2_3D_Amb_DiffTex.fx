ZentroEffect 1
# Unlit but for the world's ambient light: the material's ambient colour and
# the diffuse colour's alpha over the diffuse texture (the goal nets).
parameter mat4 g_mObjectWorld
parameter mat4 g_mCameraViewProj
parameter vec4 g_vWorldAmbientCol
parameter vec4 g_vMaterialAmbientCol
parameter vec4 g_vMaterialDiffuseCol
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
  vec4 colour = vec4(g_vMaterialAmbientCol.rgb * g_vWorldAmbientCol.rgb, g_vMaterialDiffuseCol.a);
  oColor = colour * texture(g_Texture0, vUV);
}
end
technique EffectTechnique
pass Base
vertexshader AmbTex
fragmentshader AmbTex
end
end
