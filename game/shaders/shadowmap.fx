// Shadow maps. Pass 0 writes the depth map: the clip w, the distance along the view, which the
// receivers' depth test and the toon edges read from the first channel (so a one-channel float
// target serves); the target is cleared to 0, "nothing here".
// Pass 1 writes the projected map, cleared to white: a caster darkens what lies behind it. Skinned
// casters (numBones > 0) carry world matrices in Bones and go through matViewProj; others through
// matWorldViewProj. Texels of Tex0 below half alpha (leaves) cast nothing.
uniform mat4 matWorldViewProj;
uniform mat4 matViewProj;
uniform mat4 Bones[64];
uniform float numBones;
uniform sampler2D Tex0;

const float kShadowLevel = 0.5;

#ifdef VERTEX
layout(location = 0) in vec3 inPos;
layout(location = 2) in vec2 inUV;
layout(location = 4) in vec4 inBlendWeights;
layout(location = 5) in vec4 inBlendIndices;
out vec2 uv;
out float viewDistance;
void vsMain()
{
    vec4 p = vec4(inPos, 1.0);
    if (numBones > 0.5) {
        vec3 w = inBlendWeights.xyz;
        vec4 weights = vec4(w, 1.0 - w.x - w.y - w.z);
        ivec4 bone = clamp(ivec4(inBlendIndices + 0.5), ivec4(0), ivec4(63));
        mat4 skin = Bones[bone.x] * weights.x + Bones[bone.y] * weights.y + Bones[bone.z] * weights.z +
                    Bones[bone.w] * weights.w;
        gl_Position = matViewProj * (skin * p);
    } else {
        gl_Position = matWorldViewProj * p;
    }
    viewDistance = gl_Position.w;
    uv = inUV;
}
#endif

#ifdef FRAGMENT
in vec2 uv;
in float viewDistance;
out vec4 outColor;
void castDepth()
{
    if (texture(Tex0, uv).a < 0.5)
        discard;
    outColor = vec4(viewDistance, viewDistance, viewDistance, 1.0);
}
void castShadow()
{
    if (texture(Tex0, uv).a < 0.5)
        discard;
    outColor = vec4(vec3(kShadowLevel), 1.0);
}
#endif

technique ShadowMap {
    pass Depth { VertexShader = vsMain; PixelShader = castDepth; CullMode = None; ZEnable = true; ZWriteEnable = true; }
    pass Projected { VertexShader = vsMain; PixelShader = castShadow; CullMode = None; ZEnable = true; ZWriteEnable = true; }
}
