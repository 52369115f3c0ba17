ZentroEffect 1
# Screen-space quads, meshes and point sprites (sprites, 2-D meshes, 2-D
# particles): positions in pixels of the viewport g_vScreenSize gives (width,
# height, left, top), the vertex colour with its alpha over the base texture,
# which a point sprite spans.
parameter vec4 g_vScreenSize
parameter texture g_Texture0
vertexshader ScreenVertColTex
in vec4 iPosition;
in vec4 iColor0;
in vec2 iTexCoord0;
out vec4 vColour;
out vec2 vUV;
void main() {
  vColour = iColor0;
  vUV = iTexCoord0;
  vec2 size = max(g_vScreenSize.xy, vec2(1.0));
  vec2 p = (iPosition.xy - g_vScreenSize.zw) / size;
  gl_Position = vec4(p.x * 2.0 - 1.0, 1.0 - p.y * 2.0, 0.0, 1.0);
}
end
fragmentshader ScreenVertColTex
in vec4 vColour;
in vec2 vUV;
out vec4 oColor;
void main() {
  oColor = vColour * texture(g_Texture0, zx_SpriteCoord(vUV));
}
end
technique EffectTechnique
pass Base
vertexshader ScreenVertColTex
fragmentshader ScreenVertColTex
end
end
