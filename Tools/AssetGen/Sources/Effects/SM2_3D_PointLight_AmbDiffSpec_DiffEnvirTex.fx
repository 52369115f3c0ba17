ZentroEffect 1
# One point light over the diffuse texture, with the environment map (texture 1)
# reflected on top.
parameter mat4 g_mObjectWorld
parameter mat4 g_mCameraViewProj
parameter vec4 g_vCameraWorldPos
parameter vec4 g_vWorldAmbientCol
parameter vec4 g_vLightWorldPos0
parameter vec4 g_vLightCol0
parameter float g_fLightRange0
parameter vec4 g_vMaterialEmissiveCol
parameter vec4 g_vMaterialAmbientCol
parameter vec4 g_vMaterialDiffuseCol
parameter vec4 g_vMaterialSpecularCol
parameter float g_fMaterialSpecularPower
parameter texture g_Texture0
parameter texture g_Texture1
shared
vec3 Lit(vec3 worldPos, vec3 normal, out vec3 specular) {
  vec3 toLight = g_vLightWorldPos0.xyz - worldPos;
  float distance = length(toLight);
  vec3 l = distance > 0.0 ? toLight / distance : vec3(0.0, 0.0, 1.0);
  float reach = g_fLightRange0 > 0.0 ? clamp(1.0 - distance / g_fLightRange0, 0.0, 1.0) : 1.0;
  float diffuse = max(dot(normal, l), 0.0) * reach;
  vec3 toEye = normalize(g_vCameraWorldPos.xyz - worldPos);
  float shine = diffuse > 0.0 ? pow(max(dot(normal, normalize(l + toEye)), 0.0), max(g_fMaterialSpecularPower, 1.0)) : 0.0;
  specular = g_vMaterialSpecularCol.rgb * g_vLightCol0.rgb * shine * reach;
  return g_vMaterialEmissiveCol.rgb + g_vMaterialAmbientCol.rgb * g_vWorldAmbientCol.rgb +
         g_vMaterialDiffuseCol.rgb * g_vLightCol0.rgb * diffuse;
}
end
vertexshader Lit
in vec3 iPosition;
in vec3 iNormal;
in vec2 iTexCoord0;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
void main() {
  vec4 world = g_mObjectWorld * vec4(iPosition, 1.0);
  vWorldPos = world.xyz;
  vNormal = (g_mObjectWorld * vec4(iNormal, 0.0)).xyz;
  vUV = iTexCoord0;
  gl_Position = g_mCameraViewProj * world;
}
end
fragmentshader Lit
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
out vec4 oColor;
void main() {
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  vec3 specular;
  vec3 colour = Lit(vWorldPos, n, specular);
  vec4 base = texture(g_Texture0, vUV);
  vec3 r = reflect(-normalize(g_vCameraWorldPos.xyz - vWorldPos), n);
  vec3 envir = texture(g_Texture1, vec2(0.5 + 0.5 * r.x, 0.5 + 0.5 * r.z)).rgb;
  oColor = vec4(colour * base.rgb + specular + 0.5 * envir, base.a * g_vMaterialDiffuseCol.a);
}
end
technique EffectTechnique
pass Base
vertexshader Lit
fragmentshader Lit
end
end
