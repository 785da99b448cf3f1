// Floor grass: a 9 x 9 vertex grid lying on the ground. Vertex y holds the vertex number; grass[k]
// is that vertex's height above the patch and grass[81] the spacing of the grid. Alpha-tested, with
// the projected shadow, a slow tint variation over the ground, and fog.
uniform mat4 matWorldViewProj;
uniform mat4 matWorld;
uniform mat4 texAdjMat;
uniform float grass[82];
uniform float fogStart;
uniform float fogEnd;
uniform vec4 fogColor;
uniform sampler2D Tex0;
uniform sampler2D shadowTex;

#ifdef VERTEX
layout(location = 0) in vec3 inPos;
layout(location = 2) in vec2 inUV;
out vec2 uv;
out vec4 shadowCoord;
out float eyeDepth;
out float tint;
void vsMain()
{
    int k = clamp(int(inPos.y + 0.5), 0, 80);
    float spacing = grass[81];
    vec4 p = vec4(inPos.x * spacing, grass[k], inPos.z * spacing, 1.0);
    gl_Position = matWorldViewProj * p;
    shadowCoord = texAdjMat * p;
    eyeDepth = gl_Position.w;
    // A slow change of tint over the ground keeps neighbouring patches from looking stamped.
    vec3 world = (matWorld * p).xyz;
    tint = 0.9 + 0.1 * sin(world.x * 0.037 + world.z * 0.023);
    uv = inUV;
}
#endif

#ifdef FRAGMENT
in vec2 uv;
in vec4 shadowCoord;
in float eyeDepth;
in float tint;
out vec4 outColor;
void psMain()
{
    vec4 texel = texture(Tex0, uv);
    if (texel.a < 0.5)
        discard;
    float shade = 1.0;
    if (shadowCoord.w > 0.0) {
        vec2 st = shadowCoord.xy / shadowCoord.w;
        if (all(greaterThanEqual(st, vec2(0.0))) && all(lessThanEqual(st, vec2(1.0))))
            shade = texture(shadowTex, st).r;
    }
    float fog = fogEnd > fogStart ? clamp((fogEnd - eyeDepth) / (fogEnd - fogStart), 0.0, 1.0) : 1.0;
    outColor = vec4(mix(fogColor.rgb, texel.rgb * tint * (0.5 + 0.5 * shade), fog), 1.0);
}
#endif

technique FloorGrass {
    pass P0 { VertexShader = vsMain; PixelShader = psMain; CullMode = None; ZEnable = true; ZWriteEnable = true; }
}
