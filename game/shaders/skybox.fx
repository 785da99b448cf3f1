// Sky box: each face is drawn with its own image on texture stage 0, around the eye and behind
// everything else.
uniform mat4 matWorldViewProj;
uniform sampler2D FaceMap;

#ifdef VERTEX
layout(location = 0) in vec3 inPos;
layout(location = 2) in vec2 inUV;
out vec2 uv;
void vsMain()
{
    // Depth at the far end, so the sky never hides what is drawn after it.
    vec4 clip = matWorldViewProj * vec4(inPos, 1.0);
    gl_Position = clip.xyww;
    uv = inUV;
}
#endif

#ifdef FRAGMENT
in vec2 uv;
out vec4 outColor;
void psMain() { outColor = vec4(texture(FaceMap, uv).rgb, 1.0); }
#endif

technique Sky {
    pass P0 { VertexShader = vsMain; PixelShader = psMain; CullMode = None; ZWriteEnable = false; ZFunc = LessEqual; }
}
