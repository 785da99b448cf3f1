// Menu images: textured quads placed by matWorldViewProj, blended by their alpha over the frame.
uniform mat4 matWorldViewProj;
uniform sampler2D Tex0;

#ifdef VERTEX
layout(location = 0) in vec3 inPos;
layout(location = 2) in vec2 inUV;
out vec2 uv;
void vsMain()
{
    gl_Position = matWorldViewProj * vec4(inPos, 1.0);
    uv = inUV;
}
#endif

#ifdef FRAGMENT
in vec2 uv;
out vec4 outColor;
void psMain() { outColor = texture(Tex0, uv); }
#endif

technique Menu {
    pass P0 { VertexShader = vsMain; PixelShader = psMain; CullMode = None; ZEnable = false; ZWriteEnable = false; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha; }
}
