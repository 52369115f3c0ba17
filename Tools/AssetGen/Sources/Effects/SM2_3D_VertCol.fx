ZentroEffect 1
# Unlit, coloured by the vertices (the ball trail): the vertex colour with
# its alpha, over the material's emissive colour.
parameter mat4 g_mObjectWorld
parameter mat4 g_mCameraViewProj
parameter vec4 g_vMaterialEmissiveCol
vertexshader VertCol
in vec3 iPosition;
in vec4 iColor0;
out vec4 vColour;
void main() {
  vColour = iColor0;
  gl_Position = g_mCameraViewProj * (g_mObjectWorld * vec4(iPosition, 1.0));
}
end
fragmentshader VertCol
in vec4 vColour;
out vec4 oColor;
void main() {
  oColor = vColour;
}
end
technique EffectTechnique
pass Base
vertexshader VertCol
fragmentshader VertCol
end
end
