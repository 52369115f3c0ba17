ZentroEffect 1
# Screen-space quads and meshes coloured by their vertices alone: positions
# in pixels of the viewport g_vScreenSize gives (width, height, left, top).
parameter vec4 g_vScreenSize
vertexshader ScreenVertCol
in vec4 iPosition;
in vec4 iColor0;
out vec4 vColour;
void main() {
  vColour = iColor0;
  vec2 size = max(g_vScreenSize.xy, vec2(1.0));
  vec2 p = (iPosition.xy - g_vScreenSize.zw) / size;
  gl_Position = vec4(p.x * 2.0 - 1.0, 1.0 - p.y * 2.0, 0.0, 1.0);
}
end
fragmentshader ScreenVertCol
in vec4 vColour;
out vec4 oColor;
void main() {
  oColor = vColour;
}
end
technique EffectTechnique
pass Base
vertexshader ScreenVertCol
fragmentshader ScreenVertCol
end
end
