// Trees: the trunk subsets take their lightmap (Tex1), the leaf subset (leaf = 1) is alpha-tested
// and swayed; fog last. The sun's depth map darkens what lies in its shadow once a light transform
// is bound to texAdjMat; without one (its last column zero) the trees are lit throughout.
uniform mat4 matWorldViewProj;
uniform mat4 matWorld;
uniform mat4 texAdjMat;
uniform float leaf;
uniform float fogStart;
uniform float fogEnd;
uniform vec4 fogColor;
uniform sampler2D Tex0;
uniform sampler2D Tex1;
uniform sampler2D depthTexture;

#ifdef VERTEX
layout(location = 0) in vec3 inPos;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUV;
out vec2 uv;
out vec4 shadowCoord;
out float eyeDepth;
out float light;
void vsMain()
{
    vec3 p = inPos;
    if (leaf > 0.5) {
        // Leaves sway with their height, each tree in its own phase.
        float phase = matWorld[3].x * 0.01 + matWorld[3].z * 0.013;
        p.x += sin(phase + p.y * 0.1) * 0.02 * p.y;
    }
    gl_Position = matWorldViewProj * vec4(p, 1.0);
    shadowCoord = texAdjMat * vec4(p, 1.0);
    eyeDepth = gl_Position.w;
    vec3 n = normalize(mat3(matWorld) * inNormal);
    light = 0.55 + 0.45 * max(dot(n, normalize(vec3(0.35, 0.85, 0.4))), 0.0);
    uv = inUV;
}
#endif

#ifdef FRAGMENT
in vec2 uv;
in vec4 shadowCoord;
in float eyeDepth;
in float light;
out vec4 outColor;

// An empty unit reads as a 1 x 1 black texture on some drivers, so one texel does not count as bound.
bool bound(sampler2D s) { return textureSize(s, 0).x > 1; }

float sunShadow()
{
    if (shadowCoord.w <= 0.0)
        return 1.0;
    vec2 st = shadowCoord.xy / shadowCoord.w;
    if (any(lessThan(st, vec2(0.0))) || any(greaterThan(st, vec2(1.0))))
        return 1.0;
    float stored = texture(depthTexture, st).r;
    return (stored > 0.0 && shadowCoord.w > stored + 1.0) ? 0.6 : 1.0;
}

void psMain()
{
    vec4 texel = texture(Tex0, uv);
    if (leaf > 0.5 && texel.a < 0.5)
        discard;
    vec3 colour = texel.rgb * light * sunShadow();
    if (leaf < 0.5 && bound(Tex1))
        colour *= texture(Tex1, uv).rgb * 2.0;
    float fog = fogEnd > fogStart ? clamp((fogEnd - eyeDepth) / (fogEnd - fogStart), 0.0, 1.0) : 1.0;
    outColor = vec4(mix(fogColor.rgb, colour, fog), 1.0);
}
#endif

technique Tree {
    pass P0 { VertexShader = vsMain; PixelShader = psMain; CullMode = None; ZEnable = true; ZWriteEnable = true; }
}
