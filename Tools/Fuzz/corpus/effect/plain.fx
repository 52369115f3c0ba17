ZentroEffect 1
# a colour of its own
parameter vec4 g_vTint
parameter mat4 g_mObjectWorld
parameter float g_fMaterialAlphaValue
parameter texture g_Texture0
shared
uniform float unused;
end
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
state AlphaBlendEnable 1
state SrcBlend 2
end
end
